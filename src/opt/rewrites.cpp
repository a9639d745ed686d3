// The rewrites of a window: see rewrites.h.
//
// The flags each 68000 instruction sets decide where a rewrite needs dead
// flags: move, moveq, clr, tst, ext, and, or, eor and not set N and Z from
// the result and clear V and C, leaving X; move into an address register,
// lea and the address register forms of add and sub set none; add, sub,
// addq, subq, neg and the shifts set all five; muls and mulu set N and Z
// from the long result and clear V and C, leaving X.
#include "opt/rewrites.h"

#include <array>
#include <optional>

namespace kv::opt {
namespace {

constexpr std::string_view kOptimizedComment = "; Optimized part:";

// The instructions of the lines (their indexes) and what is live after each.
struct View {
  std::vector<Line>& lines;
  std::vector<size_t> at;
  std::vector<Live> after;
  const Symbols* symbols = nullptr;

  size_t Size() const { return at.size(); }
  const Line& I(size_t k) const { return lines[at[k]]; }
  bool Has(size_t k, size_t n) const { return k + n <= at.size(); }
  bool Dead(size_t k, Live mask) const { return (after[k] & mask) == 0; }
};

// Instructions [first, first + count) of the view become `with`.
struct Change {
  size_t first = 0;
  size_t count = 0;
  std::vector<Line> with;
};

using Matcher = std::optional<Change> (*)(const View& v, size_t k);

struct RewriteRow {
  std::string_view name;
  Matcher match;
};

// --------------------------------------------------------------- operands

bool IsDn(const Operand& op) { return op.kind == OperandKind::kDataRegister; }
bool IsAn(const Operand& op) { return op.kind == OperandKind::kAddressRegister; }
bool IsImm(const Operand& op) { return op.kind == OperandKind::kImmediate; }
bool IsNumber(const Operand& op) { return IsImm(op) && op.numeric; }
bool Moves(const Operand& op) {
  return op.kind == OperandKind::kPostIncrement || op.kind == OperandKind::kPreDecrement;
}
// A numbered absolute address may be a port: its reads are kept.
bool Volatile(const Operand& op) { return op.kind == OperandKind::kAbsolute && op.numeric; }
bool Uses(const Operand& op, int reg) {
  return reg >= 0 && ((static_cast<unsigned>(op.RegistersUsed()) >> static_cast<unsigned>(reg)) & 1u) != 0;
}
bool IsPcRelative(const Operand& op) {
  return op.kind == OperandKind::kPcRelative || op.kind == OperandKind::kPcIndexed;
}
// Memory an instruction may write (and tst, cmpi take) on a 68000.
bool AlterableMemory(const Operand& op) { return op.IsMemory() && !IsPcRelative(op); }
// What tst takes on a 68000: a data register or alterable memory.
bool Testable(const Operand& op) { return IsDn(op) || AlterableMemory(op); }
bool SameDn(const Operand& a, const Operand& b) { return IsDn(a) && IsDn(b) && a.base == b.base; }

int32_t AtSize(int64_t value, SizeLetter size) {
  if (size == SizeLetter::kByte) return static_cast<int8_t>(static_cast<uint8_t>(value & 0xff));
  if (size == SizeLetter::kWord) return static_cast<int16_t>(static_cast<uint16_t>(value & 0xffff));
  return static_cast<int32_t>(static_cast<uint32_t>(value & 0xffffffff));
}

Line Copy(const Line& line, std::vector<Operand> operands) {
  Line out = Line::Make(line.mnemonic, line.size, std::move(operands));
  out.held = line.held;
  return out;
}

// add/sub of a number to a data register: the signed amount, or none.
std::optional<int64_t> Addend(const Line& line, int reg) {
  const bool add = line.Is("add") || line.Is("addq");
  const bool sub = line.Is("sub") || line.Is("subq");
  if ((!add && !sub) || !IsNumber(line.Op(0)) || !IsDn(line.Op(1)) || line.Op(1).base != reg)
    return std::nullopt;
  return add ? int64_t{line.Op(0).value} : -int64_t{line.Op(0).value};
}

// add, sub (quick when 1..8) of a signed amount; none for 0.
std::vector<Line> AddLines(int64_t amount, SizeLetter size, const Operand& dst) {
  const int32_t n = AtSize(amount, size);
  if (n == 0) return {};
  const bool add = n > 0 || (size == SizeLetter::kLong ? false : n == -32768);
  const int64_t magnitude = add ? n : -int64_t{n};
  const bool quick = magnitude >= 1 && magnitude <= 8;
  std::string mnemonic = std::string(add ? "add" : "sub") + (quick ? "q" : "");
  return {Line::Make(mnemonic, size, {Operand::Immediate(static_cast<int32_t>(magnitude)), dst})};
}

bool SetsLogicalFlags(const Line& line, const Operand& reg) {
  if (line.Is("move") || line.Is("and") || line.Is("or") || line.Is("eor"))
    return SameDn(line.Op(1), reg);
  if (line.Is("clr") || line.Is("ext") || line.Is("not")) return SameDn(line.Op(0), reg);
  return false;
}

// ---------------------------------------------------------------- matchers

// tst.s Dn after an instruction that set the flags from Dn at that size.
std::optional<Change> TestAfterFlags(const View& v, size_t k) {
  if (k == 0 || !v.I(k).Is("tst") || !IsDn(v.I(k).Op(0))) return std::nullopt;
  const Line& before = v.I(k - 1);
  const bool quick = before.Is("moveq") && v.I(k).size == SizeLetter::kLong &&
                     SameDn(before.Op(1), v.I(k).Op(0));
  if (!quick && (before.size != v.I(k).size || !SetsLogicalFlags(before, v.I(k).Op(0))))
    return std::nullopt;
  return Change{k, 1, {}};
}

// Scc Dn / ext.w Dn / tst.w Dn / beq L  ->  B(not cc) L (bne L: Bcc L);
// the same without the tst (ext sets the flags as tst does), and
// Scc Dn / tst.b Dn / beq L (a tst.w without the ext would test the byte
// above the one Scc sets).
std::optional<Change> ConditionToBranch(const View& v, size_t k) {
  if (!v.Has(k, 3)) return std::nullopt;
  const Line& set = v.I(k);
  const std::string cc = ConditionOf(set.mnemonic, 's');
  if (cc.empty() || cc == "t" || cc == "f" || !IsDn(set.Op(0))) return std::nullopt;
  const Operand& d = set.Op(0);
  const Line& ext = v.I(k + 1);
  size_t b = k + 1;
  SizeLetter tested = SizeLetter::kByte;
  if (ext.Is("ext") && ext.size == SizeLetter::kWord && SameDn(ext.Op(0), d)) {
    tested = SizeLetter::kWord;
    ++b;
  }
  const Line& tst = v.I(b);
  if (tst.Is("tst") && tst.size == tested && SameDn(tst.Op(0), d)) {
    ++b;
  } else if (tested == SizeLetter::kByte) {
    return std::nullopt;
  }
  if (b >= v.Size()) return std::nullopt;
  const Line& branch = v.I(b);
  if (!branch.Is("beq") && !branch.Is("bne")) return std::nullopt;
  if (!v.Dead(b, LowWord(d.base) | kConditionCodes)) return std::nullopt;
  const std::string taken = branch.Is("beq") ? Negated(cc) : cc;
  Line out = Copy(branch, branch.operands);
  out.mnemonic = "b" + taken;
  return Change{k, b - k + 1, {out}};
}

// move.s M,Dn / cmp.s #n,Dn, Dn dead  ->  cmp.s #n,M (the same flags).
std::optional<Change> CompareMemory(const View& v, size_t k) {
  if (!v.Has(k, 2)) return std::nullopt;
  const Line& load = v.I(k);
  const Line& cmp = v.I(k + 1);
  if (!load.Is("move") || !cmp.Is("cmp") || load.size != cmp.size) return std::nullopt;
  const Operand& d = load.Op(1);
  if (!IsDn(d) || !SameDn(cmp.Op(1), d) || !IsImm(cmp.Op(0))) return std::nullopt;
  if (!AlterableMemory(load.Op(0)) || Volatile(load.Op(0))) return std::nullopt;
  if (!v.Dead(k + 1, RegisterPart(d.base, load.size))) return std::nullopt;
  return Change{k, 2, {Copy(cmp, {cmp.Op(0), load.Op(0)})}};
}

// move.s M,Dn / cmp.s Dm,Dn / Bcc L, Dn and the flags dead  ->
// cmp.s M,Dm / B(swapped cc) L.
std::optional<Change> CompareSwapped(const View& v, size_t k) {
  if (!v.Has(k, 3)) return std::nullopt;
  const Line& load = v.I(k);
  const Line& cmp = v.I(k + 1);
  const Line& use = v.I(k + 2);
  if (!load.Is("move") || !cmp.Is("cmp") || load.size != cmp.size) return std::nullopt;
  const Operand& d = load.Op(1);
  const Operand& m = cmp.Op(0);
  if (!IsDn(d) || !SameDn(cmp.Op(1), d) || !IsDn(m) || m.base == d.base) return std::nullopt;
  if (Volatile(load.Op(0))) return std::nullopt;
  std::string cc = ConditionOf(use.mnemonic, 'b');
  char kind = 'b';
  if (cc.empty()) {
    cc = ConditionOf(use.mnemonic, 's');
    kind = 's';
  }
  const std::string swapped = cc.empty() ? "" : Swapped(cc);
  if (swapped.empty()) return std::nullopt;
  if (kind == 's' && Uses(use.Op(0), d.base)) return std::nullopt;
  if (!v.Dead(k + 2, RegisterPart(d.base, load.size) | kConditionCodes)) return std::nullopt;
  // Without the load Dn keeps its old value: the Scc must not write it.
  Line branch = Copy(use, use.operands);
  branch.mnemonic = std::string(1, kind) + swapped;
  return Change{k, 3, {Copy(cmp, {load.Op(0), m}), branch}};
}

bool ReadModifyOp(const Line& line) {
  return line.Is("add") || line.Is("sub") || line.Is("addq") || line.Is("subq") || line.Is("and") ||
         line.Is("or") || line.Is("eor");
}
bool Commutes(const Line& line) { return line.Is("add") || line.Is("and") || line.Is("or"); }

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

// Two additions of numbers to one data register become one (or none).
std::optional<Change> FoldAdditions(const View& v, size_t k) {
  if (!v.Has(k, 2) || v.I(k).size != v.I(k + 1).size) return std::nullopt;
  const Operand& d = v.I(k).Op(1);
  if (!IsDn(d)) return std::nullopt;
  std::optional<int64_t> a = Addend(v.I(k), d.base);
  std::optional<int64_t> b = Addend(v.I(k + 1), d.base);
  if (!a || !b || !v.Dead(k + 1, kFlags)) return std::nullopt;
  return Change{k, 2, AddLines(*a + *b, v.I(k).size, d)};
}

// A factor 2^k is k doublings.  The low word of muls.w/mulu.w #2^k,Dn is
// the low word of Dn shifted; with the high word dead that is all.
// muls with the high word live: ext.l, then the long shift.
std::optional<Change> MultiplyByPowerOfTwo(const View& v, size_t k) {
  const Line& line = v.I(k);
  if ((!line.Is("muls") && !line.Is("mulu")) || !IsNumber(line.Op(0)) || !IsDn(line.Op(1)))
    return std::nullopt;
  const uint32_t factor = static_cast<uint16_t>(line.Op(0).value);
  if (factor == 0 || (factor & (factor - 1)) != 0) return std::nullopt;
  int shift = 0;
  while ((1u << shift) != factor) ++shift;
  if (shift > 8 || !v.Dead(k, kFlags)) return std::nullopt;
  const Operand& d = line.Op(1);
  SizeLetter size = SizeLetter::kWord;
  std::vector<Line> with;
  if (!v.Dead(k, HighWord(d.base))) {
    if (line.Is("mulu")) return std::nullopt;
    size = SizeLetter::kLong;
    with.push_back(Line::Make("ext", size, {d}));
  }
  if (shift <= 2 && size == SizeLetter::kWord) {
    for (int i = 0; i < shift; ++i) with.push_back(Line::Make("add", size, {d, d}));
  } else if (shift == 1) {
    with.push_back(Line::Make("add", size, {d, d}));
  } else if (shift > 0) {
    with.push_back(Line::Make("lsl", size, {Operand::Immediate(shift), d}));
  }
  for (Line& l : with) l.held = line.held;
  return Change{k, 1, with};
}

// The doublings of an index: add.w Dn,Dn counts 1, lsl.w/asl.w #k,Dn k.
int Doubling(const Line& line, int reg) {
  if (line.size != SizeLetter::kWord || !IsDn(line.Op(1)) || line.Op(1).base != reg) return 0;
  if (line.Is("add") && SameDn(line.Op(0), line.Op(1))) return 1;
  if ((line.Is("lsl") || line.Is("asl")) && IsNumber(line.Op(0))) return line.Op(0).value;
  return 0;
}

// An instruction between the pieces of an index: it neither touches the
// index register nor reads the flags.
bool Independent(const Line& line, int reg) {
  const Effect e = EffectOf(line);
  return e.known && !e.branch && !e.call && ((e.use | e.written) & WholeRegister(reg)) == 0 &&
         (e.use & kFlags) == 0;
}

// An index's constant: add/sub.w #a,Dn, doubled s times, then add.w #C,Dn
// -> the doublings, then add.w #C+a*2^s,Dn (word arithmetic wraps alike).
// Instructions that do not touch Dn may lie between.
std::optional<Change> FoldIndexOffset(const View& v, size_t k) {
  const Line& first = v.I(k);
  if (first.size != SizeLetter::kWord || !IsDn(first.Op(1))) return std::nullopt;
  const int reg = first.Op(1).base;
  std::optional<int64_t> a = Addend(first, reg);
  if (!a) return std::nullopt;
  size_t j = k + 1;
  int shift = 0;
  for (; j < v.Size() && shift < 16; ++j) {
    if (int d = Doubling(v.I(j), reg); d > 0) {
      shift += d;
    } else if (!Independent(v.I(j), reg)) {
      break;
    }
  }
  if (j >= v.Size() || shift >= 16) return std::nullopt;
  const Line& last = v.I(j);
  if (!last.Is("add") || last.size != SizeLetter::kWord || !IsImm(last.Op(0)) || !IsDn(last.Op(1)) ||
      last.Op(1).base != reg || !v.Dead(j, kFlags))
    return std::nullopt;
  const int32_t offset = AtSize(*a * (int64_t{1} << shift), SizeLetter::kWord);
  Operand c = last.Op(0);
  if (c.numeric) {
    c = Operand::Immediate(AtSize(int64_t{c.value} + offset, SizeLetter::kWord));
  } else {
    c.expr += (offset < 0 ? "-" : "+") + std::to_string(offset < 0 ? -int64_t{offset} : offset);
  }
  std::vector<Line> with;
  for (size_t i = k + 1; i < j; ++i) with.push_back(v.I(i));
  with.push_back(Copy(last, {c, last.Op(1)}));
  return Change{k, j - k + 1, with};
}

// add.w #n,Dn / an instruction that uses Dn.w only as the index of
// d(An,Dn.w): the number goes into the 8-bit displacement.  A symbolic
// addend ("#0+flags-_comment") goes there when every value it may have
// fits.
std::optional<Change> FoldDisplacement(const View& v, size_t k) {
  if (!v.Has(k, 2)) return std::nullopt;
  const Line& add = v.I(k);
  const Line& use = v.I(k + 1);
  if (!add.Is("add") && !add.Is("addq") && !add.Is("sub") && !add.Is("subq")) return std::nullopt;
  if (add.size != SizeLetter::kWord || !IsDn(add.Op(1)) || !v.Dead(k, kFlags)) return std::nullopt;
  const int reg = add.Op(1).base;
  std::optional<int64_t> a = Addend(add, reg);
  std::optional<Range> symbolic;
  if (!a) {
    if (!add.Is("add") || !IsImm(add.Op(0)) || add.Op(0).numeric || !v.symbols->range) return std::nullopt;
    symbolic = v.symbols->range(add.Op(0).expr);
    if (!symbolic) return std::nullopt;
  }
  int found = -1;
  for (size_t i = 0; i < use.operands.size(); ++i) {
    const Operand& op = use.operands[i];
    if (op.kind == OperandKind::kIndexed && op.index == reg && op.indexSize == SizeLetter::kWord &&
        op.base != reg && op.numeric && found < 0) {
      found = static_cast<int>(i);
    } else if (Uses(op, reg)) {
      // Dn as the destination is fine only when written whole after the read.
      if (!(i + 1 == use.operands.size() && IsDn(op) && use.Is("move") && use.size != SizeLetter::kByte))
        return std::nullopt;
    }
  }
  if (found < 0) return std::nullopt;
  const Effect e = EffectOf(use);
  if (!e.known || e.branch || e.call) return std::nullopt;
  if (!v.Dead(k + 1, LowWord(reg) & ~e.kill)) return std::nullopt;
  std::vector<Operand> ops = use.operands;
  Operand& indexed = ops[static_cast<size_t>(found)];
  const int64_t d = indexed.value;
  if (symbolic) {
    if (symbolic->low + d < -128 || symbolic->high + d > 127) return std::nullopt;
    indexed.expr = add.Op(0).expr + (d == 0 ? "" : (d < 0 ? "" : "+") + std::to_string(d));
    indexed.numeric = false;
    indexed.value = 0;
  } else {
    const int64_t displacement = d + *a;
    if (displacement < -128 || displacement > 127) return std::nullopt;
    indexed.value = static_cast<int32_t>(displacement);
    indexed.expr = std::to_string(displacement);
  }
  return Change{k, 2, {Copy(use, ops)}};
}

// ext.l Dn / divs.w #2^k,Dn, the remainder (the high word) and the flags
// dead  ->  tst.w Dn / bpl L / add.w #2^k-1,Dn / L: asr.w #k,Dn: a
// negative dividend is adjusted before the shift, so the quotient rounds
// toward zero as divs does (-7 div 4 = -1, where asr alone gives -2).
// Made after all other rewrites, as its label ends the run.
std::optional<Change> DivideByPowerOfTwo(const View& v, size_t k) {
  if (!v.Has(k, 2) || !v.symbols->newLabel) return std::nullopt;
  const Line& ext = v.I(k);
  const Line& div = v.I(k + 1);
  if (!ext.Is("ext") || ext.size != SizeLetter::kLong || !IsDn(ext.Op(0))) return std::nullopt;
  if (!div.Is("divs") || div.size != SizeLetter::kWord || !IsNumber(div.Op(0)) ||
      !SameDn(div.Op(1), ext.Op(0)))
    return std::nullopt;
  const uint32_t divisor = static_cast<uint32_t>(div.Op(0).value);
  if (divisor < 2 || divisor > 256 || (divisor & (divisor - 1)) != 0) return std::nullopt;
  const Operand& d = ext.Op(0);
  if (!v.Dead(k + 1, HighWord(d.base) | kFlags)) return std::nullopt;
  int shift = 0;
  while ((1u << shift) != divisor) ++shift;
  const std::string label = v.symbols->newLabel();
  std::vector<Line> with;
  // A move (or and, or, ...) of Dn just before has set the flags tst would.
  if (k == 0 || v.I(k - 1).size != SizeLetter::kWord || !SetsLogicalFlags(v.I(k - 1), d))
    with.push_back(Line::Make("tst", SizeLetter::kWord, {d}));
  with.push_back(Line::Make("bpl", SizeLetter::kNone, {ParseOperand(label)}));
  for (Line& add : AddLines(int64_t{divisor} - 1, SizeLetter::kWord, d)) with.push_back(add);
  Line target;
  target.kind = LineKind::kLabel;
  target.text = label;
  with.push_back(target);
  with.push_back(Line::Make("asr", SizeLetter::kWord, {Operand::Immediate(shift), d}));
  return Change{k, 2, with};
}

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

bool PureForm(const Line& line) {
  static constexpr std::array<std::string_view, 19> kPure = {
      "move", "moveq", "clr", "add", "addq", "sub", "subq", "and", "or", "eor",
      "neg",  "not",   "ext", "muls", "mulu", "lsl", "lsr", "asl", "asr"};
  for (std::string_view name : kPure)
    if (line.Is(name)) return true;
  return line.Is("lea") || line.Is("swap");
}

// An instruction whose only effect is a dead register (and dead flags) goes;
// a load whose register is dead but whose flags are used becomes a tst.
std::optional<Change> DeadWrite(const View& v, size_t k) {
  const Line& line = v.I(k);
  if (!PureForm(line) || line.operands.empty()) return std::nullopt;
  const Operand& dst = line.operands.back();
  if (!dst.IsRegister()) return std::nullopt;
  for (const Operand& op : line.operands)
    if (Moves(op) || Volatile(op)) return std::nullopt;
  const Effect e = EffectOf(line);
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

// Tried in this order; the first that fits is made, then all again.
constexpr std::array<RewriteRow, 15> kRewrites = {{
    {"condition to branch", ConditionToBranch},
    {"test after flags", TestAfterFlags},
    {"fold additions", FoldAdditions},
    {"fold index offset", FoldIndexOffset},
    {"multiply by a power of two", MultiplyByPowerOfTwo},
    {"read-modify-write", ReadModifyWrite},
    {"compare memory", CompareMemory},
    {"compare swapped", CompareSwapped},
    {"load and store", LoadStore},
    {"load into operand", LoadIntoOperand},
    {"recomputed value", RecomputedValue},
    {"store and reload", StoreReload},
    {"fold displacement", FoldDisplacement},
    {"dead write", DeadWrite},
    {"quick forms", QuickForms},
}};

View MakeView(std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd, const Symbols& symbols) {
  View v{lines, {}, {}, &symbols};
  const std::vector<Live> after = LiveAfter(lines, atEnd, heldAtEnd);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].IsInstruction()) {
      v.at.push_back(i);
      v.after.push_back(after[i]);
    }
  return v;
}

// The comment lines inside the replaced run stay (but the peephole's
// "Optimized part" markers of the instructions that go).
void Apply(std::vector<Line>& lines, const View& v, const Change& change) {
  const size_t begin = v.at[change.first];
  const size_t end = v.at[change.first + change.count - 1] + 1;
  std::vector<Line> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(begin));
  if (change.with.empty() && !out.empty() && out.back().kind == LineKind::kComment &&
      out.back().text == kOptimizedComment)
    out.pop_back();
  for (size_t i = begin; i < end; ++i)
    if (lines[i].kind == LineKind::kComment && lines[i].text != kOptimizedComment) out.push_back(lines[i]);
  for (const Line& line : change.with) out.push_back(line);
  out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
  lines = std::move(out);
}

}  // namespace

std::vector<std::string_view> RewriteNames() {
  std::vector<std::string_view> names;
  for (const RewriteRow& row : kRewrites) names.push_back(row.name);
  return names;
}

namespace {

// One run of instructions and comment lines.
int RewriteRun(std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd, const Symbols& symbols) {
  int made = 0;
  // Every rewrite makes the window shorter or cheaper; the bound is a guard.
  for (int round = 0; round < 1000; ++round) {
    View v = MakeView(lines, atEnd, heldAtEnd, symbols);
    std::optional<Change> change;
    for (const RewriteRow& row : kRewrites) {
      for (size_t k = 0; k < v.Size() && !change; ++k) change = row.match(v, k);
      if (change) break;
    }
    if (!change) break;
    Apply(lines, v, *change);
    ++made;
  }
  // The divisions last, from the end, each with its own view.
  for (size_t k = MakeView(lines, atEnd, heldAtEnd, symbols).Size(); k-- > 0;) {
    View v = MakeView(lines, atEnd, heldAtEnd, symbols);
    if (std::optional<Change> change = DivideByPowerOfTwo(v, k)) {
      Apply(lines, v, *change);
      ++made;
    }
  }
  return made;
}

}  // namespace

// A label or a line the optimizer does not model inside the lines ends a
// run: nothing is rewritten across it.
int RewriteWindow(std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd, const Symbols& symbols) {
  std::vector<Line> out;
  std::vector<Line> run;
  int made = 0;
  for (Line& line : lines) {
    const bool inRun = line.kind == LineKind::kComment || (line.IsInstruction() && EffectOf(line).known);
    if (inRun) {
      run.push_back(std::move(line));
      continue;
    }
    made += RewriteRun(run, line.kind == LineKind::kLabel ? LiveAtLabel(line.text, heldAtEnd) : kEverything,
                       heldAtEnd, symbols);
    for (Line& l : run) out.push_back(std::move(l));
    run.clear();
    out.push_back(std::move(line));
  }
  made += RewriteRun(run, atEnd, heldAtEnd, symbols);
  for (Line& l : run) out.push_back(std::move(l));
  lines = std::move(out);
  return made;
}

}  // namespace kv::opt
