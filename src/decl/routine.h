// Procedure and function headers, export and synonym.
//
// A procedure or function statement creates or finds the routine's
// SymbolEntry, enters its parameters (into its parameter list and the
// LocalList) and a function's result, and prepares what the body's entry
// and exit code need.  The header itself writes no assembly line.
#pragma once

#include <string>
#include <vector>
#include <string_view>

namespace kv {

struct DeclContext;

struct HeaderState {
  bool isFunction = false;
  std::string functionName;
  std::string returnInstruction = "  rts";
  std::string entryText;
  // Number of the next exported routine of a library (the number of its
  // line in the include header); export numbers count the routines of one
  // file.
  int exportCounter = 0;
  // The header texts above of the routines that enclose the open one,
  // innermost last, beside the symbol scopes that enclose it.
  struct Texts {
    bool isFunction = false;
    std::string functionName, returnInstruction, entryText;
  };
  std::vector<Texts> enclosing;
  // All of it is the file's: a default HeaderState is the state at its
  // start, no function open, exports numbered from 0 (the entry and exit
  // texts are set by every header).
};

void CompileHeader(DeclContext& c, std::string_view text);
// The end of a routine (its body ended, or it has none): its locals are
// dropped; a nested routine's enclosing routine is open again, with its
// locals and header texts.
void CloseRoutine(DeclContext& c);
// The header of a unit's initialisation routine "_" + unit + "_main", a
// name of kv's own that no source header may take.
void CompileUnitInitHeader(DeclContext& c);
// The routine's name in a header: the text after the keyword, up to the
// parameter bracket (or the result's ":", or the final ";"); empty when
// the header names no routine.
std::string RoutineNameOf(std::string_view header);
// The label of the entry through which a library's exported routine is
// called from outside: the routine's own label + "__entry".
std::string ExportEntryLabel(std::string_view routineName);
void CompileExport(DeclContext& c);
void CompileSynonym(DeclContext& c, std::string_view text);
// forward;  the routine header in progress gets no body.
void CompileForward(DeclContext& c);
// interrupt;  the routine's entry and exit code switch to supervisor mode
// and back (rte).
void MarkInterrupt(DeclContext& c);
// assembler;  the routine's body is an asm section.
void MarkAssembler(DeclContext& c);

}  // namespace kv
