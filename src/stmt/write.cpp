// write, writeln and readln of a program that uses hostio (see write.h).
#include "stmt/write.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "expr/access.h"
#include "expr/call.h"
#include "expr/expr_text.h"
#include "expr/ordinal_builtins.h"
#include "expr/string_builtins.h"
#include "stmt/control.h"
#include "stmt/stmt_context.h"
#include "text/text.h"

namespace kv {
namespace {

using expr_text::IsNamePart;
using expr_text::IsNameStart;

constexpr std::string_view kHostioKnown = "hostio::writeln";
constexpr std::string_view kCannotWrite = "write cannot print a record or an array: write its elements";
constexpr std::string_view kDecimalsOfNoReal = "Decimals (x:w:d) need a number";
constexpr std::string_view kMissingArgument = "Missing argument of write";
constexpr std::string_view kUnknownStatement = "Unknown statement";
constexpr std::string_view kReadlnString = "readln reads a line into one string variable";
constexpr std::string_view kTrueWord = "'TRUE'";
constexpr std::string_view kFalseWord = "'FALSE'";

enum class ValueKind { kString, kChar, kBoolean, kReal, kInteger, kLong };

// The hostio routine that prints each kind, without and with a field width.
struct WriterRow {
  ValueKind kind;
  std::string_view plain;
  std::string_view field;
};
constexpr WriterRow kWriters[] = {
    {ValueKind::kString, "writestr", "writestrw"},   {ValueKind::kChar, "writechar", "writecharw"},
    {ValueKind::kBoolean, "writestr", "writestrw"},  {ValueKind::kReal, "writereal", "writerealw"},
    {ValueKind::kInteger, "writeint", "writeintw"},  {ValueKind::kLong, "writelong", "writelongw"},
};

// One argument: its value and the texts after its colons ("" when absent).
struct WriteItem {
  std::string value;
  std::string width;
  std::string decimals;
};

// «value:width:decimals», split at the colons outside quotes and brackets.
WriteItem SplitItem(StmtContext& c, const std::string& argument) {
  std::vector<std::string> parts(1);
  for (TextScan scan(argument); scan.Next();) {
    if (!scan.Quoted() && scan.Depth() == 0 && scan.Char() == ':') {
      parts.emplace_back();
      continue;
    }
    parts.back() += scan.Char();
  }
  if (parts.size() > 3) ErrorByText(c, kUnknownStatement);
  for (std::string& p : parts) {
    p = Trim(p);
    if (p.empty()) ErrorByText(c, kMissingArgument);
  }
  parts.resize(3);
  return WriteItem{parts[0], parts[1], parts[2]};
}

// The arguments of the statement's brackets («name(a, b)»; none without
// brackets), split at the commas outside brackets and quotes.
std::vector<std::string> Arguments(StmtContext& c, const std::string& rest) {
  std::vector<std::string> items;
  std::string t = Trim(rest);
  if (t.empty()) return items;
  if (t.front() != '(' || t.back() != ')') ErrorByText(c, kUnknownStatement);
  std::string list = t.substr(1, t.size() - 2);
  if (Trim(list).empty()) return items;
  for (;;) {
    const size_t before = list.size();
    std::string item = NextListItem(c, list);
    const bool comma = before - list.size() > item.size();
    items.push_back(Trim(item));
    if (items.back().empty()) ErrorByText(c, kMissingArgument);
    if (!comma) break;
  }
  return items;
}

// The position (0-based) of the first top-level occurrence of a word
// operator (" and ") or of a comparison character; npos when none.
size_t TopLevel(std::string_view t, std::string_view word) {
  for (TextScan scan(t); scan.Next();) {
    if (scan.Quoted() || scan.Depth() != 0) continue;
    const char ch = scan.Char();
    if (word.empty() ? (ch == '<' || ch == '=' || ch == '>')
                     : EqualsIgnoringCase(t.substr(scan.Index(), word.size()), word))
      return scan.Index();
  }
  return std::string_view::npos;
}

// Whether the whole text is one bracketed group «( ... )».
bool WhollyBracketed(std::string_view t) {
  if (t.size() < 2 || t.front() != '(' || t.back() != ')') return false;
  for (TextScan scan(t); scan.Next();)
    if (scan.Effect() == TextScan::Bracket::kClose && scan.Depth() == 0) return scan.Index() == t.size() - 1;
  return false;
}

// The argument of a whole call «name(argument)» of the built-in of that
// name, which the program does not declare itself; none for other texts.
std::optional<std::string> BuiltinCallArgument(StmtContext& c, const std::string& t, std::string_view name) {
  const int open = PosOutsideQuotes("(", t);
  if (open <= 1 || t.back() != ')' || !WhollyBracketed(t.substr(size_t(open - 1)))) return std::nullopt;
  const std::string called = Trim(Copy(t, 1, open - 1));
  if (!EqualsIgnoringCase(called, name) || DeclaredByUser(c, called)) return std::nullopt;
  return t.substr(size_t(open), t.size() - size_t(open) - 1);
}

// A truth value: a comparison, true or false, «not» of one, an and, or or
// xor of them, a boolean variable, element, field or function result.
bool IsBooleanText(StmtContext& c, const std::string& text, int depth = 0) {
  const std::string t = Trim(text);
  if (t.empty() || depth > 64) return false;
  if (WhollyBracketed(t)) return IsBooleanText(c, t.substr(1, t.size() - 2), depth + 1);
  const std::string lower = LowerCase(t);
  if ((lower.rfind("not ", 0) == 0 || lower.rfind("not(", 0) == 0) && !DeclaredByUser(c, "not"))
    return IsBooleanText(c, t.substr(3), depth + 1);
  if (TopLevel(t, "") != std::string_view::npos) return true;
  const std::string n = NormaliseBlanks(t);
  for (std::string_view word : {" and ", " or ", " xor "})
    if (const size_t at = TopLevel(n, word); at != std::string_view::npos)
      return IsBooleanText(c, n.substr(0, at), depth + 1) ||
             IsBooleanText(c, n.substr(at + word.size()), depth + 1);
  if ((lower == "true" || lower == "false") && !DeclaredByUser(c, lower)) return true;
  if (BuiltinCallArgument(c, t, "odd")) return true;
  return FormOf(c, t) == ValueForm::kBoolean;
}

// A designator alone (a name, fields, index lists): no operator or call
// outside its index lists.
bool IsPlainDesignator(std::string_view t) {
  if (t.empty() || !IsNameStart(t.front())) return false;
  for (TextScan scan(t); scan.Next();) {
    if (scan.Effect() == TextScan::Bracket::kOpen && scan.Char() == '(' && scan.Depth() == 1) return false;
    if (scan.Depth() > 0 || scan.Effect() != TextScan::Bracket::kNone) continue;
    if (!IsNamePart(scan.Char()) && scan.Char() != '.') return false;
  }
  return true;
}

// Whether a piece of a sum is a string: a literal of other than one
// character, a string variable, a string function's or built-in's result.
bool IsStringPiece(StmtContext& c, const std::string& piece) {
  const std::string t = Trim(piece);
  if (t.empty()) return false;
  if (WhollyBracketed(t)) return IsStringPiece(c, t.substr(1, t.size() - 2));
  if (t.front() == '\'') return !ConstantValue(c, t);
  if (PosOutsideQuotes("(", t) > 0 && !WhollyBracketed(t))
    return IsFunctionCallOf(c, t, kString) || IsStringBuiltinCall(c, t, kString);
  return IsStringDesignator(c, t);
}

// A character piece of a sum: a literal, a character code, a char value.
bool IsCharacterPiece(StmtContext& c, const std::string& piece) {
  const std::string t = Trim(piece);
  if (t.empty()) return false;
  if (WhollyBracketed(t)) return IsCharacterPiece(c, t.substr(1, t.size() - 2));
  return t.front() == '\'' || t.front() == '#' || IsCharacterOperand(c, t);
}

// A string expression: a sum with a string piece, or of characters
// («'a' + c» is a string of two).
bool IsStringText(StmtContext& c, const std::string& t) {
  std::vector<std::string> pieces(1);
  for (TextScan scan(t); scan.Next();) {
    if (!scan.Quoted() && scan.Depth() == 0 && scan.Char() == '+') {
      pieces.emplace_back();
      continue;
    }
    pieces.back() += scan.Char();
  }
  for (const std::string& piece : pieces)
    if (IsStringPiece(c, piece) || (pieces.size() > 1 && IsCharacterPiece(c, piece))) return true;
  return false;
}

ValueKind KindOf(StmtContext& c, const std::string& value) {
  if (value.empty()) ErrorByText(c, kMissingArgument);
  if (IsPlainDesignator(value) && FindVariable(c, value.substr(0, value.find_first_of(".[")))) {
    const ValueType vt = DesignatorType(c, value);
    if (vt.code == kRecord || vt.code == kArray) ErrorByText(c, kCannotWrite, value);
  }
  if (IsBooleanText(c, value)) return ValueKind::kBoolean;
  if (IsCharacterOperand(c, value)) return ValueKind::kChar;
  // succ and pred of a character are characters.
  for (std::string_view step : {"succ", "pred"})
    if (std::optional<std::string> argument = BuiltinCallArgument(c, value, step))
      if (KindOf(c, Trim(*argument)) == ValueKind::kChar) return ValueKind::kChar;
  if (value.front() == '\'' && ConstantValue(c, value)) return ValueKind::kChar;
  if (IsStringText(c, value)) return ValueKind::kString;
  const ExprMode mode = DecideMode(c, -1, SizeLetter::kNone, value);
  if (mode.real) return ValueKind::kReal;
  return mode.size == SizeLetter::kLong ? ValueKind::kLong : ValueKind::kInteger;
}

void CallHostio(StmtContext& c, std::string_view routine, const std::string& arguments) {
  CompileCallStatement(c, "hostio::" + std::string(routine) + "(" + arguments + ")");
}

// One value: the hostio call of its kind, with its field and decimals.
void WriteValue(StmtContext& c, const WriteItem& item, ValueKind kind, const std::string& value) {
  const std::string field = item.width.empty() ? "" : "," + item.width;
  if (!item.decimals.empty()) {
    CallHostio(c, "writefixed", value + field + "," + item.decimals);
    return;
  }
  for (const WriterRow& row : kWriters)
    if (row.kind == kind) CallHostio(c, item.width.empty() ? row.plain : row.field, value + field);
}

// A truth value as TRUE or FALSE:
//   (the condition, branching to write_false_N when false)
//   hostio::writestr('TRUE')
//   bra write_done_N
// write_false_N:
//   hostio::writestr('FALSE')
// write_done_N:
void WriteBoolean(StmtContext& c, const WriteItem& item) {
  const std::string falseLabel = NewLabel(c, "write_false");
  const std::string done = NewLabel(c, "write_done");
  BranchIfFalse(c, item.value, true, falseLabel);
  WriteValue(c, item, ValueKind::kBoolean, std::string(kTrueWord));
  EmitInstruction(c, "bra", done);
  EmitLabel(c, falseLabel);
  WriteValue(c, item, ValueKind::kBoolean, std::string(kFalseWord));
  EmitLabel(c, done);
}

// Characters written by their codes («#13», «#13#10», or an untyped
// constant of them): text for the string code, which folds them, as in
// other Pascal compilers (where «#65» is the character A).
bool IsCharacterCodes(StmtContext& c, const std::string& value) {
  if (value.size() > 1 && value[0] == '#' && std::isdigit(static_cast<unsigned char>(value[1]))) return true;
  if (value.empty() || !IsNameStart(value[0]) || !IsPlainDesignator(value)) return false;
  const MemberEntry* e = FindByName(c.sym.locals, UpperCase(value));
  if (!e) e = FindByName(c.sym.globals, UpperCase(value));
  if (!e || e->isConstant != 1 || e->typeCode != kUntyped) return false;
  const std::string data = Trim(e->data);
  return data.size() > 1 && data[0] == '#';
}

void WriteArgument(StmtContext& c, const std::string& argument) {
  WriteItem item = SplitItem(c, argument);
  if (IsCharacterCodes(c, item.value)) {
    if (!item.decimals.empty()) ErrorByText(c, kDecimalsOfNoReal, item.decimals);
    WriteValue(c, item, ValueKind::kString, item.value);
    return;
  }
  // true, false, «not x» and functions called without brackets, as an
  // expression reads them.
  item.value = RewriteOrdinalWords(c, SubstituteConstants(c, item.value));
  const ValueKind kind = KindOf(c, item.value);
  if (!item.decimals.empty() && kind != ValueKind::kReal && kind != ValueKind::kInteger &&
      kind != ValueKind::kLong)
    ErrorByText(c, kDecimalsOfNoReal, item.decimals);
  if (kind == ValueKind::kBoolean) {
    WriteBoolean(c, item);
    return;
  }
  // An integer with decimals is written as a real (as Pascal converts it).
  WriteValue(c, item, kind, item.value);
}

// readln(s): the line into s, at most the characters its storage holds.
//   movem.l d0-d7/a0-a6,-(a7)
//   lea 0+s-_comment(a4),a0
//   move.w #SIZE-1,d0
//   jsr hostio::readline
//   movem.l (a7)+,d0-d7/a0-a6
// readln alone reads into two bytes below the machine stack's top.
void ReadLine(StmtContext& c, const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) ErrorByText(c, kReadlnString);
  if (SymbolEntry* routine = FindProcedure(c, "hostio::readline")) routine->used = 1;
  WriteCommentBox(c, "Calling a procedure");
  EmitInstruction(c, "movem.l", "d0-d7/a0-a6,-(a7)");
  if (arguments.empty()) {
    EmitInstruction(c, "subq.l", "#2,a7");
    EmitInstruction(c, "move.l", "a7,a0");
    EmitInstruction(c, "moveq", "#0,d0");
    EmitLibraryCall(c, "hostio", "readline");
    EmitInstruction(c, "addq.l", "#2,a7");
  } else {
    const std::string& s = arguments.front();
    if (!IsPlainDesignator(s) || !IsStringDesignator(c, s)) ErrorByText(c, kReadlnString, s);
    const ValueType vt = DesignatorType(c, s);
    {
      RegisterPool::Lease reserved = c.labels.registers.Reserve({"d0"});
      RegisterPool::Lease address = AddressInto(c, DesignatorAddress(c, s, {}));
      if (address.Name() != "a0") EmitInstruction(c, "move.l", address.Name() + ",a0");
    }
    EmitInstruction(c, "move.w", Immediate(vt.bytes - 1) + ",d0");
    EmitLibraryCall(c, "hostio", "readline");
  }
  EmitInstruction(c, "movem.l", "(a7)+,d0-d7/a0-a6");
}

}  // namespace

bool CompileHostioStatement(StmtContext& c, std::string_view statement) {
  std::string t = Trim(statement);
  if (!t.empty() && t.back() == ';') t = TrimRight(t.substr(0, t.size() - 1));
  size_t nameEnd = 0;
  while (nameEnd < t.size() && IsNamePart(t[nameEnd])) ++nameEnd;
  const std::string name = LowerCase(t.substr(0, nameEnd));
  if (name != "write" && name != "writeln" && name != "readln") return false;
  const std::string rest = Trim(t.substr(nameEnd));
  if (!rest.empty() && rest.front() != '(') return false;
  if (!FindProcedure(c, kHostioKnown) || DeclaredByUser(c, name)) return false;
  const std::vector<std::string> arguments = Arguments(c, rest);
  if (name == "readln") {
    ReadLine(c, arguments);
    return true;
  }
  if (name == "write" && arguments.empty()) ErrorByText(c, kMissingArgument);
  for (const std::string& argument : arguments) WriteArgument(c, argument);
  if (name == "writeln") CompileCallStatement(c, "hostio::writeln");
  return true;
}

}  // namespace kv
