// Procedure and function headers, export and synonym.
#include <gtest/gtest.h>

#include <vector>

#include "decl_fixture.h"

namespace kv {
namespace {

// Compiles routine headers given as text and checks what they leave in the compiler state c: the
// routine in c.sym.currentProcedure, its parameter list, the frame list in c.sym.locals and the
// flags in c.header. Layouts are compared as name@offset, where the last entry lies lowest. An
// ordinary header sets inProcedure, so several tests clear it by hand in place of the body that
// would follow, while the tables reset c for each row. Naming in units and libraries, synonym and
// export build on the same headers.
struct RoutineTest : testing::DeclFixture {
  // Names and offsets of a list's entries, "name@offset", in list order.
  static std::vector<std::string> Layout(const MemberList& list) {
    std::vector<std::string> out;
    for (const MemberEntry* e = list.head.get(); e; e = e->next.get())
      out.push_back(e->name + "@" + NumberText(e->offset));
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(RoutineTest, ProcedureWithoutParameters) {
  CompileHeader(c, "procedure p;");
  SymbolEntry* p = c.sym.currentProcedure;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "P");
  EXPECT_EQ(p->defined, 0);
  EXPECT_EQ(p->result, nullptr);
  EXPECT_TRUE(c.sym.inProcedure);
  EXPECT_FALSE(c.header.isFunction);
  EXPECT_EQ(c.header.returnInstruction, "  rts");
  EXPECT_EQ(c.header.entryText, "");
  // A list without parameters still holds one entry, with an empty name at offset 0, so "@0" is
  // what an empty layout looks like here.
  EXPECT_EQ(Layout(p->params), V{"@0"});
  EXPECT_EQ(Layout(c.sym.locals), V{"@0"});
  EXPECT_EQ(ParameterBytes(*p), 0);
  EXPECT_EQ(LocalBytes(c), 0);
}

TEST_F(RoutineTest, FunctionWithoutParametersHasOnlyItsResultVariable) {
  CompileHeader(c, "function f: integer;");
  SymbolEntry* f = c.sym.currentProcedure;
  EXPECT_EQ(f->name, "F");
  EXPECT_EQ(f->resultType, kInteger);
  EXPECT_EQ(f->resultRegister, "d0");
  ASSERT_NE(f->result, nullptr);
  // The result variable keeps the spelling of the header while the routine itself is entered as
  // "F". It is a local, which is why its 2 bytes appear in LocalBytes.
  EXPECT_EQ(f->result->name, "f");
  EXPECT_EQ(f->result->size, 2);
  EXPECT_EQ(Layout(c.sym.locals), V{"f@0"});
  EXPECT_EQ(c.sym.locals.head->isConstant, 0);
  EXPECT_TRUE(c.header.isFunction);
  EXPECT_EQ(c.header.functionName, "F");
  EXPECT_EQ(LocalBytes(c), 2);
}

TEST_F(RoutineTest, ParametersInOrderWithByReferenceGroups) {
  CompileHeader(c, "procedure p(a, b: integer; var c: longint);");
  SymbolEntry* p = c.sym.currentProcedure;
  // Offsets are counted from the last entry up: c is passed by reference and takes 4 bytes for its
  // address at 0, b follows at 4 and a at 6, 8 bytes in all. That fits arguments pushed in order
  // through -(a6), where the last one ends lowest.
  EXPECT_EQ(Layout(p->params), (V{"a@6", "b@4", "c@0"}));
  EXPECT_EQ(Layout(c.sym.locals), (V{"a@6", "b@4", "c@0"}));
  const MemberEntry* param = p->params.tail;
  EXPECT_EQ(param->byReference, 1);
  EXPECT_EQ(param->size, 4);
  EXPECT_EQ(param->referencedSize, 4);
  EXPECT_EQ(param->location, "-(a6)");
  EXPECT_EQ(c.sym.locals.tail->byReference, 1);
  EXPECT_EQ(p->params.head->byReference, 0);
  EXPECT_EQ(ParameterBytes(*p), 8);
  // The frame list repeats the parameters, but their bytes are not counted as local storage.
  EXPECT_EQ(LocalBytes(c), 0);
}

// Every parameter takes a slot of its size made even; a char or shortint
// argument, pushed as a word, lies in its slot's low-order byte (offset +
// 1); a function result and the locals after the parameters take slots
// too.  So every word and long lies at an even offset and the totals are
// even.
TEST_F(RoutineTest, ParametersResultsAndLocalsTakeEvenSlots) {
  struct Row {
    const char* header;
    const char* locals;  // a var section of the body, or ""
    // Traced for the first row: n takes 0 to 1, b has the slot at 2 and lies at 3, the address of
    // s takes 4 to 7, and c has the slot at 8 and lies at 9, 10 bytes in all. The low-order byte
    // applies to parameters only: the char result g and the local c lie at the even start of their
    // slots.
    V params, frame;
    int parameterBytes, localBytes;
  } rows[] = {
      {"procedure p(c: char; var s: string; b: shortint; n: integer);", "",
       {"c@9", "s@4", "b@3", "n@0"}, {"c@9", "s@4", "b@3", "n@0"}, 10, 0},
      {"procedure p(var c: char; d: char);", "", {"c@2", "d@1"}, {"c@2", "d@1"}, 6, 0},
      {"function f: shortint;", "", {"@0"}, {"f@0"}, 0, 2},
      {"function f: shortint;", "n : integer;", {"@0"}, {"f@2", "n@0"}, 0, 4},
      {"function g(c: char): char;", "", {"c@1"}, {"c@3", "g@0"}, 2, 2},
      {"procedure q(n: integer);", "c : char; i : integer; l : longint; b : shortint;",
       {"n@0"}, {"n@10", "c@8", "i@6", "l@2", "b@0"}, 2, 10},
      {"procedure q;", "s : array[-2..2] of char; n : integer;", {"@0"}, {"s@2", "n@0"}, 0, 8},
  };
  for (const Row& row : rows) {
    // Rows use the names p, f and q again; without the reset a later header would meet the routine
    // of an earlier row.
    ResetCompilerState(c);
    CompileHeader(c, row.header);
    SymbolEntry* p = c.sym.currentProcedure;
    if (*row.locals) {
      // The section needs a statement that ends it, so "begin" is added; the section must put it
      // back for the body, which the read below checks.
      Source(std::string(row.locals) + "\nbegin\n");
      DeclareSection(c, false);
      EXPECT_EQ(ReadStatement(c), "begin");  // handed back by the section
    }
    EXPECT_EQ(Layout(p->params), row.params) << row.header;
    EXPECT_EQ(Layout(c.sym.locals), row.frame) << row.header;
    EXPECT_EQ(ParameterBytes(*p), row.parameterBytes) << row.header;
    EXPECT_EQ(LocalBytes(c), row.localBytes) << row.header;
  }
}

// The body of a routine declared before gets the same layout from the
// copied parameters and result.
TEST_F(RoutineTest, ForwardRoutinesKeepTheWordSlots) {
  CompileHeader(c, "function h(a: char; b: longint): shortint;");
  c.sym.inProcedure = false;  // forward
  CompileHeader(c, "function h(a: char; b: longint): shortint;");
  Source("n : integer;\nbegin\n");
  DeclareSection(c, false);
  EXPECT_EQ(Layout(c.sym.currentProcedure->params), (V{"a@5", "b@0"}));
  // From the bottom: n takes 2 bytes, the shortint h a slot of 2, b 4 bytes from offset 4, and a
  // lies in the low-order byte of the slot at 8. Taking off the 6 parameter bytes leaves 4 local
  // ones.
  EXPECT_EQ(Layout(c.sym.locals), (V{"a@9", "b@4", "h@2", "n@0"}));
  EXPECT_EQ(ParameterBytes(*c.sym.currentProcedure), 6);
  EXPECT_EQ(LocalBytes(c), 4);
  EXPECT_EQ(c.sym.locals.storageBytes, 10);  // the whole frame, parameters included
}

TEST_F(RoutineTest, FunctionResultInAGivenRegister) {
  CompileHeader(c, "function f(x: integer): longint, d1;");
  SymbolEntry* f = c.sym.currentProcedure;
  EXPECT_EQ(f->resultRegister, "d1");
  EXPECT_EQ(f->resultType, kLongint);
  // The longint result lies below x in the frame and moves it up to 4, while the parameter list
  // keeps its own offsets, with x at 0.
  EXPECT_EQ(Layout(c.sym.locals), (V{"x@4", "f@0"}));
  EXPECT_EQ(Layout(f->params), V{"x@0"});
  EXPECT_EQ(LocalBytes(c), 4);
}

TEST_F(RoutineTest, SecondHeaderAfterForwardReusesTheRoutine) {
  CompileHeader(c, "function f(a: integer; var s: string): string;");
  SymbolEntry* f = c.sym.currentProcedure;
  c.sym.inProcedure = false;  // forward
  CompileHeader(c, "function f(a: integer; var s: string): string;");
  EXPECT_EQ(c.sym.currentProcedure, f);
  // Being both the head and without a successor shows that the second header added no second
  // entry; a duplicate would leave calls compiled earlier tied to the wrong one.
  EXPECT_EQ(c.sym.procedures.head.get(), f);
  EXPECT_EQ(f->next, nullptr);
  EXPECT_EQ(Layout(c.sym.locals), (V{"a@34", "s@30", "f@0"}));
  EXPECT_TRUE(c.header.isFunction);
  EXPECT_EQ(c.header.functionName, "F");

  f->defined = 1;  // its body was compiled
  c.sym.inProcedure = false;
  EXPECT_EQ(Failure([&] { CompileHeader(c, "function f(a: integer; var s: string): string;"); }),
            "error 17: Procedure already defined");
  c.sym.inProcedure = false;  // the error ended that compilation
  c.out.compilingUnit = true;  // a unit gives an interface routine its body
  EXPECT_EQ(Failure([&] { CompileHeader(c, "function F(a: integer; var s: string): string;"); }), "");
}

TEST_F(RoutineTest, HeaderErrors) {
  struct Row {
    const char* header;
    // The collisions follow from labels kv makes itself: a name such as twice__entry has the form
    // of the entry labels seen in the export test, _first__entry. The names sr, d0 and a7 are
    // registers to the assembler, and they are refused for parameters as well as for routines.
    const char* failure;
  } rows[] = {
      {"procedure p: integer;", "A procedure can't return a result"},
      {"procedure p(x: integer): integer;", "A procedure can't return a result"},
      {"function f;", "Unknown datatype"},
      {"function f(x: integer);", "Unknown datatype"},
      {"function f: point;", "Unknown datatype: point"},
      {"procedure p(a: integer; ...);", "Whitespaces are only in librarydefinitions allowed"},
      {"procedure p(a);", "error 15: Wrong variabledefinition"},
      {"procedure p(a, : integer);", "error 15: Wrong variabledefinition"},
      {"procedure p(a: nothing);", "error 16: Unknown datatype: nothing"},
      {"procedure 1p;", "error 8: Illegal character in name"},
      {"procedure ();", "error 8: Illegal character in name"},
      // No name: the keyword itself is none.
      {"procedure ;", "error 8: Illegal character in name"},
      {"procedure;", "error 8: Illegal character in name"},
      {"function : integer;", "error 8: Illegal character in name"},
      {"function: integer;", "error 8: Illegal character in name"},
      {"procedure p(x-y: integer);", "error 8: Illegal character in name"},
      {"procedure thisisaverylongnamewithmorethanfortyletters;", "error 7: Name too long"},
      // Names the assembler cannot take.
      {"procedure main;", "Name collides with a label of the compiler: main"},
      {"procedure _pascal_end_of_program;",
       "Name collides with a label of the compiler: _pascal_end_of_program"},
      {"procedure twice__entry;", "Name collides with a label of the compiler: twice__entry"},
      {"function sr: integer;", "Name reserved for the assembler: sr"},
      {"procedure p(x, d0: integer);", "Name reserved for the assembler: d0"},
      {"procedure p(var a7: longint);", "Name reserved for the assembler: a7"},
  };
  for (const Row& row : rows) {
    ResetCompilerState(c);
    EXPECT_EQ(Failure([&] { CompileHeader(c, row.header); }), row.failure) << row.header;
  }
}

TEST_F(RoutineTest, LibraryDefinitionsTakeAVariadicMarker) {
  c.out.isLibraryDefinition = true;
  CompileHeader(c, "procedure printf(fmt: string; ...);");
  SymbolEntry* p = c.sym.currentProcedure;
  const MemberEntry* marker = p->params.tail;
  EXPECT_EQ(marker->name, "...");
  EXPECT_EQ(marker->typeCode, kVariadic);
  EXPECT_EQ(marker->byReference, 1);
  // The marker has a size of its own, yet the total below is 30, the bytes of the string fmt
  // alone, so code that adds up parameters must leave the marker out.
  EXPECT_EQ(marker->size, 0xF000);
  EXPECT_EQ(c.sym.locals.tail->name, "...");
  EXPECT_EQ(ParameterBytes(*p), 30);
}

// The marker stands for the arguments of a call, not for frame storage: a
// function after it still has room for its result.
TEST_F(RoutineTest, AVariadicFunctionKeepsItsResult) {
  c.out.isLibraryDefinition = true;
  EXPECT_EQ(Failure([&] { CompileHeader(c, "function drawstr(x : integer; ... ) : integer;"); }), "");
  SymbolEntry* f = c.sym.currentProcedure;
  ASSERT_NE(f->result, nullptr);
  EXPECT_EQ(f->resultType, kInteger);
  EXPECT_EQ(f->params.tail->name, "...");
  EXPECT_EQ(ParameterBytes(*f), 2);
  EXPECT_EQ(c.sym.locals.tail->name, "drawstr");
  // Real parameters are still counted.
  c.sym.inProcedure = false;  // the body of drawstr was compiled
  // The array alone takes 20000 * 2 = 40000 bytes, which is refused even though a marker follows
  // it.
  EXPECT_EQ(Failure([&] { CompileHeader(c, "function big(a : array[1..20000] of integer; ...) : integer;"); }),
            "error 15: Wrong variabledefinition");
}

// A library definition names its routines as written: also the first
// header after a declaration section, which that section has read and put
// back.
TEST_F(RoutineTest, LibraryDefinitionHeadersKeepTheirCaseAfterASection) {
  const struct {
    const char* before;
    const char* header;
    const char* name;
  } cases[] = {
      {"", "Function DrawStr(X : Integer; ... ) : Integer;", "DrawStr"},
      {"var\nCounter : Integer;\n", "Function DrawStr(X : Integer; ... ) : Integer;", "DrawStr"},
      {"const\nLimit = 10;\n", "Procedure ClrScr;", "ClrScr"},
      {"type\nSmall = Integer;\n", "Procedure\nSetFont(F : Small);", "SetFont"},
      {"var\nA, B : Array[1..2] Of\nByte;\n", "Function GetKey : Word, d1;", "GetKey"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.before) + row.header);
    ResetCompilerState(c);
    c.out.compilingUnit = c.out.isLibraryDefinition = true;
    Source(std::string(row.before) + row.header + "\n");
    // An empty statement marks the end of the source. A section reads on until it meets the header
    // and puts that back, so the header arrives here as the next statement and must still have its
    // capitals.
    for (std::string s = ReadStatement(c); !s.empty(); s = ReadStatement(c))
      EXPECT_EQ(Failure([&] { Dispatch(c, s, true); }), "");
    ASSERT_NE(c.sym.procedures.tail, nullptr);
    EXPECT_EQ(c.sym.procedures.tail->name, row.name);
  }
}

TEST_F(RoutineTest, UnitRoutinesKeepTheirSourceCase) {
  c.out.compilingUnit = true;
  c.dispatch.inInterface = true;
  // The header is passed in lower case, and the spelling of the name is taken from this statement,
  // so it has to be set before the call. The result variable keeps the lower-case form.
  c.reader.currentStatement = "function DrawBox(X: Integer): Integer;";
  CompileHeader(c, "function drawbox(x: integer): integer;");
  SymbolEntry* f = c.sym.currentProcedure;
  EXPECT_EQ(f->name, "DrawBox");
  EXPECT_EQ(f->result->name, "drawbox");
  EXPECT_FALSE(c.sym.inProcedure);  // no body in the interface part
  c.reader.currentStatement = "Procedure Beep;";
  CompileHeader(c, "procedure beep;");
  EXPECT_EQ(c.sym.currentProcedure->name, "Beep");
  c.reader.currentStatement = "begin";  // made by kv: the unit's initialisation routine
  c.out.moduleName = "graph";
  // Here the name cannot come from the current statement, which is just "begin"; it is built from
  // moduleName in capitals.
  CompileUnitInitHeader(c);
  EXPECT_EQ(c.sym.currentProcedure->name, "_GRAPH_MAIN");
}

TEST_F(RoutineTest, SynonymGivesTheRoutineACallText) {
  EXPECT_EQ(Failure([&] { CompileSynonym(c, "synonym 'x';"); }), "error 22: No procedure defined");
  DeclareItem(c, "lib = 'tios::';", c.sym.globals, true, false);
  CompileHeader(c, "procedure clear;");
  CompileSynonym(c, "synonym lib + 'ClrScr';");
  SymbolEntry* p = c.sym.currentProcedure;
  // The synonym is a constant string expression, so lib is joined to the literal. A text without
  // an argument list gets "()", while one that brings its own, as show does below, stays as
  // written with each doubled quote made single.
  EXPECT_EQ(p->synonym, "tios::ClrScr()");
  // A synonym takes the place of a body: the routine counts as defined and inProcedure is cleared,
  // so the next header can follow at once.
  EXPECT_EQ(p->defined, 1);
  EXPECT_FALSE(c.sym.inProcedure);
  CompileHeader(c, "procedure say(s: string);");
  CompileSynonym(c, "synonym 'show(s, ''x'', 1)';");
  EXPECT_EQ(c.sym.currentProcedure->synonym, "show(s, 'x', 1)");
}

TEST_F(RoutineTest, ExportLinesCarryTheirRoutinesNumber) {
  // In the template %1 becomes the source name, %2 the four-digit export number and %3 the
  // routine's entry, so the first line comes out as "mylib@0000 equ _first__entry".
  c.tables.templates.InitFromText("__FARGO_2",
                                  "__lib_export_procedure:\n__FARGO_2:\n   %1@%2 equ _%3\n   xdef %1@%2\nEND\n");
  c.tables.argNames3 = LineList();
  for (const char* n : {"%1", "%2", "%3"}) c.tables.argNames3.Add(n);
  c.out.sourceName = "mylib";
  std::string out = Output([&] {
    c.dispatch.lastStatement = "procedure first;";
    CompileHeader(c, "procedure first;");
    // CompileExport looks here for the header it belongs to, so the statement must be set before
    // the call; with "x := 1;" in its place, as at the end of this test, the export is refused.
    c.dispatch.previousStatement = "procedure first;";
    CompileExport(c);
    c.sym.inProcedure = false;  // the body of first was compiled
    c.dispatch.previousStatement = "function second(x: integer): integer;";
    CompileHeader(c, c.dispatch.previousStatement);
    CompileExport(c);
  });
  // Every routine is exported through its entry, which registers the
  // library's result variable for the call.
  EXPECT_EQ(out, "mylib@0000 equ _first__entry\r\n  xdef mylib@0000\r\n"
                 "mylib@0001 equ _second__entry\r\n  xdef mylib@0001\r\n");
  c.dispatch.previousStatement = "x := 1;";
  EXPECT_EQ(Failure([&] { CompileExport(c); }),
            "\"export\" has to follow a procedure or function header");
}

}  // namespace
}  // namespace kv
