// Module headers and the output prologue: see header.h.
//
// The first statement decides the module kind:
//   program 'Title';    -> Title.asm: source information, program_header
//   library name;       -> name.asm: source information, xdef _library,
//                          library_header;
//                          name.H (include header), name.PAS (a library
//                          definition of its exported routines)
//   unit 'name'; interface          -> a unit file name.KVU
//   unit 'name'; librarydefinition  -> a unit file describing a library
// Anything else is a program with the default title.  The statements read
// here are only classified; the source is rewound for the driver.
//
// The read-through (the first statements, or a library's whole source)
// must not leak into the compilation that follows.  It starts from the
// state the real pass starts from and evaluates the directives in the same
// order, so it sees the same sections (the include header then lists the
// routines the assembly exports); afterwards every state it may have
// changed is put back as it was (BeginReadAhead and EndReadAhead of the
// reader).  While it reads, nothing is reported: the real pass reports
// what it meets.
#include "module/header.h"

#include <filesystem>
#include <vector>

#include "decl/routine.h"
#include "module/block.h"
#include "module/module_context.h"
#include "text/text.h"

namespace kv {
namespace {

// A library's side files, named after its base name.
std::string IncludeHeaderName(const ModuleContext& c) {
  return c.tables.fargoDir + "ASM\\INCLUDE\\" + c.out.sourceName + ".H";
}
std::string LibraryDefinitionName(const ModuleContext& c) {
  return c.tables.compilerDir + "UNITS\\" + c.out.sourceName + ".PAS";
}


// asm ... end;  read as the real pass reads it: line by line as written,
// brackets and ";" being assembler syntax there, up to the line that
// closes the section; Pascal after its «end;» is read on.
void SkipAsmSection(ModuleContext& c) {
  SetTerminator(c, '\r');
  for (std::string line = ReadStatement(c); !line.empty(); line = ReadStatement(c)) {
    AsmLine a = SplitAsmLine(line);
    if (!a.closes && !a.endDot) continue;
    if (!a.rest.empty()) InjectText(c, a.rest);
    break;
  }
  SetTerminator(c, ';');
}

void PutLine(platform::OutFile& f, std::string_view line) {
  std::string l(line);
  l += "\r\n";
  f.Write(l);
}

// The credit line that names the library's source, where kv-run finds it
// to link the library; a name with a control character (a line break
// would put text of its own into the definition) is left out.
std::string SourceCreditLine(const std::string& hostPath) {
  std::error_code ec;
  std::string path = hostPath.empty() ? "" : std::filesystem::absolute(hostPath, ec).lexically_normal().string();
  bool plain = !ec && !path.empty();
  for (char ch : path)
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) plain = false;
  if (!plain) return "// Written by kv, the Kestrovanta compiler for POSIX systems.";
  return "// Written by kv from the library source: " + path;
}

void WriteLibraryDefinitionHead(platform::OutFile& f, const std::string& base, const std::string& source) {
  PutLine(f, "//        Kestrovanta librarydefinition");
  PutLine(f, "// " + Repeat("─", 44));
  PutLine(f, "// generated with Kestrovanta V" + std::string(kVersion));
  PutLine(f, "// Kestrovanta is the best Fargo crosscompiler!");
  PutLine(f, "// The routines below are those the library exports;");
  PutLine(f, "// a program that uses this unit calls them by name.");
  PutLine(f, SourceCreditLine(source));
  PutLine(f, "");
  PutLine(f, "unit '" + base + "';");
  PutLine(f, "");
  PutLine(f, "librarydefinition");
  PutLine(f, "");
}

// A library: its include header lists every exported routine (an "export"
// directly after a routine header), numbered from 0000; its library
// definition gets the routine's header with a body.  The routine counter
// ends as the number of exports plus one.
void LibraryHeader(ModuleContext& c) {
  const std::string& base = c.out.sourceName;
  // The library's name string is its one label every target wants
  // exported: kv writes the export itself, whatever the table holds.  The
  // target's library frame follows (what the shell or kernel wants
  // besides: its headers, its calculator flag, its header macro).
  WriteLine(c, "  xdef _library");
  LineList name;
  name.Add(base);
  WriteLine(c, c.tables.templates.ExpandTemplate(kLibraryHeader, c.tables.argNames1, name));
  platform::OutFile include, definition;
  CreateOutputFile(c, include, IncludeHeaderName(c));
  CreateOutputFile(c, definition, LibraryDefinitionName(c));
  c.module.commentLine = "_library dc.b \"" + base + "\"";
  WriteSourceInfo(include);
  WriteLibraryDefinitionHead(definition, base, c.out.openedName);

  StatementKind previous = StatementKind::kLibrary;
  for (std::string s = ReadStatement(c); !s.empty(); s = ReadStatement(c)) {
    StatementKind kind = Dispatch(c, s, false);
    if (kind == StatementKind::kAsm) SkipAsmSection(c);
    if (kind == StatementKind::kExport && IsRoutineHeader(previous)) {
      const std::string& header = c.dispatch.previousStatement;
      definition.Write(header + "\r\nbegin\r\n-(a6) := %%all;\r\nend;\r\n\r\n");
      LineList values;
      values.Add(base);
      values.Add(HexText(uint32_t(c.module.routineCounter - 1), 4, true));
      values.Add(RoutineNameOf(header));
      values.Add(base);
      std::string line = c.tables.templates.ExpandTemplate(kLibDefLine, c.tables.argNames4, values);
      // Without the template's indentation: the equate's label belongs in
      // column 1.
      if (!Trim(line).empty()) PutLine(include, Trim(line));
      ++c.module.routineCounter;
    }
    previous = kind;
  }
  include.Close();
  definition.Write("\r\nend.\r\n");
  definition.Close();
}

}  // namespace

// The module kind is known before any file is created, so that every
// output of the kind is checked (CheckOutputFiles) before the first is
// written; a unit has no assembly or holding file at all.
void ModuleHeader(ModuleContext& c) {
  UseBaseName(c);
  ReadAhead saved = BeginReadAhead(c);
  StatementKind kind = Dispatch(c, ReadStatement(c), false);
  c.module.routineCounter = 1;
  c.module.isLibrary = kind == StatementKind::kLibrary;

  if (kind == StatementKind::kUnit) {
    // unit 'mylib';  ->  mylib
    std::string name = CopyFrom(c.dispatch.lastStatement, Pos("'", c.dispatch.lastStatement) + 1);
    name = Trim(Copy(name, 1, Length(name) - 1));
    name = Trim(Copy(name, 1, Length(name) - 1));
    // The unit file is named after the unit, beside its source: a plain
    // name, never a path that leads out of that directory.
    CheckUnitName(c, name);
    // A unit writes its unit file, never an assembly file: a name given
    // for one would silently be left unwritten.
    if (c.out.asmNameGiven)
      ErrorByText(c, "A unit writes no assembly file: \"" + c.out.asmName + "\" is not written");
    StartUnit(c, name);
    StatementKind second = Dispatch(c, ReadStatement(c), false);
    if (second != StatementKind::kInterface && second != StatementKind::kLibraryDefinition)
      ErrorByNumber(c, ErrorNumber::kInterfaceNecessary);
    if (second == StatementKind::kLibraryDefinition) MarkLibraryDefinition(c);
    std::string unitFile = UnitFileBeside(c.out.outputBase, c.out.moduleName);
    CheckOutputFiles(c, {unitFile});
    // Not recorded as an output: the unit file is written only when the
    // unit has compiled, so a failure leaves the previous one in place.
    CreateUnitFile(c, unitFile, c.out.isLibraryDefinition, c.out.moduleName, c.tables.targetModel);
  } else {
    std::vector<std::string> outputs = {AssemblyFileName(c), HoldingFileName(c)};
    if (kind == StatementKind::kLibrary)
      outputs.insert(outputs.end(), {IncludeHeaderName(c), LibraryDefinitionName(c)});
    CheckOutputFiles(c, outputs);
    CreateOutputFile(c, c.outFiles.file, AssemblyFileName(c));
    CreateHoldingFile(c);
    WriteSourceInfo(c.outFiles.file);
    if (kind == StatementKind::kLibrary) {
      LibraryHeader(c);
      // The routine counter keeps the number of exports plus one.
      EndReadAhead(c, saved);
      return;
    }
    WriteLine(c, c.tables.templates.SectionText(kProgramHeader));
    const std::string& first = c.dispatch.lastStatement;
    if (Pos("program ", first) > 0)
      c.module.commentLine = "_comment dc.b \"" + Copy(first, 10, Length(first) - 11) + "\",0";
    else
      c.module.commentLine = "_comment dc.b \"Kestrovanta program\",0";
  }
  EndReadAhead(c, saved);
  c.module.routineCounter = 1;
}

void CompileUnitPart(ModuleContext& c, bool interface) {
  if (!c.out.compilingUnit || c.out.isLibraryDefinition)
    ErrorByText(c, "Misplaced \"interface\" or \"implementation\"");
  EnterUnitPart(c, interface);
  WriteMark(c, interface ? "interface" : "implementation");
}

void WriteSourceInfo(platform::OutFile& f) {
  const std::string version(kVersion);
  const std::string lines[] = {
      "",
      ";┌─── Source code info " + Repeat("─", 51),
      ";│ This code was generated with",
      ";│ Kestrovanta -> The best non assembly Fargo compiler",
      ";│ (kv, the Kestrovanta compiler for POSIX systems)",
      ";│ Used version: " + version,
      ";├─── Kestrovanta info " + Repeat("─", 51),
      ";│ kv translates a Pascal dialect into 68000 assembly",
      ";│ for the TI-92 (Fargo 1 and Fargo II), the TI-92 Plus",
      ";│ and the TI-89, one statement at a time.",
      ";│ Generated programs call the run-time libraries",
      ";│ deridu and ffp68343.",
      ";│ Written by the kv developers.",
      ";├─── Other " + Repeat("─", 62),
      ";│ This program was compiled by kv; we thank all its",
      ";│ users. Send your impressions or bug reports to create",
      ";│ a better compiler and to get more good Fargo II programs!",
      ";└─── End of info " + Repeat("─", 56),
      "",
      "",
  };
  for (const std::string& line : lines) PutLine(f, line);
}

}  // namespace kv
