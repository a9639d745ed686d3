// Declarations (stub: to be built).
#include "decl/declare.h"

#include "driver/compiler.h"

namespace kv {

void DeclareSection(Compiler&, bool) {}
int64_t DeclareItem(Compiler&, std::string_view, MemberList&, bool, bool) { return 0; }
bool ResolveSpecialType(Compiler&, std::string_view, MemberEntry&, MemberList&, bool) {
  return false;
}
void EmitGlobalData(Compiler&) {}

}  // namespace kv
