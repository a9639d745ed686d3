// The reach of the short branches: the bytes each kind of line takes at
// most (a table of kv's forms with their 68000 sizes), and the guard's
// findings for references forward and back, at the limit and past it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/reach.h"

namespace kv {
namespace {

struct SizeRow {
  const char* line;
  int64_t bytes;
};

const SizeRow kSizes[] = {
    {"  move.w 0+x-_comment(a4),d0", 4},       // d16(An)
    {"  move.w #5,0+x-_comment(a4)", 6},       // immediate word, d16(An)
    {"  move.l #5,0+x-_comment(a4)", 8},       // immediate long, d16(An)
    {"  move.l #39998+a-_comment,d0", 6},
    {"  move.w d0,0(a4,d0.l)", 4},             // d8(An,Xn)
    {"  move.l a0,__pascal_function_result", 6},  // absolute long
    {"  move.l #1,__pascal_function_result", 10},  // the longest 68000 instruction
    {"  movem.l d0-d7/a0-a6,-(a7)", 4},         // the register mask word
    {"  movem.l (a7)+,d0-d7/a0-a6", 4},
    {"  moveq #14,d0", 2},
    {"  addq.w #1,d0", 2},
    {"  clr.b (a0)", 2},
    {"  move.b (a1)+,(a0)+", 2},
    {"  rts", 2},
    {"  lea _main(PC),a4", 4},
    {"  adda.l #_comment-_main,a4", 6},
    {"  jsr _step1", 6},
    {"  jsr deridu::handle_exceptions", 6},
    {"  bra while_0001", 4},                   // a word displacement
    {"  beq.s near", 2},
    {"  dbeq d0,string_move_0001", 4},
    {"label:", 0},
    {"x ds.b 2002", 2002},
    {"  ds.b 32760", 32760},
    {"  ds.w 3", 6},
    {"_comment dc.b \"sieve\",0", 6},
    {"t dc.b \"abc\",0,0", 6},
    {"  dc.w 1,2,3", 6},
    {"; a comment", 0},
    {"  include \"deridu.h\"", 0},
    {"lib@0000 equ _box", 0},
    // Each kind of mnemonic, in either case, with and without a size.
    {"  MOVE.W D0,D1", 2},
    {"  BEQ done", 4},
    {"  Bra.S done", 2},
    {"  bsr.w _p", 4},
    {"  bhs x", 4},
    {"  blo.b x", 2},
    {"  DBRA d0,top", 4},
    {"  dbf d0,top", 4},
    {"  dbt d0,top", 4},
    {"  dbhi d0,top", 4},
    {"  bx d0", 2},                      // no condition: an instruction of its own
    {"  dbx d0,top", 6},
    {"  MOVEM.L d0/d1,-(a7)", 4},
    {"  MOVEQ #1,d0", 2},
    {"  subq.l #1,d0", 2},
    {"  trap #2", 2},
    {"  EVEN", 1},
    {"  DC.W 1,2", 4},
    {"  DS.L 2", 8},
    {"x SET 3", 0},
    {"x = 3", 0},
    {"  xdef _main", 0},
    {"  xref x", 0},
    {"  section code", 0},
    {"  data", 0},
    {"  bss", 0},
    {"  text", 0},
    {"  end", 0},
    {"  incbin \"x.bin\"", 0},
    {"  include_it #1", 4},              // longer than every name of the table
    {"  .w d0", 0},                      // a size without a mnemonic
};

TEST(Reach, LineBytes) {
  for (const SizeRow& row : kSizes) EXPECT_EQ(LineBytes(row.line), row.bytes) << row.line;
}

// Lines: a label, filler of the given bytes, a reference; the distance the
// guard reports, 0 for none.
struct GuardRow {
  const char* what;
  std::vector<std::string> lines;
  int64_t far;
};

// A displacement counts from the word after the opcode: a forward branch
// over N bytes has the displacement N + 2, a branch back to a label N bytes
// before it -(N + 2); a word displacement reaches -32768..32767.
const GuardRow kGuard[] = {
    {"forward, just in reach", {"  beq done", "  ds.b 32765", "done:"}, 0},
    {"forward, one byte too far", {"  beq done", "  ds.b 32766", "done:"}, 32768},
    {"back, just in reach", {"top:", "  ds.b 32766", "  bra top"}, 0},
    {"back, one byte too far", {"top:", "  ds.b 32767", "  bra top"}, 32769},
    {"a lea (PC) forward", {"  lea handler(PC),a3", "  ds.b 40000", "handler:"}, 40002},
    {"a (Pc) operand after another bracket", {"  move.w 2(a1),tab(Pc)", "  ds.b 40000", "tab:"}, 40004},
    {"no (pc) operand", {"  move.w tab(a1),d0", "  ds.b 40000", "tab:"}, 0},
    {"a short branch is left to the assembler", {"  beq.s done", "  ds.b 40000", "done:"}, 0},
    {"jsr and jmp reach any distance", {"  jsr far", "  jmp far", "  ds.b 40000", "far:"}, 0},
    {"the first reference counts",
     {"  beq done", "  ds.b 30000", "  beq done", "  ds.b 3000", "done:"}, 33006},
};

TEST(Reach, Guard) {
  for (const GuardRow& row : kGuard) {
    ReachGuard guard;
    int64_t found = 0;
    for (const std::string& line : row.lines)
      if (std::optional<FarReference> far = guard.Add(line)) found = far->bytes;
    EXPECT_EQ(found, row.far) << row.what;
  }
}

// Labels and first references that fall out of reach are kept by the hash
// of their name only: among thousands of others (many runs of the hashed
// table merged), a reference back to one of them, or the definition of a
// label whose first reference is out of reach, is still found too far;
// a label written again is in reach again.
std::vector<std::string> Lines(std::vector<std::string> head, int labels, const char* prefix,
                               std::vector<std::string> tail) {
  for (int i = 0; i < labels; ++i) {
    head.push_back(prefix + std::to_string(i) + ":");
    head.push_back("  ds.b 20");  // 20 bytes a label
  }
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(Reach, GuardKeepsWhatFellOutOfReach) {
  const GuardRow rows[] = {
      {"back to the first of 5000 labels", Lines({"top:"}, 5000, "l", {"  bra top"}), 100002},
      {"back to a label among them", Lines({}, 5000, "l", {"  bra l7"}), 100000 - 140 + 2},
      {"back to a label in reach", Lines({}, 5000, "l", {"  bra l4999"}), 0},
      {"a lea (PC) back", Lines({}, 5000, "l", {"  lea l0(pc),a0"}), 100002},
      {"forward over 5000 labels", Lines({"  beq done"}, 5000, "l", {"done:"}), 100002},
      {"written again after it fell out of reach",
       Lines({"top:"}, 5000, "l", {"top:", "  bra top", "  bra l3"}), 100004 + 2 - 60},
      {"no reference at all", Lines({"  bsr far"}, 5000, "l", {}), 0},
  };
  for (const GuardRow& row : rows) {
    ReachGuard guard;
    int64_t found = 0;
    for (const std::string& line : row.lines)
      if (std::optional<FarReference> far = guard.Add(line)) found = far->bytes;
    EXPECT_EQ(found, row.far) << row.what;
  }
}

// A call takes bsr only to a label this file has defined less than 32 KB
// back.
TEST(Reach, ReachesBack) {
  ReachGuard guard;
  EXPECT_FALSE(guard.ReachesBack("_p")) << "not yet written";
  guard.Add("_p:");
  guard.Add("  ds.b 32766");
  EXPECT_TRUE(guard.ReachesBack("_p")) << "a displacement of -32768";
  guard.Add("  ds.b 2");
  EXPECT_FALSE(guard.ReachesBack("_p")) << "two bytes further";
}

}  // namespace
}  // namespace kv
