// Module headers and the output prologue.
//
// Before any statement is compiled, ModuleHeader looks at the first
// statement (and, for a unit, the second) to decide the module kind, creates
// the output files of that kind, writes the prologue of the assembly file
// (the source information block and the target's program_header, or for a
// library its library_header) and rewinds the source.  A library also gets
// its include header (FargoDir\ASM\INCLUDE\base.H) and a generated
// librarydefinition source (CompilerDir\UNITS\base.PAS).  Reading ahead
// leaves no trace: the compilation starts from the state the step found.
#pragma once

#include <string>

namespace platform {
class OutFile;
}

namespace kv {

struct ModuleContext;

struct ModuleState {
  bool isLibrary = false;   // the file is a library (set for each file)
  int routineCounter = 1;   // next library routine number, from 1
  std::string commentLine;  // "_comment dc.b \"...\",0" or "_library dc.b \"...\""
  // All three are the file's, and ModuleHeader sets them for each file.
};

void ModuleHeader(ModuleContext& c);
// interface; implementation;  The parts of a unit (not of a library
// definition): the unit file gets its mark, the uses window opens again.
void CompileUnitPart(ModuleContext& c, bool interface);
void WriteSourceInfo(platform::OutFile& file);

}  // namespace kv
