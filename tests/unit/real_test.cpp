// Real arithmetic: the lines written for the real forms (constants,
// operations, conversions, negation, comparisons, trunc and round), the
// mode an expression takes from its operands, d6 and d7 kept out of every
// operand, and the errors.  What the code computes is proved by the
// execution tests and the differential test of real expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decl/declare.h"
#include "expr_fixture.h"

namespace kv {
namespace {

// Compiles single statements and conditions over a fixed set of globals and compares the 68000
// lines they give, so a change of operand order, register choice or constant folding shows as a
// changed line. SetUp declares the operands in c, and the tests then run Code, ConditionCode,
// DecideMode or Failure on that same c. Register leases, the label counter and the realMode flag
// live in c and outlast a statement, so the tables of code reset or check them row by row.
struct RealTest : testing::ExprFixture {
  void SetUp() override {
    ExprFixture::SetUp();
    for (const char* d : {"r : real;", "x : real;", "a : real;", "b : real;", "e : real;", "f : real;",
                          "ra : array[1..5] of real;", "i : integer;", "j : integer;", "l : longint;",
                          "bt : byte;", "sh : shortint;", "dw : dword;", "ch : char;", "p : pointer;",
                          "ia : array[1..5] of integer;", "s : string[9];", "bo : boolean;",
                          "bq : array[1..3] of boolean;"})
      DeclareItem(c, d, c.sym.globals, false, false);
    // The field lines are queued before the declaration, which gets no more than "pt : record" and
    // takes the rest from the source. The last field lies lowest: the expected code finds px at
    // 4+pt and py at 0+pt.
    Source("px : real;\npy : real;\nend;\n");
    DeclareItem(c, "pt : record", c.sym.globals, false, false);
    for (const char* k : {"k : real = 2.5;", "half = 0.5;"}) {
      // The two constants compile differently later: k, which has a type, is loaded from memory as
      // 0+k-_comment(a4), while half is folded into the immediate #$80000040, which is 0.5.
      DeclareItem(c, k, c.sym.globals, true, false);
      // Marks the entry just appended, so it has to follow its DeclareItem directly; after another
      // declaration tail would be a different symbol.
      c.sym.globals.tail->isConstant = 1;
    }
  }
};

using Lines = std::vector<std::string>;

// The code of the real forms.
TEST_F(RealTest, AssignmentsWriteTheirLines) {
  // An expected real holds its fraction in the upper three bytes and, in the low byte, the sign in
  // bit 7 above an exponent counted from 64. So 1 is $80000041, 0.5 times 2 to the power 65 - 64,
  // and -5 is $a00000c3: 0.625 times 2 to the power 3, with $80 added to $43 for the sign. Zero
  // has no bit set, and -0.0 gives the same word.
  struct Row {
    // The target counts as well as the operands: r := trunc(x) + 1 turns the truncated value back
    // into a real and calls ffpadd, while l := round(x * 2.0) + 1 adds its 1 with add.l.
    const char* statement;
    // The routines take the left operand in d7 and the right one in d6, so exchanging the two
    // moves would turn a - b into b - a. A constant on the left of a product changes sides, as in
    // 2.0 * x, but 2.0 - x keeps its order by loading x straight into d6. In a negation bpl skips
    // the flip for zero alone: bit 31 is the top of the fraction, set in any nonzero real, and not
    // the sign. Flipping zero would give $00000080.
    Lines code;
  } rows[] = {
      // Constants: decimal literals converted, patterns as written, integers
      // as reals, two constants folded.
      {"r := 1;", {"  move.l #$80000041,0+r-_comment(a4)"}},
      {"r := -5;", {"  move.l #$a00000c3,0+r-_comment(a4)"}},
      {"r := -1.5;", {"  move.l #$c00000c1,0+r-_comment(a4)"}},
      {"r := -0.0;", {"  move.l #$00000000,0+r-_comment(a4)"}},
      {"r := $80000041;", {"  move.l #$80000041,0+r-_comment(a4)"}},
      {"r := -$80000041;", {"  move.l #$800000c1,0+r-_comment(a4)"}},
      {"r := 1e-5;", {"  move.l #$a7c5ac30,0+r-_comment(a4)"}},
      {"r := 2.5e+3;", {"  move.l #$9c40004c,0+r-_comment(a4)"}},
      {"r := 1.5 * 2.0 + 1e-3;", {"  move.l #$c0106242,0+r-_comment(a4)"}},
      {"r := 7 / 2;", {"  move.l #$e0000042,0+r-_comment(a4)"}},
      {"r := 1.0 / 3.0;", {"  move.l #$aaaaaa3f,0+r-_comment(a4)"}},
      {"r := sizeof(l) * 1.5;", {"  move.l #$c0000043,0+r-_comment(a4)"}},
      {"r := x;", {"  move.l 0+x-_comment(a4),0+r-_comment(a4)"}},
      // The operations: the left operand in a register, then d6 and d7.
      {"r := x * 2.0;",
       {"  move.l 0+x-_comment(a4),d0", "  move.l #$80000042,d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := 2.0 * x;",
       {"  move.l 0+x-_comment(a4),d0", "  move.l #$80000042,d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := 2.0 - x;",
       {"  move.l 0+x-_comment(a4),d6", "  move.l #$80000042,d7", "  jsr ffp68343::ffpsub", "  move.l d7,d0",
        "  move.l d0,0+r-_comment(a4)"}},
      {"r := a / b;",
       {"  move.l 0+a-_comment(a4),d0", "  move.l 0+b-_comment(a4),d6", "  move.l d0,d7", "  jsr ffp68343::ffpdiv",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := x * x + a * b;",
       {"  move.l 0+x-_comment(a4),d0", "  move.l 0+x-_comment(a4),d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2",
        "  move.l d7,d0", "  move.l 0+a-_comment(a4),d1", "  move.l 0+b-_comment(a4),d6", "  move.l d1,d7",
        "  jsr ffp68343::ffpmul2", "  move.l d7,d1", "  move.l d1,d6", "  move.l d0,d7", "  jsr ffp68343::ffpadd",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := half * k;",
       {"  move.l 0+k-_comment(a4),d0", "  move.l #$80000040,d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      // Elements and fields; an index is an integer expression.
      {"r := pt.px + ra[i];",
       {"  move.w 0+i-_comment(a4),d0", "  sub.w #1,d0", "  muls.w #4,d0", "  move.l 4+pt-_comment(a4),d1",
        "  add.w #0+ra-_comment,d0", "  move.l 0(a4,d0.w),d6", "  move.l d1,d7", "  jsr ffp68343::ffpadd",
        "  move.l d7,d1", "  move.l d1,0+r-_comment(a4)"}},
      {"ra[i+1] := ra[i] - pt.py;",
       {"  move.w 0+i-_comment(a4),d0", "  sub.w #1,d0", "  muls.w #4,d0", "  add.w #0+ra-_comment,d0",
        "  move.l 0(a4,d0.w),d0", "  move.l 0+pt-_comment(a4),d6", "  move.l d0,d7", "  jsr ffp68343::ffpsub",
        "  move.l d7,d0", "  move.w 0+i-_comment(a4),d1", "  add.w #1,d1", "  sub.w #1,d1", "  muls.w #4,d1",
        "  add.w #0+ra-_comment,d1", "  move.l d0,0(a4,d1.w)"}},
      {"r := p^;", {"  move.l 0+p-_comment(a4),a0", "  move.l (a0),d0", "  move.l d0,0+r-_comment(a4)"}},
      // Negation flips the sign of a word that is not zero.
      {"r := -x;",
       {"  move.l 0+x-_comment(a4),d0", "  tst.l d0", "  bpl.s negated_0001", "  eor.b #$80,d0", "negated_0001:",
        "  move.l d0,0+r-_comment(a4)"}},
      {"r := -(x + 1.0);",
       {"  move.l 0+x-_comment(a4),d0", "  move.l #$80000041,d6", "  move.l d0,d7", "  jsr ffp68343::ffpadd",
        "  move.l d7,d0", "  tst.l d0", "  bpl.s negated_0001", "  eor.b #$80,d0", "negated_0001:",
        "  move.l d0,0+r-_comment(a4)"}},
      {"r := x * -a;",
       {"  move.l 0+x-_comment(a4),d0", "  move.l 0+a-_comment(a4),d1", "  tst.l d1", "  bpl.s negated_0001",
        "  eor.b #$80,d1", "negated_0001:", "  move.l d1,d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      // Integers loaded as longs by their type, then converted.
      {"r := i * 0.5;",
       {"  move.w 0+i-_comment(a4),d0", "  ext.l d0", "  move.l d0,d7", "  jsr ffp68343::ffpifp", "  move.l d7,d0",
        "  move.l #$80000040,d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2", "  move.l d7,d0",
        "  move.l d0,0+r-_comment(a4)"}},
      {"r := bt;",
       {"  move.w 0+bt-_comment(a4),d0", "  and.l #65535,d0", "  move.l d0,d7", "  jsr ffp68343::ffpifp",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := sh;",
       {"  move.b 0+sh-_comment(a4),d0", "  ext.w d0", "  ext.l d0", "  move.l d0,d7", "  jsr ffp68343::ffpifp",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := dw;",
       {"  move.l 0+dw-_comment(a4),d0", "  move.l d0,d7", "  jsr ffp68343::ffpifp", "  move.l d7,d0",
        "  move.l d0,0+r-_comment(a4)"}},
      {"r := word(l) * 1.0;",
       {"  move.w 2+l-_comment(a4),d0", "  ext.l d0", "  move.l d0,d7", "  jsr ffp68343::ffpifp", "  move.l d7,d0",
        "  move.l #$80000041,d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2", "  move.l d7,d0",
        "  move.l d0,0+r-_comment(a4)"}},
      // A comparison gives -1.0 or 0.0.
      {"r := a < b;",
       {"  move.l 0+a-_comment(a4),d0", "  move.l 0+b-_comment(a4),d6", "  move.l d0,d7", "  jsr ffp68343::ffpcmp",
        "  slt d0", "  ext.w d0", "  ext.l d0", "  and.l #$800000c1,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := 1.0 >= 2.0;",
       {"  move.l #$80000042,d6", "  move.l #$80000041,d7", "  jsr ffp68343::ffpcmp", "  sge d0", "  ext.w d0",
        "  ext.l d0", "  and.l #$800000c1,d0", "  move.l d0,0+r-_comment(a4)"}},
      // trunc and round: an integer from a real expression; a constant folds.
      {"i := trunc(x);",
       {"  move.l 0+x-_comment(a4),d7", "  jsr ffp68343::ffptrunc", "  move.l d7,d0", "  move.w d0,0+i-_comment(a4)"}},
      {"l := round(x * 2.0) + 1;",
       {"  move.l 0+x-_comment(a4),d0", "  move.l #$80000042,d6", "  move.l d0,d7", "  jsr ffp68343::ffpmul2",
        "  move.l d7,d0", "  move.l d0,d7", "  jsr ffp68343::ffpround", "  move.l d7,d0", "  add.l #1,d0",
        "  move.l d0,0+l-_comment(a4)"}},
      {"i := round(2.5);", {"  move.w #3,0+i-_comment(a4)"}},
      {"i := round(-2.5) + trunc(-2.5);", {"  move.w #-5,0+i-_comment(a4)"}},
      {"l := trunc(-1e10);", {"  move.l #-2147483648,0+l-_comment(a4)"}},
      {"l := round(1e10);", {"  move.l #2147483647,0+l-_comment(a4)"}},
      {"r := ia[trunc(x)];",
       {"  move.l 0+x-_comment(a4),d7", "  jsr ffp68343::ffptrunc", "  move.l d7,d0", "  sub.w #1,d0", "  muls.w #2,d0",
        "  add.w #0+ia-_comment,d0", "  move.w 0(a4,d0.w),d0", "  ext.l d0", "  move.l d0,d7", "  jsr ffp68343::ffpifp",
        "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
      {"r := trunc(x) + 1;",
       {"  move.l 0+x-_comment(a4),d7", "  jsr ffp68343::ffptrunc", "  move.l d7,d0", "  move.l d0,d7",
        "  jsr ffp68343::ffpifp", "  move.l d7,d0", "  move.l #$80000041,d6", "  move.l d0,d7",
        "  jsr ffp68343::ffpadd", "  move.l d7,d0", "  move.l d0,0+r-_comment(a4)"}},
  };
  for (const Row& row : rows) {
    // Labels such as negated_0001 carry this counter; without the reset a row's label would depend
    // on how many negations stand before it in the table.
    c.labels.counter = 0;
    // Folded rows pin values too: round(-2.5) + trunc(-2.5) is -3 + -2, hence #-5, and constants
    // beyond a longint stop at its ends, as trunc(-1e10) and round(1e10) show.
    EXPECT_EQ(Code(row.statement), row.code) << row.statement;
    // Looks through the whole pool, because a register still leased after its statement would push
    // later rows to other registers and could leave an expression with none.
    for (int reg = 0; reg < RegisterPool::kRegisters; ++reg)
      EXPECT_FALSE(c.labels.registers.InUse(RegisterPool::NameOf(reg))) << row.statement << " holds " << reg;
    EXPECT_FALSE(c.expr.realMode) << row.statement;
  }
}

// The mode follows the operands, not the last assignment: a condition with
// a real operand compares reals, one without compares integers.
TEST_F(RealTest, AConditionTakesItsModeFromItsOperands) {
  // The statement in before sets a mode of its own, such as integer for i := 2 ahead of r > 1.5,
  // so a mode left over from it would show as the wrong kind of compare.
  struct Row {
    const char* before;
    const char* condition;
    // A real comparison makes a real of the condition codes: the set instruction puts $ff or 0 in
    // the low byte, ext.w and ext.l spread it to $ffffffff or 0, and the and with $800000c1 leaves
    // -1.0 or 0.0. An integer comparison stops at the width of its operands: i > 2 ends with
    // ext.w, the long compare trunc(r) = 1 with ext.l.
    Lines code;
  } rows[] = {
      {"i := 2;", "r > 1.5",
       {"  move.l 0+r-_comment(a4),d0", "  move.l #$c0000041,d6", "  move.l d0,d7", "  jsr ffp68343::ffpcmp",
        "  sgt d0", "  ext.w d0", "  ext.l d0", "  and.l #$800000c1,d0"}},
      {"r := 1.0;", "i > 2", {"  move.w 0+i-_comment(a4),d0", "  cmp.w #2,d0", "  sgt d0", "  ext.w d0"}},
      {"r := 1.0;", "i > 2.5",
       {"  move.w 0+i-_comment(a4),d0", "  ext.l d0", "  move.l d0,d7", "  jsr ffp68343::ffpifp", "  move.l d7,d0",
        "  move.l #$a0000042,d6", "  move.l d0,d7", "  jsr ffp68343::ffpcmp", "  sgt d0", "  ext.w d0", "  ext.l d0",
        "  and.l #$800000c1,d0"}},
      {"r := 1.0;", "trunc(r) = 1",
       {"  move.l 0+r-_comment(a4),d7", "  jsr ffp68343::ffptrunc", "  move.l d7,d0", "  cmp.l #1,d0", "  seq d0",
        "  ext.w d0", "  ext.l d0"}},
      {"i := 2;", "ra[i] <> 0",
       {"  move.w 0+i-_comment(a4),d0", "  sub.w #1,d0", "  muls.w #4,d0", "  add.w #0+ra-_comment,d0",
        "  move.l 0(a4,d0.w),d0", "  move.l #$00000000,d6", "  move.l d0,d7", "  jsr ffp68343::ffpcmp", "  sne d0",
        "  ext.w d0", "  ext.l d0", "  and.l #$800000c1,d0"}},
  };
  for (const Row& row : rows) {
    Code(row.before);
    c.labels.counter = 0;
    std::string result;
    EXPECT_EQ(ConditionCode(row.condition, result), row.code) << row.condition;
    EXPECT_EQ(result, "d0") << row.condition;
    EXPECT_FALSE(c.expr.realMode) << row.condition;
    EXPECT_FALSE(c.labels.registers.InUse("d6")) << row.condition;
  }
  EXPECT_TRUE(DecideMode(c, -1, SizeLetter::kNone, "i + .5").real);
  EXPECT_TRUE(DecideMode(c, -1, SizeLetter::kNone, "i + 1e3").real);
  EXPECT_TRUE(DecideMode(c, -1, SizeLetter::kNone, "pt.py = 0").real);
  EXPECT_FALSE(DecideMode(c, -1, SizeLetter::kNone, "ia[trunc(r)] + 1").real);
  // round gives a long, so the comparison with the word i is done at long size; at word size the
  // upper half of the rounded value would be lost.
  EXPECT_EQ(DecideMode(c, -1, SizeLetter::kNone, "round(r) > i").size, SizeLetter::kLong);
}

// d6 and d7 are never operand registers: with only two registers left for
// the operands the products and differences are still right, and with
// none left the expression is refused instead of clobbering an operand.
// A truth value that holds a boolean beside real comparisons is an integer
// expression (each real comparison compiled in real mode inside it); a
// join of comparisons alone, or a comparison of a real with a boolean,
// stays real.
TEST_F(RealTest, ABooleanBesideRealComparisonsMakesAnIntegerTruth) {
  // The two answers are independent, so both are listed. "bo and r" is real but no truth value,
  // since r is a number and not a comparison, while "r = bo" is both. A lone (r > 1.5) stays real,
  // yet "not" in front of it gives the integer mode without any boolean operand.
  const struct {
    const char* text;
    bool real;   // the mode DecideMode gives
    bool truth;  // IsTruthValue
  } rows[] = {
      {"bo and (r > 1.5)", false, true},
      {"not bo or (r < 1.5)", false, true},
      {"(r > 1.5) xor bq[i]", false, true},
      {"(r > 1.5) = bo", false, true},
      {"bo = (r >= 1.5)", false, true},
      {"(r > 1.5) and true", false, true},
      {"odd(i) and (r > 1.0)", false, true},
      {"not (r > 1.5) or (x < 2.0)", false, true},
      {"(bo and (r > 1.5)) or ((x < 2.0) and (r > 0.5))", false, true},
      {"(r > 1.5) and bo = bo", false, true},
      {"(r > 1.5) and (x < 2.0)", true, true},
      {"((r > 1.5) = bo) and (x < 2.0)", true, true},
      {"not (r > 1.5)", false, true},
      {"(r > 1.5)", true, true},
      {"r = bo", true, true},
      {"bo and r", true, false},
      {"(r > 1.5) * 2.0", true, false},
      {"r + 1.0", true, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DecideMode(c, -1, SizeLetter::kNone, row.text).real, row.real) << row.text;
    EXPECT_EQ(IsTruthValue(c, row.text), row.truth) << row.text;
  }
}

TEST_F(RealTest, D6AndD7HoldNoOperand) {
  // A lease holds its register until it is destroyed, so the leases are kept here; dropped at
  // once, they would free d0 to d3 before the first statement.
  std::vector<RegisterPool::Lease> taken;
  for (const char* r : {"d0", "d1", "d2", "d3"}) taken.push_back(c.labels.registers.Reserve({r}));
  // With d4 and d5 left, each side keeps its result in one of them. d6 and d7 are loaded anew for
  // each call, so the product can copy d5 to d6 and d4 to d7 without losing an operand.
  EXPECT_EQ(Code("r := (a+b)*(x-e);"),
            (Lines{"  move.l 0+a-_comment(a4),d4", "  move.l 0+b-_comment(a4),d6", "  move.l d4,d7",
                   "  jsr ffp68343::ffpadd", "  move.l d7,d4", "  move.l 0+x-_comment(a4),d5",
                   "  move.l 0+e-_comment(a4),d6", "  move.l d5,d7", "  jsr ffp68343::ffpsub", "  move.l d7,d5",
                   "  move.l d5,d6", "  move.l d4,d7", "  jsr ffp68343::ffpmul2", "  move.l d7,d4",
                   "  move.l d4,0+r-_comment(a4)"}));
  EXPECT_EQ(Code("r := a*b - x/f;"),
            (Lines{"  move.l 0+a-_comment(a4),d4", "  move.l 0+b-_comment(a4),d6", "  move.l d4,d7",
                   "  jsr ffp68343::ffpmul2", "  move.l d7,d4", "  move.l 0+x-_comment(a4),d5",
                   "  move.l 0+f-_comment(a4),d6", "  move.l d5,d7", "  jsr ffp68343::ffpdiv", "  move.l d7,d5",
                   "  move.l d5,d6", "  move.l d4,d7", "  jsr ffp68343::ffpsub", "  move.l d7,d4",
                   "  move.l d4,0+r-_comment(a4)"}));
  // Three results at once need three registers.
  EXPECT_EQ(Failure([&] { Code("r := a*b + x*e - f/b;"); }), "Expression too complex ( no free register )");
  // Frees d3, the last register reserved. The same statement now needs d3, d4 and d5 together, so
  // it also shows that the failed attempt has kept none of them.
  taken.pop_back();
  const Lines three = Code("r := a*b + x*e - f/b;");
  // Five lines for each of the two products and the quotient (load, load d6, move to d7, call,
  // move back), four for each of the two joining operations and one store: 15 + 8 + 1.
  EXPECT_EQ(three.size(), 24u);
  for (const std::string& line : three)
    for (const char* r : {"d0", "d1", "d2"}) EXPECT_EQ(line.find(r), std::string::npos) << line;
  for (const char* r : {"d3", "d4", "d5", "d6", "d7"}) EXPECT_FALSE(c.labels.registers.InUse(r)) << r;
}

TEST_F(RealTest, Errors) {
  struct Row {
    // r := i div 2 and r := 4 xor 2 have no real operand; the target r alone puts them in real
    // mode, where these operators are refused.
    const char* statement;
    // In the conversion errors the word follows the sign of the constant, not its size: 1E+19 and
    // 1E-20 both report OverFlow, their negatives both UnderFlow. Folded values are checked like
    // literals: 1e10 fits but 1e10 * 1e10 does not, and 1 / (2.0 - 2) fails because its divisor is
    // folded to 0.
    const char* failure;
  } rows[] = {
      // Operators without a real routine.
      {"r := x mod 2;", "error 26: Wrong operation with real"},
      {"r := i div 2;", "error 26: Wrong operation with real"},
      {"r := x shl 1;", "error 26: Wrong operation with real"},
      {"r := x >> 1;", "error 26: Wrong operation with real"},
      {"r := x rol 1;", "error 26: Wrong operation with real"},
      {"r := x and a;", "error 26: Wrong operation with real"},
      {"r := x || a;", "error 26: Wrong operation with real"},
      {"r := 4 xor 2;", "error 26: Wrong operation with real"},
      // A real into an integer needs trunc or round; what is no number is
      // no real.
      {"i := r;", "Wrong datatypes: integer := real"},
      {"l := x * 2;", "Wrong datatypes: longint := real"},
      {"r := ch;", "Wrong datatypes: real := char"},
      {"r := p;", "Wrong datatypes: real := pointer"},
      {"r := s;", "Wrong datatypes: real := string"},
      {"r := 'A';", "Wrong datatypes: real := string"},
      {"r := @x;", "Wrong datatypes: real := pointer"},
      {"r := ra;", "Wrong datatypes: real := array"},
      // Constants out of range, also when folded; a constant divisor 0.
      {"r := 1E+19;", " Error during float conversion: OverFlow"},
      {"r := -1E+19;", " Error during float conversion: UnderFlow"},
      {"r := 1E-20;", " Error during float conversion: OverFlow"},
      {"r := -1E-20;", " Error during float conversion: UnderFlow"},
      {"r := 3E-20;", " Error during float conversion: OverFlow"},
      {"r := x * 1E+19;", " Error during float conversion: OverFlow"},
      {"r := 1e10 * 1e10;", " Error during float conversion: OverFlow"},
      {"r := x / 0.0;", "Division by zero"},
      {"r := 1 / (2.0 - 2);", "Division by zero"},
      {"i := trunc(ch);", "Wrong datatypes: char"},
  };
  for (const Row& row : rows) EXPECT_EQ(Failure([&] { Code(row.statement); }), row.failure) << row.statement;
  // In range although the conversion says so only when it is folded.
  EXPECT_EQ(Code("r := 1e10 * 1e-10;"), (Lines{"  move.l #$80000041,0+r-_comment(a4)"}));
}

}  // namespace
}  // namespace kv
