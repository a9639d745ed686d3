// Text helpers of the declaration parts: see decl_text.h.
#include "decl/decl_text.h"

#include "source/text.h"

namespace kv {

// Cuts declaration text into its parts and keeps no state between calls. The bracket-aware scans
// flip a flag at each quote, so brackets and blanks inside quotes count for nothing.
std::string LastTypeWord(std::string_view text) {
  std::string t = Trim(text);
  int depth = 0;
  bool inQuotes = false;
  size_t start = 0;  // first character of the last word
  for (size_t i = 0; i < t.size(); ++i) {
    char ch = t[i];
    if (ch == '\'') inQuotes = !inQuotes;
    if (inQuotes) continue;
    if (ch == '(' || ch == '[') ++depth;
    if ((ch == ')' || ch == ']') && depth > 0) --depth;
    if (ch == ' ' && depth == 0) {
      size_t j = i;
      while (j < t.size() && t[j] == ' ') ++j;
      // A blank before a bracket starts no new word: «string [20]» stays whole and is joined to
      // «string[20]» at the end.
      if (j < t.size() && t[j] != '[') start = j;
    }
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

// Positions are 1-based, 0 when nothing closes; both bracket kinds share one depth, so «(]» counts
// as a pair.
int ClosingBracket(std::string_view text, int open) {
  int depth = 0;
  bool inQuotes = false;
  for (int i = open; i <= Length(text); ++i) {
    char ch = text[size_t(i - 1)];
    if (ch == '\'') inQuotes = !inQuotes;
    if (inQuotes) continue;
    if (ch == '(' || ch == '[') ++depth;
    if (ch == ')' || ch == ']') {
      if (--depth == 0) return i;
    }
  }
  return 0;
}

bool DecodeLiteral(std::string_view literal, std::string& characters) {
  characters.clear();
  if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') return false;
  for (size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] == '\'') {
      // «'it''s'» gives it's; the bound keeps the closing quote out of a pair, so «'''» fails.
      if (i + 2 < literal.size() && literal[i + 1] == '\'') {
        characters += '\'';
        ++i;
        continue;
      }
      return false;  // a quote that ends the literal early
    }
    characters += literal[i];
  }
  return true;
}

// Adds the ending zero, then rounds up to even: 4 and 5 characters both take 6 bytes.
int StringBytes(int characters) { return (characters + 1 + 1) / 2 * 2; }

}  // namespace kv
