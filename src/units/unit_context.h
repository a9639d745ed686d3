// The unit layer's context: unit import and the linking of unit code.
#pragma once

#include "module/module_context.h"
#include "units/import.h"

namespace kv {

struct UnitContext : ModuleContext {
  using ModuleContext::ModuleContext;

  ImportState imports;          // the UnitTable
};

}  // namespace kv
