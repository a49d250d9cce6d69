// The FOM readers (HLA 1.3 FED, IEEE 1516-2000 and 1516-2010 XML) through HlaDef::loadFom,
// the files they refuse, and the OMT document brought up to date from the model they read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/log_file.h"
#include "database/record_io.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/hla_def.h"
#include "networks/hla/omt_def.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// Builds the path from the CRV_TEST_DATA folder: with it set to /data, "model.fed" becomes
// "/data/fom/model.fed". An unset variable gives a null pointer, which must not reach the
// std::string constructor, so it is replaced by an empty root.
std::string fixture(const char* name) {
  const char* root = getenv("CRV_TEST_DATA");
  return std::string(root ? root : "") + "/fom/" + name;
}

// Collects what the log file and standard output receive while it lives.
class Captured {
 public:
  // Swaps the global logFile for a temporary file and points the descriptor of stdout at a second
  // one, keeping a duplicate of the old descriptor for stop() to put back. One object at a time is
  // the pattern in these tests: saved_ holds whatever logFile was at construction.
  Captured() : saved_(logFile) {
    logFile = tmpfile();
    // Flushed before the switch, so that text already buffered goes to the real output and does
    // not turn up in the captured text.
    fflush(stdout);
    out_ = tmpfile();
    stdoutCopy_ = dup(fileno(stdout));
    dup2(fileno(out_), fileno(stdout));
  }
  // A failed ASSERT leaves the test body early; the destructor then still puts the log file and
  // standard output back for the next test.
  ~Captured() { stop(); }
  // Ends the capture and returns the text, the log file's part first and standard output's after
  // it, so the order between the two is not the order of writing. A second call finds logFile
  // already restored and returns the kept text again, which lets a test call stop() itself and the
  // destructor call it once more.
  std::string stop() {
    if (!logFile || logFile == saved_) return text_;
    // What is still in the buffer of stdout belongs to the capture, so it has to be written out
    // before the descriptor is switched back.
    fflush(stdout);
    dup2(stdoutCopy_, fileno(stdout));
    close(stdoutCopy_);
    // Both files must be read before they are closed, since closing a tmpfile() also deletes it.
    text_ = slurp(logFile) + slurp(out_);
    fclose(logFile);
    fclose(out_);
    logFile = saved_;
    return text_;
  }

 private:
  // Flushes first because the file was being written through the same FILE, then reads from the
  // start in blocks of up to 512 bytes. Appending by the count read keeps zero bytes and a short
  // last block right.
  static std::string slurp(FILE* f) {
    fflush(f);
    rewind(f);
    std::string s;
    char b[512];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
    return s;
  }
  // The log file to put back; comparing logFile with it is also how stop() knows that the capture
  // is over.
  FILE* saved_;
  FILE* out_ = nullptr;
  // Duplicate of the original stdout descriptor, closed by stop() once it has been copied back.
  int stdoutCopy_ = -1;
  std::string text_;
};

// Shared start of the tests. A test hands a file to load() or loadText(), which run it through
// setFomFile and loadFom; it then looks at the HlaDef filled by that, and in the later tests at
// the OmtDef that importFom or relink makes from it. Both helpers return loadFom's result,
// expected to be 1 for a file that was read and 0 for one that was refused.
class FomTest : public NetworksTest {
 protected:
  // The base class prepares its part first; the MOM names are reset after it, before the test body
  // runs, because the tests compare the mom flag of the records that were read.
  void SetUp() override {
    NetworksTest::SetUp();
    resetMomNames();
  }
  // Writes text as a file of the test's data folder and points the model at it.
  int loadText(HlaDef& def, const std::string& text, const char* name = "model.fed") {
    std::string path = parent + "/" + name;
    FILE* f = fopen(path.c_str(), "w");
    fputs(text.c_str(), f);
    // Closed before the load, since text still in the buffer would be missing when the reader
    // opens the same path.
    fclose(f);
    def.setFomFile(path.c_str());
    return def.loadFom();
  }
  // Reads a fixture where it lies, without copying it to the test's folder, so diagnostics carry
  // the fixture's own file name.
  int load(HlaDef& def, const char* name) {
    def.setFomFile(fixture(name).c_str());
    return def.loadFom();
  }
};

// One expected record: which text to load, where the record stands and what its values are.
// Classes and their members share one list in file order, so index counts both: in "class A,
// attribute a1, class B" the attribute is 1 and B is 2.
struct FedCase {
  const char* what;
  const char* text;
  int interactions;  // 0 the object class list, 1 the interaction class list
  size_t index;
  const char* name;
  const char* parent;
  const char* transportation;
  const char* order;
  const char* dimensions;
  // Expected flag of a record inside the Manager class; Manager itself has 0.
  int mom;
};

TEST_F(FomTest, FedLinesGiveTheirRecords) {
  // The class and its attribute open on one line while the class stays open for the next lines. B
  // must therefore get A as its parent, and not a1, although a1 is the record read just before it.
  const char* oneLine =
      "(FEDversion v1.3)\n(objects\n (class A (attribute a1 reliable timestamp)\n"
      "  (class B)\n )\n)\n";
  // Two levels below the objects section, to show where the mom flag starts: 0 for Manager, 1 for
  // Federate inside it, and 1 for the attribute that takes it from Federate.
  const char* manager =
      "(FEDversion v1.3)\n(objects\n (class Manager\n  (class Federate\n"
      "   (attribute FederateHandle reliable receive)\n  )\n )\n)\n";
  // The attribute has a fourth word after its order, which goes to dimensions; without such a word
  // the expected value is "NA".
  const char* spaced =
      "(FEDversion v1.3)\n(objects\n (class A\n  (attribute pos best_effort receive Geo)\n"
      " )\n)\n";
  // Names holding a dot, a comma and a semicolon: "Car.Model,X;Y" has to come out as
  // "Car_Model_X_Y". The second section shows that an interaction carries its transportation,
  // order and space on the class itself, and that its parameter has none of them.
  const char* dotted =
      "(FEDversion v1.3)\n(objects\n (class Car.Model,X;Y)\n)\n"
      "(interactions\n (class Fire best_effort receive Geo\n  (parameter Target,Id)\n )\n)\n";
  const FedCase cases[] = {
      {"class of a top-level line", oneLine, 0, 0, "A", "", "", "", "NA", 0},
      {"its attribute", oneLine, 0, 1, "a1", "A", "reliable", "timestamp", "NA", 0},
      {"a deeper class", oneLine, 0, 2, "B", "A", "", "", "NA", 0},
      {"the Manager class itself", manager, 0, 0, "Manager", "", "", "", "NA", 0},
      {"a class inside Manager", manager, 0, 1, "Federate", "Manager", "", "", "NA", 1},
      {"an attribute takes its class's flag", manager, 0, 2, "FederateHandle", "Federate",
       "reliable", "receive", "NA", 1},
      {"a fourth word", spaced, 0, 1, "pos", "A", "best_effort", "receive", "Geo", 0},
      {"separators become _", dotted, 0, 0, "Car_Model_X_Y", "", "", "", "NA", 0},
      {"an interaction's words", dotted, 1, 0, "Fire", "", "best_effort", "receive", "Geo", 0},
      {"a parameter", dotted, 1, 1, "Target_Id", "Fire", "", "", "NA", 0},
  };
  for (const FedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new model for each row, so that a record left from the text before cannot satisfy a check.
    HlaDef def;
    ASSERT_EQ(loadText(def, c.text), 1);
    EXPECT_EQ(def.fomFormat, 1);
    // The two lists have the same type, so one reference serves both and the checks below need no
    // second copy.
    auto& list = c.interactions ? def.interactionClasses : def.objectClasses;
    // Has to be an ASSERT: with a list that is too short the next line would index past its end.
    ASSERT_LT(c.index, list.size());
    const HlaClass& r = *list[c.index];
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.parent, c.parent);
    EXPECT_EQ(r.transportation, c.transportation);
    EXPECT_EQ(r.order, c.order);
    EXPECT_EQ(r.dimensions, c.dimensions);
    EXPECT_EQ(r.mom, c.mom);
  }
}

// The same FED reader on a whole fixture, checked through the complete list of objects. A record
// that is missing, doubled, out of order or under the wrong parent changes the list of
// "name<parent" strings, and the failure message prints both lists.
TEST_F(FomTest, FedFileWithCommentsSpacesAndManager) {
  HlaDef def;
  ASSERT_EQ(load(def, "model.fed"), 1);
  EXPECT_EQ(def.fomFormat, 1);
  ASSERT_EQ(def.spaces.size(), 1u);
  EXPECT_EQ(def.spaces[0]->name, "Geo");
  ASSERT_EQ(def.spaces[0]->dimensions.size(), 2u);
  EXPECT_EQ(def.spaces[0]->dimensions[1].name, "Y");
  std::vector<std::string> names;
  for (auto& c : def.objectClasses) names.push_back(c->name + "<" + c->parent);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "ObjectRoot<", "privilegeToDelete<ObjectRoot", "RTIprivate<ObjectRoot",
                       "Vehicle<ObjectRoot", "fuel_level<Vehicle", "Car_Model<ObjectRoot",
                       "speed<Car_Model", "Manager<ObjectRoot", "Federate<Manager",
                       "FederateHandle<Federate"}));
  // Index 6 is "speed" in the list above; 8 is Federate, inside Manager, and 7 is Manager itself,
  // which is why their flags differ.
  EXPECT_EQ(def.objectClasses[6]->dimensions, "Geo");
  EXPECT_EQ(def.objectClasses[8]->mom, 1);
  EXPECT_EQ(def.objectClasses[7]->mom, 0);
  ASSERT_EQ(def.interactionClasses.size(), 8u);
  EXPECT_EQ(def.interactionClasses[2]->name, "Fire");
  EXPECT_EQ(def.interactionClasses[2]->dimensions, "Geo");
  EXPECT_EQ(def.interactionClasses[7]->mom, 1);
  // Both stacks hold the nesting while the file is read; empty ones at the end mean that each
  // opened level was closed again and nothing is carried into the next load.
  EXPECT_TRUE(def.parentStack.empty());
  EXPECT_TRUE(def.fedNest.empty());

  // A "(spaces" line with its closing parenthesis leaves the section open.
  ASSERT_EQ(loadText(def, "(FEDversion v1.3)\n(spaces)\n(space Geo\n (dimension X))\n"), 1);
  ASSERT_EQ(def.spaces.size(), 1u);
  ASSERT_EQ(def.spaces[0]->dimensions.size(), 1u);
  EXPECT_EQ(def.spaces[0]->dimensions[0].name, "X");
}

// Uses a FedList and not a lone HlaDef, because the identification read by def is expected in the
// document beside it, in hla.omt.ident.
TEST_F(FomTest, Ieee2000ElementsAndIdentification) {
  FedList hla;
  HlaDef& def = hla.def;
  // No attribute of the 2000 form fills slot 12, so a value already in the document must survive
  // the load. Setting it beforehand tells "left alone" from "overwritten with nothing".
  hla.omt.ident[12] = "kept tag";
  Captured log;
  ASSERT_EQ(load(def, "model2000.xml"), 1);
  // Ends the capture before the checks, so that their failure messages go to the real output and
  // not into the temporary file.
  log.stop();
  EXPECT_EQ(def.fomFormat, 2);
  const std::string* id = hla.omt.ident;
  EXPECT_EQ(id[0], "Convoy_Model");
  EXPECT_EQ(id[2], "2.1");  // the whole attribute name, not the end of "DTDversion"
  EXPECT_EQ(id[13], "1516.2");
  EXPECT_EQ(id[4], "Road convoy exercise");  // over two lines, blanks collapsed
  EXPECT_EQ(id[6], "Range Office");
  EXPECT_EQ(id[11], "See the convoy notes");  // from "other"
  EXPECT_EQ(id[12], "kept tag");
  std::vector<std::string> names;
  for (auto& c : def.objectClasses) names.push_back(c->name + "<" + c->parent);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "HLAobjectRoot<", "HLAprivilegeToDeleteObject<HLAobjectRoot",
                       "Marker<HLAobjectRoot", "Vehicle<HLAobjectRoot", "Position<Vehicle",
                       "Fuel<Vehicle"}));
  // The delete privilege counts as one of the MOM names here although it belongs to the root class
  // and not to a manager class.
  EXPECT_EQ(def.objectClasses[1]->mom, 1);
  EXPECT_EQ(def.objectClasses[3]->semantics, "A thing that moves");
  EXPECT_EQ(def.objectClasses[4]->semantics, "Where it is");
  EXPECT_EQ(def.objectClasses[4]->dimensions, "Geo");
  EXPECT_EQ(def.objectClasses[4]->ownership, "Divest");
  ASSERT_EQ(def.interactionClasses.size(), 3u);
  EXPECT_EQ(def.interactionClasses[2]->parent, "Fire");
  ASSERT_EQ(def.spaces.size(), 1u);
  // In the XML forms a dimension stands in its own space, hence dimensions[0] of spaces[0]. The
  // bound is kept as text, not as a number.
  EXPECT_EQ(def.spaces[0]->dimensions[0].upperBound, "100");
  EXPECT_EQ(def.timeStampType, "HLAfloat64Time");
  EXPECT_EQ(def.lookaheadType, "HLAfloat64Interval");
  EXPECT_EQ(def.tagTypes[0], "HLAopaqueData");
  EXPECT_EQ(def.tagTypes[6], "HLAtoken");
  // Switch values are kept as the file writes them: "Enabled" in this form, "true" and "false" in
  // the 2010 fixture. Code that uses a switch has to expect both vocabularies.
  EXPECT_EQ(def.switches[0], "Enabled");
  ASSERT_EQ(def.basicData.size(), 1u);
  EXPECT_EQ(def.basicData[0]->size, 32);
  ASSERT_EQ(def.simpleData.size(), 1u);
  ASSERT_EQ(def.enumData.size(), 1u);
  ASSERT_EQ(def.enumData[0]->enumerators.size(), 2u);
  EXPECT_EQ(def.enumData[0]->enumerators[1].name, "Light_Green");
  EXPECT_EQ(def.enumData[0]->enumerators[1].value, 2);
  ASSERT_EQ(def.arrayData.size(), 1u);
  ASSERT_EQ(def.fixedRecords.size(), 1u);
  ASSERT_EQ(def.fixedRecords[0]->fields.size(), 2u);
  EXPECT_EQ(def.fixedRecords[0]->fields[0].dataType, "Meters");
  ASSERT_EQ(def.variantRecords.size(), 1u);
  EXPECT_EQ(def.variantRecords[0]->alternatives[0].enumerator, "Red");
  EXPECT_EQ(def.syncPoints.size(), 1u);
  EXPECT_EQ(def.transportations.size(), 1u);
  EXPECT_EQ(def.notes.size(), 1u);
  // Classes are nested elements in this form, so a closing tag that did not pop its class would
  // leave an entry here and give later classes the wrong parent.
  EXPECT_TRUE(def.parentStack.empty());
}

// The named entities are decoded, and so are the numeric ones in both notations: &#39; is decimal
// 39, an apostrophe, and &#x41; is hexadecimal 41, the letter A. The unknown &bogus; and the
// number 999, too large for one byte, stay in the text as written, so nothing is lost silently.
TEST_F(FomTest, Ieee2000AttributeValuesDecodeTheirEntities) {
  HlaDef def;
  ASSERT_EQ(loadText(def,
                     "<?xml version=\"1.0\"?>\n<objectModel DTDversion=\"1516.2\" name=\"M\">\n"
                     "<objects>\n<objectClass name=\"HLAobjectRoot\" sharing=\"Neither\" "
                     "semantics=\"a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&#39; &#x41; &bogus; &#999;\"/>\n"
                     "</objects>\n</objectModel>\n",
                     "entities.xml"),
            1);
  ASSERT_EQ(def.objectClasses.size(), 1u);
  EXPECT_EQ(def.objectClasses[0]->semantics, "a & b <c> \"d\" 'e' A &bogus; &#999;");
}

// An enumerator, a field or an alternative needs an open type to be added to. Without one the
// reader reports the element in the log and goes on, so the file still counts as read and loadFom
// returns 1.
TEST_F(FomTest, Ieee2000MembersOutsideTheirType) {
  HlaDef def;
  Captured log;
  ASSERT_EQ(loadText(def,
                     "<objectModel name=\"M\">\n<enumerator name=\"X\" values=\"1\"/>\n"
                     "<field name=\"F\" dataType=\"T\"/>\n<alternative name=\"A\"/>\n"
                     "</objectModel>\n",
                     "m.xml"),
            1);
  std::string text = log.stop();
  for (const char* m : {"Problem reading <enumerator!!", "Problem reading <field!!",
                        "Problem reading <alternative!!"})
    EXPECT_NE(text.find(m), std::string::npos) << m;
}

// In this form the values are child elements and not attributes, and classes nest in each other,
// so the reader has to know at each tag which block it is in. Unknown tags are reported together
// with that block and do not refuse the file.
TEST_F(FomTest, Ieee2010BlocksNestedClassesAndUnknownTags) {
  FedList hla;
  HlaDef& def = hla.def;
  Captured log;
  ASSERT_EQ(load(def, "model2010.xml"), 1);
  std::string text = log.stop();
  EXPECT_EQ(def.fomFormat, 3);
  EXPECT_EQ(hla.omt.ident[0], "Convoy_2010");
  EXPECT_EQ(hla.omt.ident[11], "Vehicles on a road");
  EXPECT_EQ(hla.omt.ident[9], "555-0100");
  std::vector<std::string> names;
  for (auto& c : def.objectClasses) names.push_back(c->name + "<" + c->parent);
  // Position comes before Truck because members and nested classes are kept in file order. Truck
  // gets Vehicle as its parent from the nesting alone, and Load belongs to Truck, not to Vehicle.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "HLAobjectRoot<", "HLAprivilegeToDeleteObject<HLAobjectRoot",
                       "Vehicle<HLAobjectRoot", "Position<Vehicle", "Truck<Vehicle",
                       "Load<Truck"}));
  // Several dimension elements of one attribute are joined with a blank, while an attribute
  // without one gets "NA".
  EXPECT_EQ(def.objectClasses[3]->dimensions, "Geo Height");
  EXPECT_EQ(def.objectClasses[5]->dimensions, "NA");
  // Semantics belong to the class whose block holds them, so the classes and attributes nested in
  // Vehicle must not replace its text.
  EXPECT_EQ(def.objectClasses[2]->semantics, "A thing that moves");
  ASSERT_EQ(def.interactionClasses.size(), 3u);
  EXPECT_EQ(def.interactionClasses[1]->name, "Fire");
  EXPECT_EQ(def.interactionClasses[1]->parent, "HLAinteractionRoot");
  EXPECT_EQ(def.interactionClasses[2]->parent, "Fire");
  EXPECT_EQ(def.interactionClasses[1]->transportation, "HLAbestEffort");
  EXPECT_EQ(def.spaces.size(), 1u);
  EXPECT_EQ(def.timeStampType, "HLAfloat64Time");
  EXPECT_EQ(def.lookaheadType, "HLAfloat64Interval");
  EXPECT_EQ(def.tagTypes[0], "HLAopaqueData");
  EXPECT_EQ(def.switches[0], "true");
  EXPECT_EQ(def.switches[7], "false");
  ASSERT_EQ(def.enumData.size(), 1u);
  EXPECT_EQ(def.enumData[0]->enumerators.size(), 2u);
  ASSERT_EQ(def.fixedRecords.size(), 1u);
  EXPECT_EQ(def.fixedRecords[0]->fields[0].dataType, "Meters");
  ASSERT_EQ(def.variantRecords.size(), 1u);
  EXPECT_EQ(def.variantRecords[0]->alternatives.size(), 1u);
  EXPECT_EQ(def.basicData.size(), 1u);
  EXPECT_EQ(def.simpleData.size(), 1u);
  EXPECT_EQ(def.arrayData.size(), 1u);
  EXPECT_EQ(def.syncPoints.size(), 1u);
  EXPECT_EQ(def.transportations.size(), 1u);
  EXPECT_EQ(def.notes.size(), 1u);
  EXPECT_TRUE(def.parentStack.empty());
  // The message names the enclosing block, not just the tag, which shows that the reader still
  // knew it was inside an attribute.
  EXPECT_NE(text.find("<attribute>, tag colour unknown!"), std::string::npos);
  EXPECT_NE(text.find("<modelIdentification>, tag poc unknown!"), std::string::npos);
}

// Gives the whole file as one string, or an empty one if it cannot be opened. Callers that depend
// on the text check it for being empty.
std::string readFixture(const char* name) {
  std::string s;
  if (FILE* f = fopen(fixture(name).c_str(), "r")) {
    char b[512];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
    fclose(f);
  }
  return s;
}

// The text with the lines from..to (1-based) trimmed and joined into one.
std::string joinLines(const std::string& text, int from, int to) {
  std::string out;
  int line = 1;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a newline ends at the end of the text; at then becomes size + 1, which
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    if (line >= from && line <= to) {
      size_t b = l.find_first_not_of(" \t");
      // A blank line has no first character to start from, and substr with npos would throw, so it
      // adds nothing.
      out += b == std::string::npos ? "" : l.substr(b);
      if (line == to) out += "\n";
    } else {
      out += l + "\n";
    }
    at = end + 1;
    line++;
  }
  return out;
}

// What a read gives: identification, classes with their parents and members' words, types.
std::string modelSummary(FedList& hla) {
  std::string s;
  for (int i = 0; i < 14; i++) s += hla.omt.ident[i] + "|";
  // Takes pointers to the two lists, since a list of the vectors themselves would have to copy
  // them, which their unique_ptr elements do not allow.
  for (auto* list : {&hla.def.objectClasses, &hla.def.interactionClasses})
    for (auto& c : *list)
      s += "\n" + std::to_string(c->kind) + " " + c->name + "<" + c->parent + " " + c->dataType +
           " " + c->transportation + " " + c->order + " " + c->dimensions + " " + c->semantics;
  s += "\n" + hla.def.timeStampType + " " + hla.def.lookaheadType + " " + hla.def.tagTypes[0];
  for (auto& d : hla.def.basicData) s += "\nbasic " + d->name + " " + d->endian;
  for (auto& d : hla.def.simpleData) s += "\nsimple " + d->name + " " + d->representation;
  for (auto& d : hla.def.enumData) s += "\nenum " + d->name + " " + std::to_string(d->enumerators.size());
  for (auto& d : hla.def.fixedRecords) s += "\nfixed " + d->name + " " + std::to_string(d->fields.size());
  s += "\n" + std::to_string(hla.def.arrayData.size()) + " " + std::to_string(hla.def.syncPoints.size()) +
       " " + std::to_string(hla.def.spaces.size()) + " " + std::to_string(hla.def.notes.size());
  return s;
}

// A well-formed file may put several elements on one line: the identification's children on
// the line of their block, nested classes with their members on one line, a small model all on
// one line. Each reads as the file that has one element per line; a block of a cut file opened
// on a joined line is refused at that line.
TEST_F(FomTest, Ieee2010ElementsOnOneLineReadAsOnTheirOwn) {
  // The unchanged fixture gives the expected summary, so no values are repeated here. The ranges
  // below are line numbers in that file and have to follow when lines are added to it or taken
  // out.
  const std::string lines = readFixture("model2010.xml");
  // An unreadable fixture gives an empty string; stopping here keeps that from showing up as a
  // failure of the joined cases.
  ASSERT_FALSE(lines.empty());
  FedList reference;
  ASSERT_EQ(load(reference.def, "model2010.xml"), 1);
  const std::string expected = modelSummary(reference);
  // Counting the newlines gives the number of the last line when the file ends with one, so the
  // last case reaches the closing tag without a fixed number.
  const int total = (int)std::count(lines.begin(), lines.end(), '\n');
  const struct {
    const char* what;
    int from, to;
  } cases[] = {
      {"identification children on one line", 4, 16},
      {"identification block on one line", 3, 17},
      {"first object class with its attribute on one line", 19, 28},
      {"the objects' classes and their members on one line", 18, 60},
      {"the types, tags, switches and the end on one line", 100, total},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FedList hla;
    Captured log;
    // The right side of << is evaluated when the check fails, before the failure is reported.
    // stop() thus adds the reader's log to the message and restores standard output in time to
    // show it.
    ASSERT_EQ(loadText(hla.def, joinLines(lines, c.from, c.to), "oneline2010.xml"), 1) << log.stop();
    log.stop();
    EXPECT_EQ(hla.def.fomFormat, 3);
    EXPECT_EQ(modelSummary(hla), expected);
  }
  // Empty elements and an element with attributes stay whole.
  FedList hla;
  // Written by hand, with the XML declaration, the root and the content on a single line, to put
  // an empty purpose element and a root with an attribute among the joined elements. The blank in
  // "One Line" becomes an underscore in the stored name.
  ASSERT_EQ(loadText(hla.def,
                     "<?xml version=\"1.0\"?><objectModel xmlns=\"x\"><modelIdentification>"
                     "<name>One Line</name><type>FOM</type><purpose></purpose>"
                     "</modelIdentification><objects><objectClass><name>HLAobjectRoot</name>"
                     "<objectClass><name>Car</name><attribute><name>Speed</name>"
                     "<dataType>HLAfloat64BE</dataType></attribute></objectClass></objectClass>"
                     "</objects></objectModel>\n",
                     "oneline2010.xml"),
            1);
  EXPECT_EQ(hla.omt.ident[0], "One_Line");
  EXPECT_EQ(hla.omt.ident[1], "FOM");
  std::vector<std::string> names;
  for (auto& c : hla.def.objectClasses) names.push_back(c->name + "<" + c->parent);
  EXPECT_EQ(names, (std::vector<std::string>{"HLAobjectRoot<", "Car<HLAobjectRoot", "Speed<Car"}));
  EXPECT_EQ(hla.def.objectClasses.back()->dataType, "HLAfloat64BE");
  // A block never closed, all on one line, is refused at that line.
  const std::string cut = readFixture("cut2010.xml");
  const int cutLines = (int)std::count(cut.begin(), cut.end(), '\n');
  Captured log;
  EXPECT_EQ(loadText(hla.def, joinLines(cut, 18, cutLines), "onelinecut.xml"), 0);
  EXPECT_NE(log.stop().find("onelinecut.xml:18: a block opened here is never closed"), std::string::npos);
  // The load before had put three records into this same model, so an empty list shows that a
  // refusal clears it.
  EXPECT_TRUE(hla.def.objectClasses.empty());
}

// Every value of every kind of record, in both XML forms: each value has its own text, so that
// one kept in the wrong place (or not at all) shows. The 1516-2010 records also hold an
// unknown child, which the log names with its record.
std::string allValues(const HlaDef& d) {
  std::string s;
  // Writes one row as the kind followed by "|" before each value, for example "note|N1|Nsem". An
  // empty value still writes its bar, so a value that slipped into the next field cannot go
  // unnoticed.
  auto add = [&s](const char* what, std::initializer_list<std::string> values) {
    s += what;
    for (const std::string& v : values) s += "|" + v;
    s += "\n";
  };
  for (auto& r : d.basicData)
    add("basic", {r->name, std::to_string(r->size), r->interpretation, r->endian, r->encoding});
  for (auto& r : d.simpleData)
    add("simple", {r->name, r->representation, r->units, r->unitsNotes, r->resolution,
                   r->accuracy, r->semantics});
  // Prints the name of the space and that of its dimension. For the XML forms the two are equal,
  // which the expected row "dimension|D1|D1" relies on.
  for (auto& r : d.spaces)
    for (auto& e : r->dimensions)
      add("dimension", {r->name, e.name, e.dataType, e.upperBound, e.upperBoundNotes,
                        e.normalization, e.value});
  for (auto& r : d.syncPoints) add("sync", {r->label, r->dataType, r->capability});
  for (auto& r : d.transportations) add("transportation", {r->name, r->description});
  for (auto& r : d.enumData) {
    add("enum", {r->name, r->representation, r->nameNotes, r->semantics});
    for (auto& e : r->enumerators) add(" enumerator", {e.name, std::to_string(e.value)});
  }
  for (auto& r : d.arrayData)
    add("array", {r->name, r->dataType, r->cardinality, r->encoding, r->semantics});
  for (auto& r : d.fixedRecords) {
    add("fixed", {r->name, r->nameNotes, r->semantics});
    for (auto& e : r->fields) add(" field", {e.name, e.dataType, e.nameNotes, e.semantics});
  }
  for (auto& r : d.variantRecords) {
    add("variant", {r->name, r->discriminant, r->dataType, r->encoding, r->nameNotes,
                    r->semantics});
    for (auto& e : r->alternatives)
      add(" alternative", {e.enumerator, e.name, e.dataType, e.semantics});
  }
  for (auto& r : d.notes) add("note", {r->name, r->semantics});
  for (auto* list : {&d.objectClasses, &d.interactionClasses})
    for (auto& c : *list)
      add("class", {std::to_string(c->kind), c->name, c->parent, c->dataType, c->transportation,
                    c->order, c->updateType, c->updateCondition, c->updateConditionNotes,
                    c->ownership, c->sharing, c->dimensions, c->nameNotes, c->semantics,
                    std::to_string(c->mom)});
  return s;
}

// Loads the same content written in both forms and compares each with one text. The values are
// made up from a short mark for the record and one for the field, so a wrong row tells which value
// went where.
TEST_F(FomTest, EveryValueOfEveryRecordLandsInItsField) {
  const char* const expected =
      "basic|B1|16|Bi|Bend|Benc\n"
      "simple|S1|Srep|Su|Sun|Sres|Sacc|Ssem\n"
      "dimension|D1|D1|Dt|9|Dubn|Dnorm|Dval\n"
      "sync|Y1|Yt|Ycap\n"
      "transportation|T1|Tdesc\n"
      "enum|E1|Erep|Enn|Esem\n"
      " enumerator|E1a|7\n"
      "array|A1|At|3|Aenc|Asem\n"
      "fixed|F1|Fnn|Fsem\n"
      " field|F1a|Ft|Fann|Fasem\n"
      "variant|V1|Vdisc|Vt|Venc|Vnn|Vsem\n"
      " alternative|Valt|V1a|Vat|Vasem\n"
      "note|N1|Nsem\n"
      "class|0|O1||String||||||Neither|Osh|NA|Onn|Osem|0\n"
      "class|1|O1a|O1|Oat|Otr|Oor|Out|Ouc|Oucn|Oown|Oash|Odim|Oann|Oasem|0\n"
      "class|2|I1||It|Itr|Ior|Iut|||Iown|Ish|Idim|Inn|Isem|0\n"
      "class|3|I1p|I1|Ipt||||||Neither|PublishSubscribe|NA|Ipnn|Ipsem|0\n";
  // Two names differ from the 2010 text below although the records are the same: the enumerator
  // gives its number in "values", not "value", and the synchronization element is
  // "synchronization", not "synchronizationPoint".
  const std::string in2000 =
      "<objectModel name=\"M\">\n"
      "<basicData name=\"B1\" size=\"16\" interpretation=\"Bi\" endian=\"Bend\" encoding=\"Benc\"/>\n"
      "<simpleData name=\"S1\" representation=\"Srep\" units=\"Su\" unitsNotes=\"Sun\" "
      "resolution=\"Sres\" accuracy=\"Sacc\" semantics=\"Ssem\"/>\n"
      "<dimension name=\"D1\" dataType=\"Dt\" upperBound=\"9\" upperBoundNotes=\"Dubn\" "
      "normalization=\"Dnorm\" value=\"Dval\"/>\n"
      "<synchronization label=\"Y1\" dataType=\"Yt\" capability=\"Ycap\"/>\n"
      "<transportation name=\"T1\" description=\"Tdesc\"/>\n"
      "<enumeratedData name=\"E1\" representation=\"Erep\" nameNotes=\"Enn\" semantics=\"Esem\">\n"
      "<enumerator name=\"E1a\" values=\"7\"/>\n"
      "</enumeratedData>\n"
      "<arrayData name=\"A1\" dataType=\"At\" cardinality=\"3\" encoding=\"Aenc\" semantics=\"Asem\"/>\n"
      "<fixedRecordData name=\"F1\" nameNotes=\"Fnn\" semantics=\"Fsem\">\n"
      "<field name=\"F1a\" dataType=\"Ft\" nameNotes=\"Fann\" semantics=\"Fasem\"/>\n"
      "</fixedRecordData>\n"
      "<variantRecordData name=\"V1\" discriminant=\"Vdisc\" dataType=\"Vt\" encoding=\"Venc\" "
      "nameNotes=\"Vnn\" semantics=\"Vsem\">\n"
      "<alternative enumerator=\"Valt\" name=\"V1a\" dataType=\"Vat\" semantics=\"Vasem\"/>\n"
      "</variantRecordData>\n"
      "<note name=\"N1\" semantics=\"Nsem\"/>\n"
      "<objects>\n"
      "<objectClass name=\"O1\" sharing=\"Osh\" nameNotes=\"Onn\" semantics=\"Osem\">\n"
      "<attribute name=\"O1a\" dataType=\"Oat\" transportation=\"Otr\" order=\"Oor\" "
      "updateType=\"Out\" updateCondition=\"Ouc\" updateConditionNotes=\"Oucn\" ownership=\"Oown\" "
      "sharing=\"Oash\" dimensions=\"Odim\" nameNotes=\"Oann\" semantics=\"Oasem\"/>\n"
      "</objectClass>\n"
      "</objects>\n"
      "<interactions>\n"
      "<interactionClass name=\"I1\" dataType=\"It\" transportation=\"Itr\" order=\"Ior\" "
      "updateType=\"Iut\" ownership=\"Iown\" sharing=\"Ish\" dimensions=\"Idim\" nameNotes=\"Inn\" "
      "semantics=\"Isem\">\n"
      "<parameter name=\"I1p\" dataType=\"Ipt\" nameNotes=\"Ipnn\" semantics=\"Ipsem\"/>\n"
      "</interactionClass>\n"
      "</interactions>\n"
      "</objectModel>\n";
  // Each record of the 2010 form on its lines, with a child none of them knows.
  auto block = [](const char* element, const std::string& children) {
    return std::string("<") + element + ">\n" + children + "<bogus>x</bogus>\n</" + element +
           ">\n";
  };
  // The object class and the interaction class are written out without block(), so they have no
  // unknown child and are missing from the list of elements checked in the log.
  const std::string in2010 =
      "<objectModel>\n<modelIdentification>\n<name>M</name>\n</modelIdentification>\n" +
      block("basicData", "<name>B1</name>\n<size>16</size>\n<interpretation>Bi</interpretation>\n"
                         "<endian>Bend</endian>\n<encoding>Benc</encoding>\n") +
      block("simpleData", "<name>S1</name>\n<representation>Srep</representation>\n"
                          "<units>Su</units>\n<unitsNotes>Sun</unitsNotes>\n"
                          "<resolution>Sres</resolution>\n<accuracy>Sacc</accuracy>\n"
                          "<semantics>Ssem</semantics>\n") +
      block("dimension", "<name>D1</name>\n<dataType>Dt</dataType>\n<upperBound>9</upperBound>\n"
                         "<upperBoundNotes>Dubn</upperBoundNotes>\n"
                         "<normalization>Dnorm</normalization>\n<value>Dval</value>\n") +
      block("synchronizationPoint",
            "<label>Y1</label>\n<dataType>Yt</dataType>\n<capability>Ycap</capability>\n") +
      "<transportations>\n" +
      block("transportation", "<name>T1</name>\n<description>Tdesc</description>\n") +
      "</transportations>\n" +
      block("enumeratedData", "<name>E1</name>\n<representation>Erep</representation>\n"
                              "<nameNotes>Enn</nameNotes>\n<semantics>Esem</semantics>\n" +
                                  block("enumerator", "<name>E1a</name>\n<value>7</value>\n")) +
      block("arrayData", "<name>A1</name>\n<dataType>At</dataType>\n"
                         "<cardinality>3</cardinality>\n<encoding>Aenc</encoding>\n"
                         "<semantics>Asem</semantics>\n") +
      block("fixedRecordData",
            "<name>F1</name>\n<nameNotes>Fnn</nameNotes>\n<semantics>Fsem</semantics>\n" +
                block("field", "<name>F1a</name>\n<dataType>Ft</dataType>\n"
                               "<nameNotes>Fann</nameNotes>\n<semantics>Fasem</semantics>\n")) +
      block("variantRecordData",
            "<name>V1</name>\n<discriminant>Vdisc</discriminant>\n<dataType>Vt</dataType>\n"
            "<encoding>Venc</encoding>\n<nameNotes>Vnn</nameNotes>\n<semantics>Vsem</semantics>\n" +
                block("alternative", "<enumerator>Valt</enumerator>\n<name>V1a</name>\n"
                                     "<dataType>Vat</dataType>\n<semantics>Vasem</semantics>\n")) +
      block("note", "<name>N1</name>\n<semantics>Nsem</semantics>\n") +
      "<objects>\n<objectClass>\n<name>O1</name>\n<sharing>Osh</sharing>\n"
      "<nameNotes>Onn</nameNotes>\n<semantics>Osem</semantics>\n" +
      block("attribute",
            "<name>O1a</name>\n<dataType>Oat</dataType>\n<transportation>Otr</transportation>\n"
            "<order>Oor</order>\n<updateType>Out</updateType>\n"
            "<updateCondition>Ouc</updateCondition>\n"
            "<updateConditionNotes>Oucn</updateConditionNotes>\n<ownership>Oown</ownership>\n"
            "<sharing>Oash</sharing>\n<dimensions>\n<dimension>Odim</dimension>\n"
            "</dimensions>\n<nameNotes>Oann</nameNotes>\n<semantics>Oasem</semantics>\n") +
      "</objectClass>\n</objects>\n"
      "<interactions>\n<interactionClass>\n<name>I1</name>\n<dataType>It</dataType>\n"
      "<transportation>Itr</transportation>\n<order>Ior</order>\n<updateType>Iut</updateType>\n"
      "<ownership>Iown</ownership>\n<sharing>Ish</sharing>\n<dimensions>\n"
      "<dimension>Idim</dimension>\n</dimensions>\n<nameNotes>Inn</nameNotes>\n"
      "<semantics>Isem</semantics>\n" +
      block("parameter", "<name>I1p</name>\n<dataType>Ipt</dataType>\n"
                         "<nameNotes>Ipnn</nameNotes>\n<semantics>Ipsem</semantics>\n") +
      "</interactionClass>\n</interactions>\n</objectModel>\n";
  for (const auto& form : {std::make_pair("2000", in2000), std::make_pair("2010", in2010)}) {
    SCOPED_TRACE(form.first);
    HlaDef def;
    Captured log;
    ASSERT_EQ(loadText(def, form.second, "values.xml"), 1) << log.stop();
    const std::string text = log.stop();
    EXPECT_EQ(allValues(def), expected);
    // The conversion to std::string makes this a comparison of text and not of two pointers. The
    // 2000 form has no unknown child, so its log is not looked at.
    if (form.first != std::string("2010")) continue;
    // These are the names the log uses, and two differ from the element in the file:
    // synchronizationPoint is logged as "synchronization", and a single transportation as
    // "transportations".
    for (const char* element :
         {"basicData", "simpleData", "dimension", "synchronization", "transportations",
          "enumeratedData", "enumerator", "arrayData", "fixedRecordData", "field",
          "variantRecordData", "alternative", "note", "attribute", "parameter"})
      EXPECT_NE(text.find(std::string("<") + element + ">, tag bogus unknown!\n"),
                std::string::npos)
          << element << "\n" << text;
  }
}

// Each slot of the identification from its own name in each XML form; the 2000 type is kept
// as an identifier, the 2010 one as written; the 2000 references come from "other" when
// "references" is absent.
TEST_F(FomTest, IdentificationSlotsFromTheirNamesInEachForm) {
  const struct {
    const char* what;
    const char* text;
    const char* slots[14];
  } cases[] = {
      {"2000",
       "<objectModel name=\"My Model\" type=\"F O M\" version=\"v1\" date=\"d1\" purpose=\"p1\" "
       "appDomain=\"a1\" sponsor=\"s1\" pocName=\"n1\" pocOrg=\"o1\" pocPhone=\"t1\" "
       "pocEmail=\"e1\" references=\"r1\" DTDversion=\"1516.2\">\n</objectModel>\n",
       {"My_Model", "F_O_M", "v1", "d1", "p1", "a1", "s1", "n1", "o1", "t1", "e1", "r1", "",
        "1516.2"}},
      {"2000 without references", "<objectModel name=\"M\" other=\"x1\">\n</objectModel>\n",
       {"M", "", "", "", "", "", "", "", "", "", "", "x1", "", ""}},
      {"2010",
       "<objectModel>\n<modelIdentification>\n<name>My Model</name>\n<type>F O M</type>\n"
       "<version>v1</version>\n<modificationDate>d1</modificationDate>\n"
       "<purpose>p1</purpose>\n<applicationDomain>a1</applicationDomain>\n"
       "<description>r1</description>\n<pocName>n1</pocName>\n<pocOrg>o1</pocOrg>\n"
       "<pocTelephone>t1</pocTelephone>\n<pocEmail>e1</pocEmail>\n"
       "</modelIdentification>\n</objectModel>\n",
       {"My_Model", "F O M", "v1", "d1", "p1", "a1", "", "n1", "o1", "t1", "e1", "r1", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HlaDef def;
    Captured log;
    ASSERT_EQ(loadText(def, c.text, "ident.xml"), 1) << log.stop();
    log.stop();
    // Tells that an identification was found at all, which the slots alone cannot show where they
    // are empty.
    EXPECT_TRUE(def.identRead);
    for (int i = 0; i < 14; i++) EXPECT_EQ(def.modelIdent[i], c.slots[i]) << "slot " << i;
  }
}

// A 1516-2010 record of each kind that never closes refuses the file at the line that opens
// the innermost block left open, and the model stays empty.
TEST_F(FomTest, Ieee2010RecordNeverClosedIsRefusedAtItsLine) {
  const struct {
    const char* opened;  // the lines from line 5 on, up to the end of the file
    int line;
  } cases[] = {
      {"<basicData>\n<name>B</name>\n", 5},
      {"<simpleData>\n<name>S</name>\n", 5},
      {"<dimension>\n<name>D</name>\n", 5},
      {"<timeStamp>\n<dataType>T</dataType>\n", 5},
      {"<lookahead>\n<dataType>T</dataType>\n", 5},
      {"<synchronizationPoint>\n<label>Y</label>\n", 5},
      {"<transportations>\n<transportation>\n<name>T</name>\n</transportation>\n", 5},
      {"<transportations>\n<transportation>\n<name>T</name>\n", 6},
      {"<switches>\n<autoProvide>true</autoProvide>\n", 5},
      {"<enumeratedData>\n<name>E</name>\n", 5},
      {"<enumeratedData>\n<name>E</name>\n<enumerator>\n<name>A</name>\n", 7},
      {"<arrayData>\n<name>A</name>\n", 5},
      {"<fixedRecordData>\n<name>F</name>\n<field>\n<name>A</name>\n", 7},
      {"<variantRecordData>\n<name>V</name>\n<alternative>\n<name>A</name>\n", 7},
      {"<note>\n<name>N</name>\n", 5},
      {"<objects>\n<objectClass>\n<name>O</name>\n<attribute>\n<name>A</name>\n", 8},
      {"<interactions>\n<interactionClass>\n<name>I</name>\n<parameter>\n<name>P</name>\n", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    HlaDef def;
    Captured log;
    EXPECT_EQ(loadText(def,
                       std::string("<objectModel>\n<modelIdentification>\n<name>M</name>\n"
                                   "</modelIdentification>\n") +
                           c.opened,
                       "open2010.xml"),
              0);
    EXPECT_NE(log.stop().find("open2010.xml:" + std::to_string(c.line) +
                              ": a block opened here is never closed"),
              std::string::npos);
    // 0 stands for no model; the accepted forms give 1 for FED, 2 for the 2000 XML and 3 for the
    // 2010 XML.
    EXPECT_EQ(def.fomFormat, 0);
    EXPECT_TRUE(def.objectClasses.empty());
    EXPECT_TRUE(def.basicData.empty());
  }
}

// A refused file: the diagnostic names the file and the line; the model is left empty and the
// document's identification as it was.
TEST_F(FomTest, RefusedFilesLeaveNothingHalfLoaded) {
  const struct {
    const char* file;
    const char* where;
  } cases[] = {
      {"unbalanced.fed", "unbalanced.fed:4:"},    {"extra_close.fed", "extra_close.fed:5:"},
      {"long_line.fed", "long_line.fed:4:"},      {"cut2000.xml", "cut2000.xml:8:"},
      {"open_quote2000.xml", "open_quote2000.xml:3:"}, {"cut2010.xml", "cut2010.xml:34:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FedList hla;
    // A good model goes in first, so the empty lists below must come from the refusal and not from
    // a model that was empty all along.
    ASSERT_EQ(load(hla.def, "model2010.xml"), 1);
    // The identification lives in the document and follows a different rule from the lists: it
    // keeps the value of the last file that was read, not that of the refused one.
    const std::string name = hla.omt.ident[0];
    Captured log;
    EXPECT_EQ(load(hla.def, c.file), 0);
    std::string text = log.stop();
    EXPECT_NE(text.find(c.where), std::string::npos) << text;
    EXPECT_EQ(hla.def.fomFormat, 0);
    EXPECT_TRUE(hla.def.objectClasses.empty());
    EXPECT_TRUE(hla.def.interactionClasses.empty());
    EXPECT_TRUE(hla.def.spaces.empty());
    EXPECT_TRUE(hla.def.enumData.empty());
    EXPECT_EQ(hla.omt.ident[0], name);
  }
  HlaDef def;
  // A file that does not exist gives the same result as a refused one, 0.
  def.setFomFile((parent + "/absent.fed").c_str());
  EXPECT_EQ(def.loadFom(), 0);
}

// Checks the fixtures themselves with an outside parser, so that a mistake in a fixture is not
// taken for one in the readers. A missing xmllint also gives a status other than 0, hence the hint
// in the message.
TEST_F(FomTest, XmlFixturesAreWellFormed) {
  for (const char* f : {"model2000.xml", "model2010.xml"}) {
    std::string cmd = "xmllint --noout '" + fixture(f) + "' 2>&1";
    EXPECT_EQ(system(cmd.c_str()), 0) << f << " (xmllint from libxml2-utils is needed)";
  }
}

// --- the OMT document from the model -----------------------------------------------------------

int countKind(OmtDef& doc, int kind) {
  int n = 0;
  for (int i = 0; i < doc.count(); i++) n += doc.item(i)->kind == kind;
  return n;
}

// Imports the same model twice. The first import has to create the items; the second has to find
// them by kind and name and update them, or the counts per kind and the member lists would grow.
TEST_F(FomTest, DocumentFromTheModelUpdatesAndDoesNotDuplicate) {
  FedList hla;
  ASSERT_EQ(load(hla.def, "model2000.xml"), 1);
  hla.omt.importFom(&hla.def);
  // The counts of the first import for kinds 0 to 8 serve as the expected values of the second, so
  // the test does not depend on how many items the fixture gives.
  std::vector<int> counts;
  for (int k = 0; k <= 8; k++) counts.push_back(countKind(hla.omt, k));
  auto* vehicle = static_cast<OmtClass*>(hla.omt.find(OMT_Class, "Vehicle"));
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(vehicle->attributes.size(), 2u);
  EXPECT_EQ(vehicle->publish, 1);
  EXPECT_EQ(vehicle->subscribe, 1);
  ASSERT_NE(vehicle->superclass, nullptr);
  EXPECT_EQ(vehicle->superclass->omtName, "HLAobjectRoot");
  // Looked up by kind as well as by name: Position is also the name of an attribute of Vehicle in
  // this fixture.
  auto* position = static_cast<OmtComplex*>(hla.omt.find(OMT_Complex, "Position"));
  ASSERT_NE(position, nullptr);
  ASSERT_EQ(position->fields.size(), 2u);
  EXPECT_EQ(position->fields[1].name, "meters");  // named like its type
  auto* colour = static_cast<OmtEnum*>(hla.omt.find(OMT_Enumeration, "Colour"));
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->enumerators.size(), 2u);
  EXPECT_EQ(colour->size, 32);
  auto* fire = static_cast<OmtInteraction*>(hla.omt.find(OMT_Interaction, "Fire"));
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(fire->superclass, nullptr);
  EXPECT_EQ(fire->dimensions, "Geo");

  // The model is loaded again before the second import, which is what happens when a user reads
  // the same file twice.
  ASSERT_EQ(load(hla.def, "model2000.xml"), 1);
  hla.omt.importFom(&hla.def);
  for (int k = 0; k <= 8; k++) EXPECT_EQ(countKind(hla.omt, k), counts[k]) << "kind " << k;
  // The same pointer means the item was updated in place. Other items may point to it as their
  // superclass, and the checks below still use colour and position from the first import, so
  // replacing the objects would leave such pointers hanging.
  EXPECT_EQ(vehicle, hla.omt.find(OMT_Class, "Vehicle"));
  EXPECT_EQ(vehicle->attributes.size(), 2u);
  EXPECT_EQ(colour->enumerators.size(), 2u);
  EXPECT_EQ(position->fields.size(), 2u);
}

// The import links a class to a parent it has already met. With the child first in the list the
// parent is not there yet, so the import logs an error, still creates the child and leaves its
// superclass null. The order of the records in the model therefore matters.
TEST_F(FomTest, ParentAfterItsChildIsNotLinked) {
  HlaDef def;
  for (const char* n : {"Child", "Later"}) {
    auto c = std::make_unique<HlaClass>();
    c->kind = 0;
    c->name = n;
    // "Later" gets an empty parent and so counts as a top class; the child names it although it
    // comes second.
    c->parent = std::string(n) == "Child" ? "Later" : "";
    def.objectClasses.push_back(std::move(c));
  }
  OmtDef doc;
  Captured log;
  doc.importFom(&def);
  std::string text = log.stop();
  EXPECT_NE(text.find("Error: cannot link Class <Child> with parent <Later>"), std::string::npos);
  auto* child = static_cast<OmtClass*>(doc.find(OMT_Class, "Child"));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->superclass, nullptr);
}

// Maps the words of the two attributes to four flags. Ownership gives divest and acquire, sharing
// gives publish and subscribe. Short forms ("t", "u", "ur"), older words ("update", "reflect") and
// other letter cases are accepted. An empty ownership or "no-transfer" sets nothing and gives no
// warning, while an unknown word sets nothing and is reported with its class and attribute.
TEST_F(FomTest, OwnershipAndSharingWords) {
  const struct {
    const char* ownership;
    const char* sharing;
    // Expected flags in this order, so "TransferAccept" with "PublishSubscribe" is 1, 1, 1, 1 and
    // "ACQUIRE" with "reflect" is 0, 1, 0, 1.
    int divest, acquire, publish, subscribe;
    const char* warning;
  } cases[] = {
      {"Divest", "Publish", 1, 0, 1, 0, nullptr},
      {"t", "u", 1, 0, 1, 0, nullptr},
      {"ACQUIRE", "reflect", 0, 1, 0, 1, nullptr},
      {"TransferAccept", "PublishSubscribe", 1, 1, 1, 1, nullptr},
      {"divestAcquire", "ur", 1, 1, 1, 1, nullptr},
      {"", "subscribe", 0, 0, 0, 1, nullptr},
      {"no-transfer", "update", 0, 0, 1, 0, nullptr},
      {"Bargain", "Publish", 0, 0, 1, 0,
       "Warning: Class<C>Attribute<a> ownership<Bargain> unknown!"},
      {"Neither", "Neither", 0, 0, 0, 0,
       "Warning: Class<C>Attribute<a> sharing<Neither> unknown!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ownership) + "/" + c.sharing);
    HlaDef def;
    // The model is built by hand, which leaves the words under test free of any reader's
    // treatment. Kind 0 is the class and kind 1 its attribute, tied to it by the parent name "C";
    // the class goes into the list first.
    auto cls = std::make_unique<HlaClass>();
    cls->kind = 0;
    cls->name = "C";
    auto a = std::make_unique<HlaClass>();
    a->kind = 1;
    a->name = "a";
    a->parent = "C";
    a->ownership = c.ownership;
    a->sharing = c.sharing;
    // The records are filled before this point because the moved pointers are null afterwards.
    def.objectClasses.push_back(std::move(cls));
    def.objectClasses.push_back(std::move(a));
    OmtDef doc;
    Captured log;
    doc.importFom(&def);
    std::string text = log.stop();
    auto* item = static_cast<OmtClass*>(doc.find(OMT_Class, "C"));
    ASSERT_NE(item, nullptr);
    // Without this check the reference to attributes[0] below could point into an empty list.
    ASSERT_EQ(item->attributes.size(), 1u);
    const OmtAttribute& at = item->attributes[0];
    EXPECT_EQ(at.divest, c.divest);
    EXPECT_EQ(at.acquire, c.acquire);
    EXPECT_EQ(at.publish, c.publish);
    EXPECT_EQ(at.subscribe, c.subscribe);
    // A row without a warning looks for the common beginning of the messages, so a complaint about
    // either word fails it.
    if (c.warning)
      EXPECT_NE(text.find(c.warning), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("Warning: Class<"), std::string::npos) << text;
  }
}

// A database load reads the FOM file again and the HLA manager's relink brings the OMT
// document up to date from it; a refused FOM file leaves the model empty and the load goes on.
TEST_F(FomTest, SettingsReadLoadsTheFomFile) {
  for (const char* file : {"model2010.xml", "cut2010.xml"}) {
    SCOPED_TRACE(file);
    const std::string text = "1\t1\t0\t0.5\n***\n" + fixture(file) +
                             "\nrti@host\nFed\n9000\t1\t1\t1\n0.2\t0.3\ncrc\nsrc1.cpp\n***\n"
                             "***\n***\n***\nhdr.h\namb.cpp\n0\t4.000000\t0\t30\n";
    FedList hla;
    FILE* f = tmpfile();
    fputs(text.c_str(), f);
    // The stream stands at its end after the writing, so it has to go back to the start for the
    // record to be read.
    rewind(f);
    RecordIn in(f, "HLA manager");
    Captured log;
    // Expected to be 1 for the cut file as well: a refused FOM file must not make the whole
    // database load fail.
    EXPECT_EQ(hla.def.read(in, 610), 1);
    fclose(f);
    // Brings the document up to date after the record is read, and needs the model but no longer
    // the stream, which is closed by now.
    hla.relink();
    log.stop();
    const bool good = std::string(file) == "model2010.xml";
    EXPECT_EQ(hla.def.fomFormat, good ? 3 : 0);
    // Truck is a class of the good fixture, so finding it shows that the model reached the
    // document; with the empty model of the refused file it must not be there.
    EXPECT_EQ(hla.omt.find(OMT_Class, "Truck") != nullptr, good);
  }
}

}  // namespace
