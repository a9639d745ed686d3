// The matchers of arithmetic: added constants joined and folded into
// displacements, multiplication and division by powers of two as adds and
// shifts.
// The flags each instruction sets are listed in rewrites.cpp.
#include "opt/matchers.h"

namespace kv::opt::match {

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

namespace {

// The doublings of an index: add.w Dn,Dn counts 1, lsl.w/asl.w #k,Dn k.
int Doubling(const Line& line, int reg) {
  if (line.size != SizeLetter::kWord || !IsDn(line.Op(1)) || line.Op(1).base != reg) return 0;
  if (line.Is("add") && SameDn(line.Op(0), line.Op(1))) return 1;
  if ((line.Is("lsl") || line.Is("asl")) && IsNumber(line.Op(0))) return line.Op(0).value;
  return 0;
}

}  // namespace

namespace {

// An instruction between the pieces of an index: it neither touches the
// index register nor reads the flags.
bool Independent(const Line& line, int reg) {
  const Access& e = AccessOf(line);
  return e.known && !e.branch && !e.call && ((e.use | e.written) & WholeRegister(reg)) == 0 &&
         (e.use & kFlags) == 0;
}

}  // namespace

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
  if (!a && (!add.Is("add") || !IsImm(add.Op(0)) || add.Op(0).numeric || !v.symbols->range))
    return std::nullopt;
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
  const Access& e = AccessOf(use);
  if (!e.known || e.branch || e.call) return std::nullopt;
  if (!v.Dead(k + 1, LowWord(reg) & ~e.kill)) return std::nullopt;
  // The values of a symbolic addend, asked last: the look-up costs most.
  std::optional<Range> symbolic;
  if (!a) {
    symbolic = v.symbols->range(add.Op(0).expr);
    if (!symbolic) return std::nullopt;
  }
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

}  // namespace kv::opt::match
