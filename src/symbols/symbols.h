// The symbol table.
//
// Two kinds of record chained into singly linked lists: a SymbolEntry for
// every procedure and function, a MemberEntry for every variable, constant,
// type, parameter, record field and function result.  No scope tree: four
// lists kept in declaration order (GlobalList, LocalList, TypeList,
// ProcedureList); a list longer than a few entries gets an index by name
// (letter case aside) beside the order, so that a lookup finds the first
// entry of a name without walking the list, while a short one (parameters,
// fields, most routines' locals) is searched from its head.  While a
// nested routine is compiled, the LocalLists of the routines that enclose
// it wait beside them (EnclosingRoutine).  A list owns its entries; an
// entry owns its field list.  Every
// MemberEntry list has at least one entry; its tail is the last filled
// entry or an empty-named one waiting to be filled.  Only that open tail
// is ever given a name: a named entry keeps its name (the index relies on
// it).
//
// A long program holds some hundred thousand records, which make most of
// kv's memory: their texts take one word each (CompactText) and their
// fields are ordered by size.
//
// The records are stored byte for byte in unit files; record_layout.h maps
// each field to its offset and width there.
//
// Storage offsets: in a frame, a parameter block or a record, the entry
// added last lies at offset 0 and every entry directly above all entries
// added after it.  Every entry takes a slot of its size made even
// (StorageSlot), so that each word and long lies at an even offset and each
// frame, parameter block and record has an even size: the 68000 faults on a
// word or long access to an odd address.  A one-byte argument (char or
// shortint passed by value) takes a word slot and lies in the slot's
// low-order byte, at offset + 1, where the caller's word push of its value
// puts it.  Constants (isConstant 1) occupy no storage and count in no
// total.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/compact_text.h"
#include "symbols/name_index.h"

namespace kv {

// Texts of the generated code that several layers write: the variable that
// carries a function's result to its caller, and the push operand of the
// Pascal stack (the location of a parameter passed on it).
inline constexpr std::string_view kResultLabel = "__pascal_function_result";
inline constexpr std::string_view kPascalStack = "-(a6)";

struct SymbolContext;
struct MemberEntry;
struct SymbolEntry;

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
  kBoolean = 8,
  kUntyped = 9,
  kChar = 10,
  kDword = 11,
  kShortint = 12,
  kVariadic = 13,
  kSprites = 14,
  kExternal = 15,
};

// The word that names a type code in messages ("integer", "string", ...;
// "word" shares the integer's code and is named integer).
std::string_view TypeWord(uint8_t code);

// The bytes added to a list's storage so far (see StorageOffset), shared by
// the list and the offsets of its entries: an entry may outlive its list (a
// function's result is taken out of the list it was declared into), and its
// offset keeps reading the growth.  One counted cell; a handle is a word.
class StorageGrowth {
 public:
  StorageGrowth() = default;
  static StorageGrowth Make() {
    StorageGrowth g;
    g.cell_ = new Cell;
    return g;
  }
  StorageGrowth(const StorageGrowth& other) noexcept : cell_(other.cell_) {
    if (cell_) ++cell_->holders;
  }
  StorageGrowth(StorageGrowth&& other) noexcept : cell_(other.cell_) { other.cell_ = nullptr; }
  StorageGrowth& operator=(StorageGrowth other) noexcept {
    std::swap(cell_, other.cell_);
    return *this;
  }
  ~StorageGrowth() {
    if (cell_ && --cell_->holders == 0) delete cell_;
  }
  explicit operator bool() const noexcept { return cell_ != nullptr; }
  int64_t& operator*() const noexcept { return cell_->bytes; }

 private:
  struct Cell {
    int64_t bytes = 0;
    uint32_t holders = 1;
  };
  Cell* cell_ = nullptr;
};

// The storage offset of an entry in its list.  Adding an entry of s bytes
// raises the offset of every earlier entry of the list by s; rather than
// visit them all (which made n declarations cost n * n steps), a list keeps
// the running total of the bytes added to it, its growth, and an offset is
// the value it was last given plus the growth of its list since then.  It
// reads and is assigned like the 16-bit number it stands for (and wraps
// like one), so only the low 16 bits of its value and of the growth it
// was given at count: they are all it keeps.
class StorageOffset {
 public:
  StorageOffset() = default;
  StorageOffset(const StorageOffset&) = delete;
  // Takes the other offset's value, not its list.
  StorageOffset& operator=(const StorageOffset& other) { return *this = int(int16_t(other)); }
  StorageOffset& operator=(int value) {
    base_ = uint16_t(value);
    anchor_ = growth_ ? uint16_t(*growth_) : 0;
    return *this;
  }
  operator int16_t() const {
    return int16_t(uint16_t(base_ + (growth_ ? uint16_t(uint16_t(*growth_) - anchor_) : 0)));
  }
  // From now on the offset grows with this list; its value stays.
  void Follow(StorageGrowth growth) {
    int value = int16_t(*this);
    growth_ = std::move(growth);
    *this = value;
  }

 private:
  uint16_t base_ = 0, anchor_ = 0;
  StorageGrowth growth_;
};

// A list is searched from its head up to this many named entries; a longer
// one gets an index (ListIndex) at its first lookup past them.
inline constexpr size_t kListIndexFrom = 8;

// The name index of a list that has grown long (see FindByName); a short
// list is searched from its head.
template <class Entry>
struct ListIndex {
  NameIndex<Entry> byName;
  // The last entry put in byName: the named entries from the head through
  // it are indexed.
  Entry* indexedThrough = nullptr;
};

// An owning list of MemberEntry records: head owns the chain, tail points
// at its last entry.
struct MemberList {
  std::unique_ptr<MemberEntry> head;
  MemberEntry* tail = nullptr;
  // Bytes added to the list's storage so far (see StorageOffset); made
  // when the list first holds an entry.
  StorageGrowth growth;
  // The slots of the storage entries declared into the list: the size of
  // the frame, parameter block or record they make.
  int64_t storageBytes = 0;
  // The first entry of each name, letter case aside, made once a lookup
  // passes kListIndexFrom named entries and extended on later lookups.
  std::unique_ptr<ListIndex<MemberEntry>> index;
  MemberList() = default;
  MemberList(MemberList&&) noexcept = default;
  // Frees the chain it held without recursion (a GlobalList can be long),
  // then takes every field of other.
  MemberList& operator=(MemberList&& other) noexcept;
  ~MemberList();
};

// The fields are ordered by size, so that the record packs without holes:
// some hundred thousand of them make most of the memory of a long program.
struct MemberEntry {
  CompactText name;              // text[40]; empty marks the open slot
  CompactText indexTemplate;     // text[80]
  CompactText data;              // text[50]
  CompactText location;          // text[5]
  // Not stored in unit files: a typed constant declared inside a routine has
  // its LocalList entry here and its datum in the GlobalList under this
  // label; code addresses it as that global (label-relative to a4), never
  // in the frame.  Empty for every other entry.
  CompactText globalLabel;
  MemberList fields;             // records: the field list
  std::unique_ptr<MemberEntry> next;
  MemberEntry* previous = nullptr;
  StorageOffset offset;
  // Not stored in unit files: the characters a string was declared to hold
  // (n of string[n]; for an array of strings, of each element string), which
  // bounds a constant character index.  Its storage may hold one more (n + 1
  // made even).  -1 where unknown (an entry read from a unit file): the
  // storage bounds the index then.
  int32_t declaredChars = -1;
  uint16_t size = 0;
  uint16_t referencedSize = 0;
  uint16_t argumentOrder = 0;
  uint8_t isConstant = 0;
  uint8_t byReference = 0;
  uint8_t typeCode = kUntyped;
  uint8_t elementType = 0;
  char prefix = 0;               // '#' or 0
};

// Global data and the data base a4.  A displacement d16(a4) reaches
// -32768..32767 bytes around _comment: every datum of at most kNearDatumBytes
// is placed within that range (EmitGlobalData), so its elements and fields are
// reached as «v+name-_comment(a4)» or «0(a4,dK.w)».  A larger datum (far) may
// lie anywhere in the data area: its elements are reached through a long
// offset from a4 in a data register, «0(a4,dK.l)».
inline constexpr int64_t kNearDatumBytes = 32767;
// The calculators run programs of up to 64 KB: no data area can be larger.
inline constexpr int64_t kLargestDataArea = 65535;
inline bool IsFarDatum(const MemberEntry& e) { return e.size > kNearDatumBytes; }

struct SymbolEntry {
  CompactText name;              // text[40]
  CompactText synonym;           // text[80]
  CompactText resultRegister = "d0";  // text[6]
  MemberList params;             // firstParam = params.head, lastParam = params.tail
  std::unique_ptr<MemberEntry> result;
  std::unique_ptr<SymbolEntry> next;
  uint8_t resultType = 0;
  uint8_t used = 0;
  uint8_t defined = 0;
  uint8_t assembler = 0;
  // Not stored in unit files: a routine that a library exports (its body's
  // exit code adds the entry that callers from outside reach).
  uint8_t exported = 0;
  // Not stored in unit files: how deep the routine is nested, 0 for one of
  // the module's own level, 1 for a routine declared inside one of those,
  // and so on.  A nested routine's name is its parent's name, a dot and its
  // own ("OUTER.HELPER"), which is also its label's.
  uint8_t level = 0;
};

struct ProcedureList {
  std::unique_ptr<SymbolEntry> head;
  SymbolEntry* tail = nullptr;
  // The first routine of each name, as in MemberList.
  std::unique_ptr<ListIndex<SymbolEntry>> index;
  ProcedureList() = default;
  ProcedureList(ProcedureList&&) noexcept = default;
  ProcedureList& operator=(ProcedureList&& other) noexcept;  // as MemberList's
  ~ProcedureList();
};

// The scope of a routine whose declaration part holds the routine being
// compiled: its locals wait here, out of the LocalList, until the nested
// routine ends.
struct EnclosingRoutine {
  SymbolEntry* routine = nullptr;
  MemberList locals;
};

// The name of the hidden last parameter of a nested routine, which no source
// name can take: the static link, the address of the top of the enclosing
// routine's frame (the slot of that routine's own link, or its parameters).
inline constexpr std::string_view kStaticLinkName = "%LINK";
inline constexpr int kStaticLinkBytes = 4;

// A list as a file starts it: one fresh empty entry (as ClearMembers
// with keepEmpty false leaves it).
MemberList FreshMemberList();
// The ProcedureList as a file starts it: one empty head entry with one
// empty parameter entry.
ProcedureList FreshProcedureList();

// The symbols of the file being compiled; a default SymbolState is the
// state at its start: the lists as above, outside any routine, no data
// labels recorded for the routine names to avoid.
struct SymbolState {
  MemberList globals = FreshMemberList();      // GlobalList
  MemberList locals = FreshMemberList();       // LocalList
  MemberList types = FreshMemberList();        // TypeList
  ProcedureList procedures = FreshProcedureList();
  SymbolEntry* currentProcedure = nullptr;
  bool inProcedure = false;
  // The labels of the global data declared so far that begin with "_" (in
  // lower case): a routine declared later must not get one of them.  Kept
  // apart so that a routine header does not walk the whole GlobalList.
  std::vector<std::string> underscoreDataLabels;
  // The routines that enclose the current one, outermost first; empty
  // outside a nested routine.
  std::vector<EnclosingRoutine> enclosing;
};

MemberEntry* NewMember(MemberList& list);
void NewProcedure(SymbolContext& c);
void ClearMembers(MemberList& list, bool keepEmpty);
// A routine header opens the routine's scope: declarations go into the
// LocalList; LeaveRoutine ends it (the routine has no body, or its body
// ended).  The current routine stays known after it is left.
void EnterRoutine(SymbolContext& c, SymbolEntry& routine);
void LeaveRoutine(SymbolContext& c);
// A routine header in the declaration part of the current routine: the
// current routine's scope (its locals) is kept in the enclosing list and
// the LocalList starts empty for the nested routine.  LeaveRoutine of the
// nested routine drops its locals and brings the enclosing scope back.
void EnterNestedScope(SymbolContext& c);
// A name of the LocalList or, in a nested routine, of an enclosing
// routine's locals, the innermost first; none for an empty name.
struct LocalName {
  MemberEntry* entry = nullptr;
  int levelsUp = 0;   // 0: the current routine's own
  int frameTop = 0;   // the local bytes of that routine's frame so far
};
LocalName FindLocalName(SymbolContext& c, std::string_view name);
MemberEntry* FindLocal(SymbolContext& c, std::string_view name);
// Adds delta to the offset of every entry of the list but its last one, at
// the cost of one addition (see StorageOffset).
void ShiftOffsets(int delta, MemberList& list);
// The bytes that a storage entry of that size takes in a frame, a
// parameter block or a record: the size made even.
int64_t StorageSlot(int64_t size);
// Lays out the list's last entry, which occupies storage: every earlier
// entry moves up by its slot, it lies at offset 0, and the slot counts in
// storageBytes.
void AddStorage(MemberList& list);
// The first entry of the list with that name (compared in upper case), or
// none; an empty name finds nothing.
MemberEntry* FindByName(MemberList& list, std::string_view name);
MemberEntry* CopyMember(const MemberEntry& source, MemberList& destination);
// Everything but the list links of from into to; the field list deeply.
void CopyMemberContents(const MemberEntry& from, MemberEntry& to);
void CheckIdentifier(SymbolContext& c, std::string_view name);
// A unit's name names its files (NAME.PAS, NAME.KVU) in the unit
// directories: error 8 for a name with a directory or drive separator,
// which would lead out of them.
void CheckUnitName(SymbolContext& c, std::string_view name);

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
void CheckAssemblerName(SymbolContext& c, std::string_view name, NameUse use);

// The label of a routine: "_" and its name in lower case.  A nested
// routine's name holds its parents' names ("OUTER.W"); its label ends in
// "_" so that its last part never reads as an operand size (the assembler
// takes «bsr _outer.w» for the short absolute address of _outer).
std::string RoutineLabel(std::string_view name);
std::string NextListItem(SymbolContext& c, std::string& list);
// First routine of that name (case-insensitive); none for an empty name.
// Inside a routine, a routine nested in it or in one of its enclosing
// routines comes first, the innermost first.
SymbolEntry* FindProcedure(SymbolContext& c, std::string_view name);
// The routine of exactly that stored name.
SymbolEntry* FindProcedureNamed(SymbolContext& c, std::string_view name);

// What the exit code pops: the slots of the routine's parameters (and of a
// nested routine's static link).
int ParameterBytes(const SymbolEntry& routine);
// What the entry code reserves: the slots of the storage entries of the
// LocalList after the parameters of the current routine (its result and
// local variables).
int LocalBytes(SymbolContext& c);
// The same of any routine's LocalList (an enclosing one's).
int LocalBytesOf(const SymbolEntry* routine, const MemberList& locals);

}  // namespace kv
