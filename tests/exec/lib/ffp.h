// Host reference model of the fast floating point format:
//
//   bits 31..8 mantissa (binary fraction 0.1xxx, bit 31 set), bit 7 sign,
//   bits 6..0 exponent excess 64; the word 0 is zero.
//
// The model computes in long double (64-bit mantissa), which holds every
// sum, difference and product of two 24-bit mantissas exactly enough that
// one final rounding gives the correctly rounded result (a quotient is
// never close enough to a halfway point for the 64-bit step to matter),
// and rounds to 24 bits with the same rule as runtime/ffp68343.s: to
// nearest, an exact half to the even mantissa; a rounded exponent above
// 127 gives the largest magnitude, one below 0 gives zero.  A word with
// bit 31 clear is zero on input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kvexec {

enum class FfpRounding { Nearest, Truncate };

long double FfpValue(uint32_t word);
uint32_t FfpFromValue(long double v, FfpRounding mode = FfpRounding::Nearest);

uint32_t FfpAdd(uint32_t a, uint32_t b);
uint32_t FfpSub(uint32_t a, uint32_t b);
uint32_t FfpMul(uint32_t a, uint32_t b);
std::optional<uint32_t> FfpDiv(uint32_t a, uint32_t b);  // none: division by zero
int FfpCompare(uint32_t a, uint32_t b);                   // -1, 0, 1

// A decimal text ("1.5", "-2e3") read as a real, or none.
std::optional<long double> ParseReal(const std::string& text);

// "$80000041" style text of a word.
std::string FfpHex(uint32_t word);

}  // namespace kvexec
