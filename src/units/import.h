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
  std::vector<UnitTableEntry> table;  // UnitTable: ten entries from the first file on

  // Per file: the UnitTable is made on first use; its contents belong to
  // the run, so a unit imported once is known to the files after it.
  void Reset() {
    if (table.empty()) table.resize(10);
  }
};

void UseUnits(Compiler& c, std::string_view text);
void LinkUnitCode(Compiler& c);

}  // namespace kv
