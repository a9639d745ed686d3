// Files replaced only when they are finished: see replace.h.
#include "platform/replace.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/ascii.h"
#include "platform/dosfs.h"
#include "platform/interrupt.h"

namespace platform {
namespace {

// Creates the missing directories on the way to path; returns those it
// made, outermost first.
std::vector<std::string> MakeParentDirectories(const std::string& path) {
  std::vector<std::string> made;
  // Starting at 1 skips the root slash of an absolute path, and the last component has no slash
  // after it, so it is not made: "/a/b/C.KVU" tries "/a", then "/a/b".
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    // Only a directory this call itself made is recorded, so one that another run creates first is
    // not removed by Abandon. A failed mkdir is not reported here.
    if (!IsDirectory(dir) && mkdir(dir.c_str(), 0777) == 0) made.push_back(dir);
  }
  return made;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The process id of a temporary of kv's kinds ("NAME.EXT.PID.tmp"), or 0.
long TemporaryOwner(const std::string& name) {
  constexpr std::string_view kSuffix = ".tmp";
  // This wraps for a name shorter than the suffix, so the length test must stay first in the next
  // condition.
  const size_t cut = name.size() - kSuffix.size();
  if (name.size() <= kSuffix.size() || name.compare(cut, kSuffix.size(), kSuffix) != 0) return 0;
  std::string rest = name.substr(0, cut);
  size_t dot = rest.rfind('.');
  // The dot and at most ten digits pass: "A.KVU.1234.tmp" leaves "A.KVU.1234", with dot 5 and a
  // length of 10 - 5 = 5.
  if (dot == std::string::npos || dot + 1 == rest.size() || rest.size() - dot > 11) return 0;
  long pid = 0;
  for (size_t i = dot + 1; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  std::string final = AsciiUpper(rest.substr(0, dot));
  for (std::string_view kind : kTemporaryKinds)
    if (final.size() > kind.size() && final.compare(final.size() - kind.size(), kind.size(), kind) == 0)
      return pid;
  return 0;
}

}  // namespace

std::string TemporaryName(const std::string& target, long pid) {
  return target + "." + std::to_string(pid) + ".tmp";
}

void RemoveStaleTemporaries(const std::string& hostDir) {
  for (const std::string& name : ListDirectory(hostDir)) {
    long pid = TemporaryOwner(name);
    if (pid <= 0 || pid == long(getpid())) continue;
    // Signal 0 delivers nothing and only tests for the process. A failure other than ESRCH, such
    // as EPERM, means that it exists.
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH) RemoveFile(hostDir + "/" + name);
  }
}

PendingFile::PendingFile(const std::string& target)
    : target_(target), madeDirectories_(MakeParentDirectories(target)) {
  RemoveStaleTemporaries(DirectoryOf(target));
  temporary_ = TemporaryName(target, long(getpid()));
  // Registered before anything is opened under the name, so there is no moment when the file
  // exists unknown to the signal handler.
  slot_ = RegisterTemporary(temporary_);
}

PendingFile::PendingFile(PendingFile&& other) noexcept { *this = std::move(other); }

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
  if (this == &other) return *this;
  Abandon();
  // Active() goes by this name, so the source must be left with an empty one; otherwise its
  // destructor would unlink the file this object now owns.
  temporary_ = std::exchange(other.temporary_, std::string());
  target_ = std::move(other.target_);
  madeDirectories_ = std::exchange(other.madeDirectories_, {});
  slot_ = std::exchange(other.slot_, -1);
  return *this;
}

void PendingFile::Commit() {
  if (!Active()) return;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    // The error text is taken before Abandon, whose unlink and rmdir may change errno.
    IoError error{target_, std::strerror(errno)};
    Abandon();
    throw error;
  }
  ForgetTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
  madeDirectories_.clear();
}

void PendingFile::Abandon() {
  if (!Active()) return;
  // Unlinked before the slot is given up, so a signal between the two steps still finds the name
  // registered.
  unlink(temporary_.c_str());
  ForgetTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
  // Innermost first, since a parent can go only after its child; rmdir refuses a directory that
  // holds anything.
  for (auto dir = madeDirectories_.rbegin(); dir != madeDirectories_.rend(); ++dir) rmdir(dir->c_str());
  madeDirectories_.clear();
}

}  // namespace platform
