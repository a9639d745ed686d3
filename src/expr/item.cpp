// The leases that operands hold, and the Item (see item.h).
#include "expr/item.h"

#include "expr/expr_text.h"

namespace kv {

using namespace expr_text;

// The digits of a hexadecimal constant («$d1», «$a0») name no register.
bool NamesRegister(std::string_view text, std::string_view reg) {
  if (reg.empty()) return false;
  for (size_t at = text.find(reg); at != std::string_view::npos; at = text.find(reg, at + 1)) {
    const bool startOk = at == 0 || (!IsNamePart(text[at - 1]) && text[at - 1] != '$');
    const bool endOk = at + reg.size() >= text.size() || !IsNamePart(text[at + reg.size()]);
    if (startOk && endOk) return true;
  }
  return false;
}

void HeldRegisters::Hold(RegisterPool::Lease lease) {
  if (lease) leases_.push_back(std::move(lease));
}

void HeldRegisters::Absorb(HeldRegisters&& other) {
  for (RegisterPool::Lease& lease : other.leases_) leases_.push_back(std::move(lease));
  other.leases_.clear();
}

HeldRegisters HeldRegisters::TakeNamedIn(std::string_view text) {
  HeldRegisters taken;
  for (size_t i = 0; i < leases_.size();) {
    if (NamesRegister(text, leases_[i].Name())) {
      taken.leases_.push_back(std::move(leases_[i]));
      leases_.erase(leases_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
  return taken;
}

RegisterPool::Lease HeldRegisters::Take(std::string_view reg) {
  for (size_t i = 0; i < leases_.size(); ++i)
    if (leases_[i].Name() == reg) {
      RegisterPool::Lease lease = std::move(leases_[i]);
      leases_.erase(leases_.begin() + std::ptrdiff_t(i));
      return lease;
    }
  return {};
}

bool HeldRegisters::Holds(std::string_view reg) const {
  for (const RegisterPool::Lease& lease : leases_)
    if (lease.Name() == reg) return true;
  return false;
}

std::string HeldRegisters::FirstDataRegister() const {
  for (const RegisterPool::Lease& lease : leases_) {
    std::string name = lease.Name();
    if (!name.empty() && name[0] == 'd') return name;
  }
  return "";
}

RegisterPool::Lease HeldRegisters::Take(int reg) {
  for (size_t i = 0; i < leases_.size(); ++i)
    if (leases_[i].Register() == reg) {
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

std::string Item::Text() const { return mode == Mode::kDesignator ? written : operand.Text(); }

Item RegisterItem(RegisterPool::Lease lease) {
  Item item;
  item.mode = Item::Mode::kRegister;
  item.operand = Operand::Register(lease.Register());
  item.owned = true;
  item.held.Hold(std::move(lease));
  return item;
}

}  // namespace kv
