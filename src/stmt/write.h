// write, writeln and readln of a program that uses hostio.
//
// Each argument of write and writeln becomes the call of the hostio
// routine that prints its type, in order; writeln then calls
// hostio::writeln:
//
//   writeln('n = ', n, ' ', r:8:2, b)
//     hostio::writestr('n = ')      a string: literal, variable, function
//                                   result, concatenation (of characters
//                                   too: 'a' + c), characters by their
//                                   codes (#13#10)
//     hostio::writeint(n)           an integer, byte, shortint or word
//                                   expression (writelong when it is long;
//                                   word and dword print signed: they
//                                   share their types' codes)
//     hostio::writechar(' ')        a char (a one-character literal, chr,
//                                   succ and pred of a char too)
//     hostio::writefixed(r, 8, 2)   a real with a field and decimals
//     if b then hostio::writestr('TRUE') else hostio::writestr('FALSE')
//     hostio::writeln
//
// «x:w» right-aligns the value in a field of w characters (the ...w forms
// of the routines); «r:w:d» writes a real in fixed point with d decimals;
// a real without decimals is written as writereal writes it
// (-d.dddddE+dd).  readln(s) reads one line into the string variable s, at
// most the characters s holds (hostio::readline); readln alone drops a
// line.  A record or array argument is an error.
//
// Only while hostio is used (its writeln known) and the program declares
// nothing of the name itself: otherwise the statement is an ordinary call.
#pragma once

#include <string_view>

namespace kv {

struct StmtContext;

// Compiles the statement when it is a write, writeln or readln of hostio
// (true); false for any other statement, which is left to the call code.
bool CompileHostioStatement(StmtContext& c, std::string_view statement);

}  // namespace kv
