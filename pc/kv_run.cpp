// kv-run: compiles a program with kv and runs it on this machine.
//
//   kv-run [--keep] SOURCE [OPTIONSTRING]
//   kv-run --help | -h | --version
//
// kv compiles SOURCE as the kv command would (the same option string, the
// same compiler directory, NAME.asm beside the source); its messages are
// shown only when it fails.  The program is then translated for GNU as
// and assembled for a plain 68000 with the run-time libraries and the
// start-up module, exactly as the execution tests do (pc/lib), in a
// scratch directory that is removed at the end (--keep leaves it and names
// it), and run under qemu-m68k -cpu m68000 with this process's standard
// input, output and error: what the program writes through hostio is its
// output.
//
// Exit status (kExit below): 0 the program ended normally; 1 it could not
// be built (kv, the assembler or the linker failed); 2 kv-run itself
// failed (usage, a missing tool or file, the emulator or the program
// faulted; silently when a broken pipe ended the program, as a reader that
// stops early leaves it); 3 the program ended by a run-time exception,
// reported on standard error as "exception N: NAME".
//
// The files it needs at run time are found from the directory of this
// executable: kv beside it; the run-time libraries and the start-up module
// in ../share/kestrovanta-run (an installation), else in the source tree
// this executable was built from (runtime/).
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "process.h"
#include "toolchain.h"
#include "translate.h"

namespace {
namespace fs = std::filesystem;

struct ExitStatus {
  int normal = 0, build = 1, failure = 2, exception = 3;
};
constexpr ExitStatus kExit;

// The statuses with which the start-up module (runtime/startup.s, run
// without an argument) ends the process besides 0 (normal end) and 1..250
// (the exception code).
constexpr int kStartupUnbalanced = 251;
constexpr int kStartupWriteFailed = 252;
constexpr int kStartupNoEnd = 255;
constexpr int kStartupMaxCode = 250;

// The run-time exceptions of runtime/deridu.s and runtime/ffp68343.s.
struct ExceptionName {
  int code;
  const char* name;
};
constexpr ExceptionName kExceptionNames[] = {
    {1, "integer division by zero"},
    {2, "real division by zero"},
    {3, "function-result stack full"},
    {4, "Pascal stack too large"},
    {5, "try nested too deeply"},
    {6, "Pascal stack overflow"},
    {7, "Pascal stack unbalanced"},
};

const char* NameOfException(int code) {
  for (const ExceptionName& e : kExceptionNames)
    if (e.code == code) return e.name;
  return "unknown exception";
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void Say(const std::string& text) { std::fprintf(stderr, "kv-run: %s\n", text.c_str()); }

std::string Indent(const std::string& text) {
  std::string out, line;
  std::istringstream in(text);
  while (std::getline(in, line)) out += "  " + line + "\n";
  return out;
}

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : self.parent_path();
}

// The files linked with every program run.
struct DataFiles {
  fs::path deridu, ffp, startup;
};

bool FindDataFiles(const fs::path& exeDir, DataFiles& files) {
  const fs::path installed = exeDir / ".." / "share" / "kestrovanta-run";
  if (fs::exists(installed / "startup.s")) {
    files = {installed / "deridu.s", installed / "ffp68343.s", installed / "startup.s"};
    return true;
  }
  const fs::path source = KV_RUN_SOURCE_DIR;
  if (fs::exists(source / "runtime" / "startup.s")) {
    files = {source / "runtime" / "deridu.s", source / "runtime" / "ffp68343.s",
             source / "runtime" / "startup.s"};
    return true;
  }
  return false;
}

// kv's output for SOURCE: NAME.asm beside it, NAME being the file name
// without the extension (kv appends .PAS to a name without one), found
// without regard to letter case as kv may write it.
fs::path AsmOutput(const fs::path& source) {
  std::string name = source.filename().string();
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  const fs::path dir = source.has_parent_path() ? source.parent_path() : fs::path(".");
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (Lower(entry.path().filename().string()) == Lower(name) + ".asm") return entry.path();
  return {};
}

class Runner {
 public:
  Runner(fs::path source, std::string options, bool keep)
      : source_(std::move(source)), options_(std::move(options)), keep_(keep) {}

  ~Runner() {
    if (work_.empty()) return;
    std::error_code ec;
    if (keep_)
      Say("scratch directory " + work_.string());
    else
      fs::remove_all(work_, ec);
  }

  int Run() {
    const fs::path exeDir = ExecutableDir();
    DataFiles files;
    if (!FindDataFiles(exeDir, files)) {
      Say("the run-time libraries and the start-up module are not found (looked in " +
          (exeDir / ".." / "share" / "kestrovanta-run").string() + " and " +
          KV_RUN_SOURCE_DIR + ")");
      return kExit.failure;
    }
    if (int status = Compile(exeDir / "kv"); status != kExit.normal) return status;
    if (!MakeWorkDir()) return kExit.failure;

    std::ifstream in(asm_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    kvrun::Translation t = kvrun::TranslateProgram(text.str());
    if (!t.sawEnd) {
      Say(asm_.string() + " has no END line");
      return kExit.build;
    }
    std::ofstream program(work_ / "program.s", std::ios::binary);
    for (const std::string& l : t.lines) program << l << "\n";
    program.close();
    if (!program) {
      Say("cannot write " + (work_ / "program.s").string());
      return kExit.failure;
    }
    return AssembleAndRun(files);
  }

 private:
  int Compile(const fs::path& kv) {
    std::vector<std::string> argv = {kv.string(), source_.string()};
    if (!options_.empty()) argv.push_back(options_);
    kvrun::RunOptions opt;
    opt.timeout = std::chrono::minutes(5);
    kvrun::RunResult r = kvrun::Run(argv, opt);
    if (!r.started || r.timedOut || r.signaled || r.exitCode == 127) {
      Say("cannot run " + kv.string() + " (" + kvrun::Describe(r) + ")");
      return kExit.failure;
    }
    if (r.exitCode != 0) {
      // kv's error lines (FILE:LINE: error: ...) are on its standard error;
      // its console screen only when it wrote none.
      std::fprintf(stderr, "%s", (r.err.empty() ? r.out : r.err).c_str());
      Say("kv failed (" + kvrun::Describe(r) + ")");
      return kExit.build;
    }
    asm_ = AsmOutput(source_);
    if (asm_.empty()) {
      Say("kv wrote no assembly file for " + source_.string());
      return kExit.build;
    }
    return kExit.normal;
  }

  bool MakeWorkDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kv-run.XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
      Say("cannot create a scratch directory from " + pattern);
      return false;
    }
    work_ = buf.data();
    return true;
  }

  int AssembleAndRun(const DataFiles& files) {
    const kvrun::Toolchain tools;
    const std::pair<fs::path, const char*> units[] = {
        {files.startup, "startup.o"},
        {files.deridu, "deridu.o"},
        {files.ffp, "ffp68343.o"},
        {work_ / "program.s", "program.o"},
    };
    for (const auto& [source, object] : units) {
      std::string msg = kvrun::Assemble(tools.as, source.string(), (work_ / object).string());
      if (!msg.empty()) {
        Say("the assembler failed on " + source.string() +
            (source == work_ / "program.s" ? " (translated from " + asm_.string() + ")" : "") +
            ":\n" + Indent(msg));
        return kExit.build;
      }
    }
    kvrun::RunOptions opt;
    opt.cwd = work_.string();
    kvrun::RunResult link = kvrun::Run(
        kvrun::LinkCommand(tools.ld, "_start", {"startup.o", "program.o", "deridu.o", "ffp68343.o"},
                           "program.elf"),
        opt);
    if (!link.started || link.exitCode != 0 || !link.err.empty()) {
      Say("the link failed (" + kvrun::Describe(link) + "):\n" + Indent(link.err));
      return kExit.build;
    }
    kvrun::RunResult r =
        kvrun::RunAttached({tools.qemu, "-cpu", "m68000", (work_ / "program.elf").string()}, "");
    return Verdict(r, tools.qemu);
  }

  static int Verdict(const kvrun::RunResult& r, const std::string& qemu) {
    if (!r.started || r.exitCode == 127) {
      Say("cannot run " + qemu + " (" + kvrun::Describe(r) + ")");
      return kExit.failure;
    }
    if (r.signaled && r.signal == SIGPIPE) return kExit.failure;  // its reader went away
    if (r.signaled && (r.signal == SIGINT || r.signal == SIGQUIT)) {
      Say("interrupted");
      return kExit.failure;
    }
    if (r.signaled) {
      Say("the program faulted (" + kvrun::Describe(r) + ")");
      return kExit.failure;
    }
    const int code = r.exitCode;
    if (code == 0) return kExit.normal;
    if (code >= 1 && code <= kStartupMaxCode) {
      std::fprintf(stderr, "exception %d: %s\n", code, NameOfException(code));
      return kExit.exception;
    }
    if (code == kStartupNoEnd)
      Say("the program returned without passing __pascal_end_of_program");
    else if (code == kStartupUnbalanced)
      Say("the program returned with a different system stack pointer");
    else if (code == kStartupWriteFailed)
      Say("the program's output could not be written");
    else
      Say("the emulator ended with exit status " + std::to_string(code));
    return kExit.failure;
  }

  fs::path source_, asm_, work_;
  std::string options_;
  bool keep_;
};

constexpr const char* kUsage =
    "usage: kv-run [--keep] SOURCE [OPTIONSTRING]\n"
    "  compiles SOURCE with kv (OPTIONSTRING as for kv, e.g. -! for the TI-89)\n"
    "  and runs it under qemu-m68k -cpu m68000; --keep keeps the scratch files\n";

constexpr const char* kHelp =
    "\n"
    "The program's output through hostio is kv-run's standard output; its\n"
    "standard input is kv-run's.  Exit status: 0 the program ended normally,\n"
    "1 it could not be built, 2 kv-run failed (or the program faulted),\n"
    "3 a run-time exception ended it (\"exception N: NAME\" on standard error).\n"
    "  --keep     keep the scratch directory and name it\n"
    "  -h, --help this text (-h only as the one argument)\n"
    "  --version  the version of kv-run\n";

// --help, -h as the one argument, --version: answered on standard output.
bool AnswerInformation(const std::vector<std::string>& args, int& status) {
  bool help = args.size() == 1 && args[0] == "-h", version = false;
  for (const std::string& a : args) {
    help = help || a == "--help";
    version = version || a == "--version";
  }
  if (!help && !version) return false;
  if (help)
    std::printf("%s%s", kUsage, kHelp);
  else
    std::printf("kv-run (Kestrovanta) %s\n", KV_VERSION);
  status = std::fflush(stdout) == 0 && !std::ferror(stdout) ? kExit.normal : kExit.failure;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (int status = 0; AnswerInformation(args, status)) return status;
  bool keep = false;
  if (!args.empty() && args[0] == "--keep") {
    keep = true;
    args.erase(args.begin());
  }
  if (args.empty() || args.size() > 2 || args[0].empty() ||
      (args.size() == 2 && args[1][0] != '-' && args[1][0] != '/')) {
    std::fputs(kUsage, stderr);
    return kExit.failure;
  }
  return Runner(args[0], args.size() == 2 ? args[1] : "", keep).Run();
}
