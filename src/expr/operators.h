// The code of one integer operation on its operands' Items, for the
// rewriting (expression.cpp) only.
#pragma once

#include "expr/expression.h"

namespace kv {

struct ExprContext;

// The instructions of one operation of the row at the expression's size:
// D the loaded operand (a data register of the expression's own), which
// holds the result after; Src the other operand, consumed.
// unsignedCompare: a comparison sets its truth by the unsigned condition
// (its operands are chars, see Binary in expression.cpp).
void EmitOperation(ExprContext& c, const OperatorRow& row, Item& d, Item src,
                   bool unsignedCompare = false);

}  // namespace kv
