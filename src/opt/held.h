// The optimizer's window between the writer's texts and the typed lines:
// a text is read into a line once, when it comes, and the window's lines
// are rewritten and printed when it is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "opt/instruction.h"
#include "opt/live.h"

namespace kv::opt {

// A line of the window: the line as read, with the registers the pool held
// when it was written (Line::held).
using HeldLine = Line;

// What a line is to the window: held (an instruction it models, a comment
// line), a label (the window ends before it), or a barrier.
enum class LineRole : uint8_t { kHeld, kLabel, kBarrier };
// The role of a line; a label's name is its text.
LineRole RoleOf(const Line& line);

// The window's lines, rewritten (in place), joined by CR LF.
std::string RewriteHeld(std::vector<HeldLine>& lines, Live atEnd, uint16_t heldAtEnd,
                        const Symbols& symbols);

}  // namespace kv::opt
