// The linking of unit code after a program's last statement: see
// import.h.  The bodies a program reaches are copied from the unit files,
// their private labels renamed and their library calls rewritten for the
// target.
#include "units/import.h"

#include <map>
#include <set>

#include "units/unit_context.h"
#include "text/text.h"

namespace kv {

std::string RewriteLibraryCall(UnitContext& c, const std::string& line) {
  std::string t = Trim(line);
  if (!StartsWith(t, "jsr")) return line;
  if (int semi = Pos(";", t); semi > 0) t = Copy(t, 1, semi - 1);
  t = Trim(CopyFrom(Trim(t), 4));
  std::string library, routine;
  if (int open = PosOutsideQuotes("[", t); open > 0) {
    std::string rest = CopyFrom(t, open + 1);
    int close = PosOutsideQuotes("]", rest);
    library = Copy(t, 1, open - 1);
    routine = close > 0 ? Copy(rest, 1, close - 1) : rest;
  } else if (int colons = Pos("::", t); colons > 0) {
    library = Copy(t, 1, colons - 1);
    routine = CopyFrom(t, colons + 2);
  } else {
    return line;  // a jump to a label of the program or the unit
  }
  return LibraryCallText(c, library, routine);
}

namespace {

// The labels a code line reaches: the operand of a branch, a jump or an
// address load that names a routine label ("bsr _helper", "lea
// _table(PC),a0").
void CollectLabels(const std::string& line, std::set<std::string>& labels) {
  std::string t = Trim(line);
  size_t blank = t.find_first_of(" \t");
  if (blank == std::string::npos) return;
  std::string mnemonic = LowerCase(t.substr(0, blank));
  static const char* const kReaching[] = {"bsr", "jsr", "bra", "jmp", "lea", "pea"};
  bool reaching = false;
  for (const char* m : kReaching)
    if (StartsWith(mnemonic, m)) reaching = true;
  if (!reaching) return;
  std::string operand = Trim(t.substr(blank));
  size_t end = operand.find_first_of(" \t,(;");
  operand = operand.substr(0, end);
  if (!operand.empty() && operand[0] == '_') labels.insert(LowerCase(operand));
}

using Renames = std::map<std::string, std::string>;  // private label -> linked label

bool Linkable(const UnitTableEntry& unit) { return unit.isUnit && unit.imported; }

// The linked labels of every unit's private routines: "_" + unit + label,
// with "_2", "_3", ... when that names a routine or a variable of the
// compilation (variables are labelled by their names) or another private
// routine already.
std::vector<Renames> PrivateRenames(UnitContext& c) {
  std::set<std::string> taken;
  for (const SymbolEntry* p = c.sym.procedures.head.get(); p; p = p->next.get())
    if (!p->name.empty()) taken.insert(RoutineLabel(p->name));
  for (const MemberEntry* g = c.sym.globals.head.get(); g; g = g->next.get())
    if (!g->name.empty()) taken.insert(LowerCase(g->name));
  std::vector<Renames> renames(c.imports.table.size());
  for (size_t u = 0; u < c.imports.table.size(); ++u) {
    const UnitTableEntry& unit = c.imports.table[u];
    if (!Linkable(unit)) continue;
    for (const std::string& label : unit.privateLabels) {
      const std::string base = "_" + LowerCase(unit.name) + label;
      std::string linked = base;
      for (int n = 2; taken.count(linked); ++n) linked = base + "_" + std::to_string(n);
      taken.insert(linked);
      renames[u][label] = linked;
    }
  }
  return renames;
}

// The dot belongs to the label of a nested routine ("_outer.helper"), which
// is renamed as a whole.
bool IsLabelCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
         ch == '.';
}

// The line with every whole label of renames replaced, outside quotes and
// before a comment.
std::string RenameLabels(const std::string& line, const Renames& renames) {
  if (renames.empty()) return line;
  std::string out;
  char quote = 0;
  for (size_t i = 0; i < line.size();) {
    const char ch = line[i];
    if (quote || ch == '\'' || ch == '"') {
      if (!quote) quote = ch;
      else if (ch == quote) quote = 0;
      out += ch;
      ++i;
    } else if (ch == ';') {
      out.append(line, i);
      break;
    } else if (IsLabelCharacter(ch)) {
      size_t end = i;
      while (end < line.size() && IsLabelCharacter(line[end])) ++end;
      const std::string word = line.substr(i, end - i);
      auto found = renames.find(word);
      out += found == renames.end() ? word : found->second;
      i = end;
    } else {
      out += ch;
      ++i;
    }
  }
  return out;
}

std::string LinkedLabel(const std::string& label, const Renames& renames) {
  auto found = renames.find(label);
  return found == renames.end() ? label : found->second;
}

// Each line of a body of the open unit file, its private labels renamed.
template <class Take>
void ForEachBodyLine(UnitContext& c, const UnitBody& body, const Renames& renames, Take&& take) {
  c.unitFiles.readers.back().position = body.offset;
  for (UnitText line = ReadText(c, kUnitLineLimit); line.endedByLine; line = ReadText(c, kUnitLineLimit))
    take(RenameLabels(line.text, renames));
}

void OpenForLinking(UnitContext& c, const UnitTableEntry& unit) {
  if (!OpenUnitFile(c, unit.path, unit.name))
    ErrorByText(c, "\"" + unit.name + "\" is no unit or librarydefinition");
}

// Which bodies are linked: those of the routines the program calls (used
// 1: the calls and the initialisation routines), then every body that a
// linked body reaches by label, until no more are reached.
std::vector<std::vector<bool>> LinkedBodies(UnitContext& c, const std::vector<Renames>& renames) {
  std::set<std::string> needed;
  for (const SymbolEntry* p = c.sym.procedures.head.get(); p; p = p->next.get())
    if (!p->name.empty() && p->used == 1) needed.insert(RoutineLabel(p->name));
  std::vector<std::vector<bool>> linked(c.imports.table.size());
  for (bool more = true; more;) {
    more = false;
    for (size_t u = 0; u < c.imports.table.size(); ++u) {
      const UnitTableEntry& unit = c.imports.table[u];
      linked[u].resize(unit.bodies.size(), false);
      if (!Linkable(unit)) continue;
      bool opened = false;
      for (size_t b = 0; b < unit.bodies.size(); ++b) {
        if (linked[u][b] || !needed.count(LinkedLabel(unit.bodies[b].label, renames[u]))) continue;
        if (!opened) OpenForLinking(c, unit);
        opened = true;
        ForEachBodyLine(c, unit.bodies[b], renames[u],
                        [&needed](const std::string& line) { CollectLabels(line, needed); });
        linked[u][b] = true;
        more = true;
      }
      if (opened) CloseUnitFile(c);
    }
  }
  return linked;
}

}  // namespace

// Every unit gets its comment box, then the code of its linked bodies in
// the order of its file.  A routine whose body a conditional section split
// is written as one: the empty line follows its last piece.
void LinkUnitCode(UnitContext& c) {
  const std::vector<Renames> renames = PrivateRenames(c);
  const std::vector<std::vector<bool>> linked = LinkedBodies(c, renames);
  for (size_t u = 0; u < c.imports.table.size(); ++u) {
    const UnitTableEntry& unit = c.imports.table[u];
    if (!Linkable(unit)) continue;
    WriteCommentBox(c, " UNIT " + unit.name);
    bool opened = false;
    for (size_t b = 0; b < unit.bodies.size(); ++b) {
      if (!linked[u][b]) continue;
      if (!opened) OpenForLinking(c, unit);
      opened = true;
      ForEachBodyLine(c, unit.bodies[b], renames[u],
                      [&c](const std::string& line) { WriteLine(c, RewriteLibraryCall(c, line)); });
      const bool continued = b + 1 < unit.bodies.size() && linked[u][b + 1] &&
                             unit.bodies[b + 1].label == unit.bodies[b].label;
      if (!continued) WriteLine(c, "");
    }
    if (opened) CloseUnitFile(c);
  }
}

}  // namespace kv
