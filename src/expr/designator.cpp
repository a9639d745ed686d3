// Designators (see access.h): a designator read into its name and
// selectors, looked up in the LocalList, then in the GlobalList (error 1
// when it is in neither), each field in the field list of the entry before
// it (error 23), an index list on an entry with an index template ("Wrong
// arrayindex"); the type of its value, and the checks of a loaded value
// against the target.
#include "expr/designator.h"

#include <algorithm>
#include <vector>

#include "expr/expr_context.h"
#include "text/text.h"

namespace kv {

namespace {

constexpr std::string_view kNoLibraryVariable = "No libraryvariable";

// For each source type code, the target codes a loaded value may be
// checked against besides its own: bit t allows target code t.  Every
// widening that always holds the value is allowed (shortint into longint
// as into integer and dword); a few narrowings are too (byte into char).
constexpr std::array<uint16_t, 16> kCompatibleTargets = {
    0x1C0F, 0x080C, 0x080C, 0x080C, 0x0010, 0x0020, 0x0040, 0x0080,
    0x1907, 0x0200, 0x1C2F, 0x080C, 0x1C0F, 0x2000, 0x4000, 0x8000,
};

// ------------------------------------------------------- FindMember's split

// The first component of a designator (upper case, without its index
// lists) and the text after its ".", if any.
struct Component {
  std::string component;
  std::string rest;
  bool hasRest = false;
};

Component Split(ExprContext& c, std::string_view text) {
  std::string t;
  for (char ch : text)
    if (ch != '@' && ch != '-' && ch != '^') t += ch;

  // The first component: the text up to a "." outside brackets, without
  // the brackets and what they hold.  A bracket of the other kind or one
  // that closes nothing is error 6; brackets in a quoted index are none.
  Component d;
  TextScan scan(t);
  while (scan.Next()) {
    if (scan.Mismatched()) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
    if (scan.Char() == '.' && !scan.Quoted() && scan.Depth() == 0) break;
    if (scan.Effect() == TextScan::Bracket::kNone && scan.Depth() == 0) d.component += scan.Char();
  }
  const size_t i = scan.Index();
  d.component = UpperCase(Trim(d.component));
  d.hasRest = i < t.size();
  if (d.hasRest) d.rest = t.substr(i + 1);
  return d;
}

MemberEntry* ResolveRest(ExprContext& c, const Component& d, MemberEntry* found) {
  if (!found || !d.hasRest) return found;
  return FindMember(c, d.rest, found->fields);
}

}  // namespace

namespace designator {

// «name», then «[items]» and «.field» selectors; consecutive index lists
// are one list («a[i][j]» is «a[i,j]»).
Parsed ParseDesignator(ExprContext& c, std::string_view text) {
  Parsed p;
  const std::string t(text);
  size_t j = 0;
  while (j < t.size() && t[j] != '.' && t[j] != '[') {
    if (t[j] == ']') ErrorByNumber(c, ErrorNumber::kIllegalBracket);
    ++j;
  }
  p.name = Trim(t.substr(0, j));
  if (p.name.empty()) ErrorByNumber(c, ErrorNumber::kUnknownVariable, t);
  while (j < t.size()) {
    if (t[j] == '[') {
      TextScan scan(std::string_view(t).substr(j));
      size_t close = 0;
      while (scan.Next()) {
        if (scan.Mismatched()) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
        if (scan.Effect() == TextScan::Bracket::kClose && scan.Depth() == 0) {
          close = j + scan.Index();
          break;
        }
      }
      if (close == 0) ErrorByNumber(c, ErrorNumber::kIllegalBracket);
      std::string list = t.substr(j + 1, close - j - 1);
      std::vector<std::string> items;
      do {
        items.push_back(Trim(NextListItem(c, list)));
      } while (!list.empty());
      if (!p.selectors.empty() && p.selectors.back().index) {
        for (std::string& item : items) p.selectors.back().items.push_back(std::move(item));
      } else {
        Selector s;
        s.index = true;
        s.items = std::move(items);
        p.selectors.push_back(std::move(s));
      }
      j = close + 1;
    } else if (t[j] == '.') {
      size_t k = j + 1;
      while (k < t.size() && t[k] != '.' && t[k] != '[') ++k;
      Selector s;
      s.field = Trim(t.substr(j + 1, k - j - 1));
      if (s.field.empty()) ErrorByNumber(c, ErrorNumber::kUnknownRecordVariable, t);
      p.selectors.push_back(std::move(s));
      j = k;
    } else {
      ErrorByNumber(c, ErrorNumber::kUnknownVariable, t);
    }
  }
  return p;
}

Base FindBase(ExprContext& c, const std::string& name) {
  const std::string upper = UpperCase(name);
  if (LocalName l = FindLocalName(c, upper); l.entry) return {l.entry, true, l.levelsUp, l.frameTop};
  if (MemberEntry* e = FindByName(c.sym.globals, upper)) return {e, false};
  if (name.find("::") != std::string::npos) ErrorByText(c, kNoLibraryVariable);
  ErrorByNumber(c, ErrorNumber::kUnknownVariable, name);
}

// The places of an index template, its "%v"s.
size_t TemplateSlots(const MemberEntry& e) {
  size_t n = 0;
  for (size_t at = e.indexTemplate.find("%v"); at != std::string::npos; at = e.indexTemplate.find("%v", at + 2))
    ++n;
  return n;
}

bool IsPrecomputed(const std::vector<std::string>& items) {
  return !items.empty() && StartsWith(items[0], "=");
}

IndexKind KindOf(ExprContext& c, const MemberEntry& e, const std::vector<std::string>& items) {
  if (e.indexTemplate.empty()) {
    if (e.typeCode != kString) ErrorByText(c, kWrongArrayIndex);
    if (items.size() != 1) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
    return IndexKind::kCharacter;
  }
  if (e.elementType == kString) {
    if (IsPrecomputed(items) ? items.size() == 2 && items[1] == "=" : items.size() == TemplateSlots(e) + 1)
      return IndexKind::kElementCharacter;
  }
  return IndexKind::kElement;
}

// The field of a record (or of an element of an array of records).
MemberEntry& FieldOf(ExprContext& c, MemberEntry& e, bool element, const std::string& name) {
  if (!e.indexTemplate.empty() && !element) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
  MemberEntry* f = FindByName(e.fields, UpperCase(name));
  if (!f) ErrorByNumber(c, ErrorNumber::kUnknownRecordVariable, name);
  return *f;
}

// The bytes of one element: the factor that leads the index template.
int ElementBytes(const MemberEntry& e) {
  int n = 0;
  for (char ch : e.indexTemplate) {
    if (ch < '0' || ch > '9') break;
    n = n * 10 + (ch - '0');
  }
  return n;
}

ValueType TypeOf(ExprContext& c, MemberEntry& e, bool element, bool character = false) {
  ValueType vt;
  if (character) {  // a character of a string
    vt.code = kChar;
    vt.bytes = 1;
    vt.zeroExtend = true;
    return vt;
  }
  if (!element && !e.indexTemplate.empty()) {  // a whole array
    vt.code = kArray;
    vt.aggregate = true;
    vt.bytes = e.byReference ? e.referencedSize : e.size;
    return vt;
  }
  vt.code = element ? e.elementType : e.typeCode;
  const SizeLetter letter = LetterOfType(c, vt.code);
  if (letter == SizeLetter::kNone || letter == SizeLetter::kString || vt.code == kRecord) {
    vt.aggregate = true;
    vt.bytes = element ? ElementBytes(e) : e.byReference ? e.referencedSize : e.size;
    return vt;
  }
  vt.bytes = SizeOfLetter(c, letter);
  vt.zeroExtend = vt.code == kByte || vt.code == kChar || vt.code == kBoolean;
  return vt;
}

// The entry the selectors of p lead to, and whether its last one was an
// index list.
MemberEntry& Walk(ExprContext& c, const Parsed& p, bool& element, MemberEntry** variable,
                  bool* character) {
  Base b = FindBase(c, p.name);
  if (variable) *variable = b.entry;
  MemberEntry* e = b.entry;
  element = false;
  bool isCharacter = false;
  for (const Selector& s : p.selectors) {
    // A character has no selectors of its own.
    if (isCharacter) ErrorByText(c, kWrongArrayIndex);
    if (s.index) {
      isCharacter = KindOf(c, *e, s.items) != IndexKind::kElement;
      element = true;
    } else {
      e = &FieldOf(c, *e, element, s.field);
      element = false;
    }
  }
  if (character) *character = isCharacter;
  return *e;
}

// The signs "-" and "+" (any number), the prefix "@" and the suffix "^".
Prefixes SplitPrefixes(std::string_view text) {
  Prefixes p;
  std::string_view t = text;
  for (;;) {
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
      if (t.front() == '-') p.negate = !p.negate;
      t.remove_prefix(1);
    } else if (!t.empty() && t.front() == '@') {
      p.address = true;
      t.remove_prefix(1);
    } else {
      break;
    }
  }
  if (!t.empty() && t.back() == '^') {
    p.deref = true;
    t.remove_suffix(1);
  }
  p.rest = std::string(t);
  return p;
}

bool IsCall(std::string_view text) { return PosOutsideQuotes("(", text) > 0; }

}  // namespace designator

using namespace designator;

std::string WrongDatatypesText(const ExprContext& c, std::string_view value) {
  if (c.expr.targetType < 0 || c.expr.targetType > 0xFF) return Naming(kWrongDatatypes, value);
  const std::string target(TypeWord(uint8_t(c.expr.targetType)));
  if (value.empty()) return Naming(kWrongDatatypes, target);
  const std::string_view join = c.expr.assignTarget.empty() ? " and " : " := ";
  return Naming(kWrongDatatypes, target + std::string(join) + std::string(value));
}

void WrongDatatypes(ExprContext& c, std::string_view value) {
  ErrorByText(c, WrongDatatypesText(c, value));
}

std::string_view ValueWord(const ValueType& vt) {
  if (vt.aggregate && vt.variable && vt.variable->typeCode == kArray && vt.code != kString &&
      vt.code != kRecord)
    return TypeWord(kArray);
  return TypeWord(vt.code);
}

// ------------------------------------------------------------ the lookups

MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberEntry* first) {
  Component d = Split(c, text);
  if (d.component.empty()) return nullptr;
  MemberEntry* found = nullptr;
  for (MemberEntry* e = first; e; e = e->next.get())
    if (EqualsIgnoringCase(e->name, d.component)) {
      found = e;
      break;
    }
  return ResolveRest(c, d, found);
}

MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberList& list) {
  Component d = Split(c, text);
  return ResolveRest(c, d, FindByName(list, d.component));
}

MemberEntry* FindVariable(ExprContext& c, std::string_view text) {
  if (MemberEntry* e = FindMember(c, text, c.sym.locals)) return e;
  for (auto it = c.sym.enclosing.rbegin(); it != c.sym.enclosing.rend(); ++it)
    if (MemberEntry* e = FindMember(c, text, it->locals)) return e;
  return FindMember(c, text, c.sym.globals);
}

ValueType DesignatorType(ExprContext& c, std::string_view text) {
  const Parsed p = ParseDesignator(c, text);
  bool element = false;
  MemberEntry* variable = nullptr;
  bool character = false;
  MemberEntry& e = Walk(c, p, element, &variable, &character);
  ValueType vt = TypeOf(c, e, element, character);
  vt.variable = variable;
  return vt;
}

bool IsStringDesignator(ExprContext& c, std::string_view text) {
  size_t j = 0;
  while (j < text.size() && text[j] != '.' && text[j] != '[') {
    const char ch = text[j];
    if (!IsNameCharacter(ch) && ch != ':') return false;
    ++j;
  }
  if (j == 0) return false;
  const std::string upper = UpperCase(text.substr(0, j));
  MemberEntry* e = FindLocal(c, upper);
  if (!e) e = FindByName(c.sym.globals, upper);
  if (!e) return false;
  bool element = false;
  while (j < text.size()) {
    if (text[j] == '[') {
      // An index list: of an array its element, of a string a character.
      TextScan scan(text.substr(j));
      size_t close = 0;
      while (scan.Next())
        if (scan.Effect() == TextScan::Bracket::kClose && scan.Depth() == 0) {
          close = j + scan.Index();
          break;
        }
      // A character of a string (s[i], a[i][j], a[i,j] of an array of
      // strings) is none.
      if (close == 0 || e->indexTemplate.empty() || element) return false;
      // The items, split at the commas outside brackets and quotes.
      std::vector<std::string> items(1);
      for (TextScan item(text.substr(j + 1, close - j - 1)); item.Next();) {
        if (item.Char() == ',' && !item.Quoted() && item.Depth() == 0) items.emplace_back();
        else items.back() += item.Char();
      }
      for (std::string& item : items) item = Trim(item);
      if (KindOf(c, *e, items) != IndexKind::kElement) return false;
      element = true;
      j = close + 1;
    } else if (text[j] == '.') {
      size_t k = j + 1;
      while (k < text.size() && text[k] != '.' && text[k] != '[') ++k;
      if (!e->indexTemplate.empty() && !element) return false;
      e = FindByName(e->fields, UpperCase(Trim(text.substr(j + 1, k - j - 1))));
      if (!e) return false;
      element = false;
      j = k;
    } else {
      return false;
    }
  }
  return (element ? e->elementType : e->typeCode) == kString;
}

bool TypesCompatible(const ExprContext& c, uint8_t sourceCode) {
  const int target = c.expr.targetType;
  if (target < 0 || sourceCode == target) return true;
  if (sourceCode >= kCompatibleTargets.size() || target >= 16) return false;
  return (kCompatibleTargets[sourceCode] & (1u << unsigned(target))) != 0;
}

}  // namespace kv
