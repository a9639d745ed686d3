// String expressions (see strings.h): the literal variables, copies,
// concatenation, comparison and string arguments.
//
// A string expression is first folded into its pieces (string_pieces.cpp:
// FoldStringConstant's rules, the run-time pieces kept with their blanks):
// literals, characters written as "#" and a number and untyped constants
// join into one literal, so «'Hello' + #13 + name» is the two pieces
// «'Hello<CR>'» and «name».  One piece is a copy, several a concatenation.
//
//   s := t;                  ; Stringcopy             (a comment box)
//                              lea 0+s-_comment(a4),a0
//                              lea 0+t-_comment(a4),a1  (a function result:
//                                          move.l __pascal_function_result,a1)
//                              moveq #28,d0           (size - 2; move.w
//                            string_move_XXXX:         beyond 127)
//                              move.b (a1)+,(a0)+
//                              dbeq d0,string_move_XXXX
//                              clr.b (a0)
//   s := a + b;              ; Stringoperations
//                              move.l #$ffffffff,-(a6)  (end marker)
//                              lea 0+b-_comment(a4),a0  (pieces, last first)
//                              move.l a0,-(a6)
//                              lea 0+a-_comment(a4),a0
//                              move.l a0,-(a6)
//                              move.w #30+0*$100,-(a6)  (size, side 0)
//                              lea 0+s-_comment(a4),a0  (destination)
//                              move.l a0,-(a6)
//                              jsr deridu::strcat
//   s = t (a comparison)     each side's address (a concatenated side:
//                            strcat with the marker $fffffffe, the side
//                            number in the length word's high byte and an
//                            unused destination, its address the marker
//                            #$ffffffff-SIDE), pushed left then right:
//                            ; Calling of the compareroutine
//                              lea 0+s-_comment(a4),a0
//                              move.l a0,-(a6)
//                              lea 0+t-_comment(a4),a0
//                              move.l a0,-(a6)
//                              jsr deridu::strcmp
//                            ; Comparing
//                              tst.w d0
//                              seq d0
//                              ext.w d0
//
// A push onto the Pascal stack (a string value argument) reserves its slot
// first (lea -N(a6),a6; move.l a6,a0) and copies into it, or has strcat
// push the text (destination $fffffffe).  A copy from a string function's
// result reads the pointer in __pascal_function_result; inside an
// expression whose enclosing expression still holds results on the
// function-result stack, the copied result is released at once
// (MergeLast), so that strcat and strcmp, which take the k-th newest
// unused result for the k-th result operand, find the enclosing ones.
#include "expr/strings.h"

#include <vector>

#include "expr/access.h"
#include "expr/call.h"
#include "expr/expr_context.h"
#include "expr/string_builtins.h"
#include "expr/string_pieces.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr std::string_view kUnknownStringVariable = "Unknown stringvariable";
constexpr std::string_view kWrongDatatype = "Wrong datatype";
constexpr int kMoveqLimit = 127;

// The characters of a string constant's datum «dc.b "abc",0»; false for
// any other datum.
bool DatumCharacters(const MemberEntry& e, std::string& characters) {
  if (!StartsWith(e.data, "dc.b \"")) return false;
  const size_t close = e.data.rfind('"');
  if (close < 6) return false;
  characters = e.data.substr(6, close - 6);
  return true;
}

// The first string constant of the list whose value is those characters.
const MemberEntry* FindStringConstant(MemberList& list, const std::string& characters) {
  std::string value;
  for (const MemberEntry* e = list.head.get(); e && !e->name.empty(); e = e->next.get())
    if (e->typeCode == kString && e->isConstant == 1 && DatumCharacters(*e, value) && value == characters)
      return e;
  return nullptr;
}

std::string NewLiteralName(ExprContext& c) {
  std::string name = (c.out.compilingUnit ? c.out.moduleName : std::string()) + "_apv_" +
                     NumberText(c.strings.literalCounter);
  ++c.strings.literalCounter;
  return name;
}

void Declare(ExprContext& c, const std::string& declaration, bool isConstant) {
  c.hooks.declareString(c, declaration, isConstant);
}

// The literal variable of a literal: a string constant that holds its
// characters already (the routine's, then the module's), else a new one.
std::string LiteralVariable(ExprContext& c, const std::string& literal) {
  std::string characters;
  if (!DecodeLiteral(literal, characters)) ErrorByNumber(c, ErrorNumber::kWrongStringDefinition);
  if (const MemberEntry* e = FindStringConstant(c.sym.locals, characters)) return e->name.str();
  if (const MemberEntry* e = FindStringConstant(c.sym.globals, characters)) return e->name.str();
  const std::string name = NewLiteralName(c);
  Declare(c, name + " : string = " + LiteralOf(characters) + ";", true);
  return name;
}

bool IsResult(std::string_view name) { return name == kResultLabel; }

// The address of a string operand's characters in an address register: a
// designator's by lea, a function result's from its pointer.
RegisterPool::Lease SourceInto(ExprContext& c, const std::string& name) {
  if (IsResult(name)) {
    RegisterPool::Lease r = AllocAddressRegister(c);
    EmitInstruction(c, "move.l", std::string(kResultLabel) + "," + r.Name());
    return r;
  }
  return AddressInto(c, DesignatorAddress(c, name, {}));
}

// Pushes an operand's address for strcat or strcmp (a function result: the
// address of __pascal_function_result, by which they find it).
void PushAddress(ExprContext& c, const std::string& name) {
  RegisterPool::Lease r;
  if (IsResult(name)) {
    r = AllocAddressRegister(c);
    EmitInstruction(c, "lea", std::string(kResultLabel) + "," + r.Name());
  } else {
    r = AddressInto(c, DesignatorAddress(c, name, {}));
  }
  EmitInstruction(c, "move.l", r.Name() + "," + std::string(kPascalStack));
}

// Where a string goes: a variable, a slot pushed onto the Pascal stack, or
// the machine stack (which takes the source's address).
struct StringTarget {
  enum class Kind : uint8_t { kVariable, kPush, kMachinePush } kind = Kind::kVariable;
  std::string designator;
  int bytes = 0;  // the storage: at most bytes - 1 characters
};

// The byte loop of a copy into the storage at `destination`: at most
// bytes - 1 characters, up to and with the source's terminator, then a
// terminator in any case.
void CopyLoop(ExprContext& c, RegisterPool::Lease& destination, RegisterPool::Lease& source, int bytes) {
  const std::string d = destination.Name(), s = source.Name();
  if (bytes >= 2) {
    RegisterPool::Lease counter = AllocDataRegister(c);
    const int count = bytes - 2;
    EmitInstruction(c, count <= kMoveqLimit ? "moveq" : "move.w", Immediate(count) + "," + counter.Name());
    const std::string loop = NewLabel(c, "string_move");
    EmitLabel(c, loop);
    EmitInstruction(c, "move.b", "(" + s + ")+,(" + d + ")+");
    EmitInstruction(c, "dbeq", counter.Name() + "," + loop);
  }
  EmitInstruction(c, "clr.b", "(" + d + ")");
}

// A copy of one operand (its name from StringOperand) into the target.
void CopyString(ExprContext& c, const StringTarget& target, const std::string& name) {
  WriteCommentBox(c, "Stringcopy");
  if (target.kind == StringTarget::Kind::kMachinePush) {
    if (IsResult(name)) {
      EmitInstruction(c, "move.l", std::string(kResultLabel) + ",-(a7)");
    } else {
      Address a = DesignatorAddress(c, name, {});
      EmitInstruction(c, "pea", a.Text());
    }
    return;
  }
  RegisterPool::Lease destination;
  if (target.kind == StringTarget::Kind::kPush) {
    EmitInstruction(c, "lea", NumberText(-target.bytes) + "(a6),a6");
    destination = AllocAddressRegister(c);
    EmitInstruction(c, "move.l", "a6," + destination.Name());
  } else {
    destination = AddressInto(c, DesignatorAddress(c, target.designator, {}));
  }
  RegisterPool::Lease source = SourceInto(c, name);
  CopyLoop(c, destination, source, target.bytes);
}

// The pieces of a concatenation onto the Pascal stack, the end marker
// first and the pieces from the last to the first, then the length word:
// the maximum size (none for a comparison side) plus the side number in
// its high byte.
void PushPieces(ExprContext& c, const std::vector<std::string>& pieces, const std::string& length, int side,
                bool comparison) {
  WriteCommentBox(c, "Stringoperations");
  EmitInstruction(c, "move.l", std::string(comparison ? "#$fffffffe" : "#$ffffffff") + ",-(a6)");
  for (size_t i = pieces.size(); i-- > 0;) PushAddress(c, StringOperand(c, pieces[i]));
  EmitInstruction(c, "move.w", "#" + length + "+" + NumberText(side) + "*$100,-(a6)");
}

void Concatenate(ExprContext& c, const StringTarget& target, const std::vector<std::string>& pieces) {
  PushPieces(c, pieces, NumberText(target.bytes), 0, false);
  if (target.kind == StringTarget::Kind::kVariable) {
    RegisterPool::Lease d = AddressInto(c, DesignatorAddress(c, target.designator, {}));
    EmitInstruction(c, "move.l", d.Name() + ",-(a6)");
  } else {
    // A push: strcat leaves the text in a slot of `bytes` bytes on the
    // Pascal stack.  The machine stack takes no text: it is an address.
    if (target.kind == StringTarget::Kind::kMachinePush) ErrorByText(c, kWrongDatatype);
    EmitInstruction(c, "move.l", "#$fffffffe,-(a6)");
  }
  EmitLibraryCall(c, "deridu", "strcat");
}

// Compiles a string expression into the target: a copy or a
// concatenation.  A function result copied inside an expression whose
// enclosing one holds results (its scope's level, outer) is released at
// once (see the top).
void Transfer(ExprContext& c, const StringTarget& target, std::string_view expression,
              const ExpressionScope& outer) {
  const std::vector<std::string> pieces = StringPieces(c, expression);
  if (pieces.size() > 1) {
    Concatenate(c, target, pieces);
    return;
  }
  const std::string name = StringOperand(c, pieces.front());
  CopyString(c, target, name);
  if (IsResult(name) && outer.OuterLevel() > 0 && c.expr.functionResultLevel > outer.OuterLevel()) {
    EmitLibraryCall(c, "deridu", "MergeLast");
    LowerResultLevel(c);
  }
}

// One side of a comparison: its operand's name, or for a concatenation the
// marker that strcmp takes for the side's text.
std::string ComparisonSide(ExprContext& c, std::string_view text, int side) {
  const std::vector<std::string> pieces = StringPieces(c, text);
  if (pieces.size() == 1) return StringOperand(c, pieces.front());
  PushPieces(c, pieces, "", side, true);
  EmitInstruction(c, "lea", "-4(a6),a6");
  EmitLibraryCall(c, "deridu", "strcat");
  return "#$ffffffff-" + NumberText(side);
}

bool IsComparisonChar(char ch) { return ch == '<' || ch == '=' || ch == '>'; }

// The first comparison character outside quotes and brackets (npos: none).
size_t ComparisonAt(std::string_view t) {
  for (TextScan scan(t); scan.Next();)
    if (!scan.Quoted() && scan.Depth() == 0 && IsComparisonChar(scan.Char())) return scan.Index();
  return std::string_view::npos;
}

// Whether one operand of an expression is a string.
bool IsStringOperand(ExprContext& c, const std::string& operand) {
  if (operand.empty()) return false;
  if (IsQuoted(operand)) return !ConstantValue(c, operand);
  if (IsResult(operand)) return true;
  if (PosOutsideQuotes("(", operand) > 0)
    return IsFunctionCallOf(c, operand, kString) || IsStringBuiltinCall(c, operand, kString);
  return IsStringDesignator(c, operand);
}

}  // namespace

std::string StringOperand(ExprContext& c, std::string_view operand) {
  const std::string t = Unbracketed(operand);
  if (IsResult(t)) return t;
  if (IsQuoted(t)) return LiteralVariable(c, t);
  if (IsStringDesignator(c, t)) return t;
  if (IsStringBuiltinCall(c, t, kString)) {
    CompileStringResultBuiltin(c, t);
    return std::string(kResultLabel);
  }
  if (IsCharacterOperand(c, t)) {
    CompileCharacterAsString(c, t);
    return std::string(kResultLabel);
  }
  if (PosOutsideQuotes("(", t) > 0) {
    CompileStringFunctionCall(c, t);
    return std::string(kResultLabel);
  }
  ErrorByText(c, kNoString);
}

namespace {

// A concatenation: built in a slot on the Pascal stack, made a function
// result (the level one higher).
void ConcatenationResult(ExprContext& c, const std::vector<std::string>& pieces) {
  constexpr int kSlotBytes = 256;
  StringTarget slot;
  slot.kind = StringTarget::Kind::kPush;
  slot.bytes = kSlotBytes;
  Concatenate(c, slot, pieces);
  EmitInstruction(c, "move.l", "a6," + std::string(kPascalStack));
  EmitLibraryCall(c, "deridu", "strresult");
  EmitInstruction(c, "lea", NumberText(kSlotBytes) + "(a6),a6");
  RaiseResultLevel(c);
}

}  // namespace

void PushStringOperand(ExprContext& c, std::string_view expression) {
  const std::vector<std::string> pieces = StringPieces(c, expression);
  if (pieces.size() == 1) {
    PushAddress(c, StringOperand(c, pieces.front()));
    return;
  }
  ConcatenationResult(c, pieces);
  PushAddress(c, std::string(kResultLabel));
}

// s := expression;   s:LENGTH := expression;   -(a6):s := expression;
void CompileStringStatement(ExprContext& c, std::string_view statement, bool) {
  std::string t = Trim(statement);
  if (!t.empty() && t.back() == ';') t = TrimRight(t.substr(0, t.size() - 1));
  const int assign = PosOutsideQuotes(":=", t);
  if (assign == 0) {
    CompileStringComparison(c, NormaliseBlanks(SubstituteConstants(c, t)), {}).held.Release();
    return;
  }
  const ExpressionScope scope(c, {}, ExpressionScope::kKeepAll);
  std::string target = Trim(Copy(t, 1, assign - 1));
  const std::string expression = Trim(CopyFrom(t, assign + 2));
  int explicitLength = 0;
  if (const int colon = PosOutsideQuotes(":", target); colon > 0) {
    const std::string suffix = Trim(CopyFrom(target, colon + 1));
    target = Trim(Copy(target, 1, colon - 1));
    if (suffix != "s") {
      int64_t n = 0;
      if (!FoldToInteger(c, suffix, n) || n < 1 || n > 0xFFFF) ErrorByText(c, kWrongDatatype);
      explicitLength = int(n);
    }
  }
  StringTarget to;
  if (target == kPascalStack) {
    to.kind = StringTarget::Kind::kPush;
    to.bytes = explicitLength > 0 ? explicitLength : c.pre.defaultStringSize;
  } else if (!target.empty() && target.front() == '-') {
    to.kind = StringTarget::Kind::kMachinePush;
  } else {
    const std::string base = UpperCase(Trim(target.substr(0, target.find_first_of(".["))));
    MemberEntry* e = FindLocal(c, base);
    if (!e) e = FindByName(c.sym.globals, base);
    if (!e || IsRegister(c, target))
      ErrorByText(c, Naming(kUnknownStringVariable, Trim(target)), Trim(target));
    if (!IsStringDesignator(c, target)) ErrorByText(c, kWrongDatatype);
    if (e->isConstant == 1) ErrorByNumber(c, ErrorNumber::kLeftSideIsConstant);
    to.designator = target;
    const int size = DesignatorType(c, target).bytes;
    to.bytes = explicitLength > 0 && explicitLength < size ? explicitLength : size;
  }
  Transfer(c, to, expression, scope);
  scope.MergeLevel();
}

bool IsStringComparison(ExprContext& c, std::string_view text) {
  if (ComparisonAt(text) == std::string_view::npos) return false;
  // The operands outside brackets: the runs between operator characters,
  // blanks and commas.
  std::string operand;
  auto isString = [&] {
    const bool s = IsStringOperand(c, operand);
    operand.clear();
    return s;
  };
  for (TextScan scan(text); scan.Next();) {
    const char ch = scan.Char();
    const bool separator = !scan.Quoted() && scan.Depth() == 0 && scan.Effect() == TextScan::Bracket::kNone &&
                           (ch == '+' || ch == '-' || ch == '*' || ch == '/' || IsComparisonChar(ch) ||
                            ch == '&' || ch == '|' || ch == ' ' || ch == ',');
    if (!separator) {
      operand += ch;
      continue;
    }
    if (isString()) return true;
  }
  return isString();
}

ExprResult CompileStringComparison(ExprContext& c, std::string_view text, HeldRegisters held) {
  held.Release();
  std::string t = Trim(text);
  if (!t.empty() && t.back() == ';') t = TrimRight(t.substr(0, t.size() - 1));
  const size_t at = ComparisonAt(t);
  if (at == std::string_view::npos) ErrorByText(c, kMissingOperand);
  size_t after = at + 1;
  if (after < t.size() && IsComparisonChar(t[after])) ++after;
  const std::string op = t.substr(at, after - at);
  const std::string leftText = Trim(t.substr(0, at)), rightText = Trim(t.substr(after));
  if (leftText.empty() || rightText.empty()) ErrorByText(c, kMissingOperand);
  const OperatorRow* row = nullptr;
  for (const OperatorRow& r : kOperatorTable)
    if (r.level == kComparisonLevel && r.text == op) row = &r;
  if (!row) ErrorByText(c, kMissingOperand);

  const std::string left = ComparisonSide(c, leftText, 0);
  const std::string right = ComparisonSide(c, rightText, 1);
  WriteLine(c, "; Calling of the compareroutine\r\n");
  // strcmp answers in d0: a value the enclosing expression holds there
  // is kept on the machine stack meanwhile.
  const bool saveD0 = c.labels.registers.InUse("d0");
  if (saveD0) EmitInstruction(c, "movem.l", "d0,-(a7)");
  for (const std::string& side : {left, right}) {
    if (StartsWith(side, "#"))
      EmitInstruction(c, "move.l", side + ",-(a6)");
    else
      PushAddress(c, side);
  }
  EmitLibraryCall(c, "deridu", "strcmp");
  WriteLine(c, "; Comparing\r\n  tst.w d0\r\n  s" + std::string(row->signedBranch.substr(1)) + " d0");
  // The whole register agrees with the byte that sCC set: -1 or 0.
  EmitInstruction(c, "ext.w", "d0");
  EmitInstruction(c, "ext.l", "d0");
  ExprResult r;
  if (saveD0) {
    RegisterPool::Lease keep = c.labels.registers.Reserve({"d0"});
    RegisterPool::Lease result = AllocDataRegister(c);
    EmitInstruction(c, "move.l", "d0," + result.Name());
    EmitInstruction(c, "movem.l", "(a7)+,d0");
    r.text = result.Name();
    r.held.Hold(std::move(result));
  } else {
    r.text = "d0";
    r.held.Hold(c.labels.registers.Reserve({"d0"}));
  }
  return r;
}

void PushStringArgument(ExprContext& c, std::string_view expression, int bytes, std::string_view location) {
  const ExpressionScope scope(c, {}, ExpressionScope::kKeepAll);
  StringTarget to;
  to.bytes = bytes;
  if (location == kPascalStack) {
    to.kind = StringTarget::Kind::kPush;
  } else if (StartsWith(location, "-")) {
    to.kind = StringTarget::Kind::kMachinePush;
  } else {
    // A register takes the string's address; a concatenation is made a
    // function result first, whose address it takes.
    const std::vector<std::string> pieces = StringPieces(c, expression);
    // The result stays until the statement of the call ends, so that the
    // routine reads it before it is released.
    if (pieces.size() > 1) {
      ConcatenationResult(c, pieces);
      EmitInstruction(c, "move.l", std::string(kResultLabel) + "," + std::string(location));
      return;
    }
    const std::string name = StringOperand(c, pieces.front());
    if (IsResult(name)) {
      EmitInstruction(c, "move.l", std::string(kResultLabel) + "," + std::string(location));
    } else {
      Address a = DesignatorAddress(c, name, {});
      EmitInstruction(c, "lea", a.Text() + "," + std::string(location));
    }
    scope.MergeLevel();
    return;
  }
  Transfer(c, to, expression, scope);
  scope.MergeLevel();
}

std::string LiteralReference(ExprContext& c, std::string_view literal, int bytes) {
  const std::string constant = LiteralVariable(c, Trim(literal));
  if (bytes < 2) return constant;
  const std::string name = NewLiteralName(c);
  Declare(c, name + " : string[" + NumberText(bytes - 1) + "];", false);
  StringTarget to;
  to.designator = name;
  to.bytes = bytes;
  CopyString(c, to, constant);
  return name;
}

}  // namespace kv
