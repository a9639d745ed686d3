// Diagnostics and the status screen: see diagnostics.h.
//
// Screen rows: 1-8 banner, 10-16 status, 18-21 errors and warnings, 24 unit
// import progress.  Attributes: 7 light grey, 10 light green, 11 light cyan,
// 12 light red, 14 yellow, 15 white, all on black.
#include "output/diagnostics.h"


#include "output/output_context.h"
#include "platform/system.h"
#include "text/text.h"

namespace kv {
namespace {

// Pads an ASCII text with blanks to n characters.
std::string Pad(std::string_view s, int n) {
  std::string r(s);
  if (Length(r) < n) r.append(size_t(n - Length(r)), ' ');
  return r;
}

// Number of characters of a UTF-8 text.
int Characters(std::string_view s) {
  int n = 0;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

void WriteAt(OutputContext& c, int column, int row, std::string_view text) {
  c.console.GotoXY(column, row);
  c.console.Write(text);
}

// The reader builds on this layer: the position comes through its hook.
SourcePosition Position(OutputContext& c, std::string_view about = {}) { return c.hooks.position(c, about); }

// Row 18 and 19 of an error report given by text.
[[noreturn]] void ErrorTextAbout(OutputContext& c, std::string_view message, std::string_view about) {
  c.console.SetTextColour(11);
  c.console.GotoXY(1, 18);
  c.console.Write(message);
  c.console.GotoXY(1, 19);
  c.console.ClearToLineEnd();
  c.console.Write(Position(c).statement);
  ReportLine(c, "error", message, about);
  EndAfterError(c);
}

}  // namespace

// Before any source is open the line names kv itself.
// "FILE:LINE:COL", the column left out where it is not known.
void ReportLine(OutputContext& c, std::string_view kind, std::string_view message,
                std::string_view about) {
  std::string where("kv");
  if (!c.out.openedName.empty()) {
    const SourcePoint at = Position(c, about).at;
    where = c.out.openedName + ":" + NumberText(at.line);
    if (at.column > 0) where += ":" + NumberText(at.column);
  }
  c.console.Report(where + ": " + std::string(kind) + ": " + std::string(message));
}

// RunKv then removes the files of the compilation (the unit file of a
// unit too: it is incomplete).
void EndAfterError(OutputContext& c) {
  c.hooks.closeSource(c);
  CloseOutputQuietly(c);
  throw RunEnd{kExitFailure};
}

// The report of ErrorByNumber without the hooks (the missing one may be
// the position's or the source's): the error rows with the hook's name in
// place of the statement, a report line without a line number, the output
// closed.
namespace {

// The rows of a numbered error: its number (row 18), the statement or what
// it is about (row 19) and its text (row 20), in the error colours.
void ErrorRows(OutputContext& c, const std::string& number, std::string_view about, std::string_view text) {
  c.console.SetTextColour(11);
  c.console.GotoXY(1, 18);
  c.console.ClearToLineEnd();
  c.console.Write(number);
  c.console.GotoXY(1, 20);
  c.console.ClearToLineEnd();
  c.console.Write(text);
  c.console.SetTextColour(7);
  c.console.GotoXY(1, 19);
  c.console.ClearToLineEnd();
  c.console.Write(about);
}

}  // namespace

void UnsetHook(OutputContext& c, std::string_view name) {
  const std::string_view text = kErrorTable[size_t(ErrorNumber::kInternal) - 1];
  ErrorRows(c, "Error " + NumberText(int(ErrorNumber::kInternal)), "no " + std::string(name) + " hook", text);
  const std::string where = c.out.openedName.empty() ? std::string("kv") : c.out.openedName;
  c.console.Report(where + ": error: " + std::string(text) + " (no " + std::string(name) + " hook)");
  CloseOutputQuietly(c);
  throw RunEnd{kExitFailure};
}

std::string Naming(std::string_view text, std::string_view what) {
  std::string s(text);
  if (!what.empty()) s += ": " + std::string(what);
  return s;
}

void ErrorByNumber(OutputContext& c, ErrorNumber number) { ErrorByNumber(c, number, ""); }

void ErrorByNumber(OutputContext& c, ErrorNumber number, std::string_view what) {
  const int n = int(number);
  const std::string text =
      Naming(n >= 1 && n <= int(kErrorTable.size()) ? kErrorTable[size_t(n - 1)]
                                                     : std::string_view("Internal error"),
             what);
  const SourcePosition at = Position(c, what);
  ErrorRows(c, "Error " + NumberText(n) + " in line number " + NumberText(at.at.line), at.statement, text);
  ReportLine(c, "error", text, what);
  EndAfterError(c);
}

void ErrorByText(OutputContext& c, std::string_view message) { ErrorTextAbout(c, message, {}); }

void ErrorByText(OutputContext& c, std::string_view message, std::string_view about) {
  ErrorTextAbout(c, message, about);
}

void NotSupportedYet(OutputContext& c, std::string_view what) {
  ErrorByText(c, std::string(kNotSupportedYet) + std::string(what));
}

void WarningByNumber(OutputContext& c, WarningNumber number) {
  const int n = int(number);
  std::string_view text = n >= 1 && n <= int(kWarningTable.size()) ? kWarningTable[size_t(n - 1)]
                                                                    : std::string_view("");
  c.console.SetTextColour(11);
  WriteAt(c, 1, 20, "Warning " + NumberText(n) + " in line number " + NumberText(Position(c).at.line));
  WriteAt(c, 1, 21, text);
  c.console.SetTextColour(7);
  c.console.GotoXY(1, 10);
  ReportLine(c, "warning", text);
}

void ShowBanner(OutputContext& c) {
  c.console.ClearScreen();
  c.console.SetTextColour(15);
  c.diag.bannerRow = 1;
  const std::string lines[8] = {
      Repeat("─", 30) + "┬" + Repeat("─", 39),
      "Kestrovanta " + std::string(kVersion) + std::string(9, ' ') + "│" + std::string(39, ' '),
      "Using REAL" + std::string(20, ' ') + "│" + std::string(39, ' '),
      Pad(" Pascal to 68000 compiler", 30) + "│" + Pad(" for TI-92, TI-92 Plus and TI-89", 39),
      Pad(" Written by the kv developers", 30) + "│" + Pad(" Bug reports: the project tracker", 39),
      Repeat("─", 30) + "┴" + Repeat("─", 39),
      Pad(" Free software for calculator programmers, built on POSIX systems", 70),
      Repeat("─", 70),
  };
  for (const std::string& line : lines) {
    WriteAt(c, 40 - Characters(line) / 2, c.diag.bannerRow, line);
    ++c.diag.bannerRow;
  }
}

void ShowUsage(OutputContext& c) {
  c.console.SetTextColour(7);
  WriteAt(c, 1, 12, "Calling of Kestrovanta");
  WriteAt(c, 1, 13,
          c.tables.compilerDir + "> kv sourcefile[.PAS] [optionstring]\r\n" +
              " Options: -[1][2][+][!]\r\n" + "  -1   Compile for Fargo 1\r\n" +
              "  -2   Compile for Fargo 2");
  WriteAt(c, 1, 17, "  -+   Create 92+ code\r\n  -!   Create TI89 code");
  throw RunEnd{kExitFailure};
}

void DrawStatusScreen(OutputContext& c) {
  c.console.SetTextColour(10);
  uint64_t kb = platform::FreeMemoryBytes() / 1024;
  WriteAt(c, 1, 10, " Memory availabel: " + NumberText(int64_t(kb)) + " KB");
  WriteAt(c, 1, 11, " Sourcefile: " + c.out.sourceName);
  c.console.SetTextColour(7);
  WriteAt(c, 1, 12, "Compilerstate / Current process");
  WriteAt(c, 1, 13, Repeat("─", 31));
}

void ShowProgress(OutputContext& c) {
  const SourcePosition at = Position(c);
  c.console.SetTextColour(7);
  WriteAt(c, 1, 15, "(" + NumberText(at.lastLine) + " / Total " + NumberText(at.totalLines) + ")");
  WriteAt(c, 1, 16, at.statement + std::string(41, ' '));
}

void ShowStatusLine(OutputContext& c, int row, std::string_view text) {
  c.console.SetTextColour(7);
  WriteAt(c, 1, row, text);
}

}  // namespace kv
