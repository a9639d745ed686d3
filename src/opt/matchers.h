// What the matchers of the rewrite table share: the view of a window's
// instructions with what is live after each, the change a matcher
// proposes, the small operand tests, and the matchers themselves (one
// file for each family: conditions, moves, arithmetic).  Only the rewrite
// table (rewrites.cpp) and the matchers' files include this header.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "opt/effects.h"
#include "opt/instruction.h"

namespace kv::opt::match {

// The instructions of the lines (their indexes) and what is live after each.
struct View {
  std::vector<Line>& lines;
  std::vector<size_t> at;
  std::vector<Live> after;
  const Symbols* symbols = nullptr;
  std::vector<Live> live;  // what is live after each line (the view's own storage)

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

// A matcher of the rewrite table reads the instructions from k - 1 on (only
// "test after flags" looks back, at the one before k) and what is live
// after them, and has no effect when it does not fit: the table's search
// relies on it to pass over the positions behind a rewrite where a row did
// not fit before (kLookBack in rewrites.cpp).
using Matcher = std::optional<Change> (*)(const View& v, size_t k);

// ---------------------------------------------------------------- operands

inline bool IsDn(const Operand& op) { return op.kind == OperandKind::kDataRegister; }
inline bool IsAn(const Operand& op) { return op.kind == OperandKind::kAddressRegister; }
inline bool IsImm(const Operand& op) { return op.kind == OperandKind::kImmediate; }
inline bool IsNumber(const Operand& op) { return IsImm(op) && op.numeric; }
inline bool Moves(const Operand& op) {
  return op.kind == OperandKind::kPostIncrement || op.kind == OperandKind::kPreDecrement;
}
// A numbered absolute address may be a port: its reads are kept.
inline bool Volatile(const Operand& op) { return op.kind == OperandKind::kAbsolute && op.numeric; }
inline bool Uses(const Operand& op, int reg) {
  return reg >= 0 && ((static_cast<unsigned>(op.RegistersUsed()) >> static_cast<unsigned>(reg)) & 1u) != 0;
}
inline bool IsPcRelative(const Operand& op) {
  return op.kind == OperandKind::kPcRelative || op.kind == OperandKind::kPcIndexed;
}
// Memory an instruction may write (and tst, cmpi take) on a 68000.
inline bool AlterableMemory(const Operand& op) { return op.IsMemory() && !IsPcRelative(op); }
// What tst takes on a 68000: a data register or alterable memory.
inline bool Testable(const Operand& op) { return IsDn(op) || AlterableMemory(op); }
inline bool SameDn(const Operand& a, const Operand& b) { return IsDn(a) && IsDn(b) && a.base == b.base; }

inline int32_t AtSize(int64_t value, SizeLetter size) {
  if (size == SizeLetter::kByte) return static_cast<int8_t>(static_cast<uint8_t>(value & 0xff));
  if (size == SizeLetter::kWord) return static_cast<int16_t>(static_cast<uint16_t>(value & 0xffff));
  return static_cast<int32_t>(static_cast<uint32_t>(value & 0xffffffff));
}

inline Line Copy(const Line& line, std::vector<Operand> operands) {
  Line out = Line::Make(line.mnemonic, line.size, std::move(operands));
  out.held = line.held;
  return out;
}

// add/sub of a number to a data register: the signed amount, or none.
inline std::optional<int64_t> Addend(const Line& line, int reg) {
  const bool add = line.Is("add") || line.Is("addq");
  const bool sub = line.Is("sub") || line.Is("subq");
  if ((!add && !sub) || !IsNumber(line.Op(0)) || !IsDn(line.Op(1)) || line.Op(1).base != reg)
    return std::nullopt;
  return add ? int64_t{line.Op(0).value} : -int64_t{line.Op(0).value};
}

// add, sub (quick when 1..8) of a signed amount; none for 0.
inline std::vector<Line> AddLines(int64_t amount, SizeLetter size, const Operand& dst) {
  const int32_t n = AtSize(amount, size);
  if (n == 0) return {};
  const bool add = n > 0 || (size == SizeLetter::kLong ? false : n == -32768);
  const int64_t magnitude = add ? n : -int64_t{n};
  const bool quick = magnitude >= 1 && magnitude <= 8;
  std::string mnemonic = std::string(add ? "add" : "sub") + (quick ? "q" : "");
  return {Line::Make(mnemonic, size, {Operand::Immediate(static_cast<int32_t>(magnitude)), dst})};
}

inline bool SetsLogicalFlags(const Line& line, const Operand& reg) {
  if (line.Is("move") || line.Is("and") || line.Is("or") || line.Is("eor"))
    return SameDn(line.Op(1), reg);
  if (line.Is("clr") || line.Is("ext") || line.Is("not")) return SameDn(line.Op(0), reg);
  return false;
}

// ---------------------------------------------------------------- matchers
// Each looks at the instructions from k on; none when it does not fit.

std::optional<Change> TestAfterFlags(const View& v, size_t k);
std::optional<Change> ConditionToBranch(const View& v, size_t k);
std::optional<Change> CompareMemory(const View& v, size_t k);
std::optional<Change> CompareSwapped(const View& v, size_t k);
std::optional<Change> CompareRegister(const View& v, size_t k);
std::optional<Change> ReadModifyWrite(const View& v, size_t k);
std::optional<Change> LoadStore(const View& v, size_t k);
std::optional<Change> ComputeInPlace(const View& v, size_t k);
std::optional<Change> LoadIntoOperand(const View& v, size_t k);
std::optional<Change> StoreReload(const View& v, size_t k);
std::optional<Change> QuickForms(const View& v, size_t k);
std::optional<Change> RecomputedValue(const View& v, size_t k);
std::optional<Change> RepeatedValue(const View& v, size_t k);
std::optional<Change> DeadWrite(const View& v, size_t k);
std::optional<Change> FoldAdditions(const View& v, size_t k);
std::optional<Change> MultiplyByPowerOfTwo(const View& v, size_t k);
std::optional<Change> FoldIndexOffset(const View& v, size_t k);
std::optional<Change> FoldDisplacement(const View& v, size_t k);
std::optional<Change> DivideByPowerOfTwo(const View& v, size_t k);

}  // namespace kv::opt::match
