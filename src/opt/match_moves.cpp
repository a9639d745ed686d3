// The matchers of moves: a value read from memory, changed and written
// back is changed in memory; loads and stores that the next instruction repeats or undoes,
// values computed twice, dead writes, and the quick forms.
// The flags each instruction sets are listed in rewrites.cpp.
#include "opt/matchers.h"

namespace kv::opt::match {

namespace {

bool ReadModifyOp(const Line& line) {
  return line.Is("add") || line.Is("sub") || line.Is("addq") || line.Is("subq") || line.Is("and") ||
         line.Is("or") || line.Is("eor");
}

}  // namespace

namespace {

bool Commutes(const Line& line) { return line.Is("add") || line.Is("and") || line.Is("or"); }

}  // namespace

// move.s M,Dn / op.s X,Dn / move.s Dn,M, Dn and N Z V C dead  ->  op.s X,M
// (X an immediate or another data register), or move.s X,Dn / op.s Dn,M
// (X in memory).  X is the same as move leaves it (add and sub set it from
// the same sum in both forms).
std::optional<Change> ReadModifyWrite(const View& v, size_t k) {
  if (!v.Has(k, 3)) return std::nullopt;
  const Line& load = v.I(k);
  const Line& op = v.I(k + 1);
  const Line& store = v.I(k + 2);
  if (!load.Is("move") || !ReadModifyOp(op) || !store.Is("move")) return std::nullopt;
  if (load.size != op.size || op.size != store.size) return std::nullopt;
  const Operand& d = load.Op(1);
  if (!IsDn(d) || !SameDn(op.Op(1), d) || !SameDn(store.Op(0), d)) return std::nullopt;
  const Operand& m = store.Op(1);
  if (!AlterableMemory(m) || Moves(m) || Volatile(m) || Uses(m, d.base)) return std::nullopt;
  if (!v.Dead(k + 2, RegisterPart(d.base, load.size) | kConditionCodes)) return std::nullopt;
  // The operand that is not M: the loaded one (op's source is M) or op's.
  Operand x;
  if (load.Op(0) == m) {
    x = op.Op(0);
  } else if (op.Op(0) == m && Commutes(op)) {
    x = load.Op(0);
  } else {
    return std::nullopt;
  }
  if (Uses(x, d.base) || Moves(x)) return std::nullopt;
  if (IsImm(x) || (IsDn(x) && x.base != d.base)) {
    Line out = Copy(op, {x, m});
    return Change{k, 3, {out}};
  }
  if (op.Is("eor") || op.Is("addq") || op.Is("subq") || IsAn(x)) return std::nullopt;
  return Change{k, 3, {Copy(load, {x, d}), Copy(op, {d, m})}};
}

// move.s X,Dt / op.s S,Dt ... (one to three) / move.s Dt,Dk, Dt and
// N Z V C dead  ->  move.s X,Dk / op.s S,Dk ...: the value is computed in
// the register it goes to (a variable kept in a register, opt/promote.h).
// op: add, sub, and, or, eor and their quick and immediate forms, whose
// operand S is no Dk (its old value is gone) and uses Dt only as itself
// (then Dk); neg and not.  Dk's other bytes stay either way, and X is set
// by the same operations.
std::optional<Change> ComputeInPlace(const View& v, size_t k) {
  if (!v.Has(k, 3)) return std::nullopt;
  const Line& load = v.I(k);
  const Operand& t = load.Op(1);
  if (!load.Is("move") || !IsDn(t)) return std::nullopt;
  std::vector<Line> with = {Line()};
  for (size_t n = 1; n <= 3 && v.Has(k, n + 2); ++n) {
    const Line& op = v.I(k + n);
    if (op.size != load.size) return std::nullopt;
    const bool single = op.Is("neg") || op.Is("not");
    const bool binary = ReadModifyOp(op) || op.Is("addi") || op.Is("subi") || op.Is("andi") ||
                        op.Is("ori") || op.Is("eori");
    if (!(single && op.operands.size() == 1 && SameDn(op.Op(0), t)) &&
        !(binary && op.operands.size() == 2 && SameDn(op.Op(1), t)))
      return std::nullopt;
    const Line& store = v.I(k + n + 1);
    if (store.Is("move") && store.size == load.size && SameDn(store.Op(0), t) && IsDn(store.Op(1)) &&
        store.Op(1).base != t.base) {
      const Operand& d = store.Op(1);
      if (!v.Dead(k + n + 1, RegisterPart(t.base, load.size) | kConditionCodes)) return std::nullopt;
      with.push_back(op);
      with[0] = Copy(load, {load.Op(0), d});
      for (size_t i = 1; i < with.size(); ++i) {
        Line& line = with[i];
        if (line.operands.size() == 2) {
          Operand& source = line.operands[0];
          if (Uses(source, d.base) || Moves(source)) return std::nullopt;
          if (SameDn(source, t)) source = d;
          else if (Uses(source, t.base)) return std::nullopt;
        }
        line = Copy(line, line.operands.size() == 2 ? std::vector<Operand>{line.operands[0], d}
                                                    : std::vector<Operand>{d});
      }
      return Change{k, n + 2, std::move(with)};
    }
    with.push_back(op);
  }
  return std::nullopt;
}

// move.s X,Dn / move.s Dn,M, Dn dead  ->  move.s X,M (the same flags).
std::optional<Change> LoadStore(const View& v, size_t k) {
  if (!v.Has(k, 2)) return std::nullopt;
  const Line& load = v.I(k);
  const Line& store = v.I(k + 1);
  if (!load.Is("move") || !store.Is("move") || load.size != store.size) return std::nullopt;
  const Operand& d = load.Op(1);
  const Operand& m = store.Op(1);
  if (!IsDn(d) || !SameDn(store.Op(0), d) || IsAn(m) || Uses(m, d.base)) return std::nullopt;
  if (IsAn(load.Op(0)) && load.size == SizeLetter::kByte) return std::nullopt;
  if (!v.Dead(k + 1, RegisterPart(d.base, load.size))) return std::nullopt;
  return Change{k, 2, {Copy(store, {load.Op(0), m})}};
}

// move.s M,Dm / op.s Dm,Dn, Dm dead  ->  op.s M,Dn (op: add, sub, and,
// or, cmp; the flags come from op with the same operands either way).
std::optional<Change> LoadIntoOperand(const View& v, size_t k) {
  if (!v.Has(k, 2)) return std::nullopt;
  const Line& load = v.I(k);
  const Line& op = v.I(k + 1);
  if (!load.Is("move") || load.size != op.size) return std::nullopt;
  if (!op.Is("add") && !op.Is("sub") && !op.Is("and") && !op.Is("or") && !op.Is("cmp")) return std::nullopt;
  const Operand& m = load.Op(1);
  const Operand& n = op.Op(1);
  if (!IsDn(m) || !SameDn(op.Op(0), m) || !IsDn(n) || n.base == m.base) return std::nullopt;
  const Operand& x = load.Op(0);
  if (IsAn(x) && (load.size == SizeLetter::kByte || op.Is("and") || op.Is("or"))) return std::nullopt;
  if (!v.Dead(k + 1, RegisterPart(m.base, load.size))) return std::nullopt;
  return Change{k, 2, {Copy(op, {x, n})}};
}

// move.s Dn,M / move.s M,Dn: the load gives what Dn holds (the same flags).
std::optional<Change> StoreReload(const View& v, size_t k) {
  if (!v.Has(k, 2)) return std::nullopt;
  const Line& store = v.I(k);
  const Line& load = v.I(k + 1);
  if (!store.Is("move") || !load.Is("move") || load.size != store.size) return std::nullopt;
  const Operand& d = store.Op(0);
  const Operand& m = store.Op(1);
  if (!IsDn(d) || !SameDn(load.Op(1), d) || !(load.Op(0) == m)) return std::nullopt;
  if (!m.IsMemory() || Moves(m) || Volatile(m) || Uses(m, d.base)) return std::nullopt;
  return Change{k + 1, 1, {}};
}

// add/sub #1..8 -> addq/subq (the same flags; to An no flags either way);
// move.l #n,Dn -> moveq (and move.w when the high word is dead).
std::optional<Change> QuickForms(const View& v, size_t k) {
  const Line& line = v.I(k);
  if ((line.Is("add") || line.Is("sub")) && IsNumber(line.Op(0)) && line.Op(0).value >= 1 &&
      line.Op(0).value <= 8 && !(IsAn(line.Op(1)) && line.size == SizeLetter::kByte)) {
    Line out = Copy(line, line.operands);
    out.mnemonic += "q";
    return Change{k, 1, {out}};
  }
  if (!line.Is("move") || !IsNumber(line.Op(0)) || !IsDn(line.Op(1))) return std::nullopt;
  const int32_t n = AtSize(line.Op(0).value, line.size);
  if (n < -128 || n > 127) return std::nullopt;
  if (line.size == SizeLetter::kByte) return std::nullopt;
  if (line.size == SizeLetter::kWord && !v.Dead(k, HighWord(line.Op(1).base))) return std::nullopt;
  Line out = Line::Make("moveq", SizeLetter::kNone, {Operand::Immediate(n), line.Op(1)});
  out.held = line.held;
  return Change{k, 1, {out}};
}

namespace {

// An operation of a register on itself alone: add.w Dn,Dn, a shift or an
// addition by a number.
bool SelfOperation(const Line& line, int reg) {
  const Operand& dst = line.Op(1);
  if (line.operands.size() != 2 || !IsDn(dst) || dst.base != reg) return false;
  const Operand& src = line.Op(0);
  if (line.Is("add") && SameDn(src, dst)) return true;
  const bool byNumber = line.Is("add") || line.Is("addq") || line.Is("sub") || line.Is("subq") ||
                        line.Is("lsl") || line.Is("asl");
  return byNumber && IsNumber(src);
}

}  // namespace

// move.s X,Dn / ops on Dn / move.s X,Dm / the same ops on Dm  ->
// move.s X,Dn / ops / move.s Dn,Dm: an index computed once (a[j] and
// a[j+1] both from j).  Dm ends with the same bits; the flags differ, so
// they must be dead.
std::optional<Change> RecomputedValue(const View& v, size_t k) {
  const Line& first = v.I(k);
  if (!first.Is("move") || !IsDn(first.Op(1))) return std::nullopt;
  const Operand& x = first.Op(0);
  const int n = first.Op(1).base;
  if (!x.IsMemory() || Moves(x) || Volatile(x) || Uses(x, n)) return std::nullopt;
  size_t ops = 0;
  while (v.Has(k + 1 + ops, 1) && SelfOperation(v.I(k + 1 + ops), n)) ++ops;
  const size_t second = k + 1 + ops;
  if (!v.Has(second, ops + 1)) return std::nullopt;
  const Line& again = v.I(second);
  if (!again.Is("move") || again.size != first.size || !(again.Op(0) == x) || !IsDn(again.Op(1)))
    return std::nullopt;
  const int m = again.Op(1).base;
  if (m == n || Uses(x, m)) return std::nullopt;
  for (size_t i = 0; i < ops; ++i) {
    const Line& a = v.I(k + 1 + i);
    const Line& b = v.I(second + 1 + i);
    if (b.mnemonic != a.mnemonic || b.size != a.size || !SelfOperation(b, m)) return std::nullopt;
    if (IsNumber(a.Op(0)) != IsNumber(b.Op(0)) || (IsNumber(a.Op(0)) && a.Op(0).value != b.Op(0).value))
      return std::nullopt;
  }
  if (!v.Dead(second + ops, kFlags)) return std::nullopt;
  // The copy carries every bit the ops wrote: a long when one of them did.
  SizeLetter size = first.size;
  for (size_t i = 0; i < ops; ++i)
    if (v.I(k + 1 + i).size == SizeLetter::kLong) size = SizeLetter::kLong;
  if (size != first.size) return std::nullopt;
  return Change{second, ops + 1, {Copy(again, {first.Op(1), again.Op(1)})}};
}

namespace {

// Whether the instructions at a and b are the same (mnemonic, size and
// operands).
bool SameInstruction(const Line& a, const Line& b) {
  if (a.mnemonic != b.mnemonic || a.size != b.size || a.operands.size() != b.operands.size()) return false;
  for (size_t i = 0; i < a.operands.size(); ++i)
    if (!(a.operands[i] == b.operands[i])) return false;
  return true;
}

}  // namespace

// move.s Dm,Dn / ops on Dn ... move.s Dm,Dn / the same ops, nothing
// between writing Dm or Dn, calling or jumping away, the flags dead after
// the second  ->  the second goes: Dn still holds the value.  The
// statements of a loop whose index is kept in a register compute an
// element's offset from it each («move.w d7,d0 / add.w d0,d0» for every
// a[j]); rewritten as one window, the first computation serves them all.
// A conditional branch between leaves the path on which the value is
// still there.
std::optional<Change> RepeatedValue(const View& v, size_t k) {
  const Line& first = v.I(k);
  if (!first.Is("move") || !IsDn(first.Op(0)) || !IsDn(first.Op(1))) return std::nullopt;
  const int m = first.Op(0).base, n = first.Op(1).base;
  if (m == n) return std::nullopt;
  size_t ops = 0;
  while (v.Has(k + 1 + ops, 1) && SelfOperation(v.I(k + 1 + ops), n)) ++ops;
  const Live both = WholeRegister(m) | WholeRegister(n);
  for (size_t j = k + 1 + ops; v.Has(j, 1); ++j) {
    bool same = v.Has(j, ops + 1);
    for (size_t i = 0; same && i <= ops; ++i) same = SameInstruction(v.I(k + i), v.I(j + i));
    if (same) {
      if (!v.Dead(j + ops, kFlags)) return std::nullopt;
      return Change{j, ops + 1, {}};
    }
    const Line& line = v.I(j);
    const Access& a = AccessOf(line);
    if (!a.known || a.call || a.sideEffect || (a.branch && !a.conditional) || (a.written & both))
      return std::nullopt;
  }
  return std::nullopt;
}

namespace {

bool PureForm(const Line& line) {
  static constexpr std::array<std::string_view, 19> kPure = {
      "move", "moveq", "clr", "add", "addq", "sub", "subq", "and", "or", "eor",
      "neg",  "not",   "ext", "muls", "mulu", "lsl", "lsr", "asl", "asr"};
  for (std::string_view name : kPure)
    if (line.Is(name)) return true;
  return line.Is("lea") || line.Is("swap");
}

}  // namespace

// An instruction whose only effect is a dead register (and dead flags) goes;
// a load whose register is dead but whose flags are used becomes a tst.
std::optional<Change> DeadWrite(const View& v, size_t k) {
  const Line& line = v.I(k);
  if (!PureForm(line) || line.operands.empty()) return std::nullopt;
  const Operand& dst = line.operands.back();
  if (!dst.IsRegister()) return std::nullopt;
  for (const Operand& op : line.operands)
    if (Moves(op) || Volatile(op)) return std::nullopt;
  const Access& e = AccessOf(line);
  if (!e.known) return std::nullopt;
  const Live registers = e.written & kAllRegisters;
  if (!v.Dead(k, registers)) return std::nullopt;
  if (v.Dead(k, e.written & kFlags)) return Change{k, 1, {}};
  if (line.Is("move") && IsDn(dst) && Testable(line.Op(0))) {
    Line test = Copy(line, {line.Op(0)});
    test.mnemonic = "tst";
    return Change{k, 1, {test}};
  }
  return std::nullopt;
}

}  // namespace kv::opt::match
