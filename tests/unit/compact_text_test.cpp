// The one-word texts of the symbol records (CompactText) and the name index
// of the long lists (NameIndex).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "symbols/compact_text.h"
#include "symbols/name_index.h"

namespace kv {
namespace {

// Texts around the inline limit of seven characters, the longest a record
// keeps (80), bytes above 127 and a zero byte inside.
const std::vector<std::string> kTexts = {
    "",
    "a",
    "d0",
    "-(a6)",
    "sixchr",
    "seven77",
    "eight888",
    "__pascal_function_result",
    std::string(40, 'N'),
    std::string(80, 'x'),
    std::string("\x80\xff\xe9", 3),
    std::string("a\0b", 3),
    std::string("longer\0with zero", 16),
};

TEST(CompactTextTest, HoldsEveryTextAndCopiesMovesAndComparesIt) {
  for (const std::string& s : kTexts) {
    SCOPED_TRACE("text \"" + s + "\" of " + std::to_string(s.size()) + " bytes");
    CompactText t(s);
    EXPECT_EQ(t.view(), s);
    EXPECT_EQ(t.size(), s.size());
    EXPECT_EQ(t.empty(), s.empty());
    EXPECT_EQ(t.OnHeap(), s.size() > CompactText::kInlineChars);
    EXPECT_EQ(t.str(), s);
    EXPECT_TRUE(t == s);
    EXPECT_FALSE(t == s + "!");
    if (!s.empty()) {
      EXPECT_EQ(t[s.size() - 1], s.back());
      EXPECT_FALSE(t == s.substr(1));
    }

    CompactText copy(t);
    EXPECT_EQ(copy.view(), s);
    EXPECT_TRUE(copy == t);
    if (t.OnHeap()) {
      EXPECT_NE(copy.data(), t.data());  // a block of its own
    }

    CompactText moved(std::move(copy));
    EXPECT_EQ(moved.view(), s);
    EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from text is empty

    EXPECT_EQ((t + "!"), s + "!");
    EXPECT_EQ(("<" + t), "<" + s);
    CompactText grown(t);
    grown += "+tail";
    EXPECT_EQ(grown.view(), s + "+tail");
    grown.clear();
    EXPECT_TRUE(grown.empty());
    EXPECT_EQ(grown.view(), "");
  }
}

// Every text assigned over every other, also from a part of itself (the new
// word must be made before the old block is freed).
TEST(CompactTextTest, AssignsOverEveryKindOfTextAndFromItsOwnCharacters) {
  for (const std::string& before : kTexts)
    for (const std::string& after : kTexts) {
      SCOPED_TRACE("\"" + before + "\" then \"" + after + "\"");
      CompactText t(before);
      t = after;
      EXPECT_EQ(t.view(), after);
      CompactText other(before);
      t = other;
      EXPECT_EQ(t.view(), before);
      CompactText source(after);
      t = std::move(source);
      EXPECT_EQ(t.view(), after);
    }
  for (const std::string& s : kTexts) {
    SCOPED_TRACE("own part of \"" + s + "\"");
    CompactText t(s);
    t = t.view().substr(s.empty() ? 0 : 1);
    EXPECT_EQ(t.view(), s.empty() ? s : s.substr(1));
    CompactText self(s);
    CompactText& alias = self;
    self = alias;
    EXPECT_EQ(self.view(), s);
  }
}

TEST(CompactTextTest, SearchesAndCutsLikeAString) {
  struct Row {
    std::string text, pattern;
  };
  const Row rows[] = {
      {"OUTER.INNER.W", "."}, {"a", "."}, {"", "x"}, {"__pascal_function_result", "_"}, {"abcabc", "bc"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text + " / " + r.pattern);
    const CompactText t(r.text);
    EXPECT_EQ(t.find(r.pattern), r.text.find(r.pattern));
    EXPECT_EQ(t.rfind(r.pattern), r.text.rfind(r.pattern));
    EXPECT_EQ(t.find(r.pattern[0]), r.text.find(r.pattern[0]));
    EXPECT_EQ(t.rfind(r.pattern[0]), r.text.rfind(r.pattern[0]));
    const size_t cut = r.text.size() / 2;
    EXPECT_EQ(t.substr(cut), r.text.substr(cut));
    EXPECT_EQ(t.substr(0, cut), r.text.substr(0, cut));
    EXPECT_EQ(std::string(t.begin(), t.end()), r.text);
  }
}

struct Named {
  CompactText name;
};

// A list of entries and the lookups of it: the entry found is the first one
// put under the name, whatever the letter case.
TEST(NameIndexTest, FindsTheFirstEntryOfANameInAnyCase) {
  struct Row {
    const char* what;
    std::vector<std::string> names;  // put in this order
    std::vector<std::pair<std::string, int>> lookups;  // name, index of the entry or -1
  };
  const Row rows[] = {
      {"empty index", {}, {{"a", -1}, {"", -1}}},
      {"one name", {"x"}, {{"x", 0}, {"X", 0}, {"y", -1}}},
      {"case only", {"Count", "COUNT", "count"}, {{"count", 0}, {"cOuNt", 0}, {"coun", -1}}},
      {"long names",
       {"a_rather_long_name_of_forty_characters__", "a_rather_long_name_of_forty_characters_x"},
       {{"A_RATHER_LONG_NAME_OF_FORTY_CHARACTERS__", 0}, {"a_rather_long_name_of_forty_characters_X", 1}}},
      {"prefixes", {"ab", "a", "abc"}, {{"a", 1}, {"ab", 0}, {"ABC", 2}, {"abcd", -1}}},
      {"non-letters keep their case", {"\xe9t\xe9", "_x1"}, {{"\xe9T\xe9", 0}, {"\xc9T\xc9", -1}, {"_X1", 1}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<Named> entries(r.names.size());
    NameIndex<Named> index;
    for (size_t i = 0; i < r.names.size(); ++i) {
      entries[i].name = r.names[i];
      index.Put(&entries[i]);
    }
    for (const auto& [name, expected] : r.lookups) {
      SCOPED_TRACE("lookup " + name);
      EXPECT_EQ(index.Find(name), expected < 0 ? nullptr : &entries[size_t(expected)]);
    }
  }
}

// Enough names to double the table many times: every one still found, none
// of the names never put, and the table at most three quarters full.
TEST(NameIndexTest, GrowsAndKeepsFindingEveryName) {
  constexpr int kCount = 20000;
  std::vector<Named> entries(kCount), doubles(kCount);
  NameIndex<Named> index;
  for (int i = 0; i < kCount; ++i) {
    entries[size_t(i)].name = "v" + std::to_string(i);
    index.Put(&entries[size_t(i)]);
    doubles[size_t(i)].name = "V" + std::to_string(i);  // the same name, later
    if (i % 3 == 0) index.Put(&doubles[size_t(i)]);
    ASSERT_LE(index.size() * 4, index.capacity() * 3) << "after " << i;
  }
  EXPECT_EQ(index.size(), size_t(kCount));
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(index.Find("V" + std::to_string(i)), &entries[size_t(i)]) << i;
    ASSERT_EQ(index.Find("w" + std::to_string(i)), nullptr) << i;
  }
}

}  // namespace
}  // namespace kv
