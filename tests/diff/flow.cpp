// The control-flow generator, its printer and the host model: see flow.h.
#include "flow.h"

#include <algorithm>
#include <map>
#include <set>

namespace kvflow {

// Steps the state by a fixed odd constant, with unsigned wraparound, then mixes a copy, so the
// output depends only on the seed and the number of draws so far. The generator and then the
// printer draw from one such stream in MakeProgram, so adding, dropping or reordering a single
// draw changes everything produced after it.
uint64_t Random::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

namespace {

using K = FlowStatement::Kind;

// Keeps the low 16 bits and reads them as signed: 40000 becomes -25536. Going through unsigned
// types keeps the masking well defined for negative input.
int16_t Wrap(int32_t v) { return int16_t(uint16_t(uint32_t(v) & 0xffff)); }

// ---------------------------------------------------------------- model

enum class Signal { kNone, kBreak, kContinue, kRaise, kHalt, kOverrun };

// Walks the statement tree directly and writes into the caller's FlowResult, which must outlive
// the model. Jumps, exceptions and halts are passed back as Signal return values; each construct
// absorbs the signals that end at it and hands the others outward.
class Model {
 public:
  Model(FlowResult& result, long long bound) : r_(result), bound_(bound) {}

  // The first signal other than kNone ends the block, so the statements after a jump are not run.
  Signal Block(const std::vector<FlowStatement>& block) {
    for (const FlowStatement& s : block) {
      const Signal signal = Statement(s);
      if (signal != Signal::kNone) return signal;
    }
    return Signal::kNone;
  }

 private:
  // Counts first, then compares: with a bound of 4000 the 4000th unit passes and the next one
  // fails. Both statements and loop passes are charged, so a loop pays for its own passes besides
  // those of its body.
  bool Tick() { return ++r_.work <= bound_; }

  int16_t Value(const FlowOperand& o) {
    int16_t v = 0;
    switch (o.kind) {
      case FlowOperand::Kind::kConstant: v = Wrap(o.number); break;
      // Value indexes run from 1 to 4, the array from 0.
      case FlowOperand::Kind::kValue: v = r_.values[o.number - 1]; break;
      // The name must be that of a loop already entered, which has set its slot; operator[] would
      // otherwise quietly create a zero.
      case FlowOperand::Kind::kCounter: v = counters_[o.counter]; break;
    }
    if (!o.call) return v;
    r_.calls = Wrap(r_.calls + 1);
    return Wrap(v + 1);
  }

  // ss(x): one call counted.
  std::string Text(int16_t x) {
    r_.calls = Wrap(r_.calls + 1);
    return x < 0 ? "n" : x < 3 ? "a" : "ab";
  }

  // The operands are evaluated in separate statements to fix their order, left first. Both are
  // 16-bit, so even the largest product, 2^30, fits in 32 bits before Wrap: 200 * 200 gives 40000,
  // stored as -25536. For '%' the right side must not be zero; the generator only puts constants 2
  // to 5 there.
  int16_t Value(const FlowExpression& e) {
    const int32_t a = Value(e.left);
    if (e.op == 0) return Wrap(a);
    const int32_t b = Value(e.right);
    switch (e.op) {
      case '+': return Wrap(a + b);
      case '-': return Wrap(a - b);
      case '*': return Wrap(a * b);
      case '%': return Wrap(a % b);  // the sign of the dividend
    }
    return 0;
  }

  bool Holds(const FlowCondition& c) {
    // Both sides are evaluated before either Text call, while the printed source nests each
    // expression inside its ss. The results agree because these calls change nothing but the calls
    // count, which no operand can read.
    const int16_t a = Value(c.left), b = Value(c.right);
    // The strings 'a', 'ab' and 'n' are ordered as the numbers 0, 1, 2.
    const auto rank = [](const std::string& t) { return t == "a" ? 0 : t == "ab" ? 1 : 2; };
    // With strings the outcome can be the reverse of the numeric one: -1 and 5 give 'n' and 'ab',
    // ranks 2 and 1, so -1 compares greater.
    const int x = c.strings ? rank(Text(a)) : a, y = c.strings ? rank(Text(b)) : b;
    const std::string& op = c.comparison;
    if (op == "=") return x == y;
    if (op == "<>") return x != y;
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    return x >= y;
  }

  // The condition a while or repeat tests beside its counter: evaluated
  // each time, whatever the counter's test gives.
  bool Tested(const FlowStatement& s, bool absent) { return s.tested ? Holds(s.condition) : absent; }

  // Builds names such as "w2". They must match the names Compound puts in scope and the printer
  // writes, since operands look counters up by this text.
  static std::string Counter(char kind, int depth) { return std::string(1, kind) + std::to_string(depth); }

  // The loop's signal after its body: true to leave the loop, with what
  // goes on outward in out.
  static bool Leaves(Signal body, Signal& out) {
    out = Signal::kNone;
    // A break is used up here: out stays kNone, so the statement after the loop runs next.
    if (body == Signal::kBreak) return true;
    if (body == Signal::kNone || body == Signal::kContinue) return false;
    // An exception, a halt or an overrun is not the loop's to handle and goes on to whatever
    // encloses it.
    out = body;
    return true;
  }

  Signal Statement(const FlowStatement& s) {
    if (!Tick()) return Signal::kOverrun;
    Signal out = Signal::kNone;
    switch (s.kind) {
      case K::kAssign: r_.values[s.target - 1] = Value(s.value); return Signal::kNone;
      // Multiplying before adding makes the hash depend on order: from 0, folding in 5 then 7
      // gives 22, while 7 then 5 gives 26.
      case K::kHash: r_.hash = Wrap(r_.hash * 3 + s.number); return Signal::kNone;
      case K::kIf: return Holds(s.condition) ? Block(s.body) : Block(s.otherwise);
      case K::kWhile: {
        // The reference stays valid while the body's nested loops add their own counters, because
        // inserting into a std::map does not move existing elements.
        int16_t& w = counters_[Counter('w', s.depth)];
        w = 0;
        for (;;) {
          // The counter's test is taken on its own and Tested stands to the left of the &&, so the
          // condition's calls are counted even on the test that ends the loop. With a number of 2
          // and no early exit, the condition is evaluated three times for two passes.
          const bool below = w < s.number;
          if (!(Tested(s, true) && below)) break;
          if (!Tick()) return Signal::kOverrun;
          // The counter steps before the body, as in the printed loop, so a continue cannot skip
          // the step and keep the loop going forever.
          w = Wrap(w + 1);
          if (Leaves(Block(s.body), out)) return out;
        }
        return Signal::kNone;
      }
      case K::kRepeat: {
        int16_t& rc = counters_[Counter('r', s.depth)];
        rc = 0;
        // The body runs before the first test, and a continue still reaches that test. Tested
        // comes first in the || so that its calls are made even when the counter has already
        // reached its number.
        do {
          if (!Tick()) return Signal::kOverrun;
          rc = Wrap(rc + 1);
          if (Leaves(Block(s.body), out)) return out;
        } while (!(Tested(s, false) || rc >= s.number));
        return Signal::kNone;
      }
      case K::kFor: {
        int16_t& i = counters_[Counter('i', s.depth)];
        i = Wrap(s.number);
        // Evaluated before the range is checked, so a call in the limit counts even when the body
        // never runs.
        int16_t limit = s.callLimit ? Value(s.limitCall) : Wrap(s.limit);
        if (s.down ? i < limit : i > limit) return Signal::kNone;
        for (;;) {
          if (!Tick()) return Signal::kOverrun;
          if (Leaves(Block(s.body), out)) return out;
          // The limit is evaluated again after every pass that stays in the loop, the last one
          // included: three passes with a steady limit make four evaluations. If v1 is 1, the
          // limit nx(v1) is 2; a body that sets v1 to 4 moves it to 5.
          if (s.callLimit) limit = Value(s.limitCall);
          // Tested before stepping, so the counter stops on its last value instead of going past
          // it. The inequality, rather than equality, also ends the loop when the body has moved
          // the limit behind the counter.
          if (s.down ? i <= limit : i >= limit) return Signal::kNone;
          i = Wrap(s.down ? i - 1 : i + 1);
        }
      }
      case K::kCase: {
        // The selector is evaluated once, however many labels are compared with it, so its calls
        // are counted once.
        const int16_t selector = Value(s.value);
        const std::vector<FlowStatement>* chosen = nullptr;
        for (const FlowBranch& b : s.branches)
          for (const FlowCaseLabel& l : b.labels)
            if (!chosen && selector >= l.low && selector <= l.high) chosen = &b.body;
        if (!chosen && s.hasElse) chosen = &s.otherwise;
        if (!chosen) return Signal::kNone;
        // Only a break ends at the case; a continue passes through to the enclosing loop.
        const Signal signal = Block(*chosen);
        return signal == Signal::kBreak ? Signal::kNone : signal;  // break leaves the case
      }
      case K::kTry: {
        const Signal signal = Block(s.body);
        // The handler runs after the try block has been left, so an exception raised in it goes
        // outward instead of back into the same handler. Assignments made before the exception
        // stay in effect, and signals other than kRaise skip the handler.
        return signal == Signal::kRaise ? Block(s.otherwise) : signal;
      }
      case K::kBreak: return Signal::kBreak;
      case K::kContinue: return Signal::kContinue;
      case K::kRaise: return Signal::kRaise;
      case K::kHalt: return Signal::kHalt;
      case K::kEmpty: return Signal::kNone;
    }
    return Signal::kNone;
  }

  FlowResult& r_;
  long long bound_;
  // Keyed by name, so loops of the same kind and depth that follow one another reuse one slot,
  // just as they share one global in the printed program.
  std::map<std::string, int16_t> counters_;
};

// ------------------------------------------------------------ generator

FlowStatement Jump(K kind) {
  // For kinds that need nothing but their kind; the other fields keep their defaults. These
  // statements are added without charging the budget.
  FlowStatement s;
  s.kind = kind;
  return s;
}

struct Scope {
  // Each count also numbers the loop's counter, separately per kind: a while inside a single for
  // uses w1 within i1.
  int fors = 0, whiles = 0, repeats = 0;  // the enclosing loops of each kind
  bool inLoop = false;
  bool breakable = false;  // inside a loop or a case
  bool inTry = false;      // inside a try block (not its else part)
  // The counters an operand may read: those of the enclosing loops, and in a while or repeat
  // condition the loop's own.
  std::vector<std::string> counters;
};

// Limits loops of all kinds together. PrintProgram declares i1 to i3, w1 to w3 and r1 to r3, so a
// higher limit needs more declarations there.
constexpr int kMaxLoopDepth = 3;

// Builds the tree top down. Scope is handed down to say which jumps and counters are legal at a
// point, while budget_ is shared by the whole walk and limits its size.
class Generator {
 public:
  Generator(Random& random, int size, int depth) : r_(random), budget_(size), depth_(depth) {}

  std::vector<FlowStatement> Block(const Scope& scope, int level, int count) {
    std::vector<FlowStatement> block;
    for (int n = 0; n < count && budget_ > 0; ++n) {
      block.push_back(Statement(scope, level));
      // An exception after a loop inside a try block: it must reach this
      // try's handler, not that of a try the loop left by a jump.
      const K kind = block.back().kind;
      // The draw comes last in the test, so it is made only after a loop inside a try.
      if (scope.inTry && (kind == K::kFor || kind == K::kWhile || kind == K::kRepeat) && r_.Chance(40))
        block.push_back(Jump(K::kRaise));
    }
    // A block is never empty, even with the budget spent, because Printer::Body reads its first
    // statement without checking. That extra statement can take budget_ below zero.
    if (block.empty()) block.push_back(Simple(scope));
    return block;
  }

 private:
  FlowOperand Operand(const Scope& scope) {
    FlowOperand o;
    const int pick = r_.Below(10);
    // Three picks in ten give a constant, three a counter and four a value; where no counter is in
    // scope, its share goes to constants.
    if (pick < 3 || (pick < 6 && scope.counters.empty())) {
      o.kind = FlowOperand::Kind::kConstant;
      o.number = r_.Below(10);
    } else if (pick < 6) {
      o.kind = FlowOperand::Kind::kCounter;
      o.counter = scope.counters[size_t(r_.Below(int(scope.counters.size())))];
    } else {
      o.kind = FlowOperand::Kind::kValue;
      o.number = 1 + r_.Below(4);
    }
    o.call = r_.Chance(15);
    return o;
  }

  FlowExpression Expression(const Scope& scope) {
    FlowExpression e;
    e.left = Operand(scope);
    const int pick = r_.Below(10);
    if (pick < 4) return e;
    e.op = "+-*%"[r_.Below(4)];
    if (e.op == '%') {
      e.right.kind = FlowOperand::Kind::kConstant;
      // A plain constant from 2 to 5, never wrapped in nx, so mod never divides by zero and the
      // only exceptions are the deliberate ones.
      e.right.number = 2 + r_.Below(4);
    } else {
      e.right = Operand(scope);
    }
    return e;
  }

  FlowCondition Condition(const Scope& scope) {
    static const char* const kComparisons[] = {"=", "<>", "<", "<=", ">", ">="};
    FlowCondition c;
    c.left = Expression(scope);
    c.comparison = kComparisons[r_.Below(6)];
    c.right.left.kind = FlowOperand::Kind::kConstant;
    // Constants from -2 to 9, close to the small numbers the programs work with and wide enough to
    // reach all three results of ss.
    c.right.left.number = r_.Below(12) - 2;
    if (r_.Chance(25)) c.right = Expression(scope);
    c.strings = r_.Chance(20);
    return c;
  }

  FlowStatement Simple(const Scope& scope) {
    --budget_;
    FlowStatement s;
    // Exceptions mostly where a try catches them; few programs end early.
    // Out of 200: break 12 (in a loop or case), continue 12 (in a loop),
    // an exception 12 in a try block and 1 elsewhere, halt 1, the empty
    // statement 6, an assignment 66, the rest a hash.
    const int pick = r_.Below(200);
    // A pick whose statement is not allowed here matches no later range either and ends as a hash:
    // 5 outside any loop or case, or 30 outside a try.
    if (pick < 12 && scope.breakable) {
      s.kind = K::kBreak;
    } else if (pick >= 12 && pick < 24 && scope.inLoop) {
      s.kind = K::kContinue;
    } else if (pick >= 24 && pick < (scope.inTry ? 36 : 25)) {
      s.kind = K::kRaise;
    } else if (pick == 36) {
      s.kind = K::kHalt;
    } else if (pick >= 37 && pick < 43) {
      s.kind = K::kEmpty;
    } else if (pick >= 43 && pick < 110) {
      s.kind = K::kAssign;
      s.target = 1 + r_.Below(4);
      s.value = Expression(scope);
    } else {
      s.kind = K::kHash;
      s.number = 1 + r_.Below(97);
    }
    return s;
  }

  std::vector<FlowStatement> Body(const Scope& scope, int level) {
    return Block(scope, level + 1, 1 + r_.Below(3));
  }

  // A compound statement takes a share of the budget for its parts, so a
  // program is a sequence of statements rather than one deep one.
  FlowStatement Statement(const Scope& scope, int level) {
    // The depth and budget tests come first, so no draw is made once either has forced a simple
    // statement.
    if (level >= depth_ || budget_ <= 1 || r_.Chance(45)) return Simple(scope);
    --budget_;
    const int share = std::min(budget_, 2 + r_.Below(8));
    const int rest = budget_ - share;
    // While the parts are built, budget_ holds only their share. From 20, one goes to the
    // statement itself; a share of 7 leaves a rest of 12, and if the parts use 5, the 2 left over
    // bring the budget back to 14.
    budget_ = share;
    FlowStatement s = Compound(scope, level);
    // The clamp keeps a share overdrawn by forced statements from eating into the rest.
    budget_ = rest + std::max(budget_, 0);
    return s;
  }

  FlowStatement Compound(const Scope& scope, int level) {
    FlowStatement s;
    // Changes for the parts go into this copy, so the statements after this one see neither its
    // counter nor its permission to break.
    Scope inner = scope;
    int pick = r_.Below(100);
    const bool loops = scope.fors + scope.whiles + scope.repeats < kMaxLoopDepth;
    // With three loops already around, the picks that would give another loop are drawn again
    // below 25 and become an if.
    if (!loops && pick >= 25 && pick < 70) pick = r_.Below(25);
    if (pick < 25) {
      s.kind = K::kIf;
      s.condition = Condition(scope);
      s.body = Body(scope, level);
      s.hasElse = r_.Chance(50);
      if (s.hasElse) s.otherwise = Body(scope, level);
    } else if (pick < 40) {
      s.kind = K::kFor;
      s.depth = ++inner.fors;
      s.down = r_.Chance(30);
      s.number = r_.Below(6) - 1;
      // The limit lies from -1 to 3 steps away in the loop's direction: -1 gives an empty range
      // and 0 a single pass. Counting down from 2 with 3 steps gives a limit of -1 and four
      // passes.
      s.limit = s.number + (s.down ? -1 : 1) * (r_.Below(5) - 1);
      s.callLimit = r_.Chance(25);
      if (s.callLimit) {
        // Drawn from the outer scope, so the limit cannot read the loop's own counter. The call is
        // forced on afterwards because a limit of this form is always an nx.
        s.limitCall = Operand(scope);
        s.limitCall.call = true;
      }
      inner.inLoop = inner.breakable = true;
      inner.counters.push_back("i" + std::to_string(s.depth));
      s.body = Body(inner, level);
    } else if (pick < 55) {
      s.kind = K::kWhile;
      s.depth = ++inner.whiles;
      s.number = r_.Below(5);
      inner.inLoop = inner.breakable = true;
      inner.counters.push_back("w" + std::to_string(s.depth));
      s.tested = r_.Chance(35);
      // The inner scope lets the condition read this loop's counter, which is set to 0 before the
      // first test.
      if (s.tested) s.condition = Condition(inner);
      s.body = Body(inner, level);
    } else if (pick < 70) {
      s.kind = K::kRepeat;
      s.depth = ++inner.repeats;
      s.number = 1 + r_.Below(4);
      inner.inLoop = inner.breakable = true;
      inner.counters.push_back("r" + std::to_string(s.depth));
      s.tested = r_.Chance(35);
      if (s.tested) s.condition = Condition(inner);
      s.body = Body(inner, level);
    } else if (pick < 85) {
      s.kind = K::kCase;
      s.value = Expression(scope);
      // A case allows break but leaves inLoop as it was, so continue appears in it only when a
      // loop is further out.
      inner.breakable = true;
      // Disjoint labels among -2 .. 9: values and ranges.
      std::set<int> used;
      const int branches = 1 + r_.Below(3);
      for (int b = 0; b < branches; ++b) {
        FlowBranch branch;
        const int items = 1 + r_.Below(2);
        for (int i = 0; i < items; ++i) {
          const int low = r_.Below(12) - 2;
          const int high = r_.Chance(30) ? low + 1 + r_.Below(3) : low;
          bool free = true;
          for (int v = low; v <= high; ++v) free = free && !used.count(v);
          // A label that overlaps an earlier one, in this branch or a previous one, is dropped and
          // not drawn again.
          if (!free) continue;
          for (int v = low; v <= high; ++v) used.insert(v);
          branch.labels.push_back({low, high});
        }
        // A branch left without labels is given up before its body is built, so it costs no
        // budget.
        if (branch.labels.empty()) continue;
        branch.body = Body(inner, level);
        s.branches.push_back(std::move(branch));
      }
      // With no branches left the else is forced, so the case has at least one part to print.
      s.hasElse = s.branches.empty() || r_.Chance(50);
      if (s.hasElse) s.otherwise = Body(inner, level);
    } else {
      s.kind = K::kTry;
      inner.inTry = true;
      s.body = Body(inner, level);
      // A try inside a loop is often left by a jump: the exceptions after
      // it must not reach its handler.
      if (scope.inLoop && r_.Chance(40)) s.body.push_back(Jump(r_.Chance(50) ? K::kBreak : K::kContinue));
      // Uses the outer scope: the handler counts as inside a try only if another try encloses this
      // one.
      s.otherwise = Body(scope, level);
    }
    return s;
  }

  Random& r_;
  int budget_;
  int depth_;
};

// -------------------------------------------------------------- printer

bool IsSimple(const FlowStatement& s) {
  switch (s.kind) {
    case K::kIf:
    case K::kWhile:
    case K::kRepeat:
    case K::kFor:
    case K::kCase:
    case K::kTry: return false;
    default: return true;
  }
}

// Appends source to text, drawing from style for choices that do not change the meaning, such as
// optional semicolons and begin ... end around a single statement.
class Printer {
 public:
  explicit Printer(Random& style) : style_(style) {}

  std::string text;

  // A block's statements, each ended by ";" but (now and then) the last.
  void Statements(const std::vector<FlowStatement>& block, int indent, bool lastNeedsNoSemicolon) {
    for (size_t i = 0; i < block.size(); ++i) {
      Statement(block[i], indent);
      const bool last = i + 1 == block.size();
      // The draw is made only for a last statement that may go without its semicolon.
      if (!(last && lastNeedsNoSemicolon && style_.Chance(50))) text += ";";
      text += "\n";
    }
  }

  // The body of a statement that takes one: a single statement as it is,
  // or a begin ... end block.  A body that an else follows is a block when
  // it is compound: an else after it would belong to an if inside it.
  void Body(const std::vector<FlowStatement>& body, int indent, bool elseFollows) {
    // A while or repeat is printed as two statements (its counter is set
    // first): it is never a single one.
    const bool twoStatements = body[0].kind == K::kWhile || body[0].kind == K::kRepeat;
    // The body must not be empty. One that could stand alone is still wrapped in a block about
    // three times in ten.
    const bool single = body.size() == 1 && !twoStatements && (!elseFollows || IsSimple(body[0])) &&
                        style_.Chance(70);
    if (single) {
      text += "\n";
      Statement(body[0], indent + 2);
      return;
    }
    text += "\n" + Pad(indent) + "begin\n";
    Statements(body, indent + 2, true);
    text += Pad(indent) + "end";
  }

  // Writes the indent and the statement but no final ";" or newline; the caller adds them, since
  // only it knows what follows.
  void Statement(const FlowStatement& s, int indent) {
    text += Pad(indent);
    switch (s.kind) {
      case K::kAssign: text += "v" + std::to_string(s.target) + " := " + Expression(s.value); break;
      case K::kHash: text += "h := h * 3 + " + std::to_string(s.number); break;
      case K::kBreak: text += "break"; break;
      case K::kContinue: text += "continue"; break;
      // The program sets zero to 0 at its start and no generated statement assigns it, so this
      // division always raises.
      case K::kRaise: text += "z := z div zero"; break;
      case K::kHalt: text += "halt"; break;
      case K::kEmpty: break;
      case K::kIf:
        text += "if " + Condition(s.condition) + " then";
        Body(s.body, indent, s.hasElse);
        if (s.hasElse) {
          text += "\n" + Pad(indent) + "else";
          Body(s.otherwise, indent, false);
        }
        break;
      case K::kWhile: {
        const std::string w = "w" + std::to_string(s.depth);
        const std::string below = w + " < " + std::to_string(s.number);
        // The reset of the counter is a statement of its own in front of the loop, which is why
        // Body never prints a while without begin ... end.
        text += w + " := 0;\n" + Pad(indent) + "while " +
                (s.tested ? "(" + below + ") and (" + Condition(s.condition) + ")" : below) + " do\n";
        text += Pad(indent) + "begin\n" + Pad(indent + 2) + w + " := " + w + " + 1;\n";
        Statements(s.body, indent + 2, true);
        text += Pad(indent) + "end";
        break;
      }
      case K::kRepeat: {
        const std::string r = "r" + std::to_string(s.depth);
        text += r + " := 0;\n" + Pad(indent) + "repeat\n" + Pad(indent + 2) + r + " := " + r + " + 1;\n";
        Statements(s.body, indent + 2, true);
        const std::string reached = r + " >= " + std::to_string(s.number);
        text += Pad(indent) + "until " + (s.tested ? "(" + reached + ") or (" + Condition(s.condition) + ")" : reached);
        break;
      }
      case K::kFor:
        text += "for i" + std::to_string(s.depth) + " := " + std::to_string(s.number) +
                (s.down ? (style_.Chance(50) ? " down to " : " downto ") : " to ") +
                (s.callLimit ? Operand(s.limitCall) : std::to_string(s.limit)) +
                " do";
        // No else can follow directly, even when this loop is the body of an if with an else: that
        // body is compound, so it was already put in a block.
        Body(s.body, indent, false);
        break;
      case K::kCase:
        text += "case " + Expression(s.value) + " of\n";
        for (size_t b = 0; b < s.branches.size(); ++b) {
          const FlowBranch& branch = s.branches[b];
          text += Pad(indent + 2);
          for (size_t i = 0; i < branch.labels.size(); ++i) {
            if (i > 0) text += ", ";
            text += std::to_string(branch.labels[i].low);
            if (branch.labels[i].high != branch.labels[i].low)
              text += ".." + std::to_string(branch.labels[i].high);
          }
          text += ":";
          Body(branch.body, indent + 2, s.hasElse && b + 1 == s.branches.size());
          text += ";\n";
        }
        if (s.hasElse) {
          text += Pad(indent + 2) + "else";
          Body(s.otherwise, indent + 2, false);
          text += ";\n";
        }
        text += Pad(indent) + "end";
        break;
      case K::kTry:
        text += "try";
        Body(s.body, indent, true);
        text += "\n" + Pad(indent) + "else";
        Body(s.otherwise, indent, false);
        break;
    }
  }

 private:
  static std::string Pad(int n) { return std::string(size_t(n), ' '); }

  static std::string Operand(const FlowOperand& o) {
    std::string t;
    switch (o.kind) {
      case FlowOperand::Kind::kConstant: t = std::to_string(o.number); break;
      case FlowOperand::Kind::kValue: t = "v" + std::to_string(o.number); break;
      case FlowOperand::Kind::kCounter: t = o.counter; break;
    }
    return o.call ? "nx(" + t + ")" : t;
  }

  static std::string Expression(const FlowExpression& e) {
    if (e.op == 0) return Operand(e.left);
    const std::string op = e.op == '%' ? " mod " : std::string(" ") + e.op + " ";
    // No parentheses are needed, as an expression never has more than two operands.
    return Operand(e.left) + op + Operand(e.right);
  }

  static std::string Condition(const FlowCondition& c) {
    if (c.strings) return "ss(" + Expression(c.left) + ") " + c.comparison + " ss(" + Expression(c.right) + ")";
    return Expression(c.left) + " " + c.comparison + " " + Expression(c.right);
  }

  Random& style_;
};

constexpr long long kWorkBound = 4000;

}  // namespace

bool RunModel(const std::vector<FlowStatement>& program, FlowResult& result, long long bound) {
  // Clears what an earlier attempt left behind, because MakeProgram passes the same result on
  // every retry.
  result = FlowResult{};
  Model model(result, bound);
  const Signal signal = model.Block(program);
  result.uncaught = signal == Signal::kRaise;
  result.halted = signal == Signal::kHalt;
  // A halt or an uncaught exception is a valid end. A break or continue that reaches the top had
  // no loop or case to leave, so the program is rejected like one that overruns.
  return signal != Signal::kOverrun && signal != Signal::kBreak && signal != Signal::kContinue;
}

std::vector<FlowStatement> GenerateProgram(Random& random, int size, int depth) {
  // The values start from constants of their own, the divisor at zero.
  std::vector<FlowStatement> program;
  for (int i = 1; i <= 4; ++i) {
    FlowStatement s;
    s.kind = K::kAssign;
    s.target = i;
    // Starting values run from -5 to 20. These four assignments come on top of size, and they mean
    // that no later statement reads a value before it is set.
    s.value.left.number = random.Below(26) - 5;
    program.push_back(s);
  }
  Generator g(random, size, depth);
  std::vector<FlowStatement> body = g.Block(Scope{}, 0, size);
  program.insert(program.end(), body.begin(), body.end());
  return program;
}

// The expected result must come from a RunModel run of this same program, since its numbers are
// written into the header as the values to check.
std::string PrintProgram(const std::string& name, const std::vector<FlowStatement>& program,
                         const FlowResult& expected, Random& style) {
  std::string head = "{ Generated control flow (tests/diff/flow.h).\n";
  if (expected.uncaught) head += "  exec: status exception 1\n";
  for (int i = 0; i < 4; ++i)
    head += "  exec: expect v" + std::to_string(i + 1) + " : integer = " + std::to_string(expected.values[i]) + "\n";
  head += "  exec: expect h : integer = " + std::to_string(expected.hash) + "\n";
  head += "  exec: expect calls : integer = " + std::to_string(expected.calls) + " }\n";
  head += "program '" + name + "';\nvar\n  v1, v2, v3, v4, h, z, zero, calls : integer;\n";
  head += "  i1, i2, i3, w1, w2, w3, r1, r2, r3 : integer;\n";
  // nx and ss must stay in step with the call case of Model::Value and with Model::Text, including
  // the single call counted each time.
  head += "\nfunction nx(x : integer) : integer;\nbegin\n  calls := calls + 1;\n  nx := x + 1;\nend;\n";
  head += "\nfunction ss(x : integer) : string;\nbegin\n  calls := calls + 1;\n"
          "  if x < 0 then ss := 'n' else if x < 3 then ss := 'a' else ss := 'ab';\nend;\n";
  head += "\nbegin\n  zero := 0;\n  h := 0;\n  calls := 0;\n";
  Printer p(style);
  p.Statements(program, 2, true);
  return head + p.text + "end.\n";
}

std::string MakeProgram(uint64_t seed, int k, FlowResult& expected) {
  // Seed 2 with k 5 starts the stream at 2000011, so a program can be made again without making
  // those before it.
  Random random(seed * 1000003u + uint64_t(k));
  for (;;) {
    std::vector<FlowStatement> program = GenerateProgram(random, 24, 4);
    // A rejected program is replaced by drawing on from the same stream, so the retry differs from
    // it yet is still determined by seed and k.
    if (!RunModel(program, expected, kWorkBound)) continue;
    return PrintProgram("c" + std::to_string(seed) + "_" + std::to_string(k), program, expected, random);
  }
}

}  // namespace kvflow
