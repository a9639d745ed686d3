// The expression compiler core.
//
// An expression is compiled by rewriting its text: bracketed groups first,
// then the binary operators one precedence row at a time, every occurrence
// replaced by the operand text of its result, until one operand is left.
// With emit off, constant operations fold and nothing is written (the
// declarations and the preprocessor fold constant expressions this way).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "decl/builtin_types.h"

namespace kv {

struct ExprContext;

struct ExprState {
  SizeLetter sizeLetter = SizeLetter::kNone;  // kString during a string assignment
  bool realMode = false;
  std::string assignTarget;
  uint16_t functionResultLevel = 0;

  // Nothing per file: every statement sets what it uses, and the result
  // level is reset at program start (ResetResultLevel).
  void Reset() {}
};

std::string CompileExpression(ExprContext& c, std::string_view text, bool emit);
// Sized constant form ("w #12", "l #100000") or "".
std::string ConstantOperand(ExprContext& c, std::string_view text);
std::string SubstituteConstants(ExprContext& c, std::string_view text);
// The bytes of the first built-in type of that size letter (0 for none).
int SizeOfLetter(const ExprContext& c, SizeLetter letter);
// The size letter of a type code: kString for strings, else that of the
// built-in type of the code (kNone for none).
SizeLetter LetterOfType(const ExprContext& c, uint8_t typeCode);
// The size letter of the instructions that follow; an action of a
// block-end group sets it (a for loop's test after its step).
void SetSizeLetter(ExprContext& c, SizeLetter letter);
void MergeResultLevel(ExprContext& c, uint16_t saved);
void ResetResultLevel(ExprContext& c);

// A folded integer constant.  word is what the generated code computes:
// every operation on 32-bit two's complement words, wrapping.  exact is the
// value of the expression taken mathematically (a decimal literal above
// 2147483647 keeps its value, 2147483647+1 is 2147483648), so that a
// declaration can reject what its type cannot hold instead of storing a
// wrapped word; it is unknown once a result leaves the 64-bit range.
struct IntegerConstant {
  int32_t word = 0;
  int64_t exact = 0;
  bool exactKnown = true;
  bool pattern = false;  // written with $hex and %binary literals only
};

// Folds a constant integer expression: literals, names of untyped constants,
// brackets, unary + and -, * / div mod shl shr << >> and && or xor || + -.
// False when the text is no such constant (a variable, a call, a real).
// Errors: a digit outside its base (error 11), a zero divisor, nesting
// deeper than the folder allows.
bool FoldInteger(ExprContext& c, std::string_view text, IntegerConstant& value);
// The same expression folded as reals (a real typed constant): "/" divides
// as reals; div, mod, the shifts and the logical operators are error 26.
bool FoldReal(ExprContext& c, std::string_view text, long double& value);
// The exact value of a constant integer expression; false when the text is
// no constant or its value left the 64-bit range.
bool FoldToInteger(ExprContext& c, std::string_view text, int64_t& value);

}  // namespace kv
