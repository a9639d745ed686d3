// Constant folding: the constant expressions of declarations, indices and
// the operator pass (see expression.h: FoldInteger, FoldReal, FoldWords,
// ConstantValue, ConstantOperand).
//
// The folder reads a text by recursive descent over the levels of the
// OperatorTable, the loosest level first, so it groups operators as the
// operator pass does; an operand is a literal, the name of an untyped
// constant (folded in its turn, the nesting bounded) or a bracket.  Every
// operation is computed by Apply, on 32-bit words as the 68000 and the
// run-time routines compute them, with the exact value beside the word for
// the range checks of the callers.
#include <cmath>
#include <optional>

#include "symbols/symbols.h"
#include "expr/expr_context.h"
#include "expr/expr_text.h"
#include "expr/expression.h"
#include "expr/ffp.h"
#include "expr/ordinal_builtins.h"
#include "text/text.h"

namespace kv {

using K = OperatorKind;
using namespace expr_text;

namespace {


struct Value {
  uint32_t word = 0;
  int64_t exact = 0;
  bool exactKnown = true;
  bool pattern = false;
  bool boolean = false;  // true, false, or and/or/xor/not of booleans
  long double real = 0;
};

Value BooleanValue(bool truth) {
  Value v;
  v.word = truth ? 1u : 0u;
  v.exact = truth ? 1 : 0;
  v.boolean = true;
  return v;
}

// div and mod of a folding: the result word and, when known, the exact
// value in e; whether the exact value is known.  The divisor is not 0.
bool ApplyDivision(bool mod, const Value& a, const Value& b, bool known, uint32_t& word,
                   int64_t& e) {
  const int64_t x = a.exact, y = b.exact;
  const int32_t p = int32_t(a.word), q = int32_t(b.word);
  const bool wraps = p == INT32_MIN && q == -1;
  known = known && y != 0 && !(x == INT64_MIN && y == -1);
  if (mod) {
    word = wraps ? 0u : uint32_t(p % q);
    if (known) e = x % y;
  } else {
    word = wraps ? a.word : uint32_t(p / q);
    if (known) e = x / y;
  }
  return known;
}

// shl and shr of a folding, as ApplyDivision: the count is taken modulo 64;
// shr's exact value is always known (that of a negative operand is the
// unsigned result word).
bool ApplyShift(bool left, const Value& a, const Value& b, bool known, uint32_t& word,
                int64_t& e) {
  const int64_t x = a.exact, y = b.exact;
  const uint32_t count = b.word & 63u;
  if (left) {
    word = count >= 32 ? 0u : a.word << count;
    if (known && x != 0)
      known = y >= 0 && y <= 62 && !__builtin_mul_overflow(x, int64_t(1) << y, &e);
    return known;
  }
  word = count >= 32 ? 0u : a.word >> count;
  if (known && x >= 0 && y >= 0 && y < 64)
    e = y > 62 ? 0 : x >> y;
  else
    e = word;
  return true;
}

// The folding arithmetic on 32-bit words, as the 68000 and the run-time
// routines compute: overflow wraps, "/" and "div" truncate toward zero,
// "mod" has the sign of the dividend, -2147483648 div -1 wraps (its mod is
// 0), a shift count is taken modulo 64 and a count of 32 or more leaves 0.
// Beside the word the exact value, computed with overflow checks; for shr,
// whose operand is a word, the exact value of a negative operand is the
// unsigned result word.
Value Apply(ExprContext& c, OperatorKind kind, const Value& a, const Value& b) {
  Value r;
  r.pattern = a.pattern && b.pattern;
  bool known = a.exactKnown && b.exactKnown;
  const int64_t x = a.exact, y = b.exact;
  int64_t e = 0;
  switch (kind) {
    case K::kAdd:
      r.word = a.word + b.word;
      known = known && !__builtin_add_overflow(x, y, &e);
      break;
    case K::kSubtract:
      r.word = a.word - b.word;
      known = known && !__builtin_sub_overflow(x, y, &e);
      break;
    case K::kMultiply:
      r.word = a.word * b.word;
      known = known && !__builtin_mul_overflow(x, y, &e);
      break;
    case K::kDivide:
    case K::kMod:
      if (b.word == 0) ErrorByText(c, kDivisionByZero);
      known = ApplyDivision(kind == K::kMod, a, b, known, r.word, e);
      break;
    case K::kShiftLeft:
    case K::kShiftRight:
      known = ApplyShift(kind == K::kShiftLeft, a, b, known, r.word, e);
      break;
    case K::kAnd:
      r.word = a.word & b.word;
      e = x & y;
      break;
    case K::kOr:
      r.word = a.word | b.word;
      e = x | y;
      break;
    case K::kXor:
      r.word = a.word ^ b.word;
      e = x ^ y;
      break;
    case K::kRotateLeft:
    case K::kRotateRight:
    case K::kCompare:
      ErrorByNumber(c, ErrorNumber::kInternal);  // these rows do not fold
  }
  r.exactKnown = known;
  r.exact = known ? e : 0;
  return r;
}

class Folder {
 public:
  Folder(ExprContext& c, std::string_view text, bool real, int depth)
      : c_(c), s_(Trim(text)), real_(real), depth_(depth) {}

  // The value of the whole text; false when it is no constant.
  bool Fold(Value& v) {
    if (s_.empty()) return false;
    v = Level(kLoosestFoldingLevel);
    Blanks();
    return ok_ && i_ == s_.size();
  }

 private:
  ExprContext& c_;
  std::string s_;
  bool real_;
  int depth_;
  size_t i_ = 0;
  std::optional<Value> literal_;
  bool ok_ = true;  // false from the first piece that is no constant on

  Value Fail() {
    ok_ = false;
    return Value{};
  }
  void Blanks() {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
  }
  void Enter() {
    if (++depth_ > kMaxNesting) ErrorByText(c_, kNestedTooDeeply);
  }
  void Leave() { --depth_; }

  // The folding operator of that level at the reading position, consumed.
  // A word operator must not run on into a name ("modx").
  const OperatorRow* Operator(uint8_t level) {
    Blanks();
    for (const OperatorRow& row : kOperatorTable) {
      if (row.level != level || !row.folds) continue;
      std::string_view t = TrimmedText(row.text);
      const bool isWord = row.text.front() == ' ';
      if (s_.size() - i_ < t.size()) continue;
      if (!EqualsIgnoringCase(std::string_view(s_).substr(i_, t.size()), t)) continue;
      if (isWord && i_ + t.size() < s_.size() && IsNamePart(s_[i_ + t.size()])) continue;
      i_ += t.size();
      return &row;
    }
    return nullptr;
  }

  Value Level(uint8_t level) {
    if (level == 0) return Unary();
    Value v = Level(uint8_t(level - 1));
    while (ok_) {
      const OperatorRow* row = Operator(level);
      if (!row) break;
      Value right = Level(uint8_t(level - 1));
      if (!ok_) break;
      const bool boolean = v.boolean && right.boolean &&
                           (row->kind == K::kAnd || row->kind == K::kOr || row->kind == K::kXor);
      v = real_ ? ApplyReal(*row, v, right) : Apply(c_, row->kind, v, right);
      v.boolean = boolean;
    }
    return v;
  }

  Value Unary() {
    Blanks();
    if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) {
      bool negate = s_[i_++] == '-';
      Enter();
      Value v = Unary();
      Leave();
      return negate ? Negate(v) : v;
    }
    if (!real_ && NotAt()) {
      i_ += 3;
      Enter();
      Value v = Unary();
      Leave();
      return ok_ ? Call("not", v) : v;
    }
    return Primary();
  }

  // A quoted character as the whole argument of a built-in («ord('A')»):
  // its code, kept in literal_.  Elsewhere a quote is no constant of the
  // folder (a character constant stays a character).
  bool CharLiteral() {
    Blanks();
    std::string characters;
    const int close = ReadLiteral(s_, int(i_) + 1, characters);
    if (close == 0 || characters.size() != 1) return false;
    size_t j = size_t(close);
    while (j < s_.size() && IsBlank(s_[j])) ++j;
    if (j >= s_.size() || s_[j] != ')') return false;
    const uint32_t code = static_cast<unsigned char>(characters[0]);
    i_ = size_t(close);
    Value v;
    v.word = code;
    v.exact = code;
    literal_ = v;
    return true;
  }

  // The word «not» at the reading position (followed by no name character).
  bool NotAt() const {
    if (s_.size() - i_ < 4 || !EqualsIgnoringCase(std::string_view(s_).substr(i_, 3), "not")) return false;
    return !IsNamePart(s_[i_ + 3]);
  }

  // An ordinal built-in of a constant: ord, chr, odd, not, ...
  Value Call(std::string_view name, const Value& argument) {
    int64_t result = 0;
    bool boolean = false;
    if (!FoldOrdinalCall(c_, name, int32_t(argument.word), argument.boolean, result, boolean)) return Fail();
    Value v;
    v.word = uint32_t(result);
    v.exact = result;
    v.boolean = boolean;
    return v;
  }

  Value Primary() {
    Blanks();
    if (i_ >= s_.size()) return Fail();
    char ch = s_[i_];
    if (ch == '(') {
      ++i_;
      Enter();
      Value v = Level(kLoosestFoldingLevel);
      Leave();
      Blanks();
      if (!ok_ || i_ >= s_.size() || s_[i_] != ')') return Fail();
      ++i_;
      return v;
    }
    if (ch == '$' || ch == '%') return Pattern();
    if (IsDigit(ch) || (ch == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) return Number();
    if (IsNameStart(ch)) return Name();
    return Fail();
  }

  static void Accumulate(Value& v, int base, int digit) {
    v.word = v.word * uint32_t(base) + uint32_t(digit);
    v.real = v.real * base + digit;
    if (v.exactKnown && (__builtin_mul_overflow(v.exact, int64_t(base), &v.exact) ||
                         __builtin_add_overflow(v.exact, int64_t(digit), &v.exact)))
      v.exactKnown = false;
  }

  // $hex or %binary: every name character after the prefix must be a digit
  // of its base.
  Value Pattern() {
    if (std::optional<Value> b = BooleanConstant()) return *b;
    int base = s_[i_] == '$' ? 16 : 2;
    size_t start = ++i_;
    Value v;
    v.pattern = true;
    for (; i_ < s_.size() && IsNamePart(s_[i_]); ++i_) {
      char ch = LowerCase(s_[i_]);
      int digit = IsDigit(ch) ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : base;
      if (digit >= base) ErrorByNumber(c_, ErrorNumber::kIllegalDigit);
      Accumulate(v, base, digit);
    }
    if (i_ == start) ErrorByNumber(c_, ErrorNumber::kIllegalDigit);
    return v;
  }

  // A boolean constant's text (ordinal_builtins.h) at i_: a boolean, read
  // as the binary literal it is written as.
  std::optional<Value> BooleanConstant() {
    for (const std::string_view text : {kTrueText, kFalseText}) {
      const size_t end = i_ + text.size();
      if (std::string_view(s_).substr(i_, text.size()) != text || (end < s_.size() && IsNamePart(s_[end])))
        continue;
      i_ = end;
      Value v = BooleanValue(text == kTrueText);
      v.pattern = true;
      v.real = v.word;
      return v;
    }
    return std::nullopt;
  }

  // A decimal literal; one with a fraction or an exponent is a real, which
  // only real folding takes.  ".." after the digits is a range, no fraction.
  Value Number() {
    size_t start = i_;
    Value v;
    for (; i_ < s_.size() && IsDigit(s_[i_]); ++i_) Accumulate(v, 10, s_[i_] - '0');
    bool isReal = false;
    if (i_ < s_.size() && s_[i_] == '.' && !(i_ + 1 < s_.size() && s_[i_ + 1] == '.')) {
      isReal = true;
      for (++i_; i_ < s_.size() && IsDigit(s_[i_]);) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
      if (j < s_.size() && IsDigit(s_[j])) {
        isReal = true;
        for (i_ = j; i_ < s_.size() && IsDigit(s_[i_]);) ++i_;
      }
    }
    if (!real_) return isReal ? Fail() : v;
    if (!ParseRealLiteral(s_.substr(start, i_ - start), v.real)) return Fail();
    return v;
  }

  // The value of an untyped constant of that name.
  Value Name() {
    size_t start = i_;
    while (i_ < s_.size() && IsNamePart(s_[i_])) ++i_;
    std::string_view name = std::string_view(s_).substr(start, i_ - start);
    // An untyped constant is a global; the GlobalList holds one entry of a
    // name (a declaration checks that its name is new, an import skips a
    // name it has), so its index finds it without a walk of every global.
    if (const MemberEntry* e = FindByName(c_.sym.globals, name);
        e && e->isConstant == 1 && e->typeCode == kUntyped) {
      Enter();
      Value v;
      bool constant = Folder(c_, e->data, real_, depth_).Fold(v);
      Leave();
      return constant ? v : Fail();
    }
    const std::string lower = LowerCase(name);
    if ((lower == "true" || lower == "false") && !DeclaredByUser(c_, name)) return BooleanValue(lower == "true");
    if (i_ < s_.size() && s_[i_] == '(' && !real_) {
      const std::string called(name);
      ++i_;
      Enter();
      Value argument = CharLiteral() ? Value{} : Level(kLoosestFoldingLevel);
      if (literal_) argument = *literal_;
      literal_.reset();
      Leave();
      Blanks();
      if (!ok_ || i_ >= s_.size() || s_[i_] != ')') return Fail();
      ++i_;
      return Call(called, argument);
    }
    return Fail();
  }

  static Value Negate(Value v) {
    v.word = 0u - v.word;
    if (v.exact == INT64_MIN) v.exactKnown = false;
    else v.exact = -v.exact;
    v.real = -v.real;
    return v;
  }

  // Only + - * and "/" are real operations; " div " is an integer one.
  Value ApplyReal(const OperatorRow& row, const Value& a, const Value& b) {
    Value r;
    switch (row.kind) {
      case K::kAdd: r.real = a.real + b.real; break;
      case K::kSubtract: r.real = a.real - b.real; break;
      case K::kMultiply: r.real = a.real * b.real; break;
      case K::kDivide:
        if (row.text != "/") ErrorByNumber(c_, ErrorNumber::kWrongRealOperation);
        if (b.real == 0) ErrorByText(c_, kDivisionByZero);
        r.real = a.real / b.real;
        break;
      default: ErrorByNumber(c_, ErrorNumber::kWrongRealOperation);
    }
    return r;
  }
};


// ------------------------------------------------------- literal operands

// A decimal literal past 32 bits: in real mode no integer constant (the
// real code reads its value), else the range error.
std::optional<uint32_t> WideDecimal(ExprContext& c) {
  if (c.expr.realMode) return std::nullopt;
  ErrorByText(c, kConstantOutOfRange);
}

// A decimal, $hex or %binary literal, a real (rounded to the nearest
// integer, an exact half to the even one) or a quoted character; none for
// any other text.
std::optional<uint32_t> LiteralWord(ExprContext& c, std::string_view t) {
  if (t.empty()) return std::nullopt;
  if (t.front() == '\'') {
    std::string characters;
    if (DecodeLiteral(t, characters) && characters.size() == 1)
      return uint32_t(static_cast<unsigned char>(characters[0]));
    return std::nullopt;
  }
  t = LiteralSpelling(t);
  if (t.front() == '$' || t.front() == '%') {
    const uint32_t base = t.front() == '$' ? 16 : 2;
    if (t.size() == 1) ErrorByNumber(c, ErrorNumber::kIllegalDigit);
    uint64_t v = 0;
    for (char ch : t.substr(1)) {
      ch = LowerCase(ch);
      uint32_t digit = IsDigit(ch) ? uint32_t(ch - '0') : ch >= 'a' && ch <= 'f' ? uint32_t(ch - 'a' + 10) : base;
      if (digit >= base) ErrorByNumber(c, ErrorNumber::kIllegalDigit);
      v = v * base + digit;
      if (v > UINT32_MAX) ErrorByText(c, kConstantOutOfRange);
    }
    return uint32_t(v);
  }
  if (!IsDigit(t.front()) && !(t.front() == '.' && t.size() > 1 && IsDigit(t[1]))) return std::nullopt;
  bool digitsOnly = true;
  for (char ch : t) digitsOnly = digitsOnly && IsDigit(ch);
  if (digitsOnly) {
    uint64_t v = 0;
    for (char ch : t) {
      v = v * 10u + uint64_t(ch - '0');
      if (v > UINT32_MAX) return WideDecimal(c);
    }
    return uint32_t(v);
  }
  long double real = 0;
  if (!ParseRealLiteral(std::string(t), real)) return std::nullopt;
  const long double rounded = std::nearbyint(real);
  if (!(rounded >= -2147483648.0L && rounded <= 4294967295.0L)) return WideDecimal(c);
  return uint32_t(int64_t(rounded));
}

}  // namespace

// ------------------------------------------------------------ the folder API

int32_t FoldWords(ExprContext& c, OperatorKind kind, int32_t a, int32_t b) {
  Value x, y;
  x.word = uint32_t(a);
  y.word = uint32_t(b);
  x.exact = a;
  y.exact = b;
  const Value r = Apply(c, kind, x, y);
  if (!r.exactKnown || r.exact < INT32_MIN || r.exact > int64_t(UINT32_MAX)) ErrorByText(c, kConstantOutOfRange);
  return int32_t(r.word);
}

bool FitsInWord(const IntegerConstant& k) {
  return k.exactKnown && k.exact >= INT32_MIN && k.exact <= int64_t(UINT32_MAX);
}

namespace {

// The values of the number types (see the top of decl/declare.cpp).
constexpr NumberRange kNumberRanges[] = {
    {kByte, "", 0, 255, 255},
    {kChar, "", 0, 255, 255},
    {kBoolean, "", 0, 1, 1},
    {kShortint, "", -128, 127, 255},
    {kInteger, "integer", -32768, 32767, 65535},
    {kInteger, "word", 0, 65535, 65535},
    {kInteger, "", -32768, 65535, 65535},
    {kLongint, "", INT32_MIN, INT32_MAX, UINT32_MAX},
    {kDword, "", 0, UINT32_MAX, UINT32_MAX},
    {kPointer, "", 0, UINT32_MAX, UINT32_MAX},
};

}  // namespace

const NumberRange* NumberRangeOf(uint8_t typeCode, std::string_view typeWord) {
  for (const NumberRange& r : kNumberRanges)
    if (r.typeCode == typeCode && (r.typeWord.empty() || r.typeWord == typeWord)) return &r;
  return nullptr;
}

bool InNumberRange(const NumberRange& range, const IntegerConstant& k) {
  const int64_t high = k.pattern ? range.patternHigh : range.high;
  return k.exactKnown && k.exact >= range.low && k.exact <= high;
}

bool FoldInteger(ExprContext& c, std::string_view text, IntegerConstant& value) {
  Value v;
  if (!Folder(c, text, false, 0).Fold(v)) return false;
  value.word = int32_t(v.word);
  value.exact = v.exact;
  value.exactKnown = v.exactKnown;
  value.pattern = v.pattern;
  value.boolean = v.boolean;
  return true;
}

bool FoldReal(ExprContext& c, std::string_view text, long double& value) {
  Value v;
  if (!Folder(c, text, true, 0).Fold(v)) return false;
  value = v.real;
  return true;
}

bool FoldToInteger(ExprContext& c, std::string_view text, int64_t& value) {
  IntegerConstant k;
  if (!FoldInteger(c, text, k) || !k.exactKnown) return false;
  value = k.exact;
  return true;
}

// --------------------------------------------------------------- constants

bool TakeSigns(std::string_view& text) {
  bool negate = false;
  while (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    if (text.front() == '-') negate = !negate;
    text.remove_prefix(1);
  }
  return negate;
}

std::optional<int32_t> ConstantValue(ExprContext& c, std::string_view text) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  const bool negate = TakeSigns(t);
  std::optional<uint32_t> v = LiteralWord(c, t);
  if (!v) return std::nullopt;
  // -2147483648 is the most negative word; a decimal beyond it wraps.
  const bool decimal = t.front() != '$' && t.front() != '%' && t.front() != '\'';
  if (negate && *v > 0x80000000u && decimal && !WideDecimal(c)) return std::nullopt;
  return int32_t(negate ? 0u - *v : *v);
}

std::string ConstantOperand(ExprContext& c, std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  std::string t(LiteralSpelling(text));
  if (!t.empty() && (t[0] == '$' || t[0] == '%')) {
    const int base = t[0] == '$' ? 16 : 2;
    std::string digits = LowerCase(t.substr(1));
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    if (digits.empty()) ErrorByNumber(c, ErrorNumber::kIllegalDigit);
    for (char ch : digits) {
      int digit = IsDigit(ch) ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : base;
      if (digit >= base) ErrorByNumber(c, ErrorNumber::kIllegalDigit);
    }
    const long double reach = std::pow(static_cast<long double>(base), static_cast<long double>(digits.size() + 1));
    return std::string(reach > 65535 ? "l #" : "w #") + t[0] + digits;
  }
  while (t.size() > 1 && t[0] == '0') t.erase(0, 1);
  long double real = 0;
  if (t.empty() || !ParseRealLiteral(t, real)) return "";
  const long double n = std::nearbyint(real);
  return std::string(std::fabs(n) <= 32767 ? "w #" : "l #") + NumberText(int64_t(n));
}

}  // namespace kv
