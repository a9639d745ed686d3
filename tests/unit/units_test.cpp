// Units: the unit file's bytes, its bounded reading, and import and
// linking through whole compilations in a scratch directory (the work
// directory holds the units' sources, the compiler directory is a copy of
// the shipped one).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <ctime>

#include "driver/compiler.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kSignature = "Kestrovanta File, V0.35\r\n";
// The used-unit records of the uses clause every unit but system has.
const std::string kRunTimeUses = std::string("\x99\x06" "system\0\0\0\0" "\x99\x06" "deridu\0\0\0\0", 24);

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A file's time ten seconds back: a source saved well before the unit
// file that was just compiled from it.
void Age(const fs::path& p) {
  fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(10));
}

// The header of a unit file for a unit named name, as kv writes it.
std::string Header(const std::string& name, bool library = false, char model = 2) {
  return kSignature + (library ? "Librarydefinition" : "Unitfile") + std::string(1, '\0') + name +
         std::string(1, '\0') + std::string(1, model) + std::string(1, library ? '\1' : '\0');
}

struct UnitsTest : ::testing::Test {
  fs::path scratch, old;
  platform::Console console;
  std::unique_ptr<Compiler> c;

  void SetUp() override {
    char t[] = "/tmp/kvunits-XXXXXX";
    scratch = mkdtemp(t);
    fs::create_directories(scratch / "work");
    fs::create_directories(scratch / "fargo");
    fs::copy(KV_HOME_DIR, scratch / "home", fs::copy_options::recursive);
    old = fs::current_path();
    fs::current_path(scratch / "work");
  }
  void TearDown() override {
    c.reset();
    fs::current_path(old);
    fs::remove_all(scratch);
  }

  fs::path Units() const { return scratch / "home" / "UNITS"; }
  // One run of kv; the compiler is kept for a look at its state.
  int Run(const std::vector<std::string>& args) {
    console.ClearScreen();
    platform::Environment env;
    env.Set("FARGO", (scratch / "fargo").string());
    env.Set("KESTROVA", (scratch / "home").string());
    c = std::make_unique<Compiler>(console, env);
    return RunKv(*c, args);
  }
  int Compile(const std::string& file, const std::string& source, const std::string& options = "") {
    WriteFile(file, source);
    return options.empty() ? Run({file}) : Run({file, options});
  }
  std::string Error() const { return console.RowText(18) + " | " + console.RowText(19); }
};

// ------------------------------------------------------------- the bytes

TEST_F(UnitsTest, TheHeaderOfAUnitForTargetTwo) {
  ASSERT_EQ(Compile("demo.pas", "unit 'demo';\ninterface\nimplementation\nend.\n", "-2"), kExitSuccess)
      << Error();
  std::string bytes = ReadFile("demo.KVU");
  EXPECT_EQ(bytes.substr(0, Header("demo").size()), Header("demo"));
  // The implicit uses of system and deridu, the interface and
  // implementation marks, then the end byte.
  EXPECT_EQ(bytes.substr(Header("demo").size()), kRunTimeUses + "\x93\x94\xFF");
  ASSERT_EQ(Compile("lib.pas", "unit 'lib';\nlibrarydefinition\nend.\n", "-!"), kExitSuccess) << Error();
  EXPECT_EQ(ReadFile("lib.KVU"), Header("lib", true, 4) + "\x92\xFF");
}

// A global record variable with fields a and b: three member records, the
// variable's fields link and a's next link set, b's next clear.
TEST_F(UnitsTest, ARecordVariableIsWrittenWithItsFieldChain) {
  ASSERT_EQ(Compile("rec.pas",
                    "unit 'rec';\ninterface\nvar\n  v : record\n    a : integer;\n    b : integer;\n  end;\n"
                    "implementation\nend.\n"),
            kExitSuccess)
      << Error();
  std::string bytes = ReadFile("rec.KVU");
  size_t at = Header("rec").size() + kRunTimeUses.size() + 1;  // after the interface mark
  ASSERT_EQ(uint8_t(bytes[at - 1]), 0x93);
  const char* names[] = {"v", "a", "b"};
  const bool fieldsLink[] = {true, false, false}, nextLink[] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(uint8_t(bytes[at]), 0x90) << names[i];
    std::string image = bytes.substr(at + 1, 204);
    EXPECT_EQ(image.substr(1, size_t(image[0])), names[i]);
    EXPECT_EQ(image[51] != 0, fieldsLink[i]) << names[i];
    EXPECT_EQ(image[55] != 0, nextLink[i]) << names[i];
    at += 205;
  }
  EXPECT_EQ(uint8_t(bytes[at]), 0x94);
}

TEST_F(UnitsTest, AUsedUnitNameIsCutToTenCharacters) {
  Run({});
  CreateUnitFile(*c, "u.KVU", false, "u", 2);
  WriteUsedUnitRecord(*c, "averylongname");
  WriteUsedUnitRecord(*c, "ab");
  const std::string* bytes = UnitFileBytes(*c);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes->substr(Header("u").size()),
            std::string("\x99\x0A" "averylongn" "\x99\x02" "ab", 16) + std::string(8, '\0'));
}

TEST_F(UnitsTest, ReadTextEndsAtALineOrAtTheBodyEnd) {
  Run({});
  ASSERT_TRUE(OpenUnitBytes(*c, Header("t") + "abc\r\n%X\xFE" "toolong\r\n", "t.KVU", "t"));
  ReadByte(*c);
  ReadByte(*c);
  UnitText line = ReadText(*c, 80);
  EXPECT_EQ(line.text, "abc");
  EXPECT_TRUE(line.endedByLine);
  UnitText directive = ReadText(*c, 80);
  EXPECT_EQ(directive.text, "%X");
  EXPECT_FALSE(directive.endedByLine);
  EXPECT_EQ(ReadText(*c, 4).text, "tool");  // cut to the maximum, read through its end
  EXPECT_THROW(ReadByte(*c), RunEnd);       // past the end: damaged, never a stray byte
  EXPECT_EQ(console.RowText(18), "Unitfile \"t.KVU\" is damaged: it ends inside a record");
}

TEST_F(UnitsTest, OnlyTheFullSignatureMakesAUnitFile) {
  Run({});
  std::string good = Header("t") + "\xFF";
  EXPECT_TRUE(OpenUnitBytes(*c, good, "t.KVU", "t"));
  CloseUnitFile(*c);
  for (size_t i : {size_t(0), size_t(10), size_t(24)}) {
    std::string bad = good;
    bad[i] = 'x';
    EXPECT_FALSE(OpenUnitBytes(*c, bad, "t.KVU", "t")) << i;
  }
  EXPECT_FALSE(OpenUnitBytes(*c, kSignature.substr(0, 20), "t.KVU", "t"));
  EXPECT_TRUE(c->unitFiles.readers.empty());
}

// ---------------------------------------------------- failures and damage

TEST_F(UnitsTest, AFailedCompileLeavesTheUnitFileAsItWas) {
  const std::string unit = "unit 'keep';\ninterface\nvar x : integer;\nimplementation\nend.\n";
  ASSERT_EQ(Compile("keep.pas", unit), kExitSuccess) << Error();
  const std::string before = ReadFile("keep.KVU");
  EXPECT_EQ(Compile("keep.pas", "unit 'keep';\ninterface\nvar y : nosuchtype;\nimplementation\nend.\n"),
            kExitFailure);
  EXPECT_EQ(ReadFile("keep.KVU"), before);
  // Nor is anything left beside it.
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  // A unit that never compiled has no unit file.
  EXPECT_EQ(Compile("fresh.pas", "unit 'fresh';\ninterface\nvar y : nosuchtype;\n"), kExitFailure);
  EXPECT_FALSE(fs::exists("fresh.KVU"));
}

// A unit file with every kind of record; the damaged files are made from
// it.  The program that imports it must end with the file named, status
// 1, and never read outside the file.
TEST_F(UnitsTest, DamagedUnitFilesEndTheCompilationNamingTheFile) {
  ASSERT_EQ(Compile("full.pas",
                    "unit 'full';\ninterface\n{$DEFINE FULL}\ntype pair = record\n  a, b : integer;\nend;\n"
                    "var p : pair;\nconst k = 3;\nfunction f(x : integer; var q : pair) : integer;\n"
                    "implementation\nfunction f(x : integer; var q : pair) : integer;\nbegin\nend;\n"
                    "begin\nend.\n"),
            kExitSuccess)
      << Error();
  const std::string full = ReadFile("full.KVU");
  fs::remove("full.pas");
  fs::rename("full.KVU", "dmg.KVU");
  const std::string program = "program 'p';\nuses dmg;\nbegin\nend.\n";
  WriteFile("p.pas", program);
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  // A failed compilation leaves the assembly file of the last good one.
  const std::string good = ReadFile("p.asm");

  struct Case {
    std::string what, bytes;
  };
  std::vector<Case> cases;
  const size_t headerEnd = Header("full").size();
  // Every length through the first records and the last ones, and every
  // seventh between (a record image is 151 or 204 bytes: each is cut at
  // its start, in its middle and at its end).
  for (size_t n = headerEnd; n < full.size(); ++n)
    if (n < headerEnd + 40 || n + 12 > full.size() || n % 7 == 0) cases.push_back({"truncated to " + std::to_string(n), full.substr(0, n)});
  for (size_t at : {headerEnd, headerEnd + 24, full.size() - 1}) {
    std::string bad = full;
    bad[at] = '\x42';
    cases.push_back({"no tag at " + std::to_string(at), bad});
  }
  std::string badName = full;
  badName[headerEnd + 1] = 10;  // the name "system" and four zero bytes
  cases.push_back({"a used unit's name of zero bytes", badName});
  // A field chain whose every member says another follows, to the end.
  std::string member(204, '\0');
  member[0] = 1;
  member[1] = 'r';
  member[49] = 6;   // a record
  member[51] = 1;   // its field chain follows
  std::string field = member;
  field[1] = 'f';
  field[49] = 1;
  field[51] = 0;
  field[55] = 1;    // another field follows
  std::string endless = Header("dmg") + "\x90" + member;
  for (int i = 0; i < 300; ++i) endless += "\x90" + field;
  cases.push_back({"endless chain", endless + "\xFF"});
  cases.push_back({"too large", Header("dmg") + std::string(70000, '\x96') + "\xFF"});
  for (const Case& k : cases) {
    WriteFile("dmg.KVU", k.bytes);
    EXPECT_EQ(Run({"p.pas"}), kExitFailure) << k.what;
    EXPECT_EQ(console.RowText(18).rfind("Unitfile \"dmg.KVU\" is damaged: ", 0), 0u)
        << k.what << ": " << console.RowText(18);
    EXPECT_EQ(ReadFile("p.asm"), good) << k.what;
  }
  // The byte that is no tag is named with both its digits.
  std::string small = full;
  small[headerEnd] = '\x05';
  WriteFile("dmg.KVU", small);
  EXPECT_EQ(Run({"p.pas"}), kExitFailure);
  EXPECT_NE(console.RowText(18).find("is damaged: byte $05 at offset "), std::string::npos)
      << console.RowText(18);
}

// ---------------------------------------------------------------- import

TEST_F(UnitsTest, ALibraryDefinitionBindsParametersToRegisters) {
  WriteFile("gfx.pas",
            "unit 'gfx';\nlibrarydefinition\nprocedure box(x, y : integer);\nbegin\nd0 := x;\nd1 := y;\n"
            "end;\nprocedure line(a, b : integer);\nbegin\n-(a6) := %%all;\nend;\nend.\n");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses gfx;\nbegin\nend.\n"), kExitSuccess) << Error();
  SymbolEntry* box = FindProcedure(*c, "gfx::box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name, "gfx::box");
  const MemberEntry* x = FindByName(box->params, "x");
  const MemberEntry* y = FindByName(box->params, "y");
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x->location, "d0");
  EXPECT_EQ(x->argumentOrder, 1);
  EXPECT_EQ(y->location, "d1");
  EXPECT_EQ(y->argumentOrder, 2);
  SymbolEntry* line = FindProcedure(*c, "gfx::line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(FindByName(line->params, "a")->location, "-(a6)");
  EXPECT_EQ(FindByName(line->params, "a")->argumentOrder, 1);
  EXPECT_EQ(FindByName(line->params, "b")->argumentOrder, 2);
  EXPECT_TRUE(c->out.importedLibraries.Contains("gfx"));
  EXPECT_NE(ReadFile("p.asm").find(" include \"gfx.h\""), std::string::npos);
}

TEST_F(UnitsTest, MalformedBindingsAreErrors) {
  const struct {
    const char* line;
    const char* message;
  } rows[] = {
      {"x := d0;", "No register defined"},
      {"d0 := z;", "Unknown parametervariable"},
  };
  for (const auto& row : rows) {
    fs::remove("bad.KVU");
    WriteFile("bad.pas", std::string("unit 'bad';\nlibrarydefinition\nprocedure box(x : integer);\nbegin\n") +
                             row.line + "\nend;\nend.\n");
    EXPECT_EQ(Compile("p.pas", "program 'p';\nuses bad;\nbegin\nend.\n"), kExitFailure) << row.line;
    EXPECT_EQ(console.RowText(18), row.message) << row.line;
  }
}

TEST_F(UnitsTest, OnlyTheInterfaceAndTheInitialisationRoutineAreImported) {
  WriteFile("mix.pas",
            "unit 'mix';\ninterface\nprocedure shown;\nimplementation\nprocedure hidden;\nbegin\nend;\n"
            "procedure shown;\nbegin\nend;\nbegin\nend.\n");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses mix;\nbegin\nend.\n"), kExitSuccess) << Error();
  EXPECT_NE(FindProcedure(*c, "shown"), nullptr);
  EXPECT_EQ(FindProcedure(*c, "hidden"), nullptr);
  EXPECT_NE(FindProcedure(*c, "_mix_main"), nullptr);
  // The hidden routine's parameters and the interface routine's second
  // header never became globals.
  EXPECT_EQ(FindByName(c->sym.globals, "shown"), nullptr);
}

TEST_F(UnitsTest, EachUnitIsImportedOncePerCompilationWhateverItsCase) {
  WriteFile("a.pas", "unit 'a';\ninterface\nvar va : integer;\nimplementation\nend.\n");
  WriteFile("b.pas", "unit 'b';\ninterface\nvar vb : integer;\nimplementation\nend.\n");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses a, b, a, A;\nbegin\nend.\n"), kExitSuccess)
      << Error();
  std::vector<std::string> names;
  for (const UnitTableEntry& e : c->imports.table) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"system", "deridu", "a", "b"}));
  EXPECT_NE(FindByName(c->sym.globals, "va"), nullptr);
  EXPECT_NE(FindByName(c->sym.globals, "vb"), nullptr);
  // The program defines each unit variable once.
  std::string asm_ = ReadFile("p.asm");
  EXPECT_NE(asm_.find("va ds.b 2"), std::string::npos) << asm_;
  EXPECT_EQ(asm_.find("va ds.b 2"), asm_.rfind("va ds.b 2"));
}

// The unit table bounds a compilation's units (and with them the nesting
// of imports): system and deridu take two of its entries.
TEST_F(UnitsTest, AUnitPastTheTableIsAnError) {
  const int units = int(kUnitTableSize) - 1;
  std::string uses;
  for (int i = 1; i <= units; ++i) {
    std::string name = "n" + std::to_string(i);
    WriteFile(name + ".pas", "unit '" + name + "';\ninterface\nimplementation\nend.\n");
    uses += (i > 1 ? ", " : "") + name;
  }
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses " + uses + ";\nbegin\nend.\n"), kExitFailure);
  // The long statement shown below the message scrolls it up the screen.
  const std::vector<std::string> rows = console.Lines();
  EXPECT_NE(std::find(rows.begin(), rows.end(),
                      "Too many units ( at most " + std::to_string(kUnitTableSize) + " in one compilation )"),
            rows.end());
  uses.resize(uses.rfind(','));
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses " + uses + ";\nbegin\nend.\n"), kExitSuccess) << Error();
}

TEST_F(UnitsTest, ANewerSourceIsCompiledBeforeTheProgram) {
  WriteFile("nu.pas", "unit 'nu';\ninterface\nvar first : integer;\nimplementation\nend.\n");
  WriteFile("p.pas", "program 'p';\nuses nu;\nbegin\nend.\n");
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  ASSERT_TRUE(fs::exists("nu.KVU"));
  EXPECT_NE(FindByName(c->sym.globals, "first"), nullptr);
  // The unit file is up to date: imported as it is.
  std::string before = ReadFile("nu.KVU");
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_EQ(ReadFile("nu.KVU"), before);
  // A changed source is newer: compiled again, and the program sees it.
  WriteFile("nu.pas", "unit 'nu';\ninterface\nvar second : integer;\nimplementation\nend.\n");
  fs::last_write_time("nu.pas", fs::last_write_time("nu.KVU") + std::chrono::seconds(10));
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_EQ(FindByName(c->sym.globals, "first"), nullptr);
  EXPECT_NE(FindByName(c->sym.globals, "second"), nullptr);
  // A unit file without a source is imported; neither is "not found".
  fs::remove("nu.pas");
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "second"), nullptr);
  fs::remove("nu.KVU");
  EXPECT_EQ(Run({"p.pas"}), kExitFailure);
  EXPECT_EQ(console.RowText(18), "Unit \"nu\" not found");
}

TEST_F(UnitsTest, AFileThatIsNoUnitFileIsRefused) {
  WriteFile("junk.KVU", "just some text\r\n");
  EXPECT_EQ(Compile("p.pas", "program 'p';\nuses junk;\nbegin\nend.\n"), kExitFailure);
  EXPECT_EQ(console.RowText(18), "\"junk\" is no unit or librarydefinition");
}

TEST_F(UnitsTest, ARecordedDefineSelectsWhatIsImportedAndLinked) {
  WriteFile("cond.pas",
            "unit 'cond';\ninterface\n{$IFDEF FAST}\nvar quick : integer;\n{$ELSE}\nvar slow : integer;\n"
            "{$ENDIF}\n{$DEFINE COND_SEEN}\nimplementation\n{$IFDEF FAST}\nprocedure fastone;\nbegin\nend;\n"
            "{$ENDIF}\nbegin\nasm\n  bsr _fastone\nend;\nend.\n");
  const std::string program =
      "program 'p';\n{$DEFINE FAST}\nuses cond;\n{$IFDEF COND_SEEN}\nvar seen : integer;\n{$ENDIF}\n"
      "begin\nend.\n";
  ASSERT_EQ(Compile("p.pas", program), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "quick"), nullptr);
  EXPECT_EQ(FindByName(c->sym.globals, "slow"), nullptr);
  EXPECT_NE(FindByName(c->sym.globals, "seen"), nullptr);
  EXPECT_NE(ReadFile("p.asm").find("_fastone:"), std::string::npos);
  ASSERT_EQ(Compile("q.pas", "program 'q';\nuses cond;\nbegin\nend.\n"), kExitSuccess) << Error();
  EXPECT_EQ(FindByName(c->sym.globals, "quick"), nullptr);
  EXPECT_NE(FindByName(c->sym.globals, "slow"), nullptr);
  EXPECT_EQ(ReadFile("q.asm").find("_fastone:"), std::string::npos);
}

// A directive inside a routine body ends the body's piece; the directive
// record follows at the top level and the body goes on under a body start
// of the same routine.  Two directives in a row leave no empty piece.
TEST_F(UnitsTest, ADirectiveSplitsTheBodyItStandsIn) {
  ASSERT_EQ(Compile("sp.pas",
                    "unit 'sp';\ninterface\nvar a : integer;\nprocedure q;\nimplementation\n"
                    "procedure q;\nbegin\n  a := 1;\n{$IFDEF X}{$IFDEF Y}\n  a := 2;\n{$ENDIF}{$ENDIF}\n"
                    "end;\nend.\n"),
            kExitSuccess)
      << Error();
  const std::string bytes = ReadFile("sp.KVU");
  EXPECT_NE(bytes.find("\xFE\x97%$IFDEF X\xFE\x97%$IFDEF Y\xFE\x91"), std::string::npos);
  EXPECT_NE(bytes.find("\xFE\x97%$ENDIF\xFE\x97%$ENDIF\xFE\x91"), std::string::npos);
  // Each piece holds lines: the pieces after the directives start with code.
  const std::string restart = std::string("\x96\x95", 2);
  size_t pieces = 0;
  for (size_t at = bytes.find(restart); at != std::string::npos; at = bytes.find(restart, at + 1)) {
    ++pieces;
    EXPECT_NE(bytes[at + 2], '\xFE') << "an empty piece at " << at;
  }
  EXPECT_EQ(pieces, 3u);
}

// A unit file written for another target model is compiled again when its
// source is at hand, and used as it is without one; either way the body's
// sections follow the program's target.
TEST_F(UnitsTest, AUnitFileOfAnotherTargetIsCompiledAgainFromItsSource) {
  WriteFile("tg.pas",
            "unit 'tg';\ninterface\nprocedure q(var b : integer);\nimplementation\n"
            "procedure q(var b : integer);\nbegin\n{$IFDEF __89_CODE}\n  b := 89;\n{$ELSE}\n"
            "  b := 2;\n{$ENDIF}\nend;\nend.\n");
  WriteFile("p.pas", "program 'p';\nuses tg;\nvar b : integer;\nbegin\n  q(b);\nend.\n");
  const size_t model = Header("tg").size() - 2;
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_EQ(ReadFile("tg.KVU")[model], '\x02');
  ASSERT_EQ(Run({"p.pas", "-!"}), kExitSuccess) << Error();
  EXPECT_EQ(ReadFile("tg.KVU")[model], '\x04');
  std::string out = ReadFile("p.asm");
  EXPECT_NE(out.find("#89,"), std::string::npos) << out;
  EXPECT_EQ(out.find("#2,"), std::string::npos) << out;
  fs::remove("tg.pas");
  ASSERT_EQ(Run({"p.pas", "-2"}), kExitSuccess) << Error();
  EXPECT_EQ(ReadFile("tg.KVU")[model], '\x04');
  out = ReadFile("p.asm");
  EXPECT_EQ(out.find("#89,"), std::string::npos) << out;
  EXPECT_NE(out.find("#2,"), std::string::npos) << out;
}

// ---------------------------------------------------------------- linking

TEST_F(UnitsTest, OnlyReachedRoutinesAreLinked) {
  WriteFile("lk.pas",
            "unit 'lk';\ninterface\nprocedure never;\nimplementation\nprocedure helper;\nbegin\nend;\n"
            "procedure unused;\nbegin\nend;\nprocedure never;\nbegin\nend;\n"
            "begin\nasm\n  bsr _helper\nend;\nend.\n");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses lk;\nbegin\nend.\n"), kExitSuccess) << Error();
  std::string out = ReadFile("p.asm");
  EXPECT_NE(out.find("  jsr __lk_main"), std::string::npos);
  // The initialisation routine, and the private helper it calls (under a
  // label of the unit), once each.
  EXPECT_NE(out.find("; UNIT lk"), std::string::npos) << out;
  EXPECT_EQ(out.find("\n_helper:"), std::string::npos) << out;
  for (const char* label : {"__lk_main:", "\n_lk_helper:", "  bsr _lk_helper"}) {
    EXPECT_NE(out.find(label), std::string::npos) << label;
    EXPECT_EQ(out.find(label), out.rfind(label)) << label;
  }
  EXPECT_EQ(out.find("_unused:"), std::string::npos);
  EXPECT_EQ(out.find("_never:"), std::string::npos);
}

TEST_F(UnitsTest, LibraryCallsOfCopiedCodeFollowTheTarget) {
  Run({});
  SetTarget(*c, "__FARGO_1", 1);
  c->tables.compilerDir = std::string(KV_HOME_DIR) + "/";
  LoadTargetTables(*c);
  const struct {
    const char* line;
    const char* fargo1;
  } rows[] = {
      {"  jsr deridu::strcat ; comment", "  jsr deridu[strcat]"},
      {"  jsr deridu[strcat]", "  jsr deridu[strcat]"},
      {"  jsr gfx::box", "  jsr gfx[box]"},
      {"  jsr _helper", "  jsr _helper"},  // a jump to a label stays
      {"  bsr _helper", "  bsr _helper"},
  };
  for (const auto& row : rows) EXPECT_EQ(RewriteLibraryCall(*c, row.line), row.fargo1) << row.line;
  // A unit compiled for Fargo II, linked into a program for Fargo I.
  WriteFile("lc.pas", "unit 'lc';\ninterface\nimplementation\nbegin\nasm\n  jsr deridu::MergeLast\nend;\nend.\n");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses lc;\nbegin\nend.\n", "-1"), kExitSuccess) << Error();
  std::string out = ReadFile("p.asm");
  EXPECT_NE(out.find("jsr deridu[MergeLast]"), std::string::npos);
  EXPECT_EQ(out.find("jsr deridu::MergeLast"), std::string::npos);
}

TEST_F(UnitsTest, AProgramWithoutUsesCompilesOnEveryTarget) {
  for (const char* option : {"-1", "-2", "-+3", "-!", "-T"}) {
    ASSERT_EQ(Compile("p.pas", "program 'p';\nvar r : trect;\nbegin\nend.\n", option), kExitSuccess)
        << option << ": " << Error();
    EXPECT_TRUE(fs::exists(Units() / "system.KVU"));
    EXPECT_TRUE(fs::exists(Units() / "deridu.KVU"));
  }
}

// A library that kv compiled writes its library definition into the unit
// directory; a program imports it like any library definition, every
// parameter bound, in order, to the Pascal stack, and calls its routines
// through the library_call template.
TEST_F(UnitsTest, AGeneratedLibraryDefinitionIsImportable) {
  fs::create_directories("lib");
  ASSERT_EQ(Compile("lib/shapes.pas",
                    "library shapes;\nvar calls : integer;\nprocedure box(x, y : integer);\nexport;\n"
                    "begin\n  calls := calls + x;\nend;\nend.\n"),
            kExitSuccess)
      << Error();
  ASSERT_TRUE(fs::exists(Units() / "shapes.PAS"));
  // Its head names the source it was compiled from (kv-run compiles the
  // library from there when it finds it nowhere else).
  EXPECT_NE(ReadFile(Units() / "shapes.PAS")
                .find("\r\n// Written by kv from the library source: " +
                      fs::absolute("lib/shapes.pas").lexically_normal().string() + "\r\n"),
            std::string::npos)
      << ReadFile(Units() / "shapes.PAS");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses shapes;\nbegin\n  shapes::box(1, 2);\nend.\n"), kExitSuccess)
      << Error();
  SymbolEntry* box = FindProcedure(*c, "shapes::box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->used, 1);
  for (const char* name : {"x", "y"}) {
    const MemberEntry* p = FindByName(box->params, name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->location, "-(a6)") << name;
  }
  EXPECT_EQ(FindByName(box->params, "x")->argumentOrder, 1);
  EXPECT_EQ(FindByName(box->params, "y")->argumentOrder, 2);
  std::string out = ReadFile("p.asm");
  EXPECT_NE(out.find("  jsr shapes::box"), std::string::npos) << out;
  EXPECT_NE(out.find(" include \"shapes.h\""), std::string::npos);
  // The library's routines address its own data: their entry sets a4 to
  // the library's base (the caller's comes back with the saved registers).
  std::string lib = ReadFile("lib/shapes.asm");
  size_t entry = lib.find("_box:");
  ASSERT_NE(entry, std::string::npos);
  size_t save = lib.find("  movem.l d0-d7/a0-a6,-(a7)", entry);
  size_t base = lib.find("  adda.l #_library-_box,a4", lib.find("  lea _box(PC),a4", entry));
  size_t use = lib.find("calls-_comment(a4)", entry);
  EXPECT_TRUE(save < base && base < use) << lib;
  EXPECT_NE(lib.find("_comment equ _library"), std::string::npos) << lib;
  // The library's own source beside the program has the name of its
  // library definition: the search for the unit's source passes over it
  // (a library gives no unit file), so the program imports the library
  // definition and the library itself is not compiled again.
  fs::rename("lib/shapes.pas", "shapes.pas");
  fs::remove(Units() / "shapes.KVU");
  EXPECT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_FALSE(fs::exists("shapes.asm"));
  EXPECT_NE(ReadFile("p.asm").find("  jsr shapes::box"), std::string::npos);
}

// Units that use one another in a circle end the run with the circle
// named: from sources (each waits for the other's unit file), from a
// source whose unit file uses it back, and from unit files that are all
// current.
TEST_F(UnitsTest, UnitsUsingEachOtherAreAnErrorNamingTheCircle) {
  WriteFile("ca.pas", "unit 'ca';\ninterface\nuses cb;\nimplementation\nend.\n");
  WriteFile("cb.pas", "unit 'cb';\ninterface\nuses ca;\nimplementation\nend.\n");
  EXPECT_EQ(Compile("p.pas", "program 'p';\nuses ca;\nbegin\nend.\n"), kExitFailure);
  EXPECT_EQ(console.RowText(18), "Units use each other: ca \u2192 cb \u2192 ca");
  EXPECT_EQ(Compile("self.pas", "unit 'self';\ninterface\nuses self;\nimplementation\nend.\n"),
            kExitFailure);
  EXPECT_EQ(console.RowText(18), "Units use each other: self \u2192 self");

  // cb compiled against a ca that used nothing; then ca is changed to use
  // cb: cb's unit file is current and uses ca, which is being compiled.
  WriteFile("ca.pas", "unit 'ca';\ninterface\nimplementation\nend.\n");
  ASSERT_EQ(Run({"cb.pas"}), kExitSuccess) << Error();
  Age("cb.pas");
  WriteFile("ca.pas", "unit 'ca';\ninterface\nuses cb;\nimplementation\nend.\n");
  fs::last_write_time("ca.pas", fs::last_write_time("cb.KVU") + std::chrono::seconds(10));
  EXPECT_EQ(Run({"p.pas"}), kExitFailure);
  EXPECT_EQ(console.RowText(18), "Units use each other: ca \u2192 cb \u2192 ca");

  // Unit files that use each other, both newer than their sources.
  Age("ca.pas");
  WriteFile("ca.KVU", Header("ca") + std::string("\x99\x02" "cb\0\0\0\0\0\0\0\0\xFF", 13));
  EXPECT_EQ(Run({"p.pas"}), kExitFailure);
  EXPECT_EQ(console.RowText(18), "Units use each other: ca \u2192 cb \u2192 ca");
}

// A unit whose file would pass the format's 65,535 bytes is an error; no
// file is written.
TEST_F(UnitsTest, AUnitTooLargeForItsFileIsAnError) {
  std::string source = "unit 'huge';\ninterface\n";
  for (int i = 0; i < 60; ++i) source += "procedure p" + std::to_string(i) + "(a : integer);\n";
  source += "implementation\n";
  for (int i = 0; i < 60; ++i)
    source += "procedure p" + std::to_string(i) + "(a : integer);\nbegin\nend;\n";
  source += "end.\n";
  EXPECT_EQ(Compile("huge.pas", source), kExitFailure);
  EXPECT_EQ(console.RowText(18), "Unit too large: its unitfile would exceed 65535 bytes");
  EXPECT_FALSE(fs::exists("huge.KVU"));
}

// A unit that needs another compiled first is abandoned and compiled again
// afterwards: its unit file is written once, whole, and names the used unit.
TEST_F(UnitsTest, AnAbandonedUnitIsWrittenWholeWhenItCompilesAgain) {
  WriteFile("low.pas", "unit 'low';\ninterface\nvar lv : integer;\nimplementation\nend.\n");
  WriteFile("high.pas", "unit 'high';\ninterface\nuses low;\nvar hv : integer;\nimplementation\nend.\n");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses high;\nbegin\nend.\n"), kExitSuccess) << Error();
  std::string bytes = ReadFile("high.KVU");
  EXPECT_EQ(bytes.substr(0, Header("high").size()), Header("high"));
  EXPECT_EQ(bytes.back(), '\xFF');
  EXPECT_EQ(bytes.find(kSignature, 1), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x99\x03" "low", 5)), std::string::npos);
  EXPECT_NE(FindByName(c->sym.globals, "lv"), nullptr);
  EXPECT_NE(FindByName(c->sym.globals, "hv"), nullptr);
}

// One run compiles the unit and then the program that uses it (the first
// attempt at the program is abandoned for it).  The program's file starts
// from the start state: what the unit's file set, and the program's does
// not touch, is back at its start value; what belongs to the run goes on.
TEST_F(UnitsTest, TheFileAfterAUnitStartsAfreshWhileTheRunGoesOn) {
  WriteFile("u.pas",
            "unit 'u';\ninterface\nprocedure greet;\nimplementation\nprocedure greet;\n"
            "var s : string;\nbegin\n  s := 'hello';\n  if s = 'x' then s := 'y';\nend;\nend.\n");
  WriteFile("p.pas", "program 'p';\nuses u;\nbegin\n  greet;\nend.\n");
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  ASSERT_TRUE(fs::exists("u.KVU"));
  // The file's: the unit's interface, name and literal are gone, the line
  // count is the program's own, nothing stays open.
  EXPECT_FALSE(c->dispatch.interfaceSeen);
  EXPECT_EQ(c->out.moduleName, "");
  EXPECT_EQ(c->strings.literalCounter, 1);
  EXPECT_EQ(c->reader.lineNumber, 5);
  EXPECT_FALSE(c->reader.source.IsOpen());
  EXPECT_FALSE(c->outFiles.file.IsOpen());
  EXPECT_FALSE(c->outFiles.parked.IsOpen());
  // The run's: the lines of every file read, the unit handed over to be
  // compiled first, the labels numbered on.
  EXPECT_GE(c->readerRun.totalLines, 11 + 5);
  EXPECT_EQ(c->importRun.compiledFirst.count("u.PAS"), 1u);
  const int lines = c->readerRun.totalLines;
  const uint32_t labels = c->labels.counter;
  // Now the unit file serves (it has no source to be newer than it): the
  // program alone reads fewer lines and numbers fewer labels.
  fs::remove("u.pas");
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_EQ(c->reader.lineNumber, 5);
  EXPECT_LT(c->readerRun.totalLines, lines);
  EXPECT_LT(c->labels.counter, labels);
}

// --------------------------------------- unit files, stamps and versions

// Times of files set to the nanosecond: the start of an even second an
// hour ago (a DOS stamp's two-second grain begins there) plus ms.
void SetTime(const fs::path& p, time_t even, int ms) {
  struct timespec t[2];
  t[0].tv_sec = t[1].tv_sec = even + ms / 1000;
  t[0].tv_nsec = t[1].tv_nsec = long(ms % 1000) * 1000000L;
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), t, 0), 0) << p;
}

// The unit file's own time against its source's, at full resolution: an
// edit within a second of the compile is seen; a source with the unit
// file's DOS stamp (their two-second grain) may be newer and is compiled
// again too; only a source older by a whole grain is not.
TEST_F(UnitsTest, ASourceThatMayBeNewerThanItsUnitFileIsCompiledAgain) {
  struct Row {
    const char* what;
    int unitMs, sourceMs;  // after the even second
    bool compiledAgain;
  } rows[] = {
      {"edited half a second after the compile", 200, 700, true},
      {"edited within the compile's second", 100, 101, true},
      {"older, in the unit file's two seconds", 1500, 300, true},
      {"older by more than the grain", 2500, 300, false},
  };
  WriteFile("p.pas", "program 'p';\nuses qu;\nbegin\nend.\n");
  int n = 0;
  for (const Row& r : rows) {
    const std::string before = "before" + std::to_string(n), after = "after" + std::to_string(n);
    ++n;
    WriteFile("qu.pas", "unit 'qu';\ninterface\nvar " + before + " : integer;\nimplementation\nend.\n");
    fs::remove("qu.KVU");
    ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << r.what << ": " << Error();
    ASSERT_NE(FindByName(c->sym.globals, before), nullptr) << r.what;
    WriteFile("qu.pas", "unit 'qu';\ninterface\nvar " + after + " : integer;\nimplementation\nend.\n");
    const time_t even = (time(nullptr) - 3600) & ~time_t(1);
    SetTime("qu.KVU", even, r.unitMs);
    SetTime("qu.pas", even, r.sourceMs);
    ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << r.what << ": " << Error();
    EXPECT_EQ(FindByName(c->sym.globals, after) != nullptr, r.compiledAgain) << r.what;
    EXPECT_EQ(FindByName(c->sym.globals, before) != nullptr, !r.compiledAgain) << r.what;
  }
}

// A unit compiled from a source has its unit file beside the source, and
// the lookup along the UNIT path takes a source's own unit file before a
// unit file of the name elsewhere.  A unit file without a source is
// found along the path.
TEST_F(UnitsTest, AUnitFileLiesBesideItsSourceAndIsFoundFirst) {
  WriteFile(Units() / "mine.pas", "unit 'mine';\ninterface\nvar shipped : integer;\nimplementation\nend.\n");
  WriteFile("p.pas", "program 'p';\nuses mine;\nbegin\nend.\n");
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_TRUE(fs::exists(Units() / "mine.KVU"));
  EXPECT_FALSE(fs::exists("mine.KVU"));
  EXPECT_NE(FindByName(c->sym.globals, "shipped"), nullptr);

  WriteFile("mine.pas", "unit 'mine';\ninterface\nvar own : integer;\nimplementation\nend.\n");
  fs::last_write_time("mine.pas", fs::last_write_time(Units() / "mine.KVU") - std::chrono::seconds(10));
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_TRUE(fs::exists("mine.KVU"));
  EXPECT_NE(FindByName(c->sym.globals, "own"), nullptr);
  EXPECT_EQ(FindByName(c->sym.globals, "shipped"), nullptr);

  // The project's unit file stays its own; without any source, the first
  // unit file along the path serves.
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "own"), nullptr);
  fs::remove("mine.pas");
  fs::remove(Units() / "mine.pas");
  fs::remove("mine.KVU");
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "shipped"), nullptr);
}

// A unit file another version of kv wrote is compiled again when its
// source is at hand, however new the file; without a source the error
// names the file's version and the one kv reads.
TEST_F(UnitsTest, AUnitFileOfAnotherVersionIsBuiltAgainFromItsSource) {
  const std::string other = "Kestrovanta File, V0.34\r\n" + std::string("Unitfile\0su\0\x02\x00\xFF", 15);
  WriteFile("su.pas", "unit 'su';\ninterface\nvar fresh : integer;\nimplementation\nend.\n");
  WriteFile("su.KVU", other);
  fs::last_write_time("su.KVU", fs::last_write_time("su.pas") + std::chrono::seconds(10));
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses su;\nbegin\nend.\n"), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "fresh"), nullptr);
  EXPECT_EQ(ReadFile("su.KVU").substr(0, kSignature.size()), kSignature);

  fs::remove("su.pas");
  WriteFile("su.KVU", other);
  EXPECT_EQ(Run({"p.pas"}), kExitFailure);
  EXPECT_EQ(console.RowText(18), "\"su\" is no unit or librarydefinition ( version V0.34, kv reads V0.35 )");
}

// Units named together, the second using the first, all from new
// sources: the first, waiting beside the second, is compiled before it.
TEST_F(UnitsTest, AUnitWaitingBesideTheOneThatUsesItIsCompiledFirst) {
  WriteFile("a.pas", "unit 'a';\ninterface\nvar va : integer;\nimplementation\nend.\n");
  WriteFile("b.pas", "unit 'b';\ninterface\nuses a;\nvar vb : integer;\nimplementation\nend.\n");
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses a, b;\nbegin\nend.\n"), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "va"), nullptr);
  EXPECT_NE(FindByName(c->sym.globals, "vb"), nullptr);
}

// The version a signature names, whatever its length; bytes that start
// with no signature of any version name none.
TEST_F(UnitsTest, TheSignatureNamesTheVersionOfTheFile) {
  const struct {
    std::string bytes, version;
  } rows[] = {
      {kSignature + "Unitfile", "V0.35"},
      {"Kestrovanta File, V0.34\r\nUnitfile", "V0.34"},
      {"Kestrovanta File, V1.0\r\n", "V1.0"},
      {"Kestrovanta File, V0.35", ""},             // cut before its line end
      {"Kestrovanta File, \r\n", ""},              // no version
      {"Kestrovanta File, V0 35\r\n", ""},         // a blank is no version
      {"Kestrovanta File, V0.35.1.2.3.4.5.6\r\n", ""},  // too long to be one
      {"just some text\r\n", ""},
      {"", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(UnitFileVersion(r.bytes), r.version) << r.bytes;
}

// Chains of units, each using the one before, as deep as real projects
// nest them: compiled from new sources (each waits for the one below),
// then imported from current unit files, none compiled again.
TEST_F(UnitsTest, AChainOfThirtyTwoUnitsCompilesFromSourcesAndFromUnitFiles) {
  constexpr int kDepth = 32;
  for (int i = 1; i <= kDepth; ++i) {
    std::string name = "u" + std::to_string(i);
    std::string uses = i > 1 ? "uses u" + std::to_string(i - 1) + ";\n" : "";
    WriteFile(name + ".pas",
              "unit '" + name + "';\ninterface\n" + uses + "var v" + std::to_string(i) + " : integer;\n"
              "implementation\nend.\n");
  }
  const std::string top = "u" + std::to_string(kDepth);
  ASSERT_EQ(Compile("p.pas", "program 'p';\nuses " + top + ";\nbegin\nend.\n"), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "v1"), nullptr);
  EXPECT_NE(FindByName(c->sym.globals, "v" + std::to_string(kDepth)), nullptr);

  std::vector<fs::file_time_type> times;
  for (int i = 1; i <= kDepth; ++i) {
    Age("u" + std::to_string(i) + ".pas");
    times.push_back(fs::last_write_time("u" + std::to_string(i) + ".KVU"));
  }
  ASSERT_EQ(Run({"p.pas"}), kExitSuccess) << Error();
  EXPECT_NE(FindByName(c->sym.globals, "v1"), nullptr);
  for (int i = 1; i <= kDepth; ++i)
    EXPECT_EQ(fs::last_write_time("u" + std::to_string(i) + ".KVU"), times[size_t(i - 1)]) << i;
}

}  // namespace
}  // namespace kv
