// Real arithmetic (see real.h).
//
// One operation L op R at run time, after the operands are prepared (L a
// register of the expression's own or an FFP immediate, R an immediate, a
// register or a real variable's memory operand), D the destination: L's
// register, else R's when the expression owns it, else a new one:
//
//   move.l R,d6            unless R is d6
//   move.l L,d7            unless L is d7
//   jsr ffp68343::ROUTINE  the row's real routine
//   move.l d7,D            (+ - * /)
//   sCC D; ext.w D; ext.l D; and.l #$800000c1,D
//                          (comparisons: cc from the row's signed branch)
//
// An order-free row with a constant left operand takes its operands the
// other way round («2.0*x» as «x*2.0»), as the integer code does.  A
// constant divisor of 0 is the compile error "Division by zero"; a zero
// divisor at run time is ffpdiv's exception 2.
#include "expr/real.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "symbols/symbols.h"
#include "expr/call.h"
#include "expr/expr_context.h"
#include "expr/ffp.h"
#include "expr/ordinal_builtins.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr std::string_view kLibrary = "ffp68343";
// The conversions of ffp68343: the operand in d7, the result there.
constexpr std::string_view kWorkRegister = "d7";
constexpr std::string_view kIntegerToReal = "ffpifp";
constexpr std::string_view kTruncate = "ffptrunc";
constexpr std::string_view kRound = "ffpround";
// The word of -1.0, what a comparison that holds gives.
constexpr std::string_view kTrueMask = "#$800000c1";

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }



Item IntegerLoad(ExprContext& c, std::string_view text, HeldRegisters held) {
  // The value as a long, checked against nothing (the real code has
  // checked its type).
  const ExpressionScope scope(c, IntegerEntry(SizeLetter::kLong, -1));
  return LoadOperand(c, text, std::move(held));
}

Item IntegerLoad(ExprContext& c, Item item) {
  const ExpressionScope scope(c, IntegerEntry(SizeLetter::kLong, -1));
  return LoadOperand(c, std::move(item));
}

// ----------------------------------------------------------------- constants

// A constant operand (a RealLiteral): a decimal literal, or a $hex or
// %binary literal, each with any number of signs and an optional "#".
using RealConstant = RealLiteral;

uint32_t NegatedWord(uint32_t word) { return (word & 0x80000000u) != 0 ? word ^ 0x80u : word; }

std::optional<RealConstant> ConstantOf(ExprContext& c, std::string_view text) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  const bool negate = TakeSigns(t);
  if (t.empty()) return std::nullopt;
  RealConstant k;
  if (t.front() == '$' || t.front() == '%') {
    const std::optional<int32_t> word = ConstantValue(c, t);
    if (!word) return std::nullopt;
    k.pattern = negate ? NegatedWord(uint32_t(*word)) : uint32_t(*word);
    if (!negate) k.written = "#" + std::string(LiteralSpelling(t));
    k.value = FFPWordValue(*k.pattern);
    return k;
  }
  if (!IsDigit(t.front()) && t.front() != '.') return std::nullopt;
  long double v = 0;
  if (!ParseRealLiteral(std::string(t), v)) return std::nullopt;
  k.value = negate ? -v : v;
  return k;
}

// "$" + the eight hex digits of the value's word; a value out of range ends
// the run with the conversion's failure text.
std::string ConvertedText(ExprContext& c, long double value) {
  const std::string word = RealToFFPText(value);
  if (!StartsWith(word, "$")) ErrorByText(c, std::string(kFloatConversionError) + word);
  return word;
}

uint32_t WordOf(ExprContext& c, const RealConstant& k) {
  if (k.pattern) return *k.pattern;
  return uint32_t(std::stoul(ConvertedText(c, k.value).substr(1), nullptr, 16));
}

std::string ImmediateOf(ExprContext& c, const RealConstant& k) {
  if (k.pattern) return k.written.empty() ? "#$" + HexText(*k.pattern, 8, true) : k.written;
  return "#" + ConvertedText(c, k.value);
}

// A real constant as an immediate Item: its word as the value.
Item RealImmediate(ExprContext& c, const RealConstant& k) {
  Item o;
  o.mode = Item::Mode::kImmediate;
  o.size = SizeLetter::kLong;
  o.typeCode = kReal;
  o.operand = Operand::Spelled(OperandKind::kImmediate, ImmediateOf(c, k).substr(1));
  o.value = int32_t(WordOf(c, k));
  return o;
}

// Two constants of "+", "-", "*" or "/" folded in long double; the result
// goes back into the text as a decimal literal.
std::string Fold(ExprContext& c, OperatorKind kind, long double a, long double b) {
  long double v = 0;
  switch (kind) {
    case OperatorKind::kAdd: v = a + b; break;
    case OperatorKind::kSubtract: v = a - b; break;
    case OperatorKind::kMultiply: v = a * b; break;
    case OperatorKind::kDivide:
      if (b == 0) ErrorByText(c, kDivisionByZero);
      v = a / b;
      break;
    default: ErrorByNumber(c, ErrorNumber::kWrongRealOperation);
  }
  if (!std::isfinite(v)) ConvertedText(c, v);  // reports the overflow
  return RealLiteralText(v);
}

// ------------------------------------------------------------------- code

void Emit(ExprContext& c, std::string_view mnemonic, std::string_view operands) {
  EmitInstruction(c, mnemonic, operands);
}

// The integer long in reg becomes its real (rounded to 24 bits).
void ConvertToReal(ExprContext& c, const std::string& reg) {
  Emit(c, "move.l", reg + "," + std::string(kWorkRegister));
  EmitLibraryCall(c, kLibrary, kIntegerToReal);
  Emit(c, "move.l", std::string(kWorkRegister) + "," + reg);
}

// The sign bit of a word that is not zero flips; zero stays the word 0.
void NegateReal(ExprContext& c, const std::string& reg) {
  const std::string done = NewLabel(c, "negated");
  Emit(c, "tst.l", reg);
  Emit(c, "bpl.s", done);
  Emit(c, "eor.b", "#$80," + reg);
  EmitLabel(c, done);
}

bool IsCallText(std::string_view text) { return PosOutsideQuotes("(", text) > 0; }

// The Item of an operand text of a real expression, read once: a constant
// (its value, the word of a $hex or %binary literal), else a register or a
// source text with its prefixes.
Item RealItemOf(ExprContext& c, std::string_view text, HeldRegisters held) {
  if (std::optional<RealConstant> k = ConstantOf(c, text)) {
    Item item;
    item.mode = Item::Mode::kImmediate;
    item.real = std::move(k);
    item.written = std::string(text);
    item.held = std::move(held);
    return item;
  }
  return NameItemOf(text, std::move(held));
}

// The operand's Item with the leases taken for it.
Item WithHeld(Item item, HeldRegisters held) {
  item.held = std::move(held);
  if (item.IsRegister()) item.owned = item.held.Holds(item.Register());
  return item;
}

// A register of the expression's own, as the text names it (no prefixes).
bool IsOwnedRegister(const Item& item, const HeldRegisters& held) {
  return item.IsRegister() && item.Plain() && !item.sign && held.Holds(item.Register());
}

// A real variable, element or field without prefixes: the source of a move
// as it is.
bool IsPlainRealVariable(ExprContext& c, const Item& item) {
  const std::string& t = item.written;
  if (item.mode != Item::Mode::kDesignator || !item.Plain() || item.sign || t.empty() || t.front() == '\'' ||
      t.front() == '#' || IsCallText(t))
    return false;
  const ValueType vt = DesignatorType(c, t);
  return !vt.aggregate && vt.code == kReal;
}

// The word an operand names (its signs aside), in a register of the
// expression's own.
Item LoadWord(ExprContext& c, Item item) {
  const bool designator = item.mode == Item::Mode::kDesignator;
  if (item.addressOf) WrongDatatypes(c, TypeWord(kPointer));
  if (designator && (item.written.empty() || item.written.front() == '\''))
    WrongDatatypes(c, item.written.empty() ? "" : TypeWord(kString));
  if (item.IsRegister() && !item.deref) {
    // A register of the text holds a word: a group's result, a converted
    // call result.
    if (item.IsDataRegister() && item.owned) return RegisterItem(item.held.Take(item.Register()));
    RegisterPool::Lease r = AllocDataRegister(c);
    Emit(c, "move.l", item.Text() + "," + r.Name());
    return RegisterItem(std::move(r));
  }
  if (designator && IsCallText(item.written)) {
    const std::string t = item.written + (item.deref ? "^" : "");
    ExprResult r = RealCallResult(c, t, CompileCallOperand(c, t, std::move(item.held)));
    return LoadRealOperand(c, r.text, std::move(r.held));
  }
  if (item.deref) return IntegerLoad(c, std::move(item));  // a word as it lies
  const ValueType vt = DesignatorType(c, item.written);
  if (vt.aggregate || !IsRealOperandType(vt.code)) WrongDatatypes(c, ValueWord(vt));
  Item d = IntegerLoad(c, std::move(item));
  if (vt.code != kReal) ConvertToReal(c, d.Text());
  return d;
}

Item LoadRealOperand(ExprContext& c, Item item);

// The operand as the source of a move: an FFP immediate, a register, the
// memory operand of a real variable, else loaded.
Item RealSourceOperand(ExprContext& c, Item item) {
  if (item.mode == Item::Mode::kImmediate) {
    Item o = RealImmediate(c, *item.real);
    o.held = std::move(item.held);
    return o;
  }
  if (item.IsRegister() && item.Plain() && !item.sign) return item;
  if (IsPlainRealVariable(c, item)) return MemoryItem(DesignatorAddress(c, item.written, std::move(item.held)));
  return LoadRealOperand(c, std::move(item));
}

Item LoadRealOperand(ExprContext& c, Item item) {
  if (item.mode == Item::Mode::kImmediate) {
    const RealConstant& k = *item.real;
    const uint32_t word = WordOf(c, k);
    RegisterPool::Lease r = AllocDataRegister(c);
    if (word == 0) Emit(c, "moveq", "#0," + r.Name());
    else Emit(c, "move.l", ImmediateOf(c, k) + "," + r.Name());
    return RegisterItem(std::move(r));
  }
  const bool negate = item.negate;
  item.negate = false;
  item.sign = false;
  Item d = LoadWord(c, std::move(item));
  if (negate) NegateReal(c, d.Text());
  return d;
}

}  // namespace

bool IsRealOperandType(uint8_t code) {
  return code == kReal || code == kByte || code == kInteger || code == kLongint || code == kDword ||
         code == kShortint;
}

// ---------------------------------------------------------------- operands

Item LoadRealOperand(ExprContext& c, std::string_view text, HeldRegisters held) {
  return LoadRealOperand(c, RealItemOf(c, text, std::move(held)));
}

Item RealSourceOperand(ExprContext& c, std::string_view text, HeldRegisters held) {
  return RealSourceOperand(c, RealItemOf(c, text, std::move(held)));
}

ExprResult RealCallResult(ExprContext& c, std::string_view call, ExprResult result) {
  if (RealItemOf(c, result.text, {}).mode == Item::Mode::kImmediate) return result;  // sizeof: a number, read as a real
  const std::string name = Trim(std::string(call.substr(0, call.find('('))));
  const SymbolEntry* f = FindProcedure(c, name);
  if (f && f->resultType == kReal) return result;
  if (!f && c.ordinal.realResult) return result;  // abs or sqr of a real
  Item o = IntegerLoad(c, result.text, std::move(result.held));
  ConvertToReal(c, o.Text());
  ExprResult r;
  r.text = o.Text();
  r.held = std::move(o.held);
  return r;
}

// -------------------------------------------------------------- operations

std::string RealOperation(ExprContext& c, const std::string& left, const std::string& right,
                          const OperatorRow& row, HeldRegisters& held) {
  if (row.realRoutine.empty()) ErrorByNumber(c, ErrorNumber::kWrongRealOperation);
  Item a = RealItemOf(c, left, {});
  Item b = RealItemOf(c, right, {});
  const std::optional<RealConstant>& kl = a.real;
  const std::optional<RealConstant>& kr = b.real;
  if (kl && kr && row.kind != OperatorKind::kCompare) return Fold(c, row.kind, kl->value, kr->value);
  if (row.kind == OperatorKind::kDivide && kr && kr->value == 0) ErrorByText(c, kDivisionByZero);

  const bool swap = row.orderFree && !IsOwnedRegister(a, held) && (kl.has_value() || IsOwnedRegister(b, held));
  const std::string& lText = swap ? right : left;
  const std::string& rText = swap ? left : right;
  Item& lItem = swap ? b : a;
  Item& rItem = swap ? a : b;

  // L a register of the expression's own or an immediate; R any source.
  Item l = lItem.real ? RealImmediate(c, *lItem.real)
                      : LoadRealOperand(c, WithHeld(std::move(lItem), held.TakeNamedIn(lText)));
  Item r = RealSourceOperand(c, WithHeld(std::move(rItem), held.TakeNamedIn(rText)));

  HeldRegisters result;
  std::string dest;
  if (l.IsRegister()) {
    dest = l.Text();
    result.Hold(l.held.Take(l.Register()));
  } else if (r.IsRegister() && r.owned) {
    dest = r.Text();
    result.Hold(r.held.Take(r.Register()));
  } else {
    RegisterPool::Lease lease = AllocDataRegister(c);
    dest = lease.Name();
    result.Hold(std::move(lease));
  }

  const std::string rightRegister(row.rightRegister), leftRegister(row.leftRegister);
  if (r.Text() != rightRegister) Emit(c, "move.l", r.Text() + "," + rightRegister);
  if (l.Text() != leftRegister) Emit(c, "move.l", l.Text() + "," + leftRegister);
  EmitLibraryCall(c, kLibrary, row.realRoutine);
  if (row.kind == OperatorKind::kCompare) {
    Emit(c, "s" + std::string(row.signedBranch.substr(1)), dest);
    Emit(c, "ext.w", dest);
    Emit(c, "ext.l", dest);
    Emit(c, "and.l", std::string(kTrueMask) + "," + dest);
  } else {
    Emit(c, "move.l", leftRegister + "," + dest);
  }
  held.Absorb(std::move(result));
  return dest;
}

std::string RealLogical(ExprContext& c, const std::string& left, const std::string& right,
                        const OperatorRow& row, HeldRegisters& held) {
  Emit(c, Sized(row.signedInstruction, SizeLetter::kLong), right + "," + left);
  held.Take(right);  // freed here
  return left;
}

namespace {

// A truth value -1 or 0 of an integer comparison at size `size` (a
// register or a folded constant) as the real -1.0 or 0.0.
Item IntegerTruthAsReal(ExprContext& c, ExprResult value, SizeLetter size) {
  Item truth = ItemOf(c, value.text, std::move(value.held));
  if (truth.mode == Item::Mode::kImmediate) {
    RegisterPool::Lease r = AllocDataRegister(c);
    if (truth.constant == 0) Emit(c, "moveq", "#0," + r.Name());
    else Emit(c, "move.l", std::string(kTrueMask) + "," + r.Name());
    return RegisterItem(std::move(r));
  }
  const ExpressionScope scope(c, IntegerEntry(size, -1));
  Item d = LoadOperand(c, std::move(truth));
  if (size == SizeLetter::kByte) Emit(c, "ext.w", d.Text());
  if (size != SizeLetter::kLong) Emit(c, "ext.l", d.Text());
  Emit(c, "and.l", std::string(kTrueMask) + "," + d.Text());
  return d;
}

// The real -1.0 or 0.0 of a real comparison as -1 or 0 at size `size`.
Item RealTruthAsInteger(ExprContext& c, ExprResult value, SizeLetter size) {
  Item d = LoadRealOperand(c, value.text, std::move(value.held));
  Emit(c, "tst.l", d.Text());
  Emit(c, "sne", d.Text());
  if (size != SizeLetter::kByte) Emit(c, "ext.w", d.Text());
  if (size == SizeLetter::kLong) Emit(c, "ext.l", d.Text());
  return d;
}

}  // namespace

ExprResult ComparisonInOwnMode(ExprContext& c, std::string_view text, HeldRegisters in) {
  Item d;
  {
    const ExpressionScope scope(c, ExpressionEntry{.target = -1});
    const ExprMode mode = DecideMode(c, -1, SizeLetter::kNone, text);
    ExprResult value = CompileInMode(c, text, mode, std::move(in));
    scope.Set({.real = mode.real});
    d = scope.OuterRealMode() ? IntegerTruthAsReal(c, std::move(value), mode.size)
                              : RealTruthAsInteger(c, std::move(value), scope.OuterSizeLetter());
  }
  ExprResult r;
  r.text = d.Text();
  r.held = std::move(d.held);
  r.boolean = true;
  return r;
}

// ----------------------------------------------------------- expressions

ExprResult CompileRealExpression(ExprContext& c, std::string_view text, HeldRegisters in) {
  SetSizeLetter(c, SizeLetter::kLong);
  ExprResult r = CompileHeld(c, text, std::move(in));
  Item value = RealItemOf(c, r.text, {});
  if (value.real) {
    r.text = ImmediateOf(c, *value.real);
    return r;
  }
  if (IsOwnedRegister(value, r.held) || IsPlainRealVariable(c, value)) return r;
  Item o = LoadRealOperand(c, WithHeld(std::move(value), std::move(r.held)));
  ExprResult out;
  out.text = o.Text();
  out.held = std::move(o.held);
  return out;
}

ExprResult RealToInteger(ExprContext& c, std::string_view argument, HeldRegisters held, bool round) {
  const ExpressionScope scope(c, ExpressionEntry{.target = -1});
  // d7 carries the value into the routine and the result out of it; the
  // result's register is taken while neither d6 nor d7 can be.
  RegisterPool::Lease reserved = c.labels.registers.Reserve({"d6", "d7"});
  ExprResult value = CompileInMode(c, argument, ExprMode{SizeLetter::kLong, true}, std::move(held));
  ExprResult out;
  Item operand = RealItemOf(c, value.text, std::move(value.held));
  if (const std::optional<RealConstant>& k = operand.real) {
    const long double v = FFPWordValue(WordOf(c, *k));
    const long double n = std::fmin(std::fmax(round ? std::round(v) : std::trunc(v), -2147483648.0L),
                                    2147483647.0L);
    out.text = NumberText(int64_t(n));
  } else {
    Item src = RealSourceOperand(c, std::move(operand));
    Emit(c, "move.l", src.Text() + "," + std::string(kWorkRegister));
    EmitLibraryCall(c, kLibrary, round ? kRound : kTruncate);
    RegisterPool::Lease dest = src.owned ? src.held.Take(src.Register()) : RegisterPool::Lease{};
    if (!dest) dest = AllocDataRegister(c);
    out.text = dest.Name();
    Emit(c, "move.l", std::string(kWorkRegister) + "," + out.text);
    out.held.Hold(std::move(dest));
  }
  return out;
}

}  // namespace kv
