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
// (module/block.h); a default BlockState is the state at the start of a
// file: outside every block, the module not ended.
struct BlockState {
  int depth = 0;
  bool mainBlock = false;
  bool moduleEnded = false;  // the module's final "end." is compiled
};

// The declaration layer's state of the file being compiled.
struct DeclPerFile : ExprPerFile {
  DeclState decl;
  HeaderState header;
  BlockState block;
};

struct DeclContext : ExprContext {
  DeclContext(platform::Console& screen, platform::Environment environment, DeclPerFile& file)
      : ExprContext(screen, std::move(environment), file),
        decl(file.decl),
        header(file.header),
        block(file.block) {}

  DeclState& decl;              // per file: storage of the declarations
  HeaderState& header;          // per file: the routine header in progress
  BlockState& block;            // per file: the block structure (kept by the block code)
};

}  // namespace kv
