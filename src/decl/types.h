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

struct TypeState {
  std::array<BuiltinType, 13> builtins;
};

void RegisterBuiltinTypes(Compiler& c);
void RegisterBuiltinType(Compiler& c, std::string_view name, uint8_t typeCode, uint16_t size,
                         SizeLetter sizeLetter);
int FindBuiltinType(const Compiler& c, std::string_view name);  // -1 when none
int TypeSize(Compiler& c, std::string_view declaration);
void DeclareTypes(Compiler& c);

}  // namespace kv
