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

#include <sys/types.h>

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

// A name as messages show it: one separator, "/", between components, as
// the host path has ("/x/\UNITS\a.KVU" reads "/x/UNITS/a.KVU").
std::string ShownPath(std::string_view name);

bool IsRegularFile(const std::string& hostPath);
bool IsDirectory(const std::string& hostPath);

// Packed DOS stamp: date in the high 16 bits ((year-1980)<<9 | month<<5 |
// day), time in the low 16 bits (hour<<11 | minute<<5 | second/2), local time.
uint32_t DosStampFromTime(std::time_t t);
std::time_t TimeFromDosStamp(uint32_t stamp);
uint32_t FileStamp(const std::string& hostPath);               // throws IoError
// The modification time at the file system's own resolution, in
// nanoseconds since the epoch; throws IoError.
int64_t FileModificationTime(const std::string& hostPath);
void SetFileStamp(const std::string& hostPath, uint32_t stamp);  // throws IoError

// Names (not paths) of the entries of a directory, "." and ".." left out,
// sorted by their upper-case spelling.  An unreadable directory gives none.
std::vector<std::string> ListDirectory(const std::string& hostDir);

// DOS wildcard match of one name: "*" any run, "?" any one character,
// letters compared without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

void RemoveFile(const std::string& hostPath);  // missing files are no error
long FileLength(const std::string& hostPath);  // throws IoError

// Whether anything (a dangling link included) has this name.
bool EntryExists(const std::string& hostPath);
// Whether the name, its links followed, leads to anything (a file, a
// directory, a FIFO, a device).
bool TargetExists(const std::string& hostPath);

// Whether two host paths name one file, so that a file is recognised under
// any of its names (another case, another path, a link): the same device
// and inode once links are followed, the same link, or, for names that do
// not exist yet, the same path.
bool SameFile(const std::string& a, const std::string& b);

// Makes the directory `to` a copy of the directory `from` unless `to`
// exists already.  The copy is made beside `to` under a temporary name and
// renamed into place, so a `to` that exists is always complete (when two
// runs copy at once, the first rename wins and the other copy is dropped).
// Copied files are readable and writable by their owner whatever the
// permissions of the files they copy: a shipped tree may be read-only.
// Throws IoError.
void InstallDirectoryCopy(const std::string& from, const std::string& to);

// Adds to the directory `to` every file and directory of `from` that it
// lacks, at any depth; what `to` holds already is never replaced.  So a
// copy made by an earlier release gains the files a later one ships (the
// unit sources, say) and keeps the user's own changes.  Each file is
// copied under a temporary name and renamed into place.  Throws IoError.
void AddMissingFiles(const std::string& from, const std::string& to);

}  // namespace platform
