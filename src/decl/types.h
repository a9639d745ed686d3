// Type declarations: TypeSize and the type section (the built-in types:
// builtin_types.h).
//
// User-defined types (aliases, arrays, sized strings, records) are stored as
// MemberEntry records in the TypeList and copied into each variable declared
// with them, so a declared type behaves exactly like the same declaration
// written inline.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct DeclContext;

int TypeSize(DeclContext& c, std::string_view declaration);
void DeclareTypes(DeclContext& c);

}  // namespace kv
