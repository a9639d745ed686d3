// The preprocessor: conditional compilation and compiler settings written as
// brace comments that begin with "$" ({$IFDEF __89_CODE}, {$S 4000}).
//
// The reader hands every brace comment to Directive; the driver uses it to
// define the target symbols of the option string; unit-code linking replays
// the directives stored in a unit file.  While a section is switched off the
// reader drops every character outside comments.
//
// The conditional nesting has a stack of its own: every IFDEF or IFNDEF
// pushes two entries, first the state before it (the saved state), then
// the state of its own section (the current state).  Inside a section that
// is off, IFDEF and IFNDEF push "off" and "on", so that a nested ELSE keeps
// the section off and the matching ENDIF restores the outer state.
//
// The settings S and STRING live here too: the preprocessor sets them, the
// block code and the declarations read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct SourceContext;

struct DefineEntry {
  std::string name;  // upper case; empty: free
  bool defined = false;
};

inline constexpr size_t kDefineSlots = 99;

// The preprocessor's state of the file being compiled; a default one is
// the state at its start: every section compiled, no conditional open, the
// default settings.
struct PreprocState {
  bool active = true;         // the text being read is compiled
  std::vector<bool> nesting;  // section states, two per open IFDEF or IFNDEF
  int pascalStackSize = 1000; // {$S n}: bytes of the Pascal stack
  int defaultStringSize = 30; // {$STRING n}: characters of a plain string
};

// The define table, which lives across the files of a run: it is emptied
// after each completed file (ClearDefines), so that the option symbols are
// defined again first.
struct PreprocRun {
  std::vector<DefineEntry> table = std::vector<DefineEntry>(kDefineSlots);
};

// Evaluates one directive text ("$WORD argument"); any other comment text
// is ignored.  Directive words are written in capitals; arguments are
// compared in upper case.  While a unit is compiled the directive is stored
// in the unit file instead.
void Directive(SourceContext& c, std::string_view text);
// Index of the entry of that name, or -1; the empty name finds the first
// free entry.
int FindDefine(const SourceContext& c, std::string_view name);
void ClearDefines(SourceContext& c);
// The text read from now on is compiled (the driver starts a file's
// statements so).
void ActivatePreprocessor(SourceContext& c);

}  // namespace kv
