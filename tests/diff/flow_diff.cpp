// flow_diff: the runner of the differential control-flow test (flow.h).
// It writes the programs of a seed, runs each through the execution
// harness (kv, GNU as for a plain 68000, qemu; tests/exec/lib/check.h),
// which compares what the program stored, and how it ended, with the host
// model's exec: lines.  A program that differs is reported with the
// harness's findings and its scratch directory.
//
//   flow_diff --seed S --count N --work DIR [--jobs J] [--write-only]
//             [--kv PROGRAM] [--home DIR] [--runtime DIR] [--startup FILE]
//             [--plugin FILE] [--kv-option -0]
//
// Program K of seed S is cS_K.pas; it depends only on S and K.  With
// --write-only the programs are written to DIR/programs and not run.
// Exit status 0 when every program agreed, 1 otherwise, 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow.h"
#include "lib/check.h"
#include "parallel.h"
#include "runner.h"

namespace {

struct Options : kvdiff::RunOptions {
  bool writeOnly = false;
};

// Every program is one nest: --per-program is not taken.
bool ParseOptions(int argc, char** argv, Options& o) {
  const auto own = [&o](const std::string& option, const std::string&) {
    if (option != "--write-only") return false;
    o.writeOnly = true;
    return true;
  };
  return kvdiff::ParseRunOptions(argc, argv, o, {"--write-only"}, own) && !o.work.empty() &&
         o.seed >= 0 && o.count > 0 && o.perProgram == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: flow_diff --seed S --count N --work DIR [--jobs J] [--write-only]\n"
                 "                 [--kv PROGRAM] [--home DIR] [--runtime DIR] [--startup FILE]\n"
                 "                 [--plugin FILE] [--kv-option -0]\n");
    return 2;
  }
  const std::string dir = o.work + "/programs";
  std::filesystem::create_directories(dir);
  std::vector<std::string> programs;
  for (long long k = 1; k <= o.count; ++k) {
    kvflow::FlowResult expected;
    const std::string name = "c" + std::to_string(o.seed) + "_" + std::to_string(k);
    std::ofstream(dir + "/" + name + ".pas") << kvflow::MakeProgram(uint64_t(o.seed), int(k), expected);
    programs.push_back(name);
  }
  if (o.writeOnly) {
    std::printf("flow_diff: %zu programs written to %s\n", programs.size(), dir.c_str());
    return 0;
  }

  // The programs run in parallel, each in its own scratch directory.
  o.harness.workRoot = o.work + "/run";
  std::vector<std::string> files;
  for (const std::string& p : programs) files.push_back(dir + "/" + p + ".pas");
  const std::vector<kvexec::CheckReport> reports = kvdiff::RunInParallel(o.harness, files, o.jobs);

  int agree = 0;
  for (size_t i = 0; i < programs.size(); ++i) {
    const kvexec::CheckReport& r = reports[i];
    if (r.passed) {
      ++agree;
      continue;
    }
    std::printf("DIFFERS %s.pas (scratch directory %s)\n", programs[i].c_str(), r.workDir.c_str());
    for (const kvexec::Failure& f : r.failures)
      std::printf("  [%s] %s\n", kvexec::FaultName(f.kind), f.message.c_str());
  }
  std::printf("flow_diff: %zu programs: %d agree, %zu differ\n", programs.size(), agree,
              programs.size() - size_t(agree));
  return agree == int(programs.size()) ? 0 : 1;
}
