// Reading the directives of an execution test and comparing the values
// they expect with the memory of the finished program (see expect.h).
#include "expect.h"

#include <cctype>
#include <cstdio>

#include "ffp.h"

namespace kvexec {
namespace {

// Turns the "exec:" comment lines of a test source into a TestPlan, then checks the finished
// program's memory against it. ParsePlan finds the directives and hands each text to
// ParseDirective, which turns expected values into bit patterns with ParseElement or into bytes
// with ParsePascalString. After the run, CompareValue reads big-endian memory against those
// patterns and returns an empty string or, through ShowValue, the text of what it found. The
// parsers share no state: results go into the plan, and errors come back as text. This table gives
// each type's size and sign, on which range checks and memory reads both depend.
const TypeInfo kTypes[] = {
    {ValueType::Byte, "byte", 2, false},        {ValueType::Integer, "integer", 2, true},
    {ValueType::Word, "word", 2, false},        {ValueType::Longint, "longint", 4, true},
    {ValueType::Dword, "dword", 4, false},      {ValueType::Pointer, "pointer", 4, false},
    {ValueType::Char, "char", 1, false},        {ValueType::Shortint, "shortint", 1, true},
    {ValueType::Real, "real", 4, false},        {ValueType::String, "string", 0, false},
};

// Indexed by the numeric value of FaultKind, so the order must follow the enumerators exactly:
// Timeout is 4 and names entry 4, "timeout". A kind added in the middle of the enum needs its name
// at the same place here.
const char* const kFaultNames[] = {
    "compile",   "assemble",  "link",        "fault", "timeout", "odd-access", "odd-frame",
    "odd-stack", "odd-index", "odd-runtime", "far-reach", "stack", "status", "value", "setup"};

// Moves both ends inward until they meet, so a text of blanks alone gives an empty string. The
// casts to unsigned char are needed because isspace is undefined for negative char values.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits at commas outside single quotes.
std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> items;
  std::string cur;
  bool quoted = false;
  for (char c : s) {
    // The quote stays in the item, since ParsePascalString needs it later. A doubled quote flips
    // the flag twice and so leaves the state as it was.
    if (c == '\'') quoted = !quoted;
    if (c == ',' && !quoted) {
      items.push_back(Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last item is added even when empty, so a trailing comma yields an empty element, which
  // ParseInteger refuses, instead of being dropped silently.
  items.push_back(Trim(cur));
  return items;
}

// Builds the value most significant byte first, the 68000's memory order, whatever the host's
// order: the bytes $12 $34 give $1234. The caller must have checked that size bytes are there.
uint32_t Load(const unsigned char* p, unsigned size) {
  uint32_t v = 0;
  for (unsigned i = 0; i < size; ++i) v = (v << 8) | p[i];
  return v;
}

// One element value of a numeric type: its bit pattern (and for reals the
// truncated alternative).
bool ParseElement(const TypeInfo& t, const std::string& text, uint32_t& bits, uint32_t& alt,
                  std::string& error) {
  alt = 0;
  if (t.type == ValueType::Real) {
    if (!text.empty() && text[0] == '$') {
      auto v = ParseInteger(text);
      if (!v || *v < 0 || *v > 0xffffffffLL) { error = "bad real word " + text; return false; }
      // A real written as a hex word must match exactly, so both patterns are the same.
      bits = alt = static_cast<uint32_t>(*v);
      return true;
    }
    auto r = ParseReal(text);
    if (!r) { error = "bad real value " + text; return false; }
    // The program may have converted the decimal by rounding or by truncating; keeping both words
    // lets CompareValue accept either.
    bits = FfpFromValue(*r, FfpRounding::Nearest);
    alt = FfpFromValue(*r, FfpRounding::Truncate);
    return true;
  }
  std::optional<int64_t> v;
  // A char is written as a literal ('A', #65) or as a plain number (65); only the first form goes
  // through the string parser, and it must give exactly one byte.
  if (t.type == ValueType::Char && text.size() >= 2 && (text[0] == '\'' || text[0] == '#')) {
    auto s = ParsePascalString(text);
    if (!s || s->size() != 1) { error = "bad char value " + text; return false; }
    v = static_cast<unsigned char>((*s)[0]);
  } else {
    v = ParseInteger(text);
  }
  if (!v) { error = "bad number " + text; return false; }
  // The limits are computed in 64 bits, so that the shift by 32 for a four-byte type is defined.
  const int64_t bitsWide = 8LL * t.size;
  const int64_t umax = (int64_t{1} << bitsWide) - 1;
  const int64_t smin = -(int64_t{1} << (bitsWide - 1));
  const bool pattern = text.find_first_of("$%") != std::string::npos;  // any bit pattern
  // A signed type takes $ and % texts up to the unsigned maximum, as they spell bits and not a
  // quantity. For integer (2 bytes) umax is 65535 and smin -32768: $FFFF passes and means -1,
  // while decimal 40000 exceeds 32767 and is refused.
  const int64_t high = t.isSigned && !pattern ? -smin - 1 : umax;
  if (*v > high || *v < (t.isSigned ? smin : 0)) {
    error = text + " is out of the range of " + t.name;
    return false;
  }
  // The mask cuts a negative value to the type's width, so -1 as an integer becomes $FFFF, the
  // form in which Load returns it.
  bits = static_cast<uint32_t>(*v & umax);
  alt = bits;
  return true;
}

}  // namespace

const char* FaultName(FaultKind k) { return kFaultNames[static_cast<int>(k)]; }

std::optional<FaultKind> FaultByName(const std::string& name) {
  // Searches the same table that FaultName indexes, so the two functions are inverses. The match
  // is exact; ParseDirective lowers the name first.
  for (int i = 0; i < static_cast<int>(std::size(kFaultNames)); ++i)
    if (name == kFaultNames[i]) return static_cast<FaultKind>(i);
  return std::nullopt;
}

const TypeInfo* TypeByName(const std::string& name) {
  for (const TypeInfo& t : kTypes)
    if (name == t.name) return &t;
  return nullptr;
}

const TypeInfo& InfoOf(ValueType t) {
  for (const TypeInfo& i : kTypes)
    if (i.type == t) return i;
  // Not reached for a declared ValueType, as each has a row in kTypes; a new type needs its row,
  // or it would be handled as a byte.
  return kTypes[0];
}

// Takes the sign first and the base mark second, so -$10 is -16. The magnitude may go up to
// $FFFFFFFF with either sign; narrowing it to a type is the caller's task.
std::optional<int64_t> ParseInteger(const std::string& raw) {
  std::string s = Trim(raw);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s = s.substr(1);
  }
  int base = 10;
  if (!s.empty() && s[0] == '$') { base = 16; s = s.substr(1); }
  else if (!s.empty() && s[0] == '%') { base = 2; s = s.substr(1); }
  if (s.empty() || s.size() > 20) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    int d;
    if (std::isdigit(static_cast<unsigned char>(c))) d = c - '0';
    else if (std::isxdigit(static_cast<unsigned char>(c))) d = std::tolower(c) - 'a' + 10;
    else return std::nullopt;
    // Letters count as digits 10 to 15 above, so this test is what refuses "1a" in decimal and "2"
    // in binary.
    if (d >= base) return std::nullopt;
    v = v * base + d;
    // Checked after every digit: v is below 2^32 before each multiplication, so the 64-bit product
    // cannot overflow.
    if (v > 0xffffffffLL) return std::nullopt;
  }
  return negative ? -v : v;
}

std::optional<std::string> ParsePascalString(const std::string& raw) {
  std::string s = Trim(raw), out;
  size_t i = 0;
  // A missing literal is an error, while two quotes with nothing between them are a valid empty
  // string.
  if (s.empty()) return std::nullopt;
  while (i < s.size()) {
    if (s[i] == '\'') {
      ++i;
      for (;;) {
        if (i >= s.size()) return std::nullopt;  // unterminated
        if (s[i] == '\'') {
          // Two quotes in a row stand for one quote character and keep the literal open; a single
          // one closes it.
          if (i + 1 < s.size() && s[i + 1] == '\'') { out += '\''; i += 2; continue; }
          ++i;
          break;
        }
        out += s[i++];
      }
    } else if (s[i] == '#') {
      // The code runs over hex digits and $, so both #13 and #$0D are read, and it ends at the
      // next quote or #. 'a'#13'b' thus gives the three bytes 97, 13, 98.
      size_t j = ++i;
      while (j < s.size() && (std::isxdigit(static_cast<unsigned char>(s[j])) || s[j] == '$')) ++j;
      auto code = ParseInteger(s.substr(i, j - i));
      if (!code || *code < 0 || *code > 255) return std::nullopt;
      out += static_cast<char>(*code);
      i = j;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// The first word, in any case, chooses the directive. Units, modules and expectations add up over
// several directives; for options, timeout, status and fails the last one wins. On failure it
// returns false with the reason in error.
bool ParseDirective(const std::string& rawText, TestPlan& plan, std::string& error) {
  const std::string text = Trim(rawText);
  size_t sp = text.find_first_of(" \t");
  const std::string word = Lower(text.substr(0, sp));
  const std::string rest = sp == std::string::npos ? "" : Trim(text.substr(sp));
  if (word == "options") {
    plan.options = rest;
    return true;
  }
  if (word == "unit" || word == "module") {
    // Only a bare file name is accepted: a path separator or a blank in it is refused.
    if (rest.empty() || rest.find_first_of("/\\ ") != std::string::npos) {
      error = word + " takes the name of one file of programs/units";
      return false;
    }
    (word == "unit" ? plan.units : plan.modules).push_back(rest);
    return true;
  }
  if (word == "timeout") {
    auto v = ParseInteger(rest);
    if (!v || *v <= 0 || *v > 600) { error = "bad timeout " + rest; return false; }
    plan.timeoutSeconds = static_cast<int>(*v);
    return true;
  }
  if (word == "status") {
    std::string r = Lower(rest);
    if (r == "normal") { plan.expectNormalEnd = true; return true; }
    if (r.rfind("exception", 0) == 0) {
      auto v = ParseInteger(r.substr(9));
      if (!v || *v <= 0) { error = "bad exception code in " + rest; return false; }
      plan.expectNormalEnd = false;
      plan.exceptionCode = static_cast<uint32_t>(*v);
      return true;
    }
    error = "status is normal or exception N";
    return false;
  }
  if (word == "link-only") {
    if (!rest.empty()) { error = "link-only takes no argument"; return false; }
    plan.linkOnly = true;
    return true;
  }
  if (word == "fails") {
    auto k = FaultByName(Lower(rest));
    if (!k) { error = "unknown fault kind " + rest; return false; }
    plan.mustFail = k;
    return true;
  }
  if (word != "expect") {
    error = "unknown directive " + word;
    return false;
  }
  // The first colon and the first equals sign divide the text, so the value itself may contain
  // both, as in s : string = 'a=b:c'.
  size_t colon = rest.find(':'), eq = rest.find('=');
  if (colon == std::string::npos || eq == std::string::npos || eq < colon) {
    error = "expect NAME : TYPE = VALUE";
    return false;
  }
  Expected e;
  e.variable = Lower(Trim(rest.substr(0, colon)));
  std::string type = Lower(Trim(rest.substr(colon + 1, eq - colon - 1)));
  e.valueText = Trim(rest.substr(eq + 1));
  if (type.rfind("array of ", 0) == 0) {
    e.isArray = true;
    type = Trim(type.substr(9));
  }
  const TypeInfo* info = TypeByName(type);
  if (e.variable.empty() || !info) { error = "unknown type " + type; return false; }
  e.type = info->type;
  if (info->type == ValueType::String) {
    // An array of strings has no fixed element size to step by, so it is refused like a bad
    // literal.
    auto s = e.isArray ? std::nullopt : ParsePascalString(e.valueText);
    if (!s) { error = "bad string literal " + e.valueText; return false; }
    e.text = *s;
  } else {
    // A single value is handled as a list of one, so scalars and arrays share the parsing here and
    // the comparison in CompareValue.
    std::vector<std::string> items =
        e.isArray ? SplitList(e.valueText) : std::vector<std::string>{e.valueText};
    for (const std::string& item : items) {
      uint32_t bits, alt;
      if (!ParseElement(*info, item, bits, alt, error)) return false;
      e.numbers.push_back(bits);
      e.alternatives.push_back(alt);
    }
  }
  // Added only after every element has parsed, so a failed directive leaves the list as it was.
  plan.expects.push_back(e);
  return true;
}

// A comment line is a line that begins a comment, or any line of a brace
// or (* comment that began on an earlier line (its text is the line).
TestPlan ParsePlan(const std::string& source, std::vector<std::string>& errors) {
  TestPlan plan;
  size_t pos = 0;
  int lineNo = 0;
  std::string open;  // the closer of a comment still open from an earlier line
  while (pos < source.size()) {
    size_t nl = source.find('\n', pos);
    std::string line = source.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? source.size() : nl + 1;
    ++lineNo;
    std::string t = Trim(line);
    // Keeps the closer that applies to this line, because open may be cleared just below when the
    // comment ends here.
    std::string closer = open;
    if (!open.empty()) {
      if (t.find(open) != std::string::npos) open.clear();
    } else if (t.rfind(";", 0) == 0) {
      t = t.substr(1);
    } else if (t.rfind("//", 0) == 0) {
      t = t.substr(2);
    } else if (t.rfind("{", 0) == 0 || t.rfind("(*", 0) == 0) {
      closer = t[0] == '{' ? "}" : "*)";
      // Opener and closer have the same length in both comment styles, so the closer's size also
      // skips the opener.
      t = t.substr(closer.size());
      if (t.find(closer) == std::string::npos) open = closer;
    } else {
      continue;
    }
    t = Trim(t);
    if (t.rfind("exec:", 0) != 0) continue;
    t = Trim(t.substr(5));
    // Removes the closing mark only at the very end of the text, so that it does not become part
    // of the directive's argument.
    if (!closer.empty() && t.size() >= closer.size() &&
        t.compare(t.size() - closer.size(), closer.size(), closer) == 0)
      t = Trim(t.substr(0, t.size() - closer.size()));
    std::string error;
    // ParseDirective knows no line numbers; a grown list shows that this directive was an
    // expectation, and its line is filled in here.
    size_t before = plan.expects.size();
    if (!ParseDirective(t, plan, error))
      errors.push_back("line " + std::to_string(lineNo) + ": " + error);
    else if (plan.expects.size() > before)
      plan.expects.back().line = lineNo;
  }
  // Checked after the whole source has been read, because link-only may stand before or after the
  // directives it conflicts with.
  if (plan.linkOnly && (!plan.expects.empty() || !plan.expectNormalEnd))
    errors.push_back("a link-only test is not run: it can expect no values and no status");
  return plan;
}

// Strings are shown in the notation of the directives, so the bytes 97, 13, 98, 0 appear as
// 'a'#13'b'. Reading stops at the zero byte or at the end of the available memory.
std::string ShowValue(ValueType t, const unsigned char* data, size_t available) {
  const TypeInfo& info = InfoOf(t);
  if (t == ValueType::String) {
    std::string s = "'";
    for (size_t i = 0; i < available && data[i]; ++i) {
      unsigned char c = data[i];
      if (c == '\'') s += "''";
      else if (c >= 32 && c < 127) s += static_cast<char>(c);
      else s += "'#" + std::to_string(c) + "'";
    }
    return s + "'";
  }
  if (available < info.size) return "(outside the data area)";
  uint32_t v = Load(data, info.size);
  char buf[64];
  if (t == ValueType::Real) {
    std::snprintf(buf, sizeof buf, "%s (%.9Lg)", FfpHex(v).c_str(), FfpValue(v));
    return buf;
  }
  if (info.isSigned) {
    int64_t s = v;
    // Sign extension by hand: for a two-byte $FFFF the top bit is set, and 65535 - 65536 gives -1.
    if (v & (1u << (8 * info.size - 1))) s -= 1LL << (8 * info.size);
    return std::to_string(s);
  }
  if (t == ValueType::Char && v >= 32 && v < 127) {
    std::snprintf(buf, sizeof buf, "'%c' (%u)", static_cast<char>(v), v);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%u ($%x)", v, v);
  return buf;
}

std::string CompareValue(const Expected& e, const unsigned char* data, size_t available) {
  if (e.type == ValueType::String) {
    // Runs one step past the text so that the terminating zero is compared too; "ab" in memory
    // does not match an expected 'a'. The bound is tested before each byte is read.
    for (size_t i = 0; i <= e.text.size(); ++i) {
      unsigned char want = i < e.text.size() ? static_cast<unsigned char>(e.text[i]) : 0;
      if (i >= available || data[i] != want) return ShowValue(e.type, data, available);
    }
    return "";
  }
  const unsigned size = InfoOf(e.type).size;
  std::string found;
  bool ok = true;
  for (size_t k = 0; k < e.numbers.size(); ++k) {
    const size_t off = k * size;
    if (off + size > available) return "(outside the data area)";
    uint32_t v = Load(data + off, size);
    // A mismatch is only remembered, so the message can show the whole array and not just its
    // first wrong element.
    if (v != e.numbers[k] && v != e.alternatives[k]) ok = false;
    if (!found.empty()) found += ", ";
    found += ShowValue(e.type, data + off, available - off);
  }
  return ok ? "" : found;
}

}  // namespace kvexec
