// Calls (see call.h).  A call's name is the text before its first "(",
// its arguments the text between that bracket and the last ")".
//
//   inc(x); dec(x, n);     the assignments «x:=x+(1);», «x:=x-(n);»
//   sizeof(x);             nothing
//   y := sizeof(x)*2       the constant size, folded with the rest
//   y := word(l)           move.w 2+l-_comment(a4),d0; ext.l d0
#include "expr/call.h"

#include "expr/builtins.h"
#include "expr/expr_context.h"
#include "source/dispatch.h"
#include "source/text.h"

namespace kv {
namespace {

// What a built-in may be asked for: an operand may use a value built-in
// (sizeof) and the conversions (word, byte); a statement every one.
constexpr uint16_t kOperandContexts = kBuiltinValue | kBuiltinConversion;
constexpr uint16_t kStatementContexts = 0xFFFF;

struct CallText {
  std::string name;
  std::string arguments;
};

CallText SplitCall(std::string_view text) {
  CallText call;
  std::string t = Trim(text);
  if (!t.empty() && t.back() == ';') t.pop_back();
  const int open = PosOutsideQuotes("(", t);
  if (open == 0) {
    call.name = Trim(t);
    return call;
  }
  call.name = Trim(Copy(t, 1, open - 1));
  const size_t close = t.rfind(')');
  const size_t from = size_t(open);
  call.arguments = Trim(close != std::string::npos && close >= from ? t.substr(from, close - from)
                                                                      : t.substr(from));
  return call;
}

}  // namespace

ExprResult CompileCallOperand(ExprContext& c, std::string_view call, HeldRegisters held) {
  const CallText t = SplitCall(call);
  if (RunBuiltin(c, t.name, t.arguments, kOperandContexts, std::move(held)))
    return std::move(c.builtins.result);
  NotSupportedYet(c, "function call");
}

void CompileCallStatement(ExprContext& c, std::string_view statement) {
  const CallText t = SplitCall(StatementCallText(statement));
  if (RunBuiltin(c, t.name, t.arguments, kStatementContexts)) {
    c.builtins.result.held.Release();
    return;
  }
  NotSupportedYet(c, "procedure call");
}

}  // namespace kv
