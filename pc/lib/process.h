// Running the tools of kv-run and the execution tests (kv, GNU as, ld, nm, qemu).
//
// A child runs with its own process group, standard input fed from a
// string, standard output and standard error captured, and a time limit
// after which the whole group is killed; or, attached, with the standard
// streams of this process.  Nothing here interprets what the
// tools print.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace kvrun {

struct RunResult {
  bool started = false;   // false: the program could not be executed
  bool timedOut = false;
  bool signaled = false;  // ended by a signal (signal holds its number)
  int exitCode = -1;
  int signal = 0;
  std::string out;        // standard output
  std::string err;        // standard error (and the exec failure text)
};

struct RunOptions {
  std::string cwd;                            // empty: the current directory
  std::map<std::string, std::string> env;     // added to the environment
  std::string input;                          // standard input
  std::chrono::milliseconds timeout{60000};
};

// Runs argv[0] (searched along PATH when it holds no slash).
RunResult Run(const std::vector<std::string>& argv, const RunOptions& opt);

// Runs argv[0] (searched along PATH) with this process's standard input,
// output and error, in this process's group (so it may read the terminal),
// without a time limit; out and err stay empty.  An interrupt or quit from
// the terminal ends the child while this process ignores it.  For kv-run,
// whose program talks to the user directly.
RunResult RunAttached(const std::vector<std::string>& argv, const std::string& cwd);

// "exit status 3", "signal 11 (Segmentation fault)", "timed out", ...
std::string Describe(const RunResult& r);

// argv joined by blanks, for messages.
std::string CommandText(const std::vector<std::string>& argv);

}  // namespace kvrun
