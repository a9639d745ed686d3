// kv_compile_check KV HOME FIXTURE.pas
//
// Runs kv on one compile fixture in a fresh working directory and checks its
// output files, console rows, standard error and exit status against the
// fixture's .expect or .err file (format: README.md beside this file).
// Prints every failed check and exits 1 when there is one.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dosfs.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, with no error, which is why the check of
// an expected output file tests for its existence first.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at LF and drops one CR before it, so CR LF and LF files compare equal. A final line
// without a line end still counts, and a text that ends in a line end gives no extra empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Splits at white space only; there is no quoting, so an argument cannot contain a space.
std::vector<std::string> SplitArgs(const std::string& s) {
  std::vector<std::string> args;
  std::istringstream in(s);
  std::string a;
  while (in >> a) args.push_back(a);
  return args;
}

// The arguments with kv's option letter 0 (no optimizer): added to the
// option string (the second argument that is no long option: "-!" becomes
// "-!0"), or given as "-0" after the source when there is none.  Without a
// source (kv's usage or help) the arguments stay as they are.
std::vector<std::string> WithoutOptimizer(std::vector<std::string> args) {
  size_t source = args.size();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-o" || a == "--output") {
      ++i;  // its value
    } else if (a.rfind("--", 0) == 0 || (a == "-h" && args.size() == 1)) {
      // a long option, or -h as the one argument
    } else if (source == args.size()) {
      source = i;
    } else {
      if (a[0] == '-' || a[0] == '/') args[i] += "0";
      return args;
    }
  }
  if (source < args.size()) args.insert(args.begin() + long(source) + 1, "-0");
  return args;
}

struct Result {
  int status = -1;
  std::string out, err;
};

// kv runs with the fixture's compiler and Fargo directories, and with
// XDG_DATA_HOME and HOME in the scratch directory, so that no test reaches
// the user's own data directory; `unset` names variables to leave unset.
Result Run(const std::string& kv, const std::vector<std::string>& args, const fs::path& cwd,
           const fs::path& home, const fs::path& fargo, const std::vector<std::string>& unset) {
  // The captured streams go beside the working directory, not into it, so a fixture that looks at
  // its own directory does not find them there.
  fs::path outFile = cwd.parent_path() / "stdout.txt", errFile = cwd.parent_path() / "stderr.txt";
  fs::path data = cwd.parent_path() / "data", userHome = cwd.parent_path() / "user";
  pid_t pid = fork();
  if (pid == 0) {
    // Status 127 marks a child that failed before or at the exec. The child leaves by _exit, so it
    // neither runs the parent's exit handlers nor flushes stdio buffers copied by the fork.
    if (chdir(cwd.c_str()) != 0) _exit(127);
    setenv("KESTROVA", home.c_str(), 1);
    setenv("FARGO", fargo.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("HOME", userHome.c_str(), 1);
    // Comes after the setenv calls so that a fixture can also remove one of the variables set just
    // above.
    for (const std::string& name : unset) unsetenv(name.c_str());
    if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kv.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(kv.c_str(), argv.data());
    _exit(127);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  Result r;
  // A death by signal becomes 128 plus the signal number, as shells report it: signal 11 gives
  // 139. The output files are read only after the wait, when the child has finished writing them.
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  r.out = ReadFile(outFile);
  r.err = ReadFile(errFile);
  return r;
}

// Collects failures instead of stopping at the first, so one run reports everything that differs.
struct Checker {
  fs::path work;
  Result result;
  std::vector<std::string> consoleRows;
  int failures = 0;

  void Fail(const std::string& what) {
    std::cout << "FAIL: " << what << "\n";
    ++failures;
  }

  // Host path of a file named as the fixture names it (DOS lookup).
  fs::path Resolve(const std::string& name) {
    // The lookup of a relative name depends on the process's current directory, so that is
    // switched to the working directory for the call and then put back. A relative answer is made
    // absolute, since it is used after the switch back.
    std::string cwd = fs::current_path();
    fs::current_path(work);
    std::string p = platform::HostPath(name);
    fs::current_path(cwd);
    return fs::path(p).is_absolute() ? fs::path(p) : work / p;
  }

  // Looks for the wanted lines as a subsequence: other lines may stand between them, but each
  // search starts after the previous match. With lines a, b, c and wanted a, c, b, the last is
  // reported as out of order. A wanted line given twice needs two matches; with one, the second is
  // also called out of order.
  void InOrder(const std::string& label, const std::vector<std::string>& have,
               const std::vector<std::string>& want) {
    size_t at = 0;
    for (const std::string& w : want) {
      size_t i = at;
      while (i < have.size() && have[i] != w) ++i;
      if (i == have.size()) {
        bool anywhere = false;
        for (const std::string& h : have) anywhere |= h == w;
        Fail(label + ": line " + (anywhere ? "out of order" : "missing") + ": \"" + w + "\"");
        // A line not found leaves the search position alone, so the lines after it are still
        // checked properly.
        continue;
      }
      at = i + 1;
    }
  }

  // Takes "ROW: text", where rows count from 1 and are the lines of standard output. Text without
  // a colon or a leading number gives row 0 and is rejected, and so is an empty line in a console
  // section.
  void Console(const std::string& check) {
    size_t colon = check.find(':');
    int row = colon == std::string::npos ? 0 : std::atoi(check.substr(0, colon).c_str());
    if (row < 1 || row > 25) {
      Fail("bad console check \"" + check + "\"");
      return;
    }
    std::string want = check.substr(colon + 1);
    // Only one space after the colon is a separator; further ones belong to the wanted text. A row
    // beyond the output counts as empty, so "7:" checks that row 7 is blank or absent.
    if (!want.empty() && want[0] == ' ') want.erase(0, 1);
    std::string have = size_t(row) <= consoleRows.size() ? consoleRows[size_t(row - 1)] : "";
    if (TrimRight(have) != TrimRight(want))
      Fail("console row " + std::to_string(row) + ": want \"" + want + "\", have \"" + have + "\"");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kv_compile_check KV HOME FIXTURE.pas\n";
    return 2;
  }
  std::string kv = fs::absolute(argv[1]);
  fs::path home = fs::absolute(argv[2]), fixture = fs::absolute(argv[3]);
  std::string stem = fixture.stem();
  fs::path dir = fixture.parent_path();
  bool errMode = fs::exists(dir / (stem + ".err"));
  fs::path checkFile = dir / (stem + (errMode ? ".err" : ".expect"));

  char tmpl[] = "/tmp/kvtest-XXXXXX";
  if (!mkdtemp(tmpl)) return 2;
  fs::path tmp = tmpl, work = tmp / "work", tmpHome = tmp / "home", fargo = tmp / "fargo";
  fs::create_directories(work);
  fs::create_directories(fargo);
  fs::copy(home, tmpHome, fs::copy_options::recursive);
  if (fs::is_directory(dir / (stem + ".home")))
    fs::copy(dir / (stem + ".home"), tmpHome,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy_file(fixture, work / fixture.filename());
  if (fs::is_directory(dir / (stem + ".files")))
    fs::copy(dir / (stem + ".files"), work, fs::copy_options::recursive);

  // "{ args: ... }", "{ unset: ... }" and "{ optimize }" lines of the fixture.
  std::vector<std::string> args{fixture.filename()}, unset;
  bool optimize = false;
  for (const std::string& line : Lines(ReadFile(fixture))) {
    for (auto [key, list] : {std::pair{"{ args:", &args}, std::pair{"{ unset:", &unset}}) {
      size_t p = line.find(key), len = std::string(key).size();
      if (p == std::string::npos) continue;
      size_t close = line.find('}', p);
      *list = SplitArgs(line.substr(p + len, close == std::string::npos ? std::string::npos : close - p - len));
    }
    optimize |= line.find("{ optimize }") != std::string::npos;
  }
  // An .expect pins the code generators' own lines: kv runs without its
  // optimizer unless the fixture asks for it.  An .err checks console rows
  // and runs as a user's compile does.
  if (!errMode && !optimize) args = WithoutOptimizer(args);

  Checker ck;
  ck.work = work;
  ck.result = Run(kv, args, work, tmpHome, fargo, unset);
  ck.consoleRows = Lines(ck.result.out);

  int wantExit = errMode ? 1 : 0;
  enum { kFile, kConsole, kStderr, kStderrExactly } mode = errMode ? kConsole : kFile;
  std::string file = stem + ".asm";
  std::vector<std::string> want;
  // NAME.asm, where an .expect starts, is checked only when lines for it
  // come before the first "==" line.
  bool implicitFile = !errMode;
  auto flush = [&]() {
    if (mode == kFile && implicitFile && want.empty()) {
      // nothing to check
    } else if (mode == kFile) {
      fs::path p = ck.Resolve(file);
      if (!fs::exists(p))
        ck.Fail("file " + file + " was not written");
      else
        ck.InOrder(file, Lines(ReadFile(p)), want);
    } else if (mode == kStderr) {
      ck.InOrder("stderr", Lines(ck.result.err), want);
    } else if (mode == kStderrExactly && Lines(ck.result.err) != want) {
      ck.Fail("stderr: not exactly the " + std::to_string(want.size()) + " lines wanted");
    }
    want.clear();
  };
  for (std::string line : Lines(ReadFile(checkFile))) {
    for (size_t at = line.find("%HOME%"); at != std::string::npos; at = line.find("%HOME%"))
      line.replace(at, 6, tmpHome.string());
    for (size_t at = line.find("%SHIPPED%"); at != std::string::npos; at = line.find("%SHIPPED%"))
      line.replace(at, 9, home.string());
    if (line.rfind("== ", 0) == 0) {
      flush();
      implicitFile = false;
      std::istringstream in(line.substr(3));
      std::string word, arg;
      in >> word;
      std::getline(in, arg);
      if (!arg.empty() && arg[0] == ' ') arg.erase(0, 1);
      if (word == "file") mode = kFile, file = arg;
      else if (word == "console") mode = kConsole;
      else if (word == "stderr") mode = arg == "exactly" ? kStderrExactly : kStderr;
      else if (word == "exit") wantExit = std::atoi(arg.c_str());
      else if (word == "nofile") {
        if (fs::exists(ck.Resolve(arg))) ck.Fail("file " + arg + " exists");
      } else if (word == "times") {
        // "== times N TEXT": TEXT is a line of the current file N times.
        size_t blank = arg.find(' ');
        const std::string text = blank == std::string::npos ? "" : arg.substr(blank + 1);
        const long times = std::atol(arg.substr(0, blank).c_str());
        const std::vector<std::string> have = Lines(ReadFile(ck.Resolve(file)));
        const long found = std::count(have.begin(), have.end(), text);
        if (found != times)
          ck.Fail(file + ": line \"" + text + "\" found " + std::to_string(found) + " times, want " +
                  std::to_string(times));
      } else ck.Fail("unknown check \"" + line + "\"");
      continue;
    }
    if (line.rfind("!! ", 0) == 0) {
      fs::path p = ck.Resolve(file);
      for (const std::string& have : Lines(ReadFile(p)))
        if (have == line.substr(3)) ck.Fail(file + ": unwanted line \"" + line.substr(3) + "\"");
      continue;
    }
    if (mode == kConsole)
      ck.Console(line);
    else
      want.push_back(line);
  }
  flush();
  if (ck.result.status != wantExit)
    ck.Fail("exit status " + std::to_string(ck.result.status) + ", want " + std::to_string(wantExit));

  if (ck.failures) {
    std::cout << "--- console ---\n" << ck.result.out << "--- stderr ---\n" << ck.result.err;
    std::cout << "--- kept in " << tmp.string() << "\n";
    return 1;
  }
  fs::remove_all(tmp);
  return 0;
}
