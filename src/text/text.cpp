// Text utilities: see text.h.
#include "text/text.h"

#include <utility>
#include <vector>

namespace kv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Searches pattern in a text made of the characters of s that were taken,
// and maps the match back to its position in s.
int SearchTaken(std::string_view pattern, const std::string& taken, const std::vector<int>& at) {
  int p = Pos(pattern, taken);
  return p == 0 ? 0 : at[size_t(p - 1)];
}

}  // namespace

std::string NumberText(int64_t value) { return std::to_string(value); }

std::string_view TrimRightView(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view TrimLeftView(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

std::string_view TrimView(std::string_view s) { return TrimRightView(TrimLeftView(s)); }

std::string TrimRight(std::string_view s) { return std::string(TrimRightView(s)); }
std::string TrimLeft(std::string_view s) { return std::string(TrimLeftView(s)); }
std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

// Only the end of s is looked at: the text of a statement can begin with a
// long run of blanks (one for every line of comments in front of it), and
// trimming all of it at every word would make reading quadratic.
std::string LastWord(std::string_view s, char terminator) {
  return std::string(LastWordView(s, terminator));
}

std::string_view LastWordView(std::string_view s, char terminator) {
  size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  if (end == 0) return "";
  if (terminator == '.' || terminator == ';') --end;
  size_t from = end;
  while (from > 0 && s[from - 1] != ' ') --from;
  // Only a blank ends a word, but tabs that only blanks precede are the
  // leading blanks of s, not part of its first word.
  if (from < end && s[from] == '\t') {
    size_t before = from;
    while (before > 0 && IsBlank(s[before - 1])) --before;
    if (before == 0)
      while (from < end && IsBlank(s[from])) ++from;
  }
  return s.substr(from, end - from);
}

int ReadLiteral(std::string_view text, int open, std::string& characters) {
  characters.clear();
  if (CharAt(text, open) != '\'') return 0;
  for (size_t i = size_t(open); i < text.size(); ++i) {
    if (text[i] != '\'') {
      characters += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\'') {
      characters += '\'';
      ++i;
    } else {
      return int(i) + 1;
    }
  }
  return 0;
}

bool DecodeLiteral(std::string_view literal, std::string& characters) {
  return !literal.empty() && ReadLiteral(literal, 1, characters) == Length(literal);
}

int ClosingBracket(std::string_view text, int open, OtherKind otherKind) {
  if (open < 1 || open > Length(text)) return 0;
  for (TextScan scan(text.substr(size_t(open - 1))); scan.Next();) {
    if (scan.Depth() != 0) continue;
    const TextScan::Bracket b = scan.Effect();
    if (b == TextScan::Bracket::kClose || (b == TextScan::Bracket::kWrongKind && otherKind == OtherKind::kCloses))
      return open + int(scan.Index());
  }
  return 0;
}

int PosOutsideQuotes(std::string_view pattern, std::string_view s) {
  if (s.find('\'') == std::string_view::npos) return Pos(pattern, s);  // all of s is searched
  std::string taken;
  std::vector<int> at;
  for (TextScan scan(s); scan.Next();) {
    if (scan.Quoted()) continue;
    taken += scan.Char();
    at.push_back(scan.Position());
  }
  return SearchTaken(pattern, taken, at);
}

// The depth of a character is the scan's depth less the closing brackets
// that found none open before it.
int PosAtDepth0(std::string_view pattern, std::string_view s) {
  if (s.find_first_of("'()[]") == std::string_view::npos) return Pos(pattern, s);  // all at depth 0
  std::string taken;
  std::vector<int> at;
  int unopened = 0;
  for (TextScan scan(s); scan.Next();) {
    if (scan.Effect() == TextScan::Bracket::kUnopened) ++unopened;
    if (scan.Depth() - unopened != 0) continue;
    taken += scan.Char();
    at.push_back(scan.Position());
  }
  return SearchTaken(pattern, taken, at);
}

std::string UpperCase(std::string_view s) { return platform::AsciiUpper(s); }

std::string LowerCase(std::string_view s) { return platform::AsciiLower(s); }

int PosFrom(std::string_view pattern, std::string_view s, int start) {
  if (start < 1) start = 1;
  int p = Pos(pattern, CopyFrom(s, start));
  return p == 0 ? 0 : start + p;
}

std::string HexText(uint32_t value, int width, bool keepZeros) {
  static const char kDigits[] = "0123456789abcdef";
  std::string h(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) h[size_t(i)] = kDigits[value & 15];
  if (width < 8) h = h.substr(size_t(8 - (width < 0 ? 0 : width)));
  if (!keepZeros)
    while (!h.empty() && h[0] == '0') h.erase(0, 1);
  return h;
}

void SwapTexts(std::string& a, std::string& b) { std::swap(a, b); }

std::string Repeat(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

bool IsNameCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '#';
}

int WordPosition(std::string_view word, std::string_view text) {
  for (TextScan scan(text); scan.Next();) {
    const size_t i = scan.Index();
    if (scan.Quoted() || text.compare(i, word.size(), word) != 0) continue;
    bool before = i > 0 && IsNameCharacter(text[i - 1]);
    bool after = i + word.size() < text.size() && IsNameCharacter(text[i + word.size()]);
    if (!before && !after) return int(i) + 1;
  }
  return 0;
}

bool BeginsWithWord(std::string_view word, std::string_view text) {
  std::string t = Trim(text);
  return !word.empty() && StartsWith(t, word) &&
         (t.size() == word.size() || !IsNameCharacter(t[word.size()]));
}

int Pos(std::string_view pattern, std::string_view s) {
  if (pattern.empty()) return 0;
  size_t p = s.find(pattern);
  return p == std::string_view::npos ? 0 : int(p) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > Length(s)) return "";
  return std::string(s.substr(size_t(index - 1), size_t(count)));
}

std::string CopyFrom(std::string_view s, int index) {
  if (index < 1) index = 1;
  if (index > Length(s)) return "";
  return std::string(s.substr(size_t(index - 1)));
}

void Delete(std::string& s, int index, int count) {
  if (index < 1 || index > Length(s) || count <= 0) return;
  s.erase(size_t(index - 1), size_t(count));
}

void Insert(std::string_view piece, std::string& s, int index) {
  if (index < 1) index = 1;
  if (index > Length(s) + 1) index = Length(s) + 1;
  s.insert(size_t(index - 1), piece);
}

}  // namespace kv
