// case and try.  Stand-in until the statements are built: nothing is compiled.
#include "stmt/case_try.h"

namespace kv {

void CompileCase(Compiler&, std::string_view, bool) {}
void CompileTry(Compiler&, std::string_view, bool) {}

}  // namespace kv
