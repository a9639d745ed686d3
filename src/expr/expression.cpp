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
//
// Code of one operation at size S, D the destination (a data register the
// expression owns, holding the left operand, or the right one when the
// operator is order-free and that saves a load), Src the source:
//
//   + - and or        add.S Src,D (sub, and, or); Src an immediate, a register
//                     or a memory operand of size S
//   xor               eor.S Src,D; Src an immediate or a register
//   *                 muls.w Src,D (the low S bits of the product are right at
//                     byte size too); long: the run-time routine pascal_mul
//   / div             ext.l D, divs.w Src,D after a test of the divisor (a
//                     zero divisor raises exception 1 through pascal_div,
//                     never the 68000's own trap); byte: both operands
//                     sign-extended to words first; long: pascal_div
//   mod               pascal_mod on both operands sign-extended to longs, the
//                     result's low S bits taken
//   shl shr << >>     lsl.S / lsr.S #n,D for a count 1..8, else the count in
//   rol ror           a register (rol.S, ror.S alike)
//   comparisons       cmp.S Src,D; sCC D; ext.w D (ext.l D) so that the whole
//                     value is -1 or 0
//   a boolean and a   neg.S of the comparison first, so that both are 1 or
//   comparison        0 (and, or, xor, comparisons; ordinal_builtins.h)
//
// A left operand that is a constant and an operator that is not
// order-free: the constant is loaded into D first («5-x», «1 shl n»).
#include "expr/expression.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "symbols/symbols.h"
#include "expr/access.h"
#include "expr/call.h"
#include "expr/expr_context.h"
#include "expr/expr_text.h"
#include "expr/ordinal_builtins.h"
#include "expr/real.h"
#include "expr/strings.h"
#include "text/text.h"

namespace kv {

using K = OperatorKind;
using namespace expr_text;

const std::array<OperatorRow, kOperatorRows> kOperatorTable = {{
    {"*", "ffpmul2", "muls", "mulu", "", "", "d6", "d7", 1, K::kMultiply, true, true},
    {"/", "ffpdiv", "divs", "divu", "", "", "d6", "d7", 1, K::kDivide, false, true},
    {" mod ", "", "", "", "", "", "", "", 1, K::kMod, false, true},
    {" shr ", "", "lsr", "", "", "", "", "", 1, K::kShiftRight, false, true},
    {" shl ", "", "lsl", "", "", "", "", "", 1, K::kShiftLeft, false, true},
    {" div ", "", "divs", "divu", "", "", "", "", 1, K::kDivide, false, true},
    {" rol ", "", "rol", "", "", "", "", "", 1, K::kRotateLeft, false, false},
    {" ror ", "", "ror", "", "", "", "", "", 1, K::kRotateRight, false, false},
    {">>", "", "lsr", "", "", "", "", "", 1, K::kShiftRight, false, true},
    {"<<", "", "lsl", "", "", "", "", "", 1, K::kShiftLeft, false, true},
    {" and ", "", "and", "", "", "", "", "", 2, K::kAnd, true, true},
    {" or ", "", "or", "", "", "", "", "", 3, K::kOr, true, true},
    {" xor ", "", "eor", "", "", "", "", "", 4, K::kXor, true, true},
    {"&&", "", "and", "", "", "", "", "", 5, K::kAnd, true, true},
    {"||", "", "or", "", "", "", "", "", 6, K::kOr, true, true},
    {"+", "ffpadd", "add", "", "", "", "d6", "d7", 7, K::kAdd, true, true},
    {"-", "ffpsub", "sub", "", "", "", "d6", "d7", 7, K::kSubtract, false, true},
    {">=", "ffpcmp", "cmp", "", "bge", "bcc", "d6", "d7", 8, K::kCompare, false, false},
    {"<=", "ffpcmp", "cmp", "", "ble", "bls", "d6", "d7", 8, K::kCompare, false, false},
    {"<>", "ffpcmp", "cmp", "", "bne", "bne", "d6", "d7", 8, K::kCompare, true, false},
    {"=", "ffpcmp", "cmp", "", "beq", "beq", "d6", "d7", 8, K::kCompare, true, false},
    {">", "ffpcmp", "cmp", "", "bgt", "bhi", "d6", "d7", 8, K::kCompare, false, false},
    {"<", "ffpcmp", "cmp", "", "blt", "bcs", "d6", "d7", 8, K::kCompare, false, false},
}};

namespace {

// ---------------------------------------------------- scanning the text

// Per character of a normalised text: its bracket depth, whether it lies
// in quotes and what it does to the brackets (the rule of TextScan).
struct TextMap {
  std::vector<int> depth;
  std::vector<bool> quoted;
  std::vector<TextScan::Bracket> effect;
  bool mismatched = false;
  bool unclosed = false;

  explicit TextMap(std::string_view text) {
    depth.reserve(text.size());
    quoted.reserve(text.size());
    effect.reserve(text.size());
    TextScan scan(text);
    while (scan.Next()) {
      depth.push_back(scan.Depth());
      quoted.push_back(scan.Quoted());
      effect.push_back(scan.Effect());
      mismatched = mismatched || scan.Mismatched();
    }
    unclosed = scan.Depth() != 0;
  }
  // A character that lies inside or is part of a bracket or a quote.
  bool Enclosed(size_t i) const {
    return quoted[i] || depth[i] > 0 || effect[i] != TextScan::Bracket::kNone;
  }
};

// The index of the bracket that closes the one at `open` (none when it
// stays open).  The texts it is asked of have no mismatched brackets.
std::optional<size_t> MatchingClose(std::string_view t, size_t open) {
  const int close = ClosingBracket(t, int(open) + 1, OtherKind::kPassedOver);
  if (close == 0) return std::nullopt;
  return size_t(close - 1);
}

// A "-" (or "+") at i that is the sign of an operand: at the start, or
// after an operator, an opening bracket, a comma or a word operator.
bool IsSignAt(std::string_view t, size_t i) {
  if (i == 0) return true;
  const char before = t[i - 1];
  return IsOperatorChar(before) || before == '(' || before == '[' || before == ',' ||
         IsBlank(before) || before == '@';
}

// A "+" or "-" at i inside a decimal real literal: «1e+5».
bool IsExponentSign(std::string_view t, size_t i) {
  if (i < 2 || i + 1 >= t.size() || !IsDigit(t[i + 1])) return false;
  if (t[i - 1] != 'e' && t[i - 1] != 'E') return false;
  size_t j = i - 1;
  while (j > 0 && (IsDigit(t[j - 1]) || t[j - 1] == '.')) --j;
  if (j == i - 1 || !IsDigit(t[j])) return false;
  return j == 0 || (!IsNamePart(t[j - 1]) && t[j - 1] != '$' && t[j - 1] != '%' && t[j - 1] != '#');
}

// Where the operand that ends before index `end` begins.
size_t OperandStart(std::string_view t, const TextMap& map, size_t end) {
  size_t j = end;
  while (j > 0) {
    const size_t k = j - 1;
    const char ch = t[k];
    if (!map.Enclosed(k)) {
      if (IsBlank(ch)) break;
      if (ch == '+' || ch == '-') {
        if (!IsExponentSign(t, k) && !IsSignAt(t, k)) break;
      } else if (IsOperatorChar(ch)) {
        break;
      }
    }
    j = k;
  }
  return j;
}

// Where the operand that begins at index `start` ends (one past it); its
// leading signs belong to it.
size_t OperandEnd(std::string_view t, const TextMap& map, size_t start) {
  size_t j = start;
  while (j < t.size() && (t[j] == '-' || t[j] == '+') && !map.Enclosed(j)) ++j;
  for (; j < t.size(); ++j) {
    const char ch = t[j];
    if (map.Enclosed(j)) continue;
    if (IsBlank(ch)) break;
    if (ch == '+' || ch == '-') {
      if (!IsExponentSign(t, j)) break;
    } else if (IsOperatorChar(ch)) {
      break;
    }
  }
  return j;
}

struct Occurrence {
  size_t at = 0;
  const OperatorRow* row = nullptr;
};

// The operator table prepared once: the rows of each level in table order,
// and the characters their texts begin with, so that the search for an
// operator of a level compares only where one can begin.
struct LevelRows {
  std::vector<const OperatorRow*> rows;
  std::array<bool, 256> first{};
};

const std::array<LevelRows, kComparisonLevel + 1>& RowsByLevel() {
  static const std::array<LevelRows, kComparisonLevel + 1> prepared = [] {
    std::array<LevelRows, kComparisonLevel + 1> levels;
    for (const OperatorRow& row : kOperatorTable) {
      levels[row.level].rows.push_back(&row);
      levels[row.level].first[static_cast<unsigned char>(row.text.front())] = true;
    }
    return levels;
  }();
  return prepared;
}

// Whether an operator text of the level occurs anywhere in t (quoted or
// bracketed too): when none does, the level has nothing to find and no
// text map is made for it.
bool MayHoldLevel(std::string_view t, uint8_t level) {
  for (const OperatorRow* row : RowsByLevel()[level].rows)
    if (t.find(row->text) != std::string_view::npos) return true;
  return false;
}

// The leftmost binary operator of the level at depth 0; at one position
// the longest operator text wins («<=» before «<»).
std::optional<Occurrence> FindOperator(std::string_view t, const TextMap& map, uint8_t level) {
  const LevelRows& candidates = RowsByLevel()[level];
  for (size_t i = 0; i < t.size(); ++i) {
    if (!candidates.first[static_cast<unsigned char>(t[i])] || map.Enclosed(i)) continue;
    const OperatorRow* best = nullptr;
    for (const OperatorRow* candidate : candidates.rows) {
      const OperatorRow& row = *candidate;
      if (t.compare(i, row.text.size(), row.text) != 0) continue;
      if (row.text == "-" || row.text == "+") {
        if (IsExponentSign(t, i) || IsSignAt(t, i)) continue;
      }
      if (!best || row.text.size() > best->text.size()) best = &row;
    }
    if (best) return Occurrence{i, best};
  }
  return std::nullopt;
}

// The word operators, as the table writes them: " mod ", " and ", ...
bool WordOperatorAt(std::string_view t, size_t i, std::string_view& word) {
  for (const OperatorRow& row : kOperatorTable) {
    if (row.text.front() != ' ') continue;
    std::string_view w = TrimmedText(row.text);
    if (t.size() - i <= w.size() || !EqualsIgnoringCase(t.substr(i, w.size()), w)) continue;
    if (!IsBlank(t[i + w.size()])) continue;
    word = w;
    return true;
  }
  return false;
}

SizeLetter OperandsSize(ExprContext& c, std::string_view expression, bool& real);
bool IsBooleanTruth(ExprContext& c, std::string_view text);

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
        if ((text_[i] == '$' || text_[i] == '%') && !map.quoted[i]) return false;
    }
    return real != c_.expr.realMode;
  }

  // The registers of the text that hold truth values (ExprResult::boolean).
  bool IsBoolean(const std::string& text) const {
    return std::find(booleans_.begin(), booleans_.end(), text) != booleans_.end();
  }
  void Forget(const std::string& text) { std::erase(booleans_, text); }

  void Replace(size_t from, size_t to, const std::string& by) {
    text_ = text_.substr(0, from) + by + text_.substr(to);
  }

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
      if (text_[i] == kind && !map.quoted[i] && map.depth[i] == 1 &&
          map.effect[i] == TextScan::Bracket::kOpen)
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
    if (RegisterPool::IndexOf(text) < 0) return;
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

  bool Owned(const std::string& text) const {
    return RegisterPool::IndexOf(text) >= 0 && held_.Holds(text);
  }

  void Emit(std::string_view mnemonic, std::string_view operands) {
    EmitInstruction(c_, mnemonic, operands);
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
    const std::optional<int32_t> kl = ConstantValue(c_, left), kr = ConstantValue(c_, right);
    if (kl && kr && row.folds) {
      const int32_t v = FoldWords(c_, row.kind, *kl, *kr);
      const bool logical = row.kind == K::kAnd || row.kind == K::kOr || row.kind == K::kXor;
      if (logical && FormOf(c_, left) == ValueForm::kBoolean && FormOf(c_, right) == ValueForm::kBoolean)
        return std::string(v ? kTrueText : kFalseText);
      return NumberText(v);
    }
    const ValueForm form = MatchBooleanForms(c_, row.kind, left, right);
    const bool swap = row.orderFree && !Owned(left) && (kl.has_value() || Owned(right));
    const std::string& dText = swap ? right : left;
    const std::string& sText = swap ? left : right;
    Operand d = LoadOperand(c_, dText, held_.TakeNamedIn(dText));
    HeldRegisters sourceHeld = held_.TakeNamedIn(sText);
    const SizeLetter s = c_.expr.sizeLetter;
    switch (row.kind) {
      case K::kAdd:
      case K::kSubtract:
      case K::kAnd:
      case K::kOr: {
        Operand src = SourceOperand(c_, sText, std::move(sourceHeld), {true, true});
        Emit(Sized(row.signedInstruction, s), src.text + "," + d.text);
        break;
      }
      case K::kXor: {
        Operand src = SourceOperand(c_, sText, std::move(sourceHeld), {true, false});
        Emit(Sized(row.signedInstruction, s), src.text + "," + d.text);
        break;
      }
      case K::kMultiply:
        if (s == SizeLetter::kLong) {
          LongRoutine("pascal_mul", d, sText, std::move(sourceHeld));
        } else {
          Operand src = SourceOperand(c_, sText, std::move(sourceHeld), {true, s == SizeLetter::kWord});
          Emit("muls.w", src.text + "," + d.text);
        }
        break;
      case K::kDivide: Divide(d, sText, std::move(sourceHeld)); break;
      case K::kMod: Mod(d, sText, std::move(sourceHeld)); break;
      case K::kShiftLeft:
      case K::kShiftRight:
      case K::kRotateLeft:
      case K::kRotateRight: Shift(d, sText, std::move(sourceHeld), row); break;
      case K::kCompare: {
        Operand src = SourceOperand(c_, sText, std::move(sourceHeld), {true, true});
        Emit(Sized("cmp", s), src.text + "," + d.text);
        Emit("s" + std::string(row.signedBranch.substr(1)), d.text);
        if (s != SizeLetter::kByte) Emit("ext.w", d.text);
        if (s == SizeLetter::kLong) Emit("ext.l", d.text);
        break;
      }
    }
    held_.Absorb(std::move(d.held));
    SetForm(c_, d.text, form);
    return d.text;
  }

  // Long *, /, div and mod: the right operand pushed first, then the left
  // one; the routine leaves the long result in __pascal_function_result.
  void LongRoutine(std::string_view routine, Operand& d, const std::string& sText, HeldRegisters sourceHeld) {
    Operand src = SourceOperand(c_, sText, std::move(sourceHeld), {true, true});
    Emit("move.l", src.text + ",-(a6)");
    src.held.Release();
    Emit("move.l", d.text + ",-(a6)");
    EmitLibraryCall(c_, "deridu", routine);
    Emit("move.l", std::string(kResultLabel) + "," + d.text);
  }

  // A zero divisor ends the program with exception 1, as the run-time
  // routines end it: pascal_div is called with one.
  void RaiseDivisionByZero() {
    Emit("clr.l", "-(a6)");
    Emit("clr.l", "-(a6)");
    EmitLibraryCall(c_, "deridu", "pascal_div");
  }

  // The divisor of a word or byte division in a register of its own,
  // sign-extended to a word, or an immediate.
  Operand Divisor(const std::string& sText, HeldRegisters sourceHeld) {
    const SizeLetter s = c_.expr.sizeLetter;
    if (s == SizeLetter::kWord) return SourceOperand(c_, sText, std::move(sourceHeld), {true, true});
    if (std::optional<int32_t> k = ConstantValue(c_, sText)) {
      Operand imm;
      imm.value = WrapToSize(*k, s);
      imm.text = ImmediateOf(sText, *imm.value);
      return imm;
    }
    Operand r = LoadOperand(c_, sText, std::move(sourceHeld));
    Emit("ext.w", r.text);
    return r;
  }

  void Divide(Operand& d, const std::string& sText, HeldRegisters sourceHeld) {
    const SizeLetter s = c_.expr.sizeLetter;
    ZeroDivisor(sText);
    if (s == SizeLetter::kLong) return LongRoutine("pascal_div", d, sText, std::move(sourceHeld));
    Operand src = Divisor(sText, std::move(sourceHeld));
    if (src.kind == Operand::Kind::kImmediate && src.value && *src.value == 0) {
      RaiseDivisionByZero();
      return;
    }
    if (src.kind != Operand::Kind::kImmediate) {
      const std::string ok = NewLabel(c_, "divisor");
      Emit("tst.w", src.text);
      Emit("bne.s", ok);
      RaiseDivisionByZero();
      EmitLabel(c_, ok);
    }
    if (s == SizeLetter::kByte) Emit("ext.w", d.text);
    Emit("ext.l", d.text);
    Emit("divs.w", src.text + "," + d.text);
  }

  // A divisor written as 0 is known at compile time.  (One that is 0 only
  // in its low S bits, «x div 65536» at word size, is found at run time.)
  void ZeroDivisor(const std::string& sText) {
    if (std::optional<int32_t> k = ConstantValue(c_, sText); k && *k == 0)
      ErrorByText(c_, kDivisionByZero);
  }

  // Both operands as longs with their sign, the divisor pushed first.
  void Mod(Operand& d, const std::string& sText, HeldRegisters sourceHeld) {
    const SizeLetter s = c_.expr.sizeLetter;
    ZeroDivisor(sText);
    if (s == SizeLetter::kLong) return LongRoutine("pascal_mod", d, sText, std::move(sourceHeld));
    auto extend = [&](const std::string& reg) {
      if (s == SizeLetter::kByte) Emit("ext.w", reg);
      Emit("ext.l", reg);
    };
    if (std::optional<int32_t> k = ConstantValue(c_, sText)) {
      Emit("move.l", ImmediateOf(sText, WrapToSize(*k, s)) + ",-(a6)");
    } else {
      Operand r = LoadOperand(c_, sText, std::move(sourceHeld));
      extend(r.text);
      Emit("move.l", r.text + ",-(a6)");
    }
    extend(d.text);
    Emit("move.l", d.text + ",-(a6)");
    EmitLibraryCall(c_, "deridu", "pascal_mod");
    Emit(Sized("move", s),
         std::string(kResultLabel) + "+" + NumberText(4 - SizeBits(s) / 8) + "," + d.text);
  }

  // A count of 1..8 is an immediate; any other goes through a register,
  // where the 68000 takes it modulo 64.
  void Shift(Operand& d, const std::string& sText, HeldRegisters sourceHeld, const OperatorRow& row) {
    const SizeLetter s = c_.expr.sizeLetter;
    const std::string mnemonic = Sized(row.signedInstruction, s);
    if (std::optional<int32_t> k = ConstantValue(c_, sText)) {
      const int64_t count = WrapToSize(*k, s) & 63;
      if (count == 0) return;
      if (count <= 8) {
        Emit(mnemonic, Immediate(count) + "," + d.text);
        return;
      }
      RegisterPool::Lease t = AllocDataRegister(c_);
      Emit("moveq", Immediate(count) + "," + t.Name());
      Emit(mnemonic, t.Name() + "," + d.text);
      return;
    }
    Operand src = SourceOperand(c_, sText, std::move(sourceHeld), {false, false});
    Emit(mnemonic, src.text + "," + d.text);
  }

  ExprContext& c_;
  std::string text_;
  HeldRegisters held_;
  std::vector<std::string> booleans_;
};

SizeLetter Wider(SizeLetter a, SizeLetter b) { return SizeBits(b) > SizeBits(a) ? b : a; }

// The size letter one operand text asks for; a real operand sets real.
SizeLetter OperandSize(ExprContext& c, std::string_view operand, bool& real) {
  while (!operand.empty() && operand.front() == '-') operand.remove_prefix(1);
  if (operand.empty()) return SizeLetter::kNone;
  if (operand.front() == '@') return SizeLetter::kLong;  // an address
  if (operand.back() == '^') return SizeLetter::kNone;   // a value of no known type
  const char first = operand.front();
  if (first == '\'') return ConstantValue(c, operand) ? SizeLetter::kByte : SizeLetter::kNone;
  if (IsDigit(first) || first == '.' || first == '#' || first == '$' || first == '%') {
    if ((IsDigit(first) || first == '.') && operand.find_first_of(".eE") != std::string_view::npos) {
      real = true;
      return SizeLetter::kNone;
    }
    std::optional<int32_t> k = ConstantValue(c, operand);
    if (!k) return SizeLetter::kNone;
    return *k >= -32767 && *k <= 32767 ? SizeLetter::kWord : SizeLetter::kLong;
  }
  if (const size_t open = operand.find('('); open != std::string_view::npos) {
    const std::string name = LowerCase(operand.substr(0, open));
    if (name == "word" || name == "byte" || name == "trunc" || name == "round") return SizeLetter::kLong;
    if (name == "sizeof") return SizeLetter::kWord;
    const size_t close = operand.rfind(')');
    if (std::optional<SizeLetter> s = OrdinalCallSize(
            c, name, operand.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1), real))
      return *s;
    const SymbolEntry* routine = FindProcedure(c, name);
    if (!routine) return SizeLetter::kNone;
    if (routine->resultType == kReal) real = true;
    return LetterOfType(c, routine->resultType);
  }
  if (RegisterPool::IndexOf(operand) >= 0) return SizeLetter::kLong;
  const ValueType vt = DesignatorType(c, operand);
  if (vt.code == kReal) real = true;
  if (vt.aggregate || vt.code == kReal) return SizeLetter::kNone;
  return LetterOfType(c, vt.code);
}

// The size letter of the widest operand of a text, and whether one is a
// real: designators by their type, calls by their result, constants by
// their value (beyond 16 bits: long), registers long.  The operands of
// bracket groups count; index lists and call arguments are expressions of
// their own and do not.
SizeLetter OperandsSize(ExprContext& c, std::string_view expression, bool& real) {
  const std::string t = NormaliseBlanks(SubstituteConstants(c, expression));
  const TextMap map(t);
  if (map.mismatched || map.unclosed) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
  SizeLetter size = SizeLetter::kNone;
  auto skip = [&](size_t open) {
    std::optional<size_t> close = MatchingClose(t, open);
    if (!close) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
    return *close + 1;
  };
  for (size_t i = 0; i < t.size();) {
    const char ch = t[i];
    if (IsOperatorChar(ch) || IsBlank(ch) || ch == '(' || ch == ')' || ch == ',') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < t.size()) {
      const char d = t[j];
      if (map.quoted[j]) {
        ++j;
      } else if (d == '[') {
        j = skip(j);
      } else if (d == '(' && j > i && IsNamePart(t[j - 1])) {
        j = skip(j);
      } else if (IsOperatorChar(d) || IsBlank(d) || d == '(' || d == ')' || d == ',') {
        break;
      } else {
        ++j;
      }
    }
    // A word operator («mod», «and») stands between blanks: it is no operand.
    const std::string word = " " + t.substr(i, j - i) + " ";
    const bool isOperator = std::any_of(kOperatorTable.begin(), kOperatorTable.end(),
                                        [&](const OperatorRow& row) { return row.text == word; });
    if (!isOperator) size = Wider(size, OperandSize(c, std::string_view(t).substr(i, j - i), real));
    i = j;
  }
  return size == SizeLetter::kNone ? SizeLetter::kWord : size;
}

// ------------------------------------------------------------ truth values

// What an operand text gives as a truth value: none (a number), a
// comparison's -1/0 (of either mode), or a boolean's 1/0 (a boolean
// variable, element, field, function result or constant, odd, and «not» of
// a truth value).  A logical join (and, or, xor) of truth values is a
// boolean when one of its operands is, a comparison when all are.
enum class Truth : uint8_t { kNone, kComparison, kBoolean };

// The text without brackets that enclose all of it.
std::string_view Unbracketed(std::string_view t) {
  while (t.size() >= 2 && t.front() == '(') {
    const TextMap map(t);
    const std::optional<size_t> close = MatchingClose(t, 0);
    if (map.mismatched || !close || *close != t.size() - 1) break;
    t = TrimmedText(t.substr(1, t.size() - 2));
  }
  return t;
}

// The last operator of the level at depth 0: the outermost of the level,
// as the operator pass takes the leftmost first.
std::optional<Occurrence> LastOperator(std::string_view t, uint8_t level) {
  std::optional<Occurrence> last;
  for (size_t from = 0;;) {
    const std::string_view rest = t.substr(from);
    const std::optional<Occurrence> op = FindOperator(rest, TextMap(rest), level);
    if (!op) return last;
    last = Occurrence{from + op->at, op->row};
    from = last->at + op->row->text.size();
  }
}

bool IsCallOf(std::string_view t, std::string_view name) {
  return t.size() > name.size() + 1 && EqualsIgnoringCase(t.substr(0, name.size()), name) &&
         t[name.size()] == '(' && t.back() == ')';
}

Truth TruthOf(ExprContext& c, std::string_view text) {
  const std::string_view t = Unbracketed(TrimmedText(text));
  if (t.empty()) return Truth::kNone;
  const TextMap map(t);
  if (map.mismatched || map.unclosed) return Truth::kNone;
  if (FindOperator(t, map, kComparisonLevel)) return Truth::kComparison;
  if (FindOperator(t, map, 1) || FindOperator(t, map, 7)) return Truth::kNone;
  for (uint8_t level = 2; level < 7; ++level) {
    if (const std::optional<Occurrence> op = FindOperator(t, map, level)) {
      const Truth l = TruthOf(c, t.substr(0, op->at));
      const Truth r = TruthOf(c, t.substr(op->at + op->row->text.size()));
      if (l == Truth::kNone || r == Truth::kNone) return Truth::kNone;
      return l == Truth::kBoolean || r == Truth::kBoolean ? Truth::kBoolean : Truth::kComparison;
    }
  }
  if (IsCallOf(t, "not")) {
    return TruthOf(c, t.substr(4, t.size() - 5)) == Truth::kNone ? Truth::kNone : Truth::kBoolean;
  }
  if (IsCallOf(t, "odd") && !FindProcedure(c, "odd")) return Truth::kBoolean;
  return FormOf(c, t) == ValueForm::kBoolean ? Truth::kBoolean : Truth::kNone;
}

// A truth value that holds a boolean beside comparisons: a logical join
// of them, or a comparison of two truth values.  Such a text is compiled
// in integer mode even where a real comparison is among its operands: each
// real comparison gives its -1/0 there (ComparisonInOwnMode), and the
// boolean meets it as in any integer expression.  A join of real
// comparisons alone stays a real expression.
bool IsBooleanTruth(ExprContext& c, std::string_view text) {
  const std::string normal = NormaliseBlanks(SubstituteConstants(c, text));
  const std::string_view t = Unbracketed(normal);
  const TextMap map(t);
  if (map.mismatched || map.unclosed) return false;
  if (const std::optional<Occurrence> op = LastOperator(t, kComparisonLevel)) {
    const Truth l = TruthOf(c, t.substr(0, op->at));
    const Truth r = TruthOf(c, t.substr(op->at + op->row->text.size()));
    return l != Truth::kNone && r != Truth::kNone && (l == Truth::kBoolean || r == Truth::kBoolean);
  }
  return TruthOf(c, t) == Truth::kBoolean;
}

// The operands ask for a real expression: OperandsSize found a real, and
// the text is no boolean truth value (IsBooleanTruth).
bool AsksForReal(ExprContext& c, std::string_view text, SizeLetter& size) {
  bool real = false;
  size = OperandsSize(c, text, real);
  return real && !IsBooleanTruth(c, text);
}

}  // namespace

bool IsTruthValue(ExprContext& c, std::string_view text) {
  return TruthOf(c, NormaliseBlanks(SubstituteConstants(c, text))) != Truth::kNone;
}

// ----------------------------------------------------------- held registers

// The digits of a hexadecimal constant («$d1», «$a0») name no register.
bool NamesRegister(std::string_view text, std::string_view reg) {
  if (reg.empty()) return false;
  for (size_t at = text.find(reg); at != std::string_view::npos; at = text.find(reg, at + 1)) {
    const bool startOk = at == 0 || (!IsNamePart(text[at - 1]) && text[at - 1] != '$');
    const bool endOk = at + reg.size() >= text.size() || !IsNamePart(text[at + reg.size()]);
    if (startOk && endOk) return true;
  }
  return false;
}

void HeldRegisters::Hold(RegisterPool::Lease lease) {
  if (lease) leases_.push_back(std::move(lease));
}

void HeldRegisters::Absorb(HeldRegisters&& other) {
  for (RegisterPool::Lease& lease : other.leases_) leases_.push_back(std::move(lease));
  other.leases_.clear();
}

HeldRegisters HeldRegisters::TakeNamedIn(std::string_view text) {
  HeldRegisters taken;
  for (size_t i = 0; i < leases_.size();) {
    if (NamesRegister(text, leases_[i].Name())) {
      taken.leases_.push_back(std::move(leases_[i]));
      leases_.erase(leases_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
  return taken;
}

RegisterPool::Lease HeldRegisters::Take(std::string_view reg) {
  for (size_t i = 0; i < leases_.size(); ++i)
    if (leases_[i].Name() == reg) {
      RegisterPool::Lease lease = std::move(leases_[i]);
      leases_.erase(leases_.begin() + std::ptrdiff_t(i));
      return lease;
    }
  return {};
}

bool HeldRegisters::Holds(std::string_view reg) const {
  for (const RegisterPool::Lease& lease : leases_)
    if (lease.Name() == reg) return true;
  return false;
}

std::string HeldRegisters::FirstDataRegister() const {
  for (const RegisterPool::Lease& lease : leases_) {
    std::string name = lease.Name();
    if (!name.empty() && name[0] == 'd') return name;
  }
  return "";
}

std::string NormaliseBlanks(std::string_view text) {
  std::string t = Trim(text), out;
  size_t next = 0;  // the characters before it are written or dropped
  for (TextScan scan(t); scan.Next();) {
    const size_t i = scan.Index();
    if (i < next) continue;  // blanks and a word operator, never a quote
    const char ch = scan.Char();
    if (scan.Quoted() || !IsBlank(ch)) {
      out += ch;
      next = i + 1;
      continue;
    }
    size_t j = i;
    while (j < t.size() && IsBlank(t[j])) ++j;
    std::string_view word;
    if (WordOperatorAt(t, j, word)) {
      out += " " + std::string(word) + " ";
      j += word.size();
      while (j < t.size() && IsBlank(t[j])) ++j;
    }
    next = j;
  }
  return out;
}

std::string SubstituteConstants(ExprContext& c, std::string_view text) {
  std::string head, rest(text);
  if (int assign = PosOutsideQuotes(":=", rest); assign > 0) {
    head = Copy(rest, 1, assign + 1);
    rest = CopyFrom(rest, assign + 2);
  }
  // «not x» becomes «not(x)» while its blank still parts it from x.
  const std::string t = NormaliseBlanks(RewriteNotWords(rest));
  const std::string out = RewriteNameTokens(t, [&](const std::string& name, size_t i, size_t j) {
    const bool call = j < t.size() && (t[j] == '(' || t[j] == ':');
    const bool wordOperator = i > 0 && IsBlank(t[i - 1]) && j < t.size() && IsBlank(t[j]);
    const MemberEntry* e = nullptr;
    if (!call && !wordOperator) {
      const std::string upper = UpperCase(name);
      e = FindLocal(c, upper);
      if (!e) e = FindByName(c.sym.globals, upper);
      if (e && (e->isConstant != 1 || e->typeCode != kUntyped)) e = nullptr;
    }
    if (!e) return name;
    // A value past 32 bits stays its text: a real expression reads it as
    // a real, an integer one finds it out of range.
    IntegerConstant k;
    if (FoldInteger(c, e->data, k) && FitsInWord(k))
      return k.boolean ? std::string(k.word ? kTrueText : kFalseText) : NumberText(k.word);
    std::string data = Trim(e->data);
    bool plain = true;
    for (char d : data) plain = plain && !IsOperatorChar(d) && !IsBlank(d);
    return plain ? data : "(" + data + ")";
  });
  return head + RewriteOrdinalWords(c, out);
}

std::string ScanOperand(std::string_view text, int a, int d) {
  const TextMap map(text);
  if (a < 1 || a > int(text.size())) return "";
  const size_t i = size_t(a - 1);
  if (d < 0) {
    const size_t start = OperandStart(text, map, i + 1);
    return std::string(text.substr(start, i + 1 - start));
  }
  const size_t end = OperandEnd(text, map, i);
  return std::string(text.substr(i, end - i));
}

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

ExprMode DecideMode(ExprContext& c, int targetCode, SizeLetter targetSize, std::string_view text) {
  ExprMode mode;
  if (targetCode >= 0) {
    mode.real = targetCode == kReal;
    mode.size = targetSize;
    return mode;
  }
  mode.real = AsksForReal(c, text, mode.size);
  return mode;
}

// A real expression that is one real operand, a variable or a call of a
// real function, is a copy of its four bytes, with no real arithmetic.
bool IsRealCopy(ExprContext& c, std::string_view text) {
  const std::string t = Trim(text);
  if (t.empty() || t.find_first_of("@^-+*/<>=&| ") != std::string::npos || t.front() == '\'' ||
      ConstantValue(c, t) || RegisterPool::IndexOf(t) >= 0)
    return false;
  if (PosOutsideQuotes("(", t) > 0) return IsFunctionCallOf(c, t, kReal);
  const std::string base = UpperCase(t.substr(0, t.find_first_of(".[")));
  if (!FindLocal(c, base) && !FindByName(c.sym.globals, base)) return false;
  const ValueType vt = DesignatorType(c, t);
  return vt.code == kReal && !vt.aggregate;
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

std::string Sized(std::string_view mnemonic, SizeLetter size) {
  return std::string(mnemonic) + "." + SizeText(size);
}

std::string Immediate(int64_t v) { return "#" + NumberText(v); }

std::string ImmediateOf(std::string_view operand, int64_t v) {
  std::string_view t = operand;
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  if (t.size() < 2 || (t.front() != '$' && t.front() != '%')) return Immediate(v);
  const uint64_t base = t.front() == '$' ? 16 : 2;
  uint64_t exact = 0;
  for (char ch : t.substr(1)) {
    const char lower = LowerCase(ch);
    const int digit = IsDigit(lower) ? lower - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    if (digit < 0 || uint64_t(digit) >= base || exact > (uint64_t(1) << 40)) return Immediate(v);
    exact = exact * base + uint64_t(digit);
  }
  // A zero stays #0, the form the optimizer's patterns read (clr, tst).
  if (v <= 0 || exact != uint64_t(v)) return Immediate(v);
  return "#" + std::string(t);
}

int SizeBits(SizeLetter size) {
  switch (size) {
    case SizeLetter::kByte: return 8;
    case SizeLetter::kWord: return 16;
    case SizeLetter::kLong: return 32;
    default: return 0;
  }
}

int64_t WrapToSize(int64_t v, SizeLetter size) {
  const int bits = SizeBits(size);
  if (bits == 0 || bits >= 64) return v;
  const uint64_t mask = (uint64_t{1} << bits) - 1, u = uint64_t(v) & mask;
  return (u >> (bits - 1)) & 1 ? int64_t(u) - int64_t(mask) - 1 : int64_t(u);
}

int SizeOfLetter(const ExprContext& c, SizeLetter letter) {
  for (const BuiltinType& t : c.types.builtins)
    if (!t.name.empty() && letter != SizeLetter::kNone && t.sizeLetter == letter) return t.size;
  return 0;
}

SizeLetter LetterOfType(const ExprContext& c, uint8_t typeCode) {
  if (typeCode == kString) return SizeLetter::kString;
  for (const BuiltinType& t : c.types.builtins)
    if (!t.name.empty() && t.typeCode == typeCode) return t.sizeLetter;
  return SizeLetter::kNone;
}

namespace {

// Only the outermost expression of a statement merges: MergeFuncLvl
// releases every result that the routine's calls made, so an inner
// expression (an argument) that merged would release the results an
// enclosing expression has yet to read.  The inner results stay, used or
// released one by one (see strings.cpp), until the outermost one ends.

void MergeResultLevel(ExprContext& c, uint16_t saved) {
  if (saved == 0 && c.expr.functionResultLevel > 0) {
    EmitLibraryCall(c, "deridu", "MergeFuncLvl");
    c.expr.functionResultLevel = 0;
  }
}

}  // namespace

void SetSizeLetter(ExprContext& c, SizeLetter letter) { c.expr.sizeLetter = letter; }

void RaiseResultLevel(ExprContext& c) { ++c.expr.functionResultLevel; }

void LowerResultLevel(ExprContext& c) { --c.expr.functionResultLevel; }

ExpressionEntry IntegerEntry(SizeLetter size, int target) { return {size, false, target, std::string()}; }

ExpressionScope::ExpressionScope(ExprContext& c, const ExpressionEntry& entry, uint8_t keep)
    : c_(c),
      keep_(keep),
      sizeLetter_(c.expr.sizeLetter),
      realMode_(c.expr.realMode),
      targetType_(c.expr.targetType),
      assignTarget_(c.expr.assignTarget),
      level_(c.expr.functionResultLevel) {
  Set(entry);
}

void ExpressionScope::Set(const ExpressionEntry& entry) const {
  if (entry.size) c_.expr.sizeLetter = *entry.size;
  if (entry.real) c_.expr.realMode = *entry.real;
  if (entry.target) c_.expr.targetType = *entry.target;
  if (entry.assignTarget) c_.expr.assignTarget = *entry.assignTarget;
}

ExpressionScope::~ExpressionScope() {
  if (!(keep_ & kKeepSize)) c_.expr.sizeLetter = sizeLetter_;
  if (!(keep_ & kKeepMode)) c_.expr.realMode = realMode_;
  if (!(keep_ & kKeepTarget)) c_.expr.targetType = targetType_;
  if (!(keep_ & kKeepAssignTarget)) c_.expr.assignTarget = std::move(assignTarget_);
}

void ExpressionScope::MergeLevel() const { MergeResultLevel(c_, level_); }

void ResetResultLevel(ExprContext& c) { c.expr.functionResultLevel = 0; }

}  // namespace kv
