// Type declarations: the built-in types, TypeSize and the type section.
//
// User-defined types (aliases, arrays, sized strings, records) are stored as
// MemberEntry records in the TypeList and copied into each variable declared
// with them, so a declared type behaves exactly like the same declaration
// written inline.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct Compiler;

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

void RegisterBuiltinTypes(Compiler& c);
void RegisterBuiltinType(Compiler& c, std::string_view name, uint8_t typeCode, uint16_t size,
                         char sizeLetter);
int FindBuiltinType(const Compiler& c, std::string_view name);  // -1 when none
int TypeSize(Compiler& c, std::string_view declaration);
void DeclareTypes(Compiler& c);

}  // namespace kv
