// The host model of kv's real expressions: the word that a statement
// «target := expression» with a real target stores, or the integer that
// trunc or round of a real expression gives to an integer target,
// computed on the host with the model of the fast floating point routines
// (tests/exec/lib/ffp.h).
//
// The rules (those of kv's real code):
//   - a decimal literal has the value strtold reads from it (a sign before
//     it belongs to it); a $hex literal is an FFP word as written, whose
//     value is read as the routines read it;
//   - two constant operands of + - * / (after folding their own operands)
//     fold in long double; comparisons never fold; trunc and round of a
//     constant fold on the word the constant converts to;
//   - a constant that meets a run-time value, or stands alone, becomes the
//     word of its value truncated to 24 bits (kv's literal conversion, with
//     its range: an error outside it);
//   - a real variable's word is read as it is; an integer variable is
//     loaded as a long by its type and converted (ffpifp: rounded to the
//     nearest 24-bit mantissa, a half to the even one);
//   - + - * / at run time round the exact result to nearest even, overflow
//     to the largest magnitude and underflow to zero; a zero divisor is an
//     error (exception 2);
//   - a comparison gives -1.0 ($800000c1) when it holds, else 0; one whose
//     operands are all integers (integer variables, integer literals,
//     trunc and round; no real variable, real literal, $hex pattern or fh)
//     compares in integer mode, as it would standing alone: its operands
//     loaded at the widest operand's size (a literal of at most 32767 is a
//     word, a larger one a long; trunc and round are longs) and compared
//     signed.  The model takes such a comparison only between single
//     operands (an integer designator, an integer literal with its sign,
//     trunc, round), not with integer arithmetic (which the integer model
//     covers);
//   - and, or and xor join truth values (comparisons, or joins of them):
//     the operation on their words (-1.0 and 0 are closed under it); of
//     any other operand they are kv's error 26, which the model refuses;
//   - a boolean variable (1 or 0) is a truth value too, taken only as an
//     operand of and, or and xor in a statement that stores into a boolean
//     (anywhere else the model refuses it); such a statement stores 1 when
//     its truth holds, else 0, whether kv joins in real mode (comparisons
//     alone) or in integer mode (a boolean among them);
//   - unary minus negates a constant, and flips the sign bit of a run-time
//     word that is not zero;
//   - trunc and round of a word: toward zero, to the nearest with a half
//     away from zero, clamped to the longint range; inside a real
//     expression the result is converted back (or, folded, is a constant);
//   - a call of the program's real function «function fh(x : real) : real»
//     whose body is «fh := x * 0.5 + 1;»: its argument is compiled as an
//     assignment to a real (a constant converted, an integer converted at
//     run time), the result computed by the routines' rules and never
//     folded;
//   - precedence, tightest first (kv's table): * /, and, or, xor, + -, the
//     comparisons; left to right; a sign belongs to the operand or bracket
//     after it.
// An expression whose top is a comparison or a join has a truth value:
// stored into an integer, -1 or 0 (RealEvaluation::value).
// Operands are looked up in a RealEnvironment by their canonical designator
// ("gr1", "ar1[2]", "mr1[0,3]", "rr1.fx", "ra1[1].fy"); an index is a
// constant or an integer scalar plus or minus a constant.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model.h"

namespace kvdiff {

enum class RealOp { Mul, Div, And, Or, Xor, Add, Sub, Ge, Le, Ne, Eq, Gt, Lt };

struct RealOpFacts {
  RealOp op;
  const char* text;
  int level;     // 1 binds tightest, 6 the comparisons
  bool compare;
  bool logic = false;  // and, or, xor: a word operator, blanks around it
};

const std::vector<RealOpFacts>& AllRealOperators();
const RealOpFacts& Facts(RealOp op);

struct RealNode;
using RealNodePtr = std::unique_ptr<RealNode>;

struct RealNode {
  enum class Kind { Literal, Pattern, Operand, Negate, Binary, Trunc, Round, Call };
  Kind kind = Kind::Literal;
  std::string text;          // Literal: as written, without sign; Operand: the designator
  long double value = 0;     // Literal
  uint32_t word = 0;         // Pattern
  RealOp op = RealOp::Add;   // Binary
  RealNodePtr left, right;   // Binary; Negate, Trunc, Round and Call (fh) have left only
  bool bracketed = false;    // written inside brackets it does not need
};

RealNodePtr MakeLiteral(const std::string& text);
RealNodePtr MakePattern(uint32_t word);
RealNodePtr MakeRealOperand(const std::string& designator);
RealNodePtr MakeRealNegate(RealNodePtr operand);
RealNodePtr MakeRealBinary(RealOp op, RealNodePtr left, RealNodePtr right);
RealNodePtr MakeConversion(RealNode::Kind kind, RealNodePtr argument);  // Trunc, Round or Call
// The program's real function, as a program declares it.
extern const char* const kRealFunctionSource;
RealNodePtr Clone(const RealNode& n);
// The expression with the brackets its tree needs and no blanks.
std::string Canonical(const RealNode& n);

// A cell of an operand: a real word, or an integer of its type.
struct RealCell {
  bool real = true;
  IntType type = IntType::Integer;  // an integer cell's type
  uint32_t stored = 0;              // the word, or the integer's storage bits
  std::string note;                 // what it is, for the manifest
  bool boolean = false;             // a boolean (not real, 1 or 0 in a byte)
};
using RealEnvironment = std::map<std::string, RealCell>;

struct RealUse {
  std::string written, key;
  RealCell cell;
};

// The value of a target: a real word and, when the tree is trunc or round,
// the integer too (what an integer target stores; a real target stores the
// word, that integer as a real).
struct RealEvaluation {
  bool ok = false;
  bool integer = false;   // the tree is trunc or round: an integer value
  uint32_t word = 0;      // the real's word
  int64_t value = 0;      // an integer's value; a truth's -1 or 0
  std::string error;      // why it has none
  std::vector<RealUse> uses;
};

// integerTarget: the statement stores the truth of a comparison or join
// into an integer.  kv compiles such a statement in integer mode, at the
// target's size and with its type check, and so a comparison of integers
// joined at its top (outside every real comparison); the model refuses
// those (the integer model covers them).
// booleanTarget: the statement stores its truth into a boolean (1 or 0);
// kv decides the mode from the operands there, so a comparison of
// integers at the top compiles as it would standing alone.
RealEvaluation EvaluateReal(const RealNode& tree, const RealEnvironment& env, bool integerTarget = false,
                            bool booleanTarget = false);

// Reads an expression; null with `error` set when the text is none of this
// grammar.
RealNodePtr ParseReal(const std::string& text, std::string& error);

// The literal conversion: the word of a value truncated to 24 bits; none
// outside its range (positive values below 5.4210107E-20 or above
// 9.22337177E+18, negative ones above -2.71050535E-20 or below
// -9.22337177E+18).
std::optional<uint32_t> LiteralWord(long double value);
// The word read as a real, and as an exec: directive writes it.
std::string ShowWord(uint32_t word);

}  // namespace kvdiff
