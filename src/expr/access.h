// Variable access and addressing: designators to 68000 effective addresses.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct Compiler;
struct MemberEntry;

// Resolves a name with its field path in the list that starts at first.
MemberEntry* FindMember(Compiler& c, std::string_view text, MemberEntry* first);
// FindMember in the LocalList, then in the GlobalList.
MemberEntry* FindVariable(Compiler& c, std::string_view text);

}  // namespace kv
