// The generator: the same seed gives the same programs; what it writes
// keeps its promises (type check, no zero divisor, counts in 0..S-1,
// indices in range, byte values in 0..255, a text that reads back as its
// tree and whose value is the one expected); and a run of a few programs
// covers every operator, every type, every kind of operand and every form
// of constant and bracket.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "generator.h"

namespace kvdiff {
namespace {

// A fixed sample of generated programs is checked from several sides: each statement is evaluated
// again, parsed back and looked up in the program source, and the whole sample must cover the
// operators, types and operand kinds. The tests share the sample through Sample() and only read
// it. Coverage depends on its seed and on these two sizes, 24 programs of 36 statements or 864 in
// all, so changing any of them can make a coverage test fail with the generator unchanged.
constexpr int kPrograms = 24;
constexpr int kStatements = 36;

const std::vector<Program>& Sample() {
  // Built on the first call and kept for the rest of the run, so the tests do not generate it
  // again.
  static const std::vector<Program> programs = [] {
    std::vector<Program> p;
    for (int i = 0; i < kPrograms; ++i) p.push_back(GenerateProgram(11, i, kStatements));
    return p;
  }();
  return programs;
}

TEST(ExprGenerator, IsDeterministicForASeed) {
  const Program a = GenerateProgram(5, 2, 20), b = GenerateProgram(5, 2, 20);
  EXPECT_EQ(a.name, "e5_2");
  EXPECT_EQ(a.source, b.source);
  EXPECT_EQ(ManifestLines(a), ManifestLines(b));
  EXPECT_NE(a.source, GenerateProgram(6, 2, 20).source);
  EXPECT_NE(a.source, GenerateProgram(5, 3, 20).source);
}

TEST(ExprGenerator, RunSplitsTheCountIntoPrograms) {
  // 50 statements in programs of 20 split into 20, 20 and 10.
  const std::vector<Program> run = GenerateRun(4, 50, 20);
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(run[0].statements.size(), 20u);
  EXPECT_EQ(run[2].statements.size(), 10u);
  // A program of a run equals the one generated alone from the same seed, index and size, so a
  // single program can be reproduced without the rest.
  EXPECT_EQ(run[1].source, GenerateProgram(4, 1, 20).source);
}

TEST(ExprGenerator, KeepsItsPromises) {
  for (const Program& p : Sample()) {
    ASSERT_EQ(p.statements.size(), size_t(kStatements));
    for (const auto& [scope, env] : p.scopes)
      for (const auto& [key, cell] : env) {
        if (cell.type == IntType::Byte) {
          EXPECT_LE(cell.stored, 255u) << p.name << " " << key;
        }
      }
    for (const Statement& s : p.statements) {
      const std::string where = p.name + " " + s.target + " := " + s.text;
      EXPECT_LE(s.text.size(), 150u) << where;
      // The text is evaluated with the variables of the statement's own scope, since the same name
      // may stand for different cells elsewhere.
      const Evaluation e = EvaluateText(s.text, s.type, p.scopes.at(s.scope), true);
      EXPECT_TRUE(e.ok) << where << ": " << e.error;
      EXPECT_EQ(e.value, s.expected) << where;
      std::string error;
      // Comparing trees finds what equal values would hide: a bracket lost from a + (b + c) leaves
      // the result alone but changes the tree.
      NodePtr back = Parse(s.text, error);
      // ASSERT is needed here, because the next check dereferences the parsed tree.
      ASSERT_TRUE(back) << where << ": " << error;
      EXPECT_TRUE(SameTree(*back, *s.tree)) << where << " reads back as " << Canonical(*back)
                                            << ", generated as " << Canonical(*s.tree);
      // The newline at the end matters: without it an expected value of 1 would also be found in a
      // line that says 12.
      const std::string expect = "  exec: expect " + s.target + " : " + Facts(s.type).name +
                                 " = " + Show(s.expected, s.type) + "\n";
      EXPECT_NE(p.source.find(expect), std::string::npos) << where;
      EXPECT_NE(p.source.find("  " + s.target + " := " + s.text + ";\n"), std::string::npos)
          << where;
    }
  }
}

TEST(ExprGenerator, ManifestHasOneLinePerStatement) {
  const Program& p = Sample().front();
  // The header is put in front because the reader is given the manifest as a whole, header and
  // lines together.
  const std::vector<ManifestEntry> m = ReadManifest(ManifestHeader() + ManifestLines(p));
  ASSERT_EQ(m.size(), p.statements.size());
  for (size_t i = 0; i < m.size(); ++i) {
    const Statement& s = p.statements[i];
    EXPECT_EQ(m[i].program, p.name);
    EXPECT_EQ(m[i].variable, s.target);
    EXPECT_EQ(m[i].type, Facts(s.type).name);
    EXPECT_EQ(m[i].expected, Show(s.expected, s.type));
    EXPECT_EQ(m[i].scope, s.scope);
    EXPECT_EQ(m[i].expression, s.text);
    // The operands column must show each operand as the statement writes it, not just by its
    // resolved key.
    for (const Use& u : s.uses) EXPECT_NE(m[i].operands.find(u.written), std::string::npos);
  }
}

// What the trees of the sample hold.
struct Coverage {
  // The sets and flags only ever grow, so one Coverage object gathers the forms of all trees
  // walked with it.
  std::set<Op> ops;
  std::set<Radix> radices;
  bool negativeConstant = false, negatedOperand = false, negatedBracket = false,
       redundantBracket = false;

  void Walk(const Node& n) {
    // Checked before the switch, since a node of any kind can carry the bracket mark.
    if (n.bracketed) redundantBracket = true;
    switch (n.kind) {
      case Node::Kind::Constant:
        radices.insert(n.radix);
        // A negative number may be held in the constant itself, which is a different form from a
        // Negate node above an operand.
        if (n.value < 0) negativeConstant = true;
        break;
      case Node::Kind::Operand:
        // Index expressions are trees of their own, so operators and constants used only inside an
        // index count as covered too.
        for (const Selector& s : n.selectors)
          for (const NodePtr& i : s.indices) Walk(*i);
        break;
      // Anything under the minus other than a plain operand counts as a negated bracket.
      case Node::Kind::Negate:
        (n.left->kind == Node::Kind::Operand ? negatedOperand : negatedBracket) = true;
        Walk(*n.left);
        break;
      case Node::Kind::Binary:
        ops.insert(n.op);
        Walk(*n.left);
        Walk(*n.right);
        break;
    }
  }
};

TEST(ExprGenerator, CoversOperatorsTypesOperandsAndForms) {
  Coverage c;
  std::set<IntType> targets, operandTypes;
  std::set<std::string> kinds;
  for (const Program& p : Sample())
    for (const Statement& s : p.statements) {
      c.Walk(*s.tree);
      targets.insert(s.type);
      for (const Use& u : s.uses) {
        operandTypes.insert(u.cell.type);
        // The key names the resolved element and written is the source text. An operand written
        // a[i + 1] with the key a[3] would thus count as a computed index, and one whose two texts
        // are equal as a constant index.
        const bool indexed = u.key.find('[') != std::string::npos;
        // The order of these tests matters: a comma decides first, then a bracket together with a
        // dot, and only then either one alone. The checks after the chain are independent, so one
        // operand can add several kinds.
        if (u.key.find(',') != std::string::npos) kinds.insert("two dimensions");
        else if (indexed && u.key.find('.') != std::string::npos) kinds.insert("array of records");
        else if (u.key.find('.') != std::string::npos) kinds.insert("record field");
        else if (indexed) kinds.insert("one dimension");
        if (indexed && u.written != u.key) kinds.insert("computed index");
        if (indexed && u.written == u.key) kinds.insert("constant index");
        // The part of the note before the arrow names the kind; a note without an arrow is taken
        // whole, because substr accepts npos as a length.
        if (!u.cell.note.empty()) kinds.insert(u.cell.note.substr(0, u.cell.note.find(" ->")));
        if (!indexed && u.cell.note.empty()) kinds.insert("global");
      }
    }
  // The loops run over the generator's own tables, so an operator or type added there is required
  // here without a change to this test.
  for (const OpFacts& f : AllOperators())
    EXPECT_TRUE(c.ops.count(f.op)) << "no " << f.text;
  for (const TypeFacts& f : AllTypes()) {
    EXPECT_TRUE(targets.count(f.type)) << "no " << f.name << " target";
    EXPECT_TRUE(operandTypes.count(f.type)) << "no " << f.name << " operand";
  }
  for (const char* k : {"global", "typed constant", "value parameter", "var parameter", "local",
                        "one dimension", "two dimensions", "record field", "array of records",
                        "computed index", "constant index"})
    EXPECT_TRUE(kinds.count(k)) << "no operand of the kind " << k;
  EXPECT_EQ(c.radices.size(), 3u);
  EXPECT_TRUE(c.negativeConstant);
  EXPECT_TRUE(c.negatedOperand);
  EXPECT_TRUE(c.negatedBracket);
  EXPECT_TRUE(c.redundantBracket);
}

// The scalar operands of the index lists in a tree.
void IndexOperands(const Node& n, bool inIndex, std::vector<std::string>& out) {
  switch (n.kind) {
    case Node::Kind::Operand:
      // Only bare names are collected. An array element used as an index is not listed itself, but
      // its own indices are walked below.
      if (inIndex && n.selectors.empty()) out.push_back(n.name);
      // From here down everything is inside an index, however deep; the negate and binary cases
      // merely pass the state on.
      for (const Selector& s : n.selectors)
        for (const NodePtr& i : s.indices) IndexOperands(*i, true, out);
      break;
    case Node::Kind::Negate:
      IndexOperands(*n.left, inIndex, out);
      break;
    case Node::Kind::Binary:
      IndexOperands(*n.left, inIndex, out);
      IndexOperands(*n.right, inIndex, out);
      break;
    case Node::Kind::Constant:
      break;
  }
}

// An index is an integer expression whatever its statement: its operands
// are of the types an integer target allows, also where the statement's
// target allows them not (an integer index into a char).
TEST(ExprGenerator, IndexOperandsAreThoseOfAnIntegerExpression) {
  std::set<IntType> types;
  // Set once an index operand is found that the statement's own target type would refuse. Without
  // such a case the test could pass even if indices followed the target's type.
  bool foreign = false;
  for (const Program& p : Sample())
    for (const Statement& s : p.statements) {
      std::vector<std::string> names;
      IndexOperands(*s.tree, false, names);
      for (const std::string& name : names) {
        // Both lookups use at(), so a name absent from the scope throws and fails the test instead
        // of creating an empty cell.
        const IntType t = p.scopes.at(s.scope).at(name).type;
        EXPECT_TRUE(Compatible(t, IntType::Integer)) << p.name << " " << s.text << ": " << name;
        types.insert(t);
        foreign = foreign || !Compatible(t, s.type);
      }
    }
  EXPECT_TRUE(foreign) << "no index operand that the statement's target refuses";
  for (IntType t : {IntType::Integer, IntType::Word, IntType::Byte, IntType::Char, IntType::Shortint})
    EXPECT_TRUE(types.count(t)) << "no " << Facts(t).name << " index operand";
}

TEST(ExprGenerator, ProceduresAreCalledWithOnePushPerParameter) {
  for (const Program& p : Sample()) {
    // The search position only moves forward, from the asm block to the call of p1 and then to
    // that of p2. The names must therefore stay in the order of the calls.
    size_t from = p.source.find("  asm\n");
    ASSERT_NE(from, std::string::npos) << p.name;
    for (const std::string name : {"p1", "p2"}) {
      const size_t header = p.source.find("procedure " + name + "(");
      const size_t call = p.source.find("    bsr _" + name + "\n", from);
      ASSERT_NE(header, std::string::npos) << p.name;
      ASSERT_NE(call, std::string::npos) << p.name;
      // The parameter list ends at the first closing bracket and semicolon after the header. Each
      // parameter has its own colon, which is what gets counted.
      const std::string params = p.source.substr(header, p.source.find(");\n", header) - header);
      const std::string pushes = p.source.substr(from, call - from);
      size_t n = 0;
      for (size_t at = 0; (at = pushes.find(",-(a6)\n", at)) != std::string::npos; ++at) ++n;
      EXPECT_EQ(n, size_t(std::count(params.begin(), params.end(), ':'))) << p.name << " " << name;
      // Moving past this call keeps the pushes made for p1 out of the count for p2.
      from = call + 1;
    }
  }
}

}  // namespace
}  // namespace kvdiff
