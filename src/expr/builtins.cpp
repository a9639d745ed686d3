// Built-in procedures (see builtins.h).
//
//   inc(v)  inc(v, n)      the assignment «v:=v+(1);» / «v:=v+(n);»
//   dec(v)  dec(v, n)      «v:=v-(1);» / «v:=v-(n);»
//   sizeof(t)              the bytes of a built-in or declared type, or of a
//                          variable (a var parameter: of its variable)
//   word(x)                the low word of x, sign-extended to a long:
//                            move.w 2+l-_comment(a4),d0; ext.l d0
//   byte(x)                the low byte of x, sign-extended to a long:
//                            move.b 3+l-_comment(a4),d0; ext.w d0; ext.l d0
//   trunc(x)  round(x)     the real expression x as a long integer (real.h):
//                            move.l 0+r-_comment(a4),d7
//                            jsr ffp68343::ffptrunc (ffpround); move.l d7,d0
//
// word and byte of a designator of at least their width read its
// low-order part; of anything else (a narrower variable, an expression)
// the value computed as a long.
#include "expr/builtins.h"

#include "symbols/symbols.h"
#include "expr/access.h"
#include "expr/assign.h"
#include "expr/expr_context.h"
#include "expr/ordinal_builtins.h"
#include "expr/real.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr std::string_view kIncNoEffect = "INC has got no effect";
constexpr std::string_view kDecNoEffect = "DEC has got no effect";
constexpr std::string_view kSizeofUnknown = "Unkown type in \"sizeof\"";

using Handler = ExprResult (*)(ExprContext& c, std::string_view arguments, HeldRegisters held);

struct BuiltinEntry {
  std::string_view name;
  uint16_t contexts;
  Handler handler;
};

ExprResult Step(ExprContext& c, std::string_view arguments, std::string_view sign, std::string_view noEffect) {
  std::string list = Trim(arguments);
  if (list.empty()) ErrorByText(c, noEffect);
  const std::string v = Trim(NextListItem(c, list));
  std::string n = Trim(list);
  if (n.empty()) n = "1";
  CompileAssignment(c, v + ":=" + v + std::string(sign) + "(" + n + ");", true);
  return {};
}

ExprResult Inc(ExprContext& c, std::string_view arguments, HeldRegisters) {
  return Step(c, arguments, "+", kIncNoEffect);
}
ExprResult Dec(ExprContext& c, std::string_view arguments, HeldRegisters) {
  return Step(c, arguments, "-", kDecNoEffect);
}

ExprResult SizeOf(ExprContext& c, std::string_view arguments, HeldRegisters) {
  const std::string name = Trim(arguments);
  int size = -1;
  if (int slot = FindBuiltinType(c, LowerCase(name)); slot >= 0) {
    size = c.types.builtins[size_t(slot)].size;
  } else if (const MemberEntry* type = FindByName(c.sym.types, UpperCase(name))) {
    size = type->size;
  } else if (!name.empty() && FindVariable(c, name)) {
    size = DesignatorType(c, name).bytes;
  }
  if (size < 0) ErrorByText(c, kSizeofUnknown);
  return {NumberText(size), {}};
}

// The low `bytes` bytes of the argument, sign-extended to a long.
ExprResult LowPart(ExprContext& c, std::string_view arguments, HeldRegisters held, int bytes) {
  const std::string argument = Trim(arguments);
  ExprResult result;
  if (std::optional<int32_t> k = ConstantValue(c, argument)) {
    result.text = NumberText(WrapToSize(*k, bytes == 2 ? SizeLetter::kWord : SizeLetter::kByte));
    return result;
  }
  // The argument is converted, not checked against the target; it is a
  // long expression of its own.
  std::string reg;
  {
    const ExpressionScope scope(c, IntegerEntry(SizeLetter::kLong, -1));
    ExprResult value = CompileHeld(c, argument, std::move(held));
    Item v = ItemOf(c, value.text, std::move(value.held));
    const bool designator = v.mode == Item::Mode::kDesignator && value.text.find_first_of("-@^(") == std::string::npos;
    if (designator && !DesignatorType(c, value.text).aggregate &&
        DesignatorType(c, value.text).bytes >= bytes) {
      const int w = DesignatorType(c, value.text).bytes;
      Address a = DesignatorAddress(c, value.text, std::move(v.held));
      RegisterPool::Lease r = AllocDataRegister(c);
      reg = r.Name();
      EmitInstruction(c, bytes == 2 ? "move.w" : "move.b", a.Text(w - bytes) + "," + reg);
      result.held.Hold(std::move(r));
    } else {
      Item o = LoadOperand(c, std::move(v));
      reg = o.Text();
      result.held.Absorb(std::move(o.held));
    }
  }
  if (bytes == 1) EmitInstruction(c, "ext.w", reg);
  EmitInstruction(c, "ext.l", reg);
  result.text = reg;
  return result;
}

ExprResult Word(ExprContext& c, std::string_view arguments, HeldRegisters held) {
  return LowPart(c, arguments, std::move(held), 2);
}
ExprResult Byte(ExprContext& c, std::string_view arguments, HeldRegisters held) {
  return LowPart(c, arguments, std::move(held), 1);
}

ExprResult Trunc(ExprContext& c, std::string_view arguments, HeldRegisters held) {
  return RealToInteger(c, arguments, std::move(held), false);
}
ExprResult Round(ExprContext& c, std::string_view arguments, HeldRegisters held) {
  return RealToInteger(c, arguments, std::move(held), true);
}

constexpr BuiltinEntry kBuiltins[] = {
    {"inc", kBuiltinStatement, Inc},    {"dec", kBuiltinStatement, Dec},
    {"sizeof", kBuiltinValue, SizeOf},  {"word", kBuiltinConversion, Word},
    {"byte", kBuiltinConversion, Byte}, {"trunc", kBuiltinConversion, Trunc},
    {"round", kBuiltinConversion, Round},
};

}  // namespace

std::optional<ExprResult> RunBuiltin(ExprContext& c, std::string_view name, std::string_view arguments,
                                     uint16_t mask, HeldRegisters held) {
  c.ordinal.realResult = false;
  for (const BuiltinEntry& entry : kBuiltins) {
    if (!EqualsIgnoringCase(entry.name, Trim(name))) continue;
    if ((entry.contexts & mask) == 0) return std::nullopt;
    return entry.handler(c, arguments, std::move(held));
  }
  // ord, chr, odd, not, ...: values of an operand (ordinal_builtins.h).
  if ((mask & kBuiltinConversion) != 0) return RunOrdinalBuiltin(c, name, arguments, std::move(held));
  return std::nullopt;
}

}  // namespace kv
