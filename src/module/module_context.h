// The module layer's context: module headers and the output prologue, and
// the block entry and exit code (whose state, BlockState, lies in the
// declarations' context, decl/decl_context.h).
#pragma once

#include "module/block.h"
#include "module/header.h"
#include "stmt/stmt_context.h"

namespace kv {

// The module layer's state of the file being compiled.
struct ModulePerFile : StmtPerFile {
  ModuleState module;
};

struct ModuleContext : StmtContext {
  ModuleContext(platform::Console& screen, platform::Environment environment, ModulePerFile& file)
      : StmtContext(screen, std::move(environment), file), module(file.module) {}

  ModuleState& module;          // per file: the module kind's prologue state
};

}  // namespace kv
