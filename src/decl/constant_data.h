// The data of typed constants: the assembler text a declaration keeps in
// its entry's `data` for the value written after its type, checked
// against the type (see declare.cpp for the ranges and forms).  For the
// declarations (declare.cpp) only.
#pragma once

#include <string>

namespace kv {

struct DeclContext;
struct MemberEntry;

// The file types, whose value names the file of their data.
bool IsFileType(const std::string& lowerWord);

// «dc.b "characters",0» of a string constant folded into one literal
// (padded to an even size).
std::string StringValueData(DeclContext& c, const std::string& value);

// The datum of a typed constant of a resolved type: the entry's type code
// (and, for a number, its type word) decides how the value is read.
std::string ConstantData(DeclContext& c, const MemberEntry& e, const std::string& lowerWord,
                         const std::string& value);

}  // namespace kv
