// The symbol layer's context: the symbol lists, the table of built-in
// types, labels, label stacks and registers, and the unit file being
// written (its records are the symbol records; the declarations, the
// block code and the module header write them).
#pragma once

#include "symbols/builtin_types.h"
#include "symbols/symbols.h"
#include "source/source_context.h"
#include "symbols/labels.h"
#include "symbols/unitfile.h"

namespace kv {

// The symbol layer's state of the file being compiled.
struct SymbolPerFile : SourcePerFile {
  SymbolState sym;
  TypeState types;
  UnitFileState unitFiles;
};

struct SymbolContext : SourceContext {
  SymbolContext(platform::Console& screen, platform::Environment environment, SymbolPerFile& file)
      : SourceContext(screen, std::move(environment), file),
        sym(file.sym),
        types(file.types),
        unitFiles(file.unitFiles) {}

  SymbolState& sym;             // per file: GlobalList, LocalList, TypeList, ProcedureList
  TypeState& types;             // per file: the built-in types
  LabelState labels;            // label counter, label stacks, registers
  UnitFileState& unitFiles;     // per file: the unit files written and read
};

}  // namespace kv
