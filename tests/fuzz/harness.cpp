// The scratch tree and the checked compilation of the fuzz targets: see
// harness.h.
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <system_error>
#include <string>
#include <vector>

#include "driver/compiler.h"
#include "output/diagnostics.h"
#include "platform/console.h"
#include "platform/environment.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) Finding("cannot read " + p.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) Finding("cannot write " + p.string());
}

// Every regular file below the directories with its contents, keyed by the
// path relative to root.
std::map<std::string, std::string> Snapshot(const fs::path& root, std::initializer_list<fs::path> dirs) {
  std::map<std::string, std::string> files;
  for (const fs::path& dir : dirs)
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadFile(e.path());
  return files;
}

// Copies a tree with the stamps of its files: kv compiles a unit again when
// its source is newer than its unit file.  The contents go through the
// streams, which retry a read or write that a signal interrupted
// (std::filesystem::copy_file gives up with EINTR, and libFuzzer's timer
// signal for -timeout comes every second).
void CopyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) {
    fs::path target = to / e.path().filename();
    if (e.is_directory()) {
      CopyTree(e.path(), target);
    } else if (e.is_regular_file()) {
      WriteBytes(target, ReadFile(e.path()));
      fs::last_write_time(target, fs::last_write_time(e.path()));
    }
  }
}

// Whether a file is a unit file: beside its source, in the working
// directory or the compiler's UNITS directory.  A run that compiles a unit
// writes one, also one that fails later (a used unit compiled on the way),
// and a unit compiled again replaces its file.
bool IsUnitFile(const std::string& relative) {
  return (relative.rfind("home/UNITS/", 0) == 0 || relative.rfind("work/", 0) == 0) &&
         relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".KVU") == 0;
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void Finding(const std::string& what) {
  std::fprintf(stderr, "kv fuzz finding: %s\n", what.c_str());
  std::abort();
}

// The compiler directory of every input is a copy of the template: the
// shipped one with the unit files of its units, which kv writes on their
// first use.  They are made once here, so that each input does not compile
// them again; a shipped unit that does not compile is a finding.
Scratch::Scratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvfuzz-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) Finding("cannot make the scratch directory " + pattern);
  root_ = buffer.data();
  work_ = root_ / "work";
  home_ = root_ / "home";
  fargo_ = root_ / "fargo";
  template_ = root_ / "template";
  CopyTree(KV_HOME_DIR, template_);
  Reset();
  WriteFile("first.pas", "program 'first';\nbegin\nend.\n");
  if (Compile("first.pas") != kv::kExitSuccess) Finding("a program without statements does not compile");
  fs::remove_all(template_);
  CopyTree(home_, template_);
  Reset();
}

// A process that ends normally removes its tree; after a finding the tree
// stays, as the input left it.
Scratch::~Scratch() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// The working and Fargo directories stay; their contents go.
void Scratch::Reset() {
  for (const fs::path& dir : {work_, fargo_}) {
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  }
  fs::remove_all(home_);
  CopyTree(template_, home_);
}

void Scratch::WriteFile(const fs::path& path, std::string_view bytes) const {
  WriteBytes(path.is_absolute() ? path : work_ / path, bytes);
}

int Scratch::Compile(const std::string& source) {
  std::map<std::string, std::string> before = Snapshot(root_, {work_, home_, fargo_});

  // kv runs in the working directory (its "." of the unit search); the
  // fuzzer's own directory, where it keeps the corpus and writes the
  // inputs of findings, is the current one again afterwards.
  fs::path fuzzerDir = fs::current_path();
  fs::current_path(work_);
  int status = 0;
  char* reportText = nullptr;
  size_t reportSize = 0;
  std::FILE* reports = open_memstream(&reportText, &reportSize);
  if (!reports) Finding("cannot open a memory stream");
  {
    platform::Console console;
    console.SetReportStream(reports, false);
    platform::Environment env;
    env.Set("KESTROVA", home_.string());
    env.Set("FARGO", fargo_.string());
    kv::Compiler c(console, env);
    status = kv::RunKv(c, {source});
    if (std::getenv("KV_FUZZ_VERBOSE")) {
      std::fprintf(stderr, "kv exit status %d, console:\n", status);
      console.PrintRows(stderr);
    }
  }
  std::fclose(reports);
  std::string reportLines(reportText, reportSize);
  std::free(reportText);

  // RunKv turns an exception that is not one of kv's own into this report
  // (the report lines of compile errors start with the source's name).
  for (size_t at = 0; at < reportLines.size();) {
    size_t end = reportLines.find('\n', at);
    if (end == std::string::npos) end = reportLines.size();
    std::string line = reportLines.substr(at, end - at);
    if (line.rfind("kv: internal error", 0) == 0) Finding(line);
    at = end + 1;
  }
  if (status != kv::kExitSuccess && status != kv::kExitFailure && status != kv::kExitIoError)
    Finding("exit status " + std::to_string(status));
  if (fs::current_path() != work_) Finding("kv left the working directory");
  fs::current_path(fuzzerDir);

  std::map<std::string, std::string> after = Snapshot(root_, {work_, home_, fargo_});
  for (const auto& [name, bytes] : before) {
    auto it = after.find(name);
    if (it == after.end()) Finding("the run removed " + name);
    // A failed unit compilation leaves the unit's old file as it was.
    if (it->second != bytes && !(status == kv::kExitSuccess && IsUnitFile(name)))
      Finding("the run (status " + std::to_string(status) + ") changed " + name);
  }
  for (const auto& [name, bytes] : after) {
    if (EndsWith(name, ".kvp")) Finding("a holding file was left: " + name);
    if (status != kv::kExitSuccess && !before.count(name) && !IsUnitFile(name))
      Finding("the failed run (status " + std::to_string(status) + ") left " + name);
  }
  return status;
}

}  // namespace fuzz
