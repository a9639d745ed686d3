// The optimizer's lines: each assembly line kv writes as a typed value.
//
// A line is an instruction (mnemonic, size, operands of the machine
// operand type, and the text after the operand field, a comment kept as it
// stands), a label ("name:" in column 1), a comment line (";" in column 1)
// or an opaque line: a directive, data, an instruction the optimizer does
// not model, anything it does not understand.  An opaque line is a barrier
// the optimizer never moves anything across.
//
// Invariant: Print(ParseLine(t)) == t for every line t; a line that is
// not rewritten comes out byte for byte as it went in, and an instruction
// is only typed when its operands print back exactly as they were read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "opt/live.h"
#include "symbols/builtin_types.h"
#include "symbols/operand.h"

namespace kv::opt {

enum class LineKind : uint8_t { kInstruction, kLabel, kComment, kOpaque };

// What an instruction reads and writes (effects.h works it out; the parts
// of a live set are described in live.h).
struct Access {
  bool known = false;       // false: the optimizer does not model it (a barrier)
  bool branch = false;      // a branch to its operand's label
  bool conditional = false;
  bool call = false;        // jsr, bsr: reads every register and all memory
  bool sideEffect = false;  // an operand moves its address register
  Live use = 0;             // read before the instruction writes anything
  Live kill = 0;            // overwritten as a whole: dead before, unless used
  Live written = 0;         // changed at all (kill plus the partly written)
};

struct Line {
  LineKind kind = LineKind::kOpaque;
  // The line as read (labels: the name without ":"); an instruction made by
  // a rewrite (Make) has none and prints from its fields.
  std::string text;
  std::string mnemonic;  // "move", "beq"
  SizeLetter size = SizeLetter::kNone;
  std::vector<Operand> operands;
  std::string tail;      // after the operand field: "    ; Local variables"
  bool rewritten = false;
  // The registers the register pool held when the line was written (bit n =
  // register n): the enclosing statements' registers, live at the targets
  // of the line's branch.
  uint16_t held = 0;
  // The instruction's Access once AccessOf (effects.h) has worked it out:
  // the rewrites ask for it again in every round.  Only a line's own
  // fields decide it, and an instruction changes only by a new line or by
  // SetOperand, which drops it, so it never goes stale.
  mutable std::optional<Access> access;

  // An instruction made by a rewrite (printed as "  mnemonic.s a,b").
  static Line Make(std::string_view mnemonic, SizeLetter size, std::vector<Operand> operands);
  bool IsInstruction() const { return kind == LineKind::kInstruction; }
  bool Is(std::string_view name) const { return IsInstruction() && mnemonic == name; }
  const Operand& Op(size_t i) const;
  // Replaces operand i (it must exist): the line then prints from its
  // fields, and its access is worked out again.
  void SetOperand(size_t i, Operand op);
  std::string Print() const;
  // Print() appended to out.
  void PrintTo(std::string& out) const;
};

// The global variable a data-base displacement names, and what follows
// the name's base: "0+count-_comment" names count with "" after,
// "count-_comment+2" count with "+2"; none for any other spelling.
struct GlobalSpelling {
  std::string_view name;
  std::string_view rest;
};
std::optional<GlobalSpelling> GlobalOf(std::string_view expr);

// One line (without its CR LF).
Line ParseLine(std::string_view text);
// Lines separated by CR LF.
std::vector<Line> ParseLines(std::string_view text);
std::string PrintLines(const std::vector<Line>& lines);

}  // namespace kv::opt
