// Variable and constant declarations, and the global data section.
//
// DeclareItem turns one declaration text (typed variable, array, sized
// string, record, untyped or typed constant, sprite or external data) into
// a MemberEntry: name, type, size, storage offset, array index template,
// field list and initial data (assembler text in `data`).  The type section,
// routine parameters and results use it too.  EmitGlobalData writes the data
// section of a program after all code.
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

struct Compiler;
struct MemberEntry;
struct MemberList;

struct DeclState {
  int64_t sizeAccumulator = 0;  // reset by the driver for every file
};

// Whether a statement read inside a var, const or type section ends the
// section: its first word is a keyword (begin, procedure, var, ...).
bool EndsDeclarationSection(Compiler& c, std::string_view statement);

void DeclareSection(Compiler& c, bool isConst);
int64_t DeclareItem(Compiler& c, std::string_view text, MemberList& list, bool isConst,
                    bool isParam);
bool ResolveSpecialType(Compiler& c, std::string_view typeWord, MemberEntry& entry,
                        MemberList& list, bool isParam);
void EmitGlobalData(Compiler& c);

}  // namespace kv
