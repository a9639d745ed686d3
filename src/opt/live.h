// Live sets: the registers and flags whose values are still read.
//
// A live set holds two bits per register (bits 0..15: the low word of
// d0..d7/a0..a7, bits 16..31: the high word), the condition codes N Z V C
// (one bit) and the extend flag X (one bit, apart: move, tst and cmp leave
// it, add and sub set it).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv::opt {

using Live = uint64_t;

constexpr Live LowWord(int reg) { return Live{1} << reg; }
constexpr Live HighWord(int reg) { return Live{1} << (16 + reg); }
constexpr Live WholeRegister(int reg) { return LowWord(reg) | HighWord(reg); }
inline constexpr Live kConditionCodes = Live{1} << 32;  // N Z V C
inline constexpr Live kExtendFlag = Live{1} << 33;      // X
inline constexpr Live kFlags = kConditionCodes | kExtendFlag;
inline constexpr Live kAllRegisters = 0xffffffffull;
inline constexpr Live kEverything = kAllRegisters | kFlags;
// a4 (the globals), a5 (the frame), a6 (the Pascal stack) and a7 are live
// everywhere: the pool never hands them out.
inline constexpr Live kFixedRegisters =
    WholeRegister(12) | WholeRegister(13) | WholeRegister(14) | WholeRegister(15);

// Both words of every register in a pool mask (bit n = register n).
Live HeldRegisters(uint16_t held);

// The registers live at a label kv makes for a statement (if, while, for,
// repeat, case, try, exit): no temporary lives from one statement into the
// next, so only the fixed registers and those the pool held for the
// enclosing statements (a case selector) are live, the flags are not.
// Every other label (an expression's own, a user's) has everything live.
Live LiveAtLabel(std::string_view label, uint16_t held);

// What the window's owner knows of the symbols: the values a symbolic
// spelling of an immediate ("0+flags-_comment-2") may have (or none), and
// a fresh label of the file for a rewrite that needs one.  Either may be
// empty: the rewrites that need it are not made.
struct Range {
  int64_t low = 0;
  int64_t high = 0;
};
struct Symbols {
  std::function<std::optional<Range>(std::string_view expr)> range;
  std::function<std::string()> newLabel;
};

}  // namespace kv::opt
