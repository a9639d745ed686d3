// The Compiler: all the state of one run of kv, the last of the chain of
// layer contexts (output/output_context.h).
//
// kv keeps no mutable globals.  A run's state lives in the contexts of the
// layers, grouped by the subsystem that owns it; each group is declared in
// that subsystem's header and is changed only through the operations named
// there (other parts read a few fields, as their headers say).  Each group
// is either of the file being compiled or of the whole run.  The groups of
// the file make up one value, FileState, which the Compiler owns and which
// one assignment sets back to its start for every file
// (ResetCompilerState); the layers' contexts hold references to its groups.
// The groups of the run are members of the contexts and start as the
// Compiler is made: a Compiler serves one run.  The Compiler adds the
// driver's own state, and its construction joins the layers (compiler.cpp).
// Every operation of kv takes its layer's context, which a Compiler
// converts to, so a test can run a whole compilation in-process: build a
// Compiler over its own console and environment and call RunKv.
#pragma once

#include <string>

#include "driver/driver.h"
#include "opt/opt_context.h"

namespace kv {

// The state of the file being compiled: the per-file groups of every layer
// (OptPerFile and the layers' structs below it) and the driver's own.  A
// default FileState is the state at the start of a file.
struct FileState : OptPerFile {
  // A used unit's source must be compiled first: the file is abandoned.
  bool restartRequested = false;
};

// The FileState in a base of its own, so that it is made before the
// contexts whose references are bound to its groups.
struct FileStateOwner {
  FileState file;
};

struct Compiler : FileStateOwner, OptContext {
  // Joins the layers: installs the dispatcher's routes and the hooks by
  // which a layer calls into the layers above it (compiler.cpp).
  Compiler(platform::Console& screen, platform::Environment environment);

  std::string executableDir;    // where the shipped home/ is looked for
  DriverState driver;           // the pending sources, the options
};

}  // namespace kv
