// The Compiler's construction: where the layers are joined.
//
// A layer calls only into itself and the layers below it (src/README.md).
// Where a lower layer must reach a higher one, it calls a hook of the one
// Hooks struct (output/hooks.h), and the Compiler, which sees every layer,
// fills them all here: the route table (one route per statement kind, the
// call's for a kind without one of its own), diagnostics -> reader (the
// position, the closing of the source), output -> unit file, preprocessor
// -> folding and unit file, strings -> declarations, block -> unit
// initialisation, block exit -> optimizer (the registers a routine
// saves), and import -> source stack (the unit to compile first, the
// pending sources).
// Every hook is a closure over the Compiler itself, which can be neither
// copied nor moved, so the closures stay valid as long as it lives; the
// per-file groups they reach through the contexts' references are
// assigned in place for every file, so they stay valid across files too.
#include "driver/compiler.h"

#include <array>

#include "decl/declare.h"
#include "driver/driver.h"
#include "decl/routine.h"
#include "decl/types.h"
#include "expr/assign.h"
#include "expr/call.h"
#include "expr/expression.h"
#include "module/block.h"
#include "module/header.h"
#include "opt/promote.h"
#include "opt/routine_mask.h"
#include "source/dispatch.h"
#include "source/reader.h"
#include "stmt/case_try.h"
#include "stmt/control.h"
#include "stmt/write.h"
#include "units/import.h"
#include "opt/window.h"
#include "symbols/unitfile.h"

namespace kv {
namespace {

// One row of the route table: the statement kind, the operation that
// compiles it and whether the deferred-line queue ticks after it
// (statements that compile into code of their own: assignments, calls,
// jumps, asm sections).  Kinds without a row (record, to, then, of, do)
// are compiled as procedure calls, the route of kCall.
struct RouteRow {
  StatementKind kind;
  void (*compile)(Compiler& c, std::string_view statement);
  bool tick;
};

using K = StatementKind;

const RouteRow kRoutes[] = {
    {K::kProgram, [](Compiler& c, std::string_view) { RaiseUsesWindow(c); }, false},
    {K::kUnit, [](Compiler& c, std::string_view) { RaiseUsesWindow(c); }, false},
    {K::kLibrary, [](Compiler&, std::string_view) {}, false},
    {K::kUses, [](Compiler& c, std::string_view s) { CompileUses(c, s); }, false},
    {K::kBegin, [](Compiler& c, std::string_view s) { BlockBegin(c, s, true); }, false},
    {K::kEnd, [](Compiler& c, std::string_view s) { CompileEnd(c, s); }, false},
    {K::kVar, [](Compiler& c, std::string_view) { DeclareSection(c, false); }, false},
    {K::kConst, [](Compiler& c, std::string_view) { DeclareSection(c, true); }, false},
    {K::kType, [](Compiler& c, std::string_view) { DeclareTypes(c); }, false},
    {K::kProcedure, [](Compiler& c, std::string_view s) { CompileHeader(c, s); }, false},
    {K::kFunction, [](Compiler& c, std::string_view s) { CompileHeader(c, s); }, false},
    {K::kIf, [](Compiler& c, std::string_view s) { CompileIf(c, s, true); }, false},
    {K::kWhile, [](Compiler& c, std::string_view s) { CompileWhile(c, s, true); }, false},
    {K::kFor, [](Compiler& c, std::string_view s) { CompileFor(c, s, true); }, false},
    {K::kRepeat, [](Compiler& c, std::string_view s) { CompileRepeat(c, s, true); }, false},
    {K::kUntil, [](Compiler& c, std::string_view s) { CompileUntil(c, s, true); }, false},
    {K::kContinue, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {K::kBreak, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {K::kExit, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {K::kHalt, [](Compiler& c, std::string_view s) { CompileJump(c, s, true); }, true},
    {K::kElse, [](Compiler& c, std::string_view s) { CompileElse(c, s, true); }, false},
    {K::kCase, [](Compiler& c, std::string_view s) { CompileCase(c, s, true); }, false},
    {K::kTry, [](Compiler& c, std::string_view s) { CompileTry(c, s, true); }, false},
    {K::kExport, [](Compiler& c, std::string_view) { CompileExport(c); }, false},
    {K::kSynonym, [](Compiler& c, std::string_view s) { CompileSynonym(c, s); }, false},
    {K::kForward, [](Compiler& c, std::string_view) { CompileForward(c); }, false},
    {K::kInterrupt, [](Compiler& c, std::string_view) { MarkInterrupt(c); }, false},
    {K::kAssembler, [](Compiler& c, std::string_view) { MarkAssembler(c); }, false},
    {K::kAsm, [](Compiler& c, std::string_view) { AsmSection(c, true); }, true},
    {K::kLibraryDefinition, [](Compiler& c, std::string_view) { WriteMark(c, "librarydefinition"); }, false},
    {K::kInterface, [](Compiler& c, std::string_view) { CompileUnitPart(c, true); }, false},
    {K::kImplementation, [](Compiler& c, std::string_view) { CompileUnitPart(c, false); }, false},
    {K::kAssignment, [](Compiler& c, std::string_view s) { CompileAssignment(c, s, true); }, true},
    {K::kCall,
     [](Compiler& c, std::string_view s) {
       if (!CompileHostioStatement(c, s)) CompileCallStatement(c, s);
     },
     true},
};

// The route of each kind: its row, or the row of kCall for the kinds
// without one.
std::array<const RouteRow*, kKeywordKinds> RouteTable() {
  std::array<const RouteRow*, kKeywordKinds> table{};
  for (const RouteRow& row : kRoutes) table[size_t(row.kind)] = &row;
  for (const RouteRow*& route : table)
    if (!route) route = table[size_t(StatementKind::kCall)];
  return table;
}

}  // namespace

Compiler::Compiler(platform::Console& screen, platform::Environment environment)
    : OptContext(screen, std::move(environment), file) {
  // A statement's lines are held by the optimizer until its route ends; an
  // asm section's lines pass as they stand.
  hooks.route = [this, table = RouteTable()](StatementKind kind, std::string_view s) {
    const RouteRow& row = *table[size_t(kind)];
    if (kind == K::kAsm) {
      BeginPassing(*this);
      row.compile(*this, s);
      EndPassing(*this);
    } else {
      HoldStatement(*this);
      row.compile(*this, s);
      EndStatement(*this);
    }
    return row.tick;
  };
  hooks.holdCode = [this](std::string_view text, bool code) {
    return code ? TakeCode(*this, text) : TakeCommentBox(*this, text);
  };
  hooks.loopStarts = [this] { LoopStarts(*this); };
  hooks.loopExit = [this](std::string_view label) { LoopExit(*this, label); };
  hooks.flushCode = [this] { FlushCode(*this); };
  hooks.position = [this](std::string_view about) {
    return SourcePosition{FaultPoint(reader, about), reader.lineNumber, readerRun.totalLines,
                          reader.currentStatement};
  };
  hooks.closeSource = [this] { CloseSource(*this); };
  hooks.unitLines = [this](std::string_view line) { WriteUnitLine(*this, line); };
  hooks.foldConstant = [this](std::string_view text) { return CompileExpression(*this, text, false); };
  hooks.storeDirective = [this](std::string_view text) {
    FlushCode(*this);
    WriteDirectiveRecord(*this, text);
  };
  hooks.callUnitInits = [this] { CallUnitInitRoutines(*this); };
  hooks.declareString = [this](std::string_view declaration, bool isConstant) {
    DeclareItem(*this, declaration, sym.globals, isConstant, false);
    // A unit's literal is a global of the unit: the importing program
    // defines it in its data section.
    if (out.compilingUnit) WriteMemberRecords(*this, sym.globals.tail, false);
  };
  hooks.compileFirst = [this](const std::string& source) {
    PushSource(*this, source);
    file.restartRequested = true;
  };
  hooks.pendingSources = [this] { return driver.sourceStack; };
  hooks.savedRegisters = [](std::string_view body) { return SavedRegisterList(body); };
  hooks.promoteLocals = [](std::string_view body) { return opt::PromoteLeafLocals(body); };
}

}  // namespace kv
