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



Operand IntegerLoad(ExprContext& c, std::string_view text, HeldRegisters held) {
  // The value as a long, checked against nothing (the real code has
  // checked its type).
  const ExpressionScope scope(c, IntegerEntry(SizeLetter::kLong, -1));
  return LoadOperand(c, text, std::move(held));
}

// ----------------------------------------------------------------- constants

// A constant operand: a decimal literal (its value), or a $hex or %binary
// literal (the word as written), each with any number of signs and an
// optional "#".
struct RealConstant {
  long double value = 0;
  std::optional<uint32_t> pattern;  // the word of a $hex or %binary literal
  std::string written;              // its immediate as written, when no sign changes it
};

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
    if (!negate) k.written = "#" + std::string(t);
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

// A real variable, element or field without prefixes: the source of a move
// as it is.
bool IsPlainRealVariable(ExprContext& c, std::string_view text) {
  if (text.empty() || text.front() == '-' || text.front() == '+' || text.front() == '@' ||
      text.front() == '\'' || text.front() == '#' || text.back() == '^' || IsCallText(text) ||
      RegisterPool::IndexOf(text) >= 0 || ConstantOf(c, text))
    return false;
  const ValueType vt = DesignatorType(c, text);
  return !vt.aggregate && vt.code == kReal;
}

// The word an operand text without signs names, in a register of the
// expression's own.
Operand LoadWord(ExprContext& c, std::string_view t, HeldRegisters held) {
  if (t.empty() || t.front() == '@' || t.front() == '\'')
    WrongDatatypes(c, t.empty() ? "" : t.front() == '@' ? TypeWord(kPointer) : TypeWord(kString));
  if (RegisterPool::IndexOf(t) >= 0) {
    // A register of the text holds a word: a group's result, a converted
    // call result.
    Operand d;
    d.kind = Operand::Kind::kRegister;
    d.owned = true;
    if (t[0] == 'd' && held.Holds(t)) {
      d.text = std::string(t);
      d.held.Hold(held.Take(t));
      return d;
    }
    RegisterPool::Lease r = AllocDataRegister(c);
    d.text = r.Name();
    Emit(c, "move.l", std::string(t) + "," + d.text);
    d.held.Hold(std::move(r));
    return d;
  }
  if (IsCallText(t)) {
    ExprResult r = RealCallResult(c, t, CompileCallOperand(c, t, std::move(held)));
    return LoadRealOperand(c, r.text, std::move(r.held));
  }
  if (t.back() == '^') return IntegerLoad(c, t, std::move(held));  // a word as it lies
  const ValueType vt = DesignatorType(c, t);
  if (vt.aggregate || !IsRealOperandType(vt.code)) WrongDatatypes(c, ValueWord(vt));
  Operand d = IntegerLoad(c, t, std::move(held));
  if (vt.code != kReal) ConvertToReal(c, d.text);
  return d;
}

}  // namespace

bool IsRealOperandType(uint8_t code) {
  return code == kReal || code == kByte || code == kInteger || code == kLongint || code == kDword ||
         code == kShortint;
}

// ---------------------------------------------------------------- operands

Operand LoadRealOperand(ExprContext& c, std::string_view text, HeldRegisters held) {
  if (std::optional<RealConstant> k = ConstantOf(c, text)) {
    const uint32_t word = WordOf(c, *k);
    RegisterPool::Lease r = AllocDataRegister(c);
    Operand d;
    d.kind = Operand::Kind::kRegister;
    d.owned = true;
    d.text = r.Name();
    if (word == 0) Emit(c, "moveq", "#0," + d.text);
    else Emit(c, "move.l", ImmediateOf(c, *k) + "," + d.text);
    d.held.Hold(std::move(r));
    return d;
  }
  std::string_view t = text;
  const bool negate = TakeSigns(t);
  Operand d = LoadWord(c, t, std::move(held));
  if (negate) NegateReal(c, d.text);
  return d;
}

Operand RealSourceOperand(ExprContext& c, std::string_view text, HeldRegisters held) {
  Operand o;
  if (std::optional<RealConstant> k = ConstantOf(c, text)) {
    o.kind = Operand::Kind::kImmediate;
    o.text = ImmediateOf(c, *k);
    o.value = int32_t(WordOf(c, *k));
    o.held = std::move(held);
    return o;
  }
  if (RegisterPool::IndexOf(text) >= 0) {
    o.kind = Operand::Kind::kRegister;
    o.text = std::string(text);
    o.owned = held.Holds(text);
    o.held = std::move(held);
    return o;
  }
  if (IsPlainRealVariable(c, text)) {
    Address a = DesignatorAddress(c, text, std::move(held));
    o.kind = Operand::Kind::kMemory;
    o.text = a.Text();
    o.held = std::move(a.held);
    return o;
  }
  return LoadRealOperand(c, text, std::move(held));
}

ExprResult RealCallResult(ExprContext& c, std::string_view call, ExprResult result) {
  if (ConstantOf(c, result.text)) return result;  // sizeof: a number, read as a real
  const std::string name = Trim(std::string(call.substr(0, call.find('('))));
  const SymbolEntry* f = FindProcedure(c, name);
  if (f && f->resultType == kReal) return result;
  if (!f && c.ordinal.realResult) return result;  // abs or sqr of a real
  Operand o = IntegerLoad(c, result.text, std::move(result.held));
  ConvertToReal(c, o.text);
  ExprResult r;
  r.text = o.text;
  r.held = std::move(o.held);
  return r;
}

// -------------------------------------------------------------- operations

std::string RealOperation(ExprContext& c, const std::string& left, const std::string& right,
                          const OperatorRow& row, HeldRegisters& held) {
  if (row.realRoutine.empty()) ErrorByNumber(c, ErrorNumber::kWrongRealOperation);
  const std::optional<RealConstant> kl = ConstantOf(c, left), kr = ConstantOf(c, right);
  if (kl && kr && row.kind != OperatorKind::kCompare) return Fold(c, row.kind, kl->value, kr->value);
  if (row.kind == OperatorKind::kDivide && kr && kr->value == 0) ErrorByText(c, kDivisionByZero);

  auto owned = [&](const std::string& text) { return RegisterPool::IndexOf(text) >= 0 && held.Holds(text); };
  const bool swap = row.orderFree && !owned(left) && (kl.has_value() || owned(right));
  const std::string& lText = swap ? right : left;
  const std::string& rText = swap ? left : right;
  const std::optional<RealConstant>& lConstant = swap ? kr : kl;

  // L a register of the expression's own or an immediate; R any source.
  Operand l;
  if (lConstant) l.text = ImmediateOf(c, *lConstant);
  else l = LoadRealOperand(c, lText, held.TakeNamedIn(lText));
  Operand r = RealSourceOperand(c, rText, held.TakeNamedIn(rText));

  HeldRegisters result;
  std::string dest;
  if (l.kind == Operand::Kind::kRegister) {
    dest = l.text;
    result.Hold(l.held.Take(dest));
  } else if (r.kind == Operand::Kind::kRegister && r.owned) {
    dest = r.text;
    result.Hold(r.held.Take(dest));
  } else {
    RegisterPool::Lease lease = AllocDataRegister(c);
    dest = lease.Name();
    result.Hold(std::move(lease));
  }

  const std::string rightRegister(row.rightRegister), leftRegister(row.leftRegister);
  if (r.text != rightRegister) Emit(c, "move.l", r.text + "," + rightRegister);
  if (l.text != leftRegister) Emit(c, "move.l", l.text + "," + leftRegister);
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
Operand IntegerTruthAsReal(ExprContext& c, ExprResult value, SizeLetter size) {
  if (std::optional<int32_t> k = ConstantValue(c, value.text)) {
    RegisterPool::Lease r = AllocDataRegister(c);
    Operand d;
    d.kind = Operand::Kind::kRegister;
    d.owned = true;
    d.text = r.Name();
    if (*k == 0) Emit(c, "moveq", "#0," + d.text);
    else Emit(c, "move.l", std::string(kTrueMask) + "," + d.text);
    d.held.Hold(std::move(r));
    return d;
  }
  const ExpressionScope scope(c, IntegerEntry(size, -1));
  Operand d = LoadOperand(c, value.text, std::move(value.held));
  if (size == SizeLetter::kByte) Emit(c, "ext.w", d.text);
  if (size != SizeLetter::kLong) Emit(c, "ext.l", d.text);
  Emit(c, "and.l", std::string(kTrueMask) + "," + d.text);
  return d;
}

// The real -1.0 or 0.0 of a real comparison as -1 or 0 at size `size`.
Operand RealTruthAsInteger(ExprContext& c, ExprResult value, SizeLetter size) {
  Operand d = LoadRealOperand(c, value.text, std::move(value.held));
  Emit(c, "tst.l", d.text);
  Emit(c, "sne", d.text);
  if (size != SizeLetter::kByte) Emit(c, "ext.w", d.text);
  if (size == SizeLetter::kLong) Emit(c, "ext.l", d.text);
  return d;
}

}  // namespace

ExprResult ComparisonInOwnMode(ExprContext& c, std::string_view text, HeldRegisters in) {
  Operand d;
  {
    const ExpressionScope scope(c, ExpressionEntry{.target = -1});
    const ExprMode mode = DecideMode(c, -1, SizeLetter::kNone, text);
    ExprResult value = CompileInMode(c, text, mode, std::move(in));
    scope.Set({.real = mode.real});
    d = scope.OuterRealMode() ? IntegerTruthAsReal(c, std::move(value), mode.size)
                              : RealTruthAsInteger(c, std::move(value), scope.OuterSizeLetter());
  }
  ExprResult r;
  r.text = d.text;
  r.held = std::move(d.held);
  r.boolean = true;
  return r;
}

// ----------------------------------------------------------- expressions

ExprResult CompileRealExpression(ExprContext& c, std::string_view text, HeldRegisters in) {
  SetSizeLetter(c, SizeLetter::kLong);
  ExprResult r = CompileHeld(c, text, std::move(in));
  if (std::optional<RealConstant> k = ConstantOf(c, r.text)) {
    r.text = ImmediateOf(c, *k);
    return r;
  }
  if ((RegisterPool::IndexOf(r.text) >= 0 && r.held.Holds(r.text)) || IsPlainRealVariable(c, r.text))
    return r;
  Operand o = LoadRealOperand(c, r.text, std::move(r.held));
  ExprResult out;
  out.text = o.text;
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
  if (std::optional<RealConstant> k = ConstantOf(c, value.text)) {
    const long double v = FFPWordValue(WordOf(c, *k));
    const long double n = std::fmin(std::fmax(round ? std::round(v) : std::trunc(v), -2147483648.0L),
                                    2147483647.0L);
    out.text = NumberText(int64_t(n));
  } else {
    Operand src = RealSourceOperand(c, value.text, std::move(value.held));
    Emit(c, "move.l", src.text + "," + std::string(kWorkRegister));
    EmitLibraryCall(c, kLibrary, round ? kRound : kTruncate);
    RegisterPool::Lease dest = src.owned ? src.held.Take(src.text) : RegisterPool::Lease{};
    if (!dest) dest = AllocDataRegister(c);
    out.text = dest.Name();
    Emit(c, "move.l", std::string(kWorkRegister) + "," + out.text);
    out.held.Hold(std::move(dest));
  }
  return out;
}

}  // namespace kv
