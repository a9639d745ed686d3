// Calls.  Stand-in until calls are built: nothing is compiled.
#include "expr/call.h"

namespace kv {

void CompileCall(Compiler&, std::string_view, bool) {}

}  // namespace kv
