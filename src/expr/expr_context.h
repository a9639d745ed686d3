// The expression layer's context: the expression compiler, strings and
// the built-in procedures.
#pragma once

#include "symbols/symbol_context.h"
#include "expr/builtins.h"
#include "expr/expression.h"
#include "expr/ordinal_builtins.h"
#include "expr/strings.h"

namespace kv {

// The expression layer's state of the file being compiled.
struct ExprPerFile : SymbolPerFile {
  StringState strings;
  OrdinalState ordinal;
};

struct ExprContext : SymbolContext {
  ExprContext(platform::Console& screen, platform::Environment environment, ExprPerFile& file)
      : SymbolContext(screen, std::move(environment), file),
        strings(file.strings),
        ordinal(file.ordinal) {}

  ExprState expr;               // size letter, real mode, result level
  StringState& strings;         // per file: literal variables
  OrdinalState& ordinal;        // per file: the forms of boolean values
};

}  // namespace kv
