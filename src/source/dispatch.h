// The keyword table and the statement dispatcher.
//
// Every statement is classified by its first word against the keyword table
// (data, keywords.cpp) and handed to the part that compiles that kind; any
// statement of no listed kind is a procedure call.  The table also tells the
// reader which keywords end a statement by themselves, and the declaration
// sections which statements end them.  The dispatcher keeps the last two
// statements, the window in which "uses" is allowed, and writes the
// target's program_end text once the window closes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct SourceContext;

// The code of a statement, 0 .. 39, by the keyword table (17 is not used).
// A statement of no listed kind is a procedure call (kCall); "to", "then",
// "of" and "do" are kinds so that the reader and the statements can find
// them in a statement, and as statements of their own they are calls too.
enum class StatementKind : uint8_t {
  kProgram = 0,
  kUses = 1,
  kBegin = 2,
  kEnd = 3,
  kVar = 4,
  kProcedure = 5,
  kFunction = 6,
  kIf = 7,
  kWhile = 8,
  kFor = 9,
  kRepeat = 10,
  kRecord = 11,
  kExport = 12,
  kAssignment = 13,
  kConst = 14,
  kLibrary = 15,
  kUntil = 16,
  kForward = 18,
  kInterrupt = 19,
  kAsm = 20,
  kAssembler = 21,
  kSynonym = 22,
  kUnit = 23,
  kLibraryDefinition = 24,
  kInterface = 25,
  kImplementation = 26,
  kCall = 27,
  kTo = 28,
  kThen = 29,
  kOf = 30,
  kDo = 31,
  kContinue = 32,
  kBreak = 33,
  kExit = 34,
  kHalt = 35,
  kElse = 36,
  kType = 37,
  kCase = 38,
  kTry = 39,
};

// procedure and function: the statements that open a routine.
inline bool IsRoutineHeader(StatementKind kind) {
  return kind == StatementKind::kProcedure || kind == StatementKind::kFunction;
}
inline constexpr size_t kKeywordKinds = 40;  // kinds 0 .. 39

struct KeywordEntry {
  std::string_view text;  // some carry a trailing blank
  StatementKind kind;
  bool endsStatement;
};
inline constexpr size_t kKeywordCount = 40;
extern const KeywordEntry kKeywordTable[kKeywordCount];

// The dispatcher's state of the file being compiled; a default one is the
// state at its start: no statement dispatched yet, outside any interface
// part.  The driver opens the uses window for each file (OpenUsesWindow).
struct DispatchState {
  std::string lastStatement;
  std::string previousStatement;
  int usesWindow = 0;          // "uses" is accepted while above 0
  bool inInterface = false;
  bool interfaceSeen = false;  // an "interface" was opened in this unit
};

// program, unit: the uses window opens one statement further.
void RaiseUsesWindow(SourceContext& c);
// "uses" is accepted for the next n dispatched statements of a program.
void OpenUsesWindow(SourceContext& c, int statements);
// The interface (true) or implementation part of a unit begins: the uses
// window opens again.
void EnterUnitPart(SourceContext& c, bool interface);
// Whether what is read belongs to a unit's interface part, set alone: by
// the marks of a unit file being imported, and given back when the import
// ends (the uses window stays as it is).
void SetInInterface(SourceContext& c, bool interface);

// The kind of a statement by its first word; «a[i] := 1» and «p.x:=2» are
// assignments whatever their first word.  "Wrong racket" for a closing
// bracket of the other kind.
StatementKind Classify(SourceContext& c, std::string_view statement);

// prefixMode false: whether word is a keyword whose ends-statement flag is
// flag.  prefixMode true: whether the statement word begins with a keyword
// (the statement that ends a declaration section); a keyword made of
// letters must be the statement's whole first word, so «total : integer;»
// does not begin with "to".
bool KeywordTest(std::string_view word, bool flag, bool prefixMode);

// The words of the statement in front of the keyword of the given kind
// (kTo, kThen, kOf, kDo), each followed by one blank, so
// the result keeps the blank in front of the keyword: «i := total to 9 do»
// with kTo gives «i := total ».  Only a word that is the keyword itself
// counts (it may be followed by a character that cannot continue a name,
// «to(n)»); words inside quotes never count and keep their blanks.  When
// the keyword does not occur, every word is returned.
std::string TextBeforeKeyword(std::string_view statement, StatementKind kind);

// The text of a statement of no listed kind, which is compiled as a call:
// without a "(" outside quotes its last character (the ";") becomes "();",
// so «clrscr;» is called as «clrscr();».
std::string StatementCallText(std::string_view statement);

// Records the statement and, with generate, compiles it; returns its kind.
// A lone ";" is no statement: it is neither recorded nor compiled, and its
// kind is code 0, kProgram (the module header, which asks for the kind of
// the first statement, then compiles a program, as after any statement
// that opens no unit or library).
StatementKind Dispatch(SourceContext& c, std::string_view statement, bool generate);

}  // namespace kv
