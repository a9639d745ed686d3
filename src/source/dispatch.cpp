// The statement dispatcher: see dispatch.h.
//
// Dispatch records the statement, classifies it and, when code is generated,
// hands it to the part that compiles its kind.  The routing is a table: one
// row per kind, naming the operation and whether the deferred-line queue
// ticks after it (statements that compile into code of their own:
// assignments, calls, jumps, asm sections).  A kind without a row is a
// procedure call.  Kinds whose compiler is not built yet end the run with
// "not supported yet: ..." from that compiler, never with empty code.
//
// The uses window: "uses" is accepted while the counter is above 0.  The
// driver sets it to 2 for the implicit "uses system,deridu;" and to 1 after
// it; a program or unit statement raises it by one; every dispatched
// statement of a program lowers it by one.  When it reaches 0 the target's
// program_end text is written (once: the counter then stays at -1), so that
// text follows the program's imports, or the program's first statement when
// it has no uses clause.  In a unit the counter never runs down, and
// "interface" and "implementation" open it again.
#include "source/dispatch.h"

#include "decl/declare.h"
#include "decl/routine.h"
#include "decl/types.h"
#include "driver/compiler.h"
#include "expr/assign.h"
#include "expr/call.h"
#include "module/block.h"
#include "source/reader.h"
#include "source/text.h"
#include "stmt/case_try.h"
#include "stmt/control.h"
#include "units/import.h"
#include "units/unitfile.h"

namespace kv {
namespace {

using Compile = void (*)(Compiler& c, std::string_view statement);
using K = StatementKind;

struct Route {
  StatementKind kind;
  Compile compile;
  bool tick;
};

// program, unit: the uses window opens one statement further.
void RaiseUsesWindow(Compiler& c, std::string_view) { ++c.dispatch.usesWindow; }

void Nothing(Compiler&, std::string_view) {}

// uses NAME, ...;  -> the units are imported.
void Uses(Compiler& c, std::string_view s) {
  if (c.dispatch.usesWindow <= 0)
    ErrorByText(c, "USES only after \"program\", \"unit\", \"interface\", \"implementation\"");
  UseUnits(c, CopyFrom(s, 6));
}

// end; end.  The final "end." of a unit closes the module here; every other
// end is the block code's.
void End(Compiler& c, std::string_view s) {
  if (c.driver.compilingUnit && c.block.depth == 0)
    c.driver.moduleEnded = true;
  else
    BlockEnd(c, s, true);
}

void UnitPart(Compiler& c, bool interface) {
  if (!c.driver.compilingUnit || c.driver.isLibraryDefinition)
    ErrorByText(c, "Misplaced \"interface\" or \"implementation\"");
  c.dispatch.inInterface = interface;
  if (interface) c.dispatch.interfaceSeen = true;
  WriteMark(c, interface ? "interface" : "implementation");
  c.dispatch.usesWindow = 2;
}

// Every statement of no other kind is a procedure call.
void Call(Compiler& c, std::string_view s) { CompileCall(c, StatementCallText(s), false); }

const Route kRoutes[] = {
    {K::kProgram, RaiseUsesWindow, false},
    {K::kUnit, RaiseUsesWindow, false},
    {K::kLibrary, Nothing, false},
    {K::kUses, Uses, false},
    {K::kBegin, [](Compiler& c, std::string_view s) { BlockBegin(c, s, true); }, false},
    {K::kEnd, End, false},
    {K::kVar, [](Compiler& c, std::string_view) { DeclareSection(c, false); }, false},
    {K::kConst, [](Compiler& c, std::string_view) { DeclareSection(c, true); }, false},
    {K::kType, [](Compiler& c, std::string_view) { DeclareTypes(c); }, false},
    {K::kProcedure, CompileHeader, false},
    {K::kFunction, CompileHeader, false},
    {K::kIf, [](Compiler& c, std::string_view s) { CompileIf(c, s, true); }, false},
    {K::kWhile, [](Compiler& c, std::string_view s) { CompileWhile(c, s, true); }, false},
    {K::kFor, [](Compiler& c, std::string_view s) { CompileFor(c, s, true); }, false},
    {K::kRepeat, [](Compiler& c, std::string_view s) { CompileRepeat(c, s, true); }, false},
    {K::kUntil, [](Compiler& c, std::string_view s) { CompileUntil(c, s, true); }, false},
    {K::kContinue, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {K::kBreak, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {K::kExit, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {K::kHalt, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    // else: its statement becomes a block (EnsureBlock) once the statements
    // that own an else part (if, case, try) are built; until then an else
    // can only be stray, and it is not compiled into nothing.
    {K::kElse, [](Compiler& c, std::string_view) { NotSupportedYet(c, "else"); }, false},
    {K::kCase, [](Compiler& c, std::string_view s) { CompileCase(c, s, true); }, false},
    {K::kTry, [](Compiler& c, std::string_view s) { CompileTry(c, s, true); }, false},
    {K::kExport, [](Compiler& c, std::string_view) { CompileExport(c); }, false},
    {K::kSynonym, CompileSynonym, false},
    // forward: the routine header in progress gets no body.
    {K::kForward, [](Compiler& c, std::string_view) { c.sym.inProcedure = false; }, false},
    {K::kInterrupt, [](Compiler& c, std::string_view) { MarkInterrupt(c); }, false},
    {K::kAssembler, [](Compiler& c, std::string_view) { MarkAssembler(c); }, false},
    {K::kAsm, [](Compiler& c, std::string_view) { AsmSection(c, true); }, true},
    {K::kLibraryDefinition,
     [](Compiler& c, std::string_view) { WriteMark(c, "librarydefinition"); }, false},
    {K::kInterface, [](Compiler& c, std::string_view) { UnitPart(c, true); }, false},
    {K::kImplementation, [](Compiler& c, std::string_view) { UnitPart(c, false); }, false},
    {K::kAssignment, [](Compiler& c, std::string_view s) { CompileAssignment(c, s, true); }, true},
};

const Route kCallRoute = {StatementKind::kCall, Call, true};

const Route& RouteOf(StatementKind kind) {
  for (const Route& r : kRoutes)
    if (r.kind == kind) return r;
  return kCallRoute;
}

}  // namespace

std::string StatementCallText(std::string_view statement) {
  std::string text(statement);
  if (PosOutsideQuotes("(", text) == 0 && !text.empty()) text.replace(text.size() - 1, 1, "();");
  return text;
}

StatementKind Dispatch(Compiler& c, std::string_view s, bool generate) {
  if (s == ";") return StatementKind::kProgram;
  c.dispatch.previousStatement = std::move(c.dispatch.lastStatement);
  c.dispatch.lastStatement = std::string(s);
  const StatementKind kind = Classify(c, s);
  if (generate) {
    const Route& route = RouteOf(kind);
    route.compile(c, s);
    if (route.tick) TickQueue(c);
  }
  if (c.dispatch.usesWindow > 0 && !c.driver.compilingUnit) --c.dispatch.usesWindow;
  if (c.dispatch.usesWindow == 0 && generate && !c.driver.compilingUnit) {
    WriteLine(c, c.tables.templates.ExpandTemplate(kProgramEnd, c.tables.argNames1,
                                                   c.tables.importedLibraries));
    c.dispatch.usesWindow = -1;
  }
  return kind;
}

}  // namespace kv
