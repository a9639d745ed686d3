// Procedure and function calls.
//
// A call statement and a call operand of an expression each reach one
// function here; the string code reaches a third for its function-result
// operands.  A call is «name(arguments)»: the name is the text before the
// first "(", the arguments the text up to the ")" that matches it, split
// at the commas outside brackets and quotes, so arguments may hold calls
// and brackets of their own at any depth.  The built-ins (inc, dec,
// sizeof, word, byte) come first; a routine with a synonym is called as
// its synonym with the arguments put in place; any other routine gets its
// arguments pushed in parameter order, each compiled like an assignment to
// its parameter (at the parameter's size, in its mode, checked against its
// type), and then "jsr _name" ("bsr _name" to a routine written less
// than 32 KB before in the same file; a library routine: through the
// library_call template, every register saved around it).
//
// Registers survive a call: every routine body saves the registers it
// writes at its entry and restores them at its exit (all of d0-d7/a0-a6
// with -0, in units and for a library's exports), so the registers that an enclosing
// expression holds keep their values, and the call's own result is read
// from __pascal_function_result into a register of its own before any
// other call can overwrite it.  Results larger than 4 bytes (strings) wait
// on the run-time library's function-result stack; a call statement of
// such a function releases its result at once (MergeLast).
#pragma once

#include <string_view>

#include "expr/access.h"
#include "expr/expression.h"

namespace kv {

struct ExprContext;

// A call inside an expression, «name(arguments)»: its result's operand text
// (sizeof gives the constant; word, byte and every function a data
// register holding the value at the expression's size) and the registers
// it holds.  held: the registers that the call's text names.  A function
// whose result is no value of an integer type or a pointer (a string, a
// record) is "Wrong datatypes" here; a procedure has "got no result".
ExprResult CompileCallOperand(ExprContext& c, std::string_view call, HeldRegisters held);

// The result of a function just called, read from __pascal_function_result
// into a register of the expression as a value of type vt.
ExprResult LoadFunctionResult(ExprContext& c, const ValueType& vt);
// A statement of no other kind, compiled as a procedure call («clrscr;»
// is the call «clrscr()»).
void CompileCallStatement(ExprContext& c, std::string_view statement);
// A call of a function with a string result, an operand of the string
// code: the call is compiled and its result waits on the function-result
// stack, which __pascal_function_result names for strcat and strcmp.  The
// function result level rises by one.  "No string" when the name is no
// such function.
void CompileStringFunctionCall(ExprContext& c, std::string_view call);
// Whether the text is one call as a whole, «name(...)», of a declared
// function whose result has that type code.  Writes and reports nothing.
bool IsFunctionCallOf(ExprContext& c, std::string_view text, uint8_t resultType);

}  // namespace kv
