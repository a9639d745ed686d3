// Peephole optimizer.  Pass-through until the pattern table is built.
#include "opt/peephole.h"

namespace kv {

std::string OptimizeText(std::string_view text) { return std::string(text); }

}  // namespace kv
