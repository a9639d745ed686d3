// Booleans and the ordinal built-ins (see ordinal_builtins.h).
//
// Code at the expression's size S, D a data register of the expression:
//
//   ord(x)      x itself (a constant, or the operand the expression loads
//               widened by its type); a boolean is loaded as 1 or 0, a
//               comparison made 1 or 0 (neg.S D)
//   chr(n)      n's low byte: a constant, a char operand, or n in D
//   succ(x)     x+1                      pred(x)  x-1
//   upcase(c)   cmp.S #97,D; blt.s upcase_N; cmp.S #122,D; bgt.s upcase_N;
//               sub.S #32,D; upcase_N:
//   abs(x)      tst.S D; bpl.s abs_N; neg.S D; abs_N:
//               a real: and.b #127,D (the sign bit of the FFP word)
//   sqr(x)      x in D, then D*D (muls.w, pascal_mul or ffpmul2)
//   odd(x)      and.S #1,D: a boolean
//   not(x)      a boolean: eor.S #1,D; else not.S D (a comparison's -1/0
//               stays a comparison; an integer is inverted bit by bit)
//
// A constant argument gives a constant, with no code.
#include "expr/ordinal_builtins.h"

#include "symbols/symbols.h"
#include "expr/access.h"
#include "expr/expr_context.h"
#include "expr/expr_text.h"
#include "expr/real.h"
#include "text/text.h"

namespace kv {
namespace {

using namespace expr_text;

using Handler = ExprResult (*)(ExprContext& c, const std::string& argument, HeldRegisters held);

struct OrdinalEntry {
  std::string_view name;
  Handler handler;
};

bool IsBooleanConstant(std::string_view t) {
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  return t == kTrueText || t == kFalseText;
}

std::string BooleanText(bool value) { return std::string(value ? kTrueText : kFalseText); }

void Emit(ExprContext& c, std::string_view mnemonic, std::string_view operands) {
  EmitInstruction(c, mnemonic, operands);
}

// The size an argument is compiled at: the expression's, or the wider one
// its own operands ask for (so that «ord(l > 0)» compares the longs in an
// integer expression); a long inside a real expression.  A register of
// the wider size holds the result in its low part, which the expression
// reads.  A real argument is refused; a real comparison (or a join of
// them) is a truth value, which the argument gives as its -1/0.
SizeLetter ArgumentSize(ExprContext& c, const std::string& argument) {
  const ExprMode mode = DecideMode(c, -1, SizeLetter::kNone, argument);
  if (mode.real && !IsTruthValue(c, argument)) WrongDatatypes(c, TypeWord(kReal));
  if (c.expr.realMode) return SizeLetter::kLong;
  return SizeBits(mode.size) > SizeBits(c.expr.sizeLetter) ? mode.size : c.expr.sizeLetter;
}

// The argument compiled as an integer of its own, nothing checked against
// the target: its operand text, not loaded.
ExprResult IntegerArgument(ExprContext& c, const std::string& argument, HeldRegisters held) {
  const ExpressionScope scope(c, IntegerEntry(ArgumentSize(c, argument), -1));
  return CompileHeld(c, argument, std::move(held));
}

// The argument's value in a data register of the expression's own.
Item LoadedArgument(ExprContext& c, const std::string& argument, HeldRegisters held) {
  const SizeLetter size = ArgumentSize(c, argument);
  ExprResult r = IntegerArgument(c, argument, std::move(held));
  const ExpressionScope scope(c, IntegerEntry(size, -1));
  return LoadOperand(c, r.text, std::move(r.held));
}

// The operand's register as the result, its form recorded.
ExprResult GiveRegister(ExprContext& c, Item o, ValueForm form) {
  SetForm(c, o.Text(), form);
  return ExprResult{o.Text(), std::move(o.held)};
}

// A constant result.
ExprResult Constant(std::string text) { return ExprResult{std::move(text), {}}; }

std::string SizedHere(ExprContext& c, std::string_view mnemonic) {
  return Sized(mnemonic, c.expr.realMode ? SizeLetter::kLong : c.expr.sizeLetter);
}

std::optional<int64_t> FoldedArgument(ExprContext& c, const std::string& argument, bool& boolean) {
  IntegerConstant k;
  if (!FoldInteger(c, argument, k)) return std::nullopt;
  boolean = k.boolean;
  return k.word;
}

// A constant argument folded by FoldOrdinalCall: the result when it gave one.
std::optional<ExprResult> Folded(ExprContext& c, std::string_view name, const std::string& argument) {
  bool boolean = false;
  std::optional<int64_t> k = FoldedArgument(c, argument, boolean);
  int64_t v = 0;
  bool resultBoolean = false;
  if (!k || !FoldOrdinalCall(c, name, *k, boolean, v, resultBoolean)) return std::nullopt;
  return Constant(resultBoolean ? BooleanText(v != 0) : NumberText(v));
}

ExprResult Ord(ExprContext& c, const std::string& argument, HeldRegisters held) {
  if (std::optional<ExprResult> k = Folded(c, "ord", argument)) return std::move(*k);
  ExprResult r = IntegerArgument(c, argument, std::move(held));
  if (const Item v = ItemOf(c, r.text, {}); v.mode == Item::Mode::kImmediate) return Constant(NumberText(v.constant));
  // A comparison's truth is 1 or 0 as a boolean's is.
  if (FormOf(c, r.text) == ValueForm::kComparison) {
    Emit(c, SizedHere(c, "neg"), r.text);
    SetForm(c, r.text, ValueForm::kInteger);
  }
  // A boolean operand would stay a boolean; its number is an integer.
  if (FormOf(c, r.text) == ValueForm::kBoolean) {
    const ExpressionScope scope(c, IntegerEntry(c.expr.realMode ? SizeLetter::kLong : c.expr.sizeLetter, -1));
    return GiveRegister(c, LoadOperand(c, r.text, std::move(r.held)), ValueForm::kInteger);
  }
  return r;
}

ExprResult Chr(ExprContext& c, const std::string& argument, HeldRegisters held) {
  if (std::optional<ExprResult> k = Folded(c, "chr", argument)) return std::move(*k);
  ExprResult r = IntegerArgument(c, argument, std::move(held));
  if (!IsRegisterText(r.text) && !r.text.empty() && IsNameStart(r.text.front()) &&
      r.text.find_first_of("(@^") == std::string::npos && DesignatorType(c, r.text).code == kChar)
    return r;
  const ExpressionScope scope(c, IntegerEntry(c.expr.realMode ? SizeLetter::kLong : c.expr.sizeLetter, -1));
  return GiveRegister(c, LoadOperand(c, r.text, std::move(r.held)), ValueForm::kInteger);
}

ExprResult Step(ExprContext& c, const std::string& argument, HeldRegisters held, std::string_view name,
                std::string_view sign) {
  if (std::optional<ExprResult> k = Folded(c, name, argument)) return std::move(*k);
  const bool boolean = FormOf(c, argument) == ValueForm::kBoolean;
  ExprResult r = IntegerArgument(c, "(" + argument + ")" + std::string(sign) + "1", std::move(held));
  if (IsRegisterText(r.text)) SetForm(c, r.text, boolean ? ValueForm::kBoolean : ValueForm::kInteger);
  return r;
}
ExprResult Succ(ExprContext& c, const std::string& a, HeldRegisters held) {
  return Step(c, a, std::move(held), "succ", "+");
}
ExprResult Pred(ExprContext& c, const std::string& a, HeldRegisters held) {
  return Step(c, a, std::move(held), "pred", "-");
}

ExprResult Upcase(ExprContext& c, const std::string& argument, HeldRegisters held) {
  if (std::optional<ExprResult> k = Folded(c, "upcase", argument)) return std::move(*k);
  Item d = LoadedArgument(c, argument, std::move(held));
  const std::string done = NewLabel(c, "upcase");
  Emit(c, SizedHere(c, "cmp"), "#97," + d.Text());
  Emit(c, "blt.s", done);
  Emit(c, SizedHere(c, "cmp"), "#122," + d.Text());
  Emit(c, "bgt.s", done);
  Emit(c, SizedHere(c, "sub"), "#32," + d.Text());
  EmitLabel(c, done);
  return GiveRegister(c, std::move(d), ValueForm::kInteger);
}

// A real argument of abs and sqr: its value in a register (the expression
// is a real one; an integer expression cannot take a real).
bool RealArgument(ExprContext& c, const std::string& argument, HeldRegisters& held, Item& d) {
  if (!DecideMode(c, -1, SizeLetter::kNone, argument).real) return false;
  if (!c.expr.realMode) WrongDatatypes(c, TypeWord(kReal));
  ExprResult r = CompileHeld(c, argument, std::move(held));
  d = LoadRealOperand(c, r.text, std::move(r.held));
  c.ordinal.realResult = true;
  return true;
}

ExprResult Abs(ExprContext& c, const std::string& argument, HeldRegisters held) {
  Item d;
  if (RealArgument(c, argument, held, d)) {
    Emit(c, "and.b", "#127," + d.Text());
    return GiveRegister(c, std::move(d), ValueForm::kInteger);
  }
  if (std::optional<ExprResult> k = Folded(c, "abs", argument)) return std::move(*k);
  // At the argument's size: the low part of the value is right also where
  // the expression is narrower.
  const SizeLetter size = ArgumentSize(c, argument);
  d = LoadedArgument(c, argument, std::move(held));
  const std::string done = NewLabel(c, "abs");
  Emit(c, Sized("tst", size), d.Text());
  Emit(c, "bpl.s", done);
  Emit(c, Sized("neg", size), d.Text());
  EmitLabel(c, done);
  return GiveRegister(c, std::move(d), ValueForm::kInteger);
}

ExprResult Sqr(ExprContext& c, const std::string& argument, HeldRegisters held) {
  Item d;
  const bool real = RealArgument(c, argument, held, d);
  if (!real) {
    if (std::optional<ExprResult> k = Folded(c, "sqr", argument)) return std::move(*k);
    d = LoadedArgument(c, argument, std::move(held));
  }
  const std::string product = d.Text() + "*" + d.Text();
  if (real) return CompileHeld(c, product, std::move(d.held));
  const ExpressionScope scope(c, IntegerEntry(c.expr.realMode ? SizeLetter::kLong : c.expr.sizeLetter, -1));
  ExprResult r = CompileHeld(c, product, std::move(d.held));
  SetForm(c, r.text, ValueForm::kInteger);
  return r;
}

ExprResult Odd(ExprContext& c, const std::string& argument, HeldRegisters held) {
  if (std::optional<ExprResult> k = Folded(c, "odd", argument)) return std::move(*k);
  Item d = LoadedArgument(c, argument, std::move(held));
  Emit(c, SizedHere(c, "and"), "#1," + d.Text());
  return GiveRegister(c, std::move(d), ValueForm::kBoolean);
}

ExprResult Not(ExprContext& c, const std::string& argument, HeldRegisters held) {
  if (std::optional<ExprResult> k = Folded(c, "not", argument)) return std::move(*k);
  ExprResult r = IntegerArgument(c, argument, std::move(held));
  Item v = ItemOf(c, r.text, std::move(r.held));
  if (v.mode == Item::Mode::kImmediate)
    return Constant(IsBooleanConstant(r.text) ? BooleanText(v.constant == 0) : NumberText(~int64_t(v.constant)));
  const ValueForm form = FormOf(c, r.text);
  Item d;
  {
    const ExpressionScope scope(c, IntegerEntry(c.expr.realMode ? SizeLetter::kLong : c.expr.sizeLetter, -1));
    d = LoadOperand(c, std::move(v));
  }
  if (form == ValueForm::kBoolean) Emit(c, SizedHere(c, "eor"), "#1," + d.Text());
  else Emit(c, SizedHere(c, "not"), d.Text());
  return GiveRegister(c, std::move(d), form);
}

constexpr OrdinalEntry kOrdinals[] = {
    {"ord", Ord},   {"chr", Chr}, {"succ", Succ}, {"pred", Pred}, {"upcase", Upcase},
    {"abs", Abs},   {"sqr", Sqr}, {"odd", Odd},   {"not", Not},
};

const OrdinalEntry* FindOrdinal(ExprContext& c, std::string_view name) {
  const std::string n = Trim(name);
  for (const OrdinalEntry& e : kOrdinals)
    if (EqualsIgnoringCase(e.name, n)) return FindProcedure(c, n) ? nullptr : &e;
  return nullptr;
}

// ------------------------------------------------------------ the words

bool IsUserVariable(ExprContext& c, std::string_view name) {
  const std::string upper = UpperCase(name);
  return FindLocal(c, upper) || FindByName(c.sym.globals, upper);
}

// A function of no parameters.
bool IsParameterless(const SymbolEntry& f) {
  if (!f.result) return false;
  for (const MemberEntry* p = f.params.head.get(); p; p = p->next.get())
    if (!p->name.empty()) return false;
  return true;
}

// Where the operand that follows a «not » at i ends: its signs, then a
// bracket group, or a name or literal with its index lists, fields, calls
// and carets.
size_t NotOperandEnd(std::string_view t, size_t i) {
  // The index after the bracket that closes the one at open, or the end.
  auto skipBracket = [&](size_t open) {
    const int close = ClosingBracket(t, int(open) + 1, OtherKind::kPassedOver);
    return close > 0 ? size_t(close) : t.size();
  };
  while (i < t.size() && (t[i] == '-' || t[i] == '+' || IsBlank(t[i]))) ++i;
  if (i < t.size() && t[i] == '\'') {
    std::string characters;
    const int close = ReadLiteral(t, int(i) + 1, characters);
    return close > 0 ? size_t(close) : t.size();
  }
  if (i < t.size() && t[i] == '(') return skipBracket(i);
  size_t j = i;
  while (j < t.size()) {
    const char ch = t[j];
    if (IsNamePart(ch) || ch == '$' || ch == '%' || ch == '#' || ch == '.' || ch == '^' || ch == '@' ||
        ch == ':') {
      ++j;
    } else if (ch == '[' || (ch == '(' && j > i)) {
      j = skipBracket(j);
    } else {
      break;
    }
  }
  return j;
}

// Whether "not" (any case) followed by a blank stands anywhere in the text,
// quoted or not: a text without one has no word for RewriteNotWords, which
// runs on every expression twice, and need not be scanned.
bool MayHoldNotWord(std::string_view t) {
  for (size_t i = 0; i + 3 < t.size(); ++i)
    if (LowerCase(t[i]) == 'n' && LowerCase(t[i + 1]) == 'o' && LowerCase(t[i + 2]) == 't' && IsBlank(t[i + 3]))
      return true;
  return false;
}

}  // namespace

std::string RewriteNotWords(std::string_view text) {
  std::string t(text);
  if (!MayHoldNotWord(t)) return t;
  for (;;) {
    size_t found = std::string::npos;
    for (TextScan scan(t); scan.Next() && scan.Index() + 3 <= t.size();) {
      const size_t i = scan.Index();
      if (scan.Quoted() || !EqualsIgnoringCase(std::string_view(t).substr(i, 3), "not")) continue;
      if (i > 0 && (IsNamePart(t[i - 1]) || t[i - 1] == '.' || t[i - 1] == ':' || t[i - 1] == '$' ||
                    t[i - 1] == '%' || t[i - 1] == '#'))
        continue;
      if (i + 3 >= t.size() || !IsBlank(t[i + 3])) continue;
      found = i;
    }
    if (found == std::string::npos) return t;
    const size_t from = found + 3;
    const size_t end = NotOperandEnd(t, from);
    const std::string operand = Trim(std::string_view(t).substr(from, end - from));
    t = t.substr(0, found) + "not(" + operand + ")" + t.substr(end);
  }
}

// ------------------------------------------------------------------- words

bool DeclaredByUser(ExprContext& c, std::string_view name) {
  return IsUserVariable(c, name) || FindByName(c.sym.types, UpperCase(name)) || FindProcedure(c, name);
}

std::string RewriteOrdinalWords(ExprContext& c, std::string_view text) {
  const std::string t = RewriteNotWords(text);
  return RewriteNameTokens(t, [&](const std::string& name, size_t, size_t j) {
    const char next = j < t.size() ? t[j] : '\0';
    if (next == '(' || next == ':' || next == '[' || next == '.' || next == '^') return name;
    const std::string lower = LowerCase(name);
    if ((lower == "true" || lower == "false") && !DeclaredByUser(c, name)) return BooleanText(lower == "true");
    // The word operators are no names to look up.
    static constexpr std::string_view kWords[] = {"and", "or", "xor", "mod", "div", "shl", "shr", "rol", "ror"};
    bool word = false;
    for (std::string_view w : kWords) word = word || lower == w;
    const SymbolEntry* f = word || IsUserVariable(c, name) ? nullptr : FindProcedure(c, name);
    return f && IsParameterless(*f) ? name + "()" : name;
  });
}

// --------------------------------------------------------------- built-ins

std::optional<ExprResult> RunOrdinalBuiltin(ExprContext& c, std::string_view name, std::string_view arguments,
                                            HeldRegisters held) {
  const OrdinalEntry* entry = FindOrdinal(c, name);
  if (!entry) return std::nullopt;
  const std::string argument = Trim(arguments);
  if (argument.empty()) ErrorByText(c, kMissingOperand);
  return entry->handler(c, argument, std::move(held));
}

std::optional<SizeLetter> OrdinalCallSize(ExprContext& c, std::string_view name, std::string_view arguments,
                                          bool& real) {
  const OrdinalEntry* entry = FindOrdinal(c, name);
  if (!entry || Trim(arguments).empty()) return std::nullopt;
  const std::string n = LowerCase(Trim(name));
  if (n == "chr" || n == "upcase" || n == "odd") return SizeLetter::kByte;
  const ExprMode mode = DecideMode(c, -1, SizeLetter::kNone, arguments);
  if (n == "abs" || n == "sqr") real = real || mode.real;
  if (n == "ord") return SizeBits(mode.size) > 16 ? mode.size : SizeLetter::kWord;
  return mode.size;
}

// ------------------------------------------------------------------- forms

ValueForm FormOf(ExprContext& c, std::string_view text) {
  if (IsBooleanConstant(text)) return ValueForm::kBoolean;
  if (const int r = RegisterPool::IndexOf(text); r >= 0)
    return r < int(c.ordinal.forms.size()) ? c.ordinal.forms[size_t(r)] : ValueForm::kInteger;
  const std::string t = Trim(text);
  if (t.empty() || !IsNameStart(t.front())) return ValueForm::kInteger;
  if (const size_t open = t.find('('); open != std::string::npos) {
    const SymbolEntry* f = FindProcedure(c, Trim(t.substr(0, open)));
    return f && f->result && f->resultType == kBoolean ? ValueForm::kBoolean : ValueForm::kInteger;
  }
  if (t.find_first_of("@^") != std::string::npos || !IsUserVariable(c, t.substr(0, t.find_first_of(".["))))
    return ValueForm::kInteger;
  const ValueType vt = DesignatorType(c, t);
  return !vt.aggregate && vt.code == kBoolean ? ValueForm::kBoolean : ValueForm::kInteger;
}

void SetForm(ExprContext& c, std::string_view reg, ValueForm form) {
  const int r = RegisterPool::IndexOf(reg);
  if (r >= 0 && r < int(c.ordinal.forms.size())) c.ordinal.forms[size_t(r)] = form;
}

void ClearForms(ExprContext& c) { c.ordinal.forms = {}; }

ValueForm MatchBooleanForms(ExprContext& c, OperatorKind kind, const std::string& left,
                            const std::string& right) {
  using K = OperatorKind;
  if (kind != K::kAnd && kind != K::kOr && kind != K::kXor && kind != K::kCompare) return ValueForm::kInteger;
  // An integer on the left: nothing to match, nor a truth value to keep.
  ValueForm l = FormOf(c, left);
  if (l == ValueForm::kInteger) return kind == K::kCompare ? ValueForm::kComparison : ValueForm::kInteger;
  ValueForm r = FormOf(c, right);
  auto normalise = [&](const std::string& reg, ValueForm& form) {
    Emit(c, Sized("neg", c.expr.sizeLetter), reg);
    form = ValueForm::kBoolean;
  };
  if (l == ValueForm::kComparison && r == ValueForm::kBoolean) normalise(left, l);
  if (r == ValueForm::kComparison && l == ValueForm::kBoolean) normalise(right, r);
  if (kind == K::kCompare) return ValueForm::kComparison;
  return l == r ? l : ValueForm::kInteger;
}

int CheckedTargetType(int targetCode) { return targetCode == kBoolean ? -1 : targetCode; }

ExprMode TargetMode(ExprContext& c, int targetCode, SizeLetter targetSize, std::string_view text) {
  if (targetCode == kBoolean) return DecideMode(c, -1, SizeLetter::kNone, text);
  return DecideMode(c, targetCode, targetSize, text);
}

// A boolean holds 1 or 0 and nothing else, so that «b = true» holds for
// every true b.  A computed value in a register is brought to 1 or 0 by
// its form (a comparison's -1 negated, any other non-zero number made 1);
// an integer stored as it stands (a variable or a constant) is the wrong
// datatype, as in other Pascal compilers.
void NormaliseStoredBoolean(ExprContext& c, int targetCode, std::string_view expression,
                            const ExprResult& value) {
  if (targetCode != kBoolean) return;
  if (IsRegisterText(value.text)) {
    const ValueForm form = FormOf(c, value.text);
    if (c.expr.realMode || form == ValueForm::kInteger) {
      Emit(c, c.expr.realMode ? "tst.l" : Sized("tst", c.expr.sizeLetter), value.text);
      Emit(c, "sne", value.text);
      Emit(c, "and.b", "#1," + value.text);
    } else if (form == ValueForm::kComparison) {
      Emit(c, Sized("neg", c.expr.sizeLetter), value.text);
    }
  } else if (!c.expr.realMode && FormOf(c, expression) == ValueForm::kInteger &&
             FormOf(c, value.text) == ValueForm::kInteger) {
    ErrorByText(c, Naming(kWrongDatatypes, "boolean := integer"));
  }
  SetSizeLetter(c, SizeLetter::kByte);
}

// ----------------------------------------------------------------- folding

bool FoldOrdinalCall(ExprContext& c, std::string_view name, int64_t a, bool argumentBoolean, int64_t& result,
                     bool& resultBoolean) {
  const OrdinalEntry* entry = FindOrdinal(c, name);
  if (!entry) return false;
  const std::string n(entry->name);
  resultBoolean = false;
  if (n == "ord") result = a;
  else if (n == "chr") result = a & 0xFF;
  else if (n == "succ" || n == "pred") {
    result = n == "succ" ? a + 1 : a - 1;
    resultBoolean = argumentBoolean && (result == 0 || result == 1);
  } else if (n == "upcase") result = a >= 'a' && a <= 'z' ? a - 32 : a;
  else if (n == "abs") result = a < 0 ? -a : a;
  else if (n == "sqr") result = a * a;
  else if (n == "odd") {
    result = a & 1;
    resultBoolean = true;
  } else if (n == "not") {
    result = argumentBoolean ? (a == 0 ? 1 : 0) : ~a;
    resultBoolean = argumentBoolean;
  } else {
    return false;
  }
  return true;
}

}  // namespace kv
