// Variable access and addressing: designators to 68000 effective addresses.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ExprContext;
struct MemberEntry;
struct MemberList;

// Resolves a name with its field path in the list that starts at first.
MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberEntry* first);
// The same in a whole list, through the list's index of names.
MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberList& list);
// FindMember in the LocalList, then in the GlobalList.
MemberEntry* FindVariable(ExprContext& c, std::string_view text);

}  // namespace kv
