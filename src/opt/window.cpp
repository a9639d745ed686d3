// The optimizer's window: see window.h.
#include "opt/window.h"

#include "opt/held.h"
#include "opt/opt_context.h"
#include "output/output.h"

namespace kv {
namespace {

using opt::Live;

// The registers the pool holds now, a bit each.
uint16_t HeldNow(const OptContext& c) {
  uint16_t held = 0;
  for (int r = 0; r < RegisterPool::kRegisters; ++r)
    if (c.labels.registers.InUse(RegisterPool::NameOf(r))) held |= static_cast<uint16_t>(1u << r);
  return held;
}

void Flush(OptContext& c, Live atEnd) {
  const uint16_t held = HeldNow(c);
  if (c.opt.window.empty()) return;
  std::vector<opt::HeldLine> lines = std::move(c.opt.window);
  c.opt.window.clear();
  WriteHeldCode(c, opt::RewriteHeld(lines, atEnd, held));
}

bool Holding(const OptContext& c) {
  return c.opt.enabled && c.opt.statements > 0 && c.opt.passing == 0 && !c.out.compilingUnit;
}

}  // namespace

bool TakeCode(OptContext& c, std::string_view text) {
  if (!Holding(c)) {
    Flush(c, opt::kEverything);
    return false;
  }
  const uint16_t held = HeldNow(c);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    std::string label;
    const opt::LineRole role = opt::RoleOf(line, label);
    if (role == opt::LineRole::kHeld) {
      c.opt.window.push_back({std::string(line), held});
    } else {
      Flush(c, role == opt::LineRole::kLabel ? opt::LiveAtLabel(label, held) : opt::kEverything);
      WriteHeldCode(c, line);
    }
    start = end + 2;
  }
  return true;
}

void FlushCode(OptContext& c) { Flush(c, opt::kEverything); }

void HoldStatement(OptContext& c) { ++c.opt.statements; }

void EndStatement(OptContext& c) {
  if (c.opt.statements > 0) --c.opt.statements;
  Flush(c, opt::kFixedRegisters | opt::HeldRegisters(HeldNow(c)));
}

void BeginPassing(OptContext& c) {
  Flush(c, opt::kEverything);
  ++c.opt.passing;
}

void EndPassing(OptContext& c) {
  if (c.opt.passing > 0) --c.opt.passing;
}

}  // namespace kv
