// DOS file names on a POSIX file system.
//
// kv and its tables speak DOS: "KV-SYS\FARGO.TBL", "%KESTROVA%\UNITS",
// upper-case names such as "SYSTEM.KVU" for files that exist in lower case.
// This layer maps such a name to a host path: both "\" and "/" separate
// components, and every component that does not exist as written is looked
// up case-insensitively in its directory.  Names of files that are created
// keep their spelling (only the directories on the way are looked up, and
// created when they are missing).
//
// Failures of the operations that must succeed throw IoError, which the
// programs report as a run-time I/O failure naming the file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct IoError {
  std::string file;    // the name as the program used it
  std::string reason;  // strerror text or a short description
};

// Host path for an existing (or possibly existing) file: separators turned to
// "/", components matched case-insensitively where the spelling as written
// does not exist.  Components that match nothing are kept as written.
std::string HostPath(std::string_view dosName);

// Host path for a file about to be created: resolved like HostPath (so an
// existing file of the name in another case is the one overwritten, as on
// DOS), with the directories on the way created when they are missing.
std::string HostPathForCreate(std::string_view dosName);

bool IsRegularFile(const std::string& hostPath);
bool IsDirectory(const std::string& hostPath);

// Packed DOS stamp: date in the high 16 bits ((year-1980)<<9 | month<<5 |
// day), time in the low 16 bits (hour<<11 | minute<<5 | second/2), local time.
uint32_t DosStampFromTime(std::time_t t);
std::time_t TimeFromDosStamp(uint32_t stamp);
uint32_t FileStamp(const std::string& hostPath);               // throws IoError
void SetFileStamp(const std::string& hostPath, uint32_t stamp);  // throws IoError

// Names (not paths) of the entries of a directory, "." and ".." left out,
// sorted by their upper-case spelling.  An unreadable directory gives none.
std::vector<std::string> ListDirectory(const std::string& hostDir);

// DOS wildcard match of one name: "*" any run, "?" any one character,
// letters compared without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

void RemoveFile(const std::string& hostPath);  // missing files are no error
long FileLength(const std::string& hostPath);  // throws IoError

}  // namespace platform
