// Symbol addresses and the odd-address check (see symbols.h).
#include "symbols.h"

#include "translate.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace kvexec {
namespace {

// Resolves assembly expressions to addresses and uses them to find word and long accesses at odd
// ones. ParseNm reads symbol tables, from which ProgramSymbols derives where the program's object
// lies in the linked image; EvaluateAddress and OperandAddress build on its Address lookup.
// FindOddAccesses walks the source lines in order, splits each with ParseCodeLine, and checks
// operands and changes to base registers, while DataParity carries what is known of d0-d7 from
// line to line. An address or parity that cannot be determined is an empty optional and produces
// no finding.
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
  // Runs one step past the end so that the last register is tested as well. A single register also
  // counts as a list, while an empty part does not, so -(a7) is not taken for one.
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

// The first definition of a name keeps its value and later ones are only counted, so that Address
// can refuse an ambiguous name.
NmTable ParseNm(const std::string& text) {
  NmTable t;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string addr, type, name;
    // An undefined symbol has no address column, so the line holds two fields and the third read
    // fails.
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
      // Example: with _comment at $40 in the object and $80040 in the image, the base is $80000,
      // and an object label at $52 lies at $80052. Without an anchor in both tables the base stays
      // unset, and Address then gives nothing for the object's relocatable labels.
      base_ = i->second.value - o->second.value;
      return;
    }
  }
}

bool ProgramSymbols::InProgram(const std::string& source) const {
  return object_.symbols.count(kvrun::GnuSymbol(source)) > 0;
}

// The program's own labels come first, so they hide a symbol of the same name from a library. Both
// tables hold GNU names, hence the translation of the source name before the lookup.
std::optional<uint32_t> ProgramSymbols::Address(const std::string& source) const {
  const std::string name = kvrun::GnuSymbol(source);
  auto o = object_.symbols.find(name);
  if (o != object_.symbols.end()) {
    char t = static_cast<char>(std::tolower(static_cast<unsigned char>(o->second.type)));
    // An absolute symbol is a constant that linking does not move, so the base must not be added.
    if (t == 'a') return o->second.value;
    if (base_) return *base_ + o->second.value;
    return std::nullopt;
  }
  auto i = image_.symbols.find(name);
  // With several definitions in the image it is unknown which one is meant, so no address is
  // given.
  if (i == image_.symbols.end() || image_.duplicates.count(name)) return std::nullopt;
  return i->second.value;
}

// Adds up signed terms, each a number or a label: with _comment at $80040, "_comment+$10-2" gives
// $8004E. An unknown label, another operator or an empty text makes the whole result empty, so
// callers never get a partial sum.
std::optional<int64_t> EvaluateAddress(const std::string& expr, const ProgramSymbols& syms) {
  int64_t total = 0;
  size_t i = 0;
  bool any = false;
  while (i < expr.size()) {
    int sign = 1;
    while (i < expr.size() && (expr[i] == '+' || expr[i] == '-')) {
      // A run of signs is folded into one, so two minus signs cancel.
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

// Gives an address only when it is fixed at link time: an absolute operand, label(PC), or a
// displacement from a4. An index register is ignored here; FindOddAccesses deals with indexed
// operands before it calls this.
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
  // In source form the text before (PC) names the target itself, not the distance to it, so its
  // value is already the address.
  if (base == "pc") return d;
  // The global data is addressed relative to _comment through a4, so that label's address is added
  // to the displacement.
  if (base == "a4") {
    auto comment = syms.Address("_comment");
    if (!comment) return std::nullopt;
    return *d + *comment;
  }
  return std::nullopt;
}

// Splits a line into label, mnemonic, size letter and operands. For "loop: move.w 4(a4,d0.w),d1
// note" this gives loop, move, w and the operands 4(a4,d0.w) and d1. Mnemonic and size are
// lowered; label and operands keep their case, which symbol lookup may need.
CodeLine ParseCodeLine(const std::string& line) {
  CodeLine code;
  size_t i = 0;
  auto skipWord = [&] {
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  };
  auto skipBlanks = [&] {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  };
  if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0]))) {  // label
    skipWord();
    code.label = line.substr(0, i);
    if (!code.label.empty() && code.label.back() == ':') code.label.pop_back();
  }
  skipBlanks();
  size_t start = i;
  skipWord();
  std::string opcode = Lower(line.substr(start, i - start));
  // The first word was taken for an opcode but ends in a colon, so it is the label, and the real
  // opcode is read after it.
  if (!opcode.empty() && opcode.back() == ':') {  // "label:" after blanks
    code.label = line.substr(start, i - start - 1);
    skipBlanks();
    start = i;
    skipWord();
    opcode = Lower(line.substr(start, i - start));
  }
  size_t dot = opcode.find('.');
  code.mnemonic = opcode.substr(0, dot);
  if (dot != std::string::npos && dot + 1 < opcode.size()) code.size = opcode[dot + 1];
  skipBlanks();
  std::string field;
  int depth = 0;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\'') quoted = !quoted;
    // The first blank outside quotes ends the operands; what follows is a remark and must not be
    // parsed.
    if (!quoted && std::isspace(static_cast<unsigned char>(c))) break;
    if (!quoted && c == '(') ++depth;
    if (!quoted && c == ')') --depth;
    // A comma inside parentheses separates base and index of one operand, so only commas at depth
    // 0 split.
    if (!quoted && depth == 0 && c == ',') {
      code.operands.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) code.operands.push_back(field);
  return code;
}

// Returns 'w' or 'l' when the instruction accesses its memory operands by word or long, and 0 when
// alignment does not matter: byte sizes, and instructions like lea that only compute an address.
// The operands are filled in either way.
char AccessSize(const std::string& line, std::vector<std::string>& operands) {
  CodeLine code = ParseCodeLine(line);
  operands = code.operands;
  char size = code.size == 0 ? 'w' : code.size;
  bool sized = false;
  for (const char* m : kSizedInstructions) sized = sized || code.mnemonic == m;
  if (!sized || (size != 'w' && size != 'l')) return 0;
  return size;
}

std::string ProgramSymbols::Describe(uint32_t address) const {
  const std::string* best = nullptr;
  uint32_t at = 0;
  for (const auto& [name, sym] : image_.symbols) {
    char t = static_cast<char>(std::tolower(static_cast<unsigned char>(sym.type)));
    // Keeps the highest symbol at or below the address. Absolute symbols are skipped, as their
    // values need not be places in the image. With main at $1000 as the nearest, $1006 is shown as
    // main+$6.
    if (t == 'a' || sym.value > address || (best && sym.value <= at)) continue;
    best = &name;
    at = sym.value;
  }
  char buf[32];
  if (!best) {
    std::snprintf(buf, sizeof buf, "$%08x", address);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "+$%x", address - at);
  return *best + buf;
}

namespace {

// The number of a register operand ("d3", "a6", "sp" = a7) of the given
// kind, or -1.
int RegisterNumber(const std::string& raw, char kind) {
  std::string s = Lower(raw);
  if (kind == 'a' && s == "sp") return 7;
  if (s.size() == 2 && s[0] == kind && s[1] >= '0' && s[1] <= '7') return s[1] - '0';
  return -1;
}

// A memory operand taken apart: disp(base,index) with the forms -(An) and
// (An)+; base "" for an absolute address.
struct MemoryOperand {
  std::string disp, base, index;
  bool predecrement = false, postincrement = false;
};

// Immediates, registers and register lists are no memory operands and give nothing. Base and index
// are lowered for comparison, while the displacement keeps its case because it may contain a
// label.
std::optional<MemoryOperand> SplitMemory(const std::string& op) {
  if (op.empty() || op[0] == '#' || IsRegisterList(op)) return std::nullopt;
  MemoryOperand m;
  size_t open = op.find('(');
  if (open == std::string::npos) {
    m.disp = op;
    return m;
  }
  size_t close = op.find(')', open);
  if (close == std::string::npos) return std::nullopt;
  std::string inside = Lower(op.substr(open + 1, close - open - 1));
  size_t comma = inside.find(',');
  m.base = inside.substr(0, comma);
  if (comma != std::string::npos) m.index = inside.substr(comma + 1);
  m.disp = op.substr(0, open);
  // A lone minus means predecrement; with more text, as in -4(a6), it is the sign of the
  // displacement.
  if (m.disp == "-") {
    m.disp.clear();
    m.predecrement = true;
  }
  m.postincrement = close + 1 < op.size() && op[close + 1] == '+';
  return m;
}

// The frame and stack registers, which the run-time model keeps even.
bool IsFrameRegister(const std::string& reg) {
  int n = RegisterNumber(reg, 'a');
  return n == 5 || n == 6 || n == 7;
}

// Also evaluates label expressions after the #. An empty result means either that the operand is
// no immediate or that its value is unknown, and callers treat both as unknown.
std::optional<int64_t> Immediate(const std::string& op, const ProgramSymbols& syms) {
  if (op.size() < 2 || op[0] != '#') return std::nullopt;
  return EvaluateAddress(op.substr(1), syms);
}

// What is known of the parity of d0-d7 (0 even, 1 odd) at a line.
class DataParity {
 public:
  void Forget() { known_.fill(std::nullopt); }
  std::optional<int> Of(int reg) const { return reg < 0 ? std::nullopt : known_[size_t(reg)]; }
  // RegisterNumber returns -1 for anything but a data register, so a negative number is ignored
  // here and counts as unknown in Of.
  void Set(int reg, std::optional<int> parity) {
    if (reg >= 0) known_[size_t(reg)] = parity;
  }

  // The effect of one instruction on the registers it writes.
  void Apply(const CodeLine& code, const ProgramSymbols& syms) {
    // Tracking the low bit is enough for any operand size, since byte, word and long writes all
    // include it. A wrong parity could cause a false finding, so whatever is not modelled below
    // makes the destination unknown.
    const std::string& m = code.mnemonic;
    if (m == "jsr" || m == "bsr" || m == "jmp" || m == "bra" || m == "rts" || m == "rte" ||
        m == "trap" || m == "movem") {
      // A called routine may change any register, code after a jump is reached from elsewhere, and
      // movem may load a whole list, so nothing known survives.
      Forget();
      return;
    }
    if (code.operands.empty()) return;
    const std::string& src = code.operands.front();
    const std::string& dstText = code.operands.back();
    int dst = RegisterNumber(dstText, 'd');
    if (m == "exg" || m == "swap") {
      // swap brings bit 16 down to bit 0, and exg replaces the contents, so the old parity says
      // nothing about the new one.
      for (const std::string& op : code.operands) Set(RegisterNumber(op, 'd'), std::nullopt);
      return;
    }
    if (m.rfind("db", 0) == 0) {  // dbra, dbcc: the counter changes
      Set(RegisterNumber(src, 'd'), std::nullopt);
      return;
    }
    // A destination that is memory or an address register leaves d0-d7 unchanged, so their
    // parities stay valid.
    if (dst < 0 || code.operands.size() > 2) return;
    std::optional<int64_t> imm = Immediate(src, syms);
    std::optional<int> srcParity =
        imm ? std::optional<int>(int(*imm & 1)) : Of(RegisterNumber(src, 'd'));
    std::optional<int> now = Of(dst);
    std::optional<int> result;
    if (code.operands.size() == 1) {
      // Negation and sign extension keep the low bit, and tst writes nothing. Other one-operand
      // forms, such as not, leave the result unknown.
      if (m == "clr") result = 0;
      else if (m == "ext" || m == "neg" || m == "tst") result = now;
    } else if (m == "move" || m == "moveq") {
      result = srcParity;
    } else if (m == "add" || m == "addq" || m == "addi" || m == "sub" || m == "subq" ||
               m == "subi") {
      // Sum and difference have the same parity, the exclusive or of the two low bits: 3 + 4 and 3
      // - 4 are both odd. Both sides must be known.
      if (now && srcParity) result = *now ^ *srcParity;
    } else if (m == "and" || m == "andi") {
      // The low bit stays with an odd mask (the zero extension of a word
      // offset, andi.l #65535) and goes with an even one.
      if (imm) result = (*imm & 1) ? now : std::optional<int>(0);
    } else if (m == "lsl" || m == "asl") {
      // A left shift by one or more brings a zero into bit 0; a count held in a register could be
      // zero, so it proves nothing.
      if (imm && *imm >= 1) result = 0;
    } else if (m == "muls" || m == "mulu") {
      // An even factor makes the product even whatever the register held; an odd one keeps the
      // register's parity.
      if (imm && (*imm & 1) == 0) result = 0;
      else if (imm) result = now;
    } else if (m == "cmp" || m == "cmpi" || m == "btst" || m == "tst") {
      result = now;  // nothing written
    }
    // Also stores an empty result, so an instruction not listed above erases the old parity
    // instead of leaving a stale one.
    Set(dst, result);
  }

 private:
  // Indexed by register number 0 to 7. An empty entry means unknown, which is also the state at
  // the start.
  std::array<std::optional<int>, 8> known_;
};

std::string Hex(int64_t a) {
  char buf[32];
  // Masked to 32 bits, so that a negative sum prints as the address it wraps to: -2 is shown as
  // $fffffffe.
  std::snprintf(buf, sizeof buf, "$%08llx", static_cast<unsigned long long>(a & 0xffffffff));
  return buf;
}

const char* SizeName(char size) { return size == 'w' ? "word" : "long"; }

}  // namespace

// Makes one pass in source order and does not follow branches, so parities are used only along a
// straight run of lines. Each instruction has its operands checked first, then its effect on the
// base registers, and last its effect on the data registers.
std::vector<OddFinding> FindOddAccesses(const std::vector<std::string>& lines,
                                        const ProgramSymbols& syms) {
  std::vector<OddFinding> found;
  DataParity parity;
  for (size_t n = 0; n < lines.size(); ++n) {
    CodeLine code = ParseCodeLine(lines[n]);
    if (!code.label.empty()) parity.Forget();  // a branch may arrive here
    if (code.mnemonic.empty()) continue;
    std::string where = "line " + std::to_string(n + 1) + ": \"" + lines[n] + "\" ";
    auto report = [&](FaultKind kind, const std::string& what) {
      found.push_back({kind, where + what});
    };
    std::vector<std::string> operands;
    char size = AccessSize(lines[n], operands);

    for (const std::string& op : code.operands) {
      std::optional<MemoryOperand> mem = SplitMemory(op);
      if (!mem) continue;
      // A byte push or pop moves a5 or a6 by one (a7 by two).
      if (code.size == 'b' && (mem->predecrement || mem->postincrement) && mem->index.empty()) {
        int a = RegisterNumber(mem->base, 'a');
        // The 68000 moves a7 by two even for a byte, to keep the stack even; a5 and a6 really move
        // by one and would be left odd.
        if (a == 5 || a == 6) report(FaultKind::OddStack, "moves a" + std::to_string(a) + " by one byte");
      }
      // Byte accesses and plain address calculations may use odd addresses, so only the push and
      // pop check above applies to them.
      if (!size) continue;
      if (!mem->index.empty()) {
        std::string indexReg = mem->index.substr(0, mem->index.find('.'));
        std::optional<int> indexParity = parity.Of(RegisterNumber(indexReg, 'd'));
        std::optional<int64_t> base;
        if (mem->base == "pc") base = mem->disp.empty() ? std::nullopt : EvaluateAddress(mem->disp, syms);
        else if (mem->base == "a4") {
          auto d = mem->disp.empty() ? std::optional<int64_t>(0) : EvaluateAddress(mem->disp, syms);
          auto comment = syms.Address("_comment");
          if (d && comment) base = *d + *comment;
        } else if (IsFrameRegister(mem->base)) {
          // The register itself is taken as even, so the displacement alone decides the parity of
          // the base.
          base = mem->disp.empty() ? std::optional<int64_t>(0) : EvaluateAddress(mem->disp, syms);
        }
        // Odd and odd cancel: with d0 odd, 3(a6,d0.w) is even and passes, while 4(a6,d0.w) is
        // reported. The index size does not matter, because sign extension keeps the low bit.
        if (base && indexParity && ((*base + *indexParity) & 1))
          report(FaultKind::OddIndex, "accesses " + op + " by " + SizeName(size) +
                                          " with an odd sum of displacement and index " +
                                          indexReg);
        continue;
      }
      if (IsFrameRegister(mem->base)) {
        // Without a displacement the address is the register itself, which is assumed even.
        if (mem->disp.empty()) continue;
        auto d = EvaluateAddress(mem->disp, syms);
        if (d && (*d & 1))
          report(FaultKind::OddFrame, "accesses " + op + " by " + SizeName(size) +
                                          " at an odd displacement from " + mem->base);
        continue;
      }
      auto a = OperandAddress(op, syms);
      if (a && (*a & 1))
        report(FaultKind::OddAccess, "accesses " + op + " at the odd address " + Hex(*a) + " by " +
                                         SizeName(size));
    }

    // Adjustments of the frame and stack registers, and of a4, the base of
    // the global data.
    const std::string& m = code.mnemonic;
    // Only the second operand, the destination, matters here; a4 is included because an odd value
    // in it would make even displacements reach odd addresses.
    const bool baseRegister = code.operands.size() == 2 &&
                              (IsFrameRegister(code.operands[1]) || RegisterNumber(code.operands[1], 'a') == 4);
    if (baseRegister) {
      const std::string& src = code.operands[0];
      std::optional<int64_t> change;
      if (m == "lea") {
        std::optional<MemoryOperand> mem = SplitMemory(src);
        if (mem && mem->index.empty() && !mem->predecrement && !mem->postincrement) {
          if (IsFrameRegister(mem->base))
            change = mem->disp.empty() ? std::optional<int64_t>(0) : EvaluateAddress(mem->disp, syms);
          else
            change = OperandAddress(src, syms);
        }
      } else if (m == "add" || m == "adda" || m == "addq" || m == "addi" || m == "sub" ||
                 m == "suba" || m == "subq" || m == "subi") {
        // The register was even before, so an odd amount leaves it odd whether it is added or
        // subtracted, and the sign need not be tracked.
        change = Immediate(src, syms);
      }
      if (change && (*change & 1))
        report(FaultKind::OddStack, "leaves " + Lower(code.operands[1]) + " odd");
    }
    // Must follow the checks: in move.w 0(a4,d0.w),d0 the address uses d0 as it was before the
    // instruction overwrites it.
    parity.Apply(code, syms);
  }
  return found;
}

}  // namespace kvexec
