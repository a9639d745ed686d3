// Procedure and function calls.
//
// A call statement and a call operand of an expression each reach one
// function here.  The built-ins (inc, dec, sizeof, word, byte) are
// compiled now; every other call ends the run with "not supported yet:
// procedure call" or "... function call" until calls with arguments are
// built.
#pragma once

#include <string_view>

#include "expr/expression.h"

namespace kv {

struct ExprContext;

// A call inside an expression, «name(arguments)»: its result's operand text
// (sizeof gives the constant, word and byte a register) and the registers
// it holds.  held: the registers that the call's text names.
ExprResult CompileCallOperand(ExprContext& c, std::string_view call, HeldRegisters held);
// A statement of no other kind, compiled as a procedure call
// (StatementCallText: «clrscr;» is called as «clrscr();»).
void CompileCallStatement(ExprContext& c, std::string_view statement);

}  // namespace kv
