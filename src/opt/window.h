// The optimizer's window: the instructions of a statement, held until the
// statement ends, then rewritten and written.
//
// The writer hands every code text to TakeCode (through the holdCode hook)
// while the optimizer is on.  Lines are held only while a statement's
// route runs (HoldStatement .. EndStatement; a case compiles its branches'
// statements inside its own, so statements nest) and never while a unit is
// compiled (the unit file interleaves its records with the lines) or an asm
// section is copied.  The window is written (flushed):
//   - at the end of each statement, with the fixed registers and those the
//     register pool still holds (an enclosing case's selector) live: no
//     temporary of a statement lives into the next, and no statement reads
//     the flags another left;
//   - before a label, with what is live at the label (LiveAtLabel);
//   - before a line it does not model (a directive, data, a comment box,
//     movem, rts, an instruction outside its table) and before the writer
//     switches files, appends raw text, measures a branch back or closes,
//     with everything live.
// The window holds no label and no barrier, so its rewrites never move
// code across one.
//
// The seven-row peephole table (text/peephole.h) runs first in both modes,
// as it always has: with -0 its output is written as it stands; with the
// optimizer on the window holds that output (the table's "; Optimized
// part:" markers are comment lines, kept unless the rewrite removes the
// instruction they mark).  A unit's code is written as with -0: its lines
// are optimized nowhere, neither in the unit file nor when a program
// links them.
#pragma once

#include <string_view>
#include <vector>

#include "opt/held.h"

namespace kv {

struct OptContext;

struct OptState {
  int statements = 0;   // the statement routes running that may hold lines
  int passing = 0;      // asm sections being copied: lines pass as they are
  std::vector<opt::HeldLine> window;
  // All of it is the file's: a default OptState holds nothing.  Whether to
  // optimize is OutputState::optimize (-0 turns it off).
};

// Whether the optimizer takes the text (it writes it later itself); false:
// the writer writes it now (everything held was written before).
bool TakeCode(OptContext& c, std::string_view text);
// Writes what is held, with everything live at its end.
void FlushCode(OptContext& c);
// A statement's route starts and ends (the end writes the window);
// Pass marks an asm section's copy.
void HoldStatement(OptContext& c);
void EndStatement(OptContext& c);
void BeginPassing(OptContext& c);
void EndPassing(OptContext& c);

}  // namespace kv
