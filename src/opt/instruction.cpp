// The optimizer's lines: parsing kv's assembly lines and printing them back.
#include "opt/instruction.h"

#include <cctype>

#include "opt/operand_read.h"
#include "text/text.h"

namespace kv::opt {
namespace {

bool IsLabelName(std::string_view name) {
  // The casts matter: the cctype functions are undefined for a negative char.
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
    return false;
  for (char ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  return true;
}

// The operands of the field, split at the commas outside brackets; false
// for a quote (a character constant may hold a comma or a blank).
bool SplitOperands(std::string_view field, std::vector<Operand>& operands) {
  if (field.find('\'') != std::string_view::npos || field.find('"') != std::string_view::npos)
    return false;
  operands.reserve(2);
  int depth = 0;
  size_t start = 0;
  // Runs one step past the end so that the last operand is closed like the others. "4(a0,d1.w),d2"
  // splits into "4(a0,d1.w)" and "d2", as the first comma lies at depth 1.
  for (size_t i = 0; i <= field.size(); ++i) {
    if (i < field.size() && field[i] == '(') ++depth;
    if (i < field.size() && field[i] == ')') --depth;
    if (i < field.size() && (field[i] != ',' || depth != 0)) continue;
    std::string_view piece = field.substr(start, i - start);
    // Catches a doubled, leading or trailing comma. On false the vector may hold some operands
    // already, so the caller must drop it.
    if (piece.empty()) return false;
    // An operand that parses to a kind prints back as it was read
    // (ParseOperand keeps any other spelling as kOther).
    Operand op = ReadOperand(piece);
    if (op.kind == OperandKind::kOther) return false;
    operands.push_back(std::move(op));
    start = i + 1;
  }
  return true;
}

Line Opaque(std::string_view text) {
  Line line;
  line.text = std::string(text);
  return line;
}

// "  mnemonic[.s][ operands][tail]": two blanks, a lower-case mnemonic.
// The pieces are taken as they stand and every operand prints back as it
// was read (SplitOperands), so the line prints back as its text.
Line ParseInstruction(std::string_view text) {
  // ParseLine has checked that more than two characters are there and that the third is no blank.
  std::string_view rest = text.substr(2);
  size_t end = 0;
  while (end < rest.size() && std::islower(static_cast<unsigned char>(rest[end]))) ++end;
  if (end == 0) return Opaque(text);
  const std::string_view mnemonic = rest.substr(0, end);
  SizeLetter size = SizeLetter::kNone;
  if (end < rest.size() && rest[end] == '.') {
    if (end + 1 >= rest.size()) return Opaque(text);
    char letter = rest[end + 1];
    if (letter != 'b' && letter != 'w' && letter != 'l') return Opaque(text);
    // The cast relies on each SizeLetter having its own letter as its value.
    size = static_cast<SizeLetter>(letter);
    end += 2;
  }
  std::vector<Operand> operands;
  std::string_view tail;
  if (end < rest.size()) {
    if (rest[end] != ' ') return Opaque(text);
    std::string_view field = rest.substr(end + 1);
    size_t blank = 0;
    while (blank < field.size() && field[blank] != ' ' && field[blank] != '\t' && field[blank] != ';') ++blank;
    if (blank < field.size()) {
      // The tail keeps its leading blank, so it can be printed straight after the operands. "
      // move.w d0,d1 ; x" gives the field "d0,d1" and the tail " ; x".
      tail = field.substr(blank);
      field = field.substr(0, blank);
    }
    if (field.empty() || !SplitOperands(field, operands)) return Opaque(text);
    // Text after the operands is accepted only with a semicolon in it; otherwise it might be part
    // of an operand written with blanks.
    if (!tail.empty() && tail.find(';') == std::string_view::npos) return Opaque(text);
  }
  // The original text stays with the parsed fields, and PrintTo prefers it until SetOperand clears
  // it.
  Line line = Opaque(text);
  line.kind = LineKind::kInstruction;
  line.mnemonic = std::string(mnemonic);
  line.size = size;
  line.operands = std::move(operands);
  line.tail = std::string(tail);
  return line;
}

}  // namespace

// Leaves text empty, so PrintTo builds the line from its fields.
Line Line::Make(std::string_view mnemonic, SizeLetter size, std::vector<Operand> operands) {
  Line line;
  line.kind = LineKind::kInstruction;
  line.mnemonic = std::string(mnemonic);
  line.size = size;
  line.operands = std::move(operands);
  line.rewritten = true;
  return line;
}

const Operand& Line::Op(size_t i) const {
  // One shared empty operand answers for a missing index, so callers can ask for Op(1) without
  // checking the count.
  static const Operand kNone;
  return i < operands.size() ? operands[i] : kNone;
}

void Line::SetOperand(size_t i, Operand op) {
  // at() throws for an index that is not there, before anything has changed. Afterwards the old
  // text and the kept Access no longer describe the line, so both are dropped; the tail stays and
  // is printed again.
  operands.at(i) = std::move(op);
  text.clear();
  access.reset();
  rewritten = true;
}

void Line::PrintTo(std::string& out) const {
  switch (kind) {
    // ParseLine took the colon off, so it is put back here.
    case LineKind::kLabel: out += text; out += ':'; return;
    case LineKind::kComment: case LineKind::kOpaque: out += text; return;
    case LineKind::kInstruction: break;
  }
  if (!text.empty()) {
    out += text;
    return;
  }
  out += "  ";
  out += mnemonic;
  if (size != SizeLetter::kNone) {
    out += '.';
    out += SizeText(size);
  }
  for (size_t i = 0; i < operands.size(); ++i) {
    out += i == 0 ? ' ' : ',';
    out += operands[i].Text();
  }
  out += tail;
}

std::string Line::Print() const {
  std::string out;
  PrintTo(out);
  return out;
}

// Splits an expression around the base: "0+count-_comment+2" gives "count" and "+2". A name that
// starts with a digit, or one not followed directly by the base, gives nullopt.
std::optional<GlobalSpelling> GlobalOf(std::string_view expr) {
  constexpr std::string_view kBase = "-_comment";
  if (expr.starts_with("0+")) expr.remove_prefix(2);
  size_t end = 0;
  while (end < expr.size() && IsNameCharacter(expr[end])) ++end;
  if (end == 0 || std::isdigit(static_cast<unsigned char>(expr[0])) || expr.substr(end, kBase.size()) != kBase)
    return std::nullopt;
  return GlobalSpelling{expr.substr(0, end), expr.substr(end + kBase.size())};
}

Line ParseLine(std::string_view text) {
  if (text.empty() || text[0] == ';') {
    Line line = Opaque(text);
    line.kind = LineKind::kComment;
    return line;
  }
  // A lone ":" is too short to be a label and ends up opaque, as does a name with other characters
  // such as a dot.
  if (text.size() > 1 && text.back() == ':' && IsLabelName(text.substr(0, text.size() - 1))) {
    Line line;
    line.kind = LineKind::kLabel;
    line.text = std::string(text.substr(0, text.size() - 1));
    return line;
  }
  // Exactly two blanks mark an instruction; deeper indentation or a tab leaves the line opaque.
  if (text.size() > 2 && text[0] == ' ' && text[1] == ' ' && text[2] != ' ')
    return ParseInstruction(text);
  return Opaque(text);
}

// Empty text gives one empty line, and a final CR LF adds one more, so that PrintLines restores
// the same text.
std::vector<Line> ParseLines(std::string_view text) {
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find("\r\n", start);
    lines.push_back(ParseLine(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return lines;
    start = end + 2;
  }
}

std::string PrintLines(const std::vector<Line>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The break goes between lines only, so the result has no CR LF of its own at the end.
    if (i > 0) out += "\r\n";
    lines[i].PrintTo(out);
  }
  return out;
}

}  // namespace kv::opt
