// Text utilities: the operations every other part of kv works with.
//
// The compiler has no tokens; statements, names, operands and assembly lines
// are texts, analysed with the few operations here.  Positions count from 1
// and 0 means "not found", and the exact results matter: callers rely, for
// example, on PosFrom returning one more than the match position.
//
// Besides the named operations, Pos/Copy/Delete/Insert give the classic
// 1-based text primitives in which the algorithms of kv are written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ascii.h"

namespace kv {

// Decimal digits, "-" for negative values, no leading blanks or zeros.
std::string NumberText(int64_t value);

// Trimming drops spaces and tabs.
std::string TrimRight(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string Trim(std::string_view s);
// The same as views into s, for the texts only looked at.
std::string_view TrimRightView(std::string_view s);
std::string_view TrimLeftView(std::string_view s);
std::string_view TrimView(std::string_view s);

// The last blank-separated word of Trim(s).  With terminator "." or ";" the
// last character of the trimmed text is skipped, whatever it is.
std::string LastWord(std::string_view s, char terminator);
std::string_view LastWordView(std::string_view s, char terminator);

// A walk over a text that knows, for the character it stands on, whether
// it lies in a quoted part and how deep in brackets.  Every scan of a text
// (a statement, a declaration, an operand) that must step over strings and
// bracketed parts is made with it, so all follow one rule:
//
// - A single quote opens or closes a quoted part; the quote characters
//   belong to the part (Quoted), so a doubled quote inside a literal
//   keeps the walk in it.  Inside a quoted part nothing is a bracket.
// - Outside quoted parts "(" and "[" open a bracket and ")" and "]" close
//   the innermost open one, whatever its kind.  A closing bracket of the
//   other kind is reported as kWrongKind; one with no bracket open closes
//   nothing and is reported as kUnopened.  What a mismatch means is the
//   caller's to decide: an error (a designator, a list, the first word of
//   a statement) or nothing (the search of a type word or a string piece).
// - Depth is the number of brackets open after the character's own
//   effect: an opening bracket lies at depth 1 or more, the closing
//   bracket that returns to depth 0 lies at depth 0.
//
//   for (TextScan scan(text); scan.Next();)
//     if (!scan.Quoted() && scan.Depth() == 0 && scan.Char() == ',') ...
class TextScan {
 public:
  enum class Bracket : uint8_t { kNone, kOpen, kClose, kWrongKind, kUnopened };

  explicit TextScan(std::string_view text) : text_(text) {}
  // Steps onto the next character; false at the end of the text.
  bool Next();
  char Char() const { return index_ < text_.size() ? text_[index_] : '\0'; }  // '\0' at the end
  size_t Index() const { return index_; }           // 0-based
  int Position() const { return int(index_) + 1; }  // 1-based
  bool Quoted() const { return quoted_; }
  int Depth() const { return int(open_.size()); }
  // What the character did to the brackets.
  Bracket Effect() const { return effect_; }
  bool Mismatched() const {
    return effect_ == Bracket::kWrongKind || effect_ == Bracket::kUnopened;
  }

 private:
  std::string_view text_;
  size_t index_ = 0;
  bool started_ = false;
  bool inQuotes_ = false;  // after the current character
  bool quoted_ = false;
  Bracket effect_ = Bracket::kNone;
  std::string open_;  // the closing characters the open brackets expect
};

// Inline: the scans of the declarations run it for every character.
inline bool TextScan::Next() {
  if (started_) ++index_;
  started_ = true;
  if (index_ >= text_.size()) {
    index_ = text_.size();
    effect_ = Bracket::kNone;
    quoted_ = false;
    return false;
  }
  const char ch = text_[index_];
  effect_ = Bracket::kNone;
  if (ch == '\'') {
    inQuotes_ = !inQuotes_;
    quoted_ = true;
    return true;
  }
  quoted_ = inQuotes_;
  if (quoted_) return true;
  if (ch == '(' || ch == '[') {
    open_ += ch == '(' ? ')' : ']';
    effect_ = Bracket::kOpen;
  } else if (ch == ')' || ch == ']') {
    if (open_.empty()) {
      effect_ = Bracket::kUnopened;
    } else {
      effect_ = open_.back() == ch ? Bracket::kClose : Bracket::kWrongKind;
      open_.pop_back();
    }
  }
  return true;
}

// Whether the text begins with a quote: a literal, or a text that starts
// with one.
inline bool IsQuoted(std::string_view text) { return !text.empty() && text.front() == '\''; }

// The literal whose opening quote stands at position open: its characters
// (a doubled quote gives one) into characters, and the position of its
// closing quote, which is one more than the index after the literal.  0
// when the character at open is no quote or the text ends inside the
// literal; characters then holds what was read.
int ReadLiteral(std::string_view text, int open, std::string& characters);

// The characters of a text that is exactly one literal ('it''s' gives
// it's); false for any other text.
bool DecodeLiteral(std::string_view literal, std::string& characters);

// Position of the bracket that closes the one opened at position open.
// The walk of TextScan starts at open, so the first closing bracket that
// returns to depth 0 is its own; a closing bracket of the other kind there
// («(a]») closes it too (kCloses) or is passed over, the walk going on to a
// later one of the right kind at depth 0 (kPassedOver).  The two differ only
// in texts with mismatched brackets.  0 when it is never closed, or when
// open lies outside the text.
enum class OtherKind : uint8_t { kCloses, kPassedOver };
int ClosingBracket(std::string_view text, int open, OtherKind otherKind);

// Position of pattern among the characters outside single-quoted parts
// (quotes left out of the search, so a match may span a quoted part).
int PosOutsideQuotes(std::string_view pattern, std::string_view s);

// Position of pattern among the characters at bracket depth 0 ("(" "[" open,
// ")" "]" close, counted together; quotes only suspend the counting).  A
// closing bracket with none open counts too: the depth goes below 0, and
// the characters after it are at depth 0 only once a bracket opened makes
// up for it.
int PosAtDepth0(std::string_view pattern, std::string_view s);

// Letter case (platform/ascii.h): "a".."z" and "A".."Z" change, every
// other character is kept.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
inline char UpperCase(char ch) { return platform::AsciiUpper(ch); }
inline char LowerCase(char ch) { return platform::AsciiLower(ch); }
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return platform::AsciiEqualsIgnoringCase(a, b);
}

// start + p when pattern occurs at position p of the tail of s that begins
// at start; 0 when it does not occur.  One more than the match position.
int PosFrom(std::string_view pattern, std::string_view s, int start);

// Eight lower-case hexadecimal digits of value, the last width of them kept;
// leading zeros removed unless keepZeros.
std::string HexText(uint32_t value, int width, bool keepZeros);

void SwapTexts(std::string& a, std::string& b);

// piece, n times.
std::string Repeat(std::string_view piece, int n);

// Characters of a name: letters, digits, "_" and "#".
bool IsNameCharacter(char ch);
// Position (1-based) of word as a whole word outside single quotes: the
// characters around it are no name characters; 0 when absent.
int WordPosition(std::string_view word, std::string_view text);
inline bool HasWord(std::string_view word, std::string_view text) {
  return WordPosition(word, text) > 0;
}
// Whether the trimmed text begins with word as a whole word.
bool BeginsWithWord(std::string_view word, std::string_view text);

// Classic primitives.  Pos of an empty pattern is 0.
int Pos(std::string_view pattern, std::string_view s);
// Characters index .. index+count-1 (1-based), clipped to the text.
std::string Copy(std::string_view s, int index, int count);
// The characters from index to the end.
std::string CopyFrom(std::string_view s, int index);
void Delete(std::string& s, int index, int count);
void Insert(std::string_view piece, std::string& s, int index);

inline int Length(std::string_view s) { return int(s.size()); }
inline bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}
inline bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
// Character at 1-based position i, or '\0' outside the text.
inline char CharAt(std::string_view s, int i) {
  return i >= 1 && i <= int(s.size()) ? s[size_t(i - 1)] : '\0';
}

}  // namespace kv
