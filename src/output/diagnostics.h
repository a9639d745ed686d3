// Diagnostics and the status screen.
//
// kv talks to its user only through the 80 x 25 console: the banner, the
// status screen with the progress of the compilation, and the reports of
// errors and warnings at fixed rows.  There is no error list: the first error
// is drawn, written to standard error as "FILE:LINE: error: MESSAGE" (or
// "FILE:LINE:COL: error: MESSAGE" where the column is known), and ends
// the run by throwing RunEnd, which RunKv (driver.h) catches; no code below
// it ever exits.  Warnings are drawn and reported the same way and
// compilation goes on.  The standard error lines go through the console
// (Console::Report), which keeps them off a live screen.
//
// The two message tables are data (messages.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct OutputContext;

// KV_VERSION: the release, set once for every program by the build.
inline constexpr std::string_view kVersion = KV_VERSION;

// Error texts that declarations, expressions and statements all report.
inline constexpr std::string_view kWrongDatatypes = "Wrong datatypes";
inline constexpr std::string_view kNoString = "No string";
inline constexpr std::string_view kMissingOperand = "Operand missing";

// Exit statuses of kv.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // compile error, usage, missing source
inline constexpr int kExitIoError = 2;  // a file operation failed

// Thrown to end the run; carries the exit status.
struct RunEnd {
  int status;
};

// The numbers of the two tables (messages.cpp holds their texts).
enum class ErrorNumber : uint8_t {
  kUnknownVariable = 1,
  kIllegalBeginning = 2,
  kFileEndsWrong = 3,
  kWrongPreprocessorElse = 4,
  kInternal = 5,
  kIllegalBracket = 6,
  kNameTooLong = 7,
  kIllegalNameCharacter = 8,
  kUnknownDatatype = 9,
  kWrongArrayDefinition = 10,
  kIllegalDigit = 11,
  kLeftSideIsConstant = 12,
  kInvalidArrayIndexes = 13,
  kInvalidStackSize = 14,
  kWrongVariableDefinition = 15,
  kUnknownDeclaredType = 16,  // the text of 9, raised by the declarations
  kProcedureAlreadyDefined = 17,
  kWrongStringDefinition = 18,
  kInvalidStringSize = 19,
  kVarNotAllowedHere = 20,
  kIndexNecessary = 21,
  kNoProcedureDefined = 22,
  kUnknownRecordVariable = 23,
  kInterfaceNecessary = 24,
  kNotInLibraryDefinition = 25,
  kWrongRealOperation = 26,
};
enum class WarningNumber : uint8_t {
  kTooManyBraces = 1,    // "}" or "*/" without an open comment
  kTooManyBrackets = 2,  // ")" without an open bracket
  kUnitPartInProgram = 3,
  kRelocationIgnored = 4,
};

extern const std::array<std::string_view, 26> kErrorTable;   // numbers 1..26
extern const std::array<std::string_view, 4> kWarningTable;  // numbers 1..4
extern const std::string_view kNotSupportedYet;              // + what

// A place in the source: line and column from 1; 0 where it is not known
// (text that kv made itself).
struct SourcePoint {
  int line = 0;
  int column = 0;
};

// Where the compilation stands, as the statement reader knows it: the
// place a report names (see FaultPoint in source/reader.h), the line last
// read, the lines read in the whole run, and the statement as written.
struct SourcePosition {
  SourcePoint at;
  int lastLine = 0;
  int totalLines = 0;
  std::string statement;
};

struct DiagnosticsState {
  // The row of the next centred banner line.  Nothing here is reset per
  // file: ShowBanner starts the banner rows afresh.
  int bannerRow = 1;
};

[[noreturn]] void ErrorByNumber(OutputContext& c, ErrorNumber n);
// The same report naming what the error is about (the unknown name, the
// types that do not fit): the table's text, then ": " + what (nothing when
// what is empty), on the console row and on standard error alike.
[[noreturn]] void ErrorByNumber(OutputContext& c, ErrorNumber n, std::string_view what);
// ErrorByText(message) about a name: reported at the place of the name in
// the statement where the reader finds it there.
[[noreturn]] void ErrorByText(OutputContext& c, std::string_view message, std::string_view about);
// text + ": " + what, the form of a message that names what it is about;
// the text alone when what is empty.
std::string Naming(std::string_view text, std::string_view what);
// The pieces every report shares: the line "FILE:LINE: kind: message" on
// standard error, and the end of the run after an error (the source and,
// unless a unit is compiled, the output are closed; the run ends with
// status 1 and RunKv removes the files of the compilation).
void ReportLine(OutputContext& c, std::string_view kind, std::string_view message,
                std::string_view about = {});
[[noreturn]] void EndAfterError(OutputContext& c);
[[noreturn]] void ErrorByText(OutputContext& c, std::string_view message);
// A statement or module kind that kv cannot compile yet is an error, never
// an empty translation: "not supported yet: " + what ("if", "assignment",
// "uses crt", "unit files").
[[noreturn]] void NotSupportedYet(OutputContext& c, std::string_view what);
void WarningByNumber(OutputContext& c, WarningNumber n);

void ShowBanner(OutputContext& c);
// The usage screen; ends the run (status 1).
[[noreturn]] void ShowUsage(OutputContext& c);
// Rows 10 to 16 after the module header.
void DrawStatusScreen(OutputContext& c);
// Rows 15 and 16, rewritten after every statement.
void ShowProgress(OutputContext& c);
// Writes text at column 1 of row in attribute 7 (status lines such as
// "Creating code of main-module" at row 14).
void ShowStatusLine(OutputContext& c, int row, std::string_view text);

}  // namespace kv
