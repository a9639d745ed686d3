// The index of a long symbol list: its entries by name, letter case aside.
//
// An open-addressing table of entry pointers (linear probing), hashed and
// compared on the entries' own names, so that it holds no copy of a name:
// 8 bytes a slot, at most three quarters of the slots used, doubled when
// full.  A name is put once: the first entry put under it stays the one
// found (a list finds the first entry of a name).  Entries are never taken
// out; the list that owns them clears the index with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ascii.h"

namespace kv {

// The hash of a name as its upper-case letters (FNV-1a).
inline uint64_t NameHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (char ch : name) {
    h ^= uint8_t(platform::AsciiUpper(ch));
    h *= 1099511628211ull;
  }
  return h;
}

// Entry has a member `name` that converts to std::string_view.
template <class Entry>
class NameIndex {
 public:
  // Puts e under its name unless an entry of that name is there already.
  void Put(Entry* e) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    const std::string_view name = e->name;
    for (size_t i = Home(name);; i = Next(i)) {
      if (!slots_[i]) {
        slots_[i] = e;
        ++count_;
        return;
      }
      if (platform::AsciiEqualsIgnoringCase(std::string_view(slots_[i]->name), name)) return;
    }
  }

  // The entry put under that name (letter case aside), or none.
  Entry* Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(name);; i = Next(i)) {
      Entry* e = slots_[i];
      if (!e || platform::AsciiEqualsIgnoringCase(std::string_view(e->name), name)) return e;
    }
  }

  size_t size() const { return count_; }
  size_t capacity() const { return slots_.size(); }

 private:
  size_t Home(std::string_view name) const { return size_t(NameHash(name)) & (slots_.size() - 1); }
  size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  // Doubles the table (16 slots at first) and puts every entry again.
  void Grow() {
    std::vector<Entry*> old(slots_.empty() ? 16 : slots_.size() * 2, nullptr);
    old.swap(slots_);
    count_ = 0;
    for (Entry* e : old)
      if (e) Put(e);
  }

  std::vector<Entry*> slots_;  // a power of two of them, or none
  size_t count_ = 0;
};

}  // namespace kv
