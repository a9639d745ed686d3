// Unit import: see import.h (the linking of unit code: link.cpp).
//
// Invariants: an import leaves the importing compilation's module kind,
// interface flag and unit output as it found them; every read of a unit
// file is bounded (unitfile.h), so a damaged file ends the run with its
// name and never yields records made of stray bytes; a member record
// belongs to the GlobalList or TypeList only at the top level of the file,
// never as a parameter of a routine.
#include "units/import.h"

#include <cctype>
#include <set>

#include "units/unit_context.h"
#include "source/preprocessor.h"
#include "text/text.h"
#include "platform/textfile.h"

namespace kv {
namespace {

constexpr size_t kNameLimit = 40;       // a stored name, text[40]
constexpr size_t kUnitNameLimit = 12;   // a UnitTable name

// Every import of a compilation may be open at once (each unit imported
// inside the one that uses it), beside the unit file being written.
static_assert(kOpenUnitFileLimit > kUnitTableSize);

void ShowImportProgress(UnitContext& c, const std::string& name) {
  c.console.GotoXY(1, 24);
  c.console.SetTextColour(14);
  c.console.Write("Preparing compiler, please wait, import unit " + name + "       ");
  c.console.SetTextColour(7);
}

void ClearImportProgress(UnitContext& c) {
  c.console.GotoXY(1, 24);
  c.console.ClearToLineEnd();
}

std::string Cut(std::string s, size_t limit) {
  if (s.size() > limit) s.resize(limit);
  return s;
}

// A stored routine name without a library prefix ("gfx::box" -> "box").
std::string WithoutPrefix(const std::string& name) {
  size_t colon = name.find(':');
  if (colon == std::string::npos) return name;
  size_t rest = name.find_first_not_of(':', colon);
  return rest == std::string::npos ? std::string() : name.substr(rest);
}

// One member record's image and, as its links say, its field chain, each
// field followed by its own chain: the order the writer uses.
void ReadMemberWithFields(UnitContext& c, MemberEntry& into);

void ReadFieldChain(UnitContext& c, MemberEntry& owner) {
  ClearMembers(owner.fields, true);
  for (;;) {
    ReadMemberTag(c);
    MemberEntry read;
    MemberLinks links = ReadMemberImage(c, read);
    if (read.name.empty()) return;
    MemberEntry* field = NewMember(owner.fields);
    CopyMemberContents(read, *field);
    if (links.fields) ReadFieldChain(c, *field);
    if (!links.next) return;
  }
}

void ReadMemberWithFields(UnitContext& c, MemberEntry& into) {
  MemberLinks links = ReadMemberImage(c, into);
  if (links.fields && !into.name.empty()) ReadFieldChain(c, into);
}

// A member record after its tag: stored at the tail of list unless the
// list has an entry of the name.
void ImportMember(UnitContext& c, MemberList& list, const std::string& prefix) {
  MemberEntry read;
  ReadMemberWithFields(c, read);
  if (read.name.empty()) return;
  std::string name = prefix.empty() ? read.name.str() : Cut(prefix + read.name, kNameLimit);
  if (FindByName(list, name)) return;
  MemberEntry* stored = NewMember(list);
  CopyMemberContents(read, *stored);
  stored->name = name;
}

// The member records after a procedure record (its parameters, each with
// its field chain), through its 0x96: each handed to `take`.
template <class Take>
void ReadProcedureMembers(UnitContext& c, Take&& take) {
  for (;;) {
    RecordKind kind = ReadTag(c);
    if (kind == RecordKind::kProcedureEnd) return;
    if (kind != RecordKind::kMember && kind != RecordKind::kTypeMember)
      DamagedUnitFile(c, "a routine's header ends without its end byte");
    MemberEntry member;
    ReadMemberWithFields(c, member);
    take(member);
  }
}

// The member records after a procedure record, read and dropped.
void SkipProcedureMembers(UnitContext& c) {
  ReadProcedureMembers(c, [](const MemberEntry&) {});
}

MemberEntry* FindParameter(SymbolEntry& routine, std::string_view name) {
  for (MemberEntry* p = routine.params.head.get(); p; p = p->next.get())
    if (!p->name.empty() && EqualsIgnoringCase(p->name, name)) return p;
  return nullptr;
}

// The body of a library definition's routine: after its label line, one
// binding per line, "REGISTER := PARAMETER;".  "%%all" binds every
// parameter, in order, to the register (the Pascal stack "-(a6)" in the
// library definitions kv writes for its libraries).
void ReadBindings(UnitContext& c, SymbolEntry& routine) {
  SkipBodyStart(c);
  UnitText line = ReadText(c, kUnitLineLimit);
  int order = 1;
  while (line.endedByLine) {
    line = ReadText(c, kUnitLineLimit);
    std::string text = Trim(line.text);
    if (text.empty()) continue;
    int assign = PosOutsideQuotes(":=", text);
    if (assign == 0) {
      WarningByNumber(c, WarningNumber::kRelocationIgnored);
      continue;
    }
    std::string reg = Trim(Copy(text, 1, assign - 1));
    if (!IsRegister(c, reg)) ErrorByText(c, "No register defined");
    std::string param = Trim(CopyFrom(text, assign + 2));
    if (!param.empty() && param.back() == ';') param.pop_back();
    param = Trim(param);
    auto bind = [&](MemberEntry& p) {
      p.location = Cut(reg, 5);
      p.argumentOrder = uint16_t(order++);
    };
    if (param == "%%all") {
      for (MemberEntry* p = routine.params.head.get(); p; p = p->next.get())
        if (!p->name.empty()) bind(*p);
      continue;
    }
    MemberEntry* p = FindParameter(routine, param);
    if (!p) ErrorByText(c, "Unknown parametervariable");
    bind(*p);
  }
}

struct ImportRun {
  UnitTableEntry& entry;
  bool library = false;
  std::string lastRoutine;  // the routine of the last procedure record
  std::set<std::string> exported;  // routines of the interface part, lower case
};

// A procedure record: a routine of the interface, the unit's
// initialisation routine or any routine of a library definition becomes a
// routine of the compilation; a routine known already, or private to the
// unit's implementation part, is passed with its members.
void ImportProcedure(UnitContext& c, ImportRun& run) {
  SymbolEntry read;
  SymbolLinks links = ReadSymbolImage(c, read);
  std::unique_ptr<MemberEntry> result;
  if (links.result) {
    ReadMemberTag(c);
    result = std::make_unique<MemberEntry>();
    ReadMemberWithFields(c, *result);
  }
  std::string name = WithoutPrefix(read.name.str());
  run.lastRoutine = name;
  c.imports.procedureSeen = true;
  if (run.library) SetInInterface(c, true);
  if (c.dispatch.inInterface) run.exported.insert(LowerCase(name));
  std::string stored = run.library ? Cut(CurrentUnitName(c) + "::" + name, kNameLimit) : name;
  bool isInit = EqualsIgnoringCase(name, "_" + CurrentUnitName(c) + "_main");
  if (FindProcedure(c, stored) || (!c.dispatch.inInterface && !isInit)) {
    SkipProcedureMembers(c);
    return;
  }
  NewProcedure(c);
  SymbolEntry& routine = *c.sym.procedures.tail;
  routine.name = stored;
  routine.synonym = read.synonym;
  routine.resultType = read.resultType;
  routine.resultRegister = read.resultRegister;
  routine.assembler = read.assembler;
  routine.used = 0;
  routine.defined = 1;
  routine.result = std::move(result);
  ClearMembers(routine.params, false);
  ReadProcedureMembers(c, [&routine](const MemberEntry& param) {
    if (!param.name.empty()) CopyMemberContents(param, *NewMember(routine.params));
  });
  // A library definition's routine has its bindings in the body that
  // follows its header.
  UnitReader& file = c.unitFiles.readers.back();
  if (run.library && file.position < file.bytes.size() &&
      uint8_t(file.bytes[file.position]) == kTagProcedure)
    ReadBindings(c, routine);
}

// A body start: where the body's lines are, and whether its routine is
// private to the unit (not in its interface, not its initialisation
// routine).
void RecordBody(UnitContext& c, ImportRun& run) {
  const std::string routine = LowerCase(run.lastRoutine);
  run.entry.bodies.push_back(UnitBody{c.unitFiles.readers.back().position, RoutineLabel(routine)});
  if (!run.exported.count(routine) && !EqualsIgnoringCase(routine, "_" + CurrentUnitName(c) + "_main"))
    run.entry.privateLabels.insert(RoutineLabel(routine));
  SkipThroughBodyEnd(c);
}

// A synonym record: the routine's fields take the record's, its lists and
// its name stay.
void ApplySynonymRecord(UnitContext& c, const ImportRun& run) {
  SymbolEntry read;
  ReadSymbolImage(c, read);
  std::string name = WithoutPrefix(read.name.str());
  if (run.library) name = Cut(CurrentUnitName(c) + "::" + name, kNameLimit);
  SymbolEntry* routine = FindProcedure(c, name);
  if (!routine) return;
  routine->synonym = read.synonym;
  routine->resultType = read.resultType;
  routine->resultRegister = read.resultRegister;
  routine->defined = read.defined;
  routine->assembler = read.assembler;
}

void ImportDirective(UnitContext& c) {
  UnitText t = ReadText(c, kUnitLineLimit);
  Directive(c, CopyFrom(t.text, 2));
}

// A directive record, then, while the recorded directives leave the
// preprocessor's condition false, every record up to the next directive
// passed unread.  False when the file ended there.
bool ImportDirectives(UnitContext& c) {
  ImportDirective(c);
  while (!c.pre.active) {
    RecordKind kind = ReadTag(c);
    if (kind == RecordKind::kEndOfFile) return false;
    if (kind == RecordKind::kDirective)
      ImportDirective(c);
    else
      SkipRecord(c, kind);
  }
  return true;
}

UnitTableEntry* FindUnit(UnitContext& c, std::string_view name) {
  for (UnitTableEntry& e : c.imports.table)
    if (EqualsIgnoringCase(e.name, name)) return &e;
  return nullptr;
}

// A unit's files along the UNIT search path.
struct UnitLocation {
  std::string source;  // the first source found, or ""
  std::string unit;    // the source's own unit file, else the first found; "" for none
};

// Whether the source at path (a DOS name) is a library: its first word
// after comments is "library".  Such a source is compiled on its own into
// a library definition; the unit of its name is that definition, so the
// search for a unit's source passes over it.
bool IsLibrarySource(const std::string& path) {
  std::string text;
  try {
    text = platform::ReadWholeFile(path);
  } catch (const platform::IoError&) {
    return false;
  }
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else if (text[i] == '{') {
      size_t end = text.find('}', i);
      i = end == std::string::npos ? text.size() : end + 1;
    } else if (text.compare(i, 2, "(*") == 0) {
      size_t end = text.find("*)", i + 2);
      i = end == std::string::npos ? text.size() : end + 2;
    } else if (text.compare(i, 2, "//") == 0) {
      size_t end = text.find('\n', i);
      i = end == std::string::npos ? text.size() : end + 1;
    } else {
      break;
    }
  }
  size_t end = i;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
    ++end;
  return EqualsIgnoringCase(std::string_view(text).substr(i, end - i), "library");
}

UnitLocation LocateUnit(UnitContext& c, const std::string& name) {
  UnitLocation at;
  at.source = c.tables.includePaths.FindFile(
      0, name + ".PAS", [](const std::string& path) { return !IsLibrarySource(path); });
  if (at.source.empty()) {
    at.unit = c.tables.includePaths.FindFile(0, name + ".KVU");
  } else if (std::string own = UnitFileBeside(at.source, name); FileExists(own)) {
    at.unit = own;
  }
  return at;
}

// The unit file cannot serve for the source: it is missing, the source
// may be newer, or it is no unit file of this version (another version of
// kv wrote it).
bool NeedsCompiling(const UnitContext& c, const UnitLocation& at) {
  return at.unit.empty() || MayBeNewer(at.source, at.unit) || ReadUnitFileVersion(at.unit) != kUnitVersion ||
         StoredTargetModel(at.unit) != c.tables.targetModel;
}

[[noreturn]] void CircleError(UnitContext& c, std::vector<std::string> chain, const std::string& name) {
  std::string text = "Units use each other: ";
  chain.push_back(name);
  for (size_t i = 0; i < chain.size(); ++i) text += (i ? " \u2192 " : "") + chain[i];
  ErrorByText(c, text);
}

// The units whose imports are under way, outermost first, from the one
// named name on (empty when none is).
std::vector<std::string> ImportsFrom(UnitContext& c, std::string_view name) {
  std::vector<std::string> chain;
  for (const UnitReader& r : c.unitFiles.readers)
    if (!chain.empty() || EqualsIgnoringCase(r.unitName, name)) chain.push_back(r.unitName);
  return chain;
}

bool ImportFinished(UnitContext& c, const UnitTableEntry& entry) {
  for (size_t index : c.imports.finished)
    if (&c.imports.table[index] == &entry) return true;
  return false;
}

bool IsSourceFile(const std::string& pending, const std::string& source) {
  std::string name = WithoutExtension(pending) == pending ? pending + ".PAS" : pending;
  return platform::SameFile(platform::HostPath(name), platform::HostPath(source));
}

// A unit whose source is being compiled, or waits for the file being
// compiled, is used again by what that compilation uses: a circle.  The
// chain runs from that unit through the waiting compilations and the
// imports under way.  A source that waits unbegun is no circle.
void CheckCompileCircle(UnitContext& c, const std::string& name, const std::string& source) {
  std::vector<std::string> chain;
  for (const PendingSource& p : c.hooks.pendingSources(c)) {
    if (!p.started) continue;
    if (chain.empty() && !IsSourceFile(p.name, source)) continue;
    chain.push_back(BaseName(p.name));
  }
  if (chain.empty()) return;
  for (const UnitReader& r : c.unitFiles.readers) chain.push_back(r.unitName);
  CircleError(c, chain, name);
}

// A source is handed to the driver once in a run, or again while it waits
// unbegun below (the driver then moves it up).
bool HandOver(UnitContext& c, const std::string& source) {
  bool waiting = false;
  for (const PendingSource& p : c.hooks.pendingSources(c))
    if (!p.started && p.name == source) waiting = true;
  if (!c.importRun.compiledFirst.insert(source).second && !waiting) return false;
  c.hooks.compileFirst(c, source);
  return true;
}

// The unit file of an import, or the end of the run: it is missing, or no
// unit file (the message names the version of a file another kv wrote).
void OpenForImport(UnitContext& c, const std::string& name, const std::string& path) {
  if (path.empty()) ErrorByText(c, "Unit \"" + name + "\" not found");
  if (OpenUnitFile(c, path, name)) return;
  std::string version = ReadUnitFileVersion(path);
  ErrorByText(c, "\"" + name + "\" is no unit or librarydefinition" +
                     (version.empty() ? "" : " ( version " + version + ", kv reads " +
                                                 std::string(kUnitVersion) + " )"));
}

void Import(UnitContext& c, UnitTableEntry& entry) {
  entry.imported = true;
  entry.isUnit = !ImportUnit(c, entry);
  if (!entry.isUnit) RecordImportedLibrary(c, entry.name);
  c.imports.finished.push_back(size_t(&entry - c.imports.table.data()));
}

}  // namespace

std::vector<UnitTableEntry> EmptyUnitTable() {
  std::vector<UnitTableEntry> table;
  table.reserve(kUnitTableSize);
  return table;
}

void CompileUses(UnitContext& c, std::string_view statement) {
  if (c.dispatch.usesWindow <= 0)
    ErrorByText(c, "USES only after \"program\", \"unit\", \"interface\", \"implementation\"");
  UseUnits(c, CopyFrom(statement, 6));
}

// A name seen first is entered in the table; a unit whose unit file cannot
// serve for its source is compiled first, any other imported.  Both files
// missing: the import says the unit is not found.  A name whose import is
// under way (the unit files use each other) is a circle.
void UseUnits(UnitContext& c, std::string_view text) {
  std::string names(text);
  if (!names.empty() && names.back() == ';') names.pop_back();
  names = Trim(names) + ",";
  while (Pos(",", names) > 0) {
    int comma = Pos(",", names);
    std::string name = Trim(Copy(names, 1, comma - 1));
    names = CopyFrom(names, comma + 1);
    if (name.empty()) ErrorByText(c, "Unit name expected in \"uses\"");
    // A unit's name is a file name along the search path: a plain name,
    // never a path that leads out of the unit directories.
    CheckUnitName(c, name);
    if (c.out.compilingUnit) WriteUsedUnitRecord(c, name);
    // A unit named again is imported already, or compiled first.
    if (UnitTableEntry* known = FindUnit(c, name)) {
      if (known->imported && !ImportFinished(c, *known)) CircleError(c, ImportsFrom(c, name), name);
      continue;
    }
    if (c.imports.table.size() >= kUnitTableSize)
      ErrorByText(c, "Too many units ( at most " + std::to_string(kUnitTableSize) +
                         " in one compilation )");
    c.imports.table.push_back(UnitTableEntry{Cut(name, kUnitNameLimit), "", false, false, false, {}, {}});
    UnitTableEntry& entry = c.imports.table.back();
    UnitLocation at = LocateUnit(c, entry.name);
    if (!at.source.empty()) CheckCompileCircle(c, entry.name, at.source);
    if (!at.source.empty() && NeedsCompiling(c, at) && HandOver(c, at.source)) {
      entry.pending = true;
      continue;
    }
    Import(c, entry);
  }
}

bool ImportUnit(UnitContext& c, UnitTableEntry& entry) {
  const std::string& name = entry.name;
  ShowImportProgress(c, name);
  const bool savedInterface = c.dispatch.inInterface;
  const bool savedCompilingUnit = c.out.compilingUnit;
  SetInInterface(c, false);
  SetCompilingUnit(c, false);

  std::string path = LocateUnit(c, name).unit;
  OpenForImport(c, name, path);
  entry.path = path;
  entry.bodies.clear();
  entry.privateLabels.clear();
  ReadByte(c);  // the target model: UseUnits compiles a unit of another target again
  ImportRun run{entry, false, {}, {}};
  run.library = ReadByte(c) == 1;
  if (run.library) c.imports.procedureSeen = false;

  for (bool more = true; more;) {
    switch (ReadTag(c)) {
      case RecordKind::kMark:
      case RecordKind::kProcedureEnd: break;
      case RecordKind::kProcedure: ImportProcedure(c, run); break;
      case RecordKind::kMember:
        ImportMember(c, c.sym.globals, run.library ? CurrentUnitName(c) + "::" : "");
        break;
      case RecordKind::kTypeMember: ImportMember(c, c.sym.types, ""); break;
      case RecordKind::kSynonym: ApplySynonymRecord(c, run); break;
      case RecordKind::kUsedUnit: {
        std::string used = ReadUsedUnitName(c);
        const bool interface = c.dispatch.inInterface;
        const bool seen = c.imports.procedureSeen;
        UseUnits(c, used + ";");
        ShowImportProgress(c, name);
        ActivatePreprocessor(c);
        SetInInterface(c, interface);
        c.imports.procedureSeen = seen;
        break;
      }
      case RecordKind::kBodyStart: RecordBody(c, run); break;
      case RecordKind::kDirective: more = ImportDirectives(c); break;
      case RecordKind::kEndOfFile: more = false; break;
    }
  }

  ClearImportProgress(c);
  CloseUnitFile(c);
  SetCompilingUnit(c, savedCompilingUnit);
  SetInInterface(c, savedInterface);
  return run.library;
}

void CallUnitInitRoutines(UnitContext& c) {
  for (size_t index : c.imports.finished) {
    const UnitTableEntry& unit = c.imports.table[index];
    if (!unit.isUnit) continue;
    std::string init = "_" + unit.name + "_main";
    if (SymbolEntry* routine = FindProcedure(c, init)) {
      // A unit's code lies after the whole program's: jsr reaches it at any distance.
      WriteLine(c, "  jsr _" + LowerCase(init) + "     ; Calling of the \"unit-init-routine\"");
      routine->used = 1;
    }
  }
}

}  // namespace kv
