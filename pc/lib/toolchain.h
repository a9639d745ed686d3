// Building a translated kv program for a plain 68000 with the GNU tools:
// each source assembled by `as -m68000 --mri`, the objects linked by
// `ld -N` into one image.  kv-run and the execution tests build the same
// way through these calls; running the image is theirs (kv-run attached to
// the terminal, the tests with a time limit and a report).
#pragma once

#include <string>
#include <vector>

namespace kvrun {

// The m68k tools of Debian's binutils-m68k-linux-gnu and qemu-user.
struct Toolchain {
  std::string as = "m68k-linux-gnu-as";
  std::string ld = "m68k-linux-gnu-ld";
  std::string nm = "m68k-linux-gnu-nm";
  std::string qemu = "qemu-m68k";
};

// Assembles one source for a plain 68000; "" when it assembled without a
// word on standard error, else the assembler's messages.  With a listing
// name the assembler also writes its listing there (the execution tests'
// reach check reads it).
std::string Assemble(const std::string& as, const std::string& source,
                     const std::string& object, const std::string& listing = "");

// The command that links the objects in this order into the image output,
// starting at entry (a symbol, or an address such as "0"); the linker's
// warning about a writable and executable segment is off, as one section
// holds the code and the data.
std::vector<std::string> LinkCommand(const std::string& ld, const std::string& entry,
                                     const std::vector<std::string>& objects,
                                     const std::string& output);

}  // namespace kvrun
