// The peephole optimizer: every output text but the comment boxes passes
// OptimizeText (the writer tells the boxes apart).
//
// Each instruction line is looked at on its own, with no state between
// calls and no look at its neighbours.  An instruction with an immediate 0
// (or -1) that a row of the pattern table fits is removed (left as a
// comment line "; Instruction isn't necessary: ...") or replaced by a
// shorter one after the comment line "; Optimized part:".  Every other line
// comes out as it went in.
//
// Invariants: a rewrite keeps the values the instruction leaves in
// registers and memory, and it writes only plain 68000 instructions; an
// instruction the table cannot rewrite soundly for its size or destination
// is left alone.  Two rows change the condition codes: a removed add #0
// leaves X, C and V as they were (add clears them), and st, which replaces
// a move.b #-1, sets no flags at all (move sets N).  Code generators must
// therefore never branch on the flags of those two instructions; they set
// the flags they test right before the branch (tst, cmp).  The optimizer's
// own output passes it unchanged, so a text may pass it twice (unit code
// written again into a program).
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The text may hold several lines separated by CR LF; the result holds the
// same lines in order, separated by CR LF, the instructions the table fits
// rewritten.  A text that begins with CR LF ";" (a comment box) is returned
// as it is; empty lines at the very start of any other text are dropped.
std::string OptimizeText(std::string_view text);

}  // namespace kv
