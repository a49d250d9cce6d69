/*
 * Follows scenarios through their life in a Database: naming, sorting, removal, and the moves
 * between a catalog or map area of their own and one shared by all. The fixture's helpers create a
 * scenario and hand it to the database, and the tests then compare pointers, names and counts
 * before and after each change. The map seam of the test environment counts the living map areas
 * and records the one under the globe, so ownership shows up as numbers. Relinking matters here:
 * after the map becomes shared, the other scenarios take it over through relinkAll.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

class DatabaseScenariosTest : public ::testing::Test {
 protected:
  ScnRep* scenario(const char* name) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    return s;
  }
  EntRep* entry(ScnRep* s, const char* name) {
    EntRep* e = new EntRep(s, TT_Catalog, name);
    s->catalog->addElem(e);   // straight into the list: keeps the name
    return e;
  }

  // Declaration order matters: the database is destroyed first, while the id source and the map
  // seam it uses are still in place.
  MemoryIds ids{100};
  TestMapAreaScope map;
  Database db;
};

// A trailing number is split off and counted on: "Scn1" has the stem "Scn" and becomes "Scn2". A
// name without digits starts at 1, so "Base" becomes "Base1", and a free name is left alone.
TEST_F(DatabaseScenariosTest, ScenarioNamesTakeTheNextFreeNumber) {
  struct Case {
    const char* existing;
    const char* added;
    const char* expected;
  };
  const Case cases[] = {
      {"Scn1", "Scn1", "Scn2"},
      {"Base", "Base", "Base1"},
      {"Harbour", "Airport", "Airport"},
      {"12", "12", "122"},   // digits only: the whole text is the stem, numbers start at 2
  };
  for (const Case& c : cases) {
    // A fresh database for each case keeps the names of earlier cases from counting as taken.
    Database local;
    ScnRep* first = new ScnRep(&local);
    first->setName(c.existing, 1);
    local.addScenario(first);
    ScnRep* second = new ScnRep(&local);
    second->setName(c.added, 1);
    local.addScenario(second);
    EXPECT_STREQ(second->name, c.expected) << c.existing << " + " << c.added;
    EXPECT_STREQ(first->name, c.existing);
  }
}

TEST_F(DatabaseScenariosTest, UniqueNameOfAScenarioNotYetAdded) {
  ScnRep* a = scenario("Scn1");
  scenario("Scn2");
  // Lives on the stack and is never added, because the database deletes the scenarios it holds.
  // Both "Scn1" and "Scn2" are taken, so the first free name is "Scn3".
  ScnRep candidate(&db);
  candidate.setName("Scn1", 1);
  EXPECT_STREQ(db.uniqueScenarioName(&candidate), "Scn3");
  EXPECT_STREQ(db.uniqueScenarioName(a), "Scn3");   // a listed scenario bears its own name
  EXPECT_STREQ(a->name, "Scn1");                    // only asked, not renamed
  candidate.setName("Other", 1);
  EXPECT_STREQ(db.uniqueScenarioName(&candidate), "Other");
  EXPECT_STREQ(db.nextNumberedName(""), "");
}

// The start scenario is kept as a name and not as a position, so sorting "Alpha" in front of it
// changes nothing.
TEST_F(DatabaseScenariosTest, FirstScenarioBecomesTheStartScenario) {
  EXPECT_EQ(db.startScenario, nullptr);
  ScnRep* first = scenario("Zulu");
  EXPECT_STREQ(db.startScenario, "Zulu");
  EXPECT_EQ(db.modified, 1);
  scenario("Alpha");
  EXPECT_STREQ(db.startScenario, "Zulu");
  EXPECT_STREQ(db.scenarios.get(0)->name, "Alpha");   // sorted by name
  EXPECT_EQ(first->database, &db);
  EXPECT_GT(first->id, 0);
  EXPECT_EQ(db.startScenarioIfMain(), nullptr);   // it does not keep the engine
  first->keepEngine = 1;
  EXPECT_EQ(db.startScenarioIfMain(), first);
}

TEST_F(DatabaseScenariosTest, AddingTheSameScenarioTwiceRenumbersItOnce) {
  ScnRep* s = scenario("Harbour");
  ScnRep* other = scenario("Dock");
  // Cleared so that the 1 checked below must come from the repeated addition.
  db.modified = 0;
  db.addScenario(s);   // finds its own name taken
  EXPECT_STREQ(s->name, "Harbour1");
  EXPECT_EQ(db.scenarios.nbElem(), 2);
  EXPECT_EQ(db.modified, 1);
  EXPECT_STREQ(db.startScenario, "Harbour");   // set by the first addition only
  EXPECT_EQ(db.scenarios.get(0), other);        // sorted again
  db.addScenario(s);
  EXPECT_STREQ(s->name, "Harbour2");
  EXPECT_EQ(db.scenarios.nbElem(), 2);
  EXPECT_STREQ(other->name, "Dock");
}

// The active scenario's map area is also the database's current one. Removing the scenario deletes
// the area, so the database's pointer must become null or it would dangle.
TEST_F(DatabaseScenariosTest, RemovingAScenarioForgetsItsMapArea) {
  ScnRep* s = scenario("Gone");
  db.setActiveScenario(s);
  EXPECT_EQ(db.mapArea, s->mapArea);
  db.removeScenario(s);
  EXPECT_EQ(db.scenarios.nbElem(), 0);
  EXPECT_EQ(db.mapArea, nullptr);
  EXPECT_EQ(map.seam.alive, 0);
}

// Three entries merge into two by name, and the merged catalog holds the original objects, not
// copies. Splitting gives both scenarios the full set of two, including entries they did not have
// before. The setter answers 1 for a change and 0 when the state is already as asked.
TEST_F(DatabaseScenariosTest, SharingTheCatalogMergesAndSplitsIt) {
  ScnRep* a = scenario("A");
  ScnRep* b = scenario("B");
  EntRep* truckA = entry(a, "Truck");
  entry(b, "Truck");   // same name: the first scenario's entry is kept
  EntRep* jeep = entry(b, "Jeep");
  EXPECT_EQ(db.setCatalogShared(1), 1);
  EXPECT_EQ(db.setCatalogShared(1), 0);
  EXPECT_EQ(db.catalogShared, 1);
  ASSERT_EQ(db.catalog.nbElem(), 2);
  EXPECT_EQ(db.findCatalogEntry("Truck"), truckA);
  EXPECT_EQ(db.findCatalogEntry("Jeep"), jeep);
  EXPECT_EQ(a->catalog, &db.catalog);
  EXPECT_EQ(b->catalog, &db.catalog);
  EXPECT_EQ(db.hasCatalogEntries(), 2);

  EXPECT_EQ(db.setCatalogShared(0), 1);
  EXPECT_EQ(db.catalog.nbElem(), 0);
  ASSERT_EQ(a->catalogCount(), 2);
  ASSERT_EQ(b->catalogCount(), 2);
  EXPECT_NE(a->catalog, b->catalog);
  EntRep* aTruck = a->findCatalog("Truck");
  EntRep* bTruck = b->findCatalog("Truck");
  ASSERT_NE(aTruck, nullptr);
  ASSERT_NE(bTruck, nullptr);
  EXPECT_NE(aTruck, bTruck);   // each scenario its own duplicate
  EXPECT_EQ(aTruck->scenario, a);
  EXPECT_EQ(bTruck->scenario, b);
  // Four entries exist after the split, yet the answer is 1, so it is no count: here it was 2 with
  // the shared catalog and is 1 with the scenarios' own.
  EXPECT_EQ(db.hasCatalogEntries(), 1);
}

TEST_F(DatabaseScenariosTest, SharingTheMapGivesCopiesBack) {
  ScnRep* a = scenario("A");
  ScnRep* b = scenario("B");
  // Marks the first scenario's map, so that the shared area and the later copies can be traced
  // back to it.
  TestMapAreaSeam::of(a->mapArea)->originX = 7;
  EXPECT_EQ(map.seam.alive, 2);
  EXPECT_EQ(db.setMapShared(1), 1);
  EXPECT_EQ(db.setMapShared(1), 0);
  EXPECT_EQ(a->mapArea, db.mapArea);
  EXPECT_EQ(TestMapAreaSeam::of(db.mapArea)->originX, 7);   // the first scenario's map
  db.relinkAll();   // the others take the shared map area
  EXPECT_EQ(b->mapArea, db.mapArea);
  // The second scenario's former area is gone by now, leaving the shared one alone. Ending the
  // sharing makes a copy, which brings the number back to 2.
  EXPECT_EQ(map.seam.alive, 1);
  EXPECT_EQ(db.setMapShared(0), 1);
  EXPECT_NE(a->mapArea, b->mapArea);
  EXPECT_EQ(TestMapAreaSeam::of(b->mapArea)->originX, 7);
  EXPECT_EQ(map.seam.alive, 2);
  EXPECT_EQ(db.mapArea, a->mapArea);
}

// The globe lies on the current map area: the active scenario's, the shared one while the map
// is shared, none once the active scenario is removed.
TEST_F(DatabaseScenariosTest, TheGlobeFollowsTheCurrentMapArea) {
  // Set before createGlobe, which is expected to yield a globe in this test.
  map.seam.globes = true;
  ScnRep* a = scenario("A");
  ScnRep* b = scenario("B");
  db.setActiveScenario(a);
  db.createGlobe();
  ASSERT_NE(db.globe, nullptr);
  EXPECT_EQ(map.seam.globeArea, a->mapArea);
  db.setActiveScenario(b);
  EXPECT_EQ(map.seam.globeArea, b->mapArea);
  ASSERT_EQ(db.setMapShared(1), 1);
  EXPECT_EQ(map.seam.globeArea, db.mapArea);
  db.relinkAll();
  ASSERT_EQ(db.setMapShared(0), 1);
  EXPECT_EQ(map.seam.globeArea, db.mapArea);
  ASSERT_NE(db.mapArea, nullptr);
  // Which scenario is current after the sharing ends is read from the map area and not assumed, so
  // the removal below surely hits the active one.
  ScnRep* active = db.mapArea == a->mapArea ? a : b;
  db.removeScenario(active);
  EXPECT_EQ(db.mapArea, nullptr);
  EXPECT_EQ(map.seam.globeArea, nullptr);
}

// With no scenario to take a map from, sharing has to make an area itself. Clearing the database
// must free it exactly once although the scenario points to it too.
TEST_F(DatabaseScenariosTest, SharedMapWithoutScenariosIsEmpty) {
  EXPECT_EQ(db.setMapShared(1), 1);
  ASSERT_NE(db.mapArea, nullptr);
  ScnRep* s = scenario("Later");
  EXPECT_EQ(s->mapArea, db.mapArea);   // a new scenario takes the shared one
  db.clear();
  EXPECT_EQ(map.seam.alive, 0);
}

// The icons are stacked 100 apart: the first at (100, 100), the second at height 200. Moving by
// (5, 7) brings the selected one to (105, 107), and the 1 returned matches the single selection.
TEST_F(DatabaseScenariosTest, IconsAndSelectedMoves) {
  ScnRep* a = scenario("A");
  ScnRep* b = scenario("B");
  EXPECT_EQ(db.layoutScenarioIcons(), 2);
  EXPECT_EQ(b->iconY, 200);
  a->select(1);
  EXPECT_EQ(db.moveSelectedScenarios(5, 7), 1);
  EXPECT_EQ(a->iconX, 105);
  EXPECT_EQ(a->iconY, 107);
}

TEST_F(DatabaseScenariosTest, RenewIdsReachesScenarioContent) {
  ScnRep* s = scenario("A");
  EntRep* e = new EntRep(s, TT_Entity, "E");
  s->addEntity(e, 0);
  EntRep* shared = new EntRep(s, TT_Catalog, "Shared");
  db.catalog.addElem(shared);
  // Set directly, with no merge, so the entry added by hand is what the renumbering must find in
  // the shared catalog.
  db.catalogShared = 1;
  int before = e->id;
  db.renewIds();
  EXPECT_NE(e->id, before);
  EXPECT_GE(e->id, 1);
  // The few objects made here fit into the ten numbers left above the highest start, hence 60.
  EXPECT_LE(e->id, 60);   // the counter restarts at a random value up to 50
  EXPECT_GE(shared->id, 1);
  EXPECT_NE(s->player.id, e->id);
}

// The services address objects by scenario index and position, answering for the current database.
// An index past the end gives null, as for entity 1 of one or scenario 3 of one.
TEST_F(DatabaseScenariosTest, ObjectFrameworkSeesScenariosAndCatalogs) {
  ScnRep* s = scenario("A");
  EntRep* e = new EntRep(s, TT_Entity, "E");
  s->addEntity(e, 0);
  EntRep* own = entry(s, "Own");
  DatabaseServices* services = databaseServices();
  ASSERT_EQ(currentDatabase(), &db);
  EXPECT_EQ(services->scenarioCount(), 1);
  EXPECT_EQ(services->scenarioPlayer(0), &s->player);
  EXPECT_EQ(services->entityCount(0), 1);
  EXPECT_EQ(services->entity(0, 0), e);
  EXPECT_EQ(services->entity(0, 1), nullptr);
  EXPECT_EQ(services->catalogCount(0), 1);
  EXPECT_EQ(services->catalogEntry(0, 0), own);
  EXPECT_EQ(services->sharesCatalog(), 0);
  EXPECT_EQ(services->scenarioPlayer(3), nullptr);
}

}  // namespace
