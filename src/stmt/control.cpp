// Conditional and loop statements.  Stand-in until the statements are built:
// the statement compiles to nothing.
#include "stmt/control.h"

namespace kv {

void CompileIf(Compiler&, std::string_view, bool) {}
void CompileWhile(Compiler&, std::string_view, bool) {}
void CompileRepeat(Compiler&, std::string_view, bool) {}
void CompileUntil(Compiler&, std::string_view, bool) {}
void CompileFor(Compiler&, std::string_view, bool) {}
void CompileJump(Compiler&, std::string_view, bool) {}

}  // namespace kv
