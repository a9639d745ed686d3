// The rewrites of a window: see rewrites.h.
//
// The flags each 68000 instruction sets decide where a rewrite needs dead
// flags: move, moveq, clr, tst, ext, and, or, eor and not set N and Z from
// the result and clear V and C, leaving X; move into an address register,
// lea and the address register forms of add and sub set none; add, sub,
// addq, subq, neg and the shifts set all five; muls and mulu set N and Z
// from the long result and clear V and C, leaving X.
#include "opt/rewrites.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "opt/matchers.h"

namespace kv::opt {
namespace {

constexpr std::string_view kOptimizedComment = "; Optimized part:";

using namespace match;

struct RewriteRow {
  std::string_view name;
  Matcher match;
};

// Tried in this order; the first that fits is made, then all again.
constexpr std::array<RewriteRow, 18> kRewrites = {{
    {"condition to branch", ConditionToBranch},
    {"test after flags", TestAfterFlags},
    {"fold additions", FoldAdditions},
    {"fold index offset", FoldIndexOffset},
    {"multiply by a power of two", MultiplyByPowerOfTwo},
    {"read-modify-write", ReadModifyWrite},
    {"compare memory", CompareMemory},
    {"compare swapped", CompareSwapped},
    {"compare register", CompareRegister},
    {"load and store", LoadStore},
    {"compute in place", ComputeInPlace},
    {"load into operand", LoadIntoOperand},
    {"recomputed value", RecomputedValue},
    {"repeated value", RepeatedValue},
    {"store and reload", StoreReload},
    {"fold displacement", FoldDisplacement},
    {"dead write", DeadWrite},
    {"quick forms", QuickForms},
}};

// Fills the view of the lines (its vectors keep their storage from one
// round to the next).
void MakeView(View& v, Live atEnd, uint16_t heldAtEnd) {
  v.at.clear();
  v.after.clear();
  LiveAfter(v.lines, atEnd, heldAtEnd, v.live);
  for (size_t i = 0; i < v.lines.size(); ++i)
    if (v.lines[i].IsInstruction()) {
      v.at.push_back(i);
      v.after.push_back(v.live[i]);
    }
}

// The comment lines inside the replaced run stay (but the peephole's
// "Optimized part" markers of the instructions that go).  The lines are
// replaced where they stand.
void Apply(std::vector<Line>& lines, const View& v, const Change& change) {
  size_t begin = v.at[change.first];
  const size_t end = v.at[change.first + change.count - 1] + 1;
  std::vector<Line> middle;
  middle.reserve(end - begin + change.with.size());
  for (size_t i = begin; i < end; ++i)
    if (lines[i].kind == LineKind::kComment && lines[i].text != kOptimizedComment)
      middle.push_back(std::move(lines[i]));
  middle.insert(middle.end(), change.with.begin(), change.with.end());
  if (change.with.empty() && begin > 0 && lines[begin - 1].kind == LineKind::kComment &&
      lines[begin - 1].text == kOptimizedComment)
    --begin;
  const auto at = lines.begin() + static_cast<std::ptrdiff_t>(begin);
  lines.erase(at, lines.begin() + static_cast<std::ptrdiff_t>(end));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(begin), std::make_move_iterator(middle.begin()),
               std::make_move_iterator(middle.end()));
}

}  // namespace

std::vector<std::string_view> RewriteNames() {
  std::vector<std::string_view> names;
  for (const RewriteRow& row : kRewrites) names.push_back(row.name);
  return names;
}

namespace {

// How far before k a row of the table reads (matchers.h).
constexpr size_t kLookBack = 1;

// The instructions a change leaves in place of `count`.
size_t InstructionsOf(const Change& change) {
  return static_cast<size_t>(std::count_if(change.with.begin(), change.with.end(),
                                           [](const Line& line) { return line.IsInstruction(); }));
}

// One run of instructions and comment lines.
//
// Each round tries the rows in order, each at every position, and makes
// the first change that fits.  A change alters neither the instructions
// after it nor what is live after them, so where a row did not fit past
// the change (and kLookBack behind that) it does not fit in the next round
// either: failFrom[r] is where row r is known not to fit from, and a round
// tries row r only before it.  The changes made are the same as when every
// row is tried everywhere in every round.
int RewriteRun(std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd, const Symbols& symbols) {
  int made = 0;
  View v{lines, {}, {}, &symbols, {}};
  std::array<size_t, kRewrites.size()> failFrom;
  failFrom.fill(lines.size());
  // Every rewrite makes the window shorter or cheaper; the bound is a guard.
  // After the last round (no change, or the guard) the view is that of the
  // lines as they are.
  bool current = false;
  for (int round = 0; round < 1000; ++round) {
    MakeView(v, atEnd, heldAtEnd);
    current = true;
    std::optional<Change> change;
    for (size_t r = 0; r < kRewrites.size() && !change; ++r) {
      const size_t end = std::min(v.Size(), failFrom[r]);
      for (size_t k = 0; k < end && !change; ++k) change = kRewrites[r].match(v, k);
      if (!change) failFrom[r] = 0;
    }
    if (!change) break;
    const size_t kept = change->first + change->count + kLookBack;
    const size_t added = InstructionsOf(*change);
    for (size_t& from : failFrom) from = std::max(from, kept) - change->count + added;
    Apply(lines, v, *change);
    current = false;
    ++made;
  }
  // The divisions last, from the end; a view is made again only after a
  // change (the instructions before k stay where they are).
  if (!current) MakeView(v, atEnd, heldAtEnd);
  for (size_t k = v.Size(); k-- > 0;) {
    if (std::optional<Change> change = DivideByPowerOfTwo(v, k)) {
      Apply(lines, v, *change);
      ++made;
      MakeView(v, atEnd, heldAtEnd);
    }
  }
  return made;
}

bool InRun(const Line& line) {
  return line.kind == LineKind::kComment || (line.IsInstruction() && AccessOf(line).known);
}

}  // namespace

// A label or a line the optimizer does not model inside the lines ends a
// run: nothing is rewritten across it.  The writer's window is one run (it
// holds no label and no barrier), rewritten where it stands.
int RewriteWindow(std::vector<Line>& lines, Live atEnd, uint16_t heldAtEnd, const Symbols& symbols) {
  if (std::all_of(lines.begin(), lines.end(), InRun)) return RewriteRun(lines, atEnd, heldAtEnd, symbols);
  std::vector<Line> out;
  std::vector<Line> run;
  int made = 0;
  for (Line& line : lines) {
    if (InRun(line)) {
      run.push_back(std::move(line));
      continue;
    }
    made += RewriteRun(run, line.kind == LineKind::kLabel ? LiveAtLabel(line.text, heldAtEnd) : kEverything,
                       heldAtEnd, symbols);
    for (Line& l : run) out.push_back(std::move(l));
    run.clear();
    out.push_back(std::move(line));
  }
  made += RewriteRun(run, atEnd, heldAtEnd, symbols);
  for (Line& l : run) out.push_back(std::move(l));
  lines = std::move(out);
  return made;
}

}  // namespace kv::opt
