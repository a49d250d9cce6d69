// Feature catalogue, feature libraries (stub libraries of the build's lib folder copied into
// a scratch <install>/Feature), managers and the scenario feature sets.
#include "database/features.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/db_options.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "link/ring_records.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

namespace fs = std::filesystem;

class FeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    featureDir = install.dir.file("Feature");
    fsMakeDirs(featureDir.c_str());
    const char* lib = std::getenv("CRV_LIB_DIR");
    ASSERT_NE(lib, nullptr);
    for (const char* so : {"libfeature_stub.so", "libfeature_stubX.so", "libfeature_alone.so",
                           "libfeature_nodraw.so", "libfeature_nodrawX.so"})
      fs::copy_file(fs::path(lib) / so, fs::path(featureDir) / so);
    FeatureConfig::setLoaded(0);
    FeatureConfig::list().clean(MDELETE);
    previousLibs = featureLibs();
    setFeatureLibs(&libs);
  }
  void TearDown() override {
    setFeatureLibs(previousLibs);
    FeatureConfig::list().clean(MDELETE);
    FeatureConfig::setLoaded(0);
  }
  void catalogue(const std::string& text) {
    writeWholeFile(featureDir + "/features.lst", text);
    writeWholeFile(featureDir + "/features_user.lst", "");
    FeatureConfig::setLoaded(0);
  }
  // The stub kinds "Points" (bound with its draw) and "Zones" (same library, another name).
  void bindStubs() {
    catalogue("1\tPoints\tfeature_stub\tfeature_stub.lib\tpoints.h\n"
              "1\tZones\tfeature_nodraw\tfeature_nodraw.lib\tzones.h\n"
              "0\tOff\tfeature_alone\tfeature_alone.lib\toff.h\n");
    Array<FeatureDef>& cat = FeatureConfig::load();
    char message[256];
    for (int i = 0; i < cat.nbElem(); i++) {
      libs.add(*cat.get(i));
      libs.bind(cat.get(i)->name, message, sizeof message);
    }
  }
  Feature* addFeature(FeatureMgr* m, const char* name) {
    Feature* f = new Feature(m->kindId, name, m);
    m->addItem(f);
    return f;
  }

  MemoryIds ids{100};
  TestInstall install;
  TestMapAreaScope map;
  std::string featureDir;
  FeatureLibs libs;
  FeatureLibs* previousLibs = nullptr;
};

TEST_F(FeatureTest, CatalogueReadsFiveColumnLinesOnlyAndRoundTrips) {
  catalogue("//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
            "1\tPoints\tpts\tpts.lib\tpts.h\n"
            "1\tFour\tcolumns\tonly\n"
            "1\tSix\tcolumns\tare\ttoo\tmany\n"
            "0\t\tPaths\t\tpaths\t\t\tpaths.lib\tpaths.h\n"
            "   // a comment\n");
  writeWholeFile(featureDir + "/features_user.lst", "1\tMine\tmine\tmine.lib\tmine.h\r\n");
  Array<FeatureDef>& cat = FeatureConfig::load();
  ASSERT_EQ(cat.nbElem(), 3);
  EXPECT_STREQ(cat.get(0)->name, "Points");
  EXPECT_EQ(cat.get(0)->enabled, 1);
  EXPECT_STREQ(cat.get(1)->name, "Paths");   // runs of tabs read as one
  EXPECT_STREQ(cat.get(1)->dll, "paths");
  EXPECT_STREQ(cat.get(1)->include, "paths.h");
  EXPECT_EQ(cat.get(1)->enabled, 0);
  EXPECT_STREQ(cat.get(2)->name, "Mine");
  EXPECT_STREQ(cat.get(2)->include, "mine.h");
  EXPECT_EQ(cat.get(2)->userList, 1);
  EXPECT_EQ(FeatureConfig::loaded(), 1);

  ASSERT_EQ(FeatureConfig::save(), 1);
  FeatureConfig::setLoaded(0);
  Array<FeatureDef>& again = FeatureConfig::load();
  ASSERT_EQ(again.nbElem(), 3);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(again.get(i)->name, i == 0 ? "Points" : i == 1 ? "Paths" : "Mine");
    EXPECT_EQ(again.get(i)->userList, i == 2 ? 1 : 0);
  }
  // A missing list leaves the catalogue unloaded: the next load reads both files again.
  std::remove((featureDir + "/features_user.lst").c_str());
  FeatureConfig::setLoaded(0);
  EXPECT_EQ(FeatureConfig::load().nbElem(), 2);
  EXPECT_EQ(FeatureConfig::loaded(), 0);
}

TEST_F(FeatureTest, BindingReportsMissingCompanionsAndDrawFunctions) {
  FeatureDef def;
  struct Case {
    const char* name;
    const char* dll;
    int result;
    std::string message;
  };
  const Case cases[] = {
      {"Points", "feature_stub", 1, ""},
      {"Alone", "feature_alone", -98, "Cannot Find: " + featureDir + "/libfeature_aloneX.so"},
      {"NoDraw", "feature_nodraw", -99, "Cannot find draw() function in feature_nodrawX.dll!\n"},
      {"Missing", "no_such_feature", 0, "Cannot Find: " + featureDir + "/libno_such_feature.so"},
      {"Outside", "../feature_stub", 0, "Cannot Find: " + featureDir + "/../feature_stub"},
  };
  for (const Case& c : cases) {
    std::snprintf(def.name, sizeof def.name, "%s", c.name);
    std::snprintf(def.dll, sizeof def.dll, "%s", c.dll);
    libs.add(def);
  }
  char message[256];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(libs.bind(c.name, message, sizeof message), c.result);
    EXPECT_EQ(std::string(message), c.message);
  }
  EXPECT_NE(libs.find("Points")->draw, nullptr);
  EXPECT_NE(libs.find("Points")->templateMgr, nullptr);
  EXPECT_EQ(libs.find("Alone")->draw, nullptr);
  EXPECT_NE(libs.find("Alone")->dataFactory, nullptr);   // usable without drawing
  EXPECT_EQ(libs.bind("Unknown", message, sizeof message), 0);
  EXPECT_STREQ(message, "Cannot find definitions for: Unknown");
  // A record is found by its DLL base name when no name matches.
  EXPECT_EQ(libs.find("feature_alone"), libs.find("Alone"));
}

TEST_F(FeatureTest, ManagersNameUniquelyRemoveAndRenumber) {
  FeatureMgr m(7, "Points", nullptr, nullptr);
  addFeature(&m, "name2");
  addFeature(&m, "name3");
  addFeature(&m, "base");
  EXPECT_STREQ(m.makeUniqueName("name2"), "name4");
  EXPECT_STREQ(m.makeUniqueName("base"), "base2");
  EXPECT_STREQ(m.makeUniqueName("free"), "free");
  m.renumberItems();
  m.removeByName("name2");
  ASSERT_EQ(m.count(), 2);
  EXPECT_EQ(m.items.get(0)->id, 1);
  EXPECT_EQ(m.items.get(1)->id, 2);
  m.sortByName();
  EXPECT_STREQ(m.items.get(0)->name, "base");
  EXPECT_EQ(m.findById(7, 2), m.items.get(0));   // sorting keeps the ids
  m.removeAll();
  EXPECT_EQ(m.count(), 0);
}

TEST_F(FeatureTest, ScenarioSetsHoldOneManagerPerKindAndSaveTheirFiles) {
  bindStubs();
  install.prefs->saveWithoutFolder = 0;
  const std::string parent = install.dir.file("dbs");
  fsMakeDirs(parent.c_str());
  {
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("Alpha", 1);
    db.addScenario(s);
    ASSERT_NE(s->features, nullptr);
    EXPECT_EQ(s->features->managers.nbElem(), 3);
    s->features->build();   // built twice: still one manager per kind
    EXPECT_EQ(s->features->managers.nbElem(), 3);
    FeatureMgr* points = s->features->findMgr("Points");
    FeatureMgr* zones = s->features->findMgr("Zones");
    ASSERT_NE(points, nullptr);
    ASSERT_NE(zones, nullptr);
    EXPECT_NE(points->drawFn, nullptr);
    addFeature(points, "P1");
    addFeature(points, "P2");
    addFeature(s->features->findMgr("Off"), "O1");   // a disabled kind is never saved
    // A stale file of the empty kind goes; one of the disabled kind is left alone.
    const std::string folder = parent + "/D";
    fsMakeDirs(folder.c_str());
    writeWholeFile(folder + "/Zones_Alpha.fea", "610\t0\n");
    writeWholeFile(folder + "/Off_Alpha.fea", "old");
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1) << (db.messages ? db.messages : "");
    EXPECT_TRUE(fs::exists(folder + "/Points_Alpha.fea"));
    EXPECT_FALSE(fs::exists(folder + "/Zones_Alpha.fea"));
    EXPECT_EQ(readWholeFile(folder + "/Off_Alpha.fea"), "old");
    EXPECT_TRUE(s->usesFeatures());
    EXPECT_EQ(s->featureCount(), 3);
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  ScnRep* s = db.findScenario("Alpha");
  ASSERT_NE(s, nullptr);
  FeatureMgr* points = s->features->findMgr("Points");
  ASSERT_NE(points, nullptr);
  ASSERT_EQ(points->count(), 2);
  EXPECT_STREQ(points->items.get(0)->name, "P1");
  EXPECT_EQ(s->features->findMgr("Off")->count(), 0);
  EXPECT_EQ(s->findFeature(7, 2), points->items.get(1));

  // A file cut short loads nothing for its manager; the others keep theirs.
  std::string text = readWholeFile(parent + "/D/Points_Alpha.fea");
  writeWholeFile(parent + "/D/Points_Alpha.fea", text.substr(0, text.size() / 2));
  addFeature(s->features->findMgr("Zones"), "Z1");
  EXPECT_EQ(s->features->load(s, (parent + "/D").c_str(), "D"), 1);
  EXPECT_EQ(points->count(), 2);
  EXPECT_EQ(s->features->findMgr("Zones")->count(), 1);
}

TEST_F(FeatureTest, RuntimeExportCountsOnlyUsedManagersWhenAsked) {
  bindStubs();
  Database db;
  ScnRep* s = new ScnRep(&db);
  s->setName("Alpha", 1);
  db.addScenario(s);
  addFeature(s->features->findMgr("Zones"), "Z1");
  const std::string build = install.dir.file("build");
  fsMakeDirs(build.c_str());
  struct Case {
    int usedOnly;
    const char* before;   // the lines before the one feature's record
  };
  for (const Case& c : {Case{1, "1\n1\n"}, Case{0, "3\n0\n1\n"}}) {
    SCOPED_TRACE(c.usedOnly);
    db.options.usedFeaturesOnly = c.usedOnly;
    ASSERT_EQ(db.writeRuntime(build.c_str(), "t"), 1);
    const std::string rt = readWholeFile(build + "/t.rt");
    // The feature part: the count of managers, then each manager's count and records.
    const size_t record = rt.find("\nZ1\n");
    ASSERT_NE(record, std::string::npos);
    const std::string head = rt.substr(0, record + 1);
    const std::string want = c.before;
    ASSERT_GT(head.size(), want.size());
    EXPECT_EQ(head.substr(head.size() - want.size()), want);
    // The count starts its own value (the HMI record before it ends with a tab).
    EXPECT_TRUE(std::isspace((unsigned char)head[head.size() - want.size() - 1]));
  }
}

TEST_F(FeatureTest, RunValuesAreKeptAndRestoredAroundARun) {
  bindStubs();
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  FeatureMgr* points = s->features->findMgr("Points");
  addFeature(points, "P1");
  Feature* made = addFeature(points, "P2");
  s->saveValues();
  EXPECT_EQ(points->runFlag, 1);
  made->flags |= 1;   // marked for deletion during the run
  s->restoreValues();
  EXPECT_EQ(points->runFlag, 0);
  EXPECT_EQ(points->count(), 1);
  // The database's restore without saved values still brings the features back.
  s->features->saveAll();
  ASSERT_EQ(db.valuesSaved, 0);
  db.restoreValues(0);
  EXPECT_EQ(points->runFlag, 0);
  EXPECT_EQ(db.valuesSaved, 0);
}

// A kind whose features record what they are applied.
class ApplyingFeature : public Feature {
 public:
  using Feature::Feature;
  void apply(BaseItem* object) override { applied.push_back(object); }
  std::vector<BaseItem*> applied;
};

// A kind whose features are picked within 5 pixels of their spot and answer the
// three-argument look-up with their own id.
class SpotFeature : public Feature {
 public:
  SpotFeature(FeatureMgr* m, const char* name, float x, float y)
      : Feature(m->kindId, name, m), sx(x), sy(y) {}
  BaseItem* pick(float x, float y) override {
    return std::fabs(x - sx) <= 5 && std::fabs(y - sy) <= 5 ? this : nullptr;
  }
  BaseItem* lookup3(int a, int, int) override { return a == id ? this : nullptr; }
  float sx, sy;
};

TEST_F(FeatureTest, PicksGoFromTheLastManagerAndFeatureToTheFirst) {
  bindStubs();
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  FeatureMgr* points = s->features->findMgr("Points");
  FeatureMgr* zones = s->features->findMgr("Zones");
  auto* under = new SpotFeature(points, "Under", 10, 10);
  auto* over = new SpotFeature(points, "Over", 12, 12);
  auto* zone = new SpotFeature(zones, "Zone", 11, 11);
  points->addItem(under);
  points->addItem(over);
  zones->addItem(zone);
  points->renumberItems();
  zones->renumberItems();
  EXPECT_EQ(points->pick(10, 10), over) << "the last feature drawn is on top";
  EXPECT_EQ(points->pick(6, 6), under);
  EXPECT_EQ(points->pick(40, 40), nullptr);
  // The set asks its managers from the last to the first.
  const int zonesAt = s->features->managers.indexOf(zones);
  const int pointsAt = s->features->managers.indexOf(points);
  ASSERT_GE(zonesAt, 0);
  EXPECT_EQ(s->features->pick(11, 11), zonesAt > pointsAt ? (BaseItem*)zone : (BaseItem*)over);
  EXPECT_EQ(s->features->pick(100, 100), nullptr);
  EXPECT_EQ(points->lookup3(2, 0, 0), over);
  EXPECT_EQ(s->features->findAt(99, 0, 0), nullptr);
  EXPECT_NE(s->features->findAt(1, 0, 0), nullptr);
}

TEST_F(FeatureTest, RuntimeMessagesAboutAFeatureReachTheFeaturesOfItsKindAndName) {
  bindStubs();
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  FeatureMgr* points = s->features->findMgr("Points");
  FeatureMgr* zones = s->features->findMgr("Zones");
  auto* p1 = new ApplyingFeature(7, "P1", points);
  auto* p2 = new ApplyingFeature(7, "P2", points);
  auto* z1 = new ApplyingFeature(7, "P1", zones);   // same kind and name in another manager
  auto* other = new ApplyingFeature(8, "P1", zones);
  points->addItem(p1);
  points->addItem(p2);
  zones->addItem(z1);
  zones->addItem(other);
  struct Case {
    int type;
    const char* object;
    int answer;
  } cases[] = {{7, "P1", 1}, {7, "Nobody", 0}, {3, "P1", 0}, {7, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    for (ApplyingFeature* f : {p1, p2, z1, other}) f->applied.clear();
    MonRecord m{};
    std::strncpy(m.object, c.object, sizeof m.object - 1);
    m.type = c.type;
    EXPECT_EQ(s->features->applyRuntimeMsg(&m), c.answer);
    EXPECT_EQ(p1->applied.size(), (size_t)c.answer);
    EXPECT_EQ(z1->applied.size(), (size_t)c.answer);
    EXPECT_TRUE(p2->applied.empty());
    EXPECT_TRUE(other->applied.empty());
  }
  // A record whose name fills its field is read inside the field.
  MonRecord full{};
  std::memset(full.object, 'P', sizeof full.object);
  full.type = 7;
  EXPECT_EQ(s->features->applyRuntimeMsg(&full), 0);
  EXPECT_EQ(s->features->applyRuntimeMsg(nullptr), 0);
}

}  // namespace

namespace {

// The databases share one library table; it goes with the last of them, so that no database
// keeps managers whose library is unloaded.
TEST(FeatureLibsLifetime, TheTableLivesAsLongAsAnyDatabase) {
  MemoryIds ids{100};
  TestMapAreaScope map;
  FeatureLibs* previous = featureLibs();
  setFeatureLibs(nullptr);
  Database* a = new Database;
  FeatureLibs* table = featureLibs();
  ASSERT_NE(table, nullptr);
  Database* b = new Database;
  EXPECT_EQ(featureLibs(), table);
  delete a;
  EXPECT_EQ(featureLibs(), table);
  delete b;
  EXPECT_EQ(featureLibs(), nullptr);
  setFeatureLibs(previous);
}

}  // namespace
