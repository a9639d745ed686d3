// Variable access and addressing: designators to 68000 effective addresses.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct Compiler;
struct MemberEntry;
struct MemberList;

// Resolves a name with its field path in the list that starts at first.
MemberEntry* FindMember(Compiler& c, std::string_view text, MemberEntry* first);
// The same in a whole list, through the list's index of names.
MemberEntry* FindMember(Compiler& c, std::string_view text, MemberList& list);
// FindMember in the LocalList, then in the GlobalList.
MemberEntry* FindVariable(Compiler& c, std::string_view text);

}  // namespace kv
