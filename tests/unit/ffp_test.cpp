// Real literals to fast floating point words.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kv
