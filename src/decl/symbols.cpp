// Symbol table (stub: to be built).
#include "decl/symbols.h"

#include "driver/compiler.h"

namespace kv {

// Frees symbol chains one entry at a time and resets a member list to no entries or one blank one.
MemberList::~MemberList() {
  // Unlink iteratively so that long lists do not recurse deeply.
  std::unique_ptr<MemberEntry> e = std::move(head);
  while (e) e = std::move(e->next);
}

// Each move detaches next before the old entry is deleted, so its destructor finds no chain to
// follow.
ProcedureList::~ProcedureList() {
  std::unique_ptr<SymbolEntry> e = std::move(head);
  while (e) e = std::move(e->next);
}

MemberEntry* NewMember(MemberList&) { return nullptr; }
void NewProcedure(Compiler&) {}
// With keepEmpty true, head and tail stay null; with false, both point at one unnamed entry, the
// open slot.
void ClearMembers(MemberList& list, bool keepEmpty) {
  list.~MemberList();
  // Constructing the list anew nulls tail, which still pointed into the freed chain.
  new (&list) MemberList();
  if (!keepEmpty) {
    list.head = std::make_unique<MemberEntry>();
    list.tail = list.head.get();
  }
}
void ClearProcedures(Compiler&) {}
void ShiftOffsets(int, MemberList&) {}
MemberEntry* CopyMember(const MemberEntry&, MemberList&) { return nullptr; }
void CheckIdentifier(Compiler&, std::string_view) {}
std::string NextListItem(Compiler&, std::string&) { return ""; }
SymbolEntry* FindProcedure(Compiler&, std::string_view) { return nullptr; }
int ParameterBytes(const SymbolEntry&) { return 0; }
int LocalBytes(Compiler&) { return 0; }

}  // namespace kv
