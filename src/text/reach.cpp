// The reach of the short forms (see reach.h).
#include "text/reach.h"

#include <cctype>
#include <vector>

namespace kv {
namespace {

constexpr int64_t kReach = 32767;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

// A line taken apart: label (column 0, with or without ":"), mnemonic with
// its size letter, operands split at the commas outside brackets and
// quotes.
struct Parts {
  std::string label, mnemonic;
  char size = 0;
  std::vector<std::string> operands;
};

Parts Split(std::string_view line) {
  Parts p;
  size_t i = 0;
  auto word = [&] {
    const size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    return std::string(line.substr(start, i - start));
  };
  auto blanks = [&] {
    while (i < line.size() && IsSpace(line[i])) ++i;
  };
  if (line.empty() || line[0] == ';' || line[0] == '*') return p;
  if (!IsSpace(line[0])) {
    p.label = word();
    if (!p.label.empty() && p.label.back() == ':') p.label.pop_back();
  }
  blanks();
  if (i < line.size() && line[i] == ';') return p;
  std::string op = Lower(word());
  if (!op.empty() && op.back() == ':') {  // "label:" after blanks
    p.label = op.substr(0, op.size() - 1);
    blanks();
    op = Lower(word());
  }
  const size_t dot = op.find('.');
  p.mnemonic = op.substr(0, dot);
  if (dot != std::string::npos && dot + 1 < op.size()) p.size = op[dot + 1];
  blanks();
  std::string field;
  int depth = 0;
  char quote = 0;
  for (; i < line.size(); ++i) {
    const char ch = line[i];
    if (quote) {
      if (ch == quote) quote = 0;
    } else if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (IsSpace(ch) || ch == ';') {
      break;
    } else if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      --depth;
    } else if (ch == ',' && depth == 0) {
      p.operands.push_back(field);
      field.clear();
      continue;
    }
    field += ch;
  }
  if (!field.empty()) p.operands.push_back(field);
  return p;
}

bool IsRegisterName(const std::string& s) {
  const std::string r = Lower(s);
  if (r == "sp" || r == "sr" || r == "ccr" || r == "usp" || r == "pc") return true;
  return r.size() == 2 && (r[0] == 'd' || r[0] == 'a') && r[1] >= '0' && r[1] <= '7';
}

// A register or a register list (d0-d7/a0-a6).
bool IsRegisters(const std::string& s) {
  std::string part;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '/' || s[i] == '-') {
      if (!IsRegisterName(part)) return false;
      part.clear();
    } else {
      part += s[i];
    }
  }
  return true;
}

const char* const kConditions[] = {"ra", "sr", "eq", "ne", "lt", "le", "gt", "ge", "cc",
                                   "cs", "hi", "ls", "pl", "mi", "vc", "vs", "hs", "lo"};

bool IsBranch(const std::string& m) {
  if (m.size() != 3 || m[0] != 'b') return false;
  for (const char* cc : kConditions)
    if (m.compare(1, 2, cc) == 0) return true;
  return false;
}

bool IsDecrementBranch(const std::string& m) {
  if (m == "dbra" || m == "dbf" || m == "dbt") return true;
  if (m.size() != 4 || m[0] != 'd' || m[1] != 'b') return false;
  for (const char* cc : kConditions)
    if (m.compare(2, 2, cc) == 0) return true;
  return false;
}

bool IsQuick(const std::string& m) { return m == "moveq" || m == "addq" || m == "subq" || m == "trap"; }

// The extension bytes of one operand at their most.
int64_t OperandBytes(const std::string& op, char size, bool quick) {
  if (op.empty() || IsRegisters(op)) return 0;
  if (op[0] == '#') return quick ? 0 : size == 'l' ? 4 : 2;
  if (op[0] == '(' || (op[0] == '-' && op.size() > 1 && op[1] == '(')) return 0;  // (An) (An)+ -(An)
  if (op.find('(') != std::string::npos) return 2;  // d16(An), d8(An,Xn), d16(PC)
  return 4;                                          // an absolute address
}

// The items of a dc directive: each quoted run counts its characters.
int64_t DataBytes(const Parts& p) {
  const int64_t unit = p.size == 'l' ? 4 : p.size == 'w' ? 2 : 1;
  int64_t total = 0;
  for (const std::string& item : p.operands) {
    if (!item.empty() && (item[0] == '"' || item[0] == '\'')) {
      total += int64_t(item.size() >= 2 ? item.size() - 2 : 0);
    } else {
      total += unit;
    }
  }
  return total + (total & 1);
}

int64_t SpaceBytes(const Parts& p) {
  if (p.operands.empty()) return 0;
  const std::string& n = p.operands[0];
  for (char ch : n)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return 0;  // a size the line cannot tell
  const int64_t unit = p.size == 'l' ? 4 : p.size == 'w' ? 2 : 1;
  return n.empty() || n.size() > 9 ? 0 : std::stoll(n) * unit;
}

int64_t Measure(const Parts& p) {
  const std::string& m = p.mnemonic;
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
  for (const std::string& op : p.operands) bytes += OperandBytes(op, p.size, IsQuick(m));
  return bytes;
}

// The label a line reaches by a 16-bit displacement: a branch's target, the
// label of a d16(PC) operand.
std::string ShortReference(const Parts& p) {
  if (p.operands.empty()) return "";
  if ((IsBranch(p.mnemonic) && p.size != 's' && p.size != 'b') || IsDecrementBranch(p.mnemonic))
    return p.operands.back();
  for (const std::string& op : p.operands) {
    const size_t at = Lower(op).rfind("(pc)");
    if (at != std::string::npos && at > 0 && at + 4 == op.size()) {
      const std::string label = op.substr(0, at);
      bool plain = true;  // a label alone, not an expression
      for (char ch : label) plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
      if (plain) return label;
    }
  }
  return "";
}

}  // namespace

int64_t LineBytes(std::string_view line) { return Measure(Split(line)); }

bool ReachGuard::ReachesBack(const std::string& label) const {
  auto it = labels_.find(label);
  return it != labels_.end() && bytes_ + 2 - it->second <= kReach + 1;
}

std::optional<FarReference> ReachGuard::Add(std::string_view line) {
  const Parts p = Split(line);
  std::optional<FarReference> far;
  if (!p.label.empty() && p.mnemonic != "equ" && p.mnemonic != "set" && p.mnemonic != "=") {
    labels_[p.label] = bytes_;
    if (auto it = pending_.find(p.label); it != pending_.end()) {
      if (bytes_ - it->second > kReach) far = FarReference{p.label, bytes_ - it->second};
      pending_.erase(it);
    }
  }
  const std::string target = ShortReference(p);
  if (!target.empty()) {
    // The displacement counts from the word after the opcode.
    if (auto it = labels_.find(target); it != labels_.end()) {
      if (bytes_ + 2 - it->second > kReach + 1) far = FarReference{target, bytes_ + 2 - it->second};
    } else {
      pending_.emplace(target, bytes_ + 2);  // the first reference is the furthest
    }
  }
  bytes_ += Measure(p);
  return far;
}

}  // namespace kv
