// The statement layer's context: the control statements.  They keep their
// labels on the label stacks of the symbol layer (repeat labels, break and
// continue targets, the open try statements) and the code after their
// bodies as block-end action groups; StmtState holds the little that
// belongs to no stack.
#pragma once

#include <string>

#include "decl/decl_context.h"

namespace kv {

struct StmtState {
  // The block that just ended hands its end to an else part (an if whose
  // then part is followed by else, a try block): the else statement that
  // comes next is that part.  Any other else is misplaced.
  bool elsePending = false;
  // The label of the routine's exit code, made by the first exit that
  // leaves the routine; the routine's end writes it and clears it.
  std::string exitLabel;
  // A routine halts the program: it cannot know how deep it has lowered
  // the Pascal stack, so the main program keeps the stack pointer of the
  // program's end in __pascal_halt_stack (entry code and data written
  // only then), and the halt reloads it before it jumps to the end.
  bool haltInRoutine = false;
  // All of it is the file's: a default StmtState is the state at its
  // start, no else expected, no exit label, no halt.
};

// The statement layer's state of the file being compiled.
struct StmtPerFile : DeclPerFile {
  StmtState stmt;
};

struct StmtContext : DeclContext {
  StmtContext(platform::Console& screen, platform::Environment environment, StmtPerFile& file)
      : DeclContext(screen, std::move(environment), file), stmt(file.stmt) {}

  StmtState& stmt;              // per file: else parts, the routine's exit label, halts
};

}  // namespace kv
