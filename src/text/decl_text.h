// Text helpers of the declaration parts.
//
// Declarations are analysed as texts, like every statement of kv.  These
// few operations add what the general text utilities lack: words recognised
// as whole words (so that a type named "strings" or "myarray" is not taken
// for "string" or "array"), the last word of a type that may carry a
// bracketed size with blanks in it, and the bytes of a string datum.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/text.h"

namespace kv {

// The last blank-separated word of the trimmed text, where blanks inside
// brackets or quotes do not separate and a bracket that follows a blank
// belongs to the word before it ("string [ 20 ]" gives "string[ 20 ]").
std::string LastTypeWord(std::string_view text);

// The text without one final ";" (and trimmed).
std::string WithoutSemicolon(std::string_view text);

// Bytes of a string datum of that many characters: the characters, the
// terminating zero, and a padding byte when the sum is odd.
int StringBytes(int characters);

// n, or n + 1 when n is odd.
inline int64_t Even(int64_t n) { return n + (n & 1); }

}  // namespace kv
