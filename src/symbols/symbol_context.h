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

struct SymbolContext : SourceContext {
  using SourceContext::SourceContext;

  SymbolState sym;              // GlobalList, LocalList, TypeList, ProcedureList
  TypeState types;              // the built-in types
  LabelState labels;            // label counter, label stacks, registers
  UnitFileState unitFiles;      // the unit files open
};

}  // namespace kv
