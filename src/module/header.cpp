// Module headers and the output prologue: see header.h.
//
// The first statement decides the module kind:
//   program 'Title';    -> Title.asm: source information, program_header
//   library name;       -> name.asm, name.H (include header), name.PAS (a
//                          library definition of its exported routines)
//   unit 'name'; interface          -> a unit file name.KVU
//   unit 'name'; librarydefinition  -> a unit file describing a library
// Anything else is a program with the default title.  The statements read
// here are only classified; the source is rewound for the driver.
#include "module/header.h"

#include "decl/routine.h"
#include "driver/compiler.h"
#include "source/text.h"

namespace kv {
namespace {

// A library's side files, named after its base name.
std::string IncludeHeaderName(const Compiler& c) {
  return c.driver.fargoDir + "ASM\\INCLUDE\\" + c.driver.sourceName + ".H";
}
std::string LibraryDefinitionName(const Compiler& c) {
  return c.driver.compilerDir + "UNITS\\" + c.driver.sourceName + ".PAS";
}

void PutLine(platform::OutFile& f, std::string_view line) {
  std::string l(line);
  l += "\r\n";
  f.Write(l);
}

void WriteLibraryDefinitionHead(platform::OutFile& f, const std::string& base) {
  PutLine(f, "//        Kestrovanta librarydefinition");
  PutLine(f, "// " + Repeat("─", 44));
  PutLine(f, "// generated with Kestrovanta V" + std::string(kVersion));
  PutLine(f, "// Kestrovanta is the best Fargo crosscompiler!");
  PutLine(f, "// The routines below are those the library exports;");
  PutLine(f, "// a program that uses this unit calls them by name.");
  PutLine(f, "// Written by kv, the Kestrovanta compiler for POSIX systems.");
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
void LibraryHeader(Compiler& c) {
  const std::string& base = c.driver.sourceName;
  WriteLine(c, "  xdef _library");
  platform::OutFile include, definition;
  CreateOutputFile(c, include, IncludeHeaderName(c));
  CreateOutputFile(c, definition, LibraryDefinitionName(c));
  c.module.commentLine = "_library dc.b \"" + base + "\"";
  WriteSourceInfo(include);
  WriteLibraryDefinitionHead(definition, base);

  StatementKind previous = 15;
  for (std::string s = ReadStatement(c); !s.empty(); s = ReadStatement(c)) {
    StatementKind kind = Dispatch(c, s, false);
    if (kind == 12 && (previous == 5 || previous == 6)) {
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
  RewindSource(c);
}

}  // namespace

// The module kind is known before any file is created, so that every
// output of the kind is checked (CheckOutputFiles) before the first is
// written; a unit has no assembly or holding file at all.
void ModuleHeader(Compiler& c) {
  DriverState& d = c.driver;
  d.sourceName = BaseName(d.sourceName);
  StatementKind kind = Dispatch(c, ReadStatement(c), false);
  c.module.routineCounter = 1;

  if (kind == 23) {
    d.compilingUnit = true;
    // unit 'mylib';  ->  mylib
    std::string name = CopyFrom(c.dispatch.lastStatement, Pos("'", c.dispatch.lastStatement) + 1);
    name = Trim(Copy(name, 1, Length(name) - 1));
    name = Trim(Copy(name, 1, Length(name) - 1));
    d.moduleName = name;
    StatementKind second = Dispatch(c, ReadStatement(c), false);
    if (second != 25 && second != 24) ErrorByNumber(c, 24);
    d.isLibraryDefinition = second == 24;
    std::string unitFile = d.compilerDir + "UNITS\\" + d.moduleName + ".KVU";
    CheckOutputFiles(c, {unitFile});
    CreateUnitFile(c, unitFile, d.isLibraryDefinition, d.moduleName, d.targetModel);
    RecordOutputFile(c, unitFile);
  } else {
    d.compilingUnit = false;
    std::vector<std::string> outputs = {AssemblyFileName(c), HoldingFileName(c)};
    if (kind == 15) outputs.insert(outputs.end(), {IncludeHeaderName(c), LibraryDefinitionName(c)});
    CheckOutputFiles(c, outputs);
    CreateOutputFile(c, c.out.file, AssemblyFileName(c));
    CreateHoldingFile(c);
    WriteSourceInfo(c.out.file);
    if (kind == 15) {
      LibraryHeader(c);
      return;
    }
    WriteLine(c, c.tables.templates.SectionText(kProgramHeader));
    const std::string& first = c.dispatch.lastStatement;
    if (Pos("program ", first) > 0)
      c.module.commentLine = "_comment dc.b \"" + Copy(first, 10, Length(first) - 11) + "\",0";
    else
      c.module.commentLine = "_comment dc.b \"Kestrovanta program\",0";
  }
  RewindSource(c);
  c.module.routineCounter = 1;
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
