// The optimizer's window as the writer's texts: the lines held, and the
// rewriting of a window into the text that is written.
//
// This face of the optimizer names no machine operand, so the window's
// owner (window.cpp, which sees the contexts of every layer) needs none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "opt/live.h"

namespace kv::opt {

// One held line and the registers the pool held when it was written.
struct HeldLine {
  std::string text;
  uint16_t held = 0;
};

// What a line is to the window: held (an instruction it models, a comment
// line), a label (the window ends before it), or a barrier.
enum class LineRole : uint8_t { kHeld, kLabel, kBarrier };
// The role of a line; a label's name goes to `label`.
LineRole RoleOf(std::string_view line, std::string& label);

// The window's lines, rewritten, joined by CR LF.
std::string RewriteHeld(const std::vector<HeldLine>& lines, Live atEnd, uint16_t heldAtEnd,
                        const Symbols& symbols);

}  // namespace kv::opt
