// The operands of kv's own lines read without a round trip through text.
//
// ParseOperand reads any spelling and prints the result back to check that
// it stands as it was read; that print costs more than the reading.  The
// optimizer reads every operand of every line it holds (and the routine
// mask every operand of a body), and most of them are spelled one of a few
// ways: a register, (aN), (aN)+, -(aN), an immediate, expr(aN), a label.
// For these the result is built at once, the very Operand ParseOperand
// gives; every other text goes to ParseOperand.
#pragma once

#include <string_view>

#include "symbols/operand.h"

namespace kv::opt {

// Equal to ParseOperand(text) for every text.
Operand ReadOperand(std::string_view text);

}  // namespace kv::opt
