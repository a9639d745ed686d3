// The string built-ins and characters as strings (see string_builtins.h).
//
//   n := length(s);          lea 0+s-_comment(a4),a0     (PushStringOperand)
//                            move.l a0,-(a6)
//                            jsr deridu::strlen
//                            move.w __pascal_function_result,d0
//   n := pos(sub, s);        sub's operand, then s's, jsr deridu::strpos
//   t := copy(s, i, n);      s's operand, -(a6):l:=i, -(a6):l:=n,
//                            jsr deridu::strcopy (a new function result)
//   t := s + c;              for the char c: -(a6):w:=c,
//                            jsr deridu::strchar (a new function result)
#include "expr/string_builtins.h"

#include "expr/access.h"
#include "expr/assign.h"
#include "expr/call.h"
#include "expr/expr_context.h"
#include "expr/real.h"
#include "expr/strings.h"
#include "symbols/symbols.h"
#include "text/text.h"

namespace kv {
namespace {

struct StringBuiltin {
  std::string_view name;
  uint8_t resultType;
  size_t arguments;  // 0: one or more
};

constexpr StringBuiltin kStringBuiltins[] = {
    {"length", kInteger, 1},
    {"pos", kInteger, 2},
    {"copy", kString, 3},
    {"concat", kString, 0},
};

// Functions of another part that give a character.
constexpr std::string_view kCharacterFunctions[] = {"chr", "upcase"};

constexpr std::string_view kWrongArgumentCount = "Wrong number of arguments";

struct Call {
  std::string name;
  std::vector<std::string> arguments;
};

// «name(arguments)» as a whole, or false.
bool SplitWholeCall(ExprContext& c, std::string_view text, Call& call) {
  const std::string t = Trim(text);
  const int open = PosOutsideQuotes("(", t);
  if (open <= 1 || t.back() != ')') return false;
  TextScan scan(std::string_view(t).substr(size_t(open - 1)));
  while (scan.Next())
    if (scan.Mismatched() || (scan.Effect() == TextScan::Bracket::kClose && scan.Depth() == 0)) break;
  if (size_t(open - 1) + scan.Index() != t.size() - 1) return false;
  call.name = Trim(Copy(t, 1, open - 1));
  for (char ch : call.name)
    if (!IsNameCharacter(ch)) return false;
  std::string list = t.substr(size_t(open), t.size() - size_t(open) - 1);
  call.arguments.clear();
  if (Trim(list).empty()) return true;
  for (;;) {
    const size_t before = list.size();
    std::string item = NextListItem(c, list);
    const bool comma = before - list.size() > item.size();
    call.arguments.push_back(Trim(item));
    if (!comma) break;
  }
  return true;
}

// Whether the program declares the name itself (a routine, a variable).
bool Declared(ExprContext& c, const std::string& name) {
  return FindProcedure(c, name) || FindLocal(c, UpperCase(name)) ||
         FindByName(c.sym.globals, UpperCase(name));
}

const StringBuiltin* Builtin(ExprContext& c, const Call& call) {
  for (const StringBuiltin& b : kStringBuiltins)
    if (EqualsIgnoringCase(b.name, call.name)) return Declared(c, call.name) ? nullptr : &b;
  return nullptr;
}

// The call, checked: a string built-in with its number of arguments.
Call CheckedCall(ExprContext& c, std::string_view text) {
  Call call;
  if (!SplitWholeCall(c, text, call)) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
  const StringBuiltin* b = Builtin(c, call);
  if (!b) ErrorByText(c, kNoString);
  if (b->arguments == 0 ? call.arguments.empty() : call.arguments.size() != b->arguments)
    ErrorByText(c, Naming(kWrongArgumentCount, call.name));
  for (const std::string& a : call.arguments)
    if (a.empty()) ErrorByText(c, kMissingOperand);
  return call;
}

// An integer argument pushed onto the Pascal stack as a long.
void PushLong(ExprContext& c, const std::string& expression) {
  CompileAssignment(c, std::string(kPascalStack) + ":l:=" + expression + ";", true);
}

}  // namespace

bool IsStringBuiltinCall(ExprContext& c, std::string_view text, uint8_t resultType) {
  Call call;
  if (!SplitWholeCall(c, text, call)) return false;
  const StringBuiltin* b = Builtin(c, call);
  return b && b->resultType == resultType;
}

std::vector<std::string> ConcatArguments(ExprContext& c, std::string_view text) {
  return CheckedCall(c, text).arguments;
}

void CompileStringResultBuiltin(ExprContext& c, std::string_view text) {
  const Call call = CheckedCall(c, text);
  const ExpressionScope scope(c);
  PushStringOperand(c, call.arguments[0]);
  PushLong(c, call.arguments[1]);
  PushLong(c, call.arguments[2]);
  EmitLibraryCall(c, "deridu", "strcopy");
  RaiseResultLevel(c);
}

ExprResult CompileStringValueBuiltin(ExprContext& c, std::string_view text, HeldRegisters held) {
  const Call call = CheckedCall(c, text);
  ValueType vt;
  vt.code = kInteger;
  vt.bytes = 2;
  const bool converted = c.expr.realMode && IsRealOperandType(vt.code);
  if (!(TypesCompatible(c, vt.code) || converted)) WrongDatatypes(c, TypeWord(vt.code));
  {
    const ExpressionScope scope(c);
    for (const std::string& a : call.arguments) PushStringOperand(c, a);
    EmitLibraryCall(c, "deridu", call.arguments.size() == 1 ? "strlen" : "strpos");
  }
  held.Release();
  return LoadFunctionResult(c, vt);
}

bool IsCharacterOperand(ExprContext& c, std::string_view operand) {
  const std::string t = Trim(operand);
  if (t.empty()) return false;
  Call call;
  if (SplitWholeCall(c, t, call)) {
    if (IsFunctionCallOf(c, t, kChar)) return true;
    for (std::string_view name : kCharacterFunctions)
      if (EqualsIgnoringCase(name, call.name) && !Declared(c, call.name)) return true;
    return false;
  }
  // A designator: its name must be a variable before its type is asked.
  size_t j = 0;
  while (j < t.size() && (IsNameCharacter(t[j]) || t[j] == ':')) ++j;
  if (j == 0 || (j < t.size() && t[j] != '[' && t[j] != '.')) return false;
  const std::string base = UpperCase(t.substr(0, j));
  if (!FindLocal(c, base) && !FindByName(c.sym.globals, base)) return false;
  const ValueType vt = DesignatorType(c, t);
  return vt.code == kChar && !vt.aggregate;
}

void CompileCharacterAsString(ExprContext& c, std::string_view operand) {
  {
    const ExpressionScope scope(c);
    CompileAssignment(c, std::string(kPascalStack) + ":w:=" + Trim(operand) + ";", true);
  }
  EmitLibraryCall(c, "deridu", "strchar");
  RaiseResultLevel(c);
}

}  // namespace kv
