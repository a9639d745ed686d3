// Array shapes: see array_shape.h.
#include "decl/array_shape.h"

#include "decl/decl_context.h"
#include "expr/expression.h"
#include "text/text.h"

namespace kv {
namespace {

// The 32-bit limit on both bounds keeps upper - lower + 1 within int64_t.
bool Bound(DeclContext& c, const std::string& text, int64_t& value) {
  return FoldToInteger(c, text, value) && value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

// «array[r1, r2] of array[r3] of t»: the ranges r1, r2, r3 in that order and
// the element type t.
ArrayShape ParseArray(DeclContext& c, const std::string& typeText) {
  ArrayShape a;
  std::string t = Trim(typeText);
  std::string ranges;
  while (BeginsWithWord("array", LowerCase(t))) {
    int open = PosOutsideQuotes("[", t);
    int close = open > 0 ? ClosingBracket(t, open, OtherKind::kCloses) : 0;
    // Positions count from 1 and "array" takes the first five, so only blanks may stand between it
    // and the bracket.
    if (close == 0 || !Trim(Copy(t, 6, open - 6)).empty())
      ErrorByNumber(c, ErrorNumber::kInvalidArrayIndexes);
    // Nested arrays are flattened into one list: array[1..2] of array[3..4] leaves the same ranges
    // as array[1..2,3..4].
    if (a.isArray) ranges += ",";
    ranges += Copy(t, open + 1, close - open - 1);
    t = Trim(CopyFrom(t, close + 1));
    if (BeginsWithWord("of", LowerCase(t))) t = Trim(CopyFrom(t, 3));
    a.isArray = true;
  }
  if (!a.isArray) return a;
  a.element = t;
  do {
    std::string item = Trim(NextListItem(c, ranges));
    ranges = Trim(ranges);
    int64_t lower = 0, upper = 0;
    int dots = Pos("..", item);
    // A lone bound is the upper one and lower stays 0, so [10] means 0..10, 11 elements.
    bool ok = dots > 0 ? Bound(c, Trim(Copy(item, 1, dots - 1)), lower) &&
                             Bound(c, Trim(CopyFrom(item, dots + 2)), upper)
                       : Bound(c, item, upper);
    if (!ok || upper < lower) ErrorByNumber(c, ErrorNumber::kInvalidArrayIndexes);
    // Here count still holds the product of the earlier ranges, which is this index's stride, so
    // it must be read before the update below. [1..3, 0..4] gives (%v-1)+3*%v with count 15: the
    // first index varies fastest.
    if (!a.indexTemplate.empty()) a.indexTemplate += "+" + NumberText(a.count) + "*";
    if (lower < 0)
      a.indexTemplate += "(%v+" + NumberText(-lower) + ")";
    else if (lower > 0)
      a.indexTemplate += "(%v-" + NumberText(lower) + ")";
    else
      a.indexTemplate += "%v";
    int64_t n = upper - lower + 1;
    // A count of 0 marks the first range.
    a.count = a.count == 0 ? n : a.count * n;
    if (a.count > kLargestStorage) ErrorByNumber(c, ErrorNumber::kInvalidArrayIndexes);
  } while (!ranges.empty());
  return a;
}

}  // namespace kv
