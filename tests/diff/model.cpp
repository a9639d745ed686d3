// The host model of kv's integer expressions (see model.h): the type and
// operator tables, the arithmetic at 8, 16 and 32 bits, folding, the
// evaluation of a tree against an environment, and the expression reader.
#include "model.h"

#include <cctype>

namespace kvdiff {
namespace {

// Integer and word share code 1, so the type check treats them alike, and both widen with the
// sign: a word holding $ffff enters a 32-bit expression as -1. They differ only in name and in how
// Show prints them. The first row is also what Facts(IntType) returns when no row matches.
const std::vector<TypeFacts> kTypes = {
    {IntType::Integer, "integer", 1, 16, false, false},
    {IntType::Word, "word", 1, 16, false, true},
    {IntType::Byte, "byte", 0, 16, true, true},
    {IntType::Char, "char", 10, 8, true, true},
    {IntType::Shortint, "shortint", 12, 8, false, false},
    {IntType::Longint, "longint", 2, 32, false, false},
    {IntType::Dword, "dword", 11, 32, false, true},
};

// Per source TypeCode, the target codes a load may be checked against
// besides its own (the table of kv's type check, restricted to the
// integer types and the pointer code 3 they name).
const std::map<int, std::vector<int>> kCompatible = {
    {0, {1, 2, 3, 10, 11, 12}}, {1, {2, 3, 11}}, {2, {3, 11}},         {10, {0, 1, 2, 3, 5, 11, 12}},
    {11, {2, 3}},               {12, {0, 1, 2, 3, 10, 11}},
};

// In precedence order; within a level the order does not matter.
const std::vector<OpFacts> kOperators = {
    {Op::Mul, "*", 1, true, false},      {Op::Slash, "/", 1, true, false},
    {Op::Mod, "mod", 1, true, true},     {Op::Shr, "shr", 1, true, true},
    {Op::Shl, "shl", 1, true, true},     {Op::Div, "div", 1, true, true},
    {Op::Rol, "rol", 1, false, true},    {Op::Ror, "ror", 1, false, true},
    {Op::ShrSign, ">>", 1, true, false}, {Op::ShlSign, "<<", 1, true, false},
    {Op::And, "and", 2, true, true},     {Op::Or, "or", 3, true, true},
    {Op::Xor, "xor", 4, true, true},     {Op::AndSign, "&&", 5, true, false},
    {Op::OrSign, "||", 6, true, false},  {Op::Add, "+", 7, true, false},
    {Op::Sub, "-", 7, true, false},      {Op::Ge, ">=", 8, false, false},
    {Op::Le, "<=", 8, false, false},     {Op::Ne, "<>", 8, false, false},
    {Op::Eq, "=", 8, false, false},      {Op::Gt, ">", 8, false, false},
    {Op::Lt, "<", 8, false, false},
};

// The parser starts at this level. The canonical writer passes kLoosest + 1 to mean "no parent
// operator", a level no operator reaches, so the outermost expression gets no brackets.
constexpr int kLoosest = 8;

// bits must stay below 64, since shifting a 64-bit one by 64 is undefined; the widths in use are
// 8, 16 and 32.
uint64_t Mask(int bits) { return (uint64_t{1} << bits) - 1; }

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Remainders come out lowest digit first, so each goes in at the front; 10 in base 2 gives "1010".
// Testing v after the body lets zero yield "0" instead of an empty string.
std::string Digits(uint64_t v, unsigned base) {
  const char* digits = "0123456789abcdef";
  std::string s;
  do {
    s.insert(s.begin(), digits[v % base]);
    v /= base;
  } while (v);
  return s;
}

// Whether a child must be bracketed under its parent's operator.
bool NeedsBrackets(const Node& child, int parentLevel, bool isRight) {
  if (child.kind != Node::Kind::Binary) return false;
  const int level = Facts(child.op).level;
  // Operators of one level group to the left, so the right child of a-(b-c) keeps its brackets
  // while (a-b)-c is written a-b-c. Comparisons are bracketed on either side: (a=b)=c keeps its
  // brackets although the reader would group it that way anyway.
  return level > parentLevel || (level == parentLevel && (isRight || level == kLoosest));
}

// Declared ahead because Primary and CanonicalInto call each other.
void CanonicalInto(const Node& n, int parentLevel, bool isRight, std::string& out);

// The operand of a unary minus: a designator as it stands, anything else
// in brackets (so that «-(5)» stays a negation and «-(-x)» does not read
// as one token).
void Primary(const Node& n, std::string& out) {
  if (n.kind == Node::Kind::Operand) {
    CanonicalInto(n, kLoosest + 1, false, out);
    return;
  }
  out += "(";
  CanonicalInto(n, kLoosest + 1, false, out);
  out += ")";
}

void CanonicalInto(const Node& n, int parentLevel, bool isRight, std::string& out) {
  switch (n.kind) {
    case Node::Kind::Constant: {
      if (n.value < 0) out += "-";
      // The negation is done unsigned, so even the lowest int64_t has a magnitude. The sign goes
      // before the radix mark: -255 in hex is written -$ff, the form the reader takes as one
      // constant.
      const uint64_t magnitude = n.value < 0 ? uint64_t(0) - uint64_t(n.value) : uint64_t(n.value);
      if (n.radix == Radix::Hex) out += "$" + Digits(magnitude, 16);
      else if (n.radix == Radix::Binary) out += "%" + Digits(magnitude, 2);
      else out += Digits(magnitude, 10);
      return;
    }
    case Node::Kind::Operand:
      out += n.name;
      for (const Selector& s : n.selectors) {
        if (!s.field.empty()) {
          out += "." + s.field;
          continue;
        }
        out += "[";
        for (size_t i = 0; i < s.indices.size(); ++i) {
          if (i) out += ",";
          // The comma and the square brackets already delimit an index, so it is written as if it
          // had no parent operator.
          CanonicalInto(*s.indices[i], kLoosest + 1, false, out);
        }
        out += "]";
      }
      return;
    case Node::Kind::Negate:
      out += "-";
      Primary(*n.left, out);
      return;
    case Node::Kind::Binary: {
      const bool brackets = NeedsBrackets(n, parentLevel, isRight);
      const OpFacts& f = Facts(n.op);
      if (brackets) out += "(";
      CanonicalInto(*n.left, f.level, false, out);
      // Without the blanks a word operator would run into the names beside it, and "a mod b" would
      // read back as the single name "amodb".
      out += f.word ? std::string(" ") + f.text + " " : std::string(f.text);
      CanonicalInto(*n.right, f.level, true, out);
      if (brackets) out += ")";
      return;
    }
  }
}

// Evaluates one tree for one target; the first error is kept.
class Evaluator {
 public:
  // env is kept by reference and must outlive the evaluator.
  Evaluator(const Environment& env, IntType target, bool strict)
      : env_(env), target_(target), checked_(target), strict_(strict) {}

  // Computes a subtree at 32 bits whatever the target is, or gives none if it holds an operand or
  // an operator that does not fold. Value asks again at each level of the tree, so a faulty fold
  // can be reported repeatedly; Fail keeps the first report.
  std::optional<int64_t> Folded(const Node& n) {
    switch (n.kind) {
      case Node::Kind::Constant:
        return Wrap(n.value, 32);
      case Node::Kind::Negate:
        if (auto c = Folded(*n.left)) return Wrap(-*c, 32);
        return std::nullopt;
      case Node::Kind::Binary: {
        if (!Facts(n.op).folds) return std::nullopt;
        auto a = Folded(*n.left);
        auto b = a ? Folded(*n.right) : std::nullopt;
        if (!b) return std::nullopt;
        // The count limit here is that of 32 bits, so in strict mode a folded "1 shl 10" passes
        // even for a char target, while a run-time shift by 10 fails there. After a zero divisor
        // the fold goes on with the 0 that Apply returns.
        CheckRight(n.op, *b, 32, "a constant");
        return Apply(n.op, *a, *b, 32);
      }
      case Node::Kind::Operand:
        return std::nullopt;
    }
    return std::nullopt;
  }

  int64_t Value(const Node& n, int bits) {
    // Folding has to be tried before the operands are cut to the target's size. For a char target
    // 300/2 folds to 150 and is then cut to -106; cutting first would give 44/2 = 22.
    if (auto c = Folded(n)) return Wrap(*c, bits);
    switch (n.kind) {
      case Node::Kind::Operand:
        return Load(n, bits);
      case Node::Kind::Negate:
        return Wrap(-Value(*n.left, bits), bits);
      case Node::Kind::Binary: {
        // Both sides are evaluated for every operator, && and || included, and left goes before
        // right. That order decides the order of uses_ and which error is the first.
        const int64_t a = Value(*n.left, bits);
        const int64_t b = Value(*n.right, bits);
        CheckRight(n.op, b, bits, "the run-time");
        // At 8 bits the chars 200 and 100 arrive as -56 and 100, so a signed compare would order
        // them wrongly. Masking restores the patterns 200 and 100 first. The test runs after both
        // values are computed, so the lookups it repeats find their uses already recorded.
        if (IsComparison(n.op) && Unsigned(*n.left, *n.right)) {
          return CompareUnsigned(n.op, uint64_t(a) & Mask(bits), uint64_t(b) & Mask(bits));
        }
        return Apply(n.op, a, b, bits);
      }
      case Node::Kind::Constant:
        // Not reached, as Folded gives a value for every constant; the case keeps the switch
        // complete.
        break;
    }
    return 0;
  }

  // A comparison of chars has no sign: each side is a char variable (in
  // brackets or not) or a constant of no sign, and one side is a variable.
  enum class Sign { kSigned, kConstant, kValue };
  Sign SignOf(const Node& n) {
    // A plain constant is judged by the value as written: $ffffffff has no sign here, although it
    // folds to -1. Other constant trees are judged by their folded 32-bit value, so -(5) is
    // signed.
    if (auto c = Folded(n)) return (n.kind == Node::Kind::Constant ? n.value : *c) >= 0 ? Sign::kConstant : Sign::kSigned;
    if (n.kind != Node::Kind::Operand) return Sign::kSigned;
    auto it = env_.find(Key(n));
    if (it == env_.end()) return Sign::kSigned;
    const IntType t = it->second.type;
    return t == IntType::Char ? Sign::kValue : Sign::kSigned;
  }
  bool Unsigned(const Node& l, const Node& r) {
    const Sign a = SignOf(l), b = SignOf(r);
    // One signed side makes the whole comparison signed, as with a char variable against -1. Two
    // constants also compare signed, because neither is a variable.
    return a != Sign::kSigned && b != Sign::kSigned && (a == Sign::kValue || b == Sign::kValue);
  }

  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  const std::string& error() const { return error_; }
  // Not const, so that Evaluate can move the list out once the evaluation is done.
  std::vector<Use>& uses() { return uses_; }

 private:
  void CheckRight(Op op, int64_t b, int bits, const char* what) {
    if (IsDivision(op) && b == 0)
      Fail(std::string(what) + " " + Facts(op).text + " by zero");
    if (strict_ && IsShift(op) && (b < 0 || b >= bits))
      Fail("count " + std::to_string(b) + " of " + Facts(op).text + " outside 0.." +
           std::to_string(bits - 1));
  }

  // The canonical designator: indices computed at 16 bits, in decimal.
  // An index is an integer expression of its own: its operands are
  // checked as an integer target's, whatever the statement's target.
  std::string Key(const Node& n) {
    std::string key = n.name;
    for (const Selector& s : n.selectors) {
      if (!s.field.empty()) {
        key += "." + s.field;
        continue;
      }
      key += "[";
      // Saved and put back rather than reset to the target, because indices nest: in a[b[i],j] the
      // return from b's index must leave the check for j at integer.
      const IntType outer = checked_;
      checked_ = IntType::Integer;
      for (size_t i = 0; i < s.indices.size(); ++i) {
        if (i) key += ",";
        // The value, not the text, enters the key: ai1[1+2] looks up "ai1[3]". No bounds are
        // checked here; an index outside the array shows up as a key the environment does not
        // hold.
        key += std::to_string(Value(*s.indices[i], 16));
      }
      checked_ = outer;
      key += "]";
    }
    return key;
  }

  int64_t Load(const Node& n, int bits) {
    // Building the key evaluates the indices, so the operands inside an index are recorded in
    // uses_ before the element they select.
    const std::string key = Key(n);
    auto it = env_.find(key);
    if (it == env_.end()) {
      Fail("unknown variable " + key);
      return 0;
    }
    const Cell& cell = it->second;
    // A type that is not allowed is recorded as the error, but the load still goes through and the
    // use is still listed.
    if (!Compatible(cell.type, checked_))
      Fail(std::string("wrong datatypes: ") + Facts(cell.type).name + " " + key + " in a " +
           Facts(checked_).name + (checked_ == target_ ? " expression" : " index"));
    std::string written = Canonical(n);
    bool seen = false;
    // Text and key must both match for a use to count as seen. With gi1 = 3, ai1[gi1] and ai1[3]
    // are two entries for the same cell.
    for (const Use& u : uses_) seen = seen || (u.written == written && u.key == key);
    if (!seen) uses_.push_back({written, key, cell});
    // The qualifier is needed because the member Load hides the free function of that name.
    return kvdiff::Load(cell.type, cell.stored, bits);
  }

  const Environment& env_;
  IntType target_;
  IntType checked_;  // what loads are checked against: the target, integer in an index
  bool strict_;
  std::string error_;
  std::vector<Use> uses_;
};

// The expression reader: precedence climbing over the levels of the
// operator table, a unary minus or sign on a primary.
class Parser {
 public:
  // The text is held by reference and must outlive the parser.
  explicit Parser(const std::string& text) : s_(text) {}

  NodePtr Whole(std::string& error) {
    NodePtr n = Expression(kLoosest);
    Blanks();
    // Expression stops quietly at the first thing that is no operator, so text left over, as in "a
    // b", has to be caught here. The tree built so far is then discarded.
    if (n && p_ != s_.size()) Fail("unexpected text at \"" + s_.substr(p_) + "\"");
    error = error_;
    return error_.empty() ? std::move(n) : nullptr;
  }

 private:
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  void Blanks() {
    while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
  }
  // The end of the text reads as a null character, which none of the tests for a symbol, digit or
  // letter match, so callers need no bounds check.
  char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }

  // The binary operator at the current place, and its length.
  const OpFacts* NextOperator(size_t& length) {
    // Skips blanks but does not consume the operator. Expression moves past it only when the level
    // fits; otherwise an outer level reads it again.
    Blanks();
    const OpFacts* best = nullptr;
    length = 0;
    for (const OpFacts& f : kOperators) {
      const std::string t = f.text;
      if (s_.size() - p_ < t.size()) continue;
      bool match = true;
      for (size_t i = 0; i < t.size() && match; ++i)
        match = std::tolower(static_cast<unsigned char>(s_[p_ + i])) == t[i];
      if (!match) continue;
      // A word operator must end where the word ends: "shr1" is not shr followed by 1.
      if (f.word && p_ + t.size() < s_.size() && IsNameChar(s_[p_ + t.size()])) continue;
      // The longest match wins whatever the table order, so "<=" and "<<" are not taken for "<".
      if (t.size() > length) {
        best = &f;
        length = t.size();
      }
    }
    return best;
  }

  // Reads a chain of operands of the next tighter level joined by operators of this one. Growing
  // the tree on the left makes a-b-c come out as (a-b)-c. In "a+b and c" the right operand of + is
  // read at level 6, which takes in all of "b and c".
  NodePtr Expression(int level) {
    if (level == 0) return PrimaryNode();
    NodePtr left = Expression(level - 1);
    while (left && error_.empty()) {
      size_t length = 0;
      const OpFacts* f = NextOperator(length);
      if (!f || f->level != level) break;
      p_ += length;
      NodePtr right = Expression(level - 1);
      if (!right) return nullptr;
      left = MakeBinary(f->op, std::move(left), std::move(right));
    }
    return left;
  }

  NodePtr PrimaryNode() {
    Blanks();
    const char c = Peek();
    if (c == '-') {
      ++p_;
      Blanks();
      const char d = Peek();
      // A minus before digits becomes part of the constant, blanks between them allowed, while
      // -(5) becomes a Negate node over 5. SameTree tells the two apart. A binary minus never gets
      // here, since Expression has already consumed it: a-5 holds the constant 5.
      if (std::isdigit(static_cast<unsigned char>(d)) || d == '$' || d == '%')
        return Constant(true);
      // Only a primary is read, so the minus binds tighter than any operator: -a*b is (-a)*b.
      NodePtr operand = PrimaryNode();
      return operand ? MakeNegate(std::move(operand)) : nullptr;
    }
    if (c == '(') {
      ++p_;
      // The brackets leave no mark on the node; the grouping survives in the shape of the tree.
      NodePtr inner = Expression(kLoosest);
      Blanks();
      if (Peek() != ')') {
        Fail("missing )");
        return nullptr;
      }
      ++p_;
      return inner;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%') return Constant(false);
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Designator();
    Fail(c ? std::string("unexpected \"") + c + "\"" : "the expression ends too early");
    return nullptr;
  }

  NodePtr Constant(bool negative) {
    int base = 10;
    Radix radix = Radix::Decimal;
    if (Peek() == '$') base = 16, radix = Radix::Hex, ++p_;
    else if (Peek() == '%') base = 2, radix = Radix::Binary, ++p_;
    uint64_t v = 0;
    size_t digits = 0;
    while (p_ < s_.size()) {
      const int d = std::isdigit(static_cast<unsigned char>(s_[p_])) ? s_[p_] - '0'
                    : base == 16 && std::isxdigit(static_cast<unsigned char>(s_[p_]))
                        ? std::tolower(static_cast<unsigned char>(s_[p_])) - 'a' + 10
                        : -1;
      // A digit too large for the base ends the number. It then fails the name-character test
      // below, so %102 is reported as malformed rather than read as %10.
      if (d < 0 || d >= base) break;
      v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);  // both checked above
      ++p_;
      // Testing after each digit keeps v within 32 bits before the next multiplication, so the
      // 64-bit sum cannot overflow. The digit limit leaves room for a full 32-bit binary constant
      // and also bounds leading zeros.
      if (++digits > 32 || v > 0xffffffffull) {
        Fail("constant out of 32 bits");
        return nullptr;
      }
    }
    if (!digits || (p_ < s_.size() && IsNameChar(s_[p_]))) {
      Fail("malformed constant");
      return nullptr;
    }
    // The result may lie anywhere in -4294967295..4294967295, wider than a signed 32-bit word.
    // Folding wraps it later; ConstantsInRange needs it uncut.
    return MakeConstant(negative ? -int64_t(v) : int64_t(v), radix);
  }

  NodePtr Designator() {
    const size_t start = p_;
    while (p_ < s_.size() && IsNameChar(s_[p_])) ++p_;
    std::string name = s_.substr(start, p_ - start);
    // Names and fields are lowered, so the keys of an Environment must be in lower case to be
    // found.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    NodePtr n = MakeOperand(name);
    for (;;) {
      Blanks();
      // Each bracket pair becomes a selector of its own, so a[1][2] and a[1,2] give different
      // keys.
      if (Peek() == '[') {
        ++p_;
        Selector s;
        for (;;) {
          NodePtr index = Expression(kLoosest);
          if (!index) return nullptr;
          s.indices.push_back(std::move(index));
          Blanks();
          if (Peek() == ',') {
            ++p_;
            continue;
          }
          if (Peek() == ']') break;
          Fail("missing ]");
          return nullptr;
        }
        ++p_;
        n->selectors.push_back(std::move(s));
      } else if (Peek() == '.') {
        ++p_;
        Blanks();
        const size_t f = p_;
        while (p_ < s_.size() && IsNameChar(s_[p_])) ++p_;
        if (f == p_) {
          Fail("missing field name");
          return nullptr;
        }
        Selector s;
        s.field = s_.substr(f, p_ - f);
        for (char& ch : s.field) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        n->selectors.push_back(std::move(s));
      } else {
        return n;
      }
    }
  }

  const std::string& s_;
  size_t p_ = 0;
  std::string error_;
};

}  // namespace

const std::vector<TypeFacts>& AllTypes() { return kTypes; }

const TypeFacts& Facts(IntType t) {
  for (const TypeFacts& f : kTypes)
    if (f.type == t) return f;
  return kTypes.front();
}

bool Compatible(IntType operand, IntType target) {
  // The table is read from operand to target and is not symmetric: an integer (1) may enter a
  // longint expression (2), but a longint may not enter an integer one.
  const int from = Facts(operand).code, to = Facts(target).code;
  if (from == to) return true;
  auto it = kCompatible.find(from);
  if (it == kCompatible.end()) return false;
  for (int c : it->second)
    if (c == to) return true;
  return false;
}

const std::vector<OpFacts>& AllOperators() { return kOperators; }

const OpFacts& Facts(Op op) {
  for (const OpFacts& f : kOperators)
    if (f.op == op) return f;
  return kOperators.front();
}

bool IsComparison(Op op) {
  return op == Op::Ge || op == Op::Le || op == Op::Ne || op == Op::Eq || op == Op::Gt || op == Op::Lt;
}

bool IsShift(Op op) {
  return op == Op::Shl || op == Op::Shr || op == Op::ShlSign || op == Op::ShrSign ||
         op == Op::Rol || op == Op::Ror;
}

bool IsDivision(Op op) { return op == Op::Slash || op == Op::Div || op == Op::Mod; }

int64_t Wrap(int64_t v, int bits) {
  const uint64_t u = uint64_t(v) & Mask(bits);
  // When the top bit is set, 2^bits is subtracted, written as the mask plus one. At 8 bits 200
  // becomes 200 - 255 - 1 = -56.
  return (u >> (bits - 1)) & 1 ? int64_t(u) - int64_t(Mask(bits)) - 1 : int64_t(u);
}

int64_t Load(IntType t, uint32_t stored, int bits) {
  const TypeFacts& f = Facts(t);
  const uint64_t pattern = stored & Mask(f.bits);
  // Widening goes by the operand's own type before the cut to the expression's size. The pattern
  // 200 enters 16 bits as 200 from a char and as -56 from a shortint; at 8 bits both give -56. A
  // longint of 70000 enters 16 bits as 4464.
  const int64_t v = f.zeroExtend ? int64_t(pattern) : Wrap(int64_t(pattern), f.bits);
  return Wrap(v, bits);
}

namespace {

// A comparison's truth: -1 when it holds, else 0 (0 for an operator that
// compares nothing).
template <typename T>
int64_t Compared(Op op, T a, T b) {
  switch (op) {
    case Op::Ge: return a >= b ? -1 : 0;
    case Op::Le: return a <= b ? -1 : 0;
    case Op::Ne: return a != b ? -1 : 0;
    case Op::Eq: return a == b ? -1 : 0;
    case Op::Gt: return a > b ? -1 : 0;
    case Op::Lt: return a < b ? -1 : 0;
    default: return 0;
  }
}

}  // namespace

// T is unsigned here and signed in Apply, which is the whole difference between the two. Callers
// must mask both values to the same width first.
int64_t CompareUnsigned(Op op, uint64_t a, uint64_t b) { return Compared(op, a, b); }

int64_t Apply(Op op, int64_t a, int64_t b, int bits) {
  // Wrapping first allows any int64_t as input and bounds the operands to 32 bits, so the
  // products, sums and quotients below cannot overflow 64 bits.
  a = Wrap(a, bits);
  b = Wrap(b, bits);
  const uint64_t mask = Mask(bits), ua = uint64_t(a) & mask;
  // A negative count becomes a large one: -1 gives 63, which shifts everything out. A count of 64
  // becomes 0 and leaves the value as it is.
  const int count = int(b & 63);  // the 68000 takes a register count modulo 64
  switch (op) {
    case Op::Mul: return Wrap(a * b, bits);
    case Op::Slash:
    // The quotient can leave the range and is wrapped back: at 8 bits -128 / -1 is 128, which
    // becomes -128. The remainder follows the dividend, so -7 mod 3 is -1.
    case Op::Div: return b ? Wrap(a / b, bits) : 0;
    case Op::Mod: return b ? Wrap(a % b, bits) : 0;
    case Op::Shl:
    case Op::ShlSign: return count >= bits ? 0 : Wrap(int64_t(ua << count), bits);
    case Op::Shr:
    // Shifting the masked pattern brings in zeros: at 8 bits -1 shr 1 is 255 >> 1 = 127.
    case Op::ShrSign: return count >= bits ? 0 : Wrap(int64_t(ua >> count), bits);
    case Op::Rol:
    case Op::Ror: {
      // A rotation right is done as one to the left by the rest of the width: at 8 bits ror 3 is
      // rol 5. The outer modulo turns a full width back into 0.
      const int c = op == Op::Rol ? count % bits : (bits - count % bits) % bits;
      if (!c) return a;
      return Wrap(int64_t(((ua << c) | (ua >> (bits - c))) & mask), bits);
    }
    case Op::And:
    // The sign forms act bitwise like the words. They still work as logic on comparison results,
    // because true is -1, all bits set.
    case Op::AndSign: return Wrap(a & b, bits);
    case Op::Or:
    case Op::OrSign: return Wrap(a | b, bits);
    case Op::Xor: return Wrap(a ^ b, bits);
    case Op::Add: return Wrap(a + b, bits);
    case Op::Sub: return Wrap(a - b, bits);
    case Op::Ge:
    case Op::Le:
    case Op::Ne:
    case Op::Eq:
    case Op::Gt:
    case Op::Lt: return Compared(op, a, b);
  }
  return 0;
}

NodePtr MakeConstant(int64_t value, Radix radix) {
  auto n = std::make_unique<Node>();
  n->kind = Node::Kind::Constant;
  n->value = value;
  n->radix = radix;
  return n;
}

NodePtr MakeOperand(const std::string& name) {
  auto n = std::make_unique<Node>();
  n->kind = Node::Kind::Operand;
  n->name = name;
  return n;
}

// Negating a constant this way builds a Negate node over it, not a negative constant as the reader
// does for "-5".
NodePtr MakeNegate(NodePtr operand) {
  auto n = std::make_unique<Node>();
  n->kind = Node::Kind::Negate;
  n->left = std::move(operand);
  return n;
}

// Takes ownership of both children. Neither may be null, since the tree walks follow them without
// a test.
NodePtr MakeBinary(Op op, NodePtr left, NodePtr right) {
  auto n = std::make_unique<Node>();
  n->kind = Node::Kind::Binary;
  n->op = op;
  n->left = std::move(left);
  n->right = std::move(right);
  return n;
}

NodePtr Clone(const Node& n) {
  // Nodes own their children, so the copy is made field by field and recursively. A field added to
  // Node or Selector must be added here too, or clones lose it.
  auto c = std::make_unique<Node>();
  c->kind = n.kind;
  c->value = n.value;
  c->radix = n.radix;
  c->name = n.name;
  for (const Selector& s : n.selectors) {
    Selector t;
    t.field = s.field;
    for (const NodePtr& i : s.indices) t.indices.push_back(Clone(*i));
    c->selectors.push_back(std::move(t));
  }
  c->op = n.op;
  if (n.left) c->left = Clone(*n.left);
  if (n.right) c->right = Clone(*n.right);
  c->bracketed = n.bracketed;
  return c;
}

bool SameTree(const Node& a, const Node& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Node::Kind::Constant:
      // The radix counts, so $10 and 16 differ. Indices are likewise compared as trees, not by
      // value: a[1+2] is not a[3].
      return a.value == b.value && a.radix == b.radix;
    case Node::Kind::Operand:
      if (a.name != b.name || a.selectors.size() != b.selectors.size()) return false;
      for (size_t i = 0; i < a.selectors.size(); ++i) {
        const Selector &s = a.selectors[i], &t = b.selectors[i];
        if (s.field != t.field || s.indices.size() != t.indices.size()) return false;
        for (size_t j = 0; j < s.indices.size(); ++j)
          if (!SameTree(*s.indices[j], *t.indices[j])) return false;
      }
      return true;
    case Node::Kind::Negate:
      return SameTree(*a.left, *b.left);
    case Node::Kind::Binary:
      return a.op == b.op && SameTree(*a.left, *b.left) && SameTree(*a.right, *b.right);
  }
  return false;
}

std::string Canonical(const Node& n) {
  std::string out;
  CanonicalInto(n, kLoosest + 1, false, out);
  return out;
}

Evaluation Evaluate(const Node& tree, IntType target, const Environment& env, bool strict) {
  Evaluator e(env, target, strict);
  Evaluation r;
  // Value must run first, as it fills in the error and the uses read below. The value is set even
  // when ok is false and means nothing then.
  r.value = e.Value(tree, Facts(target).bits);
  r.error = e.error();
  r.ok = r.error.empty();
  r.uses = std::move(e.uses());
  return r;
}

Evaluation EvaluateText(const std::string& text, IntType target, const Environment& env,
                        bool strict) {
  std::string error;
  NodePtr tree = Parse(text, error);
  if (!tree) {
    Evaluation r;
    r.error = "unreadable expression: " + error;
    return r;
  }
  return Evaluate(*tree, target, env, strict);
}

std::optional<int64_t> FoldedValue(const Node& tree) {
  const Environment none;
  // The empty environment is never consulted and the target plays no part, because folding gives
  // up at operands and works at 32 bits. A constant division by zero sets the error and so yields
  // none.
  Evaluator e(none, IntType::Longint, false);
  auto v = e.Folded(tree);
  return e.error().empty() ? v : std::nullopt;
}

namespace {

// The union of the signed and the unsigned 32-bit ranges: -2^31 up to 2^32 - 1.
constexpr int64_t kWordLow = INT32_MIN, kWordHigh = UINT32_MAX;

bool FitsWord(int64_t v) { return v >= kWordLow && v <= kWordHigh; }

// The exact result of a folding operation on exact operands, as kv's
// folder computes it beside the word; none when it leaves 64 bits or kv
// does not know it.  word: the 32-bit result kv computes (for shr, whose
// exact value of a negative operand is that word read unsigned).
std::optional<int64_t> ExactApply(Op op, int64_t x, int64_t y, uint32_t aWord, uint32_t bWord) {
  int64_t e = 0;
  const uint32_t count = bWord & 63u;
  switch (op) {
    case Op::Add: return __builtin_add_overflow(x, y, &e) ? std::nullopt : std::optional<int64_t>(e);
    case Op::Sub: return __builtin_sub_overflow(x, y, &e) ? std::nullopt : std::optional<int64_t>(e);
    case Op::Mul: return __builtin_mul_overflow(x, y, &e) ? std::nullopt : std::optional<int64_t>(e);
    case Op::Slash:
    case Op::Div:
      if (y == 0 || (x == INT64_MIN && y == -1)) return std::nullopt;
      return x / y;
    case Op::Mod:
      if (y == 0 || (x == INT64_MIN && y == -1)) return std::nullopt;
      return x % y;
    case Op::Shl:
    case Op::ShlSign:
      if (x == 0) return 0;
      // Multiplying by a power of two, rather than shifting, is defined for a negative x and
      // reveals overflow. The bound of 62 keeps that power itself within int64_t.
      if (y < 0 || y > 62 || __builtin_mul_overflow(x, int64_t(1) << y, &e)) return std::nullopt;
      return e;
    case Op::Shr:
    case Op::ShrSign:
      if (x >= 0 && y >= 0 && y < 64) return y > 62 ? 0 : x >> y;
      // A negative operand is shifted as its 32-bit word: -1 shr 1 gives 2147483647. The test for
      // 32 is needed because a C++ shift of a 32-bit value by its width or more is undefined.
      return int64_t(count >= 32 ? 0u : aWord >> count);
    case Op::And:
    case Op::AndSign: return x & y;
    case Op::Or:
    case Op::OrSign: return x | y;
    case Op::Xor: return x ^ y;
    default: return std::nullopt;
  }
}

// The word and the exact value of a constant tree, as kv's folder reads
// the whole text; none for a tree that is no constant or whose exact value
// kv does not know.
struct Exact {
  // The two drift apart once a result leaves 32 bits: 65536*65536 has the word 0 and the exact
  // value 4294967296.
  uint32_t word;
  int64_t exact;
};
std::optional<Exact> WholeExact(const Node& n) {
  switch (n.kind) {
    case Node::Kind::Constant: return Exact{uint32_t(uint64_t(n.value)), n.value};
    case Node::Kind::Negate: {
      auto a = WholeExact(*n.left);
      if (!a || a->exact == INT64_MIN) return std::nullopt;
      return Exact{0u - a->word, -a->exact};
    }
    case Node::Kind::Binary: {
      if (!Facts(n.op).folds) return std::nullopt;
      auto a = WholeExact(*n.left), b = WholeExact(*n.right);
      if (!a || !b) return std::nullopt;
      auto e = ExactApply(n.op, a->exact, b->exact, a->word, b->word);
      if (!e) return std::nullopt;
      return Exact{uint32_t(uint64_t(Apply(n.op, int32_t(a->word), int32_t(b->word), 32))), *e};
    }
    case Node::Kind::Operand: return std::nullopt;
  }
  return std::nullopt;
}

// Every fold of the operator pass (on the operands' signed words) fits.
bool StepsFit(const Node& n) {
  if (n.kind == Node::Kind::Negate) return StepsFit(*n.left);
  if (n.kind != Node::Kind::Binary) return true;
  // The operands come first, so a constant pair deep inside a run-time expression is checked as
  // well.
  if (!StepsFit(*n.left) || !StepsFit(*n.right)) return false;
  if (!Facts(n.op).folds) return true;
  // These operands are already wrapped to signed words, so $ffffffff enters as -1, unlike in
  // WholeExact, which keeps 4294967295.
  const std::optional<int64_t> a = FoldedValue(*n.left), b = FoldedValue(*n.right);
  if (!a || !b) return true;
  const auto e = ExactApply(n.op, *a, *b, uint32_t(*a), uint32_t(*b));
  // No exact result, as after a constant division by zero, counts as not fitting.
  return e && FitsWord(*e);
}

}  // namespace

bool ConstantsInRange(const Node& tree, IntType target) {
  if (!StepsFit(tree)) return false;
  // This asks whether a value is present, not whether it is zero. A tree that is no constant as a
  // whole has no result to hold against the target's range.
  if (!FoldedValue(tree)) return true;
  // The step check alone is not enough. In $ffffffff+1 the step is -1+1 = 0 and fits, but the
  // exact value of the whole is 4294967296, beyond even a dword.
  const std::optional<Exact> whole = WholeExact(tree);
  if (!whole) return false;
  int64_t low = 0, high = 0;
  switch (target) {
    // The limit of a byte is 255 although its storage is 16 bits wide.
    case IntType::Byte:
    case IntType::Char: high = 255; break;
    case IntType::Shortint: low = -128, high = 127; break;
    case IntType::Integer:
    case IntType::Word: low = -32768, high = 65535; break;
    case IntType::Longint: low = INT32_MIN, high = INT32_MAX; break;
    case IntType::Dword: high = UINT32_MAX; break;
  }
  return whole->exact >= low && whole->exact <= high;
}

NodePtr Parse(const std::string& text, std::string& error) {
  Parser p(text);
  return p.Whole(error);
}

std::string Show(int64_t value, IntType type) {
  const TypeFacts& f = Facts(type);
  // The storage width sets the mask, so -1 shows as 255 for a char but as 65535 for a byte.
  if (f.showUnsigned) return std::to_string(uint64_t(value) & Mask(f.bits));
  return std::to_string(Wrap(value, f.bits));
}

}  // namespace kvdiff
