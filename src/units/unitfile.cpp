// Unit files.  Until the unit file format is built, nothing is written
// while a unit or library definition is compiled, and finishing one ends
// the run with "not supported yet: unit files" (after the end-of-module
// checks, whose errors come first), so that no unit compiles without its
// .KVU.
#include "units/unitfile.h"

#include "driver/compiler.h"

namespace kv {

void InitUnitFiles(Compiler&) {}
void CreateUnitFile(Compiler&, const std::string&, bool, std::string_view, int) {}
void FinishUnitFile(Compiler& c) { NotSupportedYet(c, "unit files"); }
void WriteMark(Compiler&, std::string_view) {}
void WriteProcedureRecord(Compiler&, const SymbolEntry&) {}
void WriteMemberRecords(Compiler&, const MemberEntry*, bool) {}
void WriteTypeRecords(Compiler&, const MemberEntry*, bool) {}
void WriteBodyStart(Compiler&, const SymbolEntry&) {}
void WriteBodyEnd(Compiler&) {}
void WriteUnitLine(Compiler&, std::string_view) {}
void WriteDirectiveRecord(Compiler&, std::string_view) {}
void WriteSynonymRecord(Compiler&, const SymbolEntry&) {}

}  // namespace kv
