// The assembly output writer.
//
// Every assembly line kv produces goes through WriteLine (instructions and
// labels are built by EmitInstruction and EmitLabel): the peephole
// optimizer rewrites it, the optimizer of the window may hold it (the
// holdCode hook; it writes its lines through WriteHeldCode), then it goes to
// the output file, or into the unit
// file while a unit is compiled (through the unitLines hook: the unit file
// writer builds on this layer).  A comment box is written as an item
// marked as a box, which the optimizer does not see.  The output file is the assembly file
// (base + ".asm") or, while a routine body is compiled, the holding file
// (base + ".kvp"), which the driver appends to the assembly file at the end;
// so the main program's code comes first, then all routine and unit code.
// One text may hold several lines separated by CR LF; the writer adds the
// final CR LF.  Also here: the file tests and stamps the driver and the uses
// clause need.
//
// Both files stay open while a program is compiled; switching makes the
// other one current.  The holding file is kv's own scratch file: a new
// regular file under a temporary name, read back through the same handle,
// so kv reads only what it wrote there.
//
// The output files of a source are checked before the first is written
// (none may be the source or another output).  Every output is written
// under a temporary name beside its final one (platform/replace.h) and
// renamed over it only when the source has compiled: a compilation that
// fails, is abandoned or is interrupted removes its temporaries and leaves
// the previous outputs as they were, so no half-written file is ever taken
// for a finished one.  The holding file is never renamed: it is read back
// and removed, so the name base + ".kvp" itself is not touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/templates.h"
#include "text/reach.h"
#include "platform/replace.h"
#include "platform/textfile.h"

namespace kv {

struct OutputContext;

// An item the writer was given while it captured (BeginCapture): code, or
// a comment box, as it was given.
struct CapturedItem {
  bool commentBox = false;
  std::string text;
  bool operator==(const CapturedItem&) const = default;
};

// The writer's state of the file being compiled: its names, its module
// kind, the reach of its short branches, a held routine body and a capture.
// A default OutputState is the state at the start of a file: a program
// until its module header says otherwise.
struct OutputState {
  // The names of the file, set by SetSourceNames, the driver (once the
  // source is open) and the module header.
  std::string sourceName;   // with extension, then the base name (UseBaseName)
  std::string openedName;   // the source file as opened, for report lines
  std::string outputBase;   // the source name without its extension
  std::string asmName;      // outputBase + ".asm", or the name given (SetAssemblyName)
  bool asmNameGiven = false;
  // The module kind, decided by the module header: while a unit (or a
  // library definition) is compiled there is no assembly or holding file,
  // and every line goes to the unit file.
  bool compilingUnit = false;
  bool isLibraryDefinition = false;
  std::string moduleName;   // name from a "unit" header; empty for programs
  // The reach of the short branches in the current file and in the parked
  // one (they switch with the files, OutputFiles); the assembly file's also
  // measures the holding file's lines appended to it.
  ReachGuard reach;
  ReachGuard parkedReach;
  // The optimizer is on unless the option letter 0 turns it off: the
  // driver sets it from the run's option string at the start of every file
  // (SetOptimizing).
  bool optimize = true;
  // A routine body held until its end (HoldRoutineBody), whose lines go to
  // the current file only then; none while no body is held.
  struct HeldBody {
    std::string lines;
    bool savesAll = false;  // the body must save every register (SaveEveryRegister)
  };
  std::optional<HeldBody> held;
  // The items captured instead of written (BeginCapture .. EndCapture);
  // none while nothing is captured.
  std::optional<std::vector<CapturedItem>> captured;
  // The library definitions the program imports: program_end names them.
  LineList importedLibraries;
};

// The output files, which live across the files of a run: each is opened
// by its operation and closed, kept or removed by the end of the file's
// compilation (KeepOutputs, DiscardOutputs) or of the run (RunKv), so none
// is open when the next file starts.  An open file is a resource no reset
// may drop, so they stay out of the per-file state.
struct OutputFiles {
  platform::OutFile file;     // the current output: the assembly or the holding file
  platform::OutFile parked;   // the other of the two while it is not current
  bool holdingCurrent = false;
  // The outputs of the source being compiled, written under temporary
  // names until KeepOutputs renames them into place; the holding file's
  // temporary apart, as it is removed instead.
  std::vector<platform::PendingFile> created;
  platform::PendingFile holding;
};

// Source names: the extension is what follows the last "." of the last
// component ("\" and "/" separate components).
// "..\prog.pas" -> "..\prog"; "a.b/prog" stays (no extension).
std::string WithoutExtension(std::string_view name);
// The module's base name: the last component without its extension,
// trimmed ("..\prog.pas" -> "prog").
std::string BaseName(std::string_view name);

// The names of the source given on the command line (or pushed by the uses
// clause): without an extension ".PAS" is appended; the outputs are named
// after it without the extension.  An empty argument shows the usage
// screen and ends the run.
void SetSourceNames(OutputContext& c, std::string_view argument);
// The assembly file named on the command line instead of the one beside
// the source (after SetSourceNames, which goes back to the default).  It
// is written as every output is: under a temporary name, renamed into
// place when the source has compiled.
void SetAssemblyName(OutputContext& c, std::string_view name);
// The source file as opened (a host path), named in report lines.
void SetOpenedName(OutputContext& c, const std::string& hostPath);
// From the module header on, the source is known by its base name.
void UseBaseName(OutputContext& c);
// The module header's decisions: the file is a unit of that name (from
// now on lines go to the unit file), and a library definition.
void StartUnit(OutputContext& c, std::string_view moduleName);
void MarkLibraryDefinition(OutputContext& c);
// An import suspends the unit output while it reads another unit's file
// (nothing it reads belongs to the unit being compiled) and gives it back.
void SetCompilingUnit(OutputContext& c, bool compilingUnit);

// Beside the source: its name without the extension + ".asm" / ".kvp";
// the assembly file's name may be given instead (SetAssemblyName).
std::string AssemblyFileName(const OutputContext& c);
std::string HoldingFileName(const OutputContext& c);

void WriteLine(OutputContext& c, std::string_view text);
void WriteText(OutputContext& c, std::string_view text);  // no line break, no optimizer
// One line as it stands (the holding file's lines appended to the assembly
// file), with its line break; measured for the reach of the branches.
void AppendLine(OutputContext& c, std::string_view line);
// Whether a branch written next to the current file reaches the label
// (defined earlier in this file, less than 32 KB back).
// What the optimizer held is written first.
bool ReachesBack(OutputContext& c, const std::string& label);
// The optimizer's lines (holdCode hook, output/hooks.h), written as
// WriteLine writes its text after the peephole table.
void WriteHeldCode(OutputContext& c, std::string_view text);
// The five lines of a comment box.  The writer passes it as one item,
// marked as a box, which the optimizer never sees.
void WriteCommentBox(OutputContext& c, std::string_view text);
// One instruction line, indented by two blanks: "  move.w d0,d1" from
// ("move.w", "d0,d1"), "  rts" from ("rts"); a comment is written after
// the operands as it stands, with its own spacing ("    ; Local
// variables").
void EmitInstruction(OutputContext& c, std::string_view mnemonic, std::string_view operands = "",
                     std::string_view comment = "");
// One label line in column 1: "_main:" from ("_main").
void EmitLabel(OutputContext& c, std::string_view label);

// Code written later than it is compiled (a while loop's condition,
// compiled at the loop's head, where its errors and its compile state are,
// and written after the body).  From BeginCapture to EndCapture every item
// given to the writer (code and comment boxes) is kept in order instead of
// written; WriteCaptured gives them to the writer then, so the peephole
// table, the optimizer's window and the measure of the reach see them at
// their place.  Code compiled while capturing must not depend on where it
// will stand: ReachesBack says no (a call takes jsr, which reaches
// anywhere).  Captures do not nest, and nothing is captured while a unit
// is compiled.
void BeginCapture(OutputContext& c);
std::vector<CapturedItem> EndCapture(OutputContext& c);
void WriteCaptured(OutputContext& c, const std::vector<CapturedItem>& items);

// Whether kv optimizes (the default; the option letter 0 turns it off).
void SetOptimizing(OutputContext& c, bool optimize);

// A routine body whose first line, the save of the registers it writes, is
// known only at its end.  From HoldRoutineBody on, the lines are held
// instead of written; the reach of the branches counts `placeholder` (the
// save of every register: a movem is 4 bytes with any list) in place of
// the save line now, so no distance is ever measured short.
// ReleaseRoutineBody writes `saveLine` (none when it is empty) and then the
// held lines to the current file and ends the holding.  Not while a unit
// is compiled (its lines go to the unit file as they come).
void HoldRoutineBody(OutputContext& c, std::string_view placeholder);
bool HoldingRoutineBody(const OutputContext& c);
// The held lines, after the optimizer's window is written, so the body
// is whole.
const std::string& HeldRoutineBody(OutputContext& c);
// The held lines replaced by the same code rewritten (its locals kept in
// registers), no longer than they were: the reach was measured for them.
void ReplaceHeldRoutineBody(OutputContext& c, std::string lines);
// The held body holds code whose register use is not kv's own (an asm
// section): it saves every register.  Nothing without a held body.
void SaveEveryRegister(OutputContext& c);
bool HeldBodySavesAll(const OutputContext& c);
void ReleaseRoutineBody(OutputContext& c, std::string_view saveLine);

void OpenOutput(OutputContext& c, const std::string& name, platform::OutFile::Mode mode);
void CloseOutput(OutputContext& c);
// Closes the assembly and the holding file, ignoring every error.
void CloseOutputQuietly(OutputContext& c);
void SwitchToHoldingFile(OutputContext& c);
void SwitchToAssemblyFile(OutputContext& c);

// Refuses (an error given by text) outputs that would destroy the source
// or one another: an output that is the source file, two outputs that are
// one file, an existing output that is no regular file (a FIFO would hang
// the run, a device swallow the code).  The holding file is exempt from
// the last rule, as it is replaced.  Called before anything is written.
void CheckOutputFiles(OutputContext& c, const std::vector<std::string>& names);
// Opens file as a new output of the source, written from empty under a
// temporary name, and records it.
void CreateOutputFile(OutputContext& c, platform::OutFile& file, const std::string& name);
// Creates the holding file (a temporary); it is kept open beside the
// assembly file.
void CreateHoldingFile(OutputContext& c);
// Appends the lines written to the holding file to the assembly file
// (AppendLine: each measured for the reach of the branches), streamed, and
// returns the last of them; the holding file is then closed and removed.
// Called while the assembly file is current.
std::string AppendHoldingFile(OutputContext& c);
// After a failure or an abandoned file: closes both files and removes
// every temporary; the previous outputs stay as they were.
void DiscardOutputs(OutputContext& c);
// After a completed file (its outputs closed): each output is renamed
// over its final name.
void KeepOutputs(OutputContext& c);

bool FileExists(const std::string& name);
uint32_t FileTime(const std::string& name);
// Whether the file a may have changed after the file b was written (a
// source against its unit file): a's modification time is later at the
// file system's full resolution, or the two carry one DOS stamp, whose
// two-second grain (and that of a file system that keeps no finer time)
// cannot order them.
bool MayBeNewer(const std::string& a, const std::string& b);

}  // namespace kv
