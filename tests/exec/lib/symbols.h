// Symbol addresses of a linked test program, and the check that no word or
// long access of the program's code reaches an odd address (the 68000
// faults there; qemu does not, so the symbols are checked instead).
//
// Addresses come from nm: the program's own labels from its object file
// (all are local and in its one section) placed at the address that the
// linked image gives _comment (_library in a library), everything else
// from the image by name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

class ProgramSymbols {
 public:
  ProgramSymbols(NmTable object, NmTable image);
  // The linked address of a name, or none.
  std::optional<uint32_t> Address(const std::string& name) const;
  bool InProgram(const std::string& name) const { return object_.symbols.count(name) > 0; }

 private:
  NmTable object_, image_;
  std::optional<uint32_t> base_;  // where the object's section landed
};

// A +/- expression of numbers ($hex, %binary, decimal) and names.
std::optional<int64_t> EvaluateAddress(const std::string& expr, const ProgramSymbols& syms);

// The address that one operand reaches with a4 = _comment, or none when it
// reaches no fixed address (registers, immediates, other base registers).
std::optional<int64_t> OperandAddress(const std::string& operand, const ProgramSymbols& syms);

// The size letter with which a code line accesses memory ('w' or 'l'), or
// 0 for lines that do not access data by word or long; also its operands.
char AccessSize(const std::string& line, std::vector<std::string>& operands);

// Every word or long access of the translated program to a fixed odd
// address, as messages "line N: TEXT reaches NAME+K at $ADDR".
std::vector<std::string> FindOddAccesses(const std::vector<std::string>& lines,
                                         const ProgramSymbols& syms);

}  // namespace kvexec
