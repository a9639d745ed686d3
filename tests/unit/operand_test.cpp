// The machine operand: each text kv writes parses to its kind and prints
// back as it stood.
#include <gtest/gtest.h>

#include "symbols/operand.h"

namespace kv {
namespace {

// Each row is checked in two ways: the parsed fields must match the columns, and Text() must give
// back the very spelling that was read. A row therefore fails if a text is classified wrongly, and
// also if it is classified rightly but would be written differently.
TEST(OperandTest, ParsesEachKindAndPrintsItBack) {
  const struct {
    const char* text;
    OperandKind kind;
    // Registers share one numbering, d0 to d7 as 0 to 7 and a0 to a7 as 8 to 15: "a3" has base 11,
    // "-(a7)" has base 15. An index uses the same numbers, so "0(a4,d0.w)" has base 12 and index
    // 0, which is why a missing register needs kNoRegister and not 0.
    int base;
    int index;
    // True when the expression is a plain number in decimal, hex or binary. A symbol or a
    // character constant such as #'A' is not numeric, and its value column is only a filler.
    bool numeric;
    int32_t value;
  } rows[] = {
      {"#5", OperandKind::kImmediate, kNoRegister, kNoRegister, true, 5},
      {"#-1", OperandKind::kImmediate, kNoRegister, kNoRegister, true, -1},
      {"#$800000c1", OperandKind::kImmediate, kNoRegister, kNoRegister, true,
       static_cast<int32_t>(0x800000c1u)},
      {"#%101", OperandKind::kImmediate, kNoRegister, kNoRegister, true, 5},
      {"#flags-_comment", OperandKind::kImmediate, kNoRegister, kNoRegister, false, 0},
      {"#'A'", OperandKind::kImmediate, kNoRegister, kNoRegister, false, 0},
      {"d0", OperandKind::kDataRegister, 0, kNoRegister, false, 0},
      {"d7", OperandKind::kDataRegister, 7, kNoRegister, false, 0},
      {"a3", OperandKind::kAddressRegister, 11, kNoRegister, false, 0},
      {"(a1)", OperandKind::kIndirect, 9, kNoRegister, false, 0},
      {"(a6)+", OperandKind::kPostIncrement, 14, kNoRegister, false, 0},
      {"-(a7)", OperandKind::kPreDecrement, 15, kNoRegister, false, 0},
      {"-8(a5)", OperandKind::kDisplacement, 13, kNoRegister, true, -8},
      {"x-_comment(a4)", OperandKind::kDisplacement, 12, kNoRegister, false, 0},
      {"0(a4,d0.w)", OperandKind::kIndexed, 12, 0, true, 0},
      {"flags-_comment(a4,d3.l)", OperandKind::kIndexed, 12, 3, false, 0},
      {"_main", OperandKind::kAbsolute, kNoRegister, kNoRegister, false, 0},
      {"flags-_comment", OperandKind::kAbsolute, kNoRegister, kNoRegister, false, 0},
      {"_main(PC)", OperandKind::kPcRelative, kNoRegister, kNoRegister, false, 0},
      {"tab(PC,d1.w)", OperandKind::kPcIndexed, kNoRegister, 1, false, 0},
      {"d0-d7/a0-a6", OperandKind::kRegisterList, kNoRegister, kNoRegister, false, 0},
      {"d3/a2", OperandKind::kRegisterList, kNoRegister, kNoRegister, false, 0},
      // Spellings that would print otherwise stay text.
      {"D0", OperandKind::kOther, kNoRegister, kNoRegister, false, 0},
      {"( a1 )", OperandKind::kOther, kNoRegister, kNoRegister, false, 0},
      {"8(d0)", OperandKind::kOther, kNoRegister, kNoRegister, false, 0},
      {"d0-d0", OperandKind::kAbsolute, kNoRegister, kNoRegister, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    Operand op = ParseOperand(row.text);
    EXPECT_EQ(op.kind, row.kind);
    EXPECT_EQ(op.Text(), row.text);
    // An operand kept as plain text promises its kind and its spelling only; its other fields are
    // not compared.
    if (row.kind == OperandKind::kOther) continue;
    EXPECT_EQ(op.base, row.base);
    EXPECT_EQ(op.index, row.index);
    EXPECT_EQ(op.numeric, row.numeric);
    // The value counts only for a numeric operand, so the 0 in the symbolic rows is never
    // compared.
    if (row.numeric) {
      EXPECT_EQ(op.value, row.value);
    }
  }
}

TEST(OperandTest, RegistersUsedAndMadeOperandsPrint) {
  // The mask has bit n set for register n: a1 is register 9 and d2 is register 2, so an index
  // register counts as well as the base.
  EXPECT_EQ(ParseOperand("2(a1,d2.w)").RegistersUsed(), (1u << 9) | (1u << 2));
  EXPECT_EQ(ParseOperand("#3").RegistersUsed(), 0u);
  // A range counts each register in it: d0 to d2 give 0x007 and a0, register 8, adds 0x100.
  EXPECT_EQ(ParseOperand("d0-d2/a0").RegistersUsed(), 0x107u);
  EXPECT_EQ(Operand::Immediate(-3).Text(), "#-3");
  EXPECT_EQ(Operand::Register(kA0 + 2).Text(), "a2");
  // Memory() drops a zero offset, whereas Displacement() with the text "0" keeps it and prints
  // "0(a5)", as the next test shows.
  EXPECT_EQ(Operand::Memory(kA0 + 5, 0).Text(), "(a5)");
  EXPECT_EQ(Operand::Memory(kA0 + 5, -6).Text(), "-6(a5)");
  EXPECT_TRUE(ParseOperand("(a0)").IsMemory());
  EXPECT_FALSE(ParseOperand("d0").IsMemory());
}

// The expression code builds memory operands and immediates from their
// parts; each must be the operand that parsing its text gives, so that the
// optimizer sees the same operand either way.
TEST(OperandTest, BuiltOperandsEqualTheParsedText) {
  // Where a row gives an index without a size, the operand is expected to print with .w.
  const struct {
    Operand built;
    const char* text;
  } rows[] = {
      {Operand::Displacement(kA0 + 4, "0+x-_comment"), "0+x-_comment(a4)"},
      {Operand::Displacement(kA0 + 5, "-6"), "-6(a5)"},
      {Operand::Displacement(kA0 + 5, "0"), "0(a5)"},
      {Operand::Displacement(kA0 + 4, "0", 3, SizeLetter::kLong), "0(a4,d3.l)"},
      {Operand::Displacement(kA0 + 1, "4", 0), "4(a1,d0.w)"},
      {Operand::Spelled(OperandKind::kAbsolute, "__pascal_function_result+2"), "__pascal_function_result+2"},
      {Operand::Spelled(OperandKind::kImmediate, "$ff"), "#$ff"},
      {Operand::Spelled(OperandKind::kImmediate, "-5"), "#-5"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(row.built.Text(), row.text);
    // Equal text is not enough: the operands themselves must compare equal, because the optimizer
    // works on the operand and not on its spelling.
    EXPECT_EQ(row.built, ParseOperand(row.text));
  }
}

}  // namespace
}  // namespace kv
