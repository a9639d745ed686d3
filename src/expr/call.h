// Procedure and function calls.
#pragma once

#include <string_view>

namespace kv {

struct ExprContext;

void CompileCall(ExprContext& c, std::string_view text, bool function);
// A statement of no other kind, compiled as a procedure call
// (StatementCallText: «clrscr;» is called as «clrscr();»).
void CompileCallStatement(ExprContext& c, std::string_view statement);

}  // namespace kv
