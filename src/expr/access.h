// Variable access and addressing: designators to 68000 effective addresses,
// and the code that loads, prepares and stores values.
//
// A designator is a name (a variable, parameter, typed constant or function
// result of the LocalList or the GlobalList) with selectors: index lists
// «a[i,j]» (also «a[i][j]») and fields «r.f»; it may carry the prefix "@"
// (its address), the prefix "-" (its negated value) or the suffix "^" (the
// value it points to).  Globals lie at «v+name-_comment(a4)», locals and
// parameters at «v(a5)», a var parameter's variable at «v(aN)» after its
// address has been loaded into aN; a run-time element offset is computed
// into a data register dK and the address becomes «0(base,dK.w)».  A global
// datum over 32 KB (IsFarDatum) is reached through its long offset from a4
// in dK, «0(a4,dK.l)», whatever its selectors.
//
// Every register an address needs is held by the Address (its
// HeldRegisters) until the instruction that uses it has been written.
// Operands are loaded by their type: a narrower one widened (integer,
// shortint, longint, dword with their sign, char and byte with zeros), a
// wider one read at its low-order part (big-endian: the last bytes), never
// with a wider move.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/expression.h"

namespace kv {

struct ExprContext;
struct MemberEntry;
struct MemberList;

// Resolves a name with its field path in the list that starts at first.
MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberEntry* first);
// The same in a whole list, through the list's index of names.
MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberList& list);
// FindMember in the LocalList, then in the GlobalList.
MemberEntry* FindVariable(ExprContext& c, std::string_view text);

// What a designator (without prefixes) holds, found without writing code.
struct ValueType {
  MemberEntry* variable = nullptr;  // the entry its name found
  uint8_t code = 0;     // the type code of the value (an element's for an element)
  int bytes = 0;        // its storage bytes
  bool aggregate = false;  // a record, an array or a string as a whole
  bool zeroExtend = false;  // widened with zeros (char, byte), else with the sign
};
ValueType DesignatorType(ExprContext& c, std::string_view text);

// Whether a designator (a name with selectors, no prefixes) is a string:
// a string variable, a string field, an element of an array of strings.
// Writes nothing and reports nothing: a text that is no such designator
// (an unknown name, a character of a string) is none.
bool IsStringDesignator(ExprContext& c, std::string_view text);

// An effective address.
struct Address {
  enum class Form : uint8_t {
    kGlobal,    // offset + "+" + label + "-_comment(a4)"
    kBase,      // offset + "(" + base + ")": a5, or the register of a var
                // parameter or a pointer
    kIndexed,   // offset + "(" + base + "," + index + ".w)" (".l": longIndex)
    kAbsolute,  // label (+ offset): a library variable, a function result
    kText,      // the text as it stands: a register or "-(a6)"
  };
  Form form = Form::kText;
  std::string label;  // kGlobal, kAbsolute; kText: the whole text
  int64_t offset = 0;
  int base = kNoRegister;   // kBase, kIndexed: a4, a5, aN
  int index = kNoRegister;  // kIndexed
  bool bare = false;  // kBase with offset 0 written as "(aN)"
  bool longIndex = false;  // kIndexed: the whole index register (a far datum)
  HeldRegisters held;

  // The machine operand; extra bytes further on (the low-order part of a
  // wider variable).
  Operand At(int64_t extra = 0) const;
  std::string Text(int64_t extra = 0) const { return At(extra).Text(); }
};
// The memory Item of an address (extra bytes further on), holding the
// address's registers.
Item MemoryItem(Address a, int64_t extra = 0);
// The address of a designator (without prefixes); writes the code of its
// run-time parts.  Registers named in the text's index lists come from held.
Address DesignatorAddress(ExprContext& c, std::string_view text, HeldRegisters held);
// Into the address register reg: the top of the frame of the routine that
// encloses the current one levels deep (1: its parent), through the static
// links of the frames between.
void LoadStaticLink(ExprContext& c, int levels, const std::string& reg);

// The address in an address register (lea): in the register the address
// holds already (a var parameter's pointer, «lea 0(a0),a0»), else in a new
// one.  The lease holds the register.
RegisterPool::Lease AddressInto(ExprContext& c, Address a);

// The element offset of one index list of a designator (the designator's
// text before the list, and the list's items): the items are put into the
// array's index template, which is compiled as an integer expression
// (word size, operands checked as an integer target's, whatever the
// statement's target).
// The result's text is the list's placeholder, "=" + the offset's printed
// form (a constant when every item is one, else the register that holds
// it), and ",=" after it for a character of an element; its HeldRegisters
// hold the offset's Item under the placeholder, which DesignatorAddress
// takes.
ExprResult IndexOffset(ExprContext& c, std::string_view designator, std::string_view items,
                       HeldRegisters held);

// The error of an operand that its expression cannot take, naming the
// types: «Wrong datatypes: string := integer» (the target's type, then the
// value's, value naming the operand's type) in an assignment, «integer and
// string» where an expression of a type is compiled without a target
// (an index, an argument), the value's type alone where no type is
// expected; the plain text when neither is known.
[[noreturn]] void WrongDatatypes(ExprContext& c, std::string_view value);
std::string WrongDatatypesText(const ExprContext& c, std::string_view value);
// The word of a designator's type for these messages: its type code's, an
// array as a whole "array".
std::string_view ValueWord(const ValueType& vt);

// Whether a value of that type code may be loaded for the current target
// (ExprState::targetType; none: always).
bool TypesCompatible(const ExprContext& c, uint8_t sourceCode);

// What a source operand may be besides a register.
struct SourceForms {
  bool immediate = true;
  bool memory = true;
};

// The Item of an operand text of an integer expression, read once: a
// constant (its value), a register (owned when held holds it), else a
// variable, element, field or call of the source with its prefixes; it
// holds the leases held.
Item ItemOf(ExprContext& c, std::string_view text, HeldRegisters held);
// The Item of an operand text that is no constant: a register or a source
// text, with its prefixes.
Item NameItemOf(std::string_view text, HeldRegisters held);
// Whether an operand text is a register as it stands (no prefixes).
bool IsRegisterText(std::string_view text);
// The value of an operand in a data register of the expression's own, at
// the expression's size: constants, registers, designators with their
// prefixes, loaded by their type.  The text form takes the registers the
// text names (held) and serves real expressions too.
Item LoadOperand(ExprContext& c, std::string_view text, HeldRegisters held);
Item LoadOperand(ExprContext& c, Item item);
// The value of that type at the address in a data register of the
// expression's own, at the expression's size, loaded by its type (the
// designator's load of LoadOperand).  The address's registers are consumed.
Item LoadAt(ExprContext& c, Address a, const ValueType& vt);
// The operand as the source of an instruction: an immediate, a register or
// a memory operand of the expression's size where the forms allow, else
// loaded.
Item SourceOperand(ExprContext& c, std::string_view text, HeldRegisters held, SourceForms forms);
Item SourceOperand(ExprContext& c, Item item, SourceForms forms);
// The element offset of an array entry for the index items (in the order
// written), an integer expression whatever the statement around it
// (word size, operands checked as an integer target's): the items replace
// the "%v" of its index template in turn.  Error 21 when items and "%v"
// do not pair up.
ExprResult ElementIndex(ExprContext& c, const MemberEntry& array, const std::vector<std::string>& items,
                        HeldRegisters held);
// Stores the value of an expression into target (a designator, possibly
// with "^", or a register text such as "-(a6)") at the current size.
void StoreValue(ExprContext& c, ExprResult value, std::string_view target);
// Copies a record, an array or another aggregate designator into an
// aggregate target of the same type and size, byte by byte.
void StoreAggregate(ExprContext& c, std::string_view source, std::string_view target);

}  // namespace kv
