// What each instruction of a window reads and writes, and which registers
// and flags are live after each one.
//
// A live set holds two bits per register (bits 0..15: the low word of
// d0..d7/a0..a7, bits 16..31: the high word), the condition codes N Z V C
// (one bit) and the extend flag X (one bit, apart: move, tst and cmp leave
// it, add and sub set it).  A byte or word written to a data register
// leaves the rest of the register as it was, so it ends the life of the
// low word (a word) or of nothing (a byte); a long, and any write to an
// address register, ends the life of both words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "opt/instruction.h"
#include "opt/live.h"

namespace kv::opt {

// The parts of a register an access of that size touches.
Live RegisterPart(int reg, SizeLetter size);

// An instruction's Access with the label it branches to.
struct Effect : Access {
  std::string target;
};

Effect EffectOf(const Line& line);
// The Access of a line (none known for a line that is no instruction),
// worked out once and kept with the line.
const Access& AccessOf(const Line& line);

// Live after each of the instructions, the window ending with `atEnd`
// while the pool holds `heldAtEnd`; the entries of other lines are 0.  A
// branch to a statement's label finds live there what the pool held both
// when the branch was written and where the window ends: a label's
// statement keeps its registers (a case its selector) until it ends, past
// both points, while the registers of the branch's own condition are gone
// when its statement ends.
std::vector<Live> LiveAfter(const std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd);
// The same into `after` (its storage kept).
void LiveAfter(const std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd, std::vector<Live>& after);

// The condition of a Bcc or Scc mnemonic ("eq" of "beq", "t" of "st"); ""
// for others.  The condition that holds when cc does not, and the one that
// tests the same after the operands of the compare are swapped.
std::string ConditionOf(std::string_view mnemonic, char prefix);
std::string Negated(std::string_view cc);
std::string Swapped(std::string_view cc);

}  // namespace kv::opt
