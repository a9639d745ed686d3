// Unit files.  Stand-in until the unit file format is built: nothing is
// written.
#include "units/unitfile.h"

namespace kv {

void InitUnitFiles(Compiler&) {}
void CreateUnitFile(Compiler&, const std::string&, bool, std::string_view, int) {}
void FinishUnitFile(Compiler&) {}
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
