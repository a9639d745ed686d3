// Block entry and exit code (stub: to be built).
#include "module/block.h"

#include "driver/compiler.h"

namespace kv {

void BlockBegin(Compiler&, std::string_view, bool) {}
void BlockEnd(Compiler& c, std::string_view, bool) { c.driver.moduleEnded = true; }
void MarkInterrupt(Compiler&) {}
void MarkAssembler(Compiler&) {}
void AsmSection(Compiler&, bool) {}

}  // namespace kv
