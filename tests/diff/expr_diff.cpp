// expr_diff: the runner of the differential expression tests.  It writes
// the programs of a run (integer expressions: generator.h; real ones,
// --kind real: real_generator.h) or takes those expr_gen wrote, runs each
// through the execution harness (kv, GNU as for a plain 68000, qemu;
// tests/exec/lib/check.h) and compares every stored value with the host
// model's.  For every value that differs it prints the expression, its
// operands and both values; a program that fails otherwise (kv refuses
// it, it faults) is reported with the harness's findings.
//
//   expr_diff (--seed S --count N [--per-program P] [--kind integer|real]
//             | --dir DIR) --work DIR [--jobs J] [--kv PROGRAM] [--home DIR]
//             [--runtime DIR] [--startup FILE] [--plugin FILE] [--kv-option -0]
//
// The harness paths default to those of the build that made expr_diff.
// Exit status 0 when every value agreed, 1 otherwise, 2 on a usage error.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "generator.h"
#include "real_generator.h"
#include "runner.h"

namespace {

struct Options : kvdiff::RunOptions {
  std::string dir, kind = "integer";
};

bool ParseOptions(int argc, char** argv, Options& o) {
  o.perProgram = 36;
  const auto own = [&o](const std::string& option, const std::string& value) {
    if (option == "--dir") o.dir = value;
    else if (option == "--kind") o.kind = value;
    else return false;
    return true;
  };
  if (!kvdiff::ParseRunOptions(argc, argv, o, {}, own)) return false;
  const bool generate = o.seed >= 0 && o.count > 0 && o.perProgram > 0;
  return !o.work.empty() && generate != !o.dir.empty() && (o.kind == "integer" || o.kind == "real");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: expr_diff (--seed S --count N [--per-program P] [--kind integer|real]\n"
                 "                 | --dir DIR) --work DIR [--jobs J] [--kv PROGRAM] [--home DIR]\n"
                 "                 [--runtime DIR] [--startup FILE] [--plugin FILE] [--kv-option -0]\n");
    return 2;
  }
  std::string dir = o.dir;
  if (dir.empty()) {
    dir = o.work + "/programs";
    std::string error;
    const bool written =
        o.kind == "real"
            ? kvdiff::WriteRealRun(kvdiff::GenerateRealRun(uint64_t(o.seed), int(o.count), int(o.perProgram)),
                                   dir, error)
            : kvdiff::WriteRun(kvdiff::GenerateRun(uint64_t(o.seed), int(o.count), int(o.perProgram)), dir,
                               error);
    if (!written) {
      std::fprintf(stderr, "expr_diff: %s\n", error.c_str());
      return 1;
    }
  }
  const std::vector<kvdiff::ManifestEntry> manifest = kvdiff::ReadManifest(kvdiff::ReadFile(dir + "/manifest.tsv"));
  std::vector<std::string> programs;
  std::map<std::pair<std::string, std::string>, const kvdiff::ManifestEntry*> byVariable;
  std::map<std::string, int> expressions;
  for (const kvdiff::ManifestEntry& e : manifest) {
    if (programs.empty() || programs.back() != e.program) programs.push_back(e.program);
    byVariable[{e.program, e.variable}] = &e;
    ++expressions[e.program];
  }
  if (programs.empty()) {
    std::fprintf(stderr, "expr_diff: no statements in %s/manifest.tsv\n", dir.c_str());
    return 1;
  }

  // The programs run in parallel, each in its own scratch directory.
  o.harness.workRoot = o.work + "/run";
  const std::vector<kvexec::CheckReport> reports = kvdiff::RunPrograms(o.harness, dir, programs, o.jobs);
  std::vector<int> checked;
  for (const std::string& p : programs) checked.push_back(expressions[p]);
  const auto print = [&](size_t i, const std::string& variable, const std::string& found) {
    const auto it = byVariable.find({programs[i], variable});
    if (it == byVariable.end()) return false;
    const kvdiff::ManifestEntry& e = *it->second;
    std::printf("MISMATCH %s %s : %s (in %s)\n", e.program.c_str(), e.variable.c_str(), e.type.c_str(),
                e.scope.c_str());
    std::printf("  expression: %s\n", e.expression.c_str());
    std::printf("  operands:   %s\n", e.operands.c_str());
    std::printf("  expected:   %s\n", e.expected.c_str());
    std::printf("  actual:     %s\n", found.c_str());
    return true;
  };
  return kvdiff::Compare(programs, reports, checked, print, "expr_diff", "expressions") ? 0 : 1;
}
