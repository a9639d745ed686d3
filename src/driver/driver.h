// The compile driver: program start, command line, options, the stack of
// pending sources and the per-file sequence.
//
// RunKv is the whole program: it sets up the Compiler, turns the option
// string into the preprocessor directives that select the target, loads the
// target tables and compiles the sources on SourceStack until it is empty.
// A used unit whose unit file cannot serve (its source may be newer, it is
// missing or of another version) is pushed on the stack, or moved up when
// it waits there unbegun; the file being compiled is then abandoned and
// compiled again from its start once the unit is done.  Every failure ends the run through one
// exception (RunEnd, or platform::IoError for a failed file operation), which
// RunKv turns into the exit status; any other exception ends the run there
// too, with a one-line report and status 2.  However a run ends, the files
// of a compilation that did not complete are removed.
//
// Names: the extension of a source name is what follows the last "." of
// its last component ("\" or "/" separate components); without one, ".PAS"
// is appended.  The outputs lie beside the source, named after it without
// the extension; the module's own name (a library's name, the status
// screen) is the last component without the extension.
//
// The compiler directory is KESTROVA.  When it is not set, it is the
// user's own directory, $XDG_DATA_HOME/kestrovanta (else
// ~/.local/share/kestrovanta), made on first use as a copy of the shipped
// one (home/ of the source tree beside a build, share/kestrovanta of an
// installation), which kv itself never writes into.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "output/hooks.h"
#include "units/import.h"

namespace kv {

struct Compiler;

// The command line: "kv [long options] sourcefile[.PAS] [optionstring]",
// the long options anywhere on it.  --help (or -h as the only argument)
// and --version are answered by main without a compilation; --quiet
// keeps the screen away (only the report lines on standard error);
// -o FILE, --output FILE or --output=FILE names the assembly file of the
// source given (units it compiles on the way write none).  The other
// arguments are the positional ones, in order.
struct CommandLine {
  std::vector<std::string> positionals;
  bool help = false;
  bool version = false;
  bool quiet = false;
  std::string output;  // empty: beside the source, as always
  // The first fault of the line (an unknown long option, -o without a
  // name): reported as an error at program start, as a bad option string is.
  std::string error;
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);
// The text of --help: the command line, the option letters and the long
// options.
std::string HelpText();
// The text of --version.
std::string VersionText();

// The driver's own state of the run.  What the other layers need of a file
// (its names, its module kind, the target and the directories) lives in
// their groups (OutputState, TemplateState), set through their operations;
// the driver's own state of a file is FileState::restartRequested
// (driver/compiler.h).
struct DriverState {
  std::vector<PendingSource> sourceStack;  // pending sources, top at back()
  std::string options;      // the option string, applied again for every file
  std::string assemblyName; // -o: the assembly file of the source given; empty: beside it
  bool runStarted = false;  // RunKv has begun: a Compiler serves one run
};

// The largest number of pending sources.  Each source is handed over once
// in a run (or moved up), so only a run of that many distinct units
// reaches it: a guard against runaway nesting, far above real chains.
inline constexpr size_t kSourceStackLimit = 2 * kUnitTableSize;

// Runs kv with the command-line arguments (without the program name) and
// returns the exit status.  The console of c shows the final screen.
int RunKv(Compiler& c, const std::vector<std::string>& args);
// The same for a command line parsed already (its help and version, which
// main answers, are ignored here).
int RunKv(Compiler& c, const CommandLine& line);

// Checks the option string and selects its target.
void ParseOptions(Compiler& c, std::string_view options);
// Passes the option string's directives (the target symbols) to the
// preprocessor and sets the optimizer on or off (the letter 0); done at
// the start of every file.
void ApplyOptionDirectives(Compiler& c);
// The compiler directory used when KESTROVA is not set (not created here);
// empty when neither XDG_DATA_HOME nor HOME names a directory.
std::string UserCompilerDir(const Compiler& c);
// The per-file reset: the one assignment of the Compiler's FileState.
void ResetCompilerState(Compiler& c);

// Pushes a pending source; one that waits below unbegun moves to the top.
void PushSource(Compiler& c, std::string_view name);
// The top name (empty when the stack is empty); removed when pop is true.
std::string TopSource(Compiler& c, bool pop);
// The top name, whose compilation begins: from now on it waits, if it is
// abandoned, for the sources pushed above it.
std::string StartTopSource(Compiler& c);

}  // namespace kv
