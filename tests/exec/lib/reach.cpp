// The reach check (see reach.h).
#include "reach.h"

#include <cctype>
#include <sstream>

namespace kvexec {
namespace {

// Looks through an assembler listing for branches the assembler made absolute and for d16(PC)
// operands whose target is out of range. FindFarReaches takes each line apart with ParseListed,
// passes its source text to ParseCodeLine, then judges branches by the opcode words produced and
// other operands by their computed distance. This constant is the furthest forward displacement;
// backward one byte more is allowed.
constexpr long kNear = 32767;

const char* const kConditions[] = {"ra", "sr", "eq", "ne", "lt", "le", "gt", "ge", "cc", "cs",
                                   "hi", "ls", "pl", "mi", "vc", "vs", "hs", "lo"};

bool IsBranch(const std::string& m) {
  if (m.size() != 3 || m[0] != 'b') return false;
  for (const char* cc : kConditions)
    if (m.compare(1, 2, cc) == 0) return true;
  return false;
}

// One line of the listing: "  35 0004 4BFA 0000 \t  lea _main(PC),a5";
// continuation lines (more bytes of the same line) have no tab.
struct ListedLine {
  long line = 0;
  long address = 0;
  std::vector<std::string> words;
  std::string source;
};

// Returns false for lines without a tab, an address or code words, which the caller skips. out is
// reused between calls, so its words are cleared before new ones are added.
bool ParseListed(const std::string& text, ListedLine& out) {
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) return false;
  std::istringstream head(text.substr(0, tab));
  std::string address, word;
  if (!(head >> out.line >> address)) return false;
  try {
    out.address = std::stol(address, nullptr, 16);
  } catch (...) {
    return false;
  }
  out.words.clear();
  while (head >> word) out.words.push_back(word);
  out.source = text.substr(tab + 1);
  return !out.words.empty();
}

}  // namespace

std::vector<OddFinding> FindFarReaches(const std::string& listing, const ProgramSymbols& syms) {
  std::vector<OddFinding> found;
  std::istringstream in(listing);
  std::string text;
  ListedLine l;
  while (std::getline(in, text)) {
    if (!ParseListed(text, l)) continue;
    const CodeLine code = ParseCodeLine(l.source);
    if (code.mnemonic.empty() || code.operands.empty()) continue;
    const std::string where = "line " + std::to_string(l.line) + ": \"" + l.source + "\" ";
    if (IsBranch(code.mnemonic) && code.size != 's') {
      // A branch made absolute: jsr or jmp (abs).l, after a reversed short
      // branch for a conditional one.
      const std::string& opcode = l.words.size() > 1 && code.mnemonic != "bra" && code.mnemonic != "bsr"
                                      ? l.words[1] : l.words[0];
      if (opcode == "4EB9" || opcode == "4EF9")
        found.push_back({FaultKind::FarReach, where + "branches further than 32 KB"});
      continue;
    }
    for (const std::string& op : code.operands) {
      const size_t pc = op.size() > 4 ? op.size() - 4 : std::string::npos;
      if (pc == std::string::npos || (op.compare(pc, 4, "(PC)") != 0 && op.compare(pc, 4, "(pc)") != 0))
        continue;
      // A target that cannot be evaluated, such as a label of another object, is passed over
      // without a finding.
      const std::optional<int64_t> target = EvaluateAddress(op.substr(0, pc), syms);
      if (!target) continue;
      // Counted from the word after the opcode: for an instruction at 4 the PC is 6, so a target
      // at 32773 is 32767 bytes away and passes, while 32774 is reported.
      const int64_t displacement = *target - (l.address + 2);
      if (displacement < -kNear - 1 || displacement > kNear)
        found.push_back({FaultKind::FarReach, where + "reaches " + std::to_string(displacement) +
                                                  " bytes from the PC"});
    }
  }
  return found;
}

}  // namespace kvexec
