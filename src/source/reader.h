// The statement reader.
//
// kv does not tokenize: it reads the source one statement at a time as a
// text.  The reader removes comments (brace comments go to the preprocessor),
// lowers letters outside strings, joins lines, and ends a statement at its
// terminator (";", ":" while case labels are read, the line end inside asm
// sections) or right after a keyword that is a statement of its own
// ("begin", "then", "do", "else", ...).  InjectText puts text back in front
// of the unread input; the DeferredLineQueue holds generated source text
// (the "end;" of a block kv opened itself) until its countdown runs out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"

namespace kv {

struct Compiler;

struct DeferredSlot {
  std::string text;  // empty: free slot
  int countdown = 0;
  int hold = 0;
};

struct ReaderState {
  platform::TextSource source;
  std::string buffer;     // the rest of the current line; InjectText works on it
  size_t readPos = 0;     // index of the next character of buffer
  int lineNumber = 0;     // lines read in this file
  int totalLines = 0;     // lines read in the whole run
  std::string currentStatement;  // as written, for the screen
  char terminator = ';';  // ';', ':' (case labels) or '\r' (asm lines)
  int commentDepth = 0;
  int parenDepth = 0;     // kept across statements and files
  bool inString = false;
  std::string commentBuffer;
  std::vector<DeferredSlot> queue;  // created on first use
};

inline constexpr size_t kDeferredQueueSlots = 50;

void OpenSource(Compiler& c, const std::string& name);
void CloseSource(Compiler& c);
// Back to the first line; the line buffer is emptied.
void RewindSource(Compiler& c);

char NextChar(Compiler& c);
void InjectText(Compiler& c, std::string_view text);
void PushBack(Compiler& c);
std::string ReadStatement(Compiler& c);

void DeferLine(Compiler& c, std::string_view text, int countdown);
void TickQueue(Compiler& c);
void HoldQueue(Compiler& c);
void ReleaseQueue(Compiler& c);
void EnsureBlock(Compiler& c);

}  // namespace kv
