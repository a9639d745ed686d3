// The peephole optimizer: one table of texts and what OptimizeText makes
// of them (the rows of the pattern table, their limits on sizes and
// destinations, and the line handling), and a check that the table's
// 68000 code still assembles for a plain 68000 once optimized.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "text/peephole.h"
#include "text/text.h"

namespace kv {
namespace {

struct Row {
  const char* text;
  const char* want;
  bool code;  // the text is 68000 code, so it and its result must assemble
};

const char* const kBox =
    "\r\n;*****\r\n;IF test\r\n;*****\r\n  move.l #0,d0";

const Row kRows[] = {
    // move #0 becomes clr, but clr takes no address or status register
    {"  move.l #0,d0", "; Optimized part:\r\n  clr.l d0", true},
    {"  move.w #0,d7", "; Optimized part:\r\n  clr.w d7", true},
    {"  move.b #0,4(a5)", "; Optimized part:\r\n  clr.b 4(a5)", true},
    {"  move.l #0,-(sp)", "; Optimized part:\r\n  clr.l -(sp)", true},
    {"  move.w #0,_x", "; Optimized part:\r\n  clr.w _x", true},
    {"  move.b #0,d0 ; zero the flag", "; Optimized part:\r\n  clr.b d0", true},
    {"\tmove.l\t#0,d0", "; Optimized part:\r\n  clr.l d0", true},
    {"  move.l #0,a0", "  move.l #0,a0", true},
    {"  move.w #0,A1", "  move.w #0,A1", true},
    {"  move.l #0,sp", "  move.l #0,sp", true},
    {"  move.l #0,fp", "  move.l #0,fp", true},
    {"  move.l #0,a0 ; null", "  move.l #0,a0 ; null", true},
    {"  move.l #0,a0 null", "  move.l #0,a0 null", true},
    {"  move.w #0,sr", "  move.w #0,sr", true},
    {"  move.w #0,ccr", "  move.w #0,ccr", true},
    // only the exact spellings fit, and the size letter must be one
    {"  move.l #00,d0", "  move.l #00,d0", true},
    {"  MOVE.L #0,d0", "  MOVE.L #0,d0", true},
    {"  move.L #0,d0", "  move.L #0,d0", true},
    {"  move.l d0,#0", "  move.l d0,#0", false},
    {"  move. #0,d0", "  move. #0,d0", false},
    // move #-1 becomes st.b for a byte, moveq for a long data register
    {"  move.b #-1,d1", "; Optimized part:\r\n  st.b d1", true},
    {"  move.b #-1,(a0)+", "; Optimized part:\r\n  st.b (a0)+", true},
    {"  move.l #-1,d0", "; Optimized part:\r\n  moveq #-1,d0", true},
    {"  move.l #-1,D3", "; Optimized part:\r\n  moveq #-1,D3", true},
    {"  move.w #-1,d0", "  move.w #-1,d0", true},
    {"  move.w #-1,(a0)", "  move.w #-1,(a0)", true},
    {"  move.l #-1,(a0)", "  move.l #-1,(a0)", true},
    {"  move.l #-1,a0", "  move.l #-1,a0", true},
    // cmp #0 becomes tst, but tst takes no address register on a 68000
    {"  cmp.w #0,d3", "; Optimized part:\r\n  tst.w d3", true},
    {"  cmp.l #0,d7", "; Optimized part:\r\n  tst.l d7", true},
    {"  cmp.b #0,(a0)+", "; Optimized part:\r\n  tst.b (a0)+", true},
    {"  cmp.l #0,a0", "  cmp.l #0,a0", true},
    {"  cmp.w #0,sp", "  cmp.w #0,sp", true},
    // muls.w writes all 32 bits of its register
    {"  muls.w #0,d2", "; Optimized part:\r\n  clr.l d2", true},
    {"  muls #0,d2", "  muls #0,d2", true},
    {"  muls.l #0,d0", "  muls.l #0,d0", false},
    // adda #0 and add #0 go, unless the destination moves its register
    {"  adda.l #0,a6", "; Instruction isn't necessary:   adda.l #0,a6", true},
    {"  adda.w #0,a0", "; Instruction isn't necessary:   adda.w #0,a0", true},
    {"  add.w #0,d0 ; keep", "; Instruction isn't necessary: add.w #0,d0", true},
    {"  add.l #0,a0", "; Instruction isn't necessary:   add.l #0,a0", true},
    {"  add.b #0,4(a0)", "; Instruction isn't necessary:   add.b #0,4(a0)", true},
    {"  add.w #0,(a0)+", "  add.w #0,(a0)+", true},
    {"  add.l #0,-(a6)", "  add.l #0,-(a6)", true},
    // a link builds a frame whatever its displacement
    {"  link a6,#0", "  link a6,#0", true},
    {"  link.w a6,#0", "  link.w a6,#0", true},
    // lines that are no instruction with a size suffix
    {"_x:", "_x:", true},
    {"; text", "; text", true},
    {"; move.l #0,d0", "; move.l #0,d0", true},
    {"  moveq #0,d0", "  moveq #0,d0", true},
    {"  rts ; done.", "  rts ; done.", true},
    {"  bra.s _x", "  bra.s _x", true},
    {"  move.l d0,d1 ; copy", "  move.l d0,d1 ; copy", true},
    // texts of several lines
    {kBox, kBox, true},
    {"  move.w #0,d1\r\n  add.w d1,d2", "; Optimized part:\r\n  clr.w d1\r\n  add.w d1,d2", true},
    {"  move.l d0,d1\r\n  adda.w #0,a5\r\n  cmp.b #0,d2",
     "  move.l d0,d1\r\n; Instruction isn't necessary:   adda.w #0,a5\r\n"
     "; Optimized part:\r\n  tst.b d2",
     true},
    {"\r\n  move.l d0,d1", "  move.l d0,d1", true},
    {"\r\n\r\n  move.l d0,d1", "  move.l d0,d1", true},
    {"  move.l #0,d0\r\n", "; Optimized part:\r\n  clr.l d0\r\n", true},
    {"  move.l d0,d1\r\n\r\n  rts", "  move.l d0,d1\r\n\r\n  rts", true},
    {"", "", true},
    // texts with and without an immediate take the same way
    {"\r\n\r\n  move.w #0,d1\r\n\r\n  rts", "; Optimized part:\r\n  clr.w d1\r\n\r\n  rts", true},
    {"\r\n", "", true},
    {"\r\n\r", "\r", true},
    {"  lea 2(a0),a1\r\n", "  lea 2(a0),a1\r\n", true},
};

// The text with its line breaks visible.
std::string Show(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\r')
      out += "\\r";
    else if (ch == '\n')
      out += "\\n";
    else
      out += ch;
  }
  return "\"" + out + "\"";
}

TEST(Peephole, Table) {
  for (const Row& row : kRows)
    EXPECT_EQ(Show(OptimizeText(row.text)), Show(row.want)) << Show(row.text);
}

// What the optimizer wrote passes it again unchanged (unit code is written
// twice: into the unit file and into the program).
TEST(Peephole, OutputPassesAgainUnchanged) {
  for (const Row& row : kRows)
    EXPECT_EQ(Show(OptimizeText(row.want)), Show(row.want)) << Show(row.text);
}

// A text longer than one line may be keeps all its lines.
TEST(Peephole, LongTextKeepsEveryLine) {
  std::string text, want;
  for (int i = 0; i < 20; ++i) {
    text += std::string(i ? "\r\n" : "") + "  move.l #0,d" + NumberText(i % 8);
    want += std::string(i ? "\r\n" : "") + "; Optimized part:\r\n  clr.l d" + NumberText(i % 8);
  }
  EXPECT_GT(want.size(), 255u);
  EXPECT_EQ(OptimizeText(text), want);
}

// The assembler's complaint about the text (CR LF lines), "" when it has none.
std::string AssemblerErrors(std::string_view text) {
  kvrun::RunOptions opt;
  for (char ch : text)
    if (ch != '\r') opt.input += ch;
  opt.input += "\n";
  kvrun::RunResult r =
      kvrun::Run({"m68k-linux-gnu-as", "-m68000", "--mri", "-o", "/dev/null"}, opt);
  if (!r.started)
    return "m68k-linux-gnu-as cannot be run (package binutils-m68k-linux-gnu): " + r.err;
  if (r.exitCode != 0 || !r.err.empty()) return r.err.empty() ? kvrun::Describe(r) : r.err;
  return "";
}

TEST(Peephole, TableCodeAssemblesForA68000) {
  for (const Row& row : kRows) {
    if (!row.code) continue;
    SCOPED_TRACE(Show(row.text));
    EXPECT_EQ(AssemblerErrors(row.text), "");
    EXPECT_EQ(AssemblerErrors(OptimizeText(row.text)), "");
  }
}

}  // namespace
}  // namespace kv
