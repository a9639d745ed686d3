// Variable access: finding designators in the symbol lists.
//
// A designator is a name followed by selectors: index lists in brackets and
// field names after a point ("r.pos[2].x").  FindMember resolves the name
// and every field in turn; the index lists are skipped here (they select an
// element, not an entry).  Names are compared in upper case, through the
// lists' indexes of names where a whole list is searched.
#include "expr/access.h"

#include <vector>

#include "expr/expr_context.h"
#include "source/text.h"

namespace kv {

namespace {

// The first component of a designator (upper case, without its index
// lists) and the text after its ".", if any.
struct Designator {
  std::string component;
  std::string rest;
  bool hasRest = false;
};

Designator Split(ExprContext& c, std::string_view text) {
  std::string t;
  for (char ch : text)
    if (ch != '@' && ch != '-' && ch != '^') t += ch;

  // The first component: the text up to a "." outside brackets, without
  // the brackets and what they hold.  A bracket of the other kind or one
  // that closes nothing is error 6; brackets in a quoted index are none.
  Designator d;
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

MemberEntry* Resolve(ExprContext& c, const Designator& d, MemberEntry* found) {
  if (!found || !d.hasRest) return found;
  return FindMember(c, d.rest, found->fields);
}

}  // namespace

MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberEntry* first) {
  Designator d = Split(c, text);
  if (d.component.empty()) return nullptr;
  MemberEntry* found = nullptr;
  for (MemberEntry* e = first; e; e = e->next.get())
    if (EqualsIgnoringCase(e->name, d.component)) {
      found = e;
      break;
    }
  return Resolve(c, d, found);
}

MemberEntry* FindMember(ExprContext& c, std::string_view text, MemberList& list) {
  Designator d = Split(c, text);
  return Resolve(c, d, FindByName(list, d.component));
}

MemberEntry* FindVariable(ExprContext& c, std::string_view text) {
  if (MemberEntry* e = FindMember(c, text, c.sym.locals)) return e;
  return FindMember(c, text, c.sym.globals);
}

}  // namespace kv
