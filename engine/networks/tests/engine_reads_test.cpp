// What the engine's build of the network definitions (installEngine) makes of what the design
// side exports: the runtime export of every protocol read into the same objects, and an object
// model loaded without its texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/tests/support/record_text.h"
#include "dbobj/arrow.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_class.h"
#include "engine/install.h"
#include "networks/hla/hla_def.h"
#include "networks/networks.h"
#include "networks/tests/support/networks_test_env.h"
#include "platform/fs.h"

namespace {

// The engine (installEngine) while it lives; the design side again after.
class EngineSide {
 public:
  EngineSide() { installEngine(); }
  ~EngineSide() { kernelSetEngine(0); }
};

// The record of a container with every code block written empty.
std::string withoutCode(Networks* n) {
  omitCode = 1;
  std::string text = recordText(n);
  omitCode = 0;
  return text;
}

class EngineReadsTest : public NetworksTest {
 protected:
  void TearDown() override {
    engine.reset();  // dropped by the engine that read it
    kernelSetEngine(0);
    NetworksTest::TearDown();
  }
  // The container of the engine's database (installEngine) that read the design side's
  // runtime export of design under that name.
  Networks* readByEngine(Database& design, const char* name) {
    const std::string build = dir.file("build");
    fsMakeDirs(build.c_str());
    EXPECT_EQ(design.writeRuntime(build.c_str(), name), 1);
    installEngine();
    engine = std::make_unique<Database>();
    EXPECT_EQ(engine->readRuntime(build.c_str(), name), 1);
    return databaseNetworks(engine.get());
  }
  std::unique_ptr<Database> engine;
};

}  // namespace

TEST_F(EngineReadsTest, TheRuntimeExportIntoTheSameObjects) {
  Database design;
  fillNetworks(databaseNetworks(&design));
  const std::string expected = withoutCode(databaseNetworks(&design));
  Networks* n = readByEngine(design, "net");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->count(ALL), 7);
  EXPECT_EQ(withoutCode(n), expected);
}

TEST_F(EngineReadsTest, PacketsAndTopicsFromTheRuntimeExport) {
  Database design;
  fillCigi(databaseNetworks(&design));
  fillDds(databaseNetworks(&design));
  Networks* n = readByEngine(design, "net");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->count(TT_CigiPkt), 3);
  EXPECT_EQ(n->count(TT_PacketDef), 2);
  EXPECT_EQ(n->count(TT_Topic), 2);
  EXPECT_EQ(n->count(TT_TopicDef), 4);
  Packet* view = n->cigi.findByName("ViewCtrl");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->arrow->link.to, n->cigi.findByName("EntityCtrl"));
  EXPECT_EQ(view->identifier, "CIGI_VIEW_CTRL");
  ASSERT_NE(view->iface, nullptr);
  ASSERT_NE(view->iface->get("ViewCtrl"), nullptr);
  EXPECT_NE(view->iface->get("ViewCtrl")->findVariable("zoom"), nullptr);
  EXPECT_NE(dynamic_cast<TopicUnion*>(n->dds.definitions.findByName("Choice")), nullptr);
}

TEST_F(EngineReadsTest, FederationItemsFromTheRuntimeExport) {
  Database design;
  fillFed(databaseNetworks(&design), addDrone(design));
  Networks* n = readByEngine(design, "fed");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->count(TT_FedItem), 4);
  FedItem* sub = n->hla.findItem("SubAircraft");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->entry(0)->qualifiedName, "BaseEntity.Aircraft");
  ASSERT_EQ(sub->pairedObjects.size(), 1u);
  // The engine keeps the reference by id; the runtime finds the entity by it.
  EXPECT_EQ(sub->pairedObjects[0].object, nullptr);
  EXPECT_GT(sub->pairedObjects[0].id, 0);
  EXPECT_EQ(n->hla.classCount(), 8) << "the class list is rebuilt from the items that are on";
}

// The engine keeps no text of the model and sorts no class list; names and structure are read
// as on the design side.
TEST_F(EngineReadsTest, AnObjectModelWithoutItsTextsAndClassList) {
  const std::string path = parent + "/convoy.xml";
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<objectModel DTDversion=\"1516.2\" name=\"Convoy Model\" type=\"FOM\" version=\"2.1\" "
        "purpose=\"Road   convoy\n exercise\">\n"
        "  <objects>\n"
        "    <objectClass name=\"HLAobjectRoot\" sharing=\"Neither\">\n"
        "      <objectClass name=\"Vehicle\" sharing=\"PublishSubscribe\"\n"
        "                   semantics=\"A thing that moves\">\n"
        "        <attribute name=\"Fuel\" dataType=\"HLAfloat32BE\" sharing=\"Subscribe\"/>\n"
        "      </objectClass>\n"
        "    </objectClass>\n"
        "  </objects>\n"
        "</objectModel>\n",
        f);
  fclose(f);
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine);
    resetMomNames();
    std::unique_ptr<EngineSide> side(engine ? new EngineSide : nullptr);
    FedList hla;
    HlaDef& def = hla.def;
    def.setFomFile(path.c_str());
    int loaded = 0;
    captured([&] { loaded = def.loadFom(); });
    ASSERT_EQ(loaded, 1);
    HlaClass* vehicle = def.findClass(SOM_ObjectClass, "Vehicle");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->semantics, engine ? "" : "A thing that moves");
    EXPECT_EQ(hla.omt.ident[4], engine ? "" : "Road convoy exercise");
    std::unique_ptr<std::vector<HlaClass*>> top(def.getListOf(0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->empty(), engine == 1);
  }
}
