// TGSNIP over temporary directories: one table of runs, each in a fresh
// directory holding the row's files, checking the console text, the exit
// status and the output file byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hdrsnip/tgsnip.h"

namespace tgsnip {
namespace {

namespace fs = std::filesystem;

// A Tonegrid image: the signature, seven header bytes (one of them a NUL,
// so copies are checked as bytes), then the data that is copied.
std::string Img(const std::string& data) {
  // The explicit length of 9 carries the NUL at the fourth byte; without it the string would end
  // after "TG\x01" and the header would be three bytes long. Img("") is therefore exactly a header
  // with no data, and Img("aaa") is 12 bytes, of which the last three should reach the output.
  return std::string("TG\x01\x00\x02\x03\x04\x05\x06", 9) + data;
}

// One thing to lay out before a run, built through File or Dir so that the rows stay short.
struct Entry {
  std::string path;  // "/" separated, relative to the run's directory
  std::string bytes;
  // When set, the bytes are ignored and only the directory is made.
  bool directory = false;
};

Entry File(std::string path, std::string bytes) {
  return {std::move(path), std::move(bytes), false};
}
Entry Dir(std::string path) { return {std::move(path), "", true}; }

// One run and its expected outcome. The rows fill it by position, so a field added or moved here
// shifts the meaning of every row in the table.
struct Row {
  const char* name;
  // The arguments without a program name; an empty list is the row that expects the calling text.
  std::vector<std::string> args;
  std::vector<Entry> files;
  int status;
  std::string console;
  // An empty name also switches the test to its other check, that the run left the directory tree
  // as it was.
  std::string output;       // the file that must exist afterwards ("" = none checked)
  // With an output name given, an empty string here means that the file must exist and hold
  // nothing.
  std::string outputBytes;  // its contents
};

// This and kDone must stay above the table: they are initialised in order of definition, and the
// rows copy their text while the table is being built.
const std::string kBanner = "Tonegridheadercutter\n";
const std::string kDone = "\r\nProgram finished\n";
std::string Progress(const std::string& name) { return "\rProcessing " + name + "       "; }

// A file that cannot be opened reads as an empty string, so a caller that expects empty contents
// has to check separately that the file exists.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every path below the current directory, sorted.
std::vector<std::string> Tree() {
  std::vector<std::string> paths;
  for (const auto& e : fs::recursive_directory_iterator(".")) paths.push_back(e.path().string());
  // Directory iteration has no fixed order, so two listings can only be compared once sorted.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A fresh directory made current for one run; the old one comes back after.
class ScratchDir {
 public:
  // The old directory is recorded before anything changes; if mkdtemp fails, the exception leaves
  // the current directory untouched.
  ScratchDir() : old_(fs::current_path()) {
    std::string templ = (fs::temp_directory_path() / "tgsnip-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the real name is known only after this call.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = templ;
    fs::current_path(dir_);
  }
  ~ScratchDir() {
    // The process has to step out before the tree goes, or it would be left in a deleted directory
    // and the next ScratchDir could not read its current path.
    fs::current_path(old_);
    std::error_code ec;
    // The error code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path old_, dir_;
};

// List lines use both separators, while the entries use "/" alone. Expected output is the inputs'
// data joined in processing order: in the *.IMG row A.IMG, b.img and E.IMG give "abe", where plain
// byte order would put b.img last, and the directory D.IMG shows up in the progress text but adds
// no bytes. A failing status can still go with an output, as for BAD.IMG, where the "a" written
// earlier remains.
const Row kRows[] = {
    {"only the output name gives an empty output",
     {"LIST.TXT"}, {File("LIST.TXT", "OUT.LIB\r\n")},
     0, kBanner + kDone, "OUT.LIB", ""},
    {"END ends the list, C is not read",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.LIB\r\nA.IMG\r\nB.IMG\r\nEND\r\nC.IMG\r\n"), File("A.IMG", Img("aaa")),
      File("B.IMG", Img("bb")), File("C.IMG", Img("cc"))},
     0, kBanner + Progress("A.IMG") + Progress("B.IMG") + kDone, "OUT.LIB", "aaabb"},
    {"*.IMG in name order, any case, a matched directory passed over",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.LIB\r\n*.IMG\r\n"), File("b.img", Img("b")), File("A.IMG", Img("a")),
      File("C.TXT", Img("c")), Dir("D.IMG"), File("E.IMG", Img("e"))},
     0,
     kBanner + Progress("A.IMG") + Progress("b.img") + Progress("D.IMG") + Progress("E.IMG") +
         kDone,
     "OUT.LIB", "abe"},
    {"PICS\\*.IMG takes the matches inside PICS only",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.LIB\r\nPICS\\*.IMG\r\n"), File("PICS/X.IMG", Img("x")),
      File("PICS/Y.IMG", Img("y")), File("PICS/Z.TXT", Img("z")), File("TOP.IMG", Img("t"))},
     0, kBanner + Progress("X.IMG") + Progress("Y.IMG") + kDone, "OUT.LIB", "xy"},
    {"directory part and names looked up in any case, \"/\" separates too",
     {"list.txt"},
     {File("LIST.TXT", "out/lib.bin\nPics/?.img\npics\\sub\\q.IMG\n"), Dir("OUT"),
      File("PICS/X.IMG", Img("x")), File("PICS/XY.IMG", Img("no")),
      File("PICS/SUB/Q.IMG", Img("q"))},
     0, kBanner + Progress("X.IMG") + Progress("Q.IMG") + kDone, "OUT/lib.bin", "xq"},
    {"a 9-byte input contributes nothing",
     {"LIST.TXT"}, {File("LIST.TXT", "OUT.LIB\r\nH.IMG\r\n"), File("H.IMG", Img(""))},
     0, kBanner + Progress("H.IMG") + kDone, "OUT.LIB", ""},
    {"lower-case end is a pattern, not the end marker",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.LIB\r\nA.IMG\r\nend\r\nB.IMG\r\n"), File("A.IMG", Img("a")),
      File("END", Img("[end]")), File("B.IMG", Img("b"))},
     0, kBanner + Progress("A.IMG") + Progress("END") + Progress("B.IMG") + kDone,
     "OUT.LIB", "a[end]b"},
    {"a line that finds nothing does nothing; a file named twice is appended twice",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.LIB\r\nNONE.IMG\r\n\r\nA.IMG\r\n*.IMG\r\n"), File("A.IMG", Img("a"))},
     0, kBanner + Progress("A.IMG") + Progress("A.IMG") + kDone, "OUT.LIB", "aa"},
    {"an input without TG ends the run, the output keeps what came before",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.LIB\r\nA.IMG\r\nBAD.IMG\r\nC.IMG\r\n"), File("A.IMG", Img("a")),
      File("BAD.IMG", "TX" + Img("bad")), File("C.IMG", Img("c"))},
     1, kBanner + Progress("A.IMG") + Progress("BAD.IMG") + "No Tonegrid file\n", "OUT.LIB", "a"},
    {"a pattern matching the output file leaves it out",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.IMG\r\n*.IMG\r\nout.img\r\n"), File("A.IMG", Img("a")),
      File("OUT.IMG", Img("old")), File("P.IMG", Img("p"))},
     0, kBanner + Progress("A.IMG") + Progress("P.IMG") + kDone, "OUT.IMG", "ap"},
    {"the output is left out under another path too",
     {"LIST.TXT"},
     {File("LIST.TXT", "LIB\\OUT.IMG\r\nLIB\\*.IMG\r\n.\\lib\\..\\LIB\\OUT.IMG\r\n"),
      File("LIB/A.IMG", Img("a"))},
     0, kBanner + Progress("A.IMG") + kDone, "LIB/OUT.IMG", "a"},
    {"the missing list file",
     {"NOLIST.TXT"}, {}, 1, kBanner + "File not found\n", "", ""},
    {"a directory as list file is not found either",
     {"LIST.TXT"}, {Dir("LIST.TXT")}, 1, kBanner + "File not found\n", "", ""},
    {"no argument", {}, {}, 1, kBanner + "Calling: TGSNIP Listfile\r\n\n", "", ""},
    {"two arguments",
     {"LIST.TXT", "MORE"}, {File("LIST.TXT", "OUT.LIB\r\n")},
     1, kBanner + "Calling: TGSNIP Listfile\r\n\n", "", ""},
    {"an input shorter than its header is an I/O failure",
     {"LIST.TXT"},
     {File("LIST.TXT", "OUT.LIB\r\nA.IMG\r\nS.IMG\r\nC.IMG\r\n"), File("A.IMG", Img("a")),
      File("S.IMG", "TGabc"), File("C.IMG", Img("c"))},
     2,
     kBanner + Progress("A.IMG") + Progress("S.IMG") +
         "\nI/O error: S.IMG: shorter than the 9-byte header\n",
     "OUT.LIB", "a"},
    {"an empty list file names no output",
     {"LIST.TXT"}, {File("LIST.TXT", "")},
     2, kBanner + "I/O error: LIST.TXT: no output file name on the first line\n", "", ""},
    {"--version answers, without the banner", {"--version"}, {}, 0,
     std::string("TGSNIP (Kestrovanta) ") + KV_VERSION + "\n", "", ""},
    {"--version beside a list file is no answer but two arguments", {"LIST.TXT", "--version"}, {},
     1, kBanner + "Calling: TGSNIP Listfile\r\n\n", "", ""},
    {"an output that cannot be created is an I/O failure",
     {"LIST.TXT"}, {File("LIST.TXT", "PICS\r\nA.IMG\r\n"), Dir("PICS"), File("A.IMG", Img("a"))},
     2, kBanner + "I/O error: PICS: Is a directory\n", "", ""},
};

TEST(Tgsnip, Runs) {
  for (const Row& row : kRows) {
    // All rows share the same checks, so the row's name is what tells a failure apart.
    SCOPED_TRACE(row.name);
    // Living inside the loop body, it is removed before the next row starts, so no row sees
    // another's files.
    ScratchDir scratch;
    for (const Entry& e : row.files) {
      fs::path p(e.path);
      if (e.directory) {
        fs::create_directories(p);
        continue;
      }
      // A bare file name has an empty parent path, which must not be passed to create_directories.
      if (p.has_parent_path()) fs::create_directories(p.parent_path());
      // The temporary stream closes at the end of this statement, so the bytes are on disk before
      // the run reads them; binary mode keeps "\r\n" and the header bytes unchanged.
      std::ofstream(p, std::ios::binary) << e.bytes;
    }
    // Taken after the row's files are laid out, so that any difference later comes from the run
    // itself.
    std::vector<std::string> before = Tree();
    std::ostringstream console;
    int status = tgsnip::Run(row.args, console);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(console.str(), row.console);
    if (row.output.empty()) {
      EXPECT_EQ(Tree(), before) << "a refused run must create nothing";
    } else {
      // Without this check a missing output would pass in the rows that expect an empty one.
      EXPECT_TRUE(fs::is_regular_file(row.output)) << row.output;
      EXPECT_EQ(ReadFile(row.output), row.outputBytes);
    }
  }
}

}  // namespace
}  // namespace tgsnip
