// The folding of constant string texts and the pieces of a string
// expression (string_pieces.cpp), for the string code of strings.cpp.
//
// Folding joins literals, characters written as "#" and a number and
// untyped constants into one literal, keeping the run-time pieces with
// their blanks: «'Hello' + #13 + name» folds to «'Hello<CR>'+name».
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct ExprContext;

// A literal of those characters, quotes doubled.
std::string LiteralOf(const std::string& characters);

// The text without brackets that enclose all of it: «((t))» is «t».
std::string Unbracketed(std::string_view text);

// The pieces of a string expression, folded: literals joined, bracketed
// pieces opened and concat(a, b, ...) taken as a + b + ... («'a' + (t +
// 'b')» has the pieces 'a', t, 'b').
std::vector<std::string> StringPieces(ExprContext& c, std::string_view expression);

}  // namespace kv
