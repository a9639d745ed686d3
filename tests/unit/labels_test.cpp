// Labels, label stacks and the register pool.
#include <gtest/gtest.h>

#include <set>

#include "driver/compiler.h"

namespace kv {
namespace {

struct LabelsTest : ::testing::Test {
  platform::Console console;
  Compiler c{console, platform::Environment()};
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
  std::vector<RegisterPool::Lease> got;
  for (int i = 0; i < 12; ++i) got.push_back(AllocRegister(c));
  EXPECT_EQ(got.front().Name(), "d0");
  EXPECT_EQ(got[7].Name(), "d7");
  EXPECT_EQ(got.back().Name(), "a3");
  got[3].Release();
  EXPECT_EQ(AllocRegister(c).Name(), "d3");  // and free again once its lease is gone
  got[9].Release();
  RegisterPool::Lease a1 = AllocAddressRegister(c);
  EXPECT_EQ(a1.Name(), "a1");
  EXPECT_THROW(AllocAddressRegister(c), RunEnd);  // a4..a7 are never given out
  EXPECT_EQ(console.RowText(18), "Expression too complex ( no free register )");
}

// What the pool hands out while some registers are held (by an allocation
// or a reservation); "" when it has none to give.
TEST(RegisterPoolTest, HandsOutTheFirstFreeRegisterOfItsRange) {
  const struct {
    std::vector<std::string_view> held;
    bool address;
    const char* want;
  } rows[] = {
      {{}, false, "d0"},
      {{}, true, "a0"},
      {{"d0", "d1", "d3"}, false, "d2"},
      {{"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"}, false, "a0"},
      {{"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "a0", "a1", "a2"}, false, "a3"},
      {{"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "a0", "a1", "a2", "a3"}, false, ""},
      {{"a0", "a1", "a2", "a3"}, true, ""},
      {{"a0", "a1", "a2", "a3"}, false, "d0"},
      {{"d6", "d7", "a0"}, true, "a1"},
      {{"a4", "a5", "a6", "a7"}, false, "d0"},  // held or not, never handed out
      {{"x", "#5", "(a0)", "d8", ""}, false, "d0"},  // no register names
  };
  for (const auto& row : rows) {
    RegisterPool pool;
    std::vector<RegisterPool::Lease> held;
    for (std::string_view name : row.held) held.push_back(pool.Reserve({name}));
    RegisterPool::Lease got = row.address ? pool.AllocateAddress() : pool.Allocate();
    EXPECT_EQ(got.Name(), row.want) << row.held.size() << " held, address " << row.address;
    EXPECT_EQ(bool(got), *row.want != 0);
  }
}

// A register is held while any lease of it lives: a lease frees on its end,
// moves with its register, and a reservation made over an allocation (or
// over another reservation) keeps the register until both have ended.
TEST(RegisterPoolTest, LeasesFreeByScope) {
  RegisterPool pool;
  {
    RegisterPool::Lease d0 = pool.Allocate();
    EXPECT_TRUE(pool.InUse("d0"));
  }
  EXPECT_FALSE(pool.InUse("d0"));

  RegisterPool::Lease kept;
  {
    RegisterPool::Lease d0 = pool.Allocate();
    kept = std::move(d0);
    EXPECT_FALSE(d0);
  }
  EXPECT_EQ(kept.Name(), "d0");
  EXPECT_TRUE(pool.InUse("d0"));
  EXPECT_EQ(pool.Allocate().Name(), "d1");

  {
    RegisterPool::Lease again = pool.Reserve({RegisterPool::RegisterOf("(d0)")});
    kept.Release();
    EXPECT_TRUE(pool.InUse("d0"));  // the text that names it still holds it
  }
  EXPECT_FALSE(pool.InUse("d0"));

  RegisterPool::Lease real = pool.Reserve({"d6", "d7"});
  {
    RegisterPool::Lease inner = pool.Reserve({"d7", "d6", "d7"});
    EXPECT_EQ(inner.Name(), "d6");
  }
  EXPECT_TRUE(pool.InUse("d6"));
  EXPECT_TRUE(pool.InUse("d7"));
  std::vector<RegisterPool::Lease> rest;
  for (int i = 0; i < 10; ++i) rest.push_back(pool.Allocate());
  EXPECT_EQ(rest[5].Name(), "d5");
  EXPECT_EQ(rest[6].Name(), "a0");  // d6 and d7 are skipped while reserved
  real = RegisterPool::Lease();
  EXPECT_FALSE(pool.InUse("d6"));
  EXPECT_EQ(pool.Allocate().Name(), "d6");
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
