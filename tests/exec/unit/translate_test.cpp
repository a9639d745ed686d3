// The syntax translation for GNU as: one row per spelling it changes or
// keeps, and the whole-file rules (frame lines, END, line numbers).
#include <gtest/gtest.h>

#include "translate.h"

namespace kvrun {
namespace {

TEST(Translate, Lines) {
  struct Row { const char* in; const char* want; } rows[] = {
      {"  jsr deridu::register_pascal_program\r", "  jsr deridu__register_pascal_program"},
      {"  jsr deridu[MoveArea]", "  jsr deridu__MoveArea"},
      {"  jsr ffp68343::ffpadd", "  jsr ffp68343__ffpadd"},
      {"lib@0001:", "lib__0001:"},
      {"  xdef lib@00ff", ""},
      {"_comment dc.b \"Kestrovanta program\",0", "_comment dc.b 'Kestrovanta program',0"},
      {"m dc.b \"it's\",0,0", "m dc.b 'it''s',0,0"},
      {"d dc.b \"a\"\"b\",0", "d dc.b 'a\"b',0"},
      {"q dc.b \"say \",34,\"hi\",34,\"\",0", "q dc.b 'say ',34,'hi',34,0"},
      {"e dc.b \"\",0,0", "e dc.b 0,0"},
      {"t dc.b 34,\"\"", "t dc.b 34"},
      {"h dc.b \"a\xc9" "b\xc8\",0", "h dc.b 'a',201,'b',200,0"},
      {"z dc.b \"\xff\",0", "z dc.b 255,0"},
      {"s dc.b \"a;b\",0    ; comment", "s dc.b 'a;b',0"},
      {"  cmp.b #'a',d0", "  cmp.b #'a',d0"},
      {"  move.b #'''',d0", "  move.b #'''',d0"},
      {"  lea -6(a6),a6    ; Local variables", "  lea -6(a6),a6"},
      {"  move.w 0+x-_comment(a4),d0", "  move.w 0+x-_comment(a4),d0"},
      {"spr INCBIN \"C:\\KV\\SPRITES\\t.LIB\"", "spr INCBIN \"C:/KV/SPRITES/t.LIB\""},
      {"  include \"tios.h\"", ""},
      {"  @program _main,_comment", ""},
      {"  xdef _ti89", ""},
      {";\xc4\xc4 box line \"quoted\"", ""},
      {"  move.w d0,a[d1]", "  move.w d0,a[d1]"},  // not a library name
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(TranslateLine(r.in), r.want) << r.in;
}

// Names that GNU as reads as registers of other m68k models are renamed
// wherever they stand as a label or an operand, never as the opcode; the
// 68000's own registers and the letters of numbers are left alone.
TEST(Translate, RegisterNamesOfOtherModelsAreRenamed) {
  struct Row { const char* in; const char* want; } rows[] = {
      {"acc ds.b 2", "acc__kv ds.b 2"},
      {"mask dc.w 3", "mask__kv dc.w 3"},
      {"cc ds.b 2", "cc__kv ds.b 2"},
      {"ac1 ds.b 2", "ac1__kv ds.b 2"},
      {"VBR:", "VBR__kv:"},
      {"fp0", "fp0__kv"},  // a label alone in column 1
      {"  move.w 0+mask-_comment(a4),d0", "  move.w 0+mask__kv-_comment(a4),d0"},
      {"  lea fp(PC),a0", "  lea fp__kv(PC),a0"},
      {"  scc d1", "  scc d1"},
      {"scc ds.b 2", "scc__kv ds.b 2"},
      {"  move.b d1,0+scc-_comment(a4)", "  move.b d1,0+scc__kv-_comment(a4)"},
      {"loop: dbra d0,loop", "loop: dbra d0,loop"},
      {"  move.w #$bc,d0", "  move.w #$bc,d0"},
      {"  dc.w $dc,%101,10", "  dc.w $dc,%101,10"},
      {"  bsr _vbr", "  bsr _vbr"},
      {"  move.w sr,-(a7)", "  move.w sr,-(a7)"},
      {"  movem.l d0-d7/a0-a6,-(a7)", "  movem.l d0-d7/a0-a6,-(a7)"},
      {"  move.l usp,a0", "  move.l usp,a0"},
      {"  move.b #'acc',d0", "  move.b #'acc',d0"},
  };
  for (const Row& r : rows) EXPECT_EQ(TranslateLine(r.in), r.want) << r.in;
  EXPECT_EQ(GnuSymbol("acc"), "acc__kv");
  EXPECT_EQ(GnuSymbol("Mask"), "Mask__kv");
  EXPECT_EQ(GnuSymbol("acc__kv"), "acc__kv");
  EXPECT_EQ(GnuSymbol("d0"), "d0");
  EXPECT_EQ(GnuSymbol("counter"), "counter");
}

TEST(Translate, ProgramKeepsLineNumbersAndExportsAtEnd) {
  Translation t = TranslateProgram(
      "  include \"tios.h\"\r\n_main:\r\n  rts\r\n END\r\nafter end\r\n");
  ASSERT_TRUE(t.sawEnd);
  std::vector<std::string> want = {"", "_main:", "  rts", kStartupExports, "", "  end"};
  EXPECT_EQ(t.lines, want);
}

TEST(Translate, EndInColumnOneAndMissingEnd) {
  EXPECT_TRUE(TranslateProgram("END\n").sawEnd);
  EXPECT_FALSE(TranslateProgram("end ds.b 2\n").sawEnd);  // a label named end
  Translation t = TranslateProgram("_main:\n");
  EXPECT_FALSE(t.sawEnd);
  EXPECT_EQ(t.lines.back(), "  end");
}

}  // namespace
}  // namespace kvrun
