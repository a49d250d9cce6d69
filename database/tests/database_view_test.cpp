// The database's view operations and the services it installs for the object framework.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/hmi_db_part.h"
#include "database/navigation_db_part.h"
#include "database/networks_db_part.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/interface_services.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "link/link_attach.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

// What of the view steps reached a member.
struct Recorder {
  // The virtual destructor makes this class polymorphic. The view test relies on dynamic_cast to
  // go from a database member pointer to this unrelated base, which sits beside the member's own
  // base.
  virtual ~Recorder() = default;
  std::vector<std::string> calls;
  // These three pointers are only stored and compared, never dereferenced, so a test may pass the
  // address of an unrelated object.
  OpenGlLib* context = nullptr;
  RtEvents* ring = nullptr;
  Array<SpriteConfig>* sprites = nullptr;
};

// A member that records the view steps every member takes.
template <class Member>
class RecordingPartOf : public Member, public Recorder {
 public:
  // A successful write yields 1: fprintf returns 2 for the two characters, and 2 > 0. An output
  // error returns a negative number and so yields 0.
  int write(FILE* f, const char*) override { return fprintf(f, "0\n") > 0; }
  int read(FILE*, int, const char*) override { return 1; }
  // The recorded word depends on whether a list came along, so a test can tell which members were
  // handed the sprite list and which got a null one.
  void bindDrawContext(OpenGlLib* c, Array<SpriteConfig>* list) override {
    calls.push_back(list ? "bind+sprites" : "bind");
    context = c;
    sprites = list;
  }
  void arrangeIcons() override { calls.push_back("icons"); }
  void updateAll() override { calls.push_back("update"); }
};

// The typed members also record their own steps.
class RecordingHmi : public RecordingPartOf<HmiDbPart> {
 public:
  int writeRuntimeSprites(FILE*, int) override { return 1; }
  int readRuntimeSprites(FILE*, const char*) override { return 1; }
  void setEventRing(RtEvents* r) override {
    calls.push_back("ring");
    ring = r;
  }
  // From here down the overrides are inert: they record nothing, so calls to them cannot disturb
  // the exact comparisons of the call list.
  const char* singleWindowName(int*) override { return nullptr; }
  BaseItem* findSprite(int, const char*) override { return nullptr; }
  void countSpriteUse() override {}
  int drawsOnItsOwn() override { return 0; }
  int spriteCount() override { return 0; }
  int spriteCountOfKind(int) override { return 0; }
};

class RecordingNetworks : public RecordingPartOf<NetworksDbPart> {
 public:
  void updateGeometry() override { calls.push_back("geometry"); }
  int onUsedBy(int, Base*, const char*) override { return 0; }
};

class RecordingNavigation : public RecordingPartOf<NavigationDbPart> {
 public:
  OrbitHolder* orbitHolder() override { return nullptr; }
  // Recorded so that its absence shows too: without a map area, the resize below must leave only
  // "icons" in the list.
  void drawOn(TerrainRep*) override { calls.push_back("drawOn"); }
};

// Every part the makers create, in creation order. The list does not own them; the view test
// empties it before it installs its makers.
std::vector<Recorder*> made;
// The part type is a template argument because each instantiation is then a plain function that
// can be installed as a maker. The push stores the Recorder base and the return gives the DbPart
// base of the same object.
template <class Part>
DbPart* makeRecording(Database*) {
  Part* p = new Part;
  made.push_back(p);
  return p;
}

class DatabaseViewTest : public ::testing::Test {
 protected:
  // The returned pointer is for inspection only: the tests hand the scenario to the database and
  // never delete it themselves.
  static ScnRep* addScenario(Database& db, const char* name) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    return s;
  }
  // Must stay the first member: dir and prefs below are references into it, and members are
  // initialised in declaration order.
  TestInstall install;
  ScratchDir& dir = install.dir;
  MemoryIds ids;
  // A reference to the pointer itself, so the tests see whichever preferences object the
  // installation currently holds.
  Preferences*& prefs = install.prefs;
};

}  // namespace

TEST_F(DatabaseViewTest, GridDefaultsAndRelinkResetsItsTrailingWords) {
  Database db;
  EXPECT_EQ(db.grid.visible, 1);
  EXPECT_EQ(db.grid.snapOn, 0);
  EXPECT_EQ(db.grid.step, 12);
  // Non-zero values, so the zeros checked after the relink can only come from the relink.
  db.grid.offset1 = 7;
  db.grid.offset2 = 9;
  db.relinkAll();
  EXPECT_EQ(db.grid.offset1, 0);
  EXPECT_EQ(db.grid.offset2, 0);
  ASSERT_NE(databaseServices(), nullptr);
  // Compares addresses: the service must hand out this database's own grid, not a copy of it.
  EXPECT_EQ(databaseServices()->diagramGrid(), &db.grid);
}

// A relink refreshes the globe when there is one; a load gives the database the loaded one's
// state, which has no globe (the one held before goes with the old map areas).
TEST_F(DatabaseViewTest, RelinkRefreshesTheGlobeAndALoadLeavesNone) {
  TestMapAreaScope maps;
  maps.seam.globes = true;
  Database db;
  ScnRep* a = addScenario(db, "A");
  db.relinkAll();
  // A relink without a globe neither refreshes nor creates one. The count of 1 further down
  // therefore belongs to the second relink alone, and also shows that creating the globe is not
  // counted as a refresh.
  EXPECT_EQ(maps.seam.globeRefreshes, 0);
  db.createGlobe();
  ASSERT_NE(db.globe, nullptr);
  db.relinkAll();
  EXPECT_EQ(maps.seam.globeRefreshes, 1);
  EXPECT_EQ(a->globe, db.globe);
  const std::string parent = dir.file("dbs");
  ASSERT_EQ(db.save(parent.c_str(), "Globe"), 1);
  ASSERT_EQ(db.load(parent.c_str(), "Globe"), 1);
  EXPECT_EQ(db.globe, nullptr);
  EXPECT_EQ(maps.seam.globesAlive, 0);
  // The scenario is fetched again by index, because the pointer taken before the load need not
  // refer to the loaded one.
  ASSERT_EQ(db.scenarios.nbElem(), 1);
  EXPECT_EQ(db.scenarios.get(0)->globe, nullptr);
}

TEST_F(DatabaseViewTest, ViewStepsReachTheirMembers) {
  made.clear();
  // Held by pointer so that it can be destroyed in mid-test, as soon as the database has been
  // constructed with the recording parts.
  auto kept = std::make_unique<KeptMakers>();
  setDbPartMaker(DBP_Navigation, makeRecording<RecordingNavigation>);
  setDbPartMaker(DBP_Hmi, makeRecording<RecordingHmi>);
  setDbPartMaker(DBP_Networks, makeRecording<RecordingNetworks>);
  setDbPartMaker(DBP_Knowledge, makeRecording<RecordingPartOf<DbPart>>);
  setDbPartMaker(DBP_Batches, makeRecording<RecordingPartOf<DbPart>>);
  {
    Database db;
    kept.reset();  // the recording members for this database only
    Recorder* knowledge = dynamic_cast<Recorder*>(db.knowledge);
    Recorder* batches = dynamic_cast<Recorder*>(db.batches);
    Recorder* networks = dynamic_cast<Recorder*>(db.networks);
    Recorder* navigation = dynamic_cast<Recorder*>(db.navigation);
    Recorder* hmi = dynamic_cast<Recorder*>(db.hmi);
    for (Recorder* r : {knowledge, batches, networks, navigation, hmi}) ASSERT_NE(r, nullptr);

    // The process's sprite plug-in list (any address: only passed on).
    auto* plugins = reinterpret_cast<Array<SpriteConfig>*>(&made);
    setSpriteLibraries(plugins);
    db.bindDrawContext();
    // Cleared straight after the bind, so the made-up address does not stay behind in process-wide
    // state.
    setSpriteLibraries(nullptr);
    EXPECT_EQ(hmi->sprites, plugins);
    EXPECT_EQ(navigation->calls, std::vector<std::string>({"bind"}));
    EXPECT_EQ(navigation->context, &ogl_drw);
    // The order matters: the draw context is bound before the event ring is set.
    EXPECT_EQ(hmi->calls, std::vector<std::string>({"bind+sprites", "ring"}));
    EXPECT_EQ(hmi->ring, &guiEvents);

    ScnRep* a = addScenario(db, "A");
    ScnRep* b = addScenario(db, "B");
    // Drops the earlier "bind" entry, since the comparisons below are on the whole list.
    navigation->calls.clear();
    db.resizeView(640, 480);
    EXPECT_EQ(a->viewSize.width, 640);
    EXPECT_EQ(b->viewSize.height, 480);
    // This list was not cleared after the bind, so the single entry also proves that binding the
    // draw context did not reach this member. The same holds for the batches and networks.
    EXPECT_EQ(knowledge->calls, std::vector<std::string>({"icons"}));
    EXPECT_EQ(batches->calls, std::vector<std::string>({"icons"}));
    EXPECT_EQ(networks->calls, std::vector<std::string>({"geometry"}));
    EXPECT_EQ(navigation->calls, std::vector<std::string>({"icons"}));   // no map area

    batches->calls.clear();
    navigation->calls.clear();
    EXPECT_EQ(db.updateAll(), 1);
    EXPECT_EQ(batches->calls, std::vector<std::string>({"update"}));
    EXPECT_EQ(navigation->calls, std::vector<std::string>({"update"}));

    hmi->calls.clear();
    RtEvents* ring = reinterpret_cast<RtEvents*>(&db);   // any address: only passed on
    db.bindHmiScenarios(ring);
    EXPECT_EQ(hmi->ring, ring);
  }
}

TEST_F(DatabaseViewTest, GlobePictureDefaultsUnderTheDataFolder) {
  Database db;
  EXPECT_EQ(std::string(Database::globePicturePath()), dir.path() + "/Data/Map/Globe/earth.map");
  // A path set in the preferences replaces the default at the next call, with no relink or new
  // database needed.
  prefs->setGlobePicture("/elsewhere/globe.map");
  EXPECT_EQ(std::string(Database::globePicturePath()), "/elsewhere/globe.map");
}

// Plan points and interface variables reach the entity and the current scenario.
TEST_F(DatabaseViewTest, PlanAndInterfaceServicesAnswerForEntities) {
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  EntRep* e = new EntRep(s, TT_Entity, "Jeep");
  s->addEntity(e, 1);
  e->placeAt(3, 4, 5);
  // The only element added to the entity's logics; it accounts for the attachment count of 1
  // below.
  e->logics.addElem(new TestObject(TT_Behavior, "Drive"));
  PlanServices* plan = planServices();
  EXPECT_STREQ(plan->entityName(e), "Jeep");
  EXPECT_EQ(plan->entityScenario(e), s);
  WCoord where;
  ASSERT_EQ(plan->entityPosition(e, &where), 1);
  EXPECT_DOUBLE_EQ(where.x, 3);
  EXPECT_DOUBLE_EQ(where.y, 4);

  InterfaceServices* ifc = interfaceServices();
  // Adding a scenario to the database does not make it the current one; that takes the assignment
  // to guiState.
  EXPECT_EQ(ifc->hasCurrentScenario(), 0);
  guiState.currentScenario = s;
  EXPECT_EQ(ifc->hasCurrentScenario(), 1);
  ASSERT_EQ(ifc->scenarioEntityCount(0), 1);
  EXPECT_EQ(ifc->scenarioEntity(0, 0), e);
  // One past the last entity: with a count of 1, index 0 gives the entity and index 1 gives null.
  EXPECT_EQ(ifc->scenarioEntity(0, 1), nullptr);
  EXPECT_EQ(ifc->attachmentCount(e), 1);
  EntityRuntimeState state;
  ASSERT_EQ(ifc->entityRuntimeState(e, &state), 1);
  EXPECT_FLOAT_EQ(state.z, 5);
  // guiState outlives this test, so it must not keep pointing at the test's scenario.
  guiState.currentScenario = nullptr;
}

// The map areas take the view size and update their view, place their labels (a shared map
// area once), and the globe is made once through the map-area seam, takes the settings'
// switches and follows the map scale; clearing the database deletes it.
TEST_F(DatabaseViewTest, MapAreaStepsGoThroughTheMapAreaSeam) {
  TestMapAreaScope maps;
  // The test map areas are no terrain the navigation data could draw on.
  auto kept = std::make_unique<KeptMakers>();
  setDbPartMaker(DBP_Navigation, nullptr);
  Database db;
  kept.reset();
  ScnRep* a = addScenario(db, "A");
  ScnRep* b = addScenario(db, "B");
  b->editState = 8;   // the HMI editor: no map view to update
  db.resizeView(640, 480);
  for (ScnRep* s : {a, b}) {
    TestMapArea* area = TestMapAreaSeam::of(s->mapArea);
    // Both scenarios take the new size, including the one in the HMI editor; only the view update
    // further down is skipped for it.
    EXPECT_EQ(area->width, 640);
    EXPECT_EQ(area->height, 480);
  }
  EXPECT_EQ(TestMapAreaSeam::of(a->mapArea)->viewUpdates, 1);
  EXPECT_EQ(TestMapAreaSeam::of(a->mapArea)->lastViewMode, 1117);
  EXPECT_EQ(TestMapAreaSeam::of(b->mapArea)->viewUpdates, 0);

  db.placeMapLabels();
  EXPECT_EQ(TestMapAreaSeam::of(a->mapArea)->labelPlacings, 1);
  EXPECT_EQ(TestMapAreaSeam::of(b->mapArea)->labelPlacings, 1);
  ASSERT_EQ(db.setMapShared(1), 1);
  // After sharing is switched on and the database relinked, the scenarios use the database's map
  // area instead of their own.
  db.relinkAll();
  ASSERT_EQ(b->mapArea, db.mapArea);
  // Starts the count afresh, so the 1 below comes from a single placing although two scenarios use
  // this area.
  TestMapAreaSeam::of(db.mapArea)->labelPlacings = 0;
  db.placeMapLabels();
  EXPECT_EQ(TestMapAreaSeam::of(db.mapArea)->labelPlacings, 1);

  // A map library without a globe: nothing is made.
  db.createGlobe();
  EXPECT_EQ(db.globe, nullptr);
  EXPECT_EQ(a->globe, nullptr);
  maps.seam.globes = true;
  // The two switches differ, so swapped or defaulted values would show up in the checks below.
  prefs->globeSwitches[0] = 1;
  prefs->globeSwitches[1] = 0;
  db.createGlobe();
  ASSERT_NE(db.globe, nullptr);
  EXPECT_EQ(maps.seam.globeArea, db.mapArea);
  EXPECT_EQ(maps.seam.globePicture, std::string(Database::globePicturePath()));
  EXPECT_EQ(maps.seam.globeSwitches[0], 1);
  EXPECT_EQ(maps.seam.globeSwitches[1], 0);
  EXPECT_FLOAT_EQ(maps.seam.globeScale, 1.0f);
  EXPECT_EQ(a->globe, db.globe);
  EXPECT_EQ(b->globe, db.globe);
  EarthMap* globe = db.globe;
  // A second call keeps the existing globe: same pointer, and still one alive.
  db.createGlobe();
  EXPECT_EQ(db.globe, globe);
  EXPECT_EQ(maps.seam.globesAlive, 1);
  // The globe starts at scale 1 and takes the map area's scale only at this refresh, going from
  // 1.0 to 2.0.
  db.refreshView();
  EXPECT_FLOAT_EQ(maps.seam.globeScale, 2.0f) << "the map area's scale";
  db.clear();
  EXPECT_EQ(db.globe, nullptr);
  EXPECT_EQ(maps.seam.globesAlive, 0);
}
