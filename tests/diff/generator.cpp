// The generator of the differential expression test (see generator.h):
// the declarations and operand values of a program, random expression
// trees that keep the generator's promises, their printing with brackets
// and blanks, the program text and the manifest.
#include "generator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kvdiff {
namespace {

// Longest expression written: the statement, with its target, must stay
// well inside the 255 characters of one kv statement.
constexpr size_t kMaxLength = 150;
// Registers an expression may need at most when compiled by rewriting
// (brackets and computed indices first, each holding its result).
constexpr int kMaxRegisters = 8;
// Operator levels grow from tight to loose. Print treats this level specially: two operators of
// level 8 side by side are bracketed on either side, so they never stand in a bare chain.
constexpr int kLoosest = 8;

// A 32-bit type gets its mask spelled out because shifting a 32-bit 1 by 32 is undefined in C++.
// The narrower widths take the formula: 16 bits give 0x10000 - 1 = 0xffff.
uint32_t StorageMask(IntType t) {
  const int bits = Facts(t).bits;
  return bits == 32 ? 0xffffffffu : (1u << bits) - 1;
}

// The letter that names a type in the operands' names: gi1, qc1, fl1, ...
const std::pair<IntType, char> kLetters[] = {
    {IntType::Integer, 'i'}, {IntType::Word, 'w'},     {IntType::Byte, 'b'},
    {IntType::Char, 'c'},    {IntType::Shortint, 's'}, {IntType::Longint, 'l'},
    {IntType::Dword, 'd'},
};

// A type that is missing from kLetters falls back to 'i', so a new type needs its own letter
// there, or its operands would share names with the integer ones.
char Letter(IntType t) {
  for (const auto& [type, letter] : kLetters)
    if (type == t) return letter;
  return 'i';
}

// Digits come out lowest first and are inserted at the front: 0x1f yields 'f', then '1' before it.
// The loop tests at its end so that 0 gives "0" and not an empty string.
std::string Hex(uint64_t v) {
  const char* digits = "0123456789abcdef";
  std::string s;
  do {
    s.insert(s.begin(), digits[v % 16]);
    v /= 16;
  } while (v);
  return s;
}

// A stored value as the source writes it in an assignment, a typed
// constant or an argument push: word, byte and char unsigned, dword in
// hexadecimal from 2^31 on, the others signed.
std::string Literal(IntType t, uint32_t stored) {
  // Bits above the type's width are dropped first, so callers may pass a wider pattern. For a
  // dword, 2147483647 stays decimal and the next value becomes $80000000.
  const uint32_t pattern = stored & StorageMask(t);
  switch (t) {
    case IntType::Word:
    case IntType::Byte:
    case IntType::Char: return std::to_string(pattern);
    case IntType::Dword: return pattern < 0x80000000u ? std::to_string(pattern) : "$" + Hex(pattern);
    default: return std::to_string(Load(t, pattern, Facts(t).bits));
  }
}

// The value of an operand cell as the manifest shows it.
std::string ShowCell(const Cell& c) {
  return Show(Load(c.type, c.stored, Facts(c.type).bits), c.type);
}

// A named variable or typed constant with its initial value, held as a bit pattern cut to the
// type's width and not as a signed number.
struct Scalar {
  std::string name;
  IntType type;
  uint32_t stored;
};

struct Field {
  std::string name;
  IntType type;
};

// Each pair in bounds is one dimension, lowest and highest index, both included. When records is
// true, element is only a placeholder: selection, declaration and cell creation test records
// first.
struct ArrayDecl {
  std::string name;
  IntType element = IntType::Integer;
  bool records = false;  // an array of the record type
  std::vector<std::pair<int, int>> bounds;
};

// For a var parameter, value repeats the referent's initial value so that the model can compute
// with it; the call itself pushes the address of the referent instead.
struct Param {
  std::string name;
  IntType type;
  bool byReference;
  uint32_t value;         // a value parameter's argument
  std::string referent;   // the global a var parameter is given
};

// What one procedure declares and what its statements may read. The statements are kept as indices
// into program_.statements, which stay valid while that vector grows and reallocates.
struct Routine {
  std::string name;
  std::vector<Param> params;
  std::vector<Scalar> locals;
  Environment env;                    // globals, parameters and locals
  std::vector<std::string> scalars;   // the scalar names in scope
  std::vector<size_t> statements;
};

// Prints a tree with the brackets it needs, the redundant ones it asks for
// and random blanks, and bounds the registers a rewriting compiler needs.
class Printer {
 public:
  explicit Printer(Random& rng) : rng_(rng) {}

  // Prints a whole expression, or one index inside square brackets, on a fresh level. The parent
  // level passed lies above the loosest operator, so the root gets brackets only if its own flag
  // asks for them.
  std::string Top(const Node& n, int& need) {
    Level lv;
    std::string t = Print(n, kLoosest + 1, false, lv);
    need = lv.Need();
    return t;
  }

 private:
  // One bracket level: its bracket groups and computed indices, in the
  // order a rewriting compiler compiles them (brackets, then indices), each
  // holding a register when its result is no constant, and its operations,
  // each of which may hold a result while the others are done.
  struct Level {
    // Each pair is the registers needed to compute the item, and whether its result then occupies
    // one while the rest of the level is done.
    std::vector<std::pair<int, bool>> groups, indices;
    int operations = 0;
    // An item is computed while the results of the earlier ones are still held, so its cost is
    // held + need. For groups (3, true) and (5, true) with one operation the peaks are 3 and 1 + 5
    // = 6, the closing sum is 2 + 1 + 2 = 5, and the level needs 6.
    int Need() const {
      int peak = 0, held = 0;
      for (const auto* list : {&groups, &indices})
        for (const auto& [need, holds] : *list) {
          peak = std::max(peak, held + need);
          held += holds ? 1 : 0;
        }
      return std::max(peak, held + operations + 2);
    }
  };

  std::string Blank(int percent) { return rng_.Percent(percent) ? " " : ""; }

  // A subtree that folds to a constant can be written into the instruction that uses it, so the
  // register count does not let it hold one.
  static bool IsConstant(const Node& n) { return FoldedValue(n).has_value(); }

  // Opens a new level for the bracketed part and reports only its total to the outer one. It calls
  // Bare, not Print, because Print would see the same bracketed flag again and recurse without
  // end.
  std::string Group(const Node& n, Level& lv) {
    Level inner;
    std::string t = Bare(n, inner);
    lv.groups.push_back({inner.Need(), !IsConstant(n)});
    return "(" + Blank(12) + t + Blank(12) + ")";
  }

  std::string Print(const Node& n, int parentLevel, bool isRight, Level& lv) {
    // Brackets are needed where the text would otherwise regroup. Operators of one level read from
    // left to right, so a - (b - c) must keep its brackets as a right child, while (a - b) - c can
    // drop them as a left child unless the level is kLoosest.
    const bool needed =
        n.kind == Node::Kind::Binary &&
        (Facts(n.op).level > parentLevel ||
         (Facts(n.op).level == parentLevel && (isRight || parentLevel == kLoosest)));
    if (n.bracketed || needed) return Group(n, lv);
    return Bare(n, lv);
  }

  std::string Bare(const Node& n, Level& lv) {
    switch (n.kind) {
      case Node::Kind::Constant:
        return Canonical(n);
      case Node::Kind::Operand: {
        std::string t = n.name;
        // A selector is a field access when its field name is set and an index list otherwise;
        // they are printed in the order of access, as in ar1[0].fi1.
        for (const Selector& s : n.selectors) {
          if (!s.field.empty()) {
            t += "." + s.field;
            continue;
          }
          // The indices of one list are counted from left to right, each non-constant one holding
          // a register for the next. Two computed indices needing 2 and 3 give max(2, 1 + 3) = 4.
          int need = 0, held = 0;
          t += "[";
          for (size_t i = 0; i < s.indices.size(); ++i) {
            if (i) t += "," + Blank(30);
            int itemNeed = 0;
            t += Top(*s.indices[i], itemNeed);
            need = std::max(need, held + itemNeed);
            if (!IsConstant(*s.indices[i])) ++held;
          }
          t += "]";
          // The whole list counts as one item of the enclosing level, since its indices combine
          // into a single offset. A list of constants holds nothing afterwards.
          lv.indices.push_back({std::max(need, held + 1), held > 0});
        }
        return t;
      }
      case Node::Kind::Negate:
        // A plain operand follows the minus directly, and its computed indices count on the
        // current level. Anything else goes through Group, so that the minus covers the whole
        // subtree, as in -(a + b), and not just its first operand.
        if (n.left->kind == Node::Kind::Operand && !n.left->bracketed)
          return "-" + Blank(4) + Bare(*n.left, lv);
        return "-" + Blank(4) + Group(*n.left, lv);
      case Node::Kind::Binary: {
        const OpFacts& f = Facts(n.op);
        // Children printed without brackets share this level, so a + b * c counts two operations
        // here, while a bracketed child counts its own on the inner level.
        ++lv.operations;
        // An operator written as a word needs a blank on both sides, or it would run together with
        // the names next to it. For a symbol the blanks are optional.
        std::string op = f.word ? Blank(8) + " " + f.text + " " + Blank(8)
                                : Blank(35) + f.text + Blank(35);
        return Print(*n.left, f.level, false, lv) + op + Print(*n.right, f.level, true, lv);
      }
    }
    return "";
  }

  // The Builder's own generator, by reference: the blanks printed here advance the same sequence
  // that shapes the trees, so a change in printing also changes the statements that follow.
  Random& rng_;
};

// Builds one program and is then used up: the declaration lists only grow, and Build moves the
// finished program out. Declare fills the operand cells, MakeStatement draws expressions over
// them, and WriteSource turns both into text.
class Builder {
 public:
  // Seed and index both enter the starting state, so the programs of one run differ from each
  // other. The arithmetic is unsigned and wraps by design.
  Builder(uint64_t seed, int index)
      : rng_(seed * uint64_t{0x9e3779b97f4a7c15} +
             static_cast<uint64_t>(index) * uint64_t{0xbf58476d1ce4e5b9} + 1),
        seed_(seed), index_(index) {}

  // The order matters: statements can only pick operands that Declare has made, and WriteSource
  // lists the expected value of every statement ahead of the code.
  Program Build(int count) {
    program_.name = "e" + std::to_string(seed_) + "_" + std::to_string(index_);
    Declare();
    // The first quarter of the statements stand in the first procedure,
    // the second quarter in the second, the rest in the main program.
    const int perRoutine = std::max(1, count / 4);
    // With count 10 each procedure gets 10 / 4 = 2 statements and the main program the other 6.
    // With fewer than 4, the minimum of 1 fills the first procedure, then the second, then the
    // main program.
    for (int i = 0; i < count; ++i) {
      const size_t r = size_t(i / perRoutine);
      const IntType t = AllTypes()[rng_.Below(AllTypes().size())].type;
      const std::string target = "v" + std::to_string(i + 1);
      if (r < routines_.size()) {
        // The size before the push is the index the new statement will have, so this line must
        // come before the push_back.
        routines_[r].statements.push_back(program_.statements.size());
        program_.statements.push_back(
            MakeStatement(target, t, routines_[r].name, routines_[r].env, routines_[r].scalars));
      } else {
        program_.statements.push_back(
            MakeStatement(target, t, "main", program_.scopes["main"], globalScalars_));
      }
    }
    for (const Routine& r : routines_) program_.scopes[r.name] = r.env;
    WriteSource();
    return std::move(program_);
  }

 private:
  // ---- declarations and values ----

  uint32_t RandomValue(IntType t) {
    const int bits = Facts(t).bits;
    // One draw picks the band: small values, which keep many results readable, values at the edges
    // of the ranges, where wrapping and sign errors show, or the type's full range.
    const int pick = int(rng_.Below(100));
    int64_t v = 0;
    if (t == IntType::Byte || t == IntType::Char) {
      static constexpr int64_t kEdges[] = {0, 1, 127, 128, 254, 255};
      v = pick < 40 ? rng_.Between(0, 20) : pick < 60 ? kEdges[rng_.Below(6)] : rng_.Between(0, 255);
    } else if (bits == 8) {
      static constexpr int64_t kEdges[] = {-128, -127, -1, 0, 1, 127};
      v = pick < 40 ? rng_.Between(-20, 20) : pick < 60 ? kEdges[rng_.Below(6)]
                                                        : rng_.Between(-128, 127);
    } else if (bits == 16) {
      // Word shares this branch with the signed 16-bit types. Its negative picks become large
      // values through the mask on return: -1 is stored as 0xffff, which a word reads as 65535.
      static constexpr int64_t kEdges[] = {-32768, -32767, -256, -1, 0, 1, 255, 256, 32767};
      v = pick < 35   ? rng_.Between(-50, 50)
          : pick < 50 ? rng_.Between(-1000, 1000)
          : pick < 70 ? kEdges[rng_.Below(9)]
                      : rng_.Between(-32768, 32767);
    } else {
      static constexpr int64_t kEdges[] = {-2147483648LL, -2147483647LL, -65536, -32768, -1, 0,
                                           1, 32767, 32768, 65535, 65536, 2147483647LL};
      v = pick < 30   ? rng_.Between(-50, 50)
          : pick < 45 ? rng_.Between(-100000, 100000)
          : pick < 65 ? kEdges[rng_.Below(12)]
                      : rng_.Between(-2147483648LL, 2147483647LL);
    }
    // Conversion to unsigned works modulo a power of two, so a negative value keeps its two's
    // complement bits: -128 in a shortint is stored as 0x80.
    return uint32_t(uint64_t(v)) & StorageMask(t);
  }

  void AddCell(Environment& env, const std::string& key, IntType t, uint32_t stored,
               const std::string& note = "") {
    env[key] = Cell{t, stored, note};
  }

  // Makes each operand once in three forms: the cell the model reads, the declaration data, and,
  // for the global variables, the assignment that gives it its value at run time. The same stored
  // value must go to all of them, or the expected results would not match the program.
  void Declare() {
    Environment& g = program_.scopes["main"];
    for (const TypeFacts& f : AllTypes()) {
      // Two globals of every type also ensure that a var parameter of whatever type is drawn later
      // finds a variable to refer to.
      for (int n = 1; n <= 2; ++n) {
        Scalar s{std::string("g") + Letter(f.type) + std::to_string(n), f.type, RandomValue(f.type)};
        AddCell(g, s.name, s.type, s.stored);
        globalScalars_.push_back(s.name);
        globals_.push_back(s);
      }
      // Typed constants enter the expression scope but not globals_, so they get no assignment in
      // the main program and no var parameter is bound to one.
      Scalar k{std::string("k") + Letter(f.type) + "1", f.type, RandomValue(f.type)};
      AddCell(g, k.name, k.type, k.stored, "typed constant");
      globalScalars_.push_back(k.name);
      constants_.push_back(k);
    }
    // One-dimensional arrays, one of each type.
    for (const TypeFacts& f : AllTypes()) {
      // The lower bound may be negative and the upper one lies 1 to 4 above it, so an array has 2
      // to 5 elements and the index range often does not start at 0.
      const int lo = int(rng_.Between(-3, 3));
      arrays_.push_back({std::string("q") + Letter(f.type) + "1", f.type, false,
                         {{lo, lo + int(rng_.Between(1, 4))}}});
    }
    // Two two-dimensional arrays of random types.
    for (int n = 1; n <= 2; ++n) {
      const IntType t = AllTypes()[rng_.Below(AllTypes().size())].type;
      const int lo1 = int(rng_.Between(-1, 2)), lo2 = int(rng_.Between(-1, 2));
      // The number keeps the two names apart when both arrays draw the same type, for example mw1
      // and mw2.
      arrays_.push_back({std::string("m") + Letter(t) + std::to_string(n), t, false,
                         {{lo1, lo1 + int(rng_.Between(1, 2))}, {lo2, lo2 + int(rng_.Between(1, 3))}}});
    }
    // The record type: a field of each type, in a random order.
    for (const TypeFacts& f : AllTypes()) fields_.push_back({std::string("f") + Letter(f.type) + "1", f.type});
    // A Fisher-Yates shuffle: from the end down, each position is swapped with a random one at or
    // before it. The mixed order varies which fields follow byte-sized ones in the record.
    for (size_t i = fields_.size(); i > 1; --i) std::swap(fields_[i - 1], fields_[rng_.Below(i)]);
    const int rlo = int(rng_.Between(-1, 1));
    // This must stay the last array added, because Designator takes arrays_.back() as the array of
    // records.
    arrays_.push_back({"ar1", IntType::Integer, true, {{rlo, rlo + int(rng_.Between(1, 2))}}});

    // The cells and the main program's initial assignments.
    for (const Scalar& s : globals_) inits_.push_back(s.name + " := " + Literal(s.type, s.stored) + ";");
    for (const ArrayDecl& a : arrays_) {
      for (const std::vector<int>& index : Indices(a)) {
        // The key has no blanks, as in mw1[-1,2], and serves twice: as the name of the cell in the
        // environment and as the target of the assignment.
        std::string key = a.name + "[";
        for (size_t i = 0; i < index.size(); ++i) key += (i ? "," : "") + std::to_string(index[i]);
        key += "]";
        if (!a.records) {
          const uint32_t v = RandomValue(a.element);
          AddCell(g, key, a.element, v);
          inits_.push_back(key + " := " + Literal(a.element, v) + ";");
          continue;
        }
        for (const Field& f : fields_) {
          const uint32_t v = RandomValue(f.type);
          AddCell(g, key + "." + f.name, f.type, v);
          inits_.push_back(key + "." + f.name + " := " + Literal(f.type, v) + ";");
        }
      }
    }
    for (const Field& f : fields_) {
      const uint32_t v = RandomValue(f.type);
      AddCell(g, "rr1." + f.name, f.type, v);
      inits_.push_back("rr1." + f.name + " := " + Literal(f.type, v) + ";");
    }

    // Two procedures: value parameters, var parameters and locals.
    int param = 0, local = 0;
    for (int n = 1; n <= 2; ++n) {
      Routine r;
      r.name = "p" + std::to_string(n);
      // The procedure's scope starts as a copy of the global one, so every global cell must be in
      // place by now; one added to g later would not be visible in the procedure.
      r.env = g;
      r.scalars = globalScalars_;
      const int values = int(rng_.Between(2, 4)), refs = int(rng_.Between(1, 2));
      for (int i = 0; i < values + refs; ++i) {
        const IntType t = AllTypes()[rng_.Below(AllTypes().size())].type;
        // The counters for x and y run on from the first procedure into the second, so no
        // parameter or local name occurs twice in the program.
        Param p{"x" + std::to_string(++param), t, false, RandomValue(t), ""};
        // The last refs parameters are always var parameters, and each of the others becomes one
        // 15 times in 100. The total stays values + refs, that is 3 to 6.
        if (i >= values || rng_.Percent(15)) {
          // A var parameter: the address of a global scalar of its type.
          std::vector<const Scalar*> same;
          for (const Scalar& s : globals_)
            if (s.type == t) same.push_back(&s);
          const Scalar& ref = *same[rng_.Below(same.size())];
          p.byReference = true;
          p.referent = ref.name;
          // The referent still has its initial value when the procedure runs: the assignments come
          // before the calls, and generated statements store only into their own v globals.
          p.value = ref.stored;
        }
        AddCell(r.env, p.name, t, p.value,
                p.byReference ? "var parameter -> " + p.referent : "value parameter");
        r.scalars.push_back(p.name);
        r.params.push_back(p);
      }
      const int locals = int(rng_.Between(1, 3));
      for (int i = 0; i < locals; ++i) {
        const IntType t = AllTypes()[rng_.Below(AllTypes().size())].type;
        Scalar s{"y" + std::to_string(++local), t, RandomValue(t)};
        AddCell(r.env, s.name, t, s.stored, "local");
        r.scalars.push_back(s.name);
        r.locals.push_back(s);
      }
      routines_.push_back(std::move(r));
    }
  }

  // Every index tuple of an array, first index slowest.
  static std::vector<std::vector<int>> Indices(const ArrayDecl& a) {
    // The list starts with one empty tuple, not empty, because each dimension extends the tuples
    // already there. Bounds 0..1 and 2..3 give (0), (1), and then (0,2), (0,3), (1,2), (1,3).
    std::vector<std::vector<int>> all{{}};
    for (const auto& [lo, hi] : a.bounds) {
      std::vector<std::vector<int>> next;
      for (const auto& prefix : all)
        for (int i = lo; i <= hi; ++i) {
          next.push_back(prefix);
          next.back().push_back(i);
        }
      all = std::move(next);
    }
    return all;
  }

  // ---- expressions ----

  // The scalars in scope that a target of that type allows.
  std::vector<std::string> AllowedScalars(IntType target) const {
    std::vector<std::string> out;
    // Scope and cells are those MakeStatement has set for the current statement. Every name in the
    // list must have a cell, since at() throws for a missing key.
    for (const std::string& s : *scalars_)
      if (Compatible(env_->at(s).type, target)) out.push_back(s);
    return out;
  }

  NodePtr Constant(int64_t v, bool mayUseRadix = true) {
    Radix radix = Radix::Decimal;
    const uint64_t magnitude = v < 0 ? uint64_t(-v) : uint64_t(v);
    const int pick = int(rng_.Below(100));
    // Binary is limited to magnitudes below 2^20, so such a constant has at most 20 digits and
    // does not use up the length allowed for the expression.
    if (mayUseRadix && pick < 28) radix = Radix::Hex;
    else if (mayUseRadix && pick < 40 && magnitude < (1u << 20)) radix = Radix::Binary;
    // Outside the signed 32-bit range the constant is written in hexadecimal even if the caller
    // asked for no radix: 4294967295 becomes a hex constant.
    if (radix == Radix::Decimal && (v > 2147483647LL || v < -2147483648LL)) radix = Radix::Hex;
    return MakeConstant(v, radix);
  }

  NodePtr RandomConstant() {
    static constexpr int64_t kEdges[] = {0,     1,     2,     100,   127,        128,
                                         255,   256,   1000,  10000, 32767,      32768,
                                         65535, 65536, 100000, 2147483647LL, 4294967295LL};
    const int pick = int(rng_.Below(100));
    int64_t v = pick < 35   ? rng_.Between(0, 16)
                : pick < 55 ? rng_.Between(17, 1000)
                : pick < 70 ? kEdges[rng_.Below(17)]
                : pick < 85 ? rng_.Between(0, 65535)
                            : rng_.Between(0, 4294967295LL);
    // One constant in four is negated, but only up to 2^31, so that the negative value still fits
    // a signed 32-bit number.
    if (rng_.Percent(25) && v <= 2147483648LL) v = -v;
    return Constant(v);
  }

  // An index in lo..hi: a constant, or a scalar plus or minus a constant.
  // An index is an integer expression whatever the target: its scalar is
  // one an integer target allows.
  NodePtr Index(int lo, int hi) {
    // The value is chosen first and the expression is built to reach it, which keeps the index
    // within its bounds without any trial evaluation.
    const int64_t want = rng_.Between(lo, hi);
    if (rng_.Percent(55)) return Constant(want, want >= 0 && rng_.Percent(10));
    // The list must not be empty, since Below takes a remainder by its size.
    const std::vector<std::string> allowed = AllowedScalars(IntType::Integer);
    // The smallest of three candidates, so most offsets stay small.
    std::string best;
    int64_t bestValue = 0;
    for (int i = 0; i < 3; ++i) {
      const std::string& s = allowed[rng_.Below(allowed.size())];
      const Cell& c = env_->at(s);
      // Loaded at 16 bits, the width of an integer target, because that is how an index is
      // computed even when the statement's own target is wider or narrower.
      const int64_t v = Load(c.type, c.stored, 16);
      if (best.empty() || std::abs(v) < std::abs(bestValue)) best = s, bestValue = v;
    }
    // The offset makes up the difference. With want 2 and a scalar of value 5, k is -3 and the
    // default form is scalar - 3. With a scalar of -2, k is 4, and the forms are 4 + scalar,
    // scalar minus the constant -4, and scalar + 4.
    const int64_t k = want - bestValue;
    // Half of the exact hits are written as the bare scalar; the others go on and add or subtract
    // a zero.
    if (k == 0 && rng_.Percent(50)) return MakeOperand(best);
    switch (rng_.Below(4)) {
      case 0: return MakeBinary(Op::Add, Constant(k, false), MakeOperand(best));
      case 1: return MakeBinary(Op::Sub, MakeOperand(best), Constant(-k, false));
      default:
        return k >= 0 ? MakeBinary(Op::Add, MakeOperand(best), Constant(k, false))
                      : MakeBinary(Op::Sub, MakeOperand(best), Constant(-k, false));
    }
  }

  // All dimensions go into one selector, so the operand prints as one list, m[i,j]. The name alone
  // is not yet an element: an array of records still needs a field selector after this.
  NodePtr Element(const ArrayDecl& a) {
    NodePtr n = MakeOperand(a.name);
    Selector s;
    for (const auto& [lo, hi] : a.bounds) s.indices.push_back(Index(lo, hi));
    n->selectors.push_back(std::move(s));
    return n;
  }

  // The pointer refers into fields_, which does not change after Declare. A null result means that
  // no field has a type the current target allows.
  const Field* AllowedField() {
    std::vector<const Field*> ok;
    for (const Field& f : fields_)
      if (Compatible(f.type, target_)) ok.push_back(&f);
    return ok.empty() ? nullptr : ok[rng_.Below(ok.size())];
  }

  NodePtr Designator() {
    std::vector<const ArrayDecl*> arrays;
    for (const ArrayDecl& a : arrays_)
      if (!a.records && Compatible(a.element, target_)) arrays.push_back(&a);
    // The bands are 22 for an array element, 12 for a field of rr1, 12 for a field of an ar1
    // element, and the rest for scalars. A band with nothing compatible falls through to the next
    // test, so a scalar is the last resort.
    const int pick = int(rng_.Below(100));
    if (pick < 22 && !arrays.empty()) return Element(*arrays[rng_.Below(arrays.size())]);
    if (pick < 34) {
      if (const Field* f = AllowedField()) {
        NodePtr n = MakeOperand("rr1");
        n->selectors.push_back(Selector{f->name, {}});
        return n;
      }
    }
    if (pick < 46) {
      if (const Field* f = AllowedField()) {
        NodePtr n = Element(arrays_.back());
        n->selectors.push_back(Selector{f->name, {}});
        return n;
      }
    }
    const std::vector<std::string> allowed = AllowedScalars(target_);
    // Inside a procedure, favour its own parameters and locals.
    std::vector<std::string> own;
    // The first letter is enough to tell them apart: the other scalars in scope have names that
    // start with g or k. In the main program own stays empty.
    for (const std::string& s : allowed)
      if (s[0] == 'x' || s[0] == 'y') own.push_back(s);
    if (!own.empty() && rng_.Percent(50)) return MakeOperand(own[rng_.Below(own.size())]);
    return MakeOperand(allowed[rng_.Below(allowed.size())]);
  }

  NodePtr Leaf() {
    if (rng_.Percent(55)) {
      NodePtr d = Designator();
      if (rng_.Percent(12)) return MakeNegate(std::move(d));
      // These brackets are redundant; they test that a compiler reads a bracketed operand like a
      // plain one.
      d->bracketed = rng_.Percent(3);
      return d;
    }
    return RandomConstant();
  }

  Op RandomOperator() {
    struct Weight { Op op; int weight; };
    static constexpr Weight kWeights[] = {
        {Op::Add, 10},    {Op::Sub, 10},    {Op::Mul, 8},     {Op::Slash, 3},  {Op::Div, 4},
        {Op::Mod, 4},     {Op::Shl, 3},     {Op::Shr, 3},     {Op::ShlSign, 2}, {Op::ShrSign, 2},
        {Op::Rol, 2},     {Op::Ror, 2},     {Op::And, 4},     {Op::Or, 4},     {Op::Xor, 4},
        {Op::AndSign, 2}, {Op::OrSign, 2},  {Op::Ge, 1},      {Op::Le, 1},     {Op::Ne, 1},
        {Op::Eq, 1},      {Op::Gt, 1},      {Op::Lt, 1}};
    // Each operator owns a stretch of 0..total-1 as long as its weight. A draw of 21 leaves 11
    // after Add and 1 after Sub, which is below 8, so it selects Mul.
    int total = 0;
    for (const Weight& w : kWeights) total += w.weight;
    int r = int(rng_.Below(uint64_t(total)));
    for (const Weight& w : kWeights) {
      if (r < w.weight) return w.op;
      r -= w.weight;
    }
    // Not reached, since r starts below the total; it gives the function a value on every path.
    return Op::Add;
  }

  // Evaluates the subtree against the current target and scope and looks only at whether the model
  // accepts it. BinaryNode uses it to discard right operands such as a zero divisor.
  bool Valid(const Node& n) const { return Evaluate(n, target_, *env_, true).ok; }

  // The count of a shift or rotation, 0..S-1.
  NodePtr Count(int depth) {
    const int pick = int(rng_.Below(100));
    // S is a power of two, so S - 1 has all its low bits set and the mask brings any value into
    // 0..S-1; for 16 bits the count is ANDed with 15.
    if (pick < 20 && depth > 0)
      return MakeBinary(Op::And, Expr(depth - 1), Constant(bits_ - 1));
    // This count is not masked and may lie out of range. It relies on BinaryNode, which tests the
    // finished node and draws another count if it is refused.
    if (pick < 40 && depth > 0) return Expr(depth - 1);
    return Constant(rng_.Between(0, bits_ - 1), rng_.Percent(20));
  }

  NodePtr BinaryNode(int depth) {
    const Op op = RandomOperator();
    // The left operand is made once and kept; only the right one is drawn again, up to six times.
    // MakeBinary takes ownership of its operands, so each attempt gets a clone, and the original
    // is moved into the fallback at the end.
    NodePtr left = Expr(depth - 1);
    for (int attempt = 0; attempt < 6; ++attempt) {
      NodePtr right = IsShift(op) ? Count(depth) : Expr(depth - 1);
      NodePtr n = MakeBinary(op, Clone(*left), std::move(right));
      if (Valid(*n)) {
        n->bracketed = rng_.Percent(8);
        return n;
      }
    }
    // Safe right operands: 1 divides anything, 0..S-1 counts anything.
    const int64_t safe = IsShift(op) ? rng_.Between(0, bits_ - 1) : 1;
    return MakeBinary(op, std::move(left), Constant(safe, false));
  }

  NodePtr Expr(int depth) {
    // Each operator passes a depth one smaller to its operands, so the recursion ends at 0 at the
    // latest. The early leaves make trees of uneven shape.
    if (depth <= 0 || rng_.Percent(20)) return Leaf();
    if (rng_.Percent(6)) return MakeNegate(BinaryNode(depth));
    return BinaryNode(depth);
  }

  Statement MakeStatement(const std::string& target, IntType t, const std::string& scope,
                          const Environment& env, const std::vector<std::string>& scalars) {
    // The helpers read the target, its width and the scope from these members, so they must be set
    // before the first tree is drawn. The two pointers borrow the caller's objects for the
    // duration of this statement.
    target_ = t;
    bits_ = Facts(t).bits;
    env_ = &env;
    scalars_ = &scalars;
    Printer printer(rng_);
    for (int attempt = 0;; ++attempt) {
      const int depth = int(rng_.Between(1, 4));
      NodePtr tree = rng_.Percent(4)   ? Leaf()
                     : rng_.Percent(6) ? MakeNegate(BinaryNode(depth))
                                       : BinaryNode(depth);
      // Such a tree is dropped and redrawn however many attempts have passed, unlike one that
      // exceeds the limits below.
      if (!ConstantsInRange(*tree, t)) continue;
      int need = 0;
      std::string text = printer.Top(*tree, need);
      // The length and register limits force a new tree only during the first 100 attempts, which
      // keeps the loop from running on for their sake.
      if ((text.size() > kMaxLength || need > kMaxRegisters) && attempt < 100) continue;
      // The expected value comes from the printed text, not from the tree, since the text is what
      // the compiler will see. Parsing it back and comparing the trees then shows that the printer
      // lost no bracket. A mismatch is an error in the generator itself, so it throws instead of
      // trying again.
      Evaluation ev = EvaluateText(text, t, env, true);
      std::string error;
      NodePtr back = Parse(text, error);
      if (!ev.ok || !back || !SameTree(*back, *tree))
        throw std::logic_error("generated expression " + text + " breaks a promise: " +
                               (!ev.ok  ? ev.error
                                : !back ? error
                                        : "it reads as " + Canonical(*back) + ", not as " +
                                              Canonical(*tree)));
      Statement s;
      s.target = target;
      s.type = t;
      s.scope = scope;
      s.tree = std::move(tree);
      s.text = text;
      s.expected = ev.value;
      s.uses = std::move(ev.uses);
      return s;
    }
  }

  // ---- the program text ----

  static std::string Declaration(const ArrayDecl& a) {
    // Writes for example ar1 : array[0..1] of rec; with the dimensions of a two-dimensional array
    // separated by a comma.
    std::string t = a.name + " : array[";
    for (size_t i = 0; i < a.bounds.size(); ++i)
      t += (i ? ", " : "") + std::to_string(a.bounds[i].first) + ".." +
           std::to_string(a.bounds[i].second);
    return t + "] of " + (a.records ? std::string("rec") : Facts(a.element).name) + ";";
  }

  // The sections follow Pascal's rule that a name is declared before its use: the record type,
  // constants, variables, the procedures, then the main block. The expectations stand in the
  // opening comment, one line per statement in the order of generation.
  void WriteSource() {
    std::ostringstream o;
    o << "{ Integer expressions of the differential test, written by expr_gen (seed " << seed_
      << ", program " << index_ << ");\n"
      << "  the expected values are those of the host model.\n";
    for (const Statement& s : program_.statements)
      o << "  exec: expect " << s.target << " : " << Facts(s.type).name << " = "
        << Show(s.expected, s.type) << "\n";
    o << "}\n";
    o << "program '" << program_.name << "';\n";
    o << "type\n  rec = record\n";
    for (const Field& f : fields_) o << "    " << f.name << " : " << Facts(f.type).name << ";\n";
    o << "  end;\n";
    o << "const\n";
    for (const Scalar& k : constants_)
      o << "  " << k.name << " : " << Facts(k.type).name << " = " << Literal(k.type, k.stored) << ";\n";
    o << "var\n";
    for (const Scalar& s : globals_) o << "  " << s.name << " : " << Facts(s.type).name << ";\n";
    for (const ArrayDecl& a : arrays_) o << "  " << Declaration(a) << "\n";
    o << "  rr1 : rec;\n";
    // The targets are globals even for statements inside the procedures, so their results outlive
    // the call and can be checked after the program has run.
    for (const Statement& s : program_.statements)
      o << "  " << s.target << " : " << Facts(s.type).name << ";\n";
    for (const Routine& r : routines_) {
      o << "\nprocedure " << r.name << "(";
      for (size_t i = 0; i < r.params.size(); ++i) {
        const Param& p = r.params[i];
        o << (i ? "; " : "") << (p.byReference ? "var " : "") << p.name << " : "
          << Facts(p.type).name;
      }
      o << ");\nvar\n";
      for (const Scalar& l : r.locals) o << "  " << l.name << " : " << Facts(l.type).name << ";\n";
      o << "begin\n";
      // A local has no defined value on entry, so each is assigned before the first statement that
      // may read it.
      for (const Scalar& l : r.locals) o << "  " << l.name << " := " << Literal(l.type, l.stored) << ";\n";
      for (size_t i : r.statements) {
        const Statement& s = program_.statements[i];
        o << "  " << s.target << " := " << s.text << ";\n";
      }
      o << "end;\n";
    }
    o << "\nbegin\n";
    // These must come before the calls, because the procedures read the same globals, directly and
    // through their var parameters.
    for (const std::string& line : inits_) o << "  " << line << "\n";
    // The calls: arguments pushed on a6 in declaration order, a char or
    // shortint in a word slot with its byte in the low-order half, a var
    // parameter as the variable's address.
    o << "  asm\n";
    for (const Routine& r : routines_) {
      for (const Param& p : r.params) {
        if (p.byReference) {
          // The address is formed in a0 relative to a4 and pushed as a long word, whatever the
          // size of the variable it points to.
          o << "    lea 0+" << p.referent << "-_comment(a4),a0\n    move.l a0,-(a6)\n";
        } else {
          // The slot is a long word for 32-bit types and a word for all others. Pushing a
          // word-sized immediate places a byte value in the low-order half, as the note above
          // requires.
          o << "    move." << (Facts(p.type).bits == 32 ? "l" : "w") << " #"
            << Literal(p.type, p.value) << ",-(a6)\n";
        }
      }
      o << "    bsr _" << r.name << "\n";
    }
    o << "  end;\n";
    // Only the main program's own statements are written here; those of the procedures already
    // stand in their bodies.
    for (const Statement& s : program_.statements)
      if (s.scope == "main") o << "  " << s.target << " := " << s.text << ";\n";
    o << "end.\n";
    program_.source = o.str();
  }

  Random rng_;
  uint64_t seed_;
  int index_;
  Program program_;
  std::vector<Scalar> globals_, constants_;
  std::vector<std::string> globalScalars_;
  std::vector<Field> fields_;
  std::vector<ArrayDecl> arrays_;  // one-dimensional, two-dimensional, then ar1 (records)
  std::vector<Routine> routines_;
  std::vector<std::string> inits_;
  // The statement being generated.
  IntType target_ = IntType::Integer;
  // The width S of the current target in bits; it bounds the shift and rotation counts.
  int bits_ = 16;
  // Set by MakeStatement and borrowed, not owned; null until the first statement is made.
  const Environment* env_ = nullptr;
  const std::vector<std::string>* scalars_ = nullptr;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  // Starting with one empty field means that n tabs always give n + 1 fields, and that empty
  // fields between or after tabs are kept.
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '\t') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace

uint64_t Random::Next() {
  // The state only moves on by a fixed odd step, modulo 2^64, so it passes through all 2^64 values
  // before it repeats. The lines below scramble a copy and leave the state alone.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t Random::Below(uint64_t n) { return Next() % n; }

int64_t Random::Between(int64_t lo, int64_t hi) {
  // The width is counted in unsigned numbers with both ends included: Between(-3, 3) draws
  // Below(7), 0 to 6, and shifts it down by 3. hi must not be less than lo.
  return lo + int64_t(Below(uint64_t(hi - lo) + 1));
}

// Takes one draw whatever p is; 0 is never true and 100 always is.
bool Random::Percent(int p) { return Below(100) < uint64_t(p); }

Program GenerateProgram(uint64_t seed, int index, int statements) {
  return Builder(seed, index).Build(statements);
}

std::vector<Program> GenerateRun(uint64_t seed, int count, int perProgram) {
  std::vector<Program> programs;
  // A count of 25 with 10 per program gives 10, 10 and 5. perProgram must be positive, or count
  // would never fall to 0 and the loop would not end. A count of 0 gives an empty run.
  for (int index = 0; count > 0; ++index) {
    const int n = std::min(count, perProgram);
    programs.push_back(GenerateProgram(seed, index, n));
    count -= n;
  }
  return programs;
}

bool WriteRun(const std::vector<Program>& programs, const std::string& dir, std::string& error) {
  std::vector<ProgramFile> files;
  // The manifest lines are made here, so that WriteProgramFiles needs no statements or model
  // values and can also write programs from another source.
  for (const Program& p : programs) files.push_back({p.name, p.source, ManifestLines(p)});
  return WriteProgramFiles(files, dir, error);
}

bool WriteProgramFiles(const std::vector<ProgramFile>& files, const std::string& dir, std::string& error) {
  std::error_code ec;
  // The error code overload does not throw, and the result is not looked at here: if the directory
  // is missing, opening the first file in it fails and is reported below.
  std::filesystem::create_directories(dir, ec);
  std::string manifest = ManifestHeader();
  for (const ProgramFile& p : files) {
    const std::string path = dir + "/" + p.name + ".pas";
    // Binary mode keeps the line ends as they are, so the files have the same bytes on platforms
    // that would translate them.
    std::ofstream out(path, std::ios::binary);
    out << p.source;
    // The stream's state covers both a failed open and a failed write. Files written earlier stay
    // on disk, and the manifest, which is written last, is not touched.
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
    manifest += p.manifest;
  }
  std::ofstream out(dir + "/manifest.tsv", std::ios::binary);
  out << manifest;
  if (!out) error = "cannot write " + dir + "/manifest.tsv";
  return static_cast<bool>(out);
}

std::string ManifestHeader() {
  // The leading # makes ReadManifest skip this line. The seven columns must match the order in
  // ManifestLines and the fields of ManifestEntry.
  return "# program\tvariable\ttype\texpected\tscope\texpression\toperands\n";
}

std::string ManifestLines(const Program& p) {
  std::string out;
  for (const Statement& s : p.statements) {
    std::string operands;
    for (const Use& u : s.uses) {
      if (!operands.empty()) operands += "; ";
      // The operand is shown as the source writes it and, if that differs, with the cell it
      // resolves to: qi1[gi1 + 1] = qi1[2], then its type, value and note.
      operands += u.written;
      if (u.key != u.written) operands += " = " + u.key;
      operands += " : " + std::string(Facts(u.cell.type).name) + " = " + ShowCell(u.cell);
      if (!u.cell.note.empty()) operands += " (" + u.cell.note + ")";
    }
    // The word none keeps the last column filled for an expression that reads no operands, such as
    // a single constant.
    out += p.name + "\t" + s.target + "\t" + Facts(s.type).name + "\t" + Show(s.expected, s.type) +
           "\t" + s.scope + "\t" + s.text + "\t" + (operands.empty() ? "none" : operands) + "\n";
  }
  return out;
}

std::vector<ManifestEntry> ReadManifest(const std::string& text) {
  std::vector<ManifestEntry> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = SplitTabs(line);
    // A line with another number of fields is dropped without a message, so a new column has to be
    // added here as well as in the writer.
    if (f.size() != 7) continue;
    out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
  }
  return out;
}

}  // namespace kvdiff
