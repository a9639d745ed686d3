// The statement scan: one statement read from the source, character by
// character (the steps are described in reader.cpp).  Only the reader
// calls it; ReadStatement is the way in for everyone else.
#pragma once

#include <string>

namespace kv {

struct SourceContext;

std::string ScanStatement(SourceContext& c);

}  // namespace kv
