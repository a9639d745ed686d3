// Keyword table and dispatcher (stub: to be built).
#include "source/dispatch.h"

#include "driver/compiler.h"

namespace kv {

const KeywordEntry kKeywordTable[40] = {};

StatementKind Classify(Compiler&, std::string_view) { return 27; }
bool KeywordTest(std::string_view, bool, bool) { return false; }
std::string TextBeforeKeyword(std::string_view, StatementKind) { return ""; }
StatementKind Dispatch(Compiler& c, std::string_view statement, bool) {
  c.dispatch.previousStatement = c.dispatch.lastStatement;
  c.dispatch.lastStatement = std::string(statement);
  return 27;
}

}  // namespace kv
