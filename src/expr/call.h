// Procedure and function calls.
#pragma once

#include <string_view>

namespace kv {

struct Compiler;

void CompileCall(Compiler& c, std::string_view text, bool function);

}  // namespace kv
