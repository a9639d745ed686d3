// The typed operand of the expression code: the Item, and the leases of the
// registers that operands hold.
//
// An Item is one operand from the moment the expression code reads it until
// the instruction that consumes it is written: its mode (a constant, a
// register, a memory operand, the address of one, or a variable of the
// source not yet accessed), the machine operand it stands for
// (symbols/operand.h), the size and type code it is read at, its value when
// it is a constant, and the leases of the registers it holds.  Its assembly
// text is made (Text) only when an instruction is written.  Variable access
// makes Items, the loads and the operators consume them, the stores take
// them.
//
// The expression text that the rewriter splices still names operands: a
// register or a constant stands in it as the operand's printed form, and
// ItemOf reads such a text once into its Item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/labels.h"
#include "symbols/operand.h"

namespace kv {

struct Item;
struct StoredOperand;

// The registers an expression text names, each held by its own lease until
// the text that names it is consumed, and the operands it names by a
// placeholder.  Moving a lease moves the hold.
class HeldRegisters {
 public:
  HeldRegisters();
  ~HeldRegisters();
  HeldRegisters(HeldRegisters&&) noexcept;
  HeldRegisters& operator=(HeldRegisters&&) noexcept;

  void Hold(RegisterPool::Lease lease);
  void Absorb(HeldRegisters&& other);
  // The leases of the registers that text names (as whole words), and the
  // operands of the placeholders it names, moved out.
  HeldRegisters TakeNamedIn(std::string_view text);
  // An operand that the text names by a placeholder: the offset of an index
  // list computed in advance, «=d0» or «=12» in «a[=d0]» (the list's own
  // text is the placeholder; see IndexOffset).
  void Store(std::string placeholder, Item item);
  // The operand stored under that placeholder, moved out; false when none is.
  bool TakeStored(std::string_view placeholder, Item& item);
  // The lease of that register, moved out; an empty lease when none is held.
  RegisterPool::Lease Take(std::string_view reg);
  RegisterPool::Lease Take(int reg);
  bool Holds(std::string_view reg) const;
  bool Holds(int reg) const;
  // The first held data register ("" when none).
  std::string FirstDataRegister() const;
  bool Empty() const;
  void Release();

 private:
  std::vector<RegisterPool::Lease> leases_;
  std::vector<StoredOperand> stored_;
};

// Whether text names register reg as a whole word ("d3" in "a[d3]", not in
// the constant "$d3").
bool NamesRegister(std::string_view text, std::string_view reg);

// A constant of a real expression: a decimal literal (its value), or a
// $hex or %binary literal (the word as written).
struct RealLiteral {
  long double value = 0;
  std::optional<uint32_t> pattern;  // the word of a $hex or %binary literal
  std::string written;              // its immediate as written, when no sign changes it
};

struct Item {
  enum class Mode : uint8_t {
    kImmediate,   // a constant: `constant` as `written`; operand «#v» once sized
    kRegister,    // a data or address register (operand.kind tells which)
    kMemory,      // memory: a base register, a displacement, an optional index
    kAddress,     // the address of the memory operand `operand`, as a value
    kDesignator,  // a variable, element, field or call of the source, not yet
                  // accessed: `written` without its prefixes
  };
  Mode mode = Mode::kImmediate;
  Operand operand;
  SizeLetter size = SizeLetter::kNone;  // the size it is read at (none: not yet)
  int typeCode = -1;                    // the type code of its value (-1: unknown)
  int32_t constant = 0;                 // kImmediate: the constant's 32-bit word
  std::optional<int64_t> value;         // kImmediate at its size: the value cut to it
  std::string written;                  // kImmediate, kDesignator: the source text
  std::optional<RealLiteral> real;      // kImmediate of a real expression
  // kRegister, kDesignator: the prefixes "-" (an odd number of signs), "@"
  // and the suffix "^".
  bool negate = false;
  bool addressOf = false;
  bool deref = false;
  bool sign = false;  // written with leading signs ("-" or "+", any number)
  bool owned = false;  // kRegister: one of the expression's, changeable
  HeldRegisters held;  // the leases of the registers it holds

  // The operand's assembly text (kDesignator, and a constant not yet sized:
  // the source text).
  std::string Text() const;
  bool Plain() const { return !negate && !addressOf && !deref; }
  bool IsRegister() const { return mode == Mode::kRegister; }
  bool IsDataRegister() const {
    return mode == Mode::kRegister && operand.kind == OperandKind::kDataRegister;
  }
  int Register() const { return operand.base; }
};

// An operand that HeldRegisters holds under its placeholder (Store).
struct StoredOperand {
  std::string placeholder;
  Item item;
};

// A register held by its lease, as an owned register Item.
Item RegisterItem(RegisterPool::Lease lease);

}  // namespace kv
