// The constant folder: 32-bit two's complement words that wrap, the exact
// values beside them, real folding, and the errors (bad digits, zero
// divisors, nesting that would exhaust the stack).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "decl_fixture.h"
#include "expr/expression.h"
#include "expr/ffp.h"

namespace kv {
namespace {

struct FoldTest : testing::DeclFixture {
  void SetUp() override {
    DeclFixture::SetUp();
    for (const char* k : {"limit = 10;", "neg = -5;", "hexk = $10;", "twice = limit*2;",
                          "pi = 3.14159265358979;", "half = 0.5;", "title = 'abc';",
                          "loop1 = loop2;", "loop2 = loop1;"}) {
      DeclareItem(c, k, c.sym.globals, true, false);
      c.sym.globals.tail->isConstant = 1;
    }
  }
};

// The exact value left the 64-bit range.
constexpr std::nullopt_t kUnknown = std::nullopt;

TEST_F(FoldTest, IntegerWordsWrapAndExactValuesDoNot) {
  struct Row {
    const char* text;
    int32_t word;
    std::optional<int64_t> exact;
    bool pattern;
  } rows[] = {
      {"2+3*4", 14, 14, false},
      {"10 div 3", 3, 3, false},
      {"-7/2", -3, -3, false},
      {"-7 div 2", -3, -3, false},
      {"-7 mod 2", -1, -1, false},  // the sign of the dividend, as pascal_mod
      {"7 mod -2", 1, 1, false},
      {"-7 mod -2", -1, -1, false},
      {"1-2+3", 2, 2, false},  // one level, left to right
      {"8/2*2", 8, 8, false},
      {"2 shl 3 div 2", 8, 8, false},
      {"1 + 2 and 3", 3, 3, false},  // and binds tighter than +
      {"5 - 3 or 1", 2, 2, false},
      // and, or, xor, && and || are levels of their own, in that order.
      {"1 xor 3 or 1", 2, 2, false},    // 1 xor (3 or 1)
      {"6 && 3 xor 1", 2, 2, false},    // 6 && (3 xor 1)
      {"2 && 2 or 1", 2, 2, false},     // 2 && (2 or 1)
      {"5 || 2 && 3", 7, 7, false},     // 5 || (2 && 3)
      {"12 and 10 or 1", 9, 9, false},  // (12 and 10) or 1
      {"8 - 1 xor 3 - 1", 5, 5, false}, // 8 - (1 xor 3) - 1
      {"20 div 3 * 3", 18, 18, false},  // (20 div 3) * 3
      {"7 mod 4 shl 2", 12, 12, false}, // (7 mod 4) shl 2
      {"1 shl 64", 1, kUnknown, false}, // a count is taken modulo 64
      {"-(-(2))", 2, 2, false},
      {"- - 3", 3, 3, false},
      {"2147483647+1", INT32_MIN, 2147483648LL, false},
      {"-2147483648-1", INT32_MAX, -2147483649LL, false},
      {"65536*65536", 0, 4294967296LL, false},
      {"-2147483648 div -1", INT32_MIN, 2147483648LL, false},
      {"(-2147483647-1) / -1", INT32_MIN, 2147483648LL, false},
      {"-2147483648 mod -1", 0, 0, false},
      {"4294967295", -1, 4294967295LL, false},
      {"9223372036854775807", -1, INT64_MAX, false},
      {"9223372036854775807+1", 0, kUnknown, false},
      {"-9223372036854775807-1", 0, INT64_MIN, false},
      {"99999999999999999999", 1661992959, kUnknown, false},
      {"65536*65536*65536*65536*65536", 0, kUnknown, false},
      {"$ffffffff", -1, 4294967295LL, true},
      {"$FFFF and $ff00", 65280, 65280, true},
      {"%101 or %10", 7, 7, true},
      {"$0000000000ff", 255, 255, true},
      {"$ff xor 1", 254, 254, false},
      {"-$1", -1, -1, true},
      {"1 shl 31", INT32_MIN, 2147483648LL, false},
      {"1 shl 32", 0, 4294967296LL, false},
      {"1 shl 100", 0, kUnknown, false},
      {"0 shl 100", 0, 0, false},
      {"1 shl -1", 0, kUnknown, false},  // the count read unsigned
      {"-1 shr 1", INT32_MAX, INT32_MAX, false},
      {"-1 shr 32", 0, 0, false},
      {"$80000000 shr 31", 1, 1, false},
      {"1 << 4 >> 2", 4, 4, false},
      {"limit*2", 20, 20, false},
      {"-limit", -10, -10, false},
      {"neg - 1", -6, -6, false},
      {"hexk", 16, 16, true},
      {"hexk + 1", 17, 17, false},
      {"twice div limit", 2, 2, false},
  };
  for (const Row& row : rows) {
    IntegerConstant k;
    ASSERT_TRUE(FoldInteger(c, row.text, k)) << row.text;
    EXPECT_EQ(k.word, row.word) << row.text;
    EXPECT_EQ(k.exactKnown ? std::optional<int64_t>(k.exact) : std::nullopt, row.exact) << row.text;
    EXPECT_EQ(k.pattern, row.pattern) << row.text;
  }
  // What code and the preprocessor get: the word.
  EXPECT_EQ(CompileExpression(c, "65536*65536", false), "0");
  EXPECT_EQ(CompileExpression(c, "2147483647+1", false), "-2147483648");
  EXPECT_EQ(ConstantOperand(c, "#40000"), "l #40000");
  EXPECT_EQ(ConstantOperand(c, "x"), "");
  // Declarations get the exact value, or nothing once it is unknown.
  int64_t v = 0;
  ASSERT_TRUE(FoldToInteger(c, "65536*65536", v));
  EXPECT_EQ(v, 4294967296LL);
  EXPECT_FALSE(FoldToInteger(c, "1 shl 100", v));
}

TEST_F(FoldTest, TextsThatAreNoIntegerConstant) {
  for (const char* text : {"", "x", "x+1", "1+x", "2.5", "1e3", ".5", "half", "title", "f(1)",
                           "a[1]", "r.f", "1 < 2", "(1", "1)", "'a'", "1 2", "amod 2", "1 +",
                           "1 rol 2", "4 ror 1", "1 = 1"}) {
    IntegerConstant k;
    EXPECT_FALSE(FoldInteger(c, text, k)) << text;
  }
}

// A constant is found by its name, letter case aside, among many globals
// (the list's index, not a walk); a variable of a name is no constant.
TEST_F(FoldTest, ConstantsAmongManyGlobals) {
  for (int i = 0; i < 40; ++i)
    DeclareItem(c, "v" + std::to_string(i) + ": integer;", c.sym.globals, false, false);
  DeclareItem(c, "late = 7;", c.sym.globals, true, false);
  c.sym.globals.tail->isConstant = 1;
  struct Row {
    const char* text;
    std::optional<int32_t> word;
  } rows[] = {
      {"LIMIT*2", 20}, {"Twice+late", 27}, {"LATE", 7}, {"v3", std::nullopt},
      {"v39+1", std::nullopt}, {"late+v0", std::nullopt}, {"nothere", std::nullopt},
  };
  for (const Row& row : rows) {
    IntegerConstant k;
    const bool folded = FoldInteger(c, row.text, k);
    EXPECT_EQ(folded ? std::optional<int32_t>(k.word) : std::nullopt, row.word) << row.text;
  }
}

TEST_F(FoldTest, RealsFoldToTheirFastFloatingPointWords) {
  struct Row {
    const char* text;
    const char* word;
  } rows[] = {
      {"1/3", "$aaaaaa3f"},   {"-1/3", "$aaaaaabf"},  {"2*3", "$c0000043"},
      {"-(2.5)", "$a00000c2"}, {"-pi", "$c90fdac2"},   {"2*pi", "$c90fda43"},
      {"pi/2", "$c90fda41"},  {"-limit", "$a00000c4"}, {"10-2.5*2", "$a0000043"},
      {"1-2+3", "$80000042"}, {".5", "$80000040"},    {"half+half", "$80000041"},
      {"$10+1", "$88000045"}, {"1e-19", "$ec1e4a01"}, {"0", "$00000000"},
  };
  for (const Row& row : rows) {
    long double v = 0;
    ASSERT_TRUE(FoldReal(c, row.text, v)) << row.text;
    EXPECT_EQ(RealToFFPText(v), row.word) << row.text;
  }
  long double v = 0;
  for (const char* text : {"x", "title", "2*x", "(1.5", "1.5.5"}) EXPECT_FALSE(FoldReal(c, text, v)) << text;
  // inf - inf is no number; its conversion ends instead of running forever.
  ASSERT_TRUE(FoldReal(c, "1e4000*1e4000 - 1e4000*1e4000", v));
  EXPECT_EQ(RealToFFPText(v), "OverFlow");
}

TEST_F(FoldTest, Errors) {
  const std::string deep(200000, '(');
  const std::string shut(200000, ')');
  struct Row {
    std::string text;
    bool real;
    const char* failure;
  } rows[] = {
      {"1 div 0", false, "Division by zero"},
      {"5 mod (3-3)", false, "Division by zero"},
      {"1/0", false, "Division by zero"},
      {"7 div (65536*65536)", false, "Division by zero"},  // the word divides
      {"1.0/0", true, "Division by zero"},
      {"$1g", false, "error 11: Illegal character in numeric system"},
      {"%102", false, "error 11: Illegal character in numeric system"},
      {"$", false, "error 11: Illegal character in numeric system"},
      {"1 + %", false, "error 11: Illegal character in numeric system"},
      {"$1g", true, "error 11: Illegal character in numeric system"},
      {"2.5 div 2", true, "error 26: Wrong operation with real"},
      {"1.5 shl 1", true, "error 26: Wrong operation with real"},
      {"half and 1", true, "error 26: Wrong operation with real"},
      {deep + "1" + shut, false, "Expression nested too deeply"},
      {deep + "1" + shut, true, "Expression nested too deeply"},
      {std::string(200000, '-') + "1", false, "Expression nested too deeply"},
      {"loop1", false, "Expression nested too deeply"},  // constants naming each other
  };
  for (const Row& row : rows) {
    IntegerConstant k;
    long double v = 0;
    EXPECT_EQ(Failure([&] { row.real ? FoldReal(c, row.text, v) : FoldInteger(c, row.text, k); }),
              row.failure)
        << row.text.substr(0, 40);
  }
  // A text that is no constant reports nothing it meets after the point
  // where it stopped being one.
  IntegerConstant k;
  EXPECT_EQ(Failure([&] { EXPECT_FALSE(FoldInteger(c, "x + 1 div 0", k)); }), "");
  EXPECT_EQ(Failure([&] { EXPECT_FALSE(FoldInteger(c, "x + $1g", k)); }), "");
  // Nesting within the bound folds.
  EXPECT_TRUE(FoldInteger(c, std::string(50, '(') + "7" + std::string(50, ')'), k));
  EXPECT_EQ(k.word, 7);
}

}  // namespace
}  // namespace kv
