// The reach check: branches and PC-relative operands of the program that
// lie further than a 16-bit displacement reaches.
//
// On the calculators' assembler a 68000 branch (bra, bsr, bcc) and a
// d16(PC) operand reach -32768..32767 bytes; GNU as instead turns a branch
// that is too far into an absolute jmp or jsr, and wraps the displacement
// of «lea label(PC)» to a label of the same file without a word.  The
// check reads the assembler's listing of program.s (line numbers,
// addresses and the first words of each instruction) with the program
// object's symbol values, and reports both (FaultKind::FarReach).
#pragma once

#include <string>
#include <vector>

#include "symbols.h"

namespace kvexec {

// The findings of one listing ("as -aln=FILE"): `objectSymbols` holds the
// labels at their offsets in the object (ProgramSymbols(object, object)).
std::vector<OddFinding> FindFarReaches(const std::string& listing, const ProgramSymbols& objectSymbols);

}  // namespace kvexec
