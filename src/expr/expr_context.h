// The expression layer's context: the expression compiler, strings and
// the built-in procedures.
#pragma once

#include "symbols/symbol_context.h"
#include "expr/builtins.h"
#include "expr/expression.h"
#include "expr/ordinal_builtins.h"
#include "expr/strings.h"

namespace kv {

struct ExprContext : SymbolContext {
  using SymbolContext::SymbolContext;

  ExprState expr;               // size letter, real mode, result level
  StringState strings;          // literal variables
  OrdinalState ordinal;         // the forms of boolean values
};

}  // namespace kv
