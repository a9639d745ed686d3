// The assembler and linker calls (see toolchain.h).
#include "toolchain.h"

#include <chrono>

#include "process.h"

namespace kvrun {

namespace {
constexpr std::chrono::seconds kToolTimeout{60};
}  // namespace

std::string Assemble(const std::string& as, const std::string& source,
                     const std::string& object, const std::string& listing) {
  RunOptions opt;
  opt.timeout = kToolTimeout;
  std::vector<std::string> argv = {as, "-m68000", "--mri", "-o", object, source};
  // The option goes in after --mri, at index 3, so that -o and the object name behind it stay next
  // to each other.
  if (!listing.empty()) argv.insert(argv.begin() + 3, "-aln=" + listing);
  RunResult r = Run(argv, opt);
  // Any text on standard error counts as failure, even with exit status 0, so a mere warning stops
  // the build. A run that timed out or died by a signal keeps exitCode -1 and fails here too,
  // described by Describe when the assembler printed nothing.
  if (!r.started || r.exitCode != 0 || !r.err.empty())
    return r.err.empty() ? "the assembler failed (" + Describe(r) + ")" : r.err;
  return "";
}

std::vector<std::string> LinkCommand(const std::string& ld, const std::string& entry,
                                     const std::vector<std::string>& objects,
                                     const std::string& output) {
  std::vector<std::string> argv = {ld, "-N", "--no-warn-rwx-segments", "-e", entry, "-o", output};
  argv.insert(argv.end(), objects.begin(), objects.end());
  return argv;
}

}  // namespace kvrun
