// Real arithmetic: the real branch of the expression compiler.
//
// An expression whose mode is real (a real target, or a real operand of an
// expression without target: DecideMode) is rewritten by the same passes as
// an integer one, at size "l", with these branches:
//
//   - every operand stands for a fast floating point word: a decimal
//     literal is converted at compile time (RealToFFPText, truncated to 24
//     bits), a $hex or %binary literal is the word as written, a real
//     variable is read as it is, an integer variable (byte, integer, word,
//     shortint, longint, dword) is loaded as a long and converted at run
//     time by ffpifp, and so is an integer result of a call (trunc, round,
//     word, byte);
//   - "+", "-", "*", "/" and the comparisons call the ffp68343 routine of
//     their OperatorTable row with the left operand in d7 and the right one
//     in d6; every other operator is error 26;
//   - two constant operands of "+", "-", "*", "/" fold in long double, and
//     the result goes back into the text as a decimal literal;
//   - a negation flips the sign bit of a word that is not zero.
//
// d6 and d7 are reserved for the whole real expression (CompileInMode), so
// no operand lives there when the moves into them are written.  An index
// list and the argument of a built-in inside a real expression are integer
// expressions of their own.
//
// A comparison in real mode gives the real -1.0 when it holds and 0.0 when
// it does not (the booleans of the dialect, -1 and 0, as reals): every word
// of a real expression is a real, and a test of any width of the result
// sees nonzero for true.  "and", "or" and "xor" take only such truth values
// (a real comparison, or a comparison of integers compiled in integer mode
// and brought over: ComparisonInOwnMode); of other reals they are error 26.
//
//   (s > 3.0) and (n < 10)
//                  move.l 0+s-_comment(a4),d0 ... and.l #$800000c1,d0
//                  move.w 0+n-_comment(a4),d1   (n < 10 as integers)
//                  cmp.w #10,d1
//                  slt d1
//                  ext.w d1
//                  ext.l d1
//                  and.l #$800000c1,d1          (-1 becomes -1.0)
//                  and.l d1,d0
//
//   x * 2.0        move.l 0+x-_comment(a4),d0   (the left operand loaded)
//                  move.l #$80000042,d6
//                  move.l d0,d7
//                  jsr ffp68343::ffpmul2
//                  move.l d7,d0
//   i * 0.5        move.w 0+i-_comment(a4),d0   (an integer i)
//                  ext.l d0
//                  move.l d0,d7
//                  jsr ffp68343::ffpifp
//                  move.l d7,d0
//                  move.l #$80000040,d6 ...
//   a < b          move.l 0+a-_comment(a4),d0
//                  move.l 0+b-_comment(a4),d6
//                  move.l d0,d7
//                  jsr ffp68343::ffpcmp
//                  slt d0
//                  ext.w d0
//                  ext.l d0
//                  and.l #$800000c1,d0
//   -x             move.l 0+x-_comment(a4),d0
//                  tst.l d0
//                  bpl.s negated_0001           (zero stays the word 0)
//                  eor.b #$80,d0
//                  negated_0001:
//   trunc(x)       move.l 0+x-_comment(a4),d7
//                  jsr ffp68343::ffptrunc
//                  move.l d7,d0
#pragma once

#include <string>
#include <string_view>

#include "expr/access.h"
#include "expr/expression.h"

namespace kv {

struct ExprContext;

// Whether a value of the type code may stand in a real expression: a real,
// or an integer number that the expression converts (byte, integer, word,
// shortint, longint, dword); char, pointers and aggregates may not.
bool IsRealOperandType(uint8_t code);

// The code of a real expression (d6 and d7 reserved by the caller).  The
// result is an operand that a store, a move or a test takes as it is: an
// FFP immediate («#$80000041»), a register holding a word, or the memory
// operand of a real variable.
ExprResult CompileRealExpression(ExprContext& c, std::string_view text, HeldRegisters in = {});

// One operation of the operator pass in real mode: folded, or the code of
// the row's real routine; the result's operand text.  held: the registers
// the expression text holds (the operands' are taken from it, the result's
// put into it).
std::string RealOperation(ExprContext& c, const std::string& left, const std::string& right,
                          const OperatorRow& row, HeldRegisters& held);

// "and", "or" or "xor" (row) of two truth values of a real expression,
// registers the expression holds: the operation on the long words, since
// the words of -1.0 and 0.0 are closed under them («$800000c1 and 0» is
// 0).  The result's register (the left one's); the right one is freed.
std::string RealLogical(ExprContext& c, const std::string& left, const std::string& right,
                        const OperatorRow& row, HeldRegisters& held);

// A comparison whose operands ask for the other mode than the expression
// around it («n < 10» inside a real condition, «s > 3.0» stored into an
// integer): compiled as an expression of its own mode, and its truth value
// brought into the mode around it (a real -1.0 or 0.0, or -1 or 0 at the
// size around it).  The result is a register of the expression's own.
ExprResult ComparisonInOwnMode(ExprContext& c, std::string_view text, HeldRegisters in);

// The result of a call inside a real expression as a real: an integer
// result (trunc, round, word, byte, a function of an integer type) is
// converted, a real one or a constant stays.
ExprResult RealCallResult(ExprContext& c, std::string_view call, ExprResult result);

// The real-mode forms of LoadOperand and SourceOperand: the value of an
// operand text as a word in a data register of the expression's own, or as
// the source of a move (an FFP immediate, a register, the memory operand
// of a real variable).
Item LoadRealOperand(ExprContext& c, std::string_view text, HeldRegisters held);
Item RealSourceOperand(ExprContext& c, std::string_view text, HeldRegisters held);

// trunc(x) (round false) and round(x): the real expression x as a long
// integer, truncated toward zero or rounded to the nearest (a half away
// from zero), beyond the range of a longint the nearest longint.  A
// constant argument folds.
ExprResult RealToInteger(ExprContext& c, std::string_view argument, HeldRegisters held, bool round);

}  // namespace kv
