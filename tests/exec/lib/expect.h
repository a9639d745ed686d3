// The directives of an execution test, read from the comments of its
// source (.pas or kv-style .asm).  A directive is a comment line whose text
// begins with "exec:" -- in Pascal "{ exec: ... }", "(* exec: ... *)" or
// "// exec: ...", in assembly "; exec: ..."; every line of a brace or (*
// comment over several lines is a comment line:
//
//   exec: options -1                 kv's option string (a .pas test)
//   exec: unit NAME.pas              a unit's source from programs/units/,
//                                    copied beside the program
//   exec: module NAME.asm            a kv-style assembly module from
//                                    programs/units/ (a library's code),
//                                    translated, assembled and linked with
//                                    the program; its labels LIB::ROUTINE
//                                    are exported
//   exec: expect NAME : TYPE = VALUE final value of a global variable
//   exec: status normal              the program ends normally (default)
//   exec: status exception N         it ends by the run-time exception N
//   exec: fails KIND                 the test must find a fault of KIND
//   exec: timeout SECONDS            time limit of the run (default 10)
//   exec: link-only                  assembled and linked, not run (a
//                                    library: it has no _main)
//
// TYPE is a built-in type: byte, integer, word, longint, dword, pointer,
// char, shortint (numbers: decimal, $hex or %binary, with a sign where the
// type has one), real (a decimal number, which matches the word rounded or
// truncated to 24 bits, or an exact $hex word), string (a Pascal literal:
// 'text' with '' for a quote, joined with #n character codes, e.g.
// 'a'#13'b'; the bytes up to the terminating zero must match), or
// "array of TYPE" with VALUE a comma-separated list of elements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvexec {

// OddAccess: a word or long access to a fixed odd address (a label, a4 +
// displacement); OddFrame: a word or long access at an odd displacement
// from a5, a6 or a7; OddStack: an instruction that leaves a5, a6 or a7 odd;
// OddIndex: an indexed word or long access whose displacement and index
// register are known to sum to an odd offset; OddRuntime: the emulator saw
// a word or long access at an odd address; FarReach: a branch or a d16(PC)
// operand further than 32 KB from its target (reach.h).
enum class FaultKind {
  Compile, Assemble, Link, Fault, Timeout, OddAccess, OddFrame, OddStack, OddIndex, OddRuntime,
  FarReach, Stack, Status, Value, Setup
};
const char* FaultName(FaultKind k);
std::optional<FaultKind> FaultByName(const std::string& name);

enum class ValueType { Byte, Integer, Word, Longint, Dword, Pointer, Char, Shortint, Real, String };

struct TypeInfo {
  ValueType type;
  const char* name;
  unsigned size;     // bytes in memory (0: a string, up to its terminator)
  bool isSigned;
};
const TypeInfo* TypeByName(const std::string& name);  // lower case names
const TypeInfo& InfoOf(ValueType t);

struct Expected {
  std::string variable;      // lower case, as kv names globals
  ValueType type;
  bool isArray = false;
  std::vector<uint32_t> numbers;         // bit patterns (not for strings)
  std::vector<uint32_t> alternatives;    // reals: truncated conversions
  std::string text;                      // strings
  std::string valueText;                 // as written, for messages
  int line = 0;
};

struct TestPlan {
  std::string options;
  std::vector<std::string> units;    // unit sources copied beside the program
  std::vector<std::string> modules;  // kv-style assembly modules linked with it
  std::vector<Expected> expects;
  bool expectNormalEnd = true;
  uint32_t exceptionCode = 0;
  std::optional<FaultKind> mustFail;
  int timeoutSeconds = 10;
  bool linkOnly = false;  // no start-up module, no run, so nothing to expect
};

// Parses every directive of a test source.  Errors (a malformed directive)
// are returned as "line N: message" texts.
TestPlan ParsePlan(const std::string& source, std::vector<std::string>& errors);

// One directive text (after "exec:"); for the unit tests and ParsePlan.
bool ParseDirective(const std::string& text, TestPlan& plan, std::string& error);

// A Pascal string literal ('a''b'#13) to its bytes.
std::optional<std::string> ParsePascalString(const std::string& text);

// An integer as the tests write it: decimal, $hex or %binary, optional sign.
std::optional<int64_t> ParseInteger(const std::string& text);

// Checks the bytes of a variable against an expectation; empty = match,
// else what was found.
std::string CompareValue(const Expected& e, const unsigned char* data, size_t available);

// The value of memory shown as the expectation's type (for messages).
std::string ShowValue(ValueType t, const unsigned char* data, size_t available);

}  // namespace kvexec
