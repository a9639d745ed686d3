// Real arithmetic (see real.h): not built yet.
#include "expr/real.h"

#include "expr/expr_context.h"

namespace kv {

ExprResult CompileRealExpression(ExprContext& c, std::string_view) {
  NotSupportedYet(c, "real arithmetic");
}

}  // namespace kv
