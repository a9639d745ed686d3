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
// A library definition the program imports that kv generated from a
// library source names a kv library: kv-run finds its source (NAME.pas
// holding "library", beside the program or along the UNIT: path of the
// compiler directory's INCDIR.TBL, else the source the definition names),
// compiles it with the same option
// string into the scratch directory and links it (libraries.h).  Other
// library definitions (hostio, whose routines the start-up module holds,
// the run-time's own, ROM libraries) name no module.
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

#include <algorithm>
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

#include "libraries.h"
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

std::string ReadText(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file in dir whose name is name without regard to letter case (kv's
// file names are DOS names) and that accept takes; empty when none is.
template <typename Accept>
fs::path FindInDir(const fs::path& dir, const std::string& name, Accept accept) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (Lower(entry.path().filename().string()) == Lower(name) && entry.is_regular_file(ec) &&
        accept(entry.path()))
      return entry.path();
  return {};
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// kv's compiler directory: $KESTROVA, else its directory below the user's
// data directory.
fs::path CompilerDir() {
  if (std::string k = Env("KESTROVA"); !k.empty()) return k;
  if (std::string x = Env("XDG_DATA_HOME"); !x.empty() && x[0] == '/') return fs::path(x) / "kestrovanta";
  if (std::string h = Env("HOME"); !h.empty()) return fs::path(h) / ".local/share/kestrovanta";
  return {};
}

// Where kv looks for units and library definitions: the current directory,
// then the directories of the UNIT: line of the compiler directory's
// INCDIR.TBL (%NAME% replaced by the variable's value, %KESTROVA% by the
// compiler directory, \ read as /).
std::vector<fs::path> UnitDirs() {
  const fs::path compiler = CompilerDir();
  std::vector<fs::path> dirs = {"."};
  std::ifstream in(compiler / "KV-SYS" / "INCDIR.TBL");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("UNIT:", 0) != 0) continue;
    std::string list = line.substr(5);
    for (size_t at = list.find('%'); at != std::string::npos; at = list.find('%', at)) {
      size_t close = list.find('%', at + 1);
      if (close == std::string::npos) break;
      std::string var = list.substr(at + 1, close - at - 1);
      std::string value = Lower(var) == "kestrova" ? compiler.string() : Env(var.c_str());
      list.replace(at, close - at + 1, value);
      at += value.size();
    }
    std::istringstream parts(list);
    std::string dir;
    while (std::getline(parts, dir, ';')) {
      for (char& c : dir)
        if (c == '\\') c = '/';
      size_t a = dir.find_first_not_of(" \t\r"), b = dir.find_last_not_of(" \t\r");
      if (a != std::string::npos) dirs.push_back(dir.substr(a, b - a + 1));
    }
    break;
  }
  return dirs;
}

// A library compiled by kv that the program calls: its generated library
// definition and its source.
struct KvLibrary {
  std::string name;
  fs::path definition, source;
};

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
    const fs::path kv = exeDir / "kv";
    if (!MakeWorkDir()) return kExit.failure;
    // A library compiled here may write a library definition other than
    // the one the program was compiled against (its source changed since
    // kv last compiled it): the program is compiled once more against the
    // new one, so its calls match the library's routines.
    for (int round = 0;; ++round) {
      if (int status = Compile(kv); status != kExit.normal) return status;
      if (int status = TranslateOutput(); status != kExit.normal) return status;
      bool changed = false;
      if (int status = BuildLibraries(kv, changed); status != kExit.normal) return status;
      if (!changed || round == 1) break;
      libraries_.clear();
    }
    return AssembleAndRun(files);
  }

 private:
  // The program's kv output, translated into the scratch directory.
  int TranslateOutput() {
    bool read = false;
    programOutput_ = ReadText(asm_, read);
    kvrun::Translation t = kvrun::TranslateProgram(programOutput_);
    if (!read || !t.sawEnd) {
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
    return kExit.normal;
  }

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

  // The kv libraries that the program's library definitions name, each
  // compiled into a module of the scratch directory (lib.NAME.s); then the
  // libraries those name in turn.  A library definition that kv did not
  // generate (hostio, whose routines the start-up module holds; a ROM
  // library; the run-time's own) names no module.
  // changed: a library's compilation rewrote its library definition.
  int BuildLibraries(const fs::path& kv, bool& changed) {
    std::vector<std::string> pending = kvrun::IncludedLibraries(programOutput_), seen;
    while (!pending.empty()) {
      const std::string name = pending.front();
      pending.erase(pending.begin());
      if (std::find(seen.begin(), seen.end(), Lower(name)) != seen.end()) continue;
      seen.push_back(Lower(name));
      KvLibrary lib;
      if (int status = FindLibrary(name, lib); status != kExit.normal) return status;
      if (lib.source.empty()) continue;
      std::string output;
      bool read = false;
      const std::string before = ReadText(lib.definition, read);
      if (int status = CompileLibrary(kv, lib, output); status != kExit.normal) return status;
      changed = changed || ReadText(lib.definition, read) != before;
      for (const std::string& next : kvrun::IncludedLibraries(output)) pending.push_back(next);
    }
    return kExit.normal;
  }

  // The library definition of name as kv finds it (the first NAME.PAS
  // along its unit path that is no library source) and, when kv generated
  // it, the library's source: NAME.pas holding "library" beside the
  // program or along the unit path, else the one the definition names.
  int FindLibrary(const std::string& name, KvLibrary& lib) {
    lib.name = Lower(name);
    const std::vector<fs::path> unitDirs = UnitDirs();
    auto isLibrarySource = [](const fs::path& p) {
      bool ok = false;
      std::string text = ReadText(p, ok);
      return ok && kvrun::IsLibrarySource(text);
    };
    for (const fs::path& dir : unitDirs) {
      lib.definition = FindInDir(dir, name + ".pas", [&](const fs::path& p) { return !isLibrarySource(p); });
      if (!lib.definition.empty()) break;
    }
    bool ok = false;
    const std::string definition = lib.definition.empty() ? "" : ReadText(lib.definition, ok);
    if (!ok || !kvrun::IsGeneratedLibraryDefinition(definition)) return kExit.normal;
    std::vector<fs::path> sourceDirs;
    auto addDir = [&](const fs::path& dir) {
      std::error_code e1, e2;
      for (const fs::path& known : sourceDirs)
        if (fs::weakly_canonical(known, e1) == fs::weakly_canonical(dir, e2)) return;
      sourceDirs.push_back(dir);
    };
    addDir(source_.has_parent_path() ? source_.parent_path() : fs::path("."));
    for (const fs::path& dir : unitDirs) addDir(dir);
    std::string looked;
    for (const fs::path& dir : sourceDirs) {
      lib.source = FindInDir(dir, name + ".pas", isLibrarySource);
      if (!lib.source.empty()) return kExit.normal;
      looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    // Last, the source that compiled the definition, as it names it.
    const fs::path recorded = kvrun::RecordedLibrarySource(definition);
    std::error_code ec;
    if (!recorded.empty() && fs::is_regular_file(recorded, ec) && isLibrarySource(recorded)) {
      lib.source = recorded;
      return kExit.normal;
    }
    if (!recorded.empty()) looked += ", nor is " + recorded.string() + ", which the definition names";
    Say("the library " + name + " is not found: kv generated its library definition " +
        lib.definition.string() + " from a library source, and no " + lib.name +
        ".pas holding \"library " + lib.name + ";\" is in " + looked);
    return kExit.build;
  }

  // kv compiles the library with the program's options into the scratch
  // directory (its include header too); the module is its code with the
  // header's equates, for GNU as (libraries.h).
  int CompileLibrary(const fs::path& kv, const KvLibrary& lib, std::string& output) {
    const fs::path asmFile = work_ / (lib.name + ".asm"), fargo = work_ / "fargo";
    std::vector<std::string> argv = {kv.string(), "--quiet", "-o", asmFile.string(), lib.source.string()};
    if (!options_.empty()) argv.push_back(options_);
    kvrun::RunOptions opt;
    opt.timeout = std::chrono::minutes(5);
    opt.env = {{"FARGO", fargo.string()}};
    kvrun::RunResult r = kvrun::Run(argv, opt);
    if (!r.started || r.timedOut || r.signaled || r.exitCode == 127) {
      Say("cannot run " + kv.string() + " (" + kvrun::Describe(r) + ")");
      return kExit.failure;
    }
    bool codeOk = false, headerOk = false;
    output = ReadText(asmFile, codeOk);
    const fs::path headerFile =
        FindInDir(fargo / "ASM" / "INCLUDE", lib.name + ".h", [](const fs::path&) { return true; });
    const std::string header = ReadText(headerFile, headerOk);
    if (r.exitCode != 0 || !codeOk || !headerOk) {
      std::fprintf(stderr, "%s", (r.err.empty() ? r.out : r.err).c_str());
      Say("kv failed on the library " + lib.source.string() + " (" + kvrun::Describe(r) + ")");
      return kExit.build;
    }
    std::ofstream module(work_ / ("lib." + lib.name + ".s"), std::ios::binary);
    module << kvrun::ModuleForGnuAs(kvrun::WithLibraryHeader(output, header), lib.name);
    module.close();
    if (!module) {
      Say("cannot write " + (work_ / ("lib." + lib.name + ".s")).string());
      return kExit.failure;
    }
    libraries_.push_back(lib);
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
    std::vector<std::pair<fs::path, std::string>> units = {
        {files.startup, "startup.o"},
        {files.deridu, "deridu.o"},
        {files.ffp, "ffp68343.o"},
        {work_ / "program.s", "program.o"},
    };
    for (const KvLibrary& lib : libraries_)
      units.push_back({work_ / ("lib." + lib.name + ".s"), "lib." + lib.name + ".o"});
    for (const auto& [source, object] : units) {
      std::string msg = kvrun::Assemble(tools.as, source.string(), (work_ / object).string());
      if (!msg.empty()) {
        Say("the assembler failed on " + source.string() + Origin(source) + ":\n" + Indent(msg));
        return kExit.build;
      }
    }
    std::vector<std::string> objects = {"startup.o", "program.o", "deridu.o", "ffp68343.o"};
    for (const KvLibrary& lib : libraries_) objects.push_back("lib." + lib.name + ".o");
    kvrun::RunOptions opt;
    opt.cwd = work_.string();
    kvrun::RunResult link =
        kvrun::Run(kvrun::LinkCommand(tools.ld, "_start", objects, "program.elf"), opt);
    if (!link.started || link.exitCode != 0 || !link.err.empty()) {
      Say("the link failed (" + kvrun::Describe(link) + "):\n" + Indent(link.err));
      return kExit.build;
    }
    kvrun::RunResult r =
        kvrun::RunAttached({tools.qemu, "-cpu", "m68000", (work_ / "program.elf").string()}, "");
    return Verdict(r, tools.qemu);
  }

  // What a scratch source was made from, for the assembler's messages.
  std::string Origin(const fs::path& source) const {
    if (source == work_ / "program.s") return " (translated from " + asm_.string() + ")";
    for (const KvLibrary& lib : libraries_)
      if (source == work_ / ("lib." + lib.name + ".s")) return " (compiled from " + lib.source.string() + ")";
    return "";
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
  std::string programOutput_;  // kv's output of the program
  std::vector<KvLibrary> libraries_;  // the kv libraries linked, in order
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
    "\n"
    "A library compiled by kv (\"library NAME;\", compiled once with kv, which\n"
    "writes its library definition UNITS/NAME.PAS) is linked with the program\n"
    "that uses it: kv-run compiles its source NAME.pas, found beside the\n"
    "program, along the UNIT: path of INCDIR.TBL or where the definition\n"
    "says it was compiled from, with the same option string.  Library\n"
    "definitions that kv did not generate (hostio, ROM libraries) need no\n"
    "module.\n"
    "\n"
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
