// The statement reader: see reader.h.
//
// ReadStatement walks the source character by character (the walk is in
// statement_scan.cpp) with a handful of marks and builds two texts: the
// statement S that the compiler works on (letters outside strings in lower
// case, line breaks as blanks, comments removed) and CurrentStatement, the
// same characters as written, for the screen.  Each character passes these
// steps in order:
//
//   - the character 0 (end of the source) ends the statement;
//   - a tab outside strings becomes a blank (outside asm sections);
//   - braces open and close comments ("}" too many: warning 1, dropped);
//   - outside strings and comments: upper-case letters become lower case,
//     "(" counts a bracket, "(*" and "/*" open comments, "(." and ".)"
//     stand for "[" and "]" (not the dots of "..."), "//" skips the rest
//     of the line;
//   - ")" closes a bracket ("*)" a comment; one too many: warning 2,
//     dropped); a quote toggles the string flag;
//   - inside comments the character goes to the comment buffer only, and a
//     closed brace comment is handed to the preprocessor;
//   - otherwise, while the preprocessor is active, the character joins S;
//   - outside brackets and strings the statement ends at its terminator, or
//     at a word boundary after a keyword that is a statement of its own.
//     When the line is used up, the line break that would come next is
//     tested before the next line is read: a statement that ends there
//     ends on its own line, and the line number shows that line.
//
// After the end one character is looked at: a ";" or "." joins the
// statement (a ";" after a keyword that opens a body, «then», «do», is the
// empty statement instead).  The statement before an end, else or until
// needs no ";": a statement that runs into «end», «end;», «end.», «else» or
// «until ...» is closed in front of it with ";", and the word (with the
// rest of an until) is put back as the next statement.
//
// Three terminator modes: ";" for ordinary statements, ":" for the heads of
// case branches (they also end after "of", "else", "end" and "end;"), and the line
// end inside asm sections, where every line is one statement read as
// written: brackets are assembler syntax there and are neither counted nor
// turned into "[" "]", and a line that holds only a comment is skipped.
#include "source/reader.h"

#include <optional>

#include "source/source_context.h"
#include "source/statement_scan.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr char kLineBreak = '\r';

}  // namespace

void OpenSource(SourceContext& c, const std::string& name) {
  c.reader.source.Open(name);
  c.reader.buffer.clear();
  c.reader.bufferPoints.clear();
  c.reader.readPos = 0;
}

void CloseSource(SourceContext& c) { c.reader.source.Close(); }

void RewindSource(SourceContext& c) {
  c.reader.source.Rewind();
  c.reader.buffer.clear();
  c.reader.bufferPoints.clear();
  c.reader.readPos = 0;
}

void SetTerminator(SourceContext& c, char terminator) { c.reader.terminator = terminator; }

// The read-through reports nothing (readingAhead); the real pass reports
// what it meets.
ReadAhead BeginReadAhead(SourceContext& c) {
  ReadAhead saved{c.reader, c.readerRun, c.pre, c.preRun, c.dispatch};
  c.reader.readingAhead = true;
  return saved;
}

void EndReadAhead(SourceContext& c, ReadAhead& saved) {
  c.reader = std::move(saved.reader);
  c.readerRun = std::move(saved.readerRun);
  c.pre = std::move(saved.pre);
  c.preRun = std::move(saved.preRun);
  c.dispatch = std::move(saved.dispatch);
  RewindSource(c);
}

char NextChar(SourceContext& c) {
  ReaderState& r = c.reader;
  while (r.readPos >= r.buffer.size()) {
    // The line is read into the buffer itself, which keeps its storage.
    std::string& line = r.buffer;
    r.readPos = 0;
    if (!r.source.IsOpen() || !r.source.ReadLine(line)) {
      // Nothing is left to step back over at the end of the source.
      r.buffer.clear();
      return 0;
    }
    ++r.lineNumber;
    ++c.readerRun.totalLines;
    if (line.empty()) continue;
    for (char& ch : line)
      if (ch == 0) ch = ' ';  // 0 stands for the end of the source
    line.insert(line.begin(), kLineBreak);
    r.bufferPoints.resize(r.buffer.size());
    for (size_t i = 0; i < r.buffer.size(); ++i) r.bufferPoints[i] = {r.lineNumber, int(i)};
    r.readPos = 0;
  }
  r.lastPoint = r.readPos < r.bufferPoints.size() ? r.bufferPoints[r.readPos] : SourcePoint{};
  return r.buffer[r.readPos++];
}

void InjectText(SourceContext& c, std::string_view text, const std::vector<SourcePoint>& points) {
  ReaderState& r = c.reader;
  std::string rest = r.readPos < r.buffer.size() ? r.buffer.substr(r.readPos) : std::string();
  std::vector<SourcePoint> places = points.size() == text.size() ? points
                                                                 : std::vector<SourcePoint>(text.size());
  places.push_back({});  // the carriage return
  if (r.readPos < r.bufferPoints.size())
    places.insert(places.end(), r.bufferPoints.begin() + std::ptrdiff_t(r.readPos), r.bufferPoints.end());
  places.resize(text.size() + 1 + rest.size());
  r.buffer = std::string(text) + kLineBreak + rest;
  r.bufferPoints = std::move(places);
  r.readPos = 0;
}

SourcePoint FaultPoint(const ReaderState& r, std::string_view about) {
  if (r.faultPoint.line > 0) return r.faultPoint;
  if (r.directivePoint.line > 0) return r.directivePoint;
  if (r.scanning) return {r.lineNumber, r.lastPoint.line == r.lineNumber ? r.lastPoint.column : 0};
  if (!about.empty()) {
    const std::string word = LowerCase(about);
    const std::string& s = r.statement;
    for (TextScan scan(s); scan.Next();) {
      const size_t i = scan.Index();
      if (scan.Quoted() || s.compare(i, word.size(), word) != 0) continue;
      const bool starts = i == 0 || !IsNameCharacter(s[i - 1]);
      const bool ends = i + word.size() >= s.size() || !IsNameCharacter(s[i + word.size()]);
      if (starts && ends && i < r.statementPoints.size() && r.statementPoints[i].line > 0)
        return r.statementPoints[i];
    }
  }
  return {r.statementLine, 0};
}

// The reader lowers letters outside strings: when the statement as
// written, lowered so, is the statement, reading it again gives the same
// statement and keeps the letter case as written.  Otherwise (a "(."
// written for "[", a ";" taken from behind the statement) the statement
// itself is put back.
void PutBackStatement(SourceContext& c, std::string_view statement) {
  std::string written = Trim(c.reader.currentStatement);
  std::string lowered = written;
  for (TextScan scan(written); scan.Next();)
    if (!scan.Quoted()) lowered[scan.Index()] = LowerCase(scan.Char());
  const std::vector<SourcePoint>& points = c.reader.statement == statement
                                              ? c.reader.statementPoints
                                              : std::vector<SourcePoint>{};
  InjectText(c, lowered == statement ? written : std::string(statement), points);
}

void PushBack(SourceContext& c) {
  if (c.reader.readPos > 0) --c.reader.readPos;
}

std::string ReadStatement(SourceContext& c) { return ScanStatement(c); }

}  // namespace kv
