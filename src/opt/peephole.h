// The peephole optimizer: every output text but the comment boxes passes
// OptimizeText (the writer tells the boxes apart).
#pragma once

#include <string>
#include <string_view>

namespace kv {

std::string OptimizeText(std::string_view text);

}  // namespace kv
