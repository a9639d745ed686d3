// TGSNIP, the header cutter.
//
// Builds one sprite library file from Tonegrid images.  The only argument
// names a list file: its first line is the output file, every further line
// a file name or DOS pattern ("*", "?"), up to a line that is exactly "END"
// or the end of the list.  Every image the lines find, in list order and
// within one pattern in name order, loses its 9-byte header (which must
// begin with "TG") and the rest of its bytes is appended to the output.
//
// The one argument --help (or -h) prints the usage, --version the
// version; both end with status 0.
//
// Exit status: 0 after "Program finished" (and after --help, --version); 1 after the usage text, "File not
// found" (list file) or "No Tonegrid file"; 2 after a failed file operation
// (an input shorter than its header, a read or write error), reported on one
// line naming the file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tgsnip {

inline constexpr int kExitFinished = 0;
inline constexpr int kExitRefused = 1;  // usage, no list file, no Tonegrid file
inline constexpr int kExitIoError = 2;  // a file operation failed

// Runs the program on its arguments (without the program name), writing the
// console text to out; returns the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tgsnip
