// The hooks by which a layer calls into a layer above it: a Compiler
// without one of them ends a compilation that reaches it with an internal
// error naming the hook, instead of skipping the call (which lost a unit's
// lines, its directives or the units' initialisation silently).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "driver/compiler.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

struct HooksTest : ::testing::Test {
  fs::path scratch, old;
  platform::Console console;

  void SetUp() override {
    char t[] = "/tmp/kvhooks-XXXXXX";
    scratch = mkdtemp(t);
    fs::create_directories(scratch / "work");
    fs::create_directories(scratch / "fargo");
    fs::copy(KV_HOME_DIR, scratch / "home", fs::copy_options::recursive);
    old = fs::current_path();
    fs::current_path(scratch / "work");
  }
  void TearDown() override {
    fs::current_path(old);
    fs::remove_all(scratch);
  }

  // Compiles file (written with source) by a Compiler whose hooks clear
  // takes away.
  int Compile(const std::function<void(Hooks&)>& clear, const std::string& file, const std::string& source) {
    std::ofstream(file, std::ios::binary) << source;
    console.ClearScreen();
    platform::Environment env;
    env.Set("FARGO", (scratch / "fargo").string());
    env.Set("KESTROVA", (scratch / "home").string());
    Compiler c(console, env);
    clear(c.hooks);
    return RunKv(c, {file});
  }
};

const char kProgram[] = "program 'p';\nbegin\nend.\n";
const char kBadProgram[] = "program 'p';\nbegin\nnosuchvariable := 1;\nend.\n";
const char kUnit[] =
    "unit 'ua';\ninterface\n{$DEFINE X}\nprocedure q;\nimplementation\nprocedure q;\nbegin\nend;\nend.\n";

TEST_F(HooksTest, AnUnsetHookIsAnInternalErrorNamingIt) {
  struct Row {
    const char* hook;
    std::function<void(Hooks&)> clear;
    const char* file;
    const char* source;
  } rows[] = {
      {"route", [](Hooks& h) { h.route = nullptr; }, "p.pas", kProgram},
      {"position", [](Hooks& h) { h.position = nullptr; }, "p.pas", kBadProgram},
      {"closeSource", [](Hooks& h) { h.closeSource = nullptr; }, "p.pas", kBadProgram},
      {"unitLines", [](Hooks& h) { h.unitLines = nullptr; }, "ua.pas", kUnit},
      {"foldConstant", [](Hooks& h) { h.foldConstant = nullptr; }, "p.pas",
       "program 'p';\n{$S 2000}\nbegin\nend.\n"},
      {"storeDirective", [](Hooks& h) { h.storeDirective = nullptr; }, "ua.pas", kUnit},
      {"declareString", [](Hooks& h) { h.declareString = nullptr; }, "p.pas",
       "program 'p';\nvar s : string;\nbegin\ns := 'abc';\nend.\n"},
      {"callUnitInits", [](Hooks& h) { h.callUnitInits = nullptr; }, "p.pas", kProgram},
      {"compileFirst", [](Hooks& h) { h.compileFirst = nullptr; }, "p.pas",
       "program 'p';\nuses ua;\nbegin\nend.\n"},
      {"pendingSources", [](Hooks& h) { h.pendingSources = nullptr; }, "p.pas",
       "program 'p';\nuses ua;\nbegin\nend.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hook);
    // The unit's source, which the program's uses clause finds newer than
    // its (missing) unit file, which would lie beside it.
    std::ofstream("ua.pas", std::ios::binary) << kUnit;
    fs::remove("ua.KVU");
    EXPECT_EQ(Compile(row.clear, row.file, row.source), kExitFailure);
    EXPECT_EQ(console.RowText(18), "Error 5");
    EXPECT_EQ(console.RowText(19), "no " + std::string(row.hook) + " hook");
    EXPECT_EQ(console.RowText(20), "Internal error");
  }
}

}  // namespace
}  // namespace kv
