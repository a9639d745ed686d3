// The expression compiler, the assignment, variable access and the
// built-ins: the lines written for each form, the size and mode an
// expression gets from its target or its operands, the registers held
// while the text names them, and the texts the operator pass works on.
// What the code computes is proved by the execution tests and the
// differential test (tests/diff); these tables pin the code's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decl/declare.h"
#include "expr_fixture.h"

namespace kv {
namespace {

struct ExpressionTest : testing::ExprFixture {
  void SetUp() override {
    ExprFixture::SetUp();
    for (const char* d :
         {"x : integer;", "y : integer;", "z : integer;", "i : integer;", "j : integer;", "w : word;",
          "b : byte;", "ch : char;", "s : shortint;", "l : longint;", "l2 : longint;", "d : dword;",
          "p : pointer;", "q : pointer;", "a : array[1..10] of integer;",
          "m : array[1..3, 0..4] of integer;", "ca : array[-2..2] of char;", "ga : integer;",
          "gb : integer;", "gc : integer;", "gd : integer;", "str : string[9];"})
      DeclareItem(c, d, c.sym.globals, false, false);
    Source("g : integer;\nf : integer;\nend;\n");
    DeclareItem(c, "r : record", c.sym.globals, false, false);
    for (const char* k : {"k : integer = 7;", "limit = 10;", "neg = -5;"}) {
      DeclareItem(c, k, c.sym.globals, true, false);
      c.sym.globals.tail->isConstant = 1;
    }
  }
};

using Lines = std::vector<std::string>;

// The assignments of the tables of variable access, widening and the
// operators, with the lines they write.
TEST_F(ExpressionTest, AssignmentsWriteTheirLines) {
  struct Row {
    const char* statement;
    Lines code;
  } rows[] = {
      {"x := 5;", {"  move.w #5,0+x-_comment(a4)"}},
      {"x := y;", {"  move.w 0+y-_comment(a4),0+x-_comment(a4)"}},
      {"x := y + 1;", {"  move.w 0+y-_comment(a4),d0", "  add.w #1,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := 2+3*4;", {"  move.w #14,0+x-_comment(a4)"}},
      {"x := 10 div 3 + -7/2;", {"  clr.w 0+x-_comment(a4)"}},
      // The right operand of an instruction may be a memory operand.
      {"x := x-y;", {"  move.w 0+x-_comment(a4),d0", "  sub.w 0+y-_comment(a4),d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := x>=5;",
       {"  move.w 0+x-_comment(a4),d0", "  cmp.w #5,d0", "  sge d0", "  ext.w d0", "  move.w d0,0+x-_comment(a4)"}},
      {"l := l<l2;",
       {"  move.l 0+l-_comment(a4),d0", "  cmp.l 0+l2-_comment(a4),d0", "  slt d0", "  ext.w d0", "  ext.l d0",
        "  move.l d0,0+l-_comment(a4)"}},
      {"x := x mod 3;",
       {"  move.w 0+x-_comment(a4),d0", "  move.l #3,-(a6)", "  ext.l d0", "  move.l d0,-(a6)",
        "  jsr deridu::pascal_mod", "  move.w __pascal_function_result+2,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"ch := ch mod s;",
       {"  move.b 0+ch-_comment(a4),d0", "  move.b 0+s-_comment(a4),d1", "  ext.w d1", "  ext.l d1",
        "  move.l d1,-(a6)", "  ext.w d0", "  ext.l d0", "  move.l d0,-(a6)", "  jsr deridu::pascal_mod",
        "  move.b __pascal_function_result+3,d0", "  move.b d0,0+ch-_comment(a4)"}},
      // Element, field and frame addresses.
      {"x := a[3];", {"  move.w 4+a-_comment(a4),0+x-_comment(a4)"}},
      {"x := a[i];",
       {"  move.w 0+i-_comment(a4),d0", "  sub.w #1,d0", "  muls.w #2,d0", "  add.w #0+a-_comment,d0",
        "  move.w 0(a4,d0.w),0+x-_comment(a4)"}},
      {"x := m[2,1];", {"  move.w 8+m-_comment(a4),0+x-_comment(a4)"}},
      {"x := m[2][1];", {"  move.w 8+m-_comment(a4),0+x-_comment(a4)"}},
      {"x := r.g;", {"  move.w 2+r-_comment(a4),0+x-_comment(a4)"}},
      {"ch := ca[-2];", {"  move.b 0+ca-_comment(a4),0+ch-_comment(a4)"}},
      // Prefixes, in loads and in stores.
      {"x := -y;", {"  move.w 0+y-_comment(a4),d0", "  neg.w d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := p^;", {"  move.l 0+p-_comment(a4),a0", "  move.w (a0),d0", "  move.w d0,0+x-_comment(a4)"}},
      {"p := @x;", {"  lea 0+x-_comment(a4),a0", "  move.l a0,0+p-_comment(a4)"}},
      {"q^ := l;", {"  move.l 0+q-_comment(a4),a0", "  move.l 0+l-_comment(a4),(a0)"}},
      {"l := @a[i];",
       {"  move.w 0+i-_comment(a4),d0", "  sub.w #1,d0", "  muls.w #2,d0", "  add.w #0+a-_comment,d0",
        "  lea 0(a4,d0.w),a0", "  move.l a0,0+l-_comment(a4)"}},
      // Widening by type, narrowing to the low-order part.
      {"l := x;", {"  move.w 0+x-_comment(a4),d0", "  ext.l d0", "  move.l d0,0+l-_comment(a4)"}},
      {"d := s;", {"  move.b 0+s-_comment(a4),d0", "  ext.w d0", "  ext.l d0", "  move.l d0,0+d-_comment(a4)"}},
      {"l := s;", {"  move.b 0+s-_comment(a4),d0", "  ext.w d0", "  ext.l d0", "  move.l d0,0+l-_comment(a4)"}},
      {"l := l + s;",
       {"  move.l 0+l-_comment(a4),d0", "  move.b 0+s-_comment(a4),d1", "  ext.w d1", "  ext.l d1", "  add.l d1,d0",
        "  move.l d0,0+l-_comment(a4)"}},
      {"l := ch;", {"  move.b 0+ch-_comment(a4),d0", "  and.l #255,d0", "  move.l d0,0+l-_comment(a4)"}},
      {"l := b;", {"  move.w 0+b-_comment(a4),d0", "  and.l #65535,d0", "  move.l d0,0+l-_comment(a4)"}},
      {"x := ch;", {"  move.b 0+ch-_comment(a4),d0", "  and.w #255,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"ch := b;", {"  move.b 1+b-_comment(a4),0+ch-_comment(a4)"}},
      {"d := l;", {"  move.l 0+l-_comment(a4),0+d-_comment(a4)"}},
      {"l := x * 1000;",
       {"  move.w 0+x-_comment(a4),d0", "  ext.l d0", "  move.l #1000,-(a6)", "  move.l d0,-(a6)",
        "  jsr deridu::pascal_mul", "  move.l __pascal_function_result,d0", "  move.l d0,0+l-_comment(a4)"}},
      {"-(a6):l:=x;", {"  move.w 0+x-_comment(a4),d0", "  ext.l d0", "  move.l d0,-(a6)"}},
      {"-(a6):l:=d0;", {"  move.l d0,-(a6)"}},
      // Constants enter an operation with their low S bits; moveq only
      // into a data register at size l for -128..127.
      {"x := y + 70000;", {"  move.w 0+y-_comment(a4),d0", "  add.w #4464,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"ch := 200;", {"  move.b #-56,0+ch-_comment(a4)"}},
      {"l := 100;", {"  move.l #100,0+l-_comment(a4)"}},
      {"l := 5 - l;", {"  moveq #5,d0", "  sub.l 0+l-_comment(a4),d0", "  move.l d0,0+l-_comment(a4)"}},
      {"l := 1000 - l;", {"  move.l #1000,d0", "  sub.l 0+l-_comment(a4),d0", "  move.l d0,0+l-_comment(a4)"}},
      {"ch := 'A';", {"  move.b #65,0+ch-_comment(a4)"}},
      {"ch := '''';", {"  move.b #39,0+ch-_comment(a4)"}},
      {"x := ch - 'a' + #65;",
       {"  move.b 0+ch-_comment(a4),d0", "  and.w #255,d0", "  sub.w #97,d0", "  add.w #65,d0",
        "  move.w d0,0+x-_comment(a4)"}},
      {"x := limit * neg + k;",
       {"  move.w 0+k-_comment(a4),d0", "  add.w #-50,d0", "  move.w d0,0+x-_comment(a4)"}},
      // Immediate left operands: into a register first, unless the
      // operator is order-free.
      {"x := 5 - x;", {"  move.w #5,d0", "  sub.w 0+x-_comment(a4),d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := 5 + x;", {"  move.w 0+x-_comment(a4),d0", "  add.w #5,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := 3 < x;",
       {"  move.w #3,d0", "  cmp.w 0+x-_comment(a4),d0", "  slt d0", "  ext.w d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := 1 shl y;",
       {"  move.w #1,d0", "  move.w 0+y-_comment(a4),d1", "  lsl.w d1,d0", "  move.w d0,0+x-_comment(a4)"}},
      // Shift counts: 1..8 immediate, others through a register.
      {"x := y shl 3;", {"  move.w 0+y-_comment(a4),d0", "  lsl.w #3,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := y shr 12;",
       {"  move.w 0+y-_comment(a4),d0", "  moveq #12,d1", "  lsr.w d1,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := y rol 0;", {"  move.w 0+y-_comment(a4),d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := y ror 9;",
       {"  move.w 0+y-_comment(a4),d0", "  moveq #9,d1", "  ror.w d1,d0", "  move.w d0,0+x-_comment(a4)"}},
      // eor takes no memory source.
      {"x := y xor z;",
       {"  move.w 0+y-_comment(a4),d0", "  move.w 0+z-_comment(a4),d1", "  eor.w d1,d0",
        "  move.w d0,0+x-_comment(a4)"}},
      // No muls.l, divs.l: long * / div mod through the run-time routines.
      {"l := l * l2;",
       {"  move.l 0+l-_comment(a4),d0", "  move.l 0+l2-_comment(a4),-(a6)", "  move.l d0,-(a6)",
        "  jsr deridu::pascal_mul", "  move.l __pascal_function_result,d0", "  move.l d0,0+l-_comment(a4)"}},
      {"l := l div l2;",
       {"  move.l 0+l-_comment(a4),d0", "  move.l 0+l2-_comment(a4),-(a6)", "  move.l d0,-(a6)",
        "  jsr deridu::pascal_div", "  move.l __pascal_function_result,d0", "  move.l d0,0+l-_comment(a4)"}},
      // Word division: the dividend as a long, the divisor tested.
      {"x := x / y;",
       {"  move.w 0+x-_comment(a4),d0", "  tst.w 0+y-_comment(a4)", "  bne.s divisor_0001", "  clr.l -(a6)",
        "  clr.l -(a6)", "  jsr deridu::pascal_div", "divisor_0001:", "  ext.l d0", "  divs.w 0+y-_comment(a4),d0",
        "  move.w d0,0+x-_comment(a4)"}},
      {"x := y div 7;", {"  move.w 0+y-_comment(a4),d0", "  ext.l d0", "  divs.w #7,d0", "  move.w d0,0+x-_comment(a4)"}},
      // A constant divisor that is 0 at the expression's size.
      {"x := y div 65536;",
       {"  move.w 0+y-_comment(a4),d0", "  clr.l -(a6)", "  clr.l -(a6)", "  jsr deridu::pascal_div",
        "  move.w d0,0+x-_comment(a4)"}},
      // Byte multiplication and division at word size.
      {"ch := ch * s;",
       {"  move.b 0+ch-_comment(a4),d0", "  move.b 0+s-_comment(a4),d1", "  muls.w d1,d0",
        "  move.b d0,0+ch-_comment(a4)"}},
      {"s := s div 3;",
       {"  move.b 0+s-_comment(a4),d0", "  ext.w d0", "  ext.l d0", "  divs.w #3,d0", "  move.b d0,0+s-_comment(a4)"}},
      // Built-ins.
      {"x := sizeof(l);", {"  move.w #4,0+x-_comment(a4)"}},
      {"x := sizeof(a) * 2 + sizeof(str) + sizeof(r) + sizeof(string);", {"  move.w #84,0+x-_comment(a4)"}},
      {"l := word(l2);", {"  move.w 2+l2-_comment(a4),d0", "  ext.l d0", "  move.l d0,0+l-_comment(a4)"}},
      {"l := byte(l2);",
       {"  move.b 3+l2-_comment(a4),d0", "  ext.w d0", "  ext.l d0", "  move.l d0,0+l-_comment(a4)"}},
      {"x := word(l2) + 1;",
       {"  move.w 2+l2-_comment(a4),d0", "  ext.l d0", "  add.w #1,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"Inc(X);", {"  move.w 0+x-_comment(a4),d0", "  add.w #1,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"dec(a[2], y);",
       {"  move.w 2+a-_comment(a4),d0", "  sub.w 0+y-_comment(a4),d0", "  move.w d0,2+a-_comment(a4)"}},
      {"sizeof(x);", {}},
  };
  for (const Row& row : rows) {
    c.labels.counter = 0;
    EXPECT_EQ(Code(row.statement), row.code) << row.statement;
    EXPECT_FALSE(c.labels.registers.InUse("d0")) << row.statement;
    EXPECT_FALSE(c.labels.registers.InUse("a0")) << row.statement;
  }
}

// An index is an integer expression of its own: its operands are checked
// as an integer target's (byte, integer, word, char, shortint, each
// widened by its type to a word), whatever the target of the statement;
// the element is checked against that target.
TEST_F(ExpressionTest, AnIndexIsAnIntegerExpressionWhateverItsTarget) {
  struct Row {
    const char* statement;
    Lines code;
  } rows[] = {
      // An integer, a word, a shortint, a byte index into a char or a
      // shortint target.
      {"ch := ca[i];",
       {"  move.w 0+i-_comment(a4),d0", "  add.w #2,d0", "  muls.w #1,d0", "  add.w #0+ca-_comment,d0",
        "  move.b 0(a4,d0.w),0+ch-_comment(a4)"}},
      {"ch := ca[w-1];",
       {"  move.w 0+w-_comment(a4),d0", "  sub.w #1,d0", "  add.w #2,d0", "  muls.w #1,d0",
        "  add.w #0+ca-_comment,d0", "  move.b 0(a4,d0.w),0+ch-_comment(a4)"}},
      {"ch := ca[s];",
       {"  move.b 0+s-_comment(a4),d0", "  ext.w d0", "  add.w #2,d0", "  muls.w #1,d0",
        "  add.w #0+ca-_comment,d0", "  move.b 0(a4,d0.w),0+ch-_comment(a4)"}},
      {"s := ca[b];",
       {"  move.w 0+b-_comment(a4),d0", "  add.w #2,d0", "  muls.w #1,d0", "  add.w #0+ca-_comment,d0",
        "  move.b 0(a4,d0.w),0+s-_comment(a4)"}},
      {"s := ca[x] + ca[ch];",
       {"  move.w 0+x-_comment(a4),d0", "  add.w #2,d0", "  muls.w #1,d0", "  move.b 0+ch-_comment(a4),d1",
        "  and.w #255,d1", "  add.w #2,d1", "  muls.w #1,d1", "  add.w #0+ca-_comment,d0",
        "  move.b 0(a4,d0.w),d0", "  add.w #0+ca-_comment,d1", "  add.b 0(a4,d1.w),d0",
        "  move.b d0,0+s-_comment(a4)"}},
      // Into long targets the index stays a word expression.
      {"l := a[ch];",
       {"  move.b 0+ch-_comment(a4),d0", "  and.w #255,d0", "  sub.w #1,d0", "  muls.w #2,d0",
        "  add.w #0+a-_comment,d0", "  move.w 0(a4,d0.w),d0", "  ext.l d0", "  move.l d0,0+l-_comment(a4)"}},
      {"d := m[s, ch];",
       {"  move.b 0+s-_comment(a4),d0", "  ext.w d0", "  sub.w #1,d0", "  move.b 0+ch-_comment(a4),d1",
        "  and.w #255,d1", "  muls.w #3,d1", "  add.w d1,d0", "  muls.w #2,d0", "  add.w #0+m-_comment,d0",
        "  move.w 0(a4,d0.w),d0", "  ext.l d0", "  move.l d0,0+d-_comment(a4)"}},
      // The target's own index list is an integer expression as well.
      {"ca[i] := ch;",
       {"  move.w 0+i-_comment(a4),d0", "  add.w #2,d0", "  muls.w #1,d0", "  add.w #0+ca-_comment,d0",
        "  move.b 0+ch-_comment(a4),0(a4,d0.w)"}},
      {"ca[s] := 'a';",
       {"  move.b 0+s-_comment(a4),d0", "  ext.w d0", "  add.w #2,d0", "  muls.w #1,d0",
        "  add.w #0+ca-_comment,d0", "  move.b #97,0(a4,d0.w)"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Code(row.statement), row.code) << row.statement;
    EXPECT_EQ(c.expr.targetType, -1) << row.statement;
    EXPECT_EQ(c.expr.sizeLetter, SizeLetter::kNone) << row.statement;
    for (int r = 0; r < 12; ++r)
      EXPECT_FALSE(c.labels.registers.InUse(RegisterPool::NameOf(r))) << row.statement << " holds " << r;
  }
  // A longint, dword or pointer index is a narrowing the integer check
  // refuses, whatever the target; the element is checked against it.
  // The message names the index's type and the one expected.
  const struct {
    const char* statement;
    const char* failure;
  } refused[] = {
      {"x := a[l];", "Wrong datatypes: integer and longint"},
      {"l := a[l];", "Wrong datatypes: integer and longint"},
      {"d := a[d];", "Wrong datatypes: integer and dword"},
      {"l := a[p];", "Wrong datatypes: integer and pointer"},
      {"a[l] := 1;", "Wrong datatypes: integer and longint"},
      {"ca[d] := ch;", "Wrong datatypes: integer and dword"},
      {"l := m[1, l];", "Wrong datatypes: integer and longint"},
      {"l := a[i + l];", "Wrong datatypes: integer and longint"},
      {"ch := a[i];", "Wrong datatypes: char := integer"},
  };
  for (const auto& row : refused)
    EXPECT_EQ(Failure([&] { Code(row.statement); }), row.failure) << row.statement;
  EXPECT_EQ(Failure([&] { CompileExpression(c, "a[l] < 0", true); }),
            "Wrong datatypes: integer and longint");
}

// Precedence and associativity, as the order of the instructions shows:
// one level for rows 1 to 10 and one for + and -, each applied leftmost
// first; and, or, xor bind tighter than + and -.
TEST_F(ExpressionTest, OperatorsOfALevelApplyLeftToRight) {
  struct Row {
    const char* statement;
    Lines code;
  } rows[] = {
      {"x := x-y+z;",
       {"  move.w 0+x-_comment(a4),d0", "  sub.w 0+y-_comment(a4),d0", "  add.w 0+z-_comment(a4),d0",
        "  move.w d0,0+x-_comment(a4)"}},
      {"x := x div y * z;",
       {"  move.w 0+x-_comment(a4),d0", "  tst.w 0+y-_comment(a4)", "  bne.s divisor_0001", "  clr.l -(a6)",
        "  clr.l -(a6)", "  jsr deridu::pascal_div", "divisor_0001:", "  ext.l d0", "  divs.w 0+y-_comment(a4),d0",
        "  muls.w 0+z-_comment(a4),d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := x+y and z;",
       {"  move.w 0+y-_comment(a4),d0", "  and.w 0+z-_comment(a4),d0", "  add.w 0+x-_comment(a4),d0",
        "  move.w d0,0+x-_comment(a4)"}},
      {"x := x xor y or z;",
       {"  move.w 0+y-_comment(a4),d0", "  or.w 0+z-_comment(a4),d0", "  move.w 0+x-_comment(a4),d1",
        "  eor.w d1,d0", "  move.w d0,0+x-_comment(a4)"}},
      // A sign belongs to the operand after it.
      {"x := -x shr 2;",
       {"  move.w 0+x-_comment(a4),d0", "  neg.w d0", "  lsr.w #2,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := -(65536+1) div 2;", {"  move.w #-32768,0+x-_comment(a4)"}},
      {"x := y - -3;", {"  move.w 0+y-_comment(a4),d0", "  sub.w #-3,d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := +y - +3;", {"  move.w 0+y-_comment(a4),d0", "  sub.w #3,d0", "  move.w d0,0+x-_comment(a4)"}},
      // Hexadecimal digits name no register: d1 holds (l+1) throughout.
      {"l := $d1 - x - (l2+1) - (l+1);",
       {"  move.l 0+l2-_comment(a4),d0", "  add.l #1,d0", "  move.l 0+l-_comment(a4),d1", "  add.l #1,d1",
        "  move.l #$d1,d2", "  move.w 0+x-_comment(a4),d3", "  ext.l d3", "  sub.l d3,d2", "  sub.l d0,d2",
        "  sub.l d1,d2", "  move.l d2,0+l-_comment(a4)"}},
      {"x := ((x+y));", {"  move.w 0+x-_comment(a4),d0", "  add.w 0+y-_comment(a4),d0", "  move.w d0,0+x-_comment(a4)"}},
      {"x := x*(y);", {"  move.w 0+x-_comment(a4),d0", "  muls.w 0+y-_comment(a4),d0", "  move.w d0,0+x-_comment(a4)"}},
      // Word operators need their blanks; any letter case.
      {"x := x   MOD  y;",
       {"  move.w 0+x-_comment(a4),d0", "  move.w 0+y-_comment(a4),d1", "  ext.l d1", "  move.l d1,-(a6)",
        "  ext.l d0", "  move.l d0,-(a6)", "  jsr deridu::pascal_mod", "  move.w __pascal_function_result+2,d0",
        "  move.w d0,0+x-_comment(a4)"}},
  };
  for (const Row& row : rows) {
    c.labels.counter = 0;
    EXPECT_EQ(Code(row.statement), row.code) << row.statement;
  }
}

// A register that the text still names stays held: with every data
// register but two taken (and every address register but one for the
// last row), these compute in the two that are left.
TEST_F(ExpressionTest, RegistersNamedByTheTextStayHeld) {
  std::vector<RegisterPool::Lease> taken;
  for (const char* r : {"d0", "d1", "d2", "d3", "d4", "d5", "a0", "a1", "a2"})
    taken.push_back(c.labels.registers.Reserve({r}));
  struct Row {
    const char* statement;
    Lines code;
  } rows[] = {
      {"x := (ga+gb)*(gc+gd);",
       {"  move.w 0+ga-_comment(a4),d6", "  add.w 0+gb-_comment(a4),d6", "  move.w 0+gc-_comment(a4),d7",
        "  add.w 0+gd-_comment(a4),d7", "  muls.w d7,d6", "  move.w d6,0+x-_comment(a4)"}},
      {"x := a[i]+a[j];",
       {"  move.w 0+i-_comment(a4),d6", "  sub.w #1,d6", "  muls.w #2,d6", "  move.w 0+j-_comment(a4),d7",
        "  sub.w #1,d7", "  muls.w #2,d7", "  add.w #0+a-_comment,d6", "  move.w 0(a4,d6.w),d6",
        "  add.w #0+a-_comment,d7", "  add.w 0(a4,d7.w),d6", "  move.w d6,0+x-_comment(a4)"}},
      {"m[i,j] := m[j,i];",
       {"  move.w 0+j-_comment(a4),d6", "  sub.w #1,d6", "  move.w 0+i-_comment(a4),d7", "  muls.w #3,d7",
        "  add.w d7,d6", "  muls.w #2,d6", "  add.w #0+m-_comment,d6", "  lea 0(a4,d6.w),a3",
        "  move.w 0+i-_comment(a4),d6", "  sub.w #1,d6", "  move.w 0+j-_comment(a4),d7", "  muls.w #3,d7",
        "  add.w d7,d6", "  muls.w #2,d6", "  add.w #0+m-_comment,d6", "  move.w (a3),0(a4,d6.w)"}},
  };
  for (const Row& row : rows) EXPECT_EQ(Code(row.statement), row.code) << row.statement;
  for (const char* r : {"d6", "d7", "a3"}) EXPECT_FALSE(c.labels.registers.InUse(r)) << r;

  // One data register: too few for two bracket results.
  taken.push_back(c.labels.registers.Reserve({"d6"}));
  EXPECT_EQ(Failure([&] { Code("x := (ga+gb)*(gc+gd);"); }), "Expression too complex ( no free register )");
}

// An expression without target takes its size from its widest operand
// and checks no operand against an earlier assignment's target.
TEST_F(ExpressionTest, AConditionTakesItsSizeFromItsOperands) {
  Code("ch := 1;");  // the target of the last assignment was a char
  struct Row {
    const char* condition;
    Lines code;
  } rows[] = {
      {"l > 100000", {"  move.l 0+l-_comment(a4),d0", "  cmp.l #100000,d0", "  sgt d0", "  ext.w d0", "  ext.l d0"}},
      {"x > 100000",
       {"  move.w 0+x-_comment(a4),d0", "  ext.l d0", "  cmp.l #100000,d0", "  sgt d0", "  ext.w d0", "  ext.l d0"}},
      {"x = y", {"  move.w 0+x-_comment(a4),d0", "  cmp.w 0+y-_comment(a4),d0", "  seq d0", "  ext.w d0"}},
      {"ch = 'z'", {"  move.b 0+ch-_comment(a4),d0", "  cmp.b #122,d0", "  seq d0"}},
      {"ca[x] = 'z'",
       {"  move.w 0+x-_comment(a4),d0", "  add.w #2,d0", "  muls.w #1,d0", "  add.w #0+ca-_comment,d0",
        "  move.b 0(a4,d0.w),d0", "  cmp.b #122,d0", "  seq d0"}},
  };
  for (const Row& row : rows) {
    std::string result;
    EXPECT_EQ(CodeLines(Output([&] { result = CompileExpression(c, row.condition, true); })), row.code)
        << row.condition;
    EXPECT_EQ(result, "d0") << row.condition;
    EXPECT_EQ(c.expr.sizeLetter, SizeLetter::kNone) << row.condition;
  }
  // The one decision of size and mode.
  EXPECT_EQ(DecideMode(c, kChar, SizeLetter::kByte, "l + 1").size, SizeLetter::kByte);
  EXPECT_TRUE(DecideMode(c, kReal, SizeLetter::kLong, "1").real);
  EXPECT_EQ(DecideMode(c, -1, SizeLetter::kNone, "ch + 'a'").size, SizeLetter::kByte);
  EXPECT_EQ(DecideMode(c, -1, SizeLetter::kNone, "s + x").size, SizeLetter::kWord);
  EXPECT_EQ(DecideMode(c, -1, SizeLetter::kNone, "(s + l) * 2").size, SizeLetter::kLong);
  EXPECT_EQ(DecideMode(c, -1, SizeLetter::kNone, "a[l] + 1").size, SizeLetter::kWord);
  EXPECT_EQ(DecideMode(c, -1, SizeLetter::kNone, "$10000 + ch").size, SizeLetter::kLong);
  EXPECT_TRUE(DecideMode(c, -1, SizeLetter::kNone, "x + 1.5").real);
  // A real operand makes the comparison real; d6 and d7 are free after it.
  std::string real;
  EXPECT_EQ(ConditionCode("x > 1.5", real).size(), 12u);
  EXPECT_EQ(real, "d0");
  EXPECT_FALSE(c.labels.registers.InUse("d6"));
  EXPECT_FALSE(c.expr.realMode);
}

// A scope gives back every field of the expression state but those it
// keeps, whatever its entry and its Set changed; the result level is never
// given back, and only the outermost scope's MergeLevel releases results.
TEST_F(ExpressionTest, AScopeGivesTheStateBackButWhatItKeeps) {
  using S = ExpressionScope;
  struct Row {
    uint8_t keep;
    SizeLetter size;
    bool real;
    int target;
    const char* assignTarget;
  } rows[] = {
      {S::kKeepNothing, SizeLetter::kByte, false, kChar, "outer"},
      {S::kKeepMode, SizeLetter::kByte, true, kChar, "outer"},
      {S::kKeepSize, SizeLetter::kLong, false, kChar, "outer"},
      {S::kKeepMode | S::kKeepSize, SizeLetter::kLong, true, kChar, "outer"},
      {S::kKeepTarget, SizeLetter::kByte, false, -1, "outer"},
      {S::kKeepAssignTarget, SizeLetter::kByte, false, kChar, ""},
      {S::kKeepAll, SizeLetter::kLong, true, -1, ""},
  };
  for (const Row& row : rows) {
    const std::string name = "keep " + std::to_string(row.keep);
    SetSizeLetter(c, SizeLetter::kByte);
    {
      const ExpressionScope outer(c, ExpressionEntry{.real = false, .target = kChar, .assignTarget = "outer"},
                                  S::kKeepAll);
      {
        const ExpressionScope inner(c, IntegerEntry(SizeLetter::kWord, -1), row.keep);
        EXPECT_EQ(c.expr.sizeLetter, SizeLetter::kWord) << name;
        EXPECT_EQ(c.expr.targetType, -1) << name;
        EXPECT_EQ(c.expr.assignTarget, "") << name;
        inner.Set({.size = SizeLetter::kLong, .real = true});
        RaiseResultLevel(c);
      }
      EXPECT_EQ(c.expr.sizeLetter, row.size) << name;
      EXPECT_EQ(c.expr.realMode, row.real) << name;
      EXPECT_EQ(c.expr.targetType, row.target) << name;
      EXPECT_EQ(c.expr.assignTarget, row.assignTarget) << name;
      EXPECT_EQ(c.expr.functionResultLevel, 1) << name;
      {
        const ExpressionScope nested(c);
        EXPECT_EQ(Output([&] { nested.MergeLevel(); }), "") << name;
        EXPECT_EQ(c.expr.functionResultLevel, 1) << name;
      }
      EXPECT_EQ(CodeLines(Output([&] { outer.MergeLevel(); })), Lines{"  jsr deridu::MergeFuncLvl"}) << name;
      EXPECT_EQ(c.expr.functionResultLevel, 0) << name;
    }
  }
}

// The operand scan and the blanks of the normalised text.
TEST_F(ExpressionTest, OperandScanAndBlanks) {
  struct Scan {
    const char* text;
    int at;
    int direction;
    const char* operand;
  } scans[] = {
      {"x*y+1", 1, 1, "x"},         {"x*y+1", 3, 1, "y"},        {"x*y+1", 3, -1, "y"},
      {"b--a shr 2", 4, -1, "-a"},  {"a*-5", 3, 1, "-5"},        {"1e+5*2", 4, -1, "1e+5"},
      {"$1e+5", 1, 1, "$1e"},       {"a[i+1]*2", 6, -1, "a[i+1]"}, {"f(x,y)-1", 1, 1, "f(x,y)"},
      {"x mod y", 1, 1, "x"},       {"-x-y", 2, -1, "-x"},       {"p^+1", 1, 1, "p^"},
  };
  for (const Scan& s : scans)
    EXPECT_EQ(ScanOperand(s.text, s.at, s.direction), s.operand) << s.text << " at " << s.at;
  struct Blanks {
    const char* text;
    const char* normalised;
  } blanks[] = {
      {" a  MOD  b ", "a mod b"}, {"a + b", "a+b"},         {"a mod(b)", "amod(b)"},
      {"x xor  y", "x xor y"},    {"' a ' + b", "' a '+b"}, {"a\tand\tb", "a and b"},
      {"a or-b", "aor-b"},        {"r . f", "r.f"},
  };
  for (const Blanks& b : blanks) EXPECT_EQ(NormaliseBlanks(b.text), b.normalised) << b.text;
  EXPECT_EQ(SubstituteConstants(c, "x := -limit*neg + r.limit"), "x :=-10*-5+r.limit");
  // A local variable hides a global constant of its name.
  DeclareItem(c, "limit : integer;", c.sym.locals, false, false);
  EXPECT_EQ(SubstituteConstants(c, "limit+neg"), "limit+-5");
}

// Constants: the sized form, the value of a literal operand.
TEST_F(ExpressionTest, ConstantsAndTheirSizedForm) {
  struct Row {
    const char* text;
    const char* sized;
  } rows[] = {
      {"$ff", "w #$ff"},   {"$100", "l #$100"},    {"$0", "w #$0"},     {"$007", "w #$7"},
      {"32767", "w #32767"}, {"40000", "l #40000"}, {"2.5", "w #2"},    {"3.5", "w #4"},
      {"abc", ""},         {"#40000", "l #40000"}, {"%101", "w #%101"}, {"-32768", "l #-32768"},
  };
  for (const Row& row : rows) EXPECT_EQ(ConstantOperand(c, row.text), row.sized) << row.text;
  EXPECT_EQ(Failure([&] { ConstantOperand(c, "$1g"); }), "error 11: Illegal character in numeric system");
  EXPECT_EQ(ConstantValue(c, "--5"), 5);
  EXPECT_EQ(ConstantValue(c, "$ffffffff"), -1);
  EXPECT_EQ(ConstantValue(c, "4294967295"), -1);
  EXPECT_EQ(ConstantValue(c, "'A'"), 65);
  EXPECT_EQ(ConstantValue(c, "#65"), 65);
  EXPECT_EQ(ConstantValue(c, "2.6"), 3);
  EXPECT_EQ(ConstantValue(c, "'ab'"), std::nullopt);
  EXPECT_EQ(ConstantValue(c, "x"), std::nullopt);
  EXPECT_EQ(Failure([&] { ConstantValue(c, "%102"); }), "error 11: Illegal character in numeric system");
  EXPECT_EQ(CompileExpression(c, "10*4", false), "40");
  EXPECT_EQ(CompileExpression(c, "x*4", false), "");
}

// In a library definition being compiled as a unit the body's statements
// are register bindings: written to the unit as they stand.
TEST_F(ExpressionTest, ALibraryDefinitionKeepsItsAssignmentsAsText) {
  std::vector<std::string> unit;
  c.hooks.unitLines = [&](std::string_view line) { unit.emplace_back(line); };
  c.out.compilingUnit = true;
  c.out.isLibraryDefinition = true;
  EXPECT_EQ(CompileAssignment(c, "d0 := nosuch + 1;", true), "");
  EXPECT_EQ(unit, std::vector<std::string>{"d0 := nosuch + 1;"});
}

// The errors of expressions, assignments and access.
TEST_F(ExpressionTest, Errors) {
  struct Row {
    std::string statement;
    const char* failure;
  } rows[] = {
      {"nosuch := 1;", "error 1: Unknown variable: nosuch"},
      {"x := nosuch + 1;", "error 1: Unknown variable: nosuch"},
      {"k := 1;", "error 12: Left side is a constant"},
      {"limit := 1;", "error 12: Left side is a constant"},
      {"x := l;", "Wrong datatypes: integer := longint"},
      {"ch := x;", "Wrong datatypes: char := integer"},
      {"s := l;", "Wrong datatypes: shortint := longint"},
      {"x := @y;", "Wrong datatypes: integer := pointer"},
      {"x := 'ab';", "Wrong datatypes: integer := string"},
      {"x := m[1,2,3];", "error 21: Index is necessary"},
      {"x := m[1];", "error 21: Index is necessary"},
      {"x := r.h;", "error 23: Unknown recordvariable: h"},
      {"x := y.f;", "error 23: Unknown recordvariable: f"},
      {"x := y[1];", "Wrong arrayindex"},
      {"x := (y+1];", "error 6: Illegal racket"},
      {"x := (y+1;", "error 6: Illegal racket"},
      {"x := a[(1];", "error 6: Illegal racket"},
      {"x := $1g;", "error 11: Illegal character in numeric system"},
      {"x := y div 0;", "Division by zero"},
      {"x := 5 mod (3-3);", "Division by zero"},
      {"x := y*;", "Operand missing"},
      {"x := " + std::string(150, '(') + "1" + std::string(150, ')') + ";", "Expression nested too deeply"},
      {"inc();", "INC has got no effect"},
      {"dec();", "DEC has got no effect"},
      {"x := sizeof(nothing);", "Unkown type in \"sizeof\""},
      {"x := f(1);", "Unknown procedure, ... f"},
      {"p(1);", "Unknown procedure, ... p"},
      {"str := x;", "No string"},
      {"x := str[0];", "String index 0 out of range 1..9"},
      {"x := str[10];", "String index 10 out of range 1..9"},
      {"x := str[1, 2];", "error 21: Index is necessary"},
      {"x := length(str, str);", "Wrong number of arguments: length"},
      {"x := pos(str);", "Wrong number of arguments: pos"},
      {"str := copy(str, 1);", "Wrong number of arguments: copy"},
      {"x := copy(str, 1, 2);", "Wrong datatypes: integer := string"},
      {"str := str + 5;", "No string"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Failure([&] { Code(row.statement); }), row.failure) << row.statement;
    for (int r = 0; r < 12; ++r)
      EXPECT_FALSE(c.labels.registers.InUse(RegisterPool::NameOf(r))) << row.statement << " holds " << r;
  }
}

// A constant stored into an integer variable must lie in the range of its
// type, as a typed constant must (a bit pattern may fill the width of a
// signed type; integer and word share one code, so both ranges hold); an
// integer literal past 32 bits, a negated one below -2147483648 and a
// constant operation whose result 32 bits cannot hold are out of range
// wherever they stand, never wrapped.  A real expression reads a wide
// literal as a real.
TEST_F(ExpressionTest, ConstantsOutsideTheirRange) {
  DeclareItem(c, "rv : real;", c.sym.globals, false, false);
  for (const char* k : {"big = 65536*65536;", "wide = 123456789012;"}) {
    DeclareItem(c, k, c.sym.globals, true, false);
    c.sym.globals.tail->isConstant = 1;
  }
  const std::string kRange = "Constant out of range";
  const std::string huge(100000, '9');
  const std::string outside[] = {
      "x := 99999;", "x := -32769;", "x := 65536;", "x := 300*300;", "w := 70000;", "x := big;",
      "b := 256;", "b := -1;", "b := $100;", "s := 128;", "s := -129;", "s := $100;",
      "ch := 256;", "ch := -1;", "l := 2147483648;", "l := 2147483647+1;", "l := -2147483649;",
      "l := 4000000000;", "d := -1;", "d := $100000000;", "a[2] := 70000;", "l := 123456789012;",
      "l := " + huge + ";",
      // past 32 bits inside a run-time expression
      "l := l + 123456789012;", "x := x + 4294967296;", "l := l + $100000000;",
      "l := l + %111111111111111111111111111111111;", "l := l + (-3000000000);",
      "l := l + 65536*65536;", "l := l - (0-2147483647)*2;", "l := l + (1 shl 40);",
      "l := l + big;", "x := x + wide;", "l := l + " + huge + ";", "x := (l < 4294967296);",
      "l := l + 5e9;", "l := 5e9;", "l := l - (-3e9);",
  };
  for (const std::string& statement : outside)
    EXPECT_EQ(Failure([&] { Code(statement); }), kRange) << statement.substr(0, 60);
  const std::string inside[] = {
      "x := 65535;", "x := -32768;", "x := $FFFF;", "w := 65535;", "x := 200*100;", "b := 255;",
      "b := $FF;", "b := 0;", "s := -128;", "s := $FF;", "ch := 255;", "l := -2147483648;",
      "l := $FFFFFFFF;", "d := 4294967295;", "d := $FFFFFFFF;", "l := l + 4294967295;",
      "l := l - 2147483648;", "x := x + 99999;", "rv := 123456789012;", "rv := rv * 123456789012;",
      "rv := 65536*65536;", "rv := wide;", "rv := 5e9;", "rv := rv - 3e9;", "l := l + 4294967295.0;",
  };
  for (const std::string& statement : inside) EXPECT_EQ(Failure([&] { Code(statement); }), "") << statement;
}

}  // namespace
}  // namespace kv
