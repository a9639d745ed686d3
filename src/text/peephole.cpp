// The peephole optimizer: see peephole.h.
//
// A line is an instruction with a size suffix when it is no label (ending
// in ":"), no comment (beginning with ";") and holds a ".".  Its parts are
// found by the first occurrence of ";", "." and ",": the instruction text
// (before the ";", trimmed), the mnemonic (before the "."), the size letter
// (after it), the first operand (from the second character after the "."
// to the ",") and the second operand (after the ",").  The pattern table
// decides from these parts alone; all comparisons are exact.
#include "text/peephole.h"

#include <array>
#include <cstdint>

#include "text/text.h"

namespace kv {
namespace {

// What a rewrite asks of the instruction's second operand, its destination.
// Only its first blank-separated word counts: the assembler takes what
// follows a blank in the operand field for a comment.
enum class OperandKind : uint8_t {
  kAny,            // no condition
  kNoSideEffect,   // no -(An) or (An)+: the instruction moves that register
  kDataAlterable,  // what clr, tst and st take on a 68000: no address
                   // register, no sr, ccr or usp, no immediate
  kDataRegister,   // d0 .. d7
};

// One way of rewriting a fitting instruction: for these size letters and
// this kind of destination, the replacement instruction, in which "{size}"
// stands for the size letter and "{operand}" for the second operand.  Rows
// that remove the instruction have no replacement.
struct PeepholeRewrite {
  std::string_view sizes;
  OperandKind operand = OperandKind::kAny;
  std::string_view replacement;
};

// An entry fits an instruction whose mnemonic is `mnemonic` and whose second
// operand is `operand2` or, when that is empty, whose first operand is
// `operand1`, and one of its rewrites takes the instruction's size and
// destination.  An unused rewrite has no sizes.
struct PeepholePattern {
  std::string_view mnemonic;
  std::string_view operand1;
  std::string_view operand2;
  bool removes;
  std::array<PeepholeRewrite, 2> rewrites;
};

// Tried in order; the first entry that fits decides.
//
// 0  adda #0,An adds nothing and sets no flags: removed.
// 1  move #0 becomes clr (same flags), but not into an address register
//    (clr cannot take one; movea sign-extends into all of An) or sr/ccr.
// 2  cmp #0 becomes tst (same flags), but not for an address register
//    (cmpa; tst An is no 68000 instruction).
// 3  muls.w #0,Dn writes all 32 bits of Dn: clr.l.
// 4  link's first operand is the register, so the row fits no valid link;
//    a link with displacement 0 still saves a6 and builds a frame and must
//    stay.
// 5  add #0 leaves the destination as it is: removed, unless the
//    destination moves its address register.
// 6  move #-1 becomes st only for a byte (Scc sets a byte; there is no
//    st.w or st.l); a long into a data register becomes moveq #-1.
constexpr std::array<PeepholePattern, 7> kPeepholePatterns = {{
    {"adda", "#0", "", true, {{{"wl", OperandKind::kAny, ""}}}},
    {"move", "#0", "", false, {{{"bwl", OperandKind::kDataAlterable, "clr.{size} {operand}"}}}},
    {"cmp", "#0", "", false, {{{"bwl", OperandKind::kDataAlterable, "tst.{size} {operand}"}}}},
    {"muls", "#0", "", false, {{{"w", OperandKind::kDataRegister, "clr.l {operand}"}}}},
    {"link", "#0", "", true, {{{"w", OperandKind::kAny, ""}}}},
    {"add", "#0", "", true, {{{"bwl", OperandKind::kNoSideEffect, ""}}}},
    {"move", "#-1", "", false,
     {{{"b", OperandKind::kDataAlterable, "st.b {operand}"},
       {"l", OperandKind::kDataRegister, "moveq #-1,{operand}"}}}},
}};

// Register names as the assembler reads them (any letter case).
constexpr std::array<std::string_view, 10> kAddressRegisters = {
    "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "sp", "fp"};
constexpr std::array<std::string_view, 8> kDataRegisters = {
    "d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"};
constexpr std::array<std::string_view, 3> kStatusRegisters = {"sr", "ccr", "usp"};

constexpr std::string_view kRemovedComment = "; Instruction isn't necessary: ";
constexpr std::string_view kOptimizedComment = "; Optimized part:";
constexpr std::string_view kLineBreak = "\r\n";

struct Instruction {
  std::string text;  // the line without its comment
  std::string mnemonic;
  char size = '\0';
  std::string operand1;
  std::string operand2;
};

// False when the line has no "." before its comment: then it has no size
// suffix and nothing to rewrite.
bool ParseInstruction(std::string_view line, Instruction& in) {
  const int semicolon = Pos(";", line);
  in.text = semicolon > 0 ? Trim(Copy(line, 1, semicolon - 1)) : std::string(line);
  const int dot = Pos(".", in.text);
  if (dot == 0) return false;
  in.mnemonic = Trim(Copy(in.text, 1, dot - 1));
  in.size = CharAt(in.text, dot + 1);
  const int comma = Pos(",", in.text);
  in.operand1 = comma > 0 ? Trim(Copy(in.text, dot + 2, comma - dot - 2)) : "";
  in.operand2 = comma > 0 ? Trim(CopyFrom(in.text, comma + 1)) : Trim(in.text);
  return true;
}

template <size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names)
    if (EqualsIgnoringCase(name, n)) return true;
  return false;
}

bool OperandFits(OperandKind kind, std::string_view operand) {
  const std::string_view word = operand.substr(0, operand.find_first_of(" \t"));
  switch (kind) {
    case OperandKind::kAny:
      return true;
    case OperandKind::kNoSideEffect:
      return !StartsWith(word, "-(") && !EndsWith(word, ")+");
    case OperandKind::kDataAlterable:
      return !word.empty() && !StartsWith(word, "#") && !IsOneOf(word, kAddressRegisters) &&
             !IsOneOf(word, kStatusRegisters);
    case OperandKind::kDataRegister:
      return IsOneOf(word, kDataRegisters);
  }
  return false;
}

bool Matches(const PeepholePattern& p, const Instruction& in) {
  if (in.mnemonic != p.mnemonic) return false;
  if (!p.operand2.empty()) return in.operand2 == p.operand2;
  return !p.operand1.empty() && in.operand1 == p.operand1;
}

// The rewrite of the pattern that takes the instruction's size and
// destination, or none.
const PeepholeRewrite* RewriteFor(const PeepholePattern& p, const Instruction& in) {
  for (const PeepholeRewrite& r : p.rewrites)
    if (in.size != '\0' && r.sizes.find(in.size) != std::string_view::npos &&
        OperandFits(r.operand, in.operand2))
      return &r;
  return nullptr;
}

std::string Expand(std::string_view replacement, const Instruction& in) {
  std::string out(replacement);
  for (size_t at; (at = out.find("{size}")) != std::string::npos;)
    out.replace(at, 6, 1, in.size);
  for (size_t at; (at = out.find("{operand}")) != std::string::npos;)
    out.replace(at, 9, in.operand2);
  return out;
}

// Every row asks for an immediate first operand (and no second one), so a
// line without a "#" fits none and is passed without being taken apart:
// most lines are so.
constexpr bool EveryRowWantsAnImmediate() {
  for (const PeepholePattern& p : kPeepholePatterns)
    if (!p.operand2.empty() || p.operand1.empty() || p.operand1.front() != '#') return false;
  return true;
}
static_assert(EveryRowWantsAnImmediate(), "the quick test of OptimizeLine needs a \"#\" in every row");

std::string OptimizeLine(std::string_view line) {
  if (line.find('#') == std::string_view::npos || EndsWith(line, ":") || StartsWith(line, ";") ||
      Pos(".", line) == 0)
    return std::string(line);
  Instruction in;
  if (!ParseInstruction(line, in)) return std::string(line);
  for (const PeepholePattern& p : kPeepholePatterns) {
    if (!Matches(p, in)) continue;
    const PeepholeRewrite* rewrite = RewriteFor(p, in);
    if (rewrite == nullptr) continue;
    if (p.removes) return std::string(kRemovedComment) + in.text;
    return std::string(kOptimizedComment) + std::string(kLineBreak) + "  " +
           Expand(rewrite->replacement, in);
  }
  return std::string(line);
}

}  // namespace

// The result is not cut to a line's 255 characters: the text may hold
// several lines, and a rewrite makes it longer, so a cut would lose code.
std::string OptimizeText(std::string_view text) {
  if (StartsWith(text, "\r\n;")) return std::string(text);
  // No line of a text without a "#" fits a row (OptimizeLine): the text
  // comes out as it went in, without its leading empty lines.
  if (text.find('#') == std::string_view::npos) {
    while (StartsWith(text, kLineBreak)) text.remove_prefix(kLineBreak.size());
    return std::string(text);
  }
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(kLineBreak, start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!out.empty()) out += kLineBreak;
    out += OptimizeLine(line);
    if (end == std::string_view::npos) break;
    start = end + kLineBreak.size();
  }
  return out;
}

}  // namespace kv
