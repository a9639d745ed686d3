// Scalar variables kept in data registers: see promote.h.
#include "opt/promote.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "opt/effects.h"
#include "text/text.h"

namespace kv::opt {
namespace {

constexpr int kA4 = kA0 + 4, kA5 = kA0 + 5, kA6 = kA0 + 6;

// The instructions whose register form does what the memory form does
// (and is a 68000 instruction) with the cell in any operand they allow.
constexpr std::string_view kRegisterForms[] = {
    "move", "movea", "add",  "adda", "addi", "addq", "sub",  "suba", "subi", "subq",
    "and",  "andi",  "or",   "ori",  "eor",  "eori", "cmp",  "cmpa", "cmpi", "tst",
    "clr",  "neg",   "not",  "muls", "mulu", "divs", "divu", "chk",
};

// Read-modify-write instructions: their last operand is written.
constexpr std::string_view kUpdates[] = {"add", "addi", "addq", "sub",  "subi", "subq",
                                         "and", "andi", "or",   "ori",  "eor",  "eori",
                                         "neg", "not"};

// Instructions that leave the code's flow for somewhere the pass cannot
// follow, or that may read every register and all memory.
constexpr std::string_view kLeaves[] = {"jsr", "bsr",  "jmp",   "trap", "trapv", "rts",
                                        "rte", "rtr", "illegal", "stop", "reset"};

template <size_t N>
bool In(const std::string_view (&table)[N], std::string_view name) {
  return std::find(std::begin(table), std::end(table), name) != std::end(table);
}

bool IsSet(const Line& line) { return !ConditionOf(line.mnemonic, 's').empty(); }
bool IsBranch(const Line& line) {
  const std::string& m = line.mnemonic;
  return m == "bra" || m == "dbra" || !ConditionOf(m, 'b').empty() ||
         (m.starts_with("db") && (m == "dbt" || m == "dbf" || !ConditionOf("b" + m.substr(2), 'b').empty()));
}

int SizeBytes(SizeLetter size) {
  return size == SizeLetter::kByte ? 1 : size == SizeLetter::kWord ? 2 : 4;
}

// The data registers a text names ("d3"), a bit each; every data
// register for a range ("d2-d5"), whose inner registers it does not spell.
uint16_t TextDataRegisters(std::string_view text) {
  uint16_t mask = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const char ch = text[i], digit = text[i + 1];
    if ((ch != 'd' && ch != 'D') || digit < '0' || digit > '7') continue;
    if (i > 0 && IsNameCharacter(text[i - 1])) continue;
    if (i + 2 < text.size() && IsNameCharacter(text[i + 2])) continue;
    mask |= static_cast<uint16_t>(1u << (digit - '0'));
    if (i + 2 < text.size() && text[i + 2] == '-') mask |= 0xff;
  }
  return mask;
}

// The variable a data-base displacement names ("" for another spelling).
std::string GlobalName(std::string_view expr) {
  const std::optional<GlobalSpelling> global = GlobalOf(expr);
  return global ? std::string(global->name) : "";
}

enum class Scope : uint8_t { kBody, kLoop };

struct Cell {
  Operand op;  // the operand as the code spells it
  SizeLetter size = SizeLetter::kNone;
  bool frame = false;
  int64_t low = 0, high = 0;  // a frame cell's bytes [low, high)
  int uses = 0;
  int loopUses = 0;  // after the loop's first label: the uses each pass may repeat
  bool bad = false;
  bool written = false;
  bool loadNeeded = true;  // read before the loop surely writes it
  int reg = kNoRegister;
};

// One pass over the lines collects the cells and what disqualifies them
// (Scan), then the registers are handed out (Choose) and each line is
// rewritten (Rewrite).
class Promoter {
 public:
  Promoter(Scope scope, const LoopFacts& facts) : scope_(scope), facts_(facts) {
    if (scope == Scope::kLoop) frameBytes_ = INT64_MAX;
  }

  void Scan(const Line& line);
  bool Choose();
  // Whether the line changed.
  bool Rewrite(Line& line) const;
  // The loads before a loop and the stores after it.
  std::vector<Line> Loads() const;
  std::vector<Line> Stores() const;
  uint16_t Registers() const;

 private:
  void ScanOperand(const Line& line, size_t i);
  void Access(const std::string& key, const Line& line, size_t i, bool frame);
  // The key of a cell operand ("f8", "gcount"), or "".
  static std::string KeyOf(const Operand& op);
  bool SpecialFrameLine(const Line& line);
  void TrackPointers(const Line& line);
  void OpaqueBranch(std::string_view text);

  Scope scope_;
  LoopFacts facts_;
  std::map<std::string, Cell> cells_;
  uint16_t mentioned_ = 0;
  bool failed_ = false;
  bool frameUnsafe_ = false;
  bool globalsUnsafe_ = false;
  bool mayTrap_ = false;
  bool flowSeen_ = false;  // a label or a branch: what follows may run first
  int64_t frameBytes_ = 0;  // a body's locals: the frame's bytes below its parameters
  std::set<std::string> labels_, targets_;
  // The global array each of a0-a3 points into, set by "lea
  // NAME-_comment(a4,...),aN" and forgotten when aN is written otherwise or
  // at a label: an access through it reaches that array only.
  std::string pointsInto_[4];
};

std::string Promoter::KeyOf(const Operand& op) {
  if (op.kind == OperandKind::kDisplacement && op.base == kA5 && op.numeric)
    return "f" + std::to_string(op.value);
  if (op.kind == OperandKind::kDisplacement && op.base == kA4)
    if (std::string name = GlobalName(op.expr); !name.empty()) return "g" + name;
  return "";
}

// The frame's set-up at a body's top: "lea -N(a6),a6 ; Local variables"
// (N: the locals' bytes) and "move.l a6,a5".
bool Promoter::SpecialFrameLine(const Line& line) {
  if (scope_ != Scope::kBody) return false;
  if (line.Is("lea") && line.operands.size() == 2 && line.Op(0).kind == OperandKind::kDisplacement &&
      line.Op(0).base == kA6 && line.Op(0).numeric && line.Op(1).IsRegister() && line.Op(1).base == kA6 &&
      line.tail.find("Local variables") != std::string::npos) {
    frameBytes_ = -static_cast<int64_t>(line.Op(0).value);
    return true;
  }
  return line.Is("move") && line.size == SizeLetter::kLong && line.operands.size() == 2 &&
         line.Op(0).IsRegister() && line.Op(0).base == kA6 && line.Op(1).IsRegister() && line.Op(1).base == kA5;
}

void Promoter::Scan(const Line& line) {
  if (failed_ || line.kind == LineKind::kComment) return;
  if (line.kind == LineKind::kLabel) {
    labels_.insert(line.text);
    flowSeen_ = true;
    for (std::string& name : pointsInto_) name.clear();
    return;
  }
  if (line.kind == LineKind::kOpaque) {
    // A line the pass cannot read: it may touch any memory it names.
    const std::string_view text = line.text;
    if (text.find_first_not_of(" \t") == std::string_view::npos) return;
    if (HoldsCall(line.text) || text.find('(') != std::string_view::npos) {
      failed_ = true;
      return;
    }
    mentioned_ |= TextDataRegisters(text);
    OpaqueBranch(text);
    if (text.find("a5") != std::string_view::npos) frameUnsafe_ = true;
    if (text.find("a4") != std::string_view::npos) globalsUnsafe_ = true;
    return;
  }
  facts_.held |= line.held;
  if (In(kLeaves, line.mnemonic)) {
    failed_ = true;
    return;
  }
  for (const Operand& op : line.operands) mentioned_ |= op.RegistersUsed();
  if (line.Is("divs") || line.Is("divu") || line.Is("chk")) mayTrap_ = true;
  if (IsBranch(line)) {
    flowSeen_ = true;
    const Operand& target = line.operands.empty() ? Operand() : line.operands.back();
    if (target.kind != OperandKind::kAbsolute) {
      failed_ = true;
      return;
    }
    targets_.insert(target.expr);
  }
  if (SpecialFrameLine(line)) return;
  for (size_t i = 0; i < line.operands.size(); ++i) ScanOperand(line, i);
  TrackPointers(line);
}

// A branch the line parser leaves opaque ("bne.s divisor_0005"): its
// target counts as any branch's.
void Promoter::OpaqueBranch(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  const size_t end = text.find_first_of(". \t", start);
  if (end == std::string_view::npos) return;
  Line branch;
  branch.kind = LineKind::kInstruction;
  branch.mnemonic = std::string(text.substr(start, end - start));
  if (!IsBranch(branch)) return;
  flowSeen_ = true;
  std::string_view rest = text.substr(end);
  if (size_t comment = rest.find(';'); comment != std::string_view::npos) rest = rest.substr(0, comment);
  const size_t last = rest.find_last_not_of(" \t");
  const size_t first = last == std::string_view::npos ? last : rest.find_last_of(" \t,", last);
  if (last == std::string_view::npos || first == std::string_view::npos) {
    failed_ = true;
    return;
  }
  targets_.insert(std::string(rest.substr(first + 1, last - first)));
}

void Promoter::TrackPointers(const Line& line) {
  if (line.Is("exg")) {
    for (std::string& name : pointsInto_) name.clear();
    return;
  }
  if (line.operands.empty()) return;
  const Operand& last = line.operands.back();
  if (last.kind != OperandKind::kAddressRegister || last.base >= kA4) return;
  std::string& name = pointsInto_[last.base - kA0];
  name.clear();
  const Operand& from = line.Op(0);
  if (line.Is("lea") && from.base == kA4 &&
      (from.kind == OperandKind::kDisplacement || from.kind == OperandKind::kIndexed))
    name = GlobalName(from.expr);
}

void Promoter::ScanOperand(const Line& line, size_t i) {
  const Operand& op = line.operands[i];
  if (op.IsRegister()) {
    if (op.base == kA5 || op.base == kA6) frameUnsafe_ = true;
    if (op.base == kA4) globalsUnsafe_ = true;
    return;
  }
  if (!op.IsMemory() || op.base == kNoRegister) return;
  if (op.base >= kA0 && op.base < kA4) {
    // A pointer may point at a variable of the loop, unless it was just
    // made from an array's address; a body's pointer never points into its
    // own frame, whose address is never taken.
    const std::string& array = pointsInto_[op.base - kA0];
    if (line.Is("lea") || line.Is("pea")) return;  // an address made, no access
    if (!array.empty())
      cells_["g" + array].bad = true;
    else if (scope_ == Scope::kLoop)
      failed_ = true;
    return;
  }
  if (op.base == kA6) {
    if (op.kind != OperandKind::kPreDecrement && op.kind != OperandKind::kPostIncrement) frameUnsafe_ = true;
    return;
  }
  if (op.base == kA5) {
    // The address of a frame cell in a register may reach any of them.
    if (line.Is("lea") || line.Is("pea")) frameUnsafe_ = true;
    if (op.kind == OperandKind::kDisplacement && op.numeric)
      Access(KeyOf(op), line, i, true);
    else
      frameUnsafe_ = true;
    return;
  }
  if (op.base == kA4) {
    const std::string name = op.kind == OperandKind::kDisplacement || op.kind == OperandKind::kIndexed
                                 ? GlobalName(op.expr) : "";
    if (name.empty()) {
      globalsUnsafe_ = true;
    } else if (op.kind == OperandKind::kIndexed) {
      cells_["g" + name].bad = true;
    } else {
      Access("g" + name, line, i, false);
    }
  }
}

void Promoter::Access(const std::string& key, const Line& line, size_t i, bool frame) {
  const Operand& op = line.operands[i];
  const bool set = IsSet(line);
  const SizeLetter size = set ? SizeLetter::kByte : line.size;
  const bool last = i + 1 == line.operands.size();
  const bool updates = In(kUpdates, line.mnemonic) && last;
  const bool stores = ((line.Is("move") || line.Is("movea")) && last && line.operands.size() == 2) ||
                      line.Is("clr") || set;
  auto [it, fresh] = cells_.try_emplace(key);
  Cell& cell = it->second;
  if (fresh) {
    cell.op = op;
    cell.size = size;
    cell.frame = frame;
    cell.low = cell.high = op.value;
    cell.loadNeeded = !(stores && !flowSeen_);
  }
  ++cell.uses;
  if (flowSeen_) ++cell.loopUses;
  if (size == SizeLetter::kNone || size != cell.size || !(op == cell.op) ||
      !(set || In(kRegisterForms, line.mnemonic)))
    cell.bad = true;
  if (frame && size != SizeLetter::kNone) cell.high = std::max(cell.high, cell.low + SizeBytes(size));
  if (updates || stores) cell.written = true;
}

bool Promoter::Choose() {
  if (failed_) return false;
  if (scope_ == Scope::kLoop) {
    for (const std::string& target : targets_)
      if (!labels_.contains(target)) return false;  // a way out that skips the store
    if (mayTrap_ && facts_.tryOpen) return false;
    if (mayTrap_ && facts_.inRoutine) globalsUnsafe_ = true;
  }
  std::vector<Cell*> chosen;
  for (auto& [key, cell] : cells_) {
    if (cell.bad || cell.uses == 0) continue;
    if (cell.frame ? frameUnsafe_ || cell.low < 0 || cell.high > frameBytes_ : globalsUnsafe_) continue;
    if (scope_ == Scope::kBody && !cell.frame) continue;
    // The routine's movem saves and restores the register (8 cycles each
    // way): a local used once or twice is cheaper in memory.
    if (scope_ == Scope::kBody && cell.uses < 3) continue;
    // In a loop a load and a store are paid once: a variable used only
    // before the loop's first label would gain nothing.
    if (scope_ == Scope::kLoop && cell.loopUses == 0) continue;
    // A global the loop only reads stays in memory: an interrupt routine
    // may change it while the loop runs, and a loop that waits for it
    // («while not ready do ;») must read it on every pass.
    if (scope_ == Scope::kLoop && !cell.frame && !cell.written) continue;
    bool overlaps = false;
    for (auto& [otherKey, other] : cells_)
      if (&other != &cell && other.frame && cell.frame && other.low < cell.high && cell.low < other.high)
        overlaps = true;
    if (!overlaps) chosen.push_back(&cell);
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const Cell* a, const Cell* b) {
    return a->loopUses != b->loopUses ? a->loopUses > b->loopUses : a->uses > b->uses;
  });
  int reg = 7;
  bool any = false;
  for (Cell* cell : chosen) {
    while (reg >= 0 && ((mentioned_ | facts_.held) & (1u << reg))) --reg;
    if (reg < 0) break;
    cell->reg = reg--;
    any = true;
  }
  return any;
}

bool Promoter::Rewrite(Line& line) const {
  if (!line.IsInstruction()) return false;
  bool changed = false;
  for (size_t i = 0; i < line.operands.size(); ++i) {
    const std::string key = KeyOf(line.operands[i]);
    if (key.empty()) continue;
    auto it = cells_.find(key);
    if (it == cells_.end() || it->second.reg == kNoRegister) continue;
    line.SetOperand(i, Operand::Register(it->second.reg));
    changed = true;
  }
  return changed;
}

std::vector<Line> Promoter::Loads() const {
  std::vector<Line> loads;
  for (const auto& [key, cell] : cells_)
    if (cell.reg != kNoRegister && cell.loadNeeded)
      loads.push_back(Line::Make("move", cell.size, {cell.op, Operand::Register(cell.reg)}));
  return loads;
}

std::vector<Line> Promoter::Stores() const {
  std::vector<Line> stores;
  for (const auto& [key, cell] : cells_)
    if (cell.reg != kNoRegister && cell.written)
      stores.push_back(Line::Make("move", cell.size, {Operand::Register(cell.reg), cell.op}));
  return stores;
}

uint16_t Promoter::Registers() const {
  uint16_t mask = 0;
  for (const auto& [key, cell] : cells_)
    if (cell.reg != kNoRegister) mask |= static_cast<uint16_t>(1u << cell.reg);
  return mask;
}

// Calls f with each line of a body (separated by CR LF, or LF).
template <typename F>
void ForEachLine(std::string_view body, F f) {
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    size_t stop = end;
    if (stop > start && body[stop - 1] == '\r') --stop;
    f(body.substr(start, stop - start), body.substr(stop, end == body.size() ? 0 : end + 1 - stop));
    start = end + 1;
  }
}

}  // namespace

bool HoldsCall(std::string_view text) {
  for (std::string_view word : {"  jsr ", "  bsr ", "  jmp ", "  trap", "  rts", "  rte"})
    if (text.find(word) != std::string_view::npos) return true;
  return false;
}

std::string PromoteLeafLocals(std::string_view body) {
  if (HoldsCall(body)) return "";
  // Each line read once, with its own line end (CR LF or LF) kept.
  std::vector<std::pair<Line, std::string_view>> lines;
  ForEachLine(body, [&](std::string_view text, std::string_view lineEnd) {
    lines.emplace_back(ParseLine(text), lineEnd);
  });
  Promoter promoter(Scope::kBody, {});
  for (const auto& [line, lineEnd] : lines) promoter.Scan(line);
  if (!promoter.Choose()) return "";
  std::string out;
  out.reserve(body.size());
  for (auto& [line, lineEnd] : lines) {
    promoter.Rewrite(line);
    line.PrintTo(out);
    out += lineEnd;
  }
  return out;
}

Promotion PromoteLoop(std::vector<Line>& lines, const LoopFacts& facts) {
  Promoter promoter(Scope::kLoop, facts);
  for (const Line& line : lines) promoter.Scan(line);
  if (!promoter.Choose()) return {};
  for (Line& line : lines) promoter.Rewrite(line);
  std::vector<Line> loads = promoter.Loads();
  lines.insert(lines.begin(), loads.begin(), loads.end());
  std::vector<Line> stores = promoter.Stores();
  lines.insert(lines.end(), stores.begin(), stores.end());
  return {promoter.Registers(), loads.size()};
}

}  // namespace kv::opt
