// Fuzz target: one unit file, imported by a small program.
//
// The input is written byte for byte as the unit file FZ.KVU into the
// compiler's UNITS directory of a fresh scratch tree (harness.h), where no
// unit source stands beside it, so kv takes the file as it is.  The
// program below uses the unit and refers to what the seed units declare
// (tests/fuzz/units/), so that the import reads every record of the damaged
// file and, where the program gets that far, the linking copies the bodies
// of the routines it calls.  An error that ends the run is an ordinary
// outcome; see harness.h for what is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "harness.h"

namespace {

constexpr std::string_view kProgram =
    "program 'fuzzed';\n"
    "uses fz;\n"
    "var\n"
    "  x : integer;\n"
    "  r : fzrec;\n"
    "begin\n"
    "  x := fzconst + fzvar;\n"
    "  fzvar := x;\n"
    "  r.a := x;\n"
    "  fzproc;\n"
    "  x := fzfunc(x);\n"
    "end.\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::Scratch scratch;
  scratch.Reset();
  scratch.WriteFile("prog.pas", kProgram);
  scratch.WriteFile(scratch.Home() / "UNITS" / "FZ.KVU",
                    std::string_view(reinterpret_cast<const char*>(data), size));
  scratch.Compile("prog.pas");
  return 0;
}
