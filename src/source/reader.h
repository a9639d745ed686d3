// The statement reader.
//
// kv does not tokenize: it reads the source one statement at a time as a
// text.  The reader removes comments (brace comments go to the preprocessor),
// lowers letters outside strings, joins lines, and ends a statement at its
// terminator (";", ":" while case labels are read, the line end inside asm
// sections) or right after a keyword that is a statement of its own
// ("begin", "then", "do", "else", ...).  InjectText puts text back in front
// of the unread input; the DeferredLineQueue holds generated source text
// (the "end;" of a block kv opened itself) until its countdown runs out.
//
// Invariants:
// - ReadStatement returns the empty text only at the end of the source (and
//   then on every further call); callers stop on it instead of looping.
// - The line buffer always holds the rest of the current line preceded by
//   the carriage return that stands for its line break; injected texts are
//   placed in front of the unread rest, each followed by a carriage return.
// - Statements and queued texts are kept whole, whatever their length.
// - A statement that ends with its line (at a keyword or, in an asm
//   section, at the line end) ends without the next line being read, so
//   lineNumber is the line of the statement's last character when it is
//   compiled (the progress shows it).
// - The buffer's characters carry their places in the source (line and
//   column; none for text kv made), and so do the characters of the
//   statement returned last: a report names the line and column of what it
//   is about, else the line where the statement starts (FaultPoint).
// - A string may go on over a line break (which it drops); one still open
//   at the end of the source is the error "Unterminated string" at its
//   opening quote.
// - A tab is a blank outside strings, in the statement and in
//   CurrentStatement alike (asm lines keep it as written).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/diagnostics.h"
#include "platform/textfile.h"
#include "source/dispatch.h"
#include "source/preprocessor.h"

namespace kv {

struct SourceContext;

struct DeferredSlot {
  std::string text;  // empty: free slot
  int countdown = 0;
  int hold = 0;      // while above 0, ticks do not count the slot down
};

// The reader's state of the file being compiled; a default ReaderState is
// the state at its start: no source open, no line read, no comment or
// string open, ";" ends statements.
struct ReaderState {
  // The source, opened by OpenSource and closed by CloseSource when the
  // file's compilation ends (completed, abandoned or failed); the reset
  // finds it closed, and dropping an open one would close it too.
  platform::TextSource source;
  std::string buffer;     // the rest of the current line; InjectText works on it
  std::vector<SourcePoint> bufferPoints;  // the place of each character of buffer
  size_t readPos = 0;     // index of the next character of buffer
  SourcePoint lastPoint;  // the place of the character NextChar handed out last
  int lineNumber = 0;     // lines read in this file
  std::string currentStatement;  // as written, for the screen
  // The statement ReadStatement returned last, the places of its
  // characters, and the line where it starts (its first character's).
  std::string statement;
  std::vector<SourcePoint> statementPoints;
  int statementLine = 0;
  bool scanning = false;  // inside ReadStatement: reports name the place read
  SourcePoint faultPoint;  // set by the reader for the error it raises
  SourcePoint directivePoint;  // while a directive is carried out: its "{"
  char terminator = ';';  // ';', ':' (case labels) or '\r' (asm lines)
  int commentDepth = 0;   // open comments; kept across statements of a file
  bool inString = false;
  std::string commentBuffer;
  // The working texts of the statement scan, kept between statements for
  // their storage only (each scan starts them empty).
  std::string scanText;
  std::vector<SourcePoint> scanPoints;
  std::vector<size_t> scanWordEnds;
  // The module header's read-through: statements are only read and
  // classified.  Nothing is reported (warnings, messages, the errors of
  // directives: the real pass reports them where it meets them), and
  // directives change only the define table and the conditional nesting,
  // so that the read-through sees the sections the real pass will see.
  bool readingAhead = false;
  // Set by EnsureBlock: the next inner begin opens the body of the statement
  // that pushed an action group for it.  Any other inner begin is a plain
  // block and gets an empty group of its own, so that its end does not carry
  // out the enclosing statement's group (TakeOwnedBlock).
  bool ownedBlockPending = false;
};

// The reader's state that lives across the files of a run.
struct ReaderRun {
  int totalLines = 0;     // lines read in the whole run
  int parenDepth = 0;     // open brackets; kept across statements and files
  std::vector<DeferredSlot> queue;  // the deferred lines, created on first use
};

inline constexpr size_t kDeferredQueueSlots = 50;

void OpenSource(SourceContext& c, const std::string& name);
void CloseSource(SourceContext& c);
// Back to the first line; the line buffer is emptied.
void RewindSource(SourceContext& c);
// What ends a statement: ';' (ordinary statements), ':' (the heads of case
// branches) or '\r' (the lines of an asm section).
void SetTerminator(SourceContext& c, char terminator);

// The next source character: a carriage return for every line break (each
// line read counts in lineNumber and totalLines, empty lines are skipped),
// 0 at the end of the source.
char NextChar(SourceContext& c);
// Puts text and a carriage return in front of the unread input; points
// (one for each character of text) are their places in the source, none
// when it is empty.
void InjectText(SourceContext& c, std::string_view text, const std::vector<SourcePoint>& points = {});
// The place a report names: while a statement is read, the character read
// last (a directive's opening brace while it is carried out, the reader's
// own fault its faultPoint); after it, the first place
// in the statement of the name about (a whole word, letter case ignored,
// outside strings) where it is given and found, else the line where the
// statement starts.
SourcePoint FaultPoint(const ReaderState& r, std::string_view about);
// Puts the statement just read (the one ReadStatement returned last) back
// in front of the input, to be read again as the next statement; as
// written where that reads back the same, so CurrentStatement keeps the
// letter case of the source when it is read again.
void PutBackStatement(SourceContext& c, std::string_view statement);
// Steps back over the character just read (not past the start of the line
// buffer, and never over the end of the source).
void PushBack(SourceContext& c);
// The next statement, trimmed; the empty text at the end of the source.
std::string ReadStatement(SourceContext& c);

// Queues text to be injected after countdown ticks (countdown >= 1; a
// countdown of 0 is injected at the next tick).  A full queue is an error.
void DeferLine(SourceContext& c, std::string_view text, int countdown);
// One tick: every queued text that is not held counts down; texts whose
// countdown has run out are injected, in slot order.
void TickQueue(SourceContext& c);
// A nested construct begins: every queued text is held once more.
void HoldQueue(SourceContext& c);
// A nested construct ended: every held text is held once less; then a tick.
void ReleaseQueue(SourceContext& c);
// Makes the next statement the body block of the statement being compiled:
// it is read again after a "begin", and an "end;" is queued to follow it
// (nothing is added when it is "begin" itself).  An empty statement (";",
// or none in front of else, end or until) becomes the block «begin end;».
void EnsureBlock(SourceContext& c);
// Whether the begin being compiled is the body block that EnsureBlock made;
// the mark is used up.
bool TakeOwnedBlock(SourceContext& c);

// The module header's read-through: statements are read and classified
// only, and afterwards everything the reading may have changed is as it
// was (the reader with its position, line counts, terminator, comment and
// bracket depth and deferred lines; the define table, the conditional
// nesting and the settings; the dispatcher's last statements and uses
// window), the source at its first line.
struct ReadAhead {
  ReaderState reader;
  ReaderRun readerRun;
  PreprocState pre;
  PreprocRun preRun;
  DispatchState dispatch;
};
ReadAhead BeginReadAhead(SourceContext& c);
void EndReadAhead(SourceContext& c, ReadAhead& saved);

}  // namespace kv
