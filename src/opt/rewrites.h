// The rewrites of a window: a table of small matchers, each one thing.
//
// A window is a run of instructions (and comment lines) with no label and
// no barrier inside; `atEnd` is what is live where it ends.  Each row of
// the table looks at a few consecutive instructions and, when the liveness
// after them allows it, replaces them by cheaper ones that leave every
// register part, flag and memory word that is later read as it was.  The
// rows are tried again from the start after every rewrite, until none fits.
#pragma once

#include <string_view>
#include <vector>

#include "opt/effects.h"
#include "opt/instruction.h"

namespace kv::opt {

// The names of the rows, in the order they are tried.
std::vector<std::string_view> RewriteNames();

// Rewrites the lines in place; returns the number of rewrites made.
int RewriteWindow(std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd,
                  const Symbols& symbols = {});

}  // namespace kv::opt
