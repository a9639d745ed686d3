// Labels, label stacks and the register pool: see labels.h.
//
// Stacks grow as needed; labels are kept whole, however long a unit-name
// prefix makes them.
// The pool hands out d0..d7 and a0..a3 only: a4 (global data base), a5
// (frame), a6 (Pascal stack) and a7 (system stack) have fixed roles at run
// time.  When every register is taken the expression is too complex for the
// pool, which is an error instead of an empty register name.
#include "stmt/labels.h"

#include "decl/symbol_context.h"
#include "source/text.h"

namespace kv {
namespace {

constexpr int kFirstAddressRegister = 8;   // a0
constexpr int kLastAllocatable = 11;       // a3
constexpr int kStackCount = 7;

bool ValidStack(int stack) { return stack >= 0 && stack < kStackCount; }

}  // namespace

// prefix_NNNN, and the unit's name in front while a unit is compiled.  The
// number has four hexadecimal digits, more once the counter needs them
// (if_ffff is followed by if_10000), so labels never repeat; a counter
// that would run out is an error.
std::string NewLabel(SymbolContext& c, std::string_view prefix) {
  if (c.labels.counter == UINT32_MAX) ErrorByText(c, "Too many labels in one compilation");
  ++c.labels.counter;
  int digits = 4;
  while (digits < 8 && (c.labels.counter >> (4 * digits)) != 0) ++digits;
  std::string label;
  if (c.out.compilingUnit) label = c.out.moduleName + "_";
  label += prefix;
  label += "_";
  label += HexText(c.labels.counter, digits, true);
  return label;
}

void PushLabel(SymbolContext& c, std::string_view text, uint8_t kind, int stack) {
  if (!ValidStack(stack)) return;
  c.labels.stacks[size_t(stack)].push_back(LabelSlot{std::string(text), kind});
}

std::string PopLabel(SymbolContext& c, int stack, uint8_t* kind) {
  if (!ValidStack(stack) || c.labels.stacks[size_t(stack)].empty()) return "";
  LabelSlot top = std::move(c.labels.stacks[size_t(stack)].back());
  c.labels.stacks[size_t(stack)].pop_back();
  if (kind) *kind = top.kind;
  return top.text;
}

int LabelDepth(const SymbolContext& c, int stack) {
  return ValidStack(stack) ? int(c.labels.stacks[size_t(stack)].size()) : 0;
}

void ResetLabelStacks(SymbolContext& c) {
  for (auto& s : c.labels.stacks) s.clear();
}

void NameRegisters(SymbolContext& c) {
  for (int i = 0; i < 16; ++i) {
    c.labels.registers[size_t(i)].name = std::string(1, i < 8 ? 'd' : 'a') + char('0' + i % 8);
    c.labels.registers[size_t(i)].inUse = false;
  }
}

namespace {
std::string Allocate(SymbolContext& c, int first) {
  for (int i = first; i <= kLastAllocatable; ++i) {
    RegisterEntry& r = c.labels.registers[size_t(i)];
    if (!r.inUse && !r.name.empty()) {
      r.inUse = true;
      return r.name;
    }
  }
  ErrorByText(c, "Expression too complex ( no free register )");
}
}  // namespace

std::string AllocRegister(SymbolContext& c) { return Allocate(c, 0); }

std::string AllocAddressRegister(SymbolContext& c) { return Allocate(c, kFirstAddressRegister); }

void SetRegisterUse(SymbolContext& c, std::string_view name, bool inUse) {
  for (RegisterEntry& r : c.labels.registers)
    if (r.name == name) r.inUse = inUse;
}

// d3, (a1) and 8(a5) are registers (after a "(", the two characters after
// it count); d3.w and #5 are not.
bool IsRegister(const SymbolContext& c, std::string_view operand) {
  std::string text(operand);
  int p = PosOutsideQuotes("(", text);
  if (p > 0) text = Copy(text, p + 1, 2);
  for (const RegisterEntry& r : c.labels.registers)
    if (!r.name.empty() && r.name == text) return true;
  return false;
}

}  // namespace kv
