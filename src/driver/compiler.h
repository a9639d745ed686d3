// The Compiler object: all the state of one run of kv.
//
// kv keeps no mutable globals.  A run's state lives here, grouped by the
// subsystem that owns it; each group is declared in that subsystem's header
// and is read or changed only through the operations named there (other
// parts read a few fields, as their headers say).  Every operation of kv
// takes the Compiler as its first argument, so a test can run a whole
// compilation in-process: build a Compiler over its own console and
// environment and call RunKv.
#pragma once

#include "decl/declare.h"
#include "decl/routine.h"
#include "decl/symbols.h"
#include "decl/builtin_types.h"
#include "decl/types.h"
#include "driver/diagnostics.h"
#include "driver/driver.h"
#include "driver/output.h"
#include "driver/templates.h"
#include "expr/builtins.h"
#include "expr/expression.h"
#include "expr/strings.h"
#include "module/block.h"
#include "module/header.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "source/dispatch.h"
#include "source/preprocessor.h"
#include "source/reader.h"
#include "stmt/labels.h"
#include "units/import.h"
#include "units/unitfile.h"

namespace kv {

struct Compiler {
  // Joins the layers: installs the dispatcher's routes and the hooks by
  // which a layer calls into the layers above it (compiler.cpp).
  Compiler(platform::Console& console, platform::Environment env);
  Compiler(const Compiler&) = delete;
  Compiler& operator=(const Compiler&) = delete;

  platform::Console& console;   // the 80 x 25 screen
  platform::Environment env;    // FARGO, KESTROVA and %NAME% references
  std::string executableDir;    // where the shipped home/ is looked for

  DriverState driver;           // 1.1 compile driver
  DiagnosticsState diag;        // 1.2 diagnostics
  OutputState out;              // 1.3 output writer
  TemplateState tables;         // 1.4 template tables
  ReaderState reader;           // 2.2 statement reader
  DispatchState dispatch;       // 2.3 dispatcher
  PreprocState pre;             // 2.4 preprocessor
  ModuleState module;           // 3.1 module headers
  BlockState block;             // 3.2 block code
  SymbolState sym;              // 4.1 symbol table
  TypeState types;              // 4.2 types
  DeclState decl;               // 4.3 declarations
  HeaderState header;           // 4.4 routine headers
  LabelState labels;            // 5.1 labels and registers
  ExprState expr;               // 6.1 expressions
  StringState strings;          // 6.4 strings
  BuiltinState builtins;        // 6.7 built-ins
  UnitFileState unitFiles;      // 9.1 unit files
  ImportState imports;          // 9.2 unit import
};

}  // namespace kv
