// The operands of kv's own lines read without a round trip: see
// operand_read.h.
#include "opt/operand_read.h"

namespace kv::opt {
namespace {

// d0..d7 as 0..7, a0..a7 as 8..15, in lower case only (ParseOperand keeps
// "D0" as text: it would print back as "d0").
int LowerRegister(std::string_view text) {
  if (text.size() != 2 || text[1] < '0' || text[1] > '7') return kNoRegister;
  if (text[0] == 'd') return text[1] - '0';
  if (text[0] == 'a') return kA0 + (text[1] - '0');
  return kNoRegister;
}

int LowerAddressRegister(std::string_view text) {
  const int reg = LowerRegister(text);
  return reg >= kA0 ? reg : kNoRegister;
}

bool IsWordCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

Operand WithBase(OperandKind kind, int base) {
  Operand op;
  op.kind = kind;
  op.base = base;
  return op;
}

}  // namespace

Operand ReadOperand(std::string_view text) {
  const size_t n = text.size();
  if (n == 0) return ParseOperand(text);
  // An immediate prints as "#" and its spelling, whatever that is.
  if (text[0] == '#') return Operand::Spelled(OperandKind::kImmediate, text.substr(1));
  if (const int reg = LowerRegister(text); reg != kNoRegister) return Operand::Register(reg);
  if (text.find('\'') == std::string_view::npos) {
    if (n == 4 && text[0] == '(' && text[3] == ')') {
      if (const int reg = LowerAddressRegister(text.substr(1, 2)); reg != kNoRegister)
        return WithBase(OperandKind::kIndirect, reg);
    }
    if (n == 5 && text[0] == '(' && text[3] == ')' && text[4] == '+') {
      if (const int reg = LowerAddressRegister(text.substr(1, 2)); reg != kNoRegister)
        return WithBase(OperandKind::kPostIncrement, reg);
    }
    if (n == 5 && text[0] == '-' && text[1] == '(' && text[4] == ')') {
      if (const int reg = LowerAddressRegister(text.substr(2, 2)); reg != kNoRegister)
        return WithBase(OperandKind::kPreDecrement, reg);
    }
    // expr(aN): the displacement as spelled.
    if (n > 4 && text[n - 4] == '(' && text[n - 1] == ')' && text.substr(0, n - 4) != "-") {
      if (const int reg = LowerAddressRegister(text.substr(n - 3, 2)); reg != kNoRegister)
        return Operand::Displacement(reg, text.substr(0, n - 4));
    }
  }
  // A label: word characters only, and no register name ("sp").
  bool word = true;
  for (char ch : text) word = word && IsWordCharacter(ch);
  if (word && RegisterNumber(text) == kNoRegister) return Operand::Spelled(OperandKind::kAbsolute, text);
  return ParseOperand(text);
}

}  // namespace kv::opt
