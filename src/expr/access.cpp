// Variable access (stub: to be built).
#include "expr/access.h"

#include "driver/compiler.h"

namespace kv {

MemberEntry* FindMember(Compiler&, std::string_view, MemberEntry*) { return nullptr; }
MemberEntry* FindVariable(Compiler&, std::string_view) { return nullptr; }

}  // namespace kv
