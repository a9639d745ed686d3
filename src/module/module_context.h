// The module layer's context: module headers and the output prologue, and
// the block entry and exit code (whose state, BlockState, lies in the
// declarations' context, decl/decl_context.h).
#pragma once

#include "module/block.h"
#include "module/header.h"
#include "stmt/stmt_context.h"

namespace kv {

struct ModuleContext : StmtContext {
  using StmtContext::StmtContext;

  ModuleState module;           // the module kind's prologue state
};

}  // namespace kv
