// Labels, label stacks and the register pool: see labels.h.
//
// Stacks grow as needed; labels are kept whole, however long a unit-name
// prefix makes them.
// The pool hands out d0..d7 and a0..a3 only (see RegisterPool).  When every
// register is taken the expression is too complex for the pool, which is an
// error instead of an empty register name.
#include "symbols/labels.h"

#include "symbols/symbol_context.h"
#include "text/text.h"

namespace kv {
namespace {

std::vector<LabelSlot>* StackOf(SymbolContext& c, LabelStack stack) {
  size_t n = size_t(stack);
  return n < c.labels.stacks.size() ? &c.labels.stacks[n] : nullptr;
}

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

void PushLabel(SymbolContext& c, std::string_view text, uint8_t kind, LabelStack stack) {
  if (std::vector<LabelSlot>* slots = StackOf(c, stack))
    slots->push_back(LabelSlot{std::string(text), kind});
}

std::string PopLabel(SymbolContext& c, LabelStack stack, uint8_t* kind) {
  std::vector<LabelSlot>* slots = StackOf(c, stack);
  if (!slots || slots->empty()) return "";
  LabelSlot top = std::move(slots->back());
  slots->pop_back();
  if (kind) *kind = top.kind;
  return top.text;
}

int LabelDepth(const SymbolContext& c, LabelStack stack) {
  size_t n = size_t(stack);
  return n < c.labels.stacks.size() ? int(c.labels.stacks[n].size()) : 0;
}

void PushActionGroup(SymbolContext& c, ActionGroup group) {
  c.labels.actionGroups.push_back(std::move(group));
}

ActionGroup PopActionGroup(SymbolContext& c) {
  if (c.labels.actionGroups.empty()) return {};
  ActionGroup group = std::move(c.labels.actionGroups.back());
  c.labels.actionGroups.pop_back();
  return group;
}

int ActionGroupDepth(const SymbolContext& c) { return int(c.labels.actionGroups.size()); }

// ------------------------------------------------------------- registers

namespace {

constexpr std::string_view kRegisterNames[RegisterPool::kRegisters] = {
    "d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7",
    "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7",
};
constexpr int kFirstAddressRegister = 8;  // a0
constexpr int kLastHandedOut = 11;        // a3

constexpr uint16_t Bit(int index) { return uint16_t(1u << index); }

}  // namespace

RegisterPool::Lease& RegisterPool::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    Release();
    pool_ = other.pool_;
    held_ = other.held_;
    other.held_ = 0;
  }
  return *this;
}

int RegisterPool::Lease::Register() const {
  for (int i = 0; i < kRegisters; ++i)
    if (held_ & Bit(i)) return i;
  return -1;
}

std::string RegisterPool::Lease::Name() const {
  for (int i = 0; i < kRegisters; ++i)
    if (held_ & Bit(i)) return std::string(NameOf(i));
  return "";
}

void RegisterPool::Lease::Release() {
  if (pool_ && held_) pool_->Give(held_);
  held_ = 0;
}

RegisterPool::Lease RegisterPool::Take(int first, int last) {
  for (int i = first; i <= last; ++i)
    if (holds_[size_t(i)] == 0) {
      holds_[size_t(i)] = 1;
      return Lease(this, Bit(i));
    }
  return Lease();
}

// A count is never taken below 0, whatever is given back.
void RegisterPool::Give(uint16_t held) {
  for (int i = 0; i < kRegisters; ++i)
    if ((held & Bit(i)) && holds_[size_t(i)] > 0) --holds_[size_t(i)];
}

RegisterPool::Lease RegisterPool::Allocate() { return Take(0, kLastHandedOut); }

RegisterPool::Lease RegisterPool::AllocateAddress() {
  return Take(kFirstAddressRegister, kLastHandedOut);
}

RegisterPool::Lease RegisterPool::AllocateData() { return Take(0, kFirstAddressRegister - 1); }

RegisterPool::Lease RegisterPool::Reserve(std::initializer_list<std::string_view> names) {
  uint16_t held = 0;
  for (std::string_view name : names) {
    int i = IndexOf(name);
    if (i >= 0 && i <= kLastHandedOut) held |= Bit(i);
  }
  for (int i = 0; i < kRegisters; ++i)
    if (held & Bit(i)) ++holds_[size_t(i)];
  return Lease(this, held);
}

bool RegisterPool::InUse(std::string_view name) const {
  int i = IndexOf(name);
  return i >= 0 && holds_[size_t(i)] > 0;
}

uint16_t RegisterPool::HeldMask() const {
  uint16_t mask = 0;
  for (size_t i = 0; i < holds_.size(); ++i)
    if (holds_[i] > 0) mask |= static_cast<uint16_t>(1u << i);
  return mask;
}

std::string_view RegisterPool::NameOf(int index) {
  return index >= 0 && index < kRegisters ? kRegisterNames[index] : std::string_view();
}

// "d0".."d7" are 0..7, "a0".."a7" 8..15: read off the two characters.
int RegisterPool::IndexOf(std::string_view name) {
  if (name.size() != 2 || name[1] < '0' || name[1] > '7') return -1;
  if (name[0] == 'd') return name[1] - '0';
  if (name[0] == 'a') return 8 + (name[1] - '0');
  return -1;
}

std::string_view RegisterPool::RegisterOf(std::string_view operand) {
  std::string_view text = operand;
  if (int p = PosOutsideQuotes("(", operand); p > 0) text = operand.substr(size_t(p), 2);
  return IndexOf(text) >= 0 ? text : std::string_view();
}

namespace {
RegisterPool::Lease Handed(SymbolContext& c, RegisterPool::Lease lease) {
  if (!lease) ErrorByText(c, "Expression too complex ( no free register )");
  return lease;
}
}  // namespace

RegisterPool::Lease AllocRegister(SymbolContext& c) { return Handed(c, c.labels.registers.Allocate()); }

RegisterPool::Lease AllocAddressRegister(SymbolContext& c) {
  return Handed(c, c.labels.registers.AllocateAddress());
}

RegisterPool::Lease AllocDataRegister(SymbolContext& c) {
  return Handed(c, c.labels.registers.AllocateData());
}

// d3, (a1) and 8(a5) are registers (after a "(", the two characters after
// it count); d3.w and #5 are not.
bool IsRegister(const SymbolContext&, std::string_view operand) {
  return !RegisterPool::RegisterOf(operand).empty();
}

}  // namespace kv
