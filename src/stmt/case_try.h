// The case and try statements.
#pragma once

#include <string_view>

namespace kv {

struct StmtContext;

void CompileCase(StmtContext& c, std::string_view statement, bool emit);
void CompileTry(StmtContext& c, std::string_view statement, bool emit);

}  // namespace kv
