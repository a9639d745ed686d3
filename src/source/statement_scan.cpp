// The statement scan: the walk of ReadStatement over the source (see
// reader.cpp for the steps each character passes).
#include "source/statement_scan.h"

#include <optional>

#include "source/source_context.h"
#include "source/dispatch.h"
#include "source/preprocessor.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr char kLineBreak = '\r';
constexpr std::string_view kUnterminatedString = "Unterminated string";
constexpr int kNoChar = -1;  // no previous character

// Trim without a copy.
void TrimInPlace(std::string& s) {
  const std::string_view kept = TrimView(s);
  if (kept.size() == s.size()) return;
  const size_t from = size_t(kept.data() - s.data());
  s.erase(from + kept.size());
  s.erase(0, from);
}

bool IsLeadingBlank(char ch) { return ch == ' ' || ch == '\t' || ch == kLineBreak; }

// The keywords after which a ";" is an empty statement of its own (the
// body of the statement they end), not a part of that statement.
bool IsBodyKeyword(const std::string& word) {
  return word == "then" || word == "do" || word == "else" || word == "repeat" || word == "try" ||
         word == "begin";
}

// The words that end a statement in case-label mode: a case's own end
// also without its ";" («end until ...», «end else»).
bool EndsCaseHead(std::string_view word) {
  return word == "end;" || word == "end" || word == "else" || word == "of";
}

// The first character of the next source line that is not empty, looked
// at without reading the line; 0 at the end of the source.
char PeekNextLineStart(const ReaderState& r) {
  for (size_t ahead = 0;; ++ahead) {
    const std::string* line = r.source.PeekLine(ahead);
    if (!line) return 0;
    if (!line->empty()) return line->front();
  }
}

// One statement being read: the working text, the previous character and
// the word-boundary mark.
class StatementScan {
 public:
  explicit StatementScan(SourceContext& c)
      : c_(c), r_(c.reader), run_(c.readerRun), term_(c.reader.terminator) {
    s_.swap(r_.scanText);
    sPoints_.swap(r_.scanPoints);
    wordEnds_.swap(r_.scanWordEnds);
  }
  ~StatementScan() {
    s_.swap(r_.scanText);
    sPoints_.swap(r_.scanPoints);
    wordEnds_.swap(r_.scanWordEnds);
  }
  StatementScan(const StatementScan&) = delete;
  StatementScan& operator=(const StatementScan&) = delete;

  std::string Read() {
    r_.scanning = true;
    for (;;) {
      Start();
      char ch = NextChar(c_);
      while (IsLeadingBlank(ch)) ch = NextChar(c_);
      if (ch == 0) return Done(0, 0);
      endedAtLineEnd_ = false;
      while (Character(ch) == Step::kNextChar) {
        if (LineUsedUp() && EndsAtLineBreak()) {
          endedAtLineEnd_ = true;
          break;
        }
        ch = NextChar(c_);
      }
      Finish();
      if (r_.inString && !AsmMode()) UnterminatedString();
      TrimInPlace(r_.currentStatement);
      const std::string_view statement = TrimView(s_);
      // Only an asm line can end empty (a line holding just a comment).
      if (statement.empty() && !atEnd_) continue;
      return Done(size_t(statement.data() - s_.data()), statement.size());
    }
  }

 private:
  enum class Step { kNextChar, kEnd };

  bool AsmMode() const { return term_ == kLineBreak; }

  // The statement returned, with its places, kept for the reports.
  // The statement is the n characters of s_ from `from` (none at the end
  // of the source); the reader's copies keep their storage.
  std::string Done(size_t from, size_t n) {
    r_.scanning = false;
    r_.statement.assign(s_, from, n);
    r_.statementPoints.assign(sPoints_.begin() + std::ptrdiff_t(from),
                              sPoints_.begin() + std::ptrdiff_t(from + n));
    r_.statementLine = r_.lineNumber;
    for (const SourcePoint& p : r_.statementPoints)
      if (p.line > 0) {
        r_.statementLine = p.line;
        break;
      }
    return r_.statement;
  }

  // Characters of the statement and their places, kept side by side.
  void Add(char ch, SourcePoint at) {
    s_ += ch;
    sPoints_.push_back(at);
    if (ch != ' ' && ch != '\t') wordEnds_.push_back(s_.size());
  }
  void PopBack() {
    s_.pop_back();
    sPoints_.pop_back();
    DropWordEnds();
  }
  void CutAt(size_t n) {
    s_.erase(n);
    sPoints_.resize(n);
    DropWordEnds();
  }
  void DropWordEnds() {
    while (!wordEnds_.empty() && wordEnds_.back() > s_.size()) wordEnds_.pop_back();
  }
  std::vector<SourcePoint> PointsOf(size_t from, size_t n) const {
    return std::vector<SourcePoint>(sPoints_.begin() + std::ptrdiff_t(from),
                                    sPoints_.begin() + std::ptrdiff_t(from + n));
  }

  // A string still open where the source ends (a string may go on over a
  // line break, which it drops, so only the end of the source shows that
  // it is not closed): the error names the place of its opening quote,
  // not the last line, which the string swallowed.  The read-through
  // reports nothing; the real pass meets it.
  void UnterminatedString() {
    if (r_.readingAhead) return;
    r_.faultPoint = quotePoint_;
    ErrorByText(c_, kUnterminatedString);
  }
  bool Active() const { return c_.pre.active; }

  void Start() {
    r_.inString = false;
    r_.commentBuffer.clear();
    r_.currentStatement.clear();
    s_.clear();
    sPoints_.clear();
    wordEnds_.clear();
    prev_ = kNoChar;
    prevPrev_ = kNoChar;
    prevKept_ = false;
    boundary_ = false;
  }

  // One character of the source, in the order of the steps listed at the
  // top of this file.
  Step Character(char ch) {
    // A tab separates words as a blank does, also in CurrentStatement, which
    // library definitions and units read as written.
    if (ch == '\t' && !r_.inString && !AsmMode()) ch = ' ';
    const char asWritten = ch;
    if (ch == 0) {
      atEnd_ = true;
      return Step::kEnd;
    }
    if (ch == ' ' || ch == kLineBreak) boundary_ = true;
    if (std::optional<Step> step = BraceComment(ch)) return *step;
    const bool code = !r_.inString && r_.commentDepth == 0;
    if (code) ch = LowerCase(ch);
    if (std::optional<Step> step = OpeningMark(ch, code)) return *step;
    if (std::optional<Step> step = ClosingMark(ch, code)) return *step;
    if (r_.commentDepth > 0) {
      r_.commentBuffer += ch;
      return Remember(ch, false);
    }
    if (std::optional<Step> step = Keep(ch, asWritten)) return *step;
    if (run_.parenDepth > 0 || r_.inString || !Active()) return Step::kNextChar;
    return EndTest(ch);
  }

  // Braces open and close comments; a "}" too many is dropped (warning 1).
  // A "{" goes on to the comment buffer as every character in a comment.
  std::optional<Step> BraceComment(char ch) {
    if (ch == '{' && !r_.inString && r_.commentDepth++ == 0) bracePoint_ = r_.lastPoint;
    if (ch != '}' || r_.inString) return std::nullopt;
    if (r_.commentDepth == 0) {
      Warn(WarningNumber::kTooManyBraces);
      return Drop();
    }
    --r_.commentDepth;
    r_.commentBuffer += ch;
    if (r_.commentDepth == 0) PassCommentToPreprocessor();
    return Remember(ch, false);
  }

  // Outside strings and comments: "(" counts a bracket, "(*" and "/*" open
  // comments, "(." stands for "[" (ch becomes it).
  std::optional<Step> OpeningMark(char& ch, bool code) {
    if (!code) return std::nullopt;
    if (ch == '(' && !AsmMode()) ++run_.parenDepth;
    if (ch == '*' && (prev_ == '(' || prev_ == '/')) {
      // "(*" or "/*": neither character is a bracket or part of the text.
      if (prev_ == '(' && !AsmMode()) --run_.parenDepth;
      TakeBackPrevious(true);
      ++r_.commentDepth;
      return Drop();
    }
    // Three dots (the variadic marker «...») are no digraph: neither
    // «(...» nor «...)» holds a bracket "[" or "]".
    if (ch == '.' && prev_ == '(' && !AsmMode() && !DotFollows()) {
      --run_.parenDepth;  // "(." is "[", no bracket of its own
      TakeBackPrevious(false);
      ch = '[';
    }
    return std::nullopt;
  }

  // ")" closes a bracket, "*)" a comment, ".)" stands for "]" (ch becomes
  // it; a ")" too many: warning 2, dropped); a quote toggles the string
  // flag; "//" skips the rest of the line; "*/" closes a comment (one
  // too many: warning 1, dropped).
  std::optional<Step> ClosingMark(char& ch, bool code) {
    if (ch == ')' && !r_.inString) {
      boundary_ = true;
      if (r_.commentDepth > 0 && prev_ == '*') return CloseComment();
      if (r_.commentDepth == 0 && !AsmMode()) {
        if (prev_ == '.' && prevPrev_ != '.') {
          TakeBackPrevious(false);
          ch = ']';
        } else if (run_.parenDepth > 0) {
          --run_.parenDepth;
        } else {
          Warn(WarningNumber::kTooManyBrackets);
          return Drop();
        }
      }
    }
    if (ch == '\'' && r_.commentDepth == 0) {
      r_.inString = !r_.inString;
      if (r_.inString) quotePoint_ = r_.lastPoint;
    }
    if (ch == '/' && prev_ == '/' && code) return LineComment();
    if (ch == '/' && prev_ == '*') {
      if (r_.commentDepth > 0) return CloseComment();
      if (code) {
        Warn(WarningNumber::kTooManyBraces);  // "*/" without an open comment
        TakeBackPrevious(true);
        return Drop();
      }
    }
    return std::nullopt;
  }

  // While the preprocessor is active the character joins the statement
  // and CurrentStatement (a line break as a blank; in an asm section it
  // ends the line's statement).
  std::optional<Step> Keep(char ch, char asWritten) {
    bool kept = false;
    // Blanks in front of a statement's first character are not kept (the
    // statement is trimmed anyway): each line of comments in front of it
    // would add one, and every word test looks back over all of them.
    const bool leadingBlank = (ch == ' ' || ch == kLineBreak) && s_.empty() &&
                              r_.currentStatement.empty() && !r_.inString && !AsmMode();
    if (Active() && !leadingBlank) {
      if (ch != kLineBreak) {
        Add(AsmMode() ? asWritten : ch, r_.lastPoint);
        r_.currentStatement += asWritten;
        kept = true;
      } else if (AsmMode()) {
        return Step::kEnd;
      } else if (!r_.inString) {
        // Both texts get the blank: the statement as written must keep
        // its words apart too (library definitions declare from it).
        Add(' ', r_.lastPoint);
        r_.currentStatement += ' ';
      }
    }
    Remember(ch, kept);
    return std::nullopt;
  }

  // Outside brackets and strings the statement ends at its terminator, or
  // at a word boundary after a keyword that is a statement of its own.
  Step EndTest(char ch) {
    if (ch == term_ || ch == '.') boundary_ = true;
    bool ends = false;
    if (boundary_) {
      if (term_ == ';' && (ch == ' ' || ch == kLineBreak || ch == '.' || ch == ';' || ch == '\t'))
        ends = KeywordTest(LastWordOfStatement(ch), true, false);
      else if (term_ == ':')
        ends = EndsCaseHead(LastWordOfStatement(ch));
      boundary_ = false;
    }
    return ends || ch == term_ ? Step::kEnd : Step::kNextChar;
  }

  // The last word of the statement so far (LastWord), found from the end
  // of its last word: the blanks behind it (one for every line of
  // comments inside the statement) are not walked again at every word.
  std::string_view LastWordOfStatement(char terminator) const {
    return LastWordView(std::string_view(s_).substr(0, WordsEnd()), terminator);
  }
  size_t WordsEnd() const { return wordEnds_.empty() ? 0 : wordEnds_.back(); }

  bool LineUsedUp() const { return r_.readPos >= r_.buffer.size(); }

  // Whether the line break that comes next (the line buffer is used up)
  // would end the statement, decided without reading the next line: the
  // same tests as Character makes for a line break.
  bool EndsAtLineBreak() const {
    if (r_.commentDepth > 0 || !Active()) return false;
    if (AsmMode()) return true;
    if (run_.parenDepth > 0 || r_.inString) return false;
    if (term_ == ';') return KeywordTest(LastWordOfStatement(kLineBreak), true, false);
    if (term_ == ':') return EndsCaseHead(LastWordOfStatement(kLineBreak));
    return false;
  }

  // "//": the rest of the line is skipped, up to its line break, which is
  // then read as any line break (one blank with the blank in front of the
  // comment; in an asm section the end of the line's statement), so that
  // a statement that ends there keeps its own line number.
  Step LineComment() {
    TakeBackPrevious(true);
    while (!LineUsedUp() && r_.buffer[r_.readPos] != kLineBreak) ++r_.readPos;
    prev_ = kNoChar;
    prevPrev_ = kNoChar;
    prevKept_ = false;
    if (!s_.empty() && s_.back() == ' ') PopBack();
    if (!r_.currentStatement.empty() && r_.currentStatement.back() == ' ')
      r_.currentStatement.pop_back();
    return Step::kNextChar;
  }

  // The read-through reads the same text again later; it reports nothing.
  void Warn(WarningNumber n) {
    if (!r_.readingAhead) WarningByNumber(c_, n);
  }

  Step CloseComment() {
    if (r_.commentDepth > 0) --r_.commentDepth;
    r_.commentBuffer.clear();
    return Drop();
  }

  void PassCommentToPreprocessor() {
    std::string text = r_.commentBuffer;
    r_.commentBuffer.clear();
    if (!text.empty() && text.front() == '{') text.erase(0, 1);
    if (!text.empty() && text.back() == '}') text.pop_back();
    r_.directivePoint = bracePoint_;
    Directive(c_, Trim(text));
    r_.directivePoint = {};
  }

  // Removes the previous character from the statement (and from
  // CurrentStatement) when it was put there.
  void TakeBackPrevious(bool alsoAsWritten) {
    if (prevKept_) {
      if (!s_.empty()) PopBack();
      if (alsoAsWritten && !r_.currentStatement.empty()) r_.currentStatement.pop_back();
    }
    prevKept_ = false;
  }

  // Whether the next character of the line is a ".".
  bool DotFollows() const { return !LineUsedUp() && r_.buffer[r_.readPos] == '.'; }

  Step Remember(char ch, bool kept) {
    prevPrev_ = prev_;
    prev_ = static_cast<unsigned char>(ch);
    prevKept_ = kept;
    return Step::kNextChar;
  }

  Step Drop() {
    prev_ = kNoChar;
    prevPrev_ = kNoChar;
    prevKept_ = false;
    return Step::kNextChar;
  }

  // The look-ahead after the end, and the splits in front of the words that
  // close a statement.  The next character is looked at in the line
  // buffer.  When the buffer is used up after a statement ended at a ";" or
  // ".", that character would be a line break, and the next line is left
  // unread so that the line number stays that of the statement's last
  // line.  A statement that ended with its line (at a keyword) is followed
  // by the first character of the next line, as its own line break would
  // have been; that line is only looked at, and read only when its ";" or
  // "." joins the statement («end» above «.»).  After a keyword that opens
  // a body («then», «do», «else», ...) a ";" is no part of the statement:
  // it is the empty statement that is the body («while f(x) = 0 do;»).
  void Finish() {
    if (term_ != ';') return;
    if (EndsWith(s_, ";") && IsBodyKeyword(LastWord(s_, ';'))) {
      // «do;»: the ";" that ended the statement is read again.
      PopBack();
      if (EndsWith(r_.currentStatement, ";")) r_.currentStatement.pop_back();
      PushBack(c_);
      SplitAtClosingWords();
      return;
    }
    const bool opensBody = IsBodyKeyword(LastWord(s_, '\0'));
    if (!LineUsedUp()) {
      char next = r_.buffer[r_.readPos];
      if ((next == ';' && !opensBody) || next == '.') {
        NextChar(c_);
        Add(next, r_.lastPoint);
      }
    } else if (endedAtLineEnd_) {
      char next = PeekNextLineStart(r_);
      if ((next == ';' && !opensBody) || next == '.') {
        NextChar(c_);  // the line break
        const char joined = NextChar(c_);
        Add(joined, r_.lastPoint);
      }
    }
    SplitAtClosingWords();
  }

  // The statement before an end, else or until needs no ";" of its own:
  // «b := 2 end;» is «b := 2 ;» and «end;», «a := a + 1 until a > 5;» is
  // «a := a + 1 ;» and «until a > 5;», and a statement that runs into a
  // bare "else" or "end" is closed in front of it.  The closing word (with
  // what follows it) is put back as the next statement.  A statement that
  // is the closing word itself is whole.
  void SplitAtClosingWords() {
    std::string whole = Trim(s_);
    if (whole == "else" || whole == "end") return;
    std::string word = LastWord(s_, '\0');
    if (word != whole && (word == "else" || word == "end" || word == "end;" || word == "end.")) {
      const size_t at = TrimRight(s_).size() - word.size();
      const std::vector<SourcePoint> points = PointsOf(at, word.size());
      CutAt(at);
      CutWritten(word);
      InjectText(c_, word, points);
      Add(';', {});
      whole = Trim(s_);
    }
    // The first until of a statement that begins with one is its own
    // («until a > 0 until b;»: the second closes an enclosing repeat).
    const size_t from = BeginsWithWord("until", whole) ? s_.find("until") + 5 : 0;
    int at = WordPosition("until", std::string_view(s_).substr(from));
    if (at == 0) return;
    at += int(from);
    std::string rest = Trim(s_.substr(size_t(at - 1)));
    const std::vector<SourcePoint> points = PointsOf(s_.find(rest, size_t(at - 1)), rest.size());
    CutAt(size_t(at - 1));
    CutWritten(rest);
    InjectText(c_, rest, points);
    CutAt(TrimRight(s_).size());
    Add(' ', {});
    Add(';', {});
  }

  // CurrentStatement without the closing word (and what follows it) that
  // is put back: the statement shows as it is compiled.  The ";" or "."
  // that joined the statement is not in CurrentStatement.  When the text
  // as written does not end so (a "(." written for "["), it is kept.
  void CutWritten(std::string_view piece) {
    std::string written = TrimRight(r_.currentStatement);
    std::string lower = LowerCase(written);
    std::string_view shorter = piece;
    if (EndsWith(piece, ";") || EndsWith(piece, ".")) shorter.remove_suffix(1);
    for (std::string_view p : {piece, shorter})
      if (!p.empty() && EndsWith(lower, p)) {
        r_.currentStatement = TrimRight(written.substr(0, written.size() - p.size()));
        return;
      }
  }

  SourceContext& c_;
  ReaderState& r_;
  ReaderRun& run_;
  const char term_;
  std::string s_;
  std::vector<SourcePoint> sPoints_;  // the place of each character of s_
  // The ends of the characters of s_ that are no blank, in order: the last
  // is where s_ ends without its trailing blanks.
  std::vector<size_t> wordEnds_;
  SourcePoint quotePoint_;  // the opening quote of the string being read
  SourcePoint bracePoint_;  // the "{" of the brace comment being read
  int prev_ = kNoChar;
  int prevPrev_ = kNoChar;  // the character before prev_
  bool prevKept_ = false;  // the previous character is the last one of s_
  bool boundary_ = false;
  bool atEnd_ = false;
  bool endedAtLineEnd_ = false;  // ended before the next line was read
};

}  // namespace

std::string ScanStatement(SourceContext& c) { return StatementScan(c).Read(); }

}  // namespace kv
