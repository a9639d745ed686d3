// Symbol addresses and the odd-address check (see symbols.h).
#include "symbols.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace kvexec {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsRegister(const std::string& raw) {
  std::string s = Lower(raw);
  if (s == "sp" || s == "sr" || s == "ccr" || s == "usp" || s == "pc") return true;
  return s.size() == 2 && (s[0] == 'd' || s[0] == 'a') && s[1] >= '0' && s[1] <= '7';
}

// d0-d7/a0-a6 and similar register lists.
bool IsRegisterList(const std::string& s) {
  std::string part;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '/' || s[i] == '-') {
      if (!IsRegister(part)) return false;
      part.clear();
    } else {
      part += s[i];
    }
  }
  return true;
}

// The instructions whose memory operands are read or written with the
// instruction's size; without a size suffix they work on words.
const char* const kSizedInstructions[] = {
    "move", "movea", "movem", "add",  "adda", "addi", "addq", "addx", "sub",  "suba",
    "subi", "subq",  "subx",  "cmp",  "cmpa", "cmpi", "cmpm", "and",  "andi", "or",
    "ori",  "eor",   "eori",  "not",  "neg",  "negx", "clr",  "tst",  "ext",  "muls",
    "mulu", "divs",  "divu",  "lsl",  "lsr",  "asl",  "asr",  "rol",  "ror",  "roxl",
    "roxr", "chk",   "movep"};

}  // namespace

NmTable ParseNm(const std::string& text) {
  NmTable t;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string addr, type, name;
    if (!(ls >> addr >> type >> name) || type.size() != 1) continue;  // undefined ("U name")
    NmSymbol s;
    s.value = static_cast<uint32_t>(std::stoul(addr, nullptr, 16));
    s.type = type[0];
    if (t.symbols.count(name)) ++t.duplicates[name];
    else t.symbols[name] = s;
  }
  return t;
}

// The section's place in the image comes from a label of the program's
// own: _comment, or _library in a library (which has no _comment).
ProgramSymbols::ProgramSymbols(NmTable object, NmTable image)
    : object_(std::move(object)), image_(std::move(image)) {
  for (const char* anchor : {"_comment", "_library"}) {
    auto o = object_.symbols.find(anchor);
    auto i = image_.symbols.find(anchor);
    if (o != object_.symbols.end() && i != image_.symbols.end()) {
      base_ = i->second.value - o->second.value;
      return;
    }
  }
}

std::optional<uint32_t> ProgramSymbols::Address(const std::string& name) const {
  auto o = object_.symbols.find(name);
  if (o != object_.symbols.end()) {
    char t = static_cast<char>(std::tolower(static_cast<unsigned char>(o->second.type)));
    if (t == 'a') return o->second.value;
    if (base_) return *base_ + o->second.value;
    return std::nullopt;
  }
  auto i = image_.symbols.find(name);
  if (i == image_.symbols.end() || image_.duplicates.count(name)) return std::nullopt;
  return i->second.value;
}

std::optional<int64_t> EvaluateAddress(const std::string& expr, const ProgramSymbols& syms) {
  int64_t total = 0;
  size_t i = 0;
  bool any = false;
  while (i < expr.size()) {
    int sign = 1;
    while (i < expr.size() && (expr[i] == '+' || expr[i] == '-')) {
      if (expr[i] == '-') sign = -sign;
      ++i;
    }
    size_t j = i;
    int64_t value = 0;
    if (j < expr.size() && (expr[j] == '$' || expr[j] == '%' ||
                            std::isdigit(static_cast<unsigned char>(expr[j])))) {
      int base = expr[j] == '$' ? 16 : expr[j] == '%' ? 2 : 10;
      if (base != 10) ++j;
      size_t start = j;
      while (j < expr.size() && (base == 10 ? std::isdigit(static_cast<unsigned char>(expr[j]))
                                            : std::isxdigit(static_cast<unsigned char>(expr[j]))))
        ++j;
      if (j == start) return std::nullopt;
      value = std::stoll(expr.substr(start, j - start), nullptr, base);
    } else {
      while (j < expr.size() && (std::isalnum(static_cast<unsigned char>(expr[j])) ||
                                 expr[j] == '_' || expr[j] == '.'))
        ++j;
      if (j == i) return std::nullopt;  // an operator the check does not know
      auto a = syms.Address(expr.substr(i, j - i));
      if (!a) return std::nullopt;
      value = *a;
    }
    total += sign * value;
    any = true;
    i = j;
  }
  if (!any) return std::nullopt;
  return total;
}

std::optional<int64_t> OperandAddress(const std::string& operand, const ProgramSymbols& syms) {
  if (operand.empty() || operand[0] == '#' || IsRegisterList(operand)) return std::nullopt;
  size_t open = operand.find('(');
  if (open == std::string::npos) return EvaluateAddress(operand, syms);
  size_t close = operand.find(')', open);
  if (close == std::string::npos) return std::nullopt;
  std::string inside = Lower(operand.substr(open + 1, close - open - 1));
  std::string base = inside.substr(0, inside.find(','));
  std::string disp = operand.substr(0, open);
  if (disp.empty() || disp == "-") return std::nullopt;
  auto d = EvaluateAddress(disp, syms);
  if (!d) return std::nullopt;
  if (base == "pc") return d;
  if (base == "a4") {
    auto comment = syms.Address("_comment");
    if (!comment) return std::nullopt;
    return *d + *comment;
  }
  return std::nullopt;
}

char AccessSize(const std::string& line, std::vector<std::string>& operands) {
  operands.clear();
  size_t i = 0;
  auto skipWord = [&] {
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  };
  auto skipBlanks = [&] {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  };
  if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0]))) skipWord();  // label
  skipBlanks();
  size_t start = i;
  skipWord();
  std::string opcode = Lower(line.substr(start, i - start));
  skipBlanks();
  std::string field;
  int depth = 0;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\'') quoted = !quoted;
    if (!quoted && std::isspace(static_cast<unsigned char>(c))) break;
    if (!quoted && c == '(') ++depth;
    if (!quoted && c == ')') --depth;
    if (!quoted && depth == 0 && c == ',') {
      operands.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) operands.push_back(field);

  std::string mnemonic = opcode.substr(0, opcode.find('.'));
  char size = opcode.find('.') == std::string::npos ? 'w' : opcode.back();
  bool sized = false;
  for (const char* m : kSizedInstructions) sized = sized || mnemonic == m;
  if (!sized || (size != 'w' && size != 'l')) return 0;
  return size;
}

std::vector<std::string> FindOddAccesses(const std::vector<std::string>& lines,
                                         const ProgramSymbols& syms) {
  std::vector<std::string> found;
  std::vector<std::string> operands;
  for (size_t n = 0; n < lines.size(); ++n) {
    char size = AccessSize(lines[n], operands);
    if (!size) continue;
    for (const std::string& op : operands) {
      auto a = OperandAddress(op, syms);
      if (!a || (*a & 1) == 0) continue;
      char buf[64];
      std::snprintf(buf, sizeof buf, "$%08llx", static_cast<unsigned long long>(*a & 0xffffffff));
      found.push_back("line " + std::to_string(n + 1) + ": \"" + lines[n] + "\" accesses " + op +
                      " at the odd address " + buf + " by " + (size == 'w' ? "word" : "long"));
    }
  }
  return found;
}

}  // namespace kvexec
