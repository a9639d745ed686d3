// The preprocessor: see preprocessor.h.
//
// A directive is "$" + word + " " + argument.  The four nesting directives
// are evaluated whatever the state; the others only in a section that is
// compiled:
//
//   IFDEF X / IFNDEF X   push the state before, then the section's own
//   ELSE                 the current state flips
//   ENDIF                back to the state before the IFDEF
//   DEFINE X / UNDEF X   the define table (UNDEF keeps the entry's name)
//   S n / STRING n       Pascal stack size, default string size
//   MESSAGE text         the text at row 19; compilation goes on
//   ERROR text           the text at rows 18 and 19; the run ends
//
// Directive words are compared exactly (so "{$ifdef X}" is an ordinary
// comment); arguments are compared in upper case.  The settings S and
// STRING fold their argument as a constant expression and must give a
// number the generated code can use: a stack size of 1 to 65535 bytes
// (it is passed in a word), a string size of 1 to 255 characters.
//
// While the module header reads the source ahead (reader.readingAhead),
// only the nesting directives, DEFINE and UNDEF are evaluated, exactly as
// the real pass will evaluate them, so both passes compile the same
// sections.  The settings wait for the real pass (their argument may name a
// constant that only the real pass declares), MESSAGE and ERROR are shown
// once, by the real pass, and a directive that would be an error (an ELSE
// or ENDIF too many, a full define table) is left for the real pass to
// report; a unit's directives are stored by the real pass only.
#include "source/preprocessor.h"

#include "source/source_context.h"
#include "text/text.h"

namespace kv {
namespace {

void PushState(SourceContext& c, bool state) { c.pre.nesting.push_back(state); }

// Pops one nesting entry; error 4 when there is none (an ELSE or ENDIF
// without its IFDEF).
bool PopState(SourceContext& c) {
  if (c.pre.nesting.empty()) ErrorByNumber(c, ErrorNumber::kWrongPreprocessorElse);
  bool state = c.pre.nesting.back();
  c.pre.nesting.pop_back();
  return state;
}

bool IsDefined(const SourceContext& c, const std::string& name) {
  int i = FindDefine(c, name);
  return !name.empty() && i >= 0 && c.preRun.table[size_t(i)].defined;
}

// Whether the nesting holds the entries an ELSE (1) or ENDIF (2) pops.
// Without them the directive is error 4, which the read-through leaves to
// the real pass.
bool CanPop(SourceContext& c, int entries) {
  return !c.reader.readingAhead || c.pre.nesting.size() >= size_t(entries);
}

void IfDefined(SourceContext& c, bool wanted, const std::string& name) {
  if (!c.pre.active) {
    PushState(c, false);
    PushState(c, true);
    return;
  }
  PushState(c, true);
  c.pre.active = IsDefined(c, name) == wanted;
  PushState(c, c.pre.active);
}

void Define(SourceContext& c, const std::string& name) {
  if (name.empty()) return;  // an empty name would look like a free entry
  int i = FindDefine(c, name);
  if (i < 0) i = FindDefine(c, "");
  if (i < 0 && c.reader.readingAhead) return;
  if (i < 0) ErrorByNumber(c, ErrorNumber::kInternal);
  c.preRun.table[size_t(i)].name = name;
  c.preRun.table[size_t(i)].defined = true;
}

void Undefine(SourceContext& c, const std::string& name) {
  int i = FindDefine(c, name);
  if (!name.empty() && i >= 0) c.preRun.table[size_t(i)].defined = false;
}

// The number of a folded constant: decimal or "$" hexadecimal, with an
// optional "#" in front.
bool NumberOf(std::string text, int64_t& value) {
  text = Trim(text);
  if (StartsWith(text, "#")) text.erase(0, 1);
  bool negative = StartsWith(text, "-");
  if (negative) text.erase(0, 1);
  int base = 10;
  if (StartsWith(text, "$")) {
    base = 16;
    text.erase(0, 1);
  }
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char ch : text) {
    int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : 99;
    if (digit >= base) return false;
    value = value * base + digit;
  }
  if (negative) value = -value;
  return true;
}

// S and STRING: the argument folded as a constant expression (in lower case,
// as every expression the compiler reads).
int SettingValue(SourceContext& c, const std::string& argument, int64_t low, int64_t high,
                 ErrorNumber error) {
  int64_t value = 0;
  std::string folded = c.hooks.foldConstant(c, LowerCase(argument));
  if (!NumberOf(folded, value) || value < low || value > high)
    ErrorByNumber(c, error);
  return int(value);
}

void Message(SourceContext& c, const std::string& text) {
  c.console.GotoXY(1, 19);
  c.console.ClearToLineEnd();
  c.console.Write(text);
  ReportLine(c, "message", text);
}

[[noreturn]] void StopWithError(SourceContext& c, const std::string& text) {
  c.console.SetTextColour(12);
  c.console.GotoXY(1, 18);
  c.console.ClearToLineEnd();
  c.console.Write("Errormessage from source: ");
  c.console.GotoXY(1, 19);
  c.console.ClearToLineEnd();
  c.console.Write(text);
  ReportLine(c, "error", "Errormessage from source: " + text);
  EndAfterError(c);
}

}  // namespace

void Directive(SourceContext& c, std::string_view text) {
  const std::string trimmed = Trim(text);
  if (!StartsWith(trimmed, "$")) return;
  if (c.out.compilingUnit) {
    if (!c.reader.readingAhead) c.hooks.storeDirective(c, trimmed);
    return;
  }
  const std::string body = CopyFrom(trimmed, 2);
  const int blank = Pos(" ", body);
  const std::string word = blank > 0 ? Copy(body, 1, blank - 1) : body;
  const std::string raw = blank > 0 ? CopyFrom(body, blank + 1) : std::string();
  const std::string argument = UpperCase(Trim(raw));

  if (word == "IFDEF") return IfDefined(c, true, argument);
  if (word == "IFNDEF") return IfDefined(c, false, argument);
  if (word == "ELSE") {
    if (!CanPop(c, 1)) return;
    c.pre.active = !PopState(c);
    PushState(c, c.pre.active);
    return;
  }
  if (word == "ENDIF") {
    if (!CanPop(c, 2)) return;
    PopState(c);
    c.pre.active = PopState(c);
    return;
  }
  if (!c.pre.active) return;
  if (word == "DEFINE") return Define(c, argument);
  if (word == "UNDEF") return Undefine(c, argument);
  if (c.reader.readingAhead) return;
  if (word == "S") {
    c.pre.pascalStackSize = SettingValue(c, argument, 1, 65535, ErrorNumber::kInvalidStackSize);
    return;
  }
  if (word == "STRING") {
    c.pre.defaultStringSize = SettingValue(c, argument, 1, 255, ErrorNumber::kInvalidStringSize);
    return;
  }
  if (word == "MESSAGE") return Message(c, raw);
  if (word == "ERROR") StopWithError(c, raw);
}

int FindDefine(const SourceContext& c, std::string_view name) {
  for (size_t i = 0; i < c.preRun.table.size(); ++i)
    if (c.preRun.table[i].name == name) return int(i);
  return -1;
}

void ClearDefines(SourceContext& c) {
  c.preRun.table.assign(kDefineSlots, DefineEntry{});
}

void ActivatePreprocessor(SourceContext& c) { c.pre.active = true; }

}  // namespace kv
