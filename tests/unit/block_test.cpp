// The end of an inner block carries out the action group its statement
// left for it; a plain begin ... end; block carries out nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "decl/declare.h"
#include "driver/compiler.h"

namespace kv {
namespace {

struct BlockTest : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  std::string path;

  void SetUp() override {
    char name[] = "/tmp/kvblock-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    path = name;
    ResetCompilerState(c);
    c.tables.templates.InitFromText(
        "__FARGO_2", "__library_call:\n__FARGO_2:\njsr %1::%2\nEND\n");
    c.tables.argNames2.Add("%1");
    c.tables.argNames2.Add("%2");
    c.outFiles.file.Open(path, platform::OutFile::Mode::Create);
    c.block.depth = 1;  // inside the main program's block
    c.block.mainBlock = true;
  }
  void TearDown() override { std::filesystem::remove(path); }

  // The statement's group: entries in execution order.
  void PushGroup(ActionGroup group) { PushActionGroup(c, std::move(group)); }
  void OwnedBegin() {
    c.reader.ownedBlockPending = true;
    BlockBegin(c, "begin", true);
  }
  std::vector<std::string> Output() {
    c.outFiles.file.Close();
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
    return lines;
  }
};

using A = ActionKind;

TEST_F(BlockTest, PlainBlockInsideABodyLeavesTheGroupToItsOwner) {
  c.reader.source.OpenText("x;\n");
  PushGroup({{.kind = A::kOptionalElse}, {.kind = A::kLabel, .text = "if_0001"}});
  OwnedBegin();
  BlockBegin(c, "begin", true);  // a plain block inside the then-part
  BlockEnd(c, "end;", true);
  EXPECT_EQ(ActionGroupDepth(c), 1);  // the if's group is still there
  BlockEnd(c, "end;", true);
  EXPECT_EQ(Output(), std::vector<std::string>{"if_0001:"});
  EXPECT_EQ(ReadStatement(c), "x;");  // looked at and handed back
  EXPECT_EQ(c.block.depth, 1);
}

TEST_F(BlockTest, ElseAfterTheBlockGetsItsOwnEndLabel) {
  c.reader.source.OpenText("else\n");
  PushGroup({{.kind = A::kOptionalElse}, {.kind = A::kLabel, .text = "if_0001"}});
  OwnedBegin();
  BlockEnd(c, "end;", true);
  EXPECT_EQ(ReadStatement(c), "else");
  OwnedBegin();  // the else part's block
  BlockEnd(c, "end;", true);
  EXPECT_EQ(Output(), (std::vector<std::string>{"  bra end_else_0001", "if_0001:", "end_else_0001:"}));
}

// An if whose then part is followed by else ends with its else part: the
// deferred lines it holds (the end of a block around it) wait until then,
// so the else is read as the if's own.  Without else it ends with its
// then part.
TEST_F(BlockTest, AnIfWithElseEndsWithItsElsePart) {
  for (bool withElse : {true, false}) {
    SCOPED_TRACE(withElse ? "with else" : "without else");
    TearDown();
    SetUp();
    c.reader.source.OpenText(withElse ? "else\nx;\n" : "x;\n");
    DeferLine(c, "outer;", 1);  // the end of the block around the if
    HoldQueue(c);               // held by the if
    PushGroup({{.kind = A::kOptionalElse}, {.kind = A::kLabel, .text = "if_0001"}});
    OwnedBegin();
    BlockEnd(c, "end;", true);
    EXPECT_EQ(c.stmt.elsePending, withElse);
    if (withElse) {
      EXPECT_EQ(ReadStatement(c), "else");
      OwnedBegin();  // the else part's block
      BlockEnd(c, "end;", true);
    }
    EXPECT_EQ(ReadStatement(c), "outer;");
    EXPECT_EQ(ReadStatement(c), "x;");
  }
}

// A try block hands its end to the else part that must follow it.
TEST_F(BlockTest, ATryBlockEndsWithItsElsePart) {
  c.reader.source.OpenText("else\n");
  DeferLine(c, "outer;", 1);
  HoldQueue(c);
  PushGroup({{.kind = A::kLabel, .text = "try_end_0002"}});
  PushGroup({{.kind = A::kRequireElse}, {.kind = A::kLabel, .text = "try_else_0001"}});
  OwnedBegin();
  BlockEnd(c, "end;", true);
  EXPECT_TRUE(c.stmt.elsePending);
  EXPECT_EQ(ReadStatement(c), "else");
  OwnedBegin();
  BlockEnd(c, "end;", true);
  EXPECT_EQ(ReadStatement(c), "outer;");
  EXPECT_EQ(Output(), (std::vector<std::string>{"try_else_0001:", "try_end_0002:"}));
}

TEST_F(BlockTest, BranchesLibraryCallsAndLoopTargets) {
  PushLabel(c, "exit", 0, LabelStack::kBreak);
  PushLabel(c, "continue", 0, LabelStack::kContinue);
  PushGroup({{.kind = A::kInstruction, .text = "bra", .argument = "top"},
             {.kind = A::kLabel, .text = "done"},
             {.kind = A::kLibraryCall, .text = "deridu", .argument = "DisableTry"},
             {.kind = A::kPopTarget, .stack = LabelStack::kBreak},
             {.kind = A::kPopTarget, .stack = LabelStack::kContinue}});
  OwnedBegin();
  BlockEnd(c, "end;", true);
  EXPECT_EQ(Output(), (std::vector<std::string>{"  bra top", "done:", "  jsr deridu::DisableTry"}));
  EXPECT_EQ(LabelDepth(c, LabelStack::kBreak), 0);
  EXPECT_EQ(LabelDepth(c, LabelStack::kContinue), 0);
}

// The steps of a for loop: the assignment, the size letter, the condition
// and its test.  Without code generation the assignment and the condition
// are only folded; with it the assignment is compiled at its variable's
// size and the condition at the size letter the group set.
TEST_F(BlockTest, ConditionsAssignmentsAndSizes) {
  DeclareItem(c, "i : integer;", c.sym.globals, false, false);
  const ActionGroup group = {{.kind = A::kAssignment, .text = "i:=i+1;"},
                             {.kind = A::kSize, .size = SizeLetter::kLong},
                             {.kind = A::kCondition, .text = "1+2"},
                             {.kind = A::kTest},
                             {.kind = A::kTest, .size = SizeLetter::kByte}};
  PushGroup(group);
  OwnedBegin();
  BlockEnd(c, "end;", false);
  EXPECT_EQ(c.expr.sizeLetter, SizeLetter::kLong);

  PushGroup(group);
  OwnedBegin();
  BlockEnd(c, "end;", true);
  // The first group's tests, then the second group's code.
  EXPECT_EQ(Output(), (std::vector<std::string>{"  tst.w 3", "  tst.b 3", "  move.w 0+i-_comment(a4),d0",
                                                "  add.w #1,d0", "  move.w d0,0+i-_comment(a4)",
                                                "  tst.w 3", "  tst.b 3"}));
  EXPECT_EQ(c.expr.sizeLetter, SizeLetter::kLong);
}

TEST_F(BlockTest, MissingElseIsAnError) {
  c.reader.source.OpenText("x := 1;\n");
  PushGroup({{.kind = A::kRequireElse}});
  OwnedBegin();
  EXPECT_THROW(BlockEnd(c, "end;", true), RunEnd);
  EXPECT_EQ(console.RowText(18), "ELSE necessary");
}

// An asm section ends at its end in any letter case, on a line of its own
// or after the last instruction, and what follows «end;» on the same line
// is read as the next statement.  The section's own lines are kept as
// written; nothing of the end reaches the output.
TEST_F(BlockTest, AsmSectionEndsAtItsEndInAnyLetterCase) {
  const struct {
    const char* source;  // what follows the word asm
    std::vector<std::string> code;
    const char* next;  // the statement read after the section
  } rows[] = {
      {"\n  nop\nEND;\nnext;", {"  nop"}, "next;"},
      {" moveq #2,d1 end;\nnext;", {"  moveq #2,d1"}, "next;"},
      {" nop END;\nnext;", {"  nop"}, "next;"},
      {"\nloop:\n  dbra d0,loop\n  End\nnext;", {"loop:", "  dbra d0,loop"}, "next;"},
      {"\n  nop\nend; next;", {"  nop"}, "next;"},
      {"\n  move.w\td0,d1\n\teNd ;\nnext;", {"  move.w\td0,d1"}, "next;"},
      {"\n  bra end\nend:\n  bra ending\nend;\nnext;", {"  bra end", "end:", "  bra ending"}, "next;"},
      {"\n  dc.b 'the end;'\nend;\nnext;", {"  dc.b 'the end;'"}, "next;"},
  };
  for (const auto& row : rows) {
    TearDown();
    SetUp();
    c.reader.source.OpenText(row.source);
    AsmSection(c, true);
    std::vector<std::string> code;
    for (const std::string& line : Output())
      if (!line.empty() && line[0] != ';') code.push_back(line);
    EXPECT_EQ(code, row.code) << row.source;
    EXPECT_EQ(ReadStatement(c), row.next) << row.source;
    EXPECT_EQ(c.reader.terminator, ';');
  }
}

TEST_F(BlockTest, EndDotClosesNeitherAnAsmSectionNorARoutine) {
  c.reader.source.OpenText("\n  nop\nend.\n");
  EXPECT_THROW(AsmSection(c, true), RunEnd);
  EXPECT_EQ(console.RowText(18), "Wrong \"end.\" ( \"end;\" necessary )");

  TearDown();
  SetUp();
  c.block.mainBlock = false;
  c.sym.inProcedure = true;  // a routine's body, at block depth 1
  EXPECT_THROW(BlockEnd(c, "end.", true), RunEnd);
  EXPECT_EQ(console.RowText(18), "Wrong \"end.\" ( \"end;\" necessary )");
  EXPECT_FALSE(c.block.moduleEnded);
}

}  // namespace
}  // namespace kv
