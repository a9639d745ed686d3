// Target template tables and library-call expansion.
//
// Everything in the generated assembly that differs between the calculator
// targets comes from FARGO.TBL: how a library routine is called, a program's
// head and end, a library's export lines.  The table holds, per section, one
// block of template lines per target; only the selected target's blocks are
// kept.  Code generators ask for a section, give values for "%1", "%2",
// "%3" and receive the finished assembly text (lines separated by CR LF, no
// CR LF after the last).  INCDIR.TBL gives the directory lists along which
// unit files and unit sources are searched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace kv {

struct OutputContext;

// An ordered list of lines with a read cursor.  A list holding k lines has
// k + 1 nodes, the last one empty, so reading yields the k lines and then
// empty texts for ever.
class LineList {
 public:
  LineList();
  // Stores text in the node under the cursor (appending a fresh empty node
  // when it was the last) and moves the cursor on.
  void Add(std::string_view text);
  // Cursor to the n-th node, counting from 1; past the end: off the end.
  void Seek(int n);
  // The text under the cursor (empty off the end); the cursor moves on.
  std::string Next();
  // Number of nodes holding lines (k).
  int Count() const { return int(nodes_.size()) - 1; }
  bool Contains(std::string_view text) const;
  void Clear();

 private:
  std::vector<std::string> nodes_;
  size_t cursor_ = 0;
};

enum SectionCode {
  kLibraryCall = 0,
  kProgramHeader = 1,
  kProgramEnd = 2,
  kLibraryHeader = 3,
  kLibraryEnd = 4,
  kLibDefExt = 5,
  kLibDefLine = 6,
  kLibExportDefinitions = 7,
  kLibExportProcedure = 8,
};
std::string_view SectionName(int section);  // "library_call", ...

// The sections of FARGO.TBL for one target.
class TemplateTable {
 public:
  // Reads the table file (a DOS name); throws platform::IoError.
  void Init(std::string_view target, const std::string& path);
  // Reads the table from text (for tests).
  void InitFromText(std::string_view target, std::string_view text);
  std::string ExpandTemplate(int section, LineList& names, LineList& values) const;
  std::string SectionText(int section) const;
  // Whether the section exists with at least one line for the target.
  bool HasBlock(int section) const;

 private:
  struct Section {
    std::vector<std::string> lines;  // head line, template lines, "END"
  };
  const Section* Find(int section) const;
  std::vector<Section> sections_;
};

// The two path lists of INCDIR.TBL: 0 "UNIT", 1 "OUTPUT".
class SearchPathTable {
 public:
  // Reads the table file (a DOS name); %NAME% references take their values
  // from env.  Throws platform::IoError.
  void Init(const std::string& path, const platform::Environment& env);
  void InitFromText(std::string_view text, const platform::Environment& env);
  // The first existing file of that name: the current directory first, then
  // each directory of the list; "" when there is none.
  std::string FindFile(int kind, std::string_view name) const;
  // The same, passing over the files that accept turns down.
  std::string FindFile(int kind, std::string_view name,
                       const std::function<bool(const std::string&)>& accept) const;
  const std::string& Paths(int kind) const { return paths_[size_t(kind)]; }

 private:
  std::string paths_[2];
};

struct TemplateState {
  // The selected target and the compiler's directories, set at program
  // start (SetTarget, SetDirectories).
  std::string targetName = "__FARGO_2";
  uint8_t targetModel = 2;  // 1 Fargo 1, 2 Fargo 2, 3 TI-92 Plus, 4 TI-89, 5 __TIE
  std::string fargoDir;     // FARGO + "\" (the current directory when unset)
  std::string compilerDir;  // KESTROVA + "\" (the shipped home/ when unset)

  TemplateTable templates;
  SearchPathTable includePaths;
  LineList argNames1, argNames2, argNames3;
  LineList argNames4;  // lib_def_line: library, number, routine, library again
  // All of it belongs to the run; the libraries a program imports are the
  // file's (OutputState::importedLibraries).
};

// The target that the option string selected.
void SetTarget(OutputContext& c, std::string_view name, uint8_t model);
// FARGO and KESTROVA, each with a "\" appended.
void SetDirectories(OutputContext& c, const std::string& fargo, const std::string& compiler);
// A library definition imported by the program: program_end names it.
void RecordImportedLibrary(OutputContext& c, std::string_view name);

// Loads FARGO.TBL for the target and INCDIR.TBL from compilerDir\KV-SYS\.
// A section that kv requests and that has no block for the target is an
// error naming the section and the target.
void LoadTargetTables(OutputContext& c);
// Expands library_call for (library, routine) and writes it as one item.
void EmitLibraryCall(OutputContext& c, std::string_view library, std::string_view routine);
// The expansion alone.
std::string LibraryCallText(OutputContext& c, std::string_view library, std::string_view routine);

}  // namespace kv
