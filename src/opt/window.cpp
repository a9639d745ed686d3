// The optimizer's window: see window.h.
#include "opt/window.h"

#include "opt/held.h"
#include "opt/opt_context.h"
#include "opt/rewrites.h"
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
std::optional<opt::Range> GlobalOffsetRange(OptContext& c, std::string_view expr) {
  const std::optional<opt::GlobalSpelling> global = opt::GlobalOf(expr);
  if (!global) return std::nullopt;
  const std::string name(global->name);
  std::string_view rest = global->rest;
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

// Writes the texts of a region as they stand and closes it.
void GiveUpRegion(OptContext& c) {
  if (!c.opt.region.open) return;
  LoopRegion region = std::move(c.opt.region);
  c.opt.region = LoopRegion();
  for (const RegionText& text : region.texts) WriteHeldCode(c, text.text);
}

opt::Symbols SymbolsOf(OptContext& c) {
  opt::Symbols symbols;
  symbols.range = [&c](std::string_view expr) { return GlobalOffsetRange(c, expr); };
  symbols.newLabel = [&c] { return NewLabel(c, "divide"); };
  return symbols;
}

// Whether the lines [from, to) are comment lines only (none: true).
bool OnlyComments(const std::vector<opt::Line>& lines, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (lines[i].kind != opt::LineKind::kComment) return false;
  return true;
}

// The region has seen its exit label: its variables are promoted where
// they qualify, each window is rewritten again with their registers live
// throughout, and the region is written.
void FinishRegion(OptContext& c) {
  LoopRegion region = std::move(c.opt.region);
  c.opt.region = LoopRegion();
  std::vector<opt::Line> lines;
  struct Span {
    size_t begin, end;  // the window's lines
    opt::Live atEnd;
    uint16_t held;
  };
  std::vector<Span> windows;
  for (RegionText& text : region.texts) {
    const size_t begin = lines.size();
    std::vector<opt::Line> read = text.window ? std::move(text.lines) : opt::ParseLines(text.text);
    for (opt::Line& line : read) lines.push_back(std::move(line));
    if (!text.window) continue;
    // Statements that follow each other with nothing but comment lines
    // between them, while the enclosing statements hold the same registers,
    // are rewritten as one window: a value the first computed (an
    // element's offset) is then found by the next.  A register held at the
    // end of the first (a case selector tested next) is held throughout
    // the second, so it stays live where they meet.
    if (!windows.empty() && windows.back().held == text.held && OnlyComments(lines, windows.back().end, begin)) {
      windows.back().end = lines.size();
      windows.back().atEnd = text.atEnd;
      windows.back().held = text.held;
    } else {
      windows.push_back({begin, lines.size(), text.atEnd, text.held});
    }
  }
  const opt::Promotion promotion = opt::PromoteLoop(lines, region.facts);
  if (promotion.registers == 0) {
    for (const RegionText& text : region.texts) WriteHeldCode(c, text.text);
    return;
  }
  region.texts.clear();
  const uint16_t kept = promotion.registers;
  const opt::Symbols symbols = SymbolsOf(c);
  std::vector<opt::Line> out;
  size_t next = 0;
  for (const Span& span : windows) {
    const size_t begin = span.begin + promotion.loads, end = span.end + promotion.loads;
    for (; next < begin; ++next) out.push_back(std::move(lines[next]));
    std::vector<opt::Line> window;
    for (; next < end; ++next) {
      window.push_back(std::move(lines[next]));
      window.back().held |= kept;
    }
    opt::RewriteWindow(window, span.atEnd | opt::HeldRegisters(kept), span.held | kept, symbols);
    for (opt::Line& line : window) out.push_back(std::move(line));
  }
  for (; next < lines.size(); ++next) out.push_back(std::move(lines[next]));
  WriteHeldCode(c, opt::PrintLines(out));
}

// What the optimizer writes: into the open region, else to the writer.
void Out(OptContext& c, std::string_view text, RegionText kind = {}) {
  LoopRegion& region = c.opt.region;
  if (!region.open) return WriteHeldCode(c, text);
  kind.text = std::string(text);
  region.texts.push_back(std::move(kind));
  region.bytes += text.size();
  if (opt::HoldsCall(text) || region.bytes > kMaxRegionBytes) GiveUpRegion(c);
}

// A label written: the region's exit label ends it.
void OutLabel(OptContext& c, std::string_view line, std::string_view name) {
  Out(c, line);
  if (c.opt.region.open && !c.opt.region.naming && c.opt.region.exit == name) FinishRegion(c);
}

void Flush(OptContext& c, Live atEnd) {
  if (c.opt.window.empty()) return;
  const uint16_t held = HeldNow(c);
  std::vector<opt::HeldLine> lines;
  lines.swap(c.opt.window);
  const std::string text = opt::RewriteHeld(lines, atEnd, held, SymbolsOf(c));
  Out(c, text,
      RegionText{.text = {}, .lines = c.opt.region.open ? lines : std::vector<opt::Line>{}, .window = true,
                 .atEnd = atEnd, .held = held});
  // The window keeps its storage for the next statement's lines.
  lines.clear();
  if (c.opt.window.empty()) c.opt.window.swap(lines);
}

bool Optimizing(const OptContext& c) { return c.out.optimize && c.opt.passing == 0 && !c.out.compilingUnit; }

bool Holding(const OptContext& c) { return Optimizing(c) && c.opt.statements > 0; }

// Lines written between statements while a region is open: each goes to
// the region as it stands.
void PassToRegion(OptContext& c, std::string_view text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const opt::Line read = opt::ParseLine(line);
    if (read.kind == opt::LineKind::kLabel)
      OutLabel(c, line, read.text);
    else
      Out(c, line);
    start = end + 2;
  }
}

}  // namespace

bool TakeCode(OptContext& c, std::string_view text) {
  if (!Holding(c)) {
    Flush(c, opt::kEverything);
    if (!c.opt.region.open) return false;
    if (!Optimizing(c)) {
      GiveUpRegion(c);
      return false;
    }
    PassToRegion(c, text);
    return true;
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
    } else if (role == opt::LineRole::kLabel) {
      Flush(c, opt::LiveAtLabel(read.text, held));
      OutLabel(c, line, read.text);
    } else {
      Flush(c, opt::kEverything);
      Out(c, line);
    }
    start = end + 2;
  }
  return true;
}

void FlushCode(OptContext& c) {
  Flush(c, opt::kEverything);
  GiveUpRegion(c);
}

bool TakeCommentBox(OptContext& c, std::string_view text) {
  if (!c.opt.region.open || !Optimizing(c)) {
    FlushCode(c);
    return false;
  }
  Flush(c, opt::kEverything);
  Out(c, text);
  return true;
}

void HoldStatement(OptContext& c) { ++c.opt.statements; }

void EndStatement(OptContext& c) {
  if (c.opt.statements > 0) --c.opt.statements;
  Flush(c, opt::kFixedRegisters | opt::HeldRegisters(HeldNow(c)));
}

void BeginPassing(OptContext& c) {
  FlushCode(c);
  ++c.opt.passing;
}

void EndPassing(OptContext& c) {
  if (c.opt.passing > 0) --c.opt.passing;
}

void LoopStarts(OptContext& c) {
  if (!Optimizing(c) || c.opt.region.open) return;
  LoopRegion& region = c.opt.region;
  region.open = true;
  region.naming = true;
  region.facts.held = HeldNow(c);
  region.facts.tryOpen = LabelDepth(c, LabelStack::kTry) > 0;
  region.facts.inRoutine = c.sym.inProcedure;
}

void LoopExit(OptContext& c, std::string_view label) {
  if (!c.opt.region.open || !c.opt.region.naming) return;
  c.opt.region.naming = false;
  c.opt.region.exit = std::string(label);
}

}  // namespace kv
