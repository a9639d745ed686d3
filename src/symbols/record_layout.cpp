// The byte images of the symbol records: see record_layout.h.
//
// The two field tables hold the offsets and widths; BindSymbol and
// BindMember pair each table row, in table order, with the record member it
// stores.  Packing and unpacking are visitors over that pairing, so a field
// is named in exactly one table row and one binding line.
#include "symbols/record_layout.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "symbols/symbols.h"

namespace kv {

// Converts symbol and member records to fixed-size byte arrays and back. The Pack functions run
// Writer over a zeroed image and the Unpack functions run Reader over the same pairing, so both
// directions share one set of offsets. The C++ type of the bound member picks the overload and
// thereby the encoding; the kind in a row is not consulted here. The bindings address rows by
// number, so a row added or moved needs its binding lines renumbered. Links travel beside the
// record as flags.
const std::array<RecordField, 13> kSymbolFields = {{
    {"name", 0, 41, FieldKind::kText},
    {"synonym", 41, 81, FieldKind::kText},
    {"reserved", 122, 1, FieldKind::kReserved},
    {"resultType", 123, 1, FieldKind::kByte},
    {"firstParam", 124, 4, FieldKind::kLink},
    {"lastParam", 128, 4, FieldKind::kLink},
    {"result", 132, 4, FieldKind::kLink},
    {"next", 136, 4, FieldKind::kLink},
    {"resultRegister", 140, 7, FieldKind::kText},
    {"used", 147, 1, FieldKind::kByte},
    {"defined", 148, 1, FieldKind::kByte},
    {"reserved", 149, 1, FieldKind::kReserved},
    {"assembler", 150, 1, FieldKind::kByte},
}};

// Each offset is the previous offset plus the previous width, up to 202 + 2 = 204, the record
// size. Words may start at odd offsets (47), which is why they are moved byte by byte.
const std::array<RecordField, 16> kMemberFields = {{
    {"name", 0, 41, FieldKind::kText},
    {"isConstant", 41, 1, FieldKind::kByte},
    {"size", 42, 2, FieldKind::kWord},
    {"offset", 44, 2, FieldKind::kSignedWord},
    {"byReference", 46, 1, FieldKind::kByte},
    {"referencedSize", 47, 2, FieldKind::kWord},
    {"typeCode", 49, 1, FieldKind::kByte},
    {"elementType", 50, 1, FieldKind::kByte},
    {"fields", 51, 4, FieldKind::kLink},
    {"next", 55, 4, FieldKind::kLink},
    {"previous", 59, 4, FieldKind::kLink},
    {"indexTemplate", 63, 81, FieldKind::kText},
    {"data", 144, 51, FieldKind::kText},
    {"prefix", 195, 1, FieldKind::kByte},
    {"location", 196, 6, FieldKind::kText},
    {"argumentOrder", 202, 2, FieldKind::kWord},
}};

namespace {

// An empty tag that selects the overloads doing nothing. Binding the reserved rows too keeps the
// calls in line with the row numbers.
struct Reserved {};

// E is SymbolEntry or const SymbolEntry, L likewise SymbolLinks.
template <class E, class L, class F>
void BindSymbol(E& e, L& links, F&& f) {
  const auto& t = kSymbolFields;
  Reserved r;
  f(t[0], e.name);
  f(t[1], e.synonym);
  f(t[2], r);
  f(t[3], e.resultType);
  f(t[4], links.firstParam);
  f(t[5], links.lastParam);
  f(t[6], links.result);
  f(t[7], links.next);
  f(t[8], e.resultRegister);
  f(t[9], e.used);
  f(t[10], e.defined);
  f(t[11], r);
  f(t[12], e.assembler);
}

template <class E, class L, class F>
void BindMember(E& e, L& links, F&& f) {
  const auto& t = kMemberFields;
  f(t[0], e.name);
  f(t[1], e.isConstant);
  f(t[2], e.size);
  f(t[3], e.offset);
  f(t[4], e.byReference);
  f(t[5], e.referencedSize);
  f(t[6], e.typeCode);
  f(t[7], e.elementType);
  f(t[8], links.fields);
  f(t[9], links.next);
  f(t[10], links.previous);
  f(t[11], e.indexTemplate);
  f(t[12], e.data);
  f(t[13], e.prefix);
  f(t[14], e.location);
  f(t[15], e.argumentOrder);
}

// Relies on the image being zeroed beforehand: a text leaves the bytes past its end alone, and a
// link writes just the first of its four. The buffer belongs to the caller.
struct Writer {
  uint8_t* out;
  void operator()(const RecordField& f, const CompactText& text) const {
    const std::string_view s = text;
    // One byte of the width is the length, so a field of width 41 holds 40 characters; a name of
    // 45 is stored with length 40 and its first 40 characters.
    size_t n = std::min(s.size(), size_t(f.width - 1));  // the one place texts are cut
    out[f.offset] = uint8_t(n);
    std::memcpy(out + f.offset + 1, s.data(), n);
  }
  void operator()(const RecordField& f, uint8_t v) const { out[f.offset] = v; }
  void operator()(const RecordField& f, char v) const { out[f.offset] = uint8_t(v); }
  // Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
  void operator()(const RecordField& f, uint16_t v) const {
    out[f.offset] = uint8_t(v);
    out[f.offset + 1] = uint8_t(v >> 8);
  }
  void operator()(const RecordField& f, int16_t v) const { (*this)(f, uint16_t(v)); }
  // An offset still moves when entries are added to its list, so the image holds its value at the
  // time of packing.
  void operator()(const RecordField& f, const StorageOffset& v) const { (*this)(f, int16_t(v)); }
  void operator()(const RecordField& f, bool link) const { out[f.offset] = link ? 1 : 0; }
  void operator()(const RecordField&, Reserved) const {}
};

struct Reader {
  const uint8_t* in;
  void operator()(const RecordField& f, CompactText& s) const {
    // The length byte comes from the image and may exceed the field; the limit keeps the read
    // inside it. A length of 255 in a field of width 7 yields 6 characters.
    size_t n = std::min(size_t(in[f.offset]), size_t(f.width - 1));
    s = std::string_view(reinterpret_cast<const char*>(in + f.offset + 1), n);
  }
  void operator()(const RecordField& f, uint8_t& v) const { v = in[f.offset]; }
  void operator()(const RecordField& f, char& v) const { v = char(in[f.offset]); }
  void operator()(const RecordField& f, uint16_t& v) const {
    v = uint16_t(in[f.offset] | (in[f.offset + 1] << 8));
  }
  void operator()(const RecordField& f, int16_t& v) const {
    uint16_t u;
    (*this)(f, u);
    // Brings back the sign: the bytes FE FF read as 0xFFFE and become -2.
    v = int16_t(u);
  }
  void operator()(const RecordField& f, StorageOffset& v) const {
    int16_t value;
    (*this)(f, value);
    v = value;
  }
  void operator()(const RecordField& f, bool& link) const {
    // All four bytes count, so a link stored as some other non-zero value than 1 is also seen as
    // set.
    link = in[f.offset] || in[f.offset + 1] || in[f.offset + 2] || in[f.offset + 3];
  }
  void operator()(const RecordField&, Reserved) const {}
};

}  // namespace

// The values follow the declaration order of SymbolLinks. A parameter list holding nothing but its
// open, unnamed entry still has a head and so counts as set.
SymbolLinks LinksOf(const SymbolEntry& e) {
  return {e.params.head != nullptr, e.params.tail != nullptr, e.result != nullptr, e.next != nullptr};
}

MemberLinks LinksOf(const MemberEntry& e) {
  return {e.fields.head != nullptr, e.next != nullptr, e.previous != nullptr};
}

SymbolImage PackSymbol(const SymbolEntry& e, const SymbolLinks& links) {
  // The empty braces zero the image, which supplies the reserved bytes, the text padding and the
  // upper link bytes.
  SymbolImage image{};
  BindSymbol(e, links, Writer{image.data()});
  return image;
}

MemberImage PackMember(const MemberEntry& e, const MemberLinks& links) {
  MemberImage image{};
  BindMember(e, links, Writer{image.data()});
  return image;
}

// Members without a table row, such as level, keep what e held before, so a reused entry must be
// reset by the caller. The span's fixed size makes the length part of the type.
SymbolLinks UnpackSymbol(std::span<const uint8_t, kSymbolRecordSize> image, SymbolEntry& e) {
  SymbolLinks links;
  BindSymbol(e, links, Reader{image.data()});
  return links;
}

// As with symbols, members outside the table, such as globalLabel and declaredChars, are left as
// they were.
MemberLinks UnpackMember(std::span<const uint8_t, kMemberRecordSize> image, MemberEntry& e) {
  MemberLinks links;
  BindMember(e, links, Reader{image.data()});
  return links;
}

}  // namespace kv
