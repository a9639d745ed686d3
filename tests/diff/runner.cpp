// The shared runner pieces of the differential tests (see runner.h).
#include "runner.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "parallel.h"

namespace kvdiff {

// Turns a runner's command line into a harness configuration, hands the named .pas files to the
// parallel run, and sorts the findings into agreeing, differing and unchecked values. Harness
// paths start from build-time macros and are overridden option by option during parsing. Compare
// matches programs, reports and checked counts purely by index, so the three vectors must have the
// same order and length.
kvexec::CheckConfig DefaultHarness() {
  kvexec::CheckConfig h;
  h.kv = KV_DIFF_KV;
  h.home = KV_DIFF_HOME;
  h.runtimeDir = KV_DIFF_RUNTIME;
  h.startup = KV_DIFF_STARTUP;
  h.plugin = KV_DIFF_PLUGIN;
  return h;
}

// A false return leaves `harness` untouched, which lets ParseRunOptions offer the option to the
// runner's own handler next.
bool HarnessOption(const std::string& option, const std::string& value, kvexec::CheckConfig& harness) {
  if (option == "--kv") harness.kv = value;
  else if (option == "--home") harness.home = value;
  else if (option == "--runtime") harness.runtimeDir = value;
  else if (option == "--startup") harness.startup = value;
  else if (option == "--plugin") harness.plugin = value;
  else if (option == "--kv-option") harness.kvOptions = value;
  else return false;
  return true;
}

bool ParseRunOptions(int argc, char** argv, RunOptions& o, const std::vector<std::string>& flags,
                     const OwnOption& own) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Flags are tested before a value is fetched; otherwise a flag would swallow the following
    // argument, or fail as the last one.
    if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
      if (!own(a, "")) return false;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    // std::stoll throws on text without a leading number and on overflow; the catch turns both
    // into a plain parse failure.
    try {
      if (a == "--seed") o.seed = std::stoll(v);
      else if (a == "--count") o.count = std::stoll(v);
      else if (a == "--per-program") o.perProgram = std::stoll(v);
      else if (a == "--jobs") o.jobs = std::stoll(v);
      else if (a == "--work") o.work = v;
      else if (!HarnessOption(a, v, o.harness) && !own(a, v)) return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

// A file that cannot be opened yields an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ParseValueFailure(const std::string& m, std::string& variable, std::string& found) {
  const size_t colon = m.find(": "), is = m.find(" is "), expected = m.rfind(", expected ");
  if (m.compare(0, 5, "line ") != 0 || colon == std::string::npos || is == std::string::npos ||
      expected == std::string::npos || is < colon || expected < is)
    return false;
  variable = m.substr(colon + 2, is - colon - 2);
  found = m.substr(is + 4, expected - is - 4);
  return true;
}

std::vector<kvexec::CheckReport> RunPrograms(const kvexec::CheckConfig& harness, const std::string& dir,
                                             const std::vector<std::string>& programs, long long jobs) {
  std::vector<std::string> files;
  for (const std::string& p : programs) files.push_back(dir + "/" + p + ".pas");
  return RunInParallel(harness, files, jobs);
}

bool Compare(const std::vector<std::string>& programs, const std::vector<kvexec::CheckReport>& reports,
             const std::vector<int>& checked, const MismatchPrinter& print, const std::string& tool,
             const std::string& what) {
  Tally t;
  for (size_t i = 0; i < programs.size(); ++i) {
    const kvexec::CheckReport& r = reports[i];
    const int total = checked[i];
    if (r.passed) {
      t.agree += total;
      continue;
    }
    int mismatches = 0;
    std::vector<const kvexec::Failure*> others;
    for (const kvexec::Failure& f : r.failures) {
      std::string variable, found;
      // The printer comes last in the condition because it has output as a side effect; its
      // refusal sends the finding to `others`.
      if (f.kind == kvexec::FaultKind::Value && ParseValueFailure(f.message, variable, found) &&
          print(i, variable, found)) {
        ++mismatches;
        continue;
      }
      others.push_back(&f);
    }
    t.differ += mismatches;
    if (others.empty()) {
      // With 40 values and 3 mismatches, 37 count as agreeing here; had there been another
      // finding, those 37 would be unchecked.
      t.agree += total - mismatches;
      std::printf("  (scratch directory %s)\n", r.workDir.c_str());
      continue;
    }
    // Any other finding puts the values that did agree in doubt.
    ++t.failedPrograms;
    t.unchecked += total - mismatches;
    std::printf("FAILED %s.pas: %d %s not checked (scratch directory %s)\n", programs[i].c_str(),
                total - mismatches, what.c_str(), r.workDir.c_str());
    for (const kvexec::Failure* f : others)
      std::printf("  [%s] %s\n", kvexec::FaultName(f->kind), f->message.c_str());
  }
  // Each program adds exactly its checked count across the three tallies, so their sum is the
  // total number of values.
  std::printf("%s: %d %s in %zu programs: %d agree, %d differ, %d in %d failed programs\n", tool.c_str(),
              t.agree + t.differ + t.unchecked, what.c_str(), programs.size(), t.agree, t.differ, t.unchecked,
              t.failedPrograms);
  return t.differ == 0 && t.unchecked == 0;
}

}  // namespace kvdiff
