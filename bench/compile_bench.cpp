// Whole compilations in-process: generated programs compiled again and
// again in a scratch directory.  Reports statements per second (source
// lines as "items").
//
//   CompileProgram   many declarations and routines together
//   Declarations     N lines «vK, wK : integer;» of globals: the cost of
//                    laying out storage offsets, which must grow linearly
//                    with N
//   LocalDeclarations  the same as the locals of one routine (at most 8000
//                    lines: a frame is addressed by 16-bit offsets)
//   Routines         N routines, each header looked up among those before
//                    it, and a forward routine's second header: the cost
//                    of finding a routine by name
//   Assignments      2N assignments of expressions over globals, a
//                    two-dimensional array and a record: the cost of the
//                    expression compiler, which must grow linearly with N
//   RealAssignments  2N assignments of real expressions over real globals,
//                    a real array, integers converted and folded literals:
//                    the cost of the real branch and the literal
//                    conversion, which must grow linearly with N
//   Calls            2N calls of 50 routines with value and var arguments,
//                    nested calls in arguments and in expressions: the
//                    cost of finding a routine and passing its arguments
//   StringLiterals   N assignments of distinct string literals and N
//                    concatenations with literals used before: the cost
//                    of finding a literal's variable among those before it
//
// Each compilation has a copy of the shipped compiler directory of its own
// (kv never writes into the shipped one).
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

std::string Variables(int lines) {
  std::string vars;
  for (int i = 0; i < lines; ++i)
    vars += "  v" + std::to_string(i) + ", w" + std::to_string(i) + " : integer;\n";
  return vars;
}

std::string ManyDeclarations(int lines) {
  return "program 'bench';\nvar\n" + Variables(lines) + "begin\nend.\n";
}

std::string ManyLocals(int lines) {
  return "program 'bench';\nprocedure p;\nvar\n" + Variables(lines) +
         "begin\nend;\nbegin\nend.\n";
}

std::string ManyRoutines(int routines) {
  std::string s = "program 'bench';\nprocedure last(x : integer); forward;\n";
  for (int i = 0; i < routines; ++i)
    s += "procedure p" + std::to_string(i) + "(a, b : integer; var c : longint);\nbegin\nend;\n";
  s += "procedure last(x : integer);\nbegin\nend;\nbegin\nend.\n";
  return s;
}

std::string ManyAssignments(int statements) {
  std::string s =
      "program 'bench';\nvar\n  a, b, c : integer;\n  l : longint;\n"
      "  t : array[1..10, 0..9] of integer;\n  r : record\n    f : integer;\n    g : longint;\n  end;\n"
      "begin\n";
  for (int i = 0; i < statements; ++i)
    s += "  a := (b + c * 3) div (a + 1) - t[b mod 10 + 1, c and 7] shl 2;\n"
         "  l := l * a + r.g - (r.f xor b) + $" + std::to_string(1000 + i % 9000) + ";\n";
  return s + "end.\n";
}

std::string ManyRealAssignments(int statements) {
  std::string s =
      "program 'bench';\nvar\n  x, y, z : real;\n  i : integer;\n  v : array[1..10] of real;\nbegin\n";
  for (int k = 0; k < statements; ++k)
    s += "  x := (y + z * 2.5) / (x - 1.25e-3) - v[i mod 10 + 1] * i;\n"
         "  z := -y * 1.5 * 2.0 + " + std::to_string(k % 1000) + ".375 - trunc(x) / round(y);\n";
  return s + "end.\n";
}

std::string ManyCalls(int statements) {
  std::string s = "program 'bench';\nvar\n  a, b : integer;\n  l : longint;\n";
  for (int i = 0; i < 50; ++i)
    s += "function f" + std::to_string(i) + "(x : integer; var y : longint; z : integer) : integer;\n"
         "begin\n  f" + std::to_string(i) + " := x + z;\nend;\n";
  s += "begin\n";
  for (int i = 0; i < statements; ++i) {
    const std::string f = "f" + std::to_string(i % 50), g = "f" + std::to_string((i * 7) % 50);
    s += "  a := " + f + "(a + 1, l, " + g + "(b, l, 2)) * 3 + b;\n";
    s += "  " + g + "(a, l, (a + b) * 2);\n";
  }
  return s + "end.\n";
}

std::string ManyLiterals(int statements) {
  std::string s = "program 'bench';\nvar\n  s, t : string;\nbegin\n";
  for (int i = 0; i < statements; ++i) {
    s += "  s := 'text " + std::to_string(i) + "';\n";
    s += "  t := s + 'text " + std::to_string(i / 2) + "' + t;\n";
  }
  return s + "end.\n";
}

// Compiles source as bench.pas in a scratch directory once per iteration.
void Compile(benchmark::State& state, const std::string& source) {
  char dir[] = "/tmp/kvbench-XXXXXX";
  std::filesystem::path work = mkdtemp(dir);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(work);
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

void CompileProgram(benchmark::State& state) {
  Compile(state, Program(int(state.range(0)), int(state.range(0))));
}
BENCHMARK(CompileProgram)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void Declarations(benchmark::State& state) { Compile(state, ManyDeclarations(int(state.range(0)))); }
BENCHMARK(Declarations)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void LocalDeclarations(benchmark::State& state) { Compile(state, ManyLocals(int(state.range(0)))); }
BENCHMARK(LocalDeclarations)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void Routines(benchmark::State& state) { Compile(state, ManyRoutines(int(state.range(0)))); }
BENCHMARK(Routines)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void Assignments(benchmark::State& state) { Compile(state, ManyAssignments(int(state.range(0)))); }
BENCHMARK(Assignments)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void RealAssignments(benchmark::State& state) { Compile(state, ManyRealAssignments(int(state.range(0)))); }
BENCHMARK(RealAssignments)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void Calls(benchmark::State& state) { Compile(state, ManyCalls(int(state.range(0)))); }
BENCHMARK(Calls)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void StringLiterals(benchmark::State& state) { Compile(state, ManyLiterals(int(state.range(0)))); }
BENCHMARK(StringLiterals)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
