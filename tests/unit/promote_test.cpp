// Variables kept in data registers, as two tables: routine bodies that call
// nothing (their locals promoted, no load or store) and loops (loaded
// before, stored after the exit label).  Each row is the lines before and
// after; a row whose lines stay as they are shows one thing that keeps a
// variable in memory: a call, the frame's address taken, an indexed or a6
// access, two sizes, a bit instruction or memory shift, a line the pass
// cannot read, a pointer access, a branch out of the loop, no free register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opt/instruction.h"
#include "opt/promote.h"

namespace kv::opt {
namespace {

using Lines = std::vector<std::string>;

// The separator follows every line, the last one included, and an empty list gives an empty
// string.
std::string Join(const Lines& lines, std::string_view separator) {
  std::string out;
  for (const std::string& line : lines) out += line + std::string(separator);
  return out;
}

// A body of 8 bytes of locals and a parameter at 8(a5).
Lines Frame(Lines rest) {
  // The first line lowers a6 by 8 and the second copies it to a5, so offsets 0 to 7 from a5 are
  // the locals and 8(a5) lies just above them. Rows use this opening because the pass needs it to
  // tell locals from other memory, as the row without a frame shows.
  Lines lines = {"  lea -8(a6),a6    ; Local variables", "  move.l a6,a5"};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

struct BodyRow {
  const char* name;
  Lines before;
  // Rows that do promote list the whole body again, with the frame lines unchanged, since Frame
  // builds both sides.
  Lines after;  // empty: nothing promoted
};

// In the first row 0(a5), 4(a5) and 6(a5) become d6, d5 and d7, each used three times, while the
// parameter at 8(a5) is still compared in memory. In the third row the body itself names d7, so
// the word at 2(a5) gets d6 and the byte at 1(a5) gets d5.
const std::vector<BodyRow>& BodyRows() {
  // Cells are judged one by one where the obstacle concerns a single cell: a word read at 4(a5)
  // covers byte 5 too, so the byte read of 5(a5) keeps both in memory while 0(a5) still moves to
  // d7. The unreadable line differs from a readable one only by a second space after move.w. The
  // movem of d0-d7 names all eight data registers and leaves none to take.
  static const std::vector<BodyRow> rows = {
      {"a counted sum: long, word and the function's result; the parameter stays",
       Frame({"  clr.l 0(a5)", "  move.w #1,4(a5)", "for_begin_0001:", "  move.w 4(a5),d0", "  ext.l d0",
              "  add.l d0,0(a5)", "  addq.w #1,4(a5)", "  cmp.w 8(a5),d0", "  ble for_begin_0001",
              "  move.l 0(a5),d0", "  move.w d0,6(a5)", "  addq.w #1,6(a5)", "  move.w 6(a5),__pascal_function_result"}),
       Frame({"  clr.l d6", "  move.w #1,d5", "for_begin_0001:", "  move.w d5,d0", "  ext.l d0", "  add.l d0,d6",
              "  addq.w #1,d5", "  cmp.w 8(a5),d0", "  ble for_begin_0001", "  move.l d6,d0", "  move.w d0,d7",
              "  addq.w #1,d7", "  move.w d7,__pascal_function_result"})},
      {"a local used twice stays: the save and restore cost more",
       Frame({"  move.w d0,6(a5)", "  move.w 6(a5),__pascal_function_result"}), {}},
      {"compares, tests, Scc, neg, not, mul, div, chk; registers the body names are skipped",
       Frame({"  move.w 0+x-_comment(a4),d7", "  cmpi.w #3,2(a5)", "  tst.w 2(a5)", "  sne 1(a5)",
              "  tst.b 1(a5)", "  move.b 1(a5),d1", "  neg.w 2(a5)", "  not.w 2(a5)", "  muls.w 2(a5),d7", "  divs.w 2(a5),d7",
              "  chk.w 2(a5),d7", "  movea.w 2(a5),a0"}),
       Frame({"  move.w 0+x-_comment(a4),d7", "  cmpi.w #3,d6", "  tst.w d6", "  sne d5", "  tst.b d5", "  move.b d5,d1",
              "  neg.w d6", "  not.w d6", "  muls.w d6,d7", "  divs.w d6,d7", "  chk.w d6,d7", "  movea.w d6,a0"})},
      {"a cell read at two sizes stays, another is promoted",
       Frame({"  move.w 4(a5),d0", "  move.b 5(a5),d1", "  addq.w #1,0(a5)", "  addq.w #1,0(a5)", "  tst.w 0(a5)"}),
       Frame({"  move.w 4(a5),d0", "  move.b 5(a5),d1", "  addq.w #1,d7", "  addq.w #1,d7", "  tst.w d7"})},
      {"a bit instruction keeps its cell in memory",
       Frame({"  btst #3,4(a5)", "  addq.w #1,4(a5)", "  addq.w #1,4(a5)", "  clr.w 0(a5)", "  addq.w #1,0(a5)",
              "  tst.w 0(a5)"}),
       Frame({"  btst #3,4(a5)", "  addq.w #1,4(a5)", "  addq.w #1,4(a5)", "  clr.w d7", "  addq.w #1,d7", "  tst.w d7"})},
      {"a memory shift keeps its cell in memory",
       Frame({"  asl.w 4(a5)", "  move.w 4(a5),d0", "  move.w 4(a5),d1", "  clr.w 0(a5)", "  addq.w #1,0(a5)",
              "  tst.w 0(a5)"}),
       Frame({"  asl.w 4(a5)", "  move.w 4(a5),d0", "  move.w 4(a5),d1", "  clr.w d7", "  addq.w #1,d7", "  tst.w d7"})},
      {"a global stays in memory in a body", Frame({"  addq.w #1,0+x-_comment(a4)"}), {}},
      {"a call", Frame({"  clr.w 4(a5)", "  jsr _other", "  addq.w #1,4(a5)"}), {}},
      {"a run-time call", Frame({"  clr.w 4(a5)", "  jsr deridu::pascal_div", "  addq.w #1,4(a5)"}), {}},
      {"the address of a local taken", Frame({"  clr.w 4(a5)", "  lea 0(a5),a0", "  addq.w #1,4(a5)"}), {}},
      {"an indexed frame access", Frame({"  clr.w 4(a5)", "  move.w 0(a5,d1.w),d0", "  addq.w #1,4(a5)"}), {}},
      {"an a6 displacement", Frame({"  clr.w 4(a5)", "  move.w 4(a6),d0", "  addq.w #1,4(a5)"}), {}},
      {"the frame register copied", Frame({"  clr.w 4(a5)", "  move.l a5,a0", "  addq.w #1,4(a5)"}), {}},
      {"a line the pass cannot read",
       Frame({"  clr.w 4(a5)", "  move.w  4(a5),d0", "  addq.w #1,4(a5)"}), {}},
      {"no free data register",
       Frame({"  clr.w 4(a5)", "  movem.l d0-d7,-(a6)", "  addq.w #1,4(a5)", "  movem.l (a6)+,d0-d7"}), {}},
      {"no frame: nothing is local", {"  clr.w 4(a5)", "  addq.w #1,4(a5)"}, {}},
  };
  return rows;
}

TEST(PromoteLocals, Table) {
  for (const BodyRow& row : BodyRows()) {
    SCOPED_TRACE(row.name);
    const std::string before = Join(row.before, "\r\n");
    // An empty result means that nothing was promoted; the pass does not hand the unchanged text
    // back, so an empty after list must compare with "" and not with the input.
    EXPECT_EQ(PromoteLeafLocals(before), row.after.empty() ? "" : Join(row.after, "\r\n"));
  }
}

struct LoopRow {
  const char* name;
  Lines before;
  // What the lines alone cannot tell: whether the loop is in a routine, whether a try statement is
  // open, and which registers are taken. In held, bit 7 (0x80) stands for d7, so that row expects
  // d6 instead.
  LoopFacts facts;
  Lines after;  // empty: the lines stay
};

// The sieve's inner loops: i written first (no load), j read first.
const Lines kSieve = {"  move.w #2,0+i-_comment(a4)", "  bra for_begin_0001", "for_step_0002:",
                      "  addq.w #1,0+i-_comment(a4)", "for_begin_0001:", "  move.w 0+i-_comment(a4),d0",
                      "  add.w d0,d0", "  tst.w 0+flags-_comment(a4,d0.w)", "  beq if_0003",
                      "  addq.w #1,0+count-_comment(a4)", "  move.w 0+i-_comment(a4),d0",
                      "  add.w d0,0+j-_comment(a4)", "if_0003:",
                      "  cmp.w #1999,0+i-_comment(a4)", "  blt for_step_0002", "for_exit_0004:"};

// A loop whose lines are `body` between a label and the exit.
Lines Loop(Lines body) {
  // The loop is entered at its test, so the body may run zero times: with n at 9 or more, blt
  // falls through at once. A variable stored after the exit must therefore be loaded before the
  // loop even if the body writes it first, or the store would put a stale register into memory.
  // The global n is only read, and so stays in memory in every row.
  Lines lines = {"  bra while_test_0002", "while_0001:"};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.insert(lines.end(), {"while_test_0002:", "  cmp.w #9,0+n-_comment(a4)", "  blt while_0001",
                             "end_while_0003:"});
  return lines;
}

// In the sieve, i is set to 2 ahead of the first label on the only way in, so d7 needs no load,
// while count and j are loaded into d6 and d5 first. All three are written in the loop and are
// stored after for_exit_0004. The array flags is reached through an index and stays. In the next
// row 4(a5) is only read, so it is loaded but gets no store.
const std::vector<LoopRow>& LoopRows() {
  // A pointer access blocks promotion when its target is unknown, since it might reach the
  // promoted variable's memory. An address taken with lea limits it to that array, so s can still
  // move to d7; an adda on the pointer or a label before its use ends that knowledge. A branch to
  // exit_0009 would jump past the stores after end_while_0003, leaving old values in memory, and a
  // called routine could read or change s there while the register holds the current value.
  static const std::vector<LoopRow> rows = {
      {"a for loop: the loaded variable, the one written first, the stores after the exit",
       kSieve, {},
       {"  move.w 0+count-_comment(a4),d6", "  move.w 0+j-_comment(a4),d5", "  move.w #2,d7", "  bra for_begin_0001", "for_step_0002:",
        "  addq.w #1,d7", "for_begin_0001:", "  move.w d7,d0", "  add.w d0,d0",
        "  tst.w 0+flags-_comment(a4,d0.w)", "  beq if_0003", "  addq.w #1,d6", "  move.w d7,d0", "  add.w d0,d5", "if_0003:",
        "  cmp.w #1999,d7", "  blt for_step_0002", "for_exit_0004:", "  move.w d6,0+count-_comment(a4)",
        "  move.w d7,0+i-_comment(a4)", "  move.w d5,0+j-_comment(a4)"}},
      {"a frame cell only read is loaded, not stored; a global only read (n) stays in memory",
       Loop({"  move.w 4(a5),d0", "  add.w d0,0+s-_comment(a4)"}), {.inRoutine = true},
       {"  move.w 4(a5),d7", "  move.w 0+s-_comment(a4),d6", "  bra while_test_0002", "while_0001:",
        "  move.w d7,d0", "  add.w d0,d6", "while_test_0002:", "  cmp.w #9,0+n-_comment(a4)", "  blt while_0001",
        "end_while_0003:", "  move.w d6,0+s-_comment(a4)"}},
      {"a global the loop only waits for stays in memory: an interrupt may change it",
       Loop({"  tst.w 0+ready-_comment(a4)", "  beq while_0001"}), {}, {}},
      {"a register an enclosing statement holds is not taken",
       Loop({"  addq.w #1,0+s-_comment(a4)"}), {.held = 0x80},
       {"  move.w 0+s-_comment(a4),d6", "  bra while_test_0002", "while_0001:", "  addq.w #1,d6",
        "while_test_0002:", "  cmp.w #9,0+n-_comment(a4)", "  blt while_0001", "end_while_0003:",
        "  move.w d6,0+s-_comment(a4)"}},
      {"the address of a global taken, and a field of another: those two stay",
       Loop({"  lea 0+a-_comment(a4),a1", "  move.w 0+r-_comment(a4),d0", "  move.w d0,0+r-_comment+2(a4)",
             "  addq.w #1,0+s-_comment(a4)"}),
       {},
       {"  move.w 0+s-_comment(a4),d7", "  bra while_test_0002", "while_0001:", "  lea 0+a-_comment(a4),a1",
        "  move.w 0+r-_comment(a4),d0", "  move.w d0,0+r-_comment+2(a4)", "  addq.w #1,d7", "while_test_0002:",
        "  cmp.w #9,0+n-_comment(a4)", "  blt while_0001", "end_while_0003:", "  move.w d7,0+s-_comment(a4)"}},
      {"a division in a routine: a caller's try may see the globals, the frame dies",
       Loop({"  divs.w 0+s-_comment(a4),d0", "  move.w d0,2(a5)"}), {.inRoutine = true},
       {"  move.w 2(a5),d7", "  bra while_test_0002", "while_0001:", "  divs.w 0+s-_comment(a4),d0", "  move.w d0,d7",
        "while_test_0002:", "  cmp.w #9,0+n-_comment(a4)", "  blt while_0001", "end_while_0003:",
        "  move.w d7,2(a5)"}},
      {"a division inside a try statement", Loop({"  divs.w 0+s-_comment(a4),d0"}), {.tryOpen = true}, {}},
      {"a pointer made from an array's address reaches that array only",
       Loop({"  lea 0+a-_comment(a4,d0.w),a0", "  move.w (a0),0+a-_comment-2(a4,d0.w)", "  addq.w #1,0+s-_comment(a4)"}),
       {},
       {"  move.w 0+s-_comment(a4),d7", "  bra while_test_0002", "while_0001:", "  lea 0+a-_comment(a4,d0.w),a0",
        "  move.w (a0),0+a-_comment-2(a4,d0.w)", "  addq.w #1,d7", "while_test_0002:", "  cmp.w #9,0+n-_comment(a4)",
        "  blt while_0001", "end_while_0003:", "  move.w d7,0+s-_comment(a4)"}},
      {"a pointer made from an array's address, then moved",
       Loop({"  lea 0+a-_comment(a4),a0", "  adda.w d0,a0", "  move.w (a0),d1", "  addq.w #1,0+s-_comment(a4)"}), {},
       {}},
      {"a pointer made from an array's address, used after a label",
       Loop({"  lea 0+a-_comment(a4),a0", "if_0007:", "  move.w (a0),d1", "  addq.w #1,0+s-_comment(a4)"}), {}, {}},
      {"a pointer access", Loop({"  move.w (a0),d0", "  add.w d0,0+s-_comment(a4)"}), {}, {}},
      {"a var parameter's access", Loop({"  move.l 8(a5),a0", "  addq.w #1,2(a0)", "  addq.w #1,0+s-_comment(a4)"}),
       {.inRoutine = true}, {}},
      {"a branch out of the loop", Loop({"  addq.w #1,0+s-_comment(a4)", "  bra exit_0009"}), {}, {}},
      {"a short branch out of the loop", Loop({"  addq.w #1,0+s-_comment(a4)", "  bne.s exit_0009"}), {}, {}},
      {"a call", Loop({"  addq.w #1,0+s-_comment(a4)", "  jsr _p"}), {}, {}},
      {"no free data register",
       Loop({"  movem.l d0-d7,-(a6)", "  movem.l (a6)+,d0-d7", "  addq.w #1,0+s-_comment(a4)"}), {}, {}},
      {"used only before the loop's first label",
       {"  addq.w #1,0+k-_comment(a4)", "  bra for_begin_0001", "for_begin_0001:", "  bra for_begin_0001",
        "for_exit_0002:"},
       {}, {}},
  };
  return rows;
}

TEST(PromoteLoops, Table) {
  for (const LoopRow& row : LoopRows()) {
    SCOPED_TRACE(row.name);
    std::vector<Line> lines;
    for (const std::string& text : row.before) lines.push_back(ParseLine(text));
    // PromoteLoop edits the parsed lines in place, and a nonzero register result tells that it
    // did.
    const bool promoted = PromoteLoop(lines, row.facts).registers != 0;
    Lines got;
    for (const Line& line : lines) got.push_back(line.Print());
    EXPECT_EQ(promoted, !row.after.empty());
    // Rows expected to stay are compared with their own input after parsing and printing, so this
    // also checks that each line prints back as it was written.
    EXPECT_EQ(Join(got, "\n"), Join(row.after.empty() ? row.before : row.after, "\n"));
  }
}

}  // namespace
}  // namespace kv::opt
