// case and try.  Until they are built, each ends the run with
// "not supported yet: " and its keyword.
#include "stmt/case_try.h"

#include "stmt/stmt_context.h"

namespace kv {

void CompileCase(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "case"); }
void CompileTry(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "try"); }

}  // namespace kv
