// Code captured by the writer (a while loop's condition, compiled at the
// loop's head and written after its body): nothing reaches the file while
// it is captured, WriteCaptured writes the items in their order where it
// stands (a comment box as a box), and a branch back is never taken to
// reach while the place of the code is not known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decl_fixture.h"
#include "output/output.h"

namespace kv {
namespace {

using CaptureTest = testing::DeclFixture;

TEST_F(CaptureTest, CapturedItemsAreWrittenWhereTheyAreGivenBack) {
  std::vector<CapturedItem> items;
  const std::string text = Output([&] {
    EmitLabel(c, "_p");
    BeginCapture(c);
    WriteLine(c, "  tst.w d0\r\n  bne while_0001");
    WriteCommentBox(c, "Stringoperations");
    EXPECT_FALSE(ReachesBack(c, "_p")) << "a call compiled while capturing takes jsr";
    items = EndCapture(c);
    EXPECT_TRUE(ReachesBack(c, "_p"));
    WriteLine(c, "  nop");
    WriteCaptured(c, items);
  });
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0].commentBox);
  EXPECT_TRUE(items[1].commentBox);
  const std::string box = ";" + std::string(69, '*');
  EXPECT_EQ(text, "_p:\r\n  nop\r\n  tst.w d0\r\n  bne while_0001\r\n\r\n" + box + "\r\n;Stringoperations\r\n" + box +
                      "\r\n\r\n");
}

}  // namespace
}  // namespace kv
