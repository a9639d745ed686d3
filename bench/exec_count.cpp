// Executed 68000 instructions of compiled programs.
//
// Each program is compiled by kv and checked by the execution harness
// (tests/exec: its expected values and end status must hold), then run once
// more under qemu with one instruction per translation block and the
// execution of every block logged (-singlestep -d nochain,exec); the log's
// "Trace" lines are the instructions executed, those of the start-up
// module and of the run-time library included.  One row per program.
//
//   kv_exec_bench [--work DIR] [PROGRAM.pas ...]
//
// Without programs: the sieve, bubble sort and Fibonacci programs of the
// execution tests, after the empty program, whose count is what the
// start-up module and the run-time library's start and end cost.  The count is a property of the generated code, the
// same on every machine; it measures what a change of the code generator
// costs or saves at run time.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/check.h"
#include "process.h"

namespace {

// The "Trace" lines of a qemu log; -1 when it cannot be read.
long long CountTraceLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) return -1;
  long long n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, 5, "Trace") == 0) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  kvexec::CheckConfig cfg;
  cfg.kv = KV_BENCH_KV;
  cfg.home = KV_BENCH_HOME;
  cfg.runtimeDir = KV_BENCH_RUNTIME;
  cfg.startup = KV_BENCH_STARTUP;
  cfg.workRoot = KV_BENCH_WORK;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--work" && i + 1 < argc) {
      cfg.workRoot = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "usage: kv_exec_bench [--work DIR] [PROGRAM.pas ...]\n");
      return 2;
    } else {
      programs.push_back(a);
    }
  }
  if (programs.empty())
    for (const char* name : {"program_empty_fargo2", "ctl_sieve", "ctl_bubble", "ctl_fib"})
      programs.push_back(std::string(KV_BENCH_PROGRAMS) + "/" + name + ".pas");
  std::filesystem::create_directories(cfg.workRoot);

  bool ok = true;
  std::printf("%-24s %14s\n", "program", "instructions");
  for (const std::string& program : programs) {
    const std::string name = std::filesystem::path(program).stem().string();
    kvexec::CheckReport report = kvexec::RunCheck(cfg, program);
    if (!report.passed) {
      for (const kvexec::Failure& f : report.failures)
        std::fprintf(stderr, "%s: [%s] %s\n", name.c_str(), kvexec::FaultName(f.kind), f.message.c_str());
      std::printf("%-24s %14s\n", name.c_str(), "failed");
      ok = false;
      continue;
    }
    const std::string log = report.workDir + "/trace.log";
    kvrun::RunOptions opt;
    opt.cwd = report.workDir;
    opt.timeout = std::chrono::milliseconds(600000);
    kvrun::RunResult run =
        kvrun::Run({cfg.qemu, "-cpu", "m68000", "-singlestep", "-d", "nochain,exec", "-D", log, "program.elf",
                      "report"},  // run as the harness runs it
                    opt);
    const long long count = run.started && !run.timedOut && !run.signaled ? CountTraceLines(log) : -1;
    std::filesystem::remove(log);
    if (count < 0) {
      std::fprintf(stderr, "%s: the traced run failed (%s)\n", name.c_str(), kvrun::Describe(run).c_str());
      std::printf("%-24s %14s\n", name.c_str(), "failed");
      ok = false;
      continue;
    }
    std::printf("%-24s %14lld\n", name.c_str(), count);
  }
  return ok ? 0 : 1;
}
