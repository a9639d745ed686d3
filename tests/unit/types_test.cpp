// Built-in types and the size of declared types.
#include <gtest/gtest.h>

#include "decl/types.h"
#include "decl_fixture.h"

namespace kv {
namespace {

using TypesTest = testing::DeclFixture;

// The position of a name in this list is the slot number the lookup must return, so reordering the
// names or the registrations breaks the test.
TEST_F(TypesTest, BuiltinTableHasElevenTypesInSlotOrder) {
  const char* names[] = {"integer", "word",    "byte",     "longint", "char",   "string",
                         "real",    "pointer", "shortint", "dword",   "boolean"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(FindBuiltinType(c, names[i]), i) << names[i];
  EXPECT_EQ(c.types.builtins[2].typeCode, kByte);
  EXPECT_EQ(c.types.builtins[2].size, 2);  // a byte occupies a word
  EXPECT_EQ(c.types.builtins[2].sizeLetter, SizeLetter::kWord);
  // Slot 1 is "word": it shares the type code of "integer", so the code alone cannot tell the two
  // names apart.
  EXPECT_EQ(c.types.builtins[1].typeCode, kInteger);
  EXPECT_EQ(c.types.builtins[4].sizeLetter, SizeLetter::kByte);
  EXPECT_EQ(c.types.builtins[10].typeCode, kBoolean);  // one byte, 1 or 0
  EXPECT_EQ(c.types.builtins[10].size, 1);
  // Eleven names fill slots 0 to 10, which leaves slot 11 as the first free one; the duplicate
  // registered below lands there.
  EXPECT_EQ(c.types.builtins[11].name, "");
  EXPECT_EQ(FindBuiltinType(c, "Integer"), -1);  // exact comparison
  EXPECT_EQ(FindBuiltinType(c, ""), -1);         // free slots are no type

  // The last matching slot wins.
  RegisterBuiltinType(c, "integer", kLongint, 4, SizeLetter::kLong);
  // Slot 0 still holds the same name, so an answer of 11 shows that a later registration hides an
  // earlier one.
  EXPECT_EQ(FindBuiltinType(c, "integer"), 11);
  ResetCompilerState(c);  // a new file registers them again
  EXPECT_EQ(FindBuiltinType(c, "integer"), 0);
}

// The size letters as the output writes them, the sizes of the types they
// stand for, and back; any other character is no size.
TEST_F(TypesTest, SizeLettersAndTheirTypes) {
  const struct {
    SizeLetter size;
    const char* text;
    // A string has no fixed size, since its length comes from the declaration; its letter
    // therefore gives 0.
    int bytes;
    uint8_t typeCode;
  } rows[] = {
      {SizeLetter::kByte, "b", 1, kChar},
      {SizeLetter::kWord, "w", 2, kInteger},
      {SizeLetter::kLong, "l", 4, kDword},
      {SizeLetter::kString, "s", 0, kString},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(SizeText(row.size), row.text);
    EXPECT_EQ(SizeFromLetter(row.text[0]), row.size) << row.text;
    EXPECT_EQ(SizeOfLetter(c, row.size), row.bytes) << row.text;
    EXPECT_EQ(LetterOfType(c, row.typeCode), row.size) << row.text;
  }
  EXPECT_EQ(SizeText(SizeLetter::kNone), "");
  // The capital 'W' is among these because the letters are matched in lower case only.
  for (char other : {'\0', 'x', 'W', '.'}) EXPECT_EQ(SizeFromLetter(other), SizeLetter::kNone);
  EXPECT_EQ(LetterOfType(c, kRecord), SizeLetter::kNone);
}

// A string takes its characters plus a closing zero, rounded up to an even size: string[10] is 10
// + 1 = 11, so 12, while string[9] is exactly 10. An initialised string is measured by its folded
// value, so 'abc' gives 3 + 1 = 4. A single char stays at 1, and an unknown type gives 0 instead
// of an error.
TEST_F(TypesTest, TypeSizeOfDeclarations) {
  struct Row {
    const char* text;
    int size;
  } rows[] = {
      {"s: string;", 30},
      {"s: string[10];", 12},
      {"s: string[9];", 10},
      {"s : string [ 20 ];", 22},
      {"s: string[2*5];", 12},
      {"s: string = 'abc';", 4},
      {"s: string = 'abcd';", 6},
      {"s: string = 'it''s';", 6},  // four characters, a zero, a padding byte
      {"s: string = 'ab' + #13 + 'c';", 6},
      {"b: byte;", 2},
      {"c: char;", 1},
      {"x: word;", 2},
      {"x: longint;", 4},
      {"x: notatype;", 0},
      {"x: mystrings;", 0},  // a type name that merely contains "string"
      {"a: array[1..10] of integer;", 2},  // one element
      {"a: array[1..3] of string[10];", 12},
      {"x: integer = 5;", 2},
      {"dword", 4},
      {"string[5]", 6},
  };
  for (const Row& row : rows) EXPECT_EQ(TypeSize(c, row.text), row.size) << row.text;
  // The default is the whole size, with nothing added for the closing zero: 80 stays 80, where
  // string[80] would need more.
  c.pre.defaultStringSize = 80;
  EXPECT_EQ(TypeSize(c, "s: string;"), 80);
}

TEST_F(TypesTest, WrongStringSizesAreErrors) {
  // In turn: a negative length, a length that is no constant, one that is too large, an initial
  // value with a run-time piece, and an empty initial value.
  for (const char* text : {"s: string[-1];", "s: string[n];", "s: string[70000];",
                           "s: string = 'a' + t;", "s: string = ;"})
    EXPECT_EQ(Failure([&] { TypeSize(c, text); }), "error 18: Wrong definition of a string") << text;
}

TEST_F(TypesTest, StringFoldingJoinsConstantPieces) {
  DeclareItem(c, "greeting = 'Hello';", c.sym.globals, true, false);
  // This constant is built from the one above, so the order of the declarations matters.
  DeclareItem(c, "both = greeting + '!';", c.sym.globals, true, false);
  DeclareItem(c, "count = 3;", c.sym.globals, true, false);
  // Neighbouring constant pieces merge into one literal, while run-time pieces stay and lose their
  // blanks. A quote is doubled again on output: #39 after ''hi'' adds two more quotes before the
  // closing one.
  struct Row {
    const char* text;
    std::string folded;
  } rows[] = {
      {"'Hello' + #13 + 'x'", "'Hello\rx'"},
      {"'a' + name + 'b'", "'a'+name+'b'"},
      {"'a' + copy(s, 1, 2)", "'a'+copy(s,1,2)"},
      {"'say ''hi''' + #39", "'say ''hi'''''"},
      {"greeting + ', ' + both", "'Hello, Hello!'"},
      {"#13#10", "'\r\n'"},
      {"'n=' + count", "'n=3'"},
      {"'x';", "'x';"},
      {"s := 'a' + #$41;", "s :='aA';"},
      {"'a' + pos(')', s)", "'a'+pos(')',s)"},  // a quoted bracket in a run-time piece
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(FoldStringConstant(c, row.text), row.folded) << row.text;
  // An unknown name is kept as a run-time piece after a literal, as in the second row, but is an
  // error when it comes first.
  EXPECT_EQ(Failure([&] { FoldStringConstant(c, "name + 'x'"); }), "error 10: Wrong arraydefinition");
}

TEST_F(TypesTest, FindVariableLooksInLocalsFirstAndFollowsFields) {
  DeclareItem(c, "count : integer;", c.sym.globals, false, false);
  // The two variables share a name but differ in type, so the type code tells which list answered.
  DeclareItem(c, "count : longint;", c.sym.locals, false, false);
  MemberEntry* r = NewMember(c.sym.globals);
  r->name = "r";
  r->typeCode = kRecord;
  ClearMembers(r->fields, false);
  NewMember(r->fields)->name = "f";
  MemberEntry* inner = NewMember(r->fields);
  inner->name = "g";
  ClearMembers(inner->fields, false);
  NewMember(inner->fields)->name = "h";

  EXPECT_EQ(FindVariable(c, "COUNT")->typeCode, kLongint);
  // Starting from the head of the globals passes over the local of the same name.
  EXPECT_EQ(FindMember(c, "Count", c.sym.globals.head.get())->typeCode, kInteger);
  EXPECT_EQ(FindVariable(c, "r.f"), r->fields.head.get());
  EXPECT_EQ(FindVariable(c, "R.G.H"), inner->fields.head.get());
  // The address sign, the index and the caret are skipped; i is declared nowhere, so the index is
  // not looked up.
  EXPECT_EQ(FindVariable(c, "@r.g[i+1].h^"), inner->fields.head.get());
  // A missing field gives null; the search does not fall back to the record itself.
  EXPECT_EQ(FindVariable(c, "r.x"), nullptr);
  EXPECT_EQ(FindVariable(c, "count.x"), nullptr);
  EXPECT_EQ(FindVariable(c, "nothing"), nullptr);
  EXPECT_EQ(FindVariable(c, ""), nullptr);  // never the open slot
  EXPECT_EQ(Failure([&] { FindVariable(c, "x(]"); }), "error 6: Illegal racket");
  // A bracket in a quoted index is a character, not a bracket.
  EXPECT_EQ(FindVariable(c, "r[')'].f"), r->fields.head.get());
  EXPECT_EQ(FindVariable(c, "count['(']"), FindVariable(c, "count"));
}

}  // namespace
}  // namespace kv
