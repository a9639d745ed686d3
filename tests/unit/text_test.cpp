// Text utilities: the edge cases of each operation, one table per operation.
#include <gtest/gtest.h>

#include "source/text.h"

namespace kv {
namespace {

TEST(Text, Trimming) {
  EXPECT_EQ(TrimRight("ab \t "), "ab");
  EXPECT_EQ(TrimLeft(" \tab "), "ab ");
  EXPECT_EQ(Trim(std::string(32, ' ')), "");
  EXPECT_EQ(Trim("\t x y \t"), "x y");
}

TEST(Text, LastWord) {
  struct Row { const char* s; char term; const char* want; } rows[] = {
      {"x := foo;", ';', "foo"},
      {"end", ';', "en"},          // the last character is skipped whatever it is
      {"end.", '.', "end"},
      {"if a then ", ' ', "then"},
      {"single", '\0', "single"},
      {"", ';', ""},
  };
  for (const Row& r : rows) EXPECT_EQ(LastWord(r.s, r.term), r.want) << r.s;
}

TEST(Text, Positions) {
  struct Row { const char* name; int got; int want; } rows[] = {
      {"outside quotes ; in s := 'a;b';", PosOutsideQuotes(";", "s := 'a;b';"), 11},
      {"match spans a quoted part", PosOutsideQuotes("ab", "a'x'b"), 1},
      {"depth0 comma in f(a,b),c", PosAtDepth0(",", "f(a,b),c"), 7},
      {"depth0 comma in a[1,2]", PosAtDepth0(",", "a[1,2]"), 0},
      {"closing bracket at depth 0 is taken", PosAtDepth0(")", "(a)"), 3},
      {"opening bracket is not taken", PosAtDepth0("(", "(a)"), 0},
      {"PosFrom is one more than the match", PosFrom(",", "a,b,c", 3), 5},
      {"PosFrom match at start", PosFrom(",", "a,b,c", 2), 3},
      {"PosFrom no match", PosFrom("x", "a,b,c", 1), 0},
      {"Pos of empty pattern", Pos("", "abc"), 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(Text, CaseAndHex) {
  EXPECT_EQ(UpperCase("aZ\xe4"), "AZ\xe4");  // above 127 unchanged
  EXPECT_EQ(LowerCase("BeGiN"), "begin");
  EXPECT_EQ(HexText(10, 4, true), "000a");
  EXPECT_EQ(HexText(0x12345, 4, true), "2345");
  EXPECT_EQ(HexText(10, 8, false), "a");
  EXPECT_EQ(HexText(0, 4, false), "");
  EXPECT_EQ(NumberText(-42), "-42");
  EXPECT_EQ(NumberText(0), "0");
}

TEST(Text, Primitives) {
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abc", 5, 2), "");
  EXPECT_EQ(Copy("abc", 2, 99), "bc");
  std::string s = "abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, "adef");
  Insert("XY", s, 2);
  EXPECT_EQ(s, "aXYdef");
  std::string a = "1", b = "2";
  SwapTexts(a, b);
  EXPECT_EQ(a + b, "21");
}

}  // namespace
}  // namespace kv
