// Procedure and function calls.
#pragma once

#include <string_view>

namespace kv {

struct Compiler;

void CompileCall(Compiler& c, std::string_view text, bool function);
// A statement of no other kind, compiled as a procedure call
// (StatementCallText: «clrscr;» is called as «clrscr();»).
void CompileCallStatement(Compiler& c, std::string_view statement);

}  // namespace kv
