// Whole compilations in-process: a generated program with many declarations
// and routines, compiled again and again in a scratch directory, with a copy
// of the shipped compiler directory of its own (kv never writes into the
// shipped one).  Reports statements per second (source lines as "items").
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "driver/compiler.h"

namespace {

std::string Program(int routines, int variables) {
  std::string s = "program 'bench';\nconst\n  limit = 100;\nvar\n";
  for (int i = 0; i < variables; ++i)
    s += "  v" + std::to_string(i) + ", w" + std::to_string(i) + " : integer;\n";
  s += "  table : array[1..limit, 0..9] of longint;\n  name : string[40];\n";
  for (int i = 0; i < routines; ++i) {
    s += "procedure p" + std::to_string(i) + "(a, b : integer; var c : longint);\n";
    s += "var\n  local : integer;\n  text : string;\nbegin\n  begin\n  end;\nend;\n";
  }
  s += "begin\nend.\n";
  return s;
}

void CompileProgram(benchmark::State& state) {
  char dir[] = "/tmp/kvbench-XXXXXX";
  std::filesystem::path work = mkdtemp(dir);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(work);
  std::string source = Program(int(state.range(0)), int(state.range(0)));
  std::ofstream("bench.pas") << source;
  std::filesystem::copy(KV_HOME_DIR, work / "home", std::filesystem::copy_options::recursive);
  int64_t lines = std::count(source.begin(), source.end(), '\n');
  for (auto _ : state) {
    platform::Console console;
    platform::Environment env;
    env.Set("KESTROVA", (work / "home").string());
    env.Set("FARGO", work.string());
    kv::Compiler c(console, env);
    if (kv::RunKv(c, {"bench.pas"}) != 0) state.SkipWithError("compilation failed");
  }
  state.SetItemsProcessed(state.iterations() * lines);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(work);
}
BENCHMARK(CompileProgram)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
