// The operator table, the sizes and immediates of operations, and the code
// of one integer operation (see operators.h).
//
// Code of one operation at size S, D the destination (a data register the
// expression owns, holding the left operand, or the right one when the
// operator is order-free and that saves a load), Src the source:
//
//   + - and or        add.S Src,D (sub, and, or); Src an immediate, a register
//                     or a memory operand of size S
//   xor               eor.S Src,D; Src an immediate or a register
//   *                 muls.w Src,D (the low S bits of the product are right at
//                     byte size too); long: the run-time routine pascal_mul
//   / div             ext.l D, divs.w Src,D after a test of the divisor (a
//                     zero divisor raises exception 1 through pascal_div,
//                     never the 68000's own trap); byte: both operands
//                     sign-extended to words first; long: pascal_div
//   mod               pascal_mod on both operands sign-extended to longs, the
//                     result's low S bits taken
//   shl shr << >>     lsl.S / lsr.S #n,D for a count 1..8, else the count in
//   rol ror           a register (rol.S, ror.S alike)
//   comparisons       cmp.S Src,D; sCC D; ext.w D (ext.l D) so that the whole
//                     value is -1 or 0
//   a boolean and a   neg.S of the comparison first, so that both are 1 or
//   comparison        0 (and, or, xor, comparisons; ordinal_builtins.h)
//
// A left operand that is a constant and an operator that is not
// order-free: the constant is loaded into D first («5-x», «1 shl n»).
#include "expr/operators.h"

#include "expr/access.h"
#include "expr/expr_context.h"
#include "expr/expr_text.h"
#include "expr/ordinal_builtins.h"
#include "text/text.h"

namespace kv {

using K = OperatorKind;
using namespace expr_text;

const std::array<OperatorRow, kOperatorRows> kOperatorTable = {{
    {"*", "ffpmul2", "muls", "mulu", "", "", "d6", "d7", 1, K::kMultiply, true, true},
    {"/", "ffpdiv", "divs", "divu", "", "", "d6", "d7", 1, K::kDivide, false, true},
    {" mod ", "", "", "", "", "", "", "", 1, K::kMod, false, true},
    {" shr ", "", "lsr", "", "", "", "", "", 1, K::kShiftRight, false, true},
    {" shl ", "", "lsl", "", "", "", "", "", 1, K::kShiftLeft, false, true},
    {" div ", "", "divs", "divu", "", "", "", "", 1, K::kDivide, false, true},
    {" rol ", "", "rol", "", "", "", "", "", 1, K::kRotateLeft, false, false},
    {" ror ", "", "ror", "", "", "", "", "", 1, K::kRotateRight, false, false},
    {">>", "", "lsr", "", "", "", "", "", 1, K::kShiftRight, false, true},
    {"<<", "", "lsl", "", "", "", "", "", 1, K::kShiftLeft, false, true},
    {" and ", "", "and", "", "", "", "", "", 2, K::kAnd, true, true},
    {" or ", "", "or", "", "", "", "", "", 3, K::kOr, true, true},
    {" xor ", "", "eor", "", "", "", "", "", 4, K::kXor, true, true},
    {"&&", "", "and", "", "", "", "", "", 5, K::kAnd, true, true},
    {"||", "", "or", "", "", "", "", "", 6, K::kOr, true, true},
    {"+", "ffpadd", "add", "", "", "", "d6", "d7", 7, K::kAdd, true, true},
    {"-", "ffpsub", "sub", "", "", "", "d6", "d7", 7, K::kSubtract, false, true},
    {">=", "ffpcmp", "cmp", "", "bge", "bcc", "d6", "d7", 8, K::kCompare, false, false},
    {"<=", "ffpcmp", "cmp", "", "ble", "bls", "d6", "d7", 8, K::kCompare, false, false},
    {"<>", "ffpcmp", "cmp", "", "bne", "bne", "d6", "d7", 8, K::kCompare, true, false},
    {"=", "ffpcmp", "cmp", "", "beq", "beq", "d6", "d7", 8, K::kCompare, true, false},
    {">", "ffpcmp", "cmp", "", "bgt", "bhi", "d6", "d7", 8, K::kCompare, false, false},
    {"<", "ffpcmp", "cmp", "", "blt", "bcs", "d6", "d7", 8, K::kCompare, false, false},
}};

namespace {

class OperationCode {
 public:
  explicit OperationCode(ExprContext& c) : c_(c) {}

  // The instructions of one operation on D, the loaded operand.
  void Operation(const OperatorRow& row, Item& d, Item src, bool unsignedCompare) {
    const SizeLetter s = c_.expr.sizeLetter;
    switch (row.kind) {
      case K::kAdd:
      case K::kSubtract:
      case K::kAnd:
      case K::kOr: Apply(Sized(row.signedInstruction, s), SourceOperand(c_, std::move(src), {true, true}), d); break;
      case K::kXor: Apply(Sized(row.signedInstruction, s), SourceOperand(c_, std::move(src), {true, false}), d); break;
      case K::kMultiply:
        if (s == SizeLetter::kLong) LongRoutine("pascal_mul", d, std::move(src));
        else Apply("muls.w", SourceOperand(c_, std::move(src), {true, s == SizeLetter::kWord}), d);
        break;
      case K::kDivide: Divide(d, std::move(src)); break;
      case K::kMod: Mod(d, std::move(src)); break;
      case K::kShiftLeft:
      case K::kShiftRight:
      case K::kRotateLeft:
      case K::kRotateRight: Shift(d, std::move(src), row); break;
      case K::kCompare:
        Apply(Sized("cmp", s), SourceOperand(c_, std::move(src), {true, true}), d);
        Emit("s" + std::string((unsignedCompare ? row.unsignedBranch : row.signedBranch).substr(1)),
             d.Text());
        if (s != SizeLetter::kByte) Emit("ext.w", d.Text());
        if (s == SizeLetter::kLong) Emit("ext.l", d.Text());
        break;
    }
  }

  // «mnemonic src,d»: the source's registers are free once it is written.
  void Apply(const std::string& mnemonic, const Item& src, const Item& d) {
    Emit(mnemonic, src.Text() + "," + d.Text());
  }

  // Long *, /, div and mod: the right operand pushed first, then the left
  // one; the routine leaves the long result in __pascal_function_result.
  void LongRoutine(std::string_view routine, Item& d, Item source) {
    Item src = SourceOperand(c_, std::move(source), {true, true});
    Emit("move.l", src.Text() + ",-(a6)");
    src.held.Release();
    Emit("move.l", d.Text() + ",-(a6)");
    EmitLibraryCall(c_, "deridu", routine);
    Emit("move.l", std::string(kResultLabel) + "," + d.Text());
  }

  // A zero divisor ends the program with exception 1, as the run-time
  // routines end it: pascal_div is called with one.
  void RaiseDivisionByZero() {
    Emit("clr.l", "-(a6)");
    Emit("clr.l", "-(a6)");
    EmitLibraryCall(c_, "deridu", "pascal_div");
  }

  // The divisor of a word or byte division in a register of its own,
  // sign-extended to a word, or an immediate.
  Item Divisor(Item src) {
    const SizeLetter s = c_.expr.sizeLetter;
    if (s == SizeLetter::kWord || src.mode == Item::Mode::kImmediate)
      return SourceOperand(c_, std::move(src), {true, true});
    Item r = LoadOperand(c_, std::move(src));
    Emit("ext.w", r.Text());
    return r;
  }

  void Divide(Item& d, Item source) {
    const SizeLetter s = c_.expr.sizeLetter;
    ZeroDivisor(source);
    if (s == SizeLetter::kLong) return LongRoutine("pascal_div", d, std::move(source));
    const Item src = Divisor(std::move(source));
    if (src.mode == Item::Mode::kImmediate && src.value && *src.value == 0) {
      RaiseDivisionByZero();
      return;
    }
    if (src.mode != Item::Mode::kImmediate) {
      const std::string ok = NewLabel(c_, "divisor");
      Emit("tst.w", src.Text());
      Emit("bne.s", ok);
      RaiseDivisionByZero();
      EmitLabel(c_, ok);
    }
    if (s == SizeLetter::kByte) Emit("ext.w", d.Text());
    Emit("ext.l", d.Text());
    Emit("divs.w", src.Text() + "," + d.Text());
  }

  // A divisor written as 0 is known at compile time.  (One that is 0 only
  // in its low S bits, «x div 65536» at word size, is found at run time.)
  void ZeroDivisor(const Item& src) {
    if (src.mode == Item::Mode::kImmediate && src.constant == 0) ErrorByText(c_, kDivisionByZero);
  }

  // Both operands as longs with their sign, the divisor pushed first.
  void Mod(Item& d, Item source) {
    const SizeLetter s = c_.expr.sizeLetter;
    ZeroDivisor(source);
    if (s == SizeLetter::kLong) return LongRoutine("pascal_mod", d, std::move(source));
    auto extend = [&](const std::string& reg) {
      if (s == SizeLetter::kByte) Emit("ext.w", reg);
      Emit("ext.l", reg);
    };
    if (source.mode == Item::Mode::kImmediate) {
      Emit("move.l", SourceOperand(c_, std::move(source), {true, false}).Text() + ",-(a6)");
    } else {
      const Item r = LoadOperand(c_, std::move(source));
      extend(r.Text());
      Emit("move.l", r.Text() + ",-(a6)");
    }
    extend(d.Text());
    Emit("move.l", d.Text() + ",-(a6)");
    EmitLibraryCall(c_, "deridu", "pascal_mod");
    Emit(Sized("move", s),
         std::string(kResultLabel) + "+" + NumberText(4 - SizeBits(s) / 8) + "," + d.Text());
  }

  // A count of 1..8 is an immediate; any other goes through a register,
  // where the 68000 takes it modulo 64.
  void Shift(Item& d, Item source, const OperatorRow& row) {
    const SizeLetter s = c_.expr.sizeLetter;
    const std::string mnemonic = Sized(row.signedInstruction, s);
    if (source.mode == Item::Mode::kImmediate) {
      const int64_t count = WrapToSize(source.constant, s) & 63;
      if (count == 0) return;
      if (count <= 8) {
        Emit(mnemonic, Immediate(count) + "," + d.Text());
        return;
      }
      RegisterPool::Lease t = AllocDataRegister(c_);
      Emit("moveq", Immediate(count) + "," + t.Name());
      Emit(mnemonic, t.Name() + "," + d.Text());
      return;
    }
    Apply(mnemonic, SourceOperand(c_, std::move(source), {false, false}), d);
  }

 private:
  void Emit(std::string_view mnemonic, std::string_view operands) {
    EmitInstruction(c_, mnemonic, operands);
  }

  ExprContext& c_;
};

}  // namespace

void EmitOperation(ExprContext& c, const OperatorRow& row, Item& d, Item src, bool unsignedCompare) {
  OperationCode(c).Operation(row, d, std::move(src), unsignedCompare);
}

std::string Sized(std::string_view mnemonic, SizeLetter size) {
  return std::string(mnemonic) + "." + SizeText(size);
}

std::string Immediate(int64_t v) { return "#" + NumberText(v); }

std::string ImmediateOf(std::string_view operand, int64_t v) {
  std::string_view t = operand;
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  t = LiteralSpelling(t);
  if (t.size() < 2 || (t.front() != '$' && t.front() != '%')) return Immediate(v);
  const uint64_t base = t.front() == '$' ? 16 : 2;
  uint64_t exact = 0;
  for (char ch : t.substr(1)) {
    const char lower = LowerCase(ch);
    const int digit = IsDigit(lower) ? lower - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    if (digit < 0 || uint64_t(digit) >= base || exact > (uint64_t(1) << 40)) return Immediate(v);
    exact = exact * base + uint64_t(digit);
  }
  // A zero stays #0, the form the optimizer's patterns read (clr, tst).
  if (v <= 0 || exact != uint64_t(v)) return Immediate(v);
  return "#" + std::string(t);
}

int SizeBits(SizeLetter size) {
  switch (size) {
    case SizeLetter::kByte: return 8;
    case SizeLetter::kWord: return 16;
    case SizeLetter::kLong: return 32;
    default: return 0;
  }
}

int64_t WrapToSize(int64_t v, SizeLetter size) {
  const int bits = SizeBits(size);
  if (bits == 0 || bits >= 64) return v;
  const uint64_t mask = (uint64_t{1} << bits) - 1, u = uint64_t(v) & mask;
  return (u >> (bits - 1)) & 1 ? int64_t(u) - int64_t(mask) - 1 : int64_t(u);
}

}  // namespace kv
