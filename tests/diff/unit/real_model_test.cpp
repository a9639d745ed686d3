// The host model of real expressions against hand-checked words: the
// literal conversion (truncated, its range), run-time rounding to nearest
// even, overflow and underflow, comparisons as -1.0 or 0, negation of the
// sign bit, folding of two constants against run-time order, integer
// operands converted, trunc and round, calls of the program's real
// function, precedence, and the reader.
#include <gtest/gtest.h>

#include "real_model.h"

namespace kvdiff {
namespace {

RealEnvironment Fixture() {
  auto real = [](uint32_t w) { return RealCell{true, IntType::Integer, w, ""}; };
  auto integer = [](IntType t, uint32_t s) { return RealCell{false, t, s, ""}; };
  return {
      {"x", real(0xc0000041)},        // 1.5
      {"y", real(0xcccccc3d)},        // 0.1 as the literal conversion writes it
      {"z", real(0)},                 // 0.0
      {"n", real(0xc00000c1)},        // -1.5
      {"big", real(0xffffff7f)},      // the largest magnitude
      {"tiny", real(0x80000001)},     // 2^-64, the smallest
      {"h", real(0xa0000042)},        // 2.5
      {"i", integer(IntType::Integer, 3)},
      {"m", integer(IntType::Integer, 0xfffe)},  // -2
      {"b", integer(IntType::Byte, 200)},
      {"l", integer(IntType::Longint, 16777217)},  // 2^24 + 1: rounds to even
      {"ar[1]", real(0x80000041)},    // 1.0
      {"ar[2]", real(0x80000042)},    // 2.0
      {"rr.fx", real(0xa0000043)},    // 5.0
      {"t", RealCell{false, IntType::Shortint, 1, "", true}},  // a boolean true
      {"f", RealCell{false, IntType::Shortint, 0, "", true}},  // a boolean false
  };
}

struct Row {
  const char* text;
  uint32_t word;        // the real result
  const char* error;    // nullptr: a value; else a part of the error
};

TEST(RealModel, WordsOfExpressions) {
  const std::vector<Row> rows = {
      // Literals alone: truncated to 24 bits, a sign belongs to them.
      {"1.5", 0xc0000041, nullptr},
      {"-1.5", 0xc00000c1, nullptr},
      {"0.1", 0xcccccc3d, nullptr},
      {"1e-5", 0xa7c5ac30, nullptr},
      {"$c0000041", 0xc0000041, nullptr},
      {"0", 0, nullptr},
      {"1e30", 0, "range"},
      {"1e-30", 0, "range"},
      // Two constants fold before conversion: 3.001 truncated once.
      {"1.5*2.0+1e-3", 0xc0106242, nullptr},
      // A constant meeting a run-time value is converted first, then the
      // operation rounds: 1.5 + 0xcccccc*2^-27 = 1.5999999, up to 1.6.
      {"x+0.1", 0xcccccd41, nullptr},
      {"x+y", 0xcccccd41, nullptr},
      {"x*2", 0xc0000042, nullptr},
      {"x-x", 0, nullptr},
      {"x/h", 0x99999a40, nullptr},  // 0.6: 0x999999.99.. rounds up
      {"x/z", 0, "zero"},
      {"x/0", 0, "zero"},
      // Overflow to the largest magnitude, underflow to zero.
      {"big*big", 0xffffff7f, nullptr},
      {"-big*big", 0xffffffff, nullptr},
      {"tiny*tiny", 0, nullptr},
      // Comparisons give -1.0 or 0.
      {"x>y", 0x800000c1, nullptr},
      {"x<y", 0, nullptr},
      {"x=1.5", 0x800000c1, nullptr},
      {"n<>n", 0, nullptr},
      {"n<=z", 0x800000c1, nullptr},
      {"z>=n", 0x800000c1, nullptr},
      // Negation flips the sign bit of a word that is not zero.
      {"-x", 0xc00000c1, nullptr},
      {"-n", 0xc0000041, nullptr},
      {"-z", 0, nullptr},
      // Integers convert at run time, rounding to nearest even.
      {"i", 0xc0000042, nullptr},
      {"m", 0x800000c2, nullptr},
      {"b", 0xc8000048, nullptr},
      {"l", 0x80000059, nullptr},
      {"i*0.5", 0xc0000041, nullptr},
      // trunc and round inside a real expression come back as reals.
      {"trunc(h)+0", 0x80000042, nullptr},
      {"round(h)*x", 0x90000043, nullptr},
      // Precedence and designators.
      {"ar[1]+ar[2]*rr.fx", 0xb0000044, nullptr},
      {"(ar[1]+ar[2])*rr.fx", 0xf0000044, nullptr},
      {"ar[i-2]-ar[2]", 0x800000c1, nullptr},
      // The program's function fh(x) = x * 0.5 + 1, its argument converted
      // as an assignment to a real would.
      {"fh(x)", 0xe0000041, nullptr},
      {"fh(i)", 0xa0000042, nullptr},
      {"fh(2)", 0x80000042, nullptr},
      {"-fh(x)", 0xe00000c1, nullptr},
      {"fh(fh(2))*2", 0x80000043, nullptr},
      {"q", 0, "unknown"},
      // and, or, xor join truths; and binds tighter than or.
      {"(x>y) and (x<h)", 0x800000c1, nullptr},
      {"(x>y) and (x>h)", 0, nullptr},
      {"(x<y) or (n<z)", 0x800000c1, nullptr},
      {"(x>y) xor (n<z)", 0, nullptr},
      {"(x>y) xor (x<y)", 0x800000c1, nullptr},
      {"(x>y) or (x<y) and (z>x)", 0x800000c1, nullptr},
      {"((x>y) or (x<y)) and (z>x)", 0, nullptr},
      {"((x>y) and (i<5))*2", 0x800000c2, nullptr},
      {"x and y", 0, "truth"},
      {"(x>y) or x", 0, "truth"},
      // A comparison of integers compares them as integers: l is 2^24 + 1,
      // which as a real would equal 2^24.
      {"l>16777216", 0x800000c1, nullptr},
      {"l=16777216", 0, nullptr},
      {"l>x", 0x800000c1, nullptr},
      {"(l=16777216) or (x<y)", 0, nullptr},
      {"m<-1", 0x800000c1, nullptr},
      {"b>127", 0x800000c1, nullptr},
      {"trunc(h)=2", 0x800000c1, nullptr},
      {"i+1<5", 0, "arithmetic"},
  };
  const RealEnvironment env = Fixture();
  for (const Row& row : rows) {
    std::string error;
    RealNodePtr tree = ParseReal(row.text, error);
    ASSERT_TRUE(tree) << row.text << ": " << error;
    const RealEvaluation e = EvaluateReal(*tree, env);
    if (row.error) {
      EXPECT_FALSE(e.ok) << row.text << " gave " << ShowWord(e.word);
      EXPECT_NE(e.error.find(row.error), std::string::npos) << row.text << ": " << e.error;
    } else {
      EXPECT_TRUE(e.ok) << row.text << ": " << e.error;
      EXPECT_EQ(ShowWord(e.word), ShowWord(row.word)) << row.text;
    }
  }
}

TEST(RealModel, TruncAndRoundGiveIntegers) {
  const struct {
    const char* text;
    int64_t value;
  } rows[] = {
      {"trunc(h)", 2},        {"round(h)", 3},         {"trunc(-h)", -2},
      {"round(-h)", -3},      {"round(x)", 2},         {"trunc(n)", -1},
      {"trunc(big)", 2147483647}, {"round(-big)", -2147483648LL},
      {"trunc(tiny)", 0},     {"round(0.5)", 1},       {"trunc(i*x)", 4},
  };
  const RealEnvironment env = Fixture();
  for (const auto& row : rows) {
    std::string error;
    RealNodePtr tree = ParseReal(row.text, error);
    ASSERT_TRUE(tree) << row.text << ": " << error;
    const RealEvaluation e = EvaluateReal(*tree, env);
    EXPECT_TRUE(e.ok && e.integer) << row.text << ": " << e.error;
    EXPECT_EQ(e.value, row.value) << row.text;
  }
}

// A statement that stores into a boolean: 1 or 0 for the truth of a
// comparison or a join, whose operands may be booleans; a $hex pattern
// compares as an integer where the join is an integer one (a boolean among
// its operands, or no real); a boolean anywhere else is refused.
TEST(RealModel, BooleanTargets) {
  const struct {
    const char* text;
    bool boolean;        // stored into a boolean (else into a real)
    int64_t value;       // the boolean's 1 or 0
    const char* error;
  } rows[] = {
      {"t and (x>y)", true, 1, nullptr},
      {"f or (x<y)", true, 0, nullptr},
      {"(x>y) xor t", true, 0, nullptr},
      {"((x<y) or t) and ((h>x) xor f)", true, 1, nullptr},
      {"(x>y) and (x<h)", true, 1, nullptr},
      {"(i>2) and (x>y)", true, 1, nullptr},
      // $c0000041 is 1.5 as a real, a negative long as an integer.
      {"(x=$c0000041) or f", true, 1, nullptr},
      {"(x=$c0000041) or (x<y)", true, 1, nullptr},
      {"(m<$c0000041) and t", true, 0, nullptr},
      {"(m<$c0000041) and (x>y)", true, 1, nullptr},
      {"(m>$c0000041) and (i<>2)", true, 1, nullptr},
      {"t", true, 1, nullptr},
      {"x+y", true, 0, "truth"},
      {"t and (x>y)", false, 0, "boolean"},
      {"(t=(x>y)) or f", true, 0, "boolean"},
      {"x+t>y", true, 0, "boolean"},
  };
  const RealEnvironment env = Fixture();
  for (const auto& row : rows) {
    std::string error;
    RealNodePtr tree = ParseReal(row.text, error);
    ASSERT_TRUE(tree) << row.text << ": " << error;
    const RealEvaluation e = EvaluateReal(*tree, env, row.boolean, row.boolean);
    if (row.error) {
      EXPECT_FALSE(e.ok) << row.text << " gave " << e.value;
      EXPECT_NE(e.error.find(row.error), std::string::npos) << row.text << ": " << e.error;
    } else {
      EXPECT_TRUE(e.ok) << row.text << ": " << e.error;
      EXPECT_EQ(e.value, row.value) << row.text;
    }
  }
}

TEST(RealModel, LiteralConversionBounds) {
  EXPECT_TRUE(LiteralWord(5.4210107E-20L));
  EXPECT_FALSE(LiteralWord(5.42E-20L));
  EXPECT_TRUE(LiteralWord(9.22337177E+18L));
  EXPECT_FALSE(LiteralWord(9.3E+18L));
  EXPECT_TRUE(LiteralWord(-2.71050535E-20L));
  EXPECT_FALSE(LiteralWord(-2.7E-20L));
  EXPECT_FALSE(LiteralWord(-9.3E+18L));
}

TEST(RealModel, ReaderKeepsTheTree) {
  const char* texts[] = {"a+b*c", "(a+b)*c", "a-(b-c)", "-(a+b)/c", "a*-b", "trunc(a/b)-c",
                         "(a<b)*c", "1.5e-3+2E+4", "$800000c1*x", "ar[i+1,2]+rr.fx"};
  for (const char* t : texts) {
    std::string error;
    RealNodePtr n = ParseReal(t, error);
    ASSERT_TRUE(n) << t << ": " << error;
    RealNodePtr again = ParseReal(Canonical(*n), error);
    ASSERT_TRUE(again) << Canonical(*n) << ": " << error;
    EXPECT_EQ(Canonical(*again), Canonical(*n)) << t;
  }
  std::string error;
  EXPECT_FALSE(ParseReal("a+", error));
  EXPECT_FALSE(ParseReal("(a", error));
}

}  // namespace
}  // namespace kvdiff
