// Directives of execution tests: what each accepts and refuses, and how
// expected values compare with memory.
#include <gtest/gtest.h>

#include "lib/expect.h"

namespace kvexec {
namespace {

TEST(Expect, Directives) {
  // The value has to fit the declared type: 40000 is above the 32767 of a signed 16-bit integer
  // but fits a word, and -1 fits no word. Hex is accepted up to the full bit pattern, so $ffff
  // passes for an integer although 65535 would be too large.
  struct Row { const char* text; bool ok; } rows[] = {
      {"expect x : integer = -5", true},
      {"expect x : integer = 40000", false},
      {"expect x : word = 40000", true},
      {"expect x : word = -1", false},
      {"expect x : integer = $ffff", true},
      {"expect c : char = 'A'", true},
      {"expect c : char = #13", true},
      {"expect c : char = 'AB'", false},
      {"expect s : string = 'it''s'#13'x'", true},
      {"expect s : string = 'open", false},
      {"expect r : real = 1.5", true},
      {"expect r : real = $80000041", true},
      {"expect r : real = abc", false},
      {"expect a : array of integer = 1, -2, 3", true},
      {"expect x : banana = 1", false},
      {"expect x = 1", false},
      {"status exception 1", true},
      {"status exception", false},
      {"status normal", true},
      {"fails odd-access", true},
      {"fails nothing", false},
      {"timeout 5", true},
      {"options -1", true},
      {"link-only", true},
      {"link-only please", false},
      {"frobnicate", false},
  };
  // A fresh plan for each row keeps one directive's settings from affecting the next.
  for (const Row& r : rows) {
    TestPlan plan;
    std::string error;
    EXPECT_EQ(ParseDirective(r.text, plan, error), r.ok) << r.text << " / " << error;
  }
}

TEST(Expect, PlanFromPascalAndAssemblyComments) {
  std::vector<std::string> errors;
  // The source mixes three comment forms and one comment without a directive, which must be
  // skipped without an error.
  TestPlan p = ParsePlan(
      "program 'x';\n{ exec: options -! }\n(* exec: expect k : longint = 100000 *)\n"
      "// exec: status exception 2\n{ an ordinary comment }\n",
      errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(p.options, "-!");
  ASSERT_EQ(p.expects.size(), 1u);
  EXPECT_EQ(p.expects[0].numbers[0], 100000u);
  EXPECT_EQ(p.expects[0].line, 3);
  EXPECT_FALSE(p.expectNormalEnd);
  EXPECT_EQ(p.exceptionCode, 2u);

  // The first call left errors empty, so the single entry checked next comes from the bogus
  // directive here.
  TestPlan a = ParsePlan("; exec: expect s : string = 'Hi'\n  ; exec: bogus\n", errors);
  ASSERT_EQ(errors.size(), 1u);
  // rfind with start 0 matches only at the beginning, so the wording after the line number stays
  // free.
  EXPECT_EQ(errors[0].rfind("line 2:", 0), 0u);
}

// Directives may stand on the lines of a comment that spans lines; the
// code after the comment is not read for them.
TEST(Expect, PlanFromCommentsOverSeveralLines) {
  std::vector<std::string> errors;
  TestPlan p = ParsePlan(
      "{ Values of a test:\n  exec: expect a : integer = 1\n  exec: expect b : word = 2 }\n"
      "x := 1; exec: expect c : integer = 3\n"
      "(* more:\n   exec: options -1\n*)\n  exec: expect d : integer = 4\n",
      errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(p.expects.size(), 2u);
  EXPECT_EQ(p.expects[0].variable, "a");
  EXPECT_EQ(p.expects[0].line, 2);
  EXPECT_EQ(p.expects[1].variable, "b");
  // The closing brace shares the line with this value and must not become part of it.
  EXPECT_EQ(p.expects[1].numbers[0], 2u);
  EXPECT_EQ(p.options, "-1");
}

// A link-only test (a library) is assembled and linked but never run, so
// it can expect nothing of a run.
TEST(Expect, LinkOnlyPlans) {
  const struct {
    const char* source;
    size_t errors;
  } cases[] = {
      {"library l;\n{ exec: link-only }\n{ exec: options -! }\n", 0},
      {"; exec: link-only\n; exec: fails link\n", 0},
      {"{ exec: link-only }\n{ exec: expect x : integer = 1 }\n", 1},
      {"{ exec: status exception 3 }\n(* exec: link-only *)\n", 1},
  };
  for (const auto& row : cases) {
    std::vector<std::string> errors;
    TestPlan p = ParsePlan(row.source, errors);
    // The flag holds even in the rows with a conflict, and the last row shows that the conflict is
    // found when link-only comes second.
    EXPECT_TRUE(p.linkOnly) << row.source;
    EXPECT_EQ(errors.size(), row.errors) << row.source;
  }
  std::vector<std::string> errors;
  EXPECT_FALSE(ParsePlan("program 'x';\n", errors).linkOnly);
}

TEST(Expect, Compare) {
  auto parse = [](const char* text) {
    TestPlan plan;
    std::string error;
    EXPECT_TRUE(ParseDirective(text, plan, error)) << text;
    // EXPECT_TRUE does not stop a failed parse, so at(0) throws on an empty list where [0] would
    // be undefined.
    return plan.expects.at(0);
  };
  // Memory is big-endian: ff fe is $fffe, which is -2 as an integer and 65534 as a word.
  // CompareValue returns an empty string for a match, otherwise the value found, as text.
  const unsigned char minusTwo[] = {0xff, 0xfe};
  EXPECT_EQ(CompareValue(parse("expect x : integer = -2"), minusTwo, 2), "");
  EXPECT_EQ(CompareValue(parse("expect x : integer = 2"), minusTwo, 2), "-2");
  EXPECT_EQ(CompareValue(parse("expect x : word = 65534"), minusTwo, 2), "");
  const unsigned char tenth[] = {0xcc, 0xcc, 0xcc, 0x3d};  // truncated 0.1
  EXPECT_EQ(CompareValue(parse("expect r : real = 0.1"), tenth, 4), "");
  // The mantissa of 0.1 is cccccc truncated and cccccd rounded; either one has to match.
  const unsigned char tenthRounded[] = {0xcc, 0xcc, 0xcd, 0x3d};
  EXPECT_EQ(CompareValue(parse("expect r : real = 0.1"), tenthRounded, 4), "");
  // The zero byte ends the string, so the x behind it is not compared.
  const unsigned char hi[] = {'H', 'i', 0, 'x'};
  EXPECT_EQ(CompareValue(parse("expect s : string = 'Hi'"), hi, 4), "");
  EXPECT_EQ(CompareValue(parse("expect s : string = 'H'"), hi, 4), "'Hi'");
  EXPECT_EQ(CompareValue(parse("expect s : string = 'Hix'"), hi, 2), "'Hi'");  // cut off
  // Three two-byte elements: 0001, fffe and 0003. A mismatch in one element reports the whole
  // array.
  const unsigned char arr[] = {0, 1, 0xff, 0xfe, 0, 3};
  EXPECT_EQ(CompareValue(parse("expect a : array of integer = 1,-2,3"), arr, 6), "");
  EXPECT_EQ(CompareValue(parse("expect a : array of integer = 1,2,3"), arr, 6), "1, -2, 3");
  // A longint needs four bytes but the size passed is 2, so the size argument decides, not the six
  // bytes that arr really has.
  EXPECT_EQ(CompareValue(parse("expect l : longint = 1"), arr, 2), "(outside the data area)");
}

}  // namespace
}  // namespace kvexec
