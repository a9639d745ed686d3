// String expressions: string assignment, concatenation, comparison, string
// arguments, the literal variables, and the folding of constant string
// texts.
//
// A string is stored in place: a zero-terminated run of characters in a
// storage of its declared size, addressed by its first character.  Copies
// are inline byte loops that stop at the terminator and never write past
// the target: at most size - 1 characters and the terminator.
// Concatenation and comparison are the deridu routines strcat and strcmp,
// whose arguments go onto the Pascal stack.  A literal in code is the
// typed string constant that holds it, declared as "_apv_" + a number the
// first time it is used (the unit's name in front while a unit is
// compiled); the same literal is one constant.  A string function's result
// lives on the function-result stack of deridu, which strcat and strcmp
// find through the address of __pascal_function_result.
#pragma once

#include <string>
#include <string_view>

#include "expr/expression.h"

namespace kv {

struct ExprContext;

// The literal variables of the file being compiled, numbered from 1 in
// each file.
struct StringState {
  int literalCounter = 1;  // number of the next _apv_ variable, never wrapping
};

// Joins a constant string expression into one quoted literal.
std::string FoldStringConstant(ExprContext& c, std::string_view text);

// The name under which a string operand is addressed: a string designator
// itself, the literal variable of a quoted literal, or
// "__pascal_function_result" after a string function's call (which this
// compiles).  "No string" for anything else.
std::string StringOperand(ExprContext& c, std::string_view operand);

// «s := expression;» for a string target (statement: the text as written,
// the target possibly with «:s» or «:LENGTH» after it); a text without
// ":=" is a comparison.  The emit flag changes nothing.
void CompileStringStatement(ExprContext& c, std::string_view statement, bool emit);
// Whether an expression text (blanks normalised) is a string comparison: it
// compares, and an operand outside its brackets is a string (a literal of
// other than one character, a string designator, a call of a string
// function).  Writes and reports nothing.
bool IsStringComparison(ExprContext& c, std::string_view text);
// A comparison whose operand is a string: strcmp, then the boolean (-1 or
// 0) in a data register, d0 unless d0 holds a value of the enclosing
// expression.  held: the registers its text names.
ExprResult CompileStringComparison(ExprContext& c, std::string_view text, HeldRegisters held);
// A string value argument: the expression pushed onto the location
// ("-(a6)": a slot of `bytes` bytes holding at most bytes - 1 characters
// and the terminator).
void PushStringArgument(ExprContext& c, std::string_view expression, int bytes, std::string_view location);
// The operand of a string expression pushed onto the Pascal stack for the
// string built-ins: an address, for a function result (a concatenation is
// made one first) the address of __pascal_function_result.
void PushStringOperand(ExprContext& c, std::string_view expression);
// A literal passed for a var string parameter of `bytes` bytes: a variable
// of its own, into which the code written here copies the literal; its
// name.
std::string LiteralReference(ExprContext& c, std::string_view literal, int bytes);

}  // namespace kv
