// Unit files.  Until the unit file format is built, nothing is written
// while a unit or library definition is compiled, and finishing one ends
// the run with "not supported yet: unit files" (after the end-of-module
// checks, whose errors come first), so that no unit compiles without its
// .KVU.
#include "units/unitfile.h"

#include "decl/symbol_context.h"

namespace kv {

void InitUnitFiles(SymbolContext&) {}
void CreateUnitFile(SymbolContext&, const std::string&, bool, std::string_view, int) {}
void FinishUnitFile(SymbolContext& c) { NotSupportedYet(c, "unit files"); }
void WriteMark(SymbolContext&, std::string_view) {}
void WriteProcedureRecord(SymbolContext&, const SymbolEntry&) {}
void WriteMemberRecords(SymbolContext&, const MemberEntry*, bool) {}
void WriteTypeRecords(SymbolContext&, const MemberEntry*, bool) {}
void WriteBodyStart(SymbolContext&, const SymbolEntry&) {}
void WriteBodyEnd(SymbolContext&) {}
void WriteUnitLine(SymbolContext&, std::string_view) {}
void WriteDirectiveRecord(SymbolContext&, std::string_view) {}
void WriteSynonymRecord(SymbolContext&, const SymbolEntry&) {}

}  // namespace kv
