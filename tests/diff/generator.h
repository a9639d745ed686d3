// The generator of the differential expression test: seeded, deterministic
// Pascal programs whose statements «vN := expression;» the host model
// (model.h) has computed, with an "exec:" expectation for every vN.
//
// A program declares operands of every integer type — globals set by
// constant assignments at the start of the main program, typed constants,
// arrays of one and two dimensions, a record and an array of records — and
// two procedures with value parameters, var parameters and locals, which
// the main program calls from an asm section (the arguments pushed on a6
// in declaration order).  Every statement stores into a global of its own.
//
// Invariants of what is generated: every operand's type is allowed for its
// target (an index's operands: for an integer target), byte values lie in 0..255, no division or mod has a zero
// divisor, every shift or rotation count lies in 0..S-1, every index lies
// in its range, and each expression reads back (Parse) as the tree it was
// printed from.  The same seed gives the same text on every platform: the
// generator has its own random numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model.h"

namespace kvdiff {

// SplitMix64.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  uint64_t Below(uint64_t n);               // 0 .. n-1 (n > 0)
  int64_t Between(int64_t lo, int64_t hi);  // lo .. hi
  bool Percent(int p);                      // true p times in 100

 private:
  uint64_t state_;
};

struct Statement {
  std::string target;      // the global it stores into
  IntType type;            // the target's type
  std::string scope;       // "main" or the procedure it stands in
  NodePtr tree;
  std::string text;        // the expression as the program writes it
  int64_t expected = 0;    // the model's S-bit result
  std::vector<Use> uses;   // the operands it reads
};

struct Program {
  std::string name;        // the file name without ".pas"
  std::string source;      // the program text
  std::vector<Statement> statements;
  // The operand cells in scope in the main program ("main") and in each
  // procedure (by its name).
  std::map<std::string, Environment> scopes;
};

// Program `index` of the run with `seed`, with `statements` statements.
Program GenerateProgram(uint64_t seed, int index, int statements);

// The programs of a run: programs 0, 1, ... of the seed with
// `perProgram` statements each (the last one fewer), `count` in all.
std::vector<Program> GenerateRun(uint64_t seed, int count, int perProgram);

// Writes DIR/NAME.pas for every program and DIR/manifest.tsv; false with
// `error` set when a file cannot be written.
bool WriteRun(const std::vector<Program>& programs, const std::string& dir, std::string& error);

// What a run writes of one program, whatever generated it: its file name
// without ".pas", its text and its manifest lines.
struct ProgramFile {
  std::string name, source, manifest;
};
// Writes DIR/NAME.pas for every file and DIR/manifest.tsv (the header,
// then the files' lines); false with `error` set when a file cannot be
// written.
bool WriteProgramFiles(const std::vector<ProgramFile>& files, const std::string& dir, std::string& error);

// The manifest of a run: one tab-separated line per statement.
struct ManifestEntry {
  std::string program, variable, type, expected, scope, expression, operands;
};
std::string ManifestHeader();
std::string ManifestLines(const Program& p);
std::vector<ManifestEntry> ReadManifest(const std::string& text);

}  // namespace kvdiff
