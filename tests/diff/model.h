// The host model of kv's integer expressions: what a statement
// «target := expression» stores, computed on the host.
//
// The model reads the expression text (Parse) into a tree and evaluates it
// (Evaluate) with the rules kv's expression compiler follows:
//   - every operation is done at the target's size S (8, 16 or 32 bits) in
//     two's complement and wraps; an index is an integer expression of
//     its own, computed at 16 bits;
//   - an operand of type T is loaded as stored when T is S bits wide,
//     widened by its type when narrower (char and byte with zeros, the
//     others with the sign), cut to its low S bits when wider;
//   - an operation whose two operands are constants (after folding their
//     own operands) is folded in 32 bits, except rol, ror and the
//     comparisons; a constant that enters a run-time operation contributes
//     its low S bits; a negated constant is a constant;
//   - division truncates, mod has the sign of the dividend, shifts are
//     logical, a count is taken modulo 64 (>= S gives 0 for shifts, modulo
//     S for rotations), comparisons are signed and give -1 or 0;
//   - precedence, tightest first: * / mod shr shl div rol ror >> <<, and,
//     or, xor, &&, ||, + -, comparisons; left associative; a unary minus
//     belongs to the operand or bracket right after it.
// Operands are looked up in an Environment by their canonical designator
// ("gi1", "ai1[3]", "mb1[1,0]", "rr1.fc1", "ar1[0].fl1"); an operand whose
// type the target does not allow is an error, as in kv (an operand of an
// index: one that an integer target does not allow).
//
// Invariants: values handed between the functions are signed S-bit numbers
// held in int64_t; a Cell holds the bit pattern of its storage width.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvdiff {

enum class IntType { Integer, Word, Byte, Char, Shortint, Longint, Dword };

struct TypeFacts {
  IntType type;
  const char* name;   // as declared, and as the exec: directives name it
  int code;           // kv's TypeCode
  int bits;           // storage width in bits (byte is a 16-bit word)
  bool zeroExtend;    // widened with zeros (char, byte), else with the sign
  bool showUnsigned;  // exec: directives read the type as unsigned
};

const std::vector<TypeFacts>& AllTypes();
const TypeFacts& Facts(IntType t);

// The type check of an operand load: the operand's code is the target's or
// one that the compatibility table allows for it (the target of an index's
// operands is integer).
bool Compatible(IntType operand, IntType target);

enum class Op {
  Mul, Slash, Mod, Shr, Shl, Div, Rol, Ror, ShrSign, ShlSign,
  And, Or, Xor, AndSign, OrSign, Add, Sub, Ge, Le, Ne, Eq, Gt, Lt
};

struct OpFacts {
  Op op;
  const char* text;  // as written, without blanks
  int level;         // 1 binds tightest, 8 loosest (comparisons)
  bool folds;        // two constant operands are folded in 32 bits
  bool word;         // a word operator, which needs a blank on each side
};

const std::vector<OpFacts>& AllOperators();
const OpFacts& Facts(Op op);
bool IsComparison(Op op);  // = <> < <= > >=: -1 when it holds, else 0
bool IsShift(Op op);     // shl shr << >> rol ror: the right operand is a count
bool IsDivision(Op op);  // / div mod: the right operand must not be zero

// v cut to its low `bits` bits, read as a signed number.
int64_t Wrap(int64_t v, int bits);
// An operand of type t holding `stored` (its storage bit pattern), loaded
// into an expression of `bits` bits.
int64_t Load(IntType t, uint32_t stored, int bits);
// a op b at `bits` bits; a division by zero gives 0 (callers refuse it).
int64_t Apply(Op op, int64_t a, int64_t b, int bits);
// The comparison op of two values without sign: -1 when it holds, else 0.
int64_t CompareUnsigned(Op op, uint64_t a, uint64_t b);

enum class Radix { Decimal, Hex, Binary };

struct Node;
using NodePtr = std::unique_ptr<Node>;

// One selector of a designator: an index list «[i,j]» or a field «.f».
struct Selector {
  std::string field;             // empty for an index list
  std::vector<NodePtr> indices;
};

struct Node {
  enum class Kind { Constant, Operand, Negate, Binary };
  Kind kind = Kind::Constant;
  int64_t value = 0;             // Constant: the value written, sign included
  Radix radix = Radix::Decimal;  // Constant: how it is written
  std::string name;              // Operand: the variable's name
  std::vector<Selector> selectors;
  Op op = Op::Add;               // Binary
  NodePtr left, right;           // Binary; Negate has left only
  bool bracketed = false;        // written inside brackets it does not need
};

NodePtr MakeConstant(int64_t value, Radix radix = Radix::Decimal);
NodePtr MakeOperand(const std::string& name);
NodePtr MakeNegate(NodePtr operand);
NodePtr MakeBinary(Op op, NodePtr left, NodePtr right);
NodePtr Clone(const Node& n);
// Equal as trees; the brackets and blanks of the text do not count.
bool SameTree(const Node& a, const Node& b);
// The expression with the brackets its tree needs and no blanks but those
// of word operators: for messages.
std::string Canonical(const Node& n);

// A storage cell of an operand: a variable, typed constant, parameter,
// local, array element or record field.
struct Cell {
  IntType type;
  uint32_t stored;  // bit pattern, storage width
  std::string note; // what it is, for the manifest ("var parameter -> gi2")
};

// Canonical designator -> cell.
using Environment = std::map<std::string, Cell>;

// An operand the evaluation read: as written, the cell it named.
struct Use {
  std::string written;
  std::string key;
  Cell cell;
};

struct Evaluation {
  bool ok = false;
  int64_t value = 0;       // the S-bit result, signed
  std::string error;       // the first reason it has no value
  std::vector<Use> uses;   // in the order read, each designator once
};

// Strict evaluation also refuses what the generator promises never to
// write: shift and rotation counts outside 0..S-1.  Division by zero, an
// unknown designator and a type the target does not allow are errors in
// either mode.
Evaluation Evaluate(const Node& tree, IntType target, const Environment& env,
                    bool strict = false);
Evaluation EvaluateText(const std::string& text, IntType target, const Environment& env,
                        bool strict = false);

// The constant value of a tree when it folds, else none.
std::optional<int64_t> FoldedValue(const Node& tree);
// Whether kv takes the constants of a statement «target := tree»: every
// fold of two constants (their 32-bit words, read as signed) has a result
// that 32 bits hold, signed or unsigned, and a tree that is a constant as
// a whole has an exact value (computed without wrapping, as kv's constant
// folder does) in the plain range of the target's type; otherwise kv
// stops with "Constant out of range".  (A bit pattern may fill a signed
// type's width in kv; here it counts as out of range, which only keeps such
// statements out.)
bool ConstantsInRange(const Node& tree, IntType target);

// Reads an expression; null with `error` set when the text is no
// expression of this grammar.
NodePtr Parse(const std::string& text, std::string& error);

// A target's S-bit value as an exec: directive writes it for its type:
// unsigned for byte, word, char and dword, signed for the others.
std::string Show(int64_t value, IntType type);

}  // namespace kvdiff
