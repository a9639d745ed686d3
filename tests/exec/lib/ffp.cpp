// The host model of fast floating point arithmetic (see ffp.h).
#include "ffp.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Models the 24-bit floating point words on the host. The arithmetic functions unpack their
// operands with FfpValue, compute in long double and pack the result with FfpFromValue, the one
// place that rounds. They share no state, but rounding to nearest follows the thread's current
// rounding mode, so that must be left at its default.
static_assert(LDBL_MANT_DIG >= 64, "the model needs a 64-bit long double mantissa");

namespace kvexec {

long double FfpValue(uint32_t word) {
  if (!(word & 0x80000000u)) return 0.0L;
  // For $80000041 the fraction is $800000 / 2^24 = 0.5 and the exponent $41 - 64 = 1, which gives
  // 1.0.
  long double m = static_cast<long double>(word >> 8) / 16777216.0L;
  long double v = std::ldexp(m, static_cast<int>(word & 0x7f) - 64);
  return (word & 0x80) ? -v : v;
}

uint32_t FfpFromValue(long double v, FfpRounding mode) {
  if (v == 0.0L || std::isnan(v)) return 0;
  const bool negative = v < 0;
  int exp = 0;
  long double m = std::frexp(std::fabs(v), &exp);  // m in [0.5, 1)
  long double scaled = std::ldexp(m, 24);
  long double mant = mode == FfpRounding::Nearest ? std::nearbyint(scaled) : std::floor(scaled);
  // A mantissa of $ffffff and a half rounds up to 2^24, which needs 25 bits; it becomes $800000
  // with the exponent one higher.
  if (mant >= 16777216.0L) {
    mant = 8388608.0L;
    ++exp;
  }
  int e = exp + 64;
  uint32_t bits = static_cast<uint32_t>(mant);
  if (e > 127) {
    bits = 0xffffff;
    e = 127;
  }
  if (e < 0) return 0;
  return (bits << 8) | (negative ? 0x80u : 0u) | static_cast<uint32_t>(e);
}

uint32_t FfpAdd(uint32_t a, uint32_t b) { return FfpFromValue(FfpValue(a) + FfpValue(b)); }
uint32_t FfpSub(uint32_t a, uint32_t b) { return FfpFromValue(FfpValue(a) - FfpValue(b)); }
uint32_t FfpMul(uint32_t a, uint32_t b) { return FfpFromValue(FfpValue(a) * FfpValue(b)); }

std::optional<uint32_t> FfpDiv(uint32_t a, uint32_t b) {
  if (FfpValue(b) == 0.0L) return std::nullopt;
  return FfpFromValue(FfpValue(a) / FfpValue(b));
}

int FfpCompare(uint32_t a, uint32_t b) {
  long double x = FfpValue(a), y = FfpValue(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::optional<long double> ParseReal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // Without this test strtold would also accept inf, nan, hexadecimal numbers and leading blanks.
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  long double v = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

std::string FfpHex(uint32_t word) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08x", word);
  return buf;
}

}  // namespace kvexec
