// The generator of real expressions: the same seed gives the same programs
// and neighbouring programs differ; what it writes keeps its promises (a
// text of at most 150 characters that reads back as its tree with the
// value expected, an exec: line for every target, no "(." that the reader
// would take for "["); and a sample covers every operator, trunc, round,
// calls of the real function, integer operands, every kind of real operand
// and real and integer targets.
#include <gtest/gtest.h>

#include <set>

#include "real_generator.h"

namespace kvdiff {
namespace {

const std::vector<RealProgram>& Sample() {
  static const std::vector<RealProgram> programs = [] {
    std::vector<RealProgram> p;
    for (int i = 0; i < 12; ++i) p.push_back(GenerateRealProgram(11, i, 36));
    return p;
  }();
  return programs;
}

TEST(RealGenerator, IsDeterministicAndProgramsDiffer) {
  const RealProgram a = GenerateRealProgram(5, 2, 20), b = GenerateRealProgram(5, 2, 20);
  EXPECT_EQ(a.name, "r5_2");
  EXPECT_EQ(a.source, b.source);
  EXPECT_EQ(RealManifestLines(a), RealManifestLines(b));
  // Neighbouring programs share no statement text (a seeding that shifts
  // one stream by a draw would make them nearly the same).
  const RealProgram c = GenerateRealProgram(5, 3, 20);
  std::set<std::string> texts;
  for (const RealStatement& s : a.statements) texts.insert(s.text);
  int shared = 0;
  for (const RealStatement& s : c.statements) shared += texts.count(s.text) && s.text.size() > 12 ? 1 : 0;
  EXPECT_LT(shared, 3);
  EXPECT_NE(a.source, GenerateRealProgram(6, 2, 20).source);
}

TEST(RealGenerator, KeepsItsPromises) {
  for (const RealProgram& p : Sample()) {
    ASSERT_EQ(p.statements.size(), 36u);
    EXPECT_EQ(p.source.find("(."), std::string::npos) << p.name;
    for (const RealStatement& s : p.statements) {
      const std::string where = p.name + " " + s.target + " := " + s.text;
      EXPECT_LE(s.text.size(), 150u) << where;
      std::string error;
      RealNodePtr back = ParseReal(s.text, error);
      ASSERT_TRUE(back) << where << ": " << error;
      EXPECT_EQ(Canonical(*back), Canonical(*s.tree)) << where;
      const RealEvaluation e = EvaluateReal(*back, p.scopes.at(s.scope), !s.real, s.boolean);
      ASSERT_TRUE(e.ok) << where << ": " << e.error;
      EXPECT_EQ(e.word, s.expected.word) << where;
      if (!s.real) {
        // trunc or round, or the truth of a comparison or a join
        const bool truth = back->kind == RealNode::Kind::Binary && (Facts(back->op).compare || Facts(back->op).logic);
        EXPECT_TRUE(e.integer || truth) << where;
        EXPECT_TRUE(!truth || e.value == (s.boolean ? 1 : -1) || e.value == 0) << where;
        EXPECT_TRUE(!s.boolean || truth) << where;
      }
      const std::string expect = "  exec: expect " + s.target + " : " + (s.real ? "real" : Facts(s.type).name) +
                                 " = " + Expected(s) + "\n";
      EXPECT_NE(p.source.find(expect), std::string::npos) << where;
      EXPECT_NE(p.source.find("  " + s.target + " := " + s.text + ";\n"), std::string::npos) << where;
    }
  }
}

TEST(RealGenerator, CoversTheOperatorsAndOperands) {
  std::set<std::string> seen;
  for (const RealProgram& p : Sample())
    for (const RealStatement& s : p.statements) {
      for (const RealOpFacts& f : AllRealOperators())
        if (s.text.find(f.text) != std::string::npos) seen.insert(f.text);
      for (const char* k : {"trunc(", "round(", "fh(", "$", "e-", "E+", "ar1[", "mr1[", "rr1.", "ra1[", "gi1",
                            "gl1", "gb1", "gd1", "vr", "wr", "lr", "vi", "li"})
        if (s.text.find(k) != std::string::npos) seen.insert(k);
      seen.insert(s.real ? "real target" : "integer target");
      seen.insert(s.scope == "main" ? "main" : "routine");
    }
  for (const RealOpFacts& f : AllRealOperators()) EXPECT_TRUE(seen.count(f.text)) << f.text;
  for (const char* k : {"trunc(", "round(", "fh(", "$", "e-", "E+", "ar1[", "mr1[", "rr1.", "ra1[", "gi1", "gl1", "gb1",
                        "gd1", "vr", "wr", "lr", "vi", "li", "real target", "integer target", "main", "routine"})
    EXPECT_TRUE(seen.count(k)) << k;
}

}  // namespace
}  // namespace kvdiff
