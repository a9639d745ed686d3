// The keyword table and the three questions asked of it: the kind of a
// statement (Classify), whether a word is a keyword (KeywordTest), and the
// text in front of a keyword (TextBeforeKeyword).  See dispatch.h.
//
// The table is data: 40 entries in a fixed order (the first entry of a kind
// is the one TextBeforeKeyword uses; "then" and "do" occur twice).  Some
// texts carry a trailing blank, which every comparison here trims: names
// are compared as whole words.
#include <cctype>
#include <vector>

#include "source/source_context.h"
#include "source/dispatch.h"
#include "source/text.h"

namespace kv {

const KeywordEntry kKeywordTable[kKeywordCount] = {
    {"program ", 0, false},         {"librarydefinition", 24, true},
    {"library", 15, false},         {"unit ", 23, false},
    {"uses ", 1, false},            {"interface", 25, true},
    {"implementation", 26, true},   {"begin", 2, true},
    {"synonym ", 22, false},        {"end", 3, true},
    {"var", 4, true},               {"type", 37, true},
    {"procedure ", 5, false},       {"function ", 6, false},
    {"if ", 7, false},              {"for ", 9, false},
    {"while ", 8, false},           {"repeat", 10, true},
    {"record", 11, true},           {"export", 12, true},
    {":=", 13, false},              {"until ", 16, false},
    {"const", 14, true},            {"forward", 18, false},
    {"interrupt", 19, false},       {"asm", 20, true},
    {"assembler", 21, false},       {"do", 31, true},
    {"then", 29, true},             {"break", 33, false},
    {"continue", 32, false},        {"exit", 34, false},
    {"halt", 35, false},            {"else", 36, true},
    {"to", 28, false},              {"then", 29, true},
    {"of", 30, false},              {"do", 31, true},
    {"case", 38, true},             {"try", 39, true},
};

namespace {

bool IsName(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (!IsNameCharacter(ch)) return false;
  return true;
}

bool IsWordSeparator(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

// Whether the keyword stands at position i of s as a word of its own.
bool KeywordAt(std::string_view s, size_t i, std::string_view key) {
  if (s.compare(i, key.size(), key) != 0) return false;
  size_t after = i + key.size();
  return after >= s.size() || !IsNameCharacter(s[after]);
}

std::string KeywordOfKind(StatementKind kind) {
  for (const KeywordEntry& e : kKeywordTable)
    if (e.kind == kind) return Trim(e.text);
  return "";
}

}  // namespace

// The first word W is collected up to a quote, tab, ";", a single ":" or the
// start of a second word outside brackets; "." and brackets are passed over
// ("p.x" gives "px", "a[i]" gives "ai", "a::b" gives "ab").  A ":" followed
// by "=" makes the statement an assignment whatever W is.
StatementKind Classify(SourceContext& c, std::string_view s) {
  std::string word;
  std::vector<char> closers;
  bool blankSeen = false;
  bool stoppedAtColon = false;
  size_t i = 0;
  for (; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '\'' || ch == '\t' || ch == ';') break;
    if (ch == ' ') {
      blankSeen = true;
      continue;
    }
    if (ch == ':') {
      if (i + 1 < s.size() && s[i + 1] == ':') {
        ++i;
        continue;
      }
      stoppedAtColon = true;
      break;
    }
    if (ch == '.') continue;
    if (ch == '(' || ch == '[') {
      closers.push_back(ch == '(' ? ')' : ']');
      continue;
    }
    if (ch == ')' || ch == ']') {
      if (!closers.empty()) {
        // The module header's read-through classifies quietly; the real
        // pass meets the statement again and reports it.
        if (closers.back() != ch && !c.reader.readingAhead) ErrorByText(c, "Wrong racket");
        closers.pop_back();
      }
      continue;
    }
    if (blankSeen && closers.empty()) break;
    word += ch;
  }
  if (stoppedAtColon && i + 1 < s.size() && s[i + 1] == '=') return kKindAssignment;
  for (const KeywordEntry& e : kKeywordTable)
    if (Trim(e.text) == word) return e.kind;
  return kKindCall;
}

bool KeywordTest(std::string_view word, bool flag, bool prefixMode) {
  if (!prefixMode) {
    for (const KeywordEntry& e : kKeywordTable)
      if (e.endsStatement == flag && Trim(e.text) == word) return true;
    return false;
  }
  const std::string lower = LowerCase(word);
  for (const KeywordEntry& e : kKeywordTable) {
    std::string key = Trim(e.text);
    if (IsName(key) ? BeginsWithWord(key, lower) : StartsWith(word, e.text)) return true;
  }
  return false;
}

std::string TextBeforeKeyword(std::string_view statement, StatementKind kind) {
  const std::string key = KeywordOfKind(kind);
  const std::string s = Trim(statement);
  std::string result;
  bool inQuote = false;
  bool gap = false;       // separators since the last word
  bool wordStart = true;  // the next character begins a word
  for (size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (!inQuote && IsWordSeparator(ch)) {
      gap = true;
      wordStart = true;
      continue;
    }
    if (wordStart && !inQuote && !key.empty() && KeywordAt(s, i, key))
      return result.empty() ? result : result + ' ';
    if (gap && !result.empty()) result += ' ';
    gap = false;
    wordStart = false;
    if (ch == '\'') inQuote = !inQuote;
    result += ch;
  }
  return result.empty() ? result : result + ' ';
}

}  // namespace kv
