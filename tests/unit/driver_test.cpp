// The option table and the source names of the driver.
#include <gtest/gtest.h>

#include "driver/compiler.h"

namespace kv {
namespace {

struct DriverTest : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
};

TEST_F(DriverTest, OptionLettersSelectTheTarget) {
  struct Row { const char* options; const char* target; int model; } rows[] = {
      {"", "__FARGO_2", 2},    {"-1", "__FARGO_1", 1}, {"-12", "__FARGO_2", 2},
      {"-+", "__92_PLUS", 3},  {"-3", "__92_PLUS", 3}, {"-!", "__89_CODE", 4},
      {"-T", "__TIE", 5},      {"-t", "__TIE", 5},     {"-dln", "__FARGO_2", 2},
      {"/!", "__89_CODE", 4},  {"-!d1", "__FARGO_1", 1}, {"-", "__FARGO_2", 2},
  };
  for (const Row& r : rows) {
    c.driver.targetName = "none";
    ParseOptions(c, r.options);
    EXPECT_EQ(c.driver.targetName, r.target) << r.options;
    EXPECT_EQ(c.driver.targetModel, r.model) << r.options;
  }
}

TEST_F(DriverTest, BadOptionStringsAreErrors) {
  struct Row { const char* options; const char* message; } rows[] = {
      {"2", "Options has to start with \"-\" or \"/\"!"},
      {"-x", "Invalid parameterswitch x"},
      {"-1D", "Invalid parameterswitch D"},  // letters are case-sensitive but T
  };
  for (const Row& r : rows) {
    console.ClearScreen();
    EXPECT_THROW(ParseOptions(c, r.options), RunEnd) << r.options;
    EXPECT_EQ(console.RowText(18), r.message) << r.options;
  }
}

TEST_F(DriverTest, SourceNames) {
  struct Row { const char* arg; const char* source; const char* asmName; } rows[] = {
      {"prog", "prog.PAS", "prog.ASM"},
      {"prog.pas", "prog.pas", "prog.ASM"},
      {"a.b.c", "a.b.c", "a.ASM"},
      {"..\\prog.pas", "..\\prog.pas", ".ASM"},  // the base name is empty
  };
  for (const Row& r : rows) {
    SetSourceNames(c, r.arg);
    EXPECT_EQ(c.driver.sourceName, r.source) << r.arg;
    EXPECT_EQ(c.driver.asmName, r.asmName) << r.arg;
  }
}

TEST_F(DriverTest, SourceStackRefusesTooManyPendingSources) {
  for (size_t i = 0; i < kSourceStackLimit; ++i) PushSource(c, "u" + std::to_string(i));
  EXPECT_EQ(TopSource(c, false), "u18");
  EXPECT_THROW(PushSource(c, "one more"), RunEnd);
  EXPECT_EQ(TopSource(c, true), "u18");
  EXPECT_EQ(TopSource(c, false), "u17");
}

}  // namespace
}  // namespace kv
