// kv-compiled libraries as modules of one image (see libraries.h).
#include "libraries.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "translate.h"

namespace kvrun {
namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char keeps tolower defined for bytes above 127, which are negative where
  // char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool IsNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

// The library named by one line of the program's end, or "".
std::string LibraryOfLine(const std::string& line) {
  const std::string t = Lower(Trimmed(line));
  static const std::string kInclude = "include \"", kUses = "; uses library ";
  // The test runs on the lower-case copy and the name is cut from the original line; lower-casing
  // keeps the length, so the offsets fit both. The size check demands at least one character
  // between the opening quote and .h".
  if (t.rfind(kInclude, 0) == 0 && t.size() > kInclude.size() + 3 &&
      t.compare(t.size() - 3, 3, ".h\"") == 0)
    return Trimmed(line).substr(kInclude.size(), t.size() - kInclude.size() - 3);
  if (t.rfind(kUses, 0) == 0) return Trimmed(Trimmed(line).substr(kUses.size()));
  return "";
}

// Every kv module defines these for itself; two in one image must differ.
void RenameOwnLabels(Translation& t, const std::string& library) {
  const std::string prefix = library + "_";
  for (std::string& line : t.lines)
    for (const std::string name : {"_comment", "__pascal_function_result"})
      for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at)) {
        // Only a whole word is renamed: the _comment inside my_comment follows a name character
        // and stays as it is.
        bool whole = (at == 0 || !IsNameChar(line[at - 1])) &&
                     (at + name.size() >= line.size() || !IsNameChar(line[at + name.size()]));
        if (whole) {
          line.insert(at, prefix);
          // Moves at back onto the name after the insertion, so the step below ends past it and
          // the search goes on behind the renamed label.
          at += prefix.size();
        }
        at += name.size();
      }
}

// The header's lines; Fargo 1's header only names each routine's number in
// a comment (";LIB[ROUTINE] is routine NNNN of LIB", the shell binds the
// calls by number), which here becomes the equate the other targets'
// headers hold, LIB::ROUTINE equ LIB@NNNN.
std::string HeaderEquates(const std::string& header) {
  std::istringstream in(header);
  std::string line, out;
  static const std::string kIs = "] is routine ", kOf = " of ";
  while (std::getline(in, line)) {
    const std::string t = Trimmed(line);
    size_t open = t.find('['), is = t.find(kIs), of = t.rfind(kOf);
    if (!t.empty() && t[0] == ';' && open != std::string::npos && is != std::string::npos &&
        of != std::string::npos && open < is && is < of) {
      const std::string lib = t.substr(1, open - 1), routine = t.substr(open + 1, is - open - 1);
      const std::string number = t.substr(is + kIs.size(), of - is - kIs.size());
      if (std::all_of(lib.begin(), lib.end(), IsNameChar) && std::all_of(routine.begin(), routine.end(), IsNameChar)) {
        // For example, ";STR[COPY] is routine 0003 of STR" becomes "STR::COPY equ STR@0003".
        out += lib + "::" + routine + " equ " + t.substr(of + kOf.size()) + "@" + number + "\n";
        continue;
      }
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

std::vector<std::string> IncludedLibraries(const std::string& kvOutput) {
  std::vector<std::string> names;
  std::istringstream in(kvOutput);
  std::string line;
  while (std::getline(in, line)) {
    std::string name = LibraryOfLine(line);
    // A name holding a dot, slash or other such character is no library name, so an include with a
    // directory in it is dropped here.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameChar)) continue;
    // Duplicates are found without regard to letter case; the first spelling and the order of
    // appearance are kept.
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return Lower(n) == Lower(name); }))
      names.push_back(name);
  }
  return names;
}

bool IsGeneratedLibraryDefinition(const std::string& text) {
  return text.rfind("//        Kestrovanta librarydefinition", 0) == 0;
}

std::string RecordedLibrarySource(const std::string& definition) {
  static const std::string kMark = "// Written by kv from the library source: ";
  std::istringstream in(definition);
  std::string line;
  // Only the first 12 lines are searched; a definition without the mark there gives an empty
  // string.
  for (int n = 0; n < 12 && std::getline(in, line); ++n)
    if (line.rfind(kMark, 0) == 0) {
      // getline leaves the carriage return of a DOS line end, which would otherwise become part of
      // the path.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line.substr(kMark.size());
    }
  return "";
}

bool IsLibrarySource(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t end = i + 1;
    if (std::isspace(static_cast<unsigned char>(text[i])))
      end = i + 1;
    else if (text[i] == '{')
      end = text.find('}', i) + 1;
    else if (text.compare(i, 2, "(*") == 0)
      end = text.find("*)", i + 2) + 2;
    else if (text.compare(i, 2, "//") == 0)
      end = text.find('\n', i) + 1;
    else
      break;
    // When find gives npos for an unclosed { or a last // line, adding 1 wraps to 0, so end is not
    // beyond i.
    i = end <= i ? text.size() : end;  // an unclosed comment ends the text
  }
  size_t end = i;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  // The whole first word is compared, so "librarydefinition" does not match, and neither does a
  // text with nothing but blanks and closed comments.
  return Lower(text.substr(i, end - i)) == "library";
}

std::string WithLibraryHeader(const std::string& code, const std::string& header) {
  // The equates must stand before END, which closes an assembly source, so the last END is cut off
  // and written anew after them. Code without one is kept whole, as rfind then gives npos.
  return code.substr(0, code.rfind(" END")) + HeaderEquates(header) + "\n END\n";
}

std::string ModuleForGnuAs(const std::string& kvOutput, const std::string& libraryName) {
  Translation t = TranslateProgram(kvOutput);
  // Renaming comes before the export list is gathered, so the list holds the new names. With
  // library str, _comment turns into str__comment, which the test below then exports.
  if (!libraryName.empty()) RenameOwnLabels(t, libraryName);
  std::string text, exports;
  for (const std::string& l : t.lines) {
    text += l + "\n";
    size_t end = l.find_first_of(": \t");
    // A label starts in the first column and ends at a colon or blank. It is exported when it has
    // a double underscore somewhere but not at its start: str__copy is, while loop1 and __pascal_x
    // stay local to the module.
    if (!l.empty() && !std::isspace(static_cast<unsigned char>(l[0])) && end != std::string::npos &&
        l.substr(0, end).find("__") != std::string::npos && l.substr(0, end).rfind("__", 0) != 0)
      exports += (exports.empty() ? "  xdef " : ",") + l.substr(0, end);
  }
  return exports + "\n" + text;
}

}  // namespace kvrun
