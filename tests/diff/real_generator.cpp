// The generator of the differential test of real expressions (see
// real_generator.h): the declarations and values of a program, random
// trees that keep the generator's promises, their printing with brackets
// and blanks, the program text and the manifest.
#include "real_generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace kvdiff {
namespace {

constexpr size_t kMaxLength = 150;
// Data registers an expression may need: d0..d5, since d6 and d7 belong
// to the real routines.
constexpr int kMaxRegisters = 6;
// A larger level binds looser. Callers with no enclosing operator pass kLoosest + 1, so no
// operator at the top of an expression or of a call's argument needs brackets.
constexpr int kLoosest = 6;

// The integer globals, one of each type that a real expression converts.
const std::pair<IntType, const char*> kIntegerGlobals[] = {
    {IntType::Integer, "gi1"},  {IntType::Word, "gw1"},    {IntType::Byte, "gb1"},
    {IntType::Shortint, "gs1"}, {IntType::Longint, "gl1"}, {IntType::Dword, "gd1"},
};

// The word is padded to eight digits, so zero prints as $00000000.
std::string Hex8(uint32_t w) {
  char b[16];
  std::snprintf(b, sizeof b, "$%08x", w);
  return b;
}

// A real cell's initial value as the source writes it: a literal (its word
// is the literal conversion's) or a $hex pattern.
struct RealInit {
  // Both forms of the value have to agree: text goes into the program, word into the environment
  // the model evaluates.
  std::string text;
  uint32_t word = 0;
};

struct RealScalar {
  std::string name;
  RealInit init;
};

struct IntScalar {
  std::string name;
  IntType type;
  // The value's bits, masked to the width of the type. Load turns them back into a number.
  uint32_t stored;
};

// A generated procedure together with the values its one call passes. What the model believes
// (env) and what the program does (the pushed arguments and the assignments to locals) both come
// from these fields, so a change to one side needs the same change to the other.
struct RealRoutine {
  std::string name;
  std::string valueParam, varParam, intParam;
  uint32_t valueWord = 0;
  std::string referent;       // the global the var parameter is given
  int64_t intValue = 0;
  std::vector<RealScalar> locals;
  IntScalar intLocal;
  // A copy of the globals' environment with the parameters and locals added.
  RealEnvironment env;
  // Positions in program_.statements, not pointers, because that vector keeps growing while
  // statements are made.
  std::vector<size_t> statements;
};

// Prints a tree with the brackets it needs and those it asks for, random
// blanks around the operators, and bounds the data registers a rewriting
// compiler needs: at one bracket level its groups and calls come first,
// each holding a register while the next is compiled, then its computed
// indices (up to three registers each), then the operations, which may
// hold one register per operand and two more at a time while the indices'
// offsets are still held.
class RealPrinter {
 public:
  explicit RealPrinter(Random& rng) : rng_(rng) {}

  // Prints a whole expression and sets need to the registers its outermost bracket level takes,
  // which already includes what the inner levels passed up.
  std::string Top(const RealNode& n, int& need) {
    Level lv;
    std::string t = Print(n, kLoosest + 1, false, lv);
    need = lv.Need();
    return t;
  }

 private:
  // The tally for one bracket level. A bracketed group or a call gets a Level of its own and
  // reports only its Need() to the enclosing one.
  struct Level {
    std::vector<int> groups, indices;
    int operands = 0;
    // With groups needing 3 and 2, no indices and two operands, the peak is max(0 + 3, 1 + 2) = 3,
    // but the operations take 0 + 2 + 2 = 4, so the result is 4. The order within groups matters,
    // since a later one is compiled with the earlier ones held.
    int Need() const {
      int peak = 0, held = 0;
      for (const std::vector<int>* list : {&groups, &indices})
        for (int need : *list) {
          peak = std::max(peak, held + need);
          ++held;
        }
      return std::max(peak, int(indices.size()) + operands + 2);
    }
  };

  std::string Blank(int percent) { return rng_.Percent(percent) ? " " : ""; }

  // An opening bracket before a text: "(." is the reader's spelling of
  // "[", so a literal such as .75 right after the bracket gets a blank.
  std::string Open(const std::string& t, int percent) {
    // For ".75" this gives "( .75", whatever the percentage, so even calls that ask for no blank
    // stay readable.
    return "(" + (t.starts_with('.') ? std::string(" ") : Blank(percent)) + t;
  }

  std::string Group(const RealNode& n, Level& lv) {
    Level inner;
    // Bare, not Print: a node marked bracketed would come straight back here from Print and never
    // end.
    std::string t = Bare(n, inner);
    lv.groups.push_back(inner.Need());
    // The finished group also counts as one operand of the level around it.
    ++lv.operands;
    return Open(t, 12) + Blank(12) + ")";
  }

  std::string Print(const RealNode& n, int parentLevel, bool isRight, Level& lv) {
    // Operators of one level group to the left, so a-(b-c) keeps its brackets while (a-b)-c prints
    // without them. At the loosest level an equal operator is bracketed on the left side too.
    const bool needed = n.kind == RealNode::Kind::Binary &&
                        (Facts(n.op).level > parentLevel ||
                         (Facts(n.op).level == parentLevel && (isRight || parentLevel == kLoosest)));
    if (n.bracketed || needed) return Group(n, lv);
    return Bare(n, lv);
  }

  std::string Bare(const RealNode& n, Level& lv) {
    switch (n.kind) {
      case RealNode::Kind::Literal:
        ++lv.operands;
        return n.text;
      case RealNode::Kind::Pattern:
        ++lv.operands;
        return Hex8(n.word);
      case RealNode::Kind::Operand: {
        ++lv.operands;
        const size_t open = n.text.find('[');
        if (open != std::string::npos) {
          // Only the text between the brackets is searched for letters, so the field name in
          // ra1[2].fx does not make the index look computed.
          const std::string items = n.text.substr(open + 1, n.text.find(']') - open - 1);
          // A constant index such as ar1[2] takes no register here. ar1[gi1+1] counts as 2, and
          // any two-dimensional index with a variable in it as 3, even if one of its items is
          // constant.
          if (items.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            lv.indices.push_back(items.find(',') != std::string::npos ? 3 : 2);
        }
        return n.text;
      }
      case RealNode::Kind::Negate:
        // A binary operand is bracketed even when not marked so, because the minus would otherwise
        // apply to its left part alone: -(a+b) would print as -a+b.
        if (n.left->kind == RealNode::Kind::Binary || n.left->bracketed) return "-" + Blank(4) + Group(*n.left, lv);
        return "-" + Blank(4) + Bare(*n.left, lv);
      case RealNode::Kind::Trunc:
      case RealNode::Kind::Round:
      case RealNode::Kind::Call: {
        Level inner;
        // The call's own brackets enclose the argument, so it is printed as if nothing surrounded
        // it. An argument marked bracketed still gets a second pair.
        std::string t = Print(*n.left, kLoosest + 1, false, inner);
        lv.groups.push_back(inner.Need());
        ++lv.operands;
        const char* name = n.kind == RealNode::Kind::Trunc ? "trunc" : n.kind == RealNode::Kind::Round ? "round" : "fh";
        return name + Open(t, 0) + ")";
      }
      case RealNode::Kind::Binary: {
        const RealOpFacts& f = Facts(n.op);
        // In the order the compiler meets them: the left operand's groups
        // are held while the right one's are compiled (the operands of a
        // "+" of strings are evaluated in no fixed order).
        const std::string left = Print(*n.left, f.level, false, lv);
        // Logic operators get at least one blank on both sides, so that a word such as "and"
        // cannot run into a neighbouring name. The other operators may stand without blanks.
        const std::string op = f.logic ? " " + std::string(f.text) + " " + Blank(20)
                                       : Blank(30) + f.text + Blank(30);
        const std::string right = Print(*n.right, f.level, true, lv);
        return left + op + right;
      }
    }
    return "";
  }

  // The builder's own generator, not a copy: printing draws from the same stream, so a change in
  // how blanks are drawn changes every later choice in the program.
  Random& rng_;
};

// Builds one program. Declare fixes the operands and their values, MakeStatement draws expressions
// over them, and WriteSource prints both. The choices come from rng_ in call order, so adding,
// removing or moving a draw changes what a seed produces. An instance serves for one Build, which
// moves the finished program out.
class RealBuilder {
 public:
  RealBuilder(uint64_t seed, int index)
      // The index's factor is not a multiple of the generator's step, so
      // program N+1 is not program N's stream shifted by a few draws.
      : rng_(seed * uint64_t{0xd1b54a32d192ed03} + static_cast<uint64_t>(index) * uint64_t{0x94d049bb133111eb} +
             7),
        seed_(seed), index_(index) {}

  RealProgram Build(int count) {
    program_.name = "r" + std::to_string(seed_) + "_" + std::to_string(index_);
    Declare();
    // A quarter of the statements goes to each of the two procedures and the rest to the main
    // program: with count 10, perRoutine is 2, so p1 gets v1 and v2, p2 gets v3 and v4, and main
    // gets v5 to v10. With count 2 each procedure gets one and main none.
    const int perRoutine = std::max(1, count / 4);
    for (int i = 0; i < count; ++i) {
      const size_t r = size_t(i / perRoutine);
      const std::string target = "v" + std::to_string(i + 1);
      // About 8 percent of the targets are boolean and 74 percent real (80 percent of the other
      // 92). The rest are split evenly between integer and longint.
      const bool boolean = rng_.Percent(8);
      const bool real = !boolean && rng_.Percent(80);
      const IntType type = boolean ? IntType::Shortint : rng_.Percent(50) ? IntType::Integer : IntType::Longint;
      if (r < routines_.size()) {
        // Taken before the push, so the size is the position the new statement will have.
        routines_[r].statements.push_back(program_.statements.size());
        program_.statements.push_back(MakeStatement(target, real, type, boolean, routines_[r].name, r));
      } else {
        // An index one past the last routine stands for the main program; the tests of routine_ <
        // routines_.size() rely on it.
        program_.statements.push_back(MakeStatement(target, real, type, boolean, "main", routines_.size()));
      }
    }
    WriteSource();
    return std::move(program_);
  }

 private:
  // ---- values ----

  // A decimal literal of one of the forms a program writes: 7, 12.375,
  // .75, 1.5e-3, 2E+4, 0.1.
  std::string RandomLiteral() {
    // The forms keep a nonzero literal between 1e-12 and 1e13 in size. RandomInit depends on this,
    // because it uses the result of LiteralWord without testing it.
    const int pick = int(rng_.Below(100));
    auto digits = [&](int n) {
      std::string d;
      for (int i = 0; i < n; ++i) d += char('0' + rng_.Below(10));
      return d;
    };
    if (pick < 20) return std::to_string(rng_.Between(0, 20));
    if (pick < 45) return std::to_string(rng_.Between(0, 999)) + "." + digits(int(rng_.Between(1, 3)));
    if (pick < 53) return "." + digits(int(rng_.Between(1, 3)));
    if (pick < 80) {
      std::string t = std::to_string(rng_.Between(1, 9));
      if (rng_.Percent(60)) t += "." + digits(int(rng_.Between(1, 3)));
      t += rng_.Percent(70) ? "e" : "E";
      const int64_t e = rng_.Between(-12, 12);
      t += e < 0 ? "-" : rng_.Percent(50) ? "+" : "";
      return t + std::to_string(std::abs(e));
    }
    static const char* kSimple[] = {"0.5", "0.25", "0.75", "1.5", "2.5", "0.1", "1", "2", "3.0", "1000"};
    return kSimple[rng_.Below(10)];
  }

  // A canonical word: bit 31 set, an exponent near the middle (or zero).
  uint32_t RandomWord() {
    if (rng_.Percent(5)) return 0;
    // The mantissa fills the upper 24 bits with its top bit set, the sign is bit 7, and the
    // exponent takes the low seven bits, here 34 to 94. Mantissa 0x800000 with exponent 65 gives
    // $80000041, or $800000c1 when negative.
    const uint32_t mantissa = 0x800000u | uint32_t(rng_.Below(0x800000));
    const uint32_t exponent = uint32_t(rng_.Between(64 - 30, 64 + 30));
    return (mantissa << 8) | (rng_.Percent(30) ? 0x80u : 0u) | exponent;
  }

  RealInit RandomInit() {
    RealInit r;
    if (rng_.Percent(15)) {
      r.word = RandomWord();
      r.text = Hex8(r.word);
      return r;
    }
    r.text = RandomLiteral();
    // The sign is added before the conversion, so the word belongs to the signed text that the
    // program will contain.
    if (rng_.Percent(30)) r.text = "-" + r.text;
    r.word = *LiteralWord(std::strtold(r.text.c_str(), nullptr));
    return r;
  }

  uint32_t RandomInteger(IntType t) {
    const int bits = Facts(t).bits;
    int64_t v = 0;
    // The ranges are mixed so that small values turn up often. IndexScalar profits from this, as
    // small values give short index offsets.
    if (t == IntType::Byte) v = rng_.Percent(50) ? rng_.Between(0, 20) : rng_.Between(0, 255);
    else if (bits == 8) v = rng_.Between(-128, 127);
    else if (bits == 16) v = rng_.Percent(50) ? rng_.Between(-50, 50) : rng_.Between(-32768, 32767);
    else v = rng_.Percent(40) ? rng_.Between(-1000, 1000) : rng_.Between(-2147483648LL, 2147483647LL);
    // Shifting a 32-bit one by 32 is undefined, hence the separate case. For 16 bits the mask is
    // 0xffff, and -50 is stored as 0xffce.
    const uint32_t mask = bits == 32 ? 0xffffffffu : (1u << bits) - 1;
    return uint32_t(uint64_t(v)) & mask;
  }

  // ---- declarations ----

  void AddReal(RealEnvironment& env, const std::string& key, uint32_t word, const std::string& note = "") {
    // The integer type is only a filler for a real cell: ShowCell looks at the real flag first.
    env[key] = RealCell{true, IntType::Integer, word, note};
  }

  void Declare() {
    // The reference stays valid while the procedures' scopes are added below, since inserting into
    // a std::map moves no existing element.
    RealEnvironment& g = program_.scopes["main"];
    for (int n = 1; n <= 4; ++n) {
      RealScalar s{"gr" + std::to_string(n), RandomInit()};
      AddReal(g, s.name, s.init.word);
      globals_.push_back(s);
      realScalars_.push_back(s.name);
    }
    for (int n = 1; n <= 2; ++n) {
      RealScalar k{"kr" + std::to_string(n), RandomInit()};
      AddReal(g, k.name, k.init.word, "typed constant");
      // Typed constants join realScalars_, from which expressions choose, but not globals_, from
      // which a var parameter's referent is chosen.
      constants_.push_back(k);
      realScalars_.push_back(k.name);
    }
    for (const auto& [type, name] : kIntegerGlobals) {
      IntScalar s{name, type, RandomInteger(type)};
      g[s.name] = RealCell{false, type, s.stored, ""};
      ints_.push_back(s);
    }
    for (const char* name : {"bo1", "bo2"}) {
      const bool value = rng_.Percent(50);
      g[name] = RealCell{false, IntType::Shortint, value ? 1u : 0u, "", true};
      booleans_.push_back({name, value});
    }
    // The lower bound may be negative, zero or positive, so index expressions meet each kind of
    // array base. The array has four elements.
    arrayLow_ = int(rng_.Between(-2, 2));
    for (int i = arrayLow_; i <= arrayLow_ + 3; ++i) Init(g, "ar1[" + std::to_string(i) + "]");
    for (int i = 0; i <= 1; ++i)
      for (int j = 1; j <= 3; ++j) Init(g, "mr1[" + std::to_string(i) + "," + std::to_string(j) + "]");
    // Only the real fields get a value and a cell. The integer field fi is not used by any
    // generated expression.
    for (const char* f : {"fx", "fy"}) Init(g, std::string("rr1.") + f);
    for (int i = 1; i <= 2; ++i)
      for (const char* f : {"fx", "fy"}) Init(g, "ra1[" + std::to_string(i) + "]." + f);

    for (int n = 1; n <= 2; ++n) {
      RealRoutine r;
      const std::string k = std::to_string(n);
      r.name = "p" + k;
      // The copy has to come after every global is in g; a global added later would be unknown
      // inside the procedure.
      r.env = g;
      r.valueParam = "vr" + k;
      r.varParam = "wr" + k;
      r.intParam = "vi" + k;
      r.valueWord = RandomInit().word;
      r.referent = globals_[rng_.Below(globals_.size())].name;
      // Load gives the signed number that the call pushes; the cell below keeps the same value as
      // 16 bits.
      r.intValue = Load(IntType::Integer, RandomInteger(IntType::Integer), 16);
      AddReal(r.env, r.valueParam, r.valueWord, "value parameter");
      // The parameter's cell holds a copy of the referent's word. That stays right because the
      // generated statements store only into the v targets, so the referent keeps its initial
      // value.
      AddReal(r.env, r.varParam, g.at(r.referent).stored, "var parameter -> " + r.referent);
      r.env[r.intParam] = RealCell{false, IntType::Integer, uint32_t(r.intValue) & 0xffffu, "value parameter"};
      for (int l = 1; l <= 2; ++l) {
        // Locals are numbered across the procedures: lr1 and lr2 in p1, lr3 and lr4 in p2.
        RealScalar s{"lr" + std::to_string(2 * n + l - 2), RandomInit()};
        AddReal(r.env, s.name, s.init.word, "local");
        r.locals.push_back(s);
      }
      r.intLocal = IntScalar{"li" + k, IntType::Integer, RandomInteger(IntType::Integer)};
      r.env[r.intLocal.name] = RealCell{false, IntType::Integer, r.intLocal.stored, "local"};
      program_.scopes[r.name] = r.env;
      routines_.push_back(std::move(r));
    }
  }

  void Init(RealEnvironment& g, const std::string& key) {
    // The key serves both as the cell's name and as the left side of an assignment, so it has to
    // be spelled with constant indices, as in ar1[0] or ra1[1].fx.
    const RealInit v = RandomInit();
    AddReal(g, key, v.word);
    inits_.push_back(key + " := " + v.text + ";");
  }

  // ---- expressions ----

  const RealEnvironment& Env() const { return program_.scopes.at(scope_); }

  // The integer scalars in scope that an index may use (16 bits wide or
  // narrower), the one of three with the smallest value.
  std::string IndexScalar(int64_t& value) {
    std::vector<std::string> names = {"gi1", "gw1", "gb1", "gs1"};
    if (routine_ < routines_.size())
      names.insert(names.end(), {routines_[routine_].intParam, routines_[routine_].intLocal.name});
    std::string best;
    for (int i = 0; i < 3; ++i) {
      const std::string& s = names[rng_.Below(names.size())];
      const RealCell& c = Env().at(s);
      const int64_t v = Load(c.type, c.stored, 16);
      // Closeness to zero decides, not the signed value. The caller's value is not read before the
      // first candidate has replaced it.
      if (best.empty() || std::abs(v) < std::abs(value)) best = s, value = v;
    }
    return best;
  }

  std::string IndexItem(int lo, int hi) {
    // The element is chosen first and the offset then worked out from the scalar's known value.
    // For element 1, a gi1 of -3 gives gi1+4 and a gi1 of 5 gives gi1-4. The index is thus in
    // range at run time, provided the scalar still has its initial value.
    const int64_t want = rng_.Between(lo, hi);
    if (rng_.Percent(50)) return std::to_string(want);
    int64_t v = 0;
    const std::string s = IndexScalar(v);
    const int64_t k = want - v;
    if (k == 0 && rng_.Percent(50)) return s;
    return k >= 0 ? s + "+" + std::to_string(k) : s + "-" + std::to_string(-k);
  }

  RealNodePtr RealDesignator() {
    const int pick = int(rng_.Below(100));
    if (pick < 15) return MakeRealOperand("ar1[" + IndexItem(arrayLow_, arrayLow_ + 3) + "]");
    if (pick < 22) return MakeRealOperand("mr1[" + IndexItem(0, 1) + "," + IndexItem(1, 3) + "]");
    if (pick < 30) return MakeRealOperand(std::string("rr1.") + (rng_.Percent(50) ? "fx" : "fy"));
    if (pick < 36)
      return MakeRealOperand("ra1[" + IndexItem(1, 2) + "]." + (rng_.Percent(50) ? "fx" : "fy"));
    // Inside a procedure its own parameters and locals are preferred, but the global scalars
    // remain possible.
    if (routine_ < routines_.size() && rng_.Percent(60)) {
      const RealRoutine& r = routines_[routine_];
      const std::string own[] = {r.valueParam, r.varParam, r.locals[0].name, r.locals[1].name};
      return MakeRealOperand(own[rng_.Below(4)]);
    }
    return MakeRealOperand(realScalars_[rng_.Below(realScalars_.size())]);
  }

  RealNodePtr IntegerDesignator() {
    if (routine_ < routines_.size() && rng_.Percent(40))
      return MakeRealOperand(rng_.Percent(50) ? routines_[routine_].intParam : routines_[routine_].intLocal.name);
    return MakeRealOperand(ints_[rng_.Below(ints_.size())].name);
  }

  RealNodePtr Leaf() {
    const int pick = int(rng_.Below(100));
    RealNodePtr n;
    if (pick < 45) n = RealDesignator();
    else if (pick < 57) n = IntegerDesignator();
    else if (pick < 92) n = MakeLiteral(RandomLiteral());
    else n = MakePattern(RandomWord());
    // A negated leaf returns before the bracket draw, so it is not bracketed itself.
    if (rng_.Percent(12)) return MakeRealNegate(std::move(n));
    n->bracketed = rng_.Percent(3);
    return n;
  }

  RealOp RandomOperator() {
    struct Weight { RealOp op; int weight; };
    static constexpr Weight kWeights[] = {{RealOp::Add, 10}, {RealOp::Sub, 10}, {RealOp::Mul, 9},
                                          {RealOp::Div, 6},  {RealOp::Ge, 1},   {RealOp::Le, 1},
                                          {RealOp::Ne, 1},   {RealOp::Eq, 1},   {RealOp::Gt, 1},
                                          {RealOp::Lt, 1}};
    int total = 0;
    for (const Weight& w : kWeights) total += w.weight;
    // The weights add up to 41, so r is 0 to 40. For r = 25, Add and Sub take off 10 each, and the
    // remaining 5 is below 9, which picks Mul.
    int r = int(rng_.Below(uint64_t(total)));
    for (const Weight& w : kWeights) {
      if (r < w.weight) return w.op;
      r -= w.weight;
    }
    return RealOp::Add;
  }

  // Evaluates in the scope of the current statement, so scope_ has to be set before any tree is
  // built.
  bool Valid(const RealNode& n) const { return EvaluateReal(n, Env()).ok; }

  // Keeps the left operand and draws a new right one up to six times until the model accepts the
  // node, for example when a divisor came out as zero. Checking at each node repairs a small part
  // instead of discarding the whole tree.
  RealNodePtr BinaryNode(int depth) {
    const RealOp op = RandomOperator();
    RealNodePtr left = Expr(depth - 1);
    for (int attempt = 0; attempt < 6; ++attempt) {
      // The left operand is cloned because the node takes ownership and a failed attempt is thrown
      // away with it.
      RealNodePtr n = MakeRealBinary(op, Clone(*left), Expr(depth - 1));
      if (Valid(*n)) {
        n->bracketed = rng_.Percent(8);
        return n;
      }
    }
    // A divisor of 2 cannot be zero. This node is not checked here; MakeStatement evaluates the
    // whole tree later.
    return MakeRealBinary(op, std::move(left), MakeLiteral("2"));
  }

  RealOp RandomComparison() {
    static constexpr RealOp kComparisons[] = {RealOp::Ge, RealOp::Le, RealOp::Ne,
                                              RealOp::Eq, RealOp::Gt, RealOp::Lt};
    return kComparisons[rng_.Below(6)];
  }

  // One operand of a comparison of integers: an integer designator, an
  // integer literal (with a sign), trunc or round.
  RealNodePtr IntegerSide(int depth) {
    const int pick = int(rng_.Below(100));
    if (pick < 50) return IntegerDesignator();
    if (pick < 80) {
      // Values at the edges of the 8-bit and 16-bit ranges, signed and unsigned, and one beyond 16
      // bits, so that comparisons have to cope with operands of different widths.
      static const char* kEdges[] = {"0", "1", "127", "128", "255", "32767", "32768", "65535", "100000"};
      RealNodePtr n = MakeLiteral(rng_.Percent(50) ? std::to_string(rng_.Between(0, 20)) : kEdges[rng_.Below(9)]);
      return rng_.Percent(30) ? MakeRealNegate(std::move(n)) : std::move(n);
    }
    return MakeConversion(rng_.Percent(50) ? RealNode::Kind::Trunc : RealNode::Kind::Round, Expr(depth));
  }

  // A comparison: of reals (or reals and integers), of integers only, or
  // of an operand with itself (equal values).
  RealNodePtr Comparison(int depth) {
    const int pick = int(rng_.Below(100));
    RealNodePtr n;
    if (pick < 35) {
      n = MakeRealBinary(RandomComparison(), IntegerSide(depth - 1), IntegerSide(depth - 1));
    } else if (pick < 45) {
      RealNodePtr side = rng_.Percent(50) ? RealDesignator() : IntegerDesignator();
      // The copy is made before side is moved away, and both operands therefore name the same
      // cell.
      RealNodePtr same = Clone(*side);
      n = MakeRealBinary(RandomComparison(), std::move(same), std::move(side));
    } else {
      n = MakeRealBinary(RandomComparison(), Expr(depth - 1), Expr(depth - 1));
    }
    return Valid(*n) ? std::move(n) : MakeRealBinary(RandomComparison(), RealDesignator(), MakeLiteral("2"));
  }

  // Comparisons joined by and, or and xor (each join's operands truth
  // values), nested; with booleans, the boolean globals among them.
  RealNodePtr Join(int depth, bool booleans = false) {
    static constexpr RealOp kJoins[] = {RealOp::And, RealOp::Or, RealOp::Xor};
    auto truth = [&] {
      if (booleans && rng_.Percent(30)) return MakeRealOperand(booleans_[rng_.Below(booleans_.size())].first);
      // Each nested join lowers the depth, so the nesting ends. At depth 1 the comparison's
      // operands are built with a depth of zero or less, which makes Expr return leaves.
      return depth > 1 && rng_.Percent(30) ? Join(depth - 1, booleans) : Comparison(depth - 1);
    };
    RealNodePtr left = truth();
    RealNodePtr n = MakeRealBinary(kJoins[rng_.Below(3)], std::move(left), truth());
    n->bracketed = rng_.Percent(8);
    return n;
  }

  RealNodePtr Expr(int depth) {
    // Ends the recursion: the paths below reach Expr again only with a smaller depth.
    if (depth <= 0 || rng_.Percent(20)) return Leaf();
    const int pick = int(rng_.Below(100));
    if (pick < 4) return Join(depth);
    if (pick < 5)
      return MakeConversion(rng_.Percent(50) ? RealNode::Kind::Trunc : RealNode::Kind::Round, Expr(depth - 1));
    if (pick < 9) return MakeConversion(RealNode::Kind::Call, Expr(depth - 1));
    // BinaryNode gets the full depth because it lowers it for its own operands.
    if (pick < 11) return MakeRealNegate(BinaryNode(depth));
    return BinaryNode(depth);
  }

  RealStatement MakeStatement(const std::string& target, bool real, IntType type, bool boolean,
                              const std::string& scope, size_t routine) {
    // Designators, index offsets and Valid all read these two fields, so they are set before the
    // first tree is drawn.
    scope_ = scope;
    routine_ = routine;
    RealPrinter printer(rng_);
    for (int attempt = 0;; ++attempt) {
      const int depth = int(rng_.Between(1, 4));
      const bool join = boolean || rng_.Percent(15);
      RealNodePtr tree = boolean ? Join(depth, true) : join ? Join(depth) : rng_.Percent(5) ? Leaf() : Expr(depth);
      // An integer target cannot take a real value, so the expression is wrapped in trunc or
      // round. A join is left alone, because its truth value is stored as it is.
      if (!real && !join)
        tree = MakeConversion(rng_.Percent(50) ? RealNode::Kind::Trunc : RealNode::Kind::Round, std::move(tree));
      int need = 0;
      const std::string text = printer.Top(*tree, need);
      RealEvaluation ev = EvaluateReal(*tree, Env(), !real, boolean);
      // A tree that is too long, needs too many registers or fails to evaluate is replaced by a
      // fresh one, for up to 200 retries. After that a failed evaluation ends in the throw below.
      if ((text.size() > kMaxLength || need > kMaxRegisters || !ev.ok) && attempt < 200) continue;
      std::string error;
      // The text is parsed and evaluated again, and structure, word and value are compared with
      // the tree. A missing bracket in the printer thus stops the generator instead of yielding a
      // wrong expectation.
      RealNodePtr back = ParseReal(text, error);
      const RealEvaluation read = back ? EvaluateReal(*back, Env(), !real, boolean) : RealEvaluation{};
      if (!ev.ok || !back || Canonical(*back) != Canonical(*tree) || !read.ok || read.word != ev.word ||
          read.value != ev.value)
        throw std::logic_error("generated expression " + text + " breaks a promise: " +
                               (!ev.ok    ? ev.error
                                : !back   ? error
                                : !read.ok ? read.error
                                           : "it reads as " + Canonical(*back) + ", not as " + Canonical(*tree)));
      RealStatement s;
      s.target = target;
      s.real = real;
      s.type = type;
      s.boolean = boolean;
      s.scope = scope;
      s.tree = std::move(tree);
      s.text = text;
      s.expected = std::move(read);
      return s;
    }
  }

  // ---- the program text ----

  void WriteSource() {
    std::ostringstream o;
    o << "{ Real expressions of the differential test, written by expr_gen --kind real (seed " << seed_
      << ", program " << index_ << ");\n"
      << "  the expected values are those of the host model.\n";
    // The expectations stand inside the program's opening comment. A boolean target is listed
    // under the name of its stored type, shortint, though it is declared as boolean further down.
    for (const RealStatement& s : program_.statements)
      o << "  exec: expect " << s.target << " : " << (s.real ? "real" : Facts(s.type).name) << " = "
        << Expected(s) << "\n";
    o << "}\n";
    o << "program '" << program_.name << "';\n";
    o << "type\n  rec = record\n    fx : real;\n    fi : integer;\n    fy : real;\n  end;\n";
    o << "const\n";
    for (const RealScalar& k : constants_) o << "  " << k.name << " : real = " << k.init.text << ";\n";
    o << "var\n";
    for (const RealScalar& s : globals_) o << "  " << s.name << " : real;\n";
    for (const IntScalar& s : ints_) o << "  " << s.name << " : " << Facts(s.type).name << ";\n";
    o << "  ar1 : array[" << arrayLow_ << ".." << arrayLow_ + 3 << "] of real;\n";
    o << "  mr1 : array[0..1, 1..3] of real;\n  rr1 : rec;\n  ra1 : array[1..2] of rec;\n";
    for (const auto& [name, value] : booleans_) o << "  " << name << " : boolean;\n";
    for (const RealStatement& s : program_.statements)
      o << "  " << s.target << " : " << (s.real ? "real" : s.boolean ? "boolean" : Facts(s.type).name) << ";\n";
    o << "\n" << kRealFunctionSource;
    for (const RealRoutine& r : routines_) {
      o << "\nprocedure " << r.name << "(" << r.valueParam << " : real; var " << r.varParam << " : real; "
        << r.intParam << " : integer);\nvar\n";
      for (const RealScalar& l : r.locals) o << "  " << l.name << " : real;\n";
      o << "  " << r.intLocal.name << " : integer;\nbegin\n";
      // The locals are assigned before the procedure's statements, since the model evaluated those
      // with these values already in place.
      for (const RealScalar& l : r.locals) o << "  " << l.name << " := " << l.init.text << ";\n";
      o << "  " << r.intLocal.name << " := " << Load(IntType::Integer, r.intLocal.stored, 16) << ";\n";
      for (size_t i : r.statements) {
        const RealStatement& s = program_.statements[i];
        o << "  " << s.target << " := " << s.text << ";\n";
      }
      o << "end;\n";
    }
    o << "\nbegin\n";
    // All globals are set before the calls, because the procedures' expressions read them,
    // directly or through the var parameter.
    for (const RealScalar& s : globals_) o << "  " << s.name << " := " << s.init.text << ";\n";
    for (const IntScalar& s : ints_)
      o << "  " << s.name << " := " << Show(Load(s.type, s.stored, Facts(s.type).bits), s.type) << ";\n";
    for (const auto& [name, value] : booleans_) o << "  " << name << " := " << (value ? "true" : "false") << ";\n";
    for (const std::string& line : inits_) o << "  " << line << "\n";
    // The calls: the real argument pushed as its word, the var parameter's
    // address, the integer as a word.
    o << "  asm\n";
    // The pushes follow the order of the parameter list: real value, address of the referent,
    // integer. Changing the procedure heading means changing this sequence as well.
    for (const RealRoutine& r : routines_)
      o << "    move.l #" << Hex8(r.valueWord) << ",-(a6)\n"
        << "    lea 0+" << r.referent << "-_comment(a4),a0\n    move.l a0,-(a6)\n"
        << "    move.w #" << r.intValue << ",-(a6)\n    bsr _" << r.name << "\n";
    o << "  end;\n";
    // These run after the calls. Their expected values still hold, as the procedures' statements
    // write only to their own v targets.
    for (const RealStatement& s : program_.statements)
      if (s.scope == "main") o << "  " << s.target << " := " << s.text << ";\n";
    o << "end.\n";
    program_.source = o.str();
  }

  Random rng_;
  uint64_t seed_;
  int index_;
  RealProgram program_;
  std::vector<RealScalar> globals_, constants_;
  std::vector<std::string> realScalars_;
  std::vector<IntScalar> ints_;
  std::vector<std::pair<std::string, bool>> booleans_;  // the boolean globals and their values
  int arrayLow_ = 1;
  std::vector<RealRoutine> routines_;
  std::vector<std::string> inits_;
  // The statement being generated.
  std::string scope_ = "main";
  // Index into routines_, or its size for the main program. MakeStatement sets it together with
  // scope_.
  size_t routine_ = 0;
};

std::string ShowCell(const RealCell& c) {
  if (c.real) return ShowWord(c.stored);
  return Show(Load(c.type, c.stored, Facts(c.type).bits), c.type);
}

}  // namespace

RealProgram GenerateRealProgram(uint64_t seed, int index, int statements) {
  // A fresh builder for each program makes it depend only on seed, index and statement count, so
  // one program of a run can be made again alone if the count is the same.
  return RealBuilder(seed, index).Build(statements);
}

std::vector<RealProgram> GenerateRealRun(uint64_t seed, int count, int perProgram) {
  std::vector<RealProgram> programs;
  for (int index = 0; count > 0; ++index) {
    // With count 10 and perProgram 4 the programs get 4, 4 and 2 statements. perProgram has to be
    // at least 1, since count falls by n each round; a count of zero or less gives an empty run.
    const int n = std::min(count, perProgram);
    programs.push_back(GenerateRealProgram(seed, index, n));
    count -= n;
  }
  return programs;
}

std::string Expected(const RealStatement& s) {
  if (s.real) return ShowWord(s.expected.word);
  return Show(s.expected.value, s.type);
}

std::string RealManifestLines(const RealProgram& p) {
  std::string out;
  for (const RealStatement& s : p.statements) {
    std::string operands;
    for (const RealUse& u : s.expected.uses) {
      if (!operands.empty()) operands += "; ";
      operands += u.written;
      // The resolved cell is added only when it differs from the written form: with gi1 at -3,
      // ar1[gi1+4] is followed by "= ar1[1]".
      if (u.key != u.written) operands += " = " + u.key;
      operands += std::string(" : ") + (u.cell.real ? "real" : u.cell.boolean ? "boolean" : Facts(u.cell.type).name) +
                  " = " + ShowCell(u.cell);
      if (!u.cell.note.empty()) operands += " (" + u.cell.note + ")";
    }
    // Seven columns separated by tabs. Operands are joined by semicolons within the last one,
    // which reads "none" for an expression of constants alone.
    out += p.name + "\t" + s.target + "\t" + (s.real ? "real" : s.boolean ? "boolean" : Facts(s.type).name) +
           "\t" + Expected(s) +
           "\t" + s.scope + "\t" + s.text + "\t" + (operands.empty() ? "none" : operands) + "\n";
  }
  return out;
}

bool WriteRealRun(const std::vector<RealProgram>& programs, const std::string& dir, std::string& error) {
  std::vector<ProgramFile> files;
  for (const RealProgram& p : programs) files.push_back({p.name, p.source, RealManifestLines(p)});
  return WriteProgramFiles(files, dir, error);
}

}  // namespace kvdiff
