// The output layer's context: the first of the chain of layer contexts.
//
// kv's layers build on one another in a fixed order (src/README.md).  Each
// layer's functions take that layer's context, which derives from the
// context of the layer below it; so a function reaches the state of its own
// layer and of the layers below, and cannot even name the state of a layer
// above.  The Compiler (driver layer) ends the chain and converts to every
// context, so a Compiler can be passed to any function of kv.
//
// State that several layers need lives in the lowest of them and is changed
// through that owner's operations; where a layer must call into a layer
// above it, it calls a hook of the one Hooks struct (output/hooks.h), which
// the Compiler fills (driver/compiler.cpp).
//
// The state of the file being compiled is one value, FileState, which the
// Compiler owns (driver/compiler.h) and sets back to its start by one
// assignment when a file begins (ResetCompilerState).  Each layer declares
// the struct of its groups of the file (OutputPerFile, SourcePerFile, ...,
// each deriving from the one below, as the contexts do); its context holds
// references to them, bound when the Compiler is made, so `c.out.x` reads
// the same whether the group is the file's or the run's.  A default group
// is the group at the start of a file: no group has a reset of its own.
// The context's own members live across the files of the run.
//
// This context: the console and the environment of the run, diagnostics,
// the output writer and the target tables.
#pragma once

#include <utility>

#include "output/diagnostics.h"
#include "output/hooks.h"
#include "output/output.h"
#include "output/templates.h"
#include "platform/console.h"
#include "platform/environment.h"

namespace kv {

// The output layer's state of the file being compiled.
struct OutputPerFile {
  OutputState out;              // the file's names and kind, held body, capture
};

struct OutputContext {
  OutputContext(platform::Console& screen, platform::Environment environment, OutputPerFile& file)
      : console(screen), env(std::move(environment)), out(file.out) {}
  // The hooks of the chain are closures over the whole object.
  OutputContext(const OutputContext&) = delete;
  OutputContext& operator=(const OutputContext&) = delete;

  platform::Console& console;   // the 80 x 25 screen
  platform::Environment env;    // FARGO, KESTROVA and %NAME% references
  DiagnosticsState diag;        // the row of the banner
  OutputState& out;             // per file: the file's names and kind
  OutputFiles outFiles;         // the output files (open only while a file compiles)
  TemplateState tables;         // the target, the directories, FARGO.TBL, INCDIR.TBL
  Hooks hooks;                  // the calls into the layers above
};

}  // namespace kv
