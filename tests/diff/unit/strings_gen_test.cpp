// The string model against hand-checked values (sizes, comparison by
// unsigned bytes, the Pascal text of a value), and the generator's
// promises: determinism, an expectation and a target of its own for every
// statement, no zero byte or byte above 127 in the program.
#include <gtest/gtest.h>

#include <set>

#include "strings_gen.h"

namespace kvdiff {
namespace {

TEST(StringModel, SizesAndCapacities) {
  struct Row { int n, bytes; size_t capacity; };
  // A string takes n+1 bytes rounded up to an even number, and its capacity is one less than that:
  // string[4] needs 5, takes 6 and holds 5. An even n therefore gains one character.
  const Row rows[] = {{1, 2, 1}, {2, 4, 3}, {3, 4, 3}, {4, 6, 5}, {5, 6, 5}, {12, 14, 13}, {40, 42, 41}};
  for (const Row& r : rows) {
    SCOPED_TRACE("string[" + std::to_string(r.n) + "]");
    EXPECT_EQ(SizedStringBytes(r.n), r.bytes);
    EXPECT_EQ(StringCapacity(r.bytes), r.capacity);
  }
  EXPECT_EQ(StringCapacity(30), 29u);
}

TEST(StringModel, ComparesUnsignedBytesAndAPrefixIsBelow) {
  struct Row { std::string a, b; int result; };
  // "\xc8" is 200 and must rank above "\x7f"; read as a signed char it would be -56 and rank
  // below.
  const Row rows[] = {
      {"", "", 0},       {"", "a", -1},       {"a", "", 1},         {"ab", "abc", -1},
      {"abd", "abc", 1}, {"abc", "abc", 0},   {"B", "a", -1},       {"\x7f", "a", 1},
      {"a\x01", "a", 1}, {"a\x01", "a ", -1}, {"\xc8", "\x7f", 1},  {"'", "+", -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("'" + r.a + "' vs '" + r.b + "'");
    EXPECT_EQ(CompareStrings(r.a, r.b), r.result);
  }
}

TEST(StringModel, PascalTextQuotesAndWritesControlCharactersAsNumbers) {
  struct Row { std::string value, text; };
  // A control character closes the quoted part and a new one opens after it; with no printable
  // text there are no quotes at all. 127 counts as a control character.
  const Row rows[] = {
      {"", "''"},           {"abc", "'abc'"},          {"it's", "'it''s'"},
      {"'", "''''"},        {"\r", "#13"},             {"a\rb", "'a'#13'b'"},
      {"\x01\x7f", "#1#127"}, {"x\x1f", "'x'#31"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(PascalText(r.value), r.text);
  }
}

TEST(StringGenerator, KeepsItsPromises) {
  const StringProgram a = GenerateStringProgram(5, 2, 60), b = GenerateStringProgram(5, 2, 60);
  EXPECT_EQ(a.source, b.source);
  EXPECT_NE(a.source, GenerateStringProgram(5, 3, 60).source);
  ASSERT_EQ(a.statements.size(), 60u);
  std::set<std::string> targets;
  int comparisons = 0;
  for (const StringStatement& s : a.statements) {
    SCOPED_TRACE(s.text);
    // insert reports false for a name already present, which catches a reused target.
    EXPECT_TRUE(targets.insert(s.target).second);
    EXPECT_NE(a.source.find("exec: expect " + s.target + " : "), std::string::npos);
    EXPECT_NE(a.source.find("  " + s.text + "\n"), std::string::npos);
    // An integer target marks a comparison here.
    if (s.type == "integer") ++comparisons;
  }
  // Both limits are exclusive: 11 to 49 of the 60 statements.
  EXPECT_GT(comparisons, 10);
  EXPECT_LT(comparisons, 50);
  for (char ch : a.source) {
    // Where char is signed, a byte above 127 would be negative and pass the test below 128 without
    // this cast.
    const unsigned char u = static_cast<unsigned char>(ch);
    EXPECT_TRUE(u != 0 && u < 128);
  }
}

}  // namespace
}  // namespace kvdiff
