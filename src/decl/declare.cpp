// Variable and constant declarations, and the global data section.
//
// DeclareItem reads one declaration and fills the tail entry of a list:
//
//   name : type;                  a variable (or field, parameter, result)
//   name : array[r, ...] of type; r = lo..hi, or hi alone (0..hi)
//   name : string[n];             a sized string: n + 1 bytes made even
//   name : record ... end;        the fields follow as statements
//   name : type = value;          a typed constant (const sections only)
//   name = value;                 an untyped constant (type code 9)
//   name : sprites = 'file';      sprite data, SPRITES\file.LIB
//   name : external = 'path';     the bytes of a file ("file" alike)
//
// Array elements are addressed through indexTemplate, a byte-offset
// expression with one "%v" per index: «array[1..10, 0..4] of integer» gives
// «2*((%v-1)+10*%v)», the first index varying fastest.  Storage offsets
// follow the symbol table's rule (the entry added last at offset 0, every
// entry in a slot of its size made even).
//
// Initial data is kept as assembler text in `data`: «dc.b "text",0» for
// strings, «dc.w 5» (dc.b, dc.l: by the type's width) for other typed
// constants, «INCBIN "path"» for file data, the value text for untyped
// constants.  EmitGlobalData (data_section.cpp) writes the data section
// from it at the end of a program.
//
// A typed constant's value is evaluated by kv (constant_data.cpp), never
// passed on as text: the assembler gets a number that kv has checked
// against the type.
//
//   byte, char        0 .. 255          shortint   -128 .. 127
//   integer           -32768 .. 32767   word       0 .. 65535
//   longint           -2^31 .. 2^31-1   dword, pointer   0 .. 2^32-1
//
// A value written as a bit pattern ($hex, %binary) may use the whole width
// of a signed type (integer $FFFF is -1, longint $FFFFFFFF is -1).  Integer
// and word share one type code, so a declared type that names either takes
// both ranges.  Values are constant expressions (the folder of
// expression.cpp), checked on their exact value, so 32767+1 is out of range
// for an integer rather than wrapped.  A pointer also takes nil (0).  A char
// takes one character ('A', #65) or a code.  A real takes a constant
// expression folded as reals («1/3», «-pi», «2*limit») and is stored as its
// fast floating point word; a bit pattern is that word itself.  An array of
// char takes a string, filled up with zeros to the array's size; no other
// array, and no record, has a value.
#include "decl/declare.h"

#include <vector>

#include "decl/array_shape.h"
#include "decl/constant_data.h"
#include "decl/decl_context.h"
#include "text/decl_text.h"
#include "decl/types.h"
#include "expr/access.h"
#include "expr/expression.h"
#include "platform/dosfs.h"
#include "text/text.h"

namespace kv {
namespace {

// Records nest in records by recursion; the depth is bounded so that no
// source can exhaust the stack of kv.
constexpr int kMaxRecordNesting = 32;

// A declared type's fields are copied into every variable, field and
// element of the type, so nesting multiplies them: a record of eight fields
// of a record of eight fields ... (empty records take no storage, so the
// storage limit does not stop it).  The fields copied for one file are
// bounded, so that no short source exhausts the memory of kv.
constexpr int64_t kMaxCopiedFields = int64_t(1) << 20;

constexpr std::string_view kRecordsTooDeep = "Records nested too deeply";
constexpr std::string_view kTooManyFields = "Too many record fields";

std::string NameCase(const DeclContext& c, const std::string& name) {
  return c.out.isLibraryDefinition ? name : LowerCase(name);
}

// A statement as the declaration parts read it: in a library definition as
// written, otherwise as the reader gives it (lower case outside quotes).
std::string DeclarationText(DeclContext& c, const std::string& statement) {
  return c.out.isLibraryDefinition ? Trim(c.reader.currentStatement) : statement;
}

// A user-defined type named by a type word.  Only a plain name names one:
// the designator syntax of variables («^big», «@big», «big.a») is no type,
// so such a word finds nothing and the declaration is error 16.
MemberEntry* FindDeclaredType(DeclContext& c, const std::string& typeWord) {
  if (typeWord.empty()) return nullptr;
  for (char ch : typeWord)
    if (!IsNameCharacter(ch)) return nullptr;
  return FindMember(c, typeWord, c.sym.types);
}

// The field entries below one entry, at any depth.
int64_t FieldCount(const MemberEntry& entry) {
  int64_t n = 0;
  for (const MemberEntry* f = entry.fields.head.get(); f; f = f->next.get()) n += 1 + FieldCount(*f);
  return n;
}

// Counts the fields of a declared type that are about to be copied.
void CountCopiedFields(DeclContext& c, const MemberEntry& type) {
  c.decl.copiedFields += FieldCount(type);
  if (c.decl.copiedFields > kMaxCopiedFields) ErrorByText(c, kTooManyFields);
}

// Whether entry is type itself or one of its fields at any depth: then the
// type is the one whose declaration is being read, and it is no type yet.
// Copying its fields into one of them would never end.
bool IsBeingDeclared(const MemberEntry& type, const MemberEntry& entry) {
  if (&type == &entry) return true;
  for (const MemberEntry* f = type.fields.head.get(); f; f = f->next.get())
    if (IsBeingDeclared(*f, entry)) return true;
  return false;
}

// ---------------------------------------------------------------- arrays

// An array whose elements are of a declared type: the element's entry
// gives the size, the fields of a record, and, for an array type, the
// template of the indices that follow.
int64_t ArrayOfDeclaredType(DeclContext& c, MemberEntry& e, const ArrayShape& a,
                            const std::string& typeWord) {
  MemberEntry* t = FindDeclaredType(c, typeWord);
  if (!t || IsBeingDeclared(*t, e))
    ErrorByNumber(c, ErrorNumber::kUnknownDeclaredType, Trim(typeWord));
  e.indexTemplate = NumberText(t->size) + "*(" + a.indexTemplate + ")";
  if (!t->indexTemplate.empty()) {
    e.indexTemplate += "+" + t->indexTemplate;
    e.typeCode = t->typeCode;
    e.elementType = t->elementType;
  } else if (t->typeCode == kRecord) {
    e.typeCode = kRecord;
    e.elementType = kRecord;
  } else {
    e.typeCode = kArray;
    e.elementType = t->typeCode;
  }
  e.declaredChars = t->declaredChars;
  CountCopiedFields(c, *t);
  ClearMembers(e.fields, true);
  for (const MemberEntry* f = t->fields.head.get(); f; f = f->next.get()) CopyMember(*f, e.fields);
  int64_t total = a.count * t->size;
  if (total > kLargestStorage) ErrorByNumber(c, ErrorNumber::kInvalidArrayIndexes);
  return total;
}

// --------------------------------------------------------------- records

bool IsRecordEnd(const std::string& statement) {
  std::string s;
  for (char ch : statement)
    if (ch != ' ' && ch != '\t') s += ch;
  s = LowerCase(s);
  return s == "end;" || s == "end";
}

int64_t DeclareNames(DeclContext& c, const std::string& statement, MemberList& list, bool isConst,
                     bool isParam, std::vector<MemberEntry*>* made = nullptr);

// The fields up to "end;", each declared into the record's field list.
// The record's size is the sum of the fields' slots, so it is even and an
// array of records keeps every element's words and longs at even offsets.
int64_t ReadRecordFields(DeclContext& c, MemberEntry& record, bool isConst, bool isParam) {
  struct Nesting {
    int& depth;
    ~Nesting() { --depth; }
  } nesting{++c.decl.recordDepth};
  if (nesting.depth > kMaxRecordNesting) ErrorByText(c, kRecordsTooDeep);
  ClearMembers(record.fields, false);
  record.typeCode = kRecord;
  int64_t size = 0;
  for (;;) {
    std::string s = ReadStatement(c);
    if (s.empty()) ErrorByNumber(c, ErrorNumber::kFileEndsWrong);
    if (IsRecordEnd(s)) return size;
    // The last field may run into the "end" without a ";" of its own.
    std::string text = DeclarationText(c, s);
    int end = WordPosition("end", LowerCase(text));
    bool last = end > 1 && IsRecordEnd(CopyFrom(text, end));
    if (last) text = TrimRight(Copy(text, 1, end - 1)) + ";";
    size += DeclareNames(c, text, record.fields, isConst, isParam);
    if (size > kLargestStorage) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
    if (last) return size;
  }
}

// ------------------------------------------------------------- untyped

// A second entry of one name in a list could never be found (the lookup
// takes the first), and two globals of one name would be one label twice
// in the data section: a name is declared once in its list (a routine's
// parameters and locals share one, a record's fields have their own).
void CheckNameIsNew(DeclContext& c, MemberList& list, const MemberEntry& e) {
  const MemberEntry* first = FindByName(list, e.name);
  if (first && first != &e) ErrorByText(c, "Name already defined: " + e.name);
}

int64_t DeclareUntyped(DeclContext& c, MemberEntry& e, const std::string& text, bool isConst) {
  if (!isConst) ErrorByText(c, "Wrong variable definition ( no type )");
  int eq = PosOutsideQuotes("=", text);
  if (eq == 0) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
  std::string name = NameCase(c, Trim(Copy(text, 1, eq - 1)));
  CheckIdentifier(c, name);
  if (name.empty()) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
  e.name = name;
  e.typeCode = kUntyped;
  e.data = WithoutSemicolon(CopyFrom(text, eq + 1));
  return 0;
}

// «a, b, c : type;» declares three entries; any other declaration one.
// Returns the bytes they take in a record: the sum of their slots.
int64_t DeclareNames(DeclContext& c, const std::string& statement, MemberList& list, bool isConst,
                     bool isParam, std::vector<MemberEntry*>* made) {
  int colon = PosOutsideQuotes(":", statement);
  if (colon == 0 || PosOutsideQuotes(",", Copy(statement, 1, colon - 1)) == 0) {
    int64_t total = StorageSlot(DeclareItem(c, statement, list, isConst, isParam));
    if (made) made->push_back(list.tail);
    return total;
  }
  std::string names = Trim(Copy(statement, 1, colon - 1)) + ",";
  std::string declaration = CopyFrom(statement, colon);
  int64_t total = 0;
  while (PosOutsideQuotes(",", names) > 0) {
    std::string name = Trim(NextListItem(c, names));
    names = Trim(names);
    if (name.empty()) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
    total += StorageSlot(DeclareItem(c, name + declaration, list, isConst, isParam));
    if (made) made->push_back(list.tail);
  }
  return total;
}

// A typed constant of a routine: its datum is kept in the GlobalList under
// a label of its own, which code addresses instead of a frame slot.
void KeepAsGlobalDatum(DeclContext& c, MemberEntry& local) {
  int number = 1;
  for (const MemberEntry* e = c.sym.globals.head.get(); e; e = e->next.get())
    if (!e->name.empty()) ++number;
  std::string label = (c.out.compilingUnit ? c.out.moduleName : std::string()) + "_const_" +
                      NumberText(number) + "_" + local.name;
  MemberEntry* g = CopyMember(local, c.sym.globals);
  g->name = label;
  g->isConstant = 1;
  g->globalLabel.clear();
  local.globalLabel = label;
  if (c.out.compilingUnit) WriteMemberRecords(c, g, false);
}

// One statement of a var or const section.  Every name is checked against
// what the assembler reads: a global's name is the label of its datum.
void DeclareStatement(DeclContext& c, const std::string& s, bool isConst) {
  if (PosOutsideQuotes("=", s) > 0 && PosOutsideQuotes(":", s) == 0) {
    // An untyped constant, global even inside a routine.
    DeclareItem(c, s, c.sym.globals, isConst, false);
    CheckAssemblerName(c, c.sym.globals.tail->name, NameUse::kConstant);
    c.sym.globals.tail->isConstant = 1;
    if (c.out.compilingUnit) WriteMemberRecords(c, c.sym.globals.tail, false);
    return;
  }
  bool local = c.sym.inProcedure;
  MemberList& list = local ? c.sym.locals : c.sym.globals;
  std::vector<MemberEntry*> made;
  DeclareNames(c, s, list, isConst, false, &made);
  for (MemberEntry* e : made) {
    CheckAssemblerName(c, e->name, local                     ? NameUse::kFrame
                                   : e->typeCode == kUntyped ? NameUse::kConstant
                                                             : NameUse::kData);
    e->isConstant = isConst ? 1 : 0;
    if (local && isConst && e->typeCode != kUntyped) KeepAsGlobalDatum(c, *e);
    if (!local && c.out.compilingUnit) WriteMemberRecords(c, e, false);
  }
}

// The words in front of a declaration's name: "var " (a parameter by
// reference), "const " and, in a library definition, "#".
struct ItemPrefixes {
  std::string text;  // the declaration without them
  bool byRef = false;
  bool isConst = false;
  char prefix = 0;
};

ItemPrefixes ReadPrefixes(DeclContext& c, std::string_view declaration, bool isConst) {
  ItemPrefixes p;
  p.text = Trim(declaration);
  p.isConst = isConst;
  if (StartsWith(p.text, "var ")) {
    p.text = Trim(CopyFrom(p.text, 5));
    p.byRef = true;
  }
  if (StartsWith(p.text, "const ")) {
    p.text = Trim(CopyFrom(p.text, 7));
    p.isConst = true;
  }
  if (StartsWith(p.text, "#")) {
    if (!c.out.isLibraryDefinition)
      ErrorByText(c, "\"#\" at the beginning is only allowed in librarydefinitions");
    p.text = Trim(CopyFrom(p.text, 2));
    p.prefix = '#';
  }
  return p;
}

// The tail entry of list made new: no name, no type, no storage.
MemberEntry& NewBlankMember(MemberList& list, char prefix, bool isConst) {
  MemberEntry& e = *NewMember(list);
  e.name.clear();
  e.indexTemplate.clear();
  e.data.clear();
  e.location.clear();
  e.typeCode = kUntyped;
  e.elementType = 0;
  e.size = 0;
  e.offset = 0;
  e.referencedSize = 0;
  e.byReference = 0;
  e.prefix = prefix;
  e.isConstant = isConst ? 1 : 0;
  return e;
}

// What follows the colon of a typed declaration: the type text and, for a
// typed constant, the value after its "=".
struct TypeAndValue {
  std::string type;
  std::string value;
  bool hasValue = false;
};

TypeAndValue SplitTypeAndValue(DeclContext& c, const std::string& text, int colon, bool isConst) {
  TypeAndValue t;
  t.type = WithoutSemicolon(CopyFrom(text, colon + 1));
  if (int at = PosOutsideQuotes("=", t.type); at > 0) {
    if (!isConst) ErrorByText(c, "Variable is a constant, but it isn't defined as a constant");
    t.value = Trim(CopyFrom(t.type, at + 1));
    if (int semi = PosOutsideQuotes(";", t.value); semi > 0) t.value = Trim(Copy(t.value, 1, semi - 1));
    t.type = Trim(Copy(t.type, 1, at - 1));
    t.hasValue = true;
  }
  return t;
}

// A record, or an array of records: the fields follow as statements.
int64_t DeclareRecordItem(DeclContext& c, MemberEntry& e, const ArrayShape& shape, bool isConst,
                          bool isParam) {
  int64_t recordSize = ReadRecordFields(c, e, isConst, isParam);
  int64_t total = recordSize;
  if (shape.isArray) {
    e.indexTemplate = NumberText(recordSize) + "*(" + shape.indexTemplate + ")";
    e.elementType = kRecord;
    total = shape.count * recordSize;
    if (total > kLargestStorage) ErrorByNumber(c, ErrorNumber::kInvalidArrayIndexes);
  }
  e.size = uint16_t(total);
  return total;
}

// «string[n]»: the declared characters, the room of a plain variable's
// blanks, and the type word made "string".
void ReadStringSize(DeclContext& c, MemberEntry& e, std::string& typeWord, std::string& lowerWord,
                    bool blankData) {
  if (!BeginsWithWord("string", lowerWord))
    ErrorByNumber(c, ErrorNumber::kUnknownDeclaredType, Trim(typeWord));
  int open = PosOutsideQuotes("[", typeWord);
  int close = ClosingBracket(typeWord, open, OtherKind::kCloses);
  int64_t n = 0;
  if (close == 0 || !FoldToInteger(c, Copy(typeWord, open + 1, close - open - 1), n) || n < 0 ||
      n > kLargestStorage)
    ErrorByNumber(c, ErrorNumber::kInvalidArrayIndexes);
  e.declaredChars = int32_t(n);
  n = Even(n);
  typeWord = lowerWord = "string";
  if (blankData) e.data = "dc.b \"" + std::string(size_t(n), ' ') + "\",0";
}

// An entry of a built-in type, or an array of its elements.
int64_t DeclareBuiltinItem(DeclContext& c, MemberEntry& e, const BuiltinType& b, const ArrayShape& shape,
                           int64_t elementSize) {
  int64_t total = elementSize;
  e.offset = 0;
  // A plain string holds the default size's bytes, its zero among them.
  if (b.typeCode == kString && e.declaredChars < 0) e.declaredChars = c.pre.defaultStringSize - 1;
  if (shape.isArray) {
    e.indexTemplate = NumberText(elementSize) + "*(" + shape.indexTemplate + ")";
    e.elementType = b.typeCode;
    total = shape.count * elementSize;
    if (total > kLargestStorage) ErrorByNumber(c, ErrorNumber::kInvalidArrayIndexes);
  } else {
    e.typeCode = b.typeCode;
  }
  e.size = uint16_t(total);
  return total;
}

// Any type but a record: built-in, sized string, declared, sprite or file
// data, an array of them; and a typed constant's datum.
int64_t DeclareTypedItem(DeclContext& c, MemberEntry& e, MemberList& list, const std::string& text,
                         const std::string& elementText, const ArrayShape& shape, const TypeAndValue& t,
                         bool isParam) {
  int64_t elementSize = TypeSize(c, text);
  std::string typeWord = LastTypeWord(elementText);
  std::string lowerWord = LowerCase(typeWord);
  if (t.hasValue && IsFileType(lowerWord)) e.data = StringValueData(c, t.value);
  if (PosOutsideQuotes("[", typeWord) > 0)  // string[n]
    ReadStringSize(c, e, typeWord, lowerWord, !shape.isArray && !t.hasValue);
  int64_t total = 0;
  if (int slot = FindBuiltinType(c, lowerWord); slot >= 0) {
    total = DeclareBuiltinItem(c, e, c.types.builtins[size_t(slot)], shape, elementSize);
  } else if (shape.isArray) {
    total = ArrayOfDeclaredType(c, e, shape, typeWord);
    e.size = uint16_t(total);
  } else {
    std::string valueData = e.data.str();
    if (!ResolveSpecialType(c, typeWord, e, list, isParam))
      ErrorByNumber(c, ErrorNumber::kUnknownDeclaredType, Trim(typeWord));
    if (t.hasValue && e.typeCode != kSprites && e.typeCode != kExternal) e.data = valueData;
    total = e.size;
  }
  if (t.hasValue && e.typeCode != kSprites && e.typeCode != kExternal) {
    e.data = ConstantData(c, e, lowerWord, t.value);
    if (e.typeCode == kString) {  // a string constant takes the room of its value
      std::string characters = e.data.substr(6, e.data.rfind('"') - 6);
      e.size = uint16_t(StringBytes(int(characters.size())));
      total = e.size;
    }
  }
  return total;
}

// A variable's storage: a parameter by reference holds the address, and
// the entry shifts the offsets of the list's earlier entries.
void AddVariableStorage(DeclContext& c, MemberEntry& e, MemberList& list, bool byRef) {
  if (byRef) {
    e.referencedSize = e.size;
    e.size = 4;
    e.byReference = 1;
  }
  AddStorage(list);
  // Frames and records are addressed with 16-bit signed offsets; globals
  // and types by label.  The running total counts storage entries only,
  // so the variadic marker "..." of a library definition, which stands
  // for the arguments of a call, occupies no frame.
  if (&list != &c.sym.globals && &list != &c.sym.types && list.storageBytes > INT16_MAX)
    ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
}

}  // namespace

bool NextDeclaration(DeclContext& c, std::string& statement) {
  statement = ReadStatement(c);
  if (statement.empty()) return false;
  if (!KeywordTest(statement, false, true)) return true;
  PutBackStatement(c, statement);
  return false;
}

// var | const
//   declarations, up to the next statement that begins with a keyword
// No code: the entries go into the LocalList inside a routine, else into
// the GlobalList (untyped constants always into the GlobalList).
void DeclareSection(DeclContext& c, bool isConst) {
  if (c.block.depth > 0) ErrorByNumber(c, ErrorNumber::kVarNotAllowedHere);
  std::string s;
  while (NextDeclaration(c, s)) DeclareStatement(c, DeclarationText(c, s), isConst);
}

int64_t DeclareItem(DeclContext& c, std::string_view declaration, MemberList& list, bool isConst,
                    bool isParam) {
  const ItemPrefixes p = ReadPrefixes(c, declaration, isConst);
  const std::string& text = p.text;
  isConst = p.isConst;
  MemberEntry& e = NewBlankMember(list, p.prefix, isConst);

  int colon = PosOutsideQuotes(":", text);
  if (colon == 0 || CharAt(text, colon + 1) == ':') {
    const int64_t size = DeclareUntyped(c, e, text, isConst);
    CheckNameIsNew(c, list, e);
    return size;
  }

  int eq = PosOutsideQuotes("=", text);
  std::string name = NameCase(c, Trim(Copy(text, 1, (eq > 0 && eq < colon ? eq : colon) - 1)));
  CheckIdentifier(c, name);
  if (name.empty()) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
  e.name = name;
  CheckNameIsNew(c, list, e);

  const TypeAndValue t = SplitTypeAndValue(c, text, colon, isConst);
  ArrayShape shape = ParseArray(c, t.type);
  std::string elementText = shape.isArray ? shape.element : t.type;
  // The type is read from its last word, so «set of char» would quietly
  // declare a char: a set is refused instead.
  if (BeginsWithWord("set", LowerCase(elementText)))
    ErrorByText(c, "Sets are not supported: \"" + Trim(elementText) + "\"");
  if (shape.isArray) e.typeCode = kArray;
  const int64_t total = BeginsWithWord("record", LowerCase(elementText))
                            ? DeclareRecordItem(c, e, shape, isConst, isParam)
                            : DeclareTypedItem(c, e, list, text, elementText, shape, t, isParam);
  if (!isConst) AddVariableStorage(c, e, list, p.byRef);
  return total;
}

bool ResolveSpecialType(DeclContext& c, std::string_view typeWord, MemberEntry& entry, MemberList&,
                        bool isParam) {
  std::string lower = LowerCase(typeWord);
  if (lower == "sprites" || lower == "external" || lower == "file") {
    entry.typeCode = typeWord == "sprites" ? kSprites : kExternal;
    std::string name;
    if (StartsWith(entry.data, "dc.b \"")) {
      std::string rest = entry.data.substr(6);
      name = rest.substr(0, rest.find('"'));
    }
    std::string path = lower == "sprites" ? c.tables.compilerDir + "SPRITES\\" + name + ".LIB" : name;
    if (isParam) {
      entry.size = 4;
      entry.data = path;
      return true;
    }
    std::string host = platform::HostPath(path);
    if (name.empty() || !platform::IsRegularFile(host)) ErrorByText(c, "External file not found");
    long length = platform::FileLength(host);
    if (Even(length) > kLargestStorage) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
    entry.size = uint16_t(Even(length));
    entry.data = "INCBIN \"" + path + "\"";
    if (length % 2 == 1) entry.data += "\r\n dc.b 0";
    return true;
  }
  MemberEntry* type = FindDeclaredType(c, std::string(typeWord));
  if (!type || IsBeingDeclared(*type, entry)) return false;
  MemberEntry kept;  // what the declaration itself decides
  CountCopiedFields(c, *type);
  CopyMemberContents(entry, kept);
  CopyMemberContents(*type, entry);
  entry.name = kept.name;
  entry.offset = 0;
  entry.isConstant = kept.isConstant;
  entry.byReference = kept.byReference;
  entry.prefix = kept.prefix;
  entry.location = kept.location;
  entry.argumentOrder = kept.argumentOrder;
  entry.globalLabel = kept.globalLabel;
  return true;
}

}  // namespace kv
