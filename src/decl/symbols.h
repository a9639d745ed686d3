// The symbol table.
//
// Two kinds of record chained into singly linked lists: a SymbolEntry for
// every procedure and function, a MemberEntry for every variable, constant,
// type, parameter, record field and function result.  No hash table, no
// scope tree: four lists searched linearly (GlobalList, LocalList, TypeList,
// ProcedureList).  A list owns its entries; an entry owns its field list.
// Every MemberEntry list has at least one entry; its tail is the last filled
// entry or an empty-named one waiting to be filled.
//
// The records are stored byte for byte in unit files; record_layout.h maps
// each field to its offset and width there.
//
// Storage offsets: in a frame or a record, the entry added last lies at
// offset 0 and every entry directly above all entries added after it.
// Constants (isConstant 1) occupy no storage and count in no total.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Compiler;
struct MemberEntry;

// TypeCode values.
enum TypeCode : uint8_t {
  kByte = 0,
  kInteger = 1,  // integer and word
  kLongint = 2,
  kPointer = 3,
  kReal = 4,
  kString = 5,
  kRecord = 6,
  kArray = 7,
  kUntyped = 9,
  kChar = 10,
  kDword = 11,
  kShortint = 12,
  kVariadic = 13,
  kSprites = 14,
  kExternal = 15,
};

// An owning list of MemberEntry records: head owns the chain, tail points
// at its last entry.
struct MemberList {
  std::unique_ptr<MemberEntry> head;
  MemberEntry* tail = nullptr;
  MemberList() = default;
  MemberList(MemberList&&) noexcept = default;
  MemberList& operator=(MemberList&&) noexcept = default;
  ~MemberList();
};

struct MemberEntry {
  std::string name;              // text[40]; empty marks the open slot
  uint8_t isConstant = 0;
  uint16_t size = 0;
  int16_t offset = 0;
  uint8_t byReference = 0;
  uint16_t referencedSize = 0;
  uint8_t typeCode = kUntyped;
  uint8_t elementType = 0;
  MemberList fields;             // records: the field list
  std::unique_ptr<MemberEntry> next;
  MemberEntry* previous = nullptr;
  std::string indexTemplate;     // text[80]
  std::string data;              // text[50]
  char prefix = 0;               // '#' or 0
  std::string location;          // text[5]
  uint16_t argumentOrder = 0;
  // Not stored in unit files: a typed constant declared inside a routine has
  // its LocalList entry here and its datum in the GlobalList under this
  // label; code addresses it as that global (label-relative to a4), never
  // in the frame.  Empty for every other entry.
  std::string globalLabel;
};

struct SymbolEntry {
  std::string name;              // text[40]
  std::string synonym;           // text[80]
  uint8_t resultType = 0;
  MemberList params;             // firstParam = params.head, lastParam = params.tail
  std::unique_ptr<MemberEntry> result;
  std::unique_ptr<SymbolEntry> next;
  std::string resultRegister = "d0";  // text[6]
  uint8_t used = 0;
  uint8_t defined = 0;
  uint8_t assembler = 0;
};

struct ProcedureList {
  std::unique_ptr<SymbolEntry> head;
  SymbolEntry* tail = nullptr;
  ProcedureList() = default;
  ProcedureList(ProcedureList&&) noexcept = default;
  ProcedureList& operator=(ProcedureList&&) noexcept = default;
  ~ProcedureList();
};

struct SymbolState {
  MemberList globals;   // GlobalList
  MemberList locals;    // LocalList
  MemberList types;     // TypeList
  ProcedureList procedures;
  SymbolEntry* currentProcedure = nullptr;
  bool inProcedure = false;
  // The labels of the global data declared so far that begin with "_" (in
  // lower case): a routine declared later must not get one of them.  Kept
  // apart so that a routine header does not walk the whole GlobalList.
  std::vector<std::string> underscoreDataLabels;
};

MemberEntry* NewMember(MemberList& list);
void NewProcedure(Compiler& c);
void ClearMembers(MemberList& list, bool keepEmpty);
// The per-file reset of the ProcedureList: one empty head entry with one
// empty parameter entry; no current routine; export numbering from 0; no
// data labels recorded for the routine names to avoid.
void ClearProcedures(Compiler& c);
void ShiftOffsets(int delta, MemberList& list);
MemberEntry* CopyMember(const MemberEntry& source, MemberList& destination);
// Everything but the list links of from into to; the field list deeply.
void CopyMemberContents(const MemberEntry& from, MemberEntry& to);
void CheckIdentifier(Compiler& c, std::string_view name);

// How a declared name reaches the assembly output.
enum class NameUse {
  kFrame,     // a parameter, local variable or function result: an offset
  kConstant,  // an untyped constant: its value stands in its place
  kData,      // a global variable or typed constant: the label of its datum
  kRoutine,   // a procedure or function: the label "_" + name
};
// Refuses, at its declaration, a name the assembler cannot take: a 68000
// register name (as an operand text kv takes it for the register, as a
// label no assembler accepts): "Name reserved for the assembler: NAME";
// and a label that kv writes itself or that another declaration already
// has («procedure main» and _main, a global _p and the routine p):
// "Name collides with a label of the compiler: NAME".  A "#" cannot be
// part of a label (error 8).  The label of an accepted global datum that
// begins with "_" is recorded, so that no routine declared later takes it.
void CheckAssemblerName(Compiler& c, std::string_view name, NameUse use);
std::string NextListItem(Compiler& c, std::string& list);
// First routine of that name (case-insensitive); none for an empty name.
SymbolEntry* FindProcedure(Compiler& c, std::string_view name);

// What the exit code pops: the sizes of the routine's parameters.
int ParameterBytes(const SymbolEntry& routine);
// What the entry code reserves: the storage entries of the LocalList after
// the parameters of the current routine (its result and local variables).
int LocalBytes(Compiler& c);

}  // namespace kv
