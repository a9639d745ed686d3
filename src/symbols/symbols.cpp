// The symbol table: the records, their lists and the small operations on
// them.
//
// Lists are chains of unique_ptr links with a raw tail pointer.  The tail of
// a MemberEntry list is either its last filled entry or an empty-named entry
// waiting to be filled; NewMember reuses such an entry instead of appending.
// Chains are freed iteratively (a GlobalList can be long), see FreeChain.
//
// Storage offsets are kept by ShiftOffsets: adding an entry of size s to a
// list adds s to the offset of every earlier entry, so the newest entry lies
// at offset 0 and the first one highest, which is how the caller pushes the
// arguments and how the entry code reserves the locals.  The addition is
// made once, to the list's growth, which every offset of the list follows
// (StorageOffset); only the last entry is set back to its own value.
//
// Lookups by name walk a short list from its head; a list with more than
// kListIndexFrom named entries gets an index (name, letter case aside, to
// the first entry of that name), filled lazily in list order up to the
// first entry that has no name yet, the open tail.
#include "symbols/symbols.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "symbols/symbol_context.h"
#include "platform/ascii.h"
#include "text/text.h"

namespace kv {
namespace {

template <class Entry>
void FreeChain(std::unique_ptr<Entry>& head) {
  std::unique_ptr<Entry> e = std::move(head);
  while (e) e = std::move(e->next);
}

MemberEntry* LastOf(MemberEntry* e) {
  while (e && e->next) e = e->next.get();
  return e;
}

const StorageGrowth& GrowthOf(MemberList& list) {
  if (!list.growth) list.growth = StorageGrowth::Make();
  return list.growth;
}

// The first named entry of that name, searched from the head: a short list
// (most are: parameters, fields, a routine's locals) needs no index.  One
// that has more named entries gets its index, which the next lookups use.
template <class List, class Entry>
Entry* Lookup(List& list, Entry* head, std::string_view name) {
  if (name.empty()) return nullptr;
  if (!list.index) {
    size_t named = 0;
    for (Entry* e = head; e && !e->name.empty(); e = e->next.get()) {
      if (++named > kListIndexFrom) {
        list.index = std::make_unique<ListIndex<Entry>>();
        break;
      }
      if (platform::AsciiEqualsIgnoringCase(e->name, name)) return e;
    }
    if (!list.index) return nullptr;
  }
  // Extends the index over the named entries not yet in it (they end at
  // the open tail), then looks the name up there.
  ListIndex<Entry>& index = *list.index;
  Entry* e = index.indexedThrough ? index.indexedThrough->next.get() : head;
  for (; e && !e->name.empty(); e = e->next.get()) {
    index.byName.Put(e);
    index.indexedThrough = e;
  }
  return index.byName.Find(name);
}

// Entries of a parameter list that stand for arguments (the open slot and
// the variadic marker do not).
bool IsArgument(const MemberEntry& e) { return !e.name.empty() && e.typeCode != kVariadic; }

}  // namespace

std::string_view TypeWord(uint8_t code) {
  static constexpr std::string_view kWords[] = {
      "byte",   "integer", "longint", "pointer",  "real",     "string",  "record",   "array",
      "boolean", "untyped", "char",    "dword",    "shortint", "...",     "sprites",  "external",
  };
  return code < std::size(kWords) ? kWords[code] : std::string_view("unknown type");
}

MemberList::~MemberList() { FreeChain(head); }

MemberList& MemberList::operator=(MemberList&& other) noexcept {
  if (this == &other) return *this;
  FreeChain(head);
  head = std::move(other.head);
  tail = std::exchange(other.tail, nullptr);
  growth = std::move(other.growth);
  storageBytes = std::exchange(other.storageBytes, 0);
  index = std::move(other.index);
  return *this;
}

ProcedureList::~ProcedureList() { FreeChain(head); }

ProcedureList& ProcedureList::operator=(ProcedureList&& other) noexcept {
  if (this == &other) return *this;
  FreeChain(head);
  head = std::move(other.head);
  tail = std::exchange(other.tail, nullptr);
  index = std::move(other.index);
  return *this;
}

MemberEntry* NewMember(MemberList& list) {
  if (!list.tail) {
    if (!list.head) {
      list.head = std::make_unique<MemberEntry>();
      list.head->offset.Follow(GrowthOf(list));
    }
    list.tail = LastOf(list.head.get());
  }
  if (!list.tail->name.empty()) {
    MemberEntry* old = list.tail;
    old->next = std::make_unique<MemberEntry>();
    old->next->previous = old;
    old->next->offset.Follow(GrowthOf(list));
    list.tail = old->next.get();
  }
  MemberEntry* e = list.tail;
  e->next.reset();
  ClearMembers(e->fields, true);
  e->isConstant = 0;
  e->byReference = 0;
  e->argumentOrder = 0;
  e->globalLabel.clear();
  return e;
}

void NewProcedure(SymbolContext& c) {
  ProcedureList& list = c.sym.procedures;
  if (!list.tail) {
    if (!list.head) list.head = std::make_unique<SymbolEntry>();
    SymbolEntry* last = list.head.get();
    while (last->next) last = last->next.get();
    list.tail = last;
  }
  if (!list.tail->name.empty()) {
    list.tail->next = std::make_unique<SymbolEntry>();
    list.tail = list.tail->next.get();
  }
  SymbolEntry& e = *list.tail;
  e.name.clear();
  e.synonym.clear();
  e.assembler = 0;
  e.used = 0;
  e.defined = 0;
  e.resultType = 0;
  e.resultRegister = "d0";
  e.level = 0;
  e.next.reset();
  e.result.reset();
  ClearMembers(e.params, false);
}

void ClearMembers(MemberList& list, bool keepEmpty) {
  FreeChain(list.head);
  list.tail = nullptr;
  list.storageBytes = 0;
  list.index.reset();
  if (!keepEmpty) {
    list.head = std::make_unique<MemberEntry>();
    list.head->offset.Follow(GrowthOf(list));
    list.tail = list.head.get();
  }
}

MemberList FreshMemberList() {
  MemberList list;
  ClearMembers(list, false);
  return list;
}

ProcedureList FreshProcedureList() {
  ProcedureList list;
  list.head = std::make_unique<SymbolEntry>();
  list.tail = list.head.get();
  ClearMembers(list.head->params, false);
  return list;
}

void EnterRoutine(SymbolContext& c, SymbolEntry& routine) {
  c.sym.inProcedure = true;
  c.sym.currentProcedure = &routine;
}

void LeaveRoutine(SymbolContext& c) {
  if (c.sym.enclosing.empty()) {
    c.sym.inProcedure = false;
    return;
  }
  EnclosingRoutine& outer = c.sym.enclosing.back();
  c.sym.locals = std::move(outer.locals);
  c.sym.currentProcedure = outer.routine;
  c.sym.inProcedure = true;
  c.sym.enclosing.pop_back();
}

void EnterNestedScope(SymbolContext& c) {
  c.sym.enclosing.push_back({c.sym.currentProcedure, std::move(c.sym.locals)});
  c.sym.locals = MemberList();
  ClearMembers(c.sym.locals, false);
}

LocalName FindLocalName(SymbolContext& c, std::string_view name) {
  if (MemberEntry* e = FindByName(c.sym.locals, name)) return {e, 0, 0};
  int levels = 0;
  for (auto it = c.sym.enclosing.rbegin(); it != c.sym.enclosing.rend(); ++it) {
    ++levels;
    if (MemberEntry* e = FindByName(it->locals, name))
      return {e, levels, LocalBytesOf(it->routine, it->locals)};
  }
  return {};
}

MemberEntry* FindLocal(SymbolContext& c, std::string_view name) { return FindLocalName(c, name).entry; }

void ShiftOffsets(int delta, MemberList& list) {
  MemberEntry* last = list.tail && !list.tail->next ? list.tail : LastOf(list.head.get());
  if (!last) return;
  int own = int16_t(last->offset);
  *GrowthOf(list) += delta;
  last->offset = own;
}

int64_t StorageSlot(int64_t size) { return size + (size & 1); }

void AddStorage(MemberList& list) {
  MemberEntry* last = list.tail && !list.tail->next ? list.tail : LastOf(list.head.get());
  if (!last) return;
  int64_t slot = StorageSlot(last->size);
  last->offset = 0;
  ShiftOffsets(int(slot), list);
  list.storageBytes += slot;
}

MemberEntry* FindByName(MemberList& list, std::string_view name) {
  return Lookup(list, list.head.get(), name);
}

void CopyMemberContents(const MemberEntry& from, MemberEntry& to) {
  to.name = from.name;
  to.isConstant = from.isConstant;
  to.size = from.size;
  to.offset = from.offset;
  to.byReference = from.byReference;
  to.referencedSize = from.referencedSize;
  to.typeCode = from.typeCode;
  to.elementType = from.elementType;
  to.indexTemplate = from.indexTemplate;
  to.data = from.data;
  to.prefix = from.prefix;
  to.location = from.location;
  to.argumentOrder = from.argumentOrder;
  to.globalLabel = from.globalLabel;
  to.declaredChars = from.declaredChars;
  ClearMembers(to.fields, true);
  for (const MemberEntry* f = from.fields.head.get(); f; f = f->next.get()) CopyMember(*f, to.fields);
}

MemberEntry* CopyMember(const MemberEntry& source, MemberList& destination) {
  MemberEntry* e = NewMember(destination);
  CopyMemberContents(source, *e);
  return e;
}

void CheckIdentifier(SymbolContext& c, std::string_view name) {
  if (name.size() > 40) ErrorByNumber(c, ErrorNumber::kNameTooLong);
  if (name.empty()) return;
  if (name[0] == '#' || (name[0] >= '0' && name[0] <= '9'))
    ErrorByNumber(c, ErrorNumber::kIllegalNameCharacter);
  for (char ch : name)
    if (!IsNameCharacter(ch)) ErrorByNumber(c, ErrorNumber::kIllegalNameCharacter);
}

void CheckUnitName(SymbolContext& c, std::string_view name) {
  for (char ch : name)
    if (ch == '\\' || ch == '/' || ch == ':') ErrorByNumber(c, ErrorNumber::kIllegalNameCharacter);
}

namespace {

// The 68000's register names as its assemblers read them.
const std::string_view kRegisterNames[] = {
    "d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "a0", "a1", "a2",
    "a3", "a4", "a5", "a6", "a7", "sp", "pc", "sr", "ccr", "usp",
};

// Labels kv writes in every kind of module.
const std::string_view kFixedLabels[] = {
    "_main", "_comment", "_library", kResultLabel, "__pascal_end_of_program",
    "__pascal_halt_stack",
};

// The prefixes of the labels that the statements make with NewLabel:
// prefix + "_" + at least four hexadecimal digits, a unit's name + "_" in
// front while a unit is compiled.
const std::string_view kGeneratedLabelPrefixes[] = {
    "if",           "end_else",  "while",     "end_while", "repeat",  "repeat_test",
    "repeat_end",   "for_begin", "for_exit",  "for_continue", "end_case", "next_case",
    "try_else",     "try_end",   "copy_var",  "string_move", "exit", "case_body",
    "case_skip",
};

bool AllOf(std::string_view s, int (*test)(int)) {
  if (s.empty()) return false;
  for (char ch : s)
    if (!test(static_cast<unsigned char>(ch))) return false;
  return true;
}
int IsDigit(int ch) { return ch >= '0' && ch <= '9'; }
int IsLowerHex(int ch) { return IsDigit(ch) || (ch >= 'a' && ch <= 'f'); }

// Whether the label (lower case) has one of the forms of kv's own labels.
bool IsCompilerLabel(const std::string& label) {
  for (std::string_view fixed : kFixedLabels)
    if (label == fixed) return true;
  // "_" + routine + "__entry": the exported entry of a library routine.
  if (label.size() > 8 && StartsWith(label, "_") && EndsWith(label, "__entry")) return true;
  // "__" + unit + "_main": the initialisation routine of a unit.
  if (label.size() > 7 && StartsWith(label, "__") && EndsWith(label, "_main")) return true;
  // unit + "_apv_" + number: a string literal (no unit name in a program).
  if (size_t p = label.rfind("_apv_"); p != std::string::npos && AllOf(label.substr(p + 5), IsDigit))
    return true;
  // unit + "_const_" + number + "_" + name: a typed constant of a routine.
  for (size_t p = label.find("_const_"); p != std::string::npos; p = label.find("_const_", p + 1)) {
    size_t digits = p + 7, end = digits;
    while (end < label.size() && IsDigit(label[end])) ++end;
    if (end > digits && end + 1 < label.size() && label[end] == '_') return true;
  }
  // [unit_]prefix_HHHH: a label of NewLabel.
  size_t u = label.rfind('_');
  if (u == std::string::npos || label.size() - u - 1 < 4 || !AllOf(label.substr(u + 1), IsLowerHex))
    return false;
  std::string stem = label.substr(0, u);
  for (std::string_view prefix : kGeneratedLabelPrefixes)
    if (stem == prefix ||
        (stem.size() > prefix.size() + 1 && EndsWith(stem, "_" + std::string(prefix))))
      return true;
  return false;
}

}  // namespace

std::string RoutineLabel(std::string_view name) {
  std::string label = "_" + LowerCase(name);
  if (name.find('.') != std::string_view::npos) label += '_';
  return label;
}

void CheckAssemblerName(SymbolContext& c, std::string_view name, NameUse use) {
  std::string lower = LowerCase(name);
  for (std::string_view reg : kRegisterNames)
    if (lower == reg) ErrorByText(c, "Name reserved for the assembler: " + std::string(name));
  if (use != NameUse::kData && use != NameUse::kRoutine) return;
  if (lower.find('#') != std::string::npos) ErrorByNumber(c, ErrorNumber::kIllegalNameCharacter);
  std::string label = use == NameUse::kRoutine ? "_" + lower : lower;
  bool collides = IsCompilerLabel(label);
  std::vector<std::string>& underscored = c.sym.underscoreDataLabels;
  if (use == NameUse::kData && StartsWith(label, "_"))
    collides = collides || FindProcedure(c, label.substr(1)) != nullptr;
  if (use == NameUse::kRoutine)
    collides = collides || std::find(underscored.begin(), underscored.end(), label) != underscored.end();
  if (collides) ErrorByText(c, "Name collides with a label of the compiler: " + std::string(name));
  if (use == NameUse::kData && StartsWith(label, "_")) underscored.push_back(label);
}

// Brackets inside quotes are characters of a literal, not brackets: an
// argument such as ')' or '(' must not open or close anything.
std::string NextListItem(SymbolContext& c, std::string& list) {
  TextScan scan(list);
  while (scan.Next()) {
    if (scan.Mismatched()) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
    if (scan.Char() == ',' && !scan.Quoted() && scan.Depth() == 0) break;
  }
  const size_t i = scan.Index();
  std::string item = list.substr(0, i);
  list.erase(0, i < list.size() ? i + 1 : i);
  return item;
}

SymbolEntry* FindProcedureNamed(SymbolContext& c, std::string_view name) {
  ProcedureList& list = c.sym.procedures;
  return Lookup(list, list.head.get(), name);
}

// The routines nested in the current one and in its enclosing routines:
// "CURRENT.NAME", then "PARENT.NAME" (a sibling of the current routine)
// and so on out to the module's level.
SymbolEntry* FindProcedure(SymbolContext& c, std::string_view name) {
  if (c.sym.inProcedure && c.sym.currentProcedure && !name.empty()) {
    std::string scope = c.sym.currentProcedure->name.str();
    while (!scope.empty()) {
      if (SymbolEntry* r = FindProcedureNamed(c, scope + "." + std::string(name))) return r;
      const size_t dot = scope.rfind('.');
      scope = dot == std::string::npos ? "" : scope.substr(0, dot);
    }
  }
  return FindProcedureNamed(c, name);
}

int ParameterBytes(const SymbolEntry& routine) {
  int total = 0;
  for (const MemberEntry* e = routine.params.head.get(); e; e = e->next.get())
    if (IsArgument(*e) && e->isConstant == 0) total += int(StorageSlot(e->size));
  return routine.level > 0 ? total + kStaticLinkBytes : total;
}

int LocalBytes(SymbolContext& c) { return LocalBytesOf(c.sym.currentProcedure, c.sym.locals); }

int LocalBytesOf(const SymbolEntry* routine, const MemberList& locals) {
  int parameters = 0;
  if (const SymbolEntry* p = routine) {
    for (const MemberEntry* e = p->params.head.get(); e; e = e->next.get())
      if (!e->name.empty()) ++parameters;
    if (p->level > 0) ++parameters;  // the static link follows them
  }
  int total = 0;
  for (const MemberEntry* e = locals.head.get(); e; e = e->next.get()) {
    if (parameters > 0) {
      --parameters;
      continue;
    }
    if (!e->name.empty() && e->isConstant == 0) total += int(StorageSlot(e->size));
  }
  return total;
}

}  // namespace kv
