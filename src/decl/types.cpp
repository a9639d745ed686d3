// Types (stub: to be built).
#include "decl/types.h"

#include "driver/compiler.h"

namespace kv {

void RegisterBuiltinTypes(Compiler&) {}
void RegisterBuiltinType(Compiler&, std::string_view, uint8_t, uint16_t, char) {}
int FindBuiltinType(const Compiler&, std::string_view) { return -1; }
int TypeSize(Compiler&, std::string_view) { return 0; }
void DeclareTypes(Compiler&) {}

}  // namespace kv
