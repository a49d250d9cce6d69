// OMT file import: the DIF blocks and their records, the standard completion, an XML model
// through the FOM readers, and files that are refused with the document kept as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/log_file.h"
#include "database/database.h"
#include "networks/networks.h"
#include "networks/hla/omt_def.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// Adds no subfolder, so callers name it themselves: "omt/convoy.omt" for DIF files,
// "fom/model2010.xml" for XML ones.
std::string data(const char* name) {
  const char* root = getenv("CRV_TEST_DATA");
  return std::string(root ? root : "") + "/" + name;
}

class OmtImportTest : public NetworksTest {
 protected:
  // The database comes last, after the base environment and the MOM names are in place, as the
  // document under test lives inside it.
  void SetUp() override {
    NetworksTest::SetUp();
    resetMomNames();
    db = std::make_unique<Database>();
  }
  // Runs in the reverse order of SetUp, so the database is destroyed while the base environment
  // still stands.
  void TearDown() override {
    db.reset();
    NetworksTest::TearDown();
  }
  // The reference points into the database's networks and is valid only until db is reset.
  OmtDef& doc() { return databaseNetworks(db.get())->hla.omt; }
  std::unique_ptr<Database> db;
};

TEST_F(OmtImportTest, DifBlocksGiveTheirItems) {
  // importFile is not told which database it works for, and difImported is checked on db
  // afterwards, so the fixture's database must be the current one.
  ASSERT_EQ(currentDatabase(), db.get());
  std::string log;
  log = captured([&] { EXPECT_EQ(doc().importFile(data("omt/convoy.omt").c_str()), 1); });
  // Set by a DIF import only: the XML test and the refused files expect 0.
  EXPECT_EQ(db->difImported, 1);
  // A static_cast keeps a null pointer null, so checking after the cast is enough.
  auto* car = static_cast<OmtClass*>(doc().find(OMT_Class, "Car"));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->ident, 5);
  EXPECT_EQ(car->publish, 1);
  EXPECT_EQ(car->subscribe, 1);
  EXPECT_EQ(car->superId, 1);
  EXPECT_EQ(car->mom, "false");
  EXPECT_EQ(car->semantics, "A road vehicle");
  // The file gives the parent as a number, 1, and the import has to turn it into a pointer; both
  // are checked, the number above and the link here.
  ASSERT_NE(car->superclass, nullptr);
  EXPECT_EQ(car->superclass->omtName, "ObjectRoot");
  ASSERT_EQ(car->attributes.size(), 2u);
  // The position row has divest and acquire at 0 because its ownership word is not recognised,
  // which the warning below reports. It publishes without subscribing, so the two flags cannot be
  // mixed up unnoticed.
  const struct {
    const char* name;
    const char* dataType;
    int divest, acquire, publish, subscribe;
    const char* semantics;
  } attrs[] = {{"_Car", "String", 1, 1, 1, 1, "The car's own name"},
               {"position", "Position", 0, 0, 1, 0, ""}};
  for (size_t i = 0; i < 2; i++) {
    SCOPED_TRACE(attrs[i].name);
    const OmtAttribute& a = car->attributes[i];
    EXPECT_EQ(a.name, attrs[i].name);
    EXPECT_EQ(a.dataType, attrs[i].dataType);
    EXPECT_EQ(a.divest, attrs[i].divest);
    EXPECT_EQ(a.acquire, attrs[i].acquire);
    EXPECT_EQ(a.publish, attrs[i].publish);
    EXPECT_EQ(a.subscribe, attrs[i].subscribe);
    EXPECT_EQ(a.semantics, attrs[i].semantics);
  }
  EXPECT_EQ(car->attributes[1].accuracyCondition, "always");
  // An unknown word costs a warning, not the import, which has already answered 1. The warning has
  // the name as "Position", while the stored attribute is "position".
  EXPECT_NE(log.find("Warning: Class<Car>Attribute<Position> ownership<Divest> unknown!"),
            std::string::npos)
      << "DIF words are compared exactly";

  auto* radio = static_cast<OmtInteraction*>(doc().find(OMT_Interaction, "Radio"));
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->publish, 0);
  EXPECT_EQ(radio->subscribe, 0);
  // Must be fatal, as parameters[0] is read next.
  ASSERT_EQ(radio->parameters.size(), 1u);
  EXPECT_EQ(radio->parameters[0].name, "Channel_Id");
  EXPECT_EQ(radio->parameters[0].dataType, "Channel");
  EXPECT_EQ(doc().findType("Waypoints"), nullptr) << "array blocks are skipped";

  // An item is found by kind and name together, so the kind asked for also decides which type the
  // cast may use.
  auto* colour = static_cast<OmtEnum*>(doc().find(OMT_Enumeration, "Colour"));
  ASSERT_NE(colour, nullptr);
  ASSERT_EQ(colour->enumerators.size(), 2u);
  EXPECT_EQ(colour->enumerators[0].value, 1);
  EXPECT_EQ(colour->enumerators[1].name, "Green");
  EXPECT_EQ(colour->enumerators[1].value, 2);
  EXPECT_EQ(colour->size, 32);

  auto* position = static_cast<OmtComplex*>(doc().find(OMT_Complex, "Position"));
  ASSERT_NE(position, nullptr);
  ASSERT_EQ(position->fields.size(), 2u);
  // Read together with the second field's "North", this shows that a missing description stays
  // empty and does not take the text of the component after it.
  EXPECT_EQ(position->fields[0].semantics, "") << "a component without a description";
  EXPECT_EQ(position->fields[0].units, "m");
  EXPECT_EQ(position->fields[1].semantics, "North");
  auto* payload = static_cast<OmtVariant*>(doc().find(OMT_Variant, "Payload"));
  ASSERT_NE(payload, nullptr);
  ASSERT_EQ(payload->fields.size(), 1u);
  EXPECT_EQ(payload->fields[0].name, "Cargo");
  EXPECT_NE(doc().find(OMT_Interaction, "InteractionRoot"), nullptr) << "roots after DIF";
}

// The same importFile call takes DIF and XML files; here it must leave difImported at 0 and add no
// InteractionRoot.
TEST_F(OmtImportTest, XmlModelThroughTheFomReaders) {
  EXPECT_EQ(doc().importFile(data("fom/model2010.xml").c_str()), 1);
  EXPECT_EQ(db->difImported, 0);
  EXPECT_EQ(doc().ident[0], "Convoy_2010");
  auto* truck = static_cast<OmtClass*>(doc().find(OMT_Class, "Truck"));
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(truck->superclass, nullptr);
  EXPECT_EQ(truck->superclass->omtName, "Vehicle");
  EXPECT_NE(doc().find(OMT_Basic, "HLAfloat64BE"), nullptr) << "the standard types";
  EXPECT_NE(doc().find(OMT_Enumeration, "Colour"), nullptr);
  EXPECT_EQ(doc().find(OMT_Interaction, "InteractionRoot"), nullptr) << "no DIF import";
  // After the import no item may still hold a pointer to a record of the FOM model it was made
  // from.
  for (int i = 0; i < doc().count(); i++) EXPECT_EQ(doc().item(i)->fomRecord, nullptr);
}

// Covers a DIF block without an end, a file that does not exist and a broken XML file. The XML
// message is matched only up to its line number, which leaves the rest of the wording free.
TEST_F(OmtImportTest, RefusedFilesKeepTheDocument) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"omt/cut.omt", "cut.omt:32: a block opened here is never closed"},
      {"omt/absent.omt", "no such file"},
      {"fom/cut2010.xml", "cut2010.xml:34:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    OmtDef& d = doc();
    // Each case starts from one known item and one known identification string, so nothing an
    // earlier case left behind can hide a change.
    d.removeKind(ALL);
    d.newItem(OMT_Basic, 0, 0, "Kept");
    d.ident[0] = "Before";
    // Taken after the item is added and before the import, so it is the state a refusal has to
    // keep.
    const int before = d.count();
    std::string log = captured([&] { EXPECT_EQ(d.importFile(data(c.file).c_str()), 0); });
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    // An equal count alone would also fit a document whose items had been swapped for others, so
    // the kept item and the string are looked up as well.
    EXPECT_EQ(d.count(), before);
    EXPECT_NE(d.find(OMT_Basic, "Kept"), nullptr);
    EXPECT_EQ(d.ident[0], "Before");
    EXPECT_EQ(db->difImported, 0);
  }
}

}  // namespace
