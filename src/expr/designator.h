// The parts of a designator that the access files share (designator.cpp,
// address.cpp, access.cpp; for them only): a designator read into its name
// and selectors, the entry its name finds, what an index list selects, and
// the prefixes of an operand text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/access.h"

namespace kv {
struct ExprContext;
struct MemberEntry;
}  // namespace kv

namespace kv::designator {

inline constexpr std::string_view kWrongArrayIndex = "Wrong arrayindex";

struct Selector {
  bool index = false;
  std::string field;
  std::vector<std::string> items;
};

struct Parsed {
  std::string name;
  std::vector<Selector> selectors;
};

// «name», then «[items]» and «.field» selectors; consecutive index lists
// are one list («a[i][j]» is «a[i,j]»).
Parsed ParseDesignator(ExprContext& c, std::string_view text);

struct Base {
  MemberEntry* entry = nullptr;
  bool local = false;
  // A local of an enclosing routine: how many static links lead to its
  // frame, and the local bytes of that frame (its offsets counted from the
  // frame's top, where the link points).
  int levelsUp = 0;
  int frameTop = 0;
};

Base FindBase(ExprContext& c, const std::string& name);

// What an index list selects: elements of an array, a character of a
// string (s[i], one item), or a character of an element of an array of
// strings (one item more than the array's dimensions: «a[i, j]», also
// written «a[i][j]»).  A list computed in advance is «=offset», of a
// character of an element «=offset,=».
enum class IndexKind : uint8_t { kElement, kCharacter, kElementCharacter };

bool IsPrecomputed(const std::vector<std::string>& items);
IndexKind KindOf(ExprContext& c, const MemberEntry& e, const std::vector<std::string>& items);

// The field of a record (or of an element of an array of records).
MemberEntry& FieldOf(ExprContext& c, MemberEntry& e, bool element, const std::string& name);
// The bytes of one element: the factor that leads the index template.
int ElementBytes(const MemberEntry& e);
// The entry the selectors of p lead to, and whether its last one was an
// index list.
MemberEntry& Walk(ExprContext& c, const Parsed& p, bool& element, MemberEntry** variable = nullptr,
                  bool* character = nullptr);

struct Prefixes {
  bool negate = false;
  bool address = false;
  bool deref = false;
  std::string rest;
};

// The signs "-" and "+" (any number), the prefix "@" and the suffix "^".
Prefixes SplitPrefixes(std::string_view text);
// A call: a "(" outside quotes.
bool IsCall(std::string_view text);

}  // namespace kv::designator
