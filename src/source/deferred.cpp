// The DeferredLineQueue and EnsureBlock: see reader.h.
//
// A statement that takes one statement as its body ("then", "do", "else")
// always gets a block: EnsureBlock reads the body statement, puts it back
// behind a "begin", and queues the "end;" that closes the block with a
// countdown of 1.  The dispatcher ticks the queue after every statement that
// compiles into code of its own, so the "end;" comes right after a simple
// body.  When the body opens a nested construct, the constructs hold the
// queue (HoldQueue) until they end (ReleaseQueue), so the outer "end;" waits
// for the inner one.
//
// The queue has 50 slots, created on first use and kept for the whole run;
// a slot is free while its text is empty.  A full queue is an error: the
// text it would drop is a block end, and losing it would compile the
// program wrongly.
#include "source/source_context.h"
#include "source/reader.h"

namespace kv {
namespace {

std::vector<DeferredSlot>& Queue(SourceContext& c) {
  if (c.reader.queue.empty()) c.reader.queue.resize(kDeferredQueueSlots);
  return c.reader.queue;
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
void EnsureBlock(SourceContext& c) {
  std::string next = ReadStatement(c);
  c.reader.ownedBlockPending = true;
  if (next == "begin") {
    InjectText(c, "begin");
    return;
  }
  InjectText(c, next);
  InjectText(c, "begin");
  HoldQueue(c);
  DeferLine(c, "end;", 1);
}

bool TakeOwnedBlock(SourceContext& c) {
  bool owned = c.reader.ownedBlockPending;
  c.reader.ownedBlockPending = false;
  return owned;
}

}  // namespace kv
