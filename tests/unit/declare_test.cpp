// Declarations: entries made by DeclareItem and the global data section.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "decl/declare.h"
#include "decl/types.h"
#include "decl_fixture.h"

namespace kv {
namespace {

using DeclareTest = testing::DeclFixture;

// Offsets count from the end of the list: an entry lies above the slots of the entries declared
// after it, so the newest is at 0 and each new one moves the older ones up. Here ch takes 2 bytes
// and l takes 4, which puts l at 2 and i at 2 + 4 = 6; with the 2 bytes of i itself the frame
// holds 8.
TEST_F(DeclareTest, StorageOffsetsFollowDeclarationOrder) {
  // The list argument decides where the entry is appended. The two flags after it tell whether the
  // text declares a constant and whether it declares a parameter.
  DeclareItem(c, "i : integer;", c.sym.locals, false, false);
  DeclareItem(c, "l : longint;", c.sym.locals, false, false);
  DeclareItem(c, "k : integer = 7;", c.sym.locals, true, false);  // a constant takes no room
  DeclareItem(c, "ch : char;", c.sym.locals, false, false);
  // Each variable takes a slot of its size made even: the char's slot is a
  // word, so the longint and the integer above it stay at even offsets.
  EXPECT_EQ(FindMember(c, "i", c.sym.locals.head.get())->offset, 6);
  EXPECT_EQ(FindMember(c, "l", c.sym.locals.head.get())->offset, 2);
  EXPECT_EQ(FindMember(c, "ch", c.sym.locals.head.get())->offset, 0);
  EXPECT_EQ(FindMember(c, "ch", c.sym.locals.head.get())->size, 1);
  EXPECT_EQ(LocalBytes(c), 8);
}

// The array a takes 16000 * 2 = 32000 bytes and still fits. The 800 bytes of b would bring the
// frame to 32800, past the 32767 that a signed 16-bit offset reaches, so it is the second
// declaration that must fail.
TEST_F(DeclareTest, FramesBeyondTheReachOfSixteenBitOffsetsAreErrors) {
  DeclareItem(c, "a : array[1..16000] of integer;", c.sym.locals, false, false);
  EXPECT_EQ(Failure([&] { DeclareItem(c, "b : array[1..400] of integer;", c.sym.locals, false, false); }),
            "error 15: Wrong variabledefinition");
  // Two arrays of 32000 bytes pass here although together they exceed the bound of a frame. The
  // names can be used again because the globals are a list apart from the locals.
  DeclareItem(c, "a : array[1..16000] of integer;", c.sym.globals, false, false);  // by label
  DeclareItem(c, "b : array[1..16000] of integer;", c.sym.globals, false, false);
}

// The offsets of the globals in declaration order, asked between
// declarations: each look-up sees the globals declared before it.
TEST_F(DeclareTest, InOrderDataOffsetsFollowTheGrowingList) {
  // Unlike the offset field of an entry, these offsets count up from the first global. The sum
  // runs 0 for a, 2 for s, 2 + 12 = 14 for b, 18 for h and 18 + 32000 = 32018 for d. From 32020
  // the 800 bytes of e would end at 32820, past 32767, so e has no offset, and neither has f
  // behind it.
  struct Row {
    const char* declare;  // declared first, when not null
    const char* name;     // then looked up
    std::optional<int64_t> offset;
  } rows[] = {
      {"a : integer;", "a", 0},
      {"s : string[9];", "s", 2},
      {"k = 5;", "k", std::nullopt},  // an untyped constant is no datum
      {"b : longint;", "b", 14},  // a string[9] takes its length byte, 9 and a 0, made even
      {nullptr, "a", 0},
      {nullptr, "nothere", std::nullopt},
      {"h : array[1..16000] of integer;", "h", 18},
      {"d : integer;", "d", 32018},
      {"e : array[1..400] of integer;", "e", std::nullopt},  // ends above the near bytes
      {"f : integer;", "f", std::nullopt},
      {nullptr, "b", 14},
  };
  for (const Row& row : rows) {
    if (row.declare) {
      // In this table a declaration without a colon is an untyped constant; it needs the constant
      // flag, since DeclareItem refuses a variable that has no type.
      const bool constant = std::string_view(row.declare).find(':') == std::string_view::npos;
      DeclareItem(c, row.declare, c.sym.globals, constant, false);
      // Sets by hand the mark that an untyped constant carries after DeclareSection, because this
      // test calls DeclareItem directly. The look-up of k that follows must find no datum.
      if (constant) c.sym.globals.tail->isConstant = 1;
    }
    // The rows that only look up a name show that an offset once given stays as it is: a is still
    // at 0 and b still at 14 after later globals have been added.
    EXPECT_EQ(InOrderDataOffset(c, row.name), row.offset) << row.name;
  }
}

// An index template has one %v for each index, in the order written, and the first index varies
// fastest. For array[1..10, 0..4] of integer the element [3,2] lies at 2*((3-1)+10*2) = 44, within
// the 10 * 5 * 2 = 100 bytes of the array.
TEST_F(DeclareTest, ArraysGetTheirSizeAndIndexTemplate) {
  // The bound max of the later rows is looked up among the globals, so this constant must exist
  // before them, while the arrays themselves go into lists of their own.
  DeclareItem(c, "max = 10;", c.sym.globals, true, false);
  // A single bound without a range counts from 0, so array[9] has ten elements and 40 bytes of
  // longint. A byte element takes 2 bytes where a char takes 1, and a string[10] element takes 10
  // + 1 made even, 12 bytes. The name "arrays" must not be taken for the word array.
  struct Row {
    const char* text;
    int size;
    const char* indexTemplate;
    uint8_t elementType;
  } rows[] = {
      {"a : array[1..10, 0..4] of integer;", 100, "2*((%v-1)+10*%v)", kInteger},
      {"a : array[-2..2] of char;", 5, "1*((%v+2))", kChar},
      {"a : array[-2..2] of byte;", 10, "2*((%v+2))", kByte},
      {"a : array[9] of longint;", 40, "4*(%v)", kLongint},
      {"a : array[1..max] of integer;", 20, "2*((%v-1))", kInteger},
      {"a : array[1..max*2, 2..3] of char;", 40, "1*((%v-1)+20*(%v-2))", kChar},
      {"a : array [1..3] of array [1..2] of integer;", 12, "2*((%v-1)+3*(%v-1))", kInteger},
      {"a : array[1..3] of string[10];", 36, "12*((%v-1))", kString},
      {"arrays : array[0..1] of word;", 4, "2*(%v)", kInteger},
  };
  for (const Row& row : rows) {
    MemberList list;  // each row's name is new in its list
    DeclareItem(c, row.text, list, false, false);
    // New entries are appended at the tail, so the tail is the entry of this row.
    const MemberEntry& e = *list.tail;
    EXPECT_EQ(e.typeCode, kArray) << row.text;
    EXPECT_EQ(e.size, row.size) << row.text;
    EXPECT_EQ(e.indexTemplate, row.indexTemplate) << row.text;
    EXPECT_EQ(e.elementType, row.elementType) << row.text;
    EXPECT_EQ(e.data, "") << row.text;  // an array of strings is plain storage
  }
}

TEST_F(DeclareTest, StringsAndTypedConstants) {
  // A string variable has the size of its length plus one, made even: string[4] gives 6 and
  // string[9] gives 10, while a plain string takes the default of 30 and has no data. A string
  // constant is sized by its value and not by the declared length, so string[20] = 'abc' takes 3
  // characters and a 0, 4 bytes, and 'Hi' gets a second 0 to reach 4.
  struct Row {
    const char* text;
    bool isConst;
    uint8_t typeCode;
    int size;
    std::string data;
  } rows[] = {
      {"s : string;", false, kString, 30, ""},
      {"s : string[9];", false, kString, 10, "dc.b \"" + std::string(10, ' ') + "\",0"},
      {"s : string[4];", false, kString, 6, "dc.b \"    \",0"},
      {"m : string = 'Hi';", true, kString, 4, "dc.b \"Hi\",0,0"},
      {"m : string = 'abc';", true, kString, 4, "dc.b \"abc\",0"},
      {"m : string = 'it''s';", true, kString, 6, "dc.b \"it's\",0,0"},
      {"m : string = 'a' + #13 + 'b';", true, kString, 4, "dc.b \"a\rb\",0"},
      {"m : string[20] = 'abc';", true, kString, 4, "dc.b \"abc\",0"},
      {"x : integer = 5;", true, kInteger, 2, "dc.w 5"},
      {"x : integer = -2*3;", true, kInteger, 2, "dc.w -6"},
      {"x : byte = 255;", true, kByte, 2, "dc.w 255"},
      {"x : longint = 100000;", true, kLongint, 4, "dc.l 100000"},
      {"x : dword = $10;", true, kDword, 4, "dc.l 16"},
      {"x : pointer = 0;", true, kPointer, 4, "dc.l 0"},
      {"x : shortint = -1;", true, kShortint, 1, "dc.b -1"},
      {"x : char = 65;", true, kChar, 1, "dc.b 65"},
      {"x : char = 'A';", true, kChar, 1, "dc.b \"A\",0"},
      {"x : char = #13;", true, kChar, 1, "dc.b \"\r\",0"},
  };
  for (const Row& row : rows) {
    MemberList list;  // each row's name is new in its list
    DeclareItem(c, row.text, list, row.isConst, false);
    const MemberEntry& e = *list.tail;
    EXPECT_EQ(e.typeCode, row.typeCode) << row.text;
    EXPECT_EQ(e.size, row.size) << row.text;
    EXPECT_EQ(e.data, row.data) << row.text;
    // For a typed constant DeclareItem sets the mark itself, so nothing is set by hand here.
    EXPECT_EQ(e.isConstant, row.isConst ? 1 : 0) << row.text;
  }
  std::string longString = "s : string[200];";  // data longer than a unit file keeps
  DeclareItem(c, longString, c.sym.globals, false, false);
  // The text consists of 6 characters for dc.b, a blank and the opening quote, then 200 blanks,
  // then 3 characters for the closing quote, the comma and the 0: 209 in all, none of it cut off.
  EXPECT_EQ(c.sym.globals.tail->data.size(), 209u);
}

// Every typed constant is evaluated by kv and checked against its type; the
// assembler gets a number it need not truncate.
struct TypedConstantTest : testing::DeclFixture {
  // The base set-up comes first because it resets the compiler; names declared before it could not
  // be relied on. The constants and types made here are the ones that the tables of the two value
  // tests refer to.
  void SetUp() override {
    DeclFixture::SetUp();
    for (const char* k : {"limit = 10;", "pi = 3.14159265358979;", "half = 0.5;", "letter = 'Z';",
                          "code = 66;", "greeting = 'Hello';", "mask = $ff00;"}) {
      DeclareItem(c, k, c.sym.globals, true, false);
      // Marks the entry as DeclareSection would, so that the expressions of the tests meet these
      // names as constants.
      c.sym.globals.tail->isConstant = 1;
    }
    DeclareItem(c, "t : word;", c.sym.types, false, false);
    DeclareItem(c, "letters : array[1..4] of char;", c.sym.types, false, false);
    // The fields of a record are read from the source, not from the text given to DeclareItem, so
    // the source has to be opened before the record is declared.
    Source("x : integer;\nend;\n");
    DeclareItem(c, "point : record", c.sym.types, false, false);
  }
};

// Decimal values are held to the range of the type, while a hexadecimal one may also fill the bits
// of a signed type: $ffff is 65535 and becomes -1 in an integer. The type t, declared as word, is
// stored like an integer and takes both 40000 and -1.
TEST_F(TypedConstantTest, ValuesOfEveryTypeKind) {
  // The words of the real rows hold a 24-bit mantissa and then a byte with the sign in its top bit
  // and the exponent plus 64. 5 is 0.625 * 2^3, which gives a00000 and 43; -(2.5) is 0.625 * 2^2
  // with the sign, which gives a00000 and c2. The mantissa is cut and not rounded: 1/3 ends in aa,
  // not ab.
  struct Row {
    const char* text;
    int size;
    std::string data;
  } rows[] = {
      {"x : integer = -32768;", 2, "dc.w -32768"},
      {"x : integer = 32767;", 2, "dc.w 32767"},
      {"x : integer = $ffff;", 2, "dc.w -1"},  // a bit pattern of the width
      {"x : integer = $8000;", 2, "dc.w -32768"},
      {"x : integer = (1-2)+3;", 2, "dc.w 2"},
      {"x : integer = 1-2+3;", 2, "dc.w 2"},
      {"x : integer = limit*3+1;", 2, "dc.w 31"},
      {"x : integer = 1 shl 14;", 2, "dc.w 16384"},
      {"x : word = 65535;", 2, "dc.w 65535"},
      {"x : word = $ffff;", 2, "dc.w 65535"},
      {"x : word = mask or $f;", 2, "dc.w 65295"},
      {"x : t = 40000;", 2, "dc.w 40000"},  // a declared type of word or integer
      {"x : t = -1;", 2, "dc.w -1"},
      {"x : byte = 255;", 2, "dc.w 255"},
      {"x : byte = %11111111;", 2, "dc.w 255"},
      {"x : shortint = -128;", 1, "dc.b -128"},
      {"x : shortint = $ff;", 1, "dc.b -1"},
      {"x : char = 255;", 1, "dc.b 255"},
      {"x : char = code;", 1, "dc.b 66"},
      {"x : char = 'A';", 1, "dc.b \"A\",0"},
      {"x : char = #65;", 1, "dc.b \"A\",0"},
      {"x : char = #$41;", 1, "dc.b \"A\",0"},
      {"x : char = '''';", 1, "dc.b \"'\",0"},
      {"x : char = letter;", 1, "dc.b \"Z\",0"},
      {"x : longint = -2147483648;", 4, "dc.l -2147483648"},
      {"x : longint = $ffffffff;", 4, "dc.l -1"},
      {"x : longint = 65536*32767;", 4, "dc.l 2147418112"},
      {"x : dword = 4294967295;", 4, "dc.l 4294967295"},
      {"x : dword = 2147483647+1;", 4, "dc.l 2147483648"},  // the exact value, not the word
      {"x : dword = $fedcba98;", 4, "dc.l 4275878552"},
      {"x : pointer = nil;", 4, "dc.l 0"},
      {"x : pointer = $00123456;", 4, "dc.l 1193046"},
      {"x : real = 1.5;", 4, "dc.l $c0000041"},
      {"x : real = 5;", 4, "dc.l $a0000043"},
      {"x : real = 1/3;", 4, "dc.l $aaaaaa3f"},  // divided as reals
      {"x : real = 2*3;", 4, "dc.l $c0000043"},
      {"x : real = -pi;", 4, "dc.l $c90fdac2"},
      {"x : real = 2*pi;", 4, "dc.l $c90fda43"},
      {"x : real = -(2.5);", 4, "dc.l $a00000c2"},
      {"x : real = -limit;", 4, "dc.l $a00000c4"},
      {"x : real = half;", 4, "dc.l $80000040"},
      {"x : real = $80000041;", 4, "dc.l $80000041"},  // the word itself
      {"x : real = %1;", 4, "dc.l $00000001"},
      {"x : real = 0;", 4, "dc.l $00000000"},
      {"x : array[1..5] of char = 'abc';", 5, "dc.b \"abc\",0,0"},
      {"x : array[0..2] of char = 'x''y';", 3, "dc.b \"x'y\""},
      {"x : letters = 'ab';", 4, "dc.b \"ab\",0,0"},
      {"x : string = greeting;", 6, "dc.b \"Hello\",0"},
  };
  // An array of char is filled with zeros up to its full length, so 'abc' in five places gets two
  // of them. Three characters in three places get no closing 0, unlike a string, which keeps one
  // after its text.
  for (const Row& row : rows) {
    MemberList list;  // each row's name is new in its list
    DeclareItem(c, row.text, list, true, false);
    const MemberEntry& e = *list.tail;
    EXPECT_EQ(e.size, row.size) << row.text;
    EXPECT_EQ(e.data, row.data) << row.text;
  }
}

// The table pairs each type with values just outside its range, then with values of the wrong
// kind, names that are no constants, failed arithmetic and values that do not fit a structure.
TEST_F(TypedConstantTest, ValuesTheTypeCannotHold) {
  const char* kRange = "Constant out of range";
  const char* kType = "Wrong datatypes";
  const char* kNoConstant = "Constant expression necessary";
  // A row can expect a message with or without "error N: ", because Failure puts the number in
  // front only when the screen shows a numbered error. Hexadecimal values get no more room than
  // the width of the type: $ffff fits an integer but $10000 does not. 4294967296+5 must fail as
  // well, although its low 32 bits are just 5.
  struct Row {
    const char* text;
    const char* failure;
  } rows[] = {
      {"i : integer = 70000;", kRange},
      {"i : integer = 32768;", kRange},
      {"i : integer = 32767+1;", kRange},  // checked exactly, not wrapped
      {"i : integer = -32769;", kRange},
      {"i : integer = $10000;", kRange},
      {"i : integer = 4294967296+5;", kRange},
      {"w : word = -1;", kRange},
      {"w : word = -$1;", kRange},
      {"w : word = 65536;", kRange},
      {"w : t = 65536;", kRange},
      {"b : byte = 256;", kRange},
      {"b : byte = -1;", kRange},
      {"s : shortint = 300;", kRange},
      {"s : shortint = 128;", kRange},
      {"s : shortint = $100;", kRange},
      {"c : char = 300;", kRange},
      {"c : char = -1;", kRange},
      {"c : char = #300;", kRange},
      {"l : longint = 2147483648;", kRange},
      {"l : longint = 65536*65536;", kRange},
      {"l : longint = $100000000;", kRange},
      {"l : longint = 1 shl 100;", kRange},
      {"d : dword = -1;", kRange},
      {"d : dword = 4294967296;", kRange},
      {"p : pointer = -1;", kRange},
      {"r : real = $100000000;", kRange},
      {"i : integer = 2.5;", "error 26: Wrong operation with real"},
      {"i : integer = half;", "error 26: Wrong operation with real"},
      {"r : real = 2.5 div 2;", "error 26: Wrong operation with real"},
      {"i : integer = 'A';", kType},
      {"i : integer = greeting;", kType},
      {"c : char = 'AB';", kType},
      {"c : char = '';", kType},
      {"c : char = greeting;", kType},
      {"r : real = 'x';", kType},
      {"i : integer = x;", kNoConstant},
      {"i : integer = (1,2,3);", kNoConstant},
      {"p : pointer = @x;", kNoConstant},
      {"i : integer = nil;", kNoConstant},
      {"r : real = y;", kNoConstant},
      {"r : real = (1,2);", kNoConstant},
      {"i : integer = $1g;", "error 11: Illegal character in numeric system"},
      {"i : integer = %102;", "error 11: Illegal character in numeric system"},
      {"r : real = $1g;", "error 11: Illegal character in numeric system"},
      {"i : integer = 1 div 0;", "Division by zero"},
      {"r : real = 1/0;", "Division by zero"},
      {"r : real = 1.5/(2-2);", "Division by zero"},
      {"r : real = 1e30;", " Error during float conversion: OverFlow"},
      {"r : real = -1e30;", " Error during float conversion: UnderFlow"},
      {"a : array[1..3] of integer = (1,2,3);", "error 10: Wrong arraydefinition"},
      {"a : array[1..3] of integer = 5;", "error 10: Wrong arraydefinition"},
      {"a : array[1..2] of char = 'abc';", "error 10: Wrong arraydefinition"},
      {"a : array[1..2] of string = 'x';", "error 10: Wrong arraydefinition"},
      {"a : letters = 'abcde';", "error 10: Wrong arraydefinition"},
      {"r : point = 5;", "error 15: Wrong variabledefinition"},
  };
  // The compiler is not reset between the rows, so a declaration that fails must leave the
  // constants and types of SetUp usable for the next row.
  for (const Row& row : rows) {
    MemberList list;  // each row's name is new in its list
    EXPECT_EQ(Failure([&] { DeclareItem(c, row.text, list, true, false); }), row.failure) << row.text;
  }
}

// Each record is handled inside the one around it, so the depth needs a bound of its own: a short
// nest must work, and a very deep one must end with a message.
TEST_F(TypedConstantTest, RecordsNestOnlyToABoundedDepth) {
  std::string nested;
  for (int i = 0; i < 3; ++i) nested += "r : record\n";
  nested += "x : integer;\n";
  for (int i = 0; i < 3; ++i) nested += "end;\n";
  Source(nested);
  // ReadStatement takes the first record heading, and DeclareItem then reads the inner records and
  // the matching ends from the same source. The three levels add no storage, so the size is the 2
  // bytes of the one integer.
  DeclareItem(c, ReadStatement(c), c.sym.globals, false, false);
  EXPECT_EQ(c.sym.globals.tail->size, 2);
  EXPECT_EQ(c.decl.recordDepth, 0);

  std::string deep;
  // This source has no end statements, so the bound must strike while the headings are still being
  // read; reading on to the end of the source would give another error.
  for (int i = 0; i < 100000; ++i) deep += "r : record\n";
  Source(deep);
  MemberList other;  // r is declared in the globals already
  EXPECT_EQ(Failure([&] { DeclareItem(c, ReadStatement(c), other, false, false); }),
            "Records nested too deeply");
  EXPECT_EQ(c.decl.recordDepth, 0);  // the count unwinds with the error
}

// The value stays as source text, quotes included, and is not turned into assembler data as for a
// typed constant. The size of 0 means that it takes no storage.
TEST_F(DeclareTest, UntypedConstantsKeepTheirValueText) {
  DeclareItem(c, "limit = 100;", c.sym.globals, true, false);
  DeclareItem(c, "title = 'My game';", c.sym.globals, true, false);
  EXPECT_EQ(Global("limit")->typeCode, kUntyped);
  EXPECT_EQ(Global("limit")->data, "100");
  EXPECT_EQ(Global("limit")->size, 0);
  EXPECT_EQ(Global("title")->data, "'My game'");
}

// With the parameter flag set, var makes the entry an address of 4 bytes, while referencedSize
// keeps the size of what it points to, 30 for a string of default length. The integer x goes by
// value and takes 2 bytes, so s lies at 2 and c at 2 + 4 = 6.
TEST_F(DeclareTest, ParametersByReferenceTakeFourBytes) {
  DeclareItem(c, "var c : longint;", c.sym.locals, false, true);
  DeclareItem(c, "var s : string;", c.sym.locals, false, true);
  DeclareItem(c, "x : integer;", c.sym.locals, false, true);
  MemberEntry* cc = FindMember(c, "c", c.sym.locals.head.get());
  MemberEntry* s = FindMember(c, "s", c.sym.locals.head.get());
  EXPECT_EQ(cc->size, 4);
  EXPECT_EQ(cc->referencedSize, 4);
  EXPECT_EQ(s->size, 4);
  EXPECT_EQ(s->referencedSize, 30);
  EXPECT_EQ(cc->offset, 6);
  EXPECT_EQ(s->offset, 2);
}

// A use of a declared type makes an entry with the type's properties and the variable's own name.
// Changes to this copying show up here in the name, the size, the data and the index template.
TEST_F(DeclareTest, DeclaredTypesAreCopiedUnderTheVariablesName) {
  DeclareItem(c, "t:integer;", c.sym.types, false, false);
  DeclareItem(c, "name:string[20];", c.sym.types, false, false);
  DeclareItem(c, "row:array[1..3] of integer;", c.sym.types, false, false);
  DeclareItem(c, "before : longint;", c.sym.globals, false, false);
  DeclareItem(c, "x : t;", c.sym.globals, false, false);
  EXPECT_EQ(Global("x")->typeCode, kInteger);
  EXPECT_EQ(Global("x")->size, 2);
  // The offsets are checked before more globals are declared, because each later variable would
  // raise them. At this point x is the newest and lies at 0, and before lies above its 2 bytes.
  EXPECT_EQ(Global("x")->offset, 0);
  EXPECT_EQ(Global("before")->offset, 2);
  DeclareItem(c, "n : name;", c.sym.globals, false, false);
  EXPECT_EQ(Global("n")->name, "n");
  EXPECT_EQ(Global("n")->size, 22);
  EXPECT_EQ(Global("n")->data, "dc.b \"" + std::string(20, ' ') + "\",0");
  DeclareItem(c, "k : t = 9;", c.sym.globals, true, false);  // the value is the constant's own
  EXPECT_EQ(Global("k")->data, "dc.w 9");
  // An array of an array type joins two templates: the outer index steps by the 6 bytes of a row,
  // the inner one by 2. The element [2][3] lies at 6*1 + 2*2 = 10, the last word of the 12 bytes.
  DeclareItem(c, "m : array[1..2] of row;", c.sym.globals, false, false);
  EXPECT_EQ(Global("m")->typeCode, kArray);
  EXPECT_EQ(Global("m")->size, 12);
  EXPECT_EQ(Global("m")->indexTemplate, "6*((%v-1))+2*((%v-1))");
  DeclareItem(c, "v : array[0..4] of t;", c.sym.globals, false, false);
  EXPECT_EQ(Global("v")->size, 10);
  EXPECT_EQ(Global("v")->elementType, kInteger);
  // A built-in name is never replaced by a type of the same name.
  DeclareItem(c, "integer:longint;", c.sym.types, false, false);
  DeclareItem(c, "y : integer;", c.sym.globals, false, false);
  EXPECT_EQ(Global("y")->size, 2);
}

// The size of included data comes from the length of the file, so the files must exist before the
// declarations are made. An odd length gets a zero byte behind the INCBIN line: 5 bytes become 6,
// while the 4 bytes of the blob stay as they are.
TEST_F(DeclareTest, SpriteAndExternalData) {
  std::string dir = TempDirectory();
  // Sprite names are resolved against this directory, so it has to be set first. It ends in a
  // backslash, and the INCBIN text keeps backslashes, while the files are created with "/"; the
  // size of 6 below shows that the file was found all the same.
  c.tables.compilerDir = dir + "\\";
  ASSERT_EQ(mkdir((dir + "/SPRITES").c_str(), 0755), 0);
  std::ofstream(dir + "/SPRITES/title.LIB") << "12345";  // odd length
  std::ofstream(dir + "/blob.bin") << "1234";

  DeclareItem(c, "title : sprites = 'title';", c.sym.globals, true, false);
  const MemberEntry& s = *c.sym.globals.tail;
  EXPECT_EQ(s.typeCode, kSprites);
  EXPECT_EQ(s.size, 6);
  EXPECT_EQ(s.data, "INCBIN \"" + dir + "\\SPRITES\\title.LIB\"\r\n dc.b 0");

  std::string path = dir + "/blob.bin";
  DeclareItem(c, "blob : external = '" + path + "';", c.sym.globals, true, false);
  EXPECT_EQ(c.sym.globals.tail->typeCode, kExternal);
  EXPECT_EQ(c.sym.globals.tail->size, 4);
  EXPECT_EQ(c.sym.globals.tail->data, "INCBIN \"" + path + "\"");

  // No file is read for a parameter: the name part of the path is empty, no such file was made,
  // and yet the declaration succeeds with the size of an address.
  DeclareItem(c, "p : sprites;", c.sym.locals, false, true);  // a parameter: an address
  EXPECT_EQ(c.sym.locals.tail->size, 4);
  EXPECT_EQ(c.sym.locals.tail->data, dir + "\\SPRITES\\.LIB");

  // A name without a file ends the declaration with a message, for sprites and for the type word
  // file alike, so a missing file is reported by the compiler before the assembler sees the
  // INCBIN.
  EXPECT_EQ(Failure([&] { DeclareItem(c, "m : sprites = 'missing';", c.sym.globals, true, false); }),
            "External file not found");
  EXPECT_EQ(Failure([&] { DeclareItem(c, "f : file = 'nofile.bin';", c.sym.globals, true, false); }),
            "External file not found");
}

TEST_F(DeclareTest, DeclarationErrors) {
  // The flag is part of the case: a value is refused without it, and a name with neither type nor
  // value is refused even with it. An unknown type is reported with the whole type word, as in
  // foo[3], and an unknown element type by the element alone.
  struct Row {
    const char* text;
    bool isConst;
    const char* failure;
  } rows[] = {
      {"x : integer = 5;", false, "Variable is a constant, but it isn't defined as a constant"},
      {"limit = 100;", false, "Wrong variable definition ( no type )"},
      {"limit;", true, "error 15: Wrong variabledefinition"},
      {": integer;", false, "error 15: Wrong variabledefinition"},
      {"#x : integer;", false, "\"#\" at the beginning is only allowed in librarydefinitions"},
      {"x : foo;", false, "error 16: Unknown datatype: foo"},
      {"x : foo[3];", false, "error 16: Unknown datatype: foo[3]"},
      {"a : array[1..n] of integer;", false, "error 13: Invalid arrayindexes"},
      {"a : array[5..1] of integer;", false, "error 13: Invalid arrayindexes"},
      {"a : array[1..40000] of integer;", false, "error 13: Invalid arrayindexes"},
      {"a : array of integer;", false, "error 13: Invalid arrayindexes"},
      {"a : array[1..2] of foo;", false, "error 16: Unknown datatype: foo"},
      {"s : string[x];", false, "error 18: Wrong definition of a string"},
      {"1x : integer;", false, "error 8: Illegal character in name"},
      {"x-y = 3;", true, "error 8: Illegal character in name"},
  };
  // The declarations are given as text, so none of these errors depends on what the source holds.
  for (const Row& row : rows) {
    MemberList list;  // each row's name is new in its list
    EXPECT_EQ(Failure([&] { DeclareItem(c, row.text, list, row.isConst, false); }), row.failure)
        << row.text;
  }
}

TEST_F(DeclareTest, LibraryDefinitionsKeepCaseAndPrefix) {
  // Without this flag the leading "#" is an error, as the table of declaration errors shows. The
  // flag must be set before the declaration; it ends with the compiler object of this test.
  c.out.isLibraryDefinition = true;
  DeclareItem(c, "#Screen : Integer;", c.sym.globals, false, false);
  const MemberEntry& e = *c.sym.globals.tail;
  // The "#" is taken off the name and kept in prefix, so a look-up has to use the bare name. The
  // type word is recognised although it is written with a capital.
  EXPECT_EQ(e.name, "Screen");
  EXPECT_EQ(e.prefix, '#');
  EXPECT_EQ(e.typeCode, kInteger);
  EXPECT_EQ(e.size, 2);
}

// Text data is padded by what it really emits: the 6 blanks of string[5] and the closing 0 make 7
// bytes, so a second 0 follows, while the 10 bytes of q need none. A double quote cannot stand
// inside the quoted text and is written as 34. The untyped constant limit leaves no line at all.
TEST_F(DeclareTest, DataSectionKeepsEveryDatumAtAnEvenAddress) {
  // DeclareItem accepts this name, though DeclareSection refuses it as a label of the compiler;
  // the entry can therefore only be made this way here.
  DeclareItem(c, "_comment : string = 'Title';", c.sym.globals, true, false);
  DeclareItem(c, "a : integer;", c.sym.globals, false, false);
  DeclareItem(c, "s : string[5];", c.sym.globals, false, false);
  DeclareItem(c, "m : string = 'Hi';", c.sym.globals, true, false);
  DeclareItem(c, "ch : char;", c.sym.globals, false, false);
  DeclareItem(c, "k : char = 65;", c.sym.globals, true, false);
  DeclareItem(c, "w : integer = 5;", c.sym.globals, true, false);
  DeclareItem(c, "q : string = 'say \"hi\"' + #13;", c.sym.globals, true, false);
  DeclareItem(c, "limit = 100;", c.sym.globals, true, false);
  DeclareItem(c, "e : string = '';", c.sym.globals, true, false);
  // Long text is split into pieces of 60 characters, each on a line of its own: 130 characters
  // give 60, 60 and 10. The closing 0 and the padding 0 stand only on the last line, for 132 bytes
  // in all.
  DeclareItem(c, "long : string = '" + std::string(130, 'x') + "';", c.sym.globals, true, false);
  // The entry is filled in by hand because its name, with "::" in it, is not one that is declared
  // here. It must appear neither as a label nor as storage in the output, although it stands
  // between two globals that do.
  MemberEntry* imported = NewMember(c.sym.globals);
  imported->name = "graph::screen";
  imported->typeCode = kInteger;
  imported->size = 2;
  DeclareItem(c, "last : longint;", c.sym.globals, false, false);

  std::string out = Output([&] { EmitGlobalData(c); });
  std::string expected =
      "\r\n;*********************************************************************\r\n"
      ";Here are all global variables defined\r\n"
      ";*********************************************************************\r\n\r\n"
      "_comment dc.b \"Title\",0\r\n"
      "a ds.b 2\r\n"
      "s dc.b \"      \",0,0\r\n"
      "m dc.b \"Hi\",0,0\r\n"
      "ch ds.b 2\r\n"
      "k dc.b 65,0\r\n"
      "w dc.w 5\r\n"
      "q dc.b \"say \",34,\"hi\",34,13,0\r\n"
      "e dc.b 0,0\r\n"
      "long dc.b \"" + std::string(60, 'x') + "\"\r\n"
      "  dc.b \"" + std::string(60, 'x') + "\"\r\n"
      "  dc.b \"" + std::string(10, 'x') + "\",0,0\r\n"
      "last ds.b 4\r\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Sections read their declarations from the source up to a statement that
// begins with a keyword, which is read again afterwards.
struct SectionTest : testing::DeclFixture {
  // Follows the next links from the head, so the names come out in declaration order; an empty
  // list gives an empty vector.
  std::vector<std::string> Names(const MemberList& list) {
    std::vector<std::string> out;
    for (const MemberEntry* e = list.head.get(); e; e = e->next.get()) out.push_back(e->name.str());
    return out;
  }
  using V = std::vector<std::string>;
};

// The names total, done and offset begin with the letters of the words to, do and of, and must
// still be read as names. Each name of a comma list gets an entry of its own with the type that
// follows.
TEST_F(SectionTest, ThreeNamesInOneDeclarationAndTheSectionEnd) {
  Source("a, b, c: integer;\ntotal : longint;\ndone, offset : char;\nbegin\n");
  // The flag selects the kind of section: false reads variables, true reads constants.
  DeclareSection(c, false);
  EXPECT_EQ(Names(c.sym.globals), (V{"a", "b", "c", "total", "done", "offset"}));
  EXPECT_EQ(Global("b")->typeCode, kInteger);
  EXPECT_EQ(Global("c")->size, 2);
  EXPECT_EQ(Global("total")->typeCode, kLongint);
  EXPECT_EQ(Global("a")->isConstant, 0);
  EXPECT_EQ(ReadStatement(c), "begin");  // handed back
}

TEST_F(SectionTest, EverySectionEndsAtAKeywordStatement) {
  // Each of these is given back whole, with its semicolon or point where it has one, so that the
  // caller can act on the statement that ended the section.
  for (const char* end : {"begin", "var", "const", "type", "procedure p;", "function f: integer;",
                          "uses crt;", "end."}) {
    // Every round declares k again, so the globals of the round before have to go first.
    ResetCompilerState(c);
    Source(std::string("k = 1;\n") + end + "\n");
    DeclareSection(c, true);
    EXPECT_EQ(ReadStatement(c), end) << end;
  }
  ResetCompilerState(c);
  Source("k = 2;\n");  // the end of the source ends a section too
  DeclareSection(c, true);
  EXPECT_EQ(ReadStatement(c), "");
}

TEST_F(SectionTest, ConstSectionInsideARoutine) {
  Source("limit = 10;\nk : integer = 5;\nbegin\n");
  // The header opens the routine whose locals the section then fills. It is given as text and
  // takes nothing from the source opened above.
  CompileHeader(c, "procedure p(x: integer);");
  DeclareSection(c, true);
  EXPECT_EQ(Global("limit")->typeCode, kUntyped);  // untyped: global
  EXPECT_EQ(Global("limit")->isConstant, 1);
  MemberEntry* k = FindMember(c, "k", c.sym.locals.head.get());  // typed: local
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->isConstant, 1);
  // Had k taken a slot, x would lie at 2. LocalBytes is 0 although x is a parameter of 2 bytes, so
  // parameters do not count as local storage.
  EXPECT_EQ(FindMember(c, "x", c.sym.locals.head.get())->offset, 0);  // no frame room
  EXPECT_EQ(LocalBytes(c), 0);
  // Its value is a datum of the data section, under a label of its own.
  ASSERT_NE(k->globalLabel, "");
  // The local entry leads to its value through globalLabel: that name finds a global holding the
  // data, while the plain name k must not be visible among the globals.
  MemberEntry* datum = Global(k->globalLabel.str());
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(datum->data, "dc.w 5");
  EXPECT_EQ(datum->typeCode, kInteger);
  EXPECT_EQ(Global("k"), nullptr);
}

// Fields follow the offset rule of any list, the last one at 0: in point, tag lies at 0, y at 2
// and x at 4, which makes 6 bytes, and a line of two points takes 12.
TEST_F(SectionTest, ARecordTypeGivesEachVariableItsOwnFields) {
  Source(
      "point = record\n  x, y : integer;\n  tag : char;\nend;\n"
      "line = record\n  a, b : point;\nend;\n"
      "var\n");
  DeclareTypes(c);
  // Takes the statement that DeclareTypes handed back. Left in place, it would be the first one
  // the next section reads and would end that section at once.
  EXPECT_EQ(ReadStatement(c), "var");
  MemberEntry* point = FindMember(c, "point", c.sym.types.head.get());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->typeCode, kRecord);
  EXPECT_EQ(point->size, 6);  // the char's slot is a word
  EXPECT_EQ(FindMember(c, "point.x", c.sym.types.head.get())->offset, 4);
  EXPECT_EQ(FindMember(c, "point.tag", c.sym.types.head.get())->offset, 0);
  EXPECT_EQ(FindMember(c, "line", c.sym.types.head.get())->size, 12);

  Source("p, q : point;\nl : line;\nbegin\n");
  DeclareSection(c, false);
  MemberEntry* p = Global("p");
  MemberEntry* q = Global("q");
  EXPECT_EQ(p->typeCode, kRecord);
  EXPECT_EQ(q->size, 6);
  // Above p lie no others, below it the 6 bytes of q and the 12 of l, hence 18.
  EXPECT_EQ(p->offset, 18);
  ASSERT_NE(p->fields.head, nullptr);
  // Every variable owns a copy of the field entries, apart from those of other variables and of
  // the type. Shared entries would let a change to one variable's fields reach the others.
  EXPECT_NE(p->fields.head.get(), q->fields.head.get());
  EXPECT_NE(p->fields.head.get(), point->fields.head.get());
  EXPECT_EQ(Names(q->fields), (V{"x", "y", "tag"}));
  EXPECT_EQ(FindVariable(c, "l.b.y")->offset, 2);
  // The dotted path from the variable and the look-up of "a.y" in its field list must end at the
  // same entry, not at two equal copies.
  EXPECT_EQ(FindVariable(c, "l.a.y"), FindMember(c, "a.y", Global("l")->fields.head.get()));
}

// A record's fields take slots of their sizes made even, so its size is
// even and an array of it keeps every element's words and longs at even
// offsets.
TEST_F(SectionTest, RecordsAndTheirArraysKeepWordsAtEvenOffsets) {
  // In both records l takes 4 bytes at 0, n takes 2 at 4 and c takes a slot of 2 at 6, which makes
  // 8. Three elements take 24 bytes.
  Source("r : record\n  c : char;\n  n : integer;\n  l : longint;\nend;\n"
         "list : array[1..3] of record\n  c : char;\n  n : integer;\n  l : longint;\nend;\n"
         "begin\n");
  DeclareSection(c, false);
  MemberEntry* r = Global("r");
  EXPECT_EQ(r->size, 8);
  EXPECT_EQ(FindVariable(c, "r.l")->offset, 0);
  EXPECT_EQ(FindVariable(c, "r.n")->offset, 4);
  EXPECT_EQ(FindVariable(c, "r.c")->offset, 6);
  EXPECT_EQ(FindVariable(c, "r.c")->size, 1);
  MemberEntry* list = Global("list");
  EXPECT_EQ(list->size, 24);
  EXPECT_EQ(list->indexTemplate, "8*((%v-1))");
  EXPECT_EQ(ReadStatement(c), "begin");

  Source("t = record\n  c : char;\nend;\nvar\n");
  DeclareTypes(c);
  EXPECT_EQ(ReadStatement(c), "var");
  // The record t holds a single char but has the size of its slot, 2, so four of them take 8
  // bytes. Plain chars in an array lie next to each other, and three of them take 3.
  Source("ts : array[1..4] of t;\nodd : array[1..3] of char;\nbegin\n");
  DeclareSection(c, false);
  EXPECT_EQ(Global("ts")->size, 8);
  EXPECT_EQ(Global("ts")->indexTemplate, "2*((%v-1))");
  EXPECT_EQ(Global("odd")->size, 3);  // bytes need no slots of their own
  EXPECT_EQ(Global("odd")->indexTemplate, "1*((%v-1))");
}

// A string of odd size (the string-size setting may make one) takes an
// even slot in a frame, and ds.b of the even size among the globals.
TEST_F(SectionTest, StringsOfOddSizeTakeEvenSlots) {
  // The default is read when a plain string is declared, so it is set first. The size stays 31
  // while the slot is 32: n lies at 0, s at 2, and the frame holds 32 + 2 = 34.
  c.pre.defaultStringSize = 31;
  CompileHeader(c, "procedure p;");
  Source("s : string;\nn : integer;\nbegin\n");
  DeclareSection(c, false);
  EXPECT_EQ(FindMember(c, "s", c.sym.locals)->size, 31);
  EXPECT_EQ(FindMember(c, "s", c.sym.locals)->offset, 2);
  EXPECT_EQ(LocalBytes(c), 34);
}

TEST_F(SectionTest, InlineRecordsAndArraysOfRecords) {
  // The last field of a record may stand without a semicolon before end. The fields of r take 2
  // bytes and 3 + 1 = 4 bytes, which makes 6 and puts n at 4.
  Source("r : record\n  n : integer;\n  s : string[3]\nend;\n"
         "list : array[1..3] of record\n  v : longint;\nend;\nbegin\n");
  DeclareSection(c, false);
  EXPECT_EQ(Global("r")->size, 6);
  EXPECT_EQ(FindVariable(c, "r.n")->offset, 4);
  MemberEntry* list = Global("list");
  EXPECT_EQ(list->size, 12);
  EXPECT_EQ(list->indexTemplate, "4*((%v-1))");
  // An array of records has the type code of its element, not kArray as other arrays have; it is
  // the index template that tells it from a single record.
  EXPECT_EQ(list->typeCode, kRecord);
  // All elements share one set of field entries, so the index has no part in which entry is found.
  EXPECT_EQ(FindVariable(c, "list[2].v"), list->fields.head.get());
}

TEST_F(SectionTest, TypeAliasesAndSizedStrings) {
  Source("t = integer;\nname = string[20];\nmatrix = array[1..3, 1..3] of integer;\nvar\n");
  DeclareTypes(c);
  Source("x : t;\nn : name;\nm : matrix;\nbegin\n");
  // The var handed back by DeclareTypes is still waiting after the new source has been opened, so
  // this read removes it and not the declaration of x.
  ReadStatement(c);
  DeclareSection(c, false);
  EXPECT_EQ(Global("x")->typeCode, kInteger);
  EXPECT_EQ(Global("x")->size, 2);
  EXPECT_EQ(Global("n")->size, 22);
  EXPECT_EQ(Global("m")->size, 18);
  EXPECT_EQ(Global("m")->indexTemplate, "2*((%v-1)+3*(%v-1))");
}

// The dialect's pointer type is the built-in "pointer"; a type word written
// like a designator («^big», «big.a») names no type, although a variable
// lookup would strip the "^" or follow the field.
TEST_F(SectionTest, DesignatorsAreNoTypeWords) {
  Source("big = record\n  a : integer;\n  b : longint;\nend;\nvar\n");
  DeclareTypes(c);
  // These declarations are given as text, so the var that DeclareTypes handed back stays unread
  // and does no harm.
  for (const char* text : {"p : ^big;", "p : big^;", "p : @big;", "p : -big;", "x : big.a;",
                           "x : big.b;", "a : array[1..2] of ^big;", "a : array[1..2] of big.a;"}) {
    MemberList list;  // each row's name is new in its list
    // The message names the type word as written.
    const std::string word(std::string_view(text).substr(std::string_view(text).rfind(' ') + 1));
    EXPECT_EQ(Failure([&] { DeclareItem(c, text, list, false, false); }),
              "error 16: Unknown datatype: " + word.substr(0, word.size() - 1))
        << text;
  }
  DeclareItem(c, "r : big;", c.sym.globals, false, false);
  EXPECT_EQ(Global("r")->size, 6);
  DeclareItem(c, "q : pointer;", c.sym.globals, false, false);
  EXPECT_EQ(Global("q")->size, 4);
  EXPECT_EQ(Global("q")->typeCode, kPointer);
}

// A tab between the words of a declaration is a blank.
TEST_F(SectionTest, TabsSeparateTheWordsOfADeclaration) {
  // The tabs stand after of, on both sides of a colon and before a type word; the sizes come out
  // as they would with blanks.
  Source("a : array[1..10] of\tinteger;\nb\t:\tlongint;\ns :\tstring[9];\nbegin\n");
  DeclareSection(c, false);
  EXPECT_EQ(Global("a")->size, 20);
  EXPECT_EQ(Global("a")->indexTemplate, "2*((%v-1))");
  EXPECT_EQ(Global("b")->size, 4);
  EXPECT_EQ(Global("s")->size, 10);
}

// A type is declared once its declaration is read to the end: a field or
// element of the type itself, at any depth, names no type yet.
TEST_F(SectionTest, ATypeIsUnknownInsideItsOwnDeclaration) {
  // The sources put the type's own name in a plain field, in an array element, in an inner record
  // and in an array of records. Accepting any of them would need the size of a type that is not
  // yet known.
  for (const char* source : {
           "node = record\n  next : node;\nend;\n",
           "node = record\n  key : integer;\n  next : array[1..2] of node;\nend;\n",
           "node = record\n  inner : record\n    next : node;\n  end;\nend;\n",
           "nodes = array[1..3] of record\n  next : nodes;\nend;\n",
       }) {
    ResetCompilerState(c);
    Source(source);
    // The name of the type is the text before the first blank, which is also the word the message
    // must name.
    const std::string_view type(source, std::string_view(source).find(' '));
    EXPECT_EQ(Failure([&] { DeclareTypes(c); }), "error 16: Unknown datatype: " + std::string(type))
        << source;
  }
  // Once declared, the type serves the next declaration.
  ResetCompilerState(c);
  Source("node = record\n  key : integer;\nend;\npair = record\n  a, b : node;\nend;\nvar\n");
  DeclareTypes(c);
  DeclareItem(c, "p : pair;", c.sym.globals, false, false);
  EXPECT_EQ(Global("p")->size, 4);
}

// Types of types multiply the fields that every variable of theirs copies;
// empty records take no storage, so only the bound on the fields copied
// for a file ends such a chain, in a record field and in an array element.
TEST_F(SectionTest, FieldsCopiedFromTypesAreBounded) {
  // Each pattern has a single %d, which takes the number of the type declared just before.
  for (const char* element : {"t%d", "array[1..2] of t%d"}) {
    ResetCompilerState(c);
    std::string source = "t0 = record\nend;\n";
    // Every type has eight fields of the type before it, so the entries grow about eightfold a
    // step: 8 for t1, 8 + 64 = 72 for t2, 584 for t3. At t9 the innermost level alone would hold
    // 8^9, over 134 million, so the bound has to end the chain long before.
    for (int i = 1; i <= 9; ++i) {
      char field[64];
      std::snprintf(field, sizeof field, element, i - 1);
      source += "t" + std::to_string(i) + " = record\n  a, b, c, d, e, f, g, h : " + field + ";\nend;\n";
    }
    Source(source);
    EXPECT_EQ(Failure([&] { DeclareTypes(c); }), "Too many record fields") << element;
  }
}

TEST_F(SectionTest, SectionErrors) {
  // The declarations of the first three rows are well formed, and it is the depth above 0 that
  // makes them fail; a const section then gives the message that names VAR. The later rows run at
  // depth 0 and fail by their own text, such as the empty name in "a,,b" or a record without its
  // end.
  struct Row {
    const char* source;
    int section;  // 0 var, 1 const, 2 type
    int depth;
    const char* failure;
  } rows[] = {
      {"x : integer;\n", 0, 1, "error 20: VAR isn't allowed here"},
      {"x = 1;\n", 1, 2, "error 20: VAR isn't allowed here"},
      {"t = integer;\n", 2, 1, "Wrong \"type\" start"},
      {"a, b = integer;\n", 2, 0, "More than one used name ( type )"},
      {"t;\n", 2, 0, "error 15: Wrong variabledefinition"},
      {"r : record\n  x : integer;\n", 0, 0, "error 3: File ends wrong"},
      {"x : integer = 5;\n", 0, 0, "Variable is a constant, but it isn't defined as a constant"},
      {"limit = 100;\n", 0, 0, "Wrong variable definition ( no type )"},
      {"a,,b : integer;\n", 0, 0, "error 15: Wrong variabledefinition"},
      // Names the assembler cannot take, global or local.
      {"x, d1 : integer;\n", 0, 0, "Name reserved for the assembler: d1"},
      {"usp = 3;\n", 1, 0, "Name reserved for the assembler: usp"},
      {"pc : integer = 3;\n", 1, 0, "Name reserved for the assembler: pc"},
      {"if_0001 : integer;\n", 0, 0, "Name collides with a label of the compiler: if_0001"},
      {"_comment : integer;\n", 0, 0, "Name collides with a label of the compiler: _comment"},
  };
  for (const Row& row : rows) {
    ResetCompilerState(c);
    // Each row sets its depth after the reset and before the section starts, so no row depends on
    // the one before it.
    c.block.depth = row.depth;
    Source(row.source);
    EXPECT_EQ(Failure([&] {
                if (row.section == 2)
                  DeclareTypes(c);
                else
                  DeclareSection(c, row.section == 1);
              }),
              row.failure)
        << row.source;
  }
}

}  // namespace
}  // namespace kv
