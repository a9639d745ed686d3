// Procedure and function headers, export and synonym.
//
// A header opens a routine: InProcedure is set, CurrentProcedure names its
// SymbolEntry, and the LocalList holds its parameters, then a function's
// result variable (named after the function), to which the body's var and
// const sections add the locals.  Parameters are declared twice with the
// same text, into the routine's parameter list (kept for calls and unit
// files) and into the LocalList (for the body), so both lists get the same
// storage offsets: the first parameter lies highest, as the caller pushes
// the arguments in declaration order.  Each argument takes a slot of its
// size made even; a one-byte argument lies in its word slot's low-order
// byte, where the caller's word push (move.w value,-(a6)) puts it, so a6
// stays even through every call.
//
// A routine declared before (forward, or in a unit's interface) is found
// again by name; its parameters and result are copied into the LocalList
// and the new header's own list is not read.
//
// A header in the declaration part of an open routine declares a nested
// routine: the open routine's locals and header texts are set aside until
// the nested routine ends (CloseRoutine); its name is qualified by its
// parent's; its last parameter is the static link (AddStaticLink), through
// which it reaches the enclosing routines' frames.
#include "decl/routine.h"

#include "text/decl_text.h"
#include "decl/decl_context.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr size_t kStoredNameLimit = 40;
constexpr std::string_view kNestedRoutines = "Nested routines are not supported in library definitions";

// The routine's own name, without the names of the routines it is nested in.
std::string ShortName(const SymbolEntry& routine) {
  const size_t dot = routine.name.rfind('.');
  return dot == std::string::npos ? routine.name.str() : routine.name.substr(dot + 1);
}

// A nested routine's last parameter, which every call pushes after the
// arguments: the static link, so it lies at the top of the frame (see
// kStaticLinkName).
void AddStaticLink(DeclContext& c) {
  MemberEntry* link = NewMember(c.sym.locals);
  link->name = std::string(kStaticLinkName);
  link->typeCode = kPointer;
  link->size = kStaticLinkBytes;
  AddStorage(c.sym.locals);
}

// A header in the declaration part of the open routine: the open routine's
// scope and header texts wait until the nested routine ends (CloseRoutine).
void OpenNestedScope(DeclContext& c) {
  if (c.out.isLibraryDefinition) ErrorByText(c, kNestedRoutines);
  c.header.enclosing.push_back(
      {c.header.isFunction, c.header.functionName, c.header.returnInstruction, c.header.entryText});
  EnterNestedScope(c);
}

// The stored name of a new routine: upper case, except in a unit, where it
// keeps the case of the source (its initialisation routine "_..._main"
// excepted).  name is the header's name in lower case.
std::string StoredName(DeclContext& c, const std::string& name) {
  if (!c.out.compilingUnit || Pos("_main", name) > 0) return UpperCase(name);
  std::string s = Trim(c.reader.currentStatement);
  std::string rest = Trim(CopyFrom(s, PosOutsideQuotes(" ", s) + 1));
  if (int colon = Pos(":", rest); colon > 0) rest = Copy(rest, 1, colon);
  int open = PosOutsideQuotes("(", rest);
  rest = Trim(open > 0 ? Copy(rest, 1, open - 1) : Copy(rest, 1, Length(rest) - 1));
  // The statement as written is that of this header unless the header was
  // made by kv itself.
  return EqualsIgnoringCase(rest, name) ? rest : name;
}

void OpenRoutine(DeclContext& c, SymbolEntry& routine) {
  EnterRoutine(c, routine);
  c.header.entryText.clear();
  c.header.returnInstruction = "  rts";
}

// A routine known from an earlier header gets its body now.
void ReopenRoutine(DeclContext& c, SymbolEntry& routine) {
  OpenRoutine(c, routine);
  if (routine.defined == 1 && !c.out.compilingUnit)
    ErrorByNumber(c, ErrorNumber::kProcedureAlreadyDefined);
  for (const MemberEntry* p = routine.params.head.get(); p; p = p->next.get())
    if (!p->name.empty()) CopyMember(*p, c.sym.locals);
  // The copies keep their offsets (above a nested routine's static link);
  // the frame holds their slots.
  if (routine.level > 0) AddStaticLink(c);
  c.sym.locals.storageBytes = ParameterBytes(routine);
  if (routine.result) {
    MemberEntry* r = CopyMember(*routine.result, c.sym.locals);
    r->name = LowerCase(ShortName(routine));
    AddStorage(c.sym.locals);
    c.header.isFunction = true;
    c.header.functionName = ShortName(routine);
  }
}

// The groups «a, b: integer; var c: longint» of a new routine.
void DeclareParameters(DeclContext& c, SymbolEntry& routine, std::string params) {
  while (PosOutsideQuotes(":", params) > 0) {
    int colon = PosOutsideQuotes(":", params);
    std::string type = Trim(CopyFrom(params, colon + 1));
    if (int semi = PosOutsideQuotes(";", type); semi > 0) type = Trim(Copy(type, 1, semi - 1));
    std::string names = Trim(Copy(params, 1, colon - 1));
    int semi = PosOutsideQuotes(";", params);
    params = semi > 0 ? CopyFrom(params, semi + 1) : "";
    std::string prefix;
    if (StartsWith(names, "var ")) {
      names = Trim(CopyFrom(names, 5));
      prefix = "var ";
    } else if (StartsWith(names, "const ")) {  // passed by value all the same
      names = Trim(CopyFrom(names, 7));
    }
    names += ",";
    while (PosOutsideQuotes(",", names) > 0) {
      std::string name = Trim(NextListItem(c, names));
      names = Trim(names);
      CheckIdentifier(c, name);
      if (name.empty()) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
      CheckAssemblerName(c, name, NameUse::kFrame);
      std::string declaration = prefix + name + " : " + type + ";";
      DeclareItem(c, declaration, c.sym.locals, false, true);
      MemberEntry* local = c.sym.locals.tail;
      DeclareItem(c, declaration, routine.params, false, true);
      MemberEntry* param = routine.params.tail;
      param->location = kPascalStack;
      local->byReference = param->byReference = prefix.empty() ? 0 : 1;
      // A char or shortint argument is pushed as a word: its byte is the
      // word's low-order one, above the slot's first byte.
      if (param->byReference == 0 && param->size == 1) local->offset = param->offset = 1;
    }
  }
  params = Trim(params);
  if (params == "...") {
    if (!c.out.isLibraryDefinition)
      ErrorByText(c, "Whitespaces are only in librarydefinitions allowed");
    for (MemberList* list : {&c.sym.locals, &routine.params}) {
      MemberEntry* v = NewMember(*list);
      v->name = "...";
      v->typeCode = kVariadic;
      v->byReference = 1;
      v->size = 0xF000;
      v->offset = 0;
      v->data.clear();
      v->indexTemplate.clear();
    }
  } else if (!params.empty()) {
    ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);  // a parameter without a type
  }
}

// The result of a function: «: type» or «: type, register» after the
// parameter bracket.
void DeclareResult(DeclContext& c, SymbolEntry& routine, const std::string& afterParams) {
  int colon = PosOutsideQuotes(":", afterParams);
  if (colon == 0) ErrorByText(c, "Unknown datatype");
  std::string result = WithoutSemicolon(CopyFrom(afterParams, colon + 1));
  std::string type = result, reg = "d0";
  if (int comma = PosOutsideQuotes(",", result); comma > 0) {
    reg = Trim(CopyFrom(result, comma + 1));
    type = Copy(result, 1, comma - 1);
  }
  if (int open = Pos("(", type); open > 0) type = Copy(type, 1, open - 1);
  type = LowerCase(Trim(type));
  int slot = FindBuiltinType(c, type);
  if (slot < 0) ErrorByText(c, Naming("Unknown datatype", type), type);
  routine.resultType = c.types.builtins[size_t(slot)].typeCode;
  std::string declaration = LowerCase(ShortName(routine)) + " : " + type + ";";
  DeclareItem(c, declaration, c.sym.locals, false, true);
  MemberList single;
  DeclareItem(c, declaration, single, false, true);
  routine.result = std::move(single.head);
  routine.resultRegister = reg;
  c.header.isFunction = true;
  c.header.functionName = ShortName(routine);
}

}  // namespace

std::string ExportEntryLabel(std::string_view routineName) {
  return RoutineLabel(routineName) + "__entry";
}

std::string RoutineNameOf(std::string_view header) {
  std::string text = Trim(header);
  // After the keyword; «procedure ;» has no name, not the name PROCEDURE.
  size_t keyword = 0;
  while (keyword < text.size() && IsNameCharacter(text[keyword])) ++keyword;
  std::string rest = text.substr(keyword);
  int end = PosOutsideQuotes("(", rest);
  if (end == 0) end = PosOutsideQuotes(":", rest);
  if (end == 0) end = PosOutsideQuotes(";", rest);
  return Trim(end > 0 ? Copy(rest, 1, end - 1) : rest);
}

namespace {

// A header of the source (ownHeader false) or one that kv makes itself
// (the initialisation routine of a unit), whose name has the form of kv's
// own labels on purpose.
void Header(DeclContext& c, std::string_view statement, bool ownHeader) {
  // A header in the declaration part of a routine (open, its body not yet
  // begun) declares a routine nested in it.
  SymbolEntry* parent = nullptr;
  if (!ownHeader && c.sym.inProcedure && c.block.depth == 0 && c.sym.currentProcedure) {
    parent = c.sym.currentProcedure;
    OpenNestedScope(c);
  }
  ClearMembers(c.sym.locals, false);
  std::string text = Trim(statement);
  bool isFunction = BeginsWithWord("function", LowerCase(text));
  if (PosOutsideQuotes("(", text) == 0) {
    if (int colon = PosOutsideQuotes(":", text); colon > 0)
      Insert("()", text, colon);
    else
      text = WithoutSemicolon(text) + "();";
  }
  int open = PosOutsideQuotes("(", text);
  int close = ClosingBracket(text, open, OtherKind::kCloses);
  if (close == 0) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
  std::string afterParams = Trim(CopyFrom(text, close + 1));
  if (!isFunction && PosOutsideQuotes(":", afterParams) > 0)
    ErrorByText(c, "A procedure can't return a result");
  std::string name = RoutineNameOf(text);
  c.header.isFunction = false;

  // A nested routine's name holds its parent's: two routines may each have
  // a helper of the same name, and only the parent's scope finds it.
  const std::string qualified = parent ? parent->name + "." + StoredName(c, name) : "";
  // A unit file keeps 40 characters of a routine's name, and the linking of
  // the unit's code finds the body by it: a longer one would leave the
  // calls without their routine.
  if (c.out.compilingUnit && qualified.size() > kStoredNameLimit)
    ErrorByText(c, "Name of the nested routine too long for a unit: " + qualified);
  SymbolEntry* routine = parent ? FindProcedureNamed(c, qualified) : FindProcedure(c, name);
  if (routine) {
    ReopenRoutine(c, *routine);
  } else {
    NewProcedure(c);
    routine = c.sym.procedures.tail;
    OpenRoutine(c, *routine);
    CheckIdentifier(c, name);
    if (name.empty()) ErrorByNumber(c, ErrorNumber::kIllegalNameCharacter);
    if (!ownHeader) CheckAssemblerName(c, name, NameUse::kRoutine);
    routine->name = parent ? qualified : StoredName(c, name);
    routine->level = uint8_t(c.sym.enclosing.size());
    routine->defined = 0;
    DeclareParameters(c, *routine, Copy(text, open + 1, close - open - 1));
    if (routine->level > 0) AddStaticLink(c);
    if (isFunction) DeclareResult(c, *routine, afterParams);
  }

  // A nested routine is no routine of the unit's: no record names it.
  if (c.out.compilingUnit && routine->level == 0) {
    WriteProcedureRecord(c, *routine);
    if (c.dispatch.inInterface) LeaveRoutine(c);  // no body follows there
  }
}

}  // namespace

// procedure name;  procedure name(groups);  function name(groups): type;
// function name(groups): type, register;   (library definitions)
// No code: the body's begin writes the entry code.
void CompileHeader(DeclContext& c, std::string_view statement) { Header(c, statement, false); }

// procedure _unit_main();  declared by the unit's main begin.
void CompileUnitInitHeader(DeclContext& c) {
  Header(c, "procedure _" + c.out.moduleName + "_main();", true);
}

// export;   directly after a routine header of a library
// Writes the routine's lib_export_procedure lines, numbered like the
// routine's line in the library's include header: 0000, 0001, ... in
// source order.  An export anywhere else has no line in the include header
// and is an error.
//
// The library's code reads the results of the run-time library's routines
// (mod, long arithmetic, strings) and of its own functions in its own
// result variable, while the run-time library writes them to the variable
// registered with it, the calling program's.  So every export names an
// entry of its own, written after the body by the routine's exit code
// (WriteExportEntry), which registers the library's variable for the time
// of the call; a function's result comes back in the caller's variable and,
// for at most four bytes, in d0, where a program reads it.  The library's
// own calls keep using _NAME: its variable is registered then.
void CompileExport(DeclContext& c) {
  if (!IsRoutineHeader(Classify(c, c.dispatch.previousStatement)) || !c.sym.currentProcedure)
    ErrorByText(c, "\"export\" has to follow a procedure or function header");
  SymbolEntry& routine = *c.sym.currentProcedure;
  // A nested routine runs only with its enclosing routine's frame, which no
  // caller from outside has.
  if (routine.level > 0) ErrorByText(c, "A nested routine can't be exported");
  routine.exported = 1;
  const std::string label = ExportEntryLabel(routine.name).substr(1);
  LineList values;
  values.Add(c.out.sourceName);
  values.Add(HexText(uint32_t(c.header.exportCounter), 4, true));
  values.Add(label);
  ++c.header.exportCounter;
  // Trimmed: the first line's label (the export's equate) goes to column 1;
  // the table writes any instruction lines after it, indented.
  std::string lines =
      Trim(c.tables.templates.ExpandTemplate(kLibExportProcedure, c.tables.argNames3, values));
  if (!lines.empty()) WriteLine(c, lines);
}

// A routine without a body (a synonym, a forward header) leaves no locals
// behind: its parameters are names of no frame that runs, so the code
// after it (the main program's, say) must not find them.
namespace {
void LeaveBodilessRoutine(DeclContext& c) { CloseRoutine(c); }
}  // namespace

void CloseRoutine(DeclContext& c) {
  const bool nested = !c.sym.enclosing.empty();
  ClearMembers(c.sym.locals, false);
  LeaveRoutine(c);
  if (!nested) return;
  HeaderState::Texts& outer = c.header.enclosing.back();
  c.header.isFunction = outer.isFunction;
  c.header.functionName = std::move(outer.functionName);
  c.header.returnInstruction = std::move(outer.returnInstruction);
  c.header.entryText = std::move(outer.entryText);
  c.header.enclosing.pop_back();
}

// synonym 'call(args)';   after a routine header
// The routine gets no body: a call of it is compiled as a call of the
// synonym text.
void CompileSynonym(DeclContext& c, std::string_view statement) {
  std::string text = Trim(CopyFrom(statement, 9));
  if (EndsWith(text, ";")) text.pop_back();
  text = Trim(FoldStringConstant(c, Trim(text)));
  if (!c.sym.inProcedure || !c.sym.currentProcedure)
    ErrorByNumber(c, ErrorNumber::kNoProcedureDefined);
  std::string synonym;
  if (!DecodeLiteral(text, synonym))
    synonym = StartsWith(text, "'") && EndsWith(text, "'") && text.size() >= 2
                  ? text.substr(1, text.size() - 2)
                  : text;
  synonym = Trim(synonym);
  if (PosOutsideQuotes("(", synonym) == 0) synonym += "()";
  SymbolEntry& routine = *c.sym.currentProcedure;
  routine.synonym = synonym;
  routine.defined = 1;
  if (c.out.compilingUnit) WriteSynonymRecord(c, routine);
  LeaveBodilessRoutine(c);
}

void CompileForward(DeclContext& c) { LeaveBodilessRoutine(c); }

void MarkInterrupt(DeclContext& c) {
  c.header.entryText = "; Set SuperUser state\r\n  move.w sr,-(a7)\r\n  move.w #$2700,sr";
  c.header.returnInstruction = "; Set UserMode ( previous mode )\r\n  move.w (a7)+,sr\r\n  rte";
}

// The routine whose header was compiled last; after a second header of a
// forward routine that is the routine itself, not the list's last entry.
void MarkAssembler(DeclContext& c) {
  SymbolEntry* routine = c.sym.inProcedure && c.sym.currentProcedure ? c.sym.currentProcedure
                                                                     : c.sym.procedures.tail;
  if (routine) routine->assembler = 1;
}

}  // namespace kv
