// The folding of constant string texts and the pieces of a string
// expression: see string_pieces.h and strings.h.
#include "expr/string_pieces.h"

#include <cctype>

#include "expr/access.h"
#include "expr/expr_context.h"
#include "expr/string_builtins.h"
#include "expr/strings.h"
#include "text/text.h"

namespace kv {
namespace {

// Untyped constants may name each other; a chain this deep is a cycle.
constexpr int kConstantDepthLimit = 16;

// The segments of a folded text, in order: literal characters (quotes
// doubled), joined where they follow each other, and run-time pieces.
class Segments {
 public:
  void AddConstant(const std::string& characters) {
    if (!list_.empty() && list_.back().constant)
      list_.back().text += characters;
    else
      list_.push_back({true, characters});
  }
  void AddPiece(const std::string& piece) { list_.push_back({false, piece}); }
  bool StartsWithPiece() const { return !list_.empty() && !list_.front().constant; }
  // «'characters'+piece+...».
  std::string Joined() const {
    std::string r;
    for (const Segment& s : list_) {
      if (!r.empty()) r += "+";
      r += s.constant ? "'" + s.text + "'" : s.text;
    }
    return r;
  }

 private:
  struct Segment {
    bool constant;
    std::string text;
  };
  std::vector<Segment> list_;
};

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

// The literal at index i (one left open runs to the end of the text);
// returns the index after it.
size_t FoldLiteral(const std::string& t, size_t i, Segments& segments) {
  std::string characters;
  const int close = ReadLiteral(t, int(i) + 1, characters);
  const std::string literal = LiteralOf(characters);
  segments.AddConstant(literal.substr(1, literal.size() - 2));
  return close > 0 ? size_t(close) : t.size();
}

// A character by its code, «#13» or «#$0d», at index i: moves i past it;
// false when what follows the "#" is no code of a character.
bool FoldCharacterCode(ExprContext& c, const std::string& t, size_t& i, Segments& segments) {
  size_t j = i + 1;
  while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '$')) ++j;
  int64_t code = 0;
  if (!FoldToInteger(c, t.substr(i + 1, j - i - 1), code) || code < 0 || code > 255) return false;
  segments.AddConstant(code == '\'' ? std::string("''") : std::string(1, char(code)));
  i = j;
  return true;
}

// Any other piece runs to the next "+" or ";" outside quotes and brackets
// (brackets that close nothing are passed over): an untyped constant's
// characters, or a run-time piece.  Returns the index after it.
size_t FoldPiece(ExprContext& c, const std::string& t, size_t i, int depth, Segments& segments) {
  TextScan scan(std::string_view(t).substr(i));
  while (scan.Next()) {
    const char cj = scan.Char();
    if (!scan.Quoted() && scan.Depth() == 0 && (cj == '+' || cj == ';')) break;
  }
  const size_t j = i + scan.Index();
  std::string piece = NormaliseBlanks(t.substr(i, j - i));
  std::string characters;
  if (ConstantText(c, piece, depth, characters))
    segments.AddConstant(characters);
  else
    segments.AddPiece(piece);
  return j;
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

  Segments segments;
  bool semicolon = false;
  size_t i = 0;
  while (i < t.size()) {
    const char ch = t[i];
    if (ch == ' ' || ch == '\t' || ch == '+') {
      ++i;
    } else if (ch == ';') {
      semicolon = true;
      ++i;
    } else if (ch == '\'') {
      i = FoldLiteral(t, i, segments);
    } else if (ch != '#' || !FoldCharacterCode(c, t, i, segments)) {
      i = FoldPiece(c, t, i, depth, segments);
    }
  }
  // A text that begins with a run-time piece is no string constant.
  if (startsWithPiece)
    *startsWithPiece = segments.StartsWithPiece();
  else if (segments.StartsWithPiece())
    ErrorByNumber(c, ErrorNumber::kWrongArrayDefinition);
  return kept + segments.Joined() + (semicolon ? ";" : "");
}

// The positions of a character outside quotes and brackets.
std::vector<size_t> TopLevel(std::string_view t, char ch) {
  std::vector<size_t> at;
  for (TextScan scan(t); scan.Next();)
    if (!scan.Quoted() && scan.Depth() == 0 && scan.Effect() == TextScan::Bracket::kNone &&
        scan.Char() == ch)
      at.push_back(scan.Index());
  return at;
}

std::vector<std::string> Pieces(ExprContext& c, std::string_view expression, int depth);

// The pieces of the folded text, each bracketed piece and concat call
// opened into its own pieces.
std::vector<std::string> OpenedPieces(ExprContext& c, const std::string& folded, int depth) {
  std::vector<std::string> flat;
  size_t from = 0;
  std::vector<size_t> plus = TopLevel(folded, '+');
  plus.push_back(folded.size());
  for (size_t at : plus) {
    const std::string piece = Trim(folded.substr(from, at - from));
    from = at + 1;
    if (piece.empty()) ErrorByText(c, kMissingOperand);
    const std::string open = Unbracketed(piece);
    if (IsStringBuiltinCall(c, open, kString) && StartsWith(LowerCase(open), "concat")) {
      // concat(a, b, ...) is a + b + ...
      for (const std::string& argument : ConcatArguments(c, open))
        for (std::string& p : Pieces(c, argument, depth + 1)) flat.push_back(std::move(p));
    } else if (open != piece) {
      for (std::string& p : Pieces(c, open, depth + 1)) flat.push_back(std::move(p));
    } else {
      flat.push_back(piece);
    }
  }
  return flat;
}

std::vector<std::string> Pieces(ExprContext& c, std::string_view expression, int depth) {
  if (depth > kConstantDepthLimit) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
  bool startsWithPiece = false;
  const std::string folded = Trim(Fold(c, Trim(expression), 0, &startsWithPiece));
  // Neighbouring literals are one.
  std::vector<std::string> pieces;
  std::string characters;
  bool literal = false;
  for (const std::string& p : OpenedPieces(c, folded, depth)) {
    std::string chars;
    if (IsQuoted(p) && DecodeLiteral(p, chars)) {
      characters += chars;
      literal = true;
      continue;
    }
    if (literal) pieces.push_back(LiteralOf(characters));
    characters.clear();
    literal = false;
    pieces.push_back(p);
  }
  if (literal) pieces.push_back(LiteralOf(characters));
  return pieces;
}

}  // namespace

std::string LiteralOf(const std::string& characters) {
  std::string r = "'";
  for (char ch : characters) r += ch == '\'' ? std::string("''") : std::string(1, ch);
  return r + "'";
}

std::string Unbracketed(std::string_view text) {
  std::string t = Trim(text);
  while (t.size() >= 2 && t.front() == '(' && ClosingBracket(t, 1, OtherKind::kPassedOver) == Length(t))
    t = Trim(t.substr(1, t.size() - 2));
  return t;
}

std::vector<std::string> StringPieces(ExprContext& c, std::string_view expression) {
  return Pieces(c, expression, 0);
}

std::string FoldStringConstant(ExprContext& c, std::string_view text) { return Fold(c, text, 0, nullptr); }

}  // namespace kv
