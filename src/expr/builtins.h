// Built-in procedures: inc, dec, sizeof, word, byte, trunc, round.
//
// A table of the names the compiler handles itself, each with the
// contexts it may be used in and its handler.  The call compiler consults
// it before any declared routine: a statement may use every built-in, an
// operand of an expression the value built-in (sizeof) and the conversions
// (word, byte, trunc, round).  inc and dec rewrite themselves into
// assignments, sizeof gives a constant, word and byte load a value into a
// register, trunc and round convert a real into a long integer there.
// After the table the ordinal built-ins of an operand (ord, chr, odd, not,
// ...: ordinal_builtins.h) are looked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "expr/expression.h"

namespace kv {

struct ExprContext;

// The contexts of the table.
inline constexpr uint16_t kBuiltinValue = 0x0100;       // gives a constant
inline constexpr uint16_t kBuiltinStatement = 0x0200;   // a statement only
inline constexpr uint16_t kBuiltinConversion = 0x0400;  // gives a register

// Finds the built-in of that name (any letter case) and runs it when one of
// its contexts is in mask: its result (the operand of its value; empty for
// a statement's), none when no built-in of the name may run there.
// held: the registers the arguments name.
std::optional<ExprResult> RunBuiltin(ExprContext& c, std::string_view name, std::string_view arguments,
                                     uint16_t mask, HeldRegisters held = {});

}  // namespace kv
