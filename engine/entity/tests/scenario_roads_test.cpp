// The runtime scenario's road graph and map view: an entity that leaves the run leaves every
// road queue (whichever way it leaves), a resize projects the navigation data on the map area
// again before the view is recomputed, and a start (but for a batch run) makes the view,
// projects the navigation data and takes the orbits to the scenario's date.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "core/kernel_flavour.h"
#include "database/orbit_seam.h"
#include "database/scenario.h"
#include "engine/install.h"
#include "link/link_attach.h"
#include "link/link_blocks.h"
#include "models/orbit.h"
#include "models/orbit_list.h"
#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/features/cv_features.h"
#include "engine/features/cv_roads.h"
#include "engine/kernel/cv_base.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/road_fixture.h"
#include "link/rt_events.h"
#include "mapfeatures/map_features.h"
#include "maps/terrain_rep.h"
#include "navigation/flight_plan.h"
#include "navigation/navigation.h"
#include "engine/features/engine_roads.h"
#include "navigation/road_mgr.h"

namespace {

// An entity whose start makes a point of the scenario's features, as user code may.
class PointMaker : public FixtureEntity {
 public:
  using FixtureEntity::FixtureEntity;
  int init(int phase, MData* data) override {
    if (phase == START && scenario) made = scenario->features.createItem(FT_LocPoint, "Made_at_start");
    return FixtureEntity::init(phase, data);
  }
  Feature* made = nullptr;
};

// A two-way road of flat points: two links of the graph per segment.
void road(RoadMgr& m, const char* name, std::initializer_list<std::pair<double, double>> pts) {
  fixtureRoad(m, name, pts, RD_TWO_WAYS);
}

// A scenario of the fixture classes, current for the test, with a road graph of four links
// and entities on private records.
class ScenarioRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    kernelSetEngine(1);
    road(mgr, "Main", {{0, 0}, {100, 0}, {200, 0}});
    mgr.relinkAll();
    scen.roads.build(&mgr);
    scen.entities.usesPool = false;
    saved = cvCurrentScenario;
    cvCurrentScenario = &scen;
  }
  void TearDown() override {
    cvCurrentScenario = saved;
    scen.roads.clear();
    kernelSetEngine(0);
  }
  FixtureEntity* entity(int id) {
    auto* e = new FixtureEntity(TT_Entity, id);
    e->scenario = &scen;
    e->entity = e;
    e->disabled = 0;
    scen.entities.add(e);
    return e;
  }
  // The entity is queued on every link of the graph.
  void queueEverywhere(Cv_Entity* e) {
    for (int i = 0; i < scen.roads.links.nbElem(); i++) scen.roads.links.get(i)->traffic.addElem(e);
  }
  int queuedOn(Cv_Entity* e) {
    int n = 0;
    for (int i = 0; i < scen.roads.links.nbElem(); i++)
      n += scen.roads.links.get(i)->traffic.hasElem(e) ? 1 : 0;
    return n;
  }

  EngineRoadMgr mgr;
  FixtureScenario scen{34};
  Cv_Scenario* saved = nullptr;
};

TEST_F(ScenarioRoads, AnEntityLeavingTheRunLeavesEveryRoadQueue) {
  ASSERT_EQ(scen.roads.links.nbElem(), 4);
  FixtureEntity* stays = entity(1);
  FixtureEntity* leaves = entity(2);
  queueEverywhere(stays);
  queueEverywhere(leaves);
  scen.leaveRoads(leaves);
  EXPECT_EQ(queuedOn(leaves), 0);
  EXPECT_EQ(queuedOn(stays), 4) << "the others keep their places";
  scen.leaveRoads(nullptr);
  EXPECT_EQ(queuedOn(stays), 4);

  struct Case {
    const char* what;
    void (*leave)(Cv_EntityList* list, FixtureEntity* e);
    int queuedAfter;
  };
  const Case cases[] = {
      {"removed", [](Cv_EntityList*, FixtureEntity* e) { e->remove(); }, 0},
      {"removed quietly", [](Cv_EntityList*, FixtureEntity* e) { e->removeQuiet(); }, 0},
      {"removed while disabled",
       [](Cv_EntityList*, FixtureEntity* e) {
         e->disabled = 1;
         e->remove();
       },
       0},
      // The list's step drops an entity whose step ends it without the entity's remove; it
      // is deleted ten clean-up passes later, and a queue must not keep it till then.
      {"ended by its own step",
       [](Cv_EntityList* list, FixtureEntity* e) {
         e->answer = QUIT;
         list->tic(1);
       },
       0},
      {"deactivated for good", [](Cv_EntityList*, FixtureEntity* e) { e->deactivate(QUIT); }, 0},
      {"only disabled", [](Cv_EntityList*, FixtureEntity* e) { e->disable(); }, 4},
  };
  int id = 10;
  for (const Case& c : cases) {
    FixtureEntity* e = entity(id++);
    queueEverywhere(e);
    c.leave(&scen.entities, e);
    EXPECT_EQ(queuedOn(e), c.queuedAfter) << c.what;
    EXPECT_EQ(queuedOn(stays), 4) << c.what;
    for (int i = 0; i < scen.roads.links.nbElem(); i++)
      scen.roads.links.get(i)->traffic.delItem(e, MKEEP);
  }
}

TEST_F(ScenarioRoads, AResizeProjectsTheNavigationDataOnTheMapAreaAgain) {
  TerrainRep area;
  fixtureFlatArea(area, 1.0f);
  scen.terrain.db = &area;
  Navigation nav;
  FlightPlan* plan = nav.fplans.create(0, 0, "Route");
  ASSERT_NE(plan, nullptr);
  auto* p = new FlightPoint(plan);
  p->setName("Fix", 0);
  p->pos = WCoord(120, 80, 0);
  plan->addPoint(p);
  scen.navigation.bind(&nav);

  scen.resize();
  Coord3D want = area.toScreen(120, 80, 0);
  EXPECT_FLOAT_EQ(p->screenPos[0], static_cast<float>(want.x));
  EXPECT_FLOAT_EQ(p->screenPos[1], static_cast<float>(want.y));

  // Zoomed in: the next resize follows.
  area.scale = 3.0f;
  scen.resize();
  want = area.toScreen(120, 80, 0);
  EXPECT_FLOAT_EQ(p->screenPos[0], static_cast<float>(want.x));
  EXPECT_FLOAT_EQ(p->screenPos[1], static_cast<float>(want.y));
  EXPECT_NE(p->screenPos[0], 120.0f) << "the zoom changed the screen position";

  scen.navigation.bind(nullptr);
  scen.terrain.db = nullptr;
  scen.resize();   // without map area and navigation: nothing to project
}

TEST_F(ScenarioRoads, AStartMakesTheViewAndTakesTheOrbitsToTheScenarioDate) {
  installEngine();
  struct Case {
    const char* what;
    int batch;
    bool shown;
  } cases[] = {{"an operator's run", 0, true}, {"a batch run", 1, false}};
  for (const Case& k : cases) {
    TerrainRep area;
    fixtureFlatArea(area, 2.0f);
    Navigation nav;
    nav.orbits = makeOrbitHolder();
    ASSERT_NE(nav.orbits, nullptr);
    FlightPlan* plan = nav.fplans.create(0, 0, "Route");
    ASSERT_NE(plan, nullptr);
    auto* p = new FlightPoint(plan);
    p->setName("Fix", 0);
    p->pos = WCoord(120, 80, 0);
    plan->addPoint(p);
    OrbitRep* orbit = holderOrbitList(nav.orbits)->create(100, 100, 0, "Sat");
    ASSERT_NE(orbit, nullptr);
    orbit->lastTrackTime = 0;
    ScnRep design(static_cast<Database*>(nullptr));
    design.startDate.year = 2024;
    design.startDate.month = 3;
    design.startDate.day = 1;
    design.startDate.hour = 12;
    design.startDate.set = 1;
    RtcSharedMem block{};
    block.batch = k.batch;
    RtcSharedMem* savedBlock = rtc_shm;
    rtc_shm = &block;
    scen.db = &design;
    scen.terrain.db = &area;
    scen.navigation.bind(&nav);
    p->screenPos[0] = p->screenPos[1] = -1;

    scen.start();
    const Coord3D want = area.toScreen(120, 80, 0);
    if (k.shown) {
      EXPECT_FLOAT_EQ(p->screenPos[0], static_cast<float>(want.x)) << k.what;
      EXPECT_FLOAT_EQ(p->screenPos[1], static_cast<float>(want.y)) << k.what;
      EXPECT_DOUBLE_EQ(orbit->lastTrackTime, ScnRep::julianDay(design.startDate)) << k.what;
    } else {
      EXPECT_EQ(p->screenPos[0], -1.0f) << k.what;
      EXPECT_EQ(orbit->lastTrackTime, 0.0) << k.what;
    }
    scen.stop();
    scen.navigation.bind(nullptr);
    scen.terrain.db = nullptr;
    scen.db = nullptr;
    rtc_shm = savedBlock;
    delete nav.orbits;
    nav.orbits = nullptr;
  }
}

// A point that an entity's start makes is an item of the run: the stop takes it away again,
// so that each run starts from the design's features.
TEST_F(ScenarioRoads, WhatAnEntitysStartMakesOfTheFeaturesLastsTheRun) {
  ScnFeatures set;
  scen.features.attach(&set, &simEvents);
  scen.features.activate(nullptr, nullptr);
  auto* maker = new PointMaker(TT_Entity, 7);
  maker->scenario = &scen;
  maker->entity = maker;
  maker->disabled = 0;
  scen.entities.add(maker);
  for (int run = 1; run <= 2; run++) {
    scen.start();
    ASSERT_NE(maker->made, nullptr) << "run " << run;
    EXPECT_NE(maker->made->flags & 1, 0) << "run " << run << ": a run item";
    EXPECT_EQ(scen.features.findItem(FT_LocPoint, "Made_at_start"), maker->made) << "run " << run;
    scen.stop();
    EXPECT_EQ(scen.features.findItem(FT_LocPoint, "Made_at_start"), nullptr)
        << "run " << run << ": gone with the run";
    maker->made = nullptr;
  }
  scen.features.stopAll();
  set.clear();
}

}  // namespace
