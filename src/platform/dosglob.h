// DOS directory search with a pattern such as "PICS\*.IMG".
//
// A pattern is a directory part (everything through its last "\", ":" or
// "/"; empty for the current directory) and a name pattern with the
// wildcards "*" and "?".  The directory part is resolved like any DOS name
// (HostPath); the name pattern is matched without regard to case against
// every entry of that directory, directories and hidden entries included,
// as a DOS search with all attributes allowed finds them.  A name without
// wildcards is a pattern too: it finds the entry of that name in any case.
//
// The matches come in name order (the order of ListDirectory), so a search
// gives the same sequence on every file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DosMatch {
  std::string name;      // the entry's name as the directory holds it
  std::string dosName;   // the pattern's directory part followed by name
  std::string hostPath;  // the entry on the host file system
};

// Every entry matching the pattern; none when the directory does not exist
// or the name pattern is empty.
std::vector<DosMatch> FindDosMatches(std::string_view pattern);

}  // namespace platform
