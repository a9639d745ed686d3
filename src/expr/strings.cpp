// String expressions (stub: to be built).
#include "expr/strings.h"

#include "driver/compiler.h"

namespace kv {

std::string FoldStringConstant(Compiler&, std::string_view text) { return std::string(text); }

}  // namespace kv
