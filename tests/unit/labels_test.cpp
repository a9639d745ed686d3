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
  c.out.compilingUnit = true;
  c.out.moduleName = "averyveryverylongunitname";
  std::string label = NewLabel(c, "end_while");
  EXPECT_EQ(label, "averyveryverylongunitname_end_while_0001");
  PushLabel(c, label, 0, 4);
  EXPECT_EQ(PopLabel(c, 4), label);  // never cut
}

TEST_F(LabelsTest, StacksAreLastInFirstOutAndGrow) {
  for (int i = 0; i < 200; ++i) PushLabel(c, "l" + std::to_string(i), uint8_t(i % 3), 3);
  EXPECT_EQ(LabelDepth(c, 3), 200);
  for (int i = 199; i >= 0; --i) {
    uint8_t kind = 99;
    EXPECT_EQ(PopLabel(c, 3, &kind), "l" + std::to_string(i));
    EXPECT_EQ(kind, i % 3);
  }
  uint8_t kind = 7;
  EXPECT_EQ(PopLabel(c, 3, &kind), "");  // empty: empty text, kind unchanged
  EXPECT_EQ(kind, 7);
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
