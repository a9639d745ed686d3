// The registers a routine saves: one row per body (its lines) and the
// register list of its movem, for every way a line writes a register (the
// destination, (aN)+ and -(aN), calls of kv's routines, of the run-time
// routines and of anything else, brackets of movem) and the lines that
// make a body save every register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opt/routine_mask.h"

namespace kv {
namespace {

// Feeds the text of a routine body to SavedRegisterList and compares the movem list it returns. A
// row names the rule it pins, gives the body line by line and states the registers expected, so a
// new instruction or run-time routine is covered by adding a row. The rows lean to the cautious
// side: a line that is not recognised, or a call whose effect is not known, costs the full list,
// since a register missing from it would be lost to the caller.
struct MaskRow {
  const char* why;
  std::vector<std::string> body;
  const char* saved;  // the movem list; "" for none
};

// Has to stay above the table and be an object of its own: the rows store the pointer from
// c_str(), which is valid only once this string is constructed and as long as it lives unchanged.
const std::string kAll = "d0-d7/a0-a6";

// A matching pop forgets the writes made since its push, and just for the registers in its list.
// In "nested brackets" d2 is written before the inner push, so the inner pop keeps it although its
// list names d2; the later write of d0 is dropped by the outer pop, which leaves "d2". A pop
// without a matching push counts as a plain load, so its registers are written. In the lists
// neighbours join with "-" and groups with "/", and a range does not run from d7 into a0.
const MaskRow kRows[] = {
    {"nothing written", {"", ";a comment", "label_0001:", "  bra label_0001", "  rts"}, ""},
    {"the frame of every routine", {"  lea -4(a6),a6    ; Local variables", "  move.l a6,a5"}, "a5-a6"},
    {"the destination, not the source", {"  move.w 0(a5),d3", "  add.w d3,0+x-_comment(a4)"}, "d3"},
    {"a compare and a test write nothing", {"  cmp.w #5,d0", "  tst.l d1", "  btst #3,d2"}, ""},
    {"one-operand forms", {"  clr.w d1", "  ext.l d2", "  swap d3", "  seq d4", "  neg.w d5", "  not.b d6"},
     "d1-d6"},
    {"shifts, multiplication, division", {"  asl.w #1,d0", "  lsr.l d0,d1", "  muls.w d3,d2", "  divs.w #3,d7"},
     "d0-d2/d7"},
    {"address registers", {"  lea 0+s-_comment(a4),a0", "  movea.l a0,a1", "  adda.w d0,a2"}, "a0-a2"},
    {"moveq, addq, subq", {"  moveq #1,d0", "  addq.w #1,d1", "  subq.l #4,a3"}, "d0-d1/a3"},
    {"exg writes both", {"  exg d0,a1"}, "d0/a1"},
    {"dbra writes its counter", {"loop:", "  dbra d4,loop"}, "d4"},
    {"post-increment and pre-decrement move their register",
     {"  move.b (a0)+,(a1)+", "  move.w d0,-(a6)", "  move.w (a2),d0"}, "d0/a0-a1/a6"},
    {"a7 is never saved", {"  move.l d0,-(a7)", "  pea (a0)", "  lea 4(a7),a7", "  move.l (a7)+,d0"}, "d0"},
    {"a memory destination writes only its address register updates",
     {"  move.w d0,0(a4,d1.w)", "  move.w #1,0+x-_comment(a4)"}, ""},
    {"a call of kv's routine: the callee saves its own", {"  bsr _fib", "  jsr _outer_inner_"}, ""},
    {"strcmp hands back d0", {"  jsr deridu::strcmp"}, "d0"},
    {"strcmp through the Fargo 1 template", {"  jsr deridu[strcmp]"}, "d0"},
    {"strcat to a push target leaves a6 lower", {"  jsr deridu::strcat"}, "a6"},
    {"the other deridu routines write no register",
     {"  jsr deridu::MoveArea", "  jsr deridu::MergeFuncLvl", "  jsr deridu::pascal_div", "  jsr deridu::DisableTry",
      "  jsr deridu::strcopy"},
     ""},
    {"the real routines hand back d7", {"  jsr ffp68343::ffpadd"}, "d7"},
    {"ffpcmp only sets the condition codes", {"  jsr ffp68343::ffpcmp"}, ""},
    {"an unknown run-time routine may write every register", {"  jsr deridu::newthing"}, kAll.c_str()},
    {"a library routine of the user's may write every register", {"  jsr gfx::line"}, kAll.c_str()},
    {"a call through a register may reach anything", {"  jsr (a0)"}, kAll.c_str()},
    {"a bracket gives its registers back",
     {"  movem.l d0-d7/a0-a6,-(a7)", "  move.w #5,d1", "  jsr gfx::line", "  movem.l (a7)+,d0-d7/a0-a6"}, ""},
    {"a write after the bracket counts",
     {"  movem.l d0-d7/a0-a6,-(a7)", "  jsr gfx::line", "  movem.l (a7)+,d0-d7/a0-a6", "  move.w d2,d3"}, "d3"},
    {"a bracket of d0 keeps writes of other registers",
     {"  movem.l d0,-(a7)", "  jsr deridu::strcmp", "  move.w d0,d1", "  movem.l (a7)+,d0"}, "d1"},
    {"nested brackets",
     {"  movem.l d0,-(a7)", "  move.w #1,d2", "  movem.l d0-d7/a0-a6,-(a7)", "  jsr gfx::line",
      "  movem.l (a7)+,d0-d7/a0-a6", "  moveq #0,d0", "  movem.l (a7)+,d0"},
     "d2"},
    {"a pop that matches no push writes its registers", {"  movem.l (a7)+,d0-d1"}, "d0-d1"},
    {"a pop of another list than the push writes its registers",
     {"  movem.l d0-d1,-(a7)", "  movem.l (a7)+,d2-d3"}, "d2-d3"},
    {"a bracket left open keeps what was written in it", {"  movem.l d0,-(a7)", "  moveq #3,d0"}, "d0"},
    {"a movem load from memory", {"  movem.l 0(a5),d4-d5/a2"}, "d4-d5/a2"},
    {"a try needs the frame of every register",
     {"  lea try_else_0001(PC),a3", "  jsr deridu::EnableTry"}, kAll.c_str()},
    {"an instruction kv does not know", {"  trap #4"}, kAll.c_str()},
    {"a text in column 1 that is no label", {"x equ 5"}, kAll.c_str()},
    {"an operand kv does not write", {"  move.w D0,D1"}, kAll.c_str()},
    {"data directives write nothing", {"  dc.w 0", "  even"}, ""},
    {"a comment after the operands", {"  move.w d0,d1    ; copy, d2"}, "d1"},
    {"a quoted comma in an immediate", {"  move.b #',',d5"}, "d5"},
    {"a mnemonic in upper case", {"  MOVE.W d0,d2", "  Clr.L d3"}, "d2-d3"},
    {"a tab between mnemonic and operands", {"\tmove.w\td0,d4"}, "d4"},
    {"a word longer than any mnemonic", {"  moveqmoveqmoveqmoveq #1,d0"}, kAll.c_str()},
    {"a movem of three operands", {"  movem.l d0,d1,-(a7)"}, kAll.c_str()},
    {"a call of two operands", {"  jsr _p,_q"}, kAll.c_str()},
    {"exg of three registers writes the three", {"  exg d0,d1,d2"}, "d0-d2"},
};

TEST(RoutineMask, SavedRegistersOfABody) {
  for (const MaskRow& row : kRows) {
    std::string body;
    // The body is handed over as one text with CR LF after each line, so the parser has to split
    // it and must not take the CR as part of an operand.
    for (const std::string& line : row.body) body += line + "\r\n";
    EXPECT_EQ(SavedRegisterList(body), row.saved) << row.why << ":\n" << body;
  }
}

// The end of the text ends a line as well: if the unfinished moveq were dropped, d2 would be
// missing and the list would be "d1" alone.
TEST(RoutineMask, LastLineWithoutLineBreak) {
  EXPECT_EQ(SavedRegisterList("  move.w d0,d1\r\n  moveq #1,d2"), "d1-d2");
}

}  // namespace
}  // namespace kv
