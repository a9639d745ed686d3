// Built-in procedures: inc, dec, sizeof, word, byte.
#pragma once

namespace kv {

struct Compiler;

struct BuiltinState {
  int value = 0;
  // Nothing per file: the built-ins are registered once, at program start.
  void Reset() {}
};

void RegisterBuiltins(Compiler& c);

}  // namespace kv
