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
  if (c.out.compilingUnit && c.block.depth == 0)
    c.block.moduleEnded = true;
  else
    BlockEnd(c, s, true);
}

void UnitPart(Compiler& c, bool interface) {
  if (!c.out.compilingUnit || c.out.isLibraryDefinition)
    ErrorByText(c, "Misplaced \"interface\" or \"implementation\"");
  EnterUnitPart(c, interface);
  WriteMark(c, interface ? "interface" : "implementation");
}

// Every statement of no other kind is a procedure call.
void Call(Compiler& c, std::string_view s) { CompileCall(c, StatementCallText(s), false); }

const Route kRoutes[] = {
    {0, RaiseUsesWindow, false},
    {23, RaiseUsesWindow, false},
    {15, Nothing, false},
    {1, Uses, false},
    {2, [](Compiler& c, std::string_view s) { BlockBegin(c, s, true); }, false},
    {3, End, false},
    {4, [](Compiler& c, std::string_view) { DeclareSection(c, false); }, false},
    {14, [](Compiler& c, std::string_view) { DeclareSection(c, true); }, false},
    {37, [](Compiler& c, std::string_view) { DeclareTypes(c); }, false},
    {5, CompileHeader, false},
    {6, CompileHeader, false},
    {7, [](Compiler& c, std::string_view s) { CompileIf(c, s, true); }, false},
    {8, [](Compiler& c, std::string_view s) { CompileWhile(c, s, true); }, false},
    {9, [](Compiler& c, std::string_view s) { CompileFor(c, s, true); }, false},
    {10, [](Compiler& c, std::string_view s) { CompileRepeat(c, s, true); }, false},
    {16, [](Compiler& c, std::string_view s) { CompileUntil(c, s, true); }, false},
    {32, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {33, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {34, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {35, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    // else: its statement becomes a block (EnsureBlock) once the statements
    // that own an else part (if, case, try) are built; until then an else
    // can only be stray, and it is not compiled into nothing.
    {36, [](Compiler& c, std::string_view) { NotSupportedYet(c, "else"); }, false},
    {38, [](Compiler& c, std::string_view s) { CompileCase(c, s, true); }, false},
    {39, [](Compiler& c, std::string_view s) { CompileTry(c, s, true); }, false},
    {12, [](Compiler& c, std::string_view) { CompileExport(c); }, false},
    {22, CompileSynonym, false},
    // forward: the routine header in progress gets no body.
    {18, [](Compiler& c, std::string_view) { CompileForward(c); }, false},
    {19, [](Compiler& c, std::string_view) { MarkInterrupt(c); }, false},
    {21, [](Compiler& c, std::string_view) { MarkAssembler(c); }, false},
    {20, [](Compiler& c, std::string_view) { AsmSection(c, true); }, true},
    {24, [](Compiler& c, std::string_view) { WriteMark(c, "librarydefinition"); }, false},
    {25, [](Compiler& c, std::string_view) { UnitPart(c, true); }, false},
    {26, [](Compiler& c, std::string_view) { UnitPart(c, false); }, false},
    {13, [](Compiler& c, std::string_view s) { CompileAssignment(c, s, true); }, true},
};

const Route kCallRoute = {kKindCall, Call, true};

const Route& RouteOf(StatementKind kind) {
  for (const Route& r : kRoutes)
    if (r.kind == kind) return r;
  return kCallRoute;
}

}  // namespace

void OpenUsesWindow(Compiler& c, int statements) { c.dispatch.usesWindow = statements; }

void EnterUnitPart(Compiler& c, bool interface) {
  c.dispatch.inInterface = interface;
  if (interface) c.dispatch.interfaceSeen = true;
  c.dispatch.usesWindow = 2;
}

std::string StatementCallText(std::string_view statement) {
  std::string text(statement);
  if (PosOutsideQuotes("(", text) == 0 && !text.empty()) text.replace(text.size() - 1, 1, "();");
  return text;
}

StatementKind Dispatch(Compiler& c, std::string_view s, bool generate) {
  if (s == ";") return 0;
  c.dispatch.previousStatement = std::move(c.dispatch.lastStatement);
  c.dispatch.lastStatement = std::string(s);
  const StatementKind kind = Classify(c, s);
  if (generate) {
    const Route& route = RouteOf(kind);
    route.compile(c, s);
    if (route.tick) TickQueue(c);
  }
  if (c.dispatch.usesWindow > 0 && !c.out.compilingUnit) --c.dispatch.usesWindow;
  if (c.dispatch.usesWindow == 0 && generate && !c.out.compilingUnit) {
    WriteLine(c, c.tables.templates.ExpandTemplate(kProgramEnd, c.tables.argNames1,
                                                   c.tables.importedLibraries));
    c.dispatch.usesWindow = -1;
  }
  return kind;
}

}  // namespace kv
