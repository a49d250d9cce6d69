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

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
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
  // A scenario added to db, its feature set holding the stub kinds.
  ScnRep* stubScenario(Database& db) {
    bindStubs();
    auto* s = new ScnRep(&db);
    db.addScenario(s);
    return s;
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
  Database db;
  ScnRep* s = stubScenario(db);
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
  Database db;
  ScnRep* s = stubScenario(db);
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
  Database db;
  ScnRep* s = stubScenario(db);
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

// A kind whose features give "<name>:<mode>;" as their text, copy themselves when asked to
// create (when allowed), and answer the design-side tests with their id and selection.
class TextFeature : public Feature {
 public:
  TextFeature(FeatureMgr* m, const char* name, int creates = 1)
      : Feature(m ? m->kindId : 7, name, m), creates(creates) {}
  const char* getText(int mode) override {
    text = std::string(name) + ":" + std::to_string(mode) + ";";
    return text.c_str();
  }
  int canCreate() override { return creates; }
  Feature* createAt(double a, double b) override {
    made = {a, b};
    return new TextFeature(manager, name, creates);
  }
  int hitTest1(int a, int) override { return a == id; }
  int hitTest2(int, int b) override { return b == id; }
  int hitTest3(int a) override { return a == selected; }
  int creates;
  std::string text;
  std::vector<double> made;
};

// A manager that counts its resets.
class CountingMgr : public FeatureMgr {
 public:
  CountingMgr(int kind, const char* name) : FeatureMgr(kind, name, nullptr, nullptr) {}
  void reset() override { resets++; }
  int resets = 0;
};

std::string names(FeatureMgr& m) {
  std::string out;
  for (int i = 0; i < m.count(); i++) out += std::string(m.items.get(i)->name) + " ";
  return out;
}

TEST_F(FeatureTest, ManagersCreateFromTemplatesAndMoveTheirFeatures) {
  FeatureMgr m(7, "Points", nullptr, nullptr);
  auto* a = new TextFeature(&m, "A");
  m.addItem(a);
  m.addItem(new TextFeature(&m, "B"));
  m.addItem(new TextFeature(&m, "C"));
  // The template makes the copy, which is named uniquely and joins the manager.
  Feature* made = m.create(a, 3, 4);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->name, "A2");
  EXPECT_EQ(made->manager, &m);
  EXPECT_EQ(m.items.get(3), made);
  EXPECT_EQ(a->made, (std::vector<double>{3, 4}));
  TextFeature fixed(&m, "Fixed", 0);
  EXPECT_EQ(m.create(&fixed, 0, 0), nullptr);
  EXPECT_EQ(m.create(nullptr, 0, 0), nullptr);
  EXPECT_EQ(m.count(), 4);
  EXPECT_TRUE(fixed.made.empty()) << "a template that cannot create is not asked to";

  TextFeature stranger(&m, "X");
  struct Case {
    const char* what;
    int up;   // 1 moveUp, 0 moveDown
    Feature* feature;
    int answer;
    const char* order;
  } cases[] = {
      {"first up", 1, a, 0, "A B C A2 "},
      {"last down", 0, made, 0, "A B C A2 "},
      {"first down", 0, a, 1, "B A C A2 "},
      {"last up", 1, made, 1, "B A A2 C "},
      {"not held", 1, &stranger, 0, "B A A2 C "},
      {"none", 0, nullptr, 0, "B A A2 C "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.up ? m.moveUp(c.feature) : m.moveDown(c.feature), c.answer);
    EXPECT_EQ(names(m), c.order);
  }  // Removed by its own name (which goes with it): the others stay, renumbered.
  m.removeByName(made->name);
  EXPECT_EQ(names(m), "B A C ");
  EXPECT_EQ(m.items.get(2)->id, 3);
}

TEST_F(FeatureTest, ManagersWriteTheTextsAndAnswerTheTestsOfTheirFeatures) {
  Database db;
  ScnRep* s = stubScenario(db);
  FeatureMgr* points = s->features->findMgr("Points");
  FeatureMgr* zones = s->features->findMgr("Zones");
  auto* p1 = new TextFeature(points, "P1");
  auto* p2 = new TextFeature(points, "P2");
  auto* z1 = new TextFeature(zones, "Z1");
  points->addItem(p1);
  points->addItem(p2);
  zones->addItem(z1);
  points->renumberItems();   // P1 1, P2 2
  zones->renumberItems();    // Z1 1
  z1->id = 5;
  // The texts of a mode, one after another.
  const std::string path = install.dir.file("items.txt");
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  points->writeItems(f, 100);
  zones->writeItems(f, 101);
  points->writeItems(nullptr, 100);
  std::fclose(f);
  EXPECT_EQ(readWholeFile(path), "P1:100;P2:100;Z1:101;");

  struct Case {
    const char* what;
    int value;
    BaseItem* error;   // the set's firstError
    Feature* found;    // the points' firstFound
    int test1, test2;  // the set's hitTest1 (value, 0) and hitTest2 (0, value)
  } cases[] = {
      {"P1", 1, p1, p1, 1, 1},
      {"P2", 2, p2, p2, 1, 1},
      {"Z1 of the second manager", 5, z1, nullptr, 1, 1},
      {"none", 7, nullptr, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s->features->firstError(c.value), c.error);
    EXPECT_EQ(points->firstFound(c.value), c.found);
    EXPECT_EQ(points->firstError(c.value), (BaseItem*)c.found);
    EXPECT_EQ(s->features->hitTest1(c.value, 0), c.test1);
    EXPECT_EQ(s->features->hitTest2(0, c.value), c.test2);
  }
  EXPECT_EQ(s->features->hitTest3(1), 0) << "nothing selected";
  s->features->select(z1);
  EXPECT_EQ(s->features->hitTest3(1), 1);
  EXPECT_EQ(points->hitTest3(1), 0);
}

// A database object a feature can link (no interface set).
class LinkObj : public BaseObj {
 public:
  explicit LinkObj(const char* name) : BaseObj(1, name) {}
  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  Base* duplicate() override { return nullptr; }
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  void runtimeRefresh(int, float) override {}
  int hitSide(int, int) override { return -1; }
  void generate(FILE*, int) override {}
  Base* getPoint(int) override { return nullptr; }
  Base* setPoint(Base* point) override { return point; }
  int isPointFree(int) override { return 1; }
  void deletePoint(int) override {}
};

TEST_F(FeatureTest, LinkedObjectsAreCountedAndAnsweredByTheirIds) {
  Database db;
  ScnRep* s = stubScenario(db);
  FeatureMgr* points = s->features->findMgr("Points");
  FeatureMgr* zones = s->features->findMgr("Zones");
  LinkObj shared("Shared"), alone("Alone");
  shared.id = 40;
  alone.id = 41;
  Feature* a = addFeature(points, "A");
  Feature* b = addFeature(points, "B");
  Feature* c = addFeature(zones, "C");
  addFeature(zones, "Free");
  points->renumberItems();
  zones->renumberItems();
  a->linked = &shared;
  b->linked = &alone;
  c->linked = &shared;
  s->features->countLinks();
  EXPECT_EQ(shared.mark, 2);
  EXPECT_EQ(alone.mark, 1);
  points->countLinks();
  EXPECT_EQ(shared.mark, 3);
  // A linked object answers by its id, as the feature does by its own.
  EXPECT_EQ(s->features->firstError(41), (BaseItem*)&alone);
  EXPECT_EQ(points->firstFound(41), b);
  // Relinking names each interface set after the linked object, or the feature itself.
  a->interfaces = std::make_shared<UsrInterface>(nullptr, "Stale");
  Feature* free = zones->items.get(1);
  free->interfaces = std::make_shared<UsrInterface>(nullptr, "Stale");
  s->features->relinkAll();
  EXPECT_STREQ(a->interfaces->name, "Shared");
  EXPECT_STREQ(free->interfaces->name, "Free");
  EXPECT_EQ(c->interfaces, nullptr);
}

TEST_F(FeatureTest, SetsGiveTheirManagersStatesResetsAndRuntimeSections) {
  Database db;
  ScnRep* s = stubScenario(db);
  auto* counting = new CountingMgr(9, "Counting");   // no library: the set deletes it
  s->features->managers.addElem(counting);
  FeatureMgr* points = s->features->findMgr("Points");
  FeatureMgr* zones = s->features->findMgr("Zones");
  struct Case {
    const char* what;
    void (*act)(ScnFeatures*);
    int points, zones, counting;
  } cases[] = {
      {"all", [](ScnFeatures* set) { set->setStateAll(4); }, 4, 4, 4},
      {"by name", [](ScnFeatures* set) { set->setState("Zones", 2); }, 4, 2, 4},
      {"unknown name", [](ScnFeatures* set) { set->setState("Nobody", 8); }, 4, 2, 4},
      {"by kind", [](ScnFeatures* set) { set->setStateById(9, 0); }, 4, 2, 0},
      {"unknown kind", [](ScnFeatures* set) { set->setStateById(99, 8); }, 4, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act(s->features);
    EXPECT_EQ(points->state, c.points);
    EXPECT_EQ(zones->state, c.zones);
    EXPECT_EQ(counting->state, c.counting);
  }
  s->features->resetAll();
  s->features->resetAll();
  EXPECT_EQ(counting->resets, 2);

  // The runtime section: the empty form without a reader, else the installed reader's.
  const std::string path = install.dir.file("section.rt");
  writeWholeFile(path, "0\n");
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(s->features->readRuntime(f, "test"), 1);
  std::fclose(f);
  static ScnFeatures* readBy = nullptr;
  setFeatureSectionReader([](ScnFeatures* set, FILE*, const char*) {
    readBy = set;
    return 1;
  });
  f = std::fopen(path.c_str(), "r");
  EXPECT_EQ(readScenarioFeatures(s, f, "test"), 1);
  std::fclose(f);
  setFeatureSectionReader(nullptr);
  EXPECT_EQ(readBy, s->features);
}

TEST_F(FeatureTest, AForgottenFeatureLeavesTheSelection) {
  Database db;
  ScnRep* s = stubScenario(db);
  FeatureMgr* points = s->features->findMgr("Points");
  Feature* a = addFeature(points, "A");
  Feature* b = addFeature(points, "B");
  LinkObj object("Object");
  a->linked = &object;
  s->features->select(a);
  s->features->select(b);
  s->features->forgetObject(a);
  EXPECT_EQ(s->features->selection.indexOf(a), -1);
  EXPECT_EQ(s->features->selection.indexOf(b), 0);
  EXPECT_EQ(points->count(), 2) << "forgetting takes nothing out of the manager";
  // An object that is no feature leaves the selection as it is; the link is forgotten.
  s->features->forgetObject(&object);
  EXPECT_EQ(a->linked, nullptr);
  EXPECT_EQ(s->features->selection.nbElem(), 1);
}

// The code text of a feature: the design side puts "No Description" in place of no text, an
// engine keeps what it is given (and so an empty text leaves the code empty).
TEST_F(FeatureTest, FeatureCodeHasItsDefaultTextOnlyOnTheDesignSide) {
  struct Flavour {
    explicit Flavour(int engine) { kernelSetEngine(engine); }
    ~Flavour() { kernelSetEngine(0); }
  };
  struct Case {
    int engine;
    const char* text;
    const char* expected;
  } cases[] = {{0, "", "No Description"},   {0, nullptr, "No Description"},
               {0, "Radio mast", "Radio mast"}, {1, "", ""},
               {1, nullptr, ""},               {1, "Radio mast", "Radio mast"}};
  for (const Case& c : cases) {
    Flavour flavour(c.engine);
    Feature f(7, "Tower", nullptr);
    f.setCode("Old text");
    f.setCode(c.text);
    EXPECT_STREQ(f.code.getText(), c.expected)
        << "engine " << c.engine << ", text " << (c.text ? c.text : "(null)");
  }
}

TEST_F(FeatureTest, FeaturesNameDescribeAndCopyTheirFields) {
  FeatureMgr m(7, "Points", nullptr, nullptr);
  m.runFlag = 1;
  Feature* f = addFeature(&m, "Tower");
  struct Case {
    int id;
    const char* unique;
  } cases[] = {{-1, "Tower"}, {0, "Tower_0"}, {12, "Tower_12"}};
  for (const Case& c : cases) {
    f->setId(c.id);
    EXPECT_STREQ(f->uniqueName(), c.unique);
  }
  EXPECT_EQ(f->mgrFlag(), 1);
  EXPECT_EQ(f->mgrValue(), nullptr);
  Feature alone(7, "", nullptr);
  EXPECT_STREQ(alone.name, "Fea");
  EXPECT_EQ(alone.mgrFlag(), 0);

  f->setDescription("");
  EXPECT_STREQ(f->code.getText(), "No Description");
  f->setDescription("Radio mast");
  EXPECT_STREQ(f->code.getText(), "Radio mast");

  // A rename makes an identifier and carries the interface set's entries along.
  f->interfaces = std::make_shared<UsrInterface>(nullptr, "Tower");
  f->interfaces->add(new CInterface("Tower"));
  EXPECT_EQ(f->rename("Old mast", 1), 1);
  EXPECT_STREQ(f->name, "Old_mast");
  EXPECT_NE(f->interfaces->get("Old_mast"), nullptr);
  EXPECT_EQ(f->rename("Old_mast", 1), 1);   // the same name: the set takes it
  EXPECT_STREQ(f->interfaces->name, "Old_mast");

  f->setPair(3, 4);
  f->setWord(5);
  f->setThirdValue(6);
  f->setScale(7);
  Feature copy(7, "Copy", nullptr);
  f->duplicateInto(&copy);
  EXPECT_EQ(copy.pair[0], 3);
  EXPECT_EQ(copy.pair[1], 4);
  EXPECT_EQ(copy.word, 5);
  EXPECT_EQ(copy.display3, 6);
  EXPECT_EQ(copy.scaleValue, 7);
  EXPECT_EQ(copy.id, -1);
  copy.setManager(&m);
  EXPECT_EQ(copy.manager, &m);

  // A manager's copy: the same fields and owners, no features.
  m.setPair(8, 9);
  m.state = 3;
  m.drawFn = [](Feature*, OpenGlLib*, int) { return 1; };
  FeatureMgr other(0, "", nullptr, nullptr);
  other.addItem(new Feature(0, "Stale", &other));
  m.copyTo(&other);
  EXPECT_STREQ(other.name, "Points");
  EXPECT_EQ(other.kindId, 7);
  EXPECT_EQ(other.state, 3);
  EXPECT_EQ(other.pair[0], 8);
  EXPECT_EQ(other.pair[1], 9);
  EXPECT_EQ(other.drawFn, m.drawFn);
  EXPECT_EQ(other.count(), 0);
  EXPECT_EQ(m.count(), 1);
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
