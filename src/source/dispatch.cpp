// The statement dispatcher: see dispatch.h.
//
// Dispatch records the statement, classifies it and, when code is generated,
// hands it to the part that compiles its kind.  The routing is a table of
// one route per kind, naming the operation and whether the deferred-line
// queue ticks after it (statements that compile into code of their own:
// assignments, calls, jumps, asm sections).  The compilers of the kinds
// build on this layer, so the table lies above: the route hook reaches it
// (output/hooks.h, driver/compiler.cpp).  A kind without a route is a
// procedure call.  Kinds whose compiler is not built yet end the
// run with "not supported yet: ..." from that compiler, never with empty
// code.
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

#include <utility>

#include "source/source_context.h"
#include "source/reader.h"
#include "text/text.h"

namespace kv {

void RaiseUsesWindow(SourceContext& c) { ++c.dispatch.usesWindow; }

void OpenUsesWindow(SourceContext& c, int statements) { c.dispatch.usesWindow = statements; }

void EnterUnitPart(SourceContext& c, bool interface) {
  c.dispatch.inInterface = interface;
  if (interface) c.dispatch.interfaceSeen = true;
  c.dispatch.usesWindow = 2;
}

void SetInInterface(SourceContext& c, bool interface) { c.dispatch.inInterface = interface; }

std::string StatementCallText(std::string_view statement) {
  std::string text(statement);
  if (PosOutsideQuotes("(", text) == 0 && !text.empty()) text.replace(text.size() - 1, 1, "();");
  return text;
}

StatementKind Dispatch(SourceContext& c, std::string_view s, bool generate) {
  if (s == ";") return StatementKind::kProgram;
  // The two texts swap places, so that each keeps its storage.
  std::swap(c.dispatch.previousStatement, c.dispatch.lastStatement);
  c.dispatch.lastStatement.assign(s);
  const StatementKind kind = Classify(c, s);
  if (generate && c.hooks.route(c, kind, s)) TickQueue(c);
  if (c.dispatch.usesWindow > 0 && !c.out.compilingUnit) --c.dispatch.usesWindow;
  if (c.dispatch.usesWindow == 0 && generate && !c.out.compilingUnit) {
    WriteLine(c, c.tables.templates.ExpandTemplate(kProgramEnd, c.tables.argNames1,
                                                   c.out.importedLibraries));
    c.dispatch.usesWindow = -1;
  }
  return kind;
}

}  // namespace kv
