// expr_gen: writes the programs of one run of the differential expression
// test (integer expressions: generator.h; real ones, --kind real:
// real_generator.h) and their manifest, without running them.
//
//   expr_gen --seed S --count N [--per-program P] [--kind integer|real] --out DIR
//
// DIR receives eS_0.pas, eS_1.pas, ... (rS_0.pas, ... for reals; P
// statements each, default 36) and manifest.tsv.  Exit status 0 on success, 2 on a usage error, 1 when
// a file cannot be written.
#include <cstdio>
#include <string>

#include "generator.h"
#include "real_generator.h"

int main(int argc, char** argv) {
  long long seed = -1, count = -1, perProgram = 36;
  std::string out, kind = "integer";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--seed") seed = std::stoll(v);
    else if (a == "--count") count = std::stoll(v);
    else if (a == "--per-program") perProgram = std::stoll(v);
    else if (a == "--out") out = v;
    else if (a == "--kind") kind = v;
    else seed = -2;
  }
  if (argc % 2 == 0 || seed < 0 || count < 1 || perProgram < 1 || out.empty() ||
      (kind != "integer" && kind != "real")) {
    std::fprintf(stderr, "usage: expr_gen --seed S --count N [--per-program P] [--kind integer|real] --out DIR\n");
    return 2;
  }
  std::string error;
  size_t written = 0;
  bool ok = false;
  if (kind == "real") {
    const auto programs = kvdiff::GenerateRealRun(static_cast<uint64_t>(seed), static_cast<int>(count),
                                                  static_cast<int>(perProgram));
    written = programs.size();
    ok = kvdiff::WriteRealRun(programs, out, error);
  } else {
    const auto programs = kvdiff::GenerateRun(static_cast<uint64_t>(seed), static_cast<int>(count),
                                              static_cast<int>(perProgram));
    written = programs.size();
    ok = kvdiff::WriteRun(programs, out, error);
  }
  if (!ok) {
    std::fprintf(stderr, "expr_gen: %s\n", error.c_str());
    return 1;
  }
  std::printf("%lld expressions in %zu programs written to %s\n", count, written,
              out.c_str());
  return 0;
}
