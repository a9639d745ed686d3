// Assignment.  Stand-in until the expression compiler is built: with emit on
// nothing is written; with emit off the text is folded as a constant.
#include "expr/assign.h"

#include "expr/expression.h"

namespace kv {

std::string CompileAssignment(Compiler& c, std::string_view text, bool emit) {
  if (emit) return "";
  return CompileExpression(c, text, false);
}

}  // namespace kv
