// The unit file (.KVU): writing while a unit is compiled.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct Compiler;
struct MemberEntry;
struct SymbolEntry;

struct UnitFileState {
  int depth = 0;
  // Nothing per file: the unit files open nest across the imports of a run
  // (InitUnitFiles at program start).
  void Reset() {}
};

void InitUnitFiles(Compiler& c);
void CreateUnitFile(Compiler& c, const std::string& path, bool isLibraryDefinition,
                    std::string_view unitName, int targetModel);
void FinishUnitFile(Compiler& c);
void WriteMark(Compiler& c, std::string_view statement);
void WriteProcedureRecord(Compiler& c, const SymbolEntry& entry);
void WriteMemberRecords(Compiler& c, const MemberEntry* member, bool followNext);
void WriteTypeRecords(Compiler& c, const MemberEntry* member, bool followNext);
void WriteBodyStart(Compiler& c, const SymbolEntry& entry);
void WriteBodyEnd(Compiler& c);
void WriteUnitLine(Compiler& c, std::string_view text);
void WriteDirectiveRecord(Compiler& c, std::string_view text);
void WriteSynonymRecord(Compiler& c, const SymbolEntry& entry);

}  // namespace kv
