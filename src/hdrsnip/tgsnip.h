// TGSNIP, the header cutter (stand-in until it is built).
#pragma once

#include <string>
#include <vector>

namespace tgsnip {

int Run(const std::vector<std::string>& args);

}  // namespace tgsnip
