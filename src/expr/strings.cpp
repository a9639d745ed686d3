// String expressions: the folding of constant string texts.
//
// FoldStringConstant joins the constant parts of a string expression into
// one Pascal literal: quoted pieces, characters written as "#" and a number,
// and untyped constants (their values folded in turn).  Pieces that are not
// constant (variables, calls) stay for run-time concatenation, joined with
// "+".  So «'Hello' + #13 + 'x'» becomes one literal of seven characters and
// «'a' + name + 'b'» stays «'a'+name+'b'».  Quotes inside the result are
// doubled as in the source, so the result is always a well-formed text.
#include "expr/strings.h"

#include <cctype>
#include <vector>

#include "decl/decl_text.h"
#include "expr/expr_context.h"
#include "expr/access.h"
#include "source/text.h"

namespace kv {
namespace {

// Untyped constants may name each other; a chain this deep is a cycle.
constexpr int kConstantDepthLimit = 16;

struct Segment {
  bool constant;     // literal characters (quotes doubled) or a run-time piece
  std::string text;
};

std::string WithoutBlanksOutsideQuotes(std::string_view s) {
  std::string r;
  for (TextScan scan(s); scan.Next();)
    if (scan.Quoted() || (scan.Char() != ' ' && scan.Char() != '\t')) r += scan.Char();
  return r;
}

std::string Fold(ExprContext& c, std::string_view text, int depth, bool* startsWithPiece);

// The literal characters (quotes doubled) that an untyped constant stands
// for, or false when the piece is no untyped constant.
bool ConstantText(ExprContext& c, const std::string& piece, int depth, std::string& out) {
  MemberEntry* e = FindVariable(c, piece);
  if (!e || e->typeCode != kUntyped || depth >= kConstantDepthLimit) return false;
  // A constant that is no string (a number) stands for its text.
  bool startsWithPiece = false;
  std::string value = Trim(Fold(c, e->data, depth + 1, &startsWithPiece));
  std::string characters;
  if (!startsWithPiece && DecodeLiteral(value, characters))
    out = value.substr(1, value.size() - 2);
  else
    out = Trim(e->data);
  return true;
}

// startsWithPiece: null to report a text that begins with a run-time
// piece as an error, else set to tell it.
std::string Fold(ExprContext& c, std::string_view text, int depth, bool* startsWithPiece) {
  std::string t(text), kept;
  int assign = PosOutsideQuotes(":=", t);
  if (assign > 0) {
    kept = Copy(t, 1, assign + 1);
    t = CopyFrom(t, assign + 2);
  }
  t = Trim(t);

  std::vector<Segment> segments;
  auto addConstant = [&](const std::string& chars) {
    if (!segments.empty() && segments.back().constant)
      segments.back().text += chars;
    else
      segments.push_back({true, chars});
  };
  bool semicolon = false;
  size_t i = 0;
  while (i < t.size()) {
    char ch = t[i];
    if (ch == ' ' || ch == '\t' || ch == '+') {
      ++i;
      continue;
    }
    if (ch == ';') {
      semicolon = true;
      ++i;
      continue;
    }
    if (ch == '\'') {  // a literal; a doubled quote stays inside it
      std::string chars;
      size_t j = i + 1;
      while (j < t.size()) {
        if (t[j] == '\'') {
          if (j + 1 < t.size() && t[j + 1] == '\'') {
            chars += "''";
            j += 2;
            continue;
          }
          break;
        }
        chars += t[j++];
      }
      addConstant(chars);
      i = j + 1;
      continue;
    }
    if (ch == '#') {  // a character by its code
      size_t j = i + 1;
      while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '$')) ++j;
      int64_t code = 0;
      if (FoldToInteger(c, t.substr(i + 1, j - i - 1), code) && code >= 0 && code <= 255) {
        addConstant(code == '\'' ? std::string("''") : std::string(1, char(code)));
        i = j;
        continue;
      }
    }
    // Any other piece runs to the next "+" or ";" outside quotes and brackets
    // (brackets that close nothing are passed over).
    TextScan scan(std::string_view(t).substr(i));
    while (scan.Next()) {
      const char cj = scan.Char();
      if (!scan.Quoted() && scan.Depth() == 0 && (cj == '+' || cj == ';')) break;
    }
    const size_t j = i + scan.Index();
    std::string piece = WithoutBlanksOutsideQuotes(t.substr(i, j - i));
    i = j;
    std::string chars;
    if (ConstantText(c, piece, depth, chars))
      addConstant(chars);
    else
      segments.push_back({false, piece});
  }
  // A text that begins with a run-time piece is no string constant.
  bool piece = !segments.empty() && !segments.front().constant;
  if (startsWithPiece)
    *startsWithPiece = piece;
  else if (piece)
    ErrorByNumber(c, ErrorNumber::kWrongArrayDefinition);

  std::string r;
  for (const Segment& s : segments) {
    if (!r.empty()) r += "+";
    r += s.constant ? "'" + s.text + "'" : s.text;
  }
  if (semicolon) r += ";";
  return kept + r;
}

}  // namespace

std::string FoldStringConstant(ExprContext& c, std::string_view text) { return Fold(c, text, 0, nullptr); }

void CompileStringStatement(ExprContext& c, std::string_view, bool) {
  NotSupportedYet(c, "string assignment");
}

ExprResult CompileStringComparison(ExprContext& c, std::string_view, HeldRegisters) {
  NotSupportedYet(c, "string comparison");
}

}  // namespace kv
