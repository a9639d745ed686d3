// Calls.  Until calls are built, every call ends the run with
// "not supported yet: procedure call" (or "function call").
#include "expr/call.h"

#include "expr/expr_context.h"
#include "source/dispatch.h"

namespace kv {

void CompileCall(ExprContext& c, std::string_view, bool function) {
  NotSupportedYet(c, function ? "function call" : "procedure call");
}

void CompileCallStatement(ExprContext& c, std::string_view statement) {
  CompileCall(c, StatementCallText(statement), false);
}

}  // namespace kv
