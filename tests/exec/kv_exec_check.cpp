// kv_exec_check: runs execution tests (see lib/check.h) and reports each.
//
//   kv_exec_check --runtime DIR --startup FILE --work DIR
//                 [--kv PROGRAM --home DIR] [--kv-option -LETTERS] [--plugin FILE] TEST...
//
// --plugin names the QEMU plugin of the run-time alignment check;
// --kv-option gives kv option letters besides each test's own ("-0": kv
// without its optimizer).
//
// Exit status 0 when every test passed, 1 otherwise, 2 on a usage error.
#include <cstdio>
#include <string>
#include <vector>

#include "lib/check.h"

int main(int argc, char** argv) {
  kvexec::CheckConfig cfg;
  std::vector<std::string> tests;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& dest) {
      if (i + 1 >= argc) return false;
      dest = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--kv") ok = value(cfg.kv);
    else if (a == "--home") ok = value(cfg.home);
    else if (a == "--runtime") ok = value(cfg.runtimeDir);
    else if (a == "--startup") ok = value(cfg.startup);
    else if (a == "--work") ok = value(cfg.workRoot);
    else if (a == "--plugin") ok = value(cfg.plugin);
    else if (a == "--kv-option") ok = value(cfg.kvOptions);
    else if (!a.empty() && a[0] == '-') ok = false;
    else tests.push_back(a);
    if (!ok) {
      std::fprintf(stderr, "usage: kv_exec_check --runtime DIR --startup FILE --work DIR "
                           "[--kv PROGRAM --home DIR] [--kv-option -LETTERS] [--plugin FILE] TEST...\n");
      return 2;
    }
  }
  if (tests.empty() || cfg.runtimeDir.empty() || cfg.startup.empty() || cfg.workRoot.empty()) {
    std::fprintf(stderr, "kv_exec_check: --runtime, --startup, --work and a test are needed\n");
    return 2;
  }
  bool all = true;
  for (const std::string& t : tests) {
    kvexec::CheckReport r = kvexec::RunCheck(cfg, t);
    for (const std::string& n : r.notes) std::printf("  %s\n", n.c_str());
    for (const kvexec::Failure& f : r.failures)
      std::printf("  [%s] %s\n", kvexec::FaultName(f.kind), f.message.c_str());
    std::printf("%s %s (scratch directory %s)\n", r.passed ? "PASS" : "FAIL", t.c_str(),
                r.workDir.c_str());
    all = all && r.passed;
  }
  return all ? 0 : 1;
}
