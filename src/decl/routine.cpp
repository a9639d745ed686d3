// Routine headers (stub: to be built).
#include "decl/routine.h"

#include "driver/compiler.h"

namespace kv {

void CompileHeader(Compiler&, std::string_view) {}
void CompileExport(Compiler&) {}
void CompileSynonym(Compiler&, std::string_view) {}

}  // namespace kv
