// The registers a routine must save: those its body writes.
//
// A call changes no register: every routine saves at its entry the
// registers it changes and restores them at its exit, so a caller may keep
// values in any register across a call (expression code does).  With the
// optimizer a routine of a program saves only the registers its body
// writes, found here from the body's lines, instead of all of d0-d7/a0-a6.
//
// A line writes the register its instruction stores to, the address
// register of every (aN)+ and -(aN) operand, and, for a call:
//   - of a routine of kv ("bsr _p", "jsr _p"): nothing, the callee saves
//     what it writes itself;
//   - of a run-time routine (deridu, ffp68343): the registers that routine
//     hands back (kRuntimeWrites); an unknown one writes every register;
//   - of anything else (through a register, a library of the user's):
//     every register.
// A bracket "movem.l LIST,-(a7)" ... "movem.l (a7)+,LIST" (a library call,
// a string comparison that keeps d0) gives the registers of LIST back: what
// the lines between write to them does not count.  A line that is no
// instruction kv knows writes every register, and a body that calls
// deridu's EnableTry saves them all: the run-time library finds the return
// address of a routine with a try statement above the 60 bytes of every
// register saved (runtime/deridu.s).  a7 is never saved: the body leaves
// it balanced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// d0-d7/a0-a6: the registers a routine can save (bit n = register n).
inline constexpr uint16_t kSavableRegisters = 0x7fff;

// The registers one line of assembly writes (a7 included), and whether it
// opens or closes a bracket; a label, a comment or an empty line writes
// none.
struct LineWrites {
  uint16_t written = 0;
  uint16_t pushed = 0;   // movem.l LIST,-(a7): LIST
  uint16_t popped = 0;   // movem.l (a7)+,LIST: LIST (also in written)
  bool fullFrame = false;  // a call of deridu's EnableTry
};
LineWrites WritesOfLine(std::string_view line);

// The registers the body (lines separated by CR LF or LF) must save, of
// kSavableRegisters.
uint16_t RoutineSaveMask(std::string_view body);
// The same as the register list of a movem ("d0-d2/a5-a6"), "" for none.
std::string SavedRegisterList(std::string_view body);

}  // namespace kv
