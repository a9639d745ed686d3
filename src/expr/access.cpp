// Variable access and addressing (see access.h).
//
// A designator is read once into its name and selectors; the name is
// looked up in the LocalList, then in the GlobalList (error 1 when it is in
// neither), each field in the field list of the entry before it (error 23),
// and an index list needs an entry with an index template ("Wrong
// arrayindex").  The address forms and the code of their run-time parts:
//
//   global x, constant offset v        v+x-_comment(a4)
//   local or parameter at offset v     v(a5)
//   var parameter in the slot at o     move.l o(a5),aN          v(aN)
//   local of an enclosing routine,     move.l link(a5),aN       t(aN)
//     t from the top of its frame      (move.l (aN),aN per further level;
//                                      a var parameter: move.l t(aN),aN)
//   run-time element offset in dK      add.w #v+x-_comment,dK   0(a4,dK.w)
//                                      (a local: add.w #v,dK    0(a5,dK.w))
//   a typed constant of a routine      its global label, as a global
//
// The element offset of an index list is the array's index template with
// the items in its "%v" places, compiled at word size («2*((i-1))» for an
// integer array indexed from 1); it folds to a constant for constant items.
//
// Loads (LoadOperand), the code written for a designator x of w bytes into
// an expression of size S, dN the destination:
//
//   w = S        move.S x,dN
//   w > S        move.S x+(w-S),dN            (the low-order part)
//   w < S        move.w x,dN; ext.l dN        (integer, shortint: ext.w, ext.l)
//                move.b x,dN; and.S #255,dN   (char; byte: and.l #65535)
//   -x           the load, then neg.S dN
//   @x           lea x,aK; move.l aK,dN
//   p^           move.l p,aK; move.S (aK),dN
//   constant     moveq #v,dN (long, -128..127) or move.S #v,dN
//
// A store writes «move.S source,target», the source an immediate, a
// register or a memory operand of size S (memory to memory needs no
// register); «@x» goes through an address register (lea writes only
// those), «q^ := x» stores through an address register loaded with q.
#include "expr/access.h"

#include <algorithm>
#include <vector>

#include "expr/call.h"
#include "expr/expr_context.h"
#include "expr/real.h"
#include "text/text.h"

namespace kv {

namespace {

constexpr std::string_view kWrongArrayIndex = "Wrong arrayindex";
constexpr std::string_view kNoLibraryVariable = "No libraryvariable";

// For each source type code, the target codes a loaded value may be
// checked against besides its own: bit t allows target code t.  Every
// widening that always holds the value is allowed (shortint into longint
// as into integer and dword); a few narrowings are too (byte into char).
constexpr std::array<uint16_t, 16> kCompatibleTargets = {
    0x1C0F, 0x080C, 0x080C, 0x080C, 0x0010, 0x0020, 0x0040, 0x0080,
    0x1907, 0x0200, 0x1C2F, 0x080C, 0x1C0F, 0x2000, 0x4000, 0x8000,
};

// An index is an integer expression of its own, whatever the statement
// around it (an integer scope at word size with an integer target, in
// ElementIndex and DesignatorAddress): its operands are checked as those of
// an integer target (byte, integer, word, char, shortint; a longint, dword
// or pointer is a narrowing the check refuses), also inside a real
// expression.  The element itself is checked against the statement's
// target when it is loaded.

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

// --------------------------------------------------------------- designators

struct Selector {
  bool index = false;
  std::string field;
  std::vector<std::string> items;
};

struct Parsed {
  std::string name;
  std::vector<Selector> selectors;
};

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

struct Base {
  MemberEntry* entry = nullptr;
  bool local = false;
  // A local of an enclosing routine: how many static links lead to its
  // frame, and the local bytes of that frame (its offsets counted from the
  // frame's top, where the link points).
  int levelsUp = 0;
  int frameTop = 0;
};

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

// What an index list selects: elements of an array, a character of a
// string (s[i], one item), or a character of an element of an array of
// strings (one item more than the array's dimensions: «a[i, j]», also
// written «a[i][j]»).  A list computed in advance is «=offset», of a
// character of an element «=offset,=».
enum class IndexKind : uint8_t { kElement, kCharacter, kElementCharacter };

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
MemberEntry& Walk(ExprContext& c, const Parsed& p, bool& element, MemberEntry** variable = nullptr,
                  bool* character = nullptr) {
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

void Emit(ExprContext& c, std::string_view mnemonic, std::string_view operands) {
  EmitInstruction(c, mnemonic, operands);
}

SizeLetter LetterOfBytes(int bytes) {
  return bytes == 1 ? SizeLetter::kByte : bytes == 2 ? SizeLetter::kWord : SizeLetter::kLong;
}

int Bytes(SizeLetter size) { return SizeBits(size) / 8; }

struct Prefixes {
  bool negate = false;
  bool address = false;
  bool deref = false;
  std::string rest;
};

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

// The destination register of a load: a data register the address holds
// (an element offset, which the load itself consumes), else a new one.
RegisterPool::Lease Destination(ExprContext& c, HeldRegisters& held) {
  std::string reuse = held.FirstDataRegister();
  if (!reuse.empty()) return held.Take(reuse);
  return AllocDataRegister(c);
}

// A value of w bytes in the low part of dN, widened to the size s.
void Extend(ExprContext& c, const std::string& reg, int w, SizeLetter s, bool zero) {
  if (zero) {
    if (w == 1) Emit(c, Sized("and", s), "#255," + reg);
    else Emit(c, "and.l", "#65535," + reg);
    return;
  }
  if (w == 1) {
    Emit(c, "ext.w", reg);
    if (s == SizeLetter::kLong) Emit(c, "ext.l", reg);
  } else {
    Emit(c, "ext.l", reg);
  }
}

}  // namespace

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

// ----------------------------------------------------------------- addresses

std::string Address::Text(int64_t extra) const {
  const int64_t v = offset + extra;
  switch (form) {
    case Form::kGlobal: return NumberText(v) + "+" + label + "-_comment(a4)";
    case Form::kBase:
      if (bare && v == 0) return "(" + base + ")";
      return NumberText(v) + "(" + base + ")";
    case Form::kIndexed: return NumberText(v) + "(" + base + "," + index + (longIndex ? ".l)" : ".w)");
    case Form::kAbsolute: return v == 0 ? label : label + "+" + NumberText(v);
    case Form::kText: return label;
  }
  return label;
}

RegisterPool::Lease AddressInto(ExprContext& c, Address a) {
  RegisterPool::Lease r;
  if ((a.form == Address::Form::kBase || a.form == Address::Form::kIndexed) && !a.base.empty() &&
      a.base[0] == 'a' && a.held.Holds(a.base))
    r = a.held.Take(a.base);
  else
    r = AllocAddressRegister(c);
  Emit(c, "lea", a.Text() + "," + r.Name());
  return r;
}

namespace {

// The array's index template with the items in its places.
std::string FilledTemplate(ExprContext& c, const MemberEntry& array, const std::vector<std::string>& items) {
  std::string tmpl = array.indexTemplate;
  for (const std::string& item : items) {
    const size_t at = tmpl.find("%v");
    if (at == std::string::npos || item.empty()) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
    tmpl.replace(at, 2, "(" + item + ")");
  }
  if (tmpl.find("%v") != std::string::npos) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
  return tmpl;
}

// The last character a constant index may name: the declared size, never
// past the characters the storage holds (a string constant's storage is its
// value's), or those characters where the declared size is unknown (an entry
// from a unit file).  -1: no storage of a string to check against.
int LastCharacter(const MemberEntry& e, IndexKind kind) {
  const int bytes = kind == IndexKind::kCharacter ? (e.byReference ? e.referencedSize : e.size) : ElementBytes(e);
  if (bytes < 2) return -1;
  return e.declaredChars < 0 ? bytes - 1 : std::min(bytes - 1, int(e.declaredChars));
}

// The byte offset of an index list (not computed in advance) of the entry:
// an element's, a character's (index - 1, a constant index checked against
// the declared size, 1..n of string[n]: s[0] is no length, strings are
// zero-terminated), or both added.
ExprResult ListOffset(ExprContext& c, const MemberEntry& e, std::vector<std::string> items, HeldRegisters held) {
  const IndexKind kind = KindOf(c, e, items);
  if (kind == IndexKind::kElement) return ElementIndex(c, e, items, std::move(held));
  const std::string character = items.back();
  items.pop_back();
  if (character.empty()) ErrorByNumber(c, ErrorNumber::kIndexNecessary);
  if (std::optional<int32_t> k = ConstantValue(c, character)) {
    const int last = LastCharacter(e, kind);
    if (last >= 0 && (*k < 1 || *k > last))
      ErrorByText(c, "String index " + NumberText(*k) + " out of range 1.." + NumberText(last));
  }
  std::string text = "((" + character + ")-1)";
  if (kind == IndexKind::kElementCharacter) text = FilledTemplate(c, e, items) + "+" + text;
  const ExpressionScope index(c, IntegerEntry(SizeLetter::kWord, kInteger));
  return CompileHeld(c, text, std::move(held));
}

}  // namespace

ExprResult ElementIndex(ExprContext& c, const MemberEntry& array, const std::vector<std::string>& items,
                        HeldRegisters held) {
  const std::string tmpl = FilledTemplate(c, array, items);
  const ExpressionScope index(c, IntegerEntry(SizeLetter::kWord, kInteger));
  return CompileHeld(c, tmpl, std::move(held));
}

ExprResult IndexOffset(ExprContext& c, std::string_view designator, std::string_view items,
                       HeldRegisters held) {
  const Parsed p = ParseDesignator(c, designator);
  bool element = false;
  MemberEntry& e = Walk(c, p, element);
  std::string list(items);
  std::vector<std::string> parts;
  do {
    parts.push_back(Trim(NextListItem(c, list)));
  } while (!list.empty());
  const bool elementCharacter = KindOf(c, e, parts) == IndexKind::kElementCharacter;
  ExprResult r = ListOffset(c, e, parts, std::move(held));
  r.text = "=" + r.text + (elementCharacter ? ",=" : "");
  return r;
}

namespace {

// A far global datum: its long offset from a4 in a data register, the
// register of the run-time element offset when there is one.  That offset
// was computed in a word: an element of the datum lies 0..size-1 bytes from
// its start, below 64 KB, so the word is taken without its sign.
Address FarGlobalAddress(ExprContext& c, Address a, int64_t v, std::string offsetRegister) {
  const std::string offset = "#" + NumberText(v) + "+" + a.label + "-_comment,";
  if (offsetRegister.empty()) {
    RegisterPool::Lease r = AllocDataRegister(c);
    offsetRegister = r.Name();
    a.held.Hold(std::move(r));
    Emit(c, "move.l", offset + offsetRegister);
  } else {
    Emit(c, "andi.l", "#65535," + offsetRegister);
    Emit(c, "add.l", offset + offsetRegister);
  }
  a.form = Address::Form::kIndexed;
  a.base = "a4";
  a.index = offsetRegister;
  a.longIndex = true;
  a.offset = 0;
  return a;
}

}  // namespace

void LoadStaticLink(ExprContext& c, int levels, const std::string& reg) {
  const MemberEntry* link = FindByName(c.sym.locals, kStaticLinkName);
  if (!link || levels < 1) ErrorByText(c, "Internal error: no static link");
  Emit(c, "move.l", NumberText(int16_t(link->offset)) + "(a5)," + reg);
  for (int i = 1; i < levels; ++i) Emit(c, "move.l", "(" + reg + ")," + reg);
}

Address DesignatorAddress(ExprContext& c, std::string_view text, HeldRegisters held) {
  const Parsed p = ParseDesignator(c, text);
  const Base b = FindBase(c, p.name);
  MemberEntry* e = b.entry;
  Address a;
  int64_t v = 0;
  if (!b.local || !e->globalLabel.empty()) {
    a.form = Address::Form::kGlobal;
    a.label = b.local ? e->globalLabel : e->name;
    if (e->name.find("::") != std::string::npos) {
      a.form = Address::Form::kAbsolute;
      a.label = e->prefix ? std::string(1, e->prefix) + e->name : e->name;
    }
  } else if (b.levelsUp > 0) {
    // A local of an enclosing routine: through the static links to the top
    // of its frame, from which its offset is fixed however many locals its
    // routine declares after the nested one.
    RegisterPool::Lease frame = AllocAddressRegister(c);
    a.form = Address::Form::kBase;
    a.base = frame.Name();
    LoadStaticLink(c, b.levelsUp, a.base);
    v = int16_t(e->offset) - b.frameTop;
    if (e->byReference) {
      Emit(c, "move.l", NumberText(v) + "(" + a.base + ")," + a.base);
      v = 0;
    }
    a.held.Hold(std::move(frame));
  } else if (e->byReference) {
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    a.form = Address::Form::kBase;
    a.base = pointer.Name();
    Emit(c, "move.l", NumberText(int16_t(e->offset)) + "(a5)," + a.base);
    a.held.Hold(std::move(pointer));
  } else {
    a.form = Address::Form::kBase;
    a.base = "a5";
    v = int16_t(e->offset);
  }

  std::string offsetRegister;  // the run-time offset, once there is one
  bool element = false;
  bool character = false;
  for (const Selector& s : p.selectors) {
    if (!s.index) {
      if (character) ErrorByText(c, kWrongArrayIndex);
      MemberEntry& f = FieldOf(c, *e, element, s.field);
      v += int16_t(f.offset);
      e = &f;
      element = false;
      continue;
    }
    if (character) ErrorByText(c, kWrongArrayIndex);
    character = KindOf(c, *e, s.items) != IndexKind::kElement;
    element = true;
    ExprResult f;
    if (IsPrecomputed(s.items)) {
      f.text = s.items[0].substr(1);
      f.held = held.TakeNamedIn(f.text);
    } else {
      std::string joined;
      for (const std::string& item : s.items) joined += item + ",";
      f = ListOffset(c, *e, s.items, held.TakeNamedIn(joined));
    }
    if (std::optional<int32_t> k = ConstantValue(c, f.text)) {
      v += *k;
      continue;
    }
    if (RegisterPool::IndexOf(f.text) < 0 || f.text[0] != 'd' || !f.held.Holds(f.text)) {
      const ExpressionScope index(c, IntegerEntry(SizeLetter::kWord, kInteger));
      Operand o = LoadOperand(c, f.text, std::move(f.held));
      f.text = o.text;
      f.held = std::move(o.held);
    }
    if (offsetRegister.empty()) {
      offsetRegister = f.text;
      a.held.Absorb(std::move(f.held));
    } else {
      Emit(c, "add.w", f.text + "," + offsetRegister);
    }
  }

  if (a.form == Address::Form::kGlobal && IsFarDatum(*b.entry))
    return FarGlobalAddress(c, std::move(a), v, offsetRegister);
  if (offsetRegister.empty()) {
    a.offset = v;
    return a;
  }
  switch (a.form) {
    case Address::Form::kGlobal:
      Emit(c, "add.w", "#" + NumberText(v) + "+" + a.label + "-_comment," + offsetRegister);
      a.base = "a4";
      break;
    case Address::Form::kAbsolute: {
      RegisterPool::Lease base = AllocAddressRegister(c);
      Emit(c, "lea", a.label + "," + base.Name());
      a.base = base.Name();
      a.held.Hold(std::move(base));
      if (v != 0) Emit(c, "add.w", Immediate(v) + "," + offsetRegister);
      break;
    }
    default:
      if (v != 0) Emit(c, "add.w", Immediate(v) + "," + offsetRegister);
      break;
  }
  a.form = Address::Form::kIndexed;
  a.index = offsetRegister;
  a.offset = 0;
  return a;
}

// --------------------------------------------------------------------- loads

Operand LoadOperand(ExprContext& c, std::string_view text, HeldRegisters held) {
  if (c.expr.realMode) return LoadRealOperand(c, text, std::move(held));
  const SizeLetter s = c.expr.sizeLetter;
  Operand d;
  d.kind = Operand::Kind::kRegister;
  d.owned = true;
  if (std::optional<int32_t> k = ConstantValue(c, text)) {
    RegisterPool::Lease r = AllocDataRegister(c);
    d.text = r.Name();
    const int64_t v = WrapToSize(*k, s);
    if (s == SizeLetter::kLong && v >= -128 && v <= 127)
      Emit(c, "moveq", ImmediateOf(text, v) + "," + d.text);
    else
      Emit(c, Sized("move", s), ImmediateOf(text, v) + "," + d.text);
    d.held.Hold(std::move(r));
    return d;
  }
  Prefixes p = SplitPrefixes(text);
  if (p.rest.empty() || IsQuoted(p.rest)) WrongDatatypes(c, p.rest.empty() ? "" : "string");
  if (IsCall(p.rest)) {
    if (p.address || p.deref) WrongDatatypes(c, "");
    ExprResult r = CompileCallOperand(c, p.rest, held.TakeNamedIn(p.rest));
    d = LoadOperand(c, r.text, std::move(r.held));
  } else if (RegisterPool::IndexOf(p.rest) >= 0) {
    if (p.address) WrongDatatypes(c, "");
    if (p.deref) {
      RegisterPool::Lease pointer = AllocAddressRegister(c);
      Emit(c, "move.l", p.rest + "," + pointer.Name());
      held.Release();
      RegisterPool::Lease r = AllocDataRegister(c);
      d.text = r.Name();
      Emit(c, Sized("move", s), "(" + pointer.Name() + ")," + d.text);
      d.held.Hold(std::move(r));
    } else if (p.rest[0] == 'd' && held.Holds(p.rest)) {
      d.text = p.rest;
      d.held.Hold(held.Take(p.rest));
    } else {
      RegisterPool::Lease r = AllocDataRegister(c);
      d.text = r.Name();
      Emit(c, "move.l", p.rest + "," + d.text);
      d.held.Hold(std::move(r));
    }
  } else if (p.address) {
    if (!TypesCompatible(c, kPointer)) WrongDatatypes(c, TypeWord(kPointer));
    Address a = DesignatorAddress(c, p.rest, std::move(held));
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    Emit(c, "lea", a.Text() + "," + pointer.Name());
    RegisterPool::Lease r = Destination(c, a.held);
    d.text = r.Name();
    Emit(c, "move.l", pointer.Name() + "," + d.text);
    d.held.Hold(std::move(r));
  } else if (p.deref) {
    // The value a pointer points to has no declared type: it is read at
    // the expression's size and not checked.
    const ValueType vt = DesignatorType(c, p.rest);
    if (vt.aggregate || vt.bytes != 4) WrongDatatypes(c, std::string(ValueWord(vt)) + "^");
    Address a = DesignatorAddress(c, p.rest, std::move(held));
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    Emit(c, "move.l", a.Text() + "," + pointer.Name());
    RegisterPool::Lease r = Destination(c, a.held);
    d.text = r.Name();
    Emit(c, Sized("move", s), "(" + pointer.Name() + ")," + d.text);
    d.held.Hold(std::move(r));
  } else {
    const ValueType vt = DesignatorType(c, p.rest);
    if (vt.aggregate || !TypesCompatible(c, vt.code)) WrongDatatypes(c, ValueWord(vt));
    d = LoadAt(c, DesignatorAddress(c, p.rest, std::move(held)), vt);
  }
  if (p.negate) Emit(c, Sized("neg", s), d.text);
  return d;
}

Operand LoadAt(ExprContext& c, Address a, const ValueType& vt) {
  const SizeLetter s = c.expr.sizeLetter;
  Operand d;
  d.kind = Operand::Kind::kRegister;
  d.owned = true;
  RegisterPool::Lease r = Destination(c, a.held);
  d.text = r.Name();
  const int w = vt.bytes, size = Bytes(s);
  if (w >= size) {
    Emit(c, Sized("move", s), a.Text(w - size) + "," + d.text);
  } else {
    Emit(c, Sized("move", LetterOfBytes(w)), a.Text() + "," + d.text);
    Extend(c, d.text, w, s, vt.zeroExtend);
  }
  d.held.Hold(std::move(r));
  return d;
}

Operand SourceOperand(ExprContext& c, std::string_view text, HeldRegisters held, SourceForms forms) {
  if (c.expr.realMode) return RealSourceOperand(c, text, std::move(held));
  const SizeLetter s = c.expr.sizeLetter;
  if (forms.immediate) {
    if (std::optional<int32_t> k = ConstantValue(c, text)) {
      Operand o;
      o.kind = Operand::Kind::kImmediate;
      o.value = WrapToSize(*k, s);
      o.text = ImmediateOf(text, *o.value);
      return o;
    }
  }
  if (RegisterPool::IndexOf(text) >= 0 && (text[0] == 'd' || s != SizeLetter::kByte)) {
    Operand o;
    o.kind = Operand::Kind::kRegister;
    o.text = std::string(text);
    o.owned = held.Holds(text);
    o.held = std::move(held);
    return o;
  }
  const Prefixes p = SplitPrefixes(text);
  if (forms.memory && !p.negate && !p.address && !p.deref && !p.rest.empty() && !IsQuoted(p.rest) &&
      !IsCall(p.rest) && RegisterPool::IndexOf(p.rest) < 0 && !ConstantValue(c, p.rest)) {
    const ValueType vt = DesignatorType(c, p.rest);
    if (!vt.aggregate && vt.bytes >= Bytes(s)) {
      if (!TypesCompatible(c, vt.code)) WrongDatatypes(c, ValueWord(vt));
      Address a = DesignatorAddress(c, p.rest, std::move(held));
      Operand o;
      o.kind = Operand::Kind::kMemory;
      o.text = a.Text(vt.bytes - Bytes(s));
      o.held = std::move(a.held);
      return o;
    }
  }
  return LoadOperand(c, text, std::move(held));
}

// -------------------------------------------------------------------- stores

void StoreValue(ExprContext& c, ExprResult value, std::string_view target) {
  const SizeLetter s = c.expr.sizeLetter;
  const std::string t = Trim(target);
  Operand src;
  const Prefixes p = SplitPrefixes(value.text);
  if (p.address && !p.negate && !p.deref && RegisterPool::IndexOf(p.rest) < 0 && !IsCall(p.rest)) {
    if (!TypesCompatible(c, kPointer)) WrongDatatypes(c, TypeWord(kPointer));
    Address a = DesignatorAddress(c, p.rest, std::move(value.held));
    RegisterPool::Lease pointer = AllocAddressRegister(c);
    Emit(c, "lea", a.Text() + "," + pointer.Name());
    src.kind = Operand::Kind::kRegister;
    src.text = pointer.Name();
    src.held.Hold(std::move(pointer));
  } else {
    src = SourceOperand(c, value.text, std::move(value.held), {true, true});
  }
  // Both sides need a run-time offset: the source's goes into an address
  // register when one is free, so the target's index finds data registers.
  if (src.kind == Operand::Kind::kMemory && !src.held.FirstDataRegister().empty() &&
      t.find('[') != std::string::npos) {
    if (RegisterPool::Lease pointer = c.labels.registers.AllocateAddress()) {
      Emit(c, "lea", src.text + "," + pointer.Name());
      src.text = "(" + pointer.Name() + ")";
      src.held.Release();
      src.held.Hold(std::move(pointer));
    }
  }
  std::string dest;
  Address d;
  RegisterPool::Lease pointer;
  if (IsRegister(c, t)) {
    dest = t;
  } else {
    const Prefixes q = SplitPrefixes(t);
    if (q.negate || q.address) ErrorByNumber(c, ErrorNumber::kLeftSideIsConstant);
    if (q.deref) {
      const ValueType vt = DesignatorType(c, q.rest);
      if (vt.aggregate || vt.bytes != 4)
        ErrorByText(c, Naming(kWrongDatatypes, std::string(ValueWord(vt)) + "^"));
      Address p0 = DesignatorAddress(c, q.rest, {});
      pointer = AllocAddressRegister(c);
      Emit(c, "move.l", p0.Text() + "," + pointer.Name());
      dest = "(" + pointer.Name() + ")";
    } else {
      d = DesignatorAddress(c, t, {});
      dest = d.Text();
    }
  }
  Emit(c, Sized("move", s), src.text + "," + dest);
}

namespace {
// The word of a value that is no designator, for the messages of a store.
std::string_view ScalarWord(ExprContext& c, const std::string& text) {
  if (IsQuoted(text)) return TypeWord(kString);
  if (ConstantValue(c, text)) return TypeWord(kInteger);
  if (IsCall(text)) return "function result";
  return "expression";
}
}  // namespace

void StoreAggregate(ExprContext& c, std::string_view source, std::string_view target) {
  const std::string from = Trim(source);
  if (from.empty() || IsQuoted(from) || IsCall(from) || RegisterPool::IndexOf(from) >= 0 ||
      SplitPrefixes(from).rest != from || ConstantValue(c, from))
    ErrorByText(c, Naming(kWrongDatatypes, std::string(ValueWord(DesignatorType(c, target))) +
                                               " := " + std::string(ScalarWord(c, from))));
  const ValueType vs = DesignatorType(c, from), vd = DesignatorType(c, target);
  if (!vs.aggregate || vs.code != vd.code || vs.bytes != vd.bytes || vs.bytes <= 0)
    ErrorByText(c, Naming(kWrongDatatypes, std::string(ValueWord(vd)) + " := " +
                                               std::string(ValueWord(vs))));
  RegisterPool::Lease a1 = AllocAddressRegister(c);
  {
    Address a = DesignatorAddress(c, from, {});
    Emit(c, "lea", a.Text() + "," + a1.Name());
  }
  RegisterPool::Lease a2 = AllocAddressRegister(c);
  {
    Address a = DesignatorAddress(c, target, {});
    Emit(c, "lea", a.Text() + "," + a2.Name());
  }
  RegisterPool::Lease counter = AllocDataRegister(c);
  const std::string loop = NewLabel(c, "copy_var");
  Emit(c, "move.w", Immediate(vs.bytes - 1) + "," + counter.Name());
  EmitLabel(c, loop);
  Emit(c, "move.b", "(" + a1.Name() + ")+,(" + a2.Name() + ")+");
  Emit(c, "dbra", counter.Name() + "," + loop);
}

}  // namespace kv
