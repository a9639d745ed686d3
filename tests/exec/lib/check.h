// One execution test from source to verdict:
//
//   .pas  -> kv (in a scratch directory, KESTROVA = a copy of home/)
//   .asm  -> used as kv's output directly
//   -> translation for GNU as (translate.h) -> as -m68000 --mri for the
//   program, the run-time libraries and the start-up module -> ld -N ->
//   symbol checks (symbols.h) -> qemu-m68k -cpu m68000 with a time limit
//   -> the start-up module's report -> the directives of the test
//   (expect.h).  A link-only test (a library) stops after the symbol
//   checks; it is linked without the start-up module.
//
// Every fault found is collected with its kind; a test passes when it
// found none, or, with "exec: fails KIND", when it found one of that kind.
#pragma once

#include <string>
#include <vector>

#include "expect.h"

namespace kvexec {

struct CheckConfig {
  std::string kv;            // the kv program (needed for .pas tests)
  std::string home;          // the repository's home/ directory
  std::string runtimeDir;    // holds deridu.s and ffp68343.s
  std::string startup;       // the start-up module's source
  std::string workRoot;      // scratch directories are made below it
  std::string as = "m68k-linux-gnu-as";
  std::string ld = "m68k-linux-gnu-ld";
  std::string nm = "m68k-linux-gnu-nm";
  std::string qemu = "qemu-m68k";
  // The run-time alignment check (plugin/odd_access.cpp), a QEMU plugin
  // loaded into every run; none: the static check alone.
  std::string plugin;
  // Option letters given to kv besides the test's own ("-0": no
  // optimizer), joined to its option string (KvOptionString).
  std::string kvOptions;
};

// kv's option string for a test: the test's own ("-1", "/+", or none)
// with the letters of `extra` ("-0") after it; "-!" and "-0" give "-!0".
std::string KvOptionString(const std::string& own, const std::string& extra);

struct Failure {
  FaultKind kind;
  std::string message;
};

struct CheckReport {
  std::vector<Failure> failures;
  std::vector<std::string> notes;  // what was run, for the log
  std::string workDir;
  bool passed = false;
};

CheckReport RunCheck(const CheckConfig& config, const std::string& testPath);

}  // namespace kvexec
