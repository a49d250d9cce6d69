/*
 * Asks a Database about everything it holds: finding, selecting and removing objects, consistency
 * checks, drawing mode, generated names and class renames. Four of its members are replaced by
 * fakes. The fixture registers their makers, the Database calls them while it is constructed, and
 * each maker leaves its new fake in a global so that a test can fill it and set its answers. Tests
 * build scenarios with the fixture's helpers, put objects or settings into the fakes, and then
 * query the database. One test stands outside the fixture and builds a database with no makers
 * registered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "core/type_codes.h"
#include "database/batches_db_part.h"
#include "database/database.h"
#include "database/hmi_db_part.h"
#include "database/orbit_seam.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"
#include "database/viewers_db_part.h"

namespace {

// A member of the database that holds test objects.
template <class Member>
class FakePartOf : public Member {
 public:
  // The part owns whatever a test puts into its list, so tests hand over objects made with new and
  // never delete them.
  ~FakePartOf() override {
    for (int i = 0; i < objects.nbElem(); i++) delete objects.get(i);
  }
  int write(FILE*, const char*) override { return 1; }
  int read(FILE*, int, const char*) override { return 1; }
  // Both type and id must match, and the first match in insertion order wins. Null tells the
  // caller to look elsewhere.
  Base* findObject(int type, int id) override {
    for (int i = 0; i < objects.nbElem(); i++)
      if (objects.get(i)->type == type && objects.get(i)->id == id) return objects.get(i);
    return nullptr;
  }
  void addSelected(GfxObjList* out) override {
    for (int i = 0; i < objects.nbElem(); i++)
      if (objects.get(i)->selCount > 0) out->addElem(objects.get(i), UNIQ);
  }
  int countObjects() override { return objects.nbElem(); }
  // Answers 0 for an object it does not hold and leaves it untouched. Otherwise the object leaves
  // the list before it is deleted, so the list never holds a dead pointer.
  int removeObject(Base* object) override {
    if (!objects.hasElem(object)) return 0;
    objects.delItem(object, MKEEP);
    delete object;
    return 1;
  }
  // Null means no error. The returned text belongs to the error string, so it is good only until
  // that string changes or the part is deleted.
  const char* check() override { return error.empty() ? nullptr : error.c_str(); }

  GfxObjList objects;
  std::string error;
};
using FakePart = FakePartOf<DbPart>;

// The typed members answer what they are told: sprites by kind (kind 0 is every sprite),
// viewer states and mixes by viewer kind (a kind not given has no viewer and no mix).
class FakeHmi : public FakePartOf<HmiDbPart> {
 public:
  int writeRuntimeSprites(FILE*, int) override { return 1; }
  int readRuntimeSprites(FILE*, const char*) override { return 1; }
  void setEventRing(RtEvents*) override {}
  const char* singleWindowName(int*) override { return nullptr; }
  BaseItem* findSprite(int, const char*) override { return nullptr; }
  void countSpriteUse() override {}
  int drawsOnItsOwn() override { return ownDrawing; }
  int spriteCount() override { return sprites[0]; }
  int spriteCountOfKind(int kind) override { return sprites[kind]; }

  int ownDrawing = 0;
  std::map<int, int> sprites;
};

class FakeViewers : public FakePartOf<ViewersDbPart> {
 public:
  // Looks before indexing, because -1 (no such viewer) must stay distinct from 0 (a viewer that is
  // disabled), and indexing the map would create a 0.
  int viewerState(int kind) override { return states.count(kind) ? states[kind] : -1; }
  int viewerAllowsMix(int kind) override { return mixes[kind]; }
  int currentIsNimbrel() override { return 0; }

  std::map<int, int> states, mixes;
};

class FakeBatches : public FakePartOf<BatchesDbPart> {
 public:
  int hasActiveBatch() override { return active; }

  int active = 0;
};

// Each maker overwrites its global, so these point into the database constructed last while the
// fakes were registered. The fixture never deletes them itself.
FakePart* g_logics = nullptr;
FakeHmi* g_hmi = nullptr;
FakeViewers* g_viewers = nullptr;
FakeBatches* g_batches = nullptr;

DbPart* makeLogics(Database*) { return g_logics = new FakePart; }
DbPart* makeHmi(Database*) { return g_hmi = new FakeHmi; }
DbPart* makeViewers(Database*) { return g_viewers = new FakeViewers; }
DbPart* makeBatches(Database*) { return g_batches = new FakeBatches; }

class DatabaseQueriesTest : public ::testing::Test {
 protected:
  // As a member it is constructed before the constructor body runs, so it sees the makers that
  // were there before the body replaces them.
  KeptMakers kept;  // the fakes below replace the program's makers for this test only
  // The makers must be registered before the Database is created, since it takes its members
  // during construction; registered later, they would leave the globals null.
  DatabaseQueriesTest() {
    setDbPartMaker(DBP_Logics, makeLogics);
    setDbPartMaker(DBP_Hmi, makeHmi);
    setDbPartMaker(DBP_Viewers, makeViewers);
    setDbPartMaker(DBP_Batches, makeBatches);
    db = new Database;
    setPreferences(&prefs);
  }
  // The database goes while the preferences are still registered. The members declared below are
  // destroyed only after this body, so they outlive it too.
  ~DatabaseQueriesTest() override {
    delete db;
    setPreferences(nullptr);
  }
  ScnRep* scenario(const char* name) {
    ScnRep* s = new ScnRep(db);
    s->setName(name, 1);
    db->addScenario(s);
    return s;
  }
  EntRep* entity(ScnRep* s, const char* name) {
    EntRep* e = new EntRep(s, TT_Entity, name);
    s->addEntity(e, 0);
    return e;
  }

  MemoryIds ids{100};
  TestMapAreaScope map;
  Preferences prefs;
  Database* db = nullptr;
};

// The impostor shares both type and id with the entity, so getting the entity back can only come
// from the search order. The last two lookups go on to the members and end with null for an
// unknown id.
TEST_F(DatabaseQueriesTest, FindObjectLooksInScenariosBeforeManagers) {
  ScnRep* s = scenario("A");
  EntRep* e = entity(s, "Tank");
  TestObject* managed = new TestObject(TT_Entity, "Impostor");
  managed->id = e->id;   // same type and id in a manager
  g_logics->objects.addElem(managed);
  TestObject* logic = new TestObject(TT_Logic, "Patrol");
  logic->id = 9000;
  g_logics->objects.addElem(logic);
  EXPECT_EQ(db->findObject(TT_Entity, e->id), e);
  EXPECT_EQ(db->findObject(TT_Player, s->player.id), &s->player);
  EXPECT_EQ(db->findObject(TT_Logic, 9000), logic);
  EXPECT_EQ(db->findObject(TT_Logic, 9001), nullptr);
  EXPECT_EQ(db->findScenarioById(s->id), s);
  // The logics member holds two objects here, the impostor included, yet the answer is 1: a flag
  // and not their count.
  EXPECT_EQ(s->hasLogics(), 1);
  EXPECT_EQ(s->hasModels(), 0);
}

// The attachment is in no member's list, only in the entity's logics, so the search has to descend
// from scenario to entity to attachment.
TEST_F(DatabaseQueriesTest, FindObjectReachesAttachmentsOfEntities) {
  ScnRep* s = scenario("A");
  EntRep* e = entity(s, "Tank");
  TestObject* att = new TestObject(TT_EntLogk, "Patrol");
  att->id = 4242;
  e->logics.addElem(att);
  EXPECT_EQ(db->findObject(TT_EntLogk, 4242), att);
}

// A scenario's lookup by type and id, with a catalog of its own and with the database's: an
// entity asked for may be the player, a catalog entry is found by its own type, and the
// attachments of a catalog entry are searched only in a catalog the scenario owns.
TEST_F(DatabaseQueriesTest, ScenarioFindObjectByTypeAndId) {
  for (int shared : {0, 1}) {
    // Sets the field directly, before the scenario is made, so that the scenario starts out with
    // the kind of catalog under test and nothing is merged.
    db->catalogShared = (int16_t)shared;
    ScnRep* s = scenario(shared ? "Shared" : "Own");
    EntRep* e = entity(s, "Tank");
    EntRep* entry = new EntRep(nullptr, TT_Catalog, "Truck");
    ASSERT_TRUE(s->catalog->addElem(entry));
    TestObject* att = new TestObject(TT_EntLogk, "Drive");
    // Gives 5000 in the first pass and 5001 in the second, so the attachment left over from the
    // first scenario cannot be mistaken for this one.
    att->id = 5000 + shared;
    entry->logics.addElem(att);
    // A matching id is not enough: the entity's id asked for as a catalog entry or as the player
    // gives null. The one tolerated mismatch is the player's id asked for as an entity.
    const struct {
      int type, id;
      Base* expected;
    } cases[] = {
        {TT_Player, s->player.id, &s->player},
        {TT_Entity, s->player.id, &s->player},
        {TT_Entity, e->id, e},
        {TT_Catalog, entry->id, entry},
        {TT_Catalog, e->id, nullptr},
        {TT_Player, e->id, nullptr},
        {TT_EntLogk, att->id, shared ? nullptr : att},
    };
    for (const auto& c : cases)
      EXPECT_EQ(s->findObject(c.type, c.id), c.expected)
          << "shared " << shared << ", type " << c.type << ", id " << c.id;
  }
  db->catalogShared = 0;
}

// Scenario content comes before the members' objects in the collected list.
TEST_F(DatabaseQueriesTest, SelectionAcrossTheDatabase) {
  ScnRep* s = scenario("A");
  EntRep* e = entity(s, "Tank");
  EXPECT_EQ(db->getAllSelected(), nullptr);   // nothing selected: null, not an empty list
  EXPECT_EQ(db->findSelected(ALL), nullptr);
  e->select(1);
  TestObject* logic = new TestObject(TT_Logic, "Patrol");
  logic->select(1);
  g_logics->objects.addElem(logic);
  GfxObjList* all = db->getAllSelected();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->nbElem(), 2);
  EXPECT_EQ(all->get(0), e);
  EXPECT_EQ(all->get(1), logic);
  // The caller owns the list but not its elements; the entity and the logic are still used below.
  delete all;
  EXPECT_EQ(db->findSelected(TT_Entity), e);
  // Two objects are selected at this point, but the one in the logics member is not counted, which
  // leaves 1.
  EXPECT_EQ(db->countSelected(), 1);
  s->select(1);
  EXPECT_EQ(db->findSelected(TT_Scenario), s);
  db->unselectAll();
  EXPECT_EQ(e->selCount, 0);
  EXPECT_EQ(s->selCount, 0);
  EXPECT_EQ(Database::findFirstSelected(&g_logics->objects), logic);   // the member keeps its own
}

// Covers an entity held by a scenario and a logic held by a member. The logic is also the target
// of an attachment, which has to go with it, or the user entity would keep a pointer to a deleted
// object.
TEST_F(DatabaseQueriesTest, RemoveObjectDeletesItWhereverItIsHeld) {
  ScnRep* s = scenario("A");
  EntRep* e = entity(s, "Tank");
  db->removeObject(e);
  EXPECT_EQ(s->entityCount(), 0);
  TestObject* logic = (new TestObject(TT_Logic, "Patrol"))->counted();
  g_logics->objects.addElem(logic);
  TestAttachmentHooks hooks;
  EntRep* user = entity(s, "User");
  TestObject* att = new TestObject(TT_EntLogk, "att");
  att->target = logic;
  user->logics.addElem(att);
  // The attachment itself is named "att", so the name "Patrol" can only be matched through its
  // target.
  EXPECT_EQ(db->usesLogic("Patrol"), 1);
  GfxObjList* users = db->getBehaviorsUsing(TT_Logic, logic);
  EXPECT_EQ(users->nbElem(), 1);
  delete users;
  db->removeLogic(logic);
  EXPECT_EQ(user->logics.nbElem(), 0);
  EXPECT_EQ(g_logics->objects.nbElem(), 0);
  // Only the logic was marked as counted, so zero shows that it was deleted and not merely taken
  // off the list.
  EXPECT_EQ(TestObject::alive, 0);
  EXPECT_EQ(db->usesLogic("Patrol"), 0);
  EXPECT_EQ(db->hasEntities(), 1);
}

TEST_F(DatabaseQueriesTest, CheckAllPassesOrNamesTheFirstError) {
  ScnRep* s = scenario("A");
  EntRep* e = entity(s, "Tank");
  EXPECT_EQ(db->checkAll(), nullptr);
  g_logics->error = "Patrol: Close all Transitions!";
  EXPECT_STREQ(db->checkAll(), "Patrol: Close all Transitions!");
  // The logics error is still set, so both errors exist now and the message shows which is
  // reported first.
  e->setBaseClass("Armour");   // scenarios come first
  EXPECT_STREQ(db->checkAll(), "Base class Armour not found for Tank\n");
}

// Walks one rule at a time, each setting building on the last. With a sprite of kind 16, the
// viewer of kind 5 must exist but be disabled: state -1 asks to add it, 1 asks to disable it, 0
// passes.
TEST_F(DatabaseQueriesTest, HmiConsistencyMessages) {
  scenario("A");
  g_hmi->sprites[0] = 2;
  g_hmi->sprites[16] = 1;   // a GdiOsg sprite
  EXPECT_STREQ(db->checkAll(), "Add a disabled OsgViewer when using GdiOsg in HMI");
  g_viewers->states[5] = 1;
  EXPECT_STREQ(db->checkAll(), "Disable OsgViewer when using GdiOsg in HMI");
  g_viewers->states[5] = 0;
  EXPECT_EQ(db->checkAll(), nullptr);
  g_viewers->states[2] = 1;   // an enabled OpenGL viewer without the mix
  EXPECT_STREQ(db->checkAll(), "Cannot mix Layer OpenGL and HMI\nUse Layer GLUT with OpenGL Viewer");
  g_viewers->mixes[2] = 1;
  EXPECT_EQ(db->checkAll(), nullptr);
  // Only used sprites, and the HMI draws on its own: no HMI checks.
  g_viewers->mixes[2] = 0;
  // The mix was just withdrawn again, so the OpenGL error would return if the HMI checks were not
  // skipped here.
  db->options.usedSpritesOnly = 1;
  g_hmi->ownDrawing = 1;
  EXPECT_EQ(db->checkAll(), nullptr);
  // The drawing mode by its inputs: with used sprites only, it is 0 when the HMI draws on its own,
  // 2 when it does not, and 0 again once a batch is active. Without that option it is 1, even with
  // the batch still active.
  EXPECT_EQ(db->hmiDrawMode(), 0);
  g_hmi->ownDrawing = 0;
  EXPECT_EQ(db->hmiDrawMode(), 2);
  g_batches->active = 1;
  EXPECT_EQ(db->hmiDrawMode(), 0);
  db->options.usedSpritesOnly = 0;
  EXPECT_EQ(db->hmiDrawMode(), 1);
}

// Members whose owners are not installed are no typed members: the database finds no sprite,
// no viewer and no active batch there, and checks and drawing mode answer as for an empty HMI.
TEST(DatabaseTypedMembers, MembersOfOwnersNotInstalledAnswerNothingThere) {
  // Held by pointer so that the makers can be put back in mid-test. The database keeps the members
  // it was constructed with, so restoring them afterwards does not fill the gaps.
  auto kept = std::make_unique<KeptMakers>();
  for (int id = 0; id < DBP_COUNT; id++) setDbPartMaker(static_cast<DbPartId>(id), nullptr);
  Database db;
  kept.reset();  // no owner for this database only
  EXPECT_EQ(db.hmiPart(), nullptr);
  EXPECT_EQ(db.viewersPart(), nullptr);
  EXPECT_EQ(db.batchesPart(), nullptr);
  EXPECT_EQ(db.networksPart(), nullptr);
  EXPECT_EQ(db.findSprite(16, "Lamp"), nullptr);
  // Nothing to compare: the call only has to cope with the missing HMI member.
  db.countSpriteUse();
  EXPECT_EQ(db.hasActiveBatch(), 0);
  EXPECT_EQ(db.checkAll(), nullptr);
  EXPECT_EQ(db.hmiUsesSprite(16), 0);
  db.options.usedSpritesOnly = 0;
  EXPECT_EQ(db.hmiDrawMode(), 1);
  db.options.usedSpritesOnly = 1;
  EXPECT_EQ(db.hmiDrawMode(), 0);
  EXPECT_EQ(databaseOrbits(&db), nullptr) << "no orbit subsystem registered";
}

// A name passed in wins, then the target name, then the default database name. A space becomes an
// underscore, so "my db" gives "/gen/my_db_hdr.h".
TEST_F(DatabaseQueriesTest, GeneratedPathsFollowTargetOrDefaultName) {
  strcpy(prefs.genFolder, "/gen");
  strcpy(prefs.defaultDbName, "my db");
  db->options.targetName[0] = 0;
  EXPECT_STREQ(db->genHeaderPath(nullptr), "/gen/my_db_hdr.h");
  strcpy(db->options.targetName, "drone");
  EXPECT_STREQ(db->genHeaderPath(nullptr), "/gen/drone_hdr.h");
  EXPECT_STREQ(db->genCodePath("Other"), "/gen/Other_code.cpp");
  EXPECT_STREQ(db->genIntfPath(nullptr), "/gen/drone_intf.cpp");
  EXPECT_STREQ(db->generatedFolder(), "/gen");
}

TEST_F(DatabaseQueriesTest, GeneratedNamesAreKeptAsCopies) {
  char name[] = "Patrol";
  db->addGeneratedName(name);
  // Had the database kept the caller's pointer, the stored name would now read "Xatrol" and the
  // next lookup would fail.
  name[0] = 'X';
  EXPECT_EQ(db->isGeneratedName("Patrol"), 1);
  EXPECT_EQ(db->isGeneratedName("patrol"), 0);
  db->clearGeneratedNames();
  EXPECT_EQ(db->isGeneratedName("Patrol"), 0);
}

TEST_F(DatabaseQueriesTest, ClassRenamesReachEveryEntity) {
  ScnRep* s = scenario("A");
  EntRep* e = entity(s, "Tank");
  e->setBaseClass("Armour");
  EntRep* shared = new EntRep(s, TT_Catalog, "Shared");
  shared->setBaseClass("Armour");
  // Goes into the database's catalog while sharing is off; the rename and the lookup by id reach
  // it all the same.
  db->catalog.addElem(shared);
  db->replaceClassName("Armour", "Heavy");
  EXPECT_STREQ(e->baseClass, "Heavy");
  EXPECT_STREQ(shared->baseClass, "Heavy");
  EXPECT_EQ(db->findCatalogEntryById(shared->id), shared);
}

}  // namespace
