// Conditional and loop statements: if, while, repeat/until, for and the jump
// statements break, continue, exit and halt; and the pieces that case and
// try share with them (conditions, loop targets, jumps out of try blocks).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct StmtContext;

// The messages of the control statements ("Invalid \"" + the jump + "\""
// for a jump with no target; KEYWORD + " necessary" for a statement that
// lacks its then, do, to or of).
inline constexpr std::string_view kMisplacedUntil = "Misplaced \"until\" or missing repeat";
inline constexpr std::string_view kMissingUntil = "Missing \"until\" of a repeat";
inline constexpr std::string_view kMisplacedElse = "Misplaced \"else\"";
inline constexpr std::string_view kUnknownForVariable = "Unknown variable in the for loop";
inline constexpr std::string_view kConstantNecessary = "Constant expression necessary";
inline constexpr std::string_view kDuplicateLabel = "Duplicate label in the case";
inline constexpr std::string_view kNestedTooDeeply = "Statements nested too deeply";
inline constexpr std::string_view kNecessary = " necessary";

void CompileIf(StmtContext& c, std::string_view statement, bool emit);
void CompileWhile(StmtContext& c, std::string_view statement, bool emit);
void CompileRepeat(StmtContext& c, std::string_view statement, bool emit);
void CompileUntil(StmtContext& c, std::string_view statement, bool emit);
void CompileFor(StmtContext& c, std::string_view statement, bool emit);
void CompileJump(StmtContext& c, std::string_view statement, bool emit);
// else: the else part of the if or try whose block has just ended; its
// statement becomes a block (EnsureBlock).  An else that follows no such
// block is an error.
void CompileElse(StmtContext& c, std::string_view statement, bool emit);
// The block that has just ended hands its end to an else part (pending):
// the block code says so when it sees the else that follows.
void SetElsePending(StmtContext& c, bool pending);
// The label of the routine's exit code, which the first exit that leaves
// the routine made ("" when none did), taken: the routine's end writes it.
std::string TakeExitLabel(StmtContext& c);

// Compiles a condition and branches to label when it is false: the
// condition at the size of its widest operand, "tst.S" of its value and
// "beq label".  A constant condition is decided at compile time: "bra
// label" when it is false, nothing when it is true.
void BranchIfFalse(StmtContext& c, std::string_view condition, bool emit, std::string_view label);

// A break or continue target (LabelStack kBreak or kContinue), which keeps
// the number of try statements open around it.
void PushLoopTarget(StmtContext& c, std::string_view label, bool continueTarget);
// The number of try statements open around the code being compiled.
int OpenTryStatements(StmtContext& c);
// The kind byte of a label stack entry that records a nesting count (open
// try statements, action groups): an error beyond what a byte holds.
uint8_t NestingKind(StmtContext& c, int count);

// At the end of a block: a repeat opened inside it has no until.
void CheckRepeatsClosed(StmtContext& c);

}  // namespace kv
