// The OMT document written as an HLA 1.3 FED file and as an IEEE 1516 XML file: the texts of
// small hand-made models, the fixtures read, written and read again through the FOM readers,
// xmllint on what is written, escaped texts and refused models that leave a file alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/hla_def.h"
#include "networks/hla/omt_def.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// CRV_TEST_DATA is read on every call. With it set to /data, fixture("model.fed") gives
// /data/fom/model.fed; unset, it gives /fom/model.fed, and the loadFom assertions that use it then
// fail unless such a file exists.
std::string fixture(const char* name) {
  const char* root = getenv("CRV_TEST_DATA");
  return std::string(root ? root : "") + "/fom/" + name;
}

// Reads in binary, so the expected texts are compared byte for byte, trailing spaces included. A
// file that cannot be opened gives an empty string, the same as an empty file, which is why the
// tests check the writer's answer before they compare texts.
std::string slurp(const std::string& path) {
  std::string s;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
    fclose(f);
  }
  return s;
}

// The parent is given by its ident, not by pointer, so linkClasses has to run after the last
// addClass before the hierarchy can be used. A superId of -1 is used for a class at the top.
OmtClass* addClass(OmtDef& doc, const char* name, int ident, int superId) {
  auto* c = new OmtClass(0, 0, name);
  c->ident = ident;
  c->superId = superId;
  doc.add(c);
  return c;
}

// The other fields keep their defaults: no data type is set here, and the XML test expects
// "HLAstring" for the position attribute made this way.
OmtAttribute attribute(const char* name, const char* transport, const char* order,
                       const char* space) {
  OmtAttribute a;
  a.name = name;
  a.transportation = transport;
  a.order = order;
  a.dimensions = space;
  return a;
}

// Transportation and order stay unset here, so a caller that sets neither gets the writers'
// defaults, as Halt does: "best_effort receive" in FED, "HLAbestEffort" and "Receive" in XML.
OmtInteraction* addInteraction(OmtDef& doc, const char* name, int ident, int superId) {
  auto* in = new OmtInteraction(0, 0, name);
  in->ident = ident;
  in->superId = superId;
  doc.add(in);
  return in;
}

// Object classes: a root with three attributes (routing space "NA", empty and named), a child
// without attributes or subclasses, a child with a grandchild, and a class whose parent is
// missing; interactions: a root with a parameterless child and a child with two parameters.
// Indices are given out of document order so that the writers sort them.
struct SmallModel {
  // Declared before doc because doc.settings points at it: members are destroyed in reverse order,
  // so the document goes first and its pointer stays valid for its whole life.
  HlaDef def;
  OmtDef doc;
  SmallModel() {
    doc.settings = &def;
    def.federationName = "Convoy";
    // Ident 1 is the value that Car and Truck give as their superId.
    OmtClass* root = addClass(doc, "Vehicle", 1, -1);
    // Neither "NA" nor an empty space reaches the FED line, so this attribute becomes "(attribute
    // fuel reliable timestamp)"; only position ends with a space name, Geo.
    root->attributes.push_back(attribute("fuel", "reliable", "timestamp", "NA"));
    root->attributes.push_back(attribute("speed", "best_effort", "receive", ""));
    root->attributes.push_back(attribute("position", "reliable", "receive", "Geo"));
    // No class has ident 99, so linking finds no parent and the writers put this class at the top
    // level, after Vehicle.
    addClass(doc, "Orphan", 4, 99);
    addClass(doc, "Car", 2, 1);
    // Its parent, Truck with ident 3, is added one line later, so a link made while adding would
    // miss it.
    addClass(doc, "Sedan", 5, 3);
    addClass(doc, "Truck", 3, 1);
    addInteraction(doc, "Order", 1, -1)->transportation = "reliable";
    // Ident 3 is added before Halt with ident 2, yet Halt is expected first in the FED text.
    // Transportation is left unset, so Fire is written as "best_effort timestamp Geo".
    OmtInteraction* fire = addInteraction(doc, "Fire", 3, 1);
    fire->order = "timestamp";
    fire->dimensions = "Geo";
    // The first string is the name and the second the type. The FED text has room for the name
    // alone: "(parameter target)".
    fire->parameters.push_back(HlaRecordField{"target", "String", "", ""});
    fire->parameters.push_back(HlaRecordField{"range", "Float", "", ""});
    addInteraction(doc, "Halt", 2, 1)->dimensions = "NA";
    // Both links come after the last add, since they resolve superId values against the idents of
    // items already in the document.
    doc.linkClasses();
    doc.linkInteractions();
  }
};

class OmtExportTest : public NetworksTest {
 protected:
  // The names reset here are not tied to one document, so they are put back before each test and a
  // run does not depend on the tests before it.
  void SetUp() override {
    NetworksTest::SetUp();
    resetMomNames();
  }
  std::string path(const char* name) { return parent + "/" + name; }
};

// Children follow their parent at once, whatever their ident: Sedan has ident 5 and Orphan 4, yet
// Sedan comes first because it sits inside Truck. Among siblings the ident decides, so Car (2)
// precedes Truck (3).
TEST_F(OmtExportTest, FedTextOfASmallModel) {
  SmallModel m;
  // An assertion rather than an expectation, as a failed write would leave nothing worth comparing
  // with the long text below.
  ASSERT_EQ(m.doc.writeFed(path("small.fed").c_str()), 1);
  EXPECT_EQ(slurp(path("small.fed")),
            "(FED \n"
            "(Federation Convoy)\n"
            "(FEDversion v1.3) \n"
            "(spaces \n"
            ") \n"
            "(objects \n"
            "   (class Vehicle\n"
            "     (attribute fuel reliable timestamp)\n"
            "     (attribute speed best_effort receive)\n"
            "     (attribute position reliable receive Geo)\n"
            "         (class Car)\n"
            "         (class Truck\n"
            "               (class Sedan)\n"
            "         )\n"
            "   )\n"
            "   (class Orphan)\n"
            ")\n"
            "(interactions \n"
            "   (class Order reliable receive\n"
            "         (class Halt best_effort receive)\n"
            "         (class Fire best_effort timestamp Geo\n"
            "           (parameter target)\n"
            "           (parameter range)\n"
            "         )\n"
            "   )\n"
            ")\n"
            ")\n");
}

// The first half checks a good export with a routing space, which then serves as the file that
// four refused exports must leave alone.
TEST_F(OmtExportTest, FedSpacesAndRefusedWords) {
  SmallModel m;
  auto space = std::make_unique<HlaSpace>();
  space->name = "Geo";
  // A dimension has six strings, of which the FED text uses only the name.
  space->dimensions.push_back(HlaDimension{"X", "", "", "", "", ""});
  space->dimensions.push_back(HlaDimension{"Y", "", "", "", "", ""});
  // After the move the local pointer is null, so the space is reached through m.def.spaces[0] from
  // here on.
  m.def.spaces.push_back(std::move(space));
  ASSERT_EQ(m.doc.writeFed(path("spaces.fed").c_str()), 1);
  EXPECT_NE(slurp(path("spaces.fed"))
                .find("(spaces \n  (space Geo\n    (dimension X)\n    (dimension Y)\n  ) \n) \n"),
            std::string::npos);

  // A word that would split or close the FED text refuses the export and names itself; the
  // file written before stays as it was.
  const std::string before = slurp(path("spaces.fed"));
  // Each row points straight at a string inside the model, so the attribute and dimension vectors
  // must not grow while the table is in use. It also has to be built after the space has been
  // moved into def.
  const struct {
    const char* what;
    std::string* word;
    const char* value;
    const char* named;
  } cases[] = {
      {"class", &static_cast<OmtClass*>(m.doc.find(OMT_Class, "Car"))->omtName, "Car Park",
       "class <Car Park>"},
      {"attribute", &static_cast<OmtClass*>(m.doc.find(OMT_Class, "Vehicle"))->attributes[0].name,
       "fuel(l)", "attribute <fuel(l)> of class <Vehicle>"},
      {"federation", &m.def.federationName, "My Convoy", "federation name <My Convoy>"},
      {"dimension", &m.def.spaces[0]->dimensions[1].name, "Y)", "dimension <Y)> of <Geo>"},
  };
  // The good word is put back at the end of each pass, so a refusal comes from that row's word
  // alone and not from one left over from an earlier row.
  for (const auto& c : cases) {
    const std::string saved = *c.word;
    *c.word = c.value;
    // The export goes to the path that already holds the good file, which is what makes the
    // comparison with the earlier text below meaningful.
    std::string log = captured([&] { EXPECT_EQ(m.doc.writeFed(path("spaces.fed").c_str()), 0) << c.what; });
    EXPECT_NE(log.find(c.named), std::string::npos) << c.what << ": " << log;
    EXPECT_EQ(slurp(path("spaces.fed")), before) << c.what;
    *c.word = saved;
  }
  // The loop has restored the words by now, so these two exports fail because of their paths: an
  // empty one, and one in a folder that does not exist.
  EXPECT_EQ(m.doc.writeFed(""), 0);
  EXPECT_EQ(m.doc.writeFed(path("no/such/folder/x.fed").c_str()), 0);
}

// The document made from a FOM file, its export and the document made from the export.
struct RoundTrip {
  // Each FedList has its own definition and document, so the second reading cannot pick up
  // anything from the first.
  FedList first, second;
};

// Takes OMT_Class or OMT_Interaction only, because the other branch casts to OmtInteraction
// unchecked. Items are matched by name, not by position. A failed ASSERT leaves just this
// function, so the calling test goes on to its next check.
void expectSameClasses(OmtDef& a, OmtDef& b, int kind) {
  std::vector<OmtRep*> la = a.listByIndex(kind), lb = b.listByIndex(kind);
  // The loop goes through a's items only, so this count is what catches extra items in b.
  ASSERT_EQ(la.size(), lb.size()) << "kind " << kind;
  for (OmtRep* x : la) {
    OmtRep* y = b.find(kind, x->omtName.c_str());
    ASSERT_NE(y, nullptr) << x->omtName;
    // The parents belong to different documents, so their names are compared instead of their
    // pointers; an item without a parent counts as having an empty name.
    EXPECT_EQ(x->hasSuper() ? x->getSuper()->omtName : "", y->hasSuper() ? y->getSuper()->omtName : "")
        << x->omtName;
    if (kind == OMT_Class) {
      auto *cx = static_cast<OmtClass*>(x), *cy = static_cast<OmtClass*>(y);
      // Must be fatal: the loop indexes both vectors with one counter and would run past the end
      // of the shorter one.
      ASSERT_EQ(cx->attributes.size(), cy->attributes.size()) << x->omtName;
      for (size_t i = 0; i < cx->attributes.size(); i++) {
        EXPECT_EQ(cx->attributes[i].name, cy->attributes[i].name);
        // Making one side a std::string compares the words and not the addresses of two C strings.
        // Going through the accessor compares the word it answers with, so two differently stored
        // values that yield the same word count as equal.
        EXPECT_EQ(OmtClass::attrTransportation(cx->attributes[i]),
                  std::string(OmtClass::attrTransportation(cy->attributes[i])));
        EXPECT_EQ(OmtClass::attrOrder(cx->attributes[i]),
                  std::string(OmtClass::attrOrder(cy->attributes[i])));
        EXPECT_EQ(OmtClass::attrDimensions(cx->attributes[i]),
                  std::string(OmtClass::attrDimensions(cy->attributes[i])));
      }
    } else {
      auto *ix = static_cast<OmtInteraction*>(x), *iy = static_cast<OmtInteraction*>(y);
      EXPECT_EQ(ix->transportationText(), std::string(iy->transportationText()));
      EXPECT_EQ(ix->orderText(), std::string(iy->orderText()));
      // Parameters are compared by order and name only, since this function also serves the FED
      // round trip and that format writes nothing else about them.
      ASSERT_EQ(ix->parameters.size(), iy->parameters.size()) << x->omtName;
      for (size_t i = 0; i < ix->parameters.size(); i++)
        EXPECT_EQ(ix->parameters[i].name, iy->parameters[i].name);
    }
  }
}

// Follows one path twice: setFomFile, loadFom, then importFom from the definition into the
// document. importFom needs a loaded definition, hence the assertion between them.
TEST_F(OmtExportTest, FedFixtureReadWrittenAndReadAgain) {
  RoundTrip t;
  t.first.def.setFomFile(fixture("model.fed").c_str());
  ASSERT_EQ(t.first.def.loadFom(), 1);
  t.first.omt.importFom(&t.first.def);
  ASSERT_EQ(t.first.omt.writeFed(path("again.fed").c_str()), 1);
  t.second.def.setFomFile(path("again.fed").c_str());
  // A failure prints the exported text, as the fault may lie in what was written and not in the
  // reader.
  ASSERT_EQ(t.second.def.loadFom(), 1) << slurp(path("again.fed"));
  t.second.omt.importFom(&t.second.def);
  EXPECT_EQ(t.second.def.federationName, t.first.def.federationName);
  expectSameClasses(t.first.omt, t.second.omt, OMT_Class);
  expectSameClasses(t.first.omt, t.second.omt, OMT_Interaction);
  // Spaces live in the definition and not among the document's items, so expectSameClasses does
  // not reach them and they are compared here by position and name.
  ASSERT_EQ(t.second.def.spaces.size(), t.first.def.spaces.size());
  for (size_t i = 0; i < t.first.def.spaces.size(); i++) {
    EXPECT_EQ(t.second.def.spaces[i]->name, t.first.def.spaces[i]->name);
    ASSERT_EQ(t.second.def.spaces[i]->dimensions.size(), t.first.def.spaces[i]->dimensions.size());
    for (size_t k = 0; k < t.first.def.spaces[i]->dimensions.size(); k++)
      EXPECT_EQ(t.second.def.spaces[i]->dimensions[k].name, t.first.def.spaces[i]->dimensions[k].name);
  }
  // Written again from the second document, the text does not change.
  ASSERT_EQ(t.second.omt.writeFed(path("third.fed").c_str()), 1);
  // The comparison is with the first export and not with the fixture, whose layout need not be the
  // writer's. Equal texts show that one write and read loses nothing the writer puts out.
  EXPECT_EQ(slurp(path("third.fed")), slurp(path("again.fed")));
}

// The text depends on the path: the name attribute is the file's own name, "empty.xml". The date
// stays empty, so the result is the same on any day.
TEST_F(OmtExportTest, XmlTextOfAnEmptyModelHasEveryDefault) {
  HlaDef def;
  OmtDef doc;
  // Settings points at an empty definition, so the two dimensions, two synchronization labels and
  // two transportations below come from the writer and not from the model.
  doc.settings = &def;
  ASSERT_EQ(doc.writeXml(path("empty.xml").c_str()), 1);
  // No object or interaction section appears when the model has no classes. The space after the
  // HLAbestEffort element's closing bracket is part of the expected text.
  EXPECT_EQ(slurp(path("empty.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE objectModel SYSTEM \"HLA.dtd\">\n"
            "<objectModel\n\t DTDversion=\"1516.2\"\n\t name=\"empty.xml\"\n\t type=\"FOM\"\n\t "
            "version=\"1.0\"\n\t date=\"\"\n\t purpose=\"\"\n\t appDomain=\"\"\n\t sponsor=\"\"\n\t "
            "pocName=\"\"\n\t pocOrg=\"\"\n\t pocPhone=\"\"\n\t pocEmail=\"\"\n\t "
            "references=\"\"\n\t other=\"Generated by Corvane 7.0\">\n"
            "<dimensions>\n"
            "<dimension name=\"Federate\" dataType=\"HLAfederateHandle\" upperBound=\"200000000\" "
            "normalization=\"Normalize Federate Handle service\" value=\"Excluded\"/>\n"
            "<dimension name=\"ServiceGroup\" dataType=\"HLAserviceGroupName\" upperBound=\"7\" "
            "normalization=\"Normalize Service Group service\" value=\"Excluded\"/>\n"
            "</dimensions>\n"
            "<time>\n<timeStamp\n dataType=\"NA\"/>\n<lookahead\n dataType=\"NA\"/>\n</time>\n"
            "<synchronizations>\n"
            "<synchronization label=\"First\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n"
            "<synchronization label=\"Second\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n"
            "</synchronizations>\n"
            "<transportations>\n"
            "<transportation name=\"HLAreliable\" description=\"Provide reliable delivery of data "
            "in the sense that TCP/IP delivers its data reliably\"/>\n"
            "<transportation name=\"HLAbestEffort\" description=\"Make an effort to deliver data "
            "in the sense that UDP provides best-effort delivery\"/> \n"
            "</transportations>\n"
            "<switches\n autoProvide=\"Disabled\"\n conveyRegionDesignatorSets=\"Disabled\"\n "
            "attributeScopeAdvisory=\"Disabled\"\n attributeRelevanceAdvisory=\"Disabled\"\n "
            "objectClassRelevanceAdvisory=\"Enabled\"\n interactionRelevanceAdvisory=\"Enabled\"\n "
            "serviceReporting=\"Disabled\"/>\n"
            "<dataTypes>\n</dataTypes>\n"
            "</objectModel>\n");
}

TEST_F(OmtExportTest, XmlClassesNamesAndEscapes) {
  SmallModel m;
  // A MOM class is written with its HLA name, HLAobjectRoot keeps its own; a class without
  // attributes or subclasses closes itself.
  OmtClass* federate = addClass(m.doc, "Federate", 6, -1);
  // The flag is text, "true", not a number. With it Federate is written as HLAfederate: the prefix
  // is added and the first letter lowered.
  federate->mom = "true";
  // A name that already carries the prefix must not get a second one.
  addClass(m.doc, "HLAobjectRoot", 7, -1)->mom = "true";
  // Holds the five characters XML reserves, so one class checks every escape. Classes with no
  // semantics leave the attribute out, as the HLAfederate text below shows.
  static_cast<OmtClass*>(m.doc.find(OMT_Class, "Car"))->semantics = "a \"small\" <car> & 'van'";
  auto* colour = new OmtEnum(0, 0, "Colour");
  // Emptied so that the writer has to fall back on HLAinteger.
  colour->representation.clear();
  colour->addEnumerator("Red", 1);
  m.doc.add(colour);
  // The model was linked in its constructor, before the two MOM classes were added, so it has to
  // be linked again.
  m.doc.linkClasses();
  ASSERT_EQ(m.doc.writeXml(path("small.xml").c_str()), 1);
  const std::string text = slurp(path("small.xml"));
  // Each piece is a whole element, so an added or missing XML attribute breaks the match. The
  // model's "reliable" and "receive" come out as "HLAreliable" and "Receive", and Halt's "NA" is
  // written as its dimensions although the FED text drops it.
  for (const char* expected : {
           "<objectClass\n name=\"Car\"\n sharing=\"Neither\"\n semantics=\"a &quot;small&quot; "
           "&lt;car&gt; &amp; &apos;van&apos;\"/>\n",
           "<objectClass\n name=\"HLAfederate\"\n sharing=\"Neither\"/>\n",
           "<objectClass\n name=\"HLAobjectRoot\"\n sharing=\"Neither\"/>\n",
           "  <attribute\n name=\"position\"\n dataType=\"HLAstring\"\n updateType=\"NA\"\n "
           "updateCondition=\"NA\"\n ownership=\"NoTransfer\"\n sharing=\"PublishSubscribe\"\n "
           "dimensions=\"Geo\"\n transportation=\"HLAreliable\"\n order=\"Receive\"/>\n",
           "<interactionClass\n name=\"Halt\"\n sharing=\"PublishSubscribe\"\n dimensions=\"NA\"\n "
           "transportation=\"HLAbestEffort\"\n order=\"Receive\"/>\n",
           "<enumeratedData \n name=\"Colour\"\n representation=\"HLAinteger\">\n<enumerator\n "
           "name=\"Red\"\n values=\"1\"/>\n</enumeratedData>\n",
       })
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n---\n" << text;
  // The hierarchy is written depth first: Truck holds Sedan, Orphan stands at the top.
  EXPECT_LT(text.find("name=\"Truck\""), text.find("name=\"Sedan\""));
  // By ident alone Orphan (4) would come before Sedan (5), so this order holds only if Truck's
  // subtree is finished first.
  EXPECT_LT(text.find("name=\"Sedan\""), text.find("name=\"Orphan\""));
  // xmllint is run without a validity option, so it checks that the file is well formed, not that
  // it follows the named DTD. A machine without the tool gives a nonzero status too.
  EXPECT_EQ(system(("xmllint --noout '" + path("small.xml") + "' 2>&1").c_str()), 0)
      << "xmllint from libxml2-utils is needed";
}

// A space without dimensions is no reason to refuse: the writer still answers 1, leaves the space
// out and logs its name.
TEST_F(OmtExportTest, XmlSpaceWithoutDimensionIsLoggedAndSkipped) {
  HlaDef def;
  OmtDef doc;
  doc.settings = &def;
  auto bare = std::make_unique<HlaSpace>();
  bare->name = "Bare";
  def.spaces.push_back(std::move(bare));
  auto geo = std::make_unique<HlaSpace>();
  geo->name = "Geo";
  // In order: name, data type, upper bound, an empty string that shows up nowhere in the text,
  // normalization and value. The data type "double" is written as "HLAdouble".
  geo->dimensions.push_back(HlaDimension{"X", "double", "100", "", "linear", "[0..100)"});
  def.spaces.push_back(std::move(geo));
  std::string log = captured([&] { ASSERT_EQ(doc.writeXml(path("spaces.xml").c_str()), 1); });
  EXPECT_NE(log.find("routing space <Bare> has no dimension record"), std::string::npos) << log;
  // The element must stand directly between the opening and closing tags. That shows both that
  // Bare left no trace and that the default Federate and ServiceGroup dimensions give way once the
  // model has its own.
  EXPECT_NE(slurp(path("spaces.xml"))
                .find("<dimensions>\n<dimension\n name=\"X\"\n dataType=\"HLAdouble\"\n "
                      "upperBound=\"100\"\n normalization=\"linear\"\n value=\"[0..100)\"/>\n"
                      "</dimensions>\n"),
            std::string::npos)
      << slurp(path("spaces.xml"));
}

TEST_F(OmtExportTest, XmlFixturesReadWrittenAndReadAgain) {
  for (const char* name : {"model2000.xml", "model2010.xml"}) {
    SCOPED_TRACE(name);
    // Made anew on each pass, so the second fixture does not meet items of the first. The export
    // files do share their names and are overwritten.
    RoundTrip t;
    t.first.def.setFomFile(fixture(name).c_str());
    ASSERT_EQ(t.first.def.loadFom(), 1);
    t.first.omt.importFom(&t.first.def);
    ASSERT_EQ(t.first.omt.writeXml(path("again.xml").c_str()), 1);
    // Checked before the file is read again, so that malformed output shows up apart from a
    // reader's failure.
    EXPECT_EQ(system(("xmllint --noout '" + path("again.xml") + "' 2>&1").c_str()), 0)
        << "xmllint from libxml2-utils is needed";
    t.second.def.setFomFile(path("again.xml").c_str());
    ASSERT_EQ(t.second.def.loadFom(), 1) << slurp(path("again.xml"));
    t.second.omt.importFom(&t.second.def);
    // The identification strings of the header, the model's name being the first.
    for (int i = 0; i < 12; i++) EXPECT_EQ(t.second.omt.ident[i], t.first.omt.ident[i]) << i;
    expectSameClasses(t.first.omt, t.second.omt, OMT_Class);
    expectSameClasses(t.first.omt, t.second.omt, OMT_Interaction);
    // For the data types only presence by kind and name is checked, and from the first document to
    // the second, so the second may hold more.
    for (int kind : {OMT_Enumeration, OMT_Complex, OMT_Variant, OMT_Array, OMT_Basic, OMT_Simple}) {
      for (int i = 0; i < t.first.omt.count(); i++) {
        OmtRep* it = t.first.omt.item(i);
        if (it->kind == kind) {
          EXPECT_NE(t.second.omt.find(kind, it->omtName.c_str()), nullptr) << it->omtName;
        }
      }
    }
    ASSERT_EQ(t.second.def.spaces.size(), t.first.def.spaces.size());
    // The file's own order and transportation words survive.
    auto* vehicle = static_cast<OmtClass*>(t.second.omt.find(OMT_Class, "Vehicle"));
    // Both assertions are needed before attributes[0] is touched.
    ASSERT_NE(vehicle, nullptr);
    ASSERT_FALSE(vehicle->attributes.empty());
    // Comparing the two documents would also succeed if both had fallen back to the same defaults;
    // fixed words show that the fixture's own values came through.
    EXPECT_STREQ(OmtClass::attrOrder(vehicle->attributes[0]), "Receive");
    EXPECT_STREQ(OmtClass::attrTransportation(vehicle->attributes[0]), "HLAbestEffort");
    // Written again from the second document, the text does not change.
    ASSERT_EQ(t.second.omt.writeXml(path("third.xml").c_str()), 1);
    // The second export must reproduce the first byte for byte, so defaults filled in by the first
    // write may not change again on reading.
    EXPECT_EQ(slurp(path("third.xml")), slurp(path("again.xml")));
  }
}

}  // namespace
