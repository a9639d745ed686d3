// Addressing (see access.h): the address of a designator, its form and
// the code of its run-time parts:
//
//   global x, constant offset v        v+x-_comment(a4)
//   local or parameter at offset v     v(a5)
//   var parameter in the slot at o     move.l o(a5),aN          v(aN)
//   local of an enclosing routine,     move.l link(a5),aN       t(aN)
//     t from the top of its frame      (move.l (aN),aN per further level;
//                                      a var parameter: move.l t(aN),aN)
//   run-time element offset in dK      add.w #v+x-_comment,dK   0(a4,dK.w)
//                                      (a local: add.w #v,dK    0(a5,dK.w))
//   a typed constant of a routine      its global label, as a global
//
// The element offset of an index list is the array's index template with
// the items in its "%v" places, compiled at word size («2*((i-1))» for an
// integer array indexed from 1); it folds to a constant for constant items.
//
// An index is an integer expression of its own, whatever the statement
// around it (an integer scope at word size with an integer target, in
// ElementIndex and DesignatorAddress): its operands are checked as those of
// an integer target (byte, integer, word, char, shortint; a longint, dword
// or pointer is a narrowing the check refuses), also inside a real
// expression.  The element itself is checked against the statement's
// target when it is loaded.
#include "expr/access.h"

#include <algorithm>
#include <vector>

#include "expr/designator.h"
#include "expr/expr_context.h"
#include "text/text.h"

namespace kv {

using namespace designator;

namespace {

void Emit(ExprContext& c, std::string_view mnemonic, std::string_view operands) {
  EmitInstruction(c, mnemonic, operands);
}

}  // namespace

Operand Address::At(int64_t extra) const {
  const int64_t v = offset + extra;
  switch (form) {
    case Form::kGlobal: return Operand::Displacement(RegisterNumber("a4"), NumberText(v) + "+" + label + "-_comment");
    case Form::kBase:
      if (bare && v == 0) return Operand::Memory(base, 0);
      return Operand::Displacement(base, NumberText(v));
    case Form::kIndexed:
      return Operand::Displacement(base, NumberText(v), index, longIndex ? SizeLetter::kLong : SizeLetter::kWord);
    case Form::kAbsolute:
      return Operand::Spelled(OperandKind::kAbsolute, v == 0 ? label : label + "+" + NumberText(v));
    case Form::kText: return ParseOperand(label);
  }
  return ParseOperand(label);
}

Item MemoryItem(Address a, int64_t extra) {
  Item item;
  item.mode = Item::Mode::kMemory;
  item.operand = a.At(extra);
  item.held = std::move(a.held);
  return item;
}

RegisterPool::Lease AddressInto(ExprContext& c, Address a) {
  RegisterPool::Lease r;
  if ((a.form == Address::Form::kBase || a.form == Address::Form::kIndexed) && a.base >= kA0 &&
      a.held.Holds(a.base))
    r = a.held.Take(a.base);
  else
    r = AllocAddressRegister(c);
  Emit(c, "lea", a.Text() + "," + r.Name());
  return r;
}

namespace {

// The array's index template with the items in its places.
std::string FilledTemplate(ExprContext& c, const MemberEntry& array, const std::vector<std::string>& items) {
  std::string tmpl = array.indexTemplate.str();
  for (const std::string& item : items) {
    const size_t at = tmpl.find("%v");
    if (at == std::string::npos || item.empty()) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
    tmpl.replace(at, 2, "(" + item + ")");
  }
  if (tmpl.find("%v") != std::string::npos) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
  return tmpl;
}

// The last character a constant index may name: the declared size, never
// past the characters the storage holds (a string constant's storage is its
// value's), or those characters where the declared size is unknown (an entry
// from a unit file).  -1: no storage of a string to check against.
int LastCharacter(const MemberEntry& e, IndexKind kind) {
  const int bytes = kind == IndexKind::kCharacter ? (e.byReference ? e.referencedSize : e.size) : ElementBytes(e);
  if (bytes < 2) return -1;
  return e.declaredChars < 0 ? bytes - 1 : std::min(bytes - 1, int(e.declaredChars));
}

// The byte offset of an index list (not computed in advance) of the entry:
// an element's, a character's (index - 1, a constant index checked against
// the declared size, 1..n of string[n]: s[0] is no length, strings are
// zero-terminated), or both added.
ExprResult ListOffset(ExprContext& c, const MemberEntry& e, std::vector<std::string> items, HeldRegisters held) {
  const IndexKind kind = KindOf(c, e, items);
  if (kind == IndexKind::kElement) return ElementIndex(c, e, items, std::move(held));
  const std::string character = items.back();
  items.pop_back();
  if (character.empty()) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
  if (std::optional<int32_t> k = ConstantValue(c, character)) {
    const int last = LastCharacter(e, kind);
    if (last >= 0 && (*k < 1 || *k > last))
      ErrorByText(c, "String index " + NumberText(*k) + " out of range 1.." + NumberText(last));
  }
  std::string text = "((" + character + ")-1)";
  if (kind == IndexKind::kElementCharacter) text = FilledTemplate(c, e, items) + "+" + text;
  const ExpressionScope index(c, IntegerEntry(SizeLetter::kWord, kInteger));
  return CompileHeld(c, text, std::move(held));
}

}  // namespace

ExprResult ElementIndex(ExprContext& c, const MemberEntry& array, const std::vector<std::string>& items,
                        HeldRegisters held) {
  const std::string tmpl = FilledTemplate(c, array, items);
  const ExpressionScope index(c, IntegerEntry(SizeLetter::kWord, kInteger));
  return CompileHeld(c, tmpl, std::move(held));
}

ExprResult IndexOffset(ExprContext& c, std::string_view designator, std::string_view items,
                       HeldRegisters held) {
  const Parsed p = ParseDesignator(c, designator);
  bool element = false;
  MemberEntry& e = Walk(c, p, element);
  std::string list(items);
  std::vector<std::string> parts;
  do {
    parts.push_back(Trim(NextListItem(c, list)));
  } while (!list.empty());
  const bool elementCharacter = KindOf(c, e, parts) == IndexKind::kElementCharacter;
  ExprResult offset = ListOffset(c, e, parts, std::move(held));
  const std::string placeholder = "=" + offset.text;
  ExprResult r;
  r.text = placeholder + (elementCharacter ? ",=" : "");
  r.held.Store(placeholder, ItemOf(c, offset.text, std::move(offset.held)));
  return r;
}

namespace {

// A far global datum: its long offset from a4 in a data register, the
// register of the run-time element offset when there is one.  That offset
// was computed in a word: an element of the datum lies 0..size-1 bytes from
// its start, below 64 KB, so the word is taken without its sign.
Address FarGlobalAddress(ExprContext& c, Address a, int64_t v, int offsetRegister) {
  const std::string offset = "#" + NumberText(v) + "+" + a.label + "-_comment,";
  if (offsetRegister == kNoRegister) {
    RegisterPool::Lease r = AllocDataRegister(c);
    offsetRegister = r.Register();
    a.held.Hold(std::move(r));
    Emit(c, "move.l", offset + RegisterName(offsetRegister));
  } else {
    Emit(c, "andi.l", "#65535," + RegisterName(offsetRegister));
    Emit(c, "add.l", offset + RegisterName(offsetRegister));
  }
  a.form = Address::Form::kIndexed;
  a.base = RegisterNumber("a4");
  a.index = offsetRegister;
  a.longIndex = true;
  a.offset = 0;
  return a;
}

// The address of the designator's name, before its selectors, and the
// offset v the selectors add to.
Address NameAddress(ExprContext& c, const Base& b, int64_t& v) {
  MemberEntry* e = b.entry;
  Address a;
  v = 0;
  if (!b.local || !e->globalLabel.empty()) {
    a.form = Address::Form::kGlobal;
    a.label = b.local ? e->globalLabel : e->name;
    if (e->name.find("::") != std::string::npos) {
      a.form = Address::Form::kAbsolute;
      a.label = e->prefix ? std::string(1, e->prefix) + e->name : e->name;
    }
  } else if (b.levelsUp > 0) {
    // A local of an enclosing routine: through the static links to the top
    // of its frame, from which its offset is fixed however many locals its
    // routine declares after the nested one.
    RegisterPool::Lease frame = AllocAddressRegister(c);
    a.form = Address::Form::kBase;
    a.base = frame.Register();
    const std::string reg = frame.Name();
    LoadStaticLink(c, b.levelsUp, reg);
    v = int16_t(e->offset) - b.frameTop;
    if (e->byReference) {
      Emit(c, "move.l", NumberText(v) + "(" + reg + ")," + reg);
      v = 0;
    }
    a.held.Hold(std::move(frame));
  } else if (e->byReference) {
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    a.form = Address::Form::kBase;
    a.base = pointer.Register();
    Emit(c, "move.l", NumberText(int16_t(e->offset)) + "(a5)," + pointer.Name());
    a.held.Hold(std::move(pointer));
  } else {
    a.form = Address::Form::kBase;
    a.base = RegisterNumber("a5");
    v = int16_t(e->offset);
  }
  return a;
}

// What the selectors of a designator add to its address: a constant
// offset, and the data register of the run-time offset, once there is one.
struct SelectorOffsets {
  int64_t v = 0;
  int reg = kNoRegister;
};

// One index list: its offset, computed in advance («=offset») or now, a
// constant added to v, a run-time one added into the offset register.
void AddIndexOffset(ExprContext& c, const MemberEntry& e, const Selector& s, HeldRegisters& held,
                    SelectorOffsets& o, Address& a) {
  Item f;
  if (IsPrecomputed(s.items)) {
    // No stored offset: the list was written so in the source («a[=4]»),
    // an index that lacks the operand before its "=".
    if (!held.TakeStored(s.items[0], f)) ErrorByText(c, kMissingOperand);
  } else {
    std::string joined;
    for (const std::string& item : s.items) joined += item + ",";
    ExprResult r = ListOffset(c, e, s.items, held.TakeNamedIn(joined));
    f = ItemOf(c, r.text, std::move(r.held));
  }
  if (f.mode == Item::Mode::kImmediate) {
    o.v += f.constant;
    return;
  }
  if (!f.IsDataRegister() || !f.Plain() || !f.owned) {
    const ExpressionScope index(c, IntegerEntry(SizeLetter::kWord, kInteger));
    f = LoadOperand(c, std::move(f));
  }
  if (o.reg == kNoRegister) {
    o.reg = f.Register();
    a.held.Absorb(std::move(f.held));
  } else {
    Emit(c, "add.w", f.Text() + "," + RegisterName(o.reg));
  }
}

// The selectors of p in turn: fields add their offsets, index lists theirs.
SelectorOffsets AddSelectors(ExprContext& c, const Parsed& p, MemberEntry* e, HeldRegisters& held,
                             int64_t v, Address& a) {
  SelectorOffsets o;
  o.v = v;
  bool element = false;
  bool character = false;
  for (const Selector& s : p.selectors) {
    if (character) ErrorByText(c, kWrongArrayIndex);
    if (!s.index) {
      MemberEntry& f = FieldOf(c, *e, element, s.field);
      o.v += int16_t(f.offset);
      e = &f;
      element = false;
      continue;
    }
    character = KindOf(c, *e, s.items) != IndexKind::kElement;
    element = true;
    AddIndexOffset(c, *e, s, held, o, a);
  }
  return o;
}

// The address with a run-time offset in o.reg: indexed off its base, the
// constant part added into the offset register.
Address IndexedAddress(ExprContext& c, Address a, const SelectorOffsets& o) {
  const std::string offsetRegister = RegisterName(o.reg);
  switch (a.form) {
    case Address::Form::kGlobal:
      Emit(c, "add.w", "#" + NumberText(o.v) + "+" + a.label + "-_comment," + offsetRegister);
      a.base = RegisterNumber("a4");
      break;
    case Address::Form::kAbsolute: {
      RegisterPool::Lease base = AllocAddressRegister(c);
      Emit(c, "lea", a.label + "," + base.Name());
      a.base = base.Register();
      a.held.Hold(std::move(base));
      if (o.v != 0) Emit(c, "add.w", Immediate(o.v) + "," + offsetRegister);
      break;
    }
    default:
      if (o.v != 0) Emit(c, "add.w", Immediate(o.v) + "," + offsetRegister);
      break;
  }
  a.form = Address::Form::kIndexed;
  a.index = o.reg;
  a.offset = 0;
  return a;
}

}  // namespace

void LoadStaticLink(ExprContext& c, int levels, const std::string& reg) {
  const MemberEntry* link = FindByName(c.sym.locals, kStaticLinkName);
  if (!link || levels < 1) ErrorByText(c, "Internal error: no static link");
  Emit(c, "move.l", NumberText(int16_t(link->offset)) + "(a5)," + reg);
  for (int i = 1; i < levels; ++i) Emit(c, "move.l", "(" + reg + ")," + reg);
}

Address DesignatorAddress(ExprContext& c, std::string_view text, HeldRegisters held) {
  const Parsed p = ParseDesignator(c, text);
  const Base b = FindBase(c, p.name);
  int64_t v = 0;
  Address a = NameAddress(c, b, v);
  const SelectorOffsets o = AddSelectors(c, p, b.entry, held, v, a);
  if (a.form == Address::Form::kGlobal && IsFarDatum(*b.entry)) return FarGlobalAddress(c, std::move(a), o.v, o.reg);
  if (o.reg == kNoRegister) {
    a.offset = o.v;
    return a;
  }
  return IndexedAddress(c, std::move(a), o);
}

}  // namespace kv
