// The odd-address check: which lines access memory by word or long, and
// the addresses their operands reach.
#include <gtest/gtest.h>

#include "lib/symbols.h"

namespace kvexec {
namespace {

ProgramSymbols Sample() {
  // object: the program's labels; image: _comment placed at $80000100
  NmTable object = ParseNm(
      "00000000 t _main\n00000040 T _comment\n00000055 t c\n00000056 t x\n"
      "00000057 t odd\n0000005c t __pascal_function_result\n00000002 a N\n");
  NmTable image = ParseNm("80000100 T _comment\n80000800 T deridu__rs_top\n"
                          "80000900 t dup\n80000904 t dup\n         U missing\n");
  return ProgramSymbols(object, image);
}

TEST(Symbols, Addresses) {
  ProgramSymbols s = Sample();
  EXPECT_EQ(s.Address("x"), 0x80000116u);
  EXPECT_EQ(s.Address("N"), 2u);
  EXPECT_EQ(s.Address("deridu__rs_top"), 0x80000800u);
  EXPECT_FALSE(s.Address("dup"));  // ambiguous in the image
  EXPECT_FALSE(s.Address("missing"));
  EXPECT_EQ(EvaluateAddress("0+x-_comment", s), 0x16);
  EXPECT_EQ(EvaluateAddress("__pascal_function_result+2", s), 0x8000011e);
  EXPECT_FALSE(EvaluateAddress("x*2", s));
}

// A variable that the translation renamed for GNU as is found under its
// name in kv's source.
TEST(Symbols, RenamedRegisterNamesAreFoundUnderTheirSourceName) {
  ProgramSymbols s(ParseNm("00000040 T _comment\n00000042 t acc__kv\n"),
                   ParseNm("80000100 T _comment\n"));
  EXPECT_TRUE(s.InProgram("acc"));
  EXPECT_EQ(s.Address("acc"), 0x80000102u);
  EXPECT_EQ(s.Address("acc__kv"), 0x80000102u);
  EXPECT_EQ(EvaluateAddress("0+acc__kv-_comment", s), 2);
}

// A library has no _comment: its name string places its labels.
TEST(Symbols, ALibraryIsPlacedByItsNameString) {
  NmTable object = ParseNm("00000000 t _box\n00000010 t _library\n00000015 t odd\n");
  NmTable image = ParseNm("00000200 t _library\n00000300 T deridu__rs_top\n");
  ProgramSymbols s(object, image);
  EXPECT_EQ(s.Address("_box"), 0x1f0u);
  EXPECT_EQ(s.Address("odd"), 0x205u);
  std::vector<OddFinding> odd = FindOddAccesses({"  move.w odd(PC),d0", "  move.w _box,d0"}, s);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].message.rfind("line 1:", 0), 0u);
}

TEST(Symbols, Operands) {
  ProgramSymbols s = Sample();
  struct Row { const char* op; int64_t want; } rows[] = {
      {"0+x-_comment(a4)", 0x80000116}, {"0+odd-_comment(a4)", 0x80000117},
      {"0+odd-_comment(a4,d1.w)", 0x80000117}, {"odd(PC)", 0x80000117},
      {"__pascal_function_result+3", 0x8000011f}, {"#5", -1}, {"d0", -1},
      {"d0-d7/a0-a6", -1}, {"-(a6)", -1}, {"(a0)", -1}, {"4(a5)", -1}, {"(a7)+", -1},
  };
  for (const Row& r : rows) {
    auto a = OperandAddress(r.op, s);
    if (r.want < 0) EXPECT_FALSE(a) << r.op;
    else EXPECT_EQ(a, r.want) << r.op;
  }
}

TEST(Symbols, AccessSizesAndOddLines) {
  std::vector<std::string> ops;
  EXPECT_EQ(AccessSize("  move.w 0+x-_comment(a4),d0", ops), 'w');
  EXPECT_EQ(ops.size(), 2u);
  EXPECT_EQ(AccessSize("lbl: add.l d1,d0", ops), 'l');
  EXPECT_EQ(AccessSize("  move d0,x", ops), 'w');  // no suffix: a word
  EXPECT_EQ(AccessSize("  move.b 0+odd-_comment(a4),d0", ops), 0);
  EXPECT_EQ(AccessSize("  lea 0+odd-_comment(a4),a0", ops), 0);
  EXPECT_EQ(AccessSize("odd dc.w 5", ops), 0);

  ProgramSymbols s = Sample();
  std::vector<std::string> lines = {"  move.w 0+x-_comment(a4),d0", "  move.w d0,0+odd-_comment(a4)",
                                    "  move.b odd(PC),d1", "  move.l __pascal_function_result+1,d0"};
  std::vector<OddFinding> odd = FindOddAccesses(lines, s);
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0].message.rfind("line 2:", 0), 0u);
  EXPECT_EQ(odd[1].message.rfind("line 4:", 0), 0u);
  EXPECT_EQ(odd[0].kind, FaultKind::OddAccess);
}

TEST(Symbols, CodeLines) {
  CodeLine c = ParseCodeLine("loop: move.w 0(a4,d0.w),d1");
  EXPECT_EQ(c.label, "loop");
  EXPECT_EQ(c.mnemonic, "move");
  EXPECT_EQ(c.size, 'w');
  ASSERT_EQ(c.operands.size(), 2u);
  EXPECT_EQ(c.operands[0], "0(a4,d0.w)");
  c = ParseCodeLine("x ds.b 2");
  EXPECT_EQ(c.label, "x");
  EXPECT_EQ(c.mnemonic, "ds");
  c = ParseCodeLine("  rts");
  EXPECT_EQ(c.label, "");
  EXPECT_EQ(c.mnemonic, "rts");
  EXPECT_EQ(c.size, 0);
}

// Each row: a piece of code and the kinds of finding it must give, in line
// order ("" when it is sound).  a5, a6 and a7 count as even where the piece
// starts; d0-d7 as unknown.
TEST(Symbols, StaticChecksOfFramesStacksAndIndices) {
  ProgramSymbols s = Sample();  // _comment even, x even, odd odd
  struct Row {
    std::vector<std::string> code;
    std::string kinds;
  } rows[] = {
      // displacements from the frame and stack registers
      {{"  move.w 6(a5),d0", "  move.l d0,2(a6)", "  move.w 4(sp),d1"}, ""},
      {{"  move.w 5(a5),d0"}, "odd-frame"},
      {{"  move.l d0,-3(a6)"}, "odd-frame"},
      {{"  move.b 5(a5),d0", "  lea 5(a5),a0"}, ""},  // bytes, addresses
      {{"  move.w 1(a7),d0"}, "odd-frame"},
      // adjustments of a5, a6, a7 and a4
      {{"  lea -4(a6),a6", "  move.l a6,a5", "  lea 2(a6),a6", "  lea -1(a6),a0"}, ""},
      {{"  lea -1(a6),a6"}, "odd-stack"},
      {{"  lea 3(a6),a5"}, "odd-stack"},
      {{"  addq.l #1,a6"}, "odd-stack"},
      {{"  suba.w #3,a7"}, "odd-stack"},
      {{"  lea odd(PC),a4"}, "odd-stack"},
      {{"  lea _comment(PC),a4", "  lea x(PC),a5"}, ""},
      {{"  move.b d0,-(a6)"}, "odd-stack"},  // a6 moves by one byte
      {{"  move.b (a5)+,d0"}, "odd-stack"},
      {{"  move.b d0,-(a7)", "  move.w d0,-(a6)", "  move.b (a0)+,(a1)+"}, ""},
      // indexed accesses: the parity of the index register is followed
      {{"  move.w #0+x-_comment,d0", "  move.w 0(a4,d0.w),d1"}, ""},
      {{"  move.w #0+odd-_comment,d0", "  move.w 0(a4,d0.w),d1"}, "odd-index"},
      {{"  moveq #3,d2", "  move.w 0(a5,d2.w),d1"}, "odd-index"},
      {{"  moveq #3,d2", "  move.w 1(a5,d2.w),d1"}, ""},
      {{"  move.w d7,d1", "  muls #2,d1", "  move.w 0(a4,d1.w),d0"}, ""},
      {{"  move.w d7,d1", "  muls #3,d1", "  move.w 0(a4,d1.w),d0"}, ""},  // unknown
      {{"  moveq #1,d1", "  muls #3,d1", "  move.w #0+x-_comment,d0", "  add.w d1,d0",
        "  move.w #7,0(a4,d0.w)"},
       "odd-index"},
      {{"  move.w d7,d1", "  lsl.w #1,d1", "  addq.w #1,d1", "  move.l 0(a6,d1.w),d0"}, "odd-index"},
      {{"  moveq #1,d1", "  ext.l d1", "  neg.w d1", "  move.w 0(a5,d1.l),d0"}, "odd-index"},
      {{"  moveq #1,d1", "  clr.w d1", "  move.w 0(a5,d1.w),d0"}, ""},
      {{"  moveq #1,d1", "  move.w (a0),d1", "  move.w 0(a5,d1.w),d0"}, ""},  // loaded
      {{"  moveq #1,d1", "next:", "  move.w 0(a5,d1.w),d0"}, ""},  // a branch may come
      {{"  moveq #1,d1", "  bsr _p", "  move.w 0(a5,d1.w),d0"}, ""},
      {{"  moveq #1,d1", "  dbra d1,next", "  move.w 0(a5,d1.w),d0"}, ""},
      {{"  moveq #1,d1", "  move.b 0(a5,d1.w),d0"}, ""},  // a byte
      // the fixed addresses of before, and two kinds at once
      {{"  move.w #5,0+odd-_comment(a4)", "  move.l 3(a6),d0"}, "odd-access odd-frame"},
  };
  for (const Row& r : rows) {
    std::string kinds;
    for (const OddFinding& f : FindOddAccesses(r.code, s))
      kinds += std::string(kinds.empty() ? "" : " ") + FaultName(f.kind);
    EXPECT_EQ(kinds, r.kinds) << r.code.front();
  }
}

}  // namespace
}  // namespace kvexec
