// Text utilities: the edge cases of each operation, one table per operation.
#include <gtest/gtest.h>

#include "text/packed_name.h"
#include "text/text.h"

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
      {"   ", ';', ""},
      {"end ;", ';', ""},             // the blank in front of the terminator ends the word
      {" \tab", '\0', "ab"},          // leading blanks and tabs are no part of the word
      {"\t\tab;", ';', "ab"},
      {"x \tab", '\0', "\tab"},        // only a blank ends a word
      {"a\tb c\td \t", ' ', "c\td"},
  };
  for (const Row& r : rows) EXPECT_EQ(LastWord(r.s, r.term), r.want) << r.s;
  // A statement after many lines of comments starts with a blank per line.
  EXPECT_EQ(LastWord(std::string(100000, ' ') + "begin", ' '), "begin");
}

TEST(Text, Positions) {
  // Positions count from 1, which leaves 0 for no match. In "(a)" the opening bracket already
  // stands at depth 1, while the closing one is back at 0 and is found at 3. PosFrom gives the
  // place after a one-character match, so its result can start the next search: from 2 it returns
  // 3, from 3 it returns 5.
  struct Row { const char* name; int got; int want; } rows[] = {
      {"outside quotes ; in s := 'a;b';", PosOutsideQuotes(";", "s := 'a;b';"), 11},
      {"match spans a quoted part", PosOutsideQuotes("ab", "a'x'b"), 1},
      {"a text without quotes", PosOutsideQuotes("b;", "ab;b;"), 2},
      {"a text without quotes or brackets", PosAtDepth0(",", "a,b"), 2},
      {"depth0 comma in f(a,b),c", PosAtDepth0(",", "f(a,b),c"), 7},
      {"depth0 comma in a[1,2]", PosAtDepth0(",", "a[1,2]"), 0},
      {"closing bracket at depth 0 is taken", PosAtDepth0(")", "(a)"), 3},
      {"opening bracket is not taken", PosAtDepth0("(", "(a)"), 0},
      {"quoted brackets do not count", PosAtDepth0(",", "f(')'),x"), 7},
      {"a bracket too many hides what follows", PosAtDepth0(",", "a),b"), 0},
      {"until a bracket makes up for it", PosAtDepth0(",", "a)(,b"), 4},
      {"word outside quotes", WordPosition("end", "'end' x end;"), 9},
      {"no word inside quotes", WordPosition("end", "x := 'end';"), 0},
      {"PosFrom is one more than the match", PosFrom(",", "a,b,c", 3), 5},
      {"PosFrom match at start", PosFrom(",", "a,b,c", 2), 3},
      {"PosFrom no match", PosFrom("x", "a,b,c", 1), 0},
      {"Pos of empty pattern", Pos("", "abc"), 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

// The one walk over quotes and brackets, character by character: q marks
// a quoted character (the quotes included), the depth is taken after the
// character, and the bracket effects are o (opens), c (closes its own), x
// (closes one of the other kind), u (closes nothing).
TEST(Text, ScanKnowsQuotesAndBrackets) {
  // A closer of the wrong kind still lowers the depth: "a[(])" goes 1, 2, 1, 0 with both closers
  // marked x. With nothing open the depth stays at 0, unlike in PosAtDepth0, where the stray
  // bracket of "a)(,b" must be balanced before the comma counts.
  const struct {
    const char* text;
    const char* quoted;
    const char* depth;
    const char* effect;
  } rows[] = {
      {"f(a,b)", "......", "011110", ".o...c"},
      {"a[(])", ".....", "01210", ".ooxx"},
      {"x)(y)", ".....", "00110", ".uo.c"},
      {"'a(b'(c)", "qqqqq...", "00000110", ".....o.c"},
      {"'it''s'", "qqqqqqq", "0000000", "......."},
      {"s[']'](", "..qqq..", "0111101", ".o...co"},
      {"", "", "", ""},
  };
  for (const auto& row : rows) {
    std::string quoted, depth, effect;
    // Next must run before the accessors are read, since it moves to the character they describe;
    // an empty text never enters the loop.
    for (TextScan scan(row.text); scan.Next();) {
      EXPECT_EQ(scan.Char(), row.text[scan.Index()]);
      EXPECT_EQ(scan.Position(), int(scan.Index()) + 1);
      quoted += scan.Quoted() ? 'q' : '.';
      depth += char('0' + scan.Depth());
      // The letters follow the numeric order of the effect values, so reordering that enumeration
      // means reordering this string.
      effect += ".ocxu"[int(scan.Effect())];
      EXPECT_EQ(scan.Mismatched(), effect.back() == 'x' || effect.back() == 'u');
    }
    EXPECT_EQ(quoted, row.quoted) << row.text;
    EXPECT_EQ(depth, row.depth) << row.text;
    EXPECT_EQ(effect, row.effect) << row.text;
  }
}

// The one closing-bracket finder.  Its callers used to have finders of
// their own, which differed where a bracket of the other kind closes the
// open one: the declarations (kCloses) take it, the expressions, the string
// pieces and the not-operand (kPassedOver) go on to a later bracket of the
// right kind.  The rows show both answers side by side.
TEST(Text, ClosingBracketOfEitherRule) {
  const struct {
    const char* text;
    int open;
    int closes;      // OtherKind::kCloses
    int passedOver;  // OtherKind::kPassedOver
  } rows[] = {
      {"(a)", 1, 3, 3},
      {"f(a,(b))+c", 2, 8, 8},
      {"a[i(j)]", 2, 7, 7},
      {"(')')", 1, 5, 5},        // a quoted bracket is none
      {"('it''s)')", 1, 10, 10},  // nor one after a doubled quote
      {"((a)", 1, 0, 0},          // never closed
      {"(a]", 1, 3, 0},           // the other kind: taken, or no close at all
      {"(a](b)", 1, 3, 6},        // passed over: a later ")" at depth 0 is taken
      {"[a)]", 1, 3, 0},          // the "]" after it closes nothing
      {"x)(y)", 3, 5, 5},         // brackets in front of open do not count
      {"(a)", 0, 0, 0},           // open outside the text
      {"(a)", 4, 0, 0},
      {"", 1, 0, 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(ClosingBracket(r.text, r.open, OtherKind::kCloses), r.closes) << r.text << " at " << r.open;
    EXPECT_EQ(ClosingBracket(r.text, r.open, OtherKind::kPassedOver), r.passedOver)
        << r.text << " at " << r.open;
  }
}

// The one literal decoder: a literal read from its opening quote, and a
// text that must be exactly one literal.  The single-character literals of
// case labels and ord('x') are the rows whose characters are one long.
TEST(Text, LiteralsAreDecodedInOnePlace) {
  const struct {
    const char* text;
    int open;
    int close;  // ReadLiteral's answer
    const char* characters;
    bool whole;  // DecodeLiteral of the text
  } rows[] = {
      {"'a'", 1, 3, "a", true},
      {"''''", 1, 4, "'", true},
      {"''", 1, 2, "", true},
      {"'it''s'", 1, 7, "it's", true},
      {"'a'+'b'", 1, 3, "a", false},  // a literal ends at its single quote
      {"'a'+'b'", 5, 7, "b", false},
      {"x'a'", 2, 4, "a", false},
      {"'ab", 1, 0, "ab", false},     // the text ends inside it
      {"'ab''", 1, 0, "ab'", false},  // a doubled quote does not close it
      {"'", 1, 0, "", false},
      {"'''", 1, 0, "'", false},
      {"abc", 1, 0, "", false},  // no quote at open
      {"", 1, 0, "", false},
  };
  for (const auto& r : rows) {
    std::string characters;
    EXPECT_EQ(ReadLiteral(r.text, r.open, characters), r.close) << r.text << " at " << r.open;
    EXPECT_EQ(characters, r.characters) << r.text << " at " << r.open;
    if (r.open == 1) {
      std::string whole;
      EXPECT_EQ(DecodeLiteral(r.text, whole), r.whole) << r.text;
      if (r.whole) {
        EXPECT_EQ(whole, r.characters) << r.text;
      }
    }
  }
  EXPECT_TRUE(IsQuoted("'a' + s"));
  EXPECT_FALSE(IsQuoted(" 'a'"));  // the quote test looks at the first character only
  EXPECT_FALSE(IsQuoted(""));
}

TEST(Text, CaseAndHex) {
  EXPECT_EQ(UpperCase("aZ\xe4"), "AZ\xe4");  // above 127 unchanged
  EXPECT_EQ(LowerCase("BeGiN"), "begin");
  EXPECT_EQ(UpperCase('q'), 'Q');
  EXPECT_EQ(LowerCase('\xc4'), '\xc4');
  EXPECT_TRUE(EqualsIgnoringCase("Begin", "bEGIN"));
  EXPECT_FALSE(EqualsIgnoringCase("begin", "begins"));
  EXPECT_FALSE(EqualsIgnoringCase("\xe4", "\xc4"));  // only ASCII letters have a case
  // The count keeps the lowest digits, so 0x12345 cut to four is 2345. Without padding, leading
  // zeros go, and a zero value leaves no digits at all.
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
  // Delete and Insert change s in place, so each expectation builds on the step before it.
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

namespace kv {
namespace {

// Names as numbers: at most 8 characters, ordered as the names are.
TEST(PackedName, NumbersOfNames) {
  struct Row {
    std::string_view name;
    std::optional<uint64_t> packed;
  } rows[] = {
      {"", 0},
      {"a", 0x6100000000000000ull},
      {"dbra", 0x6462726100000000ull},
      {"movem", 0x6d6f76656d000000ull},
      {"abcdefgh", 0x6162636465666768ull},
      {"abcdefghi", std::nullopt},                      // longer than 8
      {std::string_view("ab\0c", 4), std::nullopt},     // a zero byte
      {"\xff", 0xff00000000000000ull},
  };
  for (const Row& row : rows) EXPECT_EQ(PackedName(row.name), row.packed) << row.name;
  const std::string_view sorted[] = {"", "a", "ab", "abc", "abd", "b", "ba", "bz", "z", "zzzzzzzz"};
  for (size_t i = 0; i + 1 < std::size(sorted); ++i)
    EXPECT_LT(*PackedName(sorted[i]), *PackedName(sorted[i + 1])) << sorted[i] << " < " << sorted[i + 1];
}

}  // namespace
}  // namespace kv
