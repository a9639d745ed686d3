// A Compiler set up for the declaration tests, and a way to read the error
// that ended a call.  Every directory a test makes with TempDirectory (the
// output files of Output too) is removed with its contents when the test
// ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "driver/compiler.h"
#include "expr/access.h"
#include "text/text.h"

namespace kv::testing {

struct DeclFixture : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  // The directories made by TempDirectory, removed by TearDown.
  std::vector<std::string> tempDirectories;

  void SetUp() override {
    ResetCompilerState(c);
  }
  void TearDown() override {
    for (const std::string& dir : tempDirectories) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
    tempDirectories.clear();
  }
  // The statements that the reader hands out next.
  void Source(std::string_view text) { c.reader.source.OpenText(text); }

  // The error that ended fn: "error N: TEXT" for a numbered error, the
  // message itself for one given by text; "" when fn returned normally.
  std::string Failure(const std::function<void()>& fn) {
    console.ClearScreen();
    try {
      fn();
    } catch (const RunEnd&) {
      std::string row18 = console.RowText(18);
      if (StartsWith(row18, "Error ") && Pos(" in line number ", row18) > 0)
        return "error " + Copy(row18, 7, Pos(" in line number ", row18) - 7) + ": " +
               console.RowText(20);
      return row18;
    }
    return "";
  }

  // A fresh directory for files of one test.
  std::string TempDirectory() {
    std::string pattern = ::testing::TempDir() + "kvdeclXXXXXX";
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    if (made) tempDirectories.push_back(pattern);
    return pattern;
  }

  // What fn writes to the output file.
  std::string Output(const std::function<void()>& fn) {
    std::string file = TempDirectory() + "/out.asm";
    OpenOutput(c, file, platform::OutFile::Mode::Create);
    fn();
    CloseOutput(c);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  MemberEntry* Global(const std::string& name) { return FindMember(c, name, c.sym.globals.head.get()); }
};

}  // namespace kv::testing
