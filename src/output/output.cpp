// The assembly output writer: see output.h.
#include "output/output.h"

#include <optional>
#include <utility>

#include "output/output_context.h"
#include "platform/dosfs.h"
#include "platform/replace.h"
#include "text/peephole.h"
#include "text/text.h"

namespace kv {
namespace {

// What the writer is given: code, which the optimizer rewrites, or a
// comment box, which it passes as it stands.
enum class Item { kCode, kCommentBox };

// While a unit is compiled there is no assembly or holding file.
bool ToUnitFile(const OutputContext& c) { return c.out.compilingUnit; }

// Into the routine body being held (its save line is known only at its
// end), or else into the current file.
void Put(OutputContext& c, std::string_view text) {
  if (c.out.held)
    c.out.held->lines += text;
  else
    c.outFiles.file.Write(text);
}

// Every line written to a file is measured: a branch or a d16(PC) operand
// further than 32 KB from its label stops the compilation, as the
// assembler would reject it.
void MeasureLines(OutputContext& c, std::string_view text) {
  size_t start = 0;
  while (true) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (std::optional<FarReference> far = c.out.reach.Add(text.substr(start, end - start)))
      ErrorByText(c, "Code too large: a branch over " + NumberText(far->bytes) + " bytes (limit 32767)");
    if (end == text.size()) return;
    start = end + 2;
  }
}

// The one way into the output, and the one place that decides where it
// goes: the optimizer rewrites code; while a unit is compiled there is no
// assembly or holding file and every item goes to the unit file (through
// the unitLines hook); otherwise to the current file, the assembly or the
// holding file, with a final CR LF.
void WriteItem(OutputContext& c, Item item, std::string_view text) {
  if (c.out.captured) {
    c.out.captured->push_back({item == Item::kCommentBox, std::string(text)});
    return;
  }
  std::string written = item == Item::kCode ? OptimizeText(text) : std::string(text);
  if (c.hooks.holdCode(c, written, item == Item::kCode)) return;
  if (item == Item::kCode) return WriteHeldCode(c, written);
  if (ToUnitFile(c)) {
    c.hooks.unitLines(c, written);
    return;
  }
  Put(c, written + "\r\n");
}

// Where the last component of a name starts (0-based).
size_t LastComponentStart(std::string_view name) {
  size_t sep = name.find_last_of("\\/");
  return sep == std::string_view::npos ? 0 : sep + 1;
}

// The window of the optimizer is written before anything that must come
// after it or that measures what was written.
void ReleaseHeld(OutputContext& c) { c.hooks.flushCode(c); }

}  // namespace

void WriteHeldCode(OutputContext& c, std::string_view text) {
  if (ToUnitFile(c)) {
    c.hooks.unitLines(c, text);
    return;
  }
  MeasureLines(c, text);
  Put(c, text);
  Put(c, "\r\n");
}

std::string WithoutExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < LastComponentStart(name)) return std::string(name);
  return std::string(name.substr(0, dot));
}

std::string BaseName(std::string_view name) {
  std::string stem = WithoutExtension(name);
  return Trim(stem.substr(LastComponentStart(stem)));
}

void SetSourceNames(OutputContext& c, std::string_view argument) {
  if (argument.empty()) ShowUsage(c);
  std::string name(argument);
  if (WithoutExtension(name) == name) name += ".PAS";
  c.out.sourceName = name;
  c.out.outputBase = WithoutExtension(name);
  c.out.asmName = c.out.outputBase + ".asm";
  c.out.asmNameGiven = false;
}

void SetAssemblyName(OutputContext& c, std::string_view name) {
  c.out.asmName = std::string(name);
  c.out.asmNameGiven = true;
}

void SetOpenedName(OutputContext& c, const std::string& hostPath) { c.out.openedName = hostPath; }

void UseBaseName(OutputContext& c) { c.out.sourceName = BaseName(c.out.sourceName); }

void StartUnit(OutputContext& c, std::string_view moduleName) {
  c.out.compilingUnit = true;
  c.out.moduleName = std::string(moduleName);
}

void MarkLibraryDefinition(OutputContext& c) { c.out.isLibraryDefinition = true; }

void SetCompilingUnit(OutputContext& c, bool compilingUnit) { c.out.compilingUnit = compilingUnit; }

std::string AssemblyFileName(const OutputContext& c) { return c.out.asmName; }
std::string HoldingFileName(const OutputContext& c) { return c.out.outputBase + ".kvp"; }

void WriteLine(OutputContext& c, std::string_view text) { WriteItem(c, Item::kCode, text); }

void WriteText(OutputContext& c, std::string_view text) {
  if (c.out.captured) ErrorByText(c, "Internal error: raw text while code is captured");
  ReleaseHeld(c);
  if (!ToUnitFile(c)) Put(c, text);
}

void BeginCapture(OutputContext& c) {
  if (ToUnitFile(c) || c.out.captured) ErrorByText(c, "Internal error: code captured twice, or in a unit");
  c.out.captured.emplace();
}

std::vector<CapturedItem> EndCapture(OutputContext& c) {
  std::vector<CapturedItem> items = std::move(c.out.captured).value_or(std::vector<CapturedItem>{});
  c.out.captured.reset();
  return items;
}

void WriteCaptured(OutputContext& c, const std::vector<CapturedItem>& items) {
  for (const CapturedItem& item : items)
    WriteItem(c, item.commentBox ? Item::kCommentBox : Item::kCode, item.text);
}

void SetOptimizing(OutputContext& c, bool optimize) { c.out.optimize = optimize; }

void HoldRoutineBody(OutputContext& c, std::string_view placeholder) {
  ReleaseHeld(c);
  if (ToUnitFile(c) || c.out.held) ErrorByText(c, "Internal error: a routine body held twice, or in a unit");
  MeasureLines(c, placeholder);
  c.out.held.emplace();
}

bool HoldingRoutineBody(const OutputContext& c) { return c.out.held.has_value(); }

const std::string& HeldRoutineBody(OutputContext& c) {
  static const std::string kNone;
  ReleaseHeld(c);
  return c.out.held ? c.out.held->lines : kNone;
}

void ReplaceHeldRoutineBody(OutputContext& c, std::string lines) {
  if (c.out.held) c.out.held->lines = std::move(lines);
}

void SaveEveryRegister(OutputContext& c) {
  if (c.out.held) c.out.held->savesAll = true;
}

bool HeldBodySavesAll(const OutputContext& c) { return c.out.held && c.out.held->savesAll; }

void ReleaseRoutineBody(OutputContext& c, std::string_view saveLine) {
  ReleaseHeld(c);
  if (!c.out.held) return;
  std::string lines = std::move(c.out.held->lines);
  c.out.held.reset();
  if (!saveLine.empty()) c.outFiles.file.Write(std::string(saveLine) + "\r\n");
  c.outFiles.file.Write(lines);
}

void AppendLine(OutputContext& c, std::string_view line) {
  ReleaseHeld(c);
  if (ToUnitFile(c)) return;
  MeasureLines(c, line);
  c.outFiles.file.Write(line);
  c.outFiles.file.Write("\r\n");
}

bool ReachesBack(OutputContext& c, const std::string& label) {
  // Captured code stands at a place not known yet.
  if (c.out.captured) return false;
  ReleaseHeld(c);
  return !ToUnitFile(c) && c.out.reach.ReachesBack(label);
}


// One item of five lines: empty, stars, ";" + text, stars, empty.
void WriteCommentBox(OutputContext& c, std::string_view text) {
  std::string stars = ";" + std::string(69, '*');
  WriteItem(c, Item::kCommentBox,
            "\r\n" + stars + "\r\n;" + std::string(text) + "\r\n" + stars + "\r\n");
}

void EmitInstruction(OutputContext& c, std::string_view mnemonic, std::string_view operands,
                     std::string_view comment) {
  std::string line;
  line.reserve(3 + mnemonic.size() + operands.size() + comment.size());
  line += "  ";
  line += mnemonic;
  if (!operands.empty()) {
    line += ' ';
    line += operands;
  }
  line += comment;
  WriteLine(c, line);
}

void EmitLabel(OutputContext& c, std::string_view label) {
  std::string line;
  line.reserve(label.size() + 1);
  line += label;
  line += ':';
  WriteLine(c, line);
}

void OpenOutput(OutputContext& c, const std::string& name, platform::OutFile::Mode mode) {
  c.outFiles.file.Open(name, mode);
}

void CloseOutput(OutputContext& c) {
  ReleaseHeld(c);
  c.outFiles.file.Close();
}

void CloseOutputQuietly(OutputContext& c) {
  if (ToUnitFile(c)) return;
  c.outFiles.file.CloseQuietly();
  c.outFiles.parked.CloseQuietly();
  c.outFiles.holdingCurrent = false;
}

// A routine body or unit code: the holding file becomes current (created
// here when the module header has not, as for a lone routine).
void SwitchToHoldingFile(OutputContext& c) {
  ReleaseHeld(c);
  if (ToUnitFile(c) || c.outFiles.holdingCurrent) return;
  if (!c.outFiles.parked.IsOpen()) CreateHoldingFile(c);
  c.outFiles.file.Swap(c.outFiles.parked);
  std::swap(c.out.reach, c.out.parkedReach);
  c.outFiles.holdingCurrent = true;
}

void SwitchToAssemblyFile(OutputContext& c) {
  ReleaseHeld(c);
  if (ToUnitFile(c) || !c.outFiles.holdingCurrent) return;
  c.outFiles.file.Swap(c.outFiles.parked);
  std::swap(c.out.reach, c.out.parkedReach);
  c.outFiles.holdingCurrent = false;
}

void CheckOutputFiles(OutputContext& c, const std::vector<std::string>& names) {
  const std::string source = c.out.openedName;
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    std::string path = platform::HostPath(name);
    if (!source.empty() && platform::SameFile(path, source))
      ErrorByText(c, "Output \"" + path + "\" would overwrite the sourcefile");
    for (size_t i = 0; i < paths.size(); ++i)
      if (platform::SameFile(path, paths[i]))
        ErrorByText(c, "Outputs \"" + paths[i] + "\" and \"" + path + "\" are one file");
    if (name != HoldingFileName(c) && platform::EntryExists(path) && !platform::IsRegularFile(path))
      ErrorByText(c, "Output \"" + path + "\" is no regular file");
    paths.push_back(path);
  }
}

// Recorded once it is open: a temporary that could not be opened is
// abandoned at once (with the directories made for it).  Failures name
// the output's host path, the name the user knows.
void CreateOutputFile(OutputContext& c, platform::OutFile& file, const std::string& name) {
  platform::PendingFile pending(platform::HostPath(name));
  file.OpenFreshAt(pending.Temporary(), pending.Target());
  c.outFiles.created.push_back(std::move(pending));
}

void CreateHoldingFile(OutputContext& c) {
  platform::OutFile& holding = c.outFiles.holdingCurrent ? c.outFiles.file : c.outFiles.parked;
  platform::PendingFile pending(platform::HostPath(HoldingFileName(c)));
  holding.OpenFreshAt(pending.Temporary(), pending.Target());
  c.outFiles.holding = std::move(pending);
  (c.outFiles.holdingCurrent ? c.out.reach : c.out.parkedReach) = ReachGuard();
}

// The holding file is read back in chunks and split into lines as a text
// file is (LF or CR LF; a Ctrl-Z ends the text), so that no copy of the
// whole file is held: only the line that runs over the end of a chunk is
// gathered.  Its own guard is done with: its lines are measured again in
// the assembly file.
std::string AppendHoldingFile(OutputContext& c) {
  ReleaseHeld(c);
  c.out.parkedReach = ReachGuard();  // every line was measured as it was written
  std::string carried, last;
  bool ended = false;
  auto take = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    AppendLine(c, line);
    last.assign(line);
  };
  c.outFiles.parked.ReadBackInChunks([&](std::string_view chunk) {
    if (ended) return;
    if (const size_t stop = chunk.find('\x1a'); stop != std::string_view::npos) {
      chunk = chunk.substr(0, stop);
      ended = true;
    }
    size_t start = 0;
    for (size_t lf; (lf = chunk.find('\n', start)) != std::string_view::npos; start = lf + 1) {
      if (carried.empty()) {
        take(chunk.substr(start, lf - start));
      } else {
        carried += chunk.substr(start, lf - start);
        take(carried);
        carried.clear();
      }
    }
    carried += chunk.substr(start);
  });
  if (!carried.empty()) take(carried);
  c.outFiles.parked.Close();
  c.outFiles.holding.Abandon();
  return last;
}

void DiscardOutputs(OutputContext& c) {
  c.outFiles.file.CloseQuietly();
  c.outFiles.parked.CloseQuietly();
  c.outFiles.holdingCurrent = false;
  c.outFiles.holding.Abandon();
  // The last made first: it may lie in a directory an earlier one made.
  while (!c.outFiles.created.empty()) c.outFiles.created.pop_back();
}

void KeepOutputs(OutputContext& c) {
  c.outFiles.holding.Abandon();
  for (platform::PendingFile& output : c.outFiles.created) output.Commit();
  c.outFiles.created.clear();
}

bool FileExists(const std::string& name) {
  return !name.empty() && platform::IsRegularFile(platform::HostPath(name));
}

uint32_t FileTime(const std::string& name) {
  try {
    return platform::FileStamp(platform::HostPath(name));
  } catch (platform::IoError& e) {
    throw platform::IoError{name, e.reason};
  }
}

bool MayBeNewer(const std::string& a, const std::string& b) {
  if (FileTime(a) == FileTime(b)) return true;
  auto time = [](const std::string& name) {
    try {
      return platform::FileModificationTime(platform::HostPath(name));
    } catch (platform::IoError& e) {
      throw platform::IoError{name, e.reason};
    }
  };
  return time(a) > time(b);
}

}  // namespace kv
