// The assignment statement «target := expression;», also the form in which
// other parts have values stored and pushed («-(a6):l:=x;»).
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ExprContext;

std::string CompileAssignment(ExprContext& c, std::string_view text, bool emit);

}  // namespace kv
