// Assignment.  Until the expression compiler is built, an assignment that
// is to be compiled ends the run with "not supported yet: assignment"; with
// emit off the text is folded as a constant (the declarations use this).
#include "expr/assign.h"

#include "expr/expr_context.h"
#include "expr/expression.h"

namespace kv {

std::string CompileAssignment(ExprContext& c, std::string_view text, bool emit) {
  if (emit) NotSupportedYet(c, "assignment");
  return CompileExpression(c, text, false);
}

}  // namespace kv
