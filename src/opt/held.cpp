// The optimizer's window as the writer's texts: see held.h.
#include "opt/held.h"

#include "opt/effects.h"
#include "opt/instruction.h"
#include "opt/rewrites.h"

namespace kv::opt {

LineRole RoleOf(const Line& line) {
  if (line.kind == LineKind::kComment) return LineRole::kHeld;
  if (line.kind == LineKind::kLabel) return LineRole::kLabel;
  // An instruction with unknown effects cannot be reasoned across, so it is a barrier like any
  // opaque line. Blank lines are parsed as comments and are therefore held.
  return line.IsInstruction() && AccessOf(line).known ? LineRole::kHeld : LineRole::kBarrier;
}

std::string RewriteHeld(std::vector<HeldLine>& lines, Live atEnd, uint16_t heldAtEnd,
                        const Symbols& symbols) {
  // The rewrite must come first, since printing reads the same lines.
  RewriteWindow(lines, atEnd, heldAtEnd, symbols);
  return PrintLines(lines);
}

}  // namespace kv::opt
