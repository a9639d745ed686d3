// The keyword table and the dispatcher: classification, the keyword tests
// of the reader and the declaration sections, the text in front of a
// keyword, and the dispatcher's bookkeeping (uses window, program_end).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "driver/compiler.h"
#include "text/text.h"

namespace kv {
namespace {

struct DispatchTest : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  std::filesystem::path dir;

  void SetUp() override {
    ResetCompilerState(c);
    c.dispatch.usesWindow = -1;  // program_end written; tests that need the window set it
  }
  void TearDown() override {
    c.outFiles.file.CloseQuietly();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  // The unit files of the two units every program uses, as small as they
  // can be (system a unit, deridu a library definition, neither with a
  // record), in the test's directory, which becomes the UNIT search path.
  void ProvideRunTimeUnits() {
    MakeDirectory();
    const std::string signature = "Kestrovanta File, V0.35\r\n";
    const std::pair<const char*, std::string> files[] = {
        {"system.KVU", signature + std::string("Unitfile\0system\0\x02\x00\xFF", 19)},
        {"deridu.KVU", signature + std::string("Librarydefinition\0deridu\0\x02\x01\xFF", 28)},
    };
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
    c.tables.includePaths.InitFromText("UNIT: " + dir.string(), c.env);
  }
  void MakeDirectory() {
    if (!dir.empty()) return;
    dir = std::filesystem::temp_directory_path() /
          ("kv_dispatch_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  // Loads the shipped target tables and opens an assembly file to write to.
  void OpenProgramOutput() {
    c.tables.compilerDir = std::string(KV_HOME_DIR) + "/";
    LoadTargetTables(c);
    c.out.importedLibraries.Add("system");
    c.out.importedLibraries.Add("deridu");
    MakeDirectory();
    c.outFiles.file.Open((dir / "prog.asm").string(), platform::OutFile::Mode::Create);
  }
  std::string Output() {
    c.outFiles.file.Close();
    std::ifstream in(dir / "prog.asm", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    c.outFiles.file.Open((dir / "prog.asm").string(), platform::OutFile::Mode::Append);
    return text.str();
  }
  // Reads and dispatches every statement of the source, as the driver does.
  void CompileStatements(std::string_view source) {
    c.reader.source.OpenText(source);
    for (std::string s = ReadStatement(c); !s.empty() && !c.block.moduleEnded; s = ReadStatement(c))
      Dispatch(c, s, true);
  }
};

// Every keyword of the table, written as a statement starting with it,
// classifies as its own kind: an entry that an earlier one shadows (a
// shorter keyword taken as a prefix), a wrong kind or a stray blank in a
// text would classify as something else.
TEST_F(DispatchTest, EveryKeywordClassifiesAsItsKind) {
  std::set<std::string> seen;
  for (const KeywordEntry& e : kKeywordTable) {
    const std::string word = Trim(e.text);
    ASSERT_FALSE(word.empty());
    // A second entry of a text ("then", "do") is a second role of the
    // word: the statement classifies by the first.
    if (!seen.insert(word).second) continue;
    const std::string statement = e.endsStatement ? word : word + " x";
    EXPECT_EQ(Classify(c, statement), e.kind) << statement;
  }
}

TEST_F(DispatchTest, ClassifyByFirstWord) {
  using K = StatementKind;
  const struct {
    const char* statement;
    StatementKind kind;
  } cases[] = {
      {"a[i] := 1", K::kAssignment},               {"p.x:=2", K::kAssignment},
      {"end := 3;", K::kAssignment},               {"a::b;", K::kCall},
      {"en::d;", K::kEnd},                         {"end.", K::kEnd},
      {"end;", K::kEnd},                           {"end", K::kEnd},
      {"begin", K::kBegin},                        {"procedure foo(x: integer);", K::kProcedure},
      {"function f: integer;", K::kFunction},      {"writeln('hi');", K::kCall},
      {"clrscr;", K::kCall},                       {"program 'demo';", K::kProgram},
      {"uses crt;", K::kUses},                     {"unit 'u';", K::kUnit},
      {"library mylib;", K::kLibrary},             {"librarydefinition", K::kLibraryDefinition},
      {"interface", K::kInterface},                {"implementation", K::kImplementation},
      {"if a > 0 then", K::kIf},                   {"for i := 1 to 9 do", K::kFor},
      {"while a do", K::kWhile},                   {"repeat", K::kRepeat},
      {"until i = 3;", K::kUntil},                 {"case", K::kCase},
      {"try", K::kTry},                            {"else", K::kElse},
      {"then", K::kThen},                          {"do", K::kDo},
      {"of", K::kOf},                              {"to", K::kTo},
      {"var", K::kVar},                            {"const", K::kConst},
      {"type", K::kType},                          {"record", K::kRecord},
      {"forward;", K::kForward},                   {"interrupt;", K::kInterrupt},
      {"assembler;", K::kAssembler},               {"asm", K::kAsm},
      {"export;", K::kExport},                     {"synonym x;", K::kSynonym},
      {"break;", K::kBreak},                       {"continue;", K::kContinue},
      {"exit;", K::kExit},                         {"halt;", K::kHalt},
      {"x(a, b) := 1;", K::kAssignment},           {"total : integer;", K::kCall},
      {"f (a) (b);", K::kCall},
      // Brackets after the first word are the statement's, not the word's.
      {"if (a > 0) then", K::kIf},                 {"while (i < n) do", K::kWhile},
      {"until (i = 3);", K::kUntil},               {"a [i] := 1;", K::kAssignment},
  };
  for (const auto& row : cases) EXPECT_EQ(Classify(c, row.statement), row.kind) << row.statement;
}

TEST_F(DispatchTest, ClassifyRejectsCrossedBrackets) {
  EXPECT_THROW(Classify(c, "a(1] := 2;"), RunEnd);
  EXPECT_EQ(console.RowText(18), "Wrong racket");
}

TEST_F(DispatchTest, KeywordTestAsked) {
  const struct {
    const char* word;
    bool flag;
    bool expected;
  } cases[] = {
      {"then", true, true},      {"do", true, true},      {"begin", true, true},
      {"end", true, true},       {"else", true, true},    {"record", true, true},
      {"to", true, false},       {"to", false, true},     {"of", true, false},
      {"program", false, true},  {"program ", false, false},
      {"uses", false, true},     {"total", true, false},  {"", true, false},
  };
  for (const auto& row : cases)
    EXPECT_EQ(KeywordTest(row.word, row.flag, false), row.expected)
        << "\"" << row.word << "\" flag " << row.flag;
}

// The statements that end a var, const or type section, and declarations
// whose names merely begin with a keyword.
TEST_F(DispatchTest, SectionEndsMatchWholeWords) {
  const struct {
    const char* statement;
    bool endsSection;
  } cases[] = {
      {"begin", true},
      {"end.", true},
      {"end;", true},
      {"procedure p;", true},
      {"function f: integer;", true},
      {"var", true},
      {"const", true},
      {"type", true},
      {"uses crt;", true},
      {"implementation", true},
      {"interface", true},
      {"program 'x';", true},
      {"asm", true},
      {"BEGIN", true},  // a library definition's statement as written
      {":= 1", true},   // the one entry that is not a word keeps the prefix test
      {"total : integer;", false},
      {"done : integer;", false},
      {"offset : integer;", false},
      {"endpos : integer;", false},
      {"typed : integer;", false},
      {"variant : integer;", false},
      {"exitcode : integer;", false},
      {"recordcount : integer;", false},
      {"top = 3;", false},
      {"todo = 4;", false},
      {"begin_x : integer;", false},
      {"x : integer;", false},
      {"point = record", false},
  };
  for (const auto& row : cases)
    EXPECT_EQ(KeywordTest(row.statement, false, true), row.endsSection) << row.statement;
}

TEST_F(DispatchTest, TextBeforeKeyword) {
  using K = StatementKind;
  const struct {
    const char* statement;
    StatementKind kind;
    const char* before;
  } cases[] = {
      {"i := total to 9 do", K::kTo, "i := total "},
      {"a > 0 then", K::kThen, "a > 0 "},
      {"x  <>\t3   do", K::kDo, "x <> 3 "},
      {"x of", K::kOf, "x "},
      {"i := 5 down to 1 do", K::kTo, "i := 5 down "},
      {"i := 1 to(n) do", K::kTo, "i := 1 "},
      {"s = 'a  then b' then", K::kThen, "s = 'a  then b' "},
      {"done do", K::kDo, "done "},
      {"then x", K::kThen, ""},
      {"a > 0", K::kThen, "a > 0 "},  // no "then": every word
  };
  for (const auto& row : cases)
    EXPECT_EQ(TextBeforeKeyword(row.statement, row.kind), row.before) << row.statement;
}

TEST_F(DispatchTest, CallsGetTheirBrackets) {
  EXPECT_EQ(StatementCallText("clrscr;"), "clrscr();");
  EXPECT_EQ(StatementCallText("writeln(x);"), "writeln(x);");
  EXPECT_EQ(StatementCallText("beep;"), "beep();");
  EXPECT_EQ(StatementCallText("then"), "the();");  // fails later as an unknown procedure
}

TEST_F(DispatchTest, StatementsAreRecordedWithoutCode) {
  EXPECT_EQ(Dispatch(c, "program 'demo';", false), StatementKind::kProgram);
  EXPECT_EQ(Dispatch(c, "var", false), StatementKind::kVar);
  EXPECT_EQ(c.dispatch.lastStatement, "var");
  EXPECT_EQ(c.dispatch.previousStatement, "program 'demo';");
  EXPECT_EQ(Dispatch(c, ";", false), StatementKind::kProgram);  // a lone ";" is not recorded
  EXPECT_EQ(c.dispatch.lastStatement, "var");
}

TEST_F(DispatchTest, ProgramEndFollowsTheImports) {
  OpenProgramOutput();
  ProvideRunTimeUnits();
  c.dispatch.usesWindow = 2;
  Dispatch(c, "uses system,deridu;", true);
  c.dispatch.usesWindow = 1;
  CompileStatements("program 'demo';\nuses system;\nbegin\nend.");
  // The template's lines, then the main program's code.
  std::string out = Output();
  EXPECT_TRUE(StartsWith(out, " include \"system.h\"\r\n include \"deridu.h\"\r\n")) << out;
  EXPECT_NE(out.find("_main:"), std::string::npos) << out;
  EXPECT_EQ(c.dispatch.usesWindow, -1);
}

TEST_F(DispatchTest, ProgramEndWithoutUsesFollowsTheSecondStatement) {
  OpenProgramOutput();
  c.dispatch.usesWindow = 1;
  c.reader.source.OpenText("program 'demo';\nprocedure p;\nforward;");
  Dispatch(c, ReadStatement(c), true);
  EXPECT_EQ(Output(), "");
  Dispatch(c, ReadStatement(c), true);
  EXPECT_EQ(Output(), " include \"system.h\"\r\n include \"deridu.h\"\r\n");
  Dispatch(c, ReadStatement(c), true);  // only once
  EXPECT_EQ(Output(), " include \"system.h\"\r\n include \"deridu.h\"\r\n");
}

TEST_F(DispatchTest, UsesAfterTheFirstDeclarationIsRefused) {
  OpenProgramOutput();
  c.dispatch.usesWindow = 1;
  EXPECT_THROW(CompileStatements("program 'late';\nvar\n  x : integer;\nuses crt;\nbegin\nend."),
               RunEnd);
  EXPECT_EQ(console.RowText(18),
            "USES only after \"program\", \"unit\", \"interface\", \"implementation\"");
  EXPECT_EQ(console.RowText(19), "uses crt;");
}

TEST_F(DispatchTest, UnitsAcceptUsesAnywhere) {
  ProvideRunTimeUnits();
  c.out.compilingUnit = true;
  c.dispatch.usesWindow = 1;
  Dispatch(c, "unit 'u';", true);
  Dispatch(c, "interface", true);
  EXPECT_TRUE(c.dispatch.inInterface);
  for (int i = 0; i < 5; ++i) Dispatch(c, "forward;", true);
  EXPECT_EQ(c.dispatch.usesWindow, 2);
  Dispatch(c, "uses system;", true);
  Dispatch(c, "implementation", true);
  EXPECT_FALSE(c.dispatch.inInterface);
  EXPECT_EQ(c.dispatch.usesWindow, 2);
  Dispatch(c, "end.", true);  // the unit's final end at block depth 0
  EXPECT_TRUE(c.block.moduleEnded);
}

TEST_F(DispatchTest, InterfaceOutsideAUnitIsMisplaced) {
  OpenProgramOutput();
  EXPECT_THROW(Dispatch(c, "interface", true), RunEnd);
  EXPECT_EQ(console.RowText(18), "Misplaced \"interface\" or \"implementation\"");
}

TEST_F(DispatchTest, ForwardClosesTheHeaderInProgress) {
  c.sym.inProcedure = true;
  Dispatch(c, "forward;", true);
  EXPECT_FALSE(c.sym.inProcedure);
}

// «else x := 1;»: the statement after an else becomes a block, whose
// "end;" follows once the statement has ticked the queue.
TEST_F(DispatchTest, EnsureBlockMakesTheNextStatementABlock) {
  c.reader.source.OpenText("x := 1;\ny := 2;");
  EnsureBlock(c);
  EXPECT_EQ(ReadStatement(c), "begin");
  EXPECT_EQ(ReadStatement(c), "x := 1;");
  TickQueue(c);  // as the dispatcher does after the statement's code
  EXPECT_EQ(ReadStatement(c), "end;");
  EXPECT_EQ(ReadStatement(c), "y := 2;");
}

// Every route to a statement compiler that is not built yet ends the run
// with an error that names the statement; none compiles into nothing.
TEST_F(DispatchTest, StatementsNotBuiltYetAreErrors) {
  const struct {
    const char* statement;
    const char* message;
  } rows[] = {
      {"clrscr;", "Unknown procedure, ... clrscr"},
      {"writeln(x);", "Unknown procedure, ... writeln (write and writeln need uses hostio)"},
      {"record", "Unknown procedure, ... record"},
      {"then", "Unknown procedure, ... then"},
      {"do", "Unknown procedure, ... do"},
      {"of", "Unknown procedure, ... of"},
      {"to", "Unknown procedure, ... to"},
      {"with r do", "Unknown procedure, ... with r do"},  // no with in the dialect
      {"uses crt;", "Unit \"crt\" not found"},
      {"uses system, graph;", "Unit \"graph\" not found"},
  };
  ProvideRunTimeUnits();
  for (const auto& row : rows) {
    ResetCompilerState(c);
    c.dispatch.usesWindow = 1;
    console.ClearScreen();
    EXPECT_THROW(Dispatch(c, row.statement, true), RunEnd) << row.statement;
    EXPECT_EQ(console.RowText(18), row.message) << row.statement;
  }
}

// The two units every program imports, from their unit files: deridu is a
// library definition, system a unit.
TEST_F(DispatchTest, UsesOfTheRunTimeUnitsIsAccepted) {
  ProvideRunTimeUnits();
  c.dispatch.usesWindow = 2;
  Dispatch(c, "uses system, deridu;", true);
  EXPECT_TRUE(c.out.importedLibraries.Contains("deridu"));
  EXPECT_FALSE(c.out.importedLibraries.Contains("system"));
}

}  // namespace
}  // namespace kv
