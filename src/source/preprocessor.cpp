// Preprocessor (stub: to be built).
#include "source/preprocessor.h"

#include "driver/compiler.h"

namespace kv {

void Directive(Compiler&, std::string_view) {}
int FindDefine(const Compiler&, std::string_view) { return -1; }
void ClearDefines(Compiler& c) {
  for (DefineEntry& e : c.pre.table) e = DefineEntry{};
}

}  // namespace kv
