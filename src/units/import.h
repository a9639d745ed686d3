// Unit import and unit code linking.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Compiler;

struct UnitTableEntry {
  std::string name;
  bool isUnit = false;
  bool imported = false;
};

struct ImportState {
  std::vector<UnitTableEntry> table;  // UnitTable, ten entries once created
};

void UseUnits(Compiler& c, std::string_view text);
void LinkUnitCode(Compiler& c);
void CreateUnitTable(Compiler& c);

}  // namespace kv
