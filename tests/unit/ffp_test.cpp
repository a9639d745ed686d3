// Real literals to fast floating point words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "expr/ffp.h"

namespace kv {
namespace {

TEST(FFP, WorkedValuesAndRangeLimits) {
  struct Row { const char* literal; const char* want; } rows[] = {
      {"1.0", "$80000041"},   {"-1.0", "$800000c1"},  {"3.0", "$c0000042"},
      {"10.0", "$a0000044"},  {"0.5", "$80000040"},   {"0.25", "$8000003f"},
      {"0.1", "$cccccc3d"},   // truncated: the rounded word would end in cd3d
      {"0", "$00000000"},     {"0.75", "$c0000040"},  {"-0.75", "$c00000c0"},
      {"2.5", "$a0000042"},   {"100", "$c8000047"},   {"1E-19", "$ec1e4a01"},
      {"9.2233717E+18", "$ffffff7f"},
      {"1E-20", "OverFlow"},  {"-1E-20", "UnderFlow"}, {"1E+19", "OverFlow"},
      {"-1E+19", "UnderFlow"}, {"3E-20", "OverFlow"},  {"-3E-20", "$8dabc680"},
      // The bounds themselves lie inside the range.
      {"5.4210107E-20", "$ffffff00"}, {"9.22337177E+18", "$ffffff7f"}, {"-9.22337177E+18", "$ffffffff"},
      // Just inside the negative bound lie values below the smallest
      // magnitude 2^-65: they take it rather than a wrapped exponent.
      {"-2.71050535E-20", "$80000080"}, {"-2.7105054E-20", "$80000080"}, {"-2.7105055E-20", "$80000080"},
  };
  for (const Row& r : rows) {
    long double v = 0;
    ASSERT_TRUE(ParseRealLiteral(r.literal, v)) << r.literal;
    EXPECT_EQ(RealToFFPText(v), r.want) << r.literal;
  }
}

TEST(FFP, ValuesThatAreNoFiniteNumber) {
  // A folded constant can become infinite or no number at all (inf - inf);
  // the conversion reports them as out of range and ends.
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(RealToFFPText(inf), "OverFlow");
  EXPECT_EQ(RealToFFPText(-inf), "UnderFlow");
  EXPECT_EQ(RealToFFPText(std::numeric_limits<long double>::quiet_NaN()), "OverFlow");
  EXPECT_EQ(RealToFFPText(inf - inf), "OverFlow");
}

TEST(FFP, LiteralSyntax) {
  struct Row { const char* text; bool ok; } rows[] = {
      {"1.5", true}, {"-2", true}, {"2e3", true}, {"1E+5", true}, {".5", true},
      {"", false},   {"e5", false}, {"1e", false}, {"1.5x", false}, {"$ff", false},
  };
  for (const Row& r : rows) {
    long double v;
    EXPECT_EQ(ParseRealLiteral(r.text, v), r.ok) << r.text;
  }
}

TEST(FFP, WordValues) {
  struct Row { uint32_t word; long double value; } rows[] = {
      {0x80000041, 1.0L}, {0x800000c1, -1.0L}, {0xc0000042, 3.0L}, {0x80000040, 0.5L},
      {0x00000000, 0.0L}, {0x00000080, 0.0L}, {0x7fffff41, 0.0L},  // bit 31 clear: zero
      {0xffffff7f, 9223371487098961920.0L}, {0x80000000, 0x1p-65L},
  };
  for (const Row& r : rows) EXPECT_EQ(FFPWordValue(r.word), r.value) << std::hex << r.word;
}

// A folded value goes back into the text as a literal that reads as the
// same value, with as few digits as that takes.
TEST(FFP, LiteralsReadBackExactly) {
  struct Row { long double value; const char* text; } rows[] = {
      {3.0L, "3"}, {-2.5L, "-2.5"}, {0.0L, "0"}, {1e-25L, "1e-25"}, {1e25L, "1e+25"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(RealLiteralText(r.value), r.text);
    long double back = 0;
    ASSERT_TRUE(ParseRealLiteral(RealLiteralText(r.value), back)) << r.text;
    EXPECT_EQ(back, r.value) << r.text;
  }
  for (long double v : {1.0L / 3, 0.1L * 3, 2.0L / 7, -1e-19L / 3, 9.2233717e18L / 7})
    EXPECT_EQ(std::strtold(RealLiteralText(v).c_str(), nullptr), v);
}

}  // namespace
}  // namespace kv
