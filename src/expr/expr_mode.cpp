// The one decision of an expression's size letter and mode (see
// expression.h): the widest operand of the text, real operands, and the
// truth values whose operands decide for integer mode.
#include "expr/expr_scan.h"

#include <algorithm>

#include "symbols/symbols.h"
#include "expr/access.h"
#include "expr/call.h"
#include "expr/expr_context.h"
#include "expr/expr_text.h"
#include "expr/ordinal_builtins.h"

namespace kv {

using namespace expr_text;

namespace expr_scan {

namespace {

SizeLetter Wider(SizeLetter a, SizeLetter b) { return SizeBits(b) > SizeBits(a) ? b : a; }

// The size letter one operand text asks for; a real operand sets real.
SizeLetter OperandSize(ExprContext& c, std::string_view operand, bool& real) {
  while (!operand.empty() && operand.front() == '-') operand.remove_prefix(1);
  if (operand.empty()) return SizeLetter::kNone;
  if (operand.front() == '@') return SizeLetter::kLong;  // an address
  if (operand.back() == '^') return SizeLetter::kNone;   // a value of no known type
  const char first = operand.front();
  if ((IsDigit(first) || first == '.') && operand.find_first_of(".eE") != std::string_view::npos) {
    real = true;
    return SizeLetter::kNone;
  }
  const Item item = ItemOf(c, operand, {});
  const bool constant = item.mode == Item::Mode::kImmediate;
  if (first == '\'') return constant ? SizeLetter::kByte : SizeLetter::kNone;
  if (IsDigit(first) || first == '.' || first == '#' || first == '$' || first == '%') {
    if (!constant) return SizeLetter::kNone;
    return item.constant >= -32767 && item.constant <= 32767 ? SizeLetter::kWord : SizeLetter::kLong;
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
  if (item.IsRegister() && item.Plain()) return SizeLetter::kLong;
  const ValueType vt = DesignatorType(c, operand);
  if (vt.code == kReal) real = true;
  if (vt.aggregate || vt.code == kReal) return SizeLetter::kNone;
  return LetterOfType(c, vt.code);
}

}  // namespace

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
      if (map.Quoted(j)) {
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

namespace {

// ------------------------------------------------------------ truth values

// What an operand text gives as a truth value: none (a number), a
// comparison's -1/0 (of either mode), or a boolean's 1/0 (a boolean
// variable, element, field, function result or constant, odd, and «not» of
// a truth value).  A logical join (and, or, xor) of truth values is a
// boolean when one of its operands is, a comparison when all are.
enum class Truth : uint8_t { kNone, kComparison, kBoolean };

// The text without brackets that enclose all of it.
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

}  // namespace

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

namespace {

// The operands ask for a real expression: OperandsSize found a real, and
// the text is no boolean truth value (IsBooleanTruth).
bool AsksForReal(ExprContext& c, std::string_view text, SizeLetter& size) {
  bool real = false;
  size = OperandsSize(c, text, real);
  return real && !IsBooleanTruth(c, text);
}

}  // namespace

// A real expression that is one real operand, a variable or a call of a
// real function, is a copy of its four bytes, with no real arithmetic.
bool IsRealCopy(ExprContext& c, std::string_view text) {
  const std::string t = Trim(text);
  if (t.empty() || t.find_first_of("@^-+*/<>=&| ") != std::string::npos || t.front() == '\'' ||
      ItemOf(c, t, {}).mode != Item::Mode::kDesignator)
    return false;
  if (PosOutsideQuotes("(", t) > 0) return IsFunctionCallOf(c, t, kReal);
  const std::string base = UpperCase(t.substr(0, t.find_first_of(".[")));
  if (!FindLocal(c, base) && !FindByName(c.sym.globals, base)) return false;
  const ValueType vt = DesignatorType(c, t);
  return vt.code == kReal && !vt.aggregate;
}

}  // namespace expr_scan

using namespace expr_scan;

bool IsTruthValue(ExprContext& c, std::string_view text) {
  return TruthOf(c, NormaliseBlanks(SubstituteConstants(c, text))) != Truth::kNone;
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
}  // namespace kv
