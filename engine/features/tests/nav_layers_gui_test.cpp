// An engine process makes run-time orbit and layer requests through its navigation view and
// terrain; this process, acting as the runtime GUI, takes the events off the "sim" ring and
// hands them to its scenario as the GUI does: its orbit list, its map area's elevation layer
// and its reference data follow the engine's, event by event.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/orbit_seam.h"
#include "database/scenario.h"
#include "engine/features/cv_navigation.h"
#include "engine/control/database_world.h"
#include "engine/install.h"
#include "engine/kernel/event.h"
#include "engine/features/terrain.h"
#include "install/install.h"
#include "link/rt_events.h"
#include "link/tests/support/link_test_support.h"
#include "maps/map_layer.h"
#include "maps/terrain_rep.h"
#include "models/orbit.h"
#include "models/orbit_list.h"
#include "navigation/flight_plan.h"
#include "navigation/fplan_list.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"

namespace {

constexpr int kKeys = 100;  // test key slots 100..103 (and IFC + 50)

// Two element lines joined by CR LF, with no title line, since the orbit's name is passed
// separately. The inclination in the second line, 51.6416, is the value the GUI side later looks
// for.
const char* kTle =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// The running test's name and the process id keep tests and parallel runs from sharing a file.
std::string scratchFile(const std::string& suffix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "crv_" + info->name() + "_" + std::to_string(getpid()) + suffix;
}

// The design side in this process whatever the tests before left; the link released.
class EngineToGui : public ::testing::Test {
 protected:
  // The engine flag is read before it is cleared, so TearDown can put it back. The keys are set
  // here, before the test starts its child, so both processes use the same ones.
  void SetUp() override {
    wasEngine_ = kernelIsEngine();
    kernelSetEngine(0);
    installDesignKernel();
    releaseLink();
    setLinkKeys(kKeys);
  }
  void TearDown() override {
    releaseLink();
    removeLinkKeys(kKeys);
    for (const std::string& f : files) std::remove(f.c_str());
    kernelSetEngine(wasEngine_);
  }
  // Paths TearDown deletes, even when an ASSERT ends the test early.
  std::vector<std::string> files;

 private:
  int wasEngine_ = 0;
};

// Two processes take turns: the engine attaches and signals, the GUI attaches and signals, the
// engine posts its requests and signals, and the GUI then reads them all. A last signal lets the
// engine leave.
TEST_F(EngineToGui, OrbitsAndLayersRequestedByTheEngineReachTheGuiScenario) {
  // A 2 x 2 elevation grid and a reference file holding one navaid.
  const std::string asc = scratchFile(".asc");
  const std::string rnav = scratchFile(".rnav");
  // Listed before either file is written, so a failure halfway still gets them removed.
  files = {asc, rnav};
  FILE* f = std::fopen(asc.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("ncols 2\nnrows 2\nxllcorner 500000\nyllcorner 4000000\ncellsize 100\n"
             "NODATA_value -9999\n10 20\n30 40\n", f);
  std::fclose(f);
  {
    RNav reference;
    reference.createNavaid("ABC", "LF");
    ASSERT_TRUE(reference.saveFile(rnav.c_str(), true));
  }

  ChildProcess engine;
  // Each failing step returns its own number, which the join at the end reports; 0 means every
  // request was accepted.
  ASSERT_TRUE(engine.start([&](ChildProcess& self) -> int {
    installEngine();
    if (!engineAttachBlocks()) return 1;
    EngineLinkSetup setup;
    if (!engineAttachRings(setup)) return 2;
    self.signal();
    if (!self.wait()) return 3;  // the GUI has attached
    Navigation nav;
    nav.orbits = makeOrbitHolder();
    if (!nav.orbits) return 4;
    Cv_Navigation view;
    view.bind(&nav);
    TerrainRep area;
    Cv_Terrain terrain;
    terrain.bind(&area);
    OrbitRep* sat = view.createOrbit("Sat1");
    OrbitRep* station = view.createTleOrbit("Station", kTle);
    if (!sat || !station) return 5;
    // The elements are the same as at creation; the call is there to post an update event.
    if (view.setOrbitTle(station->id, kTle) != 1) return 6;
    if (view.deleteOrbit(sat) != 1) return 7;
    if (view.loadRNav(rnav.c_str()) != 1 || nav.countNavaids() != 1) return 8;
    if (terrain.loadLayer(50, asc.c_str()) != 1) return 9;
    if (!area.layerOfKind(50)->holdsData()) return 10;
    if (terrain.cleanLayer(50) != 1 || view.cleanRNav() != 1) return 11;
    // Taken before the orbits are deleted: both cleans must have emptied the engine's own data,
    // not just posted events.
    int ok = nav.countNavaids() == 0 && !area.layerOfKind(50)->holdsData();
    // Station is still in the list here. The GUI's final empty pop shows that dropping the holder
    // posts no further event.
    delete nav.orbits;
    nav.orbits = nullptr;
    self.signal();  // all posted
    // Holds the engine on the link until the GUI has emptied the ring.
    if (!self.wait()) return 12;
    releaseLink();
    return ok ? 0 : 13;
  }));
  ASSERT_TRUE(engine.wait());
  GuiLinkSetup setup;
  ASSERT_EQ(attachLink(setup), 1);
  engine.signal();
  // Past this point all events are in the ring, so a null pop means a missing event, not a late
  // one.
  ASSERT_TRUE(engine.wait());

  Database db;
  auto* scn = new ScnRep(&db);
  db.addScenario(scn);
  OrbitList* orbits = holderOrbitList(databaseOrbits(&db));
  Navigation* reference = databaseContainer(&db);
  ASSERT_NE(orbits, nullptr);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(scn->mapArea, nullptr);
  MapLayer* elevation = scn->mapArea->layerOfKind(50);
  ASSERT_NE(elevation, nullptr);
  auto stationOrbit = [&]() { return static_cast<OrbitRep*>(orbits->find("Station", nullptr)); };

  // In the order of the engine's requests. Each check runs right after its own event because later
  // ones undo earlier ones: layer 50 holds data after its load and none after its clean.
  const struct {
    const char* name;
    int kind;  // of the layer, or the orbit record's type
    std::function<void()> check;
  } steps[] = {
      {"_CreateOrbit", 131,
       [&] {
         EXPECT_EQ(orbits->count(), 1);
         EXPECT_NE(orbits->find("Sat1", nullptr), nullptr);
       }},
      {"_CreateOrbit", 135,
       [&] {
         ASSERT_NE(stationOrbit(), nullptr);
         EXPECT_NEAR(stationOrbit()->i, 51.6416, 1e-6);
         stationOrbit()->i = 0;  // the update must bring the elements back
       }},
      {"_UpdateOrbit", 135, [&] { EXPECT_NEAR(stationOrbit()->i, 51.6416, 1e-6); }},
      {"_DeleteOrbit", 131,
       [&] {
         EXPECT_EQ(orbits->find("Sat1", nullptr), nullptr);
         EXPECT_EQ(orbits->count(), 1);
       }},
      {"_LoadLayer", 115, [&] { EXPECT_NE(reference->findNavaid("ABC", "LF"), nullptr); }},
      {"_LoadLayer", 50, [&] { EXPECT_TRUE(elevation->holdsData()); }},
      {"_CleanLayer", 50, [&] { EXPECT_FALSE(elevation->holdsData()); }},
      {"_CleanLayer", 115, [&] { EXPECT_EQ(reference->countNavaids(), 0); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.name) + " " + std::to_string(step.kind));
    const EvtRecord* e = simEvents.pop();
    ASSERT_NE(e, nullptr);
    // The pop gives a const record and the dispatcher takes a mutable one, so it works on a copy.
    EvtRecord copy = *e;
    EXPECT_STREQ(copy.name, step.name);
    if (std::strstr(step.name, "Layer")) {
      EXPECT_EQ(copy.evt_dt.layer_file.kind, step.kind);
    } else {
      OrbitMessage m;
      // Copied out byte by byte because the raw event data need not be aligned for the message.
      std::memcpy(&m, copy.evt_dt.raw, sizeof m);
      EXPECT_EQ(m.kind, step.kind);
    }
    scn->dispatchRuntimeEvent(&copy);
    step.check();
  }
  // Eight requests gave exactly eight events.
  EXPECT_EQ(simEvents.pop(), nullptr);
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  orbits->deleteAll();
}

// The controller's route of the GUI's "__FlightPlan" and "__RNav" records ends in the loaded
// database's own navigation data and plans.
TEST(EngineNavigationRoute, GuiRecordsReachTheDatabasesNavigationData) {
  DatabaseWorld world;
  Navigation* nav = databaseContainer(world.database());
  ASSERT_NE(nav, nullptr) << "the database's navigation part holds the navigation data";
  GeoRefNavaid* abc = nav->createNavaid("ABC", "LF");
  abc->latitude = 45, abc->longitude = 6;
  nav->link();
  // Wraps a record as a named event, the form in which the world's navigation route takes it.
  auto send = [&world](const char* name, const EvtData& d) {
    Event e;
    std::strcpy(e.name, name);
    e.takeCopyOf(&d, static_cast<int>(sizeof d));
    world.navigationEvent(&e);
  };
  EvtData plan{};
  plan.flight_plan.id = 5;
  plan.flight_plan.type = TT_FlightPlan;
  plan.flight_plan.kind = FRK_Plan;
  std::strcpy(plan.flight_plan.name, "P1");
  send("__FlightPlan", plan);

  // Serves only to produce the point's text; its name, Src, is never sent.
  FlightPlan source(nullptr, "Src");
  auto* p = new FlightPoint(&source);
  p->setName("ABC", 0);
  navCopyText(p->icao, sizeof p->icao, "LF");
  p->refKind = NRK_Navaid;
  source.addPoint(p);
  EvtData point{};
  point.flight_plan.id = 0;
  point.flight_plan.type = TT_FlightPoint;
  point.flight_plan.kind = FRK_Point;
  // The name field of a point record carries the plan it belongs to, so ABC and LF travel in the
  // text.
  std::strcpy(point.flight_plan.name, "P1");
  const float xyz[3] = {0, 0, 0};
  point.flight_plan.putPos(xyz);
  // Copying one byte less than the field leaves its last byte at the zero set by the braces, so a
  // long text still ends.
  std::strncpy(point.flight_plan.text, p->runtimeText().c_str(), sizeof point.flight_plan.text - 1);
  send("__FlightPlan", point);

  EvtData moved{};
  moved.rnav.refKind = NRK_Navaid;
  moved.rnav.kind = 25;
  // Only the letters are copied; the zeroed record supplies what follows them.
  std::memcpy(moved.rnav.ident, "ABC", 3);
  std::memcpy(moved.rnav.region, "LF", 2);
  moved.rnav.latitude = 46.5f;
  moved.rnav.longitude = 7.25f;
  send("__RNav", moved);

  FlightPlan* built = nav->fplans.findByName("P1");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->id, 5);
  ASSERT_EQ(built->points.size(), 1u);
  // The point refers to the navaid object itself, and the later record moves that object in place
  // instead of replacing it.
  EXPECT_EQ(built->points[0]->navRef, abc);
  // 46.5 and 7.25 are exact as floats, so the record's narrower fields lose nothing and an exact
  // comparison holds.
  EXPECT_DOUBLE_EQ(abc->latitude, 46.5);
  EXPECT_DOUBLE_EQ(abc->longitude, 7.25);
}

}  // namespace
