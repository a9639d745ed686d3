// Statement reader (stub: to be built).
#include "source/reader.h"

#include "driver/compiler.h"

namespace kv {

void OpenSource(Compiler& c, const std::string& name) {
  c.reader.source.Open(name);
  c.reader.buffer.clear();
  c.reader.readPos = 0;
}
void CloseSource(Compiler& c) { c.reader.source.Close(); }
void RewindSource(Compiler& c) {
  c.reader.source.Rewind();
  c.reader.buffer.clear();
  c.reader.readPos = 0;
}
char NextChar(Compiler&) { return 0; }
void InjectText(Compiler&, std::string_view) {}
void PushBack(Compiler&) {}
std::string ReadStatement(Compiler&) { return ""; }
void DeferLine(Compiler&, std::string_view, int) {}
void TickQueue(Compiler&) {}
void HoldQueue(Compiler&) {}
void ReleaseQueue(Compiler&) {}
void EnsureBlock(Compiler&) {}

}  // namespace kv
