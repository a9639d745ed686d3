// Text helpers of the declaration parts: see decl_text.h.
#include "text/decl_text.h"

#include "text/text.h"

namespace kv {

// Brackets that close nothing are passed over.
std::string LastTypeWord(std::string_view text) {
  std::string t = Trim(text);
  size_t start = 0;  // first character of the last word
  for (TextScan scan(t); scan.Next();) {
    if (scan.Char() != ' ' || scan.Quoted() || scan.Depth() > 0) continue;
    size_t j = scan.Index();
    while (j < t.size() && t[j] == ' ') ++j;
    if (j < t.size() && t[j] != '[') start = j;
  }
  std::string word = t.substr(start);
  int open = Pos("[", word);
  if (open == 0) return word;
  return TrimRight(Copy(word, 1, open - 1)) + CopyFrom(word, open);
}

std::string WithoutSemicolon(std::string_view text) {
  std::string t = Trim(text);
  if (EndsWith(t, ";")) t.pop_back();
  return Trim(t);
}

int StringBytes(int characters) { return (characters + 1 + 1) / 2 * 2; }

}  // namespace kv
