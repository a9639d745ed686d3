// Environment variables as kv sees them.
//
// A Compiler gets its own copy, taken from the process at start, so that
// defaults (the shipped compiler directory for KESTROVA, say) can be filled
// in without touching the process, and tests can run with an environment of
// their own.  Names are looked up without regard to case, as DOS does.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

class Environment {
 public:
  static Environment FromProcess();
  // The value, or the empty text when the variable is not set.
  std::string Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  void Set(std::string_view name, std::string value);

 private:
  std::map<std::string, std::string> vars_;  // key: upper-case name
};

}  // namespace platform
