// The syntax translation of kv output for GNU as (see translate.h).
//
// A line is read once from left to right with a small state: inside a
// double-quoted string, inside a single-quoted string, or outside.  Outside
// strings a ";" ends the line (comment), and identifiers are copied whole,
// so that "::", "[...]" and "@" are only rewritten when they follow a
// name, and numbers whole, so that the letters of $bc are no name.  The
// first word decides whether the line is a frame line to drop.
#include "translate.h"

#include <cctype>

namespace kvrun {

const char* const kStartupExports = "  xdef _main,_comment,__pascal_function_result";

namespace {

bool IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// The names that GNU as reads as registers although the 68000 has no such
// register: the control, cache, MMU, FPU, MAC and ColdFire registers of
// the other m68k models.  A68k takes them as ordinary labels, and kv may
// declare variables and routines of these names.
const char* const kGnuOnlyRegisters[] = {
    "ac", "ac0", "ac1", "acc", "acc0", "acc1", "acc2", "acc3", "accext01", "accext23", "acr0", "acr1",
    "acr2", "acr3", "acr4", "acr5", "acr6", "acr7", "acusr", "asid", "bac0", "bac1", "bac2",
    "bac3", "bac4", "bac5", "bac6", "bac7", "bad0", "bad1", "bad2", "bad3", "bad4", "bad5",
    "bad6", "bad7", "bc", "buscr", "caar", "cac", "cacr", "cal", "cc", "control", "cop0", "cop1",
    "cop2", "cop3", "cop4", "cop5", "cop6", "cop7", "cpucr", "crp", "dacr0", "dacr1", "dc",
    "dfc", "dfcr", "drp", "dtt0", "dtt1", "edrambar", "flashbar", "fp", "fp0", "fp1", "fp2",
    "fp3", "fp4", "fp5", "fp6", "fp7", "fpc", "fpcr", "fpi", "fpiar", "fps", "fpsr", "iacr0",
    "iacr1", "iaddr", "ic", "isp", "itt0", "itt1", "macsr", "mask", "mbar", "mbar0", "mbar1",
    "mbar2", "mbb", "mbo", "mmubar", "mmusr", "mpcr", "msp", "nc", "pcr", "pcr1l0", "pcr1l1",
    "pcr1u0", "pcr1u1", "pcr2l0", "pcr2l1", "pcr2u0", "pcr2u1", "pcr3l0", "pcr3l1", "pcr3u0",
    "pcr3u1", "pcsr", "psr", "rambar", "rambar0", "rambar1", "rgpiobar", "rombar", "rombar0",
    "rombar1", "scc", "secmbar", "sfc", "sfcr", "srp", "ssp", "status", "tc", "tcr", "tt0",
    "tt1", "urp", "val", "vbr", "za0", "za1", "za2", "za3", "za4", "za5", "za6", "za7", "zd0",
    "zd1", "zd2", "zd3", "zd4", "zd5", "zd6", "zd7", "zpc",
    "a0l", "a1l", "a2l", "a3l", "a4l", "a5l", "a6l", "a7l", "a0u", "a1u", "a2u", "a3u", "a4u",
    "a5u", "a6u", "a7u", "d0l", "d1l", "d2l", "d3l", "d4l", "d5l", "d6l", "d7l", "d0u", "d1u",
    "d2u", "d3u", "d4u", "d5u", "d6u", "d7u",
};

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

// Where the opcode of a line begins (after a label in column 1 and the
// blanks), or npos when the line has none.
size_t OpcodeStart(const std::string& line) {
  auto space = [&](size_t i) { return std::isspace(static_cast<unsigned char>(line[i])) != 0; };
  size_t i = 0;
  if (!line.empty() && !space(0))
    while (i < line.size() && !space(i) && line[i] != ';') ++i;
  while (i < line.size() && space(i)) ++i;
  return i < line.size() && line[i] != ';' ? i : std::string::npos;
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

std::string GnuSymbol(const std::string& name) {
  const std::string lower = Lower(name);
  for (const char* r : kGnuOnlyRegisters)
    if (lower == r) return name + "__kv";
  return name;
}

std::string TranslateLine(const std::string& raw) {
  const std::string line = StripLineEnd(raw);
  const Head head = ReadHead(line);
  if (IsFrameLine(head)) return "";
  const bool incbin = head.opcode == "incbin";
  const size_t opcode = OpcodeStart(line);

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
        // GNU as reads a byte above 127 inside quotes as a negative value and
        // warns that it truncates it; such bytes become numeric items.
        bool open = false;
        std::string items;
        for (char b : body) {
          const auto u = static_cast<unsigned char>(b);
          if (u >= 0x80) {
            if (open) items += "',";
            else if (!items.empty()) items += ',';
            open = false;
            items += std::to_string(u);
            continue;
          }
          if (!open) {
            if (!items.empty()) items += ',';
            items += '\'';
            open = true;
          }
          if (b == '\'') items += '\'';
          items += b;
        }
        if (open) items += '\'';
        out += items;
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
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%') {
      // A number ($ff, %101, 10): its letters are digits, never a name.
      size_t j = i + 1;
      while (j < line.size() && std::isalnum(static_cast<unsigned char>(line[j]))) ++j;
      out += line.substr(i, j - i);
      i = j;
      continue;
    }
    if (IsNameStart(c)) {
      const bool isOpcode = i == opcode;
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
        out += isOpcode ? name : GnuSymbol(name);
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

}  // namespace kvrun
