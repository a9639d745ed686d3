// The Compiler's construction: where the layers are joined.
//
// A layer calls only into itself and the layers below it (src/README.md).
// Where a lower layer must reach a higher one, it holds a hook, and the
// Compiler, which sees every layer, installs them all here: the
// dispatcher's route table (one route per statement kind) and the hooks of
// diagnostics, the output writer, the preprocessor and the block code.
// Every hook is a closure over the Compiler itself, which can be neither
// copied nor moved, so the closures stay valid as long as it lives.
#include "driver/compiler.h"

#include "decl/declare.h"
#include "decl/routine.h"
#include "decl/types.h"
#include "expr/assign.h"
#include "expr/call.h"
#include "expr/expression.h"
#include "module/block.h"
#include "module/header.h"
#include "source/dispatch.h"
#include "source/reader.h"
#include "stmt/case_try.h"
#include "stmt/control.h"
#include "units/import.h"
#include "units/unitfile.h"

namespace kv {
namespace {

// One row of the route table: the statement kind, the operation that
// compiles it and whether the deferred-line queue ticks after it
// (statements that compile into code of their own: assignments, calls,
// jumps, asm sections).  Kinds without a row (record, to, then, of, do)
// are compiled as procedure calls, the route of kind 27.
struct RouteRow {
  StatementKind kind;
  void (*compile)(Compiler& c, std::string_view statement);
  bool tick;
};

const RouteRow kRoutes[] = {
    {0, [](Compiler& c, std::string_view) { RaiseUsesWindow(c); }, false},   // program
    {23, [](Compiler& c, std::string_view) { RaiseUsesWindow(c); }, false},  // unit
    {15, [](Compiler&, std::string_view) {}, false},                         // library
    {1, [](Compiler& c, std::string_view s) { CompileUses(c, s); }, false},
    {2, [](Compiler& c, std::string_view s) { BlockBegin(c, s, true); }, false},
    {3, [](Compiler& c, std::string_view s) { CompileEnd(c, s); }, false},
    {4, [](Compiler& c, std::string_view) { DeclareSection(c, false); }, false},
    {14, [](Compiler& c, std::string_view) { DeclareSection(c, true); }, false},
    {37, [](Compiler& c, std::string_view) { DeclareTypes(c); }, false},
    {5, [](Compiler& c, std::string_view s) { CompileHeader(c, s); }, false},
    {6, [](Compiler& c, std::string_view s) { CompileHeader(c, s); }, false},
    {7, [](Compiler& c, std::string_view s) { CompileIf(c, s, true); }, false},
    {8, [](Compiler& c, std::string_view s) { CompileWhile(c, s, true); }, false},
    {9, [](Compiler& c, std::string_view s) { CompileFor(c, s, true); }, false},
    {10, [](Compiler& c, std::string_view s) { CompileRepeat(c, s, true); }, false},
    {16, [](Compiler& c, std::string_view s) { CompileUntil(c, s, true); }, false},
    {32, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {33, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {34, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {35, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {36, [](Compiler& c, std::string_view s) { CompileElse(c, s, true); }, false},
    {38, [](Compiler& c, std::string_view s) { CompileCase(c, s, true); }, false},
    {39, [](Compiler& c, std::string_view s) { CompileTry(c, s, true); }, false},
    {12, [](Compiler& c, std::string_view) { CompileExport(c); }, false},
    {22, [](Compiler& c, std::string_view s) { CompileSynonym(c, s); }, false},
    {18, [](Compiler& c, std::string_view) { CompileForward(c); }, false},
    {19, [](Compiler& c, std::string_view) { MarkInterrupt(c); }, false},
    {21, [](Compiler& c, std::string_view) { MarkAssembler(c); }, false},
    {20, [](Compiler& c, std::string_view) { AsmSection(c, true); }, true},
    {24, [](Compiler& c, std::string_view) { WriteMark(c, "librarydefinition"); }, false},
    {25, [](Compiler& c, std::string_view) { CompileUnitPart(c, true); }, false},
    {26, [](Compiler& c, std::string_view) { CompileUnitPart(c, false); }, false},
    {13, [](Compiler& c, std::string_view s) { CompileAssignment(c, s, true); }, true},
    {kKindCall, [](Compiler& c, std::string_view s) { CompileCallStatement(c, s); }, true},
};

}  // namespace

Compiler::Compiler(platform::Console& console, platform::Environment env)
    : UnitContext(console, std::move(env)) {
  for (const RouteRow& row : kRoutes)
    RegisterRoute(*this, row.kind, [this, compile = row.compile](std::string_view s) { compile(*this, s); },
                  row.tick);
  diag.position = [this] {
    return SourcePosition{reader.lineNumber, reader.totalLines, reader.currentStatement};
  };
  diag.closeSource = [this] { CloseSource(*this); };
  out.unitLines = [this](std::string_view line) { WriteUnitLine(*this, line); };
  pre.foldConstant = [this](std::string_view text) { return CompileExpression(*this, text, false); };
  pre.storeDirective = [this](std::string_view text) { WriteDirectiveRecord(*this, text); };
  block.callUnitInits = [this] { CallUnitInitRoutines(*this); };
}

}  // namespace kv
