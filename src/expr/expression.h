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

namespace kv {

struct Compiler;

struct ExprState {
  std::string sizeLetter;  // "b", "w", "l" ("s" during a string assignment)
  bool realMode = false;
  std::string assignTarget;
  uint16_t functionResultLevel = 0;
};

std::string CompileExpression(Compiler& c, std::string_view text, bool emit);
// Sized constant form ("w #12", "l #100000") or "".
std::string ConstantOperand(Compiler& c, std::string_view text);
std::string SubstituteConstants(Compiler& c, std::string_view text);
int SizeOfLetter(const Compiler& c, std::string_view letter);
std::string LetterOfType(const Compiler& c, uint8_t typeCode);
void MergeResultLevel(Compiler& c, uint16_t saved);
void ResetResultLevel(Compiler& c);

// Folds a constant integer expression (emit off) and converts the result to
// a number; false when the text is not a constant.
bool FoldToInteger(Compiler& c, std::string_view text, int64_t& value);

}  // namespace kv
