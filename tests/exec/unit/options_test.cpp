// kv's option string of a test: the test's own letters joined with the
// letters the harness adds (--kv-option, "-0" for kv without its optimizer).
#include <gtest/gtest.h>

#include "lib/check.h"

namespace kvexec {
namespace {

TEST(KvOptionString, JoinsTheLetters) {
  struct Row { const char* own; const char* extra; const char* joined; } rows[] = {
      {"", "", ""},          // no option string at all
      {"-1", "", "-1"},
      {"", "-0", "-0"},
      {"-!", "-0", "-!0"},   // one string: kv takes a single option argument
      {"/+", "-0", "/+0"},   // the test's own lead character stays
      {"-1", "0", "-10"},    // letters given without a lead
      {"-T", "/0", "-T0"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(KvOptionString(r.own, r.extra), r.joined) << "own \"" << r.own << "\", extra \"" << r.extra << "\"";
}

}  // namespace
}  // namespace kvexec
