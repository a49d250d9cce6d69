// The design side's answer to the engine's feature events: what the engine's items report is
// rebuilt in the GUI's managers, each event reaches only the manager of its kind, items made
// from events go when the run ends, a payload cut short or filled with garbage is read within
// its fields, and nothing applied is reported back to the engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/features.h"
#include "database/scenario.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "mapfeatures/search_ptn.h"
#include "mapfeatures/tests/support/feature_event.h"
#include "database/tests/support/object_test_env.h"

namespace {

// An event ring over this process's memory.
struct LocalRing {
  LocalRing() : slots(64) {
    ring.bind(&header, slots.data(), (int)(slots.size() * sizeof(EvtRecord)), 64, true);
  }
  ~LocalRing() { ring.detach(); }
  std::vector<EvtRecord> drain() {
    std::vector<EvtRecord> out;
    while (const EvtRecord* e = ring.pop()) out.push_back(*e);
    return out;
  }
  EvtRingHeader header{};
  std::vector<EvtRecord> slots;
  RtEvents ring;
};

const char* const kKinds[] = {"Points", "Paths", "Trajectories", "Special_Zones",
                              "Search_Patterns"};

// A design-side scenario holding a manager of every kind, reporting on a ring, with a point
// "Alpha" at (100, 200, 0) and a path "Route" of three points (ids 1 to 3) at x 0, 10, 20.
class FeatureEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    kernelSetEngine(0);
    scenario = new ScnRep(&db);
    scenario->setName("Gui", 1);
    db.addScenario(scenario);
    set = scenario->features;
    populate();
  }
  // Every manager made afresh with the point and the path.
  void populate() {
    set->clear();
    for (const char* kind : kKinds) {
      MapFeatureMgr* m = createFeature(kind, &db, &ring.ring);
      m->bind(&db, scenario, &ring.ring);
      set->managers.addElem(m);
    }
    ASSERT_EQ(points()->addPoint("Alpha", WCoord(100, 200, 0, WC_XYZ), ""), 1);
    for (int i = 0; i < 3; i++)
      ASSERT_EQ(paths()->setPathPoint("Route", i, WCoord(10.0 * i, 0, 0, WC_XYZ), 0, 0, 0, 10), 1);
    ring.drain();   // nothing runs yet: nothing was reported
  }
  void TearDown() override { kernelSetEngine(0); }

  LocPointMgr* points() { return dynamic_cast<LocPointMgr*>(set->findMgr("Points")); }
  PathMgr* paths() { return dynamic_cast<PathMgr*>(set->findMgr("Paths")); }
  ZoneMgr* zones() { return dynamic_cast<ZoneMgr*>(set->findMgr("Special_Zones")); }
  SearchPtnMgr* patterns() { return dynamic_cast<SearchPtnMgr*>(set->findMgr("Search_Patterns")); }
  LocPoint* point(const char* name) { return static_cast<LocPoint*>(points()->findByName(name)); }
  PathRep* route() { return static_cast<PathRep*>(paths()->findByName("Route")); }

  MemoryIds ids{100};
  LocalRing ring;
  Database db;
  ScnRep* scenario = nullptr;
  ScnFeatures* set = nullptr;
};

TEST_F(FeatureEvents, WhatTheEngineReportsIsRebuiltHere) {
  // The engine's managers, running, report on a ring of their own.
  LocalRing engineRing;
  kernelSetEngine(1);
  LocPointMgr enginePoints(&db, &engineRing.ring);
  PathMgr enginePaths(&db, &engineRing.ring);
  ZoneMgr engineZones(&db, &engineRing.ring);
  for (MapFeatureMgr* m : {(MapFeatureMgr*)&enginePoints, (MapFeatureMgr*)&enginePaths,
                           (MapFeatureMgr*)&engineZones}) {
    m->bind(&db, scenario, &engineRing.ring);
    m->start();
  }
  ASSERT_EQ(enginePoints.addPoint("Beacon", WCoord(120, 340, 5, WC_XYZ), ""), 1);
  ASSERT_EQ(enginePoints.setPointValues("Beacon", 2.5f, 7, 3, 40), 1);
  ASSERT_EQ(enginePaths.setPathPoint("Leg", 0, WCoord(1, 2, 0, WC_XYZ), 0, 0, 0, 10), 1);
  ASSERT_EQ(enginePaths.setPathPoint("Leg", 1, WCoord(50, 60, 0, WC_XYZ), 0, 0, 0, 10), 1);
  ASSERT_EQ(engineZones.setCircle("Base", "disc", WCoord(10, 20, 0, WC_XYZ), 30, 200, 100), 1);
  const std::vector<EvtRecord> reported = engineRing.drain();
  ASSERT_FALSE(reported.empty());
  enginePoints.removeNamed("Beacon");   // reports its deletion
  const std::vector<EvtRecord> deleted = engineRing.drain();
  ASSERT_EQ(deleted.size(), 1u);
  kernelSetEngine(0);

  for (const EvtRecord& e : reported) EXPECT_EQ(set->takeEngineEvent(&e), 1) << e.name;
  LocPoint* beacon = point("Beacon");
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->v.pos.x, 120);
  EXPECT_EQ(beacon->v.pos.y, 340);
  EXPECT_FLOAT_EQ(beacon->v.third, 2.5f);
  EXPECT_EQ(beacon->v.second, 7);
  EXPECT_EQ(beacon->v.first, 3);
  EXPECT_FLOAT_EQ(beacon->v.reach, 40);
  PathRep* leg = static_cast<PathRep*>(paths()->findByName("Leg"));
  ASSERT_NE(leg, nullptr);
  ASSERT_EQ(leg->count(), 2);
  EXPECT_EQ(leg->point(1)->v.pos.x, 50);
  EXPECT_EQ(leg->point(1)->v.pos.y, 60);
  ZoneRep* base = zones()->findZone("Base");
  ASSERT_NE(base, nullptr);
  ASSERT_EQ(base->shapeCount(), 1);
  EXPECT_EQ(base->shape(0)->type, SR_Circle);
  EXPECT_FLOAT_EQ(base->shape(0)->radius, 30);
  EXPECT_FLOAT_EQ(base->shape(0)->top, 200);
  // Everything made from the engine's reports carries the run mark.
  for (MapFeature* made : {(MapFeature*)beacon, (MapFeature*)leg, (MapFeature*)base})
    EXPECT_EQ(made->runMark(), 1) << made->name;

  EXPECT_EQ(set->takeEngineEvent(&deleted[0]), 1);
  EXPECT_EQ(point("Beacon"), nullptr);
  EXPECT_NE(point("Alpha"), nullptr);
}

// The engine's current feature ("_SelectFea") is the one item selected on this side too.
TEST_F(FeatureEvents, SelectFeaSelectsTheNamedItemAlone) {
  ASSERT_EQ(points()->addPoint("Bravo", WCoord(0, 0, 0, WC_XYZ), ""), 1);
  point("Alpha")->select(1);
  auto take = [&](EvtRecord e) { return set->takeEngineEvent(&e); };
  EXPECT_EQ(take(featureEvent("_SelectFea", FT_LocPoint, FT_LocPoint, 0, 2, "Bravo", "")), 1);
  EXPECT_EQ(point("Bravo")->isSelected(), 1);
  EXPECT_EQ(point("Alpha")->isSelected(), 0);
  // A name no item bears leaves none selected.
  EXPECT_EQ(take(featureEvent("_SelectFea", FT_LocPoint, FT_LocPoint, 0, 9, "Nobody", "")), 1);
  EXPECT_EQ(point("Bravo")->isSelected(), 0);
  // The same for a path.
  EXPECT_EQ(take(featureEvent("_SelectFea", FT_Path, FT_Path, 0, 1, "Route", "")), 1);
  EXPECT_EQ(route()->isSelected(), 1);
}

TEST_F(FeatureEvents, EachEventReachesOnlyTheManagerOfItsKind) {
  const std::string cut(100, 'Q');   // longer than the name field: sent without terminator
  struct Case {
    const char* what;
    EvtRecord event;
    int taken;
    const char* manager;   // after the event, the item of that name in that manager:
    const char* item;
    int present;           // present or not
    int runMark;           // its run mark when present
  };
  const Case cases[] = {
      {"an unknown point is made",
       featureEvent("_UpdateFea", FT_LocPoint, FT_LocPoint, FU_Create, 0, "Bravo", "", 5, 6),
       1, "Points", "Bravo", 1, 1},
      {"a known point is changed, not made again",
       featureEvent("_UpdateFea", FT_LocPoint, FT_LocPoint, FU_Change, 1, "Alpha",
                    "4.00\t0.00\t0\t0.0\t0\t0\t10.0", 7, 8),
       1, "Points", "Alpha", 1, 0},
      {"a deleted point goes",
       featureEvent("_DeleteFea", FT_LocPoint, FT_LocPoint, FU_Delete, 1, "Alpha", ""), 1,
       "Points", "Alpha", 0, 0},
      {"an unknown zone is made",
       featureEvent("_UpdateFea", FT_SZone, FT_SZone, FU_Create, 0, "Zulu",
                    "100.000\t100.000\t25.000\tdisc", 1, 2, 0, SR_Circle),
       1, "Special_Zones", "Zulu", 1, 1},
      {"an unknown pattern is made",
       featureEvent("_UpdateFea", FT_SPattern, FT_SPattern, FU_Change, 0, "Sweep",
                    "0.0\t200.0\t400.0\t1\t0\t0\t0\t0", 30, 40),
       1, "Search_Patterns", "Sweep", 1, 1},
      {"another manager's kind is left alone",
       featureEvent("_UpdateFea", 77, FT_LocPoint, FU_Create, 0, "Stray", ""), 0, "Points",
       "Stray", 0, 0},
      {"a point event naming the path manager's kind makes no point",
       featureEvent("_UpdateFea", FT_Path, FT_LocPoint, FU_Create, 0, "Charlie", ""), 1,
       "Points", "Charlie", 0, 0},
      {"the engine's current feature is selected",
       featureEvent("_SelectFea", FT_LocPoint, FT_LocPoint, 0, 1, "Alpha", ""), 1, "Points",
       "Alpha", 1, 0},
      {"an event name no kind answers",
       featureEvent("_TouchFea", FT_LocPoint, FT_LocPoint, FU_Create, 0, "Delta", ""), 0,
       "Points", "Delta", 0, 0},
      {"a name filling its field is cut to 79 characters",
       featureEvent("_UpdateFea", FT_LocPoint, FT_LocPoint, FU_Create, 0, "", ""), 1,
       "Points", nullptr, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    populate();
    EvtRecord e = c.event;
    if (!c.item) {
      // Name and text without terminator, the float and zero fields after them garbage.
      FeaturePayload* p = reinterpret_cast<FeaturePayload*>(&e.evt_dt);
      std::memcpy(p->name, cut.data(), sizeof p->name);
      std::memset(p->text, 'T', sizeof p->text + sizeof p->x * 3 + sizeof p->zero);
    }
    EXPECT_EQ(set->takeEngineEvent(&e), c.taken);
    const std::string wanted = c.item ? c.item : cut.substr(0, 79);
    MapFeatureMgr* m = dynamic_cast<MapFeatureMgr*>(set->findMgr(c.manager));
    ASSERT_NE(m, nullptr);
    MapFeature* item = m->findByName(wanted.c_str());
    EXPECT_EQ(item != nullptr, c.present != 0);
    if (item) {
      EXPECT_EQ(item->runMark(), c.runMark);
    }
  }
  // The changed point took the event's position and values; its neighbours stayed.
  populate();
  const EvtRecord change = cases[1].event;
  ASSERT_EQ(set->takeEngineEvent(&change), 1);
  EXPECT_EQ(point("Alpha")->v.pos.x, 7);
  EXPECT_EQ(point("Alpha")->v.pos.y, 8);
  EXPECT_FLOAT_EQ(point("Alpha")->size, 4);
  EXPECT_EQ(points()->count(), 1);
  EXPECT_EQ(patterns()->count(), 0);
}

TEST_F(FeatureEvents, PathPointsAreMovedAndRemovedByTheirIds) {
  const EvtRecord moved =
      featureEvent("_UpdateFea", FT_Path, FT_PathPoint, FU_Change, 2, "Route",
                   "1.500\t4\t5\t12.000", 55, 66);
  ASSERT_EQ(set->takeEngineEvent(&moved), 1);
  ASSERT_EQ(route()->count(), 3);
  EXPECT_EQ(route()->point(1)->v.pos.x, 55);
  EXPECT_EQ(route()->point(1)->v.pos.y, 66);
  EXPECT_EQ(route()->point(1)->v.second, 4);
  EXPECT_EQ(route()->point(0)->v.pos.x, 0);

  const EvtRecord removed =
      featureEvent("_RemoveFea", FT_Path, FT_PathPoint, FU_RemovePoint, 2, "Route", "");
  ASSERT_EQ(set->takeEngineEvent(&removed), 1);
  ASSERT_EQ(route()->count(), 2);
  EXPECT_EQ(route()->point(1)->v.pos.x, 20);

  // A removal for a path this side does not hold changes nothing.
  const EvtRecord elsewhere =
      featureEvent("_RemoveFea", FT_Path, FT_PathPoint, FU_RemovePoint, 1, "Nowhere", "");
  EXPECT_EQ(set->takeEngineEvent(&elsewhere), 1);
  EXPECT_EQ(paths()->count(), 1);
  EXPECT_EQ(route()->count(), 2);
}

TEST_F(FeatureEvents, ItemsMadeDuringTheRunGoAndChangedOnesComeBackWhenItEnds) {
  set->saveAll();   // the run starts: the managers keep their items
  const EvtRecord events[] = {
      featureEvent("_UpdateFea", FT_LocPoint, FT_LocPoint, FU_Change, 1, "Alpha",
                   "4.00\t0.00\t0\t0.0\t0\t0\t10.0", 7, 8),
      featureEvent("_UpdateFea", FT_LocPoint, FT_LocPoint, FU_Create, 0, "Bravo", "", 5, 6),
      featureEvent("_UpdateFea", FT_SZone, FT_SZone, FU_Create, 0, "Zulu",
                   "100.000\t100.000\t25.000\tdisc", 1, 2, 0, SR_Circle),
  };
  for (const EvtRecord& e : events) ASSERT_EQ(set->takeEngineEvent(&e), 1);
  ASSERT_NE(point("Bravo"), nullptr);
  ASSERT_NE(zones()->findZone("Zulu"), nullptr);
  set->restoreAll();   // the run ends
  EXPECT_EQ(point("Bravo"), nullptr);
  EXPECT_EQ(zones()->findZone("Zulu"), nullptr);
  ASSERT_NE(point("Alpha"), nullptr);
  EXPECT_EQ(point("Alpha")->v.pos.x, 100);
}

TEST_F(FeatureEvents, NothingAppliedIsReportedBackToTheEngine) {
  ASSERT_EQ(zones()->setCircle("Base", "one", WCoord(0, 0, 0, WC_XYZ), 10, 100, 50), 1);
  ASSERT_EQ(zones()->setCircle("Base", "two", WCoord(50, 0, 0, WC_XYZ), 10, 100, 50), 1);
  set->saveAll();   // running: the managers' own changes are reported
  ring.drain();
  const EvtRecord events[] = {
      featureEvent("_RemoveFea", FT_SZone, FT_SZone, ZU_RemoveShape, 0, "Base", ""),
      featureEvent("_UpdateFea", FT_LocPoint, FT_LocPoint, FU_Create, 0, "Bravo", "", 5, 6),
      featureEvent("_DeleteFea", FT_LocPoint, FT_LocPoint, FU_Delete, 0, "Alpha", ""),
      featureEvent("_DeleteFea", FT_SZone, FT_SZone, FU_Delete, 0, "Base", ""),
  };
  ASSERT_EQ(set->takeEngineEvent(&events[0]), 1);
  ASSERT_NE(zones()->findZone("Base"), nullptr);
  EXPECT_EQ(zones()->findZone("Base")->shapeCount(), 1);
  for (int i = 1; i < 4; i++) ASSERT_EQ(set->takeEngineEvent(&events[i]), 1);
  EXPECT_EQ(zones()->findZone("Base"), nullptr);
  EXPECT_TRUE(ring.drain().empty());
  // The managers report their own changes again.
  ASSERT_EQ(points()->movePoint("Bravo", WCoord(1, 1, 0, WC_XYZ), ""), 1);
  EXPECT_EQ(ring.drain().size(), 1u);
  set->restoreAll();
}

TEST_F(FeatureEvents, OnlyFeatureEventsAreTaken) {
  EvtRecord e = featureEvent("_UpdateFea", FT_LocPoint, FT_LocPoint, FU_Create, 0, "Bravo", "");
  e.code = 1001;
  EXPECT_EQ(set->takeEngineEvent(&e), 0);
  EXPECT_EQ(set->takeEngineEvent(nullptr), 0);
  EXPECT_EQ(point("Bravo"), nullptr);
  // A scenario without managers takes nothing.
  ScnFeatures empty;
  e.code = kFeatureEventPayload;
  EXPECT_EQ(empty.takeEngineEvent(&e), 0);
}

}  // namespace
