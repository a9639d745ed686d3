// The platform layer: the console screen model and DOS names on POSIX.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/console.h"
#include "platform/dosfs.h"

namespace platform {
namespace {

TEST(Console, CursorMovesWrapsAndScrolls) {
  Console con;
  con.GotoXY(78, 1);
  con.Write("abcd");  // wraps after column 80
  EXPECT_EQ(con.RowText(1), std::string(77, ' ') + "abc");
  EXPECT_EQ(con.RowText(2), "d");
  con.Write("\r\nxy\rZ");
  EXPECT_EQ(con.RowText(3), "Zy");
  con.GotoXY(1, 25);
  con.Write("last\n");  // a line feed on row 25 scrolls
  EXPECT_EQ(con.RowText(24), "last");
  EXPECT_EQ(con.RowText(1), "d");
  int column = con.Column(), row = con.Row();  // a line feed keeps the column
  EXPECT_EQ(column, 5);
  con.GotoXY(0, 3);  // outside the screen: ignored
  EXPECT_EQ(con.Column(), column);
  EXPECT_EQ(con.Row(), row);
}

TEST(Console, AttributesClearingAndCharacters) {
  Console con;
  con.SetTextColour(11);
  con.Write("Error");
  EXPECT_EQ(con.AttributeAt(1, 1), 11);
  con.GotoXY(3, 1);
  con.ClearToLineEnd();
  EXPECT_EQ(con.RowText(1), "Er");
  con.GotoXY(1, 2);
  con.Write("\xc4 \xb3 ─");  // CP437 bytes (not UTF-8) and a UTF-8 box character
  EXPECT_EQ(con.RowText(2), "─ │ ─");
  con.GotoXY(1, 5);
  con.Write("x   ");
  EXPECT_EQ(con.Lines().size(), 5u);  // rows to the last non-empty one
  EXPECT_EQ(con.Lines()[2], "");
  con.ClearScreen();
  EXPECT_TRUE(con.Lines().empty());
}

TEST(DosNames, WildcardMatch) {
  struct Row { const char* pattern; const char* name; bool want; } rows[] = {
      {"*.IMG", "a.img", true}, {"*.IMG", "a.imgx", false}, {"?.img", "ab.img", false},
      {"A?C", "abc", true},     {"*", "", true},            {"*b*", "abc", true},
  };
  for (const Row& r : rows) EXPECT_EQ(WildcardMatch(r.pattern, r.name), r.want) << r.pattern << " " << r.name;
}

struct TempDir : ::testing::Test {
  std::filesystem::path dir, old;
  void SetUp() override {
    char t[] = "/tmp/kvplat-XXXXXX";
    dir = mkdtemp(t);
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
};

TEST_F(TempDir, NamesAreFoundWithoutRegardToCase) {
  std::filesystem::create_directories("Units/sub");
  std::ofstream("Units/sub/System.kvu") << "x";
  EXPECT_EQ(HostPath("UNITS\\SUB\\SYSTEM.KVU"), "Units/sub/System.kvu");
  EXPECT_EQ(HostPath("units/sub/system.kvu"), "Units/sub/System.kvu");
  EXPECT_EQ(HostPath("units\\nothere.txt"), "Units/nothere.txt");
  EXPECT_EQ(HostPathForCreate("new\\dir\\File.ASM"), "new/dir/File.ASM");
  EXPECT_TRUE(IsDirectory("new/dir"));  // created on the way
  EXPECT_EQ(HostPathForCreate("UNITS\\SUB\\system.KVU"), "Units/sub/System.kvu");
}

TEST_F(TempDir, DosStampsRoundTrip) {
  std::ofstream("a") << "a";
  std::ofstream("b") << "b";
  uint32_t stamp = (uint32_t(((2026 - 1980) << 9) | (12 << 5) | 22) << 16) | ((13 << 11) | (45 << 5) | 10);
  SetFileStamp("a", stamp);
  EXPECT_EQ(FileStamp("a"), stamp);
  SetFileStamp("b", stamp + 1);
  EXPECT_EQ(FileStamp("b"), stamp + 1);
  EXPECT_THROW(FileStamp("missing"), IoError);
}

}  // namespace
}  // namespace platform
