// The pipeline of one execution test (see check.h).
#include "check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "libraries.h"
#include "process.h"
#include "reach.h"
#include "symbols.h"
#include "toolchain.h"
#include "translate.h"

namespace kvexec {
namespace fs = std::filesystem;
using namespace kvrun;  // the shipped pieces: translation, tools, assembler and linker

namespace {

// Tool applies this limit when the caller set none; Execute sets its own from the test plan.
constexpr std::chrono::seconds kToolTimeout{60};

// ok tells whether the file could be opened, so an empty file gives an empty string with ok true.
std::string ReadFile(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string Lower(std::string s) {
  // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
  // behaviour is undefined.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads four bytes as a big-endian number, the byte order of the 68000: 00 00 01 02 gives 258. The
// caller must make sure that s holds at least at + 4 bytes.
uint32_t Long(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::string Indent(const std::string& text) {
  std::string out, line;
  std::istringstream in(text);
  while (std::getline(in, line)) out += "    " + line + "\n";
  return out;
}

// Where the start-up module's report begins in the program's standard
// output: the first "KVX1" whose length field makes the report end with the
// output (what a program writes through hostio comes before it); npos when
// there is none.
size_t ReportStart(const std::string& out) {
  // The report is a 20-byte header followed by the data, whose length stands at offset 16. With
  // 130 bytes of output and a marker at 10, the length must be 130 - 10 - 20 = 100. The size test
  // comes first, since otherwise Long could read past the end and the unsigned subtraction wrap
  // round. A marker that does not fit is passed over and the search goes on one byte later.
  for (size_t at = out.find("KVX1"); at != std::string::npos; at = out.find("KVX1", at + 1))
    if (out.size() - at >= 20 && out.size() - at - 20 == Long(out, at + 16)) return at;
  return std::string::npos;
}

// The last line of kv's output that is not empty: " END" for a complete
// program (the compiler writes it last, after the data section).
bool EndsWithEnd(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line)) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // Blank lines leave last as it was, and case and surrounding blanks do not matter. A line such
    // as "end start" is not accepted, because the whole trimmed line must be "end".
    size_t a = line.find_first_not_of(" \t");
    if (a != std::string::npos) last = Lower(line.substr(a));
  }
  return last == "end";
}

// Carries one test through its steps. The steps pass data on through files in work_ and through
// plan_ and rep_, so they depend on the order in Run. Fail only records a finding; whether the
// pipeline stops is decided by the caller.
class Checker {
 public:
  Checker(const CheckConfig& c, const std::string& test) : cfg_(c), test_(test) {}

  // A step whose result the next one needs ends the run when it fails. The checks for odd
  // addresses and far reaches only add findings, so one run can report these together with wrong
  // values.
  CheckReport Run() {
    // The directory is named after the test file without its extension, so tests with the same
    // stem use the same directory and the later one clears it. The path is set before anything can
    // fail, because the report shows it in any case.
    rep_.workDir = (fs::path(cfg_.workRoot) / test_.stem()).string();
    work_ = rep_.workDir;
    std::error_code ec;
    // Leftovers must go first: Compile searches this directory for the .asm file and could take an
    // old one for the new result.
    fs::remove_all(work_, ec);
    fs::create_directories(work_, ec);
    if (ec) return Finish(FaultKind::Setup, "cannot create " + work_.string());

    bool ok = false;
    source_ = ReadFile(test_, ok);
    if (!ok) return Finish(FaultKind::Setup, "cannot read " + test_.string());
    std::vector<std::string> errors;
    plan_ = ParsePlan(source_, errors);
    // All plan errors are recorded before the run ends, so a faulty test file can be corrected in
    // one go.
    for (const std::string& e : errors) Fail(FaultKind::Setup, test_.filename().string() + " " + e);
    if (!errors.empty()) return Finish();

    std::string program;
    if (Lower(test_.extension().string()) == ".pas") {
      if (!Compile(program)) return Finish();
    } else {
      // A test with any other extension is taken as assembler text already and joins the path of
      // kv's output at the translation.
      program = source_;
    }
    Translation t = TranslateProgram(program);
    if (!t.sawEnd) Fail(FaultKind::Compile, "the program has no END line");
    std::string text;
    for (const std::string& l : t.lines) text += l + "\n";
    WriteFile(work_ / "program.s", text);
    if (!PrepareModules()) return Finish();

    if (!AssembleAll()) return Finish();
    if (!Link()) return Finish();
    // Built from the symbols of the program's own object and those of the linked file, so this has
    // to wait until Link has succeeded.
    ProgramSymbols syms(Nm(work_ / "program.o"), Nm(work_ / "program.elf"));
    for (const OddFinding& odd : FindOddAccesses(t.lines, syms)) Fail(odd.kind, odd.message);
    bool listed = false;
    const std::string listing = ReadFile(work_ / "program.lst", listed);
    // The listing is written by the assembler, before the link has placed anything. The object's
    // table is therefore given for both arguments here, unlike syms above.
    const NmTable object = Nm(work_ / "program.o");
    for (const OddFinding& far : FindFarReaches(listing, ProgramSymbols(object, object)))
      Fail(far.kind, far.message);
    // The 68000 faults on word and long accesses at odd addresses, so an odd base would shift
    // otherwise even offsets onto odd addresses. A program without this symbol gives no finding.
    if (auto comment = syms.Address("_comment"); comment && (*comment & 1))
      Fail(FaultKind::OddAccess, "_comment, the base of the global data (a4), lies at an odd address");
    // Stands before the link-only return so that the expected variables of such a test are looked
    // up too.
    CheckExpectationSymbols(syms);
    if (plan_.linkOnly) {
      rep_.notes.push_back("link-only: not run");
      return Finish();
    }
    Execute(syms);
    return Finish();
  }

 private:
  // Filled by Compile through CompileLibrary and read by PrepareModules, under the module name
  // exactly as the plan gives it.
  std::map<std::string, std::string> libraryCode_;  // kv's code of each library module

  void Fail(FaultKind k, const std::string& message) { rep_.failures.push_back({k, message}); }

  CheckReport Finish(FaultKind k, const std::string& message) {
    Fail(k, message);
    return Finish();
  }

  // Sets the verdict, so the ways out of Run all lead through here. With mustFail the sense is
  // reversed: one failure of the wanted kind passes the test even if other kinds were found as
  // well, and a run without failures does not pass. The failures stay in the report of a passed
  // test.
  CheckReport Finish() {
    if (plan_.mustFail) {
      rep_.passed = std::any_of(rep_.failures.begin(), rep_.failures.end(),
                                [&](const Failure& f) { return f.kind == *plan_.mustFail; });
      rep_.notes.push_back(std::string("this test must find a fault of kind ") +
                           FaultName(*plan_.mustFail));
    } else {
      rep_.passed = rep_.failures.empty();
    }
    return rep_;
  }

  // Runs a command in the work directory unless opt names another. A timeout equal to the default
  // of RunOptions counts as not set and becomes kToolTimeout. The command is noted before it runs,
  // so the report shows it even when it cannot be started.
  RunResult Tool(const std::vector<std::string>& argv, RunOptions opt = {}) {
    if (opt.cwd.empty()) opt.cwd = work_.string();
    if (opt.timeout == RunOptions{}.timeout) opt.timeout = kToolTimeout;
    rep_.notes.push_back("$ " + CommandText(argv));
    return kvrun::Run(argv, opt);
  }

  // Sets up the compiler directory and the sources, compiles the library modules, then the
  // program, and leaves the text of the .asm file in program. On false the reason has already been
  // recorded.
  bool Compile(std::string& program) {
    if (cfg_.kv.empty() || cfg_.home.empty()) {
      Fail(FaultKind::Setup, "a .pas test needs --kv and --home");
      return false;
    }
    std::error_code ec;
    fs::copy(cfg_.home, work_ / "home", fs::copy_options::recursive, ec);
    fs::create_directories(work_ / "fargo", ec);
    const std::string name = Lower(test_.stem().string()) + ".pas";
    fs::copy_file(test_, work_ / name, ec);
    for (const std::string& unit : plan_.units)
      if (!ec) fs::copy_file(test_.parent_path() / "units" / unit, work_ / unit, ec);
    if (ec) {
      Fail(FaultKind::Setup, "cannot prepare " + work_.string() + ": " + ec.message());
      return false;
    }
    // The libraries first: the program imports their library definitions.
    for (const std::string& module : plan_.modules)
      if (Lower(fs::path(module).extension().string()) == ".pas" &&
          !CompileLibrary(module, libraryCode_[module]))
        return false;
    std::vector<std::string> argv = {cfg_.kv, name};
    // The argument is added only when there are letters, since an empty string would still reach
    // kv as an argument.
    if (const std::string options = KvOptionString(plan_.options, cfg_.kvOptions); !options.empty())
      argv.push_back(options);
    RunOptions opt;
    // Both variables point into the work directory. CompileLibrary uses the same two paths, which
    // is how the program finds the library definitions written there.
    opt.env = {{"KESTROVA", (work_ / "home").string()}, {"FARGO", (work_ / "fargo").string()}};
    RunResult r = Tool(argv, opt);
    fs::path asmFile;
    // The comparison ignores case, so for a test Foo.pas, copied as foo.pas, both foo.asm and
    // FOO.ASM are found.
    for (const auto& entry : fs::directory_iterator(work_))
      if (Lower(entry.path().filename().string()) == Lower(test_.stem().string()) + ".asm")
        asmFile = entry.path();
    bool ok = false;
    if (!asmFile.empty()) program = ReadFile(asmFile, ok);
    // A zero exit status is not enough: the file must exist and end with END, which catches output
    // that was cut short.
    if (!r.started || r.exitCode != 0 || !ok || !EndsWithEnd(program)) {
      Fail(FaultKind::Compile, "kv did not produce a complete program (" + Describe(r) +
                                   (ok ? ", the .asm does not end with END" : ", no .asm") +
                                   "); its output:\n" + Indent(r.out + r.err));
      return false;
    }
    return true;
  }

  // Each module: translated like kv's output, and every label of the form
  // LIB::ROUTINE (LIB__ROUTINE once translated) exported, so the program's
  // library calls reach it (libraries.h).
  bool PrepareModules() {
    for (const std::string& module : plan_.modules) {
      bool ok = false;
      std::string source;
      const bool library = Lower(fs::path(module).extension().string()) == ".pas";
      // The code was stored by CompileLibrary, so Compile has to run before this; other modules
      // are read from the units directory beside the test.
      if (library) {
        source = libraryCode_[module];
        ok = true;
      } else {
        source = ReadFile(test_.parent_path() / "units" / module, ok);
      }
      if (!ok) {
        Fail(FaultKind::Setup, "cannot read the module " + module);
        return false;
      }
      WriteFile(work_ / (module + ".s"),
                ModuleForGnuAs(source, library ? fs::path(module).stem().string() : ""));
    }
    return true;
  }

  // A library module NAME.pas: compiled by kv in the directory libs/ (a
  // library's source beside the program would be found as the source of
  // its library definition); the definition goes to the compiler
  // directory, where the program finds it.  The module is the library's
  // code, then the equates LIB::ROUTINE of its include header.
  bool CompileLibrary(const std::string& module, std::string& code) {
    std::error_code ec;
    fs::create_directories(work_ / "libs", ec);
    // A failed copy is not reported at once: kv still runs, and ec is examined together with its
    // result below.
    fs::copy_file(test_.parent_path() / "units" / module, work_ / "libs" / module, ec);
    std::vector<std::string> argv = {cfg_.kv, "libs/" + module};
    if (const std::string options = KvOptionString(plan_.options, cfg_.kvOptions); !options.empty())
      argv.push_back(options);
    RunOptions opt;
    opt.env = {{"KESTROVA", (work_ / "home").string()}, {"FARGO", (work_ / "fargo").string()}};
    RunResult r = Tool(argv, opt);
    const std::string stem = fs::path(module).stem().string();
    bool ok = false, headerOk = false;
    code = ReadFile(work_ / "libs" / (stem + ".asm"), ok);
    std::string header = ReadFile(work_ / "fargo" / "ASM" / "INCLUDE" / (stem + ".H"), headerOk);
    // Both files are needed: the .asm holds the code and the .H file the equates that
    // WithLibraryHeader joins to it.
    if (ec || !r.started || r.exitCode != 0 || !ok || !headerOk) {
      Fail(FaultKind::Compile, "kv did not compile the library " + module + " (" + Describe(r) +
                                   "); its output:\n" + Indent(r.out + r.err));
      return false;
    }
    // code refers to the entry in libraryCode_, so this assignment is what PrepareModules later
    // reads.
    code = WithLibraryHeader(code, header);
    return true;
  }

  // Goes on after a unit fails, so that the messages of all units appear in one report, and
  // returns false if any failed.
  bool AssembleAll() {
    struct Unit { fs::path source; std::string object; };
    std::vector<Unit> units = {
        {fs::path(cfg_.startup), "startup.o"},
        {fs::path(cfg_.runtimeDir) / "deridu.s", "deridu.o"},
        {fs::path(cfg_.runtimeDir) / "ffp68343.s", "ffp68343.o"},
        {work_ / "program.s", "program.o"},
    };
    for (const std::string& module : plan_.modules) units.push_back({work_ / (module + ".s"), module + ".o"});
    bool ok = true;
    for (const Unit& u : units) {
      if (plan_.linkOnly && u.object == "startup.o") continue;  // it calls _main
      // Only the program gets a listing, which Run reads afterwards to look for far reaches.
      const bool program = u.object == "program.o";
      std::string msg = Assemble(cfg_.as, u.source.string(), (work_ / u.object).string(),
                                 program ? (work_ / "program.lst").string() : "");
      // Assemble does not go through Tool, so this note is put together by hand; it must be kept
      // in step with the options Assemble really uses.
      rep_.notes.push_back("$ " + cfg_.as + " -m68000 --mri -o " + u.object + " " +
                           u.source.string());
      // Success is an empty message, so any text that Assemble returns fails the unit.
      if (!msg.empty()) {
        Fail(FaultKind::Assemble, u.source.string() + ":\n" + Indent(msg));
        ok = false;
      }
    }
    return ok;
  }

  // A link-only test is linked without the start-up module (so at address
  // 0): the link still finds every symbol the code names and the run-time
  // libraries do not define.
  bool Link() {
    std::vector<std::string> objects;
    if (!plan_.linkOnly) objects.push_back("startup.o");
    for (const char* object : {"program.o", "deridu.o", "ffp68343.o"}) objects.push_back(object);
    for (const std::string& module : plan_.modules) objects.push_back(module + ".o");
    RunResult r = Tool(LinkCommand(cfg_.ld, plan_.linkOnly ? "0" : "_start", objects, "program.elf"));
    // Anything on standard error fails the link, so a linker warning counts as much as an error
    // status.
    if (!r.started || r.exitCode != 0 || !r.err.empty()) {
      Fail(FaultKind::Link, "the link failed (" + Describe(r) + "):\n" + Indent(r.err));
      return false;
    }
    return true;
  }

  // Passes only the file name, because Tool runs in the work directory; file must therefore lie
  // there. A failure is recorded, but the output is still parsed and the caller carries on.
  NmTable Nm(const fs::path& file) {
    RunResult r = Tool({cfg_.nm, file.filename().string()});
    if (r.exitCode != 0)
      Fail(FaultKind::Setup, "nm failed on " + file.string() + " (" + Describe(r) + "): " + r.err);
    return ParseNm(r.out);
  }

  // Reports a missing variable once, here; Execute later skips it without a word.
  void CheckExpectationSymbols(const ProgramSymbols& syms) {
    for (const Expected& e : plan_.expects) {
      auto a = syms.Address(e.variable);
      if (!syms.InProgram(e.variable) || !a) {
        Fail(FaultKind::Value, "the program has no variable " + e.variable);
        continue;
      }
      unsigned size = InfoOf(e.type).size;
      // Byte-sized variables may lie anywhere; from two bytes up, an odd address would make a word
      // access fault.
      if (size >= 2 && (*a & 1))
        Fail(FaultKind::OddAccess, "the " + std::string(InfoOf(e.type).name) + " variable " +
                                       e.variable + " lies at an odd address");
    }
  }

  // Runs the program in the emulator and judges the outcome from the coarse to the fine: plugin,
  // timeout, fault, complete report, end code, stack, and last the values. The early returns
  // matter, because the later steps read a report that must be there in full.
  void Execute(const ProgramSymbols& syms) {
    RunOptions opt;
    opt.timeout = std::chrono::seconds(plan_.timeoutSeconds);
    std::vector<std::string> argv = {cfg_.qemu, "-cpu", "m68000"};
    if (!cfg_.plugin.empty()) argv.insert(argv.end(), {"-plugin", cfg_.plugin});
    argv.push_back("program.elf");
    argv.push_back("report");  // the start-up module then reports to us
    RunResult r = Tool(argv, opt);
    // Tested first, since a plugin that does not load would otherwise be reported as a fault of
    // the program.
    if (!cfg_.plugin.empty() && r.err.find("Could not load plugin") != std::string::npos) {
      Fail(FaultKind::Setup, "qemu cannot load the alignment plugin " + cfg_.plugin +
                                 " (set KV_QEMU_PLUGIN_API to the plugin interface version of "
                                 "this qemu):\n" + Indent(r.err));
      return;
    }
    // Comes before the timeout and fault returns, so that odd accesses seen up to that point are
    // still reported.
    RuntimeOddAccesses(r.err, syms);
    if (r.timedOut) {
      Fail(FaultKind::Timeout, "the program ran longer than " +
                                   std::to_string(plan_.timeoutSeconds) + " s");
      return;
    }
    if (!r.started || r.signaled || r.exitCode != 0 || r.out.find("KVX1") == std::string::npos) {
      Fail(FaultKind::Fault, "the emulator reported a fault (" + Describe(r) + ")" +
                                 (r.err.empty() ? "" : ":\n" + Indent(r.err)));
      return;
    }
    const size_t at = ReportStart(r.out);
    if (at == std::string::npos) {
      Fail(FaultKind::Fault, "the data dump is incomplete");
      return;
    }
    if (at > 0)
      rep_.notes.push_back("the program wrote " + std::to_string(at) +
                           " bytes to standard output before the report");
    const std::string out = r.out.substr(at);
    // Header offsets: 4 end code, 8 stack flag (1 when balanced), 12 address of the data area, 16
    // its length; the data follow at 20.
    const uint32_t code = Long(out, 4), start = Long(out, 12), length = Long(out, 16);
    const bool balanced = Long(out, 8) == 1;
    // Must be tested before the other codes, or this marker would be reported as exception
    // 4294967295.
    if (code == 0xffffffff) {
      Fail(FaultKind::Fault, "the program returned without passing __pascal_end_of_program");
    } else if (plan_.expectNormalEnd && code != 0) {
      Fail(FaultKind::Status, "the program ended by run-time exception " + std::to_string(code));
    } else if (!plan_.expectNormalEnd && code != plan_.exceptionCode) {
      Fail(FaultKind::Status, "the program was to end by exception " +
                                  std::to_string(plan_.exceptionCode) + ", it ended " +
                                  (code ? "by exception " + std::to_string(code) : "normally"));
    }
    if (!balanced) Fail(FaultKind::Stack, "the system stack pointer after _main differs");
    rep_.notes.push_back("the program ended with code " + std::to_string(code));
    // Points into out, which must stay alive and unchanged until the loop below is done.
    const auto* data = reinterpret_cast<const unsigned char*>(out.data() + 20);
    for (const Expected& e : plan_.expects) {
      auto a = syms.Address(e.variable);
      if (!a || !syms.InProgram(e.variable)) continue;
      // The end is exclusive: with start $8000 and length $100, $80FF is inside and $8100 is not.
      if (*a < start || *a >= start + length) {
        Fail(FaultKind::Value, e.variable + " lies outside the data area");
        continue;
      }
      // Turns the address into an offset in the dump: with the same area, a variable at $8010
      // gives 16, and CompareValue is told that 240 bytes remain. An empty result means that the
      // value matches.
      const size_t off = *a - start;
      std::string found = CompareValue(e, data + off, length - off);
      if (!found.empty())
        Fail(FaultKind::Value, "line " + std::to_string(e.line) + ": " + e.variable + " is " +
                                   found + ", expected " + e.valueText);
    }
  }

  // The plugin's lines "kv-odd-access: ... by the instruction at $ADDR",
  // with the instruction's place named by the nearest symbol.
  void RuntimeOddAccesses(const std::string& err, const ProgramSymbols& syms) {
    static const std::string kTag = "kv-odd-access: ";
    static const std::string kAt = "by the instruction at $";
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
      // Standard error may carry other text as well; only lines that begin with the tag are taken.
      if (line.compare(0, kTag.size(), kTag) != 0) continue;
      std::string text = line.substr(kTag.size());
      size_t at = text.find(kAt);
      if (at == std::string::npos) {  // the count at the end
        rep_.notes.push_back(text);
        continue;
      }
      // Reads the digits after the $ as hexadecimal, so $1a2c gives 6700, and stops at the first
      // character that is no such digit.
      uint32_t pc = static_cast<uint32_t>(std::stoul(text.substr(at + kAt.size()), nullptr, 16));
      Fail(FaultKind::OddRuntime, "at run time: " + text + " (" + syms.Describe(pc) + ")");
    }
  }

  // A reference, not a copy: the configuration must outlive the Checker, which holds in RunCheck
  // because the object lives only for that call.
  const CheckConfig& cfg_;
  fs::path test_, work_;
  std::string source_;
  TestPlan plan_;
  CheckReport rep_;
};

}  // namespace

// Joins both sets of letters into one argument and drops the sign of extra: "-a" and "-0" give
// "-a0", an empty own and "0" give "-0". When extra has no letters, own comes back unchanged,
// possibly empty.
std::string KvOptionString(const std::string& own, const std::string& extra) {
  const std::string letters = !extra.empty() && (extra[0] == '-' || extra[0] == '/') ? extra.substr(1) : extra;
  if (letters.empty()) return own;
  return (own.empty() ? "-" : own) + letters;
}

CheckReport RunCheck(const CheckConfig& config, const std::string& testPath) {
  // A new Checker for each call, so no plan, failures or library code carry over from one test to
  // the next.
  return Checker(config, testPath).Run();
}

}  // namespace kvexec
