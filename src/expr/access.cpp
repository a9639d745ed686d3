// Operands, loads and stores (see access.h).
//
// Loads (LoadOperand), the code written for a designator x of w bytes into
// an expression of size S, dN the destination:
//
//   w = S        move.S x,dN
//   w > S        move.S x+(w-S),dN            (the low-order part)
//   w < S        move.w x,dN; ext.l dN        (integer, shortint: ext.w, ext.l)
//                move.b x,dN; and.S #255,dN   (char; byte: and.l #65535)
//   -x           the load, then neg.S dN
//   @x           lea x,aK; move.l aK,dN
//   p^           move.l p,aK; move.S (aK),dN
//   constant     moveq #v,dN (long, -128..127) or move.S #v,dN
//
// A store writes «move.S source,target», the source an immediate, a
// register or a memory operand of size S (memory to memory needs no
// register); «@x» goes through an address register (lea writes only
// those), «q^ := x» stores through an address register loaded with q.
#include "expr/access.h"

#include <algorithm>
#include <vector>

#include "expr/call.h"
#include "expr/designator.h"
#include "expr/expr_context.h"
#include "expr/real.h"
#include "text/text.h"

namespace kv {

using namespace designator;

namespace {

void Emit(ExprContext& c, std::string_view mnemonic, std::string_view operands) {
  EmitInstruction(c, mnemonic, operands);
}

SizeLetter LetterOfBytes(int bytes) {
  return bytes == 1 ? SizeLetter::kByte : bytes == 2 ? SizeLetter::kWord : SizeLetter::kLong;
}

int Bytes(SizeLetter size) { return SizeBits(size) / 8; }

// The destination register of a load: a data register the address holds
// (an element offset, which the load itself consumes), else a new one.
RegisterPool::Lease Destination(ExprContext& c, HeldRegisters& held) {
  std::string reuse = held.FirstDataRegister();
  if (!reuse.empty()) return held.Take(reuse);
  return AllocDataRegister(c);
}

// A value of w bytes in the low part of dN, widened to the size s.
void Extend(ExprContext& c, const std::string& reg, int w, SizeLetter s, bool zero) {
  if (zero) {
    if (w == 1) Emit(c, Sized("and", s), "#255," + reg);
    else Emit(c, "and.l", "#65535," + reg);
    return;
  }
  if (w == 1) {
    Emit(c, "ext.w", reg);
    if (s == SizeLetter::kLong) Emit(c, "ext.l", reg);
  } else {
    Emit(c, "ext.l", reg);
  }
}

}  // namespace

// --------------------------------------------------------------------- operands

Item NameItemOf(std::string_view text, HeldRegisters held) {
  const Prefixes p = SplitPrefixes(text);
  Item item;
  item.sign = !text.empty() && (text.front() == '-' || text.front() == '+');
  item.negate = p.negate;
  item.addressOf = p.address;
  item.deref = p.deref;
  if (const int reg = RegisterPool::IndexOf(p.rest); reg >= 0) {
    item.mode = Item::Mode::kRegister;
    item.operand = Operand::Register(reg);
    item.owned = held.Holds(reg);
  } else {
    item.mode = Item::Mode::kDesignator;
    item.written = p.rest;
  }
  item.held = std::move(held);
  return item;
}

bool IsRegisterText(std::string_view text) {
  const Item item = NameItemOf(text, {});
  return item.IsRegister() && item.Plain() && !item.sign;
}

namespace {

// A constant at the expression's size as an immediate: its number as the
// source writes it where that is the very value (ImmediateOf).
Item SizedImmediate(ExprContext& c, Item item) {
  item.size = c.expr.sizeLetter;
  item.value = WrapToSize(item.constant, item.size);
  item.operand = Operand::Spelled(OperandKind::kImmediate, ImmediateOf(item.written, *item.value).substr(1));
  return item;
}

// A variable whose address is the value («@x»), and no call.
bool IsAddressValue(const Item& item) {
  return item.mode == Item::Mode::kDesignator && item.addressOf && !item.negate && !item.deref &&
         !IsCall(item.written);
}

// The address of the variable in a new address register (lea).
Item AddressInRegister(ExprContext& c, Item item) {
  if (!TypesCompatible(c, kPointer)) WrongDatatypes(c, TypeWord(kPointer));
  Address a = DesignatorAddress(c, item.written, std::move(item.held));
  Item address;
  address.mode = Item::Mode::kAddress;
  address.operand = a.At();
  RegisterPool::Lease pointer = AllocAddressRegister(c);
  Emit(c, "lea", address.Text() + "," + pointer.Name());
  address.held = std::move(a.held);
  Item r = RegisterItem(std::move(pointer));
  r.owned = false;
  r.typeCode = kPointer;
  return r;
}

}  // namespace

Item ItemOf(ExprContext& c, std::string_view text, HeldRegisters held) {
  if (std::optional<int32_t> k = ConstantValue(c, text)) {
    Item item;
    item.mode = Item::Mode::kImmediate;
    item.constant = *k;
    item.written = std::string(text);
    item.held = std::move(held);
    return item;
  }
  return NameItemOf(text, std::move(held));
}

// --------------------------------------------------------------------- loads

namespace {

Item LoadConstant(ExprContext& c, const Item& k) {
  const SizeLetter s = c.expr.sizeLetter;
  RegisterPool::Lease r = AllocDataRegister(c);
  const std::string reg = r.Name();
  const int64_t v = WrapToSize(k.constant, s);
  if (s == SizeLetter::kLong && v >= -128 && v <= 127)
    Emit(c, "moveq", ImmediateOf(k.written, v) + "," + reg);
  else
    Emit(c, Sized("move", s), ImmediateOf(k.written, v) + "," + reg);
  return RegisterItem(std::move(r));
}

// A value at the address in the pointer register: read at the expression's
// size into a data register, dest when given, else a new one.
Item LoadThrough(ExprContext& c, const RegisterPool::Lease& pointer, RegisterPool::Lease dest) {
  RegisterPool::Lease r = dest ? std::move(dest) : AllocDataRegister(c);
  Emit(c, Sized("move", c.expr.sizeLetter), "(" + pointer.Name() + ")," + r.Name());
  return RegisterItem(std::move(r));
}

// A register of the text: its value in a data register of the expression's
// own (the register itself when the expression holds it), or the value it
// points to.
Item LoadRegister(ExprContext& c, Item item) {
  if (item.addressOf) WrongDatatypes(c, "");
  const std::string reg = item.Text();
  if (item.deref) {
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    Emit(c, "move.l", reg + "," + pointer.Name());
    item.held.Release();
    return LoadThrough(c, pointer, {});
  }
  if (item.IsDataRegister() && item.owned) return RegisterItem(item.held.Take(item.Register()));
  RegisterPool::Lease r = AllocDataRegister(c);
  Emit(c, "move.l", reg + "," + r.Name());
  return RegisterItem(std::move(r));
}

// A variable, element, field or call of the source, with "@" or "^".
Item LoadDesignator(ExprContext& c, Item item) {
  const std::string& rest = item.written;
  if (rest.empty() || IsQuoted(rest)) WrongDatatypes(c, rest.empty() ? "" : "string");
  if (IsCall(rest)) {
    if (item.addressOf || item.deref) WrongDatatypes(c, "");
    ExprResult r = CompileCallOperand(c, rest, item.held.TakeNamedIn(rest));
    return LoadOperand(c, r.text, std::move(r.held));
  }
  if (item.addressOf) {
    if (!TypesCompatible(c, kPointer)) WrongDatatypes(c, TypeWord(kPointer));
    Address a = DesignatorAddress(c, rest, std::move(item.held));
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    Emit(c, "lea", a.Text() + "," + pointer.Name());
    RegisterPool::Lease r = Destination(c, a.held);
    Emit(c, "move.l", pointer.Name() + "," + r.Name());
    return RegisterItem(std::move(r));
  }
  if (item.deref) {
    // The value a pointer points to has no declared type: it is read at
    // the expression's size and not checked.
    const ValueType vt = DesignatorType(c, rest);
    if (vt.aggregate || vt.bytes != 4) WrongDatatypes(c, std::string(ValueWord(vt)) + "^");
    Address a = DesignatorAddress(c, rest, std::move(item.held));
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    Emit(c, "move.l", a.Text() + "," + pointer.Name());
    return LoadThrough(c, pointer, Destination(c, a.held));
  }
  const ValueType vt = DesignatorType(c, rest);
  if (vt.aggregate || !TypesCompatible(c, vt.code)) WrongDatatypes(c, ValueWord(vt));
  return LoadAt(c, DesignatorAddress(c, rest, std::move(item.held)), vt);
}

}  // namespace

Item LoadOperand(ExprContext& c, std::string_view text, HeldRegisters held) {
  if (c.expr.realMode) return LoadRealOperand(c, text, std::move(held));
  return LoadOperand(c, ItemOf(c, text, std::move(held)));
}

Item LoadOperand(ExprContext& c, Item item) {
  const bool negate = item.negate;
  Item d;
  switch (item.mode) {
    case Item::Mode::kImmediate: return LoadConstant(c, item);
    case Item::Mode::kRegister: d = LoadRegister(c, std::move(item)); break;
    case Item::Mode::kDesignator: d = LoadDesignator(c, std::move(item)); break;
    case Item::Mode::kMemory:
    case Item::Mode::kAddress: ErrorByText(c, "Internal error: a memory operand to load");
  }
  d.size = c.expr.sizeLetter;
  if (negate) Emit(c, Sized("neg", d.size), d.Text());
  return d;
}

Item LoadAt(ExprContext& c, Address a, const ValueType& vt) {
  const SizeLetter s = c.expr.sizeLetter;
  RegisterPool::Lease r = Destination(c, a.held);
  const std::string reg = r.Name();
  const int w = vt.bytes, size = Bytes(s);
  if (w >= size) {
    Emit(c, Sized("move", s), a.Text(w - size) + "," + reg);
  } else {
    Emit(c, Sized("move", LetterOfBytes(w)), a.Text() + "," + reg);
    Extend(c, reg, w, s, vt.zeroExtend);
  }
  Item d = RegisterItem(std::move(r));
  d.size = s;
  d.typeCode = vt.code;
  return d;
}

Item SourceOperand(ExprContext& c, std::string_view text, HeldRegisters held, SourceForms forms) {
  if (c.expr.realMode) return RealSourceOperand(c, text, std::move(held));
  return SourceOperand(c, ItemOf(c, text, std::move(held)), forms);
}

Item SourceOperand(ExprContext& c, Item item, SourceForms forms) {
  const SizeLetter s = c.expr.sizeLetter;
  if (forms.immediate && item.mode == Item::Mode::kImmediate) return SizedImmediate(c, std::move(item));
  if (item.mode == Item::Mode::kRegister && item.Plain() && (item.IsDataRegister() || s != SizeLetter::kByte))
    return item;
  if (forms.memory && item.mode == Item::Mode::kDesignator && item.Plain() && !item.written.empty() &&
      !IsQuoted(item.written) && !IsCall(item.written)) {
    const ValueType vt = DesignatorType(c, item.written);
    if (!vt.aggregate && vt.bytes >= Bytes(s)) {
      if (!TypesCompatible(c, vt.code)) WrongDatatypes(c, ValueWord(vt));
      Item o = MemoryItem(DesignatorAddress(c, item.written, std::move(item.held)), vt.bytes - Bytes(s));
      o.size = s;
      o.typeCode = vt.code;
      return o;
    }
  }
  return LoadOperand(c, std::move(item));
}

// -------------------------------------------------------------------- stores

namespace {

// The source of a store: «@x» through an address register (lea writes
// only those), any other value as the source of a move.
Item StoreSource(ExprContext& c, ExprResult value) {
  if (c.expr.realMode) {
    Item v = NameItemOf(value.text, std::move(value.held));
    if (IsAddressValue(v)) return AddressInRegister(c, std::move(v));
    return RealSourceOperand(c, value.text, std::move(v.held));
  }
  Item v = ItemOf(c, value.text, std::move(value.held));
  if (IsAddressValue(v)) return AddressInRegister(c, std::move(v));
  return SourceOperand(c, std::move(v), {true, true});
}

// The destination of a store: a register text as it stands, a designator
// (with "^": through an address register loaded with the pointer).
Item StoreTarget(ExprContext& c, const std::string& t) {
  if (IsRegister(c, t)) {
    Item dest;
    dest.operand = ParseOperand(t);
    dest.mode = dest.operand.IsRegister() ? Item::Mode::kRegister : Item::Mode::kMemory;
    return dest;
  }
  const Prefixes q = SplitPrefixes(t);
  if (q.negate || q.address) ErrorByNumber(c, ErrorNumber::kLeftSideIsConstant);
  if (!q.deref) return MemoryItem(DesignatorAddress(c, t, {}));
  const ValueType vt = DesignatorType(c, q.rest);
  if (vt.aggregate || vt.bytes != 4)
    ErrorByText(c, Naming(kWrongDatatypes, std::string(ValueWord(vt)) + "^"));
  RegisterPool::Lease pointer;
  {
    Address p0 = DesignatorAddress(c, q.rest, {});
    pointer = AllocAddressRegister(c);
    Emit(c, "move.l", p0.Text() + "," + pointer.Name());
  }
  Item dest;
  dest.mode = Item::Mode::kMemory;
  dest.operand = Operand::Memory(pointer.Register(), 0);
  dest.held.Hold(std::move(pointer));
  return dest;
}

}  // namespace

void StoreValue(ExprContext& c, ExprResult value, std::string_view target) {
  const std::string t = Trim(target);
  Item src = StoreSource(c, std::move(value));
  // Both sides need a run-time offset: the source's goes into an address
  // register when one is free, so the target's index finds data registers.
  if (src.mode == Item::Mode::kMemory && !src.held.FirstDataRegister().empty() &&
      t.find('[') != std::string::npos) {
    if (RegisterPool::Lease pointer = c.labels.registers.AllocateAddress()) {
      Emit(c, "lea", src.Text() + "," + pointer.Name());
      src.operand = Operand::Memory(pointer.Register(), 0);
      src.held.Release();
      src.held.Hold(std::move(pointer));
    }
  }
  const Item dest = StoreTarget(c, t);
  Emit(c, Sized("move", c.expr.sizeLetter), src.Text() + "," + dest.Text());
}

namespace {
// The word of a value that is no designator, for the messages of a store.
std::string_view ScalarWord(const std::string& text, const Item& value) {
  if (IsQuoted(text)) return TypeWord(kString);
  if (value.mode == Item::Mode::kImmediate) return TypeWord(kInteger);
  if (IsCall(text)) return "function result";
  return "expression";
}
}  // namespace

void StoreAggregate(ExprContext& c, std::string_view source, std::string_view target) {
  const std::string from = Trim(source);
  const Item value = ItemOf(c, from, {});
  if (from.empty() || IsQuoted(from) || IsCall(from) || value.mode != Item::Mode::kDesignator || !value.Plain())
    ErrorByText(c, Naming(kWrongDatatypes, std::string(ValueWord(DesignatorType(c, target))) +
                                               " := " + std::string(ScalarWord(from, value))));
  const ValueType vs = DesignatorType(c, from), vd = DesignatorType(c, target);
  if (!vs.aggregate || vs.code != vd.code || vs.bytes != vd.bytes || vs.bytes <= 0)
    ErrorByText(c, Naming(kWrongDatatypes, std::string(ValueWord(vd)) + " := " +
                                               std::string(ValueWord(vs))));
  RegisterPool::Lease a1 = AllocAddressRegister(c);
  {
    Address a = DesignatorAddress(c, from, {});
    Emit(c, "lea", a.Text() + "," + a1.Name());
  }
  RegisterPool::Lease a2 = AllocAddressRegister(c);
  {
    Address a = DesignatorAddress(c, target, {});
    Emit(c, "lea", a.Text() + "," + a2.Name());
  }
  RegisterPool::Lease counter = AllocDataRegister(c);
  const std::string loop = NewLabel(c, "copy_var");
  Emit(c, "move.w", Immediate(vs.bytes - 1) + "," + counter.Name());
  EmitLabel(c, loop);
  Emit(c, "move.b", "(" + a1.Name() + ")+,(" + a2.Name() + ")+");
  Emit(c, "dbra", counter.Name() + "," + loop);
}

}  // namespace kv
