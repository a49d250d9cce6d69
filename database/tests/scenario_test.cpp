/*
 * Checks ScnRep against a fixture that gives each test in-memory ids, a test map area, a Database
 * and one scenario built on it. Tests create entities, hand them to the scenario and read back its
 * lists, lookups and return values; an entity it has accepted is not deleted by the test. Two
 * globals matter here: rtc_shm with its sim_mode decides whether lookups see design or runtime
 * entities, and guiState holds the current scenario. The fixture resets both after each test.
 */
#include "database/scenario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

class ScenarioTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so scn is torn down with no live run in sight and
  // rtc_shm does not outlive the block it points to.
  void TearDown() override {
    rtc_shm = nullptr;
    guiState = GuiState();
  }
  // Builds an entity that names scn as its scenario but is not yet in its lists; the test must
  // pass it on or delete it.
  EntRep* entity(const char* name, int type = TT_Entity) {
    return new EntRep(&scn, type, name);
  }
  EntRep* add(const char* name, int type = TT_Entity) {
    EntRep* e = entity(name, type);
    scn.addEntity(e, 0);
    return e;
  }
  // Mode 4 is a live run. The block belongs to the fixture, so a test can change sim_mode
  // afterwards and the next lookup follows it.
  void goLive() {
    block.sim_mode = 4;
    rtc_shm = &block;
  }

  // Order matters: ids and map exist before db and scn are built, and scn is destroyed before
  // them. block goes first of all, which is why TearDown has to clear rtc_shm.
  MemoryIds ids{100};
  TestMapAreaScope map;
  Database db;
  ScnRep scn{&db};
  RtcSharedMem block{};
};

TEST_F(ScenarioTest, NewScenarioHasItsPlayerListsAndOwnCatalog) {
  EXPECT_EQ(scn.type, TT_Scenario);
  EXPECT_EQ(scn.player.type, TT_Player);
  EXPECT_STREQ(scn.player.name, "ScnPlayer");
  EXPECT_STREQ(scn.player.baseClass, "Player");
  EXPECT_EQ(scn.player.scenario, &scn);
  EXPECT_STREQ(scn.facts.name, "Scn_Facts");
  EXPECT_STREQ(scn.events.name, "Scn_Events");
  EXPECT_STREQ(scn.orders.name, "Scn_Orders");
  EXPECT_EQ(scn.events.holder, &scn);
  ASSERT_NE(scn.catalog, nullptr);
  EXPECT_NE(scn.catalog, &db.catalog);
  ASSERT_NE(scn.mapArea, nullptr);   // its own map area
  EXPECT_EQ(map.seam.alive, 1);
  EXPECT_EQ(scn.viewScale, 1.0f);
  EXPECT_EQ(scn.drawScale, 1.0f);
}

TEST_F(ScenarioTest, NewEntityNamesFollowTheNumberingRules) {
  struct Case {
    const char* existing;
    const char* added;
    const char* expected;
  };
  // A taken name has its trailing number raised by one: Tank9 splits into Tank and 9 and becomes
  // Tank10, while Part1_5 keeps Part1_ and turns 5 into 6.
  const Case cases[] = {
      {"Tank1", "Tank1", "Tank2"},
      {"Tank9", "Tank9", "Tank10"},
      {"Jeep", "Car", "Car"},        // a free name is kept
      {"Part1_5", "Part1_5", "Part1_6"},  // only the trailing digits count
  };
  for (const Case& c : cases) {
    // A scenario per case keeps names from earlier rows from counting as taken.
    ScnRep s(&db);
    s.addEntity(new EntRep(&s, TT_Entity, c.existing), 0);
    EntRep* e = new EntRep(&s, TT_Entity, c.added);
    s.addEntity(e, 0);
    EXPECT_STREQ(e->name, c.expected) << c.existing << " + " << c.added;
  }
}

TEST_F(ScenarioTest, NameWithoutNumberTakesTheProcessCounter) {
  add("Tank");
  EntRep* second = add("Tank");
  EntRep* third = add("Tank");
  ASSERT_EQ(strncmp(second->name, "Tank", 4), 0);
  ASSERT_EQ(strncmp(third->name, "Tank", 4), 0);
  // Skips the four letters of Tank. The number comes from a counter that outlives one scenario, so
  // its exact value depends on what ran before and only bounds can be checked.
  int n2 = atoi(second->name + 4);
  int n3 = atoi(third->name + 4);
  EXPECT_GE(n2, 2);
  EXPECT_GT(n3, n2);   // the counter only grows
}

TEST_F(ScenarioTest, AddingTheSameEntityTwiceKeepsItsNameAndOneEntry) {
  EntRep* e = add("Scout");
  // The second call must not treat the entity's own name as a clash, or Scout would be numbered.
  scn.addEntity(e, 0);
  EXPECT_STREQ(e->name, "Scout");
  EXPECT_EQ(scn.entityCount(), 1);
}

TEST_F(ScenarioTest, EntityWithItsOwnIdKeepsNameAndRaisesTheCounter) {
  add("Scout");
  EntRep* e = entity("Whatever");
  ASSERT_EQ(scn.addEntityWithId(e, 5000, "Scout", 0), 1);
  EXPECT_EQ(e->id, 5000);
  EXPECT_STREQ(e->name, "Scout");   // no renaming on this road
  EXPECT_EQ(scn.entityCount(), 2);
  // The fixture's ids start near 100, so an id above 5000 shows that the explicit id moved the
  // counter and later ids cannot repeat it.
  EntRep* next = add("Next");
  EXPECT_GT(next->id, 5000);
}

TEST_F(ScenarioTest, CatalogEntryKeepsAFreeNameAndACatalogCopyKeepsItsOwn) {
  EntRep* entry = add("Truck", TT_Catalog);
  EXPECT_EQ(scn.catalogCount(), 1);
  EXPECT_STREQ(entry->name, "Truck") << "the name is free in an empty catalog";
  EntRep* second = add("Truck", TT_Catalog);
  EXPECT_STRNE(second->name, "Truck") << "a taken name is numbered";
  EXPECT_EQ(strncmp(second->name, "Truck", 5), 0);

  // A second scenario starts with an empty catalog of its own, so Truck is free there although scn
  // already has it.
  ScnRep other(&db);
  EntRep* truck = new EntRep(&other, TT_Entity, "Truck");
  other.addEntity(truck, 0);
  // With no name given, the copy takes the entity's own; an entity and a catalog entry may share a
  // name.
  EntRep* copy = other.addCatalogCopy(truck, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->type, TT_Catalog);
  EXPECT_STREQ(copy->name, "Truck");
  EXPECT_STREQ(copy->catalogName, "Truck");
  EXPECT_EQ(other.findCatalog("Truck"), copy);
  EXPECT_EQ(other.entityCount(), 1);   // the entity stays
  // A second copy finds the name taken.
  EntRep* copy2 = other.addCatalogCopy(truck, "Truck");
  EXPECT_STRNE(copy2->name, "Truck");
  EXPECT_EQ(other.catalogCount(), 2);
}

TEST_F(ScenarioTest, LiveRunUsesTheRuntimeList) {
  EntRep* design = add("Alpha");
  EXPECT_EQ(scn.findEntity("Alpha"), design);
  goLive();
  EXPECT_EQ(scn.findEntity("Alpha"), nullptr);   // no runtime counterpart
  EXPECT_EQ(scn.findDesignEntity("Alpha"), design);
  EntRep* clone = design->cloneForRuntime();
  // The clone shares the design entity's id, which lets the lookup by id below tell the two lists
  // apart.
  clone->id = design->id;
  scn.addEntity(clone, 0);                      // joins the runtime list in a live run
  // entityCount still covers the design list alone; the clone is counted in runtimeEntities.
  EXPECT_EQ(scn.entityCount(), 1);
  EXPECT_EQ(scn.runtimeEntities.nbElem(), 1);
  EXPECT_EQ(scn.findEntity("Alpha"), clone);
  EXPECT_EQ(scn.findEntityById(design->id), clone);
  EXPECT_EQ(scn.findEntity("ScnPlayer"), &scn.player);
  EXPECT_EQ(scn.findEntity(""), nullptr);
  EXPECT_EQ(scn.findEntity(nullptr), nullptr);
  block.sim_mode = 6;   // paused is live too
  EXPECT_EQ(scn.findEntity("Alpha"), clone);
  block.sim_mode = 2;
  EXPECT_EQ(scn.findEntity("Alpha"), design);
}

TEST_F(ScenarioTest, InsertPlacesAtTheMapOriginOrBesideItsCatalogSource) {
  EntRep* e = entity("Plain");
  ASSERT_EQ(scn.insertEntity(e, 1), 1);
  EXPECT_DOUBLE_EQ(e->posX(), 1000);
  EXPECT_DOUBLE_EQ(e->posY(), 2000);
  EntRep* fromCatalog = entity("Copy");
  fromCatalog->placeAt(100, 100, 0);
  fromCatalog->fromCatalog = 1;
  scn.insertEntity(fromCatalog, 1);
  EXPECT_DOUBLE_EQ(fromCatalog->posX(), 105);   // 10 pixels at 2 pixels a unit
  EXPECT_DOUBLE_EQ(fromCatalog->posY(), 105);
  scn.Base::locked = 1;
  // A refused insert leaves ownership with the caller, hence the delete at the end.
  EntRep* refused = entity("Refused");
  EXPECT_EQ(scn.insertEntity(refused, 1), 0);
  EXPECT_EQ(scn.findEntity("Refused"), nullptr);
  delete refused;
}

TEST_F(ScenarioTest, InsertingAUnitAddsItsMembers) {
  EntRep* unit = entity("Convoy");
  unit->makeUnit(1);
  EntRep* inner = entity("Group");
  inner->makeUnit(1);
  EntRep* car = entity("Car");
  EntRep* bike = entity("Bike");
  // Nested units: Convoy holds Group and Car, Group holds Bike. Inserting Convoy alone must bring
  // in all four, through both levels.
  unit->addMember(inner);
  unit->addMember(car);
  inner->addMember(bike);
  scn.insertEntity(unit, 1);
  EXPECT_EQ(scn.entityCount(), 4);
  for (EntRep* e : {unit, inner, car, bike}) EXPECT_EQ(scn.findEntity(e->name), e);
  EXPECT_EQ(bike->unit, inner);
}

TEST_F(ScenarioTest, PlaceTakesTheWorldPointAndSelectsOnlyThatEntity) {
  EntRep* old = add("Old");
  old->select(1);
  EntRep* e = entity("New");
  ASSERT_EQ(scn.placeEntity(e, 500, 100, 1), 1);
  EXPECT_DOUBLE_EQ(e->posX(), 1050);   // (500 - 400) / 2 + 1000
  // At 2 pixels a unit, with screen y 300 on map y 2000: (100 - 300) / 2 + 2000. A smaller screen
  // y gives a smaller map y, so the axis is not flipped.
  EXPECT_DOUBLE_EQ(e->posY(), 1900);
  EXPECT_EQ(old->selCount, 0);
  EXPECT_EQ(e->selCount, 1);
}

TEST_F(ScenarioTest, PickFindsTheTopEntityExceptInBlockingEditStates) {
  EntRep* a = add("A");
  EntRep* b = add("B");
  // On screen A lies at x 400 and B at 402, so a pick at 401 is one pixel from each and the later
  // one has to win.
  a->placeAt(1000, 2000, 0);
  b->placeAt(1001, 2000, 0);   // 2 pixels to the right, drawn later
  EXPECT_EQ(scn.pick(401, 300, 0), b);
  EXPECT_EQ(scn.pick(300, 300, 0), nullptr);
  for (int state : {2, 3, 8, 11}) {
    scn.setEditState(state);
    EXPECT_EQ(scn.pick(401, 300, 0), nullptr) << state;
  }
  // State 1 allows picking again, so the misses above came from the edit state and not from the
  // entities.
  scn.setEditState(1);
  EXPECT_EQ(scn.pick(401, 300, 0), b);
}

TEST_F(ScenarioTest, SelectionQueries) {
  EntRep* a = add("A");
  add("B");
  EntRep* entry = add("Entry", TT_Catalog);
  EXPECT_EQ(scn.getAllSelected(), nullptr);   // nothing selected: no list at all
  EXPECT_EQ(scn.getSelected(), nullptr);
  a->select(1);
  entry->select(1);
  EXPECT_EQ(scn.countSelected(ALL), 2);
  EXPECT_EQ(scn.countSelected(TT_Catalog), 1);
  EXPECT_EQ(scn.getSelectedOf(TT_Catalog), entry);
  GfxObjList* all = scn.getAllSelected();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->nbElem(), 2);
  // The caller owns the returned list, but not the objects in it.
  delete all;
  // State 3 makes countSelected answer 0 without touching the selection itself, which
  // countSelected2 still reports.
  scn.setEditState(3);
  EXPECT_EQ(scn.countSelected(ALL), 0);
  EXPECT_EQ(scn.countSelected2(), 2);
  scn.setEditState(0);
  scn.unselectAll(TT_Entity);
  EXPECT_EQ(scn.countSelected(ALL), 1);
  EXPECT_EQ(scn.selectAll(TT_Entity), 2);
  Array<EntityExport>* records = scn.collectSelectedRecords();
  EXPECT_EQ(records->nbElem(), 2);
  EXPECT_EQ(records->get(0), a->exportRec);
}

TEST_F(ScenarioTest, DeletingAUnitDeletesItsMembersFirst) {
  EntRep* unit = entity("Convoy");
  unit->makeUnit(1);
  EntRep* car = entity("Car");
  unit->addMember(car);
  scn.insertEntity(unit, 1);
  EntRep* other = add("Other");
  EntRep* leader = add("Leader");
  leader->makeUnit(1);
  leader->addMember(other);
  EXPECT_EQ(scn.deleteEntity(other), 1);   // a member leaves its unit when deleted
  EXPECT_EQ(leader->members.nbElem(), 0);
  EXPECT_EQ(scn.deleteEntity(unit), 1);
  EXPECT_EQ(scn.findEntity("Car"), nullptr);
  // Convoy, Car and Other are gone; Leader alone is left, and the two refused calls below keep it
  // so.
  EXPECT_EQ(scn.entityCount(), 1);
  EXPECT_EQ(scn.deleteEntity(&scn.player), 0);
  scn.Base::locked = 1;
  EXPECT_EQ(scn.deleteEntity(leader), 0);
  EXPECT_EQ(scn.entityCount(), 1);
}

TEST_F(ScenarioTest, MoveToCatalogTakesTheMembersAlong) {
  EntRep* unit = entity("Convoy");
  unit->makeUnit(1);
  EntRep* car = entity("Car");
  unit->addMember(car);
  scn.insertEntity(unit, 1);
  EXPECT_EQ(scn.moveToCatalog(unit, "Column"), 1);
  EXPECT_EQ(scn.entityCount(), 0);
  EXPECT_EQ(scn.catalogCount(), 2);
  // The same objects change type and list, so pointers held before the move stay valid and the
  // unit keeps its member.
  EXPECT_EQ(unit->type, TT_Catalog);
  EXPECT_EQ(car->type, TT_Catalog);
  EXPECT_STREQ(unit->name, "Column");
  EXPECT_EQ(car->unit, unit);
  EXPECT_EQ(scn.findCatalog("Column"), unit);
}

TEST_F(ScenarioTest, CopyMakesNewEntitiesAndSharesASharedCatalog) {
  EntRep* unit = entity("Convoy");
  unit->makeUnit(1);
  EntRep* car = entity("Car");
  unit->addMember(car);
  scn.insertEntity(unit, 1);
  add("Solo");
  db.catalogShared = 1;
  // Passing null makes the scenario choose its catalog again, and with catalogShared set it takes
  // the database's.
  scn.setCatalog(nullptr);
  ASSERT_EQ(scn.catalog, &db.catalog);
  scn.iconX = 40;
  ScnRep* copy = static_cast<ScnRep*>(scn.duplicate());
  EXPECT_EQ(copy->id, -1);
  EXPECT_EQ(copy->catalog, &db.catalog);
  EXPECT_EQ(copy->iconX, 50);
  ASSERT_EQ(copy->entityCount(), 3);   // each entity once; the unit's member is not doubled
  for (int i = 0; i < copy->entityCount(); i++) {
    EntRep* e = copy->entity(i);
    EXPECT_EQ(scn.findEntity(e->name) != e, true);
    EXPECT_EQ(e->scenario, copy);
  }
  EntRep* copiedUnit = copy->findEntity("Convoy");
  ASSERT_NE(copiedUnit, nullptr);
  ASSERT_EQ(copiedUnit->members.nbElem(), 1);
  // Membership must lead to the copied Car; a pointer left on the original's Car would tie the two
  // scenarios together.
  EXPECT_EQ(copiedUnit->members.get(0), copy->findEntity("Car"));
  EXPECT_EQ(copy->player.scenario, copy);
  EXPECT_NE(copy->mapArea, scn.mapArea);
  EXPECT_EQ(TestMapAreaSeam::of(copy->mapArea)->copiedFrom, 1);
  delete copy;
  EXPECT_EQ(db.catalog.nbElem(), 0);   // the shared catalog outlives the copy
}

TEST_F(ScenarioTest, RelinkUnsetsTheEpochDateAndSortsEntities) {
  add("Zulu");
  add("Alpha");
  // January 1970 with the flag set counts as no date at all, so relink has to clear the flag.
  scn.startDate.set = 1;
  scn.startDate.year = 1970;
  scn.startDate.month = 1;
  scn.drawScale = 2.5f;
  scn.player.setBaseClass("Entity");
  scn.relink();
  EXPECT_EQ(scn.startDate.set, 0);
  EXPECT_STREQ(scn.entity(0)->name, "Alpha");
  EXPECT_STREQ(scn.player.baseClass, "Player");
  EXPECT_EQ(TestMapAreaSeam::of(scn.mapArea)->drawScale, 2.5f);
  EXPECT_EQ(TestMapAreaSeam::of(scn.mapArea)->reloads, 1);
  EXPECT_EQ(scn.entity(1)->scenario, &scn);
}

TEST_F(ScenarioTest, RenameIsRefusedWhenLockedOrTaken) {
  ScnRep* first = new ScnRep(&db);
  first->setName("First", 1);
  db.addScenario(first);
  scn.setName("Second", 1);
  db.addScenario(&scn);
  EXPECT_EQ(scn.rename("First", 1), 0);
  // An empty name is accepted but changes nothing; further down, the space in a name becomes an
  // underscore.
  EXPECT_EQ(scn.rename("", 1), 1);
  EXPECT_STREQ(scn.name, "Second");
  EXPECT_EQ(scn.rename("Third one", 1), 1);
  EXPECT_STREQ(scn.name, "Third_one");
  scn.Base::locked = 1;
  EXPECT_EQ(scn.rename("Fourth", 0), 0);
  // scn is destroyed before db, so db must let go of its pointer first; MKEEP drops the entry
  // without deleting the scenario.
  db.scenarios.delItem(&scn, MKEEP);   // the fixture owns this one
}

TEST_F(ScenarioTest, CentreOfEntitiesAndIconLayout) {
  double x, y, z, ex = -1, ey = -1;
  scn.entitiesCentre(&x, &y, &z, &ex, &ey);
  EXPECT_EQ(x, 1000);   // no entity: the map origin and its extents
  EXPECT_EQ(ex, 400);
  EntRep* a = add("A");
  EntRep* b = add("B");
  a->placeAt(0, 0, 10);
  b->placeAt(10, 20, 30);
  scn.entitiesCentre(&x, &y, &z, &ex, &ey);
  // The centre is the midpoint: (0 + 10) / 2, (0 + 20) / 2 and (10 + 30) / 2. The extents are 1.5
  // times the spans of 10 and 20, giving 15 and 30.
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(z, 20);
  EXPECT_EQ(ex, 15);
  EXPECT_EQ(ey, 30);
  // 26 more make 28 entities. Icons fill columns of 25, 30 apart: index 24 ends the first at 70 +
  // 720 = 790, and index 25 starts the next one, 180 to the right.
  for (int i = 0; i < 26; i++) add("N");
  scn.layoutIcons();
  EXPECT_EQ(scn.entity(0)->diagX, 50);
  EXPECT_EQ(scn.entity(0)->diagY, 70);
  EXPECT_EQ(scn.entity(24)->diagY, 70 + 30 * 24);
  EXPECT_EQ(scn.entity(25)->diagX, 230);
  EXPECT_EQ(scn.entity(25)->diagY, 70);
  scn.renumberEntities();
  EXPECT_EQ(scn.entity(27)->exportRec->slot, 27);
}

TEST_F(ScenarioTest, RemovingAnObjectDropsTheAttachmentsNamingIt) {
  // Has to be in place before the queries: what an attachment refers to is learned through these
  // hooks.
  TestAttachmentHooks hooks;
  TestObject logic(TT_Logic, "Patrol");
  EntRep* e = add("Scout");
  TestObject* att = new TestObject(TT_EntLogk, "PatrolAtt");
  att->target = &logic;
  e->logics.addElem(att);
  TestObject* playerAtt = new TestObject(TT_EntLogk, "PlayerPatrol");
  playerAtt->target = &logic;
  scn.player.logics.addElem(playerAtt);
  EXPECT_EQ(scn.usesLogic("Patrol"), 1);
  GfxObjList users;
  scn.getBehaviorsUsing(TT_Logic, &logic, &users);
  // One user comes from the entity's list and one from the player's; the player is searched
  // although entityCount leaves it out.
  EXPECT_EQ(users.nbElem(), 2);
  users.clear();
  scn.removeFromContent(&logic);
  EXPECT_EQ(e->logics.nbElem(), 0);
  EXPECT_EQ(scn.player.logics.nbElem(), 0);
  EXPECT_EQ(scn.usesLogic("Patrol"), 0);
  scn.removeFromContent(e);
  EXPECT_EQ(scn.entityCount(), 0);
}

TEST_F(ScenarioTest, SearchReplaceCountsOwnTextsAndEntities) {
  char sim[] = "draw(speed);\n";
  scn.display.sim.setText(sim, nullptr);
  EntRep* e = add("Scout");
  char init[] = "speed = 1; speed++;\n";
  e->initCode.setText(init, nullptr);
  GfxObjList hits;
  // One speed in the display code and two in the entity's init code make 3. With mask 4 alone,
  // further down, only the entity's two are counted.
  EXPECT_EQ(scn.searchReplace("speed", "pace", 1, 0, 2 | 4, &hits), 3);
  EXPECT_EQ(hits.nbElem(), 2);   // the scenario and the entity, once each
  EXPECT_STREQ(e->initCode.getText(), "pace = 1; pace++;\n");
  hits.clear();
  EXPECT_EQ(scn.searchReplace("pace", "x", 0, 0, 4, &hits), 2);
}

TEST_F(ScenarioTest, DescribeAndDefaultTexts) {
  scn.setName("Harbour", 1);
  std::ostringstream out;
  scn.describe(out);
  EXPECT_EQ(out.str(), "Scenario <Harbour>: \n");
  // Compared in full, blanks and empty lines included; the other two templates are only searched
  // for one case label.
  EXPECT_EQ(std::string(ScnRep::cycleTemplate()),
            "// Part called at every cycle.\n// Return SKIP to avoid processing the entity "
            "behaviors\n\n\n return AGAIN; \n");
  EXPECT_NE(strstr(ScnRep::callbackTemplate(), "case TIME_JUMP: {"), nullptr);
  EXPECT_NE(strstr(ScnRep::displayTemplate(), "case AFTER_DRAW:"), nullptr);
}

TEST_F(ScenarioTest, ClearEmptiesEverythingAndLeavesACatalogToAddTo) {
  add("A");
  add("Entry", TT_Catalog);
  scn.events.addEvent("Alarm", nullptr);
  scn.clear();
  EXPECT_EQ(scn.entityCount(), 0);
  EXPECT_EQ(scn.catalogCount(), 0);
  EXPECT_EQ(scn.events.events.nbElem(), 0);
  // A catalog must still be there after clear, or this add would have nowhere to go. Looking up
  // entry->name keeps the check valid even if the entry was numbered.
  EntRep* entry = add("Again", TT_Catalog);
  EXPECT_EQ(scn.findCatalog(entry->name), entry);
}

TEST_F(ScenarioTest, DestroyingTheScenarioReleasesItsMapAreaAndTheGuiPointer) {
  {
    ScnRep local(&db);
    guiState.currentScenario = &local;
    // The fixture's own map area plus the local scenario's.
    EXPECT_EQ(map.seam.alive, 2);
    local.addEntity(new EntRep(&local, TT_Entity, "X"), 0);
  }
  EXPECT_EQ(map.seam.alive, 1);
  EXPECT_EQ(guiState.currentScenario, nullptr);
}

}  // namespace
