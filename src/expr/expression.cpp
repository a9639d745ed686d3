// Expression compiler core (see expression.h).
//
// The rewriting, in the order CompileHeld runs it over one text:
//
//   0. A string comparison (an operand outside the brackets is a string)
//      goes to the string code as a whole.
//   1. Bracket pass: every "(" outside other brackets is a group, compiled
//      by CompileHeld of its content at the same size and replaced by the
//      result's operand text, or, after a name, a call, handed to the call
//      compiler (built-ins give a constant or a register) and replaced by
//      its result.  «x*(y+1)» becomes «x*d0»; «2*sizeof(r)» becomes «2*8».
//   2. Index pass: every index list outside other brackets has its items
//      compiled at word size (an index is an integer expression); a list
//      with a run-time item is turned into the element offset at once,
//      «a[i+1]» becoming «a[=d0]» with d0 the offset in bytes, so that a
//      computed index holds one register until the operand is loaded.
//   4. Operator pass: level by level of the OperatorTable, the leftmost
//      operator of the level at bracket depth 0 is taken with the operands
//      on its two sides (ScanOperand), folded or compiled, and replaced by
//      its result; so «a-b+c» is (a-b)+c and «a xor b or c» a xor (b or c).
//
// The folder (fold.cpp: FoldInteger, FoldReal) reads constant expressions
// by recursive descent over the same table's levels; the operator pass
// folds two constants with the same arithmetic (FoldWords).
#include "expr/expression.h"

#include <algorithm>
#include <cctype>

#include "symbols/symbols.h"
#include "expr/access.h"
#include "expr/call.h"
#include "expr/expr_context.h"
#include "expr/expr_scan.h"
#include "expr/expr_text.h"
#include "expr/operators.h"
#include "expr/ordinal_builtins.h"
#include "expr/real.h"
#include "expr/strings.h"
#include "text/text.h"

namespace kv {

using K = OperatorKind;
using namespace expr_text;
using namespace expr_scan;

namespace {

// The operands of a comparison whose truth the unsigned condition gives:
// a char holds 0 .. 255, so a comparison of a char with another or with a
// constant of no sign compares without sign (chr(200) lies above 'a' also
// where they are compared as bytes).  Any other operand (a number, a
// computed value, a negative constant) keeps the signed condition: word
// and dword are computed signed, as integer and longint.
enum class Sign : uint8_t { kSigned, kUnsignedConstant, kUnsignedValue };

Sign SignOf(ExprContext& c, const Item& item) {
  if (item.mode == Item::Mode::kImmediate) {
    IntegerConstant k;
    const bool folds = !item.written.empty() && FoldInteger(c, item.written, k);
    const bool positive = folds ? k.exactKnown && k.exact >= 0 : item.constant >= 0;
    return positive ? Sign::kUnsignedConstant : Sign::kSigned;
  }
  if (item.mode != Item::Mode::kDesignator || !item.Plain()) return Sign::kSigned;
  const ValueType vt = DesignatorType(c, item.written);
  return !vt.aggregate && vt.code == kChar ? Sign::kUnsignedValue : Sign::kSigned;
}

bool UnsignedComparison(ExprContext& c, const Item& l, const Item& r) {
  const Sign a = SignOf(c, l), b = SignOf(c, r);
  return a != Sign::kSigned && b != Sign::kSigned &&
         (a == Sign::kUnsignedValue || b == Sign::kUnsignedValue);
}

// ---------------------------------------------------------- one rewriting

class Rewriter {
 public:
  Rewriter(ExprContext& c, std::string text, HeldRegisters in)
      : c_(c), text_(std::move(text)), held_(std::move(in)) {}

  ExprResult Run() {
    TextMap map(text_);
    if (map.mismatched || map.unclosed) ErrorByNumber(c_, ErrorNumber::kIllegalBracket);
    if (text_.empty()) ErrorByText(c_, kMissingOperand);
    // A string comparison is compiled as a whole, its calls with it: the
    // order of its string function results is the string code's.
    if (IsStringComparison(c_, text_)) {
      ExprResult r = CompileStringComparison(c_, text_, std::move(held_));
      SetForm(c_, r.text, ValueForm::kComparison);
      return r;
    }
    if (OfOtherMode()) {
      // A truth value brought over from the other mode: -1/0 in an integer
      // expression, a comparison's form.
      ExprResult r = ComparisonInOwnMode(c_, text_, std::move(held_));
      if (!c_.expr.realMode) SetForm(c_, r.text, ValueForm::kComparison);
      return r;
    }
    BracketPass();
    IndexPass();
    for (uint8_t level = 1; level <= kComparisonLevel; ++level) OperatorLevel(level);
    ExprResult r;
    r.boolean = IsBoolean(text_);
    r.held = held_.TakeNamedIn(text_);
    for (Item& item : stored_)
      if (item.IsRegister() && NamesRegister(text_, item.Text())) r.held.Absorb(std::move(item.held));
    r.text = std::move(text_);
    return r;
  }

 private:
  // A comparison (at depth 0) whose operands ask for the other mode: a
  // real one in an integer expression, an integer one in a real
  // expression.  It is compiled in its own mode, as it would be standing
  // alone, so that integers compare as integers (exactly, past the 24 bits
  // of a real, and with the integer operators).  In a real expression a
  // $hex or %binary literal is a real's word, so a comparison holding one
  // stays real.
  bool OfOtherMode() const {
    if (!MayHoldLevel(text_, kComparisonLevel)) return false;
    const TextMap map(text_);
    if (!FindOperator(text_, map, kComparisonLevel)) return false;
    bool real = false;
    OperandsSize(c_, text_, real);
    if (real && IsBooleanTruth(c_, text_)) return c_.expr.realMode;
    if (c_.expr.realMode && !real) {
      for (size_t i = 0; i < text_.size(); ++i)
        if ((text_[i] == '$' || text_[i] == '%') && !map.Quoted(i)) return false;
    }
    return real != c_.expr.realMode;
  }

  // The registers of the text that hold truth values (ExprResult::boolean).
  bool IsBoolean(const std::string& text) const {
    return std::find(booleans_.begin(), booleans_.end(), text) != booleans_.end();
  }
  void Forget(const std::string& text) { std::erase(booleans_, text); }

  void Replace(size_t from, size_t to, const std::string& by) { text_.replace(from, to - from, by); }

  // The index of the bracket that closes the one at `open`.
  size_t Closing(size_t open) const {
    std::optional<size_t> close = MatchingClose(text_, open);
    if (!close) ErrorByNumber(c_, ErrorNumber::kIllegalBracket);
    return *close;
  }

  // The first opening bracket of that kind outside other brackets, at or
  // after `from`.
  std::optional<size_t> Opening(char kind, size_t from) const {
    TextMap map(text_);
    for (size_t i = from; i < text_.size(); ++i)
      if (text_[i] == kind && !map.Quoted(i) && map.Depth(i) == 1 &&
          map.Effect(i) == TextScan::Bracket::kOpen)
        return i;
    return std::nullopt;
  }

  // Groups and calls, left to right.
  void BracketPass() {
    while (std::optional<size_t> open = Opening('(', 0)) {
      const size_t p = *open, close = Closing(p);
      if (p > 0 && IsNamePart(text_[p - 1])) {
        size_t start = p;
        while (start > 0 && (IsNamePart(text_[start - 1]) || text_[start - 1] == ':')) --start;
        std::string call = text_.substr(start, close + 1 - start);
        ExprResult r = CompileCallOperand(c_, call, held_.TakeNamedIn(call));
        NoteCallForm(call, r.text);
        if (c_.expr.realMode) r = RealCallResult(c_, call, std::move(r));
        held_.Absorb(std::move(r.held));
        Replace(start, close + 1, r.text);
        continue;
      }
      std::string inner = text_.substr(p + 1, close - p - 1);
      ExprResult r = CompileHeld(c_, inner, held_.TakeNamedIn(inner));
      held_.Absorb(std::move(r.held));
      if (r.boolean) booleans_.push_back(r.text);
      Replace(p, close + 1, r.text);
    }
  }

  // A register a call left: a boolean function's result is a boolean; an
  // ordinal built-in set its form itself; any other value is an integer.
  void NoteCallForm(const std::string& call, const std::string& text) {
    if (const Item result = ItemOf(c_, text, {}); !result.IsRegister() || !result.Plain()) return;
    const std::string name = Trim(call.substr(0, call.find('(')));
    bool real = false;
    if (OrdinalCallSize(c_, name, "0", real)) return;
    const SymbolEntry* f = FindProcedure(c_, name);
    SetForm(c_, text, f && f->result && f->resultType == kBoolean ? ValueForm::kBoolean : ValueForm::kInteger);
  }

  // Index lists: «a[i][j]» is «a[i,j]»; a list with a run-time item
  // becomes the element offset «[=dK]».
  void IndexPass() {
    size_t from = 0;
    while (std::optional<size_t> open = Opening('[', from)) {
      const size_t p = *open;
      size_t close = Closing(p);
      while (close + 1 < text_.size() && text_[close + 1] == '[') {
        text_.replace(close, 2, ",");
        close = Closing(p);
      }
      // The designator runs back over names, fields and earlier lists.
      size_t start = p;
      const TextMap map(text_);
      while (start > 0 && (IsNamePart(text_[start - 1]) || text_[start - 1] == '.' ||
                           text_[start - 1] == ':' || map.Enclosed(start - 1)))
        --start;
      std::string designator = text_.substr(start, p - start);
      std::string items = text_.substr(p + 1, close - p - 1);
      if (StartsWith(items, "=")) {  // an offset already, from a group
        from = close + 1;
        continue;
      }
      ExprResult offset = IndexOffset(c_, designator, items, held_.TakeNamedIn(items));
      held_.Absorb(std::move(offset.held));
      const std::string list = "[" + offset.text + "]";
      Replace(p, close + 1, list);
      from = p + list.size();
    }
  }

  void OperatorLevel(uint8_t level) {
    for (;;) {
      if (!MayHoldLevel(text_, level)) return;
      TextMap map(text_);
      std::optional<Occurrence> op = FindOperator(text_, map, level);
      if (!op) return;
      const size_t start = OperandStart(text_, map, op->at);
      const size_t after = op->at + op->row->text.size();
      const size_t end = OperandEnd(text_, map, after);
      std::string left = text_.substr(start, op->at - start);
      std::string right = text_.substr(after, end - after);
      if (left.empty() || right.empty() || right.find_first_not_of("+-") == std::string::npos)
        ErrorByText(c_, kMissingOperand);
      const bool truths = IsBoolean(left) && IsBoolean(right);
      Forget(left);
      Forget(right);
      std::string result = Binary(left, right, *op->row, truths);
      const K kind = op->row->kind;
      if (kind == K::kCompare || (truths && (kind == K::kAnd || kind == K::kOr || kind == K::kXor)))
        booleans_.push_back(result);
      Replace(start, end, result);
    }
  }

  // A register of the text that the expression holds: it may be changed.
  bool Owned(const Item& item) const {
    return item.IsRegister() && item.Plain() && (item.owned || held_.Holds(item.Register()));
  }

  // The Item of an operand of the text: the stored result that it prints,
  // else the operand read from the text.
  Item Operand(const std::string& text) {
    for (auto it = stored_.begin(); it != stored_.end(); ++it)
      if (it->Text() == text) {
        Item item = std::move(*it);
        stored_.erase(it);
        return item;
      }
    return ItemOf(c_, text, {});
  }

  // The operand's Item with the leases of the registers its text names.
  Item Held(Item item, const std::string& text) {
    item.held.Absorb(held_.TakeNamedIn(text));
    if (item.IsRegister()) item.owned = item.held.Holds(item.Register());
    return item;
  }

  // A folded constant, stored as the result of its operation.
  std::string Folded(int32_t v) {
    Item k;
    k.mode = Item::Mode::kImmediate;
    k.constant = v;
    k.written = NumberText(v);
    stored_.push_back(std::move(k));
    return stored_.back().written;
  }

  // One operation at the expression's size: its result's operand text.
  // truths: both operands are truth values.
  std::string Binary(const std::string& left, const std::string& right, const OperatorRow& row,
                     bool truths) {
    if (c_.expr.realMode) {
      const bool logical = row.kind == K::kAnd || row.kind == K::kOr || row.kind == K::kXor;
      std::string r = truths && logical ? RealLogical(c_, left, right, row, held_)
                                        : RealOperation(c_, left, right, row, held_);
      SetForm(c_, r, ValueForm::kInteger);  // a real, or a real comparison's -1.0
      return r;
    }
    Item l = Operand(left);
    Item r = Operand(right);
    const bool kl = l.mode == Item::Mode::kImmediate, kr = r.mode == Item::Mode::kImmediate;
    if (kl && kr && row.folds) {
      const int32_t v = FoldWords(c_, row.kind, l.constant, r.constant);
      const bool logical = row.kind == K::kAnd || row.kind == K::kOr || row.kind == K::kXor;
      if (logical && FormOf(c_, left) == ValueForm::kBoolean && FormOf(c_, right) == ValueForm::kBoolean)
        return std::string(v ? kTrueText : kFalseText);
      return Folded(v);
    }
    const ValueForm form = MatchBooleanForms(c_, row.kind, left, right);
    const bool unsignedCompare = row.kind == K::kCompare && UnsignedComparison(c_, l, r);
    const bool swap = row.orderFree && !Owned(l) && (kl || Owned(r));
    Item d = LoadOperand(c_, swap ? Held(std::move(r), right) : Held(std::move(l), left));
    Item src = swap ? Held(std::move(l), left) : Held(std::move(r), right);
    EmitOperation(c_, row, d, std::move(src), unsignedCompare);
    const std::string result = d.Text();
    d.owned = true;
    stored_.push_back(std::move(d));
    SetForm(c_, result, form);
    return result;
  }

  ExprContext& c_;
  std::string text_;
  HeldRegisters held_;
  std::vector<std::string> booleans_;
  // The results of the operations so far, each spliced into the text as
  // its printed form: a register with its lease, or a folded constant.
  std::vector<Item> stored_;
};

}  // namespace

// ----------------------------------------------------------------- compile

ExprResult CompileHeld(ExprContext& c, std::string_view text, HeldRegisters in) {
  struct Nesting {
    int& depth;
    ~Nesting() { --depth; }
  } nesting{c.expr.nesting};
  if (++c.expr.nesting > kMaxNesting) ErrorByText(c, kNestedTooDeeply);
  // The forms of an earlier statement's registers mean nothing here.
  if (c.expr.nesting == 1) ClearForms(c);
  if (c.expr.sizeLetter == SizeLetter::kNone) c.expr.sizeLetter = SizeLetter::kWord;
  return Rewriter(c, NormaliseBlanks(SubstituteConstants(c, text)), std::move(in)).Run();
}

ExprResult CompileInMode(ExprContext& c, std::string_view text, ExprMode mode, HeldRegisters in) {
  c.expr.realMode = mode.real;
  if (mode.real && IsRealCopy(c, text)) {
    c.expr.sizeLetter = SizeLetter::kLong;
    return CompileHeld(c, text, std::move(in));
  }
  if (mode.real) {
    // The real routines work in d6 and d7: no operand may be put there.
    RegisterPool::Lease reserved = c.labels.registers.Reserve({"d6", "d7"});
    return CompileRealExpression(c, text, std::move(in));
  }
  c.expr.sizeLetter = mode.size;
  return CompileHeld(c, text, std::move(in));
}

std::string CompileExpression(ExprContext& c, std::string_view text, bool emit) {
  if (!emit) {
    IntegerConstant k;
    return FoldInteger(c, text, k) ? NumberText(k.word) : std::string();
  }
  // An expression of its own has no target: nothing is checked against the
  // target of an earlier assignment.  Without a size letter its operands
  // decide size and mode.
  const ExpressionScope scope(c, ExpressionEntry{.target = -1});
  ExprResult r = c.expr.sizeLetter == SizeLetter::kNone
                     ? CompileInMode(c, text, DecideMode(c, -1, SizeLetter::kNone, text))
                     : CompileHeld(c, text);
  r.held.Release();
  scope.MergeLevel();
  return r.text;
}

}  // namespace kv
