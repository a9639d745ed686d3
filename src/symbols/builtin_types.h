// The table of built-in types.
//
// Thirteen slots, eleven of them filled at the start of every file: integer,
// word, byte, longint, char, string, real, pointer, shortint, dword,
// boolean.  Each
// slot names its type (lower case), its type code, the bytes of one value
// and the size letter of its accesses.  A byte occupies a 16-bit word;
// integer and word share one code.  The declarations (types.h, declare.h)
// and the expression compiler look types up here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct SymbolContext;

// The size letter of an operand: the letter after the "." of an instruction
// ("move.w"), as written in the output.  kString marks a string transfer
// (it has no instruction of its own); kNone is no size yet.
enum class SizeLetter : char {
  kNone = 0,
  kByte = 'b',
  kWord = 'w',
  kLong = 'l',
  kString = 's',
};
// The letter as text: "b", "w", "l", "s"; "" for kNone.
std::string SizeText(SizeLetter size);
// The size a letter stands for; kNone for any other character.
SizeLetter SizeFromLetter(char letter);

struct BuiltinType {
  std::string name;  // lower case; empty: free slot
  uint8_t typeCode = 0;
  uint16_t size = 0;
  SizeLetter sizeLetter = SizeLetter::kNone;
};

using BuiltinTable = std::array<BuiltinType, 13>;
// The table with kv's built-in types in their slots, the rest free.
BuiltinTable BuiltinTypeTable();

// The built-in types of the file being compiled; a default TypeState is
// the table at the start of a file (BuiltinTypeTable).
struct TypeState {
  BuiltinTable builtins = BuiltinTypeTable();
  // Fills the first free slot (none: the type is not registered).
  void Add(std::string_view name, uint8_t typeCode, uint16_t size, SizeLetter sizeLetter);
};

void RegisterBuiltinType(SymbolContext& c, std::string_view name, uint8_t typeCode, uint16_t size,
                         SizeLetter sizeLetter);
int FindBuiltinType(const SymbolContext& c, std::string_view name);  // -1 when none

}  // namespace kv
