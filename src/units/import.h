// Unit import and unit code linking.
//
// "uses a, b;" names units.  Each name enters the compilation's UnitTable
// once (names compared without regard to case, as DOS file names are).
// A unit's files are looked up along the UNIT search path: the first
// source found, with its own unit file beside it (where the unit's
// compilation writes it, so that two projects with a unit of one name
// keep theirs apart), or, when no source is found, the first unit file.
// A unit whose source may be newer than its unit file (MayBeNewer), whose
// unit file is missing or was written by another version of kv is
// compiled first: the source is handed to the driver (the compileFirst
// hook) and the compilation of the current file is restarted after it.
// Units that use each other in a circle are an error that names the
// circle.  Otherwise the unit file is imported: its interface declarations
// enter the symbol lists, its
// recorded directives are evaluated (so its conditional parts follow the
// defines of the importing compilation), and the units it used are
// imported in turn.  A library definition's routines are named
// library + "::" + routine, and its bodies bind parameters to registers:
// "d0 := x;" binds x to d0, "-(a6) := %%all;" every parameter, in order,
// to the Pascal stack.
//
// After a program's last statement LinkUnitCode copies the code of every
// unit routine the program calls, of every unit's initialisation routine,
// and, transitively, of every routine that copied code reaches by label
// (private routines of a unit's implementation part included).  Only the
// bodies that the import met in compiled parts of the unit are candidates:
// a conditional section inside a routine body is linked only when its
// condition holds for the importing compilation.  Each unit's code follows
// its comment box, which every unit of the table gets, in the order of the
// unit's file.  A routine that is not in its unit's interface is private to
// the unit: its label is renamed in the copied code ("_helper" of unit
// "ua" becomes "_ua_helper", or that with a number when the name is
// taken), so the program and every other unit may have a routine of the
// same name.  Library calls in the copied code are rewritten for the
// current target.
//
// A unit file written for another target model than the compilation's is
// compiled again from its source when the source is found.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct UnitContext;

// The units of one compilation, the implicit system and deridu included:
// far more than real projects chain, a bound on the nesting of imports.
inline constexpr size_t kUnitTableSize = 128;

// A routine body of an imported unit: where its lines start in the unit
// file, and the label of its routine.
struct UnitBody {
  size_t offset = 0;
  std::string label;
};

struct UnitTableEntry {
  std::string name;
  std::string path;              // the unit file the import read
  bool isUnit = false;           // a unit with code (not a library definition)
  bool imported = false;
  bool pending = false;          // handed to the driver to be compiled first
  std::vector<UnitBody> bodies;  // bodies of compiled parts, in file order
  // The labels of the routines whose bodies the unit holds but does not
  // export (neither in its interface nor its initialisation routine).
  std::set<std::string> privateLabels;
};

// The UnitTable with its reserved size (kUnitTableSize entries).
std::vector<UnitTableEntry> EmptyUnitTable();

// The imports of the file being compiled; a default ImportState is the
// state at its start: every compilation imports the units it uses itself
// (the symbol lists start empty for each file).  The table never grows
// past its reserved size, so an entry stays where it is while a nested
// import adds others.
struct ImportState {
  std::vector<UnitTableEntry> table = EmptyUnitTable();  // UnitTable
  // The table entries in the order their imports finished: a unit after
  // the units it uses, the order their initialisation routines run in.
  std::vector<size_t> finished;
  // Set by every procedure record an import reads, cleared when the import
  // of a library definition begins.
  bool procedureSeen = false;
};

// The imports' state that lives across the files of a run.
struct ImportRunState {
  // The sources handed to the compileFirst hook in this run (the driver
  // compiles such a source before the current file, then the current file
  // again).  A source is handed over once (or again while it still waits
  // unbegun, which moves it up): when its compilation gave no unit file of
  // the name (it was a program or a library, or a unit of another name)
  // the unit is imported as it is found (or not found) instead of being
  // compiled again and again.
  std::set<std::string> compiledFirst;
};

// uses NAME, ...;  The statement's route: only inside the uses window.
void CompileUses(UnitContext& c, std::string_view statement);
// The names of a uses clause, the final ";" included: "a, b;".
void UseUnits(UnitContext& c, std::string_view text);
// Reads the declarations of a unit file; true when it is a library
// definition.
bool ImportUnit(UnitContext& c, UnitTableEntry& entry);
// In the main program's entry: "jsr" to the initialisation routine of
// every used unit that has one (the routine counts as used), each unit's
// after those of the units it uses.
void CallUnitInitRoutines(UnitContext& c);
// After the last statement of a program: the code of the called unit
// routines.
void LinkUnitCode(UnitContext& c);
// A copied code line: a library call ("jsr lib::routine" or
// "jsr lib[routine]") expanded with the current target's template; any
// other line as it stands.
std::string RewriteLibraryCall(UnitContext& c, const std::string& line);

}  // namespace kv
