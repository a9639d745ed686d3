// The end of an inner block carries out the action group its statement
// left on label stack 3; a plain begin ... end; block carries out nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    NameRegisters(c);
    ResetLabelStacks(c);
    ResetCompilerState(c);
    c.tables.templates.InitFromText(
        "__FARGO_2", "__library_call:\n__FARGO_2:\njsr %1::%2\nEND\n");
    c.tables.argNames2.Add("%1");
    c.tables.argNames2.Add("%2");
    c.out.file.Open(path, platform::OutFile::Mode::Create);
    c.block.depth = 1;  // inside the main program's block
    c.block.mainBlock = true;
  }
  void TearDown() override { std::filesystem::remove(path); }

  // The statement's group: entries in execution order.
  void PushGroup(std::initializer_list<const char*> entries) {
    std::vector<const char*> e(entries);
    for (auto it = e.rbegin(); it != e.rend(); ++it) PushLabel(c, *it, 0, 3);
    PushLabel(c, std::to_string(e.size()), 0, 3);
  }
  void OwnedBegin() {
    c.reader.ownedBlockPending = true;
    BlockBegin(c, "begin", true);
  }
  std::vector<std::string> Output() {
    c.out.file.Close();
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
    return lines;
  }
};

TEST_F(BlockTest, PlainBlockInsideABodyLeavesTheGroupToItsOwner) {
  c.reader.source.OpenText("x;\n");
  PushGroup({"e", "if_0001:"});
  OwnedBegin();
  BlockBegin(c, "begin", true);  // a plain block inside the then-part
  BlockEnd(c, "end;", true);
  EXPECT_EQ(LabelDepth(c, 3), 3);  // the if's group (count and two entries) is still there
  BlockEnd(c, "end;", true);
  EXPECT_EQ(Output(), std::vector<std::string>{"if_0001:"});
  EXPECT_EQ(ReadStatement(c), "x;");  // looked at and handed back
  EXPECT_EQ(c.block.depth, 1);
}

TEST_F(BlockTest, ElseAfterTheBlockGetsItsOwnEndLabel) {
  c.reader.source.OpenText("else\n");
  PushGroup({"e", "if_0001:"});
  OwnedBegin();
  BlockEnd(c, "end;", true);
  EXPECT_EQ(ReadStatement(c), "else");
  OwnedBegin();  // the else part's block
  BlockEnd(c, "end;", true);
  EXPECT_EQ(Output(), (std::vector<std::string>{"  bra end_else_0001", "if_0001:", "end_else_0001:"}));
}

TEST_F(BlockTest, BranchesLibraryCallsAndLoopTargets) {
  PushLabel(c, "exit", 0, 4);
  PushLabel(c, "continue", 0, 5);
  PushGroup({"bra top", "done:", "jderidu,DisableTry", "x12"});
  OwnedBegin();
  BlockEnd(c, "end;", true);
  EXPECT_EQ(Output(), (std::vector<std::string>{"  bra top", "done:", "  jsr deridu::DisableTry"}));
  EXPECT_EQ(LabelDepth(c, 4), 0);
  EXPECT_EQ(LabelDepth(c, 5), 0);
}

TEST_F(BlockTest, MissingElseIsAnError) {
  c.reader.source.OpenText("x := 1;\n");
  PushGroup({"E"});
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
