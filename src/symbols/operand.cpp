// The machine operand: parsing the operand texts kv writes, and printing.
#include "symbols/operand.h"

#include <cctype>

namespace kv {
namespace {

// Turns operand texts into Operand values and back. ParseAnyOperand tries the forms in a fixed
// order: immediate, bare register, parenthesised, register list, then a plain label or other text.
// ParseOperand prints the result through Text and keeps it only if the spelling comes back
// unchanged. SetExpr fills the spelling and its number together for the parser and most factories.
// RegisterNumber and RegisterName translate between names and the numbers 0 to 15 that also serve
// as bit positions in register masks.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A register list: registers and ranges joined by "/" ("d0-d7/a0-a6",
// "d3", "d0/a2").  None when any piece is no register.
std::optional<uint16_t> ParseRegisterList(std::string_view text) {
  uint16_t mask = 0;
  size_t start = 0;
  // The test is <= so that a trailing slash still yields one empty piece: in "d0/" start becomes
  // 3, the piece is "", and the list is refused.
  while (start <= text.size()) {
    size_t slash = text.find('/', start);
    std::string_view piece = text.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                 : slash - start);
    size_t dash = piece.find('-');
    int first = RegisterNumber(piece.substr(0, dash));
    int last = dash == std::string_view::npos ? first : RegisterNumber(piece.substr(dash + 1));
    // A piece without a dash has first equal to last. A range running downwards, such as "d7-d0",
    // is refused and not taken as an empty one.
    if (first == kNoRegister || last == kNoRegister || last < first) return std::nullopt;
    // "d0-d2/a0" sets bits 0, 1, 2 and 8, giving 0x0107.
    for (int r = first; r <= last; ++r) mask |= static_cast<uint16_t>(1u << r);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return mask;
}

// "Xi.s" or "Xi" of an indexed operand.
bool ParseIndex(std::string_view text, Operand& op) {
  SizeLetter size = SizeLetter::kWord;
  // Without a suffix the index counts as a word. IndexText writes the suffix regardless, so
  // "0(a0,d1)" would print as "0(a0,d1.w)" and ParseOperand keeps it as kOther.
  if (text.size() > 2 && text[text.size() - 2] == '.') {
    size = SizeFromLetter(static_cast<char>(std::tolower(static_cast<unsigned char>(text.back()))));
    if (size != SizeLetter::kWord && size != SizeLetter::kLong) return false;
    text.remove_suffix(2);
  }
  op.index = RegisterNumber(text);
  op.indexSize = size;
  return op.index != kNoRegister;
}

// Keeps expr, value and numeric in step. An expression that is no plain number leaves value at 0,
// so equal spellings also compare equal under the defaulted operator==.
void SetExpr(Operand& op, std::string_view expr) {
  op.expr = std::string(expr);
  std::optional<int32_t> number = ParseNumber(expr);
  op.numeric = number.has_value();
  op.value = number.value_or(0);
}

// "expr(inner)" and "expr(inner)+" forms; false when the text has none.
bool ParseParenthesised(std::string_view text, Operand& op) {
  // A quoted character may itself be a bracket or a plus sign, so a text with a quote is never
  // split here.
  if (text.empty() || text.find('\'') != std::string_view::npos) return false;
  bool post = text.back() == '+';
  std::string_view body = post ? text.substr(0, text.size() - 1) : text;
  if (body.empty() || body.back() != ')') return false;
  // The last opening bracket starts the register part, which lets the displacement hold brackets
  // of its own: "(x+2)(a0)" splits into "(x+2)" and "a0".
  size_t open = body.rfind('(');
  if (open == std::string_view::npos) return false;
  std::string_view before = body.substr(0, open);
  // Minus 2 drops both brackets: in "4(a0)" the size is 5 and open is 1, leaving the 2 characters
  // "a0". The closing bracket checked above keeps the length from going below zero.
  std::string_view inner = body.substr(open + 1, body.size() - open - 2);
  size_t comma = inner.find(',');
  std::string_view baseText = inner.substr(0, comma);
  bool pc = EqualsNoCase(baseText, "pc");
  int base = pc ? kNoRegister : RegisterNumber(baseText);
  // One comparison refuses both the data registers (0 to 7) and kNoRegister (-1).
  if (!pc && base < kA0) return false;
  op.base = base;
  if (post) {
    if (!before.empty() || comma != std::string_view::npos) return false;
    op.kind = OperandKind::kPostIncrement;
    return true;
  }
  // Only a lone minus means pre-decrement; "-4(a0)" has "-4" in front and goes on to become a
  // displacement.
  if (before == "-" && comma == std::string_view::npos) {
    op.kind = OperandKind::kPreDecrement;
    return true;
  }
  if (comma != std::string_view::npos) {
    if (!ParseIndex(inner.substr(comma + 1), op)) return false;
    op.kind = pc ? OperandKind::kPcIndexed : OperandKind::kIndexed;
  } else if (pc) {
    op.kind = OperandKind::kPcRelative;
  } else {
    // "(a5)" and "0(a5)" get different kinds, so that the written zero is printed again.
    op.kind = before.empty() ? OperandKind::kIndirect : OperandKind::kDisplacement;
  }
  SetExpr(op, before);
  return true;
}

std::string IndexText(const Operand& op) {
  return RegisterName(op.index) + (op.indexSize == SizeLetter::kLong ? ".l" : ".w");
}

}  // namespace

Operand Operand::Immediate(int32_t number) {
  Operand op;
  op.kind = OperandKind::kImmediate;
  op.expr = std::to_string(number);
  op.value = number;
  op.numeric = true;
  return op;
}

Operand Operand::Register(int reg) {
  Operand op;
  op.kind = reg >= kA0 ? OperandKind::kAddressRegister : OperandKind::kDataRegister;
  op.base = reg;
  return op;
}

// A zero displacement gives the short form "(aN)"; use Displacement with "0" to keep a written
// zero. Memory(13, -4) prints as "-4(a5)".
Operand Operand::Memory(int base, int32_t displacement) {
  Operand op;
  op.kind = displacement == 0 ? OperandKind::kIndirect : OperandKind::kDisplacement;
  op.base = base;
  if (displacement != 0) op = [&] { Operand d = op; SetExpr(d, std::to_string(displacement)); return d; }();
  return op;
}

Operand Operand::Displacement(int base, std::string_view expr, int index, SizeLetter indexSize) {
  Operand op;
  op.kind = index == kNoRegister ? OperandKind::kDisplacement : OperandKind::kIndexed;
  op.base = base;
  op.index = index;
  op.indexSize = indexSize;
  SetExpr(op, expr);
  return op;
}

// The kind is taken as given, and expr comes without the "#" of an immediate, since Text adds it.
Operand Operand::Spelled(OperandKind kind, std::string_view expr) {
  Operand op;
  op.kind = kind;
  SetExpr(op, expr);
  return op;
}

bool Operand::IsMemory() const {
  switch (kind) {
    case OperandKind::kIndirect: case OperandKind::kPostIncrement: case OperandKind::kPreDecrement:
    case OperandKind::kDisplacement: case OperandKind::kIndexed: case OperandKind::kAbsolute:
    case OperandKind::kPcRelative: case OperandKind::kPcIndexed:
      return true;
    // kOther lands here even when its text looks like memory: "(A0)" is kept as text because it
    // would print as "(a0)". RegistersUsed likewise reports no registers for it.
    default:
      return false;
  }
}

// For "4(a0,d1.w)" bits 8 and 1 are set, giving 0x0102. A PC base leaves base at kNoRegister and
// so adds no bit.
uint16_t Operand::RegistersUsed() const {
  uint16_t mask = 0;
  if (base != kNoRegister) mask |= static_cast<uint16_t>(1u << base);
  if (index != kNoRegister) mask |= static_cast<uint16_t>(1u << index);
  if (kind == OperandKind::kRegisterList) mask |= list;
  return mask;
}

std::string Operand::Text() const {
  switch (kind) {
    case OperandKind::kNone: return "";
    case OperandKind::kImmediate: return "#" + expr;
    case OperandKind::kDataRegister: case OperandKind::kAddressRegister: return RegisterName(base);
    case OperandKind::kIndirect: return "(" + RegisterName(base) + ")";
    case OperandKind::kPostIncrement: return "(" + RegisterName(base) + ")+";
    case OperandKind::kPreDecrement: return "-(" + RegisterName(base) + ")";
    case OperandKind::kDisplacement: return expr + "(" + RegisterName(base) + ")";
    case OperandKind::kIndexed: return expr + "(" + RegisterName(base) + "," + IndexText(*this) + ")";
    case OperandKind::kAbsolute: return expr;
    // PC is written in capitals, so only that spelling survives ParseOperand as a PC-relative
    // operand.
    case OperandKind::kPcRelative: return expr + "(PC)";
    case OperandKind::kPcIndexed: return expr + "(PC," + IndexText(*this) + ")";
    case OperandKind::kOther: return expr;
    case OperandKind::kRegisterList: {
      std::string text;
      for (int r = 0; r < 16;) {
        if (!(list & (1u << r))) { ++r; continue; }
        // A run stops at the border between data and address registers, because (last + 1) / 8
        // must equal r / 8: the mask 0x0180 prints as "d7/a0", not as a range.
        int last = r;
        while (last + 1 < 16 && (last + 1) / 8 == r / 8 && (list & (1u << (last + 1)))) ++last;
        if (!text.empty()) text += "/";
        text += RegisterName(r);
        if (last > r) text += "-" + RegisterName(last);
        r = last + 1;
      }
      return text;
    }
  }
  return expr;
}

int RegisterNumber(std::string_view name) {
  if (EqualsNoCase(name, "sp")) return 15;
  if (name.size() != 2 || name[1] < '0' || name[1] > '7') return kNoRegister;
  char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (kind == 'd') return name[1] - '0';
  if (kind == 'a') return kA0 + (name[1] - '0');
  return kNoRegister;
}

std::string RegisterName(int reg) {
  // This covers kNoRegister too, which prints as nothing.
  if (reg < 0 || reg > 15) return "";
  return std::string(1, reg < kA0 ? 'd' : 'a') + static_cast<char>('0' + reg % 8);
}

std::optional<int32_t> ParseNumber(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int radix = 10;
  if (text[0] == '$') radix = 16;
  if (text[0] == '%') radix = 2;
  if (radix != 10) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t number = 0;
  for (char ch : text) {
    // 99 marks a character that is no digit; it exceeds each radix, so the test below refuses it
    // together with digits too large for the radix, such as "2" after "%".
    int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                : std::isxdigit(static_cast<unsigned char>(ch))
                    ? std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10
                    : 99;
    if (digit >= radix) return std::nullopt;
    number = number * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
    // Checked after each digit, so the next multiplication starts from at most 32 bits and cannot
    // wrap the 64-bit number, however long the text.
    if (number > 0xffffffffull) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(number);
  // Negating as unsigned is defined for all bit patterns. "-1" becomes 0xffffffff and returns as
  // -1, the same value as "$ffffffff".
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

namespace {

Operand ParseAnyOperand(std::string_view text) {
  Operand op;
  if (text.empty()) return op;
  if (text[0] == '#') {
    op.kind = OperandKind::kImmediate;
    SetExpr(op, text.substr(1));
    return op;
  }
  // "sp" is left out because RegisterName(15) writes "a7", which would not give the text back.
  if (int reg = RegisterNumber(text); reg != kNoRegister && !EqualsNoCase(text, "sp")) {
    return Operand::Register(reg);
  }
  if (ParseParenthesised(text, op)) return op;
  // ParseParenthesised may have set base or index before it gave up, so the operand starts afresh.
  op = Operand{};
  // A dash also occurs in expressions such as "label-4"; there RegisterNumber fails on "label" and
  // the text falls through to the plain case.
  if (text.find_first_of("/") != std::string_view::npos || text.find('-') != std::string_view::npos) {
    if (std::optional<uint16_t> list = ParseRegisterList(text)) {
      op.kind = OperandKind::kRegisterList;
      op.list = *list;
      // Only the list form that Text writes is taken as a list; other spellings are reset and
      // classified below.
      if (op.Text() == text) return op;
      op = Operand{};
    }
  }
  bool plain = text.find_first_of("(), \t") == std::string_view::npos;
  op.kind = plain ? OperandKind::kAbsolute : OperandKind::kOther;
  SetExpr(op, text);
  return op;
}

}  // namespace

// A spelling that would print differently ("D0", "( a1 )") is kept as text,
// so a parsed operand always prints as it was read.
Operand ParseOperand(std::string_view text) {
  Operand op = ParseAnyOperand(text);
  // kOther needs no comparison, as its Text is the stored spelling itself.
  if (op.kind == OperandKind::kOther || op.Text() == text) return op;
  Operand other;
  other.kind = OperandKind::kOther;
  other.expr = std::string(text);
  return other;
}

}  // namespace kv
