// kv_runtime_check: tests ffp68343 and deridu's long arithmetic in the
// emulator against host models.
//
//   kv_runtime_check --runtime DIR --driver arith_driver.s --work DIR
//
// The operands are a table (the worked values of the number format, signs,
// zero and words read as zero, the extremes, results that overflow or
// underflow, exact halves) combined pair by pair, plus a few thousand
// pseudo-random pairs from a fixed seed; the conversions between longs
// and reals on their own table and random values.  arith_driver.s runs each
// operation inside a try (so division by zero is seen as the exception it
// raises) and reports the result, the exception code, the condition codes
// and whether the registers were kept.  ffpcmp is called with X clear and
// with X set for every pair: its condition codes are those of a cmp.l,
// which leaves X alone.  The reals are compared with the
// model of lib/ffp.h, the integers with C++ arithmetic on 32 bits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lib/check.h"
#include "lib/ffp.h"
#include "process.h"
#include "toolchain.h"

namespace {

namespace fs = std::filesystem;
using kvrun::RunResult;

enum Op : uint32_t {
  kMod = 1, kDiv = 2, kDivu = 3, kModu = 4, kMul = 5, kMulu = 6,
  kFAdd = 10, kFSub = 11, kFMul = 12, kFDiv = 13, kFCmp = 14,
  kFFromInteger = 15, kFTrunc = 16, kFRound = 17,
};

const char* OpName(uint32_t op) {
  switch (op) {
    case kMod: return "pascal_mod";
    case kDiv: return "pascal_div";
    case kDivu: return "pascal_divu";
    case kModu: return "pascal_modu";
    case kMul: return "pascal_mul";
    case kMulu: return "pascal_mulu";
    case kFAdd: return "ffpadd";
    case kFSub: return "ffpsub";
    case kFMul: return "ffpmul2";
    case kFDiv: return "ffpdiv";
    case kFCmp: return "ffpcmp";
    case kFFromInteger: return "ffpifp";
    case kFTrunc: return "ffptrunc";
    case kFRound: return "ffpround";
  }
  return "?";
}

struct Case {
  uint32_t op, a, b;
  bool x = false;  // the X flag the routine is called with
};

struct Want {
  uint32_t result = 0;
  uint32_t exception = 0;
  int flags = -1;  // -1: not checked
};

constexpr uint32_t kFlagC = 1, kFlagZ = 4, kFlagN = 8, kFlagX = 16;
constexpr int kMaxRecords = 8000;  // arith_driver.s holds 8192

Want Model(const Case& c) {
  Want w;
  const int32_t a = static_cast<int32_t>(c.a), b = static_cast<int32_t>(c.b);
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  switch (c.op) {
    case kMod:
    case kDiv:
      if (b == 0) { w.exception = 1; break; }
      if (a == kMin && b == -1) w.result = c.op == kDiv ? c.a : 0;
      else w.result = static_cast<uint32_t>(c.op == kDiv ? a / b : a % b);
      break;
    case kDivu:
    case kModu:
      if (c.b == 0) { w.exception = 1; break; }
      w.result = c.op == kDivu ? c.a / c.b : c.a % c.b;
      break;
    case kMul:
    case kMulu:
      w.result = c.a * c.b;
      break;
    case kFAdd: w.result = kvexec::FfpAdd(c.a, c.b); break;
    case kFSub: w.result = kvexec::FfpSub(c.a, c.b); break;
    case kFMul: w.result = kvexec::FfpMul(c.a, c.b); break;
    case kFDiv: {
      auto q = kvexec::FfpDiv(c.a, c.b);
      if (q) w.result = *q;
      else w.exception = 2;
      break;
    }
    case kFCmp: {
      int r = kvexec::FfpCompare(c.a, c.b);
      w.result = c.a;  // d7 is kept
      w.flags = (r < 0 ? kFlagN | kFlagC : r == 0 ? kFlagZ : 0) | (c.x ? kFlagX : 0);
      break;
    }
    case kFFromInteger:
      w.result = kvexec::FfpFromValue(static_cast<long double>(a));
      break;
    case kFTrunc:
    case kFRound: {
      const long double v = kvexec::FfpValue(c.a);
      const long double n = std::clamp(c.op == kFTrunc ? std::trunc(v) : std::round(v),
                                       -2147483648.0L, 2147483647.0L);
      w.result = static_cast<uint32_t>(static_cast<int32_t>(n));
      break;
    }
  }
  return w;
}

std::vector<Case> BuildCases() {
  std::vector<Case> cases;
  // Reals: worked values, signs, zero and words read as zero, extremes,
  // neighbours of 1 (odd and even mantissas) and the halves between them.
  const uint32_t reals[] = {
      0x80000041, 0x800000c1, 0xc0000042, 0xa0000044, 0x80000040, 0x8000003f, 0xcccccc3d,
      0x00000000, 0xc0000040, 0xc00000c0, 0xa0000042, 0xc8000047, 0xec1e4a01, 0xffffff7f,
      0xffffffff, 0x80000000, 0x80000080, 0x8dabc680, 0x00000041, 0x00000080, 0x7fffff41,
      0x80000141, 0x800001c1, 0xffffff41, 0x80000029, 0xc000002a, 0x80000017, 0xaaaaab7e,
  };
  for (uint32_t op : {kFAdd, kFSub, kFMul, kFDiv, kFCmp})
    for (uint32_t a : reals)
      for (uint32_t b : reals) {
        cases.push_back({op, a, b});
        if (op == kFCmp) cases.push_back({op, a, b, true});
      }

  const uint32_t ints[] = {0, 1, 0xffffffff, 2, 0xfffffffe, 7, 0xfffffff9, 3, 0xfffffffd,
                           32767, 0xffff8000, 65535, 65536, 0x7fffffff, 0x80000000,
                           100000, static_cast<uint32_t>(-100000), 12345678, 0x10001};
  for (uint32_t op : {kMod, kDiv, kDivu, kModu, kMul, kMulu})
    for (uint32_t a : ints)
      for (uint32_t b : ints) cases.push_back({op, a, b});

  // The conversions: the values above, integers around 2^24 whose low bits
  // round (to even at an exact half), and reals around halves, around
  // 2^31 and beyond the range of a long.
  for (uint32_t a : ints) cases.push_back({kFFromInteger, a, 0x80000041});
  for (int64_t base : {16777216LL, 33554432LL, -16777216LL, 0x40000000LL, -0x40000000LL})
    for (int64_t d = -5; d <= 5; ++d)
      cases.push_back({kFFromInteger, static_cast<uint32_t>(base + d * (base > 0 ? 1 : -1)), 0});
  const uint32_t toInteger[] = {
      0xa0000042, 0xa00000c2, 0xe0000042, 0xe00000c2, 0x80000040, 0x800000c0, 0xffffff40,
      0xffffffc0, 0xc0000041, 0xc00000c1, 0x80000060, 0x800000e0, 0xffffff60, 0xffffffe0,
      0xffffff5f, 0xffffffdf, 0x80000061, 0x800000e1, 0x8000003f, 0xc000003f, 0xa0000043,
      0xb0000043, 0x90000044, 0x00000042, 0x00000080,
  };
  for (uint32_t op : {kFTrunc, kFRound}) {
    for (uint32_t a : reals) cases.push_back({op, a, 0});
    for (uint32_t a : toInteger) cases.push_back({op, a, 0xc0000042});
  }

  std::mt19937 rng(20240611);
  auto bits = [&](int n) { return static_cast<uint32_t>(rng() & ((n == 32) ? 0xffffffffu : ((1u << n) - 1))); };
  auto randomReal = [&](int exponent) {
    uint32_t mant = 0x800000 | bits(23);
    return (mant << 8) | (bits(1) << 7) | static_cast<uint32_t>(exponent & 0x7f);
  };
  for (int i = 0; i < 3000; ++i) {
    int ea = (i % 2) ? static_cast<int>(bits(7)) : 34 + static_cast<int>(bits(6));
    uint32_t a = randomReal(ea);
    uint32_t b;
    switch (i % 5) {
      case 0: b = randomReal(static_cast<int>(bits(7))); break;
      case 1: b = randomReal(std::clamp(ea + static_cast<int>(bits(2)) - 1, 0, 127)); break;
      case 2: b = ((a & ~0xffu) ^ (bits(8) << 8)) | (bits(1) << 7) | (a & 0x7f); break;  // near a
      case 3: b = a ^ 0x80; break;  // the negated value
      default: b = randomReal(std::clamp(ea + static_cast<int>(bits(5)) - 16, 0, 127)); break;
    }
    for (uint32_t op : {kFAdd, kFSub, kFMul, kFDiv, kFCmp}) cases.push_back({op, a, b});
    cases.push_back({kFCmp, a, b, true});
    // Exponents 64 to 97 hold the values of a long and a little beyond.
    const uint32_t near = randomReal(64 + static_cast<int>(bits(5)) + static_cast<int>(bits(1)));
    cases.push_back({kFTrunc, near, b});
    cases.push_back({kFRound, near, b});
    cases.push_back({kFFromInteger, bits(32) >> bits(5), b});
  }
  for (int i = 0; i < 1500; ++i) {
    uint32_t a = bits(32), b = bits(32);
    if (i % 3 == 0) b >>= bits(5);  // small divisors too
    if (i % 7 == 0) b = 0;
    for (uint32_t op : {kMod, kDiv, kDivu, kModu, kMul}) cases.push_back({op, a, b});
  }
  return cases;
}

void PutLong(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

uint32_t GetLong(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// The flags as five binary digits, X first.
std::string Bits(uint32_t flags) {
  std::string s;
  for (int bit = 4; bit >= 0; --bit) s += (flags >> bit) & 1 ? '1' : '0';
  return s;
}

std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "$%08x", v);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  kvexec::CheckConfig cfg;
  std::string driver, work;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--runtime") cfg.runtimeDir = argv[i + 1];
    else if (a == "--driver") driver = argv[i + 1];
    else if (a == "--work") work = argv[i + 1];
  }
  if (cfg.runtimeDir.empty() || driver.empty() || work.empty()) {
    std::fprintf(stderr, "usage: kv_runtime_check --runtime DIR --driver FILE --work DIR\n");
    return 2;
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  const fs::path w(work);
  struct Unit { fs::path src; const char* obj; } units[] = {
      {fs::path(cfg.runtimeDir) / "deridu.s", "deridu.o"},
      {fs::path(cfg.runtimeDir) / "ffp68343.s", "ffp68343.o"},
      {driver, "driver.o"},
  };
  for (const Unit& u : units) {
    std::string msg = kvrun::Assemble(cfg.as, u.src.string(), (w / u.obj).string());
    if (!msg.empty()) {
      std::printf("FAIL: %s does not assemble cleanly:\n%s", u.src.c_str(), msg.c_str());
      return 1;
    }
  }
  kvrun::RunOptions opt;
  opt.cwd = work;
  RunResult link =
      kvrun::Run(kvrun::LinkCommand(cfg.ld, "_start", {"driver.o", "deridu.o", "ffp68343.o"}, "driver.elf"),
                 opt);
  if (link.exitCode != 0 || !link.err.empty()) {
    std::printf("FAIL: link (%s):\n%s", kvrun::Describe(link).c_str(), link.err.c_str());
    return 1;
  }

  const std::vector<Case> cases = BuildCases();
  int failures = 0;
  std::vector<int> perOp(kFRound + 1, 0);
  for (size_t first = 0; first < cases.size(); first += kMaxRecords) {
    const size_t n = std::min<size_t>(kMaxRecords, cases.size() - first);
    std::string input;
    for (size_t k = 0; k < n; ++k) {
      const Case& c = cases[first + k];
      PutLong(input, c.op | (c.x ? 0x100 : 0));
      PutLong(input, c.a);
      PutLong(input, c.b);
    }
    opt.input = input;
    opt.timeout = std::chrono::seconds(120);
    RunResult r = kvrun::Run({cfg.qemu, "-cpu", "m68000", "driver.elf"}, opt);
    if (r.exitCode != 0 || r.out.size() != 16 * n) {
      std::printf("FAIL: the driver run failed (%s, %zu bytes of %zu):\n%s",
                  kvrun::Describe(r).c_str(), r.out.size(), 16 * n, r.err.c_str());
      return 1;
    }
    for (size_t k = 0; k < n; ++k) {
      const Case& c = cases[first + k];
      const Want want = Model(c);
      const uint32_t result = GetLong(r.out, 16 * k), exception = GetLong(r.out, 16 * k + 4),
                     flags = GetLong(r.out, 16 * k + 8), kept = GetLong(r.out, 16 * k + 12);
      ++perOp[c.op];
      std::string problem;
      if (exception != want.exception)
        problem = "exception " + std::to_string(exception) + ", expected " +
                  std::to_string(want.exception);
      else if (!want.exception && result != want.result)
        problem = "result " + Hex(result) + ", expected " + Hex(want.result);
      else if (!want.exception && want.flags >= 0 && static_cast<int>(flags & 0x1f) != want.flags)
        problem = "flags XNZVC " + Bits(flags & 0x1f) + ", expected " +
                  Bits(static_cast<uint32_t>(want.flags));  // checked >= 0 above
      else if (!want.exception && kept != 0)
        problem = std::string("changed ") + (kept & 1 ? "registers " : "") +
                  (kept & 2 ? "a6 " : "") + (kept & 4 ? "d6" : "");
      if (problem.empty()) continue;
      if (++failures <= 40)
        std::printf("  %s(%s, %s)%s: %s\n", OpName(c.op), Hex(c.a).c_str(), Hex(c.b).c_str(),
                    c.x ? " with X set" : "", problem.c_str());
    }
  }
  for (uint32_t op = 0; op < perOp.size(); ++op)
    if (perOp[op]) std::printf("  %-12s %d cases\n", OpName(op), perOp[op]);
  if (failures) {
    std::printf("FAIL: %d of %zu cases differ from the model\n", failures, cases.size());
    return 1;
  }
  std::printf("PASS: %zu cases agree with the model\n", cases.size());
  return 0;
}
