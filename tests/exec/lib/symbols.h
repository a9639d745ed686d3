// Symbol addresses of a linked test program, and the static check that no
// word or long access of the program's code reaches an odd address (the
// 68000 faults there; qemu does not, so the code is checked from the
// symbols, and at run time by the plugin in plugin/odd_access.cpp).
//
// Addresses come from nm: the program's own labels from its object file
// (all are local and in its one section) placed at the address that the
// linked image gives _comment (_library in a library), everything else
// from the image by name.
//
// The static check decides what it can from the text of each instruction,
// with a5, a6 and a7 taken to be even where a routine or the program
// starts (the run-time model keeps them even):
//
//   odd-access  a word or long operand at a fixed address: a label,
//               label(PC), an absolute address, or d(a4) with a4 = _comment
//   odd-frame   a word or long operand d(a5), d(a6) or d(a7) with d odd
//   odd-stack   an instruction that leaves a5, a6 or a7 odd: lea d(An),Am
//               or an addition of an odd immediate, and byte pushes and
//               pops on a5 and a6 (-(a6) and (a6)+ move them by 1)
//   odd-index   a word or long operand d(An,Dk) whose displacement and
//               index register are known to sum to an odd offset; the
//               parity of d0-d7 is followed through straight-line code
//               (immediates, moves, additions, shifts and multiplications
//               by constants: the strides of array indices) and forgotten
//               at labels and calls
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expect.h"

namespace kvexec {

struct NmSymbol {
  uint32_t value = 0;
  char type = '?';
};

// "00000010 t name" lines to a table; names that occur more than once map
// to their first occurrence and are counted in duplicates.
struct NmTable {
  std::map<std::string, NmSymbol> symbols;
  std::map<std::string, int> duplicates;
};
NmTable ParseNm(const std::string& text);

// Names are looked up as the translation spells them (GnuSymbol), so a
// variable of kv's source is found under its own name.
class ProgramSymbols {
 public:
  ProgramSymbols(NmTable object, NmTable image);
  // The linked address of a name, or none.
  std::optional<uint32_t> Address(const std::string& name) const;
  bool InProgram(const std::string& name) const;
  // An address of the image as the nearest symbol at or below it plus a
  // distance, "name+$12", or as the address itself.
  std::string Describe(uint32_t address) const;

 private:
  NmTable object_, image_;
  std::optional<uint32_t> base_;  // where the object's section landed
};

// A +/- expression of numbers ($hex, %binary, decimal) and names.
std::optional<int64_t> EvaluateAddress(const std::string& expr, const ProgramSymbols& syms);

// The address that one operand reaches with a4 = _comment, or none when it
// reaches no fixed address (registers, immediates, other base registers).
std::optional<int64_t> OperandAddress(const std::string& operand, const ProgramSymbols& syms);

// One line of the translated program: its label, the mnemonic in lower
// case without the size, the size letter ('b', 'w', 'l', 's', or 0 when
// the line has none), and its operands.
struct CodeLine {
  std::string label;
  std::string mnemonic;
  char size = 0;
  std::vector<std::string> operands;
};
CodeLine ParseCodeLine(const std::string& line);

// The size letter with which a code line accesses memory ('w' or 'l'), or
// 0 for lines that do not access data by word or long; also its operands.
char AccessSize(const std::string& line, std::vector<std::string>& operands);

struct OddFinding {
  FaultKind kind;
  std::string message;  // "line N: "TEXT" ..."
};

// Every word or long access of the translated program that the static
// check decides is odd, and every instruction that leaves a5, a6 or a7 odd
// (the kinds: see the top of this file).
std::vector<OddFinding> FindOddAccesses(const std::vector<std::string>& lines,
                                        const ProgramSymbols& syms);

}  // namespace kvexec
