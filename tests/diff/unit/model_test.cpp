// The host model against hand-checked values: wrapping at 8, 16 and 32
// bits, division and mod signs, shifts and rotations, comparisons,
// widening and narrowing of every type, folding against run-time order,
// precedence, constants, designators and the type check.
#include <gtest/gtest.h>

#include "model.h"

namespace kvdiff {
namespace {

using T = IntType;

// The operands of the table (stored bit patterns).
Environment Fixture() {
  // Negative values are written as patterns of their type's size: m7 is -7, sm is -5, l is -100000
  // and rs[0].g is -9. bx holds more than 8 bits on purpose, to show what narrowing drops.
  // Elements are keyed by their computed indices, without spaces, so m[2, one] is looked up as
  // m[2,1].
  return {
      {"a", {T::Integer, 10, ""}},        {"b", {T::Integer, 3, ""}},
      {"c", {T::Integer, 2, ""}},         {"p", {T::Integer, 6, ""}},
      {"q", {T::Integer, 3, ""}},         {"r", {T::Integer, 5, ""}},
      {"x", {T::Integer, 1000, ""}},      {"one", {T::Integer, 1, ""}},
      {"m7", {T::Integer, 0xfff9, ""}},   {"m2", {T::Integer, 0xfffe, ""}},
      {"mn", {T::Integer, 0x8000, ""}},   {"h", {T::Integer, 0x1234, ""}},
      {"w", {T::Word, 0xffff, ""}},       {"bb", {T::Byte, 200, ""}},
      {"bx", {T::Byte, 0x1ff, ""}},       {"cc", {T::Char, 200, ""}},
      {"sm", {T::Shortint, 0xfb, ""}},    {"s81", {T::Shortint, 0x81, ""}},
      {"smin", {T::Shortint, 0x80, ""}},  {"l", {T::Longint, 0xfffe7960, ""}},
      {"big", {T::Longint, 65538, ""}},   {"lmin", {T::Longint, 0x80000000, ""}},
      {"d", {T::Dword, 0xfedcba98, ""}},  {"d81", {T::Dword, 0x80000001, ""}},
      {"ar[1]", {T::Integer, 11, ""}},    {"ar[2]", {T::Integer, 22, ""}},
      {"ar[3]", {T::Integer, 33, ""}},    {"m[1,0]", {T::Byte, 7, ""}},
      {"m[2,1]", {T::Byte, 9, ""}},       {"rr.f", {T::Char, 65, ""}},
      {"rs[0].g", {T::Longint, 0xfffffff7, ""}}, {"rs[1].g", {T::Longint, 99, ""}},
  };
}

struct Row {
  const char* text;
  T target;
  int64_t value;        // the S-bit result, signed
  const char* error;    // nullptr: a value; else a part of the error
  // When set, a shift or rotation count that reaches the operand's size is an error instead of a
  // value.
  bool strict = false;
};

// Evaluates each row against one shared environment. Failures are expectations, not assertions, so
// one wrong row does not hide those after it, and the text and target are put into each message.
void Check(const std::vector<Row>& rows) {
  const Environment env = Fixture();
  for (const Row& row : rows) {
    const Evaluation e = EvaluateText(row.text, row.target, env, row.strict);
    const std::string where = std::string("«") + row.text + "» into " + Facts(row.target).name +
                              (row.strict ? " (strict)" : "");
    // The message is matched by a part of it, so a row can name just the kind of error or also the
    // operand at fault.
    if (row.error) {
      EXPECT_FALSE(e.ok) << where << " gave " << e.value;
      EXPECT_NE(e.error.find(row.error), std::string::npos) << where << ": " << e.error;
    } else {
      EXPECT_TRUE(e.ok) << where << ": " << e.error;
      EXPECT_EQ(e.value, row.value) << where;
    }
  }
}

TEST(ExprModel, WrapsAtTheTargetSize) {
  // Results are the low bits read as signed, even for char. 1000 * 1000 leaves 1000000 - 15 *
  // 65536 = 16960; 200 + 200 leaves 400 - 256 = 144 in a char, which reads as -112. The smallest
  // value of a type is its own negation.
  Check({
      {"x*1000", T::Integer, 16960, nullptr},
      {"x+32767", T::Integer, -31769, nullptr},
      {"32767+1", T::Integer, -32768, nullptr},
      {"bb*bb", T::Integer, -25536, nullptr},
      {"127+1", T::Shortint, -128, nullptr},
      {"bb+bb", T::Char, -112, nullptr},
      {"2147483647+1", T::Longint, -2147483648LL, nullptr},
      {"l*l", T::Longint, 1410065408, nullptr},
      {"-mn", T::Integer, -32768, nullptr},
      {"-smin", T::Shortint, -128, nullptr},
  });
}

TEST(ExprModel, DivisionTruncatesAndModTakesTheDividendsSign) {
  // Quotients are cut toward zero: -21 div 2 is -10, not -11. The smallest value divided by -1
  // does not fit its size, so 32768 wraps back to -32768 and the remainder is 0; a host division
  // at that same size could overflow here. A zero divisor is refused whether it is written, folded
  // as 2-2 or computed as one-1.
  Check({
      {"-7 div 2", T::Integer, -3, nullptr},
      {"-7 mod 2", T::Integer, -1, nullptr},
      {"7 mod -2", T::Integer, 1, nullptr},
      {"-7 mod -2", T::Integer, -1, nullptr},
      {"m7 div 2", T::Integer, -3, nullptr},
      {"m7 / 2", T::Integer, -3, nullptr},
      {"m7 mod 2", T::Integer, -1, nullptr},
      {"m7 mod -2", T::Integer, -1, nullptr},
      {"20 mod m7", T::Integer, 6, nullptr},
      {"m7*3 div 2", T::Integer, -10, nullptr},
      {"mn div -1", T::Integer, -32768, nullptr},
      {"mn mod -1", T::Integer, 0, nullptr},
      {"-2147483648 div -1", T::Longint, -2147483648LL, nullptr},
      {"lmin div -1", T::Longint, -2147483648LL, nullptr},
      {"smin div -1", T::Shortint, -128, nullptr},
      {"x div 0", T::Integer, 0, "by zero"},
      {"5 div 0", T::Integer, 0, "by zero"},
      {"x mod (2-2)", T::Integer, 0, "by zero"},
      {"x / (one-1)", T::Integer, 0, "by zero"},
  });
}

TEST(ExprModel, ShiftsAreLogicalAndRotationsTurnTheSizesPattern) {
  // The size at which the pattern is held decides the result. For sm, 0xfb shr 1 is 0x7d = 125 at
  // 8 bits, but widened to 0xfffb it gives 0x7ffd = 32765. The constant -2 is shifted as
  // 0xfffffffe to 0x7fffffff, whose low 16 bits read as -1, while the variable m2 gives 32767. A
  // rotation by 20 at 16 bits equals one by 4. In strict rows the largest count allowed is the
  // size less one.
  Check({
      {"one shl 15", T::Integer, -32768, nullptr},
      {"one << 3", T::Integer, 8, nullptr},
      {"m2 shr 1", T::Integer, 32767, nullptr},
      {"m2 >> 1", T::Integer, 32767, nullptr},
      {"-2 shr 1", T::Integer, -1, nullptr},  // folded in 32 bits, then cut
      {"-2 shr 1", T::Longint, 2147483647, nullptr},
      {"sm shr 1", T::Shortint, 125, nullptr},
      {"sm shr 1", T::Integer, 32765, nullptr},
      {"one shl 16", T::Integer, 0, nullptr},
      {"one shl 64", T::Longint, 1, nullptr},
      {"one shl 65", T::Longint, 2, nullptr},
      {"h rol 4", T::Integer, 0x2341, nullptr},
      {"h ror 4", T::Integer, 0x4123, nullptr},
      {"h rol 20", T::Integer, 0x2341, nullptr},
      {"s81 rol 1", T::Shortint, 3, nullptr},
      {"d81 rol 1", T::Dword, 3, nullptr},
      {"d81 ror 1", T::Dword, -1073741824, nullptr},
      {"$8000 rol 1", T::Integer, 1, nullptr},  // not folded: turned at 16 bits
      {"$8000 shl 1", T::Integer, 0, nullptr},  // folded to $10000, then cut
      {"x shl 15", T::Integer, 0, nullptr, true},
      {"x shl 16", T::Integer, 0, "count 16", true},
      {"x rol 16", T::Integer, 0, "count 16", true},
      {"sm shr 8", T::Shortint, 0, "count 8", true},
      {"1 shl 31", T::Integer, 0, nullptr, true},  // folded: a 32-bit count
  });
}

// Comparisons are signed at the expression's size, except those of char
// variables with each other or with constants of no sign.
TEST(ExprModel, ComparisonsAreSignedAtTheSizeAndGiveMinusOneOrZero) {
  // True is -1, all bits set, so (3<5)+1 is 0. cc holds 200, which reads as -56 when signed at 8
  // bits: cc>100 is true only as an unsigned comparison, and cc<=rr.f, 200 against 65, is false
  // only as one. Adding 0 makes the value a computed one, and -56 > 100 is false. d has its top
  // bit set, so it counts as negative.
  Check({
      {"x>5", T::Integer, -1, nullptr},
      {"x<5", T::Integer, 0, nullptr},
      {"x=1000", T::Integer, -1, nullptr},
      {"x<>1000", T::Integer, 0, nullptr},
      {"x>=1000", T::Integer, -1, nullptr},
      {"x<=999", T::Integer, 0, nullptr},
      {"m7<one", T::Integer, -1, nullptr},
      {"cc>100", T::Char, -1, nullptr},    // 200 lies above 100 at 8 bits too
      {"cc>100", T::Integer, -1, nullptr},
      {"100<cc", T::Char, -1, nullptr},
      {"cc<=rr.f", T::Char, 0, nullptr},
      {"(cc)>100", T::Char, -1, nullptr},  // brackets around it change nothing
      {"(cc+0)>100", T::Char, 0, nullptr}, // a computed value is signed
      {"cc>-1", T::Char, 0, nullptr},      // a constant with a sign: signed
      {"cc>bb", T::Char, 0, nullptr},      // a byte is no char: signed at 8 bits
      {"d>1", T::Dword, 0, nullptr},       // a dword is computed signed
      {"x>5", T::Dword, -1, nullptr},
      {"3<5", T::Integer, -1, nullptr},
      {"(3<5)+1", T::Integer, 0, nullptr},
  });
}

TEST(ExprModel, LoadsWidenByTypeAndNarrowToTheLowBits) {
  // byte and char widen with zeros, shortint, integer and word with their sign. Narrowing keeps
  // the low bits, so bb = 0xc8 reads as -56 in a char and bx = 0x1ff as -1 in a shortint. Fitting
  // in value does not help against the type check: x is refused for a char and longint l for an
  // integer, while a byte may go into a char or shortint.
  Check({
      {"bb", T::Longint, 200, nullptr},
      {"bb", T::Dword, 200, nullptr},
      {"cc", T::Integer, 200, nullptr},
      {"cc", T::Longint, 200, nullptr},
      {"sm", T::Integer, -5, nullptr},
      {"sm", T::Dword, -5, nullptr},
      {"m2", T::Longint, -2, nullptr},
      {"m2", T::Dword, -2, nullptr},
      {"w", T::Longint, -1, nullptr},       // word is signed, as integer
      {"d", T::Longint, -19088744, nullptr},
      {"bb", T::Char, -56, nullptr},
      {"bb", T::Shortint, -56, nullptr},
      {"bx", T::Shortint, -1, nullptr},
      {"x+l", T::Longint, -99000, nullptr},
      {"sm", T::Longint, -5, nullptr},      // shortint into longint with its sign
      {"smin", T::Longint, -128, nullptr},
      {"l+sm", T::Longint, -100005, nullptr},
      {"l", T::Integer, 0, "wrong datatypes"},
      {"sm", T::Integer, -5, nullptr},
      {"l", T::Shortint, 0, "wrong datatypes"},
      {"x", T::Char, 0, "wrong datatypes"},
      {"d", T::Integer, 0, "wrong datatypes"},
  });
}

// An index is an integer expression of its own: its operands are checked
// as an integer target's whatever the statement's target, and it is
// computed at 16 bits; the element is checked against the target.
TEST(ExprModel, AnIndexIsAnIntegerExpressionWhateverItsTarget) {
  // The 16-bit rule shows in x*66: 66000 wraps to 464, and 464 div 22000 is 0, where 32 bits would
  // give 3 and find an element. big-65536 would come to the valid index 2 but is refused for its
  // type before its value matters. In the last row the integer index is fine; it is the integer
  // element that a char target refuses.
  Check({
      {"m[1, one-1]", T::Char, 7, nullptr},       // an integer index into a char
      {"m[1, one-1]", T::Shortint, 7, nullptr},
      {"ar[one+1]", T::Longint, 22, nullptr},
      {"ar[sm+7]", T::Longint, 22, nullptr},      // a shortint index, widened
      {"ar[cc-197]", T::Dword, 33, nullptr},      // a char index, widened with zeros
      {"ar[bb-199]", T::Longint, 11, nullptr},
      {"m[2, w+2]", T::Char, 9, nullptr},         // word -1
      {"rs[one].g", T::Longint, 99, nullptr},
      {"rr.f+m[1, sm+5]", T::Char, 72, nullptr},
      {"ar[x-998]", T::Integer, 22, nullptr},
      {"ar[x*66 div 22000]", T::Longint, 0, "unknown variable ar[0]"},  // at 16 bits, not 3
      {"ar[big]", T::Longint, 0, "wrong datatypes: longint big"},
      {"ar[big-65536]", T::Longint, 0, "wrong datatypes"},
      {"ar[d-d+1]", T::Dword, 0, "wrong datatypes"},
      {"ar[l]", T::Integer, 0, "wrong datatypes"},
      {"ar[one]", T::Char, 0, "wrong datatypes: integer ar[1] in a char expression"},
  });
}

TEST(ExprModel, ConstantOperationsFoldInThirtyTwoBits) {
  // Folding keeps the full product: 1000000 div 1000 is 1000. With the variable x the product is
  // cut to 16960 first, so the quotient is 16. For a char the folded 1000 is cut only at the end,
  // to 0xe8 = -24. In the fifth row -65537 div 2 is -32768; cutting 65537 to 16 bits beforehand
  // would have left 1 and a quotient of 0.
  Check({
      {"1000*1000 div 1000", T::Integer, 1000, nullptr},
      {"x*1000 div 1000", T::Integer, 16, nullptr},
      {"1000*1000 div 1000", T::Char, -24, nullptr},
      {"x+70000", T::Integer, 5464, nullptr},
      {"-(65536+1) div 2", T::Integer, -32768, nullptr},  // a negated constant folds
      {"-(x+1)", T::Integer, -1001, nullptr},
  });
}

// kv refuses a fold past 32 bits and a whole constant outside the
// target's range ("Constant out of range"); the generator keeps such
// statements out.  A bit pattern counts by its plain value here.
TEST(ExprModel, ConstantsKvTakes) {
  // Whole constants must fit the target: 300*300 = 90000 is too big for an integer, and $ff counts
  // as 255, too big for a shortint. A constant beside a variable need not fit, so x+99999 passes,
  // but a fold past 32 bits such as 65536*65536 fails anywhere. The last row is one that
  // evaluation accepts and cuts to -24, so the two checks are separate.
  struct TakenRow {
    const char* text;
    T target;
    bool taken;
  } rows[] = {
      {"200*100", T::Integer, true},      {"300*300", T::Integer, false},
      {"65535", T::Integer, true},        {"-32769", T::Integer, false},
      {"255", T::Byte, true},             {"256", T::Byte, false},
      {"-1", T::Dword, false},            {"$ffffffff", T::Dword, true},
      {"127", T::Shortint, true},         {"$ff", T::Shortint, false},
      {"2147483647+1", T::Longint, false}, {"x+65536*65536", T::Longint, false},
      {"x+99999", T::Integer, true},      {"x+$ffffffff*2", T::Longint, true},
      {"x+(1 shl 40)", T::Longint, false}, {"6+(61399+$2) shr 0<<8", T::Word, false},
      {"1000*1000 div 1000", T::Char, false},
  };
  for (const TakenRow& row : rows) {
    std::string error;
    NodePtr tree = Parse(row.text, error);
    // The tree is dereferenced next, so a text that does not parse has to stop the test here.
    ASSERT_TRUE(tree) << row.text << ": " << error;
    EXPECT_EQ(ConstantsInRange(*tree, row.target), row.taken) << row.text;
  }
}

TEST(ExprModel, PrecedenceAndAssociativity) {
  // The operands are small and chosen so that a wrong grouping changes the result: a is 10, b 3, c
  // 2, p 6, q 3 and r 5. The mixed or and xor rows group to the right: 6 xor (3 or 5) is 1, where
  // the other way gives 5, and 6 || (3 xor 5) is 6, not 2. The and binds tighter than +: 6 + (3
  // and 5) is 7. For -a shr 2 the pattern 0xfff6 is shifted to 0x3ffd = 16381; negating a shr 2
  // instead would give -2.
  Check({
      {"a-b+c", T::Integer, 9, nullptr},
      {"a-b-c", T::Integer, 5, nullptr},
      {"a-(b-c)", T::Integer, 9, nullptr},
      {"a+b*c", T::Integer, 16, nullptr},
      {"a/b*c", T::Integer, 6, nullptr},  // not 10/(3*2) = 1
      {"a div b * c", T::Integer, 6, nullptr},
      {"a mod b * c", T::Integer, 2, nullptr},
      {"p xor q or r", T::Integer, 1, nullptr},
      {"p || q xor r", T::Integer, 6, nullptr},
      {"p+q and r", T::Integer, 7, nullptr},
      {"a && q || r", T::Integer, 7, nullptr},
      {"a shl 1 and 7", T::Integer, 4, nullptr},
      {"a+1<b*4", T::Integer, -1, nullptr},
      {"-a shr 2", T::Integer, 16381, nullptr},  // the minus belongs to a
      {"- -a", T::Integer, 10, nullptr},
      {"-(-a)", T::Integer, 10, nullptr},
      {"a - -5", T::Integer, 15, nullptr},
      {"A MOD B", T::Integer, 1, nullptr},
  });
}

TEST(ExprModel, ConstantsAndDesignators) {
  // $1e+5 is 30 + 5 = 35. Patterns take the target's sign, so $ffff is -1 in an integer. The
  // errors come from two stages: ar[5] and nothing parse but have no entry in the environment,
  // while the unreadable ones fail in the reader. There mod5 is not split into an operator and a
  // number, and $100000000 needs a 33rd bit.
  Check({
      {"$ff", T::Integer, 255, nullptr},
      {"$FF", T::Integer, 255, nullptr},
      {"%101", T::Integer, 5, nullptr},
      {"-$10", T::Integer, -16, nullptr},
      {"$ffff", T::Integer, -1, nullptr},
      {"%1111111111111111", T::Integer, -1, nullptr},
      {"$ffffffff", T::Longint, -1, nullptr},
      {"$1e+5", T::Integer, 35, nullptr},  // a hex digit e, no exponent
      {"ar[2]", T::Integer, 22, nullptr},
      {"ar[one+1]", T::Integer, 22, nullptr},
      {"m[2, one]", T::Integer, 9, nullptr},
      {"rr.f", T::Integer, 65, nullptr},
      {"rs[one].g", T::Longint, 99, nullptr},
      {"rs[0].g+1", T::Longint, -8, nullptr},
      {"ar[5]", T::Integer, 0, "unknown variable ar[5]"},
      {"nothing", T::Integer, 0, "unknown variable"},
      {"a+", T::Integer, 0, "unreadable"},
      {"(a", T::Integer, 0, "unreadable"},
      {"a b", T::Integer, 0, "unreadable"},
      {"a mod5", T::Integer, 0, "unreadable"},
      {"$", T::Integer, 0, "unreadable"},
      {"$100000000", T::Longint, 0, "unreadable"},
  });
}

TEST(ExprModel, RecordsTheOperandsRead) {
  // The expression reads one twice, inside the index and at the end, and a repeated operand is
  // recorded once. Literals are not recorded.
  const Evaluation e = EvaluateText("ar[one+1]+x-one", T::Integer, Fixture());
  ASSERT_TRUE(e.ok) << e.error;
  // The checks below index the list, so its size must be right before they run.
  ASSERT_EQ(e.uses.size(), 3u);
  // Operands of an index are recorded before the element they select, since the element's key
  // needs their values.
  EXPECT_EQ(e.uses[0].written, "one");
  // An element keeps both its source spelling and its resolved key, with one+1 computed to 2; the
  // key is what finds the cell.
  EXPECT_EQ(e.uses[1].written, "ar[one+1]");
  EXPECT_EQ(e.uses[1].key, "ar[2]");
  EXPECT_EQ(e.uses[1].cell.stored, 22u);
  EXPECT_EQ(e.uses[2].written, "x");
}

TEST(ExprModel, ShowsValuesAsTheDirectivesReadThem) {
  // Show takes the signed result and gives the text for its type: -56 becomes 256 - 56 = 200 as a
  // char. A byte is shown over 16 bits, so -1 gives 65535 and not 255. shortint, integer and
  // longint keep their sign.
  struct ShowRow { int64_t value; T type; const char* text; } rows[] = {
      {-1, T::Dword, "4294967295"},  {-56, T::Char, "200"},  {-1, T::Word, "65535"},
      {-1, T::Byte, "65535"},        {-5, T::Shortint, "-5"}, {-2, T::Integer, "-2"},
      {-2147483648LL, T::Longint, "-2147483648"},
  };
  for (const ShowRow& r : rows)
    EXPECT_EQ(Show(r.value, r.type), r.text) << r.value << " as " << Facts(r.type).name;
}

TEST(ExprModel, CanonicalTextReadsBackAsTheSameTree) {
  // Brackets are mixed on purpose: some carry the grouping, as in a-(b+c), and others are
  // redundant, as in -(5). Printing may drop or add brackets so long as the tree stays the same.
  const char* texts[] = {"a-(b+c)", "(a-b)+c", "-(a+b) shr 2", "-(-a)", "-(5)",
                         "(a<b)=(c>a)", "ar[one+1]*-3", "p xor (q or r)", "(p xor q) or r",
                         "m[2,one] mod -$10", "rs[one].g+%101"};
  for (const char* t : texts) {
    std::string error;
    NodePtr tree = Parse(t, error);
    ASSERT_TRUE(tree) << t << ": " << error;
    // The printed text may differ from the input, so the comparison is made on trees. A printer
    // that lost the brackets of a-(b+c) would still yield readable text, and only the second parse
    // would reveal the changed meaning.
    const std::string canonical = Canonical(*tree);
    NodePtr back = Parse(canonical, error);
    ASSERT_TRUE(back) << canonical << ": " << error;
    EXPECT_TRUE(SameTree(*tree, *back)) << t << " printed as " << canonical;
  }
}

}  // namespace
}  // namespace kvdiff
