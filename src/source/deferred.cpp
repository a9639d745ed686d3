// The DeferredLineQueue and EnsureBlock: see reader.h.
//
// A statement that takes one statement as its body ("then", "do", "else")
// always gets a block: EnsureBlock reads the body statement, puts it back
// behind a "begin", and queues the "end;" that closes the block with a
// countdown of 1.  The dispatcher ticks the queue after every statement that
// compiles into code of its own, so the "end;" comes right after a simple
// body.  A compound statement (if, while, for, repeat, case, try) holds the
// queue from its start (HoldQueue) until its last part has ended
// (ReleaseQueue, whose tick counts the compound statement as one statement
// of the body around it), so an outer "end;" waits for the whole inner
// statement, else part included.
//
// The queue has 50 slots, created on first use and kept for the whole run;
// a slot is free while its text is empty.  A full queue is an error: the
// text it would drop is a block end, and losing it would compile the
// program wrongly.
#include "source/source_context.h"
#include "source/dispatch.h"
#include "source/reader.h"

namespace kv {
namespace {

std::vector<DeferredSlot>& Queue(SourceContext& c) {
  if (c.readerRun.queue.empty()) c.readerRun.queue.resize(kDeferredQueueSlots);
  return c.readerRun.queue;
}

}  // namespace

void DeferLine(SourceContext& c, std::string_view text, int countdown) {
  if (text.empty()) return;  // an empty slot is a free one
  for (DeferredSlot& slot : Queue(c)) {
    if (!slot.text.empty()) continue;
    slot.text = std::string(text);
    slot.countdown = countdown;
    slot.hold = 0;
    return;
  }
  ErrorByText(c, "Too many deferred lines ( blocks nested too deeply )");
}

// Free slots are left alone: their counters are set afresh when they are
// taken again.
void TickQueue(SourceContext& c) {
  for (DeferredSlot& slot : Queue(c)) {
    if (slot.text.empty()) continue;
    if (slot.hold == 0) --slot.countdown;
    if (slot.countdown <= 0) {
      std::string text = std::move(slot.text);
      slot = DeferredSlot{};
      InjectText(c, text);
    }
  }
}

void HoldQueue(SourceContext& c) {
  for (DeferredSlot& slot : Queue(c))
    if (!slot.text.empty() && slot.countdown != 0) ++slot.hold;
}

void ReleaseQueue(SourceContext& c) {
  for (DeferredSlot& slot : Queue(c))
    if (slot.hold > 0) --slot.hold;
  TickQueue(c);
}

// The body block of the statement being compiled.  The block code learns
// from TakeOwnedBlock that the next "begin" belongs to that statement.
//
//   begin ...          the block as it stands
//   x := 1;            begin, x := 1;, and "end;" queued behind it
//   ;  else  end  until ...
//                      the empty statement: begin and end; in front of
//                      what follows («if a then else b := 1;»,
//                      «while f(x) = 0 do ;», «repeat if a then until b;»)
//
// The queued "end;" is not held here: the statement that owns the block
// holds the queue for its whole length (it is a statement of the body
// that encloses it) and releases it when it ends.
void EnsureBlock(SourceContext& c) {
  std::string next = ReadStatement(c);
  c.reader.ownedBlockPending = true;
  if (next == "begin") {
    InjectText(c, "begin");
    return;
  }
  const bool empty = next.empty() || next == ";";
  const StatementKind kind = empty ? StatementKind::kCall : Classify(c, next);
  if (empty || kind == StatementKind::kElse || kind == StatementKind::kEnd ||
      kind == StatementKind::kUntil) {
    if (!empty) PutBackStatement(c, next);
    InjectText(c, "end;");
    InjectText(c, "begin");
    return;
  }
  PutBackStatement(c, next);
  InjectText(c, "begin");
  DeferLine(c, "end;", 1);
}

bool TakeOwnedBlock(SourceContext& c) {
  bool owned = c.reader.ownedBlockPending;
  c.reader.ownedBlockPending = false;
  return owned;
}

}  // namespace kv
