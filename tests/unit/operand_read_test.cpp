// The optimizer's quick operand reader: for every spelling, the very
// operand ParseOperand gives (the quick forms, their near misses, and the
// texts the reader passes on).
#include <gtest/gtest.h>

#include "opt/operand_read.h"

namespace kv {
namespace {

TEST(ReadOperand, EqualsParseOperand) {
  const char* texts[] = {
      // registers, and spellings ParseOperand keeps as text or as a label
      "d0", "d7", "a0", "a7", "D0", "A3", "d8", "a9", "sp", "SP", "Sp", "d", "x0",
      // (aN), (aN)+, -(aN), and near misses
      "(a0)", "(a7)", "(A0)", "(d0)", "(a8)", "(sp)", "(a0)+", "(a7)+", "(A7)+", "(d1)+", "-(a6)",
      "-(a7)", "-(sp)", "-(d0)", "-(A6)", "(a0)-", "+(a0)", "(a0))",
      // immediates
      "#1", "#0", "#-3", "#$ff", "#%101", "#'A'", "#','", "#0+x-_comment", "#", "#d0",
      // displacements, indexed, PC-relative
      "2(a5)", "-2(a5)", "0(a5)", "0+gi-_comment(a4)", "0+gi-_comment+4(a4)", "x(A4)", "x(a8)",
      "x(d0)", "(x)(a4)", "((a0)", "x'y(a0)", "-(a0)x", "4(a0,d1.w)", "0(a4,d1.l)", "4(pc)",
      "l_0001(PC)", "l(PC,d0.w)", "4(a0)+",
      // labels, numbers, lists, expressions, other texts
      "if_0001", "_comment", "for_begin_0003", "deridu::strcmp", "deridu[strcmp]", "label+4",
      "x-_comment", "123", "$400", "d0-d7/a0-a6", "a0/a1", "d0-d1", "d0 ", " d0", "", "a b",
      "(a0", "a0)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    const Operand quick = opt::ReadOperand(text);
    const Operand parsed = ParseOperand(text);
    EXPECT_EQ(quick, parsed);
    EXPECT_EQ(int(quick.kind), int(parsed.kind));
    EXPECT_EQ(quick.expr, parsed.expr);
  }
}

}  // namespace
}  // namespace kv
