// The shape of an array type: «array[r1, r2] of array[r3] of t» read into
// its element count, the index template of its ranges and its element type
// text.  For the declarations (declare.cpp) only.
//
// The index template is a byte-offset expression with one "%v" per index,
// the first index varying fastest, without the element size:
// «array[1..10, 0..4]» gives «(%v-1)+10*%v».
#pragma once

#include <cstdint>
#include <string>

namespace kv {

struct DeclContext;

// Storage sizes are 16-bit.
inline constexpr int64_t kLargestStorage = 0xFFFF;

struct ArrayShape {
  bool isArray = false;
  std::string indexTemplate;  // without the element size
  int64_t count = 0;          // elements
  std::string element;        // the element type text
};

// The shape of a type text; isArray false for a text that is no array.
// A range is lo..hi or hi alone (0..hi), its bounds constant expressions
// of 32 bits; more elements than kLargestStorage are an error.
ArrayShape ParseArray(DeclContext& c, const std::string& typeText);

}  // namespace kv
