// String expressions and the folding of constant string texts.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ExprContext;

struct StringState {
  int literalCounter = 1;  // number of the next _apv_ literal variable

  // Per file: literal variables are numbered from 1.
  void Reset() { literalCounter = 1; }
};

// Joins a constant string expression into one quoted literal.
std::string FoldStringConstant(ExprContext& c, std::string_view text);

}  // namespace kv
