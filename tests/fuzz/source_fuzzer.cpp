// Fuzz target: one whole source text, compiled as `kv fuzz.pas`.
//
// The input is the source file byte for byte; whatever module it declares
// (a program, mostly) is compiled with the shipped compiler directory's
// tables in a fresh scratch tree (harness.h), for the default target.  An
// error that ends the run is an ordinary outcome; see harness.h for what is
// a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::Scratch scratch;
  scratch.Reset();
  scratch.WriteFile("fuzz.pas", std::string_view(reinterpret_cast<const char*>(data), size));
  scratch.Compile("fuzz.pas");
  return 0;
}
