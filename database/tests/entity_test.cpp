#include "database/entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "core/kernel_flavour.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/scenario.h"
#include "dbobj/plan_point.h"
#include "dbobj/small_types.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

class EntityTest : public ::testing::Test {
 protected:
  MemoryIds ids{100};
  TestMapAreaScope map;
  Database db;
  ScnRep scn{&db};

  // A design entity added to the scenario (owned by it).
  EntRep* add(const char* name) {
    EntRep* e = new EntRep(&scn, TT_Entity, name);
    scn.addEntity(e, 0);
    return e;
  }
};

TEST_F(EntityTest, PrivateRecordStartsWithItsThreeBytes) {
  EntRep e;
  unsigned char expected[92] = {0};
  expected[12] = 100;
  expected[17] = 1;
  expected[18] = 1;
  EXPECT_EQ(std::memcmp(e.exportRec, expected, 92), 0);
  EXPECT_EQ(e.ownsExport, 1);
  EXPECT_EQ(e.type, TT_Entity);
  EXPECT_EQ(e.diagX, 100);
  EXPECT_EQ(e.diagY, 80);
  EXPECT_STREQ(e.facts.name, "Ent_Facts");
  EXPECT_STREQ(e.events.name, "Ent_Events");
  EXPECT_STREQ(e.orders.name, "Ent_Orders");
  EXPECT_EQ(e.events.holder, &e);
  EXPECT_STREQ(e.baseClassName(), "Entity");
}

TEST_F(EntityTest, NamedConstructorMakesAnIdentifier) {
  EntRep e(&scn, TT_Catalog, "big truck");
  EXPECT_STREQ(e.name, "big_truck");
  EXPECT_EQ(e.type, TT_Catalog);
  EXPECT_EQ(e.scenario, &scn);
}

TEST_F(EntityTest, DesignCopyIsANewObjectBesideItsSource) {
  EntRep* src = add("Tank");
  src->exportRec->x = 12.5;
  src->exportRec->colour = 77;
  src->exportRec->rt_clone = 1;
  src->setBaseClass("Armour");
  src->tags = strdup("red,heavy");
  src->model1.file = strdup("tank.osg");
  src->labelStyle.colour = 0x123456;
  char code[] = "int speed = 3;\n";   // setText normalises the caller's text in place
  src->initCode.setText(code, nullptr);
  EntRep copy(src);
  EXPECT_EQ(copy.id, -1);
  EXPECT_NE(copy.exportRec, src->exportRec);
  EXPECT_EQ(copy.ownsExport, 1);
  EXPECT_EQ(copy.posX(), 12.5);   // (the record is packed: read through a copy)
  EXPECT_EQ(copy.exportRec->colour, 77);
  EXPECT_EQ(copy.exportRec->rt_clone, 0);
  EXPECT_EQ(copy.exportRec->copied_from, src->id);
  EXPECT_EQ(copy.diagX, src->diagX + 10);
  EXPECT_EQ(copy.diagY, src->diagY + 10);
  ASSERT_NE(copy.baseClass, nullptr);
  EXPECT_NE(copy.baseClass, src->baseClass);   // own heap texts
  EXPECT_STREQ(copy.baseClass, "Armour");
  EXPECT_NE(copy.tags, src->tags);
  EXPECT_STREQ(copy.tags, "red,heavy");
  EXPECT_NE(copy.model1.file, src->model1.file);
  EXPECT_STREQ(copy.model1.file, "tank.osg");
  EXPECT_EQ(copy.labelStyle.colour, 0x123456);
  EXPECT_STREQ(copy.initCode.getText(), src->initCode.getText());
  EXPECT_EQ(copy.catalogName, nullptr);
}

TEST_F(EntityTest, CatalogNameFollowsTheEntryName) {
  EntRep entry(&scn, TT_Catalog, "Truck");
  entry.relink();
  EXPECT_STREQ(entry.catalogName, "Truck");
  EntRep fromEntry(&entry);   // a copy of a catalog entry remembers it
  EXPECT_STREQ(fromEntry.catalogName, "Truck");
  EXPECT_EQ(entry.rename("default", 0), 1);
  EXPECT_EQ(entry.catalogName, nullptr);   // the word "default" is no catalog name
  EntRep fromDefault(&entry);
  EXPECT_EQ(fromDefault.catalogName, nullptr);
}

TEST_F(EntityTest, RuntimeCloneKeepsPlaceAndCarriesNoMembersOrCode) {
  EntRep* unit = add("Convoy");
  unit->makeUnit(2);
  EntRep* member = add("Car");
  ASSERT_EQ(unit->addMember(member), 1);
  char code[] = "go();\n";
  unit->initCode.setText(code, nullptr);
  unit->setCatalog("Lorry");
  unit->highlight = 3;
  EntRep* clone = unit->cloneForRuntime();
  EXPECT_EQ(clone->members.nbElem(), 0);
  EXPECT_EQ(clone->exportRec->rt_clone, 1);
  EXPECT_EQ(clone->exportOrigin, 2);
  EXPECT_EQ(clone->diagX, unit->diagX);   // a runtime copy is not moved
  EXPECT_EQ(clone->initCode.text, nullptr);
  ASSERT_NE(clone->tags, nullptr);
  EXPECT_STREQ(clone->tags, "");
  EXPECT_STREQ(clone->baseClass, "Entity");
  EXPECT_STREQ(clone->catalogName, "Lorry");
  EXPECT_EQ(clone->highlight, 0);
  delete clone;
}

TEST_F(EntityTest, UnitCopyDuplicatesItsMembers) {
  EntRep* unit = add("Convoy");
  unit->makeUnit(4);
  EntRep* a = add("CarA");
  EntRep* b = add("CarB");
  unit->addMember(a);
  unit->addMember(b);
  EntRep* copy = static_cast<EntRep*>(unit->duplicate());
  ASSERT_EQ(copy->members.nbElem(), 2);
  for (int i = 0; i < 2; i++) {
    EntRep* m = copy->members.get(i);
    EXPECT_NE(m, a);
    EXPECT_NE(m, b);
    EXPECT_EQ(m->unit, copy);
    EXPECT_EQ(m->memberOfId(), -1);   // the copy has no id yet
    EXPECT_EQ(m->exportRec->unit_side, 4);
  }
  copy->newId();
  EXPECT_GT(copy->id, 0);
  EXPECT_EQ(copy->members.get(0)->memberOfId(), copy->id);
  // The originals stay with their own unit.
  EXPECT_EQ(a->unit, unit);
  EXPECT_EQ(unit->members.nbElem(), 2);
  // Nobody lists the copies: delete them here.
  EntRep* m0 = copy->members.get(0);
  EntRep* m1 = copy->members.get(1);
  delete copy;
  EXPECT_EQ(m0->unit, nullptr);   // no pointer to a deleted unit is left
  delete m0;
  delete m1;
}

TEST_F(EntityTest, PictureAndModelFilesByExtension) {
  struct Case {
    const char* path;
    bool kept;
  };
  const Case pictures[] = {{"icons/tank.PNG", true}, {"icons/tank.bmp", false},
                           {"tank.jpg", true},       {"tank.tga", true},
                           {"tank", false},          {"", false}};
  for (const Case& c : pictures) {
    EntRep e;
    e.setPicture("old.png", 0);
    e.setPicture(c.path, 1);
    EXPECT_EQ(e.picture != nullptr, c.kept) << c.path;
    EXPECT_EQ(e.symbol != nullptr, c.kept) << c.path;
    if (c.kept) {
      EXPECT_STREQ(e.picture, c.path);
      EXPECT_EQ(e.symbolCode, 0);
      EXPECT_STREQ(e.symbol->name, "tank");
    }
  }
  EntRep numbered;
  numbered.setPicture("pics/117.png", 0);
  ASSERT_NE(numbered.symbol, nullptr);
  EXPECT_EQ(numbered.symbol->name, nullptr);   // a number is no display name

  const char* models[] = {"a.tga", "a.3ds", "a.flt", "a.OSG", "a.obj", "a.ive", "a.dae", "a.xml"};
  for (const char* m : models) {
    EntRep e;
    e.setModelFile(&e.model1, m, 2.5f);
    EXPECT_STREQ(e.model1.file, m);
    EXPECT_EQ(e.model1.scale, 2.5f);
  }
  EntRep e;
  e.setModelFile(&e.model2, "a.osg", 0);
  e.setModelFile(&e.model2, "a.bmp", 3);
  EXPECT_EQ(e.model2.file, nullptr);
  EXPECT_EQ(e.model2.scale, 0.0f);
}

TEST_F(EntityTest, SymbolsBindFromTheDatabaseLists) {
  SymbolDef* s1 = new SymbolDef;
  s1->code = 7;
  s1->kind = 3;
  s1->size = 2.0f;
  s1->setName("Helicopter");
  db.symbols.addElem(s1);
  SymbolDef* s2 = new SymbolDef;
  s2->code = 9;
  s2->kind = 5;
  s2->size = 4.0f;
  s2->setName("Boat");
  db.symbols2.addElem(s2);
  EntRep* e = add("Heli");
  e->setPicture("heli.png", 0);
  e->bindModelEntry(4, 7, 1);
  EXPECT_EQ(e->symbol, s1);
  EXPECT_EQ(e->picture, nullptr);      // a list symbol replaces the picture
  EXPECT_EQ(e->shapeSize, 2.0f);
  EXPECT_EQ(e->symbolType, 3);
  e->bindSymbolByName(5, "BOAT", 1);
  EXPECT_EQ(e->symbol, s2);
  EXPECT_EQ(e->symbolCode, 9);
  EXPECT_EQ(e->shapeKind, 5);
  EXPECT_EQ(e->shapeSize, 4.0f);
  e->bindSymbolByName(2, "Boat", 1);   // not a symbol list kind: the entry is forgotten
  EXPECT_EQ(e->symbol, nullptr);
  // Relink binds the entry of its stored code again.
  e->shapeKind = 4;
  e->symbolCode = 7;
  e->shapeSize = 0;
  e->relink();
  EXPECT_EQ(e->symbol, s1);
  EXPECT_EQ(e->shapeSize, 1.0f);
}

// clearBehaviors: every attachment list is emptied through its own attachments (an entity
// with two behaviour trees and no logic), the notes go, the members are let go (so that the
// scenario can delete the unit before its member), the former name and the picture are freed and the symbol binding is reset; a private symbol entry is
// deleted, a list entry only forgotten. Only the design side takes the model attachments out
// of the validation table.
TEST_F(EntityTest, ClearBehaviorsEmptiesThePagesAndResetsTheSymbol) {
  struct CountingHooks : TestAttachmentHooks {
    void registerValidation(Base*, EntRep*, int on) override {
      if (!on) left++;
    }
    int left = 0;
  };
  struct Flavour {
    explicit Flavour(int engine) { kernelSetEngine(engine); }
    ~Flavour() { kernelSetEngine(0); }
  };
  SymbolDef* listed = new SymbolDef;
  listed->code = 7;
  listed->setName("Helicopter");
  db.symbols.addElem(listed);
  for (int engine : {1, 0})
    for (int fromList : {0, 1}) {
      SCOPED_TRACE(engine * 10 + fromList);
      CountingHooks hooks;
      const int alive = TestObject::alive;
      EntRep* e = add("Unit");
      EntRep* m = add("Member");
      e->makeUnit(1);
      e->addMember(m);
      e->btrees.addElem((new TestObject(TT_EntBhvT, "Look"))->counted());
      e->btrees.addElem((new TestObject(TT_EntBhvT, "Hide"))->counted());
      e->models.addElem((new TestObject(TT_EntModl, "Radar"))->counted());
      e->btreeNotes.addElem((new TestObject(TT_Text, "note"))->counted());
      e->shownBtreeGroup = e->btrees.get(0);
      e->setPicture("pics/unit.png", 0);
      if (fromList) e->bindModelEntry(4, 7, 1);
      ASSERT_EQ(e->symbol == listed, fromList == 1);
      e->setBaseClass("Tank");
      Flavour flavour(engine);
      ASSERT_EQ(e->rename("Renamed", 0), 1);
      EXPECT_EQ(e->formerName != nullptr, engine == 1);
      e->clearBehaviors();
      EXPECT_EQ(TestObject::alive, alive);
      EXPECT_EQ(e->logics.nbElem() + e->knowledges.nbElem() + e->models.nbElem() +
                    e->btrees.nbElem() + e->btreeNotes.nbElem() + e->members.nbElem(),
                0);
      EXPECT_EQ(m->unit, nullptr);   // the member let go of the unit
      EXPECT_EQ(m->memberOfId(), 0);
      EXPECT_EQ(hooks.left, engine ? 0 : 1);
      EXPECT_EQ(e->shownBtreeGroup, nullptr);
      EXPECT_EQ(e->formerName, nullptr);
      EXPECT_EQ(e->picture, nullptr);
      EXPECT_EQ(e->symbol, nullptr);
      EXPECT_EQ(e->symbolOwned, 0);
      EXPECT_EQ(e->symbolCode, 0);
      EXPECT_EQ(e->shapeKind, 1);
      EXPECT_EQ(e->shapeSize, 1.0f);
      EXPECT_STREQ(e->name, "Renamed");
      EXPECT_STREQ(e->baseClass, "Tank");   // the rest of the entity stays
      EXPECT_EQ(db.symbols.get(0), listed);
    }
}

TEST_F(EntityTest, TagsMatchWholeWordsOrTheWholeText) {
  struct Case {
    const char* tags;
    const char* name;
    int expected;
  };
  const Case cases[] = {
      {"red,heavy", "heavy", 1}, {"red,heavy", "hea", 0}, {"Heavy", "heavy", 1},
      {"heavy", "heavy2", 0},    {nullptr, "red", 0},     {"red, blue", "blue", 1},
  };
  for (const Case& c : cases) {
    EntRep e;
    if (c.tags) e.tags = strdup(c.tags);
    EXPECT_EQ(e.hasTag(c.name), c.expected) << (c.tags ? c.tags : "(none)") << " / " << c.name;
  }
}

TEST_F(EntityTest, RenameWithCheckRefusesAnotherEntitysName) {
  EntRep* a = add("Alpha");
  add("Bravo");
  EXPECT_EQ(a->rename("Bravo", 1), 0);
  EXPECT_STREQ(a->name, "Alpha");
  EXPECT_EQ(a->rename("Alpha", 1), 1);   // its own name
  EXPECT_EQ(a->rename("", 1), 0);
  EXPECT_EQ(a->rename("Charlie one", 1), 1);
  EXPECT_STREQ(a->name, "Charlie_one");
  EXPECT_EQ(a->rename("Bravo", 0), 1);   // without check
}

TEST_F(EntityTest, CheckNamesAMissingBaseClass) {
  EntRep* e = add("Scout");
  EXPECT_EQ(e->check(), nullptr);   // "Entity" is a root class
  e->setBaseClass("Tank");
  EXPECT_STREQ(e->check(), "Base class Tank not found for Scout\n");
  EXPECT_EQ(scn.player.check(), nullptr);   // "Player" is the player root
  scn.player.setBaseClass("Pilot");
  EXPECT_STREQ(scn.player.check(), "Base class Pilot not found for ScnPlayer\n");

  // A class set that knows Tank but not the roots: the default base is named "Entity".
  struct OnlyTank : UserClassLookup {
    int hasClass(int type, const char* name) override {
      return type == 32 && name && strcmp(name, "Tank") == 0;
    }
  } onlyTank;
  setUserClassLookup(&onlyTank);
  EXPECT_EQ(e->check(), nullptr);
  e->setBaseClass(nullptr);
  EXPECT_STREQ(e->check(), "Base class Entity not found for Scout\n");
  setUserClassLookup(nullptr);
}

// The map view asks every entity's check with its frames: an entity whose base class is
// missing, asked again and again, keeps its message in its own room and leaves the temporary
// strings of everyone else (a ring of 1024) as they were.
TEST_F(EntityTest, CheckAskedAgainAndAgainLeavesTheTemporaryStringsAlone) {
  EntRep* e = add("Scout");
  e->setBaseClass("Tank");
  char* kept = strGetNew(16);
  std::snprintf(kept, 17, "kept");
  const char* message = nullptr;
  for (int i = 0; i < 2 * STR_RING_SLOTS; i++) message = e->check();
  EXPECT_STREQ(kept, "kept");
  EXPECT_STREQ(message, "Base class Tank not found for Scout\n");
  e->setBaseClass(nullptr);
  EXPECT_EQ(e->check(), nullptr);
}

TEST_F(EntityTest, CheckReportsTheFirstAttachmentError) {
  EntRep* e = add("Scout");
  TestObject* ok = new TestObject(TT_EntLogk, "Patrol");
  TestObject* bad = new TestObject(TT_EntModl, "Radar");
  bad->error = "Radar: no model";
  e->logics.addElem(ok);
  e->models.addElem(bad);
  EXPECT_STREQ(e->check(), "Radar: no model");
}

// --- units ----------------------------------------------------------------------------------

TEST_F(EntityTest, AddMemberNeedsAUnitAndNeverItself) {
  EntRep* a = add("A");
  EntRep* b = add("B");
  EXPECT_EQ(a->addMember(b), 0);   // a is no unit
  EXPECT_EQ(b->unit, nullptr);
  a->makeUnit(1);
  EXPECT_EQ(a->addMember(a), 0);
  EXPECT_EQ(a->addMember(b), 1);
  EXPECT_EQ(a->addMember(b), 1);   // twice: one entry
  EXPECT_EQ(a->members.nbElem(), 1);
  EXPECT_EQ(b->unit, a);
  EXPECT_EQ(b->memberOfId(), a->id);
  EXPECT_EQ(b->exportRec->unit_side, 1);
}

TEST_F(EntityTest, MemberMovesFromOneUnitToAnother) {
  EntRep* ua = add("UnitA");
  EntRep* ub = add("UnitB");
  ua->makeUnit(1);
  ub->makeUnit(2);
  EntRep* m = add("M");
  ua->addMember(m);
  ub->addMember(m);
  EXPECT_EQ(ua->members.nbElem(), 0);
  EXPECT_EQ(ub->members.nbElem(), 1);
  EXPECT_EQ(m->unit, ub);
  EXPECT_EQ(m->memberOfId(), ub->id);
  EXPECT_EQ(m->exportRec->unit_side, 2);
  EXPECT_EQ(ub->removeMember(m), 1);
  EXPECT_EQ(ub->removeMember(m), 0);
  EXPECT_EQ(m->memberOfId(), 0);
  EXPECT_EQ(m->unit, nullptr);
}

TEST_F(EntityTest, UnitsCannotContainEachOther) {
  EntRep* a = add("A");
  EntRep* b = add("B");
  a->makeUnit(1);
  b->makeUnit(1);
  ASSERT_EQ(a->addMember(b), 1);
  EXPECT_EQ(b->addMember(a), 0);   // a cycle would make moves and copies run for ever
  EXPECT_EQ(a->unit, nullptr);
}

TEST_F(EntityTest, FreeUnitLeavesFreeEntities) {
  EntRep* u = add("U");
  u->makeUnit(3);
  EntRep* m[3] = {add("M1"), add("M2"), add("M3")};
  for (EntRep* e : m) u->addMember(e);
  EXPECT_EQ(u->freeUnit(), 1);
  EXPECT_EQ(u->isUnit(), 0);
  EXPECT_EQ(u->members.nbElem(), 0);
  for (EntRep* e : m) {
    EXPECT_EQ(e->unit, nullptr);
    EXPECT_EQ(e->memberOfId(), 0);
    EXPECT_EQ(e->exportRec->member_of, 0);
  }
  EXPECT_EQ(scn.entityCount(), 4);
}

TEST_F(EntityTest, UnitIdsAbove16BitsKeepTheirMembers) {
  EntRep* u = add("Wide");
  u->id = 70000;
  u->makeUnit(1);
  EntRep* m = add("Member");
  u->addMember(m);
  EXPECT_EQ(m->memberOfId(), 70000);
  EXPECT_EQ(m->exportRec->member_of, 4464);   // the engine's 16-bit field
  LogCapture log;
  scn.relink();
  EXPECT_EQ(m->memberOfId(), 70000);
  EXPECT_EQ(m->unit, u);
  EXPECT_EQ(log.text(), "");
}

TEST_F(EntityTest, RelinkResolvesMemberNamesAndReportsMissingOnes) {
  EntRep* u = add("Leader");
  EntRep* a = add("Wing1");
  u->makeUnit(1);
  u->memberNames.addElem(strdup("Wing1"));
  u->memberNames.addElem(strdup("Ghost"));
  EXPECT_EQ(u->hasMemberName("Ghost"), 1);
  LogCapture log;
  u->relink();
  ASSERT_EQ(u->members.nbElem(), 1);
  EXPECT_EQ(u->members.get(0), a);
  EXPECT_EQ(a->unit, u);
  EXPECT_EQ(a->memberOfId(), u->id);
  EXPECT_EQ(u->memberNames.nbElem(), 0);
  EXPECT_EQ(log.text(), "Unit Leader cannot find Member Ghost !\nCheck Aggregate consistency !\n");
}

TEST_F(EntityTest, MemberWhoseUnitIdIsGoneLosesIt) {
  EntRep* u = add("Leader");
  EntRep* m = add("Wing");
  u->makeUnit(1);
  u->addMember(m);
  m->setMemberOf(5555);   // no entity has that id
  LogCapture log;
  m->relink();
  EXPECT_EQ(m->memberOfId(), 0);
  EXPECT_EQ(log.text(), "Member Wing cannot find Unit id 5555 !\nCheck Aggregate consistency !\n");
}

TEST_F(EntityTest, MembersFollowTheirUnitOnTheMap) {
  EntRep* u = add("U");
  EntRep* m = add("M");
  u->makeUnit(1);
  u->addMember(m);
  m->placeAt(50, 60, 0);
  u->EntBase::moveBy(10, -4);   // 2 pixels a world unit
  EXPECT_DOUBLE_EQ(u->posX(), 5);
  EXPECT_DOUBLE_EQ(u->posY(), -2);
  EXPECT_DOUBLE_EQ(m->posX(), 55);
  EXPECT_DOUBLE_EQ(m->posY(), 58);
  u->membersFollow = 0;
  u->EntBase::moveBy(10, 0);
  EXPECT_DOUBLE_EQ(m->posX(), 55);
  u->membersFollow = 1;
  u->setPos(0, 0);
  EXPECT_DOUBLE_EQ(m->posX(), 45);
  EXPECT_DOUBLE_EQ(m->posY(), 60);
}

TEST_F(EntityTest, TypeAndEnabledFlagGoDownToMembers) {
  EntRep* u = add("U");
  EntRep* inner = add("Inner");
  EntRep* leaf = add("Leaf");
  u->makeUnit(1);
  inner->makeUnit(1);
  u->addMember(inner);
  inner->addMember(leaf);
  u->clearEnabledRecursive();
  EXPECT_EQ(leaf->exportRec->enabled, 0);
  u->setEnabledRecursive();
  EXPECT_EQ(leaf->exportRec->enabled, 1);
  u->setTypeRecursive(TT_Catalog);
  EXPECT_EQ(leaf->type, TT_Catalog);
  EXPECT_EQ(inner->type, TT_Catalog);
  EXPECT_EQ(u->type, TT_Catalog);
}

TEST_F(EntityTest, GroundClampedEntityTakesTheSlope) {
  map.seam.slope = 1.0;   // the ground rises 1 m a metre along +x
  EntRep* e = add("Rover");
  e->exportRec->grounded = 1;
  e->exportRec->heading = (float)(M_PI / 2);   // towards +x
  e->placeAt(10, 0, 0);
  e->followTerrain();
  EXPECT_NEAR(e->altitude(), 10.0, 1e-4);
  EXPECT_NEAR(e->exportRec->pitch, M_PI / 4, 1e-4);
  EXPECT_NEAR(e->exportRec->roll, 0.0, 1e-4);
  // Not clamped: lifted to the ground, never lowered.
  EntRep* f = add("Plane");
  f->placeAt(5, 0, 2);
  f->followTerrain();
  EXPECT_NEAR(f->altitude(), 5.0, 1e-4);
  f->placeAt(5, 0, 900);
  f->followTerrain();
  EXPECT_NEAR(f->altitude(), 900.0, 1e-4);
}

// Whatever moves the entity, its plan's ground-hugging points take the ground under them
// again; the others keep their altitude.
TEST_F(EntityTest, GroundFollowingRecomputesThePlansGroundPoints) {
  map.seam.slope = 2.0;   // ground = 2 x
  EntRep* e = add("Rover");
  PlanPoint* hugging = e->addPlan(new PlanPoint("low"));
  PlanPoint* flying = e->addPlan(new PlanPoint("high"));
  hugging->position = WCoord(7, 0, 500);
  flying->position = WCoord(9, 0, 500);
  flying->followTerrain = 0;
  e->setPos(3, 0);
  EXPECT_NEAR(hugging->position.z, 14.0, 1e-4);
  EXPECT_NEAR(flying->position.z, 500.0, 1e-4);
  hugging->position.x = 20;
  e->followTerrain();
  EXPECT_NEAR(hugging->position.z, 40.0, 1e-4);
  EXPECT_NEAR(flying->position.z, 500.0, 1e-4);
}

// A new id renumbers the plan: each point's id is its place in the list again.
TEST_F(EntityTest, NewIdRenumbersThePlanPoints) {
  EntRep* e = add("Rover");
  PlanPoint* a = e->addPlan(new PlanPoint("a"));
  PlanPoint* b = e->addPlan(new PlanPoint("b"));
  a->id = 7;
  b->id = 3;
  e->newId();
  EXPECT_EQ(a->id, 0);
  EXPECT_EQ(b->id, 1);
}

TEST_F(EntityTest, PickAndRectangleUseTheSymbolSize) {
  EntRep* e = add("Target");
  e->placeAt(1000, 2000, 0);   // the map origin: screen (400, 300)
  int p[2];
  e->getPos(0, p);
  EXPECT_EQ(p[0], 400);
  EXPECT_EQ(p[1], 300);
  EXPECT_EQ(e->EntBase::pick(409, 300, 0), e);   // within 1.2 x 8 pixels
  EXPECT_EQ(e->pickPart, 1);
  EXPECT_EQ(e->EntBase::pick(410, 300, 0), nullptr);
  EXPECT_EQ(e->pickPart, -1);
  EXPECT_EQ(e->EntBase::isInside(391, 291, 409, 309), 1);
  EXPECT_EQ(e->selCount, 1);
  EXPECT_EQ(e->EntBase::isInside(392, 291, 409, 309), 0);
}

TEST_F(EntityTest, ScreenPositionOfPoolCoordinatesThatAreNoNumbersOrTooFar) {
  // The record may be the engine's pool record: any bytes may stand there.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double x, y;
    float z;
    int wantX, wantY;
  } cases[] = {
      {"NaN x", nan, 2000, 0, 0, 0},
      {"infinite y", 1000, -inf, 0, 0, 0},
      {"NaN height", 1000, 2000, std::numeric_limits<float>::quiet_NaN(), 0, 0},
      {"far east", 1e300, 2000, 0, 1 << 30, 300},
      {"far south", 1000, -1e300, 0, 400, -(1 << 30)},
      {"beyond an int, not a double", 1000 + 3e9, 2000 - 3e9, 0, 1 << 30, -(1 << 30)},
  };
  EntRep* e = add("Target");
  for (const Case& c : cases) {
    e->exportRec->x = c.x;
    e->exportRec->y = c.y;
    e->exportRec->z = c.z;
    int p[2] = {-1, -1};
    e->getPos(0, p);
    EXPECT_EQ(p[0], c.wantX) << c.what;
    EXPECT_EQ(p[1], c.wantY) << c.what;
    EXPECT_EQ(e->EntBase::pick(400, 300, 0), nullptr) << c.what;
  }
}

TEST_F(EntityTest, ComponentAndDataModelLookupsKeepSeparateCaches) {
  TestAttachmentHooks hooks;
  TestObject radar(TT_Component, "Radar");
  TestObject engine(TT_Component, "Engine");
  engine.parent = &radar;   // nested inside Radar
  TestObject shared(TT_DataModel, "Radar");   // a data model of the same name
  EntRep* e = add("Ship");
  TestObject* a1 = new TestObject(TT_EntModl, "att1");
  a1->target = &engine;
  TestObject* a2 = new TestObject(TT_EntModl, "att2");
  a2->target = &shared;
  e->models.addElem(a1);
  e->models.addElem(a2);
  EXPECT_EQ(e->findComponent("Engine", 1), &engine);
  EXPECT_EQ(e->findComponent("Radar", 1), nullptr);    // not cached
  EXPECT_EQ(e->findComponent("Radar", 0), &engine);    // through its parent
  EXPECT_EQ(e->findDataModel("Radar", 1), &shared);    // not the component cache's answer
  EXPECT_EQ(e->findComponent("Radar", 1), &engine);    // the cache answers the same name
  e->unlink(&engine);                                  // a forgotten target leaves the cache
  a1->target = nullptr;
  EXPECT_EQ(e->findComponent("Radar", 0), nullptr);
  EXPECT_EQ(e->usesObject(TT_EntModl, "Radar"), 1);
  EXPECT_EQ(e->dropAttachmentsTo(TT_EntModl, &shared), 1);
  EXPECT_EQ(e->models.nbElem(), 1);
  EXPECT_EQ(e->usesObject(TT_EntModl, "Radar"), 0);
}

TEST_F(EntityTest, StatusTextAndInfoBox) {
  EntRep e;
  std::string longText(400, 'x');
  e.setStatusText(longText.c_str());
  EXPECT_EQ(strlen(e.statusText), 255u);
  e.infoX = 10;
  e.infoY = 100;
  EXPECT_EQ(e.isInInfoBox(11, 99), 1);
  EXPECT_EQ(e.isInInfoBox(10, 99), 0);   // strictly inside
  EXPECT_EQ(e.isInInfoBox(109, 51), 1);
  EXPECT_EQ(e.isInInfoBox(110, 51), 0);
}

}  // namespace

// --- variables of model members ---------------------------------------------------------------

#include "dbobj/base_obj.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/interface_variable.h"

namespace {

TEST_F(EntityTest, VariablesOfComponentsAndDataModels) {
  TestAttachmentHooks hooks;
  InterfaceObject engine(TT_Component, "Engine");
  CInterface* ci = new CInterface("Engine");
  ci->addVariable("rpm", "1200");
  engine.set.add(ci);
  InterfaceObject fuel(TT_DataModel, "Fuel");
  CInterface* cf = new CInterface("Fuel");
  cf->addVariable("level", "0.75");
  fuel.set.add(cf);
  EntRep* e = add("Boat");
  for (Base* t : {static_cast<Base*>(&engine), static_cast<Base*>(&fuel)}) {
    TestObject* att = new TestObject(TT_EntModl, "att");
    att->target = t;
    e->models.addElem(att);
  }
  EXPECT_STREQ(e->getVariable("Engine", "rpm"), "1200");
  EXPECT_EQ(e->getVariable("Engine", "torque"), nullptr);
  EXPECT_EQ(e->getVariable("Fuel", "level"), nullptr);   // a data model is no component
  EXPECT_STREQ(e->getDataModelVariable("Fuel", "level"), "0.75");
  EXPECT_EQ(e->getDataModelVariable("Nothing", "level"), nullptr);
}

}  // namespace
