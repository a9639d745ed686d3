// case and try.
//
// case k of LABELS: S; ... [else S;] end;
//     comment box "CASE section"
//     <k into p>  move.S p,q                q keeps the selector throughout
//   for each branch:
//     comment box "CASE test block"         (an else branch: "CASE else block")
//     <the test of its labels>  ...  to next_case_N when none matches
//     <S>
//     bra end_case_E                        when another branch follows
//   next_case_N:
//     move.S q,p                            when another branch follows
//   the end:
//     comment box "Here the case ends ( endlabel )"
//     next_case_N:                          of the last tested branch
//   end_case_E:
//
// The test of a branch with one label v is the condition (p=v), compiled
// at the selector's size, "tst.S" and "beq next_case_N".  A branch with a
// list of labels or ranges («1, 3, 5:», «10..20:», «'a'..'z', '_':») is
// tested on q directly, item by item, with compare and branch instructions
// (unsigned for a char selector, signed for every other): a value that
// matches an item jumps to the body (case_body_N), one that matches none
// to next_case_N.  Every label is a constant: a number (decimal, $hex,
// %binary), a character literal ('a', #65) or an expression of constants;
// it must lie in the selector's range and occur in one branch only.
//
// q is held for the whole statement, p only while a branch is tested (it
// is set from q again before every test), so the bodies have every other
// register, and cases nest twice as deep.
//
// case compiles its branch bodies itself: each is a block (EnsureBlock),
// whose statements it dispatches until the block has ended.  A break or
// exit inside a branch leaves the case (end_case_E is its break target).
//
// try S else T
//     comment box "TRY entry code"
//     lea try_else_N(PC),a3
//     <library call deridu EnableTry>       a3: the handler
//     <S>
//     bra try_end_M
//   try_else_N:
//     <T>                                   run by deridu after an exception in S
//   try_end_M:
//     <library call deridu DisableTry>
// The try lies on LabelStack kTry from its start to the end of its else
// part (the record of the run-time library lives as long), so a jump out
// of either calls DisableTry for it.
#include "stmt/case_try.h"

#include <algorithm>
#include <vector>

#include "expr/access.h"
#include "expr/expression.h"
#include "expr/ordinal_builtins.h"
#include "source/dispatch.h"
#include "source/reader.h"
#include "text/text.h"
#include "stmt/control.h"
#include "stmt/stmt_context.h"

namespace kv {
namespace {

// The values a selector of a size and signedness can hold, and the
// branches that compare it: a char selector is unsigned, every other
// signed; a byte-sized expression of no known type takes either reading of
// a label (-128 .. 255).
struct SelectorRange {
  int64_t low = INT32_MIN;
  int64_t high = INT32_MAX;
  bool isUnsigned = false;
};

SelectorRange RangeOf(SizeLetter size, bool isChar) {
  if (isChar) return {0, 255, true};
  if (size == SizeLetter::kByte) return {-128, 255, false};
  if (size == SizeLetter::kWord) return {-32768, 65535, false};  // integer and word share a type
  return {INT32_MIN, int64_t(UINT32_MAX), false};
}

// A value as the comparison at that size sees it: its low bits, signed.
int64_t AtSize(int64_t value, SizeLetter size) {
  if (size == SizeLetter::kByte) return int8_t(uint8_t(value & 0xff));
  if (size == SizeLetter::kWord) return int16_t(uint16_t(value & 0xffff));
  return int32_t(uint32_t(value & 0xffffffff));
}

// A character literal: 'a', '''' (a quote) or #65.
bool CharacterValue(std::string_view text, int64_t& value) {
  std::string characters;
  if (DecodeLiteral(text, characters) && characters.size() == 1) {
    value = static_cast<unsigned char>(characters[0]);
    return true;
  }
  if (text.size() >= 2 && text.front() == '#') {
    value = 0;
    for (char ch : text.substr(1)) {
      if (ch < '0' || ch > '9' || value > 255) return false;
      value = value * 10 + (ch - '0');
    }
    return value <= 255;
  }
  return false;
}

// One item of a branch head: a value (low == high) or a range low..high.
struct LabelItem {
  int64_t low = 0;
  int64_t high = 0;
  bool range = false;
};

// comparison: the selector is a comparison, whose truth is -1 (every bit
// set): the label true stands for that value.
int64_t LabelValue(StmtContext& c, const std::string& text, bool comparison) {
  int64_t value = 0;
  if (CharacterValue(text, value)) return value;
  IntegerConstant constant;
  if (text.empty() || !FoldInteger(c, text, constant) || !constant.exactKnown)
    ErrorByText(c, kConstantNecessary);
  if (comparison && constant.boolean) return constant.exact == 0 ? 0 : -1;
  return constant.exact;
}

// The items of a head «1, 3..5, 'x'» (without its ":"), split at commas and
// at ".." outside quotes and brackets.
std::vector<LabelItem> ParseLabels(StmtContext& c, const std::string& head, bool comparison) {
  std::vector<std::string> pieces(1);
  for (TextScan scan(head); scan.Next();) {
    if (!scan.Quoted() && scan.Depth() == 0 && scan.Char() == ',') {
      pieces.emplace_back();
      continue;
    }
    pieces.back() += scan.Char();
  }
  std::vector<LabelItem> items;
  for (const std::string& piece : pieces) {
    std::string text = Trim(piece);
    int dots = 0;
    for (TextScan scan(text); scan.Next();)
      if (!scan.Quoted() && scan.Depth() == 0 && CharAt(text, scan.Position() + 1) == '.' &&
          scan.Char() == '.') {
        dots = scan.Position();
        break;
      }
    LabelItem item;
    if (dots > 0) {
      item.range = true;
      item.low = LabelValue(c, Trim(Copy(text, 1, dots - 1)), comparison);
      item.high = LabelValue(c, Trim(CopyFrom(text, dots + 2)), comparison);
    } else {
      item.low = item.high = LabelValue(c, text, comparison);
    }
    items.push_back(item);
  }
  return items;
}

class CaseStatement {
 public:
  CaseStatement(StmtContext& c, bool emit) : c_(c), emit_(emit) {}

  void Compile() {
    HoldQueue(c_);
    WriteCommentBox(c_, "CASE section");
    endLabel_ = NewLabel(c_, "end_case");
    PushLoopTarget(c_, endLabel_, false);
    CompileSelector();
    bool first = true;
    for (;;) {
      std::string head = ReadHead();
      if (IsEnd(head)) break;
      if (!first) {
        EmitInstruction(c_, "bra", endLabel_);
        if (!nextLabel_.empty()) EmitLabel(c_, nextLabel_);
        nextLabel_.clear();
        p_ = AllocDataRegister(c_);
        CopyRegister(q_.Name(), p_.Name());
      }
      if (elseSeen_) ErrorByText(c_, kMisplacedElse);
      if (head == "else") {
        WriteCommentBox(c_, "CASE else block");
        elseSeen_ = true;
      } else {
        if (!EndsWith(head, ":")) ErrorByText(c_, kConstantNecessary);
        Test(ParseLabels(c_, Trim(head.substr(0, head.size() - 1)), comparison_));
      }
      // p is written afresh from q before every test: the body may use it.
      p_.Release();
      Body();
      first = false;
    }
    if (first) ErrorByText(c_, kConstantNecessary);  // no branch at all
    q_.Release();
    WriteCommentBox(c_, "Here the case ends ( endlabel )");
    if (!nextLabel_.empty()) EmitLabel(c_, nextLabel_);
    EmitLabel(c_, endLabel_);
    PopLabel(c_, LabelStack::kBreak);
    ReleaseQueue(c_);
  }

 private:
  // «k of»: the selector is compiled into p and copied into q.
  void CompileSelector() {
    SetTerminator(c_, ':');
    std::string text = ReadStatement(c_);
    SetTerminator(c_, ';');
    std::string before = TextBeforeKeyword(text, StatementKind::kOf);
    if (Trim(std::string_view(text).substr(std::min(before.size(), text.size()))) != "of")
      ErrorByText(c_, "OF" + std::string(kNecessary));
    std::string selector = Trim(before);
    if (MemberEntry* v = FindVariable(c_, selector))
      isChar_ = (v->typeCode == kArray ? v->elementType : v->typeCode) == kChar;
    const ExprMode mode = DecideMode(c_, -1, SizeLetter::kNone, selector);
    if (mode.real) ErrorByNumber(c_, ErrorNumber::kWrongRealOperation);
    size_ = mode.size;
    range_ = RangeOf(size_, isChar_);
    // The selector's size and mode stay after it, as they always did.
    const ExpressionScope scope(c_, ExpressionEntry{.target = -1},
                                ExpressionScope::kKeepMode | ExpressionScope::kKeepSize);
    ExprResult value = CompileInMode(c_, selector, mode);
    comparison_ = FormOf(c_, value.text) == ValueForm::kComparison;
    Item loaded = LoadOperand(c_, value.text, std::move(value.held));
    const std::string reg = loaded.Text();
    p_ = loaded.held.Take(loaded.Register());
    if (!p_) p_ = c_.labels.registers.Reserve({reg});
    scope.MergeLevel();
    q_ = AllocDataRegister(c_);
    CopyRegister(p_.Name(), q_.Name());
  }

  void CopyRegister(const std::string& from, const std::string& to) {
    EmitInstruction(c_, "move." + SizeText(size_), from + "," + to);
  }

  // The next branch head, read up to its ":" (or after else or end;).
  std::string ReadHead() {
    SetTerminator(c_, ':');
    std::string head = ReadStatement(c_);
    SetTerminator(c_, ';');
    if (head.empty()) ErrorByNumber(c_, ErrorNumber::kFileEndsWrong);
    return head;
  }

  // «end;» closes the case; what follows an «end» on its head («end else»)
  // is read again as the next statement.
  bool IsEnd(const std::string& head) {
    if (!BeginsWithWord("end", head)) return false;
    std::string rest = Trim(head.substr(3));
    if (StartsWith(rest, ";")) rest = Trim(rest.substr(1));
    if (!rest.empty()) InjectText(c_, rest);
    return true;
  }

  void Test(const std::vector<LabelItem>& items) {
    WriteCommentBox(c_, "CASE test block");
    for (const LabelItem& item : items) Record(item);
    nextLabel_ = NewLabel(c_, "next_case");
    if (items.size() == 1 && !items[0].range) {
      SetSizeLetter(c_, size_);
      std::string t =
          CompileExpression(c_, "(" + p_.Name() + "=" + NumberText(AtSize(items[0].low, size_)) + ")", emit_);
      WriteLine(c_, "  tst." + SizeText(size_) + " " + t + "\r\n  beq " + nextLabel_);
      return;
    }
    std::string body;
    const std::string cmp = "cmp." + SizeText(size_);
    const std::string q = "," + q_.Name();
    const char* below = range_.isUnsigned ? "bcs" : "blt";
    const char* notAbove = range_.isUnsigned ? "bls" : "ble";
    const char* above = range_.isUnsigned ? "bhi" : "bgt";
    for (size_t i = 0; i < items.size(); ++i) {
      const LabelItem& item = items[i];
      const bool last = i + 1 == items.size();
      if (!last && body.empty()) body = NewLabel(c_, "case_body");
      const std::string low = NumberText(item.low), high = NumberText(item.high);
      if (!item.range) {
        EmitInstruction(c_, cmp, "#" + low + q);
        EmitInstruction(c_, last ? "bne" : "beq", last ? nextLabel_ : body);
        continue;
      }
      const std::string skip = last ? nextLabel_ : NewLabel(c_, "case_skip");
      EmitInstruction(c_, cmp, "#" + low + q);
      EmitInstruction(c_, below, skip);
      EmitInstruction(c_, cmp, "#" + high + q);
      if (last) {
        EmitInstruction(c_, above, nextLabel_);
      } else {
        EmitInstruction(c_, notAbove, body);
        EmitLabel(c_, skip);
      }
    }
    if (!body.empty()) EmitLabel(c_, body);
  }

  // A label must lie in the selector's range and in no other branch: a
  // later branch with the same value could never be taken.
  void Record(const LabelItem& item) {
    if (std::min(item.low, item.high) < range_.low || std::max(item.low, item.high) > range_.high)
      ErrorByText(c_, kConstantOutOfRange);
    int64_t low = item.low, high = item.high;
    if (!range_.isUnsigned && size_ != SizeLetter::kLong && low == high) low = high = AtSize(low, size_);
    for (const LabelItem& seen : seen_)
      if (low <= seen.high && seen.low <= high) ErrorByText(c_, kDuplicateLabel);
    if (low <= high) seen_.push_back({low, high, item.range});
  }

  // The branch body: a block whose statements are dispatched until it has
  // ended.  Its group is empty: the case writes what follows it.
  void Body() {
    PushActionGroup(c_, {});
    const int depth = c_.block.depth;
    EnsureBlock(c_);
    do {
      std::string statement = ReadStatement(c_);
      if (statement.empty()) ErrorByNumber(c_, ErrorNumber::kFileEndsWrong);
      Dispatch(c_, statement, true);
    } while (c_.block.depth != depth);
  }

  StmtContext& c_;
  const bool emit_;
  std::string endLabel_;
  std::string nextLabel_;  // the failed test of the last tested branch, until written
  bool elseSeen_ = false;
  bool isChar_ = false;
  bool comparison_ = false;  // the selector is a comparison (-1 or 0)
  SizeLetter size_ = SizeLetter::kNone;
  SelectorRange range_;
  RegisterPool::Lease p_, q_;
  std::vector<LabelItem> seen_;
};

}  // namespace

void CompileCase(StmtContext& c, std::string_view, bool emit) { CaseStatement(c, emit).Compile(); }

void CompileTry(StmtContext& c, std::string_view, bool) {
  HoldQueue(c);
  std::string handler = NewLabel(c, "try_else");
  std::string end = NewLabel(c, "try_end");
  WriteCommentBox(c, "TRY entry code");
  EmitInstruction(c, "lea", handler + "(PC),a3");
  EmitLibraryCall(c, "deridu", "EnableTry");
  // The loop targets inside the try keep the count of open tries in a byte.
  NestingKind(c, OpenTryStatements(c) + 1);
  PushLabel(c, end, 0, LabelStack::kTry);
  EnsureBlock(c);
  PushActionGroup(c, {{.kind = ActionKind::kLabel, .text = end},
                      {.kind = ActionKind::kLibraryCall, .text = "deridu", .argument = "DisableTry"},
                      {.kind = ActionKind::kPopTarget, .stack = LabelStack::kTry}});
  PushActionGroup(c, {{.kind = ActionKind::kRequireElse},
                      {.kind = ActionKind::kInstruction, .text = "bra", .argument = end},
                      {.kind = ActionKind::kLabel, .text = handler}});
}

}  // namespace kv
