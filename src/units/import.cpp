// Unit import.  Until units are built, only the two units every program
// imports are known: "system" and the run-time library deridu, a library
// definition, which is recorded as imported so that program_end names it.
// A uses clause naming any other unit ends the run with
// "not supported yet: uses NAME" instead of compiling a program that lacks
// the unit.  No unit code is linked.
#include "units/import.h"

#include "units/unit_context.h"
#include "source/text.h"

namespace kv {

void CompileUses(UnitContext& c, std::string_view statement) {
  if (c.dispatch.usesWindow <= 0)
    ErrorByText(c, "USES only after \"program\", \"unit\", \"interface\", \"implementation\"");
  UseUnits(c, CopyFrom(statement, 6));
}

void UseUnits(UnitContext& c, std::string_view text) {
  std::string names(text);
  if (!names.empty() && names.back() == ';') names.pop_back();
  for (size_t start = 0; start <= names.size();) {
    size_t comma = names.find(',', start);
    std::string name = Trim(names.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    start = comma == std::string::npos ? names.size() + 1 : comma + 1;
    if (name != "system" && name != "deridu") NotSupportedYet(c, "uses " + name);
    if (name == "deridu") RecordImportedLibrary(c, name);
  }
}
void LinkUnitCode(UnitContext&) {}

void CallUnitInitRoutines(UnitContext& c) {
  for (const UnitTableEntry& unit : c.imports.table) {
    if (unit.name.empty()) break;
    std::string init = "_" + unit.name + "_main";
    if (SymbolEntry* routine = FindProcedure(c, init)) {
      WriteLine(c, "  bsr _" + LowerCase(init) + "     ; Calling of the \"unit-init-routine\"");
      routine->used = 1;
    }
  }
}

}  // namespace kv
