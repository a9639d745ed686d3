// The string built-ins length, pos, copy and concat, and characters used as
// strings.
//
//   length(s)        the characters of s, an integer (deridu strlen)
//   pos(sub, s)      the place (from 1) of sub's first occurrence in s; 0
//                    when absent or sub is empty (deridu strpos)
//   copy(s, i, n)    a string result: n characters from the i-th on, cut at
//                    the end of s; '' for i past the end (deridu strcopy)
//   concat(a, b, …)  a + b + …, opened into the pieces of the expression
//
// A name that the program declares itself (a routine or a variable named
// length) is the program's.  The string operands are any string
// expression: a designator or literal goes by its address, a function
// result as the address of __pascal_function_result (as for strcat), a
// concatenation is made a result first.  A character (a char variable or
// element, s[i], a char function's or chr's result) where a string is
// expected is made a one-character result (deridu strchar).
//
// s[i] (access.h) is the i-th character in place, a char; a constant i
// outside 1..size-1 (the characters the storage holds) is an error.  A
// run-time i is not checked: past the current length it reads or writes
// the storage's bytes after the terminator (a write over the terminator
// lengthens the string up to the next zero byte), past the storage it
// reaches the bytes that follow it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expr/expression.h"

namespace kv {

struct ExprContext;

// Whether the text is one whole call of a string built-in with a result of
// that type code (kInteger: length, pos; kString: copy, concat) that no
// declaration of the program hides.  Writes and reports nothing.
bool IsStringBuiltinCall(ExprContext& c, std::string_view text, uint8_t resultType);
// The arguments of a call of concat, which IsStringBuiltinCall accepted.
std::vector<std::string> ConcatArguments(ExprContext& c, std::string_view text);
// A call of copy: its result waits on the function-result stack, the
// function result level one higher (as CompileStringFunctionCall).
void CompileStringResultBuiltin(ExprContext& c, std::string_view text);
// A call of length or pos inside an expression: its value in a data
// register at the expression's size.  held: the registers the call's text
// names, kept until its arguments are compiled.
ExprResult CompileStringValueBuiltin(ExprContext& c, std::string_view text, HeldRegisters held);
// Whether an operand of a string expression is a character value.
bool IsCharacterOperand(ExprContext& c, std::string_view operand);
// The character made a one-character function result (the level one
// higher).
void CompileCharacterAsString(ExprContext& c, std::string_view operand);

}  // namespace kv
