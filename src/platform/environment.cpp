// Environment copy with case-insensitive names: see environment.h.
#include "platform/environment.h"

#include "platform/ascii.h"

extern char** environ;

namespace platform {
namespace {
std::string Key(std::string_view name) { return AsciiUpper(name); }
}  // namespace

Environment Environment::FromProcess() {
  Environment env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    std::string key = Key(entry.substr(0, eq));
    // The first spelling wins when two differ only in case.
    env.vars_.emplace(key, std::string(entry.substr(eq + 1)));
  }
  return env;
}

std::string Environment::Get(std::string_view name) const {
  auto it = vars_.find(Key(name));
  return it == vars_.end() ? std::string() : it->second;
}

bool Environment::Has(std::string_view name) const { return vars_.count(Key(name)) != 0; }

void Environment::Set(std::string_view name, std::string value) { vars_[Key(name)] = std::move(value); }

}  // namespace platform
