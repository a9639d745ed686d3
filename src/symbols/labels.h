// Labels, label stacks and registers.
//
// NewLabel makes unique assembler labels (prefix + "_" + at least four hex
// digits, one counter for the whole run: no label repeats in an output).
// Label stacks carry work from a control statement to later: the labels of
// an open repeat loop, break/exit targets, continue targets and the open
// try statements (the preprocessor keeps its conditional nesting itself).  The block-end
// action groups that a statement leaves for the end of its body block are
// typed: a group is a list of BlockActions, which the block end carries
// out by kind, kept on a stack of their own.  The register pool records
// which 68000 registers expression code holds; a4 to a7 have fixed
// run-time roles and are never handed out.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "output/output.h"
#include "symbols/builtin_types.h"

namespace kv {

struct SymbolContext;

// The label stacks by what they hold, each its slot of LabelState::stacks
// (the numbers are indices only: nothing stores them).  The block-end
// action groups are typed and kept apart (LabelState::actionGroups).
enum class LabelStack : uint8_t {
  kRepeat,    // the three labels of an open repeat loop, for its until
  kBreak,     // exit targets: the label that break and exit jump to
  kContinue,  // continue targets
  // The try statements open around the code being compiled (their end
  // labels), innermost on top: a jump out of them calls DisableTry once
  // for each it leaves.  A break or continue target keeps in its kind
  // byte the depth of this stack when it was pushed.
  kTry,
};
inline constexpr size_t kLabelStackCount = size_t(LabelStack::kTry) + 1;

// What an entry of a block-end action group does when the block end
// carries it out.
enum class ActionKind : uint8_t {
  kLabel,         // the label line: text + ":"
  kInstruction,   // the instruction: mnemonic text, operands argument
  kCondition,     // text compiled as an expression; its result operand is kept
  kTest,          // "tst" of the operand the last kCondition kept, at size
                  // (kNone: the word)
  kAssignment,    // text compiled as an assignment statement
  kSize,          // size becomes the size letter of the expressions
  kLibraryCall,   // the library call of routine argument of library text
  kPopTarget,     // pops label stack `stack` (kBreak, kContinue or kTry)
  kRequireElse,   // the next statement must be "else" ("ELSE necessary")
  kOptionalElse,  // an "else" that follows is branched over and gets a group
                  // that ends it
  kCode,          // code compiled earlier and captured, written now
  kExpressionState,  // the expression state becomes size, real and the
                     // assignment target text (what a for loop's step,
                     // compiled before the body, left)
};

// Groups are written with designated initializers that name the fields
// their kind uses ({.kind = ActionKind::kLabel, .text = "if_0001"}); the
// others keep their defaults.
struct BlockAction {
  ActionKind kind = ActionKind::kLabel;
  std::string text = {};      // label, mnemonic, expression, assignment or library
  std::string argument = {};  // kInstruction: the operands; kLibraryCall: the routine
  SizeLetter size = SizeLetter::kNone;    // kSize, kTest
  LabelStack stack = LabelStack::kBreak;  // kPopTarget
  bool real = false;                      // kExpressionState: the real mode
  std::vector<CapturedItem> code = {};    // kCode
  bool operator==(const BlockAction&) const = default;
};
// The actions in the order in which the block end carries them out.
using ActionGroup = std::vector<BlockAction>;

struct LabelSlot {
  std::string text;
  uint8_t kind = 0;
};

// The registers that expression code holds.  d0..d7 and a0..a3 are handed
// out, in that order; a4 (global data base), a5 (frame), a6 (Pascal stack)
// and a7 (system stack) have fixed roles at run time and never are.
//
// Registers are held by leases, and a lease frees what it holds when it is
// destroyed (or released early), so an expression cannot forget to give a
// register back; a lease can be moved to keep its register beyond the scope
// that took it.  Allocate gives one free register to its lease.  Reserve
// keeps named registers from being handed out for the life of its lease,
// whether they are held already or not: d6 and d7, the working registers
// of the real routines, during a real expression; a register that an
// expression text still names; the registers of a library routine's
// parameters.  A register is free again when the last lease that holds it
// ends.
class RegisterPool {
 public:
  static constexpr int kRegisters = 16;  // d0..d7, a0..a7

  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept : pool_(other.pool_), held_(other.held_) { other.held_ = 0; }
    Lease& operator=(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { Release(); }

    // The name of the (first) register held: "d3"; "" when none is held.
    std::string Name() const;
    // Its number (0..7 d0..d7, 8..15 a0..a7, as in symbols/operand.h); -1
    // when none is held.
    int Register() const;
    explicit operator bool() const { return held_ != 0; }
    // Gives the registers back now.
    void Release();

   private:
    friend class RegisterPool;
    Lease(RegisterPool* pool, uint16_t held) : pool_(pool), held_(held) {}
    RegisterPool* pool_ = nullptr;
    uint16_t held_ = 0;  // one bit per register, bit 0 = d0
  };

  RegisterPool() = default;
  RegisterPool(const RegisterPool&) = delete;
  RegisterPool& operator=(const RegisterPool&) = delete;

  // The first free register of d0..d7, a0..a3; an empty lease when every
  // one is held.
  Lease Allocate();
  // The same over a0..a3.
  Lease AllocateAddress();
  // The same over d0..d7: the registers that arithmetic can work in.
  Lease AllocateData();
  // Holds the named registers ("d6", "d7") for the lease's life.  Names of
  // registers that are never handed out, and texts that name no register,
  // add nothing.
  Lease Reserve(std::initializer_list<std::string_view> names);
  bool InUse(std::string_view name) const;
  // The registers held now, bit n for register n (d0 = bit 0, a0 = bit 8).
  uint16_t HeldMask() const;

  // The names "d0" .. "d7", "a0" .. "a7" by index ("" for no index of
  // them), and the index of a name (-1 for a text that is no name).
  static std::string_view NameOf(int index);
  static int IndexOf(std::string_view name);
  // The register an operand text names: the text itself, or, when it has a
  // "(" outside quotes, the two characters after the first one (so "(a1)",
  // "8(a5)" and "-(a6)" name a1, a5 and a6); "" when it names none ("d3.w",
  // "#5").
  static std::string_view RegisterOf(std::string_view operand);

 private:
  Lease Take(int first, int last);
  void Give(uint16_t held);
  std::array<uint16_t, kRegisters> holds_{};  // the leases holding each register
};

struct LabelState {
  uint32_t counter = 0;  // never reset during a run
  std::array<std::vector<LabelSlot>, kLabelStackCount> stacks;  // by LabelStack
  std::vector<ActionGroup> actionGroups;  // the innermost group last
  RegisterPool registers;

  // All of it lives across the files of the run: the counter runs through
  // the whole run (no label repeats in an output); the stacks, the groups
  // and the pool start empty with the Compiler, which serves one run.  The
  // pool stays out of the per-file state: the leases point to it.
};

std::string NewLabel(SymbolContext& c, std::string_view prefix);
void PushLabel(SymbolContext& c, std::string_view text, uint8_t kind, LabelStack stack);
// Top text and kind (kind unchanged and text empty when the stack is empty).
std::string PopLabel(SymbolContext& c, LabelStack stack, uint8_t* kind = nullptr);
int LabelDepth(const SymbolContext& c, LabelStack stack);

// A statement leaves the code that follows its body; the end of the body
// block takes the group (an empty group: a block that carries out nothing).
void PushActionGroup(SymbolContext& c, ActionGroup group);
// The innermost group, removed; an empty group when none is left.
ActionGroup PopActionGroup(SymbolContext& c);
int ActionGroupDepth(const SymbolContext& c);

// A free register of d0..d7, a0..a3 (a0..a3; d0..d7), held by the returned
// lease.
// With none free the expression is too complex for the pool: an error.
RegisterPool::Lease AllocRegister(SymbolContext& c);
RegisterPool::Lease AllocAddressRegister(SymbolContext& c);
RegisterPool::Lease AllocDataRegister(SymbolContext& c);
// Whether an operand text names one of the 16 registers (RegisterOf).
bool IsRegister(const SymbolContext& c, std::string_view operand);

}  // namespace kv
