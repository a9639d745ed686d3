// The symbol layer's context: the symbol lists, the table of built-in
// types, labels, label stacks and registers, and the unit file being
// written (its records are the symbol records; the declarations, the
// block code and the module header write them).
#pragma once

#include "decl/builtin_types.h"
#include "decl/symbols.h"
#include "source/source_context.h"
#include "stmt/labels.h"
#include "units/unitfile.h"

namespace kv {

struct SymbolContext : SourceContext {
  using SourceContext::SourceContext;

  SymbolState sym;              // GlobalList, LocalList, TypeList, ProcedureList
  TypeState types;              // the built-in types
  LabelState labels;            // label counter, label stacks, registers
  UnitFileState unitFiles;      // the unit files open
};

}  // namespace kv
