// Real arithmetic: expressions whose mode is real (a real target, or a
// real operand of an expression without target) are compiled here, with
// the fast floating point routines of ffp68343 working in d6 and d7.
// Until real code is built, a real expression ends the run with
// "not supported yet: real arithmetic".
#pragma once

#include <string_view>

#include "expr/expression.h"

namespace kv {

struct ExprContext;

// The code of a real expression; d6 and d7 are reserved by the caller.
ExprResult CompileRealExpression(ExprContext& c, std::string_view text);

}  // namespace kv
