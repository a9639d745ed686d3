// What a signal that ends the run must undo: the temporaries being written
// and the colours of a live terminal.
//
// kv writes every output under a temporary name and renames it into place
// only when it is finished (replace.h).  When SIGINT, SIGTERM, SIGHUP or
// SIGPIPE ends the run, the handler installed here removes the temporaries
// that are still open, puts the terminal's attributes back (and leaves
// the alternate screen the live console draws on), and ends the
// process by the same signal with its default action, so the parent sees
// the usual status (a shell shows 128 + the signal number).  The outputs
// of earlier runs are untouched: they are replaced only by a rename.
//
// This is the one mutable state of kv outside the Compiler, and it has to
// be: a signal handler receives no argument, so what it must undo has to
// be reachable from a fixed place.  It is kept to what the handler needs
// and can use safely (async-signal-safe): a fixed number of slots, each a
// path in a fixed buffer marked used by a lock-free atomic flag, and the
// file descriptor of the live terminal.  No allocation, no stdio, no lock:
// the handler calls only unlink, write, sigaction, sigprocmask and raise.
#pragma once

#include <signal.h>

#include <string>

namespace platform {

// The signals that end a run with clean-up.
inline constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Installs the handler for the signals above, except a signal whose action
// is "ignore" when kv starts (nohup, a background job): that choice of the
// caller stands.
void InstallSignalCleanup();

// Records a temporary for removal should a signal end the run; returns its
// slot, or -1 when every slot is taken or the path does not fit (the file
// is then written all the same, only not removed on a signal).
int RegisterTemporary(const std::string& path);
// The temporary is renamed or removed: the signal handler leaves it alone.
void ForgetTemporary(int slot);

// The terminal (a file descriptor) whose attributes a signal must reset;
// -1 for none.
void SetTerminalToReset(int fd);

}  // namespace platform
