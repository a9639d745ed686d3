// The reach of the short forms (see reach.h).
//
// Every line written is measured, so the measure takes the line apart in
// place: the parts are views into the line, the operands are walked one by
// one, and only the mnemonic is copied (lowered, short enough to stay in
// the string's own storage).
#include "text/reach.h"

#include <algorithm>
#include <cctype>

namespace kv {
namespace {

constexpr int64_t kReach = 32767;

// Assembly is ASCII: only A to Z are lowered.
char LowerChar(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = LowerChar(ch);
  return out;
}

bool EqualsLower(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (LowerChar(s[i]) != lower[i]) return false;
  return true;
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

// The characters that end, split or enclose an operand.
bool IsSpecial(char ch) {
  switch (ch) {
    case ' ': case '\t': case ';': case '"': case '\'': case '(': case ')': case ',':
      return true;
    default:
      return false;
  }
}

// The operand field of a line: operands separated by the commas outside
// brackets and quotes, up to the first blank or ";" outside quotes.
class Operands {
 public:
  Operands() = default;
  explicit Operands(std::string_view field) : field_(field) {}

  // The next operand; false when there is none.  An empty operand before a
  // comma counts, a last empty one does not.
  bool Next(std::string_view& op) {
    if (done_) return false;
    int depth = 0;
    const size_t start = i_;
    for (; i_ < field_.size(); ++i_) {
      const char ch = field_[i_];
      if (!IsSpecial(ch)) continue;
      if (ch == '"' || ch == '\'') {
        // The quoted run up to its closing quote, or to the end.
        const size_t close = field_.find(ch, i_ + 1);
        if (close == std::string_view::npos) {
          i_ = field_.size();
          break;
        }
        i_ = close;
      } else if (IsSpace(ch) || ch == ';') {
        break;
      } else if (ch == '(') {
        ++depth;
      } else if (ch == ')') {
        --depth;
      } else if (ch == ',' && depth == 0) {
        op = field_.substr(start, i_ - start);
        ++i_;
        return true;
      }
    }
    done_ = true;
    op = field_.substr(start, i_ - start);
    return !op.empty();
  }

 private:
  std::string_view field_;
  size_t i_ = 0;
  bool done_ = false;
};

// A line taken apart: label (column 0, with or without ":"), mnemonic
// (lowered) with its size letter, and the operand field.  A label given
// after blanks ("  name: ...") is lowered too.
struct Parts {
  std::string_view columnLabel;  // the label in column 0
  std::string lowLabel;          // the label written after blanks, lowered
  bool lowered = false;          // the label is lowLabel
  std::string mnemonic;
  char size = 0;
  std::string_view field;
  Operands operands() const { return Operands(field); }
  std::string_view label() const { return lowered ? std::string_view(lowLabel) : columnLabel; }
};

Parts Split(std::string_view line) {
  Parts p;
  size_t i = 0;
  auto word = [&] {
    const size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    return line.substr(start, i - start);
  };
  auto blanks = [&] {
    while (i < line.size() && IsSpace(line[i])) ++i;
  };
  if (line.empty() || line[0] == ';' || line[0] == '*') return p;
  if (!IsSpace(line[0])) {
    p.columnLabel = word();
    if (!p.columnLabel.empty() && p.columnLabel.back() == ':') p.columnLabel.remove_suffix(1);
  }
  blanks();
  if (i < line.size() && line[i] == ';') return p;
  std::string_view op = word();
  if (!op.empty() && op.back() == ':') {  // "label:" after blanks
    p.lowLabel = Lower(op.substr(0, op.size() - 1));
    p.lowered = true;
    blanks();
    op = word();
  }
  const size_t dot = op.find('.');
  p.mnemonic = Lower(op.substr(0, dot));
  if (dot != std::string_view::npos && dot + 1 < op.size()) p.size = LowerChar(op[dot + 1]);
  blanks();
  p.field = line.substr(i);
  return p;
}

bool IsRegisterName(std::string_view s) {
  if (s.size() == 2) {
    const char a = LowerChar(s[0]), b = LowerChar(s[1]);
    if ((a == 'd' || a == 'a') && b >= '0' && b <= '7') return true;
    return (a == 's' && (b == 'p' || b == 'r')) || (a == 'p' && b == 'c');
  }
  return EqualsLower(s, "ccr") || EqualsLower(s, "usp");
}

// A register or a register list (d0-d7/a0-a6).
bool IsRegisters(std::string_view s) {
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '/' || s[i] == '-') {
      if (!IsRegisterName(s.substr(start, i - start))) return false;
      start = i + 1;
    }
  }
  return true;
}

constexpr std::string_view kConditions[] = {"ra", "sr", "eq", "ne", "lt", "le", "gt", "ge", "cc",
                                            "cs", "hi", "ls", "pl", "mi", "vc", "vs", "hs", "lo"};

bool IsCondition(std::string_view cc) {
  for (std::string_view c : kConditions)
    if (cc == c) return true;
  return false;
}

bool IsBranch(std::string_view m) { return m.size() == 3 && m[0] == 'b' && IsCondition(m.substr(1)); }

bool IsDecrementBranch(std::string_view m) {
  if (m == "dbra" || m == "dbf" || m == "dbt") return true;
  return m.size() == 4 && m[0] == 'd' && m[1] == 'b' && IsCondition(m.substr(2));
}

bool IsQuick(std::string_view m) { return m == "moveq" || m == "addq" || m == "subq" || m == "trap"; }

// The extension bytes of one operand at their most.
int64_t OperandBytes(std::string_view op, char size, bool quick) {
  if (op.empty() || IsRegisters(op)) return 0;
  if (op[0] == '#') return quick ? 0 : size == 'l' ? 4 : 2;
  if (op[0] == '(' || (op[0] == '-' && op.size() > 1 && op[1] == '(')) return 0;  // (An) (An)+ -(An)
  if (op.find('(') != std::string_view::npos) return 2;  // d16(An), d8(An,Xn), d16(PC)
  return 4;                                               // an absolute address
}

// The items of a dc directive: each quoted run counts its characters.
int64_t DataBytes(const Parts& p) {
  const int64_t unit = p.size == 'l' ? 4 : p.size == 'w' ? 2 : 1;
  int64_t total = 0;
  Operands items = p.operands();
  for (std::string_view item; items.Next(item);) {
    if (!item.empty() && (item[0] == '"' || item[0] == '\'')) {
      total += int64_t(item.size() >= 2 ? item.size() - 2 : 0);
    } else {
      total += unit;
    }
  }
  return total + (total & 1);
}

int64_t SpaceBytes(const Parts& p) {
  std::string_view n;
  Operands operands = p.operands();
  if (!operands.Next(n)) return 0;
  for (char ch : n)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return 0;  // a size the line cannot tell
  const int64_t unit = p.size == 'l' ? 4 : p.size == 'w' ? 2 : 1;
  if (n.empty() || n.size() > 9) return 0;
  int64_t count = 0;
  for (char ch : n) count = count * 10 + (ch - '0');
  return count * unit;
}

int64_t Measure(const Parts& p) {
  const std::string_view m = p.mnemonic;
  if (m.empty()) return 0;
  if (m == "dc") return DataBytes(p);
  if (m == "ds") return SpaceBytes(p);
  if (m == "even") return 1;
  if (m == "include" || m == "xdef" || m == "xref" || m == "end" || m == "equ" || m == "set" ||
      m == "incbin" || m == "section" || m == "data" || m == "bss" || m == "text" || m == "=")
    return 0;
  if (IsBranch(m)) return p.size == 's' || p.size == 'b' ? 2 : 4;
  if (IsDecrementBranch(m)) return 4;
  int64_t bytes = m == "movem" ? 4 : 2;  // movem: the register mask word
  const bool quick = IsQuick(m);
  Operands operands = p.operands();
  for (std::string_view op; operands.Next(op);) bytes += OperandBytes(op, p.size, quick);
  return bytes;
}

// A label alone, not an expression.
bool IsPlainLabel(std::string_view s) {
  for (char ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  return true;
}

// The label a line reaches by a 16-bit displacement: a branch's target, the
// label of a d16(PC) operand; empty when there is none.
std::string_view ShortReference(const Parts& p) {
  Operands operands = p.operands();
  std::string_view op;
  if ((IsBranch(p.mnemonic) && p.size != 's' && p.size != 'b') || IsDecrementBranch(p.mnemonic)) {
    std::string_view last;
    while (operands.Next(op)) last = op;
    return last;
  }
  if (p.field.find(')') == std::string_view::npos) return {};  // no "(pc)" among the operands
  while (operands.Next(op)) {
    if (op.size() <= 4 || !EqualsLower(op.substr(op.size() - 4), "(pc)")) continue;
    const std::string_view label = op.substr(0, op.size() - 4);
    if (IsPlainLabel(label)) return label;
  }
  return {};
}

}  // namespace

int64_t LineBytes(std::string_view line) { return Measure(Split(line)); }

void HashedPlaces::Put(uint64_t hash, int64_t place) {
  recent_.push_back({hash, place});
  if (recent_.size() >= 256) Seal();
}

// The recent places become the newest run (the last of a hash kept), and
// runs are merged while the newest is as large as half the one before it;
// in a merge the newer run's place of a hash wins.
void HashedPlaces::Seal() {
  std::stable_sort(recent_.begin(), recent_.end(),
                   [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
  std::vector<Entry> run;
  for (size_t i = 0; i < recent_.size(); ++i)
    if (i + 1 == recent_.size() || recent_[i + 1].hash != recent_[i].hash) run.push_back(recent_[i]);
  recent_.clear();
  runs_.push_back(std::move(run));
  while (runs_.size() >= 2 && runs_.back().size() * 2 >= runs_[runs_.size() - 2].size()) {
    std::vector<Entry> newer = std::move(runs_.back());
    runs_.pop_back();
    std::vector<Entry>& older = runs_.back();
    std::vector<Entry> merged;
    merged.reserve(older.size() + newer.size());
    size_t i = 0, j = 0;
    while (i < older.size() || j < newer.size()) {
      if (j == newer.size() || (i < older.size() && older[i].hash < newer[j].hash)) {
        merged.push_back(older[i++]);
      } else {
        if (i < older.size() && older[i].hash == newer[j].hash) ++i;
        merged.push_back(newer[j++]);
      }
    }
    older = std::move(merged);
  }
}

std::optional<int64_t> HashedPlaces::Find(uint64_t hash) const {
  if (recent_.empty() && runs_.empty()) return std::nullopt;
  auto found = [](int64_t place) { return place == kGone ? std::nullopt : std::optional<int64_t>(place); };
  for (size_t i = recent_.size(); i-- > 0;)
    if (recent_[i].hash == hash) return found(recent_[i].place);
  for (size_t r = runs_.size(); r-- > 0;) {
    const std::vector<Entry>& run = runs_[r];
    auto it = std::lower_bound(run.begin(), run.end(), hash,
                               [](const Entry& e, uint64_t h) { return e.hash < h; });
    if (it != run.end() && it->hash == hash) return found(it->place);
  }
  return std::nullopt;
}

namespace {

uint64_t NameHashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

bool ReachGuard::ReachesBack(const std::string& label) const {
  auto it = labels_.find(label);
  return it != labels_.end() && bytes_ + 2 - it->second <= kReach + 1;
}

void ReachGuard::Define(std::string_view label, std::optional<FarReference>& far) {
  if (auto it = labels_.find(label); it != labels_.end())
    it->second = bytes_;
  else
    labels_.emplace(std::string(label), bytes_);
  if (auto it = pending_.find(label); it != pending_.end()) {
    if (bytes_ - it->second > kReach) far = FarReference{std::string(label), bytes_ - it->second};
    pending_.erase(it);
  } else if (std::optional<int64_t> first = farPending_.Find(NameHashOf(label))) {
    far = FarReference{std::string(label), bytes_ - *first};
    farPending_.Put(NameHashOf(label), HashedPlaces::kGone);
  }
}

void ReachGuard::Refer(std::string_view target, std::optional<FarReference>& far) {
  // The displacement counts from the word after the opcode.
  if (auto it = labels_.find(target); it != labels_.end()) {
    if (bytes_ + 2 - it->second > kReach + 1) far = FarReference{std::string(target), bytes_ + 2 - it->second};
  } else if (std::optional<int64_t> place = farLabels_.Find(NameHashOf(target))) {
    far = FarReference{std::string(target), bytes_ + 2 - *place};
  } else if (pending_.find(target) == pending_.end() && !farPending_.Find(NameHashOf(target))) {
    pending_.emplace(std::string(target), bytes_ + 2);  // the first reference is the furthest
  }
}

// A label at place p is out of reach of every later reference once
// bytes_ + 2 - p > kReach + 1; a first reference at place q is out of
// reach of its label once bytes_ - q > kReach.  Run after every 32 KB, so
// that the tables by name hold the labels of the last 64 KB at most.
void ReachGuard::MoveOutOfReach() {
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (bytes_ + 2 - it->second > kReach + 1) {
      farLabels_.Put(NameHashOf(it->first), it->second);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (bytes_ - it->second > kReach) {
      farPending_.Put(NameHashOf(it->first), it->second);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  nextMove_ = bytes_ + kReach;
}

std::optional<FarReference> ReachGuard::Add(std::string_view line) {
  const Parts p = Split(line);
  const std::string_view label = p.label();
  std::optional<FarReference> far;
  if (!label.empty() && p.mnemonic != "equ" && p.mnemonic != "set" && p.mnemonic != "=") Define(label, far);
  const std::string_view target = ShortReference(p);
  if (!target.empty()) Refer(target, far);
  bytes_ += Measure(p);
  if (bytes_ >= nextMove_) MoveOutOfReach();
  return far;
}

}  // namespace kv
