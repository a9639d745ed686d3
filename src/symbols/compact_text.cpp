// The one-word text of the symbol records: building and freeing the word.
#include "symbols/compact_text.h"

#include <new>
#include <ostream>

namespace kv {

uintptr_t CompactText::WordOf(std::string_view text) {
  if (text.size() <= kInlineChars) {
    uintptr_t word = (uintptr_t(text.size()) << 1) | 1;
    std::memcpy(reinterpret_cast<char*>(&word) + kCharsAt, text.data(), text.size());
    return word;
  }
  const uint32_t size = uint32_t(text.size());
  // operator new aligns to at least 8 bytes, so the address is even.
  char* block = static_cast<char*>(::operator new(sizeof size + size));
  std::memcpy(block, &size, sizeof size);
  std::memcpy(block + sizeof size, text.data(), size);
  return reinterpret_cast<uintptr_t>(block);
}

void CompactText::Release() noexcept {
  if (!IsInline()) ::operator delete(reinterpret_cast<char*>(word_));
  word_ = kEmpty;
}

// The new word is made before the old one is freed: text may lie in it.
CompactText& CompactText::operator=(std::string_view text) {
  const uintptr_t word = WordOf(text);
  Release();
  word_ = word;
  return *this;
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) { return out << text.view(); }

}  // namespace kv
