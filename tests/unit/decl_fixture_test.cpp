// The declaration fixture cleans up after itself: the directories its tests
// make (TempDirectory, and the one Output writes into) are gone once the
// test has ended, so the suite leaves nothing behind in the temporary
// directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "decl_fixture.h"
#include "output/output.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// One test's life of the fixture, run by hand: set-up, files, tear-down.
struct FixtureLife : testing::DeclFixture {
  void TestBody() override {}
  void Run() {
    SetUp();
    std::string dir = TempDirectory();
    fs::create_directories(dir + "/SPRITES");
    std::ofstream(dir + "/SPRITES/title.LIB") << "12345";
    EXPECT_EQ(Output([&] { WriteLine(c, "  nop"); }), "  nop\r\n");
    TearDown();
  }
};

// Points the fixture's temporary directory (gtest's TEST_TMPDIR) at a
// private directory for the lifetime of the object.
class PrivateTempDir {
 public:
  PrivateTempDir() {
    std::string pattern = (fs::temp_directory_path() / "kvfixtureXXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    if (const char* old = std::getenv("TEST_TMPDIR")) old_ = old;
    setenv("TEST_TMPDIR", dir_.c_str(), 1);
  }
  ~PrivateTempDir() {
    if (old_) setenv("TEST_TMPDIR", old_->c_str(), 1);
    else unsetenv("TEST_TMPDIR");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  std::optional<std::string> old_;
};

TEST(DeclFixtureTest, RemovesTheDirectoriesOfATestWhenItEnds) {
  PrivateTempDir tmp;
  ASSERT_FALSE(tmp.dir().empty());
  FixtureLife().Run();
  std::string left;
  for (const auto& entry : fs::directory_iterator(tmp.dir())) left += entry.path().filename().string() + " ";
  EXPECT_EQ(left, "");
}

}  // namespace
}  // namespace kv
