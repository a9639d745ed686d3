// The optimizer layer's context: the window of held instructions.
#pragma once

#include "opt/window.h"
#include "units/unit_context.h"

namespace kv {

// The optimizer layer's state of the file being compiled.
struct OptPerFile : UnitPerFile {
  OptState opt;
};

struct OptContext : UnitContext {
  OptContext(platform::Console& screen, platform::Environment environment, OptPerFile& file)
      : UnitContext(screen, std::move(environment), file), opt(file.opt) {}

  OptState& opt;  // per file: the window (the -0 setting is OutputState's)
};

}  // namespace kv
