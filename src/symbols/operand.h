// The machine operand: one 68000 effective address as a typed value.
//
// An operand is what an instruction reads or writes: an immediate, a data
// or address register, memory through an address register (plain, with
// post-increment or pre-decrement, with a displacement, with a
// displacement and an index register), memory at an absolute label, a
// PC-relative label, or a register list of movem.  Code generation and the
// optimizer both hold operands in this form and make text only when an
// instruction is written.
//
// Invariant: ParseOperand(t).Text() == t for every operand text kv writes.
// A displacement or immediate keeps its spelling (`expr`: "flags-_comment",
// "$800000c1", "'A'"); `value` holds its number when the spelling is a plain
// number, and `numeric` says so.  A text that is no 68000 operand parses to
// kOther and prints as it stood.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "symbols/builtin_types.h"

namespace kv {

enum class OperandKind : uint8_t {
  kNone,             // no operand
  kImmediate,        // #expr
  kDataRegister,     // dN
  kAddressRegister,  // aN (a7 also spelled sp)
  kIndirect,         // (aN)
  kPostIncrement,    // (aN)+
  kPreDecrement,     // -(aN)
  kDisplacement,     // expr(aN)
  kIndexed,          // expr(aN,Xi.s)
  kAbsolute,         // expr: a label or an address
  kPcRelative,       // expr(PC)
  kPcIndexed,        // expr(PC,Xi.s)
  kRegisterList,     // d0-d7/a0-a6 (movem)
  kOther,            // any other text, kept as it stands
};

// Register numbers: 0..7 are d0..d7, 8..15 are a0..a7.
inline constexpr int kNoRegister = -1;
inline constexpr int kA0 = 8;

struct Operand {
  OperandKind kind = OperandKind::kNone;
  int base = kNoRegister;    // the register, or the base of a memory operand
  int index = kNoRegister;   // kIndexed, kPcIndexed: the index register
  SizeLetter indexSize = SizeLetter::kWord;
  std::string expr;          // displacement, immediate or absolute spelling; kOther: the text
  int32_t value = 0;         // the number of expr when numeric
  bool numeric = false;
  uint16_t list = 0;         // kRegisterList: bit n = register n

  static Operand Immediate(int32_t number);
  static Operand Register(int reg);
  static Operand Memory(int base, int32_t displacement);
  // A displacement off base as spelled ("0+x-_comment", "-4", "0" kept as
  // "0(a5)"), with an index register when index is one.
  static Operand Displacement(int base, std::string_view expr, int index = kNoRegister,
                              SizeLetter indexSize = SizeLetter::kWord);
  // An immediate or an absolute address as spelled ("$ff", "label+4").
  static Operand Spelled(OperandKind kind, std::string_view expr);

  std::string Text() const;
  bool IsRegister() const {
    return kind == OperandKind::kDataRegister || kind == OperandKind::kAddressRegister;
  }
  bool IsMemory() const;
  bool operator==(const Operand&) const = default;
  // The registers whose values the operand uses (base and index of memory
  // operands; the register itself for a register operand), a bit each.
  uint16_t RegistersUsed() const;
};

// 0..15 for "d0".."d7", "a0".."a7" (and "sp" for a7); kNoRegister otherwise.
int RegisterNumber(std::string_view name);
std::string RegisterName(int reg);
// The number of an assembler constant spelling: decimal, $hex, %binary;
// negative with a leading "-".  None for labels and expressions.
std::optional<int32_t> ParseNumber(std::string_view text);
Operand ParseOperand(std::string_view text);

}  // namespace kv
