// The compile driver: see driver.h.
//
// Program start, in order: processor check; clear the console; the Fargo
// and compiler directories; options; target tables; the source named on
// the command line.  The state of the run starts as the Compiler is made,
// so program start resets nothing.  Then the per-file sequence runs for the
// top of the source stack until the stack is empty, each file from the
// start state of FileState (ResetCompilerState).
#include "driver/driver.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

#include "decl/declare.h"
#include "symbols/symbols.h"
#include "driver/compiler.h"
#include "output/diagnostics.h"
#include "output/output.h"
#include "output/templates.h"
#include "expr/expression.h"
#include "module/header.h"
#include "platform/dosfs.h"
#include "platform/replace.h"
#include "platform/system.h"
#include "source/dispatch.h"
#include "source/preprocessor.h"
#include "source/reader.h"
#include "text/text.h"
#include "symbols/labels.h"
#include "units/import.h"
#include "symbols/unitfile.h"

namespace kv {
namespace {

// One row of the option table: the directives it passes to the
// preprocessor, in order, and the target it selects.
struct OptionRow {
  const char* letters;
  const char* directives[5];
  const char* targetName;  // nullptr: target unchanged
  uint8_t targetModel;
};

const OptionRow kStartRow = {
    "", {"$DEFINE __FARGO_2", "$UNDEF __FARGO_1", "$UNDEF __92_PLUS", "$UNDEF __89_CODE", "$UNDEF __TIE"},
    "__FARGO_2", 2};

const OptionRow kOptionRows[] = {
    {"1", {"$UNDEF __92_PLUS", "$UNDEF __FARGO_2", "$UNDEF __89_CODE", "$UNDEF __TIE", "$DEFINE __FARGO_1"},
     "__FARGO_1", 1},
    {"2", {"$UNDEF __92_PLUS", "$UNDEF __FARGO_1", "$UNDEF __89_CODE", "$UNDEF __TIE", "$DEFINE __FARGO_2"},
     "__FARGO_2", 2},
    {"+3", {"$UNDEF __FARGO_1", "$UNDEF __FARGO_2", "$UNDEF __89_CODE", "$UNDEF __TIE", "$DEFINE __92_PLUS"},
     "__92_PLUS", 3},
    {"!", {"$UNDEF __FARGO_1", "$UNDEF __FARGO_2", "$UNDEF __92_PLUS", "$UNDEF __TIE", "$DEFINE __89_CODE"},
     "__89_CODE", 4},
    {"Tt", {"$UNDEF __FARGO_1", "$UNDEF __FARGO_2", "$UNDEF __92_PLUS", "$UNDEF __89_CODE", "$DEFINE __TIE"},
     "__TIE", 5},
    {"dln", {}, nullptr, 0},  // accepted, no effect
    // No optimization: the code generators' exact lines after the peephole
    // table every compile gets (ParseOptions turns the optimizer off).
    {"0", {}, nullptr, 0},
};

// The help screen: the option letters (the table above) and the long
// options, one line each.
struct HelpRow {
  const char* option;
  const char* meaning;
};

const HelpRow kLetterHelp[] = {
    {"-1", "compile for the TI-92 with Fargo 1"},
    {"-2", "compile for the TI-92 with Fargo 2 (the default)"},
    {"-+, -3", "create TI-92 Plus code"},
    {"-!", "create TI-89 code"},
    {"-T, -t", "a generic kernel frame, the TIE target (the symbol __TIE)"},
    {"-0", "no optimization (the code generators' exact lines)"},
    {"-d, -l, -n", "accepted, no effect"},
};

const HelpRow kLongOptionHelp[] = {
    {"-o FILE, --output FILE", "the assembly file (default: NAME.asm beside the source)"},
    {"--quiet", "no screen; only the error and warning lines on standard error"},
    {"-h, --help", "this text (-h only as the one argument)"},
    {"--version", "the version of kv"},
};

void AppendHelpRows(std::string& text, const char* title, const HelpRow* rows, size_t count) {
  text += title;
  for (size_t i = 0; i < count; ++i) {
    std::string option = rows[i].option;
    text += "  " + option + std::string(option.size() < 24 ? 24 - option.size() : 1, ' ') +
            rows[i].meaning + "\n";
  }
}

void SelectTarget(Compiler& c, const OptionRow& row) {
  if (row.targetName) SetTarget(c, row.targetName, row.targetModel);
}

void PassDirectives(Compiler& c, const OptionRow& row) {
  for (const char* d : row.directives)
    if (d) Directive(c, d);
}

const OptionRow* FindRow(char letter) {
  for (const OptionRow& row : kOptionRows)
    for (const char* l = row.letters; *l; ++l)
      if (*l == letter) return &row;
  return nullptr;
}


// The shipped compiler directory: home/ of the source tree for a build, or
// share/kestrovanta of the installation prefix; "" when there is none.
std::string ShippedHome(const Compiler& c) {
  const std::string& exe = c.executableDir;
  if (exe.empty()) return "";
  for (const char* rel : {"/../home", "/../share/kestrovanta", "/../../home"}) {
    std::string dir = exe + rel;
    if (!platform::IsRegularFile(dir + "/KV-SYS/FARGO.TBL")) continue;
    if (char* real = realpath(dir.c_str(), nullptr)) {
      dir = real;
      std::free(real);
    }
    return dir;
  }
  return "";
}

// Returns whether the compiler directory is the user's own (KESTROVA not
// set); INCDIR.TBL names it as %KESTROVA% either way.  A variable set to
// the empty text counts as not set: the directory would be the file
// system's root.
bool FindDirectories(Compiler& c) {
  bool userDir = c.env.Get("KESTROVA").empty();
  if (c.env.Get("FARGO").empty()) c.env.Set("FARGO", ".");
  if (userDir) c.env.Set("KESTROVA", UserCompilerDir(c));
  SetDirectories(c, c.env.Get("FARGO"), c.env.Get("KESTROVA"));
  return userDir;
}

// A failure outside any compilation (no compiler directory, an I/O error,
// an exception): one line on the console and on standard error; status 2.
[[noreturn]] void FatalReport(Compiler& c, const std::string& report) {
  c.console.SetTextColour(12);
  c.console.GotoXY(1, 22);
  c.console.ClearToLineEnd();
  c.console.Write(report);
  c.console.SetTextColour(7);
  c.console.Report("kv: " + report);
  throw RunEnd{kExitIoError};
}

// The user's compiler directory is made on first use as a copy of the
// shipped one; later runs add what a newer release ships and the copy
// lacks, and leave the user's own files as they are.
void PrepareUserCompilerDir(Compiler& c) {
  std::string dir = c.env.Get("KESTROVA");
  if (dir.empty())
    FatalReport(c, "error: no compiler directory: set KESTROVA (nor XDG_DATA_HOME nor HOME is set)");
  std::string shipped = ShippedHome(c);
  if (platform::EntryExists(dir)) {
    if (!shipped.empty() && platform::IsDirectory(dir)) platform::AddMissingFiles(shipped, dir);
    return;
  }
  if (shipped.empty())
    FatalReport(c, "error: no compiler directory: no shipped home/ to copy to " + dir +
                       "; set KESTROVA");
  platform::InstallDirectoryCopy(shipped, dir);
}

void ProgramStart(Compiler& c, const CommandLine& line) {
  // The state of the run starts as the Compiler is made: a second run
  // would begin with what the first one left.
  if (c.driver.runStarted) throw std::logic_error("a Compiler serves one run");
  c.driver.runStarted = true;
  const std::vector<std::string>& args = line.positionals;
  if (!platform::ProcessorIsSupported()) {
    std::printf("Kestrovanta needs a 386 or better\n");
    throw RunEnd{kExitFailure};
  }
  c.console.ClearScreen();
  bool userDir = FindDirectories(c);
  if (!line.error.empty()) ErrorByText(c, line.error);
  c.driver.assemblyName = line.output;
  // kv sourcefile[.PAS] [optionstring]: nothing more.
  if (args.size() > 2) ErrorByText(c, "Too many parameters: \"" + args[2] + "\"");
  ParseOptions(c, args.size() > 1 ? args[1] : "");
  std::string source = args.empty() ? "" : args[0];
  // Without a source kv only shows its usage: it needs no tables and
  // creates no file (not even the user's compiler directory).
  if (!source.empty()) {
    if (userDir) PrepareUserCompilerDir(c);
    LoadTargetTables(c);
    // A unit compile that was killed leaves its temporary unit file; any
    // later run clears it (the outputs' directories are cleared when they
    // are written).
    platform::RemoveStaleTemporaries(platform::HostPath(c.tables.compilerDir + "UNITS"));
  }
  PushSource(c, source);
}

// The declaration of the program comment, built from the comment line: the
// line up to its first blank, ": string = '", the text between its first
// and last double quote, "';".
std::string CommentDeclaration(const std::string& line) {
  int blank = Pos(" ", line);
  int first = Pos("\"", line);
  int last = int(line.rfind('"')) + 1;
  std::string name = Trim(Copy(line, 1, blank));
  std::string text = first > 0 && last > first ? Copy(line, first + 1, last - first - 1) : "";
  return name + " : string = '" + text + "';";
}

void EndOfModuleChecks(Compiler& c) {
  if (c.out.isLibraryDefinition) return;
  if (c.out.compilingUnit && c.dispatch.inInterface)
    ErrorByText(c, "\"implementation\" not found");
  for (SymbolEntry* p = c.sym.procedures.head.get(); p; p = p->next.get())
    if (!p->name.empty() && p->defined == 0)
      ErrorByText(c, "Definition not found for \"" + p->name + "\"");
}

// A source that is missing, or that is no file to read (a directory, a
// FIFO that would block the run, a device), ends the run at row 11.
[[noreturn]] void SourceNotFound(Compiler& c) {
  const std::string shown = platform::ShownPath(c.out.sourceName);
  const bool there = platform::TargetExists(platform::HostPath(c.out.sourceName));
  c.console.GotoXY(1, 11);
  c.console.Write(there ? "Sourcefile \"" + shown + "\" is no regular file" : "Sourcefile not found");
  c.console.Report("kv: error: " + shown +
                   (there ? ": Sourcefile is no regular file" : ": Sourcefile not found"));
  throw RunEnd{kExitFailure};
}

// The reset and the opening of the file on top of the source stack.  The
// reset makes the file a program until its module header says otherwise: a
// unit compiled just before must not take the target directives into its
// unit file, they are evaluated for this file.
void OpenFileSource(Compiler& c) {
  ResetCompilerState(c);
  ApplyOptionDirectives(c);
  ShowBanner(c);
  SetSourceNames(c, StartTopSource(c));
  // The source of the command line lies at the bottom of the stack: -o
  // names its assembly file, not one of the units compiled for it.
  if (!c.driver.assemblyName.empty() && c.driver.sourceStack.size() == 1)
    SetAssemblyName(c, c.driver.assemblyName);
  if (!FileExists(c.out.sourceName)) SourceNotFound(c);
  OpenSource(c, c.out.sourceName);
  SetOpenedName(c, platform::HostPath(c.out.sourceName));
}

// The module header, a program's comment constant, the status screen and
// the implicit uses of system and deridu.
void StartModule(Compiler& c) {
  // The module header reads ahead and puts back every state it touched
  // (line counts and conditional nesting included).
  ModuleHeader(c);

  if (!c.out.compilingUnit) {
    DeclareItem(c, CommentDeclaration(c.module.commentLine), c.sym.globals, true, false);
    if (c.sym.globals.tail) c.sym.globals.tail->isConstant = 1;
  }
  DrawStatusScreen(c);
  OpenUsesWindow(c, 2);
  ShowStatusLine(c, 14, "Creating code of main-module");
  if (c.out.moduleName != "system" && !c.out.isLibraryDefinition)
    Dispatch(c, "uses system,deridu;", true);
  OpenUsesWindow(c, 1);
  ActivatePreprocessor(c);
  ClearMembers(c.sym.locals, false);
}

// The statements up to the module's final "end.", or until a used unit's
// source must be compiled first.
void CompileStatements(Compiler& c) {
  while (!c.block.moduleEnded && !c.file.restartRequested) {
    std::string statement = ReadStatement(c);
    // The source ended before the module's final "end.".
    if (statement.empty()) ErrorByNumber(c, ErrorNumber::kFileEndsWrong);
    Dispatch(c, statement, true);
    ShowProgress(c);
  }
}

// The abandoned file is compiled again from its start: what it has
// written so far goes.
void AbandonFile(Compiler& c) {
  CloseSource(c);
  if (c.out.compilingUnit) AbandonUnitFile(c);
  DiscardOutputs(c);
}

// The end of a compiled file: a program's linked unit code, data section
// and final lines, or a unit's unit file; then its outputs are kept.
void FinishFile(Compiler& c) {
  TopSource(c, true);
  SwitchToHoldingFile(c);
  ShowStatusLine(c, 16, "Adding unitcode");
  std::string lastHoldingLine;
  if (!c.out.compilingUnit) {
    LinkUnitCode(c);
    SwitchToAssemblyFile(c);
    CloseSource(c);
    lastHoldingLine = AppendHoldingFile(c);
    EmitGlobalData(c);
    // A library's data is addressed from its own base, as a program's is
    // from _comment.
    if (c.module.isLibrary) WriteLine(c, "_comment equ _library");
  }
  EndOfModuleChecks(c);
  if (!c.out.compilingUnit) {
    WriteLine(c,
              ";This variable isn't relocateable, because functions can destroy registers\r\n" +
                  std::string(kResultLabel) + " dc.l 0");
    if (c.stmt.haltInRoutine) WriteLine(c, "__pascal_halt_stack dc.l 0");
    WriteLine(c, lastHoldingLine);
    WriteLine(c, " END");
    CloseOutput(c);
  } else {
    CloseSource(c);
    // The unit file keeps the time it was written: its source counts as
    // newer once it is changed after that (MayBeNewer).
    FinishUnitFile(c);
  }
  KeepOutputs(c);
  ClearDefines(c);
}

// One file, from the reset to the closing of its files.  Returns false when
// the file was abandoned for a restart.
bool CompileFile(Compiler& c) {
  OpenFileSource(c);
  StartModule(c);
  CompileStatements(c);
  if (c.file.restartRequested) {
    AbandonFile(c);
    return false;
  }
  FinishFile(c);
  return true;
}

}  // namespace

// A source waiting below, not yet begun, moves up to the top: the file
// being compiled needs it first (it was pushed beside the unit that now
// uses it).
void PushSource(Compiler& c, std::string_view name) {
  std::vector<PendingSource>& stack = c.driver.sourceStack;
  for (auto it = stack.begin(); it != stack.end(); ++it)
    if (!it->started && it->name == name) {
      stack.erase(it);
      break;
    }
  if (stack.size() >= kSourceStackLimit)
    ErrorByText(c, "Too many sources pending ( units nested too deeply )");
  stack.push_back(PendingSource{std::string(name), false});
}

std::string TopSource(Compiler& c, bool pop) {
  if (c.driver.sourceStack.empty()) return "";
  std::string top = c.driver.sourceStack.back().name;
  if (pop) c.driver.sourceStack.pop_back();
  return top;
}

std::string StartTopSource(Compiler& c) {
  if (c.driver.sourceStack.empty()) return "";
  c.driver.sourceStack.back().started = true;
  return c.driver.sourceStack.back().name;
}

// The option string's target symbols, defined for every file (the define
// table is emptied after each completed file), and whether the file is
// optimized.  ParseOptions has checked the string at program start.
void ApplyOptionDirectives(Compiler& c) {
  PassDirectives(c, kStartRow);
  bool optimize = true;
  for (size_t i = 1; i < c.driver.options.size(); ++i) {
    if (const OptionRow* row = FindRow(c.driver.options[i])) PassDirectives(c, *row);
    if (c.driver.options[i] == '0') optimize = false;
  }
  SetOptimizing(c, optimize);
}

// Checks the option string and selects its target; the directives of its
// rows and the letter 0 are applied for each file (ApplyOptionDirectives).
void ParseOptions(Compiler& c, std::string_view options) {
  c.driver.options = std::string(options);
  SelectTarget(c, kStartRow);
  if (options.empty()) return;
  if (options[0] != '-' && options[0] != '/') ErrorByText(c, "Options has to start with \"-\" or \"/\"!");
  for (size_t i = 1; i < options.size(); ++i) {
    const OptionRow* row = FindRow(options[i]);
    if (!row) ErrorByText(c, "Invalid parameterswitch " + std::string(1, options[i]));
    SelectTarget(c, *row);
  }
}

// $XDG_DATA_HOME/kestrovanta when that is an absolute path (a relative one
// is to be ignored), else $HOME/.local/share/kestrovanta.
std::string UserCompilerDir(const Compiler& c) {
  std::string data = c.env.Get("XDG_DATA_HOME");
  if (!data.empty() && data[0] == '/') return data + "/kestrovanta";
  std::string home = c.env.Get("HOME");
  if (home.empty()) return "";
  return home + "/.local/share/kestrovanta";
}

// The one per-file reset.  The layers' contexts hold references into
// c.file, which stay bound to it; the state of the run lies outside it.
// The file before has closed its source and kept or discarded its outputs
// (FinishFile, AbandonFile), so the assignment drops no open file.
void ResetCompilerState(Compiler& c) { c.file = FileState{}; }

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.size() == 1 && args[0] == "-h") line.help = true;
  auto fault = [&line](const std::string& text) {
    if (line.error.empty()) line.error = text;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (line.help && args.size() == 1) {
      // -h as the one argument
    } else if (a == "--help") {
      line.help = true;
    } else if (a == "--version") {
      line.version = true;
    } else if (a == "--quiet") {
      line.quiet = true;
    } else if (a == "-o" || a == "--output") {
      if (i + 1 >= args.size() || args[i + 1].empty())
        fault("Option " + a + " needs the name of the assembly file");
      if (i + 1 < args.size()) line.output = args[++i];
    } else if (a.rfind("--output=", 0) == 0) {
      line.output = a.substr(9);
      if (line.output.empty()) fault("Option --output needs the name of the assembly file");
    } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
      fault("Unknown option " + a);
    } else {
      line.positionals.push_back(a);
    }
  }
  return line;
}

std::string HelpText() {
  std::string text =
      "usage: kv [options] SOURCE[.PAS] [-LETTERS]\n"
      "Compiles SOURCE into 68000 assembly for the TI-92 (Fargo 1 and 2),\n"
      "the TI-92 Plus and the TI-89.  A program or library writes NAME.asm\n"
      "beside the source; a unit writes its unit file.\n\n";
  AppendHelpRows(text, "Option letters, one string after the source (\"-!\", \"/+\"; the last target wins):\n",
                 kLetterHelp, std::size(kLetterHelp));
  AppendHelpRows(text, "\nOptions, anywhere on the line:\n", kLongOptionHelp, std::size(kLongOptionHelp));
  text += "\nThe compiler directory is $KESTROVA, else ~/.local/share/kestrovanta.\n";
  return text;
}

std::string VersionText() { return "kv (Kestrovanta) " + std::string(kVersion) + "\n"; }

// The one place where a run ends: every failure arrives here as an
// exception; the files of the compilation in progress are removed.
int RunKv(Compiler& c, const std::vector<std::string>& args) { return RunKv(c, ParseCommandLine(args)); }

int RunKv(Compiler& c, const CommandLine& line) {
  int status = kExitSuccess;
  try {
    try {
      ProgramStart(c, line);
      while (!c.driver.sourceStack.empty()) CompileFile(c);
      return kExitSuccess;
    } catch (const RunEnd&) {
      throw;
    } catch (const platform::IoError& e) {
      FatalReport(c, "I/O error: " + platform::ShownPath(e.file) + ": " + e.reason);
    } catch (const std::exception& e) {
      FatalReport(c, std::string("internal error: ") + e.what());
    } catch (...) {
      FatalReport(c, "internal error: unknown exception");
    }
  } catch (const RunEnd& end) {
    status = end.status;
  } catch (...) {  // the report itself failed (no memory left, say)
    status = kExitIoError;
  }
  CloseSource(c);
  DiscardOutputs(c);
  return status;
}

}  // namespace kv
