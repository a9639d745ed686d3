// The host model of the fast floating point format: the worked values of
// the literal conversion (which truncates) and the rounding, range and
// comparison rules that the run-time routines share with the model.
#include <gtest/gtest.h>

#include "lib/ffp.h"

namespace kvexec {
namespace {

TEST(FfpModel, WorkedValuesTruncated) {
  struct Row { const char* text; uint32_t want; } rows[] = {
      {"1.0", 0x80000041},  {"-1.0", 0x800000c1}, {"3.0", 0xc0000042},  {"10.0", 0xa0000044},
      {"0.5", 0x80000040},  {"0.25", 0x8000003f}, {"0.1", 0xcccccc3d},  {"0", 0x00000000},
      {"0.75", 0xc0000040}, {"-0.75", 0xc00000c0}, {"2.5", 0xa0000042}, {"100", 0xc8000047},
      {"1E-19", 0xec1e4a01}, {"9.2233717E+18", 0xffffff7f}, {"-3E-20", 0x8dabc680},
  };
  for (const Row& r : rows) {
    auto v = ParseReal(r.text);
    ASSERT_TRUE(v) << r.text;
    EXPECT_EQ(FfpHex(FfpFromValue(*v, FfpRounding::Truncate)), FfpHex(r.want)) << r.text;
    EXPECT_EQ(FfpFromValue(FfpValue(r.want)), r.want) << r.text;  // words survive a round trip
  }
  EXPECT_EQ(FfpFromValue(*ParseReal("0.1")), 0xcccccd3du);  // rounded
}

TEST(FfpModel, Arithmetic) {
  const uint32_t one = 0x80000041, two = 0x80000042, max = 0xffffff7f, min = 0x80000000;
  EXPECT_EQ(FfpAdd(one, one), two);
  EXPECT_EQ(FfpSub(one, one), 0u);
  EXPECT_EQ(FfpSub(one, two), 0x800000c1u);
  EXPECT_EQ(FfpAdd(one, 0x80000029), one);          // 1 + 2^-24: a half, to even
  EXPECT_EQ(FfpAdd(0x80000141, 0x80000029), 0x80000241u);  // odd mantissa rounds up
  EXPECT_EQ(FfpAdd(max, max), max);                 // overflow: largest magnitude
  EXPECT_EQ(FfpMul(max, 0xffffffff), 0xffffffffu);  // with the right sign
  EXPECT_EQ(FfpMul(min, min), 0u);                  // underflow: zero
  EXPECT_EQ(FfpMul(0x00000041, one), 0u);           // bit 31 clear reads as zero
  EXPECT_FALSE(FfpDiv(one, 0x00000080));
  EXPECT_EQ(*FfpDiv(one, 0xc0000042), 0xaaaaab3fu);  // 1/3 rounded
}

TEST(FfpModel, CompareOrdersNegativesTheRightWay) {
  const uint32_t m1 = 0x800000c1, m2 = 0x800000c2, p1 = 0x80000041;
  EXPECT_EQ(FfpCompare(m2, m1), -1);  // -2 < -1, though its exponent byte is larger
  EXPECT_EQ(FfpCompare(m1, p1), -1);
  EXPECT_EQ(FfpCompare(p1, 0), 1);
  EXPECT_EQ(FfpCompare(0x00000080, 0), 0);
}

}  // namespace
}  // namespace kvexec
