// Differential test of control flow: seeded random programs of nested
// if, while, repeat, for, case and try statements with break, continue,
// halt and exceptions over small counters, and a host model that runs the
// same program.
//
// A program is a tree of statements (FlowStatement) over integer globals:
// values v1..v4, a hash h (every simple statement folds a number of its
// own into it, so that the order of the statements run shows), a count of
// the statements run, and one counter per loop depth and kind (iD for
// for loops, wD for while loops, rD for repeat loops).  Conditions, values,
// case selectors and for limits call two functions, which count their
// calls in the global calls: «nx(x)» gives x + 1, «ss(x)» a string ('n'
// below 0, 'a' for 0 to 2, 'ab' from 3 on) that a condition compares with
// another ss.  A while or repeat loop may test such a condition beside its
// counter.  Loops are bounded
// by their counters, so every program ends; the generator keeps a program
// only when the model runs it in a bounded number of steps.
//
// The model's semantics are the dialect's, as kv compiles them:
// - integer arithmetic wraps at 16 bits;
// - every operand of an expression and both sides of an «and» or «or» are
//   evaluated (and their calls made) each time it is, left to right;
// - a for loop's limit is evaluated before the first pass and after every
//   pass that ends normally or by continue (the body may change it);
// - a for loop runs its body once for each value from the start to the
//   limit, none when the range is empty (counting down with «down to»);
// - break leaves the innermost loop or case (a case is a break target),
//   continue goes to the innermost loop's next test;
// - an else belongs to the nearest if;
// - an exception (a division by the zero global) continues in the
//   innermost try whose try block is running; one in an else part, or
//   outside every try, goes further out, and outside every try ends the
//   program with exception 1;
// - halt ends the program normally.
// What the program stores at its end (or at the end an exception or a
// halt brings) is written as exec: expect lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvflow {

// The generator's random numbers (SplitMix64), the same everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // 0 .. n-1.
  int Below(int n) { return int(Next() % uint64_t(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

// An operand of an expression: a constant, a value vN, or the counter of
// an enclosing loop; with call, «nx» of it.
struct FlowOperand {
  enum class Kind : uint8_t { kConstant, kValue, kCounter };
  Kind kind = Kind::kConstant;
  int number = 0;       // the constant, the value's index 1..4
  std::string counter;  // kCounter: "i2", "w1", ...
  bool call = false;    // nx(operand): the operand + 1, one call counted
};

// A value: an operand, or two joined by + - * (or mod by a positive
// constant).
struct FlowExpression {
  FlowOperand left;
  char op = 0;  // 0: the left operand alone; '+', '-', '*', '%' (mod)
  FlowOperand right;
};

struct FlowCondition {
  FlowExpression left;
  std::string comparison;  // "=", "<>", "<", "<=", ">", ">="
  FlowExpression right;
  bool strings = false;    // ss(left) OP ss(right), two calls counted
};

struct FlowCaseLabel {
  int low = 0, high = 0;  // a value: low == high
};

struct FlowStatement;

struct FlowBranch {
  std::vector<FlowCaseLabel> labels;
  std::vector<FlowStatement> body;
};

struct FlowStatement {
  enum class Kind : uint8_t {
    kAssign,    // vN := expression
    kHash,      // h := h * 3 + K
    kIf,        // if C then body [else otherwise]
    kWhile,     // wD := 0; while wD < N [and C] do begin wD := wD + 1; body end
    kRepeat,    // rD := 0; repeat rD := rD + 1; body until rD >= N [or C]
    kFor,       // for iD := A to (down to) B do body (B a constant or nx(x))
    kCase,      // case expression of branches [else otherwise] end
    kTry,       // try body else otherwise
    kBreak,
    kContinue,
    kRaise,     // z := z div zero: exception 1
    kHalt,
    kEmpty,     // the empty statement
  };
  Kind kind = Kind::kEmpty;
  int target = 0;            // kAssign: the value's index
  int number = 0;            // kHash: K; kWhile, kRepeat: N; kFor: the start
  int limit = 0;             // kFor: the limit
  bool down = false;         // kFor
  bool hasElse = false;      // kIf, kCase
  int depth = 0;             // kWhile, kRepeat, kFor: the counter's depth
  FlowExpression value;      // kAssign, kCase (the selector)
  FlowCondition condition;   // kIf; kWhile, kRepeat with tested
  bool tested = false;       // kWhile, kRepeat: the condition beside the counter
  bool callLimit = false;    // kFor: the limit is limitCall, not limit
  FlowOperand limitCall;     // kFor: an operand with call set
  std::vector<FlowStatement> body;
  std::vector<FlowStatement> otherwise;  // else part (kIf, kCase, kTry)
  std::vector<FlowBranch> branches;      // kCase
};

// The state at the end of a run of the model.
struct FlowResult {
  int16_t values[4] = {0, 0, 0, 0};
  int16_t hash = 0;
  int16_t steps = 0;  // simple statements run
  int16_t calls = 0;  // calls of nx and ss
  bool uncaught = false;  // ended by an exception outside every try
  bool halted = false;
  long long work = 0;     // statements and tests executed (the bound)
};

// Runs a program; false when it runs longer than the bound of work.
bool RunModel(const std::vector<FlowStatement>& program, FlowResult& result, long long bound);

// The program's Pascal source, with its exec: directives.  Written the ways
// Pascal programmers write statements: single statements as bodies,
// begin ... end blocks, no ";" before an end or until now and then.
std::string PrintProgram(const std::string& name, const std::vector<FlowStatement>& program,
                         const FlowResult& expected, Random& style);

// A random program: about size statements, nested at most depth deep.
std::vector<FlowStatement> GenerateProgram(Random& random, int size, int depth);

// Program k of a seed, as the runner writes it (name "cS_K"): regenerated
// until the model runs it within the bound.  The source, and the model's
// result in expected.
std::string MakeProgram(uint64_t seed, int k, FlowResult& expected);

}  // namespace kvflow
