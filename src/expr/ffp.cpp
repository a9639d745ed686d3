// Numeric literal conversion: see ffp.h.
//
// The steps follow the digit strings: the integer part's binary digits, the
// fraction's binary digits (ending with its last 1), the leading zeros of
// the fraction; the mantissa is the first 24 of those digits, the exponent
// 64 + the number of integer digits, or 64 - the fraction's leading zeros
// when the integer part is 0.
#include "expr/ffp.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kv {
namespace {

// The range of the format, compared with the value as given.
const long double kSmallestPositive = 5.4210107E-20L;
const long double kLargestPositive = 9.22337177E+18L;
const long double kNegativeNearestZero = -2.71050535E-20L;
const long double kMostNegative = -9.22337177E+18L;

std::string IntegerPartBits(long double i) {
  std::string bits;
  while (i != 0) {
    long double half = std::floor(i / 2);
    bits.insert(bits.begin(), i - 2 * half != 0 ? '1' : '0');
    i = half;
  }
  return bits;
}

std::string FractionBits(long double f) {
  std::string bits;
  while (f != 0) {
    f *= 2;
    long double digit = std::floor(f);
    bits += digit != 0 ? '1' : '0';
    f -= digit;
  }
  return bits;  // ends with its last "1" (or is empty)
}

// Zeros at the start, counted at most up to the character before the last.
int LeadingZeros(const std::string& bits) {
  int n = 0;
  while (n + 1 < int(bits.size()) && bits[size_t(n)] == '0') ++n;
  return n;
}

std::string FFPBits(long double value) {
  // No digits to take from a value that is no number (a folded 0/0 or
  // inf-inf); it is out of range like an infinity.
  if (std::isnan(value)) return "OverFlow";
  if (value > 0 && (value < kSmallestPositive || value > kLargestPositive)) return "OverFlow";
  if (value < 0 && (value > kNegativeNearestZero || value < kMostNegative)) return "UnderFlow";
  std::string word(32, '0');
  if (value < 0) word[24] = '1';
  long double a = std::fabs(value);
  long double i = std::floor(a);
  std::string ib = IntegerPartBits(i), fb = FractionBits(a - i);
  int n = int(ib.size()), z = LeadingZeros(fb);
  std::string mantissa = n == 0 ? fb.substr(size_t(z)) : ib + fb;
  for (size_t k = 0; k < 24 && k < mantissa.size(); ++k) word[k] = mantissa[k];
  if (value != 0) {
    int e = n == 0 ? 64 - z : 64 + n;
    // Just inside the negative bound lie values below 2^-65, the smallest
    // magnitude: they take it (the exponent would fall below 0 and wrap).
    if (e < 0) {
      e = 0;
      word.replace(0, 24, "1" + std::string(23, '0'));
    }
    for (int k = 0; k < 7; ++k) word[size_t(31 - k)] = (e >> k) & 1 ? '1' : '0';
  }
  return word;
}

}  // namespace

std::string RealToFFPText(long double value) {
  std::string bits = FFPBits(value);
  if (bits.size() != 32) return bits;
  static const char kHex[] = "0123456789abcdef";
  std::string text = "$";
  for (size_t g = 0; g < 32; g += 4) {
    int v = 0;
    for (size_t k = 0; k < 4; ++k) v = v * 2 + (bits[g + k] - '0');
    text += kHex[v];
  }
  return text;
}

bool ParseRealLiteral(const std::string& text, long double& value) {
  size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && std::isdigit((unsigned char)text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit((unsigned char)text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < n && std::isdigit((unsigned char)text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  if (i != n) return false;
  value = std::strtold(text.c_str(), nullptr);
  return true;
}

long double FFPWordValue(uint32_t word) {
  if ((word & 0x80000000u) == 0) return 0;
  const long double magnitude = std::ldexp(static_cast<long double>(word >> 8), int(word & 0x7f) - 64 - 24);
  return (word & 0x80u) != 0 ? -magnitude : magnitude;
}

std::string RealLiteralText(long double value) {
  char text[64];
  for (int digits = 1; digits <= LDBL_DECIMAL_DIG; ++digits) {
    std::snprintf(text, sizeof text, "%.*Lg", digits, value);
    if (std::strtold(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace kv
