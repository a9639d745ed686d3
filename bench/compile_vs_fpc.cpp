// Compile speed against Free Pascal: generates programs of 10^3 to 10^6
// lines of ordinary code (globals, routines with parameters and locals,
// arithmetic on every type, nested if/while/for/case, calls, string and
// real expressions), writes each in kv's dialect and in standard Pascal
// from the same model, and compiles both in the same run: kv, and
// `fpc -s -O- -Mtp` (compile only: -s writes the assembler script without
// running it).  Prints per size the lines per second of both, their ratio
// and the peak memory of each compiler process (ru_maxrss from wait4).
//
//   kv_compile_vs_fpc [LINES...]     default 1000 10000 100000 1000000
//
// Two more series time kv alone on programs whose statements follow long
// runs of comment lines, or hold them, which must read in linear time too.
// The programs are generated in a child process, so that the peak of a
// compiler does not count this process's memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Dialect { kKv, kStandard };

long Lines(const std::string& s) { return long(std::count(s.begin(), s.end(), '\n')); }

// The program model: one writer emits both dialects, which differ only in
// the program header.
class Generator {
 public:
  explicit Generator(Dialect d) : d_(d) {}

  // A program of about `lines` lines.
  std::string Program(long lines) {
    out_.clear();
    Routine(0);
    const long perRoutine = Lines(out_);
    out_.clear();
    Header();
    const long routines = std::max(1L, (lines - Lines(out_) - 25) / perRoutine);
    for (long k = 0; k < routines; ++k) Routine(k);
    Main(routines);
    return out_;
  }

  // A program of `lines` lines of comments in groups in front of short
  // statements.
  // inside: the comment lines stand inside the statements, between their
  // operator and its second operand.
  std::string Comments(long lines, bool inside) {
    out_.clear();
    Header();
    L("begin");
    if (inside) L("  gi := gi +");
    for (long i = 0; i < lines; ++i) {
      L("{ c }");
      if (i % 100000 == 99999) L(inside ? "    1;\n  gi := gi +" : "  gi := gi + 1;");
    }
    if (inside) L("    1;");
    L("end.");
    return out_;
  }

 private:
  void L(const std::string& s) {
    out_ += s;
    out_ += '\n';
  }

  void Header() {
    L(d_ == Dialect::kKv ? "program 'bench';" : "program bench;");
    L("const");
    L("  limit = 20;");
    L("  scale = 2.5;");
    L("type");
    L("  point = record");
    L("    x, y : integer;");
    L("    weight : real;");
    L("  end;");
    L("var");
    L("  gb : byte;");
    L("  gi, gj : integer;");
    L("  gw : word;");
    L("  gl : longint;");
    L("  gr : real;");
    L("  gc : char;");
    L("  gs : string[40];");
    L("  gt : array[1..limit] of integer;");
    L("  gp : point;");
  }

  // A function and a procedure that calls it and the function before it.
  void Routine(long k) {
    const std::string n = std::to_string(k);
    const std::string f = "f" + n, p = "p" + n;
    L("function " + f + "(a, b : integer; l : longint) : longint;");
    L("var");
    L("  i : integer;");
    L("  t : longint;");
    L("begin");
    L("  t := l * 3 + a div 7 - (b mod 11) + " + n + ";");
    L("  for i := 1 to limit do");
    L("    t := t + gt[i] * (a - i) shl 1;");
    L("  if t > 100000 then");
    L("    t := t div 2");
    L("  else if t < -100000 then");
    L("    t := -t;");
    L("  " + f + " := t + (a and b) xor (a or " + std::to_string(k % 255) + ");");
    L("end;");
    L("");
    L("procedure " + p + "(a : integer; b : longint; var r : real; s : string);");
    L("var");
    L("  i, j : integer;");
    L("  l : longint;");
    L("  x, y : real;");
    L("  w : word;");
    L("  c : char;");
    L("  bb : byte;");
    L("  t : string[40];");
    L("begin");
    L("  i := a * 2 + gi - (a div 3);");
    L("  j := (i + 7) mod 13 - gj * 2;");
    L("  l := b * 3 + a div 7 - (b mod 11) + " + f + "(i, j, b);");
    const std::string prev = k > 0 ? "f" + std::to_string(k - 1) : f;
    L("  l := l + " + prev + "(j, i + 1, l div 2) - gl;");
    L("  w := gw + word(i) * 3 + " + std::to_string(k % 1000) + ";");
    L("  bb := gb + byte(j) and 15;");
    L("  x := r * 1.5 + a / 3.0 - trunc(r) + scale;");
    L("  y := (x - 0.25) * (gr + 1.0e-3) / (x * x + 1.0) + " + std::to_string(k % 97) + ".5;");
    L("  c := gc;");
    L("  t := s + 'abc' + gs;");
    L("  t := 'p" + std::to_string(k % 50) + ":' + t;");  // a literal used before
    L("  if (a > 10) and (l < 1000) then");
    L("  begin");
    L("    if l < 0 then");
    L("      l := -l");
    L("    else");
    L("      l := l + 1;");
    L("    w := w + 1;");
    L("  end");
    L("  else");
    L("    j := 2;");
    L("  while i < 10 do");
    L("  begin");
    L("    i := i + 1;");
    L("    if i mod 3 = 0 then");
    L("      x := x + i * 0.5;");
    L("    gt[i mod limit + 1] := gt[i mod limit + 1] + j;");
    L("  end;");
    L("  for j := 1 to 5 do");
    L("    case j of");
    L("      1: l := l + 1;");
    L("      2, 3: x := x * 2.0;");
    L("      4: begin");
    L("           w := w + 1;");
    L("           bb := bb xor 1;");
    L("         end;");
    L("    else");
    L("      l := l - j;");
    L("    end;");
    L("  case c of");
    L("    'a'..'z': gc := c;");
    L("    'A': gc := 'b';");
    L("  end;");
    L("  gp.x := i + gp.y;");
    L("  gp.weight := gp.weight + y * scale;");
    L("  r := x + y + l;");
    L("  gl := l;");
    L("  gw := w;");
    L("  gb := bb;");
    L("  gs := t;");
    L("end;");
    L("");
  }

  void Main(long routines) {
    L("begin");
    L("  gi := 1;");
    L("  gr := 0.5;");
    L("  gs := 'start';");
    for (long k = std::max(0L, routines - 20); k < routines; ++k)
      L("  p" + std::to_string(k) + "(gi + " + std::to_string(k % 7) + ", gl, gr, gs + 'x');");
    L("end.");
  }

  Dialect d_;
  std::string out_;
};

struct Run {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
};

// Runs argv in dir with its output thrown away; the time and the peak
// resident size of that one child.
Run Execute(const fs::path& dir, const std::vector<std::string>& argv, const std::string& log) {
  std::fflush(stdout);  // the child must not write out our buffer again
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  Run r;
  int status = 0;
  rusage use{};
  if (pid < 0 || wait4(pid, &status, 0, &use) != pid) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakKb = use.ru_maxrss;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// kv on bench.pas in dir, with a copy of the shipped compiler directory.
Run CompileKv(const fs::path& dir) {
  setenv("KESTROVA", (dir / "home").c_str(), 1);
  setenv("FARGO", dir.c_str(), 1);
  return Execute(dir, {KV_BENCH_KV, "bench.pas"}, (dir / "kv.log").string());
}

Run CompileFpc(const fs::path& dir) {
  return Execute(dir, {"fpc", "-s", "-O-", "-Mtp", "bench.pas"}, (dir / "fpc.log").string());
}

fs::path Prepare(const fs::path& root, const std::string& name, const std::string& source, bool home) {
  const fs::path dir = root / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (home) fs::copy(KV_BENCH_HOME, dir / "home", fs::copy_options::recursive);
  Write(dir / "bench.pas", source);
  return dir;
}

// The lines of a file, counted in chunks.
long FileLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> chunk(1 << 16);
  long lines = 0;
  while (in.read(chunk.data(), std::streamsize(chunk.size())) || in.gcount() > 0) {
    lines += long(std::count(chunk.begin(), chunk.begin() + in.gcount(), '\n'));
    if (!in) break;
  }
  return lines;
}

// Writes a generated program into its directory from a child process: a
// compiler forked from a process holding the text (or the heap it leaves
// behind) would count those pages in its own peak, as ru_maxrss takes the
// largest resident size of the process, its image before the exec too.
template <class Make>
fs::path PrepareInChild(const fs::path& root, const std::string& name, bool home, Make make, long& lines) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    Prepare(root, name, make(), home);
    _exit(0);
  }
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  const fs::path dir = root / name;
  lines = FileLines(dir / "bench.pas");
  return dir;
}

fs::path PrepareProgram(const fs::path& root, const char* prefix, long n, Dialect d, long& lines) {
  return PrepareInChild(root, prefix + std::to_string(n), d == Dialect::kKv,
                        [&] { return Generator(d).Program(n); }, lines);
}

std::string Mb(long kb) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f MB", double(kb) / 1024.0);
  return b;
}

void Failed(const char* who, const fs::path& dir, const char* log) {
  std::printf("  %s failed: see %s\n", who, (dir / log).c_str());
}

bool VersusFpc(const fs::path& root, const std::vector<long>& sizes) {
  std::printf("%9s %12s %12s %7s %10s %10s %10s\n", "lines", "kv lines/s", "fpc lines/s", "ratio",
              "kv us/line", "kv peak", "fpc peak");
  bool ok = true;
  for (long n : sizes) {
    long kvLines = 0, fpcLines = 0;
    const fs::path kvDir = PrepareProgram(root, "kv-", n, Dialect::kKv, kvLines);
    const fs::path fpcDir = PrepareProgram(root, "fpc-", n, Dialect::kStandard, fpcLines);
    const Run kv = CompileKv(kvDir);
    const Run fpc = CompileFpc(fpcDir);
    const double kvRate = double(kvLines) / kv.seconds;
    const double fpcRate = double(fpcLines) / fpc.seconds;
    std::printf("%9ld %12.0f %12.0f %7.2f %10.2f %10s %10s\n", kvLines, kvRate, fpcRate,
                kvRate / fpcRate, 1e6 / kvRate, Mb(kv.peakKb).c_str(), Mb(fpc.peakKb).c_str());
    std::fflush(stdout);
    if (!kv.ok) Failed("kv", kvDir, "kv.log");
    if (!fpc.ok) Failed("fpc", fpcDir, "fpc.log");
    ok = ok && kv.ok && fpc.ok;
  }
  return ok;
}

bool CommentSeries(const fs::path& root, const std::vector<long>& sizes, bool inside) {
  std::printf("\ncomment lines %s statements, kv alone\n%9s %12s %10s\n",
              inside ? "inside" : "in front of", "lines", "kv lines/s", "kv peak");
  bool ok = true;
  for (long n : sizes) {
    long lines = 0;
    const fs::path dir =
        PrepareInChild(root, (inside ? "inside-" : "comments-") + std::to_string(n), true,
                       [&] { return Generator(Dialect::kKv).Comments(n, inside); }, lines);
    const Run kv = CompileKv(dir);
    std::printf("%9ld %12.0f %10s\n", lines, double(lines) / kv.seconds, Mb(kv.peakKb).c_str());
    std::fflush(stdout);
    if (!kv.ok) Failed("kv", dir, "kv.log");
    ok = ok && kv.ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000};
  const fs::path root = KV_BENCH_WORK;
  fs::create_directories(root);
  const bool versus = VersusFpc(root, sizes);
  const bool comments = CommentSeries(root, sizes, false);
  const bool inside = CommentSeries(root, sizes, true);
  return versus && comments && inside ? 0 : 1;
}
