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

// The target and the expression of «target := expression;».
struct Parts {
  std::string target;
  std::string expression;
};

Parts SplitAssignment(ExprContext& c, const std::string& statement) {
  const int assign = PosOutsideQuotes(":=", statement);
  if (assign == 0) {
    std::string what = Trim(statement);
    if (!what.empty() && what.back() == ';') what = TrimRight(what.substr(0, what.size() - 1));
    ErrorByNumber(c, ErrorNumber::kUnknownVariable, what);
  }
  Parts parts{Trim(Copy(statement, 1, assign - 1)), Trim(CopyFrom(statement, assign + 2))};
  if (!parts.expression.empty() && parts.expression.back() == ';') parts.expression.pop_back();
  parts.expression = Trim(parts.expression);
  return parts;
}

// What the target asks of the value: its type code (-1 for a register,
// which checks nothing), the size letter, a copy of bytes for an aggregate;
// a string target goes to the string code as a whole.
struct Target {
  int code = -1;
  SizeLetter size = SizeLetter::kWord;
  bool aggregate = false;
  bool string = false;
};

// The size suffix of a generated target («-(a6):l»), taken off the target;
// "s" a string transfer.
SizeLetter TakeSuffix(std::string& target, bool& stringTransfer) {
  stringTransfer = false;
  const int colon = PosOutsideQuotes(":", target);
  if (colon == 0) return SizeLetter::kNone;
  const char letter = CharAt(target, colon + 1);
  stringTransfer = letter == 's';
  target = Trim(Copy(target, 1, colon - 1));
  return SizeFromLetter(letter);
}

Target TargetOf(ExprContext& c, const std::string& target, SizeLetter suffix, bool stringTransfer) {
  Target t;
  t.string = stringTransfer;
  if (suffix != SizeLetter::kNone) t.size = suffix;
  if (IsRegister(c, target) || stringTransfer) return t;
  std::string name = target;
  const bool deref = !name.empty() && name.back() == '^';
  if (deref) name.pop_back();
  if (!name.empty() && (name.front() == '-' || name.front() == '@'))
    ErrorByNumber(c, ErrorNumber::kLeftSideIsConstant);
  const ValueType vt = DesignatorType(c, name);
  if (vt.variable->isConstant == 1) ErrorByNumber(c, ErrorNumber::kLeftSideIsConstant);
  if (vt.code == kString && !deref) {
    t.string = true;
    return t;
  }
  t.aggregate = vt.aggregate && !deref;
  t.code = deref ? int(kPointer) : int(vt.code);
  if (suffix == SizeLetter::kNone)
    t.size = deref ? LetterOfType(c, kPointer) : t.aggregate ? SizeLetter::kWord : LetterOfType(c, vt.code);
  return t;
}

// The value compiled for the target and stored.
void Store(ExprContext& c, const std::string& target, const std::string& expression, const Target& t) {
  if (t.aggregate) {
    // A copy of bytes: no element is checked against the target (the
    // indices of both sides are integer expressions of their own).
    const ExpressionScope value(c, ExpressionEntry{.target = -1});
    StoreAggregate(c, expression, target);
    return;
  }
  const ExprMode mode = TargetMode(c, t.code >= 0 ? t.code : int(kLongint), t.size, expression);
  if (!mode.real && t.code >= 0 && t.code != kPointer && t.code != kBoolean)
    CheckConstantRange(c, expression, t.code);
  const ExpressionScope checked(c, ExpressionEntry{.target = CheckedTargetType(t.code)});
  ExprResult value = CompileInMode(c, expression, mode);
  NormaliseStoredBoolean(c, t.code, expression, value);
  StoreValue(c, std::move(value), target);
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
  Parts parts = SplitAssignment(c, SubstituteConstants(c, text));
  if (!emit) {
    std::string r = CompileExpression(c, parts.expression, false);
    scope.MergeLevel();
    return r;
  }
  bool stringTransfer = false;
  const SizeLetter suffix = TakeSuffix(parts.target, stringTransfer);
  scope.Set({.assignTarget = parts.target});
  const Target target = TargetOf(c, parts.target, suffix, stringTransfer);
  if (target.string) {
    CompileStringStatement(c, RewriteOrdinalWords(c, text), emit);
    return "";
  }
  Store(c, parts.target, parts.expression, target);
  scope.MergeLevel();
  return "";
}

}  // namespace kv
