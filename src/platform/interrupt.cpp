// The clean-up on a signal: see interrupt.h.
#include "platform/interrupt.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A temporary is written by one run at a time, and a run has at most a few
// open: the assembly, holding, include header, library definition and unit
// files.
constexpr int kSlots = 16;

struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler reads these flags");

// The registry the handler reads (see the file comment of interrupt.h for
// why it exists).  A slot's path is written before its flag is set and is
// not changed while the flag is set, so the handler never sees a half
// written path.
Slot gTemporaries[kSlots];
std::atomic<int> gTerminal{-1};

// Cancels an escape sequence the terminal may be in the middle of (CAN),
// resets the attributes, shows the cursor, leaves the alternate screen the
// live console draws on (back to the user's own screen and scrollback),
// and ends the line.
constexpr char kTerminalReset[] = "\x18\x1b[0m\x1b[?25h\x1b[?1049l\r\n";

extern "C" void OnCleanupSignal(int sig) {
  int savedErrno = errno;
  for (Slot& slot : gTemporaries)
    if (slot.used.load()) unlink(slot.path);
  int fd = gTerminal.load();
  if (fd >= 0) {
    ssize_t ignored = write(fd, kTerminalReset, sizeof kTerminalReset - 1);
    (void)ignored;
  }
  // Ends by the signal itself, with its default action, so the parent
  // learns how the run ended; the signal is blocked while its handler
  // runs, so it is unblocked for the raise to take effect.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  errno = savedErrno;
  _exit(128 + sig);  // not reached: each of the signals ends the process
}

}  // namespace

void InstallSignalCleanup() {
  struct sigaction action {};
  action.sa_handler = OnCleanupSignal;
  // A second signal waits until the first clean-up is done.
  sigemptyset(&action.sa_mask);
  for (int sig : kCleanupSignals) sigaddset(&action.sa_mask, sig);
  for (int sig : kCleanupSignals) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

int RegisterTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = gTemporaries[i];
    if (slot.used.load()) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true);
    return i;
  }
  return -1;
}

void ForgetTemporary(int slot) {
  if (slot >= 0 && slot < kSlots) gTemporaries[slot].used.store(false);
}

void SetTerminalToReset(int fd) { gTerminal.store(fd); }

}  // namespace platform
