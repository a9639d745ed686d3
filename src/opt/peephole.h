// The peephole optimizer: every output text passes OptimizeText.
#pragma once

#include <string>
#include <string_view>

namespace kv {

std::string OptimizeText(std::string_view text);

}  // namespace kv
