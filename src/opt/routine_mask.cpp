// The registers a routine must save: see routine_mask.h.
#include "opt/routine_mask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <vector>

#include "opt/effects.h"
#include "opt/operand_read.h"
#include "symbols/operand.h"
#include "text/packed_name.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr uint16_t kEveryRegister = 0xffff;

// What an instruction writes, by its mnemonic (without the size).
enum class Writes : uint8_t {
  kNothing,  // compares, tests, branches, returns
  kLast,     // its last operand (the one operand of clr, swap, scc ...)
  kFirst,    // its first operand (dbcc, link)
  kBoth,     // both operands (exg)
  kMovem,    // the register list when it is the destination
  kCall,     // bsr, jsr: by the callee
  kData,     // a data directive in the code: no instruction
  kUnknown,  // no instruction of the table: it may write any register
};

struct MnemonicRow {
  std::string_view name;
  Writes writes;
};

constexpr MnemonicRow kMnemonics[] = {
    {"move", Writes::kLast},  {"movea", Writes::kLast}, {"moveq", Writes::kLast},
    {"add", Writes::kLast},   {"adda", Writes::kLast},  {"addi", Writes::kLast},
    {"addq", Writes::kLast},  {"addx", Writes::kLast},  {"sub", Writes::kLast},
    {"suba", Writes::kLast},  {"subi", Writes::kLast},  {"subq", Writes::kLast},
    {"subx", Writes::kLast},  {"and", Writes::kLast},   {"andi", Writes::kLast},
    {"or", Writes::kLast},    {"ori", Writes::kLast},   {"eor", Writes::kLast},
    {"eori", Writes::kLast},  {"neg", Writes::kLast},   {"negx", Writes::kLast},
    {"not", Writes::kLast},   {"clr", Writes::kLast},   {"ext", Writes::kLast},
    {"swap", Writes::kLast},  {"lea", Writes::kLast},   {"muls", Writes::kLast},
    {"mulu", Writes::kLast},  {"divs", Writes::kLast},  {"divu", Writes::kLast},
    {"asl", Writes::kLast},   {"asr", Writes::kLast},   {"lsl", Writes::kLast},
    {"lsr", Writes::kLast},   {"rol", Writes::kLast},   {"ror", Writes::kLast},
    {"roxl", Writes::kLast},  {"roxr", Writes::kLast},  {"bset", Writes::kLast},
    {"bclr", Writes::kLast},  {"bchg", Writes::kLast},  {"abcd", Writes::kLast},
    {"sbcd", Writes::kLast},  {"nbcd", Writes::kLast},  {"tas", Writes::kLast},
    {"unlk", Writes::kLast},  {"link", Writes::kFirst}, {"exg", Writes::kBoth},
    {"movem", Writes::kMovem}, {"bsr", Writes::kCall},  {"jsr", Writes::kCall},
    {"cmp", Writes::kNothing}, {"cmpa", Writes::kNothing}, {"cmpi", Writes::kNothing},
    {"cmpm", Writes::kNothing}, {"tst", Writes::kNothing}, {"btst", Writes::kNothing},
    {"bra", Writes::kNothing}, {"jmp", Writes::kNothing}, {"pea", Writes::kNothing},
    {"rts", Writes::kNothing}, {"rte", Writes::kNothing}, {"rtr", Writes::kNothing},
    {"nop", Writes::kNothing}, {"chk", Writes::kNothing}, {"trapv", Writes::kNothing},
    {"dc", Writes::kData},    {"ds", Writes::kData},    {"even", Writes::kData},
    {"cnop", Writes::kData},
};

// The registers a run-time routine hands back (runtime/deridu.s,
// runtime/ffp68343.s: every other register keeps its value).
struct RuntimeRow {
  std::string_view library, routine;
  uint16_t written;
  bool fullFrame;  // it reads the caller's frame: every register saved
};

constexpr uint16_t kD0 = 1u << 0, kD7 = 1u << 7, kA6 = 1u << 14;

constexpr RuntimeRow kRuntime[] = {
    {"deridu", "register_pascal_program", kA6, false},
    {"deridu", "handle_exceptions", kD0 | kA6, false},
    {"deridu", "MoveArea", 0, false},
    {"deridu", "MergeFuncLvl", 0, false},
    {"deridu", "MergeLast", 0, false},
    {"deridu", "pascal_mod", 0, false},
    {"deridu", "pascal_mul", 0, false},
    {"deridu", "pascal_mulu", 0, false},
    {"deridu", "pascal_div", 0, false},
    {"deridu", "pascal_divu", 0, false},
    {"deridu", "pascal_modu", 0, false},
    {"deridu", "strcat", kA6, false},  // a push target leaves the string on the Pascal stack
    {"deridu", "strcmp", kD0, false},
    {"deridu", "strlen", 0, false},
    {"deridu", "strpos", 0, false},
    {"deridu", "strcopy", 0, false},
    {"deridu", "strchar", 0, false},
    {"deridu", "strresult", 0, false},
    {"deridu", "EnableTry", 0, true},
    {"deridu", "DisableTry", 0, false},
    {"deridu", "EnterLibrary", 0, false},
    {"deridu", "LeaveLibrary", 0, false},
    {"ffp68343", "ffpadd", kD7, false},
    {"ffp68343", "ffpsub", kD7, false},
    {"ffp68343", "ffpmul2", kD7, false},
    {"ffp68343", "ffpdiv", kD7, false},
    {"ffp68343", "ffpcmp", 0, false},
    {"ffp68343", "ffpifp", kD7, false},
    {"ffp68343", "ffptrunc", kD7, false},
    {"ffp68343", "ffpround", kD7, false},
};

struct PackedMnemonic {
  uint64_t name;  // PackedName
  Writes writes;
};

// The mnemonics sorted by packed name, once, for a binary search.
constexpr auto kSortedMnemonics = [] {
  std::array<PackedMnemonic, std::size(kMnemonics)> rows{};
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {*PackedName(kMnemonics[i].name), kMnemonics[i].writes};
  std::sort(rows.begin(), rows.end(),
            [](const PackedMnemonic& x, const PackedMnemonic& y) { return x.name < y.name; });
  return rows;
}();

// Calls take(operand text) for each operand of an instruction: the text
// split at the commas outside parentheses and quotes, up to a comment (";"
// outside quotes), each piece trimmed.
template <class Take>
void ForEachOperand(std::string_view text, Take take) {
  int depth = 0;
  bool quoted = false;
  bool any = false;
  size_t start = 0, i = 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\'') quoted = !quoted;
    if (quoted) continue;
    if (ch == ';') break;
    if (ch == '(') ++depth;
    if (ch == ')') --depth;
    if (ch == ',' && depth == 0) {
      take(TrimView(text.substr(start, i - start)));
      any = true;
      start = i + 1;
    }
  }
  std::string_view last = TrimView(text.substr(start, i - start));
  if (!last.empty() || any) take(last);
}

// The first blank or tab of the text (npos for none).
size_t BlankIn(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == ' ' || text[i] == '\t') return i;
  return std::string_view::npos;
}

Writes WritesOf(std::string_view mnemonic) {
  if (const std::optional<uint64_t> packed = PackedName(mnemonic)) {
    const auto row = std::lower_bound(kSortedMnemonics.begin(), kSortedMnemonics.end(), *packed,
                                      [](const PackedMnemonic& r, uint64_t m) { return r.name < m; });
    if (row != kSortedMnemonics.end() && row->name == *packed) return row->writes;
  }
  // Scc (st and sf too) writes its operand, Bcc nothing, DBcc (dbt, dbf
  // too) its counter.
  if (!opt::ConditionOf(mnemonic, 's').empty()) return Writes::kLast;
  if (!opt::ConditionOf(mnemonic, 'b').empty()) return Writes::kNothing;
  if (mnemonic.starts_with("db")) {
    const std::string_view cc = mnemonic.substr(2);
    if (cc == "t" || cc == "f" || !opt::ConditionOf("b" + std::string(cc), 'b').empty())
      return Writes::kFirst;
  }
  if (mnemonic == "dbra") return Writes::kFirst;
  return Writes::kUnknown;
}

// The registers an operand names as a destination: a register, or the
// registers of a register list.
uint16_t DestinationRegisters(const Operand& op) {
  if (op.IsRegister()) return static_cast<uint16_t>(1u << op.base);
  if (op.kind == OperandKind::kRegisterList) return op.list;
  return 0;
}

// A call: by the callee (see routine_mask.h).
LineWrites CallWrites(const Operand& target) {
  LineWrites w;
  w.written = kEveryRegister;
  if (target.kind != OperandKind::kAbsolute) return w;
  std::string_view text = target.expr;
  std::string_view library, routine;
  if (size_t colons = text.find("::"); colons != std::string_view::npos) {
    library = text.substr(0, colons);
    routine = text.substr(colons + 2);
  } else if (size_t open = text.find('['); open != std::string_view::npos && text.back() == ']') {
    library = text.substr(0, open);
    routine = text.substr(open + 1, text.size() - open - 2);
  } else {
    w.written = 0;  // a routine of kv: it saves what it writes
    return w;
  }
  for (const RuntimeRow& row : kRuntime)
    if (row.library == library && row.routine == routine) {
      w.written = row.written;
      w.fullFrame = row.fullFrame;
    }
  return w;
}

void MovemWrites(const Operand& from, const Operand& to, LineWrites& w) {
  const uint16_t toList = DestinationRegisters(to), fromList = DestinationRegisters(from);
  const int a7 = kA0 + 7;
  if (toList && from.IsMemory()) {
    w.written |= toList;
    if (from.kind == OperandKind::kPostIncrement && from.base == a7) w.popped = toList;
  } else if (fromList && to.IsMemory()) {
    if (to.kind == OperandKind::kPreDecrement && to.base == a7) w.pushed = fromList;
  } else {
    w.written = kEveryRegister;
  }
}

// What the first word of an instruction writes: its mnemonic in lower
// case, without its size (no mnemonic of the table is longer than the
// buffer).
Writes WritesOfWord(std::string_view word) {
  if (size_t dot = word.find('.'); dot != std::string_view::npos) word = word.substr(0, dot);
  char lower[16];
  if (word.size() > sizeof lower) return Writes::kUnknown;
  for (size_t i = 0; i < word.size(); ++i) lower[i] = LowerCase(word[i]);
  return WritesOf(std::string_view(lower, word.size()));
}

// The operands of an instruction as they come: the first, the last, how
// many, the registers all of them name, those (aN)+ and -(aN) move, and
// whether one is no operand kv writes (the rest is then not read).
struct OperandsSeen {
  Operand first, last;
  size_t count = 0;
  uint16_t named = 0;
  uint16_t moved = 0;
  bool other = false;
};

OperandsSeen SeeOperands(std::string_view field) {
  OperandsSeen seen;
  ForEachOperand(field, [&](std::string_view piece) {
    if (seen.other) return;
    Operand op = opt::ReadOperand(piece);
    if (op.kind == OperandKind::kOther) {
      seen.other = true;
      return;
    }
    if (op.kind == OperandKind::kPostIncrement || op.kind == OperandKind::kPreDecrement)
      seen.moved |= static_cast<uint16_t>(1u << op.base);
    seen.named |= DestinationRegisters(op);
    if (seen.count++ == 0) seen.first = op;
    seen.last = std::move(op);
  });
  return seen;
}

}  // namespace

LineWrites WritesOfLine(std::string_view line) {
  LineWrites w;
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == ';' || line[0] == '*') return w;
  std::string_view text = TrimView(line);
  if (text.empty() || text[0] == ';') return w;
  if (line[0] != ' ' && line[0] != '\t') {
    // Column 1: a label alone; anything else is no line kv writes there.
    if (text.back() != ':' || BlankIn(text) != std::string_view::npos) w.written = kEveryRegister;
    return w;
  }
  const size_t blank = BlankIn(text);
  const Writes writes = WritesOfWord(text.substr(0, blank));
  if (writes == Writes::kData) return w;
  if (writes == Writes::kUnknown) {
    w.written = kEveryRegister;
    return w;
  }
  const OperandsSeen seen = SeeOperands(blank == std::string_view::npos ? "" : text.substr(blank));
  if (seen.other) {
    w.written = kEveryRegister;  // no operand kv writes: whatever it is
    return w;
  }
  w.written = seen.moved;
  switch (writes) {
    case Writes::kLast:
      if (seen.count > 0) w.written |= DestinationRegisters(seen.last);
      break;
    case Writes::kFirst:
      if (seen.count > 0) w.written |= DestinationRegisters(seen.first);
      break;
    case Writes::kBoth: w.written |= seen.named; break;
    case Writes::kMovem:
      if (seen.count == 2)
        MovemWrites(seen.first, seen.last, w);
      else
        w.written = kEveryRegister;
      break;
    case Writes::kCall: {
      if (seen.count != 1) {
        w.written = kEveryRegister;
        break;
      }
      const LineWrites call = CallWrites(seen.first);
      w.written |= call.written;
      w.fullFrame = call.fullFrame;
      break;
    }
    case Writes::kNothing: case Writes::kData: case Writes::kUnknown: break;
  }
  return w;
}

uint16_t RoutineSaveMask(std::string_view body) {
  // The open brackets, innermost last: the list pushed and what the lines
  // since wrote.
  struct Bracket {
    uint16_t list, written;
  };
  std::vector<Bracket> open;
  uint16_t total = 0;
  auto add = [&](uint16_t written) { (open.empty() ? total : open.back().written) |= written; };
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    const LineWrites w = WritesOfLine(body.substr(start, end - start));
    start = end + 1;
    if (w.fullFrame) return kSavableRegisters;
    if (w.popped && !open.empty() && open.back().list == w.popped) {
      const uint16_t kept = static_cast<uint16_t>(open.back().written & ~w.popped);
      open.pop_back();
      add(kept);
      add(static_cast<uint16_t>(w.written & ~w.popped));
      continue;
    }
    add(w.written);
    if (w.pushed) open.push_back({w.pushed, 0});
  }
  for (const Bracket& b : open) total |= b.written;
  return total & kSavableRegisters;
}

std::string SavedRegisterList(std::string_view body) {
  Operand list;
  list.kind = OperandKind::kRegisterList;
  list.list = RoutineSaveMask(body);
  return list.Text();
}

}  // namespace kv
