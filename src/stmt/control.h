// Conditional and loop statements: if, while, repeat/until, for and the jump
// statements break, continue, exit and halt.
#pragma once

#include <string_view>

namespace kv {

struct StmtContext;

void CompileIf(StmtContext& c, std::string_view statement, bool emit);
void CompileWhile(StmtContext& c, std::string_view statement, bool emit);
void CompileRepeat(StmtContext& c, std::string_view statement, bool emit);
void CompileUntil(StmtContext& c, std::string_view statement, bool emit);
void CompileFor(StmtContext& c, std::string_view statement, bool emit);
void CompileJump(StmtContext& c, std::string_view statement, bool emit);
// else: its statement becomes a block (EnsureBlock) once the statements
// that own an else part (if, case, try) are built; until then an else can
// only be stray, and it is not compiled into nothing.
void CompileElse(StmtContext& c, std::string_view statement, bool emit);

}  // namespace kv
