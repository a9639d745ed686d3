// Files replaced only when they are finished.
//
// An output is written under a temporary name beside its final one,
// "NAME.PID.tmp" (the same directory, so the rename is one step on one
// file system; the process id, so two runs never share one), and renamed
// over the final name once the run that writes it has succeeded.  Until
// then the previous file, if any, stays as it was: a failed, abandoned or
// interrupted compilation leaves it intact.  The rename replaces the name
// itself: a final name that is a symbolic link becomes a regular file and
// the file the link pointed to is not touched, as compilers that write by
// rename do.
//
// The temporary is registered for the signal clean-up (interrupt.h).
// Directories created on the way to it are removed again when the file is
// abandoned (those that have become empty).  Before a temporary is made,
// the stale ones of its directory are removed: temporaries of kv's kinds
// whose process no longer exists (killed runs leave them behind).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PendingFile {
 public:
  PendingFile() = default;
  // Prepares the temporary for the file `target` (a host path): the
  // directories on the way are created, stale temporaries of the
  // directory removed, the temporary registered.  Nothing is opened.
  explicit PendingFile(const std::string& target);
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&& other) noexcept;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() { Abandon(); }

  const std::string& Temporary() const { return temporary_; }
  const std::string& Target() const { return target_; }
  bool Active() const { return !temporary_.empty(); }

  // Renames the (closed) temporary over the target; throws IoError naming
  // the target.
  void Commit();
  // Removes the temporary and the directories made for it that are empty.
  void Abandon();

 private:
  std::string temporary_;
  std::string target_;
  std::vector<std::string> madeDirectories_;  // outermost first
  int slot_ = -1;
};

// The temporary name of a target: target + "." + pid + ".tmp".
std::string TemporaryName(const std::string& target, long pid);

// The extensions (upper case, with the dot) of the finals whose
// temporaries count as kv's own: the stale ones among them are removed.
inline constexpr std::string_view kTemporaryKinds[] = {".ASM", ".KVP", ".H", ".PAS", ".KVU"};

// Removes from the directory every "NAME.EXT.PID.tmp" of the kinds above
// whose process PID no longer exists (kill(PID, 0) fails with ESRCH).  A
// temporary of a live process, or of one kv may not signal, stays.
void RemoveStaleTemporaries(const std::string& hostDir);

}  // namespace platform
