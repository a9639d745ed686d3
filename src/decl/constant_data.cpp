// The data of typed constants: see constant_data.h.
#include "decl/constant_data.h"

#include "decl/decl_context.h"
#include "expr/access.h"
#include "expr/expression.h"
#include "expr/ffp.h"
#include "expr/strings.h"
#include "text/text.h"

namespace kv {
namespace {

constexpr std::string_view kOutOfRange = kConstantOutOfRange;
constexpr std::string_view kConstantNecessary = "Constant expression necessary";

// «dc.b "characters",0», with a padding zero when the datum is odd.
std::string StringData(const std::string& characters) {
  std::string data = "dc.b \"" + characters + "\",0";
  if ((characters.size() + 1) % 2 == 1) data += ",0";
  return data;
}

// Whether a value is written as a string: a quoted piece, a character by
// its code, or the name of an untyped constant that holds one.
bool IsStringValue(DeclContext& c, const std::string& value, int depth = 0) {
  std::string t = Trim(value);
  if (Pos("'", t) > 0 || StartsWith(t, "#")) return true;
  if (t.empty() || depth > 16) return false;
  for (char ch : t)
    if (!IsNameCharacter(ch)) return false;
  const MemberEntry* k = FindMember(c, t, c.sym.globals.head.get());
  return k && k->isConstant == 1 && k->typeCode == kUntyped && IsStringValue(c, k->data.str(), depth + 1);
}

// The characters of a string constant, folded into one literal.
std::string StringCharacters(DeclContext& c, const std::string& value) {
  std::string folded = Trim(FoldStringConstant(c, value));
  std::string characters;
  if (PosOutsideQuotes("+", folded) > 0 || !DecodeLiteral(folded, characters))
    ErrorByNumber(c, ErrorNumber::kWrongStringDefinition);
  return characters;
}

// Why a value is no integer constant: a real (error 26), a string, or no
// constant at all.
[[noreturn]] void NoIntegerConstant(DeclContext& c, const std::string& value) {
  long double real = 0;
  if (FoldReal(c, value, real)) ErrorByNumber(c, ErrorNumber::kWrongRealOperation);
  if (IsStringValue(c, value)) ErrorByText(c, kWrongDatatypes);
  ErrorByText(c, kConstantNecessary);
}

// A typed constant of a number type: its value checked against the type,
// in a directive of the type's own width, so that an access of that width
// reads it.  A bit pattern beyond a signed type's range is written as the
// negative number it stands for.
std::string NumberData(DeclContext& c, const MemberEntry& e, const std::string& lowerWord,
                       const std::string& value) {
  const NumberRange* range = NumberRangeOf(e.typeCode, lowerWord);
  if (!range) ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
  IntegerConstant k;
  if (e.typeCode != kPointer || LowerCase(Trim(value)) != "nil")
    if (!FoldInteger(c, value, k)) NoIntegerConstant(c, value);
  if (!InNumberRange(*range, k)) ErrorByText(c, kOutOfRange);
  int64_t v = k.exact > range->high ? k.exact - range->patternHigh - 1 : k.exact;
  const char* directive = e.size == 1 ? "dc.b " : e.size == 2 ? "dc.w " : "dc.l ";
  return directive + NumberText(v);
}

// A char: one character ('A', #65, a constant that holds one) or a code.
std::string CharData(DeclContext& c, const MemberEntry& e, const std::string& value) {
  if (!IsStringValue(c, value)) return NumberData(c, e, "char", value);
  // #n with a code beyond a character would otherwise be taken for a
  // run-time piece of a string.
  std::string t = Trim(value);
  IntegerConstant code;
  if (StartsWith(t, "#") && FoldInteger(c, CopyFrom(t, 2), code) &&
      (!code.exactKnown || code.exact < 0 || code.exact > 255))
    ErrorByText(c, kOutOfRange);
  std::string characters = StringCharacters(c, value);
  if (characters.size() != 1) ErrorByText(c, kWrongDatatypes);
  return StringData(characters);
}

// A real: the fast floating point word of the value folded as reals; a bit
// pattern is the word itself.
std::string RealData(DeclContext& c, const std::string& value) {
  IntegerConstant k;
  if (FoldInteger(c, value, k) && k.pattern) {
    if (!k.exactKnown || k.exact < INT32_MIN || k.exact > UINT32_MAX) ErrorByText(c, kOutOfRange);
    return "dc.l $" + HexText(uint32_t(k.word), 8, true);
  }
  long double v = 0;
  if (!FoldReal(c, value, v))
    ErrorByText(c, IsStringValue(c, value) ? kWrongDatatypes : kConstantNecessary);
  std::string word = RealToFFPText(v);
  if (!StartsWith(word, "$")) ErrorByText(c, std::string(kFloatConversionError) + word);
  return "dc.l " + word;
}

// An array of char: the characters of a string, then zeros up to the
// array's size.  No other array has a value.
std::string ArrayData(DeclContext& c, const MemberEntry& e, const std::string& value) {
  if (e.elementType != kChar || !IsStringValue(c, value))
    ErrorByNumber(c, ErrorNumber::kWrongArrayDefinition);
  std::string characters = StringCharacters(c, value);
  if (characters.size() > e.size) ErrorByNumber(c, ErrorNumber::kWrongArrayDefinition);
  std::string data = "dc.b \"" + characters + "\"";
  for (size_t n = characters.size(); n < e.size; ++n) data += ",0";
  return data;
}

}  // namespace

bool IsFileType(const std::string& lowerWord) {
  return lowerWord == "sprites" || lowerWord == "external" || lowerWord == "file";
}

std::string StringValueData(DeclContext& c, const std::string& value) {
  return StringData(StringCharacters(c, value));
}

std::string ConstantData(DeclContext& c, const MemberEntry& e, const std::string& lowerWord,
                         const std::string& value) {
  switch (e.typeCode) {
    case kString: return StringValueData(c, value);
    case kChar: return CharData(c, e, value);
    case kReal: return RealData(c, value);
    case kArray: return ArrayData(c, e, value);
    case kRecord: ErrorByNumber(c, ErrorNumber::kWrongVariableDefinition);
    default: return NumberData(c, e, lowerWord, value);
  }
}

}  // namespace kv
