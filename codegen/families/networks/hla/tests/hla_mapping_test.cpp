// The mapping-text filters and the rewriter of mapping lines, over the RTI kinds.
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/tests/support/gen_test_env.h"

#include <gtest/gtest.h>

#include <string>

#include "codegen/driver/gen_families.h"
#include "networks/hla/fed_item.h"

namespace {

// One mapping line and the exact text it must become. A mapping names a parameter in quotes, then
// a trigger, "<-" or '=', and then either a cast with a value or an argument list in parentheses.
struct RewriteCase {
  // The kind selects the form of the call: 2, 5 and 7 use parameters->add(...), 1 assigns a
  // ParameterValue, 3 and 4 assign a VariableLengthData. Kind 4 thus differs from 1 here although
  // both define HLA_1516.
  int kind;
  const char* className;
  // Selects the holder member: Fire gives _pIfire when published, and Fire.Event gives
  // _sIfire_event when not.
  bool published;
  const char* line;
  // In the cast form the address sign is supplied by the rewriter, so "foo" and "&foo" both end as
  // &foo. String casts pass the characters and a length of one more, which covers the closing
  // zero.
  const char* out;
};

// The class Fire.Event (not published) unless a case says otherwise.
const RewriteCase kRewrites[] = {
    // Cast form: the rewritten call is followed by the ';' of its input.
    {3, "Fire.Event", false, "\"foo\" <- (float) &foo;",
     "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(&foo, sizeof(float));;"},
    {3, "Fire.Event", false, "\"foo\" <- (string) foo;",
     "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(foo.c_str(), foo.size()+1);;"},
    {4, "Fire.Event", false, "\"foo\" <- (float) &foo;",
     "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(&foo, sizeof(float));;"},
    {1, "Fire.Event", false, "\"foo\" <- (float) &foo;",
     "parameters[cv_amb->_sIfire_event.FooId] = ParameterValue(&foo, sizeof(float));;"},
    {1, "Fire.Event", false, "\"foo\" <- (string) foo;",
     "parameters[cv_amb->_sIfire_event.FooId] = ParameterValue(foo.c_str(), foo.size()+1);;"},
    {2, "Fire.Event", false, "\"foo\" <- (float) foo;",
     "parameters->add(cv_amb->_sIfire_event.FooId, &foo, sizeof(float));;"},
    {5, "Fire.Event", false, "\"foo\" <- (float) foo;",
     "parameters->add(cv_amb->_sIfire_event.FooId, &foo, sizeof(float));;"},
    {7, "Fire.Event", false, "\"foo\" <- (float) foo;",
     "parameters->add(cv_amb->_sIfire_event.FooId, &foo, sizeof(float));;"},
    // Argument form: the user's list closes the call; HLA 1.3 casts the address to char*.
    {2, "Fire.Event", false, "\"foo\" <- (&foo, sizeof(float));",
     "parameters->add(cv_amb->_sIfire_event.FooId,(char*)&foo, sizeof(float));"},
    {5, "Fire.Event", false, "\"foo\" <- (&foo, sizeof(float));",
     "parameters->add(cv_amb->_sIfire_event.FooId,(char*)&foo, sizeof(float));"},
    {7, "Fire.Event", false, "\"foo\" <- (&foo, sizeof(float));",
     "parameters->add(cv_amb->_sIfire_event.FooId,(char*)&foo, sizeof(float));"},
    {3, "Fire.Event", false, "\"foo\" <- (&foo, sizeof(float));",
     "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(&foo, sizeof(float));"},
    {1, "Fire.Event", false, "\"foo\" <- (  &foo, sizeof(float));",
     "parameters[cv_amb->_sIfire_event.FooId] = ParameterValue(&foo, sizeof(float));"},
    {2, "Fire.Event", false, "\"foo\" <- (buf, 4);",
     "parameters->add(cv_amb->_sIfire_event.FooId, buf, 4);"},
    // A leading quote is kept only when strlen follows; any other character is dropped.
    {3, "Fire.Event", false, "\"foo\" <- (\"abc\", strlen(\"abc\")+1);",
     "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(\"abc\", strlen(\"abc\")+1);"},
    {3, "Fire.Event", false, "\"foo\" <- (\"abc, 4);",
     "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(abc, 4);"},
    {3, "Fire.Event", false, "\"foo\" <- (*p, 4);",
     "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(p, 4);"},
    // char* and the string casts (any case), a published class, a type of several words.
    {3, "Fire.Event", false, "\"name\" <- (char*) name;",
     "parameters[cv_amb->_sIfire_event.NameId] = VariableLengthData(name, strlen(name)+1);;"},
    {2, "Fire.Event", false, "\"name\" <- (HLAASCIIstring) n;",
     "parameters->add(cv_amb->_sIfire_event.NameId, n, strlen(n)+1);;"},
    {3, "Fire.Event", false, "\"s\" <- (std::string) s;",
     "parameters[cv_amb->_sIfire_event.SId] = VariableLengthData(s.c_str(), s.size()+1);;"},
    {3, "Fire.Event", false, "\"s\" <- (String) s;",
     "parameters[cv_amb->_sIfire_event.SId] = VariableLengthData(s.c_str(), s.size()+1);;"},
    {3, "Fire.Event", false, "\"w\" <- (HLAunicodeString) w;",
     "parameters[cv_amb->_sIfire_event.WId] = VariableLengthData(w.c_str(), w.size()+1);;"},
    {3, "Fire", true, "\"n\" <- (unsigned int) n;",
     "parameters[cv_amb->_pIfire.NId] = VariableLengthData(&n, sizeof(unsignedint));;"},
    // The value keeps members, calls and indices' names; blanks, '*' and '[' ']' are dropped.
    {3, "Fire", true, "\"x\" <- (double) p->pos.x;",
     "parameters[cv_amb->_pIfire.XId] = VariableLengthData(&p->pos.x, sizeof(double));;"},
    {3, "Fire", true, "\"x\" <- (double) *get(v[2]);",
     "parameters[cv_amb->_pIfire.XId] = VariableLengthData(&get(v2), sizeof(double));;"},
    // Two mappings on one line, the text between them copied from the first ';'.
    {3, "Fire", true, "\"a\" <- (float) a; \"b\" <- (int) b;",
     "parameters[cv_amb->_pIfire.AId] = VariableLengthData(&a, sizeof(float));; "
     "parameters[cv_amb->_pIfire.BId] = VariableLengthData(&b, sizeof(int));;"},
    // '=' is a trigger like "<-"; text before the quoted name stays.
    {3, "Fire", true, "if (ok) \"a\" = (float) a;",
     "if (ok) parameters[cv_amb->_pIfire.AId] = VariableLengthData(&a, sizeof(float));;"},
    // No quoted name before the trigger: unchanged.
    {3, "Fire", true, "float  flt <- (float)", "float  flt <- (float)"},
    // A trigger whose quoted name lies in text already rewritten stays as written.
    {3, "Fire", true, "\"a\" <- (float) a; x = 1;",
     "parameters[cv_amb->_pIfire.AId] = VariableLengthData(&a, sizeof(float));; x = 1;"},
    // A kind without a container form leaves the line alone.
    {0, "Fire", true, "\"a\" <- (float) a;", "\"a\" <- (float) a;"},
    {6, "Fire", true, "\"a\" <- (float) a;", "\"a\" <- (float) a;"},
};

// Take kind 3 and "foo" <- (float) &foo; as an example: the name becomes FooId in the holder
// _sIfire_event, the cast type goes into sizeof(float), and the ';' of the input follows the one
// of the new call.
TEST(HlaMapping, RewritesMappingLinesForEveryKind) {
  for (const RewriteCase& c : kRewrites) {
    // The flag starts as true so that the call has to clear it itself; a rewriter that left it
    // untouched would fail below.
    bool unfinished = true;
    EXPECT_EQ(codeRewriteAssignment(c.line, c.className, c.published, c.kind, HC_Parameters,
                                    &unfinished),
              c.out)
        << "kind " << c.kind << ": " << c.line;
    // Lines left unchanged count as finished too, among them those of kinds 0 and 6 and those
    // without a quoted name.
    EXPECT_FALSE(unfinished) << c.line;
  }
}

// A type of 120 and a value of 150 characters must come through whole, so neither part may be cut
// to a fixed length.
TEST(HlaMapping, KeepsCastTypesAndValuesOfAnyLength) {
  const std::string type(120, 't');
  const std::string value(150, 'v');
  const std::string line = "\"a\" <- (" + type + ") " + value + ";";
  // The last argument may be null when the caller does not want to know whether a mapping stayed
  // unfinished.
  EXPECT_EQ(codeRewriteAssignment(line.c_str(), "Fire", true, 3, HC_Parameters, nullptr),
            "parameters[cv_amb->_pIfire.AId] = VariableLengthData(&" + value + ", sizeof(" +
                type + "));;");
}

// HC_Attributes changes the container to attributes and the holder letter to O. For kind 1 it also
// changes the wrapper, from ParameterValue to AttributeValue, while kind 3 keeps
// VariableLengthData.
TEST(HlaMapping, AttributeContainerOfTheAutomaticValue) {
  const struct {
    int kind;
    const char* out;
  } cases[] = {
      {2, "attributes->add(cv_amb->_pOaircraft.SpeedId, value, strlen(value)+1);;"},
      {7, "attributes->add(cv_amb->_pOaircraft.SpeedId, value, strlen(value)+1);;"},
      {1, "attributes[cv_amb->_pOaircraft.SpeedId] = AttributeValue(value, strlen(value)+1);;"},
      {3, "attributes[cv_amb->_pOaircraft.SpeedId] = VariableLengthData(value, strlen(value)+1);;"},
  };
  // The (char*) cast passes value as it is, without an address sign, and measures it with
  // strlen(value)+1.
  for (const auto& c : cases)
    EXPECT_EQ(codeRewriteAssignment("\"speed\" <- (char*) value;", "Aircraft", true, c.kind,
                                    HC_Attributes, nullptr),
              c.out)
        << c.kind;
}

// Both filters drop comments, blank lines and leading blanks, keep trailing blanks, and end the
// last line even if the input does not. They differ only at mapping lines.
TEST(HlaMapping, FiltersKeepCodeLinesEachEndedByOneLineEnd) {
  const struct {
    const char* in;
    const char* stripped;
    // A mapping line is emptied but its line end stays: a(); mapping, b(); gives "a();\n\nb();\n".
    // A line with a trigger but no quoted name is emptied as well, although the rewriter would
    // leave it as written.
    const char* replaced;
  } cases[] = {
      {nullptr, "", ""},
      {"", "", ""},
      {"// only a comment\n\n   \t\n/* and a block */\n", "", ""},
      {"  a = 1;  \n\t\t b();\n", "a = 1;  \nb();\n", "a = 1;  \nb();\n"},
      {"x(); // why\n/* gone */ y();", "x(); \ny();\n", "x(); \ny();\n"},
      // The comment remover does not know strings.
      {"printf(\"a//b\");\n", "printf(\"a\n", "printf(\"a\n"},
      {"a();\n\"foo\" <- (float) &foo;\nb();\n", "a();\n\"foo\" <- (float) &foo;\nb();\n",
       "a();\n\nb();\n"},
      {"float  flt <- (float)\n", "float  flt <- (float)\n", "\n"},
      {"line\r\n", "line\r\n", "line\r\n"},
  };
  for (const auto& c : cases) {
    const char* label = c.in ? c.in : "(null)";
    EXPECT_EQ(codeStripComments(c.in), c.stripped) << label;
    // Gets the raw input, not the stripped text, so this filter has to remove the comments itself.
    EXPECT_EQ(codeReplaceAssignments(c.in), c.replaced) << label;
  }
}

// Provides an item named Shots with the interaction Fire.Event and its parameter foo, the names
// that the reports below are searched for.
struct MapFixture : testing::Test {
  FedItem item{0, 0, "Shots"};
  SomEntry* cls = nullptr;
  SomEntry* param = nullptr;
  void SetUp() override {
    // Taking the notes empties their collection, so a count in a test covers only the notes of
    // that test.
    genTakeNotes();
    cls = new SomEntry(&item);
    // The dot survives in the stored name. It becomes an underscore only in the generated holder,
    // while reports show Fire.Event.
    cls->setName("Fire.Event", 0);
    cls->kind = SOM_Interaction;
    param = new SomEntry(&item);
    param->setName("foo", 0);
    param->kind = SOM_Parameter;
    // The id has to appear in the report, so it gets a value that can be recognised there.
    param->id = 12;
    item.entries.emplace_back(cls);
    item.entries.emplace_back(param);
  }
};

// The whole path in one text: the comment line vanishes, indentation is removed, the mapping is
// rewritten in place and the code around it keeps its order.
TEST_F(MapFixture, MapsEveryMappingLineAndKeepsTheRest) {
  const char* text =
      "// the value\n"
      "   float f = speed;\n"
      "\t\"foo\" <- (float) &f;\n"
      "send();\n";
  EXPECT_EQ(codeMapAssignments(text, cls, param, 3),
            "float f = speed;\n"
            "parameters[cv_amb->_sIfire_event.FooId] = VariableLengthData(&f, sizeof(float));;\n"
            "send();\n");
  // A mapping that could be rewritten must not leave a note.
  EXPECT_TRUE(genTakeNotes().empty());
}

// Without a parenthesis after the trigger there is neither a type nor a size to build the call
// from. The line is kept as a comment, its blanks unchanged, so the neighbouring code stays as it
// was.
TEST_F(MapFixture, MappingWithoutParenthesisBecomesACommentAndIsReported) {
  EXPECT_EQ(codeMapAssignments("a();\n\"foo\" =  speed * 2;\nb();\n", cls, param, 3),
            "a();\n// \"foo\" =  speed * 2;\nb();\n");
  const std::vector<std::string> notes = genTakeNotes();
  // Guards the access to notes[0] and shows that the mapping is reported once.
  ASSERT_EQ(notes.size(), 1u);
  // The note is searched for its parts and not compared whole: the item, the entry with its id,
  // and the line as written are what a user needs to find the mapping, while the wording around
  // them may change.
  EXPECT_NE(notes[0].find("Shots"), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("Fire.Event.foo (id 12)"), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("\"foo\" =  speed * 2;"), std::string::npos) << notes[0];
}

}  // namespace
