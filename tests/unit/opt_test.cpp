// The optimizer's rewrites as a table: the instructions of a window, what
// is live where it ends, and the instructions it becomes.  Rows that must
// stay as they are show the conditions of each rewrite: a flag used later,
// a register live at the end, a register an enclosing statement holds, a
// label or a line the optimizer does not model between the instructions.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "opt/effects.h"
#include "opt/instruction.h"
#include "opt/live.h"
#include "opt/rewrites.h"
#include "process.h"

namespace kv::opt {
namespace {

// Nothing live at the end but the fixed registers (a statement's end).
constexpr Live kEnd = kFixedRegisters;

// One window of code and what it must become. The table test parses before, rewrites it under
// atEnd and held, and compares the printed lines with after; the assembler test uses after alone.
struct Row {
  // Shown by SCOPED_TRACE when a row fails. A name starting with NOT means that the named rewrite
  // must not happen, not that the window stays untouched: "j+1-1 with the flags used" keeps both
  // instructions but still turns them into addq and subq.
  const char* name;
  std::vector<std::string> before;
  // What code after the window may still read. The same load, add and store becomes one add to
  // memory when d0 is dead at the end, but must stay when LowWord(0) is live, since the memory
  // form no longer leaves the sum in d0. Condition codes and the extend flag are separate bits,
  // because an instruction may be replaced by one that leaves the same value but other flags.
  Live atEnd;
  uint16_t held;  // the pool's registers, when the lines were written and at the end
  // The full expected text in order, including comments and labels that must survive. Instructions
  // keep the two-space indent, which AssemblerErrors relies on to find their operands.
  std::vector<std::string> after;
};

// Ends each line with a newline, so two windows compare as one string and a failure shows them as
// listings. No lines give the empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The first row shows the commonest pattern. After cmp.w #2000,d0, sle makes the byte of d0 all
// ones if d0 <= 2000 and zero otherwise, ext.w widens it, and tst with beq jumps when it is zero,
// that is when d0 > 2000. The window is thus just cmp and bgt, provided that neither the truth
// value nor the flags are read later. The rows after it remove one of these conditions at a time.
const std::vector<Row>& Rows() {
  // Division shows why a shift alone is not enough. For -7 divided by 4, divs rounds toward zero
  // and gives -1, but asr.w #2 on -7 gives -2. Adding 3 first, for negative dividends only, gives
  // -4, which shifts to -1. For an array's lower bound, (j-1)*2+a is 2*j+a-2, so the subtraction
  // moves into the constant as -2. Built on the first call, the table is then shared by both tests
  // that walk it.
  static const std::vector<Row> rows = {
      // Conditions straight to the inverted branch.
      {"a compare's truth value tested again",
       {"  cmp.w #2000,d0", "  sle d0", "  ext.w d0", "  tst.w d0", "  beq if_0001"}, kEnd, 0,
       {"  cmp.w #2000,d0", "  bgt if_0001"}},
      {"a loaded value tested for non-zero, the value dead: tst of the memory",
       {"  move.w 0+x-_comment(a4),d0", "  tst.w d0", "  sne d0", "  ext.w d0", "  tst.w d0",
        "  beq if_0001"},
       kEnd, 0, {"  tst.w 0+x-_comment(a4)", "  beq if_0001"}},
      {"bne on the truth value keeps the condition",
       {"  cmp.w d1,d0", "  slt d0", "  ext.w d0", "  tst.w d0", "  bne while_0002"}, kEnd, 0,
       {"  cmp.w d1,d0", "  blt while_0002"}},
      {"bne back to a for loop's step (a statement label: nothing but the fixed registers live)",
       {"  move.w 0+i-_comment(a4),d0", "  cmp.w #1999,d0", "  slt d0", "  ext.w d0", "  tst.w d0",
        "  bne for_step_0004"},
       kEnd, 0, {"  cmp.w #1999,0+i-_comment(a4)", "  blt for_step_0004"}},
      {"a byte truth value tested",
       {"  cmp.b d1,d0", "  slt d0", "  tst.b d0", "  beq end_while_0011"}, kEnd, 0,
       {"  cmp.b d1,d0", "  bge end_while_0011"}},
      {"NOT: a word tested where Scc set only the byte",
       {"  cmp.w d1,d0", "  slt d0", "  tst.w d0", "  beq if_0001"}, kEnd, 0,
       {"  cmp.w d1,d0", "  slt d0", "  tst.w d0", "  beq if_0001"}},
      {"NOT: the flags are used after the branch (only the second tst goes)",
       {"  cmp.w #2000,d0", "  sle d0", "  ext.w d0", "  tst.w d0", "  beq if_0001"},
       kEnd | kConditionCodes, 0, {"  cmp.w #2000,d0", "  sle d0", "  ext.w d0", "  beq if_0001"}},
      {"NOT: the truth value is live at the end (only the tst goes)",
       {"  cmp.w #2000,d0", "  sle d0", "  ext.w d0", "  tst.w d0", "  beq if_0001"},
       kEnd | LowWord(0), 0, {"  cmp.w #2000,d0", "  sle d0", "  ext.w d0", "  beq if_0001"}},
      {"NOT: an expression's own label has everything live",
       {"  cmp.w #2000,d0", "  sle d0", "  ext.w d0", "  beq abs_0001"}, kEnd, 0,
       {"  cmp.w #2000,d0", "  sle d0", "  ext.w d0", "  beq abs_0001"}},
      // Flags reused.
      {"tst after move into a data register",
       {"  move.w 0+x-_comment(a4),d1", "  tst.w d1", "  bmi if_0001", "  move.w d1,0+y-_comment(a4)"},
       kEnd, 0, {"  move.w 0+x-_comment(a4),d1", "  bmi if_0001", "  move.w d1,0+y-_comment(a4)"}},
      {"NOT: move into an address register sets no flags",
       {"  move.w 0+x-_comment(a4),d0", "  move.l d1,a0", "  tst.w d0", "  beq if_0001",
        "  move.w d0,(a0)"},
       kEnd, 0,
       {"  move.w 0+x-_comment(a4),d0", "  move.l d1,a0", "  tst.w d0", "  beq if_0001",
        "  move.w d0,(a0)"}},
      {"NOT: tst at another size",
       {"  move.w 0+x-_comment(a4),d0", "  tst.l d0", "  beq if_0001", "  move.l d0,(a0)"}, kEnd, 0,
       {"  move.w 0+x-_comment(a4),d0", "  tst.l d0", "  beq if_0001", "  move.l d0,(a0)"}},
      // Read-modify-write on memory.
      {"a for loop's step",
       {"  move.w 0+i-_comment(a4),d0", "  add.w #1,d0", "  move.w d0,0+i-_comment(a4)"}, kEnd, 0,
       {"  addq.w #1,0+i-_comment(a4)"}},
      {"an addend in memory goes through the register",
       {"  move.w 0+k-_comment(a4),d0", "  add.w 0+i-_comment(a4),d0", "  move.w d0,0+k-_comment(a4)"},
       kEnd, 0, {"  move.w 0+i-_comment(a4),d0", "  add.w d0,0+k-_comment(a4)"}},
      {"the stored variable second in a sum",
       {"  move.w 0+i-_comment(a4),d0", "  add.w 0+k-_comment(a4),d0", "  move.w d0,0+k-_comment(a4)"},
       kEnd, 0, {"  move.w 0+i-_comment(a4),d0", "  add.w d0,0+k-_comment(a4)"}},
      {"NOT: a difference with the stored variable second",
       {"  move.w 0+i-_comment(a4),d0", "  sub.w 0+k-_comment(a4),d0", "  move.w d0,0+k-_comment(a4)"},
       kEnd, 0,
       {"  move.w 0+i-_comment(a4),d0", "  sub.w 0+k-_comment(a4),d0", "  move.w d0,0+k-_comment(a4)"}},
      {"NOT: the register is live at the end",
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "  move.w d0,0+i-_comment(a4)"},
       kEnd | LowWord(0), 0,
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "  move.w d0,0+i-_comment(a4)"}},
      {"a value computed in the register it goes to (a variable kept in d6, d7 live)",
       {"  move.w d7,d0", "  add.w d7,d0", "  move.w d0,d6"}, kEnd | WholeRegister(6) | WholeRegister(7), 0,
       {"  move.w d7,d6", "  add.w d7,d6"}},
      {"a chain computed in place, the temporary as its own operand",
       {"  move.w 0+i-_comment(a4),d0", "  add.w d0,d0", "  neg.w d0", "  subq.w #1,d0", "  move.w d0,d5"},
       kEnd | WholeRegister(5), 0, {"  move.w 0+i-_comment(a4),d5", "  add.w d5,d5", "  neg.w d5", "  subq.w #1,d5"}},
      {"NOT in place: the operand is the destination's old value",
       {"  move.w d7,d0", "  add.w d6,d0", "  move.w d0,d6"}, kEnd | WholeRegister(6) | WholeRegister(7), 0,
       {"  move.w d7,d0", "  add.w d6,d0", "  move.w d0,d6"}},
      {"NOT in place: the temporary is read later",
       {"  move.w d7,d0", "  addq.w #2,d0", "  move.w d0,d6", "  move.w d0,0+i-_comment(a4)"},
       kEnd | WholeRegister(6) | WholeRegister(7), 0,
       {"  move.w d7,d0", "  addq.w #2,d0", "  move.w d0,d6", "  move.w d0,0+i-_comment(a4)"}},
      {"NOT in place: the flags of the copy are used",
       {"  move.w d7,d0", "  addq.w #2,d0", "  move.w d0,d6", "  beq if_0001"},
       kEnd | WholeRegister(6) | WholeRegister(7), 0,
       {"  move.w d7,d0", "  addq.w #2,d0", "  move.w d0,d6", "  beq if_0001"}},
      {"NOT: the flags of the store are used",
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "  move.w d0,0+i-_comment(a4)", "  beq if_0001"},
       kEnd, 0,
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "  move.w d0,0+i-_comment(a4)", "  beq if_0001"}},
      {"NOT: a line the optimizer does not model between (an asm neighbour)",
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "  dc.w $4e71", "  move.w d0,0+i-_comment(a4)"},
       kEnd, 0,
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "  dc.w $4e71", "  move.w d0,0+i-_comment(a4)"}},
      {"NOT: a label between",
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "copy_var_0003:", "  move.w d0,0+i-_comment(a4)"},
       kEnd, 0,
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "copy_var_0003:", "  move.w d0,0+i-_comment(a4)"}},
      {"a statement's label has no temporary live: the dead register's code goes",
       {"  move.w 0+i-_comment(a4),d0", "  addq.w #1,d0", "if_0003:", "  move.w d1,0+i-_comment(a4)"},
       kEnd, 0, {"if_0003:", "  move.w d1,0+i-_comment(a4)"}},
      // Compares against memory.
      {"a value loaded only to be compared",
       {"  move.w 0+k-_comment(a4),d0", "  cmp.w #2000,d0", "  bge end_while_0004"}, kEnd, 0,
       {"  cmp.w #2000,0+k-_comment(a4)", "  bge end_while_0004"}},
      {"a register compared with a loaded value: the operands swap",
       {"  move.w 0+j-_comment(a4),d1", "  cmp.w d0,d1", "  bgt for_exit_0008"}, kEnd, 0,
       {"  cmp.w 0+j-_comment(a4),d0", "  blt for_exit_0008"}},
      {"a register copied only to be compared is compared itself",
       {"  move.w d7,d0", "  cmp.w 0+n-_comment(a4),d0", "  blt while_0001"}, kEnd, 0,
       {"  cmp.w 0+n-_comment(a4),d7", "  blt while_0001"}},
      {"NOT: the compared operand reads the copy",
       {"  move.w d7,d0", "  cmp.w 0+a-_comment(a4,d0.w),d0", "  blt while_0001"}, kEnd, 0,
       {"  move.w d7,d0", "  cmp.w 0+a-_comment(a4,d0.w),d0", "  blt while_0001"}},
      {"NOT: the copy is read after the comparison",
       {"  move.w d7,d0", "  cmp.w 0+n-_comment(a4),d0", "  blt while_0001", "  move.w d0,0+m-_comment(a4)"},
       kEnd, 0,
       {"  move.w d7,d0", "  cmp.w 0+n-_comment(a4),d0", "  blt while_0001", "  move.w d0,0+m-_comment(a4)"}},
      {"an offset computed again from an unchanged register is the one already there",
       {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment-2(a4,d0.w),d5", "  bgt if_0004", "  move.w d7,d0",
        "  add.w d0,d0", "  move.w d5,0+a-_comment(a4,d0.w)"},
       kEnd, 0,
       {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment-2(a4,d0.w),d5", "  bgt if_0004",
        "  move.w d5,0+a-_comment(a4,d0.w)"}},
      {"NOT: the register it is computed from changes between",
       {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment(a4,d0.w),d5", "  addq.w #1,d7", "  move.w d7,d0", "  add.w d0,d0",
        "  move.w d0,0+m-_comment(a4)"},
       kEnd | WholeRegister(5), 0,
       {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment(a4,d0.w),d5", "  addq.w #1,d7", "  move.w d7,d0", "  add.w d0,d0",
        "  move.w d0,0+m-_comment(a4)"}},
      {"NOT: the flags of the second computation are tested",
       {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment(a4,d0.w),d5", "  move.w d7,d0", "  add.w d0,d0", "  beq if_0001"},
       kEnd | WholeRegister(5), 0, {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment(a4,d0.w),d5", "  move.w d7,d0", "  add.w d0,d0", "  beq if_0001"}},
      {"NOT: a call between",
       {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment(a4,d0.w),d5", "  jsr _p", "  move.w d7,d0", "  add.w d0,d0",
        "  move.w d0,0+m-_comment(a4)"},
       kEnd | WholeRegister(5), 0,
       {"  move.w d7,d0", "  add.w d0,d0", "  move.w 0+a-_comment(a4,d0.w),d5", "  jsr _p", "  move.w d7,d0", "  add.w d0,d0",
        "  move.w d0,0+m-_comment(a4)"}},
      {"NOT: a case selector the enclosing statement holds is live at its label",
       {"  move.w d1,d0", "  cmp.w #3,d0", "  bne next_case_0002"}, kEnd | HeldRegisters(0x1), 0x1,
       {"  move.w d1,d0", "  cmp.w #3,d0", "  bne next_case_0002"}},
      {"NOT: a port at a numbered address is read as written",
       {"  move.w $600018,d0", "  cmp.w #3,d0", "  beq if_0001"}, kEnd, 0,
       {"  move.w $600018,d0", "  cmp.w #3,d0", "  beq if_0001"}},
      // Loads and stores.
      {"a function result stored through a register",
       {"  move.w __pascal_function_result,d0", "  move.w d0,0+result-_comment(a4)"}, kEnd, 0,
       {"  move.w __pascal_function_result,0+result-_comment(a4)"}},
      {"NOT: a store into an address register, which sets no flags, with the flags used",
       {"  move.w 0+x-_comment(a4),d0", "  move.w d0,a0", "  beq if_0001"}, kEnd | WholeRegister(8), 0,
       {"  move.w 0+x-_comment(a4),d0", "  move.w d0,a0", "  beq if_0001"}},
      {"a function result loaded to be added",
       {"  move.w __pascal_function_result,d1", "  add.w d1,d0", "  move.w d0,0(a5)"}, kEnd | LowWord(0), 0,
       {"  add.w __pascal_function_result,d0", "  move.w d0,0(a5)"}},
      {"NOT: the loaded register is used after",
       {"  move.w 0+x-_comment(a4),d1", "  cmp.w d1,d0", "  beq if_0001", "  move.w d1,(a0)"}, kEnd, 0,
       {"  move.w 0+x-_comment(a4),d1", "  cmp.w d1,d0", "  beq if_0001", "  move.w d1,(a0)"}},
      {"a store read back",
       {"  move.w d0,0+x-_comment(a4)", "  move.w 0+x-_comment(a4),d0", "  move.w d0,-(a6)"},
       kEnd | LowWord(0), 0, {"  move.w d0,0+x-_comment(a4)", "  move.w d0,-(a6)"}},
      {"a dead load whose flags are not used goes",
       {"  move.w 0+x-_comment(a4),d2", "  move.w d1,0+y-_comment(a4)"}, kEnd, 0,
       {"  move.w d1,0+y-_comment(a4)"}},
      {"NOT: a load that moves its address register",
       {"  move.w (a6)+,d2", "  move.w d1,0+y-_comment(a4)"}, kEnd, 0,
       {"  move.w (a6)+,d2", "  move.w d1,0+y-_comment(a4)"}},
      // Multiplication by powers of two.
      {"muls #2, the high word dead: one add",
       {"  muls.w #2,d0", "  move.w 0(a4,d0.w),d1"}, kEnd | LowWord(1), 0,
       {"  add.w d0,d0", "  move.w 0(a4,d0.w),d1"}},
      {"muls #8, the high word dead: a shift",
       {"  muls.w #8,d0", "  move.w d0,(a0)"}, kEnd, 0, {"  lsl.w #3,d0", "  move.w d0,(a0)"}},
      {"muls #2 with the long result used: ext.l, add.l",
       {"  muls.w #2,d0", "  move.l d0,(a0)"}, kEnd, 0, {"  ext.l d0", "  add.l d0,d0", "  move.l d0,(a0)"}},
      {"NOT: mulu with the long result used",
       {"  mulu.w #2,d0", "  move.l d0,(a0)"}, kEnd, 0, {"  mulu.w #2,d0", "  move.l d0,(a0)"}},
      {"NOT: muls with X used later (add sets X, muls leaves it)",
       {"  muls.w #2,d0", "  move.w d0,(a0)"}, kEnd | kExtendFlag, 0, {"  muls.w #2,d0", "  move.w d0,(a0)"}},
      {"NOT: muls by a number that is no power of two",
       {"  muls.w #75,d0", "  move.w d0,(a0)"}, kEnd, 0, {"  muls.w #75,d0", "  move.w d0,(a0)"}},
      // Constants of an index.
      {"an array's lower bound folded into its offset",
       {"  move.w 0+j-_comment(a4),d0", "  sub.w #1,d0", "  muls.w #2,d0", "  add.w #0+a-_comment,d0",
        "  move.w 0(a4,d0.w),d1"},
       kEnd | LowWord(1), 0,
       {"  move.w 0+j-_comment(a4),d0", "  add.w d0,d0", "  add.w #0+a-_comment-2,d0",
        "  move.w 0(a4,d0.w),d1"}},
      {"j+1-1 is j",
       {"  move.w 0+j-_comment(a4),d1", "  add.w #1,d1", "  sub.w #1,d1", "  move.w d1,(a0)"}, kEnd, 0,
       {"  move.w 0+j-_comment(a4),(a0)"}},
      {"NOT: j+1-1 with the flags used",
       {"  add.w #1,d1", "  sub.w #1,d1", "  beq if_0001"}, kEnd, 0,
       {"  addq.w #1,d1", "  subq.w #1,d1", "  beq if_0001"}},
      {"a number into an indexed displacement",
       {"  add.w #-20,d0", "  move.w 0(a5,d0.w),d0"}, kEnd | LowWord(0), 0, {"  move.w -20(a5,d0.w),d0"}},
      {"NOT: a displacement beyond 8 bits",
       {"  add.w #200,d0", "  move.w 0(a5,d0.w),d1"}, kEnd | LowWord(1), 0,
       {"  add.w #200,d0", "  move.w 0(a5,d0.w),d1"}},
      {"NOT: the index register read again after",
       {"  add.w #4,d0", "  move.w 0(a5,d0.w),d1", "  move.w d0,(a0)"}, kEnd | LowWord(1), 0,
       {"  addq.w #4,d0", "  move.w 0(a5,d0.w),d1", "  move.w d0,(a0)"}},
      {"a global's symbolic offset that fits into the displacement",
       {"  add.w d0,d0", "  add.w #0+flags-_comment,d0", "  clr.w 0(a4,d0.w)"}, kEnd, 0,
       {"  add.w d0,d0", "  clr.w 0+flags-_comment(a4,d0.w)"}},
      {"NOT: a symbolic offset whose place is not known",
       {"  add.w #0+big-_comment,d0", "  clr.w 0(a4,d0.w)"}, kEnd, 0,
       {"  add.w #0+big-_comment,d0", "  clr.w 0(a4,d0.w)"}},
      // Division by powers of two rounds toward zero.
      {"divs by 4: a negative dividend adjusted, then the shift",
       {"  ext.l d0", "  divs.w #4,d0", "  move.w d0,0+j-_comment(a4)"}, kEnd, 0,
       {"  tst.w d0", "  bpl divide_0001", "  addq.w #3,d0", "divide_0001:", "  asr.w #2,d0",
        "  move.w d0,0+j-_comment(a4)"}},
      {"divs by 2 after a move: the move's flags serve",
       {"  move.w 0+i-_comment(a4),d0", "  ext.l d0", "  divs.w #2,d0", "  move.w d0,(a0)"}, kEnd, 0,
       {"  move.w 0+i-_comment(a4),d0", "  bpl divide_0001", "  addq.w #1,d0", "divide_0001:",
        "  asr.w #1,d0", "  move.w d0,(a0)"}},
      {"NOT: the remainder (the high word) is used",
       {"  ext.l d0", "  divs.w #4,d0", "  move.l d0,(a0)"}, kEnd, 0,
       {"  ext.l d0", "  divs.w #4,d0", "  move.l d0,(a0)"}},
      {"NOT: divs by a number that is no power of two",
       {"  ext.l d0", "  divs.w #6,d0", "  move.w d0,(a0)"}, kEnd, 0,
       {"  ext.l d0", "  divs.w #6,d0", "  move.w d0,(a0)"}},
      // An index computed once.
      {"a[j] and a[j+1]: j doubled once, copied",
       {"  move.w 0+j-_comment(a4),d0", "  add.w d0,d0", "  move.w 0+j-_comment(a4),d1", "  add.w d1,d1",
        "  move.w 6(a4,d0.w),d0", "  cmp.w 8(a4,d1.w),d0", "  ble if_000a"},
       kEnd, 0,
       {"  move.w 0+j-_comment(a4),d0", "  add.w d0,d0", "  move.w d0,d1", "  move.w 6(a4,d0.w),d0",
        "  cmp.w 8(a4,d1.w),d0", "  ble if_000a"}},
      {"NOT: other operations on the second copy",
       {"  move.w 0+j-_comment(a4),d0", "  add.w d0,d0", "  move.w 0+j-_comment(a4),d1", "  lsl.w #2,d1",
        "  move.w 6(a4,d0.w),d0", "  cmp.w 8(a4,d1.w),d0", "  ble if_000a"},
       kEnd, 0,
       {"  move.w 0+j-_comment(a4),d0", "  add.w d0,d0", "  move.w 0+j-_comment(a4),d1", "  lsl.w #2,d1",
        "  move.w 6(a4,d0.w),d0", "  cmp.w 8(a4,d1.w),d0", "  ble if_000a"}},
      // Quick forms.
      {"moveq for a long", {"  move.l #5,d0", "  move.l d0,(a0)"}, kEnd | WholeRegister(0), 0, {"  moveq #5,d0", "  move.l d0,(a0)"}},
      {"moveq for a word when the high word is dead",
       {"  move.w #-3,d0", "  move.w d0,(a0)+"}, kEnd | LowWord(0), 0, {"  moveq #-3,d0", "  move.w d0,(a0)+"}},
      {"NOT: moveq for a word when the high word is live",
       {"  move.w #-3,d0", "  move.l d0,(a0)"}, kEnd | WholeRegister(0), 0,
       {"  move.w #-3,d0", "  move.l d0,(a0)"}},
      {"addq and subq", {"  sub.w #2,d0", "  move.w d0,-(a6)", "  add.l #8,a0"}, kEnd | kAllRegisters, 0,
       {"  subq.w #2,d0", "  move.w d0,-(a6)", "  addq.l #8,a0"}},
      {"NOT: a call reads every register",
       {"  move.w #1000,d0", "  jsr deridu::register_pascal_program"}, kEnd, 0,
       {"  move.w #1000,d0", "  jsr deridu::register_pascal_program"}},
      {"comment lines stay; the peephole's marker of a removed line goes",
       {"  move.w 0+x-_comment(a4),d0", "; Optimized part:", "  tst.w d0", "; a note", "  beq if_0001"},
       kEnd, 0, {"  tst.w 0+x-_comment(a4)", "; a note", "  beq if_0001"}},
      {"the marker before a removed line goes with it, the comments around stay",
       {"; first", "  move.w d1,d0", "; Optimized part:", "  tst.w d0", "; after", "  beq if_0001"},
       kEnd | LowWord(0), 0, {"; first", "  move.w d1,d0", "; after", "  beq if_0001"}},
  };
  // The displacement rows rest on a 68000 limit: an indexed operand has room for a signed byte,
  // -128 to 127. So -20 and the offset 6 of flags fold into it, while 200 stays in an add. The
  // moveq rows rest on another: moveq writes all 32 bits, so it may replace a move.w only when the
  // high word of the register is dead.
  return rows;
}

// Each row gets its own lines and its own Symbols, so no row can influence another. The rewrites
// are run together on the window, so an expected result may come from several of them in turn, as
// where an index loses its lower bound and its muls in the same row.
TEST(OptimizerRewrites, Table) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    std::vector<Line> lines;
    for (const std::string& text : row.before) {
      lines.push_back(ParseLine(text));
      // The text of a line cannot say which registers an enclosing statement holds, so the mask is
      // set on each parsed line by hand. In the case selector row it is 0x1, which stands for d0,
      // and keeps the copy into d0 from being dropped.
      lines.back().held = row.held;
    }
    // The rewriter asks its caller for the two things that a window alone does not tell: where a
    // symbolic offset lies, and a name for a new label.
    Symbols symbols;
    // flags lies 6 bytes after the data base; the only label is divide_0001.
    symbols.range = [](std::string_view expr) -> std::optional<Range> {
      // The expression is matched by its exact spelling. For other symbols, such as
      // 0+big-_comment, the answer is that the place is unknown, and their add must then stay in
      // front of the indexed operand.
      if (expr == "0+flags-_comment") return Range{0, 6};
      return std::nullopt;
    };
    // The same name is given on each call, so a row may hold at most one division that needs a
    // label; a second would define divide_0001 twice.
    symbols.newLabel = [] { return std::string("divide_0001"); };
    // Works on the vector in place: lines may disappear, change or be added, so the results are
    // read from lines afterwards. The mask is passed again because it must also hold at the end of
    // the window, where there is no line to carry it.
    RewriteWindow(lines, row.atEnd, row.held, symbols);
    std::vector<std::string> got;
    for (const Line& line : lines) got.push_back(line.Print());
    // Compares whole windows, so a missing, extra or moved line fails just as a changed one does.
    // The window before the rewrite is printed with the failure.
    EXPECT_EQ(Join(got), Join(row.after)) << "before:\n" << Join(row.before);
  }
}

// The assembler's complaint about the lines, "" when it has none.  Every
// name the operands use and the lines do not define is given a word of
// data after them, so labels and variables resolve.
std::string AssemblerErrors(const std::vector<std::string>& lines) {
  // Sets rather than lists, because a name may be used many times but must be given its data only
  // once; a second definition would itself be an error to the assembler.
  std::set<std::string> defined, used;
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
    // A label line ends with a colon, which is cut off so that the name matches its uses:
    // "divide_0001:" is stored as "divide_0001".
    if (!line.empty() && line.back() == ':') defined.insert(line.substr(0, line.size() - 1));
    // Only indented lines hold operands. Labels and comment lines begin in the first column and
    // are skipped, and the length test comes first so that an empty line is never indexed.
    if (line.size() < 3 || line[0] != ' ') continue;
    // Searching from position 2 steps over the indent, so the space found is the one behind the
    // mnemonic: in "  move.w d0,d1" it is at position 8. An instruction without operands, such as
    // "  rts", has no such space and uses no names.
    const size_t field = line.find(' ', 2);
    if (field == std::string::npos) continue;
    for (size_t i = field; i < line.size();) {
      // A name starts with a letter or an underscore; other characters are passed one at a time.
      // From "0+x-_comment(a4)" the scan picks x, _comment and a4. The cast is needed because
      // isalpha is undefined for a negative char.
      if (!std::isalpha(static_cast<unsigned char>(line[i])) && line[i] != '_') {
        ++i;
        continue;
      }
      // Digits may continue a name though they cannot start one, so "if_0001" is taken whole.
      size_t end = i;
      while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
      const std::string name = line.substr(i, end - i);
      // Registers, PC and the size letters of an index are no symbols: "0(a4,d0.w)" gives a4, d0
      // and w, and none of them may get data. The test for a preceding dot leaves out anything
      // else written as a suffix.
      if (RegisterNumber(name) == kNoRegister && name != "PC" && name != "w" && name != "l")
        if (i == 0 || line[i - 1] != '.') used.insert(name);
      // Continues behind the name. Since the name has at least one character, i always grows and
      // the loop ends.
      i = end;
    }
  }
  // A branch target outside the window, such as if_0001, and variables such as x are defined here,
  // in the first column where MRI syntax takes a label without a colon. Names the window defines
  // itself are left out. Coming after the code, the data does not shift the instructions, and
  // since all of it is in one section, a difference like x-_comment is a constant.
  for (const std::string& name : used)
    if (!defined.count(name)) text += name + " dc.w 0\n";
  // The text goes to the assembler's standard input, which it reads when no source file is named;
  // no temporary file is needed.
  kvrun::RunOptions opt;
  opt.input = text;
  // The option -m68000 refuses instructions and addressing modes of later processors, and --mri
  // selects the syntax of these lines, with semicolon comments and $ for hex. The object file is
  // thrown away, as only the messages and the exit code matter.
  kvrun::RunResult r = kvrun::Run({"m68k-linux-gnu-as", "-m68000", "--mri", "-o", "/dev/null"}, opt);
  // An assembler that cannot be started is returned as an error text, so the test fails and names
  // the package instead of passing without having checked anything.
  if (!r.started) return "m68k-linux-gnu-as cannot be run (package binutils-m68k-linux-gnu): " + r.err;
  // Any message counts, even a warning with exit code 0. The source is appended to the messages,
  // since their line numbers refer to this text and not to the table; a failure without a message
  // is described by its exit.
  if (r.exitCode != 0 || !r.err.empty()) return r.err.empty() ? kvrun::Describe(r) : r.err + text;
  return "";
}

// What the rewrites write is plain 68000 code.
TEST(OptimizerRewrites, WhatTheyWriteAssemblesForA68000) {
  // Only the after column is assembled, one assembler run per row. This catches an expected result
  // that the table test would accept, since it compares text only, but that no 68000 could run.
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    bool call = false;
    // A name with "::" is no single symbol to the scan in AssemblerErrors, which would split it in
    // two and leave the real one undefined. Such rows are left out whole; a call of a plain name
    // like _p is assembled.
    for (const std::string& line : row.after) call = call || line.find("::") != std::string::npos;
    if (call) continue;
    EXPECT_EQ(AssemblerErrors(row.after), "");
  }
}

// The samples mix instructions, labels, comments, directives, data and an empty line, because a
// window may hold lines that the optimizer only passes through. Spacing and trailing comments must
// survive too, so that untouched code comes out exactly as it went in.
TEST(OptimizerLines, PrintBackAsRead) {
  const char* texts[] = {
      "  move.w 0+i-_comment(a4),d0", "  lea -2(a6),a6    ; Local variables", "for_begin_0003:",
      "; Register the program",        "  jsr deridu::register_pascal_program", "  movem.l d0-d7/a0-a6,-(a7)",
      " include \"deridu.h\"",          "_comment dc.b \"sieve\",0",          "  move.b #'A',d0",
      "  rts",                          "",                                    "  dc.w $4e71",
      "  jsr _u     ; Calling of the \"unit-init-routine\"",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseLine(text).Print(), text);
  }
  // Guards against a round trip that succeeds only because the line was kept as plain text.
  EXPECT_EQ(ParseLine("  move.w 0+i-_comment(a4),d0").kind, LineKind::kInstruction);
}

// An instruction read prints its text; its fields must print the same, as
// a rewrite's copy of it prints from them.
TEST(OptimizerLines, FieldsPrintAsTheTextRead) {
  // The samples include what fields could easily lose: the spaces or the tab before a comment, an
  // instruction without operands, and $ff, which must not come back as 255.
  const char* texts[] = {
      "  move.w 0+i-_comment(a4),d0", "  lea -2(a6),a6    ; Local variables", "  rts",
      "  jsr deridu::register_pascal_program", "  move.l 4(a0,d1.w),-(a7)", "  bra if_0001",
      "  addq.w #1,(a0)+",             "  cmp.b #$ff,d3\t; tab before the comment", "  swap d0",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Line line = ParseLine(text);
    // Only an instruction has fields to print from, so for another kind the next steps would prove
    // nothing; ASSERT ends the whole test there.
    ASSERT_EQ(line.kind, LineKind::kInstruction);
    // With the original text gone, Print has to rebuild the line from the mnemonic, operands and
    // tail. Without this step the test would only repeat PrintBackAsRead.
    line.text.clear();
    EXPECT_EQ(line.Print(), text);
  }
}

// Which kind a line gets decides whether the rewrites may look into it. A kOpaque line is still
// printed unchanged, but is not taken apart into operands.
TEST(OptimizerLines, TypedOrKeptAsText) {
  EXPECT_EQ(ParseLine("  move.w 0+i-_comment(a4),d0").kind, LineKind::kInstruction);
  // The tail begins right behind the last operand and keeps the spaces before the semicolon, which
  // lets the comment return to its column.
  EXPECT_EQ(ParseLine("  lea -2(a6),a6    ; Local variables").tail, "    ; Local variables");
  EXPECT_EQ(ParseLine("for_begin_0003:").kind, LineKind::kLabel);
  EXPECT_EQ(ParseLine("  move.b #'A',d0").kind, LineKind::kOpaque) << "a quote: kept as text";
  EXPECT_EQ(ParseLine(" include \"deridu.h\"").kind, LineKind::kOpaque);
}

// The two functions answer different questions. Negated gives the condition that holds exactly
// when cc does not, as needed when a beq on a truth value becomes a direct branch. Swapped gives
// the condition to test once the operands of the cmp have changed places, so "eq" stays "eq" while
// "gt" becomes "lt", not "le".
TEST(OptimizerConditions, NegatedAndSwapped) {
  const struct {
    const char* cc;
    const char* negated;
    // Empty when no condition serves. "mi" looks only at the sign of the difference: for equal
    // operands it is false in either order, so "pl", which would then be true, cannot replace it.
    // The unsigned conditions pair up as "hi" with "cs" and "ls" with "cc".
    const char* swapped;
  } rows[] = {
      {"eq", "ne", "eq"}, {"lt", "ge", "gt"}, {"le", "gt", "ge"}, {"gt", "le", "lt"},
      {"ge", "lt", "le"}, {"hi", "ls", "cs"}, {"cs", "cc", "hi"}, {"ls", "hi", "cc"},
      {"cc", "cs", "ls"}, {"mi", "pl", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cc);
    // For example "le" gives "gt", the step that turns sle followed by beq into bgt in the first
    // row of the rewrite table.
    EXPECT_EQ(Negated(row.cc), row.negated);
    // For example, cmp.w d0,d1 with bgt jumps when d1 > d0; with the operands exchanged the same
    // jump is blt, as in the table's row on swapped operands.
    EXPECT_EQ(Swapped(row.cc), row.swapped);
  }
}

}  // namespace
}  // namespace kv::opt
