// The keyword table and the statement dispatcher.
//
// Every statement is classified by its first word against the keyword table
// (data, dispatch.cpp) and handed to the part that compiles that kind; any
// statement of no listed kind is a procedure call.  The table also tells the
// reader which keywords end a statement by themselves.  The dispatcher keeps
// the last two statements, the window in which "uses" is allowed, and writes
// the target's program_end text once the window closes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct Compiler;

using StatementKind = int;  // 0 .. 39; 27 is a procedure call

struct KeywordEntry {
  std::string_view text;  // some carry a trailing blank
  StatementKind kind;
  bool endsStatement;
};
extern const KeywordEntry kKeywordTable[40];

struct DispatchState {
  std::string lastStatement;
  std::string previousStatement;
  int usesWindow = 0;
  bool inInterface = false;
  bool interfaceSeen = false;  // an "interface" was opened in this unit
};

StatementKind Classify(Compiler& c, std::string_view statement);
bool KeywordTest(std::string_view word, bool flag, bool prefixMode);
std::string TextBeforeKeyword(std::string_view statement, StatementKind kind);
StatementKind Dispatch(Compiler& c, std::string_view statement, bool generate);

}  // namespace kv
