// The preprocessor: conditional compilation and compiler settings written as
// brace comments that begin with "$" ({$IFDEF __89_CODE}, {$S 4000}).
//
// The reader hands every brace comment to Directive; the driver uses it to
// define the target symbols of the option string; unit-code linking replays
// the directives stored in a unit file.  While a section is switched off the
// reader drops every character outside comments.
//
// Nesting lives on label stack 2: every IFDEF or IFNDEF pushes two entries
// "if", first the state before it (the saved state), then the state of its
// own section (the current state), the state in the kind byte (0 or 1).
// Inside a section that is off, IFDEF and IFNDEF push "off" and "on", so
// that a nested ELSE keeps the section off and the matching ENDIF restores
// the outer state.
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

inline constexpr size_t kDefineSlots = 99;

struct PreprocState {
  std::vector<DefineEntry> table = std::vector<DefineEntry>(kDefineSlots);
  bool active = true;  // the text being read is compiled
};

// Evaluates one directive text ("$WORD argument"); any other comment text
// is ignored.  Directive words are written in capitals; arguments are
// compared in upper case.  While a unit is compiled the directive is stored
// in the unit file instead.
void Directive(Compiler& c, std::string_view text);
// Index of the entry of that name, or -1; the empty name finds the first
// free entry.
int FindDefine(const Compiler& c, std::string_view name);
void ClearDefines(Compiler& c);

}  // namespace kv
