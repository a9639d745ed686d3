// The differential string test's generator and host model (see
// strings_gen.h).
#include "strings_gen.h"

#include <algorithm>

#include "generator.h"

namespace kvdiff {

namespace {

// Seeded random choices build a Pascal program and, alongside it, the value that each of its
// statements should store. A Builder first fixes the source strings and their cut values, then
// composes statements from operands that carry program text and model value together, and last
// assembles the declarations, helper functions and expectation lines. All choices draw from one
// random stream, so adding, removing or reordering a draw changes everything generated after it.
// The capacity, comparison and quoting functions at the end define the string rules that the model
// applies.
constexpr int kPlainBytes = 30;  // `string` without a size
constexpr int kResultSizes[] = {1, 2, 3, 5, 8, 12, 20, 40};
constexpr int kSourceSizes[] = {1, 2, 4, 7, 12};
constexpr int kSources = 5;        // g1.. : string
constexpr int kSizedSources = 3;   // h1.. : string[n]
// Characters written as «#n» pieces: control characters and the last one
// below 128.
constexpr int kCharacters[] = {1, 13, 31, 127};
// Characters of literals: mostly a and b (so that equal prefixes are
// common), and the characters a statement's reader must find inside quotes.
constexpr char kCommon[] = "ab";
// No brace is among these: expected values are also written inside the { } comment that opens the
// program, where a closing brace would end it early.
constexpr char kRare[] = "abcAZ 0'+=<>;:(";

// Text and value are built in step, so whatever changes one must change the other. The constant
// mark lets callers avoid expressions made of literals alone.
struct Operand {
  std::string text;   // as the program writes it
  std::string value;  // the model's value
  bool constant;      // literals and characters only
};

std::string Cut(const std::string& s, size_t capacity) { return s.substr(0, std::min(s.size(), capacity)); }

std::string Blank(Random& r) { return r.Percent(70) ? " " : ""; }

std::string RandomText(Random& r, size_t maxLength) {
  // The length runs from 0 to maxLength inclusive, so empty strings also turn up here.
  const size_t length = size_t(r.Below(maxLength + 1));
  std::string s;
  for (size_t i = 0; i < length; ++i) {
    // The size less one leaves out the array's terminating zero, which must not get into a string
    // because CompareStrings treats zero as the end.
    if (r.Percent(70)) s += kCommon[r.Below(sizeof kCommon - 1)];
    else s += kRare[r.Below(sizeof kRare - 1)];
  }
  return s;
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char ch : s) q += ch == '\'' ? std::string("''") : std::string(1, ch);
  return q + "'";
}

class Builder {
 public:
  Builder(uint64_t seed, int index) : r_(seed * 1000003u + uint64_t(index) * 7919u + 17u) {
    // The plain sources come first and the sized ones after them; Build relies on this when it
    // maps source i to sizes_[i - kSources]. Values stay empty until Build sets them.
    for (int i = 1; i <= kSources; ++i) sources_.push_back({"g" + std::to_string(i), "", false});
    for (int i = 1; i <= kSizedSources; ++i) {
      const int n = kSourceSizes[r_.Below(std::size(kSourceSizes))];
      sizes_.push_back(n);
      sources_.push_back({"h" + std::to_string(i), "", false});
    }
  }

  StringProgram Build(uint64_t seed, int index, int count) {
    StringProgram p;
    p.name = "s" + std::to_string(seed) + "_" + std::to_string(index);
    std::string init;
    for (size_t i = 0; i < sources_.size(); ++i) {
      const int bytes = i < kSources ? kPlainBytes : SizedStringBytes(sizes_[i - kSources]);
      // Now and then longer than the variable: the assignment cuts it.
      const std::string literal = RandomText(r_, r_.Percent(15) ? 34 : 9);
      sources_[i].value = Cut(literal, StringCapacity(bytes));
      init += "  " + sources_[i].text + " := " + Quoted(literal) + ";\n";
      if (!p.operands.empty()) p.operands += "; ";
      p.operands += sources_[i].text + " = " + PascalText(sources_[i].value);
    }
    std::string body;
    for (int k = 1; k <= count; ++k) {
      StringStatement s = r_.Percent(45) ? Concatenation(k) : r_.Percent(35) ? Builtin(k) : Comparison(k);
      body += "  " + s.text + "\n";
      p.statements.push_back(std::move(s));
    }
    std::string& t = p.source;
    t += "{ A program of the differential string test.\n";
    // Its loops run hundreds of passes under the odd-access plugin: on a
    // loaded machine that may take longer than the harness's default limit.
    t += "  exec: timeout 60\n";
    for (const StringStatement& s : p.statements)
      t += "  exec: expect " + s.target + " : " +
           (s.type == "integer" || s.type == "char" ? s.type : std::string("string")) + " = " +
           s.expected + "\n";
    t += "}\nprogram '" + p.name + "';\nvar\n";
    t += "  g1";
    for (int i = 2; i <= kSources; ++i) t += ", g" + std::to_string(i);
    t += " : string;\n";
    for (int i = 0; i < kSizedSources; ++i)
      t += "  h" + std::to_string(i + 1) + " : string[" + std::to_string(sizes_[size_t(i)]) + "];\n";
    for (const StringStatement& s : p.statements) t += "  " + s.target + " : " + s.type + ";\n";
    t += "  lk : integer;\n";
    t += "\nfunction id(t : string) : string;\nbegin\n  id := t;\nend;\n";
    t += "\nfunction dot(t : string) : string;\nbegin\n  dot := t + '.';\nend;\n";
    t += "\nbegin\n" + init + body + "end.\n";
    return p;
  }

 private:
  // One piece of a concatenation; `depth` limits calls in arguments.
  Operand Piece(int depth) {
    const uint64_t kind = r_.Below(100);
    if (kind < 28) {
      const std::string s = RandomText(r_, r_.Percent(10) ? 0 : 6);
      return {Quoted(s), s, true};
    }
    if (kind < 36) {
      const int ch = kCharacters[r_.Below(std::size(kCharacters))];
      return {"#" + std::to_string(ch), std::string(1, char(ch)), true};
    }
    if (kind < 72 || depth >= 2) return sources_[r_.Below(sources_.size())];
    return Call(depth);
  }

  // A call of id or dot: its argument is pushed as a plain string, the
  // result is one.
  Operand Call(int depth) {
    const size_t plain = StringCapacity(kPlainBytes);
    const Operand argument = r_.Percent(40) ? Concatenated(int(r_.Between(2, 3)), depth + 1) : Piece(depth + 1);
    const std::string passed = Cut(argument.value, plain);
    if (r_.Percent(60)) return {"id(" + argument.text + ")", passed, false};
    return {"dot(" + argument.text + ")", Cut(passed + ".", plain), false};
  }

  Operand Concatenated(int pieces, int depth) {
    // The result starts as constant and one piece that is not constant clears it. The joined value
    // is not cut here; the caller applies the capacity of wherever the string goes.
    Operand o{"", "", true};
    for (int i = 0; i < pieces; ++i) {
      const Operand p = Piece(depth);
      if (i > 0) o.text += Blank(r_) + "+" + Blank(r_);
      o.text += p.text;
      o.value += p.value;
      o.constant = o.constant && p.constant;
    }
    return o;
  }

  // A string target's type and the characters it keeps; `declared` the
  // characters its type names (n of string[n]).
  size_t StringType(StringStatement& s, size_t& declared) {
    s.type = "string";
    if (r_.Percent(50)) {
      const int n = kResultSizes[r_.Below(std::size(kResultSizes))];
      s.type = "string[" + std::to_string(n) + "]";
      declared = size_t(n);
      return StringCapacity(SizedStringBytes(n));
    }
    declared = StringCapacity(kPlainBytes);
    return declared;
  }

  // The characters a source's type names: a constant index stays within them.
  size_t Declared(const Operand& source) const {
    const size_t at = size_t(&source - sources_.data());
    return at < size_t(kSources) ? StringCapacity(kPlainBytes) : size_t(sizes_[at - size_t(kSources)]);
  }

  // A source that holds at least one character, or null.
  const Operand* FilledSource() {
    const size_t from = size_t(r_.Below(sources_.size()));
    for (size_t i = 0; i < sources_.size(); ++i) {
      const Operand& o = sources_[(from + i) % sources_.size()];
      if (!o.value.empty()) return &o;
    }
    return nullptr;
  }

  Operand PieceOrConcatenation() { return r_.Percent(60) ? Piece(0) : Concatenated(int(r_.Between(2, 3)), 0); }

  // A statement of the string built-ins and characters (bN):
  //   bN := length(E);  bN := pos(A, E);  bN := copy(E, i, n) [+ piece];
  //   bN := g1[i];  lk := i; bN := g1[lk];  (a char)
  //   bN := g1; bN[i] := 'c';  bN := piece + g1[i] + piece;
  // i of a character lies within the source's characters; copy's i and n
  // run past both ends.
  StringStatement Builtin(int k) {
    StringStatement s;
    s.target = "b" + std::to_string(k);
    const uint64_t kind = r_.Below(7);
    const Operand* source = FilledSource();
    if (kind == 0 || (kind >= 3 && !source)) {
      const Operand e = PieceOrConcatenation();
      s.type = "integer";
      s.text = s.target + " := length(" + e.text + ");";
      s.expected = std::to_string(std::min<size_t>(e.value.size(), 255));
      return s;
    }
    if (kind == 1) {
      Operand pattern = r_.Percent(70) ? Piece(0) : sources_[r_.Below(sources_.size())];
      const Operand e = PieceOrConcatenation();
      if (r_.Percent(30) && e.value.size() >= 2) {  // a part of the text: found
        const size_t at = size_t(r_.Below(e.value.size() - 1));
        const std::string part = e.value.substr(at, size_t(r_.Between(1, 2)));
        pattern = {PascalText(part), part, true};
      }
      const size_t at = pattern.value.empty() ? std::string::npos : e.value.find(pattern.value);
      s.type = "integer";
      s.text = s.target + " := pos(" + pattern.text + ", " + e.text + ");";
      s.expected = std::to_string(at == std::string::npos ? 0 : at + 1);
      return s;
    }
    size_t declared = 0;
    const size_t capacity = StringType(s, declared);
    if (kind == 2) {
      const Operand e = PieceOrConcatenation();
      const long long index = r_.Between(0, 13) - 1, count = r_.Between(0, 12) - 2;
      std::string value = CopyModel(e.value, index, count);
      s.text = s.target + " := copy(" + e.text + ", " + std::to_string(index) + ", " + std::to_string(count) + ")";
      if (r_.Percent(30)) {
        const Operand p = Piece(0);
        s.text += " + " + p.text;
        value += p.value;
      }
      s.text += ";";
      s.expected = PascalText(Cut(value, capacity));
      return s;
    }
    // A constant index lies within the declared size too (a string[4]
    // keeps 5 characters, s[5] is a compile error); lk reaches them all.
    const size_t drawn = size_t(r_.Between(1, int64_t(source->value.size())));
    const size_t i = kind == 4 || kind == 5 ? drawn : std::min(drawn, Declared(*source));
    const std::string at = source->text + "[" + std::to_string(i) + "]";
    const char ch = source->value[i - 1];
    if (kind <= 4) {
      s.type = "char";
      s.text = kind == 3 ? s.target + " := " + at + ";"
                         : "lk := " + std::to_string(i) + "; " + s.target + " := " + source->text + "[lk];";
      s.expected = "#" + std::to_string(static_cast<unsigned char>(ch));
      return s;
    }
    if (kind == 5) {
      // The write lies within the characters the target keeps.
      const char written = kRare[r_.Below(sizeof kRare - 1)];
      std::string value = Cut(source->value, capacity);
      const size_t j = std::min({i, value.size(), declared});
      value[j - 1] = written;
      s.text = s.target + " := " + source->text + "; " + s.target + "[" + std::to_string(j) + "] := " +
               Quoted(std::string(1, written)) + ";";
      s.expected = PascalText(value);
      return s;
    }
    const Operand before = Piece(0), after = Piece(0);
    s.text = s.target + " := " + before.text + " + " + at + " + " + after.text + ";";
    s.expected = PascalText(Cut(before.value + std::string(1, ch) + after.value, capacity));
    return s;
  }

  // copy(value, index, count) as the run-time routine computes it.
  static std::string CopyModel(const std::string& value, long long index, long long count) {
    if (index < 1) {
      count -= 1 - index;
      index = 1;
    }
    if (count <= 0 || size_t(index) > value.size()) return "";
    return value.substr(size_t(index - 1), size_t(count));
  }

  StringStatement Concatenation(int k) {
    StringStatement s;
    s.target = "r" + std::to_string(k);
    size_t declared = 0;
    const size_t capacity = StringType(s, declared);
    Operand e = Concatenated(int(r_.Between(1, 5)), 0);
    if (e.constant && r_.Percent(50)) e = Concatenated(2, 0);
    s.text = s.target + " := " + e.text + ";";
    s.expected = PascalText(Cut(e.value, capacity));
    return s;
  }

  // One comparison: its text and whether it holds; with call, its left
  // side is a call of a string function.
  std::pair<std::string, bool> Compare(bool call = false) {
    static const char* const kOperators[] = {"=", "<>", "<", "<=", ">", ">="};
    const char* op = kOperators[r_.Below(std::size(kOperators))];
    const Operand left = call ? Call(0) : r_.Percent(60) ? Piece(0) : Concatenated(int(r_.Between(2, 3)), 0);
    Operand right = r_.Percent(60) ? Piece(0) : Concatenated(int(r_.Between(2, 3)), 0);
    // Equal texts on purpose now and then, and never two constant sides.
    if (r_.Percent(15)) right = left;
    if (left.constant && right.constant) right = sources_[r_.Below(sources_.size())];
    const int c = CompareStrings(left.value, right.value);
    const std::string o = op;
    const bool holds = o == "=" ? c == 0 : o == "<>" ? c != 0 : o == "<" ? c < 0 : o == "<=" ? c <= 0
                     : o == ">" ? c > 0 : c >= 0;
    return {left.text + Blank(r_) + o + Blank(r_) + right.text, holds};
  }

  // A condition with a string function's result that a loop tests some
  // hundreds of times (lk the loop's counter): each test releases what its
  // calls put on the function-result stack on both of its paths, else the
  // stack runs over (exception 3) within the loop.
  //   cN := 0; for lk := 1 to M do if C then cN := cN + 1 [else cN := cN - 1];
  //   cN := 0; for lk := 1 to M do while (C) and (cN < lk) do cN := cN + 1;
  //   cN := 0; repeat cN := cN + 1 until (C) or (cN >= M);
  // The if runs both of its paths' ends, the while exits once each pass
  // (at its first test when C fails), the repeat goes back while C fails.
  StringStatement Loop(StringStatement s) {
    const auto [condition, holds] = Compare(true);
    const int passes = int(r_.Between(100, 400));
    const std::string m = std::to_string(passes), c = s.target;
    s.text = c + " := 0; ";
    const uint64_t form = r_.Below(3);
    if (form == 0) {
      const bool otherwise = r_.Percent(50);
      s.text += "for lk := 1 to " + m + " do if " + condition + " then " + c + " := " + c + " + 1" +
                (otherwise ? " else " + c + " := " + c + " - 1;" : ";");
      s.expected = std::to_string(holds ? passes : otherwise ? -passes : 0);
    } else if (form == 1) {
      s.text += "for lk := 1 to " + m + " do while (" + condition + ") and (" + c + " < lk) do " + c +
                " := " + c + " + 1;";
      s.expected = std::to_string(holds ? passes : 0);
    } else {
      s.text += "repeat " + c + " := " + c + " + 1 until (" + condition + ") or (" + c + " >= " + m + ");";
      s.expected = std::to_string(holds ? 1 : passes);
    }
    return s;
  }

  StringStatement Comparison(int k) {
    StringStatement s;
    s.target = "c" + std::to_string(k);
    s.type = "integer";
    if (r_.Percent(12)) return Loop(std::move(s));
    const auto [first, holds] = Compare();
    if (r_.Percent(20)) {
      // A comparison as the condition of an if.
      s.text = "if " + first + " then " + s.target + " := 1 else " + s.target + " := 2;";
      s.expected = holds ? "1" : "2";
    } else if (r_.Percent(70)) {
      s.text = s.target + " := " + first + ";";
      s.expected = holds ? "-1" : "0";
    } else {
      // Two comparisons in one expression: the first one's value is held
      // while the second one calls strcmp.
      const auto [second, holds2] = Compare();
      s.text = s.target + " := (" + first + ") * 2 + (" + second + ");";
      s.expected = std::to_string((holds ? -2 : 0) + (holds2 ? -1 : 0));
    }
    return s;
  }

  Random r_;
  std::vector<Operand> sources_;
  std::vector<int> sizes_;
};

}  // namespace

// One byte is set aside from the capacity; a size of zero or less gives 0 instead of wrapping to a
// huge size_t.
size_t StringCapacity(int bytes) { return bytes > 0 ? size_t(bytes - 1) : 0; }

// An odd n keeps n characters and an even n one more: string[5] takes 6 bytes and holds 5,
// string[2] takes 4 bytes and holds 3.
int SizedStringBytes(int n) { return (n + 1 + 1) / 2 * 2; }

int CompareStrings(const std::string& a, const std::string& b) {
  // Past its end a string reads as zero, so the loop stops at the latest when both have ended. For
  // "ab" and "a" the second step compares 98 with 0 and gives 1.
  for (size_t i = 0;; ++i) {
    const int x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const int y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

std::string PascalText(const std::string& value) {
  if (value.empty()) return "''";
  std::string out;
  // Tracks whether a quoted run is open, so that neighbouring printable characters share one pair
  // of quotes: a, carriage return, b becomes 'a'#13'b'.
  bool open = false;
  for (char ch : value) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (u < 32 || u > 126) {
      if (open) out += "'";
      open = false;
      out += "#" + std::to_string(u);
      continue;
    }
    if (!open) out += "'";
    open = true;
    out += ch == '\'' ? std::string("''") : std::string(1, ch);
  }
  if (open) out += "'";
  return out;
}

StringProgram GenerateStringProgram(uint64_t seed, int index, int statements) {
  return Builder(seed, index).Build(seed, index, statements);
}

}  // namespace kvdiff
