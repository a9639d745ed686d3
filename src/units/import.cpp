// Unit import.  Stand-in until units are built: no unit is read and no unit
// code is linked.
#include "units/import.h"

#include "driver/compiler.h"

namespace kv {

void CreateUnitTable(Compiler& c) {
  if (c.imports.table.empty()) c.imports.table.resize(10);
}
void UseUnits(Compiler&, std::string_view) {}
void LinkUnitCode(Compiler&) {}

}  // namespace kv
