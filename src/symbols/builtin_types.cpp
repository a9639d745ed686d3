// The table of built-in types: see builtin_types.h.
#include "symbols/builtin_types.h"

#include "symbols/symbols.h"
#include "symbols/symbol_context.h"
#include "text/text.h"

namespace kv {
namespace {

// Fills a fixed array of type slots from a constant table and finds a type by name, giving its
// slot index. Each TypeState starts with a copy of that table, and later registrations take the
// slots still free. Lookup reads the same array through the context, after checking the program's
// own declarations for one name.
struct BuiltinRow {
  const char* name;
  uint8_t typeCode;
  uint16_t size;
  SizeLetter sizeLetter;
};

constexpr SizeLetter kB = SizeLetter::kByte, kW = SizeLetter::kWord, kL = SizeLetter::kLong;

// Row order fixes the indices that lookup returns: "integer" is 0, "byte" 2, "boolean" 10. Rows
// beyond the array's 13 slots would be dropped by Add.
const BuiltinRow kBuiltinTypes[] = {
    {"integer", kInteger, 2, kW}, {"word", kInteger, 2, kW},    {"byte", kByte, 2, kW},
    {"longint", kLongint, 4, kL}, {"char", kChar, 1, kB},       {"string", kString, 30, kB},
    {"real", kReal, 4, kL},       {"pointer", kPointer, 4, kL}, {"shortint", kShortint, 1, kB},
    {"dword", kDword, 4, kL},     {"boolean", kBoolean, 1, kB},
};

constexpr SizeLetter kSizeLetters[] = {SizeLetter::kByte, SizeLetter::kWord, SizeLetter::kLong,
                                       SizeLetter::kString};

}  // namespace

std::string SizeText(SizeLetter size) {
  // kNone has the value 0, so converting it would give a one-character string holding NUL, not an
  // empty one.
  return size == SizeLetter::kNone ? std::string() : std::string(1, char(size));
}

SizeLetter SizeFromLetter(char letter) {
  for (SizeLetter size : kSizeLetters)
    if (char(size) == letter) return size;
  return SizeLetter::kNone;
}

BuiltinTable BuiltinTypeTable() {
  // The explicit empty table keeps the default initializer of builtins from running; it calls this
  // function and would recurse without end.
  TypeState types{BuiltinTable{}};
  for (const BuiltinRow& row : kBuiltinTypes) types.Add(row.name, row.typeCode, row.size, row.sizeLetter);
  return types.builtins;
}

void TypeState::Add(std::string_view name, uint8_t typeCode, uint16_t size, SizeLetter sizeLetter) {
  for (BuiltinType& slot : builtins)
    if (slot.name.empty()) {
      slot = BuiltinType{std::string(name), typeCode, size, sizeLetter};
      return;
    }
}

void RegisterBuiltinType(SymbolContext& c, std::string_view name, uint8_t typeCode, uint16_t size,
                         SizeLetter sizeLetter) {
  c.types.Add(name, typeCode, size, sizeLetter);
}

namespace {

// boolean came after the others: a program's own type of that name, which
// it could declare before, still names that type.
bool DeclaredTypeWins(const SymbolContext& c, std::string_view name) {
  if (name != "boolean") return false;
  for (const MemberEntry* e = c.sym.types.head.get(); e; e = e->next.get())
    if (EqualsIgnoringCase(e->name, name)) return true;
  return false;
}

}  // namespace

int FindBuiltinType(const SymbolContext& c, std::string_view name) {
  int found = -1;
  // Free slots have empty names, so an empty name would match one of them.
  if (name.empty() || DeclaredTypeWins(c, name)) return found;
  // The scan runs on after a match, so of two slots with the same name the later one wins.
  for (int i = 0; i < int(c.types.builtins.size()); ++i)
    if (c.types.builtins[size_t(i)].name == name) found = i;
  return found;
}

}  // namespace kv
