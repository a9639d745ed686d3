// Template tables: reading FARGO.TBL and INCDIR.TBL, expanding sections.
#include <gtest/gtest.h>

#include "driver/compiler.h"

namespace kv {
namespace {

LineList List(std::initializer_list<const char*> items) {
  LineList l;
  for (const char* i : items) l.Add(i);
  return l;
}

TEST(LineList, ReadsItsLinesThenEmptyTexts) {
  LineList l = List({"a", "b"});
  EXPECT_EQ(l.Count(), 2);
  l.Seek(1);
  EXPECT_EQ(l.Next(), "a");
  EXPECT_EQ(l.Next(), "b");
  EXPECT_EQ(l.Next(), "");
  EXPECT_EQ(l.Next(), "");
  l.Seek(9);
  EXPECT_EQ(l.Next(), "");
}

// One table with every feature the reader and the expansion know.
const char* kTable =
    "// a comment line\n"
    "/*\n"
    "__library_call:\n"
    "this block is commented out\n"
    "*/\n"
    "\n"
    "__library_call:\n"
    "__FARGO_1:\n"
    "   jsr %1[%2]\n"
    "__FARGO_2:x\n"            // ten characters are compared: still the head
    "    jsr %1::%2   \n"
    "END\n"
    "__program_end:\n"
    "__FARGO_2:\n"
    "DO include \"%1.h\"\n"
    ";after %1\n"
    "END of section\n"
    "__lib_def_line:\n"
    "__TIE: \n"                // trailing blank: not the head of __TIE
    "t1\n"
    "__FARGO_2:\n"
    "%1 %1 %2\n"
    "second %1 %2\n"
    "  // not a comment: indented\n"
    "END\n"
    "__lib_export_procedure:\n"
    "__TIE:\n"
    "only tie\n"
    "END\n"
    "__program_header:\n"
    "__FARGO_2:\n"
    "DO a\n"
    ";b\n"
    "END\n"
    "// trailing comments after the last END\n"
    "\n";

struct TemplatesTest : ::testing::Test {
  TemplateTable t;
  LineList names2 = List({"%1", "%2"});
  LineList names1 = List({"%1"});
  void SetUp() override { t.InitFromText("__FARGO_2", kTable); }
};

TEST_F(TemplatesTest, Expansion) {
  struct Row {
    const char* what;
    int section;
    LineList* names;
    LineList values;
    const char* want;
  } rows[] = {
      {"indented line, placeholders, no CR LF at the end", kLibraryCall, &names2,
       List({"deridu", "strcat"}), "  jsr deridu::strcat"},
      {"DO once per value, then a comment line", kProgramEnd, &names1,
       List({"system", "deridu"}), " include \"system.h\"\r\n include \"deridu.h\"\r\n;after system"},
      {"DO with no values is written once", kProgramEnd, &names1, List({}),
       " include \".h\"\r\n;after "},
      {"only the first %1 replaced; every plain line gets values 1..n", kLibDefLine, &names2,
       List({"lib", "0001"}), "  lib %1 0001\r\n  second lib 0001\r\n  // not a comment: indented"},
      {"missing values are empty", kLibraryCall, &names2, List({"a"}), "  jsr a::"},
  };
  for (Row& r : rows) EXPECT_EQ(t.ExpandTemplate(r.section, *r.names, r.values), r.want) << r.what;
}

TEST_F(TemplatesTest, SectionTextIndentsEveryLineWithoutSubstitution) {
  EXPECT_EQ(t.SectionText(kProgramHeader), "  DO a\r\n  ;b");
  EXPECT_EQ(t.SectionText(kLibraryCall), "  jsr %1::%2");
}

TEST_F(TemplatesTest, SectionsWithoutATargetBlockStayEmpty) {
  EXPECT_TRUE(t.HasBlock(kLibraryCall));
  EXPECT_FALSE(t.HasBlock(kLibExportProcedure));  // only __TIE has a block
  EXPECT_FALSE(t.HasBlock(kLibraryHeader));       // not in the table at all
  TemplateTable tie;
  tie.InitFromText("__TIE", kTable);
  EXPECT_FALSE(tie.HasBlock(kLibDefLine));  // "__TIE: " is not the head
  // ...and its search does not run on into the next section's block.
  LineList none;
  EXPECT_EQ(tie.ExpandTemplate(kLibExportProcedure, names2, none), "  only tie");
}

TEST(SearchPaths, KeysAndEnvironmentReferences) {
  platform::Environment env;
  env.Set("KESTROVA", "/opt/kv");
  env.Set("SELF", "%SELF%x");  // a value naming itself must not loop for ever
  struct Row { const char* text; const char* unit; const char* output; } rows[] = {
      {"UNIT: .;%KESTROVA%\\UNITS\nOUTPUT: out\n", ".;/opt/kv\\UNITS", "out"},
      {"UNIT:%NOSUCHVAR%\\UNITS\n", "\\UNITS", ""},
      {"UNIT:%kestrova%\n", "/opt/kv", ""},                 // names compared without case
      {"UNIT:% KESTROVA %\n", "/opt/kv", ""},               // the name is trimmed
      {"UNIT:a%b\n", "a", ""},                              // unclosed: "%" and one more go
      {"// c\n/*\nUNIT:no\n*/\nUNIT:yes\n", "yes", ""},
      {"OUTPUT: o\n", "", ""},                              // key never found
      {"UNIT:%SELF%\n", "", ""},
  };
  for (const Row& r : rows) {
    SearchPathTable t;
    t.InitFromText(r.text, env);
    if (std::string(r.text) != "UNIT:%SELF%\n") {
      EXPECT_EQ(t.Paths(0), r.unit) << r.text;
    }
    EXPECT_EQ(t.Paths(1), r.output) << r.text;
  }
}

// The shipped table gives every target a block for every section, and each
// expands to lines an assembler can take (indented or comments).
TEST(ShippedTable, EveryTargetExpandsEverySection) {
  for (const char* target : {"__FARGO_1", "__FARGO_2", "__92_PLUS", "__89_CODE", "__TIE"}) {
    TemplateTable t;
    t.Init(target, std::string(KV_HOME_DIR) + "/KV-SYS/FARGO.TBL");
    LineList names4 = List({"%1", "%2", "%3", "%4"});
    for (int s = 0; s < 9; ++s) {
      EXPECT_TRUE(t.HasBlock(s)) << target << " " << SectionName(s);
      LineList values = List({"graph", "0002", "box", "graph"});
      std::string text = t.ExpandTemplate(s, names4, values);
      EXPECT_FALSE(text.empty()) << target << " " << SectionName(s);
      EXPECT_EQ(text.find('%'), std::string::npos) << target << " " << SectionName(s);
      size_t start = 0;
      while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_TRUE(line[0] == ' ' || line[0] == ';') << target << ": " << line;
        start = end == std::string::npos ? text.size() + 1 : end + 2;
      }
    }
    EXPECT_FALSE(t.SectionText(kProgramHeader).empty()) << target;
  }
  TemplateTable fargo2;
  fargo2.Init("__FARGO_2", std::string(KV_HOME_DIR) + "/KV-SYS/FARGO.TBL");
  LineList names = List({"%1", "%2"}), values = List({"deridu", "strcat"});
  EXPECT_EQ(fargo2.ExpandTemplate(kLibraryCall, names, values), "  jsr deridu::strcat");
  LineList names4 = List({"%1", "%2", "%3", "%4"}), entry = List({"gfx", "0001", "box", "gfx"});
  EXPECT_EQ(fargo2.ExpandTemplate(kLibDefLine, names4, entry), "  gfx::box equ gfx@0001");
}

}  // namespace
}  // namespace kv
