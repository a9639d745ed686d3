// What each instruction reads and writes, and the liveness of a window.
#include "opt/effects.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/packed_name.h"

namespace kv::opt {
namespace {

// How an instruction class treats its operands (source first).
enum class Form : uint8_t {
  kMove,       // move src,dst: flags from the value, none into An
  kMoveQuick,  // moveq #n,Dn
  kArith,      // add, sub, addq, subq: dst read and written, N Z V C X
  kLogic,      // and, or, eor: dst read and written, N Z V C
  kCompare,    // cmp, cmpa: both read, N Z V C
  kTest,       // tst
  kClear,      // clr
  kNegate,     // neg: N Z V C X
  kNot,        // not
  kExtend,     // ext
  kMultiply,   // muls, mulu .w: dst word read, long written
  kDivide,     // divs, divu .w: dst long read and written (a trap on zero)
  kShift,      // lsl lsr asl asr: N Z V C X
  kRotate,     // rol ror: N Z V C
  kSwap,
  kExchange,
  kLoadAddress,
  kPushAddress,
  kSet,        // Scc
  kBranch,     // Bcc, bra
  kCall,       // jsr, bsr
};

struct FormRow {
  std::string_view mnemonic;
  Form form;
};

// A mnemonic without a row here, such as andi, stays unknown unless Find recognises it as a call,
// a branch or an Scc. Each name must be one PackedName can pack, since kSortedForms takes the
// result unchecked.
constexpr std::array<FormRow, 33> kForms = {{
    {"divs", Form::kDivide},      {"divu", Form::kDivide},
    {"move", Form::kMove},        {"movea", Form::kMove},     {"moveq", Form::kMoveQuick},
    {"add", Form::kArith},        {"adda", Form::kArith},     {"addq", Form::kArith},
    {"addi", Form::kArith},       {"sub", Form::kArith},      {"suba", Form::kArith},
    {"subq", Form::kArith},       {"subi", Form::kArith},     {"and", Form::kLogic},
    {"or", Form::kLogic},         {"eor", Form::kLogic},      {"cmp", Form::kCompare},
    {"cmpa", Form::kCompare},     {"tst", Form::kTest},       {"clr", Form::kClear},
    {"neg", Form::kNegate},       {"not", Form::kNot},        {"ext", Form::kExtend},
    {"muls", Form::kMultiply},    {"mulu", Form::kMultiply},  {"lsl", Form::kShift},
    {"lsr", Form::kShift},        {"asl", Form::kShift},      {"asr", Form::kShift},
    {"rol", Form::kRotate},       {"ror", Form::kRotate},     {"swap", Form::kSwap},
    {"lea", Form::kLoadAddress},
}};

// hs and lo are second spellings of cc and cs. t and f are absent because ConditionOf accepts them
// after s alone.
constexpr std::array<std::string_view, 16> kConditions = {
    "hi", "ls", "cc", "cs", "ne", "eq", "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le", "hs", "lo"};

// Pairs: each is the negation of the other.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kNegations = {{
    {"hi", "ls"}, {"cc", "cs"}, {"ne", "eq"}, {"vc", "vs"}, {"pl", "mi"},
    {"ge", "lt"}, {"gt", "le"}, {"hs", "lo"}, {"t", "f"},
}};

// Pairs: a cc b holds exactly when b (cc') a does.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSwaps = {{
    {"gt", "lt"}, {"ge", "le"}, {"hi", "cs"}, {"hi", "lo"}, {"cc", "ls"}, {"hs", "ls"},
}};

// Statement labels: the prefixes NewLabel gets from the statements' code
// ("while_" also covers "while_test_").
constexpr std::array<std::string_view, 15> kStatementLabels = {
    "if_",        "end_else_",   "while_",   "end_while_", "repeat_",  "for_continue_",
    "for_exit_",  "for_begin_",  "end_case_", "next_case_", "try_else_", "try_end_",
    "exit_",      "repeat_end_", "for_step_",
};

bool IsDataRegister(const Operand& op) { return op.kind == OperandKind::kDataRegister; }
bool IsAddressRegister(const Operand& op) { return op.kind == OperandKind::kAddressRegister; }

// The registers an operand's address is made of (base whole, index by its
// size); (An)+ and -(An) also write the base.
Live AddressUse(const Operand& op, Access& e) {
  if (!op.IsMemory()) return 0;
  Live use = 0;
  if (op.base != kNoRegister) use |= WholeRegister(op.base);
  if (op.index != kNoRegister) use |= RegisterPart(op.index, op.indexSize);
  if (op.kind == OperandKind::kPostIncrement || op.kind == OperandKind::kPreDecrement) {
    // The base changes as well as being read, so the instruction matters even when the value it
    // moves is dead. Read and Write may both come here for one operand, as in add.w d0,(a0)+; the
    // bits are ORed in, so the second call changes nothing.
    e.written |= WholeRegister(op.base);
    e.sideEffect = true;
  }
  return use;
}

// An operand read at a size.
void Read(const Operand& op, SizeLetter size, Access& e) {
  if (op.IsRegister()) {
    // An address register counts as wholly read at any size, which can only keep more alive. A
    // byte read of a data register counts as its low word, the smallest part a live set can name.
    e.use |= IsAddressRegister(op) ? WholeRegister(op.base) : RegisterPart(op.base, size);
    return;
  }
  e.use |= AddressUse(op, e);
}

// An operand written at a size (its address is read).
void Write(const Operand& op, SizeLetter size, Access& e) {
  if (!op.IsRegister()) {
    e.use |= AddressUse(op, e);
    return;
  }
  // The 68000 sign-extends a word written to an address register, so both halves are replaced just
  // as by a long.
  if (IsAddressRegister(op) || size == SizeLetter::kLong) {
    e.kill |= WholeRegister(op.base);
    e.written |= WholeRegister(op.base);
  } else {
    e.written |= LowWord(op.base);
    // A byte leaves bits 8 to 15 standing, so the low word is written but not killed: if d1 is
    // live after move.b d0,d1, it is live before it too.
    if (size == SizeLetter::kWord) e.kill |= LowWord(op.base);
  }
}

void Flags(Access& e, Live flags) {
  e.kill |= flags;
  e.written |= flags;
}

struct PackedForm {
  uint64_t mnemonic;  // PackedName
  Form form;
};

// The forms sorted by packed mnemonic, once, for a binary search.
constexpr auto kSortedForms = [] {
  // The sort order here must stay the one Find's lower_bound compares by, or the search misses
  // rows.
  std::array<PackedForm, kForms.size()> rows{};
  for (size_t i = 0; i < kForms.size(); ++i) rows[i] = {*PackedName(kForms[i].mnemonic), kForms[i].form};
  std::sort(rows.begin(), rows.end(),
            [](const PackedForm& a, const PackedForm& b) { return a.mnemonic < b.mnemonic; });
  return rows;
}();

// Looks in the table first, then tries calls, branches and Scc by spelling. The form is set only
// when the result is true, so a caller must not read it after false.
bool Find(std::string_view mnemonic, Form& form) {
  if (const std::optional<uint64_t> packed = PackedName(mnemonic)) {
    const auto row = std::lower_bound(kSortedForms.begin(), kSortedForms.end(), *packed,
                                      [](const PackedForm& r, uint64_t m) { return r.mnemonic < m; });
    if (row != kSortedForms.end() && row->mnemonic == *packed) {
      form = row->form;
      return true;
    }
  }
  if (mnemonic == "jsr" || mnemonic == "bsr") {
    form = Form::kCall;
    return true;
  }
  // bra carries no condition, so ConditionOf gives "" for it and it needs its own test; beq gets
  // here through eq.
  if (mnemonic == "bra" || !ConditionOf(mnemonic, 'b').empty()) {
    form = Form::kBranch;
    return true;
  }
  if (!ConditionOf(mnemonic, 's').empty()) {
    form = Form::kSet;
    return true;
  }
  return false;
}

// The classes with a source and a destination.
bool TwoOperands(Form form, const Line& line, Access& e) {
  const Operand& src = line.Op(0);
  const Operand& dst = line.Op(1);
  const SizeLetter size = line.size;
  switch (form) {
    case Form::kMove:
      Read(src, size, e);
      Write(dst, size, e);
      // The test goes by the operand, not the mnemonic: move.l d0,a1 leaves the flags alone
      // whether it is spelled move or movea.
      if (!IsAddressRegister(dst)) Flags(e, kConditionCodes);
      return true;
    case Form::kMoveQuick:
      if (!IsDataRegister(dst)) return false;
      // moveq carries no size but sign-extends its number to 32 bits, so the whole register is
      // replaced.
      Write(dst, SizeLetter::kLong, e);
      Flags(e, kConditionCodes);
      return true;
    case Form::kArith: case Form::kLogic:
      Read(src, size, e);
      // The destination is an input too. For add.w d0,d1 both kill and use hold the low word of
      // d1, and LiveAfter adds use after removing kill, so d1 stays live before the add.
      Read(dst, size, e);
      Write(dst, size, e);
      if (!IsAddressRegister(dst)) Flags(e, form == Form::kArith ? kFlags : kConditionCodes);
      return true;
    case Form::kCompare:
      Read(src, size, e);
      Read(dst, size, e);
      // Unlike the arithmetic forms, a compare sets the flags for an address register as well, so
      // there is no test of the destination.
      Flags(e, kConditionCodes);
      return true;
    case Form::kMultiply:
      if (!IsDataRegister(dst) || size != SizeLetter::kWord) return false;
      Read(src, size, e);
      // For muls.w d1,d0 the low words of d1 and d0 are read and both halves of d0 are killed; an
      // earlier value in the high word of d0 is therefore dead.
      Read(dst, size, e);
      Write(dst, SizeLetter::kLong, e);
      Flags(e, kConditionCodes);
      return true;
    case Form::kDivide:
      if (!IsDataRegister(dst) || size != SizeLetter::kWord) return false;
      Read(src, size, e);
      // The dividend takes all 32 bits, and the result fills them again with the quotient in the
      // low word and the remainder in the high word.
      Read(dst, SizeLetter::kLong, e);
      Write(dst, SizeLetter::kLong, e);
      Flags(e, kConditionCodes);
      return true;
    case Form::kShift: case Form::kRotate:
      if (!IsDataRegister(dst)) return false;
      // A count held in a register is taken modulo 64, so its low word is enough whatever the size
      // of the shift.
      Read(src, SizeLetter::kWord, e);
      Read(dst, size, e);
      Write(dst, size, e);
      Flags(e, form == Form::kShift ? kFlags : kConditionCodes);
      return true;
    case Form::kExchange:
      return false;
    case Form::kLoadAddress:
      if (!IsAddressRegister(dst)) return false;
      // lea computes an address without reading memory or touching flags, so only the registers of
      // the address are used. lea 4(a0),a0 still needs a0 before it.
      e.use |= AddressUse(src, e);
      Write(dst, SizeLetter::kLong, e);
      return true;
    default:
      return false;
  }
}

bool OneOperand(Form form, const Line& line, Access& e) {
  const Operand& op = line.Op(0);
  const SizeLetter size = line.size;
  switch (form) {
    case Form::kTest:
      Read(op, size, e);
      Flags(e, kConditionCodes);
      return true;
    case Form::kClear:
      Write(op, size, e);
      Flags(e, kConditionCodes);
      return true;
    case Form::kNegate: case Form::kNot:
      Read(op, size, e);
      Write(op, size, e);
      Flags(e, form == Form::kNegate ? kFlags : kConditionCodes);
      return true;
    case Form::kExtend:
      if (!IsDataRegister(op)) return false;
      // ext.w starts from the byte and ext.l from the word; the low word covers both.
      Read(op, SizeLetter::kWord, e);
      Write(op, size, e);
      Flags(e, kConditionCodes);
      return true;
    case Form::kSwap:
      if (!IsDataRegister(op)) return false;
      Read(op, SizeLetter::kLong, e);
      Write(op, SizeLetter::kLong, e);
      Flags(e, kConditionCodes);
      return true;
    case Form::kPushAddress:
      return false;
    case Form::kSet:
      // Scc reads the flags and leaves them as they were, so there is no Flags call and a later
      // branch can still use them.
      e.use |= kConditionCodes;
      Write(op, SizeLetter::kByte, e);
      return true;
    case Form::kBranch:
      // LiveAfter looks up the target by the operand's expression, so only a plain absolute
      // operand is accepted.
      if (op.kind != OperandKind::kAbsolute) return false;
      e.branch = true;
      e.conditional = line.mnemonic != "bra";
      if (e.conditional) e.use |= kConditionCodes;
      return true;
    case Form::kCall:
      e.call = true;
      // The called code may read any register, so each value set before the call has to stay live
      // up to it. The flags are taken as lost across the call.
      e.use |= kAllRegisters;
      Flags(e, kFlags);
      return true;
    default:
      return false;
  }
}

}  // namespace

Live RegisterPart(int reg, SizeLetter size) {
  if (reg == kNoRegister) return 0;
  return size == SizeLetter::kLong || reg >= kA0 ? WholeRegister(reg) : LowWord(reg);
}

// Bit r of the mask stands for register r, d0 to d7 and then a0 to a7. A mask of 0x0201 holds d0
// and a1 and gives 0x02010201, both words of each.
Live HeldRegisters(uint16_t held) {
  Live live = 0;
  for (int r = 0; r < 16; ++r)
    if (held & (1u << r)) live |= WholeRegister(r);
  return live;
}

// The rest of the name must match a condition exactly, so "bsr" and "sub" give "". "st" gives "t",
// while "bt" gives "".
std::string ConditionOf(std::string_view mnemonic, char prefix) {
  if (mnemonic.size() < 2 || mnemonic[0] != prefix) return "";
  std::string_view cc = mnemonic.substr(1);
  if (prefix == 's' && (cc == "t" || cc == "f")) return std::string(cc);
  for (std::string_view c : kConditions)
    if (c == cc) return std::string(cc);
  return "";
}

std::string Negated(std::string_view cc) {
  for (auto [a, b] : kNegations) {
    if (a == cc) return std::string(b);
    if (b == cc) return std::string(a);
  }
  return "";
}

// eq and ne do not depend on the order of the operands. Conditions such as mi or vs have no
// counterpart here and give "", which a caller must take as a refusal to swap. The first match
// wins: hi gives cs, and both cs and lo give hi.
std::string Swapped(std::string_view cc) {
  if (cc == "eq" || cc == "ne") return std::string(cc);
  for (auto [a, b] : kSwaps) {
    if (a == cc) return std::string(b);
    if (b == cc) return std::string(a);
  }
  return "";
}

namespace {

// The Access of an instruction, worked out from its fields.
Access Compute(const Line& line) {
  Access e;
  Form form;
  // An Access returned early has known unset, which RoleOf turns into a barrier and LiveAfter into
  // everything being live.
  if (!line.IsInstruction() || !Find(line.mnemonic, form)) return e;
  const size_t wanted = form == Form::kMove || form == Form::kMoveQuick || form == Form::kArith ||
                                form == Form::kLogic || form == Form::kCompare ||
                                form == Form::kMultiply || form == Form::kDivide ||
                                form == Form::kShift ||
                                form == Form::kRotate || form == Form::kExchange ||
                                form == Form::kLoadAddress
                            ? 2
                            : 1;
  if (line.operands.size() != wanted) return e;
  for (const Operand& op : line.operands)
    if (op.kind == OperandKind::kRegisterList || op.kind == OperandKind::kNone) return e;
  const bool sized = form != Form::kMoveQuick && form != Form::kLoadAddress && form != Form::kSwap &&
                     form != Form::kSet && form != Form::kBranch && form != Form::kCall;
  // No default size is assumed: a plain "move d0,d1" stays unknown, since the size decides which
  // halves are read and killed.
  if (sized && line.size == SizeLetter::kNone) return e;
  // The forms without a size of their own reject a written one, so swap.w is unknown; lea.l is the
  // one exception.
  if (!sized && line.size != SizeLetter::kNone &&
      !(form == Form::kLoadAddress && line.size == SizeLetter::kLong))
    return e;
  e.known = wanted == 2 ? TwoOperands(form, line, e) : OneOperand(form, line, e);
  // A refused form gives back a blank Access, so no partly filled masks can get out.
  if (!e.known) return Access{};
  return e;
}

}  // namespace

// The kept result depends on the mnemonic, size and operands. Code that changes one of them must
// reset access, as SetOperand does, or stale masks are returned. The reference points into the
// line and lasts no longer than it does.
const Access& AccessOf(const Line& line) {
  if (!line.access) line.access = Compute(line);
  return *line.access;
}

Effect EffectOf(const Line& line) {
  Effect e;
  // Only the Access part is copied over; target stays empty unless the line is a branch.
  static_cast<Access&>(e) = AccessOf(line);
  if (e.branch) e.target = line.Op(0).expr;
  return e;
}

// The prefix decides: "while_test_3" matches "while_" and keeps the fixed and held registers,
// while a label of any other name may be reached by code with unknown needs, so everything is live
// there.
Live LiveAtLabel(std::string_view label, uint16_t held) {
  for (std::string_view prefix : kStatementLabels)
    if (label.substr(0, prefix.size()) == prefix) return kFixedRegisters | HeldRegisters(held);
  return kEverything;
}

std::vector<Live> LiveAfter(const std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd) {
  std::vector<Live> after;
  LiveAfter(lines, atEnd, heldAtEnd, after);
  return after;
}

void LiveAfter(const std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd, std::vector<Live>& after) {
  after.assign(lines.size(), 0);
  Live live = atEnd;
  // Walks backwards, because what is live after a line depends on the lines that follow it. On
  // entry to each step, live describes the point just after line i.
  for (size_t i = lines.size(); i-- > 0;) {
    if (!lines[i].IsInstruction()) continue;
    const Access& e = AccessOf(lines[i]);
    if (!e.known) {
      after[i] = live;
      // An instruction that is not modelled may read anything, so all earlier results count as
      // needed.
      live = kEverything;
      continue;
    }
    if (e.branch) {
      // With 0x0003 held at the branch and 0x0006 at the end, the mask is 0x0002 and only d1 is
      // kept for the target.
      const Live target = LiveAtLabel(lines[i].Op(0).expr, lines[i].held & heldAtEnd);
      // An unconditional branch never falls through, so what the next lines need is dropped and
      // the target alone counts.
      live = e.conditional ? live | target : target;
    }
    after[i] = live;
    // Kill goes before use, so a register both read and written stays live. With d1 live after
    // add.w d0,d1 (0x00020002), the kill leaves 0x00020000 and the use makes it 0x00020003.
    live = (live & ~e.kill) | e.use;
  }
}

}  // namespace kv::opt
