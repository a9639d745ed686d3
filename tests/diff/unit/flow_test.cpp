// The control-flow model on hand-checked programs (the dialect's meaning of
// each statement: empty for ranges, break leaving a case, continue going to
// a repeat's test, an exception in an else part going further out, halt;
// the calls of conditions, of a while's or repeat's second test and of a
// for limit, evaluated anew after every pass),
// and the generator: the same seed gives the same program, every program
// ends within the bound, and a run covers every kind of statement.
#include <gtest/gtest.h>

#include <set>

#include "flow.h"

namespace kvflow {
namespace {

using K = FlowStatement::Kind;

// Fills the leading fields in declaration order. The call flag is left at its default here, and
// Call() below turns it on.
FlowOperand Constant(int n) { return {FlowOperand::Kind::kConstant, n, ""}; }
FlowOperand Value(int n) { return {FlowOperand::Kind::kValue, n, ""}; }
FlowOperand Counter(const std::string& name) { return {FlowOperand::Kind::kCounter, 0, name}; }

FlowStatement Hash(int k) {
  FlowStatement s;
  s.kind = K::kHash;
  s.number = k;
  return s;
}
// Targets count from 1 while results count from 0, so target 1 is read back as values[0] and
// target 2 as values[1].
FlowStatement Assign(int target, FlowExpression e) {
  FlowStatement s;
  s.kind = K::kAssign;
  s.target = target;
  s.value = e;
  return s;
}
FlowStatement Jump(K kind) {
  FlowStatement s;
  s.kind = kind;
  return s;
}
// The depth picks the counter that operands name: depth 1 runs i1 here, w1 in a while and r1 in a
// repeat. The body must therefore use the name that fits the depth.
FlowStatement For(int depth, int from, int to, bool down, std::vector<FlowStatement> body) {
  FlowStatement s;
  s.kind = K::kFor;
  s.depth = depth;
  s.number = from;
  s.limit = to;
  s.down = down;
  s.body = std::move(body);
  return s;
}
// Each side of the condition gets just its left operand, so the test is a bare counter against a
// bare constant.
FlowStatement IfCounter(const std::string& counter, const char* comparison, int k,
                        std::vector<FlowStatement> body) {
  FlowStatement s;
  s.kind = K::kIf;
  s.condition.left.left = Counter(counter);
  s.condition.comparison = comparison;
  s.condition.right.left = Constant(k);
  s.body = std::move(body);
  return s;
}
// v1 := v1 + counter: a record of the values a loop ran through.
FlowStatement Add(const std::string& counter) { return Assign(1, {Value(1), '+', Counter(counter)}); }

// The last two flags default to false, so a row that gives only four values also expects a normal
// end.
struct Row {
  const char* what;
  std::vector<FlowStatement> program;
  int16_t v1;
  int16_t hash;
  bool uncaught = false;
  bool halted = false;
};

TEST(FlowModel, RunsStatementsAsTheDialectMeansThem) {
  // r1 takes 1, 2 and 3, which sum to 6. The continue skips Hash(5) on the first two passes but
  // must still reach the until test, so the hash sees a single 5.
  FlowStatement repeatLoop;
  repeatLoop.kind = K::kRepeat;
  repeatLoop.depth = 1;
  repeatLoop.number = 3;
  repeatLoop.body = {Add("r1"), IfCounter("r1", "<", 3, {Jump(K::kContinue)}), Hash(5)};

  // The counter has already moved on when the body runs: w1 is 1, then 2, where the break stops
  // it. The sum is 1 + 2 = 3, although the loop could run up to 4.
  FlowStatement whileLoop;
  whileLoop.kind = K::kWhile;
  whileLoop.depth = 1;
  whileLoop.number = 4;
  whileLoop.body = {Add("w1"), IfCounter("w1", "=", 2, {Jump(K::kBreak)})};

  // Hash statements fold as hash * 3 + k, so their order shows in the result. With i1 from 1 to 4
  // the hash goes 7, 22, 67, 208: else part, branch, branch, else part. Hash(100) would show up if
  // the break did not leave the branch, and a break that left the loop would lose the final 7.
  FlowStatement caseBreak;
  caseBreak.kind = K::kCase;
  caseBreak.value.left = Counter("i1");
  caseBreak.branches = {{{{2, 3}}, {Hash(1), Jump(K::kBreak), Hash(100)}}};
  caseBreak.hasElse = true;
  caseBreak.otherwise = {Hash(7)};

  // The large numbers mark places that must not be reached. The hash goes 1, then 1 * 3 + 2 = 5 in
  // the inner else part, then 5 * 3 + 3 = 18 in the outer one; 200 and 50 are skipped.
  FlowStatement inner;
  inner.kind = K::kTry;
  inner.body = {Hash(1), Jump(K::kRaise), Hash(100)};
  inner.otherwise = {Hash(2), Jump(K::kRaise), Hash(200)};
  FlowStatement outer;
  outer.kind = K::kTry;
  outer.body = {inner, Hash(50)};
  outer.otherwise = {Hash(3)};

  // In the row with break and continue, 2 is skipped and the loop stops after adding 4, so v1 is 1
  // + 3 + 4 = 8. In the last two rows the hash stays at 4 because Hash(9) comes after the end of
  // the program.
  const Row rows[] = {
      {"for over an empty range", {For(1, 1, 0, false, {Add("i1")})}, 0, 0},
      {"for counting up", {For(1, 2, 5, false, {Add("i1")})}, 14, 0},
      {"for counting down", {For(1, 5, 2, true, {Add("i1")})}, 14, 0},
      {"for of one value", {For(1, -3, -3, true, {Add("i1")})}, -3, 0},
      {"break and continue in for", {For(1, 1, 9, false, {IfCounter("i1", "=", 2, {Jump(K::kContinue)}),
                                                           Add("i1"), IfCounter("i1", ">=", 4, {Jump(K::kBreak)})})},
       8, 0},
      {"continue goes to the repeat's test", {repeatLoop}, 6, 5},
      {"break leaves the while", {whileLoop}, 3, 0},
      {"break leaves the case, not the loop", {For(1, 1, 4, false, {caseBreak})}, 0, 7 * 27 + 1 * 9 + 1 * 3 + 7},
      {"an exception in an else part goes further out", {outer}, 0, (1 * 3 + 2) * 3 + 3},
      {"an exception outside every try ends the program", {Hash(4), Jump(K::kRaise), Hash(9)}, 0, 4, true},
      {"halt ends the program", {Hash(4), For(1, 1, 3, false, {Jump(K::kHalt)}), Hash(9)}, 0, 4, false, true},
  };
  for (const Row& row : rows) {
    FlowResult r;
    // The last argument is the bound on the run. A refused program leaves nothing worth comparing,
    // hence the assertion before the expectations.
    ASSERT_TRUE(RunModel(row.program, r, 1000)) << row.what;
    EXPECT_EQ(r.values[0], row.v1) << row.what;
    EXPECT_EQ(r.hash, row.hash) << row.what;
    EXPECT_EQ(r.uncaught, row.uncaught) << row.what;
    EXPECT_EQ(r.halted, row.halted) << row.what;
  }
}

// Takes the operand by value, so the caller's operand stays a plain one. A marked operand n stands
// for nx(n), which gives n + 1.
FlowOperand Call(FlowOperand o) {
  o.call = true;
  return o;
}
FlowExpression Alone(FlowOperand o) {
  FlowExpression e;
  e.left = o;
  return e;
}

// A while or repeat over counter c whose second test is «x OP k».
FlowStatement Tested(K kind, int n, FlowExpression x, const char* op, int k, std::vector<FlowStatement> body) {
  // The number n feeds the first test on the loop's own counter and the condition holds the
  // second. A while joins the two with and, a repeat with or, and the second is evaluated whatever
  // the first gives.
  FlowStatement s;
  s.kind = kind;
  s.depth = 1;
  s.number = n;
  s.tested = true;
  s.condition.left = x;
  s.condition.comparison = op;
  s.condition.right.left = Constant(k);
  s.body = std::move(body);
  return s;
}

TEST(FlowModel, CountsTheCallsOfConditionsAndLimits) {
  // The plain limit 0 would make the range empty; the call replaces it with 3. The passes add 1 +
  // 2 + 3 = 6, and the limit is evaluated 1 + 3 = 4 times.
  FlowStatement limit = For(1, 1, 0, false, {Add("i1")});
  limit.callLimit = true;
  limit.limitCall = Call(Constant(2));  // nx(2) = 3, evaluated before and after every pass
  // Copied after the limit call is set, so only the break differs. It leaves in the first pass,
  // with v1 = 1 and just the evaluation made before that pass.
  FlowStatement broken = limit;
  broken.body.push_back(Jump(K::kBreak));
  // ss(-1) > ss(5): 'n' above 'ab'; ss(1) < ss(3): 'a' below 'ab'.
  FlowStatement strings = IfCounter("x", ">", 0, {Assign(1, Alone(Constant(1)))});
  // From here the operands are arguments of ss, and both are replaced below, so the counter x
  // given above is never read.
  strings.condition.strings = true;
  strings.condition.left.left = Constant(-1);
  strings.condition.right.left = Constant(5);
  // The copy keeps the strings flag. The first if sets v1 to 1 and this one adds 2, so 3 proves
  // that both conditions held; two ss calls in each make the 4 calls expected.
  FlowStatement prefix = strings;
  prefix.condition.left.left = Constant(1);
  prefix.condition.right.left = Constant(3);
  prefix.condition.comparison = "<";
  prefix.body = {Assign(1, {Value(1), '+', Constant(2)})};
  struct CallRow {
    const char* what;
    std::vector<FlowStatement> program;
    int16_t v1, calls;
  };
  const CallRow rows[] = {
      {"a for limit is evaluated before the first pass and after each", {limit}, 6, 4},
      {"a pass left by break evaluates no limit", {broken}, 1, 1},
      {"while (w1 < 5) and (nx(w1) <= 2): tested at every pass, the exit too",
       {Tested(K::kWhile, 5, Alone(Call(Counter("w1"))), "<=", 2, {Add("w1")})}, 3, 3},
      {"while (w1 < 0) and (...): the second test is made though the first fails",
       {Tested(K::kWhile, 0, Alone(Call(Counter("w1"))), "<=", 2, {Add("w1")})}, 0, 1},
      {"until (r1 >= 4) or (nx(r1) = 3)", {Tested(K::kRepeat, 4, Alone(Call(Counter("r1"))), "=", 3, {Add("r1")})}, 3, 2},
      {"a call in an assignment", {Assign(1, {Call(Constant(4)), '*', Call(Constant(1))})}, 10, 2},
      {"strings compare as 'a' < 'ab' < 'n'", {strings, prefix}, 3, 4},
  };
  for (const CallRow& row : rows) {
    FlowResult r;
    ASSERT_TRUE(RunModel(row.program, r, 1000)) << row.what;
    EXPECT_EQ(r.values[0], row.v1) << row.what;
    EXPECT_EQ(r.calls, row.calls) << row.what;
  }
}

TEST(FlowModel, ArithmeticWrapsAtSixteenBits) {
  FlowResult r;
  // 90000 - 65536 = 24464 is what remains of 300 * 300 in 16 bits.
  ASSERT_TRUE(RunModel({Assign(1, {Constant(300), '*', Constant(300)}), Assign(2, {Constant(-7), '%', Constant(3)})},
                       r, 100));
  EXPECT_EQ(r.values[0], int16_t(90000 - 65536));
  EXPECT_EQ(r.values[1], -1);  // the sign of the dividend
}

TEST(FlowModel, ALoopBeyondTheBoundIsRefused) {
  FlowResult r;
  // The nested loops would run Hash 100 * 100 = 10000 times, far past the bound of 1000.
  EXPECT_FALSE(RunModel({For(1, 1, 100, false, {For(2, 1, 100, false, {Hash(1)})})}, r, 1000));
}

TEST(FlowGenerator, IsDeterministicAndCoversEveryStatement) {
  // Only the returned texts are compared; the results are there because the call needs somewhere
  // to put them.
  FlowResult a, b;
  EXPECT_EQ(MakeProgram(7, 3, a), MakeProgram(7, 3, b));
  EXPECT_NE(MakeProgram(7, 3, a), MakeProgram(7, 4, b));
  std::set<std::string> seen;
  const char* const kForms[] = {"if ", "else", "while ", "repeat", "until ", "for ", " downto ", " down to ",
                                "case ", "..", "try", "break", "continue", "z div zero", "halt",
                                "nx(", "ss(", ") and (", ") or (", "to nx("};
  // Coverage is judged over the 40 programs together, so one program may lack many forms. The seed
  // is fixed, which makes a miss repeatable.
  for (int k = 1; k <= 40; ++k) {
    FlowResult r;
    const std::string text = MakeProgram(1, k, r);
    for (const char* form : kForms)
      if (text.find(form) != std::string::npos) seen.insert(form);
  }
  for (const char* form : kForms) EXPECT_TRUE(seen.count(form)) << form;
}

}  // namespace
}  // namespace kvflow
