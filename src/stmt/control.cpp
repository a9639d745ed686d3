// Conditional and loop statements.  Until they are built, each of them ends
// the run with "not supported yet: " and its keyword, so that no program
// compiles into code that silently lacks a statement.
#include "stmt/control.h"

#include "stmt/stmt_context.h"
#include "source/text.h"

namespace kv {
namespace {

// The keyword a jump statement begins with: «break;» gives break,
// «halt(1);» gives halt.
std::string LeadingWord(std::string_view statement) {
  std::string text = Trim(statement);
  size_t n = 0;
  while (n < text.size() && IsNameCharacter(text[n])) ++n;
  return LowerCase(text.substr(0, n));
}

}  // namespace

void CompileIf(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "if"); }
void CompileWhile(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "while"); }
void CompileRepeat(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "repeat"); }
void CompileUntil(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "until"); }
void CompileFor(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "for"); }
// break, continue, exit, halt
void CompileJump(StmtContext& c, std::string_view statement, bool) {
  NotSupportedYet(c, LeadingWord(statement));
}
void CompileElse(StmtContext& c, std::string_view, bool) { NotSupportedYet(c, "else"); }

}  // namespace kv
