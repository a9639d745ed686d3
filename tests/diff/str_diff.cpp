// str_diff: the runner of the differential string test.  It writes the
// programs of a run (strings_gen.h), runs each through the execution
// harness and compares every stored string and comparison value with the
// host model's; for every value that differs it prints the statement, the
// program's source values and both values.
//
//   str_diff --seed S --count N [--per-program P] --work DIR [--jobs J]
//            [--kv PROGRAM] [--home DIR] [--runtime DIR] [--startup FILE]
//            [--plugin FILE] [--kv-option -0]
//
// Program K of seed S is WORK/programs/sS_K.pas.  Exit status 0 when every
// value agreed, 1 otherwise, 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runner.h"
#include "strings_gen.h"

namespace {

bool ParseOptions(int argc, char** argv, kvdiff::RunOptions& o) {
  o.perProgram = 40;
  const auto none = [](const std::string&, const std::string&) { return false; };
  return kvdiff::ParseRunOptions(argc, argv, o, {}, none) && !o.work.empty() && o.seed >= 0 &&
         o.count > 0 && o.perProgram > 0;
}

}  // namespace

int main(int argc, char** argv) {
  kvdiff::RunOptions o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: str_diff --seed S --count N [--per-program P] --work DIR [--jobs J]\n"
                 "                [--kv PROGRAM] [--home DIR] [--runtime DIR] [--startup FILE]\n"
                 "                [--plugin FILE] [--kv-option -0]\n");
    return 2;
  }
  const std::string dir = o.work + "/programs";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<kvdiff::StringProgram> run;
  for (long long done = 0, k = 0; done < o.count; done += o.perProgram, ++k) {
    run.push_back(kvdiff::GenerateStringProgram(uint64_t(o.seed), int(k),
                                                int(std::min(o.perProgram, o.count - done))));
    std::ofstream out(dir + "/" + run.back().name + ".pas", std::ios::binary);
    out << run.back().source;
    if (!out) {
      std::fprintf(stderr, "str_diff: cannot write %s/%s.pas\n", dir.c_str(), run.back().name.c_str());
      return 1;
    }
  }
  std::vector<std::string> programs;
  std::vector<int> checked;
  std::vector<std::map<std::string, const kvdiff::StringStatement*>> byVariable(run.size());
  for (size_t i = 0; i < run.size(); ++i) {
    programs.push_back(run[i].name);
    checked.push_back(int(run[i].statements.size()));
    for (const kvdiff::StringStatement& s : run[i].statements) byVariable[i][s.target] = &s;
  }

  o.harness.workRoot = o.work + "/run";
  const std::vector<kvexec::CheckReport> reports = kvdiff::RunPrograms(o.harness, dir, programs, o.jobs);
  const auto print = [&](size_t i, const std::string& variable, const std::string& found) {
    const auto it = byVariable[i].find(variable);
    if (it == byVariable[i].end()) return false;
    const kvdiff::StringStatement& s = *it->second;
    std::printf("MISMATCH %s %s : %s\n", programs[i].c_str(), s.target.c_str(), s.type.c_str());
    std::printf("  statement:  %s\n", s.text.c_str());
    std::printf("  operands:   %s\n", run[i].operands.c_str());
    std::printf("  expected:   %s\n", s.expected.c_str());
    std::printf("  actual:     %s\n", found.c_str());
    return true;
  };
  return kvdiff::Compare(programs, reports, checked, print, "str_diff", "values") ? 0 : 1;
}
