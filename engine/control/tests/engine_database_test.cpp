// The engine's database: a database written by the design side as the runtime export and read
// by the engine flavour holds the same objects (its own export is the same text), with the
// version gates and bad-input refusals of the engine load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>

#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "database/object_seams.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/user_class.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/features.h"
#include "database/scenario.h"
#include "dbobj/text_note.h"
#include "engine/control/database_world.h"
#include "install/install.h"
#include "link/link_attach.h"
#include "maps/terrain_rep.h"
#include "models/graph.h"
#include "models/model_list.h"
#include "models/model.h"
#include "platform/fs.h"

namespace {

std::string readAll(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

void writeAll(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// A scratch folder with the runtime folder "Runtime"; the design side's ids come from memory.
class EngineDatabase : public testing::Test {
 protected:
  static void SetUpTestSuite() { installDesignKernel(); }
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/engine_db_" + std::to_string(getpid());
    fsRemoveTree(folder.c_str());
    runtime = folder + "/Runtime";
    fsMakeDirs(runtime.c_str());
    kernelSetEngine(0);
    previousCounter = setIdFileCounter(&counter);
    setIdMode(1);
  }
  void TearDown() override {
    kernelSetEngine(0);
    setIdMode(0);
    setIdFileCounter(previousCounter);
    fsRemoveTree(folder.c_str());
  }
  static ScnRep* addScenario(Database& db, const char* name) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    return s;
  }
  static EntRep* addEntity(ScnRep* s, const char* name, double x, double y) {
    EntRep* e = new EntRep(s, TT_Entity, name);
    s->addEntity(e, 1);
    e->placeAt(x, y, 5);
    return e;
  }
  // Two scenarios, a unit of two, a shared catalog and map area with layer paths, a logic with
  // every element kind, a knowledge with a context, a rule and a note, a model with a data
  // model and a component, an entity class, a behaviour tree, and logic, knowledge and tree
  // attachments.
  static void fill(Database& db) {
    ScnRep* a = addScenario(db, "Alpha");
    ScnRep* b = addScenario(db, "Bravo");
    EntRep* unit = addEntity(a, "Squad", 100, 200);
    unit->makeUnit(1);
    EntRep* m1 = addEntity(a, "Rifle", 110, 200);
    EntRep* m2 = addEntity(a, "Medic", 100, 190);
    unit->addMember(m1);
    unit->addMember(m2);
    addEntity(b, "Boat", -40.5, 12.25);
    a->startDate.year = 2024;
    a->startDate.month = 5;
    a->startDate.day = 17;
    a->startDate.set = 1;
    a->startDate.time = 1715904000;
    EXPECT_EQ(db.setCatalogShared(1), 1);
    a->addCatalogCopy(m1, "Truck");
    EXPECT_EQ(db.setMapShared(1), 1);
    db.mapArea->coast.path = "coast/shared.cst";
    db.mapArea->arcInfo.path = "shapes/shared.geo";
    db.mapArea->svg.path = "svg/shared.vgm";

    LogkRep* logic = databaseLogicMgr()->create("Guard");
    int x = 40;
    for (int kind : {TT_Task, TT_Action, TT_Choice, TT_Synchro, TT_Splitter, TT_Delay, TT_State,
                     TT_Text, TT_Watcher}) {
      ASSERT_NE(logic->createElement(kind, x, 60, nullptr), nullptr) << kind;
      x += 120;
    }
    Base* from = logic->createElement(TT_Task, 40, 300, "From");
    GroupRep* g = logic->groups.create(logic, 300, 300, "G");
    logic->openGroup(g);
    logic->createElement(TT_Task, 80, 60, "Inside");
    logic->closeGroups(1);
    logic->addTransition(TT_Link, from, 6, g, 2, "Go");

    KnowRep* k = databaseKnowledgeMgr()->create("K");
    CntxtRep* c = static_cast<CntxtRep*>(k->createElement(TT_Context, 100, 50, "Alert"));
    c->newRule(TT_Rule, "x");
    k->createElement(TT_Text, 10, 10, nullptr);

    ModelRep* model = currentModelList()->createModel("Mover");
    model->createMember(TT_DataModel, 10, 10, "Speed");
    model->createMember(TT_Component, 20, 20, "Engine");

    databaseUserClasses()->addEntityClass(new UserClass(TT_EntCode, "Tank"));

    BhvTreeRep* tree = databaseBTreeMgr()->newTree("Tree");
    tree->root->addSequence(0, 0, nullptr);
    EntRep* boat = static_cast<EntRep*>(b->findEntity("Boat"));
    ASSERT_NE(attachTo(boat, logic, 0, 10, 0), nullptr);
    ASSERT_NE(attachTo(boat, k, 0, 0, 0), nullptr);
    ASSERT_NE(attachTo(m1, logic, 0, 0, 0), nullptr);
    ASSERT_NE(attachTo(boat, tree, 0, 0, 0), nullptr);
    db.relinkAll();
  }

  std::string folder, runtime;
  int32_t counter = 100;
  int32_t* previousCounter = nullptr;
};

}  // namespace

TEST_F(EngineDatabase, TheEngineReadsWhatTheDesignSideExports) {
  std::string exported;
  {
    Database db;
    fill(db);
    ASSERT_EQ(db.writeRuntime(runtime.c_str(), "drone"), 1);
    exported = readAll(runtime + "/drone.rt");
  }
  ASSERT_FALSE(exported.empty());
  std::string designRead;
  {
    // What the design side holds after reading the export, in its written form; the engine
    // reads that second export (the first one is not yet in the form a load leaves: code
    // owners, renewed ids).
    Database db;
    ASSERT_EQ(db.loadRuntime(runtime.c_str(), "drone"), 1);
    // An engine reads a knowledge's notes and keeps none: the design side's form without them.
    KnowledgePart* knowledge = dynamic_cast<KnowledgePart*>(db.knowledge);
    ASSERT_NE(knowledge, nullptr);
    ASSERT_EQ(knowledge->manager.count(), 1);
    KnowRep* k = knowledge->manager.knowledge(0);
    ASSERT_EQ(k->texts.count(), 1);
    k->removeElement(k->texts.get(0));
    const std::string design = folder + "/Design";
    fsMakeDirs(design.c_str());
    ASSERT_EQ(db.writeRuntime(design.c_str(), "drone"), 1);
    designRead = readAll(design + "/drone.rt");
  }

  DatabaseWorld world;  // the engine flavour from here on
  ASSERT_EQ(kernelIsEngine(), 1);
  ASSERT_EQ(world.readRuntime((folder + "/Design/drone.rt").c_str()), 1);
  Database* db = world.database();
  EXPECT_STREQ(world.databaseName(), "drone");
  ASSERT_EQ(db->scenarios.nbElem(), 2);
  ScnRep* a = db->findScenario("Alpha");
  ScnRep* b = db->findScenario("Bravo");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(db->catalogShared, 1);
  EXPECT_EQ(a->catalog, &db->catalog);
  EXPECT_EQ(b->catalog, &db->catalog);
  EXPECT_EQ(db->mapShared, 1);
  EXPECT_EQ(a->mapArea, db->mapArea);
  EXPECT_EQ(b->mapArea, db->mapArea);
  ASSERT_NE(db->mapArea, nullptr);
  EXPECT_EQ(db->mapArea->coast.path, "coast/shared.cst");
  EntRep* squad = static_cast<EntRep*>(a->findEntity("Squad"));
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(squad->members.nbElem(), 2);
  EXPECT_NE(db->findCatalogEntry("Truck"), nullptr);
  ASSERT_EQ(databaseLogicMgr()->count(), 1);
  EntRep* boat = static_cast<EntRep*>(b->findEntity("Boat"));
  ASSERT_NE(boat, nullptr);
  ASSERT_EQ(boat->logics.count(), 1);
  ASSERT_EQ(boat->knowledges.count(), 1);
  ASSERT_EQ(boat->btrees.count(), 1);
  ASSERT_EQ(databaseBTreeMgr()->count(), 1);
  EXPECT_EQ(databaseBTreeMgr()->tree(0)->root->childCount(), 1);
  EXPECT_EQ(attachmentHooks()->target(boat->btrees.get(0)), databaseBTreeMgr()->tree(0));
  // Attachments relinked in the engine find their definitions in the engine's database.
  EXPECT_EQ(attachmentHooks()->target(boat->logics.get(0)), databaseLogicMgr()->logic(0));
  EXPECT_EQ(attachmentHooks()->target(boat->knowledges.get(0)),
            databaseKnowledgeMgr()->knowledge(0));
  ASSERT_EQ(databaseKnowledgeMgr()->count(), 1);
  EXPECT_EQ(databaseKnowledgeMgr()->knowledge(0)->contexts.count(), 1);
  EXPECT_EQ(databaseKnowledgeMgr()->knowledge(0)->texts.count(), 0);

  // The engine holds the same objects as the design side: their written forms are the same.
  const std::string again = folder + "/Again";
  fsMakeDirs(again.c_str());
  ASSERT_EQ(db->writeRuntime(again.c_str(), "drone"), 1);
  EXPECT_EQ(readAll(again + "/drone.rt"), designRead);

  // New ids continue in memory from the stored counter; no "last_id.txt" anywhere.
  const int stored = db->savedIdCounter;
  EXPECT_GT(stored, 0);
  EXPECT_EQ(nextId(), stored + 1);
  FsInfo info;
  EXPECT_FALSE(fsStat((folder + "/Design/drone/last_id.txt").c_str(), &info));
  EXPECT_FALSE(fsStat((folder + "/Design/last_id.txt").c_str(), &info));

  // The world selects scenarios by name, the first one when the name is unknown.
  EXPECT_EQ(world.buildScenarios("Bravo"), 1);
  EXPECT_STREQ(world.runningScenarioName(), "Bravo");
  EXPECT_EQ(world.takeScenario("Nope"), 1);
  EXPECT_STREQ(world.runningScenarioName(), "Alpha");
  EXPECT_NE(world.startDateLow(), 0);
}

// An export cut short, of a version this build does not read, with a count above what follows,
// or with a mesh, wind or road count above 0 loads nothing: the world keeps what it had.
TEST_F(EngineDatabase, BadExportsLoadNothing) {
  std::string exported;
  {
    Database db;
    addScenario(db, "Alpha");
    addScenario(db, "Bravo");
    ASSERT_EQ(db.writeRuntime(runtime.c_str(), "good"), 1);
    exported = readAll(runtime + "/good.rt");
  }
  DatabaseWorld world;
  ASSERT_EQ(world.readRuntime((runtime + "/good.rt").c_str()), 1);
  ASSERT_EQ(world.database()->scenarios.nbElem(), 2);

  const std::string meshes = "610\n0\n0\n0\n";
  const std::string winds = "610\n0\n0\n";
  struct Case {
    const char* what;
    std::string text;
    const char* line;   // expected in the diagnostics, or null
  };
  std::string wrongVersion = exported;
  {
    // The body's version line follows the options: make it 611.
    size_t at = wrongVersion.find("\n610\n1\t");
    ASSERT_NE(at, std::string::npos);
    wrongVersion.replace(at + 1, 3, "611");
  }
  std::string manyScenarios = exported;
  {
    // The line "<scenario count>\t<stored id counter>" just before the first scenario (the
    // first "Alpha" is the current scenario's name).
    size_t alpha = manyScenarios.find("\nAlpha\n");
    ASSERT_NE(alpha, std::string::npos);
    alpha = manyScenarios.find("\nAlpha\n", alpha + 1);
    ASSERT_NE(alpha, std::string::npos);
    size_t at = manyScenarios.rfind("\n2\t", alpha);
    ASSERT_NE(at, std::string::npos);
    manyScenarios.replace(at + 1, 1, "9");
  }
  std::string withMesh = exported;
  {
    size_t at = withMesh.find(meshes);
    ASSERT_NE(at, std::string::npos);
    withMesh.replace(at, meshes.size(), "610\n1\n0\n0\n");
  }
  std::string withWind = exported;
  {
    size_t at = withWind.find(winds + "610\n0\n0\n610\n");   // the first wind part
    ASSERT_NE(at, std::string::npos);
    withWind.replace(at, winds.size(), "610\n0\n3\n");
  }
  std::string withRoad = exported;
  {
    size_t at = withRoad.rfind("***\n0\n0\n");   // the last road part's two counts
    ASSERT_NE(at, std::string::npos);
    withRoad.replace(at + 4, 1, "2");
  }
  const Case cases[] = {
      {"cut short", exported.substr(0, exported.size() / 2), nullptr},
      {"cut in its last part", exported.substr(0, exported.size() - 2), nullptr},
      {"wrong version", wrongVersion, "version 611"},
      {"scenario count above what follows", manyScenarios, nullptr},
      {"a mesh", withMesh, "meshes"},
      {"a wind", withWind, "winds"},
      {"a road", withRoad, "roads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(runtime + "/bad.rt", c.text);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = world.readRuntime((runtime + "/bad.rt").c_str());
    std::string said = testing::internal::GetCapturedStdout();
    said += testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded, 0);
    if (c.line) {
      EXPECT_NE(said.find(c.line), std::string::npos) << said;
    }
    EXPECT_EQ(world.database()->scenarios.nbElem(), 2);
    EXPECT_STREQ(world.databaseName(), "good");
  }
  EXPECT_EQ(world.readRuntime((runtime + "/missing.rt").c_str()), 0);
  EXPECT_EQ(world.readRuntime("no_extension"), 0);
  EXPECT_EQ(world.database()->scenarios.nbElem(), 2);
}

// The engine build of the entity: the former name, the exact base-class test, and diagram
// notes read and dropped.
TEST_F(EngineDatabase, EntitiesKeepTheirFormerNameAndNoNotes) {
  {
    Database db;
    ScnRep* s = addScenario(db, "Alpha");
    EntRep* e = addEntity(s, "Scout", 10, 20);
    e->setBaseClass("Tank");
    for (GfxObjList* notes : {&e->logicNotes, &e->knowledgeNotes}) {
      Info* note = new Info(5, 5);
      note->setText("remember me");
      notes->addElem(note);
    }
    addEntity(s, "Taken", 0, 0);
    ASSERT_EQ(db.writeRuntime(runtime.c_str(), "drone"), 1);
  }
  ASSERT_NE(readAll(runtime + "/drone.rt").find("remember me"), std::string::npos);
  DatabaseWorld world;
  ASSERT_EQ(world.readRuntime((runtime + "/drone.rt").c_str()), 1);
  ScnRep* s = world.database()->findScenario("Alpha");
  ASSERT_NE(s, nullptr);
  EntRep* e = static_cast<EntRep*>(s->findEntity("Scout"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->logicNotes.nbElem(), 0);
  EXPECT_EQ(e->knowledgeNotes.nbElem(), 0);
  EXPECT_EQ(e->hasBaseClass("Tank"), 1);
  EXPECT_EQ(e->hasBaseClass("tank"), 0);
  EXPECT_EQ(e->hasBaseClass(nullptr), 0);

  EXPECT_EQ(e->formerName, nullptr);
  EXPECT_EQ(e->rename("Taken", 1), 0);   // refused: no former name yet
  EXPECT_EQ(e->formerName, nullptr);
  EXPECT_EQ(e->rename("Scout", 1), 1);   // the same name still counts as the first rename
  ASSERT_NE(e->formerName, nullptr);
  EXPECT_STREQ(e->formerName, "Scout");
  EXPECT_EQ(e->rename("Ranger", 1), 1);
  EXPECT_EQ(e->rename("Pathfinder", 1), 1);
  EXPECT_STREQ(e->name, "Pathfinder");
  EXPECT_STREQ(e->formerName, "Scout");
  e->clear();
  EXPECT_EQ(e->formerName, nullptr);

  // The design side keeps no former name.
  kernelSetEngine(0);
  EntRep* other = static_cast<EntRep*>(s->findEntity("Taken"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->rename("Spare", 1), 1);
  EXPECT_EQ(other->formerName, nullptr);
}

// The engine build of the scenario: the shared catalog and map area, the date saved at a run
// start and restored at its stop, and look-ups in the design lists.
TEST_F(EngineDatabase, ScenariosShareTheCatalogAndRestoreTheirDate) {
  {
    Database db;
    ScnRep* a = addScenario(db, "Alpha");
    addScenario(db, "Bravo");
    addEntity(a, "Scout", 10, 20);
    EXPECT_EQ(db.setCatalogShared(1), 1);
    a->addCatalogCopy(static_cast<EntRep*>(a->findEntity("Scout")), "Truck");
    a->startDate.year = 2030;
    a->startDate.month = 1;
    a->startDate.day = 2;
    a->startDate.set = 1;
    ScnRep::timeToDate(1893542400, a->startDate);
    ASSERT_EQ(db.writeRuntime(runtime.c_str(), "drone"), 1);
  }
  DatabaseWorld world;
  ASSERT_EQ(world.readRuntime((runtime + "/drone.rt").c_str()), 1);
  Database* db = world.database();
  ScnRep* a = db->findScenario("Alpha");
  ScnRep* b = db->findScenario("Bravo");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->isCatalogShared(), 1);
  EXPECT_EQ(a->isMapShared(), 0);
  // Their feature sets report on the engine's "sim" ring.
  ASSERT_NE(b->features, nullptr);
  EXPECT_EQ(b->features->eventSink, &simEvents);
  EXPECT_EQ(b->catalog, &db->catalog);
  EXPECT_NE(a->mapArea, b->mapArea);   // each its own map area
  EntRep* truck = db->findCatalogEntry("Truck");
  ASSERT_NE(truck, nullptr);
  // Catalog entries are found by type 63 only; the shared catalog is not searched otherwise.
  EXPECT_EQ(a->findObject(TT_Catalog, truck->id), truck);
  EXPECT_EQ(a->findObject(TT_Entity, truck->id), nullptr);
  EXPECT_EQ(a->findObject(TT_Player, a->player.id), &a->player);
  EXPECT_EQ(a->findEntity(""), nullptr);
  EXPECT_EQ(a->findEntity(a->player.name), &a->player);

  // A run: the date is saved at the start, the Julian day moves on, the stop restores it.
  const double startDay = a->startDate.julianDay;
  EXPECT_GT(startDay, 2400000.0);
  a->saveDate();
  a->startDate.julianDay += 1.5;
  a->startDate.day = 3;
  a->restoreDate();
  EXPECT_DOUBLE_EQ(a->startDate.julianDay, startDay);
  EXPECT_EQ(a->startDate.day, 2);
  a->restoreDate();   // nothing saved: nothing changes
  EXPECT_EQ(a->startDate.day, 2);
}
