// The expression state and its scope, the function-result level, and the
// size letters of types (see expression.h).
#include "expr/expression.h"

#include "expr/expr_context.h"

namespace kv {

int SizeOfLetter(const ExprContext& c, SizeLetter letter) {
  for (const BuiltinType& t : c.types.builtins)
    if (!t.name.empty() && letter != SizeLetter::kNone && t.sizeLetter == letter) return t.size;
  return 0;
}

SizeLetter LetterOfType(const ExprContext& c, uint8_t typeCode) {
  if (typeCode == kString) return SizeLetter::kString;
  for (const BuiltinType& t : c.types.builtins)
    if (!t.name.empty() && t.typeCode == typeCode) return t.sizeLetter;
  return SizeLetter::kNone;
}

namespace {

// Only the outermost expression of a statement merges: MergeFuncLvl
// releases every result that the routine's calls made, so an inner
// expression (an argument) that merged would release the results an
// enclosing expression has yet to read.  The inner results stay, used or
// released one by one (see strings.cpp), until the outermost one ends.

void MergeResultLevel(ExprContext& c, uint16_t saved) {
  if (saved == 0 && c.expr.functionResultLevel > 0) {
    EmitLibraryCall(c, "deridu", "MergeFuncLvl");
    c.expr.functionResultLevel = 0;
  }
}

}  // namespace

void SetSizeLetter(ExprContext& c, SizeLetter letter) { c.expr.sizeLetter = letter; }

void RaiseResultLevel(ExprContext& c) { ++c.expr.functionResultLevel; }

void LowerResultLevel(ExprContext& c) { --c.expr.functionResultLevel; }

ExpressionEntry IntegerEntry(SizeLetter size, int target) { return {size, false, target, std::string()}; }

ExpressionScope::ExpressionScope(ExprContext& c, const ExpressionEntry& entry, uint8_t keep)
    : c_(c),
      keep_(keep),
      sizeLetter_(c.expr.sizeLetter),
      realMode_(c.expr.realMode),
      targetType_(c.expr.targetType),
      assignTarget_(c.expr.assignTarget),
      level_(c.expr.functionResultLevel) {
  Set(entry);
}

void ExpressionScope::Set(const ExpressionEntry& entry) const {
  if (entry.size) c_.expr.sizeLetter = *entry.size;
  if (entry.real) c_.expr.realMode = *entry.real;
  if (entry.target) c_.expr.targetType = *entry.target;
  if (entry.assignTarget) c_.expr.assignTarget = *entry.assignTarget;
}

ExpressionScope::~ExpressionScope() {
  if (!(keep_ & kKeepSize)) c_.expr.sizeLetter = sizeLetter_;
  if (!(keep_ & kKeepMode)) c_.expr.realMode = realMode_;
  if (!(keep_ & kKeepTarget)) c_.expr.targetType = targetType_;
  if (!(keep_ & kKeepAssignTarget)) c_.expr.assignTarget = std::move(assignTarget_);
}

void ExpressionScope::MergeLevel() const { MergeResultLevel(c_, level_); }

ExpressionSettings TakeExpressionSettings(const ExprContext& c) {
  return {c.expr.sizeLetter, c.expr.realMode, c.expr.assignTarget, c.expr.targetType};
}

void SetExpressionSettings(ExprContext& c, const ExpressionSettings& settings) {
  c.expr.sizeLetter = settings.size;
  c.expr.realMode = settings.real;
  c.expr.assignTarget = settings.assignTarget;
  c.expr.targetType = settings.targetType;
}

}  // namespace kv
