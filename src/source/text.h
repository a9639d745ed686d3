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

namespace kv {

// Decimal digits, "-" for negative values, no leading blanks or zeros.
std::string NumberText(int64_t value);

// Trimming drops spaces and tabs.
std::string TrimRight(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string Trim(std::string_view s);

// The last blank-separated word of Trim(s).  With terminator "." or ";" the
// last character of the trimmed text is skipped, whatever it is.
std::string LastWord(std::string_view s, char terminator);

// Position of pattern among the characters outside single-quoted parts
// (quotes left out of the search, so a match may span a quoted part).
int PosOutsideQuotes(std::string_view pattern, std::string_view s);

// Position of pattern among the characters at bracket depth 0 ("(" "[" open,
// ")" "]" close, counted together; quotes only suspend the counting).
int PosAtDepth0(std::string_view pattern, std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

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
