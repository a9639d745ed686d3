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
//
// A loop (LoopStarts .. its exit label) is a region: what the window
// writes from the loop's start on is collected instead, and when the exit
// label has passed, the region's variables are kept in registers
// (opt/promote.h); each window's lines are then rewritten once more, with
// those registers live throughout (a copy of a variable's register into d0
// and back needs no d0 now), and the region is written.  Only the outermost loop of a
// nest is collected, and only one at a time.  A region is given up (written
// as it stands) as soon as it holds a call, a jump or a trap, grows past
// kMaxRegionBytes, or the writer needs what is held (a switch of files, raw
// text, an asm section); a loop started after that starts a region anew.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "opt/held.h"
#include "opt/promote.h"

namespace kv {

struct OptContext;

// The most text a loop region collects before it is given up.
inline constexpr size_t kMaxRegionBytes = 64 * 1024;

// A text the region collected (one or more lines): a window's rewritten
// lines, with what was live at its end, or a label, a barrier, a box.
struct RegionText {
  std::string text;
  // A window's lines as rewritten, with the registers the pool held at
  // each (text is their print): the region's promotion takes them as
  // they are instead of reading the text again.
  std::vector<opt::Line> lines;
  bool window = false;
  opt::Live atEnd = 0;
  uint16_t held = 0;
};

struct LoopRegion {
  bool open = false;
  bool naming = false;   // the next loop exit named is the region's
  std::string exit;      // the label that ends the region
  std::vector<RegionText> texts;  // collected, in order
  size_t bytes = 0;
  opt::LoopFacts facts;
};

struct OptState {
  int statements = 0;   // the statement routes running that may hold lines
  int passing = 0;      // asm sections being copied: lines pass as they are
  std::vector<opt::HeldLine> window;
  LoopRegion region;
  // All of it is the file's: a default OptState holds nothing.  Whether to
  // optimize is OutputState::optimize (-0 turns it off).
};

// Whether the optimizer takes the text (it writes it later itself); false:
// the writer writes it now (everything held was written before).
bool TakeCode(OptContext& c, std::string_view text);
// Writes what is held, with everything live at its end, and gives up an
// open region: the writer needs everything written.
void FlushCode(OptContext& c);
// A statement's route starts and ends (the end writes the window);
// Pass marks an asm section's copy.
void HoldStatement(OptContext& c);
void EndStatement(OptContext& c);
void BeginPassing(OptContext& c);
void EndPassing(OptContext& c);
// A comment box given to the optimizer: a region takes it (true); else
// what is held is written and the writer writes the box (false).
bool TakeCommentBox(OptContext& c, std::string_view text);
// A loop starts (its first line comes next) and names its exit label, the
// last line of the loop (loopStarts, loopExit hooks).
void LoopStarts(OptContext& c);
void LoopExit(OptContext& c, std::string_view label);

}  // namespace kv
