// The optimizer's window as the writer's texts: see held.h.
#include "opt/held.h"

#include "opt/effects.h"
#include "opt/instruction.h"
#include "opt/rewrites.h"

namespace kv::opt {

LineRole RoleOf(std::string_view text, std::string& label) {
  const Line line = ParseLine(text);
  if (line.kind == LineKind::kComment) return LineRole::kHeld;
  if (line.kind == LineKind::kLabel) {
    label = line.text;
    return LineRole::kLabel;
  }
  return line.IsInstruction() && EffectOf(line).known ? LineRole::kHeld : LineRole::kBarrier;
}

std::string RewriteHeld(const std::vector<HeldLine>& held, Live atEnd, uint16_t heldAtEnd,
                        const Symbols& symbols) {
  std::vector<Line> lines;
  for (const HeldLine& h : held) {
    lines.push_back(ParseLine(h.text));
    lines.back().held = h.held;
  }
  RewriteWindow(lines, atEnd, heldAtEnd, symbols);
  return PrintLines(lines);
}

}  // namespace kv::opt
