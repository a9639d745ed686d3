// Scalar variables kept in data registers over code that calls nothing.
//
// kv keeps every variable in memory: a local at a displacement of the
// frame (d(a5), the routine's own variables below its parameters), a
// global at a displacement of the data base (NAME-_comment(a4)), and each
// statement loads what it needs into d0, d1, ...  Where a stretch of code
// calls nothing, nothing but that code can see a variable while it runs,
// so a free data register can hold the variable instead: every access of
// the cell becomes an access of the register, which is shorter and faster
// (a loop counter stepped, tested and used as an index each pass).
//
// Two stretches qualify:
//   - the body of a routine that calls nothing (PromoteLeafLocals): its
//     locals are born and die with the body, so they need neither a load
//     nor a store; a function's result cell is a local the body's last line
//     copies to __pascal_function_result, so it is promoted with the rest;
//   - a loop (PromoteLoop, the outermost loop of a nest that qualifies):
//     the register is loaded before the loop's first line (unless the loop
//     writes the variable before anything else can read it) and stored back
//     after its exit label (if the loop writes it), which every way out of
//     the loop passes: a loop whose branches reach a label outside it (an
//     exit, a halt) keeps its variables in memory.
//
// A cell is promoted only when nothing can reach its bytes but the
// accesses the pass rewrites:
//   - no call, jump, trap or line the pass cannot read (an asm section's,
//     a line with an operand it does not model that may touch memory);
//   - for a frame cell: the frame is never reached otherwise (no lea/pea
//     of a5, no indexed or symbolic a5 operand, no a5 register operand but
//     the frame's own set-up, no a6 displacement, which is the frame while
//     nothing is pushed); for a global: its name is never used with another
//     displacement (a field, a byte of it) or with an index, nor its address
//     taken; in a loop no memory access through a0-a3 at all (a pointer or
//     a var parameter may point at any variable);
//   - in a loop, a global the loop writes (a counter, a sum): one it only
//     reads may be changed by an interrupt routine while the loop waits
//     for it, so each pass reads it from memory;
//   - every access has the cell's own displacement and size and is an
//     instruction whose register form does the same (move, add, sub, and,
//     or, eor, cmp and their a/i/q forms, tst, clr, neg, not, mul, div,
//     chk, Scc); a bit instruction (byte-wide on memory, long-wide on a
//     register), a memory shift, movem and every other one keep the cell
//     in memory.
// An exception can end a loop halfway: where a try statement is open
// around it, a loop with an instruction that may trap (div, chk) promotes
// nothing, and in a routine (whose caller may catch it) no global; the
// frame dies with the exception, and in the main program without a try
// the program ends.
//
// The register is a data register the code mentions nowhere (register
// lists counted) and that no enclosing statement keeps (a case selector,
// the loop's `held`); the cells used most get the registers first (in a
// loop those used after its first label, which may run each pass; a
// body's local used fewer than three times stays, as the routine's save
// and restore of the register would cost more).  The
// routine's movem then saves the register, as its mask is computed from
// the lines after this pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "opt/instruction.h"

namespace kv::opt {

// The held body of a routine (lines separated by CR LF) with its locals
// promoted, or "" when nothing is promoted.
std::string PromoteLeafLocals(std::string_view body);

// What the loop's surroundings tell the pass.
struct LoopFacts {
  uint16_t held = 0;       // registers enclosing statements keep (bit n = register n)
  bool tryOpen = false;    // a try statement is open around the loop
  bool inRoutine = false;  // the loop is in a routine, not in the main program
};

// Promotes the cells of a whole loop (its lines from its first to its exit
// label) in place: the registers taken (none when nothing is promoted) and
// the number of loads put before the lines.
struct Promotion {
  uint16_t registers = 0;
  size_t loads = 0;
};
Promotion PromoteLoop(std::vector<Line>& lines, const LoopFacts& facts);

// Whether a text (lines of assembly) holds a call, a jump or a trap, which
// ends every promotion over it: cheap, so a loop being collected can be
// given up at once.
bool HoldsCall(std::string_view text);

}  // namespace kv::opt
