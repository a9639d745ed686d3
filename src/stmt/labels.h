// Labels, label stacks and registers.
//
// NewLabel makes unique assembler labels (prefix + "_" + at least four hex
// digits, one counter for the whole run: no label repeats in an output).
// Label stacks carry work from a control statement to later: the labels of
// an open repeat loop, the preprocessor nesting, break/exit targets and
// continue targets.  The block-end action groups that a statement leaves
// for the end of its body block are typed: a group is a list of
// BlockActions, which the block end carries out by kind, kept on a stack
// of their own.  The register pool records which 68000 registers
// expression code holds; a4 to a7 have fixed run-time roles and are never
// handed out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decl/types.h"

namespace kv {

struct Compiler;

// The label stacks by what they hold.  3 is no label stack: the block-end
// action groups are typed and kept apart (LabelState::actionGroups).
enum class LabelStack : uint8_t {
  kRepeat = 1,    // the three labels of an open repeat loop, for its until
  kNesting = 2,   // conditional compilation; the kind byte holds the state
  kBreak = 4,     // exit targets: the label that break and exit jump to
  kContinue = 5,  // continue targets
  kSpare = 6,     // never pushed; a kPopTarget action may pop it
};
inline constexpr size_t kLabelStackCount = 7;

// What an entry of a block-end action group does when the block end
// carries it out.
enum class ActionKind : uint8_t {
  kLabel,         // the label line: text + ":"
  kInstruction,   // the instruction: mnemonic text, operands argument
  kCondition,     // text compiled as an expression; its result operand is kept
  kTest,          // "tst.w" of the operand the last kCondition kept
  kAssignment,    // text compiled as an assignment statement
  kSize,          // size becomes the size letter of the expressions
  kLibraryCall,   // the library call of routine argument of library text
  kPopTarget,     // pops label stack `stack` (kBreak, kContinue or kSpare)
  kRequireElse,   // the next statement must be "else" ("ELSE necessary")
  kOptionalElse,  // an "else" that follows is branched over and gets a group
                  // that ends it
};

// Groups are written with designated initializers that name the fields
// their kind uses ({.kind = ActionKind::kLabel, .text = "if_0001"}); the
// others keep their defaults.
struct BlockAction {
  ActionKind kind = ActionKind::kLabel;
  std::string text = {};      // label, mnemonic, expression, assignment or library
  std::string argument = {};  // kInstruction: the operands; kLibraryCall: the routine
  SizeLetter size = SizeLetter::kNone;    // kSize
  LabelStack stack = LabelStack::kBreak;  // kPopTarget
  bool operator==(const BlockAction&) const = default;
};
// The actions in the order in which the block end carries them out.
using ActionGroup = std::vector<BlockAction>;

struct LabelSlot {
  std::string text;
  uint8_t kind = 0;
};

struct RegisterEntry {
  std::string name;
  bool inUse = false;
};

struct LabelState {
  uint32_t counter = 0;  // never reset during a run
  std::array<std::vector<LabelSlot>, kLabelStackCount> stacks;  // by LabelStack
  std::vector<ActionGroup> actionGroups;  // the innermost group last
  std::array<RegisterEntry, 16> registers;  // d0..d7, a0..a7
};

std::string NewLabel(Compiler& c, std::string_view prefix);
void PushLabel(Compiler& c, std::string_view text, uint8_t kind, LabelStack stack);
// Top text and kind (kind unchanged and text empty when the stack is empty).
std::string PopLabel(Compiler& c, LabelStack stack, uint8_t* kind = nullptr);
int LabelDepth(const Compiler& c, LabelStack stack);
// Empties every label stack and the action groups.
void ResetLabelStacks(Compiler& c);

// A statement leaves the code that follows its body; the end of the body
// block takes the group (an empty group: a block that carries out nothing).
void PushActionGroup(Compiler& c, ActionGroup group);
// The innermost group, removed; an empty group when none is left.
ActionGroup PopActionGroup(Compiler& c);
int ActionGroupDepth(const Compiler& c);

void NameRegisters(Compiler& c);
std::string AllocRegister(Compiler& c);
std::string AllocAddressRegister(Compiler& c);
void SetRegisterUse(Compiler& c, std::string_view name, bool inUse);
bool IsRegister(const Compiler& c, std::string_view operand);

}  // namespace kv
