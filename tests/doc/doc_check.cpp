// Checks the examples of a Markdown document (docs/language.md) against
// the compiler as it is: every marked Pascal block is compiled, run on the
// emulator by kv-run and its output compared with the block printed under
// it, so the reference cannot describe a language that kv does not accept.
//
//   kv_doc_check DOC KV KV_RUN HOME WORK
//
// Marks, on the opening fence of a code block:
//   ```pascal run [-OPTIONS] [status=N]  run by kv-run; the next block,
//                                        ```output, is its whole standard
//                                        output; an optional ```stderr
//                                        block after that holds lines its
//                                        standard error must contain
//   ```pascal error                      kv-run fails to build it (status
//                                        1); the next block, ```error,
//                                        holds lines its messages contain
//   ```pascal compile [-OPTIONS] [NAME]  compiled by kv alone (a library,
//                                        a program that uses one); written
//                                        as NAME when given (a library is
//                                        named after its file)
//   ```pascal file NAME                  written as NAME into the work
//                                        directory for later examples
// A ```pascal block without a mark fails the check: nothing in the
// document escapes it.  The examples run in order in one work directory
// with a copy of HOME as the compiler directory.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace fs = std::filesystem;

namespace {

struct Block {
  std::string info;  // the text after the opening fence
  std::string text;  // the lines inside, each ending in a line break
  int line = 0;      // line number of the opening fence
};

std::vector<Block> ReadBlocks(const std::string& path) {
  std::ifstream in(path);
  std::vector<Block> blocks;
  std::string line;
  int number = 0;
  bool inside = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) == 0) {
      if (!inside) {
        blocks.push_back({line.substr(3), "", number});
      }
      inside = !inside;
      continue;
    }
    if (inside) blocks.back().text += line + "\n";
  }
  return blocks;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty()) lines.push_back(l);
  }
  return lines;
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class Checker {
 public:
  Checker(std::string kv, std::string kvRun, fs::path work)
      : kv_(std::move(kv)), kvRun_(std::move(kvRun)), work_(std::move(work)) {}

  // Checks every block; returns the number of failures.
  int CheckAll(const std::vector<Block>& blocks) {
    for (size_t i = 0; i < blocks.size(); ++i) {
      const std::vector<std::string> words = Words(blocks[i].info);
      if (words.empty() || words[0] != "pascal") continue;
      const std::string mark = words.size() > 1 ? words[1] : "";
      const Block* next = i + 1 < blocks.size() ? &blocks[i + 1] : nullptr;
      const Block* after = i + 2 < blocks.size() ? &blocks[i + 2] : nullptr;
      if (mark == "run") {
        CheckRun(blocks[i], words, next, after);
      } else if (mark == "error") {
        CheckError(blocks[i], next);
      } else if (mark == "compile") {
        CheckCompile(blocks[i], words);
      } else if (mark == "file" && words.size() == 3) {
        WriteFile(work_ / words[2], blocks[i].text);
      } else {
        Fail(blocks[i], "a Pascal block without a mark (run, error, compile, file NAME)");
      }
    }
    return failures_;
  }

  int Examples() const { return examples_; }

 private:
  kvrun::RunResult Execute(const std::vector<std::string>& argv) {
    kvrun::RunOptions opt;
    opt.cwd = work_.string();
    opt.env = {{"KESTROVA", (work_ / "home").string()}, {"FARGO", (work_ / "fargo").string()}};
    opt.timeout = std::chrono::milliseconds(60000);
    return kvrun::Run(argv, opt);
  }

  // Writes the example as NAME (a word of the mark ending in ".pas": a
  // library takes its name from its file) or as exLINE.pas.
  std::string NewSource(const Block& b, const std::vector<std::string>& words) {
    ++examples_;
    std::string name = "ex" + std::to_string(b.line) + ".pas";
    for (size_t w = 2; w < words.size(); ++w) {
      if (IsFileName(words[w])) name = words[w];
    }
    fs::create_directories((work_ / name).parent_path());
    WriteFile(work_ / name, b.text);
    return name;
  }

  static bool IsFileName(const std::string& word) {
    return word.size() > 4 && word.compare(word.size() - 4, 4, ".pas") == 0;
  }

  void CheckRun(const Block& b, const std::vector<std::string>& words, const Block* out,
                const Block* err) {
    if (!out || Words(out->info) != std::vector<std::string>{"output"}) {
      Fail(b, "a run example needs an ```output block after it");
      return;
    }
    std::vector<std::string> argv{kvRun_, NewSource(b, words)};
    int status = 0;
    for (size_t w = 2; w < words.size(); ++w) {
      if (IsFileName(words[w])) continue;
      if (words[w].rfind("status=", 0) == 0) {
        status = std::stoi(words[w].substr(7));
      } else {
        argv.push_back(words[w]);
      }
    }
    const kvrun::RunResult r = Execute(argv);
    if (!r.started || r.exitCode != status || r.out != out->text) {
      Fail(b, "kv-run: " + kvrun::Describe(r) + " (expected status " + std::to_string(status) +
                  ")\n--- printed:\n" + r.out + "--- expected:\n" + out->text +
                  "--- standard error:\n" + r.err);
      return;
    }
    if (err && Words(err->info) == std::vector<std::string>{"stderr"}) {
      ExpectLines(b, *err, r.err);
    }
  }

  void CheckError(const Block& b, const Block* expected) {
    if (!expected || Words(expected->info) != std::vector<std::string>{"error"}) {
      Fail(b, "an error example needs an ```error block after it");
      return;
    }
    const kvrun::RunResult r = Execute({kvRun_, NewSource(b, {})});
    if (r.exitCode != 1) {
      Fail(b, "kv-run: " + kvrun::Describe(r) + " (expected status 1)\n" + r.out + r.err);
      return;
    }
    ExpectLines(b, *expected, r.out + r.err);
  }

  void CheckCompile(const Block& b, const std::vector<std::string>& words) {
    std::vector<std::string> argv{kv_, NewSource(b, words)};
    for (size_t w = 2; w < words.size(); ++w) {
      if (!IsFileName(words[w])) argv.push_back(words[w]);
    }
    const kvrun::RunResult r = Execute(argv);
    if (r.exitCode != 0) Fail(b, "kv: " + kvrun::Describe(r) + "\n" + r.out + r.err);
  }

  void ExpectLines(const Block& b, const Block& expected, const std::string& got) {
    for (const std::string& l : Lines(expected.text)) {
      if (got.find(l) == std::string::npos) {
        Fail(b, "the messages lack \"" + l + "\":\n" + got);
      }
    }
  }

  void Fail(const Block& b, const std::string& why) {
    ++failures_;
    std::cerr << "line " << b.line << ": " << why << "\n";
  }

  std::string kv_, kvRun_;
  fs::path work_;
  int examples_ = 0;
  int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: kv_doc_check DOC KV KV_RUN HOME WORK\n";
    return 2;
  }
  // The examples run in the work directory: the programs are named by
  // absolute paths.
  const fs::path work = fs::absolute(argv[5]);
  fs::remove_all(work);
  fs::create_directories(work / "fargo");
  fs::copy(argv[4], work / "home", fs::copy_options::recursive);
  const std::vector<Block> blocks = ReadBlocks(argv[1]);
  Checker checker(fs::absolute(argv[2]).string(), fs::absolute(argv[3]).string(), work);
  const int failures = checker.CheckAll(blocks);
  std::cout << checker.Examples() << " examples checked, " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}
