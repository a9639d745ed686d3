// The table of built-in types.
//
// Thirteen slots, ten of them filled at every per-file reset: integer,
// word, byte, longint, char, string, real, pointer, shortint, dword.  Each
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

struct BuiltinType {
  std::string name;  // lower case; empty: free slot
  uint8_t typeCode = 0;
  uint16_t size = 0;
  char sizeLetter = 0;
};

struct TypeState {
  std::array<BuiltinType, 13> builtins;
  // Per file: the table emptied and the built-in types registered again.
  void Reset();
  // Fills the first free slot (none: the type is not registered).
  void Add(std::string_view name, uint8_t typeCode, uint16_t size, char sizeLetter);
};

void RegisterBuiltinTypes(SymbolContext& c);
void RegisterBuiltinType(SymbolContext& c, std::string_view name, uint8_t typeCode, uint16_t size,
                         char sizeLetter);
int FindBuiltinType(const SymbolContext& c, std::string_view name);  // -1 when none

}  // namespace kv
