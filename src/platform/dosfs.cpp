// DOS names on POSIX: see dosfs.h.
#include "platform/dosfs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ascii.h"

namespace platform {
namespace {

// Translates DOS-style names to POSIX paths and does the file work around them: stamps, listings,
// wildcard matching, identity tests and installing copies of directory trees. A name is split into
// components, and each is matched against the real directory without regard to letter case, so the
// result of one step is the directory searched in the next. The query and copy functions take host
// paths, not DOS names, so a DOS name goes through HostPath or HostPathForCreate first. Queries
// answer with a bool or an empty list, while stamp, length and copy failures throw IoError with
// the path and the system's reason.
bool Exists(const std::string& p) {
  struct stat st;
  // lstat does not follow links, so a symbolic link whose target is gone still counts as an
  // existing entry.
  return lstat(p.c_str(), &st) == 0;
}

// Splits at "\" and "/"; empty components (doubled separators) vanish.
std::vector<std::string> Components(std::string_view name) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// Only a leading separator counts; a drive prefix such as "C:" is treated as an ordinary
// component.
bool IsAbsolute(std::string_view name) {
  return !name.empty() && (name[0] == '\\' || name[0] == '/');
}

std::string Join(const std::string& dir, const std::string& part) {
  // An empty dir stands for the current directory and adds no "./"; the root is handled apart so
  // that no "//" arises.
  if (dir.empty()) return part;
  if (dir == "/") return "/" + part;
  return dir + "/" + part;
}

// The entry of dir spelled like part when case is ignored, or part itself.
std::string MatchComponent(const std::string& dir, const std::string& part) {
  std::string candidate = Join(dir, part);
  // The exact spelling wins, so a directory holding both "a.tbl" and "A.TBL" is scanned only when
  // neither is spelled as asked.
  if (part == "." || part == ".." || Exists(candidate)) return candidate;
  std::string want = AsciiUpper(part);
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return candidate;
  std::string found;
  while (dirent* e = readdir(d)) {
    if (AsciiUpper(e->d_name) == want) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  // With no match the part keeps the caller's spelling, which lets the path name something yet to
  // be created.
  return found.empty() ? candidate : Join(dir, found);
}

std::string Resolve(std::string_view dosName) {
  std::string path = IsAbsolute(dosName) ? "/" : "";
  // For "\Sys\x.tbl" with "/sys" on disk, path runs "/", "/sys", "/sys/x.tbl"; once a component is
  // missing, the later ones stay as written.
  for (const std::string& part : Components(dosName)) path = MatchComponent(path, part);
  if (path.empty()) path = IsAbsolute(dosName) ? "/" : ".";
  return path;
}

}  // namespace

std::string HostPath(std::string_view dosName) { return Resolve(dosName); }

std::string HostPathForCreate(std::string_view dosName) {
  std::string path = Resolve(dosName);
  // Create the directories on the way.
  for (size_t i = 1; i < path.size(); ++i) {
    // For "a/b/c.txt" the slashes at 1 and 3 give "a" and "a/b"; the last component is never
    // created, and starting at 1 skips the root slash.
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    if (!IsDirectory(dir)) mkdir(dir.c_str(), 0777);
  }
  return path;
}

std::string ShownPath(std::string_view name) {
  std::string shown;
  for (char c : name) {
    char ch = c == '\\' ? '/' : c;
    // Collapses doubled separators, so "A\\\\B" and "A\/B" both show as "A/B"; the disk is not
    // consulted.
    if (ch == '/' && !shown.empty() && shown.back() == '/') continue;
    shown += ch;
  }
  return shown;
}

bool IsRegularFile(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Packs local time as date in the high word and time in the low: 1995-03-02 10:30:45 gives 0x1E62
// and 0x53D6. Seconds are halved to fit five bits, so an odd second is rounded down.
uint32_t DosStampFromTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  if (year < 1980) return (0u << 25) | (1u << 21) | (1u << 16);  // 1980-01-01
  // The year field has seven bits, 1980 + 127 = 2107; a larger value would spill out of the word.
  // Month, day and time are kept.
  if (year > 2107) year = 2107;
  uint32_t date = uint32_t(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  uint32_t time = uint32_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
  return (date << 16) | time;
}

std::time_t TimeFromDosStamp(uint32_t stamp) {
  uint32_t date = stamp >> 16, time = stamp & 0xffff;
  std::tm tm{};
  // tm_year counts from 1900 and the stamp from 1980, hence the 80: a field of 15 becomes 95, that
  // is 1995.
  tm.tm_year = int((date >> 9) & 0x7f) + 80;
  tm.tm_mon = int((date >> 5) & 0x0f) - 1;
  tm.tm_mday = int(date & 0x1f);
  tm.tm_hour = int(time >> 11);
  tm.tm_min = int((time >> 5) & 0x3f);
  tm.tm_sec = int(time & 0x1f) * 2;
  // Lets mktime work out whether daylight saving applied on that date; a fixed 0 would shift
  // summer times by an hour.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

uint32_t FileStamp(const std::string& p) {
  struct stat st;
  if (stat(p.c_str(), &st) != 0) throw IoError{p, std::strerror(errno)};
  return DosStampFromTime(st.st_mtime);
}

int64_t FileModificationTime(const std::string& p) {
  struct stat st;
  if (stat(p.c_str(), &st) != 0) throw IoError{p, std::strerror(errno)};
  // Nanoseconds since the epoch, fine enough to tell apart changes that fall in the same
  // two-second DOS stamp.
  return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

void SetFileStamp(const std::string& p, uint32_t stamp) {
  struct timeval tv[2];
  tv[0].tv_sec = tv[1].tv_sec = TimeFromDosStamp(stamp);
  tv[0].tv_usec = tv[1].tv_usec = 0;
  if (utimes(p.c_str(), tv) != 0) throw IoError{p, std::strerror(errno)};
}

std::vector<std::string> ListDirectory(const std::string& hostDir) {
  std::vector<std::string> names;
  DIR* d = opendir(hostDir.empty() ? "." : hostDir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  // readdir gives no fixed order, so sorting makes the result repeatable; names differing only in
  // case fall back to byte order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = AsciiUpper(a), ub = AsciiUpper(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

// Greedy match with one point of return: on a mismatch the latest "*" takes one more character and
// matching resumes after it. "A*C" against "abcbc" first matches the C at index 2, fails on the
// leftover "bc", then ends on the C at index 4. A dot is an ordinary character, so "*.*" does not
// match "README".
bool WildcardMatch(std::string_view pat, std::string_view name) {
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || AsciiUpper(pat[p]) == AsciiUpper(name[n]))) {
      ++p, ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

void RemoveFile(const std::string& p) { std::remove(p.c_str()); }

bool EntryExists(const std::string& p) { return Exists(p); }

// Follows links, unlike EntryExists: a dangling link exists as an entry but has no target.
bool TargetExists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

namespace {

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool valid = false;
};

Identity IdentityOf(const std::string& p, bool followLinks) {
  struct stat st;
  int r = followLinks ? stat(p.c_str(), &st) : lstat(p.c_str(), &st);
  if (r != 0) return {};
  return {st.st_dev, st.st_ino, true};
}

bool SameIdentity(const Identity& a, const Identity& b) {
  // Both must be valid; otherwise two missing files, each with zero device and inode, would
  // compare equal.
  return a.valid && b.valid && a.device == b.device && a.inode == b.inode;
}

// The absolute, lexically normal form of a path, for names that do not
// exist yet.
std::string NormalPath(const std::string& p) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(p, ec);
  return ec ? p : abs.lexically_normal().string();
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  if (SameIdentity(IdentityOf(a, true), IdentityOf(b, true))) return true;
  // Comparing the entries themselves recognizes one dangling link reached by two spellings, where
  // following it fails.
  if (SameIdentity(IdentityOf(a, false), IdentityOf(b, false))) return true;
  return NormalPath(a) == NormalPath(b);
}

namespace {

// Copies one file; the copy is readable and writable by its owner whatever
// the permissions of the file it copies.  Throws IoError.
void CopyWritable(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) throw IoError{from.string(), ec.message()};
  // A copy of a read-only file would otherwise stay read-only, and later writes to it would fail.
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) throw IoError{to.string(), ec.message()};
}

// Copies the tree below from into to (which exists); throws IoError.
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(from, ec), end;
  if (ec) throw IoError{from.string(), ec.message()};
  for (; it != end; it.increment(ec)) {
    if (ec) throw IoError{from.string(), ec.message()};
    const fs::path target = to / it->path().filename();
    if (it->is_directory(ec)) {
      // create_directory also returns false when the directory already exists, so only a set ec is
      // a failure.
      if (!fs::create_directory(target, ec) && ec) throw IoError{target.string(), ec.message()};
      CopyTree(it->path(), target);
    } else if (it->is_regular_file(ec)) {
      CopyWritable(it->path(), target);
    }
  }
}

}  // namespace

void InstallDirectoryCopy(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  // An existing entry of whatever kind, even a dangling link, is left untouched.
  if (Exists(to)) return;
  fs::path target(to);
  std::error_code ec;
  fs::path parent = target.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) throw IoError{parent.string(), ec.message()};
  }
  // The copy is built beside its destination, so the rename stays on one file system and to
  // appears complete or not at all.
  std::string pattern = to + ".new-XXXXXX";
  if (!mkdtemp(pattern.data())) throw IoError{to, std::strerror(errno)};
  try {
    CopyTree(from, pattern);
  } catch (...) {
    fs::remove_all(pattern, ec);
    throw;
  }
  if (rename(pattern.c_str(), to.c_str()) != 0) {
    // Saved first, because remove_all may change errno.
    int err = errno;
    fs::remove_all(pattern, ec);
    // Another run has put its copy in place first.
    if (!IsDirectory(to)) throw IoError{to, std::strerror(err)};
  }
}

// Merges from into to, descending where both sides have a directory; entries already in to are
// never overwritten, so user changes survive.
void AddMissingFiles(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(from, ec), end;
  if (ec) throw IoError{from, ec.message()};
  for (; it != end; it.increment(ec)) {
    if (ec) throw IoError{from, ec.message()};
    const fs::path target = fs::path(to) / it->path().filename();
    if (EntryExists(target.string())) {
      if (it->is_directory(ec) && IsDirectory(target.string()))
        AddMissingFiles(it->path().string(), target.string());
    } else if (it->is_directory(ec)) {
      InstallDirectoryCopy(it->path().string(), target.string());
    } else if (it->is_regular_file(ec)) {
      // The process id keeps two concurrent runs from writing the same temporary file; the rename
      // then shows only a finished copy under the final name.
      const std::string temporary = target.string() + ".new-" + std::to_string(getpid());
      try {
        CopyWritable(it->path(), temporary);
      } catch (...) {
        fs::remove(temporary, ec);
        throw;
      }
      if (rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        fs::remove(temporary, ec);
        throw IoError{target.string(), reason};
      }
    }
  }
}

long FileLength(const std::string& p) {
  struct stat st;
  if (stat(p.c_str(), &st) != 0) throw IoError{p, std::strerror(errno)};
  return long(st.st_size);
}

}  // namespace platform
