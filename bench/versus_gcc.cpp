// kv against gcc: executed 68000 instructions, code bytes and data bytes
// read and written of the three programs of bench/programs, each written
// once in the dialect (NAME.pas) and once in C (NAME.c), side by side for
// kv, kv -0, gcc -O0 and gcc -O2.
//
//   kv_gcc_bench [--work DIR]
//
// kv side: the program goes through the execution harness (its exec
// directives check the results; a wrong compile fails the row), then
// program.elf runs once more without an argument under the instruction
// counting plugin: the start-up module, the run-time library's start and
// end, and the program.  Code bytes: program.o's text before _comment,
// the program's code without its variables and without the run-time
// libraries.  A kv that rejects an option gets "n/a" in that column.
//
// C side: NAME.c at -O0 or -O2 (-m68000), linked -nostdlib -static with
// crt/start.S (calls bench_main, exits by the exit system call) and
// crt/report.c (with an argument, writes bench_main's result); a check run
// with an argument must print the known result, then the counted run
// without one.  Code bytes: the .text of NAME.o (its functions alone).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/check.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

struct Program {
  const char* name;
  const char* result;  // what the C program's check run prints
};
// The empty program first: its row is the start-up cost of each side.
constexpr Program kPrograms[] = {
    {"empty", "0"}, {"sieve", "303"}, {"bubble", "3114072"}, {"fib", "2584"}};

// One cell of each table: executed instructions, code bytes and data bytes
// moved, or why there are none.
struct Cell {
  long long instructions = -1;
  long long bytes = -1;
  long long dataBytes = -1;
  std::string missing;  // "n/a" (option rejected) or "failed"
};

struct Env {
  kvexec::CheckConfig check;
  std::string programs, crt, plugin, work;
  std::string gcc = "m68k-linux-gnu-gcc", nm = "m68k-linux-gnu-nm", size = "m68k-linux-gnu-size";
};

kvrun::RunResult Tool(const std::vector<std::string>& argv, const std::string& cwd) {
  kvrun::RunOptions opt;
  opt.cwd = cwd;
  opt.timeout = std::chrono::milliseconds(300000);
  kvrun::RunResult r = kvrun::Run(argv, opt);
  if (!r.started || r.timedOut || r.signaled || r.exitCode != 0)
    std::fprintf(stderr, "%s: %s\n%s", kvrun::CommandText(argv).c_str(), kvrun::Describe(r).c_str(),
                 r.err.c_str());
  return r;
}

bool Ok(const kvrun::RunResult& r) { return r.started && !r.timedOut && !r.signaled && r.exitCode == 0; }

// The number after TAG in the plugin's report; -1 when absent.
long long Reported(const std::string& err, const std::string& tag) {
  const size_t at = err.rfind(tag);
  return at == std::string::npos ? -1 : std::stoll(err.substr(at + tag.size()));
}

// Runs ELF in DIR without arguments under the counting plugin: the
// executed instructions and the data bytes read and written into the
// cell, -1 on failure.
void Count(const Env& env, const std::string& dir, const std::string& elf, Cell& cell) {
  kvrun::RunResult r = Tool({env.check.qemu, "-cpu", "m68000", "-plugin", env.plugin, elf}, dir);
  cell.instructions = Ok(r) ? Reported(r.err, "kv-insn-count: ") : -1;
  cell.dataBytes = Ok(r) ? Reported(r.err, "kv-data-bytes: ") : -1;
}

// The value of SYMBOL in the nm listing of OBJECT; -1 when absent.
long long SymbolValue(const Env& env, const std::string& dir, const std::string& object, const std::string& symbol) {
  kvrun::RunResult r = Tool({env.nm, object}, dir);
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string value, type, name;
    if (fields >> value >> type >> name && name == symbol) return std::stoll(value, nullptr, 16);
  }
  return -1;
}

// The size of the .text section of OBJECT (size -A); -1 when absent.
long long TextSize(const Env& env, const std::string& dir, const std::string& object) {
  kvrun::RunResult r = Tool({env.size, "-A", object}, dir);
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    long long bytes = 0;
    if (fields >> name >> bytes && name == ".text") return bytes;
  }
  return -1;
}

// NAME.pas through the harness with kv's OPTIONS (written into a copy of the
// source as its exec options), then the counted run.
Cell KvCell(const Env& env, const std::string& name, const std::string& options) {
  Cell cell;
  cell.missing = "failed";
  const std::string variant = options.empty() ? "kv" : "kv" + options;
  const fs::path dir = fs::path(env.work) / variant;
  fs::create_directories(dir);
  const fs::path source = dir / (name + ".pas");
  {
    std::ifstream in(fs::path(env.programs) / (name + ".pas"));
    std::ofstream out(source);
    std::string first;
    std::getline(in, first);
    out << first << "\n";
    if (!options.empty()) out << "  exec: options " << options << "\n";
    out << in.rdbuf();
  }
  kvexec::CheckConfig cfg = env.check;
  cfg.workRoot = dir.string();
  kvexec::CheckReport report = kvexec::RunCheck(cfg, source.string());
  if (!report.passed) {
    for (const kvexec::Failure& f : report.failures) {
      if (!options.empty() && f.message.find("Invalid parameterswitch") != std::string::npos) {
        cell.missing = "n/a";
        return cell;
      }
      std::fprintf(stderr, "%s (%s): [%s] %s\n", name.c_str(), variant.c_str(), kvexec::FaultName(f.kind),
                   f.message.c_str());
    }
    return cell;
  }
  Count(env, report.workDir, "program.elf", cell);
  const long long main = SymbolValue(env, report.workDir, "program.o", "_main");
  const long long comment = SymbolValue(env, report.workDir, "program.o", "_comment");
  if (main >= 0 && comment >= main) cell.bytes = comment - main;
  if (cell.instructions >= 0 && cell.bytes >= 0 && cell.dataBytes >= 0) cell.missing.clear();
  return cell;
}

// NAME.c at LEVEL, linked with the start-up, checked, then counted.
Cell GccCell(const Env& env, const Program& p, const std::string& level) {
  Cell cell;
  cell.missing = "failed";
  const std::string dir = (fs::path(env.work) / ("gcc" + level)).string();
  fs::create_directories(dir);
  const std::string name = p.name;
  // gcc -O2 turns the sieve's fill loop into a memset call, which -nostdlib
  // leaves undefined: the loop stays a loop.
  const std::vector<std::string> cc = {env.gcc, "-m68000", level, "-fno-tree-loop-distribute-patterns"};
  auto with = [&](std::vector<std::string> argv, std::initializer_list<std::string> more) {
    argv.insert(argv.end(), more);
    return argv;
  };
  if (!Ok(Tool(with(cc, {"-c", env.programs + "/" + name + ".c", "-o", name + ".o"}), dir)) ||
      !Ok(Tool(with({env.gcc, "-m68000", "-O2"}, {"-c", env.crt + "/report.c", "-o", "report.o"}), dir)) ||
      !Ok(Tool(with({env.gcc, "-m68000"}, {"-c", env.crt + "/start.S", "-o", "start.o"}), dir)) ||
      !Ok(Tool(with({env.gcc, "-m68000", "-nostdlib", "-static"},
                    {"start.o", "report.o", name + ".o", "-o", name + ".elf"}),
               dir)))
    return cell;
  kvrun::RunResult check = Tool({env.check.qemu, "-cpu", "m68000", name + ".elf", "check"}, dir);
  if (!Ok(check) || check.out != std::string(p.result) + "\n") {
    std::fprintf(stderr, "%s (gcc %s): printed \"%s\", expected %s\n", name.c_str(), level.c_str(),
                 check.out.c_str(), p.result);
    return cell;
  }
  Count(env, dir, name + ".elf", cell);
  cell.bytes = TextSize(env, dir, name + ".o");
  if (cell.instructions >= 0 && cell.bytes >= 0 && cell.dataBytes >= 0) cell.missing.clear();
  return cell;
}

std::string Number(long long value, const std::string& missing) {
  return missing.empty() ? std::to_string(value) : missing;
}

std::string Ratio(long long a, long long b, bool ok) {
  if (!ok || b <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(a) / static_cast<double>(b));
  return text;
}

// One table: one count (a member of Cell) of every program.
void PrintTable(const char* title, const std::vector<std::vector<Cell>>& rows, long long Cell::*count) {
  std::printf("\n%s\n", title);
  std::printf("%-8s %10s %10s %10s %10s %11s %11s\n", "program", "kv", "kv -0", "gcc -O0", "gcc -O2", "kv/gcc-O0",
              "kv/gcc-O2");
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<Cell>& r = rows[i];
    auto value = [&](const Cell& c) { return c.*count; };
    std::printf("%-8s", kPrograms[i].name);
    for (const Cell& c : r) std::printf(" %10s", Number(value(c), c.missing).c_str());
    std::printf(" %11s %11s\n", Ratio(value(r[0]), value(r[2]), r[0].missing.empty() && r[2].missing.empty()).c_str(),
                Ratio(value(r[0]), value(r[3]), r[0].missing.empty() && r[3].missing.empty()).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Env env;
  env.check.kv = KV_BENCH_KV;
  env.check.home = KV_BENCH_HOME;
  env.check.runtimeDir = KV_BENCH_RUNTIME;
  env.check.startup = KV_BENCH_STARTUP;
  env.programs = KV_BENCH_SOURCES;
  env.crt = KV_BENCH_CRT;
  env.plugin = KV_BENCH_PLUGIN;
  env.work = KV_BENCH_WORK;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--work" && i + 1 < argc) {
      env.work = argv[++i];
    } else {
      std::fprintf(stderr, "usage: kv_gcc_bench [--work DIR]\n");
      return 2;
    }
  }
  fs::create_directories(env.work);
  std::vector<std::vector<Cell>> rows;
  bool ok = true;
  for (const Program& p : kPrograms) {
    rows.push_back({KvCell(env, p.name, ""), KvCell(env, p.name, "-0"), GccCell(env, p, "-O0"),
                    GccCell(env, p, "-O2")});
    for (const Cell& c : rows.back()) ok = ok && c.missing != "failed";
  }
  PrintTable("Executed 68000 instructions (start-up and run, qemu-m68k -cpu m68000)", rows, &Cell::instructions);
  PrintTable("Code bytes (kv: program.o text before _comment; C: NAME.o .text)", rows, &Cell::bytes);
  PrintTable("Data bytes read and written (start-up and run; 2 a bus cycle)", rows, &Cell::dataBytes);
  for (const std::vector<Cell>& r : rows)
    if (r[1].missing == "n/a") {
      std::printf("\nkv -0: this kv rejects the option 0 (no optimizer yet); its code is what -0 will keep.\n");
      break;
    }
  return ok ? 0 : 1;
}
