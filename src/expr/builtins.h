// Built-in procedures: inc, dec, sizeof, word, byte.
#pragma once

namespace kv {

struct ExprContext;

struct BuiltinState {
  int value = 0;
  // Nothing per file: the built-ins are registered once, at program start.
  void Reset() {}
};

void RegisterBuiltins(ExprContext& c);

}  // namespace kv
