// kv: the program entry.  Everything happens in RunKv (driver.h); main only
// sets up the console and the environment and returns RunKv's status.
#include <cstdio>
#include <string>
#include <vector>

#include "driver/compiler.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  platform::Console console;
  bool terminal = platform::StdoutIsTerminal();
  if (terminal) console.SetLiveTerminal(stdout);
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
