// Built-in procedures.  Stand-in until they are built.
#include "expr/builtins.h"

namespace kv {

void RegisterBuiltins(ExprContext&) {}

}  // namespace kv
