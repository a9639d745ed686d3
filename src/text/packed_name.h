// A short name (a mnemonic) as one number, for tables looked up by binary
// search on numbers instead of string comparisons: the lines of every
// routine are classified by mnemonic several times over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

// The characters of a name of at most 8, the first in the highest byte and
// zeros after the last, so that the numbers sort as the names do; none for
// a longer name or one holding a zero byte (no name of a table).
constexpr std::optional<uint64_t> PackedName(std::string_view name) {
  if (name.size() > 8) return std::nullopt;
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i) {
    if (i < name.size() && name[i] == '\0') return std::nullopt;
    v = v << 8 | (i < name.size() ? uint8_t(name[i]) : 0u);
  }
  return v;
}

}  // namespace kv
