// The generator of the differential test of real expressions: seeded,
// deterministic Pascal programs whose statements the host model of real
// expressions (real_model.h) has computed, with an "exec:" expectation
// for every target.
//
// A program declares real operands — globals set by literal or $hex
// assignments at the start of the main program, typed constants, arrays of
// one and two dimensions, a record with real fields and an array of such
// records — integer globals of every integer type that converts, the real
// function fh (real_model.h), which expressions call, and two
// procedures with a real value parameter, a real var parameter, an integer
// value parameter and real locals, which the main program calls from an
// asm section.  Most statements store a real expression into a real
// global; the others store trunc or round of one, or the truth of
// comparisons joined by and, or and xor, into an integer or a longint, or
// the truth of such a join, among whose operands are the boolean globals,
// into a boolean.
//
// Invariants of what is generated: every constant, folded or not, lies in
// the range of the literal conversion; no division has a zero divisor,
// at compile time or at run time; every index lies in its range; an
// expression is at most 150 characters, needs at most six data registers
// compiled by rewriting, and reads back (ParseReal) as the tree it was
// printed from.  Results that overflow or underflow at run time are
// allowed: the model computes what the routines give for them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "generator.h"
#include "real_model.h"

namespace kvdiff {

struct RealStatement {
  std::string target;           // the global it stores into
  bool real = true;             // a real target, else an integer one
  IntType type = IntType::Integer;  // an integer target's type
  bool boolean = false;         // a boolean target (its byte expected as a shortint)
  std::string scope;            // "main" or the procedure it stands in
  RealNodePtr tree;
  std::string text;             // the expression as the program writes it
  RealEvaluation expected;      // the model's result
};

struct RealProgram {
  std::string name;             // the file name without ".pas"
  std::string source;
  std::vector<RealStatement> statements;
  std::map<std::string, RealEnvironment> scopes;  // "main" and each procedure
};

// Program `index` of the run with `seed`, with `statements` statements.
RealProgram GenerateRealProgram(uint64_t seed, int index, int statements);
// Programs 0, 1, ... of the seed, `perProgram` statements each (the last
// one fewer), `count` in all.
std::vector<RealProgram> GenerateRealRun(uint64_t seed, int count, int perProgram);
// The expected value of a statement as the exec: directive and the
// manifest write it: the word in hex, or the integer.
std::string Expected(const RealStatement& s);
// One manifest line per statement (the columns of ManifestHeader).
std::string RealManifestLines(const RealProgram& p);
// Writes DIR/NAME.pas for every program and DIR/manifest.tsv.
bool WriteRealRun(const std::vector<RealProgram>& programs, const std::string& dir, std::string& error);

}  // namespace kvdiff
