// The unit file (.KVU): writing while a unit is compiled.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct SymbolContext;
struct MemberEntry;
struct SymbolEntry;

struct UnitFileState {
  int depth = 0;
  // Nothing per file: the unit files open nest across the imports of a run
  // (InitUnitFiles at program start).
  void Reset() {}
};

void InitUnitFiles(SymbolContext& c);
void CreateUnitFile(SymbolContext& c, const std::string& path, bool isLibraryDefinition,
                    std::string_view unitName, int targetModel);
void FinishUnitFile(SymbolContext& c);
void WriteMark(SymbolContext& c, std::string_view statement);
void WriteProcedureRecord(SymbolContext& c, const SymbolEntry& entry);
void WriteMemberRecords(SymbolContext& c, const MemberEntry* member, bool followNext);
void WriteTypeRecords(SymbolContext& c, const MemberEntry* member, bool followNext);
void WriteBodyStart(SymbolContext& c, const SymbolEntry& entry);
void WriteBodyEnd(SymbolContext& c);
void WriteUnitLine(SymbolContext& c, std::string_view text);
void WriteDirectiveRecord(SymbolContext& c, std::string_view text);
void WriteSynonymRecord(SymbolContext& c, const SymbolEntry& entry);

}  // namespace kv
