// The source layer's context: the statement reader with its deferred
// lines, the dispatcher with its route table, and the preprocessor.
#pragma once

#include "output/output_context.h"
#include "source/dispatch.h"
#include "source/preprocessor.h"
#include "source/reader.h"

namespace kv {

struct SourceContext : OutputContext {
  using OutputContext::OutputContext;

  ReaderState reader;           // the source, its position, the deferred lines
  DispatchState dispatch;       // routes, last statements, uses window
  PreprocState pre;             // defines, conditionals, settings S and STRING
};

}  // namespace kv
