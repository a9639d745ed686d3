// The source layer's context: the statement reader with its deferred
// lines, the dispatcher with its route table, and the preprocessor.
#pragma once

#include "output/output_context.h"
#include "source/dispatch.h"
#include "source/preprocessor.h"
#include "source/reader.h"

namespace kv {

// The source layer's state of the file being compiled.
struct SourcePerFile : OutputPerFile {
  ReaderState reader;
  DispatchState dispatch;
  PreprocState pre;
};

struct SourceContext : OutputContext {
  SourceContext(platform::Console& screen, platform::Environment environment, SourcePerFile& file)
      : OutputContext(screen, std::move(environment), file),
        reader(file.reader),
        dispatch(file.dispatch),
        pre(file.pre) {}

  ReaderState& reader;          // per file: the source, its position
  ReaderRun readerRun;          // the run's line total, the brackets, the deferred lines
  DispatchState& dispatch;      // per file: last statements, uses window
  PreprocState& pre;            // per file: conditionals, settings S and STRING
  PreprocRun preRun;            // the define table
};

}  // namespace kv
