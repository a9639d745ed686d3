// kv-compiled libraries linked into a program run on this machine.
//
// On the calculator a library compiled by kv is a file of its own that the
// program calls through the library definition kv generated for it
// (UNITS/NAME.PAS).  Linked into one image here, the library's code and
// the equates of its include header become one module whose LIB__ROUTINE
// labels are exported, and the labels every kv module defines for itself
// (_comment, __pascal_function_result) get the library's name in front.
// kv-run and the execution tests build their library modules with these.
#pragma once

#include <string>
#include <vector>

namespace kvrun {

// The libraries a program's kv output names in its closing lines, one per
// imported library definition: `include "NAME.h"` (and the run-time
// headers of the program header, which name no library definition), or
// `; uses library NAME` for Fargo 1.  Each name once, in order.
std::vector<std::string> IncludedLibraries(const std::string& kvOutput);

// Whether text is a library definition that kv generated from a library
// source (its first line is the one kv writes there).
bool IsGeneratedLibraryDefinition(const std::string& text);

// The library source that a generated library definition names (kv
// writes it in a comment line of its head); "" when it names none.
std::string RecordedLibrarySource(const std::string& definition);

// Whether text is the source of a library: its first word after comments
// is "library".
bool IsLibrarySource(const std::string& text);

// kv's output of a library with the include header's equates before its
// END line (the header is written apart, to the Fargo directory); Fargo
// 1's header, which names the routine numbers in comments, gives the same
// equates.
std::string WithLibraryHeader(const std::string& code, const std::string& header);

// A module for GNU as from kv output: translated, every LIB__ROUTINE label
// exported; with a library name (a kv library) its own labels renamed.
std::string ModuleForGnuAs(const std::string& kvOutput, const std::string& libraryName);

}  // namespace kvrun
