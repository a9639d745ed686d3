// Expression compiler core.
//
// Stand-in until the expression compiler is built: a constant expression
// folds to the decimal text of its value and nothing is written; anything
// else gives the empty text.  The size-letter helpers are complete.
//
// The constant folder reads an expression by recursive descent:
//
//   level 4   a + b   a - b
//   level 3   a or b   a xor b   a || b
//   level 2   a and b   a && b
//   level 1   a * b   a / b   a div b   a mod b   a shl b   a shr b   a << b   a >> b
//   unary     -a   +a
//   primary   (expression)   123   $7f   %101   1.5e3 (reals only)   a name
//
// The operators of one level combine from left to right, so a-b+c is
// (a-b)+c and a/b*c is (a/b)*c, as everywhere in Pascal.  A name stands for
// the value of an untyped constant, folded in turn; comparisons, calls and
// variables do not fold.
//
// Integer folding computes as the 68000 does on 32-bit words: on unsigned
// words, so every overflow wraps (65536*65536 is 0) and none is undefined;
// "/" and "div" truncate toward zero and "mod" takes the sign of the
// dividend; -2147483648 div -1 wraps to -2147483648 and its mod is 0, as the
// run-time library's pascal_div and pascal_mod give them; shl and shr shift
// the word logically, a count of 32 or more (read unsigned) leaving 0.  A
// zero divisor is an error, never a trap of kv itself.  Beside the word the
// folder keeps the exact value (IntegerConstant), computed with overflow
// checks; for shr, whose operand is a word, the exact value of a negative
// operand is the unsigned result word.
//
// Real folding (FoldReal) takes the same text on long double values; only
// + - * / are real operations.
//
// Brackets, signs and constant names together nest at most kMaxNesting
// deep: no text, however long, can exhaust the stack, and constants that
// name each other in a circle end with the same error.
#include "expr/expression.h"

#include <cctype>

#include "decl/symbols.h"
#include "expr/expr_context.h"
#include "expr/ffp.h"
#include "source/text.h"

namespace kv {
namespace {

constexpr int kMaxNesting = 100;
constexpr std::string_view kDivisionByZero = "Division by zero";
constexpr std::string_view kNestedTooDeeply = "Expression nested too deeply";

enum class Op { kMultiply, kDivide, kDiv, kMod, kShl, kShr, kAnd, kOr, kXor, kAdd, kSubtract };

struct OperatorRow {
  std::string_view text;
  bool isWord;  // a word operator: no name character may follow it
  int level;    // 1 binds tightest
  Op op;
};

// "<<" and ">>" are found before anything could read them as comparisons,
// which do not fold.
constexpr OperatorRow kOperators[] = {
    {"*", false, 1, Op::kMultiply}, {"/", false, 1, Op::kDivide}, {"div", true, 1, Op::kDiv},
    {"mod", true, 1, Op::kMod},     {"shl", true, 1, Op::kShl},   {"shr", true, 1, Op::kShr},
    {"<<", false, 1, Op::kShl},     {">>", false, 1, Op::kShr},   {"and", true, 2, Op::kAnd},
    {"&&", false, 2, Op::kAnd},     {"or", true, 3, Op::kOr},     {"xor", true, 3, Op::kXor},
    {"||", false, 3, Op::kOr},      {"+", false, 4, Op::kAdd},    {"-", false, 4, Op::kSubtract},
};
constexpr int kLowestLevel = 4;

struct Value {
  uint32_t word = 0;
  int64_t exact = 0;
  bool exactKnown = true;
  bool pattern = false;
  long double real = 0;
};

bool IsNameStart(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_'; }
bool IsNamePart(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }
bool IsDigit(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }

class Folder {
 public:
  Folder(ExprContext& c, std::string_view text, bool real, int depth)
      : c_(c), s_(Trim(text)), real_(real), depth_(depth) {}

  // The value of the whole text; false when it is no constant.
  bool Fold(Value& v) {
    if (s_.empty()) return false;
    v = Level(kLowestLevel);
    Blanks();
    return ok_ && i_ == s_.size();
  }

 private:
  ExprContext& c_;
  std::string s_;
  bool real_;
  int depth_;
  size_t i_ = 0;
  bool ok_ = true;  // false from the first piece that is no constant on

  Value Fail() {
    ok_ = false;
    return Value{};
  }
  void Blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  void Enter() {
    if (++depth_ > kMaxNesting) ErrorByText(c_, kNestedTooDeeply);
  }
  void Leave() { --depth_; }

  // The operator of that level at the reading position, consumed.
  const OperatorRow* Operator(int level) {
    Blanks();
    for (const OperatorRow& row : kOperators) {
      size_t n = row.text.size();
      if (row.level != level || s_.size() - i_ < n) continue;
      if (!EqualsIgnoringCase(std::string_view(s_).substr(i_, n), row.text)) continue;
      if (row.isWord && i_ + n < s_.size() && IsNamePart(s_[i_ + n])) continue;
      i_ += n;
      return &row;
    }
    return nullptr;
  }

  Value Level(int level) {
    if (level == 0) return Unary();
    Value v = Level(level - 1);
    while (ok_) {
      const OperatorRow* row = Operator(level);
      if (!row) break;
      Value right = Level(level - 1);
      if (!ok_) break;
      v = real_ ? ApplyReal(row->op, v, right) : Apply(row->op, v, right);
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
    return Primary();
  }

  Value Primary() {
    Blanks();
    if (i_ >= s_.size()) return Fail();
    char ch = s_[i_];
    if (ch == '(') {
      ++i_;
      Enter();
      Value v = Level(kLowestLevel);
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
    for (const MemberEntry* e = c_.sym.globals.head.get(); e; e = e->next.get()) {
      if (e->isConstant != 1 || e->typeCode != kUntyped || !EqualsIgnoringCase(e->name, name))
        continue;
      Enter();
      Value v;
      bool constant = Folder(c_, e->data, real_, depth_).Fold(v);
      Leave();
      return constant ? v : Fail();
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

  Value Apply(Op op, const Value& a, const Value& b) {
    Value r;
    r.pattern = a.pattern && b.pattern;
    bool known = a.exactKnown && b.exactKnown;
    const int64_t x = a.exact, y = b.exact;
    int64_t e = 0;
    switch (op) {
      case Op::kAdd:
        r.word = a.word + b.word;
        known = known && !__builtin_add_overflow(x, y, &e);
        break;
      case Op::kSubtract:
        r.word = a.word - b.word;
        known = known && !__builtin_sub_overflow(x, y, &e);
        break;
      case Op::kMultiply:
        r.word = a.word * b.word;
        known = known && !__builtin_mul_overflow(x, y, &e);
        break;
      case Op::kDivide:
      case Op::kDiv:
      case Op::kMod: {
        if (b.word == 0) ErrorByText(c_, kDivisionByZero);
        const int32_t p = int32_t(a.word), q = int32_t(b.word);
        const bool wraps = p == INT32_MIN && q == -1;
        known = known && y != 0 && !(x == INT64_MIN && y == -1);
        if (op == Op::kMod) {
          r.word = wraps ? 0u : uint32_t(p % q);
          if (known) e = x % y;
        } else {
          r.word = wraps ? a.word : uint32_t(p / q);
          if (known) e = x / y;
        }
        break;
      }
      case Op::kShl:
        r.word = b.word >= 32 ? 0u : a.word << b.word;
        if (known && x != 0) known = y >= 0 && y <= 62 && !__builtin_mul_overflow(x, int64_t(1) << y, &e);
        break;
      case Op::kShr:
        r.word = b.word >= 32 ? 0u : a.word >> b.word;
        if (known && x >= 0 && y >= 0)
          e = y > 62 ? 0 : x >> y;
        else
          e = r.word;
        known = true;
        break;
      case Op::kAnd:
        r.word = a.word & b.word;
        e = x & y;
        break;
      case Op::kOr:
        r.word = a.word | b.word;
        e = x | y;
        break;
      case Op::kXor:
        r.word = a.word ^ b.word;
        e = x ^ y;
        break;
    }
    r.exactKnown = known;
    r.exact = known ? e : 0;
    return r;
  }

  Value ApplyReal(Op op, const Value& a, const Value& b) {
    Value r;
    switch (op) {
      case Op::kAdd: r.real = a.real + b.real; break;
      case Op::kSubtract: r.real = a.real - b.real; break;
      case Op::kMultiply: r.real = a.real * b.real; break;
      case Op::kDivide:
        if (b.real == 0) ErrorByText(c_, kDivisionByZero);
        r.real = a.real / b.real;
        break;
      default: ErrorByNumber(c_, ErrorNumber::kWrongRealOperation);
    }
    return r;
  }
};

}  // namespace

bool FoldInteger(ExprContext& c, std::string_view text, IntegerConstant& value) {
  Value v;
  if (!Folder(c, text, false, 0).Fold(v)) return false;
  value.word = int32_t(v.word);
  value.exact = v.exact;
  value.exactKnown = v.exactKnown;
  value.pattern = v.pattern;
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

std::string CompileExpression(ExprContext& c, std::string_view text, bool /*emit*/) {
  if (c.expr.sizeLetter == SizeLetter::kNone) c.expr.sizeLetter = SizeLetter::kWord;
  IntegerConstant k;
  return FoldInteger(c, text, k) ? NumberText(k.word) : std::string();
}

std::string ConstantOperand(ExprContext& c, std::string_view text) {
  std::string t(text);
  if (!t.empty() && t[0] == '#') t.erase(0, 1);
  IntegerConstant k;
  if (!FoldInteger(c, t, k)) return "";
  return (k.word >= -32767 && k.word <= 32767 ? "w #" : "l #") + NumberText(k.word);
}

std::string SubstituteConstants(ExprContext&, std::string_view text) { return std::string(text); }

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

void MergeResultLevel(ExprContext& c, uint16_t saved) {
  if (saved < c.expr.functionResultLevel) {
    EmitLibraryCall(c, "deridu", "MergeFuncLvl");
    c.expr.functionResultLevel = saved;
  }
}

void SetSizeLetter(ExprContext& c, SizeLetter letter) { c.expr.sizeLetter = letter; }

void ResetResultLevel(ExprContext& c) { c.expr.functionResultLevel = 0; }

}  // namespace kv
