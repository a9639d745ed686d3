// The statement reader: how source text becomes statements, the three
// terminator modes, comments, line counting, and the deferred-line queue.
#include <gtest/gtest.h>

#include <memory>

#include "driver/compiler.h"

namespace kv {
namespace {

// A compiler reading the given source from memory.
struct Reader {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  explicit Reader(std::string_view source) {
    c.reader.source.OpenText(source);
  }
  // Every statement up to the end of the source (with a guard against a
  // reader that never reaches the end).
  std::vector<std::string> All() {
    std::vector<std::string> out;
    for (int guard = 0; guard < 100; ++guard) {
      std::string s = ReadStatement(c);
      if (s.empty()) return out;
      out.push_back(s);
    }
    out.push_back("<no end>");
    return out;
  }
};

struct SplitCase {
  const char* source;
  std::vector<std::string> statements;
};

std::string Show(std::string_view s) {
  std::string out;
  for (char ch : s) out += ch == '\n' ? std::string("\\n") : ch == '\t' ? std::string("\\t") : std::string(1, ch);
  return out;
}

TEST(ReaderTest, SourcesSplitIntoTheirStatements) {
  const SplitCase cases[] = {
      // The examples of the reader's design.
      {"begin\nx := 1;", {"begin", "x := 1;"}},
      {"if A > 0 then\ny := 2;", {"if a > 0 then", "y := 2;"}},
      {"if a then b else c;", {"if a then", "b ;", "else", "c;"}},
      {"x := 1\nend\ny := 2;", {"x := 1 ;", "end", "y := 2;"}},
      {"x := 1\nend.", {"x := 1 ;", "end."}},
      {"end else z := 2;", {"end", "else", "z := 2;"}},
      {"s := 'Hello World';", {"s := 'Hello World';"}},
      {"repeat\ni := i + 1\nuntil i = 3;", {"repeat", "i := i + 1 ;", "until i = 3;"}},
      // Comments of the four kinds.
      {"{ note }\nx := 1;", {"x := 1;"}},
      {"x := 1 // comment\ny := 2;", {"x := 1 y := 2;"}},
      {"(* a *) x := 1;", {"x := 1;"}},
      {"/* a */ x := 1;", {"x := 1;"}},
      {"x := 1; { two\nlines } y := 2;", {"x := 1;", "y := 2;"}},
      {"{ a (* b } x := 1;", {"x := 1;"}},
      {"(* { *) x := 1; } y := 2;", {"y := 2;"}},  // "{" nests inside "(*"
      {"(*) still open *) x := 1;", {"x := 1;"}},
      // A line comment's line break still separates words.
      {"if a then// c\nx := 1;", {"if a then", "x := 1;"}},
      {"x := 1// c\ny := 2;", {"x := 1 y := 2;"}},
      {"x := 1 // c", {"x := 1"}},
      {"begin // c\n// d\nend.", {"begin", "end."}},
      // Brackets: "(." ".)" pairs, no end inside brackets or strings.
      {"a(.1.) := 2;", {"a[1] := 2;"}},
      {"f(a;\nb);", {"f(a; b);"}},
      {"writeln('a;b', 'then ');", {"writeln('a;b', 'then ');"}},
      {"x := 'It''s';", {"x := 'It''s';"}},
      {"s := 'A\nB';", {"s := 'AB';"}},
      // Keywords end a statement only at a word boundary.
      // A tab is a blank, except inside strings.
      {"if a then\tx := 1;", {"if a then", "x := 1;"}},
      {"x\t:=\t1;", {"x := 1;"}},
      {"a : array[1..10] of\tinteger;", {"a : array[1..10] of integer;"}},
      {"s := 'a\tb';", {"s := 'a\tb';"}},
      {"begin\tend.", {"begin", "end."}},
      {"x := ending; thenx;", {"x := ending;", "thenx;"}},
      {"x := a.b;", {"x := a.b;"}},
      {"while i < 3 do i := i + 1;", {"while i < 3 do", "i := i + 1;"}},
      {"BEGIN END.", {"begin", "end."}},
      // The end of the source ends the last statement.
      {"", {}},
      {"   \n\t\n", {}},
      {"x := 1", {"x := 1"}},
      {"end", {"end"}},
      {"x := 1 end", {"x := 1 ;", "end"}},
      // A ";" or "." at the start of the next line joins a statement that
      // ended with its line, as the line break in between is no character.
      {"end\n.", {"end."}},
      {"end\n\n;x;", {"end;", "x;"}},
      {"end\n  .", {"end", "."}},
      {"(* never closed\nx := 1;", {}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE("source: " + Show(row.source));
    Reader r(row.source);
    EXPECT_EQ(r.All(), row.statements);
  }
}

// The statement in front of end, else or until needs no ";" of its own,
// also on one line; the closing word becomes the next statement.  A ";"
// right after a keyword that opens a body is the empty statement that is
// the body.
TEST(ReaderTest, StatementsAsPascalProgrammersWriteThem) {
  const SplitCase cases[] = {
      {"begin b := 2 end;", {"begin", "b := 2 ;", "end;"}},
      {"begin b := 2 end.", {"begin", "b := 2 ;", "end."}},
      {"b := 2\nend;\nc;", {"b := 2 ;", "end;", "c;"}},
      {"repeat a := a + 1 until a > 5;", {"repeat", "a := a + 1 ;", "until a > 5;"}},
      {"repeat a := a + 1 until a > 5 end;", {"repeat", "a := a + 1 ;", "until a > 5 ;", "end;"}},
      {"repeat until a > 5;", {"repeat", "until a > 5;"}},
      {"until b > 1\nuntil a > 5;", {"until b > 1 ;", "until a > 5;"}},
      {"if a then b := 1 else c := 2 end;", {"if a then", "b := 1 ;", "else", "c := 2 ;", "end;"}},
      {"case k of 1: b := 2 end;", {"case", "k of 1: b := 2 ;", "end;"}},
      {"x := 'until' + 'end;';", {"x := 'until' + 'end;';"}},
      {"x := until_now;", {"x := until_now;"}},
      {"x := legend;", {"x := legend;"}},
      {"end;", {"end;"}},
      {"until x end;", {"until x ;", "end;"}},
      {"while f(x) = 0 do;", {"while f(x) = 0 do", ";"}},
      {"while f(x) = 0 do ;", {"while f(x) = 0 do", ";"}},
      {"while 0 do ;\nwhile 0 do;\nx;", {"while 0 do", ";", "while 0 do", ";", "x;"}},
      {"if a = 1 then;\nb := 1;", {"if a = 1 then", ";", "b := 1;"}},
      {"if a then else b := 1;", {"if a then", "else", "b := 1;"}},
      {"if a then b := 1 else;", {"if a then", "b := 1 ;", "else", ";"}},
      {"repeat; until a;", {"repeat", ";", "until a;"}},
      {"try; else;", {"try", ";", "else", ";"}},
      {"begin; end;", {"begin", ";", "end;"}},
      {"then\n;", {"then", ";"}},
      {"end\n;", {"end;"}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE("source: " + Show(row.source));
    Reader r(row.source);
    EXPECT_EQ(r.All(), row.statements);
  }
}

// The closing word that is put back is no longer part of the statement as
// the screen and the error reports show it.
TEST(ReaderTest, CurrentStatementLosesTheClosingWord) {
  Reader r("B := 2 END; Repeat A := A + 1 Until A > 5;");
  EXPECT_EQ(ReadStatement(r.c), "b := 2 ;");
  EXPECT_EQ(r.c.reader.currentStatement, "B := 2");
  EXPECT_EQ(ReadStatement(r.c), "end;");
  EXPECT_EQ(ReadStatement(r.c), "repeat");
  EXPECT_EQ(ReadStatement(r.c), "a := a + 1 ;");
  EXPECT_EQ(r.c.reader.currentStatement, "A := A + 1");
  EXPECT_EQ(ReadStatement(r.c), "until a > 5;");
}

TEST(ReaderTest, LettersAreLoweredOutsideStringsOnly) {
  Reader r("Begin WriteLn('Hi There'); End.");
  EXPECT_EQ(ReadStatement(r.c), "begin");
  EXPECT_EQ(r.c.reader.currentStatement, "Begin");
  EXPECT_EQ(ReadStatement(r.c), "writeln('Hi There');");
  EXPECT_EQ(r.c.reader.currentStatement, "WriteLn('Hi There');");
  EXPECT_EQ(ReadStatement(r.c), "end.");
}

TEST(ReaderTest, CurrentStatementKeepsTheTextAsWritten) {
  Reader r("A(.1.) := B (* c *);");
  EXPECT_EQ(ReadStatement(r.c), "a[1] := b ;");
  EXPECT_EQ(r.c.reader.currentStatement, "A(.1.) := B ;");
}

// A line break separates words in both texts, so a header or declaration
// written over several lines reads the same in either.
TEST(ReaderTest, CurrentStatementKeepsWordsApartAtLineBreaks) {
  Reader r("Function\nDrawStr(X : Integer;\nY : Integer) : Integer; // note\nA : Array[1..2] Of\nByte;");
  EXPECT_EQ(ReadStatement(r.c), "function drawstr(x : integer; y : integer) : integer;");
  EXPECT_EQ(r.c.reader.currentStatement, "Function DrawStr(X : Integer; Y : Integer) : Integer;");
  EXPECT_EQ(ReadStatement(r.c), "a : array[1..2] of byte;");
  EXPECT_EQ(r.c.reader.currentStatement, "A : Array[1..2] Of Byte;");
}

// A statement put back is read again as it was, and as written where that
// reads the same, so its letter case survives the second reading.
TEST(ReaderTest, APutBackStatementIsReadAgain) {
  const struct {
    const char* source;
    const char* statement;  // read, put back, read again
    const char* written;    // CurrentStatement after the second reading
  } cases[] = {
      {"Procedure DrawStr(S : String);", "procedure drawstr(s : string);",
       "Procedure DrawStr(S : String);"},
      {"Procedure\nShow(S : String = 'Hi');", "procedure show(s : string = 'Hi');",
       "Procedure Show(S : String = 'Hi');"},
      // "(." stands for "[": the statement itself is put back.
      {"Function F(A : Array(.1..2.) Of Byte) : Byte;",
       "function f(a : array[1..2] of byte) : byte;",
       "function f(a : array[1..2] of byte) : byte;"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.source);
    Reader r(row.source);
    std::string s = ReadStatement(r.c);
    ASSERT_EQ(s, row.statement);
    PutBackStatement(r.c, s);
    EXPECT_EQ(ReadStatement(r.c), row.statement);
    EXPECT_EQ(r.c.reader.currentStatement, row.written);
    EXPECT_EQ(ReadStatement(r.c), "");
  }
}

TEST(ReaderTest, EndOfSourceGivesTheEmptyTextForEver) {
  Reader r("x := 1");
  EXPECT_EQ(ReadStatement(r.c), "x := 1");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadStatement(r.c), "");
  // Text put back after the end is still read.
  InjectText(r.c, "end.");
  EXPECT_EQ(ReadStatement(r.c), "end.");
  EXPECT_EQ(ReadStatement(r.c), "");
}

TEST(ReaderTest, BraceCommentsReachThePreprocessor) {
  Reader r("{$DEFINE X}\n{  $DEFINE Y  }\n{ DEFINE Z }\nx;");
  EXPECT_EQ(ReadStatement(r.c), "x;");
  EXPECT_GE(FindDefine(r.c, "X"), 0);
  EXPECT_GE(FindDefine(r.c, "Y"), 0);  // trimmed before it is looked at
  EXPECT_EQ(FindDefine(r.c, "Z"), -1);
}

TEST(ReaderTest, SwitchedOffSectionsAreNeverSeen) {
  Reader r("a;\n{$IFDEF NOPE}\nb; begin\n{$ELSE}\nc;\n{$ENDIF}\nd;");
  EXPECT_EQ(r.All(), (std::vector<std::string>{"a;", "c;", "d;"}));
}

TEST(ReaderTest, LinesAreCountedEmptyOnesIncluded) {
  Reader r("a;\n\n\nb :=\n  1;\n\nc;");
  r.c.readerRun.totalLines = 10;
  EXPECT_EQ(ReadStatement(r.c), "a;");
  EXPECT_EQ(r.c.reader.lineNumber, 1);  // the next line is not read ahead
  EXPECT_EQ(ReadStatement(r.c), "b :=   1;");
  EXPECT_EQ(r.c.reader.lineNumber, 5);  // the statement's last line
  EXPECT_EQ(ReadStatement(r.c), "c;");
  EXPECT_EQ(r.c.reader.lineNumber, 7);
  EXPECT_EQ(r.c.readerRun.totalLines, 17);
}

// A statement that ends at a keyword at the end of its line is reported
// at that line, not at the next line that the reader would have to read to
// see the line break; a statement read again after it was handed back
// keeps that line too.
TEST(ReaderTest, AStatementEndedByItsLineKeepsItsLineNumber) {
  Reader r("var\n  x : integer;\ntype\n\n\nbegin // main\n\nend\n.\n");
  const struct {
    const char* statement;
    int line;
  } rows[] = {{"var", 1}, {"x : integer;", 2}, {"type", 3}, {"begin", 6}, {"end.", 9}};
  for (const auto& row : rows) {
    EXPECT_EQ(ReadStatement(r.c), row.statement);
    EXPECT_EQ(r.c.reader.lineNumber, row.line) << row.statement;
    if (std::string(row.statement) == "type") {
      InjectText(r.c, "type");  // handed back, as a declaration section does
      EXPECT_EQ(ReadStatement(r.c), "type");
      EXPECT_EQ(r.c.reader.lineNumber, 3);
    }
  }
}

// Asm lines end at their line end: each is read on its own line.
// A report about a name names its place in the statement (line and
// column); one about nothing in particular the line where the statement
// starts, never its last line.  Texts put back and split off keep their
// places.
TEST(ReaderTest, ReportsNameThePlaceOfWhatTheyAreAbout) {
  const struct {
    const char* source;
    int skip;  // statements read before the one reported about
    const char* about;
    int line, column;
  } rows[] = {
      {"x := 1 +\n  j +\n  2;", 0, "j", 2, 3},
      {"x := 1 +\n  j +\n  2;", 0, "", 1, 0},
      {"x := jj +\n  j;", 0, "j", 2, 3},          // a whole word only
      {"x := 'j' +\n  j;", 0, "j", 2, 3},         // not inside a string
      {"x := J;", 0, "j", 1, 6},                   // letter case ignored
      {"x := 1 +\n  2;", 0, "k", 1, 0},           // not in the statement
      {"  a := 1\nuntil\n  b > c;", 1, "c", 3, 7},  // the split-off until
      {"if a then\n  b :=\n c;", 1, "c", 3, 2},
  };
  for (const auto& row : rows) {
    Reader r(row.source);
    for (int i = 0; i <= row.skip; ++i) ReadStatement(r.c);
    const SourcePoint at = FaultPoint(r.c.reader, row.about);
    EXPECT_EQ(at.line, row.line) << Show(row.source) << " about " << row.about;
    EXPECT_EQ(at.column, row.column) << Show(row.source) << " about " << row.about;
  }
  // A statement put back and read again keeps its places.
  Reader r("x :=\n  y;");
  std::string s = ReadStatement(r.c);
  PutBackStatement(r.c, s);
  EXPECT_EQ(ReadStatement(r.c), s);
  EXPECT_EQ(FaultPoint(r.c.reader, "y").line, 2);
  EXPECT_EQ(FaultPoint(r.c.reader, "y").column, 3);
}

// A string still open at the end of the source is reported at its quote.
TEST(ReaderTest, AnUnterminatedStringIsReportedAtItsQuote) {
  Reader r("s := 'a' +\n  'b;\nx := 1;\n");
  EXPECT_THROW(ReadStatement(r.c), RunEnd);
  EXPECT_EQ(FaultPoint(r.c.reader, "").line, 2);
  EXPECT_EQ(FaultPoint(r.c.reader, "").column, 3);
}

TEST(ReaderTest, AsmLinesAreCountedOnTheirOwnLines) {
  Reader r("  nop // no operation\n\n  Move.w d0,d1\n  rts\n");
  r.c.reader.terminator = '\r';
  EXPECT_EQ(ReadStatement(r.c), "nop");
  EXPECT_EQ(r.c.reader.lineNumber, 1);
  EXPECT_EQ(ReadStatement(r.c), "Move.w d0,d1");
  EXPECT_EQ(r.c.reader.lineNumber, 3);
  EXPECT_EQ(ReadStatement(r.c), "rts");
  EXPECT_EQ(r.c.reader.lineNumber, 4);
}

TEST(ReaderTest, NextCharHandsOutALineBreakBeforeEachLine) {
  Reader r("ab\n\nc");
  std::string got;
  for (char ch = NextChar(r.c); ch != 0; ch = NextChar(r.c)) got += ch;
  EXPECT_EQ(got, "\rab\rc");
  EXPECT_EQ(r.c.reader.lineNumber, 3);
  PushBack(r.c);  // nothing to step back over at the end
  EXPECT_EQ(NextChar(r.c), 0);
}

TEST(ReaderTest, InjectedTextComesFirstAndPushBackStepsBack) {
  Reader r("rest;");
  EXPECT_EQ(NextChar(r.c), '\r');
  EXPECT_EQ(NextChar(r.c), 'r');
  PushBack(r.c);
  InjectText(r.c, "first;");
  EXPECT_EQ(ReadStatement(r.c), "first;");
  EXPECT_EQ(ReadStatement(r.c), "rest;");
}

TEST(ReaderTest, ExtraClosersWarnAndAreDropped) {
  Reader r("x := f(a));\n}\ny := 1 */ 2;");
  EXPECT_EQ(ReadStatement(r.c), "x := f(a);");
  EXPECT_EQ(r.console.RowText(20), "Warning 2 in line number 1");
  EXPECT_EQ(r.console.RowText(21), "Too much \")\" are ignored");
  EXPECT_EQ(ReadStatement(r.c), "y := 1  2;");
  // The second warning is written over the first at the same rows.
  EXPECT_EQ(r.console.RowText(20), "Warning 1 in line number 3");
  EXPECT_EQ(r.console.RowText(21), "Too much \"}\" are ignored");
}

TEST(ReaderTest, LongStatementsAreKeptWhole) {
  std::string value(600, '7');
  Reader r("x := " + value + ";");
  EXPECT_EQ(ReadStatement(r.c), "x := " + value + ";");
}

// Case-label mode: heads end at ":" and after "of", "else" and "end;", and
// are read like ordinary statements otherwise (lower case, line breaks as
// blanks).
TEST(ReaderTest, CaseLabelModeEndsAtColonAndCaseWords) {
  Reader r("X\nOF\n1, 2: a;\n'A':b;\nElse c;\nEnd; d;");
  auto read = [&](char terminator) {
    r.c.reader.terminator = terminator;
    return ReadStatement(r.c);
  };
  EXPECT_EQ(read(':'), "x of");
  EXPECT_EQ(read(':'), "1, 2:");
  EXPECT_EQ(read(';'), "a;");
  EXPECT_EQ(read(':'), "'A':");
  EXPECT_EQ(read(';'), "b;");
  EXPECT_EQ(read(':'), "else");
  EXPECT_EQ(read(';'), "c;");
  EXPECT_EQ(read(':'), "end;");
  EXPECT_EQ(read(';'), "d;");
}

// A case's end needs no ";": the head ends after it, and what follows is
// read as the next statement.
TEST(ReaderTest, CaseLabelModeEndsAfterABareEnd) {
  Reader r("end\nuntil x;\nend else y;\nend.");
  auto read = [&](char terminator) {
    r.c.reader.terminator = terminator;
    return ReadStatement(r.c);
  };
  EXPECT_EQ(read(':'), "end");
  EXPECT_EQ(read(';'), "until x;");
  EXPECT_EQ(read(':'), "end");
  EXPECT_EQ(read(';'), "else");
  EXPECT_EQ(read(';'), "y;");
  EXPECT_EQ(read(':'), "end.");
}

// Asm mode: one statement per line, as written; brackets are the
// assembler's and leave the bracket depth alone.
TEST(ReaderTest, AsmModeReadsLinesAsWritten) {
  Reader r("asm\n  Move.W D0,(A1)\nLoop:\n  { only a comment }\n\n  dc.b 'it''s' ; (unbalanced\n"
           "  nop // note\nend;\nx := 1;");
  EXPECT_EQ(ReadStatement(r.c), "asm");
  r.c.reader.terminator = '\r';
  EXPECT_EQ(ReadStatement(r.c), "Move.W D0,(A1)");
  EXPECT_EQ(ReadStatement(r.c), "Loop:");
  EXPECT_EQ(ReadStatement(r.c), "dc.b 'it''s' ; (unbalanced");
  EXPECT_EQ(ReadStatement(r.c), "nop");
  EXPECT_EQ(ReadStatement(r.c), "end;");
  r.c.reader.terminator = ';';
  EXPECT_EQ(r.c.readerRun.parenDepth, 0);
  EXPECT_EQ(ReadStatement(r.c), "x := 1;");
}

TEST(ReaderTest, BracketDepthCarriesOverStatements) {
  Reader r("x := (1;\ny := 2);\nz;");
  EXPECT_EQ(ReadStatement(r.c), "x := (1; y := 2);");
  EXPECT_EQ(r.c.readerRun.parenDepth, 0);
  EXPECT_EQ(ReadStatement(r.c), "z;");
}

// The variadic marker of a library definition's header, «...», is three
// dots, not the digraphs "(." and ".)" of the index brackets, with or
// without a blank next to the round bracket.
TEST(ReaderTest, ThreeDotsAreNoBracketDigraph) {
  const SplitCase cases[] = {
      {"procedure printf(fmt : string; ...);", {"procedure printf(fmt : string; ...);"}},
      {"procedure printf(fmt : string; ... );", {"procedure printf(fmt : string; ... );"}},
      {"procedure any(...);", {"procedure any(...);"}},
      {"a(.1.) := b(.2..3.);", {"a[1] := b[2..3];"}},
      {"a(.x.).y := 1;", {"a[x].y := 1;"}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE("source: " + Show(row.source));
    Reader r(row.source);
    EXPECT_EQ(r.All(), row.statements);
  }
}

// --------------------------------------------------------- deferred lines

TEST(DeferredQueueTest, EnsureBlockWrapsASingleStatement) {
  Reader r("if a then\nx := 1;\ny := 2;");
  EXPECT_EQ(ReadStatement(r.c), "if a then");
  EnsureBlock(r.c);
  EXPECT_TRUE(r.c.reader.ownedBlockPending);
  EXPECT_EQ(ReadStatement(r.c), "begin");
  EXPECT_EQ(ReadStatement(r.c), "x := 1;");
  TickQueue(r.c);  // the dispatcher's tick after the assignment
  EXPECT_EQ(ReadStatement(r.c), "end;");
  EXPECT_EQ(ReadStatement(r.c), "y := 2;");
}

TEST(DeferredQueueTest, EnsureBlockLeavesABeginAlone) {
  Reader r("while a do\nbegin\nx := 1;\nend;");
  EXPECT_EQ(ReadStatement(r.c), "while a do");
  EnsureBlock(r.c);
  EXPECT_TRUE(r.c.reader.ownedBlockPending);
  TickQueue(r.c);
  EXPECT_EQ(r.All(), (std::vector<std::string>{"begin", "x := 1;", "end;"}));
}

// An empty body is the block «begin end;»: a ";", or no statement at all in
// front of else, end or until, which are read again after the block.
TEST(DeferredQueueTest, EnsureBlockMakesAnEmptyStatementAnEmptyBlock) {
  const SplitCase cases[] = {
      {";\nx;", {"begin", "end;", "x;"}},
      {"else x;", {"begin", "end;", "else", "x;"}},
      {"end;", {"begin", "end;", "end;"}},
      {"End.", {"begin", "end;", "end."}},
      {"until a = 1;", {"begin", "end;", "until a = 1;"}},
      {"begin x; end;", {"begin", "x;", "end;"}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE("source: " + Show(row.source));
    Reader r(row.source);
    EnsureBlock(r.c);
    EXPECT_TRUE(r.c.reader.ownedBlockPending);
    EXPECT_EQ(r.All(), row.statements);
    for (const DeferredSlot& slot : r.c.readerRun.queue) EXPECT_TRUE(slot.text.empty());
  }
}

TEST(DeferredQueueTest, HeldTextsWaitForTheInnerConstruct) {
  // «if a then if b then x := 1;»: the inner block's end comes first.
  Reader r("x := 1;\ny := 2;");
  DeferLine(r.c, "outer;", 1);
  HoldQueue(r.c);  // the inner construct opens its block
  DeferLine(r.c, "inner;", 1);
  EXPECT_EQ(ReadStatement(r.c), "x := 1;");
  TickQueue(r.c);
  EXPECT_EQ(ReadStatement(r.c), "inner;");
  ReleaseQueue(r.c);  // the inner block ended
  EXPECT_EQ(ReadStatement(r.c), "outer;");
  EXPECT_EQ(ReadStatement(r.c), "y := 2;");
  for (const DeferredSlot& slot : r.c.readerRun.queue) EXPECT_TRUE(slot.text.empty());
}

TEST(DeferredQueueTest, CountdownsAndSlotOrder) {
  Reader r("z;");
  DeferLine(r.c, "b;", 2);
  DeferLine(r.c, "a;", 1);
  TickQueue(r.c);
  EXPECT_EQ(ReadStatement(r.c), "a;");
  TickQueue(r.c);
  EXPECT_EQ(ReadStatement(r.c), "b;");
  DeferLine(r.c, "c;", 1);
  DeferLine(r.c, "d;", 1);
  TickQueue(r.c);  // both at once: each goes in front, so the later slot first
  EXPECT_EQ(r.All(), (std::vector<std::string>{"d;", "c;", "z;"}));
}

TEST(DeferredQueueTest, LongTextsAreKeptWhole) {
  Reader r("");
  std::string text = "writeln('" + std::string(120, 'x') + "');";
  DeferLine(r.c, text, 1);
  TickQueue(r.c);
  EXPECT_EQ(ReadStatement(r.c), text);
}

TEST(DeferredQueueTest, AFullQueueIsAnError) {
  Reader r("");
  for (size_t i = 0; i < kDeferredQueueSlots; ++i) DeferLine(r.c, "end;", 1);
  EXPECT_THROW(DeferLine(r.c, "end;", 1), RunEnd);
  EXPECT_EQ(r.console.RowText(18), "Too many deferred lines ( blocks nested too deeply )");
}

}  // namespace
}  // namespace kv
