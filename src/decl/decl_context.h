// The declaration layer's context: variables, constants and types, the
// data section, and routine headers.
//
// The block structure (BlockState) lies here too: the block code of the
// module layer keeps it, and the declarations, which may not stand inside a
// block body, read it.
#pragma once

#include "decl/declare.h"
#include "decl/routine.h"
#include "expr/expr_context.h"

namespace kv {

// The begin ... end structure of the file, kept by the block code
// (module/block.h).
struct BlockState {
  int depth = 0;
  bool mainBlock = false;
  bool moduleEnded = false;  // the module's final "end." is compiled

  // Per file: outside every block, the module not ended.
  void Reset() {
    depth = 0;
    mainBlock = false;
    moduleEnded = false;
  }
};

struct DeclContext : ExprContext {
  using ExprContext::ExprContext;

  DeclState decl;               // storage of the declarations
  HeaderState header;           // the routine header in progress
  BlockState block;             // the block structure (kept by the block code)
};

}  // namespace kv
