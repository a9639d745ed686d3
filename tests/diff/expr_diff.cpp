// expr_diff: the runner of the differential expression test.  It writes
// the programs of a run (generator.h) or takes those expr_gen wrote, runs
// each through the execution harness (kv, GNU as for a plain 68000, qemu;
// tests/exec/lib/check.h) and compares every stored value with the host
// model's.  For every value that differs it prints the expression, its
// operands and both values; a program that fails otherwise (kv refuses
// it, it faults) is reported with the harness's findings.
//
//   expr_diff (--seed S --count N [--per-program P] | --dir DIR) --work DIR
//             [--jobs J] [--kv PROGRAM] [--home DIR] [--runtime DIR]
//             [--startup FILE] [--plugin FILE]
//
// The harness paths default to those of the build that made expr_diff.
// Exit status 0 when every value agreed, 1 otherwise, 2 on a usage error.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generator.h"
#include "lib/check.h"
#include "parallel.h"

namespace {

struct Options {
  long long seed = -1, count = 0, perProgram = 36, jobs = 0;
  std::string dir, work;
  kvexec::CheckConfig harness;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  o.harness.kv = KV_DIFF_KV;
  o.harness.home = KV_DIFF_HOME;
  o.harness.runtimeDir = KV_DIFF_RUNTIME;
  o.harness.startup = KV_DIFF_STARTUP;
  o.harness.plugin = KV_DIFF_PLUGIN;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string a = argv[i], v = argv[i + 1];
    try {
      if (a == "--seed") o.seed = std::stoll(v);
      else if (a == "--count") o.count = std::stoll(v);
      else if (a == "--per-program") o.perProgram = std::stoll(v);
      else if (a == "--jobs") o.jobs = std::stoll(v);
      else if (a == "--dir") o.dir = v;
      else if (a == "--work") o.work = v;
      else if (a == "--kv") o.harness.kv = v;
      else if (a == "--home") o.harness.home = v;
      else if (a == "--runtime") o.harness.runtimeDir = v;
      else if (a == "--startup") o.harness.startup = v;
      else if (a == "--plugin") o.harness.plugin = v;
      else return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  const bool generate = o.seed >= 0 && o.count > 0 && o.perProgram > 0;
  return !o.work.empty() && generate != !o.dir.empty();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A value failure of the harness: "line N: VAR is FOUND, expected VALUE".
bool ParseValueFailure(const std::string& m, std::string& variable, std::string& found) {
  const size_t colon = m.find(": "), is = m.find(" is "), expected = m.rfind(", expected ");
  if (m.compare(0, 5, "line ") != 0 || colon == std::string::npos || is == std::string::npos ||
      expected == std::string::npos || is < colon || expected < is)
    return false;
  variable = m.substr(colon + 2, is - colon - 2);
  found = m.substr(is + 4, expected - is - 4);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: expr_diff (--seed S --count N [--per-program P] | --dir DIR) --work DIR\n"
                 "                 [--jobs J] [--kv PROGRAM] [--home DIR] [--runtime DIR]\n"
                 "                 [--startup FILE] [--plugin FILE]\n");
    return 2;
  }
  std::string dir = o.dir;
  if (dir.empty()) {
    dir = o.work + "/programs";
    std::string error;
    const auto programs = kvdiff::GenerateRun(uint64_t(o.seed), int(o.count), int(o.perProgram));
    if (!kvdiff::WriteRun(programs, dir, error)) {
      std::fprintf(stderr, "expr_diff: %s\n", error.c_str());
      return 1;
    }
  }
  const std::vector<kvdiff::ManifestEntry> manifest = kvdiff::ReadManifest(ReadFile(dir + "/manifest.tsv"));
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
  std::vector<std::string> files;
  for (const std::string& p : programs) files.push_back(dir + "/" + p + ".pas");
  const std::vector<kvexec::CheckReport> reports = kvdiff::RunInParallel(o.harness, files, o.jobs);

  int agree = 0, differ = 0, unchecked = 0, failedPrograms = 0;
  for (size_t i = 0; i < programs.size(); ++i) {
    const kvexec::CheckReport& r = reports[i];
    const int total = expressions[programs[i]];
    if (r.passed) {
      agree += total;
      continue;
    }
    int mismatches = 0;
    std::vector<const kvexec::Failure*> others;
    for (const kvexec::Failure& f : r.failures) {
      std::string variable, found;
      auto it = byVariable.end();
      if (f.kind == kvexec::FaultKind::Value && ParseValueFailure(f.message, variable, found))
        it = byVariable.find({programs[i], variable});
      if (it == byVariable.end()) {
        others.push_back(&f);
        continue;
      }
      const kvdiff::ManifestEntry& e = *it->second;
      ++mismatches;
      std::printf("MISMATCH %s %s : %s (in %s)\n", e.program.c_str(), e.variable.c_str(),
                  e.type.c_str(), e.scope.c_str());
      std::printf("  expression: %s\n", e.expression.c_str());
      std::printf("  operands:   %s\n", e.operands.c_str());
      std::printf("  expected:   %s\n", e.expected.c_str());
      std::printf("  actual:     %s\n", found.c_str());
    }
    differ += mismatches;
    if (others.empty()) {
      agree += total - mismatches;
      std::printf("  (scratch directory %s)\n", r.workDir.c_str());
      continue;
    }
    // Any other finding puts the values that did agree in doubt.
    ++failedPrograms;
    unchecked += total - mismatches;
    std::printf("FAILED %s.pas: %d expressions not checked (scratch directory %s)\n",
                programs[i].c_str(), total - mismatches, r.workDir.c_str());
    for (const kvexec::Failure* f : others)
      std::printf("  [%s] %s\n", kvexec::FaultName(f->kind), f->message.c_str());
  }
  std::printf("expr_diff: %d expressions in %zu programs: %d agree, %d differ, %d in %d failed "
              "programs\n",
              agree + differ + unchecked, programs.size(), agree, differ, unchecked,
              failedPrograms);
  return differ == 0 && unchecked == 0 ? 0 : 1;
}
