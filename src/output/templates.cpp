// Target template tables and library-call expansion: see templates.h.
//
// FARGO.TBL is a sequence of sections: a head line "__" + name + ":", one
// block per target (a head "__FARGO_2:" etc. in column 1, then its template
// lines), and a line beginning with "END".  "//" lines, "/*" ... "*/" blocks
// (whole lines) and empty lines may stand anywhere.  Only the selected
// target's block is kept, each line trimmed.
#include "output/templates.h"

#include "output/output_context.h"
#include "platform/textfile.h"
#include "text/text.h"

namespace kv {
namespace {

const std::string_view kSectionNames[9] = {
    "library_call",   "program_header", "program_end",
    "library_header", "library_end",    "lib_def_ext",
    "lib_def_line",   "lib_export_definitions", "lib_export_procedure",
};

// The sections kv requests; each must have a block for the target.
const int kRequestedSections[] = {kLibraryCall,   kProgramHeader, kProgramEnd,
                                  kLibraryHeader, kLibDefLine,    kLibExportProcedure};

// The next significant line: comment lines and blocks and empty lines are
// dropped.  At the end of the file: the empty text.
std::string ReadTableLine(platform::TextSource& file) {
  std::string line;
  while (file.ReadLine(line)) {
    if (line == "/*") {
      while (file.ReadLine(line) && line != "*/") {
      }
      continue;
    }
    if (line.empty() || StartsWith(line, "//")) continue;
    return line;
  }
  return "";
}

std::string SectionHead(int section) { return "__" + std::string(SectionName(section)) + ":"; }

// Replaces the first occurrence of each placeholder, in order, by its value.
std::string SubstitutePlaceholders(std::string line,
                                   const std::vector<std::pair<std::string, std::string>>& pairs) {
  for (const auto& [name, value] : pairs) {
    if (name.empty()) break;
    int p = Pos(name, line);
    if (p == 0) continue;
    Delete(line, p, Length(name));
    Insert(value, line, p);
  }
  return line;
}

// Appends one built line: CR LF after it, two blanks in front unless it
// begins with a blank or ";".
void EmitBuiltLine(std::string& out, std::string t) {
  bool indent = t.empty() || (t[0] != ' ' && t[0] != ';');
  t += "\r\n";
  if (indent) out += "  ";
  out += t;
}

}  // namespace

// ---------------------------------------------------------------- LineList

LineList::LineList() : nodes_(1) {}

void LineList::Add(std::string_view text) {
  if (cursor_ >= nodes_.size()) cursor_ = nodes_.size() - 1;  // off the end: the last node
  nodes_[cursor_] = std::string(text);
  if (cursor_ == nodes_.size() - 1) nodes_.emplace_back();
  ++cursor_;
}

void LineList::Seek(int n) { cursor_ = n < 1 ? 0 : size_t(n - 1); }

std::string LineList::Next() {
  if (cursor_ >= nodes_.size()) return "";
  return nodes_[cursor_++];
}

bool LineList::Contains(std::string_view text) const {
  for (size_t i = 0; i + 1 < nodes_.size(); ++i)
    if (nodes_[i] == text) return true;
  return false;
}

void LineList::Clear() {
  nodes_.assign(1, "");
  cursor_ = 0;
}

std::string_view SectionName(int section) {
  return section >= 0 && section < 9 ? kSectionNames[section] : std::string_view();
}

// ----------------------------------------------------------- TemplateTable

void TemplateTable::Init(std::string_view target, const std::string& path) {
  InitFromText(target, platform::ReadWholeFile(path));
}

void TemplateTable::InitFromText(std::string_view target, std::string_view text) {
  platform::TextSource file;
  file.OpenText(text);
  sections_.clear();
  std::string head = std::string(target) + ":";
  auto isHead = [&](const std::string& l) { return Copy(l, 1, 10) == head; };
  for (;;) {
    std::string line = ReadTableLine(file);
    if (line.empty() || StartsWith(line, "END")) break;
    Section s;
    s.lines.push_back(Trim(line));
    // Skip the other targets' blocks up to the target's head.  A section
    // that ends first has no block for the target; its END closes it.
    bool found = false;
    for (line = ReadTableLine(file); !line.empty(); line = ReadTableLine(file)) {
      if (isHead(line)) {
        found = true;
        break;
      }
      if (StartsWith(line, "END")) break;
    }
    if (found) {
      for (line = ReadTableLine(file); !line.empty(); line = ReadTableLine(file)) {
        if (StartsWith(line, "__") || StartsWith(line, "END")) break;
        s.lines.push_back(Trim(line));
      }
      while (!line.empty() && !StartsWith(line, "END")) line = ReadTableLine(file);
    }
    s.lines.push_back("END");
    sections_.push_back(std::move(s));
    if (line.empty()) break;  // end of the file
  }
}

const TemplateTable::Section* TemplateTable::Find(int section) const {
  std::string head = SectionHead(section);
  for (const Section& s : sections_)
    if (!s.lines.empty() && s.lines.front() == head) return &s;
  return nullptr;
}

bool TemplateTable::HasBlock(int section) const {
  const Section* s = Find(section);
  return s && s->lines.size() > 2;
}

// A "DO" line is emitted once per group of n values (at least once); a plain
// line receives the values 1 .. n.
std::string TemplateTable::ExpandTemplate(int section, LineList& names, LineList& values) const {
  std::vector<std::pair<std::string, std::string>> pairs;
  names.Seek(1);
  for (std::string name = names.Next(); !name.empty(); name = names.Next())
    pairs.emplace_back(name, "");
  int n = int(pairs.size());
  std::string out;
  const Section* s = Find(section);
  if (!s) return out;
  auto valueAt = [&](int p) {
    values.Seek(p);
    return values.Next();
  };
  for (size_t i = 1; i < s->lines.size() && s->lines[i] != "END"; ++i) {
    const std::string& line = s->lines[i];
    int p = 1;
    if (StartsWith(line, "DO")) {
      do {
        for (int k = 0; k < n; ++k) pairs[size_t(k)].second = valueAt(p++);
        EmitBuiltLine(out, SubstitutePlaceholders(line.substr(2), pairs));
      } while (!valueAt(p).empty());
    } else {
      for (int k = 0; k < n; ++k) pairs[size_t(k)].second = valueAt(p++);
      EmitBuiltLine(out, SubstitutePlaceholders(line, pairs));
    }
  }
  if (out.size() >= 2) out.erase(out.size() - 2);
  return out;
}

std::string TemplateTable::SectionText(int section) const {
  std::string out;
  const Section* s = Find(section);
  if (!s) return out;
  for (size_t i = 1; i + 1 < s->lines.size(); ++i) out += "  " + s->lines[i] + "\r\n";
  if (out.size() >= 2) out.erase(out.size() - 2);
  return out;
}

// --------------------------------------------------------- SearchPathTable

void SearchPathTable::Init(const std::string& path, const platform::Environment& env) {
  InitFromText(platform::ReadWholeFile(path), env);
}

void SearchPathTable::InitFromText(std::string_view text, const platform::Environment& env) {
  static const char* const kKeys[2] = {"UNIT", "OUTPUT"};
  platform::TextSource file;
  file.OpenText(text);
  paths_[0].clear();
  paths_[1].clear();
  for (int k = 0; k < 2; ++k) {
    if (file.AtEnd()) break;
    std::string key = std::string(kKeys[k]) + ":";
    std::string line;
    do line = ReadTableLine(file);
    while (!line.empty() && Pos(key, line) == 0);
    if (line.empty()) break;
    std::string list = Trim(CopyFrom(line, Length(key) + 1));
    // %NAME% references; the inserted value is scanned too (with a bound, so
    // a value that names itself cannot loop for ever).
    int expansions = 0;
    for (size_t i = 0; i < list.size();) {
      if (list[i] != '%') {
        ++i;
        continue;
      }
      size_t close = list.find('%', i + 1);
      if (close == std::string::npos) {
        list.erase(i, 2);
        continue;
      }
      std::string name = Trim(list.substr(i + 1, close - i - 1));
      list.erase(i, close - i + 1);
      if (++expansions > 64) continue;
      list.insert(i, env.Get(name));
    }
    paths_[k] = list;
  }
}

std::string SearchPathTable::FindFile(int kind, std::string_view name) const {
  return FindFile(kind, name, [](const std::string&) { return true; });
}

std::string SearchPathTable::FindFile(int kind, std::string_view name,
                                      const std::function<bool(const std::string&)>& accept) const {
  std::string wanted(name);
  if (FileExists(wanted) && accept(wanted)) return wanted;
  const std::string& list = paths_[kind == 1 ? 1 : 0];
  size_t start = 0;
  while (start <= list.size()) {
    size_t semi = list.find(';', start);
    std::string dir = Trim(list.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    start = semi == std::string::npos ? list.size() + 1 : semi + 1;
    if (dir.empty()) continue;
    std::string candidate = dir + (dir.back() == '\\' ? "" : "\\") + wanted;
    if (FileExists(candidate) && accept(candidate)) return candidate;
  }
  return "";
}

// ------------------------------------------------------------ kv's tables

void SetTarget(OutputContext& c, std::string_view name, uint8_t model) {
  c.tables.targetName = std::string(name);
  c.tables.targetModel = model;
}

void SetDirectories(OutputContext& c, const std::string& fargo, const std::string& compiler) {
  c.tables.fargoDir = fargo + "\\";
  c.tables.compilerDir = compiler + "\\";
}

void RecordImportedLibrary(OutputContext& c, std::string_view name) {
  if (!c.out.importedLibraries.Contains(name)) c.out.importedLibraries.Add(name);
}

void LoadTargetTables(OutputContext& c) {
  TemplateState& t = c.tables;
  std::string dir = c.tables.compilerDir + "KV-SYS\\";
  t.templates.Init(c.tables.targetName, dir + "FARGO.TBL");
  t.argNames1 = LineList();
  t.argNames1.Add("%1");
  t.argNames2 = LineList();
  t.argNames2.Add("%1");
  t.argNames2.Add("%2");
  t.argNames3 = LineList();
  t.argNames3.Add("%1");
  t.argNames3.Add("%2");
  t.argNames3.Add("%3");
  t.argNames4 = t.argNames3;
  t.argNames4.Add("%4");
  t.includePaths.Init(dir + "INCDIR.TBL", c.env);
  for (int section : kRequestedSections)
    if (!t.templates.HasBlock(section))
      ErrorByText(c, "FARGO.TBL: section \"" + std::string(SectionName(section)) +
                         "\" has no block for target " + c.tables.targetName);
}

std::string LibraryCallText(OutputContext& c, std::string_view library, std::string_view routine) {
  LineList values;
  values.Add(library);
  values.Add(routine);
  return c.tables.templates.ExpandTemplate(kLibraryCall, c.tables.argNames2, values);
}

void EmitLibraryCall(OutputContext& c, std::string_view library, std::string_view routine) {
  WriteLine(c, LibraryCallText(c, library, routine));
}

}  // namespace kv
