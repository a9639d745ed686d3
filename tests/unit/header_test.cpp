// The module header step: its read-through of the source leaves every
// state it may touch as it found it, whatever the source does to them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/compiler.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A compiler in a scratch directory of its own, with the shipped tables,
// ready for a file's module header (as the driver leaves it).
struct HeaderTest : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  fs::path dir, previous;

  void SetUp() override {
    char name[] = "/tmp/kvheader-XXXXXX";
    dir = mkdtemp(name);
    previous = fs::current_path();
    fs::current_path(dir);
    fs::create_directories(dir / "home" / "KV-SYS");
    fs::create_directories(dir / "home" / "UNITS");
    fs::create_directories(dir / "fargo" / "ASM" / "INCLUDE");
    for (const char* table : {"FARGO.TBL", "INCDIR.TBL"})
      fs::copy_file(fs::path(KV_HOME_DIR) / "KV-SYS" / table, dir / "home" / "KV-SYS" / table);
    c.tables.compilerDir = (dir / "home").string() + "\\";
    c.tables.fargoDir = (dir / "fargo").string() + "\\";
    ClearDefines(c);
    LoadTargetTables(c);
    ApplyOptionDirectives(c);
    ResetCompilerState(c);
  }
  void TearDown() override {
    c.outFiles.file.CloseQuietly();
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  void Compile(const std::string& name, const std::string& source) {
    std::ofstream(dir / name) << source;
    SetSourceNames(c, name);
    OpenSource(c, name);
  }

  std::string File(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Everything the read-through could leave behind, in one comparable text.
std::string Traces(const Compiler& c) {
  std::ostringstream t;
  const ReaderState& r = c.reader;
  t << "buffer '" << r.buffer << "' at " << r.readPos << "; lines " << r.lineNumber << "/"
    << c.readerRun.totalLines << "; terminator " << int(r.terminator) << "; comments " << r.commentDepth
    << "; brackets " << c.readerRun.parenDepth << "; reading ahead " << r.readingAhead << "; deferred";
  for (const DeferredSlot& slot : c.readerRun.queue)
    if (!slot.text.empty()) t << " '" << slot.text << "'" << slot.countdown << "/" << slot.hold;
  t << "; defines";
  for (const DefineEntry& e : c.preRun.table)
    if (!e.name.empty()) t << " " << e.name << "=" << e.defined;
  t << "; active " << c.pre.active << "; nesting";
  for (bool on : c.pre.nesting) t << " " << on;
  t << "; stack " << c.pre.pascalStackSize << "; string " << c.pre.defaultStringSize
    << "; last '" << c.dispatch.lastStatement << "' '" << c.dispatch.previousStatement << "'";
  return t.str();
}

TEST_F(HeaderTest, TheReadThroughOfALibraryLeavesNoTrace) {
  // Every state group gets something to keep: a define, a section left
  // open, settings, a bracket and a comment that never close, an asm
  // section, a deferred line, earlier lines and statements.
  Directive(c, "$DEFINE BEFORE");
  c.readerRun.totalLines = 7;
  DeferLine(c, "end;", 3);
  c.dispatch.lastStatement = "end.";
  Compile("lib.pas",
          "library lib;\n"
          "{$DEFINE LATE}{$UNDEF BEFORE}{$S 4000}{$STRING 10}{$MESSAGE no}\n"
          "procedure p;\nexport;\nassembler;\nasm\n  rts ; (\nend;\n"
          "procedure q;\nexport;\nbegin\nend;\n"
          "{$IFDEF NEVER}\nx := (1;\n{ open\n");
  const std::string before = Traces(c);
  ModuleHeader(c);
  EXPECT_EQ(Traces(c), before);
  EXPECT_EQ(ReadStatement(c), "library lib;");  // the source is at its start again
  EXPECT_EQ(c.module.routineCounter, 3);
  EXPECT_TRUE(c.module.isLibrary);
  EXPECT_EQ(console.RowText(19), "");
  // The outputs are written under temporary names until the file has
  // compiled; then they take their names.
  CloseOutput(c);
  KeepOutputs(c);
  const std::string include = File(dir / "fargo" / "ASM" / "INCLUDE" / "lib.H");
  EXPECT_NE(include.find("lib::p equ lib@0000\r\nlib::q equ lib@0001\r\n"), std::string::npos)
      << include;
}

TEST_F(HeaderTest, TheFirstStatementOfAProgramIsReadOnce) {
  Compile("prog.pas", "{$IFDEF CFG}{$ERROR read twice}{$ENDIF}{$DEFINE CFG}\nprogram 'Demo';\n");
  const std::string before = Traces(c);
  ModuleHeader(c);
  EXPECT_EQ(Traces(c), before);
  EXPECT_FALSE(c.module.isLibrary);
  EXPECT_EQ(c.module.commentLine, "_comment dc.b \"Demo\",0");
  EXPECT_EQ(ReadStatement(c), "program 'Demo';");
}

}  // namespace
}  // namespace kv
