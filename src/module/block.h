// Block entry and exit code, and the run-time model of generated code.
//
// Every begin and end of the source passes through here: the entry and exit
// code of routines, of the main program and of a unit's initialisation
// routine; the block depth; and, at the end of an inner block, the action
// group that the statement owning the block left (PushActionGroup).  Also
// asm sections (in a routine marked assembler, its whole body).  The block
// structure, BlockState, lies in the declarations' context
// (decl/decl_context.h), because the declarations read it.
//
// Run-time model: a7 system stack; a6 Pascal stack (grows down, arguments
// pushed with -(a6) in declaration order, removed by the callee); a5 frame
// pointer (parameters, locals and the result at offset(a5)); a4 the global
// data base at _comment; every routine saves the registers it writes (with
// -0, and in units and exported library routines, all of d0-d7/a0-a6) and
// restores them, so a call changes no register;
// results in __pascal_function_result.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ModuleContext;

void BlockBegin(ModuleContext& c, std::string_view statement, bool generate);
void BlockEnd(ModuleContext& c, std::string_view statement, bool generate);
// end; end.  The statement's route: the final "end." of a unit closes the
// module; every other end is BlockEnd's.
void CompileEnd(ModuleContext& c, std::string_view statement);
void AsmSection(ModuleContext& c, bool generate);

// An asm line split at the end of its section: the assembly before the
// closing "end" (all of the line when it has none) and what follows it.
struct AsmLine {
  bool closes = false;
  bool endDot = false;  // «end.», which cannot close an asm section
  std::string code;     // trimmed
  std::string rest;     // after «end;», trimmed: more Pascal on the same line
};
AsmLine SplitAsmLine(const std::string& line);

}  // namespace kv
