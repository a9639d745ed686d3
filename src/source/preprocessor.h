// The preprocessor: conditional compilation and compiler settings written as
// brace comments that begin with "$" ({$IFDEF __89_CODE}, {$S 4000}).
//
// The reader hands every brace comment to Directive; the driver uses it to
// define the target symbols of the option string; unit-code linking replays
// the directives stored in a unit file.  While a section is switched off the
// reader drops every character outside comments.  Nesting lives on label
// stack 2, whose kind byte holds the saved and current states.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Compiler;

struct DefineEntry {
  std::string name;  // upper case; empty: free
  bool defined = false;
};

struct PreprocState {
  std::vector<DefineEntry> table = std::vector<DefineEntry>(99);
  bool active = true;
};

void Directive(Compiler& c, std::string_view text);
int FindDefine(const Compiler& c, std::string_view name);  // -1 when absent
void ClearDefines(Compiler& c);

}  // namespace kv
