// Calls of library routines (register and machine-stack parameters,
// binding order, the variadic marker), which only imported library
// definitions declare, and the forms of string statements that only
// generated statements write; every register free again after each.
// What calls and strings compute is proved by the execution tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decl/declare.h"
#include "expr_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

struct CallTest : testing::ExprFixture {
  void SetUp() override {
    ExprFixture::SetUp();
    for (const char* d : {"x : integer;", "l : longint;", "ch : char;", "s : string;", "t : string[5];"})
      DeclareItem(c, d, c.sym.globals, false, false);
    Source("a : integer;\nb : integer;\nend;\n");
    DeclareItem(c, "r : record", c.sym.globals, false, false);
  }

  // A routine of a library definition as the import enters it: its
  // parameters with their locations and binding numbers.
  struct Param {
    const char* declaration;
    const char* location;
    uint16_t order = 0;
  };
  SymbolEntry& Library(const char* name, std::vector<Param> params, const char* result = nullptr,
                       const char* resultRegister = "d0") {
    NewProcedure(c);
    SymbolEntry& routine = *c.sym.procedures.tail;
    routine.name = name;
    for (const Param& p : params) {
      if (std::string(p.declaration) == "...") {
        MemberEntry* v = NewMember(routine.params);
        v->name = "...";
        v->typeCode = kVariadic;
        v->byReference = 1;
        continue;
      }
      DeclareItem(c, p.declaration, routine.params, false, true);
      routine.params.tail->location = p.location;
      routine.params.tail->argumentOrder = p.order;
    }
    if (result) {
      MemberList single;
      DeclareItem(c, std::string("f : ") + result + ";", single, false, true);
      routine.result = std::move(single.head);
      routine.resultType = routine.result->typeCode;
      routine.resultRegister = resultRegister;
    }
    return routine;
  }

  // The code lines of a statement, comment lines left out.
  Lines Code(const std::string& statement) {
    const std::string out = Output([&] {
      if (Pos(":=", statement) > 0) CompileAssignment(c, statement, true);
      else CompileCallStatement(c, statement);
    });
    Lines lines;
    size_t at = 0;
    while (at < out.size()) {
      size_t end = out.find("\r\n", at);
      if (end == std::string::npos) end = out.size();
      std::string line = out.substr(at, end - at);
      if (!Trim(line).empty() && Trim(line)[0] != ';') lines.push_back(line);
      at = end + 2;
    }
    return lines;
  }

  void ExpectNoRegisterHeld(const std::string& statement) {
    for (int r = 0; r < 12; ++r)
      EXPECT_FALSE(c.labels.registers.InUse(RegisterPool::NameOf(r)))
          << statement << " holds " << RegisterPool::NameOf(r);
  }
};

// Registers are loaded in binding order (each with the argument at its own
// position), machine-stack arguments pushed and removed by the caller, all
// registers saved around the call, a function's result register kept in
// __pascal_function_result before they are restored.
TEST_F(CallTest, LibraryRoutinesTakeRegistersAndTheMachineStack) {
  Library("gfx::line", {{"x0 : integer;", "d1", 2}, {"y0 : integer;", "d0", 1}, {"n : longint;", "-(a7)", 3}});
  Library("gfx::fill", {{"var v : integer;", "a0"}, {"var w : longint;", "-(a7)"}, {"c : char;", "-(a7)"}});
  Library("gfx::pixel", {{"px : integer;", "d0"}}, "integer", "d2");
  const struct {
    const char* statement;
    Lines code;
  } rows[] = {
      {"gfx::line(5, x, l);",
       {"  movem.l d0-d7/a0-a6,-(a7)", "  move.w 0+x-_comment(a4),d0", "  move.w #5,d1",
        "  move.l 0+l-_comment(a4),-(a7)", "  jsr gfx::line", "  lea 4(a7),a7", "  movem.l (a7)+,d0-d7/a0-a6"}},
      {"gfx::fill(x, l, ch);",
       {"  movem.l d0-d7/a0-a6,-(a7)", "  lea 0+x-_comment(a4),a1", "  move.l a1,a0", "  pea 0+l-_comment(a4)",
        "  move.b 0+ch-_comment(a4),d0", "  move.w d0,-(a7)", "  jsr gfx::fill", "  lea 6(a7),a7",
        "  movem.l (a7)+,d0-d7/a0-a6"}},
      {"x := gfx::pixel(3) + 1;",
       {"  movem.l d0-d7/a0-a6,-(a7)", "  move.w #3,d0", "  jsr gfx::pixel",
        "  move.w d2,__pascal_function_result", "  movem.l (a7)+,d0-d7/a0-a6",
        "  move.w __pascal_function_result,d0", "  add.w #1,d0", "  move.w d0,0+x-_comment(a4)"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Code(row.statement), row.code) << row.statement;
    ExpectNoRegisterHeld(row.statement);
  }
}

// The variadic marker takes every argument left, each by its own kind: a
// literal and a string variable by reference, a record by reference, a
// variable by value with its type, a constant by value with its size.
TEST_F(CallTest, TheVariadicMarkerTakesTheArgumentsAsTheyAre) {
  Library("io::printf", {{"var fmt : string;", "-(a7)"}, {"...", ""}});
  EXPECT_EQ(Code("io::printf(s, 'x', s, r, ch, l, 70000, 5);"),
            (Lines{"  movem.l d0-d7/a0-a6,-(a7)", "  pea 0+s-_comment(a4)", "  pea 0+_apv_1-_comment(a4)",
                   "  pea 0+s-_comment(a4)", "  pea 0+r-_comment(a4)", "  move.b 0+ch-_comment(a4),d0",
                   "  move.w d0,-(a7)", "  move.l 0+l-_comment(a4),-(a7)", "  move.l #70000,-(a7)",
                   "  move.w #5,-(a7)", "  jsr io::printf", "  lea 28(a7),a7", "  movem.l (a7)+,d0-d7/a0-a6"}));
  ExpectNoRegisterHeld("printf");
  EXPECT_EQ(Failure([&] { Code("io::printf(s, x + 1);"); }), "Error in whitespaces");
  EXPECT_EQ(Failure([&] { Code("io::printf();"); }), "Too few arguments");
}

// The forms of string statements that generated statements write: «:s»
// marks a string transfer, a number after the target a shorter length.
TEST_F(CallTest, StringTransfersOfGeneratedStatements) {
  EXPECT_EQ(Code("s:5:=t;"), (Lines{"  lea 0+s-_comment(a4),a0", "  lea 0+t-_comment(a4),a1", "  moveq #3,d0",
                                    "string_move_0001:", "  move.b (a1)+,(a0)+", "  dbeq d0,string_move_0001",
                                    "  clr.b (a0)"}));
  EXPECT_EQ(Code("-(a6):s:=t;"), (Lines{"  lea -30(a6),a6", "  move.l a6,a0", "  lea 0+t-_comment(a4),a1",
                                        "  moveq #28,d0", "string_move_0002:", "  move.b (a1)+,(a0)+",
                                        "  dbeq d0,string_move_0002", "  clr.b (a0)"}));
  ExpectNoRegisterHeld("transfers");
  EXPECT_EQ(Failure([&] { Code("x:s:=t;"); }), "Wrong datatype");
  EXPECT_EQ(Failure([&] { Code("nothing:s:='a';"); }), "Unknown stringvariable: nothing");
}

// A synonym that leads back to itself is refused, not followed for ever.
TEST_F(CallTest, ASynonymCycleIsAnError) {
  NewProcedure(c);
  c.sym.procedures.tail->name = "LOOP";
  c.sym.procedures.tail->synonym = "again()";
  NewProcedure(c);
  c.sym.procedures.tail->name = "AGAIN";
  c.sym.procedures.tail->synonym = "loop()";
  EXPECT_EQ(Failure([&] { Code("loop;"); }), "Synonyms nested too deeply");
}

}  // namespace
}  // namespace kv
