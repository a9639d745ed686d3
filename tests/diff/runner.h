// The runner pieces that the differential tests share: the harness options
// and their defaults, the parallel run of a set of programs through the
// execution harness (tests/exec/lib/check.h), and the comparison of the
// harness's findings with what a host model expected.
//
// A program's value failures ("line N: VAR is FOUND, expected VALUE") are
// handed to the test's own printer, which knows the statement behind VAR;
// any other finding puts the program's agreeing values in doubt, so they
// count as not checked.  The summary line is the same for every test:
// "NAME: N WHAT in P programs: A agree, D differ, U in F failed programs".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lib/check.h"

namespace kvdiff {

// The harness paths of the build that made the runner.
kvexec::CheckConfig DefaultHarness();

// Takes a harness option (--kv, --home, --runtime, --startup, --plugin,
// --kv-option: kv's option letters for every program, "-0" for kv without
// its optimizer) with its value; false when `option` is none of them.
bool HarnessOption(const std::string& option, const std::string& value, kvexec::CheckConfig& harness);

// The options every runner takes: --seed S, --count N, --per-program P,
// --jobs J, --work DIR and the harness options.  A runner sets its
// defaults before parsing and checks the values after it.
struct RunOptions {
  long long seed = -1, count = 0, perProgram = 0, jobs = 0;
  std::string work;
  kvexec::CheckConfig harness = DefaultHarness();
};

// Takes an option of the runner's own with its value (empty for a flag);
// false when it is none of them.
using OwnOption = std::function<bool(const std::string& option, const std::string& value)>;

// Reads argv into `o`; the options named in `flags` take no value.  False
// for an option that neither `o` nor `own` takes, a missing value or a
// number that does not read.
bool ParseRunOptions(int argc, char** argv, RunOptions& o, const std::vector<std::string>& flags,
                     const OwnOption& own);

std::string ReadFile(const std::string& path);

// A value failure of the harness: "line N: VAR is FOUND, expected VALUE".
bool ParseValueFailure(const std::string& message, std::string& variable, std::string& found);

// Runs DIR/NAME.pas for every name, `jobs` at a time (0: one per
// processor), each in its own scratch directory under harness.workRoot.
std::vector<kvexec::CheckReport> RunPrograms(const kvexec::CheckConfig& harness, const std::string& dir,
                                             const std::vector<std::string>& programs, long long jobs);

struct Tally {
  int agree = 0, differ = 0, unchecked = 0, failedPrograms = 0;
};

// Prints the mismatch of VARIABLE (value FOUND) in program `index`; false
// when the variable is none of the program's checked values.
using MismatchPrinter = std::function<bool(size_t index, const std::string& variable, const std::string& found)>;

// Compares the reports of the programs (`checked[i]` values each) and
// prints every mismatch and every failed program; then the summary line
// "TOOL: N WHAT in P programs: ...".  True when every value agreed.
bool Compare(const std::vector<std::string>& programs, const std::vector<kvexec::CheckReport>& reports,
             const std::vector<int>& checked, const MismatchPrinter& print, const std::string& tool,
             const std::string& what);

}  // namespace kvdiff
