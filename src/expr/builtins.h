// Built-in procedures: inc, dec, sizeof, word, byte.
#pragma once

namespace kv {

struct Compiler;

struct BuiltinState {
  int value = 0;
};

void RegisterBuiltins(Compiler& c);

}  // namespace kv
