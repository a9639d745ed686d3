// Numeric literal conversion: a real value to the 32-bit word of the
// Motorola fast floating point format that the ffp68343 routines compute
// with.
//
// The word: bits 31..8 the first 24 significant binary digits of the
// magnitude (bit 31 is 1 for every value but zero), bit 7 the sign, bits
// 6..0 the exponent in excess-64 form: magnitude = 0.mantissa * 2^(e - 64).
// Zero is the all-zero word.  The mantissa is truncated, not rounded, and
// the conversion works on the binary digits of the value's integer and
// fractional parts, so it is exact for every value a long double holds.
// A value inside the range that lies below the smallest magnitude of the
// format (the band just inside the negative bound) is that smallest
// magnitude, never a word with a wrapped exponent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// "$" + eight lower-case hex digits, or "OverFlow" (positive values out of
// range) / "UnderFlow" (negative ones).  A caller tells them apart by the
// leading "$".
std::string RealToFFPText(long double value);
// The message that a failed conversion of a constant ends the run with,
// followed by the failure text.
inline constexpr std::string_view kFloatConversionError = " Error during float conversion: ";

// Reads a whole decimal real literal (optional sign, digits, fraction,
// exponent); false when the text is not one.
bool ParseRealLiteral(const std::string& text, long double& value);

// The value of a fast floating point word; a word whose bit 31 is clear is
// zero, as the ffp68343 routines read it.
long double FFPWordValue(uint32_t word);

// A decimal literal that ParseRealLiteral reads back as exactly this finite
// value, with as few digits as that takes: 3 gives "3", 0.1 folded from
// 1/10 "0.1", 1e-25 "1e-25" (an exponent sign belongs to its literal).
std::string RealLiteralText(long double value);

}  // namespace kv
