// Labels, label stacks and registers.
//
// NewLabel makes unique assembler labels (prefix + "_" + at least four hex
// digits, one counter for the whole run: no label repeats in an output).
// Seven label stacks carry work from a control statement to later: the
// labels of an open repeat loop (1), block-end action groups (3),
// break/exit targets (4), continue targets (5); stack 2 is unused (the
// preprocessor keeps its conditional nesting itself).  The register pool records which 68000
// registers expression code holds; a4 to a7 have fixed run-time roles and
// are never handed out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct SymbolContext;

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
  std::array<std::vector<LabelSlot>, 7> stacks;
  std::array<RegisterEntry, 16> registers;  // d0..d7, a0..a7

  // Nothing per file: the counter runs through the whole run (no label
  // repeats in an output), the stacks and the register names are set at
  // program start (ResetLabelStacks, NameRegisters).
  void Reset() {}
};

std::string NewLabel(SymbolContext& c, std::string_view prefix);
void PushLabel(SymbolContext& c, std::string_view text, uint8_t kind, int stack);
// Top text and kind (kind unchanged and text empty when the stack is empty).
std::string PopLabel(SymbolContext& c, int stack, uint8_t* kind = nullptr);
int LabelDepth(const SymbolContext& c, int stack);
void ResetLabelStacks(SymbolContext& c);

void NameRegisters(SymbolContext& c);
std::string AllocRegister(SymbolContext& c);
std::string AllocAddressRegister(SymbolContext& c);
void SetRegisterUse(SymbolContext& c, std::string_view name, bool inUse);
bool IsRegister(const SymbolContext& c, std::string_view operand);

}  // namespace kv
