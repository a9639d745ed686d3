// The statement layer's context: the control statements.  They keep their
// work on the label stacks of the symbol layer and have no state of their
// own yet.
#pragma once

#include "decl/decl_context.h"

namespace kv {

struct StmtContext : DeclContext {
  using DeclContext::DeclContext;
};

}  // namespace kv
