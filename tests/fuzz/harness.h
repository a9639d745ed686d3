// The common part of the fuzz targets: a scratch tree and one in-process
// compilation per input.
//
// The scratch tree (made once per fuzzing process, under $TMPDIR) holds the
// working directory kv runs in, a compiler directory and a Fargo directory.
// Before every input the tree is laid out anew, the compiler directory as
// a copy of the shipped one (home/ of the source tree) with the unit files
// of the shipped units, compiled once when the tree is made; so no input
// sees a file that an earlier one wrote, and home/ itself is never
// written: a fuzzed source may well turn out to be a library or a unit,
// which write into UNITS/.
// Every compilation gets a fresh Compiler over a fresh console, so no state
// survives an input.
//
// What counts as a finding, besides the sanitizers' reports, a crash and a
// hang (libFuzzer's -timeout): a run that ends through any exception other
// than kv's one error path (RunKv's "kv: internal error" report line), an exit
// status other than 0, 1 or 2, and files that a run treats against its
// status: a file that was there before removed or changed (but a unit file
// replaced by a run that succeeds), a holding file left after any run, an
// output left after a failed one (but the unit file of a unit compiled on
// the way).
// Each of those aborts the process, which libFuzzer reports as a crash with
// the input saved.  With KV_FUZZ_VERBOSE set in the environment, every run
// prints kv's exit status and final screen on standard error (to look at
// what an input does).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class Scratch {
 public:
  // Makes the tree; the destructor removes it.
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& Work() const { return work_; }
  const std::filesystem::path& Home() const { return home_; }

  // Lays the tree out anew: an empty working and Fargo directory, a fresh
  // copy of the shipped compiler directory.
  void Reset();
  // Writes a file of the working directory (relative name) or of the tree.
  void WriteFile(const std::filesystem::path& path, std::string_view bytes) const;
  // Compiles SOURCE (a file of the working directory) as `kv SOURCE` run in
  // that directory, checks the outcome and returns kv's exit status.
  int Compile(const std::string& source);

 private:
  std::filesystem::path root_, work_, home_, fargo_, template_;
};

// Aborts with a line on standard error: a finding.
[[noreturn]] void Finding(const std::string& what);

}  // namespace fuzz
