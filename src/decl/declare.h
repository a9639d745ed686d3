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
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kv {

struct DeclContext;
struct MemberEntry;
struct MemberList;

// The declarations' state of the file being compiled; a default DeclState
// is the state at its start: no storage declared yet, no field copied.
// The record depth also comes back to 0 with every declaration.
// The offsets of the globals in declaration order (InOrderDataOffset),
// counted once per global as the GlobalList grows instead of walking every
// global for each look-up: a declared global never changes and the list
// only grows at its tail.
struct InOrderData {
  const MemberEntry* through = nullptr;  // the last global counted
  int64_t end = 0;                       // the offset after the data counted
  // The first datum of each name: its offset, none when it is far or ends
  // above the near bytes.
  std::unordered_map<std::string, std::optional<int64_t>> offsets;
};

struct DeclState {
  int64_t sizeAccumulator = 0;
  int recordDepth = 0;          // records being read, one inside the other
  int64_t copiedFields = 0;     // field entries copied from declared types
  InOrderData inOrder;
};

// Reads the next statement of a var, const or type section into statement;
// false when the section is over: at the end of the source, or at a
// statement whose first word is a keyword (begin, procedure, var, ...),
// which is handed back to the reader to be compiled next.
bool NextDeclaration(DeclContext& c, std::string& statement);

void DeclareSection(DeclContext& c, bool isConst);
// Fills the tail entry of list (NewMember) from one declaration and returns
// its storage size (all elements of an array; 0 for an untyped constant).
// The entry's isConstant is isConst; a variable's size shifts the offsets
// of the earlier entries of the list.
int64_t DeclareItem(DeclContext& c, std::string_view text, MemberList& list, bool isConst,
                    bool isParam);
// Completes entry for a type word that is no built-in type: sprite or file
// data, or a copy of a declared type; false when it is neither.
bool ResolveSpecialType(DeclContext& c, std::string_view typeWord, MemberEntry& entry,
                        MemberList& list, bool isParam);
void EmitGlobalData(DeclContext& c);
// The offset from the data base (_comment) of the global `name` when the
// data lie in declaration order: the largest it can get, as a later datum
// only adds to the end and a reordering only takes data out of the run
// before it.  None for a name that is no datum of the data section, a far
// datum, or one that might be placed before the base (the bytes up to its
// end above 32 KB).
std::optional<int64_t> InOrderDataOffset(DeclContext& c, std::string_view name);

}  // namespace kv
