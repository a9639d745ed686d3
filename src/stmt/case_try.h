// The case and try statements.
#pragma once

#include <string_view>

namespace kv {

struct Compiler;

void CompileCase(Compiler& c, std::string_view statement, bool emit);
void CompileTry(Compiler& c, std::string_view statement, bool emit);

}  // namespace kv
