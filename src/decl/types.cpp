// Types: the size of a declared type, and the type section.
//
// TypeSize reads a declaration ("name : type;") or a bare type and returns
// the bytes of one value of the type: for an array, of one element (the
// caller multiplies).  A string of n characters takes n + 1 bytes made even; a
// string constant takes its characters, the zero and a padding byte when
// the sum is odd.
//
// The type section  type name = declaration;  stores each type as a
// MemberEntry in the TypeList, declared exactly like a variable of that
// name; a variable of the type gets a copy of it (ResolveSpecialType).
#include "decl/types.h"

#include <algorithm>

#include "symbols/builtin_types.h"
#include "text/decl_text.h"
#include "decl/decl_context.h"
#include "text/text.h"

namespace kv {
namespace {

// The size of a sized string type "string[n]": n + 1 made even.
int SizedStringBytes(DeclContext& c, const std::string& type) {
  int open = PosOutsideQuotes("[", type);
  int close = ClosingBracket(type, open, OtherKind::kCloses);
  int64_t n = 0;
  if (close == 0 || !FoldToInteger(c, Copy(type, open + 1, close - open - 1), n) || n < 0 ||
      StringBytes(int(std::min<int64_t>(n, 1 << 20))) > 0xFFFF)
    ErrorByNumber(c, ErrorNumber::kWrongStringDefinition);
  return StringBytes(int(n));
}

// The bytes of a string constant's value.
int StringConstantBytes(DeclContext& c, const std::string& value) {
  std::string folded = Trim(FoldStringConstant(c, value));
  std::string characters;
  if (PosOutsideQuotes("+", folded) > 0 || !DecodeLiteral(folded, characters) ||
      StringBytes(int(characters.size())) > 0xFFFF)
    ErrorByNumber(c, ErrorNumber::kWrongStringDefinition);
  return StringBytes(int(characters.size()));
}

}  // namespace

// Declarations reach here in lower case, except in library definitions,
// where the type names are looked up in lower case all the same.
int TypeSize(DeclContext& c, std::string_view declaration) {
  std::string kept = Trim(declaration);
  int colon = PosOutsideQuotes(":", kept);
  if (colon > 0) kept = WithoutSemicolon(CopyFrom(kept, colon + 1));
  else kept = WithoutSemicolon(kept);

  // "type = value" (a typed constant): the type is the part before the
  // "=", the value what follows it up to a ";".
  std::string type = kept, value;
  bool hasValue = false;
  if (int eq = PosOutsideQuotes("=", kept); eq > 0) {
    type = Trim(Copy(kept, 1, eq - 1));
    value = Trim(CopyFrom(kept, eq + 1));
    if (int semi = PosOutsideQuotes(";", value); semi > 0) value = Trim(Copy(value, 1, semi - 1));
    hasValue = true;
  }
  type = LastTypeWord(type);
  std::string lower = LowerCase(type);

  if (BeginsWithWord("string", lower)) {
    int size = c.pre.defaultStringSize;
    if (PosOutsideQuotes("[", lower) > 0) size = SizedStringBytes(c, lower);
    if (hasValue) size = StringConstantBytes(c, value);
    return size;
  }
  int slot = FindBuiltinType(c, lower);
  return slot < 0 ? 0 : c.types.builtins[size_t(slot)].size;
}

// type
//   name = declaration;   (an alias, array, sized string or record)
// Each type becomes an entry of the TypeList; no code.
void DeclareTypes(DeclContext& c) {
  if (c.block.depth > 0) ErrorByText(c, "Wrong \"type\" start");
  std::string s;
  while (NextDeclaration(c, s)) {
    if (c.out.isLibraryDefinition) s = Trim(c.reader.currentStatement);
    int eq = PosOutsideQuotes("=", s);
    if (eq == 0) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
    std::string name = Trim(Copy(s, 1, eq - 1));
    if (PosOutsideQuotes(",", name) > 0) ErrorByText(c, "More than one used name ( type )");
    DeclareItem(c, Trim(name + ":" + CopyFrom(s, eq + 1)), c.sym.types, false, false);
    if (c.out.compilingUnit) WriteTypeRecords(c, c.sym.types.tail, false);
  }
}

}  // namespace kv
