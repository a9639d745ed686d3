// Variable access: finding designators in the symbol lists.
//
// A designator is a name followed by selectors: index lists in brackets and
// field names after a point ("r.pos[2].x").  FindMember resolves the name
// and every field in turn; the index lists are skipped here (they select an
// element, not an entry).  Names are compared in upper case.
#include "expr/access.h"

#include <vector>

#include "driver/compiler.h"
#include "source/text.h"

namespace kv {

MemberEntry* FindMember(Compiler& c, std::string_view text, MemberEntry* first) {
  std::string t;
  for (char ch : text)
    if (ch != '@' && ch != '-' && ch != '^') t += ch;

  // The first component: the text up to a "." outside brackets, without
  // the brackets and what they hold.
  std::string component;
  std::vector<char> expected;
  size_t i = 0;
  for (; i < t.size(); ++i) {
    char ch = t[i];
    if (ch == '.' && expected.empty()) break;
    if (ch == '(' || ch == '[') {
      expected.push_back(ch == '(' ? ')' : ']');
      continue;
    }
    if (ch == ')' || ch == ']') {
      if (expected.empty() || expected.back() != ch) ErrorByNumber(c, 6);
      expected.pop_back();
      continue;
    }
    if (expected.empty()) component += ch;
  }
  component = UpperCase(Trim(component));
  if (component.empty()) return nullptr;

  MemberEntry* found = nullptr;
  for (MemberEntry* e = first; e; e = e->next.get())
    if (UpperCase(e->name) == component) {
      found = e;
      break;
    }
  if (!found || i >= t.size()) return found;
  return FindMember(c, std::string_view(t).substr(i + 1), found->fields.head.get());
}

MemberEntry* FindVariable(Compiler& c, std::string_view text) {
  if (MemberEntry* e = FindMember(c, text, c.sym.locals.head.get())) return e;
  return FindMember(c, text, c.sym.globals.head.get());
}

}  // namespace kv
