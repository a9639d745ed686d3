// Calls (see call.h).
//
//   inc(x); dec(x, n);     the assignments «x:=x+(1);», «x:=x-(n);»
//   sizeof(x);             nothing
//   y := sizeof(x)*2       the constant size, folded with the rest
//   y := word(l)           move.w 2+l-_comment(a4),d0; ext.l d0
//
// A call of a declared routine p(a, b) with «a : integer; var b : longint»:
//
//   ; Calling a procedure            (a comment box)
//     move.w #1,-(a6)                a value argument, at its parameter's
//                                    size (char and shortint as a word
//                                    whose low byte is the value)
//     lea 0+x-_comment(a4),a0        a var argument: the variable's address
//     move.l a0,-(a6)
//     jsr _p    (bsr _p: a routine written before, less than 32 KB back)
//
// A string, record or array value argument is copied onto the Pascal stack
// in a slot of its parameter's size (the string code for strings).  A
// function call inside an expression then reads the result:
//
//     move.w __pascal_function_result,d1     (at the expression's size,
//                                             widened by the result type)
//
// A library routine lib::f is bracketed by movem.l d0-d7/a0-a6,-(a7) and
// movem.l (a7)+,d0-d7/a0-a6, its parameters go to the registers or the
// machine stack that their locations name (the caller removes the machine
// stack's bytes: lea n(a7),a7), the call line comes from the library_call
// template, and a function's result register is kept in
// __pascal_function_result before the registers are restored.
//
// A routine declared with «synonym 'q(b, a, 1)'» is called as q: each of
// its parameters, in order, takes the next argument of the call and puts
// it in place of the first item of the synonym's list that names the
// parameter and has not been replaced yet.
#include "expr/call.h"

#include <vector>

#include "expr/access.h"
#include "expr/builtins.h"
#include "expr/expr_context.h"
#include "expr/ordinal_builtins.h"
#include "expr/string_builtins.h"
#include "expr/real.h"
#include "expr/strings.h"
#include "text/text.h"

namespace kv {
namespace {

// What a built-in may be asked for: an operand may use a value built-in
// (sizeof) and the conversions (word, byte); a statement every one.
constexpr uint16_t kOperandContexts = kBuiltinValue | kBuiltinConversion;
constexpr uint16_t kStatementContexts = 0xFFFF;

constexpr std::string_view kUnknownProcedure = "Unknown procedure, ...";
// The routines a Pascal programmer reaches for first, which only the unit
// hostio offers (on the PC, through kv-run): their "Unknown procedure" says
// so while hostio is not used (its writeln unknown).
constexpr std::string_view kHostioNames[] = {"write", "writeln", "readln"};
constexpr std::string_view kHostioHint = " (write and writeln need uses hostio)";
constexpr std::string_view kTooManyArguments = "Too many arguments";
constexpr std::string_view kTooFewArguments = "Too few arguments";
constexpr std::string_view kVariableNecessary = "Variable with right type necessary! ( var )";
constexpr std::string_view kErrorInWhitespaces = "Error in whitespaces";
constexpr std::string_view kUnknownStatement = "Unknown statement";
constexpr std::string_view kSynonymsTooDeep = "Synonyms nested too deeply";
constexpr std::string_view kMachineStack = "-(a7)";
constexpr std::string_view kVariadicMarker = "...";
// A synonym may name another routine with a synonym; a chain this long is
// a cycle.
constexpr int kSynonymDepthLimit = 16;

struct CallText {
  std::string name;
  std::string arguments;
};

// «name(arguments)»: the name before the first "(" outside quotes, the
// arguments up to the ")" that matches it.  A final ";" is dropped; text
// after the closing bracket is no call.
CallText SplitCall(ExprContext& c, std::string_view text) {
  CallText call;
  std::string t = Trim(text);
  if (!t.empty() && t.back() == ';') t = TrimRight(t.substr(0, t.size() - 1));
  const int open = PosOutsideQuotes("(", t);
  if (open == 0) {
    call.name = t;
    return call;
  }
  call.name = Trim(Copy(t, 1, open - 1));
  const size_t from = size_t(open - 1);
  TextScan scan(std::string_view(t).substr(from));
  size_t close = std::string::npos;
  while (scan.Next()) {
    if (scan.Mismatched()) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
    if (scan.Effect() == TextScan::Bracket::kClose && scan.Depth() == 0) {
      close = from + scan.Index();
      break;
    }
  }
  if (close == std::string::npos) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
  if (!Trim(t.substr(close + 1)).empty()) ErrorByText(c, kUnknownStatement);
  call.arguments = Trim(t.substr(from + 1, close - from - 1));
  return call;
}

// The items of a comma-separated list, trimmed; none for an empty list.
// Only commas outside brackets and quotes separate items, so an argument
// may be a call with arguments of its own («f(1, g(2, 3))»); the list
// ends after the item that no comma follows.
std::vector<std::string> SplitList(ExprContext& c, std::string list) {
  std::vector<std::string> items;
  if (Trim(list).empty()) return items;
  for (;;) {
    const size_t before = list.size();
    items.push_back(NextListItem(c, list));
    const bool comma = before - list.size() > items.back().size();
    items.back() = Trim(items.back());
    if (!comma) break;
  }
  return items;
}

std::string JoinList(const std::vector<std::string>& items) {
  std::string r;
  for (size_t i = 0; i < items.size(); ++i) r += (i > 0 ? "," : "") + items[i];
  return r;
}

bool IsLibraryRoutine(const SymbolEntry& routine) { return routine.name.find("::") != std::string::npos; }

// The declared parameters of a routine, in order (the variadic marker
// included); the list's open entry, which has no name, ends them.
std::vector<MemberEntry*> Parameters(SymbolEntry& routine) {
  std::vector<MemberEntry*> params;
  for (MemberEntry* p = routine.params.head.get(); p && !p->name.empty(); p = p->next.get())
    params.push_back(p);
  return params;
}

// A synonym's call with the arguments in place of the parameter names.
CallText RewriteSynonym(ExprContext& c, SymbolEntry& routine, const CallText& call) {
  CallText target = SplitCall(c, routine.synonym);
  std::vector<std::string> items = SplitList(c, target.arguments);
  std::vector<bool> replaced(items.size(), false);
  const std::vector<std::string> arguments = SplitList(c, call.arguments);
  size_t next = 0;
  for (const MemberEntry* p : Parameters(routine)) {
    if (next >= arguments.size()) ErrorByText(c, kTooFewArguments);
    for (size_t i = 0; i < items.size(); ++i)
      if (!replaced[i] && EqualsIgnoringCase(items[i], p->name)) {
        items[i] = arguments[next];
        replaced[i] = true;
        break;
      }
    ++next;
  }
  if (next < arguments.size()) ErrorByText(c, kTooManyArguments);
  target.arguments = JoinList(items);
  return target;
}

[[noreturn]] void UnknownProcedure(ExprContext& c, const std::string& name) {
  std::string text = std::string(kUnknownProcedure) + " " + name;
  for (std::string_view n : kHostioNames)
    if (EqualsIgnoringCase(name, n) && !FindProcedure(c, "hostio::writeln")) text += kHostioHint;
  ErrorByText(c, text, name);
}

// The routine that a call finally reaches, its synonyms followed (the call
// rewritten into the synonym's); marked used.  Null when the call is a
// built-in that mask allows: it has been run, its result is in builtin.
SymbolEntry* Resolve(ExprContext& c, CallText& call, uint16_t mask, HeldRegisters& held, ExprResult& builtin) {
  for (int depth = 0;; ++depth) {
    if (depth > kSynonymDepthLimit) ErrorByText(c, kSynonymsTooDeep);
    if (std::optional<ExprResult> r = RunBuiltin(c, call.name, call.arguments, mask, std::move(held))) {
      builtin = std::move(*r);
      return nullptr;
    }
    SymbolEntry* routine = FindProcedure(c, call.name);
    if (!routine) UnknownProcedure(c, call.name);
    routine->used = 1;
    if (routine->synonym.empty()) return routine;
    call = RewriteSynonym(c, *routine, call);
  }
}

bool IsStack(std::string_view location) { return location == kPascalStack || location == kMachineStack; }

std::string LocationOf(const MemberEntry& p) {
  return p.location.empty() ? std::string(kPascalStack) : p.location.str();
}

// The bytes that a push of a parameter's value takes: its slot.
int SlotBytes(const MemberEntry& p) { return int(StorageSlot(p.size)); }

// Copies the bytes of a record or array variable onto a stack (or to the
// address in a register):
//   lea SOURCE,a0
//   lea -N(a6),a6
//   move.l a6,a1
//   move.w #N-1,d0
// copy_var_XXXX:
//   move.b (a0)+,(a1)+
//   dbra d0,copy_var_XXXX
void PushAggregate(ExprContext& c, const std::string& argument, const MemberEntry& p,
                   const std::string& location) {
  const std::string a = Trim(argument);
  const bool designator = !a.empty() && !IsQuoted(a) && PosOutsideQuotes("(", a) == 0 &&
                          a.find_first_of("@^-+") == std::string::npos && !IsRegister(c, a) &&
                          !ConstantValue(c, a);
  const std::string expected = std::string(TypeWord(p.typeCode)) + " and ";
  if (!designator) {
    const char* given = a.empty() ? "" : IsQuoted(a) ? "string" : "expression";
    ErrorByText(c, Naming(kWrongDatatypes, expected + given));
  }
  const ValueType vt = DesignatorType(c, a);
  const bool sameArray = p.typeCode != kArray || (vt.variable && vt.code == kArray);
  if (!vt.aggregate || vt.code != p.typeCode || vt.bytes != p.size || vt.bytes <= 0 || !sameArray)
    ErrorByText(c, Naming(kWrongDatatypes, expected + std::string(ValueWord(vt))));
  const int bytes = SlotBytes(p);
  RegisterPool::Lease source = AddressInto(c, DesignatorAddress(c, a, {}));
  RegisterPool::Lease destination = AllocAddressRegister(c);
  if (IsStack(location)) {
    const std::string stack = location.substr(2, 2);
    EmitInstruction(c, "lea", NumberText(-bytes) + "(" + stack + ")," + stack);
    EmitInstruction(c, "move.l", stack + "," + destination.Name());
  } else {
    EmitInstruction(c, "move.l", location + "," + destination.Name());
  }
  RegisterPool::Lease counter = AllocDataRegister(c);
  const std::string loop = NewLabel(c, "copy_var");
  EmitInstruction(c, "move.w", Immediate(vt.bytes - 1) + "," + counter.Name());
  EmitLabel(c, loop);
  EmitInstruction(c, "move.b", "(" + source.Name() + ")+,(" + destination.Name() + ")+");
  EmitInstruction(c, "dbra", counter.Name() + "," + loop);
}

// A value argument of an integer type, a pointer or a real: compiled like
// an assignment to a variable of the parameter's type (its size, its mode,
// its type check) and stored to the parameter's location.  A one-byte
// value goes onto a stack as a word whose low byte it is.
void PassScalar(ExprContext& c, const std::string& argument, const MemberEntry& p,
                const std::string& location) {
  const uint8_t code = p.typeCode;
  const SizeLetter letter = LetterOfType(c, code);
  if (letter == SizeLetter::kNone || letter == SizeLetter::kString)
    ErrorByText(c, Naming(kWrongDatatypes, TypeWord(code)));
  const ExprMode mode = TargetMode(c, code, letter, argument);
  // What the argument sets (its target, its mode, the store's size) stays
  // after it, as it always did: the arguments after it start from the
  // state it leaves, and the argument list's scope (CompileRoutineCall)
  // gives the call's state back.
  const ExpressionScope scope(c, ExpressionEntry{.target = CheckedTargetType(code), .assignTarget = location},
                              ExpressionScope::kKeepAll);
  ExprResult value = CompileInMode(c, argument, mode);
  NormaliseStoredBoolean(c, code, argument, value);
  scope.Set({.size = letter});
  if (letter == SizeLetter::kByte && IsStack(location)) {
    Item byte = ItemOf(c, value.text, std::move(value.held));
    if (byte.mode == Item::Mode::kImmediate) {
      const int64_t v = WrapToSize(byte.constant, SizeLetter::kByte);
      EmitInstruction(c, "move.w", ImmediateOf(value.text, v) + "," + location);
    } else {
      Item o = LoadOperand(c, std::move(byte));
      EmitInstruction(c, "move.w", o.Text() + "," + location);
    }
  } else {
    StoreValue(c, std::move(value), location);
  }
  scope.MergeLevel();
}

void PassValue(ExprContext& c, const std::string& argument, const MemberEntry& p,
               const std::string& location) {
  if (p.typeCode == kString) {
    PushStringArgument(c, argument, SlotBytes(p), location);
  } else if (p.typeCode == kRecord || p.typeCode == kArray ||
             LetterOfType(c, p.typeCode) == SizeLetter::kNone) {
    PushAggregate(c, argument, p, location);
  } else {
    PassScalar(c, argument, p, location);
  }
}

// The text without the contents of its index lists (the brackets stay),
// quotes inside them skipped.  Only square brackets count: a "(" of the
// designator's own («f(x)») stays outside.
std::string OutsideIndexLists(const std::string& text) {
  std::string out;
  int depth = 0;
  for (TextScan scan(text); scan.Next();) {
    const char ch = scan.Char();
    if (!scan.Quoted() && ch == ']' && depth > 0) --depth;
    if (depth == 0) out += ch;
    if (!scan.Quoted() && ch == '[') ++depth;
  }
  return out;
}

// The variable of a var argument: a designator (no constant, call or
// prefix) whose name is declared.  Its type must be the parameter's or one
// the compatibility table allows for it, and the variable must have the
// room the routine may write: a string at least the parameter's size, any
// other variable exactly its size.
ValueType ReferencedVariable(ExprContext& c, const std::string& argument, const MemberEntry& p) {
  const std::string& a = argument;
  // Index lists may hold any expression («v[i + 1]», «v[(i)]»): the
  // designator's form is checked outside them.
  const std::string outside = OutsideIndexLists(a);
  const bool designator = !a.empty() && !IsQuoted(a) && outside.find('(') == std::string::npos &&
                          outside.find_first_of("@^-+#$%") == std::string::npos && !IsRegister(c, a) &&
                          !ConstantValue(c, a);
  if (!designator) ErrorByText(c, kVariableNecessary);
  std::string name = a.substr(0, a.find_first_of(".["));
  if (!FindLocal(c, UpperCase(Trim(name))) && !FindByName(c.sym.globals, UpperCase(Trim(name))))
    ErrorByText(c, kVariableNecessary);
  const ValueType vt = DesignatorType(c, a);
  bool compatible = false;
  {
    const ExpressionScope parameter(c, ExpressionEntry{.target = p.typeCode});
    compatible = TypesCompatible(c, vt.code);
  }
  const bool room = vt.code == kString ? vt.bytes >= p.referencedSize : vt.bytes == p.referencedSize;
  const bool sameElements =
      p.typeCode != kArray || (vt.variable && vt.variable->elementType == p.elementType);
  if (!compatible || !room || !sameElements || vt.variable->typeCode == kUntyped)
    ErrorByText(c, kVariableNecessary);
  return vt;
}

// A var argument: the address of its variable.
//   lea 0+x-_comment(a4),a0          (-(a7): pea 0+x-_comment(a4))
//   move.l a0,-(a6)
// A literal for a string parameter is copied into a variable of its own
// first, so that the routine can neither change the literal nor write
// past it.
void PassReference(ExprContext& c, const std::string& argument, const MemberEntry& p,
                   const std::string& location) {
  std::string variable = argument;
  if (IsQuoted(argument) && p.typeCode == kString)
    variable = LiteralReference(c, argument, p.referencedSize);
  else
    ReferencedVariable(c, argument, p);
  Address a = DesignatorAddress(c, variable, {});
  if (location == kMachineStack) {
    EmitInstruction(c, "pea", a.Text());
    return;
  }
  RegisterPool::Lease pointer = AddressInto(c, std::move(a));
  EmitInstruction(c, "move.l", pointer.Name() + "," + location);
}

// The parameter that a variadic argument stands for: its kind follows the
// argument.  Strings (a literal becomes a literal variable) and records
// go by reference, other variables by value with their own type, a
// constant or a register by value.
void VariadicParameter(ExprContext& c, std::string& argument, MemberEntry& p) {
  p.location = std::string(kMachineStack);
  const std::string& a = argument;
  if (IsQuoted(a)) {
    argument = StringOperand(c, a);
    p.typeCode = kString;
    p.byReference = 1;
    p.referencedSize = 0;
    return;
  }
  if (std::string k = ConstantOperand(c, a); !k.empty() || IsRegister(c, a)) {
    p.typeCode = !k.empty() && k[0] == 'w' ? kInteger : kLongint;
    p.size = uint16_t(p.typeCode == kInteger ? 2 : 4);
    return;
  }
  if (IsStringDesignator(c, a) || (!a.empty() && PosOutsideQuotes("(", a) == 0 &&
                                   FindVariable(c, a.substr(0, a.find_first_of(".["))))) {
    const ValueType vt = DesignatorType(c, a);
    p.typeCode = vt.code;
    if (vt.code == kString || vt.code == kRecord) {
      p.byReference = 1;
      p.referencedSize = uint16_t(vt.code == kString ? 0 : vt.bytes);
    } else {
      p.size = uint16_t(vt.bytes);
    }
    return;
  }
  ErrorByText(c, kErrorInWhitespaces);
}

// Passes one argument; the bytes it put on the machine stack.
int PassArgument(ExprContext& c, const std::string& argument, const MemberEntry& p) {
  const std::string location = LocationOf(p);
  if (p.byReference)
    PassReference(c, argument, p, location);
  else
    PassValue(c, argument, p, location);
  if (location != kMachineStack) return 0;
  return p.byReference ? 4 : SlotBytes(p);
}

// Writes the code that passes each argument; the bytes pushed onto the
// machine stack, which the caller removes after the call.  Ordinary
// routines take one argument per parameter in order; the parameters of a
// library definition with binding numbers are filled in the order of those
// numbers, each with the argument at its own position; the variadic
// marker "..." takes every argument that is left.
int PassArguments(ExprContext& c, const std::string& list, SymbolEntry& routine) {
  const std::vector<std::string> arguments = SplitList(c, list);
  const std::vector<MemberEntry*> params = Parameters(routine);
  const bool variadic = !params.empty() && params.back()->name == kVariadicMarker;
  const size_t fixed = params.size() - (variadic ? 1 : 0);
  if (arguments.size() < fixed) ErrorByText(c, kTooFewArguments);
  if (arguments.size() > fixed && !variadic) ErrorByText(c, kTooManyArguments);
  int bytes = 0;
  if (!params.empty() && params.front()->argumentOrder != 0) {
    std::vector<bool> passed(fixed, false);
    for (uint16_t k = 1; k <= fixed; ++k)
      for (size_t i = 0; i < fixed; ++i)
        if (params[i]->argumentOrder == k && !passed[i]) {
          bytes += PassArgument(c, arguments[i], *params[i]);
          passed[i] = true;
          break;
        }
    for (size_t i = 0; i < fixed; ++i)
      if (!passed[i]) bytes += PassArgument(c, arguments[i], *params[i]);
  } else {
    for (size_t i = 0; i < fixed; ++i) bytes += PassArgument(c, arguments[i], *params[i]);
  }
  for (size_t i = fixed; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    MemberEntry p;
    VariadicParameter(c, argument, p);
    bytes += PassArgument(c, argument, p);
  }
  return bytes;
}

bool LargeResult(const SymbolEntry& routine) { return routine.result && routine.result->size > 4; }

// A nested routine's static link, pushed after its arguments: the top of
// the frame of the routine it is declared in.  The caller is that routine
// (its own frame: a5 and its local bytes), or that routine's descendant
// (its links lead there: a sibling passes its own link on).
void PushStaticLink(ExprContext& c, const SymbolEntry& routine) {
  const int callerDepth = c.sym.currentProcedure ? c.sym.currentProcedure->level + 1 : 0;
  const int steps = callerDepth - routine.level;
  if (steps < 0 || !c.sym.inProcedure) ErrorByText(c, "Nested routine called outside its scope: " + routine.name);
  if (steps == 0) {
    EmitInstruction(c, "move.l", "a5,-(a6)", "    ; Static link");
    if (int locals = LocalBytes(c); locals > 0) EmitInstruction(c, "addi.l", "#" + NumberText(locals) + ",(a6)");
  } else if (steps == 1) {
    const MemberEntry* link = FindByName(c.sym.locals, kStaticLinkName);
    EmitInstruction(c, "move.l", NumberText(int16_t(link->offset)) + "(a5),-(a6)", "    ; Static link");
  } else {
    RegisterPool::Lease frame = AllocAddressRegister(c);
    LoadStaticLink(c, steps - 1, frame.Name());
    EmitInstruction(c, "move.l", "(" + frame.Name() + "),-(a6)", "    ; Static link");
  }
}

// The call of a routine without synonym: the arguments, the call line,
// the machine stack's bytes removed, the result kept.
void CompileRoutineCall(ExprContext& c, SymbolEntry& routine, const CallText& call, bool function) {
  if (function && !routine.result)
    ErrorByText(c, "Function \"" + routine.name + "\" has got no result");
  WriteCommentBox(c, "Calling a procedure");
  const bool library = IsLibraryRoutine(routine);
  if (library) EmitInstruction(c, "movem.l", "d0-d7/a0-a6,-(a7)");
  int bytes = 0;
  {
    // Registers that parameters are passed in stay out of the arguments'
    // code until the call.
    std::vector<RegisterPool::Lease> reserved;
    for (const MemberEntry* p : Parameters(routine))
      if (p->location.size() == 2 && RegisterPool::IndexOf(p->location) >= 0)
        reserved.push_back(c.labels.registers.Reserve({p->location}));
    const ExpressionScope scope(c);
    bytes = PassArguments(c, call.arguments, routine);
    if (routine.level > 0) PushStaticLink(c, routine);
  }
  if (library) {
    const size_t sep = routine.name.find("::");
    EmitLibraryCall(c, Trim(routine.name.substr(0, sep)), Trim(routine.name.substr(sep + 2)));
  } else {
    // A routine's code follows the main program's and may lie more than
    // 32 KB from the call, which bsr cannot reach; jsr to the absolute
    // address (relocated when the program is loaded) reaches it always.
    // A routine written before in the same file, less than 32 KB back (a
    // call from a later routine, a recursive call), takes the shorter bsr.
    const std::string label = RoutineLabel(routine.name);
    WriteLine(c, (ReachesBack(c, label) ? "  bsr " : "  jsr ") + label);
  }
  if (bytes != 0) EmitInstruction(c, "lea", NumberText(bytes) + "(a7),a7");
  if (library && routine.result && !LargeResult(routine) &&
      RegisterPool::IndexOf(routine.resultRegister) >= 0) {
    // The restore of the registers would lose the result register.
    const SizeLetter letter = LetterOfType(c, routine.resultType);
    if (letter != SizeLetter::kNone && letter != SizeLetter::kString)
      EmitInstruction(c, Sized("move", letter), routine.resultRegister + "," + std::string(kResultLabel));
  }
  if (!function && LargeResult(routine)) EmitLibraryCall(c, "deridu", "MergeLast");
  if (function && LargeResult(routine)) RaiseResultLevel(c);
  if (library) EmitInstruction(c, "movem.l", "(a7)+,d0-d7/a0-a6");
}

}  // namespace

bool IsFunctionCallOf(ExprContext& c, std::string_view text, uint8_t resultType) {
  const std::string t = Trim(text);
  const int open = PosOutsideQuotes("(", t);
  if (open <= 1 || t.back() != ')') return false;
  TextScan scan(std::string_view(t).substr(size_t(open - 1)));
  while (scan.Next())
    if (scan.Mismatched() || (scan.Effect() == TextScan::Bracket::kClose && scan.Depth() == 0))
      break;
  if (size_t(open - 1) + scan.Index() != t.size() - 1) return false;
  const SymbolEntry* routine = FindProcedure(c, Trim(Copy(t, 1, open - 1)));
  return routine && routine->result && routine->resultType == resultType;
}

ExprResult CompileCallOperand(ExprContext& c, std::string_view text, HeldRegisters held) {
  if (IsStringBuiltinCall(c, text, kInteger)) {
    return CompileStringValueBuiltin(c, text, std::move(held));
  }
  if (IsStringBuiltinCall(c, text, kString)) WrongDatatypes(c, TypeWord(kString));
  CallText call = SplitCall(c, text);
  ExprResult builtin;
  SymbolEntry* routine = Resolve(c, call, kOperandContexts, held, builtin);
  if (!routine) return builtin;
  if (!routine->result) ErrorByText(c, "Function \"" + routine->name + "\" has got no result");
  ValueType vt;
  vt.code = routine->resultType;
  const SizeLetter letter = LetterOfType(c, vt.code);
  // A real expression converts an integer result (RealCallResult).
  const bool converted = c.expr.realMode && IsRealOperandType(vt.code);
  if (letter == SizeLetter::kNone || letter == SizeLetter::kString || LargeResult(*routine) ||
      !(TypesCompatible(c, vt.code) || converted))
    WrongDatatypes(c, TypeWord(vt.code));
  vt.bytes = SizeOfLetter(c, letter);
  vt.zeroExtend = vt.code == kByte || vt.code == kChar || vt.code == kBoolean;
  CompileRoutineCall(c, *routine, call, true);
  return LoadFunctionResult(c, vt);
}

ExprResult LoadFunctionResult(ExprContext& c, const ValueType& vt) {
  Address result;
  result.form = Address::Form::kAbsolute;
  result.label = std::string(kResultLabel);
  Item value = LoadAt(c, std::move(result), vt);
  return ExprResult{value.Text(), std::move(value.held)};
}

void CompileCallStatement(ExprContext& c, std::string_view statement) {
  CallText call = SplitCall(c, statement);
  HeldRegisters none;
  // The results of the call are merged; what its parts leave of the rest
  // stays, as the statement always left it.
  const ExpressionScope scope(c, {}, ExpressionScope::kKeepAll);
  ExprResult builtin;
  SymbolEntry* routine = Resolve(c, call, kStatementContexts, none, builtin);
  if (!routine) return;
  CompileRoutineCall(c, *routine, call, false);
  scope.MergeLevel();
}

void CompileStringFunctionCall(ExprContext& c, std::string_view text) {
  CallText call = SplitCall(c, text);
  const SymbolEntry* named = FindProcedure(c, call.name);
  if (!named || !named->result || named->resultType != kString) ErrorByText(c, kNoString);
  HeldRegisters none;
  ExprResult builtin;  // none runs in no context
  SymbolEntry* routine = Resolve(c, call, 0, none, builtin);
  if (!routine || !routine->result || routine->resultType != kString) ErrorByText(c, kNoString);
  CompileRoutineCall(c, *routine, call, true);
}

}  // namespace kv
