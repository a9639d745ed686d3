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

// The scan starts at the opening bracket, so the first closing bracket at
// depth 0 is its own (of either kind).
int ClosingBracket(std::string_view text, int open) {
  if (open < 1 || open > Length(text)) return 0;
  for (TextScan scan(text.substr(size_t(open - 1))); scan.Next();) {
    TextScan::Bracket b = scan.Effect();
    if ((b == TextScan::Bracket::kClose || b == TextScan::Bracket::kWrongKind) && scan.Depth() == 0)
      return open + int(scan.Index());
  }
  return 0;
}

bool DecodeLiteral(std::string_view literal, std::string& characters) {
  characters.clear();
  if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') return false;
  for (size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] == '\'') {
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

int StringBytes(int characters) { return (characters + 1 + 1) / 2 * 2; }

}  // namespace kv
