// The preprocessor: sections switched by the target options and by DEFINE,
// their nesting, the settings S and STRING, MESSAGE and ERROR.
#include <gtest/gtest.h>

#include "driver/compiler.h"

namespace kv {
namespace {

// Tests drive a real compiler object with directives, either handed straight to Directive or
// embedded in a source that Read runs through the reader. They then check the statements that
// survive, the define table, or the console rows where messages and errors land. The console is
// declared before the compiler because members are built in declaration order and the compiler is
// constructed from it. Defines are cleared at the start, so slot numbers in the tests count from
// 0.
struct Preproc {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  Preproc() {
    ClearDefines(c);
  }
  // The statements of a source read through the preprocessor.
  std::string Read(std::string_view source) {
    c.reader.source.OpenText(source);
    std::string all;
    // An empty statement marks the end of the source and stops the loop. Defines and open sections
    // stay in the compiler, so a second Read on the same object continues from them.
    for (std::string s = ReadStatement(c); !s.empty(); s = ReadStatement(c)) all += s;
    return all;
  }
};

TEST(PreprocessorTest, TargetSectionsFollowTheOptions) {
  const char* source =
      "{$IFDEF __FARGO_2}f2;{$ELSE}{$IFDEF __89_CODE}ti89;{$ELSE}other;{$ENDIF}{$ENDIF}"
      "{$IFNDEF __92_PLUS}not92plus;{$ENDIF}";
  // Under "-1" neither __FARGO_2 nor __89_CODE is set, so the inner ELSE yields other; the 2 in
  // "-12" brings __FARGO_2 back. Of these rows only "-+" sets __92_PLUS and loses not92plus.
  const struct {
    const char* options;
    const char* statements;
  } cases[] = {
      {"", "f2;not92plus;"},
      {"-!", "ti89;not92plus;"},
      {"-+", "other;"},
      {"-1", "other;not92plus;"},
      {"-12", "f2;not92plus;"},
      {"-t", "other;not92plus;"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string("options \"") + row.options + "\"");
    Preproc p;
    // Both option steps must precede the read, because a section is decided at the moment the
    // reader meets its directive.
    ParseOptions(p.c, row.options);
    ApplyOptionDirectives(p.c);
    EXPECT_EQ(p.Read(source), row.statements);
    EXPECT_TRUE(p.c.pre.active);
    EXPECT_TRUE(p.c.pre.nesting.empty());
  }
}

TEST(PreprocessorTest, DirectiveWordsAreCapitalsArgumentsAnyCase) {
  Preproc p;
  // The lower-case $ifdef and $define are plain comments, so a; is read and X stays unknown, which
  // drops x;. The argument debug is stored as DEBUG and matches both DEBUG and Debug. Without the
  // dollar sign the last brace is a comment too, so d; is read.
  EXPECT_EQ(p.Read("{$ifdef NOTDEFINED}a;{$endif}{$define X}{$IFDEF X}x;{$ENDIF}"
                   "{$DEFINE debug}{$IFDEF DEBUG}b;{$ENDIF}{$IFDEF Debug}c;{$ENDIF}"
                   "{ IFDEF NOTDEFINED }d;"),
            "a;b;c;d;");
  EXPECT_EQ(FindDefine(p.c, "X"), -1);
  EXPECT_GE(FindDefine(p.c, "DEBUG"), 0);
  EXPECT_EQ(FindDefine(p.c, "debug"), -1);  // names are stored in upper case
}

TEST(PreprocessorTest, UndefKeepsTheNameAndUsesNoEntryForUnknownNames) {
  Preproc p;
  Directive(p.c, "$UNDEF NEVER");
  EXPECT_EQ(FindDefine(p.c, "NEVER"), -1);
  // Looking up the empty name gives the first unused entry; 0 shows that the UNDEF took none.
  EXPECT_EQ(FindDefine(p.c, ""), 0);
  Directive(p.c, "$DEFINE X");
  Directive(p.c, "$UNDEF X");
  EXPECT_EQ(FindDefine(p.c, "X"), 0);
  // UNDEF only clears the flag, so a found index alone does not mean that the name is defined.
  EXPECT_FALSE(p.c.preRun.table[0].defined);
  Directive(p.c, "$DEFINE X");  // the same entry again
  EXPECT_EQ(FindDefine(p.c, ""), 1);
  EXPECT_TRUE(p.c.preRun.table[0].defined);
}

TEST(PreprocessorTest, NestedSectionsRestoreTheOuterState) {
  Preproc p;
  Directive(p.c, "$DEFINE B");
  // A is unknown and B is defined. Inside the dead A branch neither half of the B section may
  // show, although B is true; the ELSE of A then gives nota;, and the IFNDEF B inside it falls to
  // its own ELSE, y;.
  EXPECT_EQ(p.Read("before;{$IFDEF A}a;{$IFDEF B}b;{$ELSE}notb;{$ENDIF}a2;{$ELSE}nota;"
                   "{$IFNDEF B}x;{$ELSE}y;{$ENDIF}{$ENDIF}after;"),
            "before;nota;y;after;");
  EXPECT_TRUE(p.c.pre.active);
  EXPECT_TRUE(p.c.pre.nesting.empty());
}

TEST(PreprocessorTest, SwitchedOffSectionsIgnoreSettingsAndMessages) {
  Preproc p;
  // Evaluated, $S abc and $ERROR would each end the run with RunEnd, so reaching z; proves that
  // they were skipped.
  EXPECT_EQ(p.Read("{$IFDEF NO}{$DEFINE Y}{$S abc}{$MESSAGE no}{$ERROR no}{$ENDIF}z;"), "z;");
  EXPECT_EQ(FindDefine(p.c, "Y"), -1);
  EXPECT_EQ(p.console.RowText(19), "");
}

TEST(PreprocessorTest, ElseAndEndifNeedTheirIf) {
  for (const char* directive : {"$ELSE", "$ENDIF"}) {
    SCOPED_TRACE(directive);
    Preproc p;
    EXPECT_THROW(Directive(p.c, directive), RunEnd);
    EXPECT_EQ(p.console.RowText(20), "Wrong \"$ELSE\" in preprocessor");
  }
}

// A file that ends inside a conditional (its ENDIF never read) leaves
// nothing to the next file: its ELSE and ENDIF need IFDEFs of their own.
TEST(PreprocessorTest, EachFileStartsOutsideEveryConditional) {
  for (const char* directive : {"$ELSE", "$ENDIF"}) {
    SCOPED_TRACE(directive);
    Preproc p;
    EXPECT_EQ(p.Read("a;{$IFDEF NEVER}b;"), "a;");
    // The unclosed section still holds the reader off here; only the reset below clears it.
    EXPECT_FALSE(p.c.pre.active);
    ResetCompilerState(p.c);  // the next file
    EXPECT_TRUE(p.c.pre.active);
    EXPECT_THROW(Directive(p.c, directive), RunEnd);
    EXPECT_EQ(p.console.RowText(20), "Wrong \"$ELSE\" in preprocessor");
  }
}

TEST(PreprocessorTest, AFullDefineTableIsAnError) {
  Preproc p;
  // Distinct names fill every slot; redefining one of them needs no new slot, while one more name
  // has nowhere to go.
  for (size_t i = 0; i < kDefineSlots; ++i) Directive(p.c, "$DEFINE N" + std::to_string(i));
  Directive(p.c, "$DEFINE N5");  // known names still fit
  EXPECT_THROW(Directive(p.c, "$DEFINE ONE_TOO_MANY"), RunEnd);
  EXPECT_EQ(p.console.RowText(20), "Internal error");
}

TEST(PreprocessorTest, StackAndStringSizes) {
  // The argument is a constant expression: 2*1000+$10 is 2000 plus hexadecimal 10, that is 2016.
  // The rows around the limits show that a stack size of 0 or 70000 is refused, and that 255 is
  // accepted as a string size but 256 is not.
  const struct {
    const char* directive;
    int stackSize;   // expected value, or 0 for error 14
    int stringSize;  // expected value, or 0 for error 19
  } cases[] = {
      {"$S 4000", 4000, 30},         {"$S 2*1000+$10", 2016, 30},
      {"$S 8000 DIV 2", 4000, 30},   {"$S abc", 0, 30},
      {"$S", 0, 30},                 {"$S 0", 0, 30},
      {"$S 70000", 0, 30},           {"$STRING 80", 1000, 80},
      {"$STRING 255", 1000, 255},    {"$STRING 256", 1000, 0},
      {"$STRING x", 1000, 0},        {"$STRING -5", 1000, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.directive);
    Preproc p;
    // Starting values that differ from the accepted arguments show that each directive changes its
    // own setting and leaves the other alone.
    p.c.pre.pascalStackSize = 1000;
    p.c.pre.defaultStringSize = 30;
    if (row.stackSize == 0) {
      EXPECT_THROW(Directive(p.c, row.directive), RunEnd);
      EXPECT_EQ(p.console.RowText(20), "Invalid new stacksize");
    } else if (row.stringSize == 0) {
      EXPECT_THROW(Directive(p.c, row.directive), RunEnd);
      EXPECT_EQ(p.console.RowText(20), "Invalid stringsize");
    } else {
      Directive(p.c, row.directive);
      EXPECT_EQ(p.c.pre.pascalStackSize, row.stackSize);
      EXPECT_EQ(p.c.pre.defaultStringSize, row.stringSize);
    }
  }
}

TEST(PreprocessorTest, MessageShowsItsTextAndCompilationGoesOn) {
  Preproc p;
  EXPECT_EQ(p.Read("{$MESSAGE Hello World}x;"), "x;");
  EXPECT_EQ(p.console.RowText(19), "Hello World");
  Directive(p.c, "$MESSAGE Bye");
  EXPECT_EQ(p.console.RowText(19), "Bye");  // no tail of the longer text
}

TEST(PreprocessorTest, ErrorShowsItsTextAndEndsTheRun) {
  Preproc p;
  p.c.reader.source.OpenText("{$ERROR Stop Here}\nx;");
  try {
    ReadStatement(p.c);
    FAIL() << "the run went on";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, kExitFailure);
  }
  EXPECT_EQ(p.console.RowText(18), "Errormessage from source:");
  EXPECT_EQ(p.console.RowText(19), "Stop Here");
  EXPECT_EQ(p.console.AttributeAt(1, 18), 12);
}

TEST(PreprocessorTest, UnitsStoreDirectivesInsteadOfEvaluatingThem) {
  Preproc p;
  p.c.out.compilingUnit = true;
  Directive(p.c, "$DEFINE X");
  Directive(p.c, "$ENDIF");  // not evaluated, so no error
  EXPECT_EQ(FindDefine(p.c, "X"), -1);
}

// The module header's read-through sees the sections the compilation
// will see and leaves everything else, reports included, to it.
TEST(PreprocessorTest, ReadingAheadEvaluatesOnlyTheSectionsAndTheDefines) {
  Preproc p;
  p.c.reader.readingAhead = true;
  p.c.pre.pascalStackSize = 1000;
  p.c.pre.defaultStringSize = 30;
  // G starts unknown, so the first section runs and defines it, which makes the second take
  // again;. The sizes, the message and the error are passed over, and the unmatched ENDIF and ELSE
  // neither throw nor switch off x;.
  EXPECT_EQ(p.Read("{$IFNDEF G}{$DEFINE G}{$DEFINE H}{$UNDEF H}g;{$ENDIF}"
                   "{$IFDEF G}again;{$ELSE}not;{$ENDIF}"
                   "{$S 4000}{$STRING 10}{$S abc}{$MESSAGE shown later}{$ERROR stops later}"
                   "{$ENDIF}{$ELSE}x;"),
            "g;again;x;");
  EXPECT_TRUE(p.c.preRun.table[size_t(FindDefine(p.c, "G"))].defined);
  EXPECT_FALSE(p.c.preRun.table[size_t(FindDefine(p.c, "H"))].defined);
  EXPECT_TRUE(p.c.pre.active);
  EXPECT_TRUE(p.c.pre.nesting.empty());
  EXPECT_EQ(p.c.pre.pascalStackSize, 1000);
  EXPECT_EQ(p.c.pre.defaultStringSize, 30);
  EXPECT_EQ(p.console.RowText(19), "");
  EXPECT_EQ(p.console.RowText(20), "");
  // A full define table is the compilation's error to report.
  for (size_t i = 0; i < kDefineSlots; ++i) Directive(p.c, "$DEFINE N" + std::to_string(i));
  // G and H already hold two slots, so the last names of the loop found the table full as well,
  // and they too were dropped without an error.
  EXPECT_NO_THROW(Directive(p.c, "$DEFINE ONE_TOO_MANY"));
  EXPECT_EQ(FindDefine(p.c, "ONE_TOO_MANY"), -1);
  // Reader warnings wait for the compilation as well.
  EXPECT_EQ(p.Read("a);} b;"), "a;b;");
  EXPECT_EQ(p.console.RowText(20), "");
  EXPECT_EQ(p.console.RowText(21), "");
}

}  // namespace
}  // namespace kv
