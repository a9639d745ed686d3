// Conditional and loop statements: if, while, repeat/until, for and the jump
// statements break, continue, exit and halt.
#pragma once

#include <string_view>

namespace kv {

struct Compiler;

void CompileIf(Compiler& c, std::string_view statement, bool emit);
void CompileWhile(Compiler& c, std::string_view statement, bool emit);
void CompileRepeat(Compiler& c, std::string_view statement, bool emit);
void CompileUntil(Compiler& c, std::string_view statement, bool emit);
void CompileFor(Compiler& c, std::string_view statement, bool emit);
void CompileJump(Compiler& c, std::string_view statement, bool emit);
// else: its statement becomes a block (EnsureBlock) once the statements
// that own an else part (if, case, try) are built; until then an else can
// only be stray, and it is not compiled into nothing.
void CompileElse(Compiler& c, std::string_view statement, bool emit);

}  // namespace kv
