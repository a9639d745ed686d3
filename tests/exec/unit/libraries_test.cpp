// Finding and building the kv libraries a program calls (libraries.h):
// the names a program's end lines give, what counts as a library source
// or a generated library definition, and Fargo 1's header as equates.
#include <gtest/gtest.h>

#include "libraries.h"

namespace kvrun {
namespace {

// Names come from include lines and from "uses library" comments, in order of first appearance and
// with the spelling found there. Duplicates are matched without regard to case, so calc.h followed
// by CALC.h gives just "calc". A qualified call or a file name in an ordinary comment adds
// nothing.
TEST(Libraries, IncludedLibraries) {
  struct Row { const char* text; std::vector<std::string> want; } rows[] = {
      {" include \"deridu.h\"\n include \"Tally.h\"\r\n", {"deridu", "Tally"}},
      {" ; uses library hostio\n ; uses library calc\n", {"hostio", "calc"}},
      {" include \"calc.h\"\n include \"CALC.h\"\n", {"calc"}},         // once
      {" include \"tios.inc\"\n include \"a b.h\"\n", {}},              // no library name
      {"  jsr calc::gcd\n; calc.h\n", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(IncludedLibraries(r.text), r.want) << r.text;
}

// The keyword counts in either case once blanks and all three comment forms are skipped, and it
// must be a whole word. A comment that never closes swallows the rest, so no keyword is found. The
// generated mark is recognised in a leading // line, not as bare text.
TEST(Libraries, SourceKinds) {
  struct Row { const char* text; bool library, generated; } rows[] = {
      {"library calc;\n", true, false},
      {"{ a comment }\n(* another *)\n// a line\n  LIBRARY calc;", true, false},
      {"{ library in a comment }\nunit 'calc';", false, false},
      {"librarydefinition", false, false},
      {"program 'p';", false, false},
      {"{ never closed library", false, false},
      {"(* never closed", false, false},
      {"//        Kestrovanta librarydefinition\n// ...\nunit 'calc';\n", false, true},
      {"// hostio - standard input and output\nunit 'hostio';\n", false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(IsLibrarySource(r.text), r.library) << r.text;
    EXPECT_EQ(IsGeneratedLibraryDefinition(r.text), r.generated) << r.text;
  }
}

// The path runs to the end of its line, so a blank inside it is kept while the carriage return is
// dropped.
TEST(Libraries, RecordedLibrarySource) {
  struct Row { const char* text; const char* want; } rows[] = {
      {"//        Kestrovanta librarydefinition\r\n// Written by kv from the library source: /a/b c.pas\r\n",
       "/a/b c.pas"},
      {"//        Kestrovanta librarydefinition\n// Written by kv, the Kestrovanta compiler.\n", ""},
      {"unit 'x';\n", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(RecordedLibrarySource(r.text), r.want) << r.text;
}

TEST(Libraries, HeaderBeforeEnd) {
  // The blank line before END arises because the header keeps its own newline and one more follows
  // it.
  struct Row { const char* code; const char* header; const char* want; } rows[] = {
      {"_gcd:\n  rts\n END\n", "calc::gcd equ calc@0000\n",
       "_gcd:\n  rts\ncalc::gcd equ calc@0000\n\n END\n"},
      // Fargo 1 names the numbers in comments only.
      {"_gcd:\n END\n", ";calc[gcd] is routine 0001 of calc\n; other\n",
       "_gcd:\ncalc::gcd equ calc@0001\n; other\n\n END\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(WithLibraryHeader(r.code, r.header), r.want) << r.header;
}

TEST(Libraries, ModuleExportsAndRenames) {
  const std::string module = ModuleForGnuAs(
      "_gcd:\n  move.l d0,__pascal_function_result\ncalc::gcd equ calc@0000\n"
      "calc@0000 equ _gcd\n_comment dc.b \"x\",0\n END\n",
      "calc");
  // calc::gcd and calc@0000 both become double-underscore names, as in TranslateLine.
  EXPECT_NE(module.find("  xdef calc__gcd,calc__0000"), std::string::npos) << module;
  // The prefix is "calc_", so a name that starts with two underscores ends up with three.
  EXPECT_NE(module.find("calc___pascal_function_result"), std::string::npos) << module;
  EXPECT_NE(module.find("calc__comment dc.b"), std::string::npos) << module;
  EXPECT_EQ(ModuleForGnuAs("_comment:\n END\n", "").find("calc_"), std::string::npos);
}

}  // namespace
}  // namespace kvrun
