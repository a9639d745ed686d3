// String expressions and the folding of constant string texts.
//
// String assignments and comparisons each reach one function here; until
// string code is built they end the run with "not supported yet: ...".
#pragma once

#include <string>
#include <string_view>

#include "expr/expression.h"

namespace kv {

struct ExprContext;

struct StringState {
  int literalCounter = 1;  // number of the next _apv_ literal variable

  // Per file: literal variables are numbered from 1.
  void Reset() { literalCounter = 1; }
};

// Joins a constant string expression into one quoted literal.
std::string FoldStringConstant(ExprContext& c, std::string_view text);

// «s := expression;» for a string target (statement: the text as written).
void CompileStringStatement(ExprContext& c, std::string_view statement, bool emit);
// A comparison whose operand is a string; the registers its text names.
ExprResult CompileStringComparison(ExprContext& c, std::string_view text, HeldRegisters held);

}  // namespace kv
