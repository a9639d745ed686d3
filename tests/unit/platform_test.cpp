// The platform layer: the console screen model (and where report lines go),
// DOS names on POSIX, file identity, fresh files and directory copies.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/console.h"
#include "platform/dosfs.h"
#include "platform/textfile.h"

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

// Runs of plain characters among the others: written cell by cell, a run
// that passes column 80 of the last row scrolls the screen.
TEST(Console, RunsOfPlainCharacters) {
  struct Row {
    int column, row;
    const char* text;
    int checkRow;
    std::string want;
    int wantColumn, wantRow;
  } rows[] = {
      {1, 1, "ab\x01" "cd", 1, "ab cd", 6, 1},           // a control code is a blank
      {1, 1, "ab\bX\x7f", 1, "aX\x7f", 4, 1},
      {3, 1, "a\xe2\x94\x80" "b", 1, "  a─b", 6, 1},    // UTF-8 between runs
      {79, 2, "abcd", 3, "cd", 3, 3},
      {79, 25, "abcd", 24, std::string(78, ' ') + "ab", 3, 25},  // wraps off the last row
      {79, 25, "abcd", 25, "cd", 3, 25},
      {80, 25, "a\nb", 23, std::string(79, ' ') + "a", 2, 25},
  };
  for (const Row& row : rows) {
    Console con;
    con.GotoXY(row.column, row.row);
    con.Write(row.text);
    EXPECT_EQ(con.RowText(row.checkRow), row.want) << row.text;
    EXPECT_EQ(con.Column(), row.wantColumn) << row.text;
    EXPECT_EQ(con.Row(), row.wantRow) << row.text;
  }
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

namespace platform {
namespace {

std::string Contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  for (int ch; (ch = std::fgetc(f)) != EOF;) s += char(ch);
  std::fseek(f, 0, SEEK_END);  // a write after a read needs a seek between
  return s;
}

// Report lines never land on the live screen: while it is drawn on a
// terminal they share, they wait until the screen is left; otherwise they
// are written at once.
TEST(Console, ReportLinesWaitBelowTheLiveScreen) {
  std::FILE* tty = std::tmpfile();
  ASSERT_NE(tty, nullptr);
  Console con;
  con.SetLiveTerminal(tty);
  con.SetReportStream(tty, true);
  con.GotoXY(1, 20);
  con.Write("Warning 1 in line number 3");
  con.GotoXY(1, 10);
  con.Report("p.pas:3: warning: Too much \"}\" are ignored");
  con.Write(" Memory");
  std::string drawn = Contents(tty);
  EXPECT_EQ(drawn.find("warning:"), std::string::npos);  // held
  EXPECT_EQ(con.RowText(10), " Memory");                 // the screen model is untouched
  con.FinishLiveTerminal();
  std::string all = Contents(tty);
  size_t left = all.find("\x1b[?1049l"), line = all.find("p.pas:3: warning: Too much \"}\" are ignored\n");
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(line, std::string::npos);
  EXPECT_GT(line, left);  // after the alternate screen has been left
  EXPECT_EQ(all.substr(line), "p.pas:3: warning: Too much \"}\" are ignored\n");
  std::fclose(tty);

  std::FILE* err = std::tmpfile();
  Console plain;
  plain.SetLiveTerminal(std::tmpfile());
  plain.SetReportStream(err, false);  // standard error is no terminal
  plain.Report("kv: error: x");
  EXPECT_EQ(Contents(err), "kv: error: x\n");
  std::fclose(err);
}

// The live screen is drawn on the alternate screen, at most once per
// frame interval of the console's clock (here a fake one), each frame with
// the cells changed since the one before; the final state is always drawn,
// and the final rows are then printed on the normal screen.
TEST(Console, LiveFramesFollowTheClock) {
  std::FILE* tty = std::tmpfile();
  ASSERT_NE(tty, nullptr);
  int64_t now = 1000;
  Console con;
  con.SetClock([&now] { return now; });
  con.SetLiveTerminal(tty);
  EXPECT_EQ(con.Frames(), 1);  // the blank screen
  const size_t first = Contents(tty).size();
  struct Step { int64_t advance; const char* text; int frames; } steps[] = {
      {0, "one", 1},                              // within the interval: nothing drawn
      {Console::kFrameInterval - 1, "two", 1},
      {1, "three", 2},                            // the interval has passed
      {Console::kFrameInterval / 2, "four", 2},
      {Console::kFrameInterval * 10, "five", 3},  // one frame however long the pause
  };
  con.GotoXY(1, 5);
  for (const Step& s : steps) {
    now += s.advance;
    con.Write("\r" + std::string(s.text));
    EXPECT_EQ(con.Frames(), s.frames) << s.text;
  }
  std::string drawn = Contents(tty);
  EXPECT_EQ(drawn.rfind("\x1b[?1049h", 0), 0u);  // the alternate screen first
  EXPECT_EQ(drawn.find("four"), std::string::npos);
  EXPECT_NE(drawn.find("fiv"), std::string::npos);  // over "three": its last two cells stay
  // The frames after the first send the changed cells only.
  EXPECT_LT(drawn.size() - first, 200u);
  con.GotoXY(1, 7);
  con.Write("last");
  EXPECT_EQ(con.Frames(), 3);
  con.FinishLiveTerminal();
  EXPECT_EQ(con.Frames(), 4);  // the final state, drawn within the interval
  std::string all = Contents(tty);
  size_t last = all.find("last"), left = all.find("\x1b[?1049l");
  ASSERT_NE(last, std::string::npos);
  ASSERT_NE(left, std::string::npos);
  EXPECT_LT(last, left);
  EXPECT_EQ(all.substr(left), "\x1b[?1049l\n\n\n\nfivee\n\nlast\n");
  std::fclose(tty);
}

// What a terminal shows after the live stream up to the alternate
// screen's end: cursor moves, clears and text (attributes ignored), the
// rows as text with trailing blanks trimmed.
std::vector<std::string> Shown(const std::string& stream) {
  std::vector<std::u32string> screen(Console::kRows, std::u32string(Console::kColumns, U' '));
  int row = 1, col = 1;
  for (size_t i = 0; i < stream.size();) {
    if (stream[i] == '\x1b') {
      size_t end = stream.find_first_of("HJmhl", i);
      std::string seq = stream.substr(i + 2, end - i - 2);
      if (stream[end] == 'l') break;  // the alternate screen is left
      if (stream[end] == 'J') screen.assign(Console::kRows, std::u32string(Console::kColumns, U' '));
      if (stream[end] == 'H') {
        row = seq.empty() ? 1 : std::stoi(seq);
        col = seq.find(';') == std::string::npos ? 1 : std::stoi(seq.substr(seq.find(';') + 1));
      }
      i = end + 1;
      continue;
    }
    unsigned char b = static_cast<unsigned char>(stream[i]);
    size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t ch = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) ch = (ch << 6) | (static_cast<unsigned char>(stream[i + k]) & 0x3F);
    i += len;
    if (col <= Console::kColumns) screen[size_t(row - 1)][size_t(col - 1)] = ch;
    ++col;
  }
  std::vector<std::string> rows;
  for (const std::u32string& r : screen) {
    std::string text;
    for (char32_t ch : r) AppendUtf8(text, ch);
    rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return rows;
}

// However the changes fall between the frames (writes, wraps, scrolling,
// clearing, cursor moves), the last frame shows exactly the model.
TEST(Console, TheFramesAddUpToTheScreen) {
  std::FILE* tty = std::tmpfile();
  ASSERT_NE(tty, nullptr);
  int64_t now = 0;
  Console con;
  con.SetClock([&now] { return now; });
  con.SetLiveTerminal(tty);
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 3000; ++step) {
    now += int64_t(next(30));
    switch (next(8)) {
      case 0: con.GotoXY(int(next(80)) + 1, int(next(25)) + 1); break;
      case 1: if (next(8) == 0) con.ClearToLineEnd(); break;
      case 2: if (step == 1500) con.ClearScreen(); break;
      case 3: con.Write("\r\n"); break;  // scrolls at the last row
      case 4: con.Write("\xe2\x94\x80\xe2\x94\x82 \xb3"); break;  // UTF-8 and a CP437 byte
      default: con.Write(std::string(next(40), char('a' + next(26)))); break;
    }
  }
  con.FinishLiveTerminal();
  std::vector<std::string> model;
  for (int r = 1; r <= Console::kRows; ++r) model.push_back(con.RowText(r));
  EXPECT_EQ(Shown(Contents(tty)), model);
  EXPECT_GT(con.Frames(), 100);
  EXPECT_LT(con.Frames(), 3000 * 15 / Console::kFrameInterval + 2);
  std::fclose(tty);
}

TEST_F(TempDir, SameFileUnderAnyName) {
  std::filesystem::create_directories("d");
  std::ofstream("d/a.pas") << "x";
  std::ofstream("b.pas") << "x";
  std::filesystem::create_symlink("d/a.pas", "link.asm");
  std::filesystem::create_hard_link("d/a.pas", "hard.asm");
  std::filesystem::create_symlink("nowhere", "dangling");
  struct Row { const char* a; const char* b; bool same; } rows[] = {
      {"d/a.pas", "d/../d/a.pas", true}, {"d/a.pas", "link.asm", true}, {"d/a.pas", "hard.asm", true},
      {"d/a.pas", "b.pas", false},       {"new.asm", "./new.asm", true}, {"new.asm", "new.kvp", false},
      {"dangling", "./dangling", true},  {"dangling", "nowhere", false},
  };
  for (const Row& r : rows) EXPECT_EQ(SameFile(r.a, r.b), r.same) << r.a << " " << r.b;
}

// A Fresh file replaces whatever had the name and reads back exactly what
// was written through it.
TEST_F(TempDir, FreshFilesReplaceWhatWasThereAndReadBackWhatWasWritten) {
  ASSERT_EQ(mkfifo("fifo.kvp", 0666), 0);
  std::filesystem::create_symlink("/dev/zero", "zero.kvp");
  std::ofstream("target") << "keep";
  std::filesystem::create_symlink("target", "link.kvp");
  std::ofstream("old.kvp") << "old contents, longer than the new";
  for (const char* name : {"fifo.kvp", "zero.kvp", "link.kvp", "old.kvp", "new.kvp"}) {
    OutFile f;
    f.Open(name, OutFile::Mode::Fresh);
    f.Write("line 1\r\n");
    EXPECT_EQ(f.ReadBack(), "line 1\r\n") << name;
    f.Write("line 2\r\n");  // writing goes on at the end
    EXPECT_EQ(f.ReadBack(), "line 1\r\nline 2\r\n") << name;
    f.Close();
    EXPECT_TRUE(IsRegularFile(name)) << name;
    EXPECT_FALSE(std::filesystem::is_symlink(name)) << name;
  }
  EXPECT_EQ(FileLength("target"), 4);  // a link is replaced, not followed
  std::filesystem::create_directory("dir.kvp");
  OutFile d;
  EXPECT_THROW(d.Open("dir.kvp", OutFile::Mode::Fresh), IoError);
}

// A write that fails says why, whether it fails at once or only when the
// buffered rest is written at the close.
// A source file is read in 64 KB chunks as its lines are asked for: a line
// that runs over a chunk's end, a CR LF split by it and a Ctrl-Z in a
// later chunk read as in a text held whole; peeking and rewinding work on
// the file, and a copy of the source reads the same stream.
TEST_F(TempDir, TextSourcesStreamTheirFileInChunks) {
  const size_t chunk = size_t(1) << 16;
  struct Row {
    const char* what;
    std::string text;
  };
  const std::string longLine(chunk + 100, 'x');
  const Row rows[] = {
      {"a line over the chunk end", "first\n" + longLine + "\r\nlast"},
      {"CR LF split by the chunk end", std::string(chunk - 1, 'a') + "\r\nb\r\n\r\nc\n"},
      {"Ctrl-Z in the second chunk", std::string(chunk + 5, 'z') + "\nend\x1a" + "after\n"},
      {"empty lines only", "\n\n\r\n"},
  };
  for (const Row& row : rows) {
    std::ofstream("src.pas", std::ios::binary) << row.text;
    TextSource whole, file;
    whole.OpenText(row.text);
    file.Open("src.pas");
    const std::string* peeked = file.PeekLine(2);
    const std::string* expected = whole.PeekLine(2);
    ASSERT_EQ(peeked != nullptr, expected != nullptr) << row.what;
    if (peeked) {
      EXPECT_EQ(*peeked, *expected) << row.what;
    }
    for (int pass = 0; pass < 2; ++pass) {
      std::string a, b;
      TextSource copy = file;  // reads on with the same stream
      for (bool more = true; more;) {
        const bool got = whole.ReadLine(a);
        ASSERT_EQ(copy.ReadLine(b), got) << row.what;
        if (got) {
          EXPECT_EQ(b, a) << row.what;
        }
        more = got;
      }
      EXPECT_TRUE(file.AtEnd()) << row.what;
      file.Rewind();
      whole.Rewind();
    }
  }
}

// The holding file is read back in chunks, which together are what was
// written.
TEST_F(TempDir, FreshFilesReadBackInChunks) {
  OutFile f;
  f.Open("h.kvp", OutFile::Mode::Fresh);
  std::string written;
  for (int i = 0; i < 20000; ++i) written += "  move.l d" + std::to_string(i % 8) + ",-(a7)\r\n";
  f.Write(written);
  std::string back;
  size_t chunks = 0;
  f.ReadBackInChunks([&](std::string_view part) {
    back += part;
    ++chunks;
  });
  EXPECT_EQ(back, written);
  EXPECT_GT(chunks, 1u);
  f.Write("more\r\n");  // writing goes on at the end
  EXPECT_EQ(f.ReadBack(), written + "more\r\n");
  f.Close();
}

TEST(Files, WriteFailuresNameTheirCause) {
  for (size_t size : {size_t(10), size_t(1) << 20}) {
    OutFile f;
    f.Open("/dev/full", OutFile::Mode::Create);
    try {
      f.Write(std::string(size, 'x'));
      f.Close();
      ADD_FAILURE() << size << " bytes written to /dev/full";
    } catch (const IoError& e) {
      EXPECT_EQ(e.reason, "No space left on device") << size;
    }
  }
}

TEST(DosNames, ShownPathsHaveOneSeparator) {
  struct Row {
    const char* name;
    const char* shown;
  } rows[] = {
      {"/x/\\UNITS\\a.KVU", "/x/UNITS/a.KVU"},
      {"/x//y///z", "/x/y/z"},
      {"..\\prog.PAS", "../prog.PAS"},
      {"plain.pas", "plain.pas"},
      {"/", "/"},
  };
  for (const Row& r : rows) EXPECT_EQ(ShownPath(r.name), r.shown) << r.name;
}

TEST_F(TempDir, DirectoryCopiesAreCompleteAndWritable) {
  std::filesystem::create_directories("from/KV-SYS");
  std::filesystem::create_directories("from/UNITS");
  std::ofstream("from/KV-SYS/FARGO.TBL") << "table";
  std::filesystem::permissions("from/KV-SYS/FARGO.TBL", std::filesystem::perms::owner_read);
  InstallDirectoryCopy("from", "to/deep/copy");
  EXPECT_EQ(FileLength("to/deep/copy/KV-SYS/FARGO.TBL"), 5);
  EXPECT_TRUE(IsDirectory("to/deep/copy/UNITS"));
  std::ofstream("to/deep/copy/KV-SYS/FARGO.TBL") << "mine";  // writable
  InstallDirectoryCopy("from", "to/deep/copy");            // there already: kept
  EXPECT_EQ(FileLength("to/deep/copy/KV-SYS/FARGO.TBL"), 4);
  EXPECT_EQ(ListDirectory("to/deep"), std::vector<std::string>{"copy"});  // no temporary left
  EXPECT_THROW(InstallDirectoryCopy("nosuch", "other"), IoError);
  EXPECT_FALSE(EntryExists("other"));
}

// A copy made by an earlier release gains what a later one ships; the
// user's own versions of shipped files are kept.
TEST_F(TempDir, MissingFilesAreAddedToAnOlderCopy) {
  std::filesystem::create_directories("from/KV-SYS");
  std::filesystem::create_directories("from/UNITS");
  std::filesystem::create_directories("from/SPRITES/big");
  std::ofstream("from/KV-SYS/FARGO.TBL") << "table";
  std::ofstream("from/UNITS/system.pas") << "unit";
  std::filesystem::permissions("from/UNITS/system.pas", std::filesystem::perms::owner_read);
  std::ofstream("from/SPRITES/big/a.LIB") << "ab";
  std::filesystem::create_directories("to/KV-SYS");
  std::filesystem::create_directories("to/UNITS");
  std::ofstream("to/KV-SYS/FARGO.TBL") << "mine";
  AddMissingFiles("from", "to");
  EXPECT_EQ(FileLength("to/KV-SYS/FARGO.TBL"), 4);
  EXPECT_EQ(FileLength("to/UNITS/system.pas"), 4);
  EXPECT_EQ(FileLength("to/SPRITES/big/a.LIB"), 2);
  std::ofstream("to/UNITS/system.pas") << "edited";  // writable
  AddMissingFiles("from", "to");
  EXPECT_EQ(FileLength("to/UNITS/system.pas"), 6);
  EXPECT_EQ(ListDirectory("to/UNITS"), std::vector<std::string>{"system.pas"});  // no temporary left
}

}  // namespace
}  // namespace platform
