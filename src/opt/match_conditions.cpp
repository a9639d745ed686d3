// The matchers of conditions and comparisons: a truth value that only a branch reads
// becomes the branch, a test of flags that are set already goes, and a
// comparison takes its memory operand directly.
// The flags each instruction sets are listed in rewrites.cpp.
#include "opt/matchers.h"

namespace kv::opt::match {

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

namespace {

// The three compare rows start alike: a move into Dn at k and a cmp of
// the same size into that Dn at k + 1.
struct MoveCompare {
  const Line* move = nullptr;
  const Line* cmp = nullptr;
};
std::optional<MoveCompare> MoveThenCompare(const View& v, size_t k) {
  if (!v.Has(k, 2)) return std::nullopt;
  const Line& move = v.I(k);
  const Line& cmp = v.I(k + 1);
  if (!move.Is("move") || !cmp.Is("cmp") || move.size != cmp.size) return std::nullopt;
  if (!IsDn(move.Op(1)) || !SameDn(cmp.Op(1), move.Op(1))) return std::nullopt;
  return MoveCompare{&move, &cmp};
}

}  // namespace

// move.s M,Dn / cmp.s #n,Dn, Dn dead  ->  cmp.s #n,M (the same flags).
std::optional<Change> CompareMemory(const View& v, size_t k) {
  const std::optional<MoveCompare> p = MoveThenCompare(v, k);
  if (!p || !IsImm(p->cmp->Op(0))) return std::nullopt;
  const Operand& m = p->move->Op(0);
  if (!AlterableMemory(m) || Volatile(m)) return std::nullopt;
  if (!v.Dead(k + 1, RegisterPart(p->move->Op(1).base, p->move->size))) return std::nullopt;
  return Change{k, 2, {Copy(*p->cmp, {p->cmp->Op(0), m})}};
}

// move.s Dm,Dn / cmp.s S,Dn, Dn dead after, S not reading Dn  ->
// cmp.s S,Dm (a copy made only to be compared; the cmp sets the flags
// the move did not keep).  A variable kept in a register over a loop is
// compared this way: «move.w d7,d0 / cmp.w n,d0» is «cmp.w n,d7».
std::optional<Change> CompareRegister(const View& v, size_t k) {
  const std::optional<MoveCompare> p = MoveThenCompare(v, k);
  if (!p) return std::nullopt;
  const Operand& d = p->move->Op(1);
  const Operand& m = p->move->Op(0);
  if (!IsDn(m) || m.base == d.base || Uses(p->cmp->Op(0), d.base)) return std::nullopt;
  if (!v.Dead(k + 1, RegisterPart(d.base, p->move->size))) return std::nullopt;
  return Change{k, 2, {Copy(*p->cmp, {p->cmp->Op(0), m})}};
}

// move.s M,Dn / cmp.s Dm,Dn / Bcc L, Dn and the flags dead  ->
// cmp.s M,Dm / B(swapped cc) L.
std::optional<Change> CompareSwapped(const View& v, size_t k) {
  const std::optional<MoveCompare> p = MoveThenCompare(v, k);
  if (!p || !v.Has(k, 3)) return std::nullopt;
  const Line& load = *p->move;
  const Line& cmp = *p->cmp;
  const Line& use = v.I(k + 2);
  const Operand& d = load.Op(1);
  const Operand& m = cmp.Op(0);
  if (!IsDn(m) || m.base == d.base) return std::nullopt;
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

}  // namespace kv::opt::match
