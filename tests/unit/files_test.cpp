// The files of a run, with whole compilations in-process in a scratch
// directory: the compiler directory when KESTROVA is not set (the user's
// own, copied from the shipped one on first use), outputs that would
// destroy the source or one another, the holding file, and the removal of
// a failed compilation's files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "driver/compiler.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const char* const kProgram = "program 'p';\nprocedure show;\nbegin\nend;\nbegin\nend.\n";
const char* const kLibrary = "library gfx;\nprocedure box;\nexport;\nbegin\nend;\nend.\n";

// The names in a directory, sorted.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// scratch/work is the current directory; scratch/share/kestrovanta a
// shipped compiler directory (read-only, as an installed one is) beside
// the "executable" in scratch/bin.
struct FilesTest : ::testing::Test {
  fs::path scratch, old;
  platform::Console console;

  void SetUp() override {
    char t[] = "/tmp/kvfiles-XXXXXX";
    scratch = mkdtemp(t);
    fs::create_directories(scratch / "work");
    fs::create_directories(scratch / "bin");
    fs::create_directories(scratch / "fargo");
    fs::create_directories(scratch / "share");
    fs::copy(KV_HOME_DIR, Shipped(), fs::copy_options::recursive);
    MakeReadOnly(Shipped());
    old = fs::current_path();
    fs::current_path(scratch / "work");
  }
  void TearDown() override {
    fs::current_path(old);
    for (const auto& e : fs::recursive_directory_iterator(scratch))
      if (e.is_directory() && !e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(scratch);
  }

  fs::path Shipped() const { return scratch / "share" / "kestrovanta"; }
  static void MakeReadOnly(const fs::path& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file())
        fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
  }

  // An environment with FARGO set and the given variables.
  platform::Environment Env(std::initializer_list<std::pair<const char*, std::string>> vars) {
    platform::Environment env;
    env.Set("FARGO", (scratch / "fargo").string());
    for (const auto& [name, value] : vars) env.Set(name, value);
    return env;
  }
  int Run(const platform::Environment& env, const std::vector<std::string>& args,
          const fs::path& exeDir = {}) {
    console.ClearScreen();
    Compiler c(console, env);
    c.executableDir = (exeDir.empty() ? scratch / "bin" : exeDir).string();
    return RunKv(c, args);
  }
  // A compiler directory of the test's own (KESTROVA).
  fs::path OwnHome() {
    fs::path home = scratch / "home";
    if (!fs::exists(home)) fs::copy(KV_HOME_DIR, home, fs::copy_options::recursive);
    return home;
  }
};

// A long source on a live terminal: the status screen changes with every
// statement, but frames come at most every frame interval of the clock.
// The fake clock moves one millisecond each time it is read, so a frame
// per change would show as about one frame per reading.
TEST_F(FilesTest, TheLiveScreenIsRedrawnAtMostTwentyTimesASecond) {
  constexpr int kStatements = 20000;
  {
    std::ofstream big("long.pas");
    big << "program 'long';\nvar i : integer;\nbegin\n";
    for (int n = 0; n < kStatements; ++n) big << "  i := i + 1;\n";
    big << "end.\n";
  }
  std::FILE* tty = std::tmpfile();
  ASSERT_NE(tty, nullptr);
  int64_t now = 0, readings = 0;
  console.SetClock([&] {
    ++readings;
    return ++now;
  });
  console.SetLiveTerminal(tty);
  console.SetReportStream(tty, true);
  EXPECT_EQ(Run(Env({{"KESTROVA", OwnHome().string()}}), {"long.pas"}), kExitSuccess);
  const int drawnWhileCompiling = console.Frames();
  console.FinishLiveTerminal();
  EXPECT_GT(readings, kStatements);  // a change per statement at least
  EXPECT_LE(drawnWhileCompiling, now / platform::Console::kFrameInterval + 1);
  EXPECT_LE(console.Frames(), drawnWhileCompiling + 1);  // the final state
  // The final screen counts every line of the source (and of the units).
  const std::vector<std::string> rows = console.Lines();
  const std::string count = "(" + std::to_string(kStatements + 4) + " / Total ";
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                          [&](const std::string& r) { return r.rfind(count, 0) == 0; }));
  std::fclose(tty);
}

TEST_F(FilesTest, WithoutKestrovaTheUsersDirectoryIsCopiedFromTheShippedOneOnFirstUse) {
  std::ofstream("gfx.pas") << kLibrary;
  fs::path data = scratch / "data", user = data / "kestrovanta";
  platform::Environment env = Env({{"XDG_DATA_HOME", data.string()}});
  EXPECT_EQ(Run(env, {"gfx.pas"}), kExitSuccess) << console.RowText(18) << console.RowText(22);
  EXPECT_TRUE(fs::is_regular_file(user / "KV-SYS" / "FARGO.TBL"));
  EXPECT_TRUE(fs::is_regular_file(user / "KV-SYS" / "INCDIR.TBL"));
  // The library's definition goes to the user's directory, the shipped one
  // is left as it was.
  EXPECT_NE(ReadFile(user / "UNITS" / "gfx.PAS").find("unit 'gfx';"), std::string::npos);
  EXPECT_FALSE(fs::exists(Shipped() / "UNITS" / "gfx.PAS"));
  EXPECT_TRUE(fs::exists("gfx.asm"));

  // Later runs use the directory as it is: no second copy.
  std::ofstream(user / "KV-SYS" / "mark") << "kept";
  EXPECT_EQ(Run(env, {"gfx.pas"}), kExitSuccess);
  EXPECT_EQ(ReadFile(user / "KV-SYS" / "mark"), "kept");
  for (const auto& e : fs::directory_iterator(data)) EXPECT_EQ(e.path().filename(), "kestrovanta");
}

TEST_F(FilesTest, WithoutXdgDataHomeTheUsersDirectoryIsBelowHome) {
  std::ofstream("p.pas") << kProgram;
  EXPECT_EQ(Run(Env({{"HOME", (scratch / "h").string()}}), {"p.pas"}), kExitSuccess);
  EXPECT_TRUE(fs::is_regular_file(scratch / "h/.local/share/kestrovanta/KV-SYS/FARGO.TBL"));
}

TEST_F(FilesTest, NoShippedDirectoryToCopyEndsTheRunWithStatusTwo) {
  std::ofstream("p.pas") << kProgram;
  fs::path data = scratch / "data";
  EXPECT_EQ(Run(Env({{"XDG_DATA_HOME", data.string()}}), {"p.pas"}, scratch / "nowhere"), kExitIoError);
  EXPECT_EQ(console.RowText(22).rfind("error: no compiler directory: no shipped home/ to copy to ", 0), 0u)
      << console.RowText(22);
  EXPECT_FALSE(fs::exists(data));
  EXPECT_FALSE(fs::exists("p.asm"));
  // Nor is the file system root taken for the compiler directory when no
  // variable names a user directory, or when KESTROVA is empty.
  EXPECT_EQ(Run(Env({}), {"p.pas"}), kExitIoError);
  EXPECT_EQ(console.RowText(22), "error: no compiler directory: set KESTROVA (nor XDG_DATA_HOME nor HOME is set)");
  EXPECT_EQ(Run(Env({{"KESTROVA", ""}}), {"p.pas"}), kExitIoError);
  EXPECT_EQ(console.RowText(22), "error: no compiler directory: set KESTROVA (nor XDG_DATA_HOME nor HOME is set)");
}

TEST_F(FilesTest, TheUsageScreenCreatesNoDirectory) {
  fs::path data = scratch / "data";
  EXPECT_EQ(Run(Env({{"XDG_DATA_HOME", data.string()}}), {}), kExitFailure);
  EXPECT_EQ(console.RowText(12), "Calling of Kestrovanta");
  EXPECT_FALSE(fs::exists(data));
}

// Outputs that are the source, or one another, are refused before anything
// is written; the source stays as it was and no output appears.
TEST_F(FilesTest, OutputsThatWouldDestroyTheSourceOrEachOtherAreRefused) {
  fs::path home = OwnHome();
  std::string units = (home / "UNITS").string();
  struct Row {
    const char* what;
    std::string source;      // written with the text below
    const char* text;
    std::string argument;
    std::string message;     // console row 18
    std::vector<std::string> absent;
  } rows[] = {
      {"the holding file", "p.kvp", kProgram, "p.kvp",
       "Output \"p.kvp\" would overwrite the sourcefile", {"p.asm"}},
      {"the assembly file", "s.asm", kProgram, "s.asm",
       "Output \"s.asm\" would overwrite the sourcefile", {"s.kvp"}},
      {"the library definition", units + "/gfx.pas", kLibrary, units + "/gfx.pas",
       "Output \"" + units + "/gfx.pas\" would overwrite the sourcefile", {units + "/gfx.asm"}},
      {"the unit file", units + "/u.kvu", "unit 'u';\ninterface\nimplementation\nend.\n", units + "/u.kvu",
       "Output \"" + units + "/u.kvu\" would overwrite the sourcefile", {}},
  };
  for (const Row& r : rows) {
    std::ofstream(r.source) << r.text;
    EXPECT_EQ(Run(Env({{"KESTROVA", home.string()}}), {r.argument}), kExitFailure) << r.what;
    EXPECT_EQ(console.RowText(18), r.message) << r.what;
    EXPECT_EQ(ReadFile(r.source), r.text) << r.what;
    for (const std::string& f : r.absent) EXPECT_FALSE(fs::exists(f)) << r.what << ": " << f;
  }
}

TEST_F(FilesTest, OutputsThatAreOneFileOrNoRegularFileAreRefused) {
  fs::path home = OwnHome();
  platform::Environment env = Env({{"KESTROVA", home.string()}});
  // The include header a link to the assembly file.
  std::ofstream("gfx.pas") << kLibrary;
  std::ofstream("gfx.asm") << "old";
  fs::create_directories(scratch / "fargo/ASM/INCLUDE");
  fs::create_symlink(fs::absolute("gfx.asm"), scratch / "fargo/ASM/INCLUDE/gfx.H");
  EXPECT_EQ(Run(env, {"gfx.pas"}), kExitFailure);
  EXPECT_EQ(console.RowText(18), "Outputs \"gfx.asm\" and \"" + (scratch / "fargo/ASM/INCLUDE/gfx.H").string() +
                                     "\" are one file");
  EXPECT_EQ(ReadFile("gfx.asm"), "old");
  // An assembly file that is a FIFO would block the run for ever.
  std::ofstream("f.pas") << kProgram;
  ASSERT_EQ(mkfifo("f.asm", 0666), 0);
  EXPECT_EQ(Run(env, {"f.pas"}), kExitFailure);
  EXPECT_EQ(console.RowText(18), "Output \"f.asm\" is no regular file");
  EXPECT_FALSE(fs::exists("f.kvp"));
}

// The holding file is a temporary of kv's own: whatever has the name
// p.kvp is left as it is, never read, and only what kv wrote comes back
// into the assembly file.
TEST_F(FilesTest, TheHoldingFileIsCreatedAfreshAndReadBackAsWritten) {
  fs::path home = OwnHome();
  platform::Environment env = Env({{"KESTROVA", home.string()}});
  struct Row {
    const char* what;
    std::function<void()> make;  // puts something at p.kvp
  } rows[] = {
      {"a FIFO", [] { ASSERT_EQ(mkfifo("p.kvp", 0666), 0); }},
      {"a link to a full device", [] { fs::create_symlink("/dev/full", "p.kvp"); }},
      {"a link to an endless device", [] { fs::create_symlink("/dev/zero", "p.kvp"); }},
      {"an old holding file", [] { std::ofstream("p.kvp") << "  stale line\r\n"; }},
  };
  std::ofstream("p.pas") << kProgram;
  for (const Row& r : rows) {
    fs::remove("p.kvp");
    r.make();
    const fs::file_type before = fs::symlink_status("p.kvp").type();
    EXPECT_EQ(Run(env, {"p.pas"}), kExitSuccess) << r.what << ": " << console.RowText(22);
    std::string code = ReadFile("p.asm");
    EXPECT_NE(code.find("\r\n_show:\r\n"), std::string::npos) << r.what;
    EXPECT_EQ(code.find("stale line"), std::string::npos) << r.what;
    EXPECT_EQ(fs::symlink_status("p.kvp").type(), before) << r.what;
    EXPECT_EQ(Entries("."), (std::vector<std::string>{"p.asm", "p.kvp", "p.pas"})) << r.what;
  }
}

// The holding file is appended in chunks of 64 KB: with routine code of
// many chunks (lines running over the chunks' ends), every routine's
// lines arrive in the assembly file once, in order, each with its CR LF.
TEST_F(FilesTest, AHoldingFileOfManyChunksIsAppendedWhole) {
  fs::path home = OwnHome();
  platform::Environment env = Env({{"KESTROVA", home.string()}});
  std::string program = "program 'p';\nvar g : integer;\n";
  const int routines = 2000;
  for (int i = 0; i < routines; ++i)
    program += "procedure p" + std::to_string(i) + ";\nbegin\n  g := g + " + std::to_string(i + 1000) + ";\nend;\n";
  program += "begin\nend.\n";
  std::ofstream("p.pas") << program;
  ASSERT_EQ(Run(env, {"p.pas"}), kExitSuccess) << console.RowText(22);
  const std::string code = ReadFile("p.asm");
  // The routines differ in their numbers only (each above 8, which the
  // optimizer would add quickly): with the digits left out,
  // the code from one routine's label to the next is the same for all.
  auto shape = [](std::string_view text) {
    std::string out;
    for (char ch : text)
      if (ch < '0' || ch > '9') out += ch;
    return out;
  };
  std::vector<size_t> starts;
  for (int i = 0; i < routines; ++i) {
    const std::string label = "\r\n_p" + std::to_string(i) + ":\r\n";
    const size_t found = code.find(label, starts.empty() ? 0 : starts.back());
    ASSERT_NE(found, std::string::npos) << label;
    EXPECT_EQ(code.find(label, found + 1), std::string::npos) << label << " twice";
    starts.push_back(found);
  }
  EXPECT_GT(starts.back(), size_t(4) << 16) << "the routines' code spans several chunks";
  const std::string first = shape(std::string_view(code).substr(starts[1], starts[2] - starts[1]));
  for (size_t i = 2; i + 1 < starts.size(); ++i)
    ASSERT_EQ(shape(std::string_view(code).substr(starts[i], starts[i + 1] - starts[i])), first)
        << "routine " << i;
  size_t bare = 0;  // a line feed without its carriage return
  for (size_t i = 0; i < code.size(); ++i) bare += code[i] == '\n' && (i == 0 || code[i - 1] != '\r');
  EXPECT_EQ(bare, 0u);
}

// A failed compilation removes what it has written, so that no
// half-written file passes for a finished one.
TEST_F(FilesTest, AFailedCompilationLeavesNoFiles) {
  fs::path home = OwnHome();
  platform::Environment env = Env({{"KESTROVA", home.string()}});
  // An error inside a routine body, while the holding file is current.
  std::ofstream("bad.pas") << "program 'b';\nprocedure p;\nbegin\n  var\n    x : integer;\nend;\nbegin\nend.\n";
  EXPECT_EQ(Run(env, {"bad.pas"}), kExitFailure);
  EXPECT_EQ(console.RowText(20), "VAR isn't allowed here");
  EXPECT_FALSE(fs::exists("bad.asm"));
  EXPECT_FALSE(fs::exists("bad.kvp"));
  // A library: its include header and library definition go too.
  std::ofstream("gfx.pas") << "library gfx;\nprocedure box;\nexport;\nbegin\n  var\n    x : integer;\nend;\nend.\n";
  EXPECT_EQ(Run(env, {"gfx.pas"}), kExitFailure);
  for (const fs::path& f : {fs::path("gfx.asm"), fs::path("gfx.kvp"), scratch / "fargo/ASM/INCLUDE/gfx.H",
                            home / "UNITS/gfx.PAS"})
    EXPECT_FALSE(fs::exists(f)) << f;
  // Nor the directories made for the include header, nor a temporary.
  EXPECT_FALSE(fs::exists(scratch / "fargo/ASM"));
  EXPECT_EQ(Entries("."), (std::vector<std::string>{"bad.pas", "gfx.pas"}));
  // A failed file operation: the include header cannot be created (ASM is
  // a file); the assembly and holding files made before it go.
  fs::create_directories(scratch / "fargo2");
  std::ofstream(scratch / "fargo2/ASM") << "x";
  // The message names the file with one separator between components,
  // though FARGO ends in one and kv's names use a backslash.
  env.Set("FARGO", (scratch / "fargo2").string() + "/");
  std::ofstream("gfx.pas") << kLibrary;
  EXPECT_EQ(Run(env, {"gfx.pas"}), kExitIoError);
  EXPECT_EQ(console.RowText(22), "I/O error: " + (scratch / "fargo2/ASM/INCLUDE/gfx.H").string() + ": Not a directory");
  EXPECT_FALSE(fs::exists("gfx.asm"));
  EXPECT_FALSE(fs::exists("gfx.kvp"));
  // The files of an earlier, finished compilation are not touched by a
  // failed one that never got to write.
  std::ofstream("ok.pas") << kProgram;
  EXPECT_EQ(Run(env, {"ok.pas"}), kExitSuccess);
  std::ofstream("ok.pas") << "program 'ok';\nbegin\n  x := ;\nend.\n";
  EXPECT_EQ(Run(env, {"ok.pas", "-x"}), kExitFailure);
  EXPECT_TRUE(fs::exists("ok.asm"));
}

// Outputs are written under temporary names and renamed into place only
// when the source has compiled: a failure leaves the previous outputs, or
// the files their names lead to, byte for byte as they were.
TEST_F(FilesTest, AFailedCompilationLeavesThePreviousOutputsAsTheyWere) {
  fs::path home = OwnHome();
  platform::Environment env = Env({{"KESTROVA", home.string()}});
  const std::string bad = "program 'e';\nbegin\n  x := ;\nend.\n";
  // The assembly file a link to a file of the user's: a failure leaves the
  // file alone; a success replaces the link by the new assembly file.
  std::ofstream("precious.txt") << "precious";
  fs::create_symlink("precious.txt", "e.asm");
  std::ofstream("e.pas") << bad;
  EXPECT_EQ(Run(env, {"e.pas"}), kExitFailure);
  EXPECT_EQ(ReadFile("precious.txt"), "precious");
  EXPECT_TRUE(fs::is_symlink("e.asm"));
  std::ofstream("e.pas") << kProgram;
  EXPECT_EQ(Run(env, {"e.pas"}), kExitSuccess) << console.RowText(22);
  EXPECT_EQ(ReadFile("precious.txt"), "precious");
  EXPECT_FALSE(fs::is_symlink("e.asm"));
  EXPECT_NE(ReadFile("e.asm").find("_show:"), std::string::npos);

  // A library's three outputs stay as the last good compilation wrote them.
  std::ofstream("gfx.pas") << kLibrary;
  ASSERT_EQ(Run(env, {"gfx.pas"}), kExitSuccess) << console.RowText(22);
  const fs::path outputs[] = {"gfx.asm", scratch / "fargo/ASM/INCLUDE/gfx.H", home / "UNITS/gfx.PAS"};
  std::vector<std::string> good;
  for (const fs::path& f : outputs) good.push_back(ReadFile(f));
  std::ofstream("gfx.pas") << "library gfx;\nprocedure box;\nexport;\nbegin\n  x := ;\nend;\nend.\n";
  EXPECT_EQ(Run(env, {"gfx.pas"}), kExitFailure);
  for (size_t i = 0; i < good.size(); ++i) EXPECT_EQ(ReadFile(outputs[i]), good[i]) << outputs[i];
  EXPECT_EQ(Entries("."), (std::vector<std::string>{"e.asm", "e.pas", "gfx.asm", "gfx.pas", "precious.txt"}));
}

// A directory kv may not write into, holding a p.asm it may: the run
// fails and p.asm keeps its text.  Run as another user than root, who may
// write anywhere.
TEST_F(FilesTest, AnOutputIsNotTruncatedWhenItsDirectoryIsReadOnly) {
  fs::path home = OwnHome();
  fs::create_directories("ro");
  std::ofstream("ro/p.pas") << kProgram;
  std::ofstream("ro/p.asm") << "old code";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0) {
      const uid_t nobody = 65534;
      for (const auto& e : fs::recursive_directory_iterator(scratch))
        if (lchown(e.path().c_str(), nobody, nobody) != 0) _exit(3);
      if (chown(scratch.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(3);
    }
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
    platform::Console con;
    Compiler c(con, Env({{"KESTROVA", home.string()}}));
    _exit(RunKv(c, {"ro/p.pas"}) == kExitIoError ? 0 : 1);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  ASSERT_TRUE(WIFEXITED(ws));
  EXPECT_EQ(WEXITSTATUS(ws), 0);
  EXPECT_EQ(ReadFile("ro/p.asm"), "old code");
  EXPECT_EQ(Entries("ro"), (std::vector<std::string>{"p.asm", "p.pas"}));
}

// Temporaries of kv's kinds whose process has ended are removed by a later
// run; those of a live process, and other files, stay.
TEST_F(FilesTest, StaleTemporariesOfEndedRunsAreRemoved) {
  fs::path home = OwnHome();
  platform::Environment env = Env({{"KESTROVA", home.string()}});
  pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string dead = "." + std::to_string(ended) + ".tmp";
  const std::string live = "." + std::to_string(getppid()) + ".tmp";
  const fs::path units = home / "UNITS";
  struct Row {
    fs::path file;
    bool removed;
  } rows[] = {
      {units / ("u.KVU" + dead), true},   // a killed unit compile
      {units / ("gfx.PAS" + dead), true}, // a killed library compile's definition
      {units / ("u.KVU" + live), false},
      {units / ("notes.txt" + dead), false},
      {units / ("u.KVU.12x.tmp"), false},
      {fs::path("p.asm" + dead), true},
      {fs::path("other.kvp" + dead), true},
      {fs::path("p.asm" + live), false},
  };
  for (const Row& r : rows) std::ofstream(r.file) << "partial";
  std::ofstream("p.pas") << kProgram;
  EXPECT_EQ(Run(env, {"p.pas"}), kExitSuccess) << console.RowText(22);
  for (const Row& r : rows) EXPECT_EQ(fs::exists(r.file), !r.removed) << r.file;
}

// A source that is no file to read is named as such, not as missing.
TEST_F(FilesTest, ASourceThatIsNoRegularFileIsNamedSo) {
  fs::path home = OwnHome();
  platform::Environment env = Env({{"KESTROVA", home.string()}});
  fs::create_directories("d.pas");
  ASSERT_EQ(mkfifo("f.pas", 0666), 0);
  fs::create_symlink("/dev/null", "n.pas");
  fs::create_symlink("nowhere.pas", "g.pas");
  struct Row {
    const char* source;
    const char* row11;
  } rows[] = {
      {"d.pas", "Sourcefile \"d.pas\" is no regular file"},
      {"f.pas", "Sourcefile \"f.pas\" is no regular file"},
      {"n.pas", "Sourcefile \"n.pas\" is no regular file"},
      {"g.pas", "Sourcefile not found"},
      {"nowhere.pas", "Sourcefile not found"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Run(env, {r.source}), kExitFailure) << r.source;
    EXPECT_EQ(console.RowText(11), r.row11) << r.source;
  }
}

// An exception that is not kv's own (here: memory runs out while a huge
// source is read) ends the run the same way: one report line, status 2.
TEST_F(FilesTest, AnyExceptionEndsTheRunWithAOneLineReport) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
  fs::path home = OwnHome();
  {
    std::ofstream big("big.pas");
    big << "program 'big';\n";
    std::string line(1 << 20, ' ');
    for (int i = 0; i < 32; ++i) big << line << "\n";
    big << "begin\nend.\n";
  }
  std::FILE* report = std::tmpfile();
  ASSERT_NE(report, nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Room for what the process has mapped and a little more, far less
    // than the source needs.
    struct rlimit limit;
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (8u << 20);
    setrlimit(RLIMIT_AS, &limit);
    platform::Console con;
    con.SetReportStream(report, false);
    Compiler c(con, Env({{"KESTROVA", home.string()}}));
    int status = RunKv(c, {"big.pas"});
    std::fflush(report);
    _exit(status == kExitIoError && con.RowText(22) == "internal error: std::bad_alloc" ? 0 : 1);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  ASSERT_TRUE(WIFEXITED(ws)) << "kv ended by signal " << WTERMSIG(ws);
  EXPECT_EQ(WEXITSTATUS(ws), 0);
  std::rewind(report);
  char buf[200] = {};
  std::string text(buf, std::fread(buf, 1, sizeof buf - 1, report));
  EXPECT_EQ(text, "kv: internal error: std::bad_alloc\n");
  std::fclose(report);
}

}  // namespace
}  // namespace kv
