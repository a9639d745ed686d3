// The option table and the source names of the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "driver/compiler.h"

namespace kv {
namespace {

// Console text is how these tests see errors, so the compiler is bound to a console the test can
// read. GoogleTest builds a new fixture for each test, so no state passes between them.
struct DriverTest : ::testing::Test {
  platform::Console console;
  // The console has to be declared before this member: members are initialised in declaration
  // order, and this initialiser uses it.
  Compiler c{console, platform::Environment()};
};

TEST_F(DriverTest, OptionLettersSelectTheTarget) {
  struct Row { const char* options; const char* target; int model; } rows[] = {
      {"", "__FARGO_2", 2},    {"-1", "__FARGO_1", 1}, {"-12", "__FARGO_2", 2},
      {"-+", "__92_PLUS", 3},  {"-3", "__92_PLUS", 3}, {"-!", "__89_CODE", 4},
      {"-T", "__TIE", 5},      {"-t", "__TIE", 5},     {"-dln", "__FARGO_2", 2},
      {"/!", "__89_CODE", 4},  {"-!d1", "__FARGO_1", 1}, {"-", "__FARGO_2", 2},
      {"-0", "__FARGO_2", 2},  {"-!0", "__89_CODE", 4},  // 0: no optimization, no target
  };
  for (const Row& r : rows) {
    c.tables.targetName = "none";
    ParseOptions(c, r.options);
    EXPECT_EQ(c.tables.targetName, r.target) << r.options;
    EXPECT_EQ(c.tables.targetModel, r.model) << r.options;
    // The letter 0 turns the optimizer off for every file; every other
    // option string leaves it on.
    ResetCompilerState(c);
    ApplyOptionDirectives(c);
    EXPECT_EQ(c.out.optimize, std::string(r.options).find('0') == std::string::npos) << r.options;
  }
}

TEST_F(DriverTest, BadOptionStringsAreErrors) {
  struct Row { const char* options; const char* message; } rows[] = {
      {"2", "Options has to start with \"-\" or \"/\"!"},
      {"-x", "Invalid parameterswitch x"},
      {"-1D", "Invalid parameterswitch D"},  // letters are case-sensitive but T
  };
  for (const Row& r : rows) {
    // Without this, a message left by the previous row could satisfy the check on row 18.
    console.ClearScreen();
    EXPECT_THROW(ParseOptions(c, r.options), RunEnd) << r.options;
    EXPECT_EQ(console.RowText(18), r.message) << r.options;
  }
}

// The long options stand anywhere on the line and leave the positional
// arguments in order; -h is help only as the one argument (else it is an
// option string, whose letter h is refused later); the first fault wins.
TEST(CommandLine, LongOptionsAnywhere) {
  struct Row {
    std::vector<std::string> args;
    std::vector<std::string> positionals;
    bool help, version, quiet;
    const char* output;
    const char* error;
  } rows[] = {
      {{"p.pas", "-!"}, {"p.pas", "-!"}, false, false, false, "", ""},
      {{"--quiet", "p", "-!"}, {"p", "-!"}, false, false, true, "", ""},
      {{"p", "-o", "x.s", "-!"}, {"p", "-!"}, false, false, false, "x.s", ""},
      {{"p", "-!", "--output", "d/x.s"}, {"p", "-!"}, false, false, false, "d/x.s", ""},
      {{"--output=x.s", "p"}, {"p"}, false, false, false, "x.s", ""},
      {{"-o", "--quiet", "p"}, {"p"}, false, false, false, "--quiet", ""},  // the next word is the name
      {{"--help"}, {}, true, false, false, "", ""},
      {{"p", "--help"}, {"p"}, true, false, false, "", ""},
      {{"-h"}, {}, true, false, false, "", ""},
      {{"p", "-h"}, {"p", "-h"}, false, false, false, "", ""},
      {{"--version"}, {}, false, true, false, "", ""},
      {{"p", "-o"}, {"p"}, false, false, false, "", "Option -o needs the name of the assembly file"},
      {{"p", "--output", ""}, {"p"}, false, false, false, "", "Option --output needs the name of the assembly file"},
      {{"p", "--output="}, {"p"}, false, false, false, "", "Option --output needs the name of the assembly file"},
      {{"--frob", "--quiet", "--x"}, {}, false, false, true, "", "Unknown option --frob"},
      {{"p", "--", "-"}, {"p", "--", "-"}, false, false, false, "", ""},
      {{}, {}, false, false, false, "", ""},
  };
  for (const Row& r : rows) {
    std::string shown;
    for (const std::string& a : r.args) shown += "[" + a + "]";
    CommandLine line = ParseCommandLine(r.args);
    EXPECT_EQ(line.positionals, r.positionals) << shown;
    EXPECT_EQ(line.help, r.help) << shown;
    EXPECT_EQ(line.version, r.version) << shown;
    EXPECT_EQ(line.quiet, r.quiet) << shown;
    EXPECT_EQ(line.output, r.output) << shown;
    EXPECT_EQ(line.error, r.error) << shown;
  }
}

// The help names every option letter of the table and every long option;
// the version is the one of the banner.
TEST(CommandLine, HelpAndVersionTexts) {
  const std::string help = HelpText();
  for (const char* want : {"  -1 ", "  -2 ", "  -+, -3 ", "  -! ", "  -T, -t ", "  -0 ", "-d, -l, -n",
                           "-o FILE, --output FILE", "--quiet", "-h, --help", "--version", "usage: kv"})
    EXPECT_NE(help.find(want), std::string::npos) << want;
  EXPECT_EQ(VersionText(), "kv (Kestrovanta) " + std::string(kVersion) + "\n");
}

// The extension is what follows the last "." of the last component; the
// outputs lie beside the source under its name without the extension.
TEST_F(DriverTest, SourceNames) {
  // Only a name without an extension gets ".PAS". The dot in "../src.v2/prog" belongs to a
  // directory, so that name counts as having none. Both "/" and "\" separate components; asmName
  // keeps the directory, base drops it.
  struct Row { const char* arg; const char* source; const char* asmName; const char* base; } rows[] = {
      {"prog", "prog.PAS", "prog.asm", "prog"},
      {"prog.pas", "prog.pas", "prog.asm", "prog"},
      {"a.b.c", "a.b.c", "a.b.asm", "a.b"},
      {"..\\prog.pas", "..\\prog.pas", "..\\prog.asm", "prog"},
      {"../prog", "../prog.PAS", "../prog.asm", "prog"},
      {"../src.v2/prog", "../src.v2/prog.PAS", "../src.v2/prog.asm", "prog"},
      {"c.d\\e.f\\gfx.lib.pas", "c.d\\e.f\\gfx.lib.pas", "c.d\\e.f\\gfx.lib.asm", "gfx.lib"},
      {"prog.", "prog.", "prog.asm", "prog"},  // an empty extension is one
  };
  for (const Row& r : rows) {
    SetSourceNames(c, r.arg);
    EXPECT_EQ(c.out.sourceName, r.source) << r.arg;
    EXPECT_EQ(c.out.asmName, r.asmName) << r.arg;
    EXPECT_EQ(AssemblyFileName(c), r.asmName) << r.arg;  // one name, one spelling
    EXPECT_EQ(HoldingFileName(c), WithoutExtension(r.source) + ".kvp") << r.arg;
    EXPECT_EQ(BaseName(c.out.sourceName), r.base) << r.arg;
  }
}

TEST_F(DriverTest, UserCompilerDirectory) {
  // A null entry leaves the variable unset, while "" sets it to an empty value; in both cases the
  // directory comes from HOME. With neither variable the result is empty.
  struct Row { const char* xdg; const char* home; const char* dir; } rows[] = {
      {"/x/data", "/h", "/x/data/kestrovanta"},
      {nullptr, "/h", "/h/.local/share/kestrovanta"},
      {"", "/h", "/h/.local/share/kestrovanta"},
      {"rel/data", "/h", "/h/.local/share/kestrovanta"},  // a relative one is ignored
      {nullptr, nullptr, ""},
  };
  for (const Row& r : rows) {
    platform::Environment env;
    if (r.xdg) env.Set("XDG_DATA_HOME", r.xdg);
    if (r.home) env.Set("HOME", r.home);
    Compiler k(console, env);
    EXPECT_EQ(UserCompilerDir(k), r.dir) << (r.xdg ? r.xdg : "-") << " " << (r.home ? r.home : "-");
  }
}

TEST_F(DriverTest, SourceStackRefusesTooManyPendingSources) {
  const std::string last = "u" + std::to_string(kSourceStackLimit - 1);
  const std::string before = "u" + std::to_string(kSourceStackLimit - 2);
  for (size_t i = 0; i < kSourceStackLimit; ++i) PushSource(c, "u" + std::to_string(i));
  EXPECT_EQ(TopSource(c, false), last);
  EXPECT_THROW(PushSource(c, "one more"), RunEnd);
  EXPECT_EQ(TopSource(c, true), last);
  EXPECT_EQ(TopSource(c, false), before);
}

// A source pushed again while it waits unbegun moves to the top (the file
// being compiled needs it first); one whose compilation has begun stays
// where it is.
TEST_F(DriverTest, ASourcePushedAgainMovesUpUnlessItHasBegun) {
  PushSource(c, "p");
  EXPECT_EQ(StartTopSource(c), "p");
  PushSource(c, "a");
  PushSource(c, "b");
  EXPECT_EQ(StartTopSource(c), "b");
  PushSource(c, "a");
  ASSERT_EQ(c.driver.sourceStack.size(), 3u);
  EXPECT_EQ(TopSource(c, true), "a");
  EXPECT_EQ(TopSource(c, true), "b");
  PushSource(c, "p");
  EXPECT_EQ(c.driver.sourceStack.size(), 2u);
}

// The state of the run starts as the Compiler is made, so a Compiler runs
// once: a second run would begin where the first one ended.
TEST_F(DriverTest, ACompilerServesOneRun) {
  EXPECT_NE(RunKv(c, std::vector<std::string>{}), kExitIoError);  // the usage screen
  EXPECT_EQ(RunKv(c, std::vector<std::string>{}), kExitIoError);
  EXPECT_NE(console.RowText(22).find("internal error: a Compiler serves one run"), std::string::npos)
      << console.RowText(22);
}

// The per-file reset: what a file leaves behind is gone for the next one,
// and what belongs to the run stays.
TEST_F(DriverTest, TheResetOfAFileKeepsWhatBelongsToTheRun) {
  ResetCompilerState(c);
  // A unit that ended in the middle of everything (its directives set
  // before it is a unit, which would store them unevaluated).
  Directive(c, "$DEFINE KEPT");
  Directive(c, "$S 4000");
  Directive(c, "$STRING 80");
  Directive(c, "$IFDEF NEVER");
  StartUnit(c, "graph");
  MarkLibraryDefinition(c);
  RecordImportedLibrary(c, "deridu");
  c.reader.lineNumber = 12;
  c.readerRun.totalLines = 40;
  c.reader.commentDepth = 1;
  c.reader.inString = true;
  SetTerminator(c, '\r');
  c.dispatch.lastStatement = "end.";
  EnterUnitPart(c, true);
  DeferLine(c, "end;", 3);
  NewProcedure(c);
  c.sym.procedures.tail->name = "P";
  EnterRoutine(c, *c.sym.procedures.tail);
  std::string label = NewLabel(c, "if");
  c.strings.literalCounter = 7;
  c.decl.sizeAccumulator = 10;
  c.header.isFunction = true;
  c.header.exportCounter = 2;
  c.block.depth = 2;
  c.block.mainBlock = true;
  c.block.moduleEnded = true;
  c.imports.table.push_back(UnitTableEntry{"graph", "", true, true, false, {}, {}});
  c.file.restartRequested = true;

  ResetCompilerState(c);
  // Per file.
  EXPECT_FALSE(c.out.compilingUnit);
  EXPECT_FALSE(c.out.isLibraryDefinition);
  EXPECT_EQ(c.out.moduleName, "");
  EXPECT_EQ(c.out.importedLibraries.Count(), 0);
  EXPECT_EQ(c.reader.lineNumber, 0);
  EXPECT_EQ(c.reader.commentDepth, 0);
  EXPECT_FALSE(c.reader.inString);
  EXPECT_EQ(c.reader.terminator, ';');
  EXPECT_FALSE(c.dispatch.inInterface);
  EXPECT_FALSE(c.dispatch.interfaceSeen);
  EXPECT_EQ(c.dispatch.lastStatement, "");
  EXPECT_TRUE(c.pre.active);
  EXPECT_TRUE(c.pre.nesting.empty());
  EXPECT_EQ(c.pre.pascalStackSize, 1000);
  EXPECT_EQ(c.pre.defaultStringSize, 30);
  EXPECT_EQ(FindProcedure(c, "P"), nullptr);
  EXPECT_FALSE(c.sym.inProcedure);
  EXPECT_EQ(c.sym.currentProcedure, nullptr);
  EXPECT_EQ(c.strings.literalCounter, 1);
  EXPECT_EQ(c.decl.sizeAccumulator, 0);
  EXPECT_FALSE(c.header.isFunction);
  EXPECT_EQ(c.header.exportCounter, 0);
  EXPECT_EQ(c.block.depth, 0);
  EXPECT_FALSE(c.block.mainBlock);
  EXPECT_FALSE(c.block.moduleEnded);
  EXPECT_FALSE(c.file.restartRequested);
  EXPECT_TRUE(c.imports.table.empty());  // every compilation imports its own units
  // The run's.
  EXPECT_EQ(c.readerRun.totalLines, 40);
  EXPECT_GE(FindDefine(c, "KEPT"), 0);  // emptied after a completed file only
  EXPECT_NE(NewLabel(c, "if"), label);
  bool deferred = false;
  for (const DeferredSlot& slot : c.readerRun.queue) deferred = deferred || slot.text == "end;";
  EXPECT_TRUE(deferred);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A compiler directory of our own for one test.
struct HomeTest : ::testing::Test {
  std::filesystem::path home;
  void SetUp() override {
    // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char t[] = "/tmp/kvhome-XXXXXX";
    home = mkdtemp(t);
    std::filesystem::create_directories(home / "KV-SYS");
  }
  void TearDown() override { std::filesystem::remove_all(home); }
  // The compiler lives only for this call, but the console belongs to the caller, who can still
  // read the messages after the run.
  int Run(const std::vector<std::string>& args, platform::Console& console) {
    platform::Environment env;
    env.Set("KESTROVA", home.string());
    Compiler c(console, env);
    return RunKv(c, args);
  }
};

TEST_F(HomeTest, AMissingTableFileIsAnIoFailure) {
  platform::Console console;
  EXPECT_EQ(Run({"x.pas"}, console), kExitIoError);
  EXPECT_EQ(console.RowText(22),
            "I/O error: " + home.string() + "/KV-SYS/FARGO.TBL: No such file or directory");
}

TEST_F(HomeTest, ASectionWithoutABlockForTheTargetIsReportedAtLoadTime) {
  std::ofstream(home / "KV-SYS" / "INCDIR.TBL") << "UNIT: .\n";
  std::ofstream table(home / "KV-SYS" / "FARGO.TBL");
  // Every section gets a __FARGO_2 block and all but program_end a __TIE block, so selecting __TIE
  // with -T meets exactly one gap.
  for (const char* s : {"library_call", "program_header", "program_end", "lib_def_line",
                        "lib_export_procedure"})
    table << "__" << s << ":\n__FARGO_2:\nx\n" << (std::string(s) == "program_end" ? "" : "__TIE:\ny\n")
          << "END\n";
  // The stream is still in scope during the run, so it is closed here to get its buffered text
  // into the file first.
  table.close();
  platform::Console console;
  EXPECT_EQ(Run({"x.pas", "-T"}, console), kExitFailure);
  EXPECT_EQ(console.RowText(18), "FARGO.TBL: section \"program_end\" has no block for target __TIE");
}

}  // namespace
}  // namespace kv
