// The reach of the short forms (see reach.h).
//
// Every line written is measured, so the measure takes the line apart in
// place: the parts are views into the line, the operands are walked one by
// one, and the mnemonic is read as a number looked up in one sorted table.
#include "text/reach.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text/packed_name.h"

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
// What the measure and the guard need to know of a mnemonic.
enum class Kind : uint8_t {
  kNone,      // no mnemonic
  kInstruction,
  kQuick,     // moveq addq subq trap: the immediate is in the opcode word
  kMovem,     // the register mask word
  kBranch,    // bcc, bra, bsr
  kDecrementBranch,  // dbcc
  kData,      // dc
  kSpace,     // ds
  kEven,
  kEquate,    // equ set =: no bytes, and its label is no place
  kNoBytes,   // include xdef xref end incbin section data bss text
};

struct Parts {
  std::string_view columnLabel;  // the label in column 0
  std::string lowLabel;          // the label written after blanks, lowered
  bool lowered = false;          // the label is lowLabel
  Kind kind = Kind::kNone;
  char size = 0;
  std::string_view field;
  Operands operands() const { return Operands(field); }
  std::string_view label() const { return lowered ? std::string_view(lowLabel) : columnLabel; }
};

struct KindRow {
  std::string_view name;
  Kind kind;
};

constexpr std::string_view kConditions[] = {"ra", "sr", "eq", "ne", "lt", "le", "gt", "ge", "cc",
                                            "cs", "hi", "ls", "pl", "mi", "vc", "vs", "hs", "lo"};

constexpr KindRow kKinds[] = {
    {"dc", Kind::kData},       {"ds", Kind::kSpace},     {"even", Kind::kEven},
    {"equ", Kind::kEquate},    {"set", Kind::kEquate},   {"=", Kind::kEquate},
    {"include", Kind::kNoBytes}, {"xdef", Kind::kNoBytes}, {"xref", Kind::kNoBytes},
    {"end", Kind::kNoBytes},   {"incbin", Kind::kNoBytes}, {"section", Kind::kNoBytes},
    {"data", Kind::kNoBytes},  {"bss", Kind::kNoBytes},  {"text", Kind::kNoBytes},
    {"movem", Kind::kMovem},   {"moveq", Kind::kQuick},  {"addq", Kind::kQuick},
    {"subq", Kind::kQuick},    {"trap", Kind::kQuick},   {"dbra", Kind::kDecrementBranch},
    {"dbf", Kind::kDecrementBranch}, {"dbt", Kind::kDecrementBranch},
};

struct PackedKind {
  uint64_t packed;
  Kind kind;
};

// kKinds, "b" and "db" before every condition, sorted by number once.
constexpr auto kSortedKinds = [] {
  constexpr size_t n = std::size(kKinds) + 2 * std::size(kConditions);
  std::array<PackedKind, n> rows{};
  size_t k = 0;
  for (const KindRow& row : kKinds) rows[k++] = {*PackedName(row.name), row.kind};
  for (std::string_view cc : kConditions) {
    const char b[] = {'b', cc[0], cc[1]};
    const char db[] = {'d', 'b', cc[0], cc[1]};
    rows[k++] = {*PackedName(std::string_view(b, 3)), Kind::kBranch};
    rows[k++] = {*PackedName(std::string_view(db, 4)), Kind::kDecrementBranch};
  }
  std::sort(rows.begin(), rows.end(), [](const PackedKind& x, const PackedKind& y) { return x.packed < y.packed; });
  return rows;
}();

// The kind of a mnemonic, in either case.
Kind KindOf(std::string_view m) {
  if (m.empty()) return Kind::kNone;
  if (m.size() > 8) return Kind::kInstruction;
  char lower[8];
  for (size_t i = 0; i < m.size(); ++i) lower[i] = LowerChar(m[i]);
  const std::optional<uint64_t> v = PackedName(std::string_view(lower, m.size()));
  if (!v) return Kind::kInstruction;
  const auto row = std::lower_bound(kSortedKinds.begin(), kSortedKinds.end(), *v,
                                    [](const PackedKind& r, uint64_t x) { return r.packed < x; });
  return row != kSortedKinds.end() && row->packed == *v ? row->kind : Kind::kInstruction;
}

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
  p.kind = KindOf(op.substr(0, dot));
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
  switch (p.kind) {
    case Kind::kNone: case Kind::kEquate: case Kind::kNoBytes: return 0;
    case Kind::kData: return DataBytes(p);
    case Kind::kSpace: return SpaceBytes(p);
    case Kind::kEven: return 1;
    case Kind::kBranch: return p.size == 's' || p.size == 'b' ? 2 : 4;
    case Kind::kDecrementBranch: return 4;
    case Kind::kInstruction: case Kind::kQuick: case Kind::kMovem: break;
  }
  int64_t bytes = p.kind == Kind::kMovem ? 4 : 2;  // movem: the register mask word
  const bool quick = p.kind == Kind::kQuick;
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

// Whether "(pc)" (any case) stands anywhere in the operand field: an
// operand that ends in it does, so a field without one is not walked.
bool HoldsPcOperand(std::string_view field) {
  for (size_t close = field.find(')'); close != std::string_view::npos; close = field.find(')', close + 1))
    if (close >= 3 && EqualsLower(field.substr(close - 3, 4), "(pc)")) return true;
  return false;
}

// The label a line reaches by a 16-bit displacement: a branch's target, the
// label of a d16(PC) operand; empty when there is none.
std::string_view ShortReference(const Parts& p) {
  Operands operands = p.operands();
  std::string_view op;
  if ((p.kind == Kind::kBranch && p.size != 's' && p.size != 'b') || p.kind == Kind::kDecrementBranch) {
    std::string_view last;
    while (operands.Next(op)) last = op;
    return last;
  }
  if (!HoldsPcOperand(p.field)) return {};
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
  recentFilter_[FilterBit(hash) / 64] |= uint64_t{1} << (FilterBit(hash) % 64);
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
  std::fill(std::begin(recentFilter_), std::end(recentFilter_), 0);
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
  if (recentFilter_[FilterBit(hash) / 64] >> (FilterBit(hash) % 64) & 1)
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

size_t NameHashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

bool ReachGuard::ReachesBack(const std::string& label) const {
  auto it = labels_.find(label);
  return it != labels_.end() && bytes_ + 2 - it->second <= kReach + 1;
}

void ReachGuard::Define(const Probe& label, std::optional<FarReference>& far) {
  if (auto it = labels_.find(label); it != labels_.end())
    it->second = bytes_;
  else
    labels_.emplace(std::string(label.name), bytes_);
  if (auto it = pending_.find(label); it != pending_.end()) {
    if (bytes_ - it->second > kReach) far = FarReference{std::string(label.name), bytes_ - it->second};
    pending_.erase(it);
  } else if (std::optional<int64_t> first = farPending_.Find(label.hash)) {
    far = FarReference{std::string(label.name), bytes_ - *first};
    farPending_.Put(label.hash, HashedPlaces::kGone);
  }
}

void ReachGuard::Refer(const Probe& target, std::optional<FarReference>& far) {
  // The displacement counts from the word after the opcode.
  if (auto it = labels_.find(target); it != labels_.end()) {
    if (bytes_ + 2 - it->second > kReach + 1)
      far = FarReference{std::string(target.name), bytes_ + 2 - it->second};
  } else if (std::optional<int64_t> place = farLabels_.Find(target.hash)) {
    far = FarReference{std::string(target.name), bytes_ + 2 - *place};
  } else if (pending_.find(target) == pending_.end() && !farPending_.Find(target.hash)) {
    pending_.emplace(std::string(target.name), bytes_ + 2);  // the first reference is the furthest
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
  if (!label.empty() && p.kind != Kind::kEquate) Define({label, NameHashOf(label)}, far);
  const std::string_view target = ShortReference(p);
  if (!target.empty()) Refer({target, NameHashOf(target)}, far);
  bytes_ += Measure(p);
  if (bytes_ >= nextMove_) MoveOutOfReach();
  return far;
}

}  // namespace kv
