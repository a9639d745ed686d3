// Expression compiler core.
//
// Stand-in until the expression compiler is built: constant integer
// expressions (decimal, $hex and %binary literals, untyped constants,
// + - * / div mod and brackets) fold to their decimal text; anything else
// gives the empty text, and nothing is written.  The size-letter helpers
// are complete.
#include "expr/expression.h"

#include <cctype>

#include "decl/symbols.h"
#include "driver/compiler.h"
#include "source/text.h"

namespace kv {
namespace {

struct Folder {
  Compiler& c;
  std::string s;
  size_t i = 0;
  int depth = 0;
  bool ok = true;

  void Blanks() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool Word(std::string_view w) {
    Blanks();
    if (s.compare(i, w.size(), w) != 0) return false;
    size_t j = i + w.size();
    if (j < s.size() && (std::isalnum((unsigned char)s[j]) || s[j] == '_')) return false;
    i = j;
    return true;
  }
  int64_t Primary() {
    Blanks();
    if (i >= s.size()) return ok = false, 0;
    char ch = s[i];
    if (ch == '(') {
      ++i;
      int64_t v = Sum();
      Blanks();
      if (i < s.size() && s[i] == ')') ++i; else ok = false;
      return v;
    }
    if (ch == '-') return ++i, -Primary();
    if (ch == '+') return ++i, Primary();
    if (ch == '$' || ch == '%') {
      int base = ch == '$' ? 16 : 2;
      size_t j = ++i;
      int64_t v = 0;
      while (i < s.size() && std::isxdigit((unsigned char)s[i])) {
        int d = std::isdigit((unsigned char)s[i]) ? s[i] - '0' : (std::tolower(s[i]) - 'a' + 10);
        if (d >= base) return ok = false, 0;
        v = v * base + d;
        ++i;
      }
      if (i == j) ok = false;
      return v;
    }
    if (std::isdigit((unsigned char)ch)) {
      int64_t v = 0;
      while (i < s.size() && std::isdigit((unsigned char)s[i])) v = v * 10 + (s[i++] - '0');
      return v;
    }
    if (std::isalpha((unsigned char)ch) || ch == '_') {
      size_t j = i;
      while (i < s.size() && (std::isalnum((unsigned char)s[i]) || s[i] == '_')) ++i;
      std::string name = UpperCase(s.substr(j, i - j));
      for (MemberEntry* e = c.sym.globals.head.get(); e; e = e->next.get()) {
        if (UpperCase(e->name) == name && e->isConstant == 1 && e->typeCode == kUntyped) {
          if (depth > 20) break;
          Folder inner{c, e->data, 0, depth + 1};
          int64_t v = inner.Sum();
          inner.Blanks();
          if (!inner.ok || inner.i != inner.s.size()) break;
          return v;
        }
      }
      return ok = false, 0;
    }
    return ok = false, 0;
  }
  int64_t Product() {
    int64_t v = Primary();
    for (;;) {
      Blanks();
      if (i < s.size() && s[i] == '*') { ++i; v *= Primary(); continue; }
      bool div = false, mod = false;
      if (i < s.size() && s[i] == '/') { ++i; div = true; }
      else if (Word("div")) div = true;
      else if (Word("mod")) mod = true;
      if (!div && !mod) return v;
      int64_t r = Primary();
      if (r == 0) return ok = false, 0;
      v = div ? v / r : v % r;
    }
  }
  int64_t Sum() {
    int64_t v = Product();
    for (;;) {
      Blanks();
      if (i < s.size() && s[i] == '+') { ++i; v += Product(); }
      else if (i < s.size() && s[i] == '-') { ++i; v -= Product(); }
      else return v;
    }
  }
};

}  // namespace

bool FoldToInteger(Compiler& c, std::string_view text, int64_t& value) {
  Folder f{c, Trim(text)};
  value = f.Sum();
  f.Blanks();
  return f.ok && f.i == f.s.size() && !f.s.empty();
}

std::string CompileExpression(Compiler& c, std::string_view text, bool /*emit*/) {
  if (c.expr.sizeLetter.empty()) c.expr.sizeLetter = "w";
  int64_t v;
  return FoldToInteger(c, text, v) ? NumberText(int32_t(v)) : std::string();
}

std::string ConstantOperand(Compiler& c, std::string_view text) {
  int64_t v;
  std::string t(text);
  if (!t.empty() && t[0] == '#') t.erase(0, 1);
  if (!FoldToInteger(c, t, v)) return "";
  return (v >= -32767 && v <= 32767 ? "w #" : "l #") + NumberText(v);
}

std::string SubstituteConstants(Compiler&, std::string_view text) { return std::string(text); }

int SizeOfLetter(const Compiler& c, std::string_view letter) {
  for (const BuiltinType& t : c.types.builtins)
    if (!t.name.empty() && letter.size() == 1 && t.sizeLetter == letter[0]) return t.size;
  return 0;
}

std::string LetterOfType(const Compiler& c, uint8_t typeCode) {
  if (typeCode == kString) return "s";
  for (const BuiltinType& t : c.types.builtins)
    if (!t.name.empty() && t.typeCode == typeCode) return std::string(1, t.sizeLetter);
  return "";
}

void MergeResultLevel(Compiler& c, uint16_t saved) {
  if (saved < c.expr.functionResultLevel) {
    EmitLibraryCall(c, "deridu", "MergeFuncLvl");
    c.expr.functionResultLevel = saved;
  }
}

void ResetResultLevel(Compiler& c) { c.expr.functionResultLevel = 0; }

}  // namespace kv
