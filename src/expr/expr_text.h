// The characters and limits that the expression rewriting (expression.cpp,
// expr_scan.cpp, expr_mode.cpp, operators.cpp, item.cpp), the constant folder
// (fold.cpp) and the ordinal built-ins' rewriting (ordinal_builtins.cpp)
// read texts by; for those files only.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text.h"

namespace kv::expr_text {

inline constexpr int kMaxNesting = 100;
inline constexpr uint8_t kLoosestFoldingLevel = 7;  // + and -
inline constexpr std::string_view kNestedTooDeeply = "Expression nested too deeply";

inline bool IsNameStart(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_'; }
inline bool IsNamePart(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }
inline bool IsDigit(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }
inline bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
// The characters of the symbol operators: they end an operand.
inline bool IsOperatorChar(char ch) {
  return ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == '<' || ch == '>' || ch == '=' ||
         ch == '&' || ch == '|';
}

// Whether a name token starts at i of t (outside quotes): a name's first
// character not following a name, a field's dot, a number's base mark
// ($, %, #), an address operator or a label's colon.
inline bool StartsNameToken(std::string_view t, size_t i, bool quoted) {
  if (quoted || !IsNameStart(t[i])) return false;
  if (i == 0) return true;
  const char before = t[i - 1];
  return !IsNamePart(before) && before != '.' && before != '$' && before != '%' && before != '#' &&
         before != '@' && before != ':';
}

// The text t with every name token (outside quotes) replaced by what
// replace(name, from, to) gives for it, where [from, to) is its place in t;
// every other character is kept.
template <typename Replace>
std::string RewriteNameTokens(const std::string& t, Replace replace) {
  std::string out;
  size_t next = 0;  // the characters before it are written
  for (TextScan scan(t); scan.Next();) {
    const size_t i = scan.Index();
    if (i < next) continue;  // the rest of a name, never a quote
    if (!StartsNameToken(t, i, scan.Quoted())) {
      out += t[i];
      next = i + 1;
      continue;
    }
    size_t j = i;
    while (j < t.size() && IsNamePart(t[j])) ++j;
    out += replace(t.substr(i, j - i), i, j);
    next = j;
  }
  return out;
}

inline std::string_view TrimmedText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace kv::expr_text
