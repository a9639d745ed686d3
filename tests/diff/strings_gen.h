// The generator and host model of the differential string test: seeded,
// deterministic programs of string assignments and comparisons of random
// short strings, each with the value the model computes.
//
// A program declares source strings (plain `string` and `string[n]`), set
// by constant assignments at the start of the main program, result
// strings of random sizes, integer results, and two string functions:
// «id(t)» returns its argument, «dot(t)» its argument and a ".".  Every
// statement stores into a variable of its own:
//   rN := piece + ... + piece;   1 to 5 pieces: a literal (quotes doubled,
//                                "+", "<" and "=" inside), a character
//                                «#n», a source, «id(...)» or «dot(...)»
//                                of a source or of a concatenation;
//   cN := side OP side;          OP one of = <> < <= > >=, each side a
//                                piece or a concatenation of 2 or 3;
//   cN := (cmp) * 2 + (cmp);     two comparisons in one expression;
//   if cmp then cN := 1 else cN := 2;
//   a loop of 100 to 400 passes whose if, while or until condition is a
//   comparison with a call: see Loop in strings_gen.cpp.
//   bN := length(E); bN := pos(A, E); bN := copy(E, i, n) [+ piece];
//   bN := g1[i]; lk := i; bN := g1[lk]; bN := g1; bN[i] := 'c';
//   bN := piece + g1[i] + piece;   the string built-ins and characters
//                                (see Builtin in strings_gen.cpp).
//
// The model: a string variable of `size` bytes keeps size-1 characters
// (`string` is 30 bytes, `string[n]` n+1 made even), a constant index names
// one of the declared ones (1..n of `string[n]`, 1..29); a value argument is
// pushed as a plain string; a concatenation inside a comparison is not
// cut; comparison is by unsigned bytes, a prefix below the longer string;
// a comparison gives -1 when it holds, 0 when not.  copy(s, i, n) with i < 1
// takes 1 - i off n and starts at 1; n <= 0 or i past the end gives ''.
// pos of an empty pattern is 0.
//
// Invariants of what is generated: no string holds a zero byte or a byte
// above 127; no comparison compares two literals only; every program
// compiles.  The random numbers are the expression generator's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvdiff {

// The characters a string keeps in a variable of `bytes` bytes.
size_t StringCapacity(int bytes);

// The bytes of `string[n]`: n + 1 made even.
int SizedStringBytes(int n);

// -1, 0 or 1 as a is below, equal to or above b (unsigned bytes).
int CompareStrings(const std::string& a, const std::string& b);

// A Pascal text of a value: quoted runs with doubled quotes, characters
// below 32 and above 126 as «#n»; '' for the empty string.
std::string PascalText(const std::string& value);

struct StringStatement {
  std::string target;    // rN or cN
  std::string type;      // "string", "string[n]" or "integer"
  std::string text;      // the statement as the program writes it
  std::string expected;  // the model's value, as an exec: line writes it
};

struct StringProgram {
  std::string name;  // the file name without ".pas"
  std::string source;
  std::vector<StringStatement> statements;
  std::string operands;  // the sources and their values, for a report
};

// Program `index` of the run with `seed`, with `statements` statements.
StringProgram GenerateStringProgram(uint64_t seed, int index, int statements);

}  // namespace kvdiff
