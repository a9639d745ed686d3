// A Compiler set up for the declaration tests, and a way to read the error
// that ended a call.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver/compiler.h"
#include "source/text.h"

namespace kv::testing {

struct DeclFixture : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  void SetUp() override { ResetCompilerState(c); }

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
};

}  // namespace kv::testing
