// The scanning of an expression text that the rewriting (expression.cpp),
// the mode decision (expr_mode.cpp) and the text helpers (expr_scan.cpp)
// share; for those files only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/expression.h"
#include "text/text.h"

namespace kv {
struct ExprContext;
}  // namespace kv

namespace kv::expr_scan {

// Per character of a normalised text: its bracket depth, whether it lies
// in quotes and what it does to the brackets (the rule of TextScan).  The
// map is made for every bracket and operator level of every expression, so
// the cells of a short text stay in the map itself (no allocation).
class TextMap {
 public:
  bool mismatched = false;
  bool unclosed = false;

  explicit TextMap(std::string_view text) : size_(text.size()) {
    if (size_ > kInline) heap_.resize(size_);
    Cell* cells = Cells();
    TextScan scan(text);
    for (size_t i = 0; scan.Next(); ++i) {
      cells[i] = {scan.Depth(), scan.Quoted(), scan.Effect()};
      mismatched = mismatched || scan.Mismatched();
    }
    unclosed = scan.Depth() != 0;
  }
  TextMap(const TextMap&) = delete;
  TextMap& operator=(const TextMap&) = delete;

  int Depth(size_t i) const { return Cells()[i].depth; }
  bool Quoted(size_t i) const { return Cells()[i].quoted; }
  TextScan::Bracket Effect(size_t i) const { return Cells()[i].effect; }
  // A character that lies inside or is part of a bracket or a quote.
  bool Enclosed(size_t i) const {
    const Cell& cell = Cells()[i];
    return cell.quoted || cell.depth > 0 || cell.effect != TextScan::Bracket::kNone;
  }

 private:
  struct Cell {
    int depth;
    bool quoted;
    TextScan::Bracket effect;
  };
  static constexpr size_t kInline = 96;
  Cell* Cells() { return size_ > kInline ? heap_.data() : inline_; }
  const Cell* Cells() const { return size_ > kInline ? heap_.data() : inline_; }

  size_t size_;
  Cell inline_[kInline];
  std::vector<Cell> heap_;
};

// The index of the bracket that closes the one at `open` (none when it
// stays open).  The texts it is asked of have no mismatched brackets.
std::optional<size_t> MatchingClose(std::string_view t, size_t open);

// A "-" (or "+") at i that is the sign of an operand: at the start, or
// after an operator, an opening bracket, a comma or a word operator.
bool IsSignAt(std::string_view t, size_t i);

// A "+" or "-" at i inside a decimal real literal: «1e+5».
bool IsExponentSign(std::string_view t, size_t i);

// Where the operand that ends before index `end` begins.
size_t OperandStart(std::string_view t, const TextMap& map, size_t end);

// Where the operand that begins at index `start` ends (one past it); its
// leading signs belong to it.
size_t OperandEnd(std::string_view t, const TextMap& map, size_t start);

struct Occurrence {
  size_t at = 0;
  const OperatorRow* row = nullptr;
};

// The leftmost binary operator of the level at depth 0; at one position
// the longest operator text wins («<=» before «<»).
std::optional<Occurrence> FindOperator(std::string_view t, const TextMap& map, uint8_t level);

// Whether an operator text of the level occurs anywhere in t (quoted or
// bracketed too): when none does, FindOperator finds none, and no text map
// need be made for the level.
bool MayHoldLevel(std::string_view t, uint8_t level);

// The word operators, as the table writes them: " mod ", " and ", ...
bool WordOperatorAt(std::string_view t, size_t i, std::string_view& word);

// The text without brackets that enclose all of it.
std::string_view Unbracketed(std::string_view t);

// The last operator of the level at depth 0: the outermost of the level,
// as the operator pass takes the leftmost first.
std::optional<Occurrence> LastOperator(std::string_view t, uint8_t level);

// The size letter of the widest operand of a text, and whether one is a
// real (expr_mode.cpp).
SizeLetter OperandsSize(ExprContext& c, std::string_view expression, bool& real);
// Whether a truth value holds a boolean beside comparisons (expr_mode.cpp).
bool IsBooleanTruth(ExprContext& c, std::string_view text);

// A real expression that is one real operand, a variable or a call of a
// real function, is a copy of its four bytes, with no real arithmetic.
bool IsRealCopy(ExprContext& c, std::string_view text);

}  // namespace kv::expr_scan
