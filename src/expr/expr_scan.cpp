// The scanning of expression texts (see expr_scan.h), and the text
// helpers of expression.h: the blanks normalised, the untyped constants
// substituted, the operand beside an operator.
#include "expr/expr_scan.h"

#include <algorithm>
#include <array>

#include "symbols/symbols.h"
#include "expr/expr_context.h"
#include "expr/expr_text.h"
#include "expr/ordinal_builtins.h"

namespace kv {

using namespace expr_text;

namespace expr_scan {

// The index of the bracket that closes the one at `open` (none when it
// stays open).  The texts it is asked of have no mismatched brackets.
std::optional<size_t> MatchingClose(std::string_view t, size_t open) {
  const int close = ClosingBracket(t, int(open) + 1, OtherKind::kPassedOver);
  if (close == 0) return std::nullopt;
  return size_t(close - 1);
}

// A "-" (or "+") at i that is the sign of an operand: at the start, or
// after an operator, an opening bracket, a comma or a word operator.
bool IsSignAt(std::string_view t, size_t i) {
  if (i == 0) return true;
  const char before = t[i - 1];
  return IsOperatorChar(before) || before == '(' || before == '[' || before == ',' ||
         IsBlank(before) || before == '@';
}

// A "+" or "-" at i inside a decimal real literal: «1e+5».
bool IsExponentSign(std::string_view t, size_t i) {
  if (i < 2 || i + 1 >= t.size() || !IsDigit(t[i + 1])) return false;
  if (t[i - 1] != 'e' && t[i - 1] != 'E') return false;
  size_t j = i - 1;
  while (j > 0 && (IsDigit(t[j - 1]) || t[j - 1] == '.')) --j;
  if (j == i - 1 || !IsDigit(t[j])) return false;
  return j == 0 || (!IsNamePart(t[j - 1]) && t[j - 1] != '$' && t[j - 1] != '%' && t[j - 1] != '#');
}

// Where the operand that ends before index `end` begins.
size_t OperandStart(std::string_view t, const TextMap& map, size_t end) {
  size_t j = end;
  while (j > 0) {
    const size_t k = j - 1;
    const char ch = t[k];
    if (!map.Enclosed(k)) {
      if (IsBlank(ch)) break;
      if (ch == '+' || ch == '-') {
        if (!IsExponentSign(t, k) && !IsSignAt(t, k)) break;
      } else if (IsOperatorChar(ch)) {
        break;
      }
    }
    j = k;
  }
  return j;
}

// Where the operand that begins at index `start` ends (one past it); its
// leading signs belong to it.
size_t OperandEnd(std::string_view t, const TextMap& map, size_t start) {
  size_t j = start;
  while (j < t.size() && (t[j] == '-' || t[j] == '+') && !map.Enclosed(j)) ++j;
  for (; j < t.size(); ++j) {
    const char ch = t[j];
    if (map.Enclosed(j)) continue;
    if (IsBlank(ch)) break;
    if (ch == '+' || ch == '-') {
      if (!IsExponentSign(t, j)) break;
    } else if (IsOperatorChar(ch)) {
      break;
    }
  }
  return j;
}

namespace {

// The operator table prepared once: the rows of each level in table order,
// and the characters their texts begin with, so that the search for an
// operator of a level compares only where one can begin.
struct LevelRows {
  std::vector<const OperatorRow*> rows;
  std::array<bool, 256> first{};
};

const std::array<LevelRows, kComparisonLevel + 1>& RowsByLevel() {
  static const std::array<LevelRows, kComparisonLevel + 1> prepared = [] {
    std::array<LevelRows, kComparisonLevel + 1> levels;
    for (const OperatorRow& row : kOperatorTable) {
      levels[row.level].rows.push_back(&row);
      levels[row.level].first[static_cast<unsigned char>(row.text.front())] = true;
    }
    return levels;
  }();
  return prepared;
}

}  // namespace

bool MayHoldLevel(std::string_view t, uint8_t level) {
  for (const OperatorRow* row : RowsByLevel()[level].rows)
    if (t.find(row->text) != std::string_view::npos) return true;
  return false;
}

// The leftmost binary operator of the level at depth 0; at one position
// the longest operator text wins («<=» before «<»).
std::optional<Occurrence> FindOperator(std::string_view t, const TextMap& map, uint8_t level) {
  const LevelRows& candidates = RowsByLevel()[level];
  for (size_t i = 0; i < t.size(); ++i) {
    if (!candidates.first[static_cast<unsigned char>(t[i])] || map.Enclosed(i)) continue;
    const OperatorRow* best = nullptr;
    for (const OperatorRow* candidate : candidates.rows) {
      const OperatorRow& row = *candidate;
      if (t.compare(i, row.text.size(), row.text) != 0) continue;
      if (row.text == "-" || row.text == "+") {
        if (IsExponentSign(t, i) || IsSignAt(t, i)) continue;
      }
      if (!best || row.text.size() > best->text.size()) best = &row;
    }
    if (best) return Occurrence{i, best};
  }
  return std::nullopt;
}

// The word operators, as the table writes them: " mod ", " and ", ...
bool WordOperatorAt(std::string_view t, size_t i, std::string_view& word) {
  for (const OperatorRow& row : kOperatorTable) {
    if (row.text.front() != ' ') continue;
    std::string_view w = TrimmedText(row.text);
    if (t.size() - i <= w.size() || !EqualsIgnoringCase(t.substr(i, w.size()), w)) continue;
    if (!IsBlank(t[i + w.size()])) continue;
    word = w;
    return true;
  }
  return false;
}

// The text without brackets that enclose all of it.
std::string_view Unbracketed(std::string_view t) {
  while (t.size() >= 2 && t.front() == '(') {
    const TextMap map(t);
    const std::optional<size_t> close = MatchingClose(t, 0);
    if (map.mismatched || !close || *close != t.size() - 1) break;
    t = TrimmedText(t.substr(1, t.size() - 2));
  }
  return t;
}

// The last operator of the level at depth 0: the outermost of the level,
// as the operator pass takes the leftmost first.
std::optional<Occurrence> LastOperator(std::string_view t, uint8_t level) {
  std::optional<Occurrence> last;
  for (size_t from = 0;;) {
    const std::string_view rest = t.substr(from);
    const std::optional<Occurrence> op = FindOperator(rest, TextMap(rest), level);
    if (!op) return last;
    last = Occurrence{from + op->at, op->row};
    from = last->at + op->row->text.size();
  }
}

}  // namespace expr_scan

using namespace expr_scan;

std::string NormaliseBlanks(std::string_view text) {
  std::string t = Trim(text), out;
  out.reserve(t.size() + 8);
  size_t next = 0;  // the characters before it are written or dropped
  for (TextScan scan(t); scan.Next();) {
    const size_t i = scan.Index();
    if (i < next) continue;  // blanks and a word operator, never a quote
    const char ch = scan.Char();
    if (scan.Quoted() || !IsBlank(ch)) {
      out += ch;
      next = i + 1;
      continue;
    }
    size_t j = i;
    while (j < t.size() && IsBlank(t[j])) ++j;
    std::string_view word;
    if (WordOperatorAt(t, j, word)) {
      out += ' ';
      out += word;
      out += ' ';
      j += word.size();
      while (j < t.size() && IsBlank(t[j])) ++j;
    }
    next = j;
  }
  return out;
}

std::string SubstituteConstants(ExprContext& c, std::string_view text) {
  std::string head, rest(text);
  if (int assign = PosOutsideQuotes(":=", rest); assign > 0) {
    head = Copy(rest, 1, assign + 1);
    rest = CopyFrom(rest, assign + 2);
  }
  // «not x» becomes «not(x)» while its blank still parts it from x.
  const std::string t = NormaliseBlanks(RewriteNotWords(rest));
  const std::string out = RewriteNameTokens(t, [&](const std::string& name, size_t i, size_t j) {
    const bool call = j < t.size() && (t[j] == '(' || t[j] == ':');
    const bool wordOperator = i > 0 && IsBlank(t[i - 1]) && j < t.size() && IsBlank(t[j]);
    const MemberEntry* e = nullptr;
    if (!call && !wordOperator) {
      const std::string upper = UpperCase(name);
      e = FindLocal(c, upper);
      if (!e) e = FindByName(c.sym.globals, upper);
      if (e && (e->isConstant != 1 || e->typeCode != kUntyped)) e = nullptr;
    }
    if (!e) return name;
    // A value past 32 bits stays its text: a real expression reads it as
    // a real, an integer one finds it out of range.
    IntegerConstant k;
    if (FoldInteger(c, e->data, k) && FitsInWord(k))
      return k.boolean ? std::string(k.word ? kTrueText : kFalseText) : NumberText(k.word);
    std::string data = Trim(e->data);
    bool plain = true;
    for (char d : data) plain = plain && !IsOperatorChar(d) && !IsBlank(d);
    return plain ? data : "(" + data + ")";
  });
  return head + RewriteOrdinalWords(c, out);
}

std::string ScanOperand(std::string_view text, int a, int d) {
  const TextMap map(text);
  if (a < 1 || a > int(text.size())) return "";
  const size_t i = size_t(a - 1);
  if (d < 0) {
    const size_t start = OperandStart(text, map, i + 1);
    return std::string(text.substr(start, i + 1 - start));
  }
  const size_t end = OperandEnd(text, map, i);
  return std::string(text.substr(i, end - i));
}

}  // namespace kv
