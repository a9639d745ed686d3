// The texts of the symbol records in one machine word.
//
// A program of a million lines holds some hundred thousand records, each
// with several texts (name, index template, datum, location, ...), and
// most of those texts are empty or a few characters long ("i", "-(a6)",
// "d0").  A std::string takes 32 bytes for each of them whatever it holds;
// a CompactText takes one word (8 bytes on a 64-bit host): a text of up
// to 7 characters (3 on a 32-bit host) lies in the word itself, a longer
// one in a block of its own on the heap.  It reads like a
// std::string_view of its characters and is assigned from any text.
//
// The word: its lowest bit set, the text is inline, its length in the bits
// above (the lowest-valued byte holds length * 2 + 1) and its characters in
// the other bytes of the word's storage (after that byte on a little-endian
// host, before it on a big-endian one); its lowest bit clear, the word is
// the address of a heap block (always even) holding the length (32 bits)
// and the characters.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kv {

class CompactText {
 public:
  static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
                "the tag byte is the first or the last of the word's storage");
  // The longest text kept inline: every byte of the word but the tag's.
  static constexpr size_t kInlineChars = sizeof(uintptr_t) - 1;
  // Where the inline characters begin in the word's storage.
  static constexpr size_t kCharsAt = std::endian::native == std::endian::little ? 1 : 0;

  CompactText() noexcept = default;
  CompactText(std::string_view text) { Assign(text); }  // NOLINT: reads as a text
  CompactText(const char* text) : CompactText(std::string_view(text)) {}  // NOLINT
  CompactText(const std::string& text) : CompactText(std::string_view(text)) {}  // NOLINT
  CompactText(const CompactText& other) { Assign(other.view()); }
  CompactText(CompactText&& other) noexcept : word_(other.word_) { other.word_ = kEmpty; }
  ~CompactText() { Release(); }

  CompactText& operator=(const CompactText& other) {
    if (this != &other) *this = other.view();
    return *this;
  }
  CompactText& operator=(CompactText&& other) noexcept {
    if (this != &other) {
      Release();
      word_ = other.word_;
      other.word_ = kEmpty;
    }
    return *this;
  }
  CompactText& operator=(std::string_view text);
  CompactText& operator=(const char* text) { return *this = std::string_view(text); }
  CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
  CompactText& operator+=(std::string_view tail) { return *this = str().append(tail); }

  std::string_view view() const noexcept {
    if (IsInline()) return {reinterpret_cast<const char*>(&word_) + kCharsAt, size_t((word_ & 0xFF) >> 1)};
    const char* block = reinterpret_cast<const char*>(word_);
    uint32_t size;
    std::memcpy(&size, block, sizeof size);
    return {block + sizeof size, size};
  }
  operator std::string_view() const noexcept { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }

  size_t size() const noexcept { return view().size(); }
  bool empty() const noexcept { return word_ == kEmpty; }
  void clear() noexcept { *this = CompactText(); }
  const char* data() const noexcept { return view().data(); }
  char operator[](size_t i) const noexcept { return view()[i]; }
  std::string_view::const_iterator begin() const noexcept { return view().begin(); }
  std::string_view::const_iterator end() const noexcept { return view().end(); }
  size_t find(std::string_view s, size_t from = 0) const noexcept { return view().find(s, from); }
  size_t find(char ch, size_t from = 0) const noexcept { return view().find(ch, from); }
  size_t rfind(std::string_view s, size_t from = std::string_view::npos) const noexcept {
    return view().rfind(s, from);
  }
  size_t rfind(char ch, size_t from = std::string_view::npos) const noexcept { return view().rfind(ch, from); }
  // A copy of the part, as std::string::substr gives.
  std::string substr(size_t from, size_t count = std::string_view::npos) const {
    return std::string(view().substr(from, count));
  }
  // Whether the text lies on the heap (more than kInlineChars characters).
  bool OnHeap() const noexcept { return !IsInline(); }

  friend bool operator==(const CompactText& a, const CompactText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const CompactText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const CompactText& a, const char* b) noexcept { return a.view() == b; }
  friend bool operator==(const CompactText& a, const std::string& b) noexcept { return a.view() == b; }
  friend std::string operator+(const CompactText& a, std::string_view b) { return a.str().append(b); }
  friend std::string operator+(std::string_view a, const CompactText& b) { return std::string(a).append(b.view()); }
  friend std::string operator+(const CompactText& a, const char* b) { return a.str().append(b); }
  friend std::string operator+(const char* a, const CompactText& b) { return std::string(a).append(b.view()); }
  friend std::string operator+(const CompactText& a, const std::string& b) { return a.str().append(b); }
  friend std::string operator+(const std::string& a, const CompactText& b) { return std::string(a).append(b.view()); }
  friend std::string operator+(const CompactText& a, char b) { return a.str() + b; }
  friend std::string operator+(char a, const CompactText& b) { return std::string(1, a).append(b.view()); }

 private:
  static constexpr uintptr_t kEmpty = 1;  // inline, length 0

  bool IsInline() const noexcept { return (word_ & 1) != 0; }
  // The word that holds text (a new heap block for a long one).
  static uintptr_t WordOf(std::string_view text);
  void Assign(std::string_view text) { word_ = WordOf(text); }
  void Release() noexcept;

  uintptr_t word_ = kEmpty;
};

// Writes the characters (test messages print texts through it).
std::ostream& operator<<(std::ostream& out, const CompactText& text);

}  // namespace kv
