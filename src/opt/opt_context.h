// The optimizer layer's context: the window of held instructions.
#pragma once

#include "opt/window.h"
#include "units/unit_context.h"

namespace kv {

struct OptContext : UnitContext {
  using UnitContext::UnitContext;

  OptState opt;  // the window and the -0 setting
};

}  // namespace kv
