// The table of built-in types: see builtin_types.h.
#include "decl/builtin_types.h"

#include "decl/symbols.h"
#include "decl/symbol_context.h"

namespace kv {
namespace {

// Keeps the per-file table of type names, sizes and codes. Reset empties every slot before adding
// the ten rows, which leaves three free for RegisterBuiltinType and drops whatever it added
// earlier.
struct BuiltinRow {
  const char* name;
  uint8_t typeCode;
  uint16_t size;
  char sizeLetter;
};

const BuiltinRow kBuiltinTypes[] = {
    {"integer", kInteger, 2, 'w'}, {"word", kInteger, 2, 'w'},   {"byte", kByte, 2, 'w'},
    {"longint", kLongint, 4, 'l'}, {"char", kChar, 1, 'b'},      {"string", kString, 30, 'b'},
    {"real", kReal, 4, 'l'},       {"pointer", kPointer, 4, 'l'}, {"shortint", kShortint, 1, 'b'},
    {"dword", kDword, 4, 'l'},
};

}  // namespace

void TypeState::Reset() {
  for (BuiltinType& slot : builtins) slot = BuiltinType{};
  for (const BuiltinRow& row : kBuiltinTypes) Add(row.name, row.typeCode, row.size, row.sizeLetter);
}

void TypeState::Add(std::string_view name, uint8_t typeCode, uint16_t size, char sizeLetter) {
  for (BuiltinType& slot : builtins)
    if (slot.name.empty()) {
      slot = BuiltinType{std::string(name), typeCode, size, sizeLetter};
      return;
    }
}

void RegisterBuiltinTypes(SymbolContext& c) { c.types.Reset(); }

void RegisterBuiltinType(SymbolContext& c, std::string_view name, uint8_t typeCode, uint16_t size,
                         char sizeLetter) {
  c.types.Add(name, typeCode, size, sizeLetter);
}

int FindBuiltinType(const SymbolContext& c, std::string_view name) {
  int found = -1;
  // Free slots have empty names, so an empty name would otherwise match one of them.
  if (name.empty()) return found;
  // The scan does not stop at a match: of two slots with one name the later wins, so a type
  // registered after Reset overrides the row of that name.
  for (int i = 0; i < int(c.types.builtins.size()); ++i)
    if (c.types.builtins[size_t(i)].name == name) found = i;
  return found;
}

}  // namespace kv
