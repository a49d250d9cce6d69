// The OMT document's data types as C type definitions: the cases of each writer, the whole
// section text of a document holding every kind compiled by the real compiler through the
// generated code's compatibility header, and names that would clash.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "networks/hla/hla_def.h"
#include "networks/hla/omt_def.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// The pointer returned is the very object handed to the document, so a test can pass it straight
// to a writer afterwards.
OmtBasic* basic(OmtDef& doc, const char* name, int bits, const char* encoding) {
  auto* b = new OmtBasic(0, 0, name);
  b->size = bits;
  b->encoding = encoding;
  doc.add(b);
  return b;
}

OmtArray* array(OmtDef& doc, const char* name, const char* type, const char* card) {
  auto* a = new OmtArray(0, 0, name);
  a->dataType = type;
  a->cardinality = card;
  doc.add(a);
  return a;
}

OmtEnum* enumeration(OmtDef& doc, const char* name, int prefixed,
                     std::vector<std::pair<const char*, int>> values) {
  auto* e = new OmtEnum(0, 0, name);
  e->changeName(name);  // as the relink does
  // Non-zero asks the enum writer to put e<number>_ before each enumerator: Off in an enumeration
  // written with number 2 comes out as e2_Off, while with 0 it stays Off.
  e->spare = prefixed;
  for (auto& v : values) e->addEnumerator(v.first, v.second);
  doc.add(e);
  return e;
}

// The default cardinality "1" gives a plain member such as "Colour track;", whereas "4" gives
// "short samples[4];".
OmtField field(const char* name, const char* type, const char* card = "1") {
  OmtField f;
  f.name = name;
  f.dataType = type;
  f.cardinality = card;
  return f;
}

// The record of typedefs already written is static and so outlives any one document. It is emptied
// before and after each test, or a name written by one test would come out as empty text in the
// next.
class OmtTypedefTest : public NetworksTest {
 protected:
  void SetUp() override {
    NetworksTest::SetUp();
    OmtDef::forgetWrittenTypedefs();
    doc.settings = &def;
  }
  void TearDown() override {
    OmtDef::forgetWrittenTypedefs();
    NetworksTest::TearDown();
  }
  // Declared before doc so that it is destroyed after it, since doc.settings points here.
  HlaDef def;
  OmtDef doc;
};

TEST_F(OmtTypedefTest, BasicAndArrayCases) {
  // At 64 bits the encoding decides: one naming a float gives double, the two's complement one
  // gives _int64. UnsignedInteger has no encoding, so its "unsigned" comes from the name, and the
  // dot in Sensor.Raw becomes an underscore to make a C identifier.
  const struct {
    const char* name;
    int bits;
    const char* encoding;
    const char* text;
  } basics[] = {
      {"HLAinteger32BE", 32, "", "typedef _int32 HLAinteger32BE;\n"},
      {"int", 32, "", ""},  // a C type
      {"Wide64", 64, "HLAfloat64BE", "typedef double Wide64;\n"},
      {"Count64", 64, "64-bit two's complement", "typedef _int64 Count64;\n"},
      {"UnsignedInteger", 32, "", "typedef unsigned _int32 UnsignedInteger;\n"},
      {"Sensor.Raw", 16, "", "typedef short Sensor_Raw;\n"},
  };
  for (const auto& c : basics)
    EXPECT_EQ(doc.writeBasicTypedef(basic(doc, c.name, c.bits, c.encoding)), c.text) << c.name;
  // The same pair again writes nothing until the lists are emptied.
  OmtBasic again(0, 0, "HLAinteger32BE");
  EXPECT_EQ(doc.writeBasicTypedef(&again), "");
  OmtDef::forgetWrittenTypedefs();
  EXPECT_EQ(doc.writeBasicTypedef(&again), "typedef _int32 HLAinteger32BE;\n");
  // A range counts both ends, so [0..3] becomes 3 - 0 + 1 = 4 and [0..0] becomes 1. A count of 1
  // gives a pointer typedef, anything else a vector. The writer stores the worked-out count back
  // in the array, which cardAfter checks.
  const struct {
    const char* card;
    const char* text;
    const char* cardAfter;
  } arrays[] = {
      {"1", "typedef _int32* A;\n", "1"},
      {"Dynamic", "typedef std::vector<_int32> A;\n", "Dynamic"},
      {"dynamic", "typedef std::vector<_int32> A;\n", "dynamic"},
      {"4", "typedef std::vector<_int32> A;\n", "4"},
      {"[0..3]", "typedef std::vector<_int32> A;\n", "4"},
      {"[0..0]", "typedef _int32* A;\n", "1"},
      {"[3..1]", "typedef std::vector<_int32> A;\n", "Dynamic"},  // unreadable: dynamic
      {"[x..4]", "typedef std::vector<_int32> A;\n", "Dynamic"},
  };
  for (const auto& c : arrays) {
    OmtArray* a = array(doc, "A", "HLAinteger32BE", c.card);
    a->setOmtName("A");  // the document numbered the repeated name
    std::string text = captured([&] { EXPECT_EQ(doc.writeArrayTypedef(a), std::string("//====================\n") + c.text) << c.card; });
    EXPECT_EQ(a->cardinality, c.cardAfter) << c.card;
    // Picks the rows where a bracketed range was replaced by Dynamic, here [3..1] and [x..4]; the
    // plain "Dynamic" row starts with D and is left out. The log must quote the cardinality as it
    // was first given, not its replacement.
    if (std::string(c.cardAfter) == "Dynamic" && c.card[0] == '[') {
      EXPECT_NE(text.find("Array <A>: cardinality <" + std::string(c.card) + ">"), std::string::npos) << text;
    }
  }
}

TEST_F(OmtTypedefTest, EnumerationsRecordsAndVariants) {
  OmtEnum* plain = enumeration(doc, "Colour", 0, {{"Red", 1}, {"Green", 2}});
  OmtEnum* prefixed = enumeration(doc, "Mode", 1, {{"Off", 0}, {"On", 1}});
  // The number passed in shows up only when the enumeration is prefixed: 1 leaves no trace in
  // Colour, 2 turns up in Mode as e2_.
  EXPECT_EQ(doc.writeEnumTypedef(plain, 1),
            "//====================\ntypedef enum {\n    Red =1,\n    Green =2,\n} Colour;\n\n");
  EXPECT_EQ(doc.writeEnumTypedef(prefixed, 2),
            "//====================\ntypedef enum {\n    e2_Off =0,\n    e2_On =1,\n} Mode;\n\n");

  auto* rec = new OmtComplex(0, 0, "Position");
  rec->fields = {field("x", "HLAfloat64BE"), field("track", "Colour"), field("samples", "short", "4")};
  doc.add(rec);
  EXPECT_EQ(doc.writeStructTypedef(rec),
            "//====================\ntypedef struct {\n    HLAfloat64BE x;\n    Colour track;\n"
            "    short samples[4];\n} Position;\n\n");
  // The discriminant is written ahead of the union and outside it, so setting an alternative
  // doesn't overwrite it. The union has no name, so its members are reached directly, as v.count
  // is in the compiled program below.
  auto* var = new OmtVariant(0, 0, "Payload");
  var->discriminant = field("kind", "Colour");
  var->fields = {field("range", "HLAfloat32BE"), field("where", "Position", "2")};
  doc.add(var);
  EXPECT_EQ(doc.writeVariantTypedef(var),
            "//====================\ntypedef struct {\n    Colour kind;\n   union {\n"
            "      HLAfloat32BE range;\n      Position where[2];\n   };\n} Payload;\n\n");
}

// A document holding every kind, written as section 92 and compiled with g++ against the
// generated code's compatibility header.
TEST_F(OmtTypedefTest, SectionTextCompiles) {
  basic(doc, "HLAinteger32BE", 32, "");
  basic(doc, "HLAfloat64BE", 64, "");
  basic(doc, "HLAfloat32BE", 32, "");
  basic(doc, "HLAoctet", 8, "");
  basic(doc, "UnsignedInteger", 32, "");
  auto* meters = new OmtSimple(0, 0, "Meters");
  meters->representation = "HLAfloat64BE";
  doc.add(meters);
  // The enumerations are numbered in the order they are added, so Colour gets e1_ and Mode e2_.
  // The compiled program uses e1_Green and e2_On, so swapping these two lines would break it.
  enumeration(doc, "Colour", 1, {{"Red", 1}, {"Green", 2}});
  enumeration(doc, "Mode", 1, {{"Red", 0}, {"On", 1}});  // prefixed: no clash with Colour's
  auto* rec = new OmtComplex(0, 0, "Position");
  rec->fields = {field("x", "Meters"), field("track", "Colour"), field("raw", "HLAoctet", "4")};
  doc.add(rec);
  auto* var = new OmtVariant(0, 0, "Payload");
  var->discriminant = field("kind", "Colour");
  var->fields = {field("range", "HLAfloat32BE"), field("count", "UnsignedInteger")};
  doc.add(var);
  array(doc, "Waypoints", "Position", "Dynamic");
  array(doc, "Quad", "Meters", "[0..3]");
  doc.relink();  // links and the standard types, as a loaded document has them

  // Starts at 0 so that the 1 checked below can only have come from typeDefinitions.
  int ok = 0;
  const std::string text = doc.typeDefinitions(&ok);
  ASSERT_EQ(ok, 1);
  // A type must be defined before another one uses it. find gives npos, the largest value, for
  // absent text, so a missing left-hand definition fails the comparison as well.
  EXPECT_LT(text.find("} Position;"), text.find("typedef std::vector<Position> Waypoints;")) << text;
  EXPECT_NE(text.find("typedef std::vector<Meters> Quad;"), std::string::npos) << text;
  EXPECT_LT(text.find("} Colour;"), text.find("} Position;")) << text;
  EXPECT_LT(text.find("} Colour;"), text.find("} Payload;")) << text;

  const char* source = getenv("CRV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/omt_typedefsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/types.cpp";
  {
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The program returns 0 only if the types behave as expected: 2 waypoints + 4 in Quad + 1 for
    // e2_On + 7 in count - 14 = 0.
    fprintf(f,
            "#include <string>\n#include <vector>\n#include \"win_compat.h\"\n%s\n"
            "int main() {\n  Position p{};\n  p.raw[3] = 1;\n  Payload v{};\n  v.kind = e1_Green;\n"
            "  v.count = 7u;\n  Waypoints w(2, p);\n  Quad q(4);\n  Mode m = e2_On;\n"
            "  return (int)w.size() + (int)q.size() + (int)m + (int)v.count - 14;\n}\n",
            text.c_str());
    fclose(f);
  }
  // The && runs the built program only after a successful compile, so a zero status means that
  // both steps succeeded. Only the compiler's output goes to cc.txt.
  const std::string cmd = "g++ -std=c++17 -Wall -Werror -I'" + std::string(source) +
                          "/engine/gen_include' -I'" + std::string(source) + "' -o '" + dir +
                          "/types' '" + file + "' > '" + dir + "/cc.txt' 2>&1 && '" + dir + "/types'";
  const int status = system(cmd.c_str());
  std::string out;
  if (FILE* f = fopen((std::string(dir) + "/cc.txt").c_str(), "r")) {
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) out.append(b, n);
    fclose(f);
  }
  // An EXPECT and not an ASSERT, so that a failed compile still reaches the removal of the
  // directory.
  EXPECT_EQ(status, 0) << "g++ is needed\n" << out << "\n---\n" << text;
  EXPECT_EQ(system(("rm -rf '" + std::string(dir) + "'").c_str()), 0);
}

TEST_F(OmtTypedefTest, NamesThatWouldClashAreRefused) {
  // In C and C++ unscoped enumerators share a scope with the type names around them, so Red twice,
  // or an enumerator Mode beside a type Mode, can't both stand. In the second row only Mode's own
  // enumerator is prefixed, which leaves Colour's bare Mode to collide.
  const struct {
    const char* what;
    int prefixA, prefixB;
    const char *nameA, *nameB, *enumA, *enumB;
    const char* message;
  } cases[] = {
      {"enumerators without prefix", 0, 0, "Colour", "Light", "Red", "Red",
       "both give the C name <Red>"},
      {"an enumerator named like a type", 0, 1, "Colour", "Mode", "Mode", "On",
       "both give the C name <Mode>"},
  };
  for (const auto& c : cases) {
    OmtDef d;
    enumeration(d, c.nameA, c.prefixA, {{c.enumA, 0}});
    enumeration(d, c.nameB, c.prefixB, {{c.enumB, 1}});
    FILE* f = tmpfile();
    std::string log = captured([&] { EXPECT_EQ(d.generate(f, 92), 0) << c.what; });
    EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
    // A position of 0 shows that the clash was found before any text was written, so a refused
    // document leaves no partial section behind.
    EXPECT_EQ(ftell(f), 0) << c.what;
    fclose(f);
  }
}

}  // namespace
