// Unit import and unit code linking: see import.h.
//
// Invariants: an import leaves the importing compilation's module kind,
// interface flag and unit output as it found them; every read of a unit
// file is bounded (unitfile.h), so a damaged file ends the run with its
// name and never yields records made of stray bytes; a member record
// belongs to the GlobalList or TypeList only at the top level of the file,
// never as a parameter of a routine.
#include "units/import.h"

#include <set>

#include "units/unit_context.h"
#include "source/preprocessor.h"
#include "source/text.h"

namespace kv {
namespace {

constexpr size_t kNameLimit = 40;       // a stored name, text[40]
constexpr size_t kUnitNameLimit = 12;   // a UnitTable name
constexpr size_t kLineLimit = 65535;    // a code line of a unit file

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
  std::string name = prefix.empty() ? read.name : Cut(prefix + read.name, kNameLimit);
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
  UnitText line = ReadText(c, kLineLimit);
  int order = 1;
  while (line.endedByLine) {
    line = ReadText(c, kLineLimit);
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
  std::string name = WithoutPrefix(read.name);
  run.lastRoutine = name;
  c.imports.procedureSeen = true;
  if (run.library) c.dispatch.inInterface = true;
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

// A synonym record: the routine's fields take the record's, its lists and
// its name stay.
void ApplySynonymRecord(UnitContext& c, const ImportRun& run) {
  SymbolEntry read;
  ReadSymbolImage(c, read);
  std::string name = WithoutPrefix(read.name);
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
  UnitText t = ReadText(c, kLineLimit);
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

void Import(UnitContext& c, UnitTableEntry& entry) {
  entry.imported = true;
  entry.isUnit = !ImportUnit(c, entry);
  if (!entry.isUnit) RecordImportedLibrary(c, entry.name);
  c.imports.finished.push_back(size_t(&entry - c.imports.table.data()));
}

}  // namespace

void CompileUses(UnitContext& c, std::string_view statement) {
  if (c.dispatch.usesWindow <= 0)
    ErrorByText(c, "USES only after \"program\", \"unit\", \"interface\", \"implementation\"");
  UseUnits(c, CopyFrom(statement, 6));
}

// A name seen first is entered in the table; a unit with a newer source
// (or a source and no unit file) is compiled first, any other imported.
// Both files missing: the import says the unit is not found.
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
    if (FindUnit(c, name)) continue;
    if (c.imports.table.size() >= kUnitTableSize)
      ErrorByText(c, "Too many units ( at most " + std::to_string(kUnitTableSize) +
                         " in one compilation )");
    c.imports.table.push_back(UnitTableEntry{Cut(name, kUnitNameLimit), "", false, false, false, {}});
    UnitTableEntry& entry = c.imports.table.back();
    std::string source = c.tables.includePaths.FindFile(0, entry.name + ".PAS");
    std::string unit = c.tables.includePaths.FindFile(0, entry.name + ".KVU");
    if (!source.empty() && (unit.empty() || IsNewer(source, unit)) && c.imports.compileFirst &&
        c.imports.compiledFirst.insert(source).second) {
      entry.pending = true;
      c.imports.compileFirst(source);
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
  c.dispatch.inInterface = false;
  SetCompilingUnit(c, false);

  std::string path = c.tables.includePaths.FindFile(0, name + ".KVU");
  if (path.empty()) ErrorByText(c, "Unit \"" + name + "\" not found");
  if (!OpenUnitFile(c, path, name)) ErrorByText(c, "\"" + name + "\" is no unit or librarydefinition");
  entry.path = path;
  entry.bodies.clear();
  ReadByte(c);  // the target model: a unit serves every target
  ImportRun run{entry, false, {}};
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
        c.dispatch.inInterface = interface;
        c.imports.procedureSeen = seen;
        break;
      }
      case RecordKind::kBodyStart:
        entry.bodies.push_back(
            UnitBody{c.unitFiles.readers.back().position, "_" + LowerCase(run.lastRoutine)});
        SkipThroughBodyEnd(c);
        break;
      case RecordKind::kDirective: more = ImportDirectives(c); break;
      case RecordKind::kEndOfFile: more = false; break;
    }
  }

  ClearImportProgress(c);
  CloseUnitFile(c);
  SetCompilingUnit(c, savedCompilingUnit);
  c.dispatch.inInterface = savedInterface;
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

std::string RewriteLibraryCall(UnitContext& c, const std::string& line) {
  std::string t = Trim(line);
  if (!StartsWith(t, "jsr")) return line;
  if (int semi = Pos(";", t); semi > 0) t = Copy(t, 1, semi - 1);
  t = Trim(CopyFrom(Trim(t), 4));
  std::string library, routine;
  if (int open = PosOutsideQuotes("[", t); open > 0) {
    std::string rest = CopyFrom(t, open + 1);
    int close = PosOutsideQuotes("]", rest);
    library = Copy(t, 1, open - 1);
    routine = close > 0 ? Copy(rest, 1, close - 1) : rest;
  } else if (int colons = Pos("::", t); colons > 0) {
    library = Copy(t, 1, colons - 1);
    routine = CopyFrom(t, colons + 2);
  } else {
    return line;  // a jump to a label of the program or the unit
  }
  return LibraryCallText(c, library, routine);
}

namespace {

// The labels a code line reaches: the operand of a branch, a jump or an
// address load that names a routine label ("bsr _helper", "lea
// _table(PC),a0").
void CollectLabels(const std::string& line, std::set<std::string>& labels) {
  std::string t = Trim(line);
  size_t blank = t.find_first_of(" \t");
  if (blank == std::string::npos) return;
  std::string mnemonic = LowerCase(t.substr(0, blank));
  static const char* const kReaching[] = {"bsr", "jsr", "bra", "jmp", "lea", "pea"};
  bool reaching = false;
  for (const char* m : kReaching)
    if (StartsWith(mnemonic, m)) reaching = true;
  if (!reaching) return;
  std::string operand = Trim(t.substr(blank));
  size_t end = operand.find_first_of(" \t,(;");
  operand = operand.substr(0, end);
  if (!operand.empty() && operand[0] == '_') labels.insert(LowerCase(operand));
}

}  // namespace

// The needed labels start with the routines the program calls (used 1:
// the calls and the initialisation routines); every copied body adds the
// labels it reaches, until no body of any unit is needed that has not
// been copied.  A body is copied once, in the order of the units and of
// their files.
void LinkUnitCode(UnitContext& c) {
  std::set<std::string> needed;
  for (const SymbolEntry* p = c.sym.procedures.head.get(); p; p = p->next.get())
    if (!p->name.empty() && p->used == 1) needed.insert("_" + LowerCase(p->name));
  std::set<std::pair<size_t, size_t>> copied;  // (table entry, body)
  std::vector<bool> boxed(c.imports.table.size(), false);
  for (bool more = true; more;) {
    more = false;
    for (size_t u = 0; u < c.imports.table.size(); ++u) {
      UnitTableEntry& unit = c.imports.table[u];
      if (!unit.isUnit || !unit.imported) continue;
      bool opened = false;
      for (size_t b = 0; b < unit.bodies.size(); ++b) {
        const UnitBody& body = unit.bodies[b];
        if (!needed.count(body.label) || copied.count({u, b})) continue;
        if (!boxed[u]) {
          WriteCommentBox(c, " UNIT " + unit.name);
          boxed[u] = true;
        }
        if (!opened) {
          if (!OpenUnitFile(c, unit.path, unit.name))
            ErrorByText(c, "\"" + unit.name + "\" is no unit or librarydefinition");
          opened = true;
        }
        c.unitFiles.readers.back().position = body.offset;
        for (UnitText line = ReadText(c, kLineLimit); line.endedByLine; line = ReadText(c, kLineLimit)) {
          CollectLabels(line.text, needed);
          WriteLine(c, RewriteLibraryCall(c, line.text));
        }
        WriteLine(c, "");
        copied.insert({u, b});
        more = true;
      }
      if (opened) CloseUnitFile(c);
    }
  }
}

}  // namespace kv
