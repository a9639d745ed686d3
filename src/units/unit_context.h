// The unit layer's context: unit import and the linking of unit code.
#pragma once

#include "module/module_context.h"
#include "units/import.h"

namespace kv {

// The unit layer's state of the file being compiled.
struct UnitPerFile : ModulePerFile {
  ImportState imports;
};

struct UnitContext : ModuleContext {
  UnitContext(platform::Console& screen, platform::Environment environment, UnitPerFile& file)
      : ModuleContext(screen, std::move(environment), file), imports(file.imports) {}

  ImportState& imports;         // per file: the UnitTable
  ImportRunState importRun;     // the sources compiled first in this run
};

}  // namespace kv
