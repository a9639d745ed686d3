// The byte images of the symbol records in unit files.
//
// A unit file stores each SymbolEntry as 151 bytes and each MemberEntry as
// 204 bytes, in the fixed layout of the unit file format.  This file is the
// one place that knows it: the field tables below give every field's name,
// offset and width, and Pack/Unpack convert between the in-memory records
// and the byte images by walking those tables.
//
// Conventions of the images: numbers little-endian; a text field text[n]
// takes n + 1 bytes, a length byte and n characters, zero-filled past the
// length.  Texts longer than their field are cut here, and only here (in
// memory no text is ever cut).  Pointer fields hold 0 for a null link and 1
// for a set one; a reader learns from them only whether a link was set
// (a result record follows, another field of the chain follows).  Reserved
// bytes are written as 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kv {

struct MemberEntry;
struct SymbolEntry;

inline constexpr int kSymbolRecordSize = 151;
inline constexpr int kMemberRecordSize = 204;

enum class FieldKind : uint8_t {
  kText,      // length byte + characters; width counts both
  kByte,
  kWord,      // unsigned 16 bits
  kSignedWord,
  kLink,      // 4-byte pointer: 0 or non-zero
  kReserved,  // never used, written as 0
};

struct RecordField {
  std::string_view name;
  int offset;
  int width;  // bytes in the image
  FieldKind kind;
};

extern const std::array<RecordField, 13> kSymbolFields;
extern const std::array<RecordField, 16> kMemberFields;

// Which links of a record were set.
struct SymbolLinks {
  bool firstParam = false, lastParam = false, result = false, next = false;
};
struct MemberLinks {
  bool fields = false, next = false, previous = false;
};

using SymbolImage = std::array<uint8_t, kSymbolRecordSize>;
using MemberImage = std::array<uint8_t, kMemberRecordSize>;

SymbolLinks LinksOf(const SymbolEntry& e);
MemberLinks LinksOf(const MemberEntry& e);

// The image of a record; the links are written as given (a writer may
// state, for example, that a chain ends here).
SymbolImage PackSymbol(const SymbolEntry& e, const SymbolLinks& links);
MemberImage PackMember(const MemberEntry& e, const MemberLinks& links);
inline SymbolImage PackSymbol(const SymbolEntry& e) { return PackSymbol(e, LinksOf(e)); }
inline MemberImage PackMember(const MemberEntry& e) { return PackMember(e, LinksOf(e)); }

// Fills the plain fields of e from an image (lists and links untouched) and
// returns which links the image had set.
SymbolLinks UnpackSymbol(std::span<const uint8_t, kSymbolRecordSize> image, SymbolEntry& e);
MemberLinks UnpackMember(std::span<const uint8_t, kMemberRecordSize> image, MemberEntry& e);

}  // namespace kv
