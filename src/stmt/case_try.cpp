// case and try.  Until they are built, each ends the run with
// "not supported yet: " and its keyword.
#include "stmt/case_try.h"

#include "driver/compiler.h"

namespace kv {

void CompileCase(Compiler& c, std::string_view, bool) { NotSupportedYet(c, "case"); }
void CompileTry(Compiler& c, std::string_view, bool) { NotSupportedYet(c, "try"); }

}  // namespace kv
