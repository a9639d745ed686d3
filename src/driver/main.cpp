// kv: the program entry.  Everything happens in RunKv (driver.h); main only
// answers --help and --version, installs the clean-up on signals, sets up
// the console and the environment and returns RunKv's status.
// On a terminal the screen is drawn live; the report lines for standard
// error then wait below the finished screen when standard error is that
// terminal too.  --quiet shows no screen at all: only the report lines.
#include <cstdio>
#include <string>
#include <vector>

#include "driver/compiler.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/interrupt.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kv::CommandLine line = kv::ParseCommandLine(args);
  if (line.help || line.version) {
    std::fputs((line.help ? kv::HelpText() : kv::VersionText()).c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
  }
  // From here on a signal removes the temporaries and resets the terminal.
  platform::InstallSignalCleanup();
  platform::Console console;
  bool terminal = !line.quiet && platform::StdoutIsTerminal();
  if (terminal) {
    console.SetLiveTerminal(stdout);
    console.SetReportStream(stderr, platform::StderrIsTerminal());
  }
  kv::Compiler c(console, platform::Environment::FromProcess());
  c.executableDir = platform::ExecutableDirectory();
  int status = kv::RunKv(c, line);
  if (terminal)
    console.FinishLiveTerminal();
  else if (!line.quiet)
    console.PrintRows(stdout);
  return status;
}
