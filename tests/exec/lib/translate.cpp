// The syntax translation of kv output for GNU as (see translate.h).
//
// A line is read once from left to right with a small state: inside a
// double-quoted string, inside a single-quoted string, or outside.  Outside
// strings a ";" ends the line (comment), and identifiers are copied whole,
// so that "::", "[...]" and "@" are only rewritten when they follow a
// name.  The first word decides whether the line is a frame line to drop.
#include "translate.h"

#include <cctype>

namespace kvexec {

const char* const kStartupExports = "  xdef _main,_comment,__pascal_function_result";

namespace {

bool IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

bool IsRegisterName(const std::string& s) {
  return s.size() == 2 && (s[0] == 'd' || s[0] == 'a' || s[0] == 'D' || s[0] == 'A') &&
         s[1] >= '0' && s[1] <= '7';
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The words of a line before any comment: label (column 1) and opcode.
struct Head {
  std::string label;
  std::string opcode;  // lower case
};

Head ReadHead(const std::string& line) {
  Head h;
  size_t i = 0;
  if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0]))) {
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != ';')
      h.label += line[i++];
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != ';')
    h.opcode += line[i++];
  h.opcode = Lower(h.opcode);
  // A label in column 1 that is itself a directive ("include", "END")
  if (h.opcode.empty() && !h.label.empty() && h.label.back() != ':') {
    h.opcode = Lower(h.label);
    h.label.clear();
  }
  return h;
}

bool IsFrameLine(const Head& h) {
  static const char* const kDropped[] = {"include", "xdef", "xref", "reloc_open",
                                         "reloc_close", "add_library"};
  if (!h.opcode.empty() && h.opcode[0] == '@') return true;
  for (const char* d : kDropped)
    if (h.opcode == d) return true;
  return false;
}

std::string StripLineEnd(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

}  // namespace

std::string TranslateLine(const std::string& raw) {
  const std::string line = StripLineEnd(raw);
  const Head head = ReadHead(line);
  if (IsFrameLine(head)) return "";
  const bool incbin = head.opcode == "incbin";

  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ';') break;  // comment
    if (c == '"') {
      std::string body;  // A68k doubles a quote inside a string
      size_t j = i + 1;
      while (j < line.size()) {
        if (line[j] == '"') {
          if (j + 1 < line.size() && line[j + 1] == '"') {
            body += '"';
            j += 2;
            continue;
          }
          break;
        }
        body += line[j++];
      }
      i = j < line.size() ? j + 1 : line.size();
      if (incbin) {
        for (char& b : body)
          if (b == '\\') b = '/';
        out += '"' + body + '"';
      } else if (body.empty()) {
        // GNU as makes a zero byte of '': drop the empty string and one comma
        if (i < line.size() && line[i] == ',') ++i;
        else if (!out.empty() && out.back() == ',') out.pop_back();
      } else {
        out += '\'';
        for (char b : body) {
          if (b == '\'') out += '\'';
          out += b;
        }
        out += '\'';
      }
      continue;
    }
    if (c == '\'') {
      // A68k doubles the quote inside; GNU as reads the same text.
      size_t j = i + 1;
      while (j < line.size()) {
        if (line[j] == '\'') {
          if (j + 1 < line.size() && line[j + 1] == '\'') { j += 2; continue; }
          break;
        }
        ++j;
      }
      out += line.substr(i, j + 1 - i);
      i = j + 1;
      continue;
    }
    if (IsNameStart(c)) {
      size_t j = i;
      while (j < line.size() && IsNameChar(line[j])) ++j;
      std::string name = line.substr(i, j - i);
      i = j;
      if (line.compare(i, 2, "::") == 0 && i + 2 < line.size() && IsNameStart(line[i + 2])) {
        out += name + "__";
        i += 2;
      } else if (i < line.size() && line[i] == '[') {
        size_t close = line.find(']', i);
        std::string inner = close == std::string::npos ? "" : line.substr(i + 1, close - i - 1);
        bool plain = !inner.empty() && IsNameStart(inner[0]) && !IsRegisterName(inner);
        for (char b : inner) plain = plain && IsNameChar(b);
        if (plain) {
          out += name + "__" + inner;
          i = close + 1;
        } else {
          out += name;
        }
      } else if (i < line.size() && line[i] == '@') {
        out += name + "__";
        ++i;
      } else {
        out += name;
      }
      continue;
    }
    out += c;
    ++i;
  }
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

Translation TranslateProgram(const std::string& text) {
  Translation t;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    if (t.sawEnd) {
      t.lines.push_back("");  // GNU as would ignore it too
      continue;
    }
    Head head = ReadHead(StripLineEnd(line));
    if (head.opcode == "end" && head.label.empty()) {
      t.sawEnd = true;
      t.lines.push_back(kStartupExports);
      continue;
    }
    t.lines.push_back(TranslateLine(line));
  }
  if (!t.sawEnd) t.lines.push_back(kStartupExports);
  t.lines.push_back("  end");
  return t;
}

}  // namespace kvexec
