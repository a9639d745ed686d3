// kv: the program entry.  Everything happens in RunKv (driver.h); main only
// installs the clean-up on signals, sets up the console and the
// environment and returns RunKv's status.
// On a terminal the screen is drawn live; the report lines for standard
// error then wait below the finished screen when standard error is that
// terminal too.
#include <cstdio>
#include <string>
#include <vector>

#include "driver/compiler.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/interrupt.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  // From here on a signal removes the temporaries and resets the terminal.
  platform::InstallSignalCleanup();
  platform::Console console;
  bool terminal = platform::StdoutIsTerminal();
  if (terminal) {
    console.SetLiveTerminal(stdout);
    console.SetReportStream(stderr, platform::StderrIsTerminal());
  }
  kv::Compiler c(console, platform::Environment::FromProcess());
  c.executableDir = platform::ExecutableDirectory();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = kv::RunKv(c, args);
  if (terminal)
    console.FinishLiveTerminal();
  else
    console.PrintRows(stdout);
  return status;
}
