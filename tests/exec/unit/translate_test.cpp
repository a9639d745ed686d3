// The syntax translation for GNU as: one row per spelling it changes or
// keeps, and the whole-file rules (frame lines, END, line numbers).
#include <gtest/gtest.h>

#include "lib/translate.h"

namespace kvexec {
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
}  // namespace kvexec
