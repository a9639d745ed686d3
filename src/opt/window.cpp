// The optimizer's window: see window.h.
#include "opt/window.h"

#include "opt/held.h"
#include "opt/opt_context.h"
#include "decl/declare.h"
#include "output/output.h"
#include "text/text.h"

namespace kv {
namespace {

using opt::Live;

// The registers the pool holds now, a bit each.
uint16_t HeldNow(const OptContext& c) { return c.labels.registers.HeldMask(); }

// The values of "0+name-_comment" with numbers added ("-2", "+4"): a
// global's offset from the data base lies between 0 and its offset in
// declaration order (InOrderDataOffset).
std::optional<opt::Range> GlobalOffsetRange(const OptContext& c, std::string_view expr) {
  constexpr std::string_view kBase = "-_comment";
  if (expr.starts_with("0+")) expr.remove_prefix(2);
  size_t end = 0;
  while (end < expr.size() && IsNameCharacter(expr[end])) ++end;
  if (end == 0 || expr.substr(end, kBase.size()) != kBase) return std::nullopt;
  const std::string name(expr.substr(0, end));
  std::string_view rest = expr.substr(end + kBase.size());
  int64_t added = 0;
  while (!rest.empty()) {
    if (rest[0] != '+' && rest[0] != '-') return std::nullopt;
    size_t digits = 1;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 1 || digits > 7) return std::nullopt;
    const int64_t n = std::stoll(std::string(rest.substr(1, digits - 1)));
    added += rest[0] == '+' ? n : -n;
    rest.remove_prefix(digits);
  }
  std::optional<int64_t> offset = InOrderDataOffset(c, name);
  if (!offset) return std::nullopt;
  return opt::Range{added, *offset + added};
}

void Flush(OptContext& c, Live atEnd) {
  if (c.opt.window.empty()) return;
  const uint16_t held = HeldNow(c);
  std::vector<opt::HeldLine> lines;
  lines.swap(c.opt.window);
  opt::Symbols symbols;
  symbols.range = [&c](std::string_view expr) { return GlobalOffsetRange(c, expr); };
  symbols.newLabel = [&c] { return NewLabel(c, "divide"); };
  WriteHeldCode(c, opt::RewriteHeld(lines, atEnd, held, symbols));
  // The window keeps its storage for the next statement's lines.
  lines.clear();
  if (c.opt.window.empty()) c.opt.window.swap(lines);
}

bool Holding(const OptContext& c) {
  return c.out.optimize && c.opt.statements > 0 && c.opt.passing == 0 && !c.out.compilingUnit;
}

}  // namespace

bool TakeCode(OptContext& c, std::string_view text) {
  if (!Holding(c)) {
    Flush(c, opt::kEverything);
    return false;
  }
  const uint16_t held = HeldNow(c);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    opt::Line read = opt::ParseLine(line);
    const opt::LineRole role = opt::RoleOf(read);
    if (role == opt::LineRole::kHeld) {
      read.held = held;
      c.opt.window.push_back(std::move(read));
    } else {
      Flush(c, role == opt::LineRole::kLabel ? opt::LiveAtLabel(read.text, held) : opt::kEverything);
      WriteHeldCode(c, line);
    }
    start = end + 2;
  }
  return true;
}

void FlushCode(OptContext& c) { Flush(c, opt::kEverything); }

void HoldStatement(OptContext& c) { ++c.opt.statements; }

void EndStatement(OptContext& c) {
  if (c.opt.statements > 0) --c.opt.statements;
  Flush(c, opt::kFixedRegisters | opt::HeldRegisters(HeldNow(c)));
}

void BeginPassing(OptContext& c) {
  Flush(c, opt::kEverything);
  ++c.opt.passing;
}

void EndPassing(OptContext& c) {
  if (c.opt.passing > 0) --c.opt.passing;
}

}  // namespace kv
