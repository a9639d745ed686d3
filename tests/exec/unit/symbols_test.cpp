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

// A library has no _comment: its name string places its labels.
TEST(Symbols, ALibraryIsPlacedByItsNameString) {
  NmTable object = ParseNm("00000000 t _box\n00000010 t _library\n00000015 t odd\n");
  NmTable image = ParseNm("00000200 t _library\n00000300 T deridu__rs_top\n");
  ProgramSymbols s(object, image);
  EXPECT_EQ(s.Address("_box"), 0x1f0u);
  EXPECT_EQ(s.Address("odd"), 0x205u);
  std::vector<std::string> odd = FindOddAccesses({"  move.w odd(PC),d0", "  move.w _box,d0"}, s);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].rfind("line 1:", 0), 0u);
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
  std::vector<std::string> odd = FindOddAccesses(lines, s);
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0].rfind("line 2:", 0), 0u);
  EXPECT_EQ(odd[1].rfind("line 4:", 0), 0u);
}

}  // namespace
}  // namespace kvexec
