// The expression compiler core.
//
// An expression is compiled by rewriting its text: bracketed groups, calls
// and index lists first, each replaced by the operand text of its result,
// then the binary operators one precedence level at a time, every
// occurrence replaced by the operand text of its result, until one operand
// is left.  The OperatorTable is the data both this pass and the constant
// folder read: its order lists the operators, its level column groups them
// (rows 1 to 10 one level, then and, or, xor, &&, || each a level of its
// own, then + and -, then the comparisons), and within a level the leftmost
// operator is applied first.  A "-" at the start of an operand is a sign
// and belongs to the operand or bracket right after it.
//
// Every operation of an expression is done at one size, SizeLetter: the
// target's in an assignment, else that of the widest operand (DecideMode,
// the one place where size and mode are chosen).  Operands are widened by
// their type and narrowed to their low-order part, never read with a wider
// move; constants enter an operation with their low S bits.  Two constant
// operands fold at compile time in 32 bits (not rol, ror and comparisons).
//
// Registers: a register that the expression text names (a bracket group's
// result, an index, a built-in's result) is held by a lease in the text's
// HeldRegisters until the operation that reads the text consumes it; the
// result of an operation is held in turn.  Nothing is ever released by
// hand, so no register is forgotten and none is reused while named.
//
// Operands: an operand of the text is read once into its Item (item.h,
// ItemOf), which the loads, the operations and the stores take; the
// result of an operation stays the rewriter's Item while the text names it
// by its printed form, and an index offset computed in advance is stored
// in the HeldRegisters under its placeholder («a[=d0]»).
//
// With emit off nothing is written: a constant expression folds to the
// decimal text of its value and anything else gives the empty text (the
// declarations and the preprocessor fold constant expressions this way).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/builtin_types.h"
#include "expr/item.h"
#include "symbols/labels.h"

namespace kv {

struct ExprContext;

// What an operator row computes.
enum class OperatorKind : uint8_t {
  kMultiply,
  kDivide,  // "/" and " div ": integer division truncating toward zero
  kMod,
  kShiftRight,  // logical
  kShiftLeft,
  kRotateLeft,
  kRotateRight,
  kAnd,
  kOr,
  kXor,
  kAdd,
  kSubtract,
  kCompare,  // -1 when the signed comparison holds, else 0
};

// One row of the OperatorTable.  The texts are the operator as it stands in
// the normalised expression (word operators with their blanks), the real
// routine of ffp68343, the signed and unsigned instructions and branches,
// and the registers of real operations (right operand, left operand).  Code
// generation uses the signed columns; the unsigned ones are carried as data.
struct OperatorRow {
  std::string_view text;
  std::string_view realRoutine;
  std::string_view signedInstruction;
  std::string_view unsignedInstruction;
  std::string_view signedBranch;
  std::string_view unsignedBranch;
  std::string_view rightRegister;
  std::string_view leftRegister;
  uint8_t level;    // 1 binds tightest; kComparisonLevel loosest
  OperatorKind kind;
  bool orderFree;   // the operands may change places
  bool folds;       // two constant operands fold at compile time
};
inline constexpr size_t kOperatorRows = 23;
inline constexpr uint8_t kComparisonLevel = 8;
extern const std::array<OperatorRow, kOperatorRows> kOperatorTable;

// An operand text and the registers it holds.
struct ExprResult {
  std::string text;
  HeldRegisters held;
  // The text is a register holding a truth value of the expression's mode:
  // -1 or 0 at its size, or in real mode the real -1.0 or 0.0.  Only such
  // values may be joined by "and", "or" and "xor" in real mode.
  bool boolean = false;
};

// The size and mode of one expression.
struct ExprMode {
  SizeLetter size = SizeLetter::kWord;
  bool real = false;
};

// The state of the expression being compiled.  Outside the expression
// core (CompileInMode and CompileHeld choose size and mode, SetSizeLetter,
// the result level's operations) it changes only through an
// ExpressionScope, which saves it and gives it back.
struct ExprState {
  SizeLetter sizeLetter = SizeLetter::kNone;  // kString during a string assignment
  // The mode of the expression being compiled, set by CompileInMode from
  // its operands or target; an index or a built-in's argument compiles in
  // integer mode inside a scope of its own.
  bool realMode = false;
  std::string assignTarget;
  // The type code that loaded operands are checked against (the target's,
  // integer inside an index); -1 when the expression has no target (a
  // condition).
  int targetType = -1;
  uint16_t functionResultLevel = 0;
  // Texts being compiled inside one another (groups, indices, calls): a
  // bound keeps any text from exhausting the stack.
  int nesting = 0;
  // It lives across the files of the run: every statement sets what it
  // uses, and the result level starts at 0 with the Compiler and comes
  // back to it after every expression.
};

// The public form, for an expression without target (a condition, the test
// of a block-end group): compiles the text, releases the result's
// registers and returns the result's operand text (the caller consumes it
// before it takes another register).  With no size letter set the size and
// mode come from the operands; nothing is type-checked.
std::string CompileExpression(ExprContext& c, std::string_view text, bool emit);
// The form the expression parts use: the text at the current size letter,
// with the leases of the registers that it names already (in); the result
// keeps the registers that its text names.
ExprResult CompileHeld(ExprContext& c, std::string_view text, HeldRegisters in = {});
// The one decision of an expression's size letter and mode: from the
// target's type code and letter when there is a target (code >= 0), else
// from the widest operand of the text (the letter of its type; a constant
// beyond 16 bits is long; a real operand makes it real).
ExprMode DecideMode(ExprContext& c, int targetCode, SizeLetter targetSize, std::string_view text);
// Whether the text's value is a truth value: a comparison (of either mode),
// a boolean, «not» of a truth value, or and/or/xor of truth values.  A
// real comparison is one too, so an ordinal built-in takes it as its -1/0.
bool IsTruthValue(ExprContext& c, std::string_view text);
// Compiles the text in that mode (in: the registers that it names): a real
// expression goes to the real code, d6 and d7 reserved for its routines
// while it is compiled.  The mode stays set for the store of the result;
// the caller's ExpressionScope gives the enclosing one back.
ExprResult CompileInMode(ExprContext& c, std::string_view text, ExprMode mode, HeldRegisters in = {});

// The compile error of a constant divisor 0 (integer and real).
inline constexpr std::string_view kDivisionByZero = "Division by zero";

// Removes the leading signs of an operand text ("-" and "+", any number);
// true when they negate it.
bool TakeSigns(std::string_view& text);

// Sized constant form ("w #12", "l #100000", "w #$ff") or "".
std::string ConstantOperand(ExprContext& c, std::string_view text);
// The value of a literal operand in 32 bits: decimal, $hex, %binary, a real
// rounded to the nearest integer, a quoted character (its code), each with
// any number of leading signs ("-", "+") and an optional "#"; none for any
// other text.  A character outside the digits of "$" or "%" is error 11.
// A literal that 32 bits cannot hold (a decimal above 4294967295, or
// negated below -2147483648, a real that rounds outside them; $hex or
// %binary digits past 32 bits) is the error "Constant out of range", never
// a wrapped word; in real mode a decimal one is no integer constant (the
// real code reads it as a real).
std::optional<int32_t> ConstantValue(ExprContext& c, std::string_view text);
// Replaces the names of untyped constants (local ones first, which a local
// variable of the same name hides) by their values; the part of the text
// through ":=" stays as it is.
std::string SubstituteConstants(ExprContext& c, std::string_view text);
// Removes the blanks outside quotes but those of the word operators, which
// are written as the table has them (" mod "): «a  MOD b» gives «a mod b».
std::string NormaliseBlanks(std::string_view text);
// The operand that begins at position a (1-based) and extends away from an
// operator in direction d (-1 towards the start, +1 towards the end).
std::string ScanOperand(std::string_view text, int a, int d);

// An instruction's mnemonic with the size letter ("add.w"), an immediate
// operand ("#-5").
std::string Sized(std::string_view mnemonic, SizeLetter size);
std::string Immediate(int64_t v);
// The immediate of an operand whose value is v: the operand's own text
// when it is a hexadecimal or binary literal of that very value, used as is
// («#$ff», «#%1010»: the number as the source writes it); otherwise, for a
// folded, negated or decimal operand, one cut to the operation's size, and
// zero, Immediate(v).
std::string ImmediateOf(std::string_view operand, int64_t v);
// The bits of a size letter (0 for none), and v cut to its low bits read
// as a signed number.
int SizeBits(SizeLetter size);
int64_t WrapToSize(int64_t v, SizeLetter size);
// The bytes of the first built-in type of that size letter (0 for none).
int SizeOfLetter(const ExprContext& c, SizeLetter letter);
// The size letter of a type code: kString for strings, else that of the
// built-in type of the code (kNone for none).
SizeLetter LetterOfType(const ExprContext& c, uint8_t typeCode);
// The size letter of the instructions that follow; an action of a
// block-end group sets it (a for loop's test after its step).
void SetSizeLetter(ExprContext& c, SizeLetter letter);
// The expression state that a statement leaves to the code after it: the
// size letter, the mode, the assignment target and the target type.  Code
// compiled out of its order (a for loop's step, compiled before the body
// with the optimizer) takes it and gives it back, so that the code around
// finds the state it finds without the optimizer.
struct ExpressionSettings {
  SizeLetter size = SizeLetter::kNone;
  bool real = false;
  std::string assignTarget;
  int targetType = -1;
};
ExpressionSettings TakeExpressionSettings(const ExprContext& c);
void SetExpressionSettings(ExprContext& c, const ExpressionSettings& settings);
// One more function result on the result stack (a call of a function with
// a large result, a string built as a result), and one fewer (a result
// released at once by MergeLast).
void RaiseResultLevel(ExprContext& c);
void LowerResultLevel(ExprContext& c);

// What a scope sets on entry (or ExpressionScope::Set inside it); an unset
// field keeps the enclosing value.
struct ExpressionEntry {
  std::optional<SizeLetter> size = std::nullopt;
  std::optional<bool> real = std::nullopt;
  std::optional<int> target = std::nullopt;
  std::optional<std::string> assignTarget = std::nullopt;
};

// An integer expression of its own inside another (an index, an integer
// operand of a real expression, a built-in's argument): the given size
// letter and target (-1: none), out of real mode, and no part of an
// assignment's value.
ExpressionEntry IntegerEntry(SizeLetter size, int target);

// The one way the expression state is saved and given back: an expression
// compiled inside a statement or another expression (an argument list, an
// index, an assignment's value, a condition) opens a scope, which saves the
// size letter, the mode, the target type, the assignment target and the
// function-result level, sets what its entry names, and gives the saved
// values back when it ends, except those it was told to keep.  A kept
// field stays as the scope's code left it, for the code after the scope
// to read; each scope that keeps one says why.
//
// The function-result level is never given back: it counts the results on
// the run-time result stack, which the number alone cannot take off.
// MergeLevel releases them (MergeFuncLvl) when the scope is the outermost
// one that holds results, at the place the code must be written: code that
// branches on a value writes it before the test, so that every path leaves
// the result stack as it was (CompileExpression releases before it returns
// the operand, a condition before its tst, a case selector once it is in a
// register).  A scope of the level alone (a statement whose parts look
// after the rest themselves) keeps everything else: kKeepAll.
class ExpressionScope {
 public:
  enum Keep : uint8_t {
    kKeepNothing = 0,
    kKeepSize = 1,
    kKeepMode = 2,
    kKeepTarget = 4,
    kKeepAssignTarget = 8,
    kKeepAll = kKeepSize | kKeepMode | kKeepTarget | kKeepAssignTarget,
  };
  explicit ExpressionScope(ExprContext& c, const ExpressionEntry& entry = {}, uint8_t keep = kKeepNothing);
  ~ExpressionScope();
  ExpressionScope(const ExpressionScope&) = delete;
  ExpressionScope& operator=(const ExpressionScope&) = delete;

  // A change inside the scope, given back (or kept) with the rest.
  void Set(const ExpressionEntry& entry) const;
  // The function-result level when the scope opened.
  uint16_t OuterLevel() const { return level_; }
  // The enclosing expression's size letter and mode, which a value made in
  // the scope may have to be converted to.
  SizeLetter OuterSizeLetter() const { return sizeLetter_; }
  bool OuterRealMode() const { return realMode_; }
  void MergeLevel() const;

 private:
  ExprContext& c_;
  uint8_t keep_;
  SizeLetter sizeLetter_;
  bool realMode_;
  int targetType_;
  std::string assignTarget_;
  uint16_t level_;
};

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
  bool boolean = false;  // true, false, or an operation of booleans
};

// Folds a constant integer expression: literals, names of untyped constants,
// brackets, unary + and -, and the folding rows of the OperatorTable at
// their levels.  False when the text is no such constant (a variable, a
// call, a real, a comparison, a rotation).  Errors: a digit outside its
// base (error 11), a zero divisor, nesting deeper than the folder allows.
bool FoldInteger(ExprContext& c, std::string_view text, IntegerConstant& value);
// The same expression folded as reals (a real typed constant): "/" divides
// as reals; div, mod, the shifts and the logical operators are error 26.
bool FoldReal(ExprContext& c, std::string_view text, long double& value);
// The exact value of a constant integer expression; false when the text is
// no constant or its value left the 64-bit range.
bool FoldToInteger(ExprContext& c, std::string_view text, int64_t& value);
// One folding operation on two 32-bit words, as the folder computes it
// (a zero divisor is an error); a result that 32 bits cannot hold
// (65536*65536) is the error "Constant out of range".
int32_t FoldWords(ExprContext& c, OperatorKind kind, int32_t a, int32_t b);

inline constexpr std::string_view kConstantOutOfRange = "Constant out of range";

// Whether a folded constant's exact value lies in 32 bits, as a signed or an
// unsigned number.
bool FitsInWord(const IntegerConstant& k);

// The values that a constant of a number type may have, in a typed constant
// and in an assignment of a constant: patternHigh is the largest bit
// pattern of the type's width ($hex and %binary may use the whole width of
// a signed type).
struct NumberRange {
  uint8_t typeCode;
  std::string_view typeWord;  // a built-in name, or "" for any
  int64_t low, high, patternHigh;
};
// The range of a type code declared with that (lower case) type word, ""
// when unknown (integer and word share a code: both ranges); none for a
// type that is no number.
const NumberRange* NumberRangeOf(uint8_t typeCode, std::string_view typeWord);
// Whether the constant lies in the range.
bool InNumberRange(const NumberRange& range, const IntegerConstant& k);

}  // namespace kv
