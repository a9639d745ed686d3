// The reach of the 68000's short forms: a branch (bra, bsr, bcc, dbcc) and
// a d16(PC) operand reach a label at most 32 KB away.  A one-pass compiler
// writes a forward branch before it knows how much code the branch jumps
// over, so the writer measures every line it writes (an upper bound of its
// bytes: the opcode word and each operand's extension words at their
// largest) and keeps the place of each label and of the first unresolved
// reference to it; a reference found further than 32 KB from its label is
// reported, so that kv stops instead of writing code its assembler rejects.
//
// The measure is exact for kv's own lines up to the shorter forms the
// assembler may choose (abs.w, short branches), never below the real size.
// Lines whose size the measure cannot know (a macro, an include, INCBIN in
// code) count no bytes.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

// The most bytes one line of assembly assembles to.
int64_t LineBytes(std::string_view line);

// A reference further than a 16-bit displacement reaches.
struct FarReference {
  std::string label;
  int64_t bytes = 0;  // the distance, at most
};

// Places kept by a 64-bit hash of their label instead of the label itself:
// the labels and first references that have fallen out of reach.  Sorted
// runs whose sizes halve from the oldest to the newest (a run is merged into
// the one before it once it is as large as half of it), so that insertion
// costs a logarithmic number of moves and a look-up a binary search in each
// run; 16 bytes a place.
class HashedPlaces {
 public:
  // The newer place of a hash replaces the older one; kGone removes it.
  void Put(uint64_t hash, int64_t place);
  std::optional<int64_t> Find(uint64_t hash) const;
  static constexpr int64_t kGone = INT64_MIN;

 private:
  struct Entry {
    uint64_t hash;
    int64_t place;
  };
  void Seal();
  // A bit per (a slice of) the hash of each recent place: a hash whose bit
  // is clear is not among them, which spares the scan of the recent places
  // for most look-ups that find nothing.
  static constexpr size_t kFilterBits = 1024;
  static size_t FilterBit(uint64_t hash) { return size_t((hash >> 32) ^ hash) % kFilterBits; }
  uint64_t recentFilter_[kFilterBits / 64] = {};
  std::vector<Entry> recent_;             // unsorted, the newest last
  std::vector<std::vector<Entry>> runs_;  // sorted by hash, the newest last
};

// The labels and references of one output file, line by line in order.
//
// Only the labels and first references within reach are kept by name: a
// label further back than a short form reaches stays out of reach (the
// file only grows), so it is moved to a table kept by the hash of its name,
// which tells that a later reference to it is too far; so is a first
// reference that its label can no longer reach.  The memory then grows by
// 16 bytes for each label of the file, not with the texts.  (Two names
// with one 64-bit hash could make a reference look far: a false report,
// never an unreported one.)
class ReachGuard {
 public:
  // Takes one line (no line break); a reference too far from its label, if
  // this line shows one (the label's definition, a reference back to it).
  std::optional<FarReference> Add(std::string_view line);
  // Whether a branch written next reaches the label, which this file has
  // already defined.
  bool ReachesBack(const std::string& label) const;

 private:
  // A name looked up with its hash, taken once per line: the tables by
  // name and those by hash use the same hash.
  struct Probe {
    std::string_view name;
    size_t hash;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    size_t operator()(const Probe& p) const { return p.hash; }
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const Probe& a, std::string_view b) const { return a.name == b; }
    bool operator()(std::string_view a, const Probe& b) const { return a == b.name; }
  };
  using Places = std::unordered_map<std::string, int64_t, NameHash, NameEqual>;

  void Define(const Probe& label, std::optional<FarReference>& far);
  void Refer(const Probe& target, std::optional<FarReference>& far);
  // Moves what has fallen out of reach to the hashed tables.
  void MoveOutOfReach();

  int64_t bytes_ = 0;
  int64_t nextMove_ = 0;  // where MoveOutOfReach runs next
  Places labels_;
  Places pending_;  // label -> place of the first reference
  HashedPlaces farLabels_;
  HashedPlaces farPending_;
};

}  // namespace kv
