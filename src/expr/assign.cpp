// The assignment statement «target := expression;».
//
// The target decides the expression's size letter and mode (DecideMode):
// its type's letter, real for a real target; loaded operands are checked
// against its type.  A generated statement may give the size with a suffix
// after the target, «-(a6):l:=x;» (pushes onto the Pascal stack); a target
// that is a register text is stored into directly and checks nothing.
//
//   x := 5;          move.w #5,0+x-_comment(a4)
//   x := y;          move.w 0+y-_comment(a4),0+x-_comment(a4)
//   x := y + 1;      move.w 0+y-_comment(a4),d0
//                    add.w #1,d0
//                    move.w d0,0+x-_comment(a4)
//   l := i;          move.w 0+i-_comment(a4),d0    (a longint l, an integer i)
//                    ext.l d0
//                    move.l d0,0+l-_comment(a4)
//   p := @x;         lea 0+x-_comment(a4),a0
//                    move.l a0,0+p-_comment(a4)
//   q^ := x;         move.l 0+q-_comment(a4),a0    (q^ has q's size letter)
//   r1 := r2;        the bytes of one record copied into the other
//   -(a6):l:=d0;     move.l d0,-(a6)
//
// String targets, real targets and a size suffix "s" go to the string and
// real code.  In a library definition being compiled as a unit the
// statement is written to the unit as it stands (register bindings).
#include "expr/assign.h"

#include "expr/access.h"
#include "expr/expr_context.h"
#include "expr/expression.h"
#include "expr/ordinal_builtins.h"
#include "expr/strings.h"
#include "text/text.h"

namespace kv {
namespace {

// A value that is a constant must lie in the range of the target's type,
// as a typed constant's must («x := 99999» into an integer, «b := 300» into
// a byte): a stored word cut to the target's width would be another
// number.  A bit pattern may fill the type's width («x := $FFFF»).
void CheckConstantRange(ExprContext& c, const std::string& expression, int targetCode) {
  IntegerConstant k;
  if (!FoldInteger(c, expression, k)) return;
  const NumberRange* range = NumberRangeOf(uint8_t(targetCode), "");
  if (range && !InNumberRange(*range, k)) ErrorByText(c, kConstantOutOfRange);
}

}  // namespace

std::string CompileAssignment(ExprContext& c, std::string_view text, bool emit) {
  if (c.out.compilingUnit && c.out.isLibraryDefinition) {
    WriteLine(c, text);
    return "";
  }
  // The assignment's results are merged at its end.  The assignment target
  // stays set after it, as it always did (only an expression with a target
  // type reads it, and each sets its own).
  const ExpressionScope scope(c, {}, ExpressionScope::kKeepAll);
  const std::string statement = SubstituteConstants(c, text);
  const int assign = PosOutsideQuotes(":=", statement);
  if (assign == 0) {
    std::string what = Trim(statement);
    if (!what.empty() && what.back() == ';') what = TrimRight(what.substr(0, what.size() - 1));
    ErrorByNumber(c, ErrorNumber::kUnknownVariable, what);
  }
  std::string target = Trim(Copy(statement, 1, assign - 1));
  std::string expression = Trim(CopyFrom(statement, assign + 2));
  if (!expression.empty() && expression.back() == ';') expression.pop_back();
  expression = Trim(expression);
  if (!emit) {
    std::string r = CompileExpression(c, expression, false);
    scope.MergeLevel();
    return r;
  }

  SizeLetter suffix = SizeLetter::kNone;
  bool stringTransfer = false;
  if (int colon = PosOutsideQuotes(":", target); colon > 0) {
    const char letter = CharAt(target, colon + 1);
    stringTransfer = letter == 's';
    suffix = SizeFromLetter(letter);
    target = Trim(Copy(target, 1, colon - 1));
  }
  scope.Set({.assignTarget = target});

  int targetCode = -1;  // a register checks nothing
  SizeLetter size = suffix != SizeLetter::kNone ? suffix : SizeLetter::kWord;
  bool aggregate = false;
  if (!IsRegister(c, target) && !stringTransfer) {
    std::string name = target;
    const bool deref = !name.empty() && name.back() == '^';
    if (deref) name.pop_back();
    if (!name.empty() && (name.front() == '-' || name.front() == '@'))
      ErrorByNumber(c, ErrorNumber::kLeftSideIsConstant);
    const ValueType vt = DesignatorType(c, name);
    if (vt.variable->isConstant == 1) ErrorByNumber(c, ErrorNumber::kLeftSideIsConstant);
    if (vt.code == kString && !deref) {
      CompileStringStatement(c, RewriteOrdinalWords(c, text), emit);
      return "";
    }
    aggregate = vt.aggregate && !deref;
    targetCode = deref ? int(kPointer) : int(vt.code);
    if (suffix == SizeLetter::kNone)
      size = deref ? LetterOfType(c, kPointer) : aggregate ? SizeLetter::kWord : LetterOfType(c, vt.code);
  }
  if (stringTransfer) {
    CompileStringStatement(c, RewriteOrdinalWords(c, text), emit);
    return "";
  }

  if (aggregate) {
    // A copy of bytes: no element is checked against the target (the
    // indices of both sides are integer expressions of their own).
    const ExpressionScope value(c, ExpressionEntry{.target = -1});
    StoreAggregate(c, expression, target);
  } else {
    const ExprMode mode = TargetMode(c, targetCode >= 0 ? targetCode : int(kLongint), size, expression);
    if (!mode.real && targetCode >= 0 && targetCode != kPointer && targetCode != kBoolean)
      CheckConstantRange(c, expression, targetCode);
    const ExpressionScope checked(c, ExpressionEntry{.target = CheckedTargetType(targetCode)});
    ExprResult value = CompileInMode(c, expression, mode);
    NormaliseStoredBoolean(c, targetCode, expression, value);
    StoreValue(c, std::move(value), target);
  }
  scope.MergeLevel();
  return "";
}

}  // namespace kv
