// A Compiler set up for the expression tests: the library-call template
// of Fargo II, a fresh register pool, and the code lines that a statement
// or an expression writes.
#pragma once

#include <string>
#include <vector>

#include "decl_fixture.h"
#include "expr/assign.h"
#include "expr/call.h"
#include "expr/expression.h"

namespace kv::testing {

struct ExprFixture : DeclFixture {
  void SetUp() override {
    DeclFixture::SetUp();
    c.tables.templates.InitFromText("__FARGO_2", "__library_call:\n__FARGO_2:\njsr %1::%2\nEND\n");
    c.tables.argNames2.Add("%1");
    c.tables.argNames2.Add("%2");
  }

  // The code lines of an output, the optimizer's comment lines left out.
  static std::vector<std::string> CodeLines(const std::string& out) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < out.size()) {
      size_t end = out.find("\r\n", at);
      if (end == std::string::npos) end = out.size();
      std::string line = out.substr(at, end - at);
      if (!line.empty() && Trim(line)[0] != ';') lines.push_back(line);
      at = end + 2;
    }
    return lines;
  }
  // The code lines a statement writes.
  std::vector<std::string> Code(const std::string& statement) {
    return CodeLines(Output([&] {
      if (Pos(":=", statement) > 0) CompileAssignment(c, statement, true);
      else CompileCallStatement(c, statement);
    }));
  }
  // The code lines an expression without target writes; its result's
  // operand text into result.
  std::vector<std::string> ConditionCode(const std::string& expression, std::string& result) {
    return CodeLines(Output([&] { result = CompileExpression(c, expression, true); }));
  }
};

}  // namespace kv::testing
