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

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kv {

// The most bytes one line of assembly assembles to.
int64_t LineBytes(std::string_view line);

// A reference further than a 16-bit displacement reaches.
struct FarReference {
  std::string label;
  int64_t bytes = 0;  // the distance, at most
};

// The labels and references of one output file, line by line in order.
class ReachGuard {
 public:
  // Takes one line (no line break); a reference too far from its label, if
  // this line shows one (the label's definition, a reference back to it).
  std::optional<FarReference> Add(std::string_view line);
  // Whether a branch written next reaches the label, which this file has
  // already defined.
  bool ReachesBack(const std::string& label) const;
  void Reset() { *this = ReachGuard(); }

 private:
  // Looked up by the views into the line being measured.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Places = std::unordered_map<std::string, int64_t, NameHash, std::equal_to<>>;

  int64_t bytes_ = 0;
  Places labels_;
  Places pending_;  // label -> place of the first reference
};

}  // namespace kv
