// Labels, label stacks and the register pool.
#include <gtest/gtest.h>

#include <set>

#include "driver/compiler.h"

namespace kv {
namespace {

struct LabelsTest : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
  void SetUp() override {
    NameRegisters(c);
    ResetLabelStacks(c);
  }
};

TEST_F(LabelsTest, CounterRunsThroughAllPrefixes) {
  EXPECT_EQ(NewLabel(c, "if"), "if_0001");
  EXPECT_EQ(NewLabel(c, "end_case"), "end_case_0002");
}

// Four digits while they suffice, then as many as the number needs: the
// 65536th label does not repeat the first ones.
TEST_F(LabelsTest, LabelsNeverRepeat) {
  const struct {
    uint32_t before;
    const char* label;
  } rows[] = {
      {0xfe, "x_00ff"},         {0xfffe, "x_ffff"},       {0xffff, "x_10000"},
      {0xfffff, "x_100000"},    {0x0fffffff, "x_10000000"}, {0xfffffffe, "x_ffffffff"},
  };
  for (const auto& row : rows) {
    c.labels.counter = row.before;
    EXPECT_EQ(NewLabel(c, "x"), row.label) << std::hex << row.before;
  }
  // The counter has no number left: an error, not a repeated label.
  EXPECT_THROW(NewLabel(c, "x"), RunEnd);
  EXPECT_EQ(console.RowText(18), "Too many labels in one compilation");
}

TEST_F(LabelsTest, ARunOfLabelsHasNoDuplicate) {
  std::set<std::string> seen;
  for (int i = 0; i < 0x10005; ++i) ASSERT_TRUE(seen.insert(NewLabel(c, "if")).second) << i;
}

TEST_F(LabelsTest, UnitNamePrefixIsKeptWhole) {
  c.driver.compilingUnit = true;
  c.driver.moduleName = "averyveryverylongunitname";
  std::string label = NewLabel(c, "end_while");
  EXPECT_EQ(label, "averyveryverylongunitname_end_while_0001");
  PushLabel(c, label, 0, LabelStack::kBreak);
  EXPECT_EQ(PopLabel(c, LabelStack::kBreak), label);  // never cut
}

TEST_F(LabelsTest, StacksAreLastInFirstOutAndGrow) {
  const LabelStack stack = LabelStack::kRepeat;
  for (int i = 0; i < 200; ++i) PushLabel(c, "l" + std::to_string(i), uint8_t(i % 3), stack);
  EXPECT_EQ(LabelDepth(c, stack), 200);
  for (int i = 199; i >= 0; --i) {
    uint8_t kind = 99;
    EXPECT_EQ(PopLabel(c, stack, &kind), "l" + std::to_string(i));
    EXPECT_EQ(kind, i % 3);
  }
  uint8_t kind = 7;
  EXPECT_EQ(PopLabel(c, stack, &kind), "");  // empty: empty text, kind unchanged
  EXPECT_EQ(kind, 7);
}

// Groups come back whole and in their order, the innermost first, however
// the label stacks are used between their push and their pop; with none
// left a group is empty.
TEST_F(LabelsTest, ActionGroupsComeBackWhole) {
  using A = ActionKind;
  const ActionGroup outer = {
      {.kind = A::kPopTarget, .stack = LabelStack::kContinue},
      {.kind = A::kLabel, .text = "for_exit_0003"},
      {.kind = A::kInstruction, .text = "beq", .argument = "for_begin_0004"},
      {.kind = A::kTest},
      {.kind = A::kCondition, .text = "i=10+1"},
      {.kind = A::kSize, .size = SizeLetter::kWord},
      {.kind = A::kAssignment, .text = "i:=i+1;"},
      {.kind = A::kLibraryCall, .text = "deridu", .argument = "DisableTry"},
      {.kind = A::kRequireElse},
      {.kind = A::kOptionalElse},
  };
  const ActionGroup inner = {{.kind = A::kLabel, .text = "if_0005"}};
  PushActionGroup(c, outer);
  PushLabel(c, "end_while_0001", 0, LabelStack::kBreak);
  PushActionGroup(c, {});
  PushActionGroup(c, inner);
  EXPECT_EQ(ActionGroupDepth(c), 3);
  EXPECT_EQ(PopActionGroup(c), inner);
  EXPECT_EQ(PopActionGroup(c), ActionGroup{});
  EXPECT_EQ(PopLabel(c, LabelStack::kBreak), "end_while_0001");
  EXPECT_EQ(PopActionGroup(c), outer);
  EXPECT_EQ(PopActionGroup(c), ActionGroup{});
  EXPECT_EQ(ActionGroupDepth(c), 0);
}

TEST_F(LabelsTest, RegistersAreHandedOutInOrderAndNeverFixedOnes) {
  std::vector<std::string> got;
  for (int i = 0; i < 12; ++i) got.push_back(AllocRegister(c));
  EXPECT_EQ(got.front(), "d0");
  EXPECT_EQ(got[7], "d7");
  EXPECT_EQ(got.back(), "a3");
  SetRegisterUse(c, "d3", false);
  EXPECT_EQ(AllocRegister(c), "d3");
  SetRegisterUse(c, "a1", false);
  EXPECT_EQ(AllocAddressRegister(c), "a1");
  EXPECT_THROW(AllocAddressRegister(c), RunEnd);  // a4..a7 are never given out
  EXPECT_EQ(console.RowText(18), "Expression too complex ( no free register )");
}

TEST_F(LabelsTest, IsRegister) {
  struct Row { const char* text; bool want; } rows[] = {
      {"d3", true}, {"(a1)", true}, {"8(a5)", true}, {"-(a6)", true},
      {"d3.w", false}, {"#5", false}, {"x", false}, {"0+x-_comment(a4)", true},
  };
  for (const Row& r : rows) EXPECT_EQ(IsRegister(c, r.text), r.want) << r.text;
}

}  // namespace
}  // namespace kv
