// Features of a scenario linked to database objects (a logic here), on a database saved to
// and loaded from its folder: the link and the linked object's variables survive the load,
// the object finds its users among the features, the features' look-ups, selection, search
// and copies, and a deleted object leaves no feature holding it. The features come from the
// database tests' stub feature library (plain features of kind 7, "Points").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "database/database.h"
#include "database/features.h"
#include "database/scenario.h"
#include "database/tests/support/db_test_env.h"
#include "dbobj/interface_set.h"
#include "platform/fs.h"

namespace {

namespace fs = std::filesystem;

class FeatureLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = install.path() + "/Feature";
    fsMakeDirs(folder.c_str());
    const char* lib = std::getenv("CRV_LIB_DIR");
    ASSERT_NE(lib, nullptr);
    for (const char* so : {"libfeature_stub.so", "libfeature_stubX.so"})
      fs::copy_file(fs::path(lib) / so, fs::path(folder) / so);
    writeWholeFile(folder + "/features.lst", "1\tPoints\tfeature_stub\tfeature_stub.lib\tp.h\n");
    writeWholeFile(folder + "/features_user.lst", "");
    FeatureConfig::list().clean(MDELETE);
    FeatureConfig::setLoaded(0);
    previous = featureLibs();
    setFeatureLibs(&libs);
    Array<FeatureDef>& cat = FeatureConfig::load();
    char message[256];
    for (int i = 0; i < cat.nbElem(); i++) {
      libs.add(*cat.get(i));
      ASSERT_EQ(libs.bind(cat.get(i)->name, message, sizeof message), 1) << message;
    }
  }
  void TearDown() override {
    setFeatureLibs(previous);
    FeatureConfig::list().clean(MDELETE);
    FeatureConfig::setLoaded(0);
  }
  // The logic publishes one variable.
  static void withVariables(LogkRep* logic) {
    char text[] = "int speed;\n";
    logic->setVariables(text);
    ASSERT_NE(logic->getInterface(), nullptr);
    logic->getInterface()->addFromObject(logic);
    ASSERT_GT(logic->getInterface()->classes.nbElem(), 0);
  }
  static Feature* add(FeatureMgr* m, const char* name) {
    Feature* f = new Feature(m->kindId, name, m);
    m->addItem(f);
    return f;
  }

  ScratchInstall install;
  SaveMode folderMode{0};
  FeatureLibs libs;
  FeatureLibs* previous = nullptr;
};

TEST_F(FeatureLinks, ALinkedFeatureKeepsItsObjectAndVariablesThroughSaveAndLoad) {
  const std::string parent = install.path() + "/dbs";
  fsMakeDirs(parent.c_str());
  {
    Database db;
    LogkRep* patrol = databaseLogicMgr()->create("Patrol");
    withVariables(patrol);
    ScnRep* s = new ScnRep(&db);
    s->setName("Alpha", 1);
    db.addScenario(s);
    FeatureMgr* points = s->features->findMgr("Points");
    ASSERT_NE(points, nullptr);
    Feature* p1 = add(points, "P1");
    add(points, "P2");
    p1->linkObject(patrol);
    ASSERT_NE(p1->interfaceSet(), nullptr);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1) << (db.messages ? db.messages : "");
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  ScnRep* s = db.findScenario("Alpha");
  ASSERT_NE(s, nullptr);
  FeatureMgr* points = s->features->findMgr("Points");
  ASSERT_EQ(points->count(), 2);
  Feature* p1 = points->items.get(0);
  Feature* p2 = points->items.get(1);
  LogkRep* patrol = databaseLogicMgr()->find("Patrol");
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(p1->linked, patrol) << "the link is found again by name on load";
  EXPECT_EQ(p2->linked, nullptr);
  ASSERT_NE(p1->interfaceSet(), nullptr);
  EXPECT_NE(p1->interfaceSet()->classes.nbElem(), 0) << "the variables read with the link";

  // The object's users: the feature that links it; the look-ups answer the feature or object.
  Array<BaseItem> users("users");
  patrol->getUsers(&users);
  EXPECT_TRUE(users.hasElem(p1));
  EXPECT_FALSE(users.hasElem(p2));
  EXPECT_EQ(s->features->hitTest(patrol->type, patrol->id), points);
  EXPECT_EQ(points->findObject(patrol->type, patrol->id), patrol);
  EXPECT_EQ(points->findObject(7, p2->id), p2);
  Array<Feature> linked("linked");
  points->collect(&linked, patrol->type, patrol->id);
  ASSERT_EQ(linked.nbElem(), 1);
  EXPECT_EQ(linked.get(0), p1);
  EXPECT_EQ(s->features->itemsOf(7)->nbElem(), 2);
  EXPECT_EQ(s->features->itemsOf(99)->nbElem(), 0);

  // Selection goes through the set's list.
  s->features->select(p2);
  EXPECT_EQ(p2->selected, 1);
  EXPECT_EQ(points->firstSelected(), p2);
  EXPECT_EQ(s->features->selection.nbElem(), 1);
  s->features->unselect(p2);
  EXPECT_EQ(p2->selected, 0);
  EXPECT_EQ(s->features->selection.nbElem(), 0);
  s->features->select(p1);
  s->features->unselectAll();
  EXPECT_EQ(p1->selected, 0);
  EXPECT_EQ(s->features->selection.nbElem(), 0);

  // Names only: a prefix; the scenario's search with the features' flag lists the scenario.
  Array<BaseItem> hits("hits");
  EXPECT_EQ(s->features->collect("P", nullptr, 0, 1, &hits), 2);
  GfxObjList found("found");
  EXPECT_EQ(s->searchReplace("P2", nullptr, 0, 1, 0x400, &found), 1);
  EXPECT_TRUE(found.hasElem(s));

  // A duplicate links the same object with its own copy of the variables.
  Feature copy(7, nullptr, points);
  p1->duplicateInto(&copy);
  EXPECT_EQ(copy.linked, patrol);
  EXPECT_EQ(copy.id, -1);
  ASSERT_NE(copy.interfaceSet(), nullptr);
  EXPECT_NE(copy.interfaceSet(), p1->interfaceSet());

  // A copied scenario gets its own managers, bound to the copy.
  ScnRep* twin = new ScnRep(&db);
  s->copyTo(twin);
  FeatureMgr* twinPoints = twin->features->findMgr("Points");
  ASSERT_NE(twinPoints, nullptr);
  EXPECT_NE(twinPoints, points);
  EXPECT_EQ(twinPoints->scenario, twin);
  delete twin;

  // The logic deleted: no feature keeps it.
  db.removeObject(patrol);
  EXPECT_EQ(p1->linked, nullptr);
  EXPECT_EQ(copy.forget(nullptr), 0);
}

// A feature whose linked object is gone loads without link and the next record still reads.
TEST_F(FeatureLinks, AMissingLinkedObjectIsDroppedAndTheNextRecordStillReads) {
  const std::string parent = install.path() + "/dbs";
  fsMakeDirs(parent.c_str());
  {
    Database db;
    LogkRep* patrol = databaseLogicMgr()->create("Patrol");
    withVariables(patrol);
    ScnRep* s = new ScnRep(&db);
    s->setName("Alpha", 1);
    db.addScenario(s);
    FeatureMgr* points = s->features->findMgr("Points");
    add(points, "P1")->linkObject(patrol);
    add(points, "P2");
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  // The feature file names an object the database no longer holds.
  const std::string file = parent + "/D/Points_Alpha.fea";
  std::string text = readWholeFile(file);
  const size_t at = text.find("\nPatrol\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 8, "\nNobody\n");
  writeWholeFile(file, text);
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  FeatureMgr* points = db.findScenario("Alpha")->features->findMgr("Points");
  ASSERT_EQ(points->count(), 2);
  EXPECT_EQ(points->items.get(0)->linked, nullptr);
  EXPECT_STREQ(points->items.get(1)->name, "P2");
}

}  // namespace
