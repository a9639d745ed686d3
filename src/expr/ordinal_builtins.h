// Booleans and the ordinal built-ins: ord, chr, succ, pred, upcase, abs,
// sqr, odd and not, the constants true and false, and the calls of
// functions without parameters written without brackets.
//
// A boolean is a byte holding 1 (true) or 0 (false); a comparison gives -1
// or 0 (every bit set), and keeps giving it as an integer value.  In both
// forms the low bit is the truth, so and, or and xor of two booleans or of
// two comparisons stay right; where a boolean meets a comparison (and, or,
// xor, a comparison of the two) the comparison is turned into 1 or 0
// first (neg).  A value stored into a boolean (a variable, a field, an
// element, a value parameter, a function result) is stored as 1 or 0.  The
// form of a computed value is followed per register (OrdinalState), set by
// every operation of an expression and by the built-ins here.
//
// The words are read before an expression is compiled (RewriteOrdinalWords):
// true and false become the constants kTrueText and kFalseText, so that
// they stay known as booleans among other constants, «not x» becomes
// the built-in call «not(x)», and a bare name of a function without
// parameters becomes the call «name()».  A user's declaration of one of
// these names (a variable, constant, type or routine) wins over them; in a
// function's own body its name is its result variable, on either side of
// «:=», as it always was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "symbols/builtin_types.h"
#include "expr/expression.h"

namespace kv {

struct ExprContext;

enum class ValueForm : uint8_t { kInteger, kBoolean, kComparison };

struct OrdinalState {
  // The form of the value in each register (RegisterPool's index), as the
  // last operation of an expression on it left it.
  std::array<ValueForm, 16> forms{};
  // Whether the last built-in run gave a real (abs, sqr of a real).
  bool realResult = false;
  // Both are the file's: a default OrdinalState is the state at its start.
};

// The texts of the two boolean constants inside an expression: a binary
// mark with upper-case letters, which no source text has (the reader makes
// every letter outside strings lower case), so that the binary literals a
// program writes, %1 and %0 among them, stay integers however often a text
// is compiled again.  The constant readers take them as the literals
// kWrittenTrue and kWrittenFalse, the spellings an instruction gets.
inline constexpr std::string_view kTrueText = "%TRUE";
inline constexpr std::string_view kFalseText = "%FALSE";
inline constexpr std::string_view kWrittenTrue = "%1";
inline constexpr std::string_view kWrittenFalse = "%0";

// The literal a constant text is read as: the written binary literal of a
// boolean constant, any other text itself.
inline std::string_view LiteralSpelling(std::string_view text) {
  if (text == kTrueText) return kWrittenTrue;
  if (text == kFalseText) return kWrittenFalse;
  return text;
}

// The text with true, false, «not x» and bare parameterless function calls
// rewritten as above (quoted text untouched).
std::string RewriteOrdinalWords(ExprContext& c, std::string_view text);

// «not x» as the call «not(x)», the last one first so that the operand of
// each holds no bare «not»; the blank after «not» must still be there.
std::string RewriteNotWords(std::string_view text);

// Runs the ordinal built-in of that name (any letter case) unless the user
// declared a routine of it: its result when it ran.
std::optional<ExprResult> RunOrdinalBuiltin(ExprContext& c, std::string_view name, std::string_view arguments,
                                            HeldRegisters held);
// The size letter a call of an ordinal built-in asks for, and whether it
// gives a real; none for any other call.
std::optional<SizeLetter> OrdinalCallSize(ExprContext& c, std::string_view name, std::string_view arguments,
                                          bool& real);

// The form of an operand text: a boolean designator, call or constant, a
// register by its recorded form, anything else an integer.
ValueForm FormOf(ExprContext& c, std::string_view text);
void SetForm(ExprContext& c, std::string_view reg, ValueForm form);
// Every register back to an integer: at the start of a statement's
// expression.
void ClearForms(ExprContext& c);

// Before an and, or, xor or comparison of left and right: a comparison
// register meeting a boolean becomes 1 or 0.  Gives the form of the
// result of that operation.
ValueForm MatchBooleanForms(ExprContext& c, OperatorKind kind, const std::string& left,
                            const std::string& right);

// The mode, the type check and the store of a boolean target: a boolean
// takes the truth of a comparison of any type, so the expression's size
// and mode come from its operands (DecideMode without a target) and its
// operands are not checked against the target (-1); a value in comparison
// form (a real comparison: any word not 0) is made 1 or 0, and the size
// set back to the boolean's byte, before the store.
ExprMode TargetMode(ExprContext& c, int targetCode, SizeLetter targetSize, std::string_view text);
int CheckedTargetType(int targetCode);
void NormaliseStoredBoolean(ExprContext& c, int targetCode, std::string_view expression,
                            const ExprResult& value);

// Constant folding of a built-in call: the value of name(argument), and
// whether it is a boolean; false when name is no foldable built-in of that
// argument.  argumentBoolean: the argument is a boolean constant.
bool FoldOrdinalCall(ExprContext& c, std::string_view name, int64_t argument, bool argumentBoolean,
                     int64_t& result, bool& resultBoolean);
// Whether a name is declared by the user (so that a built-in word of it
// gives way): a local or global entry, a type or a routine.
bool DeclaredByUser(ExprContext& c, std::string_view name);

}  // namespace kv
