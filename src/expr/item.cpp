// The leases that operands hold, and the Item (see item.h).
#include "expr/item.h"

#include <algorithm>
#include <utility>

#include "expr/expr_text.h"

namespace kv {

using namespace expr_text;

// The digits of a hexadecimal constant («$d1», «$a0») name no register.
bool NamesRegister(std::string_view text, std::string_view reg) {
  // An empty name is found even in an empty text, at position 0, and both word tests would pass
  // there.
  if (reg.empty()) return false;
  for (size_t at = text.find(reg); at != std::string_view::npos; at = text.find(reg, at + 1)) {
    const bool startOk = at == 0 || (!IsNamePart(text[at - 1]) && text[at - 1] != '$');
    // A rejected match does not end the search, which resumes one character on: for d1 in «$d1+d1»
    // the match at 1 fails on the «$» and the one at 4 succeeds.
    const bool endOk = at + reg.size() >= text.size() || !IsNamePart(text[at + reg.size()]);
    if (startOk && endOk) return true;
  }
  return false;
}

namespace {

// How often a placeholder stands in text as an index list of its own, or
// as the first item of one: «[=d0]», «[=d0,=]».
size_t CountPlaceholder(std::string_view text, std::string_view placeholder) {
  size_t n = 0;
  for (size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder, at + 1)) {
    const size_t end = at + placeholder.size();
    // The closing character must follow at once, so «=1» is not counted in «[=12]», while
    // «a[=12]+b[=12,=]» gives 2 for «=12».
    if (at > 0 && text[at - 1] == '[' && end < text.size() && (text[end] == ']' || text[end] == ',')) ++n;
  }
  return n;
}

}  // namespace

// These are defaulted here because the header declares the class while StoredOperand is still
// incomplete: an Item contains a HeldRegisters, whose vector in turn holds Items.
HeldRegisters::HeldRegisters() = default;
HeldRegisters::~HeldRegisters() = default;
HeldRegisters::HeldRegisters(HeldRegisters&&) noexcept = default;
HeldRegisters& HeldRegisters::operator=(HeldRegisters&&) noexcept = default;

bool HeldRegisters::Empty() const { return leases_.empty() && stored_.empty(); }

void HeldRegisters::Release() {
  // A stored operand carries leases of its own in its Item, so clearing both lists drops those as
  // well.
  leases_.clear();
  stored_.clear();
}

void HeldRegisters::Store(std::string placeholder, Item item) {
  stored_.push_back(StoredOperand{std::move(placeholder), std::move(item)});
}

bool HeldRegisters::TakeStored(std::string_view placeholder, Item& item) {
  for (auto it = stored_.begin(); it != stored_.end(); ++it)
    if (it->placeholder == placeholder) {
      // The first match wins and leaves the list, so operands stored under the same placeholder
      // come out in the order they were stored. Without a match, item is left untouched.
      item = std::move(it->item);
      stored_.erase(it);
      return true;
    }
  return false;
}

void HeldRegisters::Hold(RegisterPool::Lease lease) {
  if (lease) leases_.push_back(std::move(lease));
}

void HeldRegisters::Absorb(HeldRegisters&& other) {
  for (RegisterPool::Lease& lease : other.leases_) leases_.push_back(std::move(lease));
  other.leases_.clear();
  for (StoredOperand& stored : other.stored_) stored_.push_back(std::move(stored));
  other.stored_.clear();
}

HeldRegisters HeldRegisters::TakeNamedIn(std::string_view text) {
  HeldRegisters taken;
  // The index advances only when a lease stays, since erasing moves the next one into the same
  // slot.
  for (size_t i = 0; i < leases_.size();) {
    if (NamesRegister(text, leases_[i].Name())) {
      taken.leases_.push_back(std::move(leases_[i]));
      leases_.erase(leases_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
  // As many operands of a placeholder as the text names it (a constant
  // offset may stand in several lists).
  std::vector<std::pair<std::string, size_t>> wanted;
  for (size_t i = 0; i < stored_.size();) {
    const std::string& key = stored_[i].placeholder;
    auto w = std::find_if(wanted.begin(), wanted.end(), [&](const auto& p) { return p.first == key; });
    // The text is counted once per placeholder, at its first stored operand, and each operand
    // taken uses up one. With three stored under «=12» and two such lists in the text, the first
    // two move and the third stays.
    if (w == wanted.end()) w = wanted.insert(wanted.end(), {key, CountPlaceholder(text, key)});
    if (w->second > 0) {
      --w->second;
      taken.stored_.push_back(std::move(stored_[i]));
      stored_.erase(stored_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
  return taken;
}

RegisterPool::Lease HeldRegisters::Take(std::string_view reg) { return Take(RegisterPool::IndexOf(reg)); }

bool HeldRegisters::Holds(std::string_view reg) const { return Holds(RegisterPool::IndexOf(reg)); }

std::string HeldRegisters::FirstDataRegister() const {
  for (const RegisterPool::Lease& lease : leases_) {
    std::string name = lease.Name();
    // The answer follows the order of holding, not the register number: d3 held before d1 gives
    // d3. The lease itself stays here.
    if (!name.empty() && name[0] == 'd') return name;
  }
  return "";
}

RegisterPool::Lease HeldRegisters::Take(int reg) {
  for (size_t i = 0; i < leases_.size(); ++i)
    if (leases_[i].Register() == reg) {
      // The lease is moved out before its slot is erased, so the hold passes to the caller instead
      // of ending with the element.
      RegisterPool::Lease lease = std::move(leases_[i]);
      leases_.erase(leases_.begin() + std::ptrdiff_t(i));
      return lease;
    }
  return {};
}

bool HeldRegisters::Holds(int reg) const {
  for (const RegisterPool::Lease& lease : leases_)
    if (lease.Register() == reg) return true;
  return false;
}

std::string Item::Text() const {
  // A constant not yet sized for an instruction prints as written.
  if (mode == Mode::kDesignator || (mode == Mode::kImmediate && operand.kind == OperandKind::kNone))
    return written;
  return operand.Text();
}

Item RegisterItem(RegisterPool::Lease lease) {
  Item item;
  item.mode = Item::Mode::kRegister;
  // The register number must be read before the lease is moved into held below.
  item.operand = Operand::Register(lease.Register());
  item.owned = true;
  item.held.Hold(std::move(lease));
  return item;
}

}  // namespace kv
