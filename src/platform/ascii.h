// Letter case: the one case conversion of kv.
//
// Only the ASCII letters change ("a".."z" and "A".."Z"); every other
// character stays as it is, digits, signs and the bytes above 127 (code
// page characters of DOS names and of Pascal strings) alike, and nothing
// depends on the locale.  The platform uses it for DOS file names and
// environment names; the text utilities build UpperCase and LowerCase on
// it for everything else.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr char AsciiUpper(char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; }
constexpr char AsciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

inline std::string AsciiUpper(std::string_view s) {
  std::string r(s);
  for (char& ch : r) ch = AsciiUpper(ch);
  return r;
}

inline std::string AsciiLower(std::string_view s) {
  std::string r(s);
  for (char& ch : r) ch = AsciiLower(ch);
  return r;
}

// Whether a and b are equal but for the case of their letters.
inline bool AsciiEqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace platform
