// The host model of kv's real expressions (see real_model.h): the operator
// table, the literal conversion, the evaluation of a tree against an
// environment, and the expression reader.
#include "real_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lib/ffp.h"

namespace kvdiff {
namespace {

// An operator's level drives both Reader::Expression, which parses one level at a time, and Print,
// which decides on brackets from it. Each operator has a single entry, since Facts returns the
// first match. The order of the entries does not matter to the reader, because NextOperator picks
// the longest match.
const std::vector<RealOpFacts> kRealOperators = {
    {RealOp::Mul, "*", 1, false},       {RealOp::Div, "/", 1, false},
    {RealOp::And, "and", 2, false, true}, {RealOp::Or, "or", 3, false, true},
    {RealOp::Xor, "xor", 4, false, true}, {RealOp::Add, "+", 5, false},
    {RealOp::Sub, "-", 5, false},       {RealOp::Ge, ">=", 6, true},
    {RealOp::Le, "<=", 6, true},        {RealOp::Ne, "<>", 6, true},
    {RealOp::Eq, "=", 6, true},         {RealOp::Gt, ">", 6, true},
    {RealOp::Lt, "<", 6, true},
};
// Must equal the highest level in the table: the reader starts every whole or bracketed expression
// here and works down, so an operator with a higher level would not be recognised.
constexpr int kLoosest = 6;
// A mantissa of one half in the upper 24 bits, the sign bit $80, and exponent byte $41, that is 65
// - 64 = 1: -(0.5 * 2) = -1.0.
constexpr uint32_t kTrue = 0x800000c1;  // -1.0

// The range of kv's literal conversion.
constexpr long double kSmallestPositive = 5.4210107E-20L;
// Lies just under 2^63, so frexp gives an exponent of at most 63 and the biased one, 63 + 64 =
// 127, still fits in the seven bits below the sign bit.
constexpr long double kLargestPositive = 9.22337177E+18L;
// The range is not symmetric: negative values may come about twice as close to zero as positive
// ones. The part of this range just under 2^-65 in magnitude is what needs the e < 0 branch of
// LiteralWord.
constexpr long double kNegativeNearestZero = -2.71050535E-20L;
constexpr long double kMostNegative = -9.22337177E+18L;

// The cast is needed because isalnum is undefined for a negative argument other than EOF, which a
// plain char can be.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bit 31 is the top bit of the mantissa and is set in a normalized number, so it tells a number
// from zero. Without the test, negating 0 would give $00000080, a word that no longer equals 0 bit
// for bit.
uint32_t NegatedWord(uint32_t w) { return (w & 0x80000000u) != 0 ? w ^ 0x80u : w; }

// A value during the evaluation: a constant (its value; an unfolded
// pattern keeps its word as written) or a run-time word.
struct Value {
  bool constant = false;
  long double value = 0;
  // Set only together with constant, and value then holds the number the word stands for. Folding
  // two constants makes a new Value without it, so the result goes through the literal conversion
  // again.
  std::optional<uint32_t> pattern;
  uint32_t word = 0;
};

class Evaluator {
 public:
  Evaluator(const RealEnvironment& env, bool integerTarget, bool booleanTarget)
      : env_(env), integerTarget_(integerTarget), booleanTarget_(booleanTarget) {}

  RealEvaluation Run(const RealNode& tree) {
    RealEvaluation r;
    // trunc or round at the top gives an integer to an integer target,
    // and that integer as a real to a real one.
    if (tree.kind == RealNode::Kind::Trunc || tree.kind == RealNode::Kind::Round) {
      // The integer is computed here on its own and the same tree is evaluated again below for the
      // real word. The second walk adds no duplicate uses, since Cell and Index skip a name
      // already recorded.
      r.integer = true;
      r.value = Conversion(tree);
    }
    // HasReal is asked with patterns false here, as the statement compiles in integer mode: gi1 =
    // $3 counts as a comparison of integers, while gi1 = 3.0 does not.
    if (integerTarget_ && !booleanTarget_ && IntegerComparisonAtTop(tree))
      Fail("a comparison of integers stored into an integer");
    if (booleanTarget_ && !IsTruth(tree)) Fail("a value that is no truth stored into a boolean");
    if (!booleanTarget_ && HoldsBoolean(tree)) Fail("a boolean outside the join of a boolean target");
    // A boolean target takes the mode of its operands: an integer
    // expression when a boolean is among them or no real is (a $hex
    // pattern is an integer there).
    const bool integerJoin = booleanTarget_ && (HoldsBoolean(tree) || !HasReal(tree, false));
    // Which function runs first matters for $ patterns. In $3 = 3 EvalIntegerJoin takes the
    // pattern as the integer 3, while Eval would take the same comparison as real and read the
    // pattern as an FFP word.
    r.word = Word(integerJoin ? EvalIntegerJoin(tree) : Eval(tree));
    // Truth words are exactly kTrue or 0, so comparing against kTrue is enough. The same word
    // gives 1 for a boolean target and -1 for an integer one.
    if (IsTruth(tree)) r.value = r.word == kTrue ? (booleanTarget_ ? 1 : -1) : 0;
    r.ok = error_.empty();
    r.error = error_;
    r.uses = std::move(uses_);
    return r;
  }

 private:
  void Fail(const std::string& why) {
    // Keeps the first reason only; later ones are often mere consequences of the zero that
    // replaced the failed value.
    if (error_.empty()) error_ = why;
  }

  // The word of a value: a constant converted as kv's literal conversion.
  uint32_t Word(const Value& v) {
    if (!v.constant) return v.word;
    // A pattern bypasses LiteralWord, so its bits reach the target as written, with neither the
    // range check nor the truncation.
    if (v.pattern) return *v.pattern;
    std::optional<uint32_t> w = LiteralWord(v.value);
    if (!w) Fail("constant out of the conversion's range");
    return w.value_or(0);
  }

  Value Runtime(uint32_t word) {
    Value v;
    v.word = word;
    return v;
  }

  Value Constant(long double value) {
    Value v;
    v.constant = true;
    v.value = value;
    return v;
  }

  // Looks up a designator and records its use. Also called by the classifying methods (IsBoolean,
  // HasReal), so merely asking about an operand can add a use or raise the unknown designator
  // error. The pointer refers into the environment's map and stays valid as long as that entry
  // does.
  const RealCell* Cell(const std::string& written) {
    const std::string key = Key(written);
    auto it = env_.find(key);
    if (it == env_.end()) {
      Fail("unknown designator " + written);
      return nullptr;
    }
    // Duplicates are judged by the written form, not the key: ar1[gi1] and ar1[2] are two uses
    // even when gi1 is 2 and both name the same cell.
    bool seen = false;
    for (const RealUse& u : uses_) seen = seen || u.written == written;
    if (!seen) uses_.push_back({written, key, it->second});
    return &it->second;
  }

  // The canonical designator of a written one: the index items evaluated.
  std::string Key(const std::string& written) {
    // With gi1 = 1, "ar1[gi1+1]" becomes "ar1[2]", and "mr1[0, 3]" becomes "mr1[0,3]". Anything
    // after the bracket, such as ".fx", is kept. Index records the scalars it reads, so they come
    // before the designator they index in the list of uses.
    const size_t open = written.find('[');
    if (open == std::string::npos) return written;
    const size_t close = written.find(']', open);
    std::string key = written.substr(0, open) + "[";
    std::string items = written.substr(open + 1, close - open - 1);
    size_t at = 0;
    // The bound is inclusive so that the last item, which no comma follows, is handled too: it
    // sets at to one past the size and ends the loop.
    while (at <= items.size()) {
      size_t comma = items.find(',', at);
      if (comma == std::string::npos) comma = items.size();
      std::string item;
      for (char ch : items.substr(at, comma - at))
        if (ch != ' ') item += ch;
      key += (at ? "," : "") + std::to_string(Index(item));
      at = comma + 1;
    }
    return key + "]" + written.substr(close + 1);
  }

  // An index item: a number, or an integer scalar plus or minus a number,
  // computed at 16 bits.
  int64_t Index(const std::string& item) {
    if (item.empty()) return 0;
    if (IsDigit(item[0]) || item[0] == '-') return std::stoll(item);
    size_t end = 0;
    while (end < item.size() && IsNameChar(item[end])) ++end;
    const std::string name = item.substr(0, end);
    auto it = env_.find(name);
    if (it == env_.end() || it->second.real) {
      Fail("index operand " + name + " is no integer scalar");
      return 0;
    }
    // An index scalar is a use of its own, because the cell chosen depends on its value. It has no
    // index itself, so the written form and the key are the same.
    if (std::none_of(uses_.begin(), uses_.end(), [&](const RealUse& u) { return u.written == name; }))
      uses_.push_back({name, name, it->second});
    int64_t v = Load(it->second.type, it->second.stored, 16);
    if (end < item.size()) {
      const int64_t k = std::stoll(item.substr(end + 1));
      v = item[end] == '+' ? v + k : v - k;
    }
    return Wrap(v, 16);
  }

  static uint32_t FromInteger(int64_t n) { return kvexec::FfpFromValue(static_cast<long double>(n)); }

  // std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp comes before
  // the cast, since casting a value outside the range of int64_t would be undefined.
  static int64_t ToInteger(uint32_t word, bool round) {
    const long double v = kvexec::FfpValue(word);
    const long double n = round ? std::round(v) : std::trunc(v);
    return n < -2147483648.0L ? -2147483648LL : n > 2147483647.0L ? 2147483647LL : int64_t(n);
  }

  int64_t Conversion(const RealNode& n) {
    const Value a = Eval(*n.left);
    return ToInteger(Word(a), n.kind == RealNode::Kind::Round);
  }

  bool IsTruth(const RealNode& n) {
    return (n.kind == RealNode::Kind::Binary && (Facts(n.op).compare || Facts(n.op).logic)) || IsBoolean(n);
  }

  bool IsBoolean(const RealNode& n) {
    if (n.kind != RealNode::Kind::Operand) return false;
    const RealCell* c = Cell(n.text);
    return c && c->boolean;
  }

  // A boolean operand of a join at the top (through joins only).
  bool HoldsBoolean(const RealNode& n) {
    if (IsBoolean(n)) return true;
    return n.kind == RealNode::Kind::Binary && Facts(n.op).logic && (HoldsBoolean(*n.left) || HoldsBoolean(*n.right));
  }

  // Whether the text of a comparison holds a real operand, as kv's choice
  // of the mode sees it: a real variable, a real literal, fh; not the
  // arguments of trunc and round.  In a real expression a $hex pattern
  // anywhere keeps it real; in an integer one (patterns false) a pattern
  // is an integer.
  bool HasReal(const RealNode& n, bool patterns = true) {
    switch (n.kind) {
      case RealNode::Kind::Literal: return n.text.find_first_of(".eE") != std::string::npos;
      case RealNode::Kind::Pattern: return patterns;
      case RealNode::Kind::Call: return true;
      case RealNode::Kind::Operand: {
        const RealCell* c = Cell(n.text);
        // An unknown operand counts as real. The error is already recorded, so this only keeps the
        // evaluation on the ordinary path.
        return !c || c->real;
      }
      case RealNode::Kind::Negate: return HasReal(*n.left, patterns);
      case RealNode::Kind::Trunc:
      // The real argument of trunc or round does not count, so trunc(gr1) > 3 compares integers. A
      // $ pattern inside the argument does count, but only when patterns are taken as real.
      case RealNode::Kind::Round: return patterns && HasPattern(*n.left);
      case RealNode::Kind::Binary: return HasReal(*n.left, patterns) || HasReal(*n.right, patterns);
    }
    return true;
  }
  static bool HasPattern(const RealNode& n) {
    if (n.kind == RealNode::Kind::Pattern) return true;
    return (n.left && HasPattern(*n.left)) || (n.right && HasPattern(*n.right));
  }

  // One operand of an integer comparison: its value and the bits of its
  // size letter; false for an operand the model does not take.
  bool IntegerSide(const RealNode& n, int64_t& value, int& bits, const RealCell*& cell) {
    cell = nullptr;
    switch (n.kind) {
      case RealNode::Kind::Operand:
        // The value is left unset for a variable: it has to be loaded at the width of the wider
        // side, which is known only once both sides have been seen. The caller does that through
        // cell.
        cell = Cell(n.text);
        if (!cell) return false;
        bits = Facts(cell->type).bits;
        return true;
      case RealNode::Kind::Literal:
      case RealNode::Kind::Negate: {
        const RealNode& lit = n.kind == RealNode::Kind::Negate ? *n.left : n;
        if (lit.kind != RealNode::Kind::Literal) return false;
        // The width follows the magnitude before the sign is applied: 32767 takes 16 bits, and
        // -32768 takes 32, as its magnitude is 32768.
        const int64_t magnitude = int64_t(lit.value);
        value = n.kind == RealNode::Kind::Negate ? -magnitude : magnitude;
        bits = magnitude <= 32767 ? 16 : 32;
        return true;
      }
      case RealNode::Kind::Trunc:
      case RealNode::Kind::Round:
        value = Conversion(n);
        bits = 32;
        return true;
      case RealNode::Kind::Pattern:  // in an integer join: the word as a long
        value = int32_t(n.word);
        bits = value >= -32767 && value <= 32767 ? 16 : 32;
        return true;
      default: return false;
    }
  }

  Value IntegerComparison(const RealNode& n) {
    int64_t a = 0, b = 0;
    int abits = 16, bbits = 16;
    const RealCell *ca = nullptr, *cb = nullptr;
    if (!IntegerSide(*n.left, a, abits, ca) || !IntegerSide(*n.right, b, bbits, cb)) {
      Fail("integer comparison with arithmetic");
      return Runtime(0);
    }
    // Both sides are brought to the wider width before comparing. A 16-bit variable against the
    // literal 40000 is thus compared at 32 bits, where 40000 stays positive.
    const int bits = std::max(abits, bbits);
    a = ca ? Load(ca->type, ca->stored, bits) : Wrap(a, bits);
    b = cb ? Load(cb->type, cb->stored, bits) : Wrap(b, bits);
    if (UnsignedComparison(*n.left, ca, *n.right, cb)) {
      // The mask drops the sign extension: $ffffffff in an integer join is -1 with a width of 16
      // and so compares as 65535. It is built in 64 bits because shifting a 32-bit one by 32 would
      // be undefined.
      const uint64_t mask = (uint64_t{1} << bits) - 1, ua = uint64_t(a) & mask, ub = uint64_t(b) & mask;
      return Runtime(Holds(n.op, ua < ub ? -1 : ua > ub ? 1 : 0) ? kTrue : 0);
    }
    return Runtime(Holds(n.op, a < b ? -1 : a > b ? 1 : 0) ? kTrue : 0);
  }

  // As kv compares: without sign when each side is a char variable or a
  // constant of no sign (a literal, a $ pattern), and one side is a
  // variable.
  enum class Sign { kSigned, kConstant, kValue };
  static Sign SignOf(const RealNode& n, const RealCell* cell) {
    if (cell) return cell->type == IntType::Char ? Sign::kValue : Sign::kSigned;
    if (n.kind == RealNode::Kind::Literal || n.kind == RealNode::Kind::Pattern) return Sign::kConstant;
    // Minus zero is still zero, so it counts as a constant without sign; any other negated literal
    // makes the comparison signed.
    if (n.kind == RealNode::Kind::Negate && n.left->kind == RealNode::Kind::Literal && n.left->value == 0)
      return Sign::kConstant;
    return Sign::kSigned;
  }
  static bool UnsignedComparison(const RealNode& l, const RealCell* cl, const RealNode& r, const RealCell* cr) {
    const Sign a = SignOf(l, cl), b = SignOf(r, cr);
    return a != Sign::kSigned && b != Sign::kSigned && (a == Sign::kValue || b == Sign::kValue);
  }

  static bool Holds(RealOp op, int c) {
    switch (op) {
      case RealOp::Ge: return c >= 0;
      case RealOp::Le: return c <= 0;
      case RealOp::Ne: return c != 0;
      case RealOp::Eq: return c == 0;
      case RealOp::Gt: return c > 0;
      default: return c < 0;
    }
  }

  // Evaluates in real mode. A result stays constant only through literals, patterns, negation,
  // trunc, round and arithmetic on two constants; everything else yields a run-time word. The
  // difference shows in the rounding: constants fold in long double and are truncated once at the
  // end, run-time steps each round to 24 bits.
  Value Eval(const RealNode& n) {
    if (n.kind != RealNode::Kind::Binary && n.left && IsBoolean(*n.left)) Fail("a boolean outside a join");
    switch (n.kind) {
      case RealNode::Kind::Literal: return Constant(n.value);
      case RealNode::Kind::Pattern: {
        Value v = Constant(kvexec::FfpValue(n.word));
        v.pattern = n.word;
        return v;
      }
      case RealNode::Kind::Operand: {
        const RealCell* c = Cell(n.text);
        if (!c) return Runtime(0);
        if (c->boolean) return Runtime(c->stored != 0 ? kTrue : 0);
        if (c->real) return Runtime(c->stored);
        return Runtime(FromInteger(Load(c->type, c->stored, 32)));
      }
      case RealNode::Kind::Negate: {
        Value v = Eval(*n.left);
        if (!v.constant) return Runtime(NegatedWord(v.word));
        v.value = -v.value;
        // Value and pattern must change together: folding reads the first, Word the second.
        if (v.pattern) v.pattern = NegatedWord(*v.pattern);
        return v;
      }
      case RealNode::Kind::Trunc:
      case RealNode::Kind::Round: {
        const Value a = Eval(*n.left);
        const int64_t k = ToInteger(Word(a), n.kind == RealNode::Kind::Round);
        // A constant argument gives a constant, so the enclosing arithmetic can go on folding:
        // trunc(2.5) * 2 becomes 2 * 2 and then the constant 4.
        return a.constant ? Constant(static_cast<long double>(k)) : Runtime(FromInteger(k));
      }
      case RealNode::Kind::Call: {
        // fh(x) = x * 0.5 + 1 at run time.
        const uint32_t x = Word(Eval(*n.left));
        return Runtime(kvexec::FfpAdd(kvexec::FfpMul(x, 0x80000040), 0x80000041));
      }
      case RealNode::Kind::Binary: break;
    }
    const RealOpFacts& f = Facts(n.op);
    if (!f.logic && (IsBoolean(*n.left) || IsBoolean(*n.right))) Fail("a boolean outside a join");
    // Must precede the evaluation of the operands: an integer comparison loads them as integers at
    // its own width, and converting a long to a real first could round away the bits that differ.
    if (f.compare && !HasReal(n)) return IntegerComparison(n);
    const Value a = Eval(*n.left), b = Eval(*n.right);
    if (f.logic) {
      if (!IsTruth(*n.left) || !IsTruth(*n.right)) Fail("and, or, xor of a value that is no truth");
      const uint32_t x = Word(a), y = Word(b);
      // Bitwise operations suffice because both words are kTrue or 0: kTrue and 0 give 0, kTrue
      // xor kTrue gives 0.
      return Runtime(n.op == RealOp::And ? x & y : n.op == RealOp::Or ? x | y : x ^ y);
    }
    // Folding does not apply the conversion's range to intermediate values: 1e10 * 1e10 / 1e10
    // passes through 1e20, which LiteralWord would refuse, and ends at 1e10, which it takes.
    if (a.constant && b.constant && !f.compare) {
      long double v = 0;
      switch (n.op) {
        case RealOp::Add: v = a.value + b.value; break;
        case RealOp::Sub: v = a.value - b.value; break;
        case RealOp::Mul: v = a.value * b.value; break;
        default:
          if (b.value == 0) Fail("constant division by zero");
          else v = a.value / b.value;
          break;
      }
      if (!std::isfinite(v)) Fail("folded constant out of range");
      return Constant(v);
    }
    // A constant zero divisor is refused here even when the dividend is known only at run time; a
    // run-time zero is caught by FfpDiv below.
    if (n.op == RealOp::Div && b.constant && b.value == 0) Fail("constant division by zero");
    const uint32_t x = Word(a), y = Word(b);
    switch (n.op) {
      case RealOp::Add: return Runtime(kvexec::FfpAdd(x, y));
      case RealOp::Sub: return Runtime(kvexec::FfpSub(x, y));
      case RealOp::Mul: return Runtime(kvexec::FfpMul(x, y));
      case RealOp::Div: {
        std::optional<uint32_t> q = kvexec::FfpDiv(x, y);
        if (!q) Fail("division by zero at run time");
        return Runtime(q.value_or(0));
      }
      default: break;
    }
    return Runtime(Holds(n.op, kvexec::FfpCompare(x, y)) ? kTrue : 0);
  }

  // A join compiled in integer mode: its comparisons without a real
  // operand (patterns counting as integers) compare as integers; a real
  // one is compiled in real mode on its own.
  Value EvalIntegerJoin(const RealNode& n) {
    // Descends through joins only. For (gi1 = $3) and (gr1 > 1.0) the left side compares as
    // integers, with $3 as 3, while the right side holds a real and goes to Eval.
    if (n.kind == RealNode::Kind::Binary && Facts(n.op).logic) {
      if (!IsTruth(*n.left) || !IsTruth(*n.right)) Fail("and, or, xor of a value that is no truth");
      const uint32_t x = Word(EvalIntegerJoin(*n.left)), y = Word(EvalIntegerJoin(*n.right));
      return Runtime(n.op == RealOp::And ? x & y : n.op == RealOp::Or ? x | y : x ^ y);
    }
    if (n.kind == RealNode::Kind::Binary && Facts(n.op).compare && !HasReal(n, false)) return IntegerComparison(n);
    return Eval(n);
  }

  // A comparison of integers at the top of the tree or joined there.
  bool IntegerComparisonAtTop(const RealNode& n) {
    if (n.kind != RealNode::Kind::Binary) return false;
    if (Facts(n.op).logic) return IntegerComparisonAtTop(*n.left) || IntegerComparisonAtTop(*n.right);
    return Facts(n.op).compare && !HasReal(n, false);
  }

  const RealEnvironment& env_;
  const bool integerTarget_;
  const bool booleanTarget_;
  std::string error_;
  std::vector<RealUse> uses_;
};

// The reader: the grammar of real_model.h, blanks anywhere between tokens.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  // A tree is returned only when the text was read to its end without an error; otherwise the
  // result is null, even if part of the text parsed. An error already noted takes precedence over
  // the one for leftover text.
  RealNodePtr Whole(std::string& error) {
    RealNodePtr n = Expression(kLoosest);
    Blanks();
    if (n && p_ != s_.size()) Fail("unexpected text at \"" + s_.substr(p_) + "\"");
    error = error_;
    return error_.empty() ? std::move(n) : nullptr;
  }

 private:
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  void Blanks() {
    while (p_ < s_.size() && s_[p_] == ' ') ++p_;
  }
  // Gives a null character at the end, which matches no token, so the scanning loops stop there
  // without a bounds check of their own.
  char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }

  // Only operators of the given level are tried. "<" is a prefix of "<=" and "<>", all on level 6,
  // so the longest match decides. A word operator must not run on into a name: "andy" is not
  // "and".
  const RealOpFacts* NextOperator(int level, size_t& length) {
    Blanks();
    const RealOpFacts* best = nullptr;
    length = 0;
    for (const RealOpFacts& f : kRealOperators) {
      const std::string t = f.text;
      if (f.level != level || s_.compare(p_, t.size(), t) != 0) continue;
      if (f.logic && p_ + t.size() < s_.size() && IsNameChar(s_[p_ + t.size()])) continue;
      if (t.size() > length) best = &f, length = t.size();
    }
    return best;
  }

  // Each level parses its operands one level tighter and loops over its own operators, which
  // groups to the left: a-b-c is (a-b)-c. As comparisons bind loosest, a<b and c<d reads as (a<(b
  // and c))<d, so joined comparisons need brackets.
  RealNodePtr Expression(int level) {
    if (level == 0) return Unary();
    RealNodePtr left = Expression(level - 1);
    while (left && error_.empty()) {
      size_t length = 0;
      const RealOpFacts* f = NextOperator(level, length);
      if (!f) break;
      p_ += length;
      RealNodePtr right = Expression(level - 1);
      if (!right) return nullptr;
      left = MakeRealBinary(f->op, std::move(left), std::move(right));
    }
    return left;
  }

  // Signs are taken before the primary, so -a*b is (-a)*b. Each minus toggles negate and a plus
  // leaves it: --x yields x with no Negate node.
  RealNodePtr Unary() {
    Blanks();
    bool negate = false;
    while (Peek() == '-' || Peek() == '+') {
      negate = negate != (Peek() == '-');
      ++p_;
      Blanks();
    }
    RealNodePtr n = Primary();
    if (n && negate) return MakeRealNegate(std::move(n));
    return n;
  }

  RealNodePtr Primary() {
    Blanks();
    const char ch = Peek();
    if (ch == '(') {
      ++p_;
      RealNodePtr n = Expression(kLoosest);
      Blanks();
      if (Peek() != ')') {
        Fail("\")\" missing");
        return nullptr;
      }
      ++p_;
      if (n) n->bracketed = true;
      return n;
    }
    if (ch == '$') return Pattern();
    if (IsDigit(ch) || ch == '.') return Literal();
    if (std::isalpha(static_cast<unsigned char>(ch))) return Name();
    Fail("operand missing at \"" + s_.substr(p_) + "\"");
    return nullptr;
  }

  RealNodePtr Pattern() {
    const size_t start = ++p_;
    while (std::isxdigit(static_cast<unsigned char>(Peek()))) ++p_;
    // One to eight digits are allowed; the upper bound keeps the value within 32 bits for the
    // conversion below.
    if (p_ == start || p_ - start > 8) {
      Fail("bad pattern");
      return nullptr;
    }
    return MakePattern(uint32_t(std::stoul(s_.substr(start, p_ - start), nullptr, 16)));
  }

  RealNodePtr Literal() {
    const size_t start = p_;
    while (IsDigit(Peek())) ++p_;
    if (Peek() == '.') {
      ++p_;
      while (IsDigit(Peek())) ++p_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      // The exponent is consumed only when a digit follows the e and its optional sign. In "1e"
      // the literal is "1" and the e is left over, to be reported as unexpected text.
      size_t q = p_ + 1;
      if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) ++q;
      if (q < s_.size() && IsDigit(s_[q])) {
        p_ = q;
        while (IsDigit(Peek())) ++p_;
      }
    }
    const std::string text = s_.substr(start, p_ - start);
    if (text == ".") {
      Fail("bad literal");
      return nullptr;
    }
    return MakeLiteral(text);
  }

  RealNodePtr Name() {
    const size_t start = p_;
    while (IsNameChar(Peek())) ++p_;
    const std::string name = s_.substr(start, p_ - start);
    Blanks();
    // These three names are special only before a bracket; elsewhere they are read as ordinary
    // designators.
    if ((name == "trunc" || name == "round" || name == "fh") && Peek() == '(') {
      ++p_;
      RealNodePtr argument = Expression(kLoosest);
      Blanks();
      if (!argument || Peek() != ')') {
        Fail("\")\" of " + name + " missing");
        return nullptr;
      }
      ++p_;
      return MakeConversion(name == "trunc"   ? RealNode::Kind::Trunc
                            : name == "round" ? RealNode::Kind::Round
                                              : RealNode::Kind::Call,
                            std::move(argument));
    }
    std::string designator = name;
    if (Peek() == '[') {
      const size_t close = s_.find(']', p_);
      if (close == std::string::npos) {
        Fail("\"]\" missing");
        return nullptr;
      }
      // Blanks inside the index are dropped, so "ar1[ gi1 + 1 ]" and "ar1[gi1+1]" give the same
      // operand text and count as one use.
      for (char c : s_.substr(p_, close + 1 - p_))
        if (c != ' ') designator += c;
      p_ = close + 1;
    }
    if (Peek() == '.') {
      const size_t field = ++p_;
      while (IsNameChar(Peek())) ++p_;
      designator += "." + s_.substr(field, p_ - field);
    }
    return MakeRealOperand(designator);
  }

  std::string s_;
  size_t p_ = 0;
  std::string error_;
};

// Prints a node given the level of the operator around it and the side it stands on. A binary node
// compares its own level with that to decide on brackets; the function forms and a negated binary
// write their own.
std::string Print(const RealNode& n, int parentLevel, bool isRight) {
  switch (n.kind) {
    case RealNode::Kind::Literal: return n.text;
    case RealNode::Kind::Pattern: {
      char b[16];
      std::snprintf(b, sizeof b, "$%08x", n.word);
      return b;
    }
    case RealNode::Kind::Operand: return n.text;
    case RealNode::Kind::Negate:
      return "-" + (n.left->kind == RealNode::Kind::Binary ? "(" + Print(*n.left, kLoosest, false) + ")"
                                                           : Print(*n.left, 0, false));
    case RealNode::Kind::Trunc: return "trunc(" + Print(*n.left, kLoosest, false) + ")";
    case RealNode::Kind::Round: return "round(" + Print(*n.left, kLoosest, false) + ")";
    case RealNode::Kind::Call: return "fh(" + Print(*n.left, kLoosest, false) + ")";
    case RealNode::Kind::Binary: break;
  }
  const RealOpFacts& f = Facts(n.op);
  const std::string op = f.logic ? " " + std::string(f.text) + " " : std::string(f.text);
  const std::string t = Print(*n.left, f.level, false) + op + Print(*n.right, f.level, true);
  // Brackets are needed for a looser operator, as in a*(b+c), and for the same level on the right,
  // as in a-(b-c), since the reader groups to the left. A comparison inside a comparison gets them
  // on either side: (a<b)<c.
  const bool needed = f.level > parentLevel ||
                      (f.level == parentLevel && (isRight || parentLevel == kLoosest));
  return needed ? "(" + t + ")" : t;
}

}  // namespace

const char* const kRealFunctionSource =
    "function fh(x : real) : real;\n"
    "begin\n"
    "  fh := x * 0.5 + 1;\n"
    "end;\n";

const std::vector<RealOpFacts>& AllRealOperators() { return kRealOperators; }

const RealOpFacts& Facts(RealOp op) {
  for (const RealOpFacts& f : kRealOperators)
    if (f.op == op) return f;
  return kRealOperators.front();
}

// The text is kept beside the value because it decides the mode: HasReal takes "3.0" for real and
// "3" for an integer, although both have the value 3.
RealNodePtr MakeLiteral(const std::string& text) {
  auto n = std::make_unique<RealNode>();
  n->kind = RealNode::Kind::Literal;
  n->text = text;
  n->value = std::strtold(text.c_str(), nullptr);
  return n;
}

RealNodePtr MakePattern(uint32_t word) {
  auto n = std::make_unique<RealNode>();
  n->kind = RealNode::Kind::Pattern;
  n->word = word;
  return n;
}

RealNodePtr MakeRealOperand(const std::string& designator) {
  auto n = std::make_unique<RealNode>();
  n->kind = RealNode::Kind::Operand;
  n->text = designator;
  return n;
}

RealNodePtr MakeRealNegate(RealNodePtr operand) {
  auto n = std::make_unique<RealNode>();
  n->kind = RealNode::Kind::Negate;
  n->left = std::move(operand);
  return n;
}

RealNodePtr MakeRealBinary(RealOp op, RealNodePtr left, RealNodePtr right) {
  auto n = std::make_unique<RealNode>();
  n->kind = RealNode::Kind::Binary;
  n->op = op;
  n->left = std::move(left);
  n->right = std::move(right);
  return n;
}

// The kind must be Trunc, Round or Call: the evaluator expects these to have a left child and no
// right one.
RealNodePtr MakeConversion(RealNode::Kind kind, RealNodePtr argument) {
  auto n = std::make_unique<RealNode>();
  n->kind = kind;
  n->left = std::move(argument);
  return n;
}

// A deep copy: each node owns its children, so the clone can be changed or destroyed without
// touching the original.
RealNodePtr Clone(const RealNode& n) {
  auto c = std::make_unique<RealNode>();
  c->kind = n.kind;
  c->text = n.text;
  c->value = n.value;
  c->word = n.word;
  c->op = n.op;
  c->bracketed = n.bracketed;
  if (n.left) c->left = Clone(*n.left);
  if (n.right) c->right = Clone(*n.right);
  return c;
}

// The parent level is one above the loosest, so the outermost operator gets no brackets, not even
// a comparison.
std::string Canonical(const RealNode& n) { return Print(n, kLoosest + 1, false); }

RealEvaluation EvaluateReal(const RealNode& tree, const RealEnvironment& env, bool integerTarget,
                            bool booleanTarget) {
  return Evaluator(env, integerTarget, booleanTarget).Run(tree);
}

RealNodePtr ParseReal(const std::string& text, std::string& error) { return Reader(text).Whole(error); }

std::optional<uint32_t> LiteralWord(long double value) {
  if (std::isnan(value)) return std::nullopt;
  // Zero has no mantissa bit to normalize and lies outside both ranges below, so it is answered
  // first; -0.0 also compares equal and gives the word 0.
  if (value == 0) return 0u;
  if (value > 0 && (value < kSmallestPositive || value > kLargestPositive)) return std::nullopt;
  if (value < 0 && (value > kNegativeNearestZero || value < kMostNegative)) return std::nullopt;
  int exponent = 0;
  const long double m = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const uint32_t sign = value < 0 ? 0x80u : 0u;
  const int e = exponent + 64;
  // Reached only by negative values just under 2^-65 in magnitude, where the exponent is -65 and e
  // is -1. Positive ones stop at about 2^-64, where e is at least 0.
  if (e < 0) return 0x80000000u | sign;  // below the smallest magnitude: that magnitude
  // Truncates rather than rounds: 0.1 is 0.8 * 2^-3, and 0.8 * 2^24 = 13421772.8 becomes $cccccc.
  // With e = -3 + 64 = $3d the word is $cccccc3d. As m is at least 0.5, the top mantissa bit is
  // set, which NegatedWord relies on.
  const uint32_t mantissa = static_cast<uint32_t>(std::floor(std::ldexp(m, 24)));
  return (mantissa << 8) | sign | static_cast<uint32_t>(e);
}

std::string ShowWord(uint32_t word) { return kvexec::FfpHex(word); }

}  // namespace kvdiff
