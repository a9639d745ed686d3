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
#pragma once

#include <string>

namespace kv {

// "$" + eight lower-case hex digits, or "OverFlow" (positive values out of
// range) / "UnderFlow" (negative ones).  A caller tells them apart by the
// leading "$".
std::string RealToFFPText(long double value);

// Reads a whole decimal real literal (optional sign, digits, fraction,
// exponent); false when the text is not one.
bool ParseRealLiteral(const std::string& text, long double& value);

}  // namespace kv
