// The boolean words and the ordinal built-ins before code: the folding of
// constant calls, true, false and not (a boolean constant stays a boolean,
// so not is logical on it and bitwise on an integer), and the rewriting of
// the words in an expression's text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "decl_fixture.h"
#include "expr/expression.h"
#include "expr/ordinal_builtins.h"

namespace kv {
namespace {

struct OrdinalTest : testing::DeclFixture {
  void SetUp() override {
    DeclFixture::SetUp();
    DeclareItem(c, "on = true;", c.sym.globals, true, false);
    c.sym.globals.tail->isConstant = 1;
  }
};

TEST_F(OrdinalTest, ConstantCallsAndBooleansFold) {
  struct Row {
    const char* text;
    int32_t word;
    bool boolean;
  } rows[] = {
      {"true", 1, true},
      {"FALSE", 0, true},
      {"on", 1, true},  // a constant of a boolean stays one
      {"not true", 0, true},
      {"not false", 1, true},
      {"not not on", 1, true},
      {"not on and true", 0, true},  // not binds tighter than and
      {"true xor true", 0, true},
      {"true or false", 1, true},
      {"true + 1", 2, false},
      {"not 5", -6, false},  // bitwise on integers
      {"not 0", -1, false},
      {"not (1 + 1)", -3, false},
      {"%TRUE", 1, true},  // the text true is rewritten to
      {"%FALSE", 0, true},
      {"%1", 1, false},  // a binary literal is an integer, whatever its digits
      {"%0", 0, false},
      {"%01", 1, false},
      {"not %1", -2, false},
      {"not %0", -1, false},
      {"%1 xor %1", 0, false},
      {"%1 xor true", 0, false},
      {"odd(%1)", 1, true},
      {"succ(%0)", 1, false},
      {"ord(true)", 1, false},
      {"ord('A')", 65, false},
      {"ord('''')", 39, false},
      {"ord( 'z' )", 122, false},
      {"chr(321)", 65, false},  // the low byte
      {"succ(false)", 1, true},
      {"pred(true)", 0, true},
      {"succ(true)", 2, false},  // no boolean any more
      {"pred(-32768)", -32769, false},
      {"upcase('q')", 81, false},
      {"upcase('Q')", 81, false},
      {"upcase('{')", 123, false},
      {"abs(-7)", 7, false},
      {"abs(0)", 0, false},
      {"sqr(-12)", 144, false},
      {"sqr(3) + abs(-2)", 11, false},
      {"odd(-3)", 1, true},
      {"odd(4)", 0, true},
      {"not odd(4)", 1, true},
      {"ORD(odd(7)) * 10", 10, false},
  };
  for (const Row& row : rows) {
    IntegerConstant k;
    ASSERT_TRUE(FoldInteger(c, row.text, k)) << row.text;
    EXPECT_EQ(k.word, row.word) << row.text;
    EXPECT_EQ(k.boolean, row.boolean) << row.text;
  }
}

TEST_F(OrdinalTest, CallsThatAreNoConstant) {
  for (const char* text : {"ord(x)", "odd()", "chr('ab')", "ord('a' + 1)", "not x", "nothing", "notx",
                           "ord(1 < 2)", "length(3)"}) {
    IntegerConstant k;
    EXPECT_FALSE(FoldInteger(c, text, k)) << text;
  }
}

TEST_F(OrdinalTest, WordsAreRewrittenBeforeTheExpression) {
  struct Row {
    const char* text;
    const char* rewritten;
  } rows[] = {
      {"not x and y", "not(x) and y"},
      {"not not b", "not(not(b))"},
      {"a or not (x>0)", "a or not((x>0))"},
      {"not a[i].f^ = b", "not(a[i].f^) = b"},
      {"not f(x, y) or z", "not(f(x, y)) or z"},
      {"not -x", "not(-x)"},
      {"NOT  b", "not(b)"},
      {"not(b)", "not(b)"},
      {"cannot x", "cannot x"},
      {"nOt\tb", "not(b)"},  // any case, a tab for a blank
      {"a and notb", "a and notb"},
      {"x not", "x not"},
      {"not", "not"},
      {"a + b", "a + b"},
      {"'not x'", "'not x'"},
      {"s = 'it''s not true'", "s = 'it''s not true'"},
      {"true+false", "%TRUE+%FALSE"},
      {"x = True", "x = %TRUE"},
      {"%1+%0", "%1+%0"},
      {"r.true", "r.true"},
      {"hostio::false", "hostio::false"},
      {"truex", "truex"},
      {"true(1)", "true(1)"},
  };
  for (const Row& row : rows) EXPECT_EQ(RewriteOrdinalWords(c, RewriteNotWords(row.text)), row.rewritten) << row.text;
}

}  // namespace
}  // namespace kv
