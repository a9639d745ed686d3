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
#include "text/text.h"

namespace kv {

namespace {
using K = StatementKind;
}  // namespace

// Row numbers in the comments.
const KeywordEntry kKeywordTable[kKeywordCount] = {
    {"program ",           K::kProgram, false},  // 0
    {"librarydefinition",  K::kLibraryDefinition, true},
    {"library",            K::kLibrary, false},
    {"unit ",              K::kUnit, false},
    {"uses ",              K::kUses, false},
    {"interface",          K::kInterface, true},  // 5
    {"implementation",     K::kImplementation, true},
    {"begin",              K::kBegin, true},
    {"synonym ",           K::kSynonym, false},
    {"end",                K::kEnd, true},
    {"var",                K::kVar, true},  // 10
    {"type",               K::kType, true},
    {"procedure ",         K::kProcedure, false},
    {"function ",          K::kFunction, false},
    {"if ",                K::kIf, false},
    {"for ",               K::kFor, false},  // 15
    {"while ",             K::kWhile, false},
    {"repeat",             K::kRepeat, true},
    {"record",             K::kRecord, true},
    {"export",             K::kExport, true},
    {":=",                 K::kAssignment, false},  // 20
    {"until ",             K::kUntil, false},
    {"const",              K::kConst, true},
    {"forward",            K::kForward, false},
    {"interrupt",          K::kInterrupt, false},
    {"asm",                K::kAsm, true},  // 25
    {"assembler",          K::kAssembler, false},
    {"do",                 K::kDo, true},
    {"then",               K::kThen, true},
    {"break",              K::kBreak, false},
    {"continue",           K::kContinue, false},  // 30
    {"exit",               K::kExit, false},
    {"halt",               K::kHalt, false},
    {"else",               K::kElse, true},
    {"to",                 K::kTo, false},
    {"then",               K::kThen, true},  // 35
    {"of",                 K::kOf, false},
    {"do",                 K::kDo, true},
    {"case",               K::kCase, true},
    {"try",                K::kTry, true},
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

// The table prepared once for the questions asked of it for every word
// the reader meets: each text trimmed (a view of the table's text), and
// the rows in table order under the first character of their text, so
// that a word is compared only with the few rows it can be.
struct PreparedKeyword {
  std::string_view key;  // the text without its trailing blank
  const KeywordEntry* entry;
};

class PreparedKeywords {
 public:
  PreparedKeywords() {
    for (const KeywordEntry& e : kKeywordTable) {
      std::string_view key = e.text;
      while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
      if (key.empty()) continue;
      byFirst_[static_cast<unsigned char>(key.front())].push_back({key, &e});
      all_.push_back({key, &e});
    }
  }
  // The rows whose text begins with the word's first character, in table
  // order.
  const std::vector<PreparedKeyword>& Candidates(std::string_view word) const {
    return word.empty() ? none_ : byFirst_[static_cast<unsigned char>(word.front())];
  }
  const std::vector<PreparedKeyword>& All() const { return all_; }

 private:
  std::vector<PreparedKeyword> byFirst_[256];
  std::vector<PreparedKeyword> all_;
  std::vector<PreparedKeyword> none_;
};

const PreparedKeywords& Keywords() {
  static const PreparedKeywords prepared;
  return prepared;
}

std::string_view KeywordOfKind(StatementKind kind) {
  for (const PreparedKeyword& k : Keywords().All())
    if (k.entry->kind == kind) return k.key;
  return "";
}

}  // namespace

// The first word W is collected up to a quote, tab, ";", a single ":" or the
// start of a second word outside brackets; "." and brackets are passed over
// ("p.x" gives "px", "a[i]" gives "ai", "a::b" gives "ab"), and what stands
// in brackets after a blank is not collected ("if (a) then" gives "if").  A ":" followed
// by "=" makes the statement an assignment whatever W is.
StatementKind Classify(SourceContext& c, std::string_view s) {
  std::string word;
  bool blankSeen = false;
  bool stoppedAtColon = false;
  TextScan scan(s);
  while (scan.Next()) {
    const char ch = scan.Char();
    if (ch == '\'' || ch == '\t' || ch == ';') break;
    if (ch == ' ') {
      blankSeen = true;
      continue;
    }
    if (ch == ':') {
      if (CharAt(s, scan.Position() + 1) == ':') {
        scan.Next();
        continue;
      }
      stoppedAtColon = true;
      break;
    }
    if (ch == '.') continue;
    // A bracket closed by the other kind is an error; one that closes
    // nothing is passed over.  The module header's read-through classifies
    // quietly; the real pass meets the statement again and reports it.
    if (scan.Effect() == TextScan::Bracket::kWrongKind && !c.reader.readingAhead)
      ErrorByText(c, "Wrong racket");
    if (scan.Effect() != TextScan::Bracket::kNone) continue;
    if (blankSeen && scan.Depth() == 0) break;
    // A bracket after the first word belongs to the statement's second
    // part («if (a > 0) then», «while (i < n) do»), not to the word.
    if (blankSeen) continue;
    word += ch;
  }
  if (stoppedAtColon && CharAt(s, scan.Position() + 1) == '=') return StatementKind::kAssignment;
  for (const PreparedKeyword& k : Keywords().Candidates(word))
    if (k.key == word) return k.entry->kind;
  return StatementKind::kCall;
}

bool KeywordTest(std::string_view word, bool flag, bool prefixMode) {
  if (!prefixMode) {
    for (const PreparedKeyword& k : Keywords().Candidates(word))
      if (k.entry->endsStatement == flag && k.key == word) return true;
    return false;
  }
  const std::string lower = LowerCase(word);
  for (const PreparedKeyword& k : Keywords().All())
    if (IsName(k.key) ? BeginsWithWord(k.key, lower) : StartsWith(word, k.entry->text)) return true;
  return false;
}

std::string TextBeforeKeyword(std::string_view statement, StatementKind kind) {
  const std::string_view key = KeywordOfKind(kind);
  const std::string s = Trim(statement);
  std::string result;
  bool gap = false;       // separators since the last word
  bool wordStart = true;  // the next character begins a word
  for (TextScan scan(s); scan.Next();) {
    const char ch = scan.Char();
    if (!scan.Quoted() && IsWordSeparator(ch)) {
      gap = true;
      wordStart = true;
      continue;
    }
    if (wordStart && !scan.Quoted() && !key.empty() && KeywordAt(s, scan.Index(), key))
      return result.empty() ? result : result + ' ';
    if (gap && !result.empty()) result += ' ';
    gap = false;
    wordStart = false;
    result += ch;
  }
  return result.empty() ? result : result + ' ';
}

}  // namespace kv
