// Unit import and unit code linking.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct UnitContext;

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

// uses NAME, ...;  The statement's route: only inside the uses window.
void CompileUses(UnitContext& c, std::string_view statement);
void UseUnits(UnitContext& c, std::string_view text);
// In the main program's entry: "bsr" to the initialisation routine of
// every used unit that has one (the routine counts as used).
void CallUnitInitRoutines(UnitContext& c);
void LinkUnitCode(UnitContext& c);

}  // namespace kv
