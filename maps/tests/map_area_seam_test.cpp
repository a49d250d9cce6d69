// Scenarios with the real map area: a database saved in folder mode with two scenarios, each
// with a map area of its own holding layer paths, and with one shared map area; reloaded, and
// saved again into the same files. A scenario template carries the map area and its 3D record.
// The window size and view update reach the map area through the seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/entity.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "maps/coast_map.h"
#include "maps/elev_map.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "platform/fs.h"

namespace {

class ScenarioMapAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("CORVANE_DIR", dir.path().c_str(), 1);
    setenv("CORVANE_DATA", (dir.path() + "/Data").c_str(), 1);
    utilCleanup();
    setIdMode(1);
    setIdCounter(100);
    savedMode = preferences()->saveWithoutFolder;
    preferences()->saveWithoutFolder = 0;
  }
  void TearDown() override {
    preferences()->saveWithoutFolder = savedMode;
    setIdMode(0);
    unsetenv("CORVANE_DIR");
    unsetenv("CORVANE_DATA");
    utilCleanup();
  }

  // Layer paths and settings that tell the map areas apart.
  static void layers(TerrainRep* t, const std::string& tag, double x0) {
    placeFlat(t, x0, 2000, x0 + 4000, 4000, 800, 600);
    t->coast.path = "coast/" + tag + ".cst";
    t->coast.step = 20;
    t->arcInfo.path = "shapes/" + tag + ".geo";
    t->navChart.path = "charts/" + tag + ".nav";
    t->svg.path = "svg/" + tag + ".vgm";
    t->wireFrame.path = "wf/" + tag + ".wrf";
    t->threeD.modelFile = "models/" + tag + ".ive";
    t->threeD.coord4 = WCoord(x0, 2, 3);
  }
  static ScnRep* addScenario(Database& db, const char* name) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    return s;
  }
  static void addEntity(ScnRep* s, const char* name, double x, double y) {
    EntRep* e = new EntRep(s, TT_Entity, name);
    s->addEntity(e, 1);
    e->placeAt(x, y, 5);
  }
  // Two scenarios, each with an entity; with own map areas unless shared.
  void fill(Database& db, bool shared) {
    ScnRep* a = addScenario(db, "North");
    ScnRep* b = addScenario(db, "South");
    addEntity(a, "Ferry", 1500, 2500);
    addEntity(b, "Tug", 9500, 2600);
    if (shared) {
      ASSERT_EQ(db.setMapShared(1), 1);
      layers(db.mapArea, "shared", 1000);
    } else {
      layers(a->mapArea, "north", 1000);
      layers(b->mapArea, "south", 9000);
    }
    db.relinkAll();
  }
  // Loads "Bay" into db; a and b are its two scenarios.
  void reload(Database& db, ScnRep** a, ScnRep** b) {
    ASSERT_EQ(db.load(dir.path().c_str(), "Bay"), 1);
    *a = db.findScenario("North");
    *b = db.findScenario("South");
    ASSERT_TRUE(*a && *b);
  }
  std::string file(const std::string& dbName, const std::string& name) {
    return dir.file(dbName + "/" + name);
  }
  // The main file without line 2 (the database id, drawn at each save).
  static std::string withoutLine2(const std::string& text) {
    size_t a = text.find('\n');
    size_t b = text.find('\n', a + 1);
    return text.substr(0, a + 1) + text.substr(b + 1);
  }
  const std::vector<std::string> names = {"Bay.db", "North.db", "South.db", "North_Ferry.db",
                                           "South_Tug.db"};
  std::vector<std::string> filesOf(const std::string& dbName) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(wholeFile(file(dbName, n)));
    out[0] = withoutLine2(out[0]);
    return out;
  }
  // Saving db again into the folder it was loaded from writes the same files (the main file
  // but for the database id).
  void expectSameFiles(Database& db, const std::vector<std::string>& before) {
    ASSERT_EQ(db.save(dir.path().c_str(), "Bay"), 1);
    const std::vector<std::string> after = filesOf("Bay");
    for (size_t i = 0; i < names.size(); i++) EXPECT_EQ(after[i], before[i]) << names[i];
  }

  ScratchFolder dir;
  OptionsScope flat;
  int savedMode = 0;
};

TEST_F(ScenarioMapAreas, EditedLayersAreSavedWithTheDatabaseAndComeBack) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared map area" : "the scenario's own map area");
    const std::string name = shared ? "Shared" : "Own";
    const std::string coastFile = dir.file(name + "_shore.cst");
    const std::string elevFile = dir.file(name + "_hill.elev");
    {
      Database db;
      ScnRep* a = addScenario(db, "North");
      if (shared) {
        ASSERT_EQ(db.setMapShared(1), 1);
      }
      TerrainRep* t = shared ? db.mapArea : a->mapArea;
      ASSERT_TRUE(t);
      placeFlat(t, 0, 0, 1000, 1000, 400, 400);
      // Layers edited in memory: a coast drawn and a height sculpted, with their file paths.
      CoastPolygon* p = t->coast.addPolygon();
      p->coordType = WC_XYZ;
      p->points = {CoastPoint{0, 0}, CoastPoint{500, 200}, CoastPoint{900, 100}};
      p->boundsMin = WCoord(0, 0, 0);
      p->boundsMax = WCoord(900, 200, 0);
      t->coast.updateBounds();
      t->coast.path = coastFile;
      addTestGrid(&t->elevation, 0, 0, 1000, 1000, 4, 4, 42, "hill");
      t->elevation.grids[0]->at(1, 2).height = 77;
      t->elevation.path = elevFile;
      t->navChart.path = dir.file(name + "_missing.nav");  // holds nothing: no file is made
      ASSERT_EQ(db.save(dir.path().c_str(), name.c_str()), 1);
    }
    EXPECT_FALSE(fileExists(dir.file(name + "_missing.nav").c_str()));
    Database db;
    ASSERT_EQ(db.load(dir.path().c_str(), name.c_str()), 1);
    ScnRep* a = db.findScenario("North");
    ASSERT_TRUE(a);
    TerrainRep* t = shared ? db.mapArea : a->mapArea;
    ASSERT_TRUE(t);
    ASSERT_EQ(t->coast.polygons.size(), 1u);
    ASSERT_EQ(t->coast.polygons[0].points.size(), 3u);
    EXPECT_NEAR(t->coast.polygons[0].points[1].x, 500, 0.1) << "kept as degrees to 6 places";
    ASSERT_EQ(t->elevation.grids.size(), 1u);
    EXPECT_EQ(t->elevation.grids[0]->at(1, 2).height, 77);
    EXPECT_EQ(t->elevation.grids[0]->at(2, 2).height, 42);
  }
}

TEST_F(ScenarioMapAreas, OwnMapAreasSavedReloadedAndSavedAgain) {
  {
    Database db;
    fill(db, false);
    ASSERT_EQ(db.save(dir.path().c_str(), "Bay"), 1);
  }
  const std::string north = wholeFile(file("Bay", "North.db"));
  EXPECT_EQ(north.substr(0, 7), "17\t610\n");
  EXPECT_NE(north.find("coast/north.cst"), std::string::npos);
  EXPECT_EQ(north.find("coast/south.cst"), std::string::npos);
  EXPECT_NE(wholeFile(file("Bay", "South.db")).find("models/south.ive"), std::string::npos);

  const std::vector<std::string> before = filesOf("Bay");
  Database db;
  ScnRep *a = nullptr, *b = nullptr;
  ASSERT_NO_FATAL_FAILURE(reload(db, &a, &b));
  EXPECT_EQ(db.mapShared, 0);
  ASSERT_TRUE(a->mapArea && b->mapArea);
  ASSERT_NE(a->mapArea, b->mapArea);
  EXPECT_EQ(a->mapArea->scenario, a);
  EXPECT_EQ(b->mapArea->database, &db);
  EXPECT_EQ(a->mapArea->coast.path, "coast/north.cst");
  EXPECT_EQ(b->mapArea->arcInfo.path, "shapes/south.geo");
  EXPECT_EQ(b->mapArea->threeD.modelFile, "models/south.ive");
  EXPECT_DOUBLE_EQ(b->mapArea->threeD.coord4.x, 9000);
  EXPECT_DOUBLE_EQ(b->mapArea->maxBound.x, 13000);
  ASSERT_NE(b->findDesignEntity("Tug"), nullptr);
  EXPECT_DOUBLE_EQ(b->findDesignEntity("Tug")->posX(), 9500);
  expectSameFiles(db, before);

  // The window size reaches every map area.
  db.resizeView(1024, 768);
  EXPECT_EQ(a->mapArea->width, 1024);
  EXPECT_EQ(b->mapArea->height, 768);
  EXPECT_EQ(b->mapArea->maxSide, 1024);

  // A scenario file cut inside its map-area body loads nothing; the database stays as it was.
  const std::string south = wholeFile(file("Bay", "South.db"));
  putWholeFile(file("Bay", "South.db"), south.substr(0, south.find("wf/south.wrf")));
  EXPECT_EQ(db.load(dir.path().c_str(), "Bay"), 0);
  ASSERT_EQ(db.findScenario("South"), b);
  EXPECT_EQ(b->mapArea->wireFrame.path, "wf/south.wrf");
  EXPECT_EQ(b->mapArea->database, &db);
}

TEST_F(ScenarioMapAreas, SharedMapAreaSavedReloadedAndSavedAgain) {
  {
    Database db;
    fill(db, true);
    ASSERT_EQ(db.save(dir.path().c_str(), "Bay"), 1);
  }
  EXPECT_EQ(wholeFile(file("Bay", "North.db")).find("coast/"), std::string::npos)
      << "the scenario files name the shared map area only";
  EXPECT_NE(wholeFile(file("Bay", "Bay.db")).find("coast/shared.cst"), std::string::npos);

  const std::vector<std::string> before = filesOf("Bay");
  Database db;
  ScnRep *a = nullptr, *b = nullptr;
  ASSERT_NO_FATAL_FAILURE(reload(db, &a, &b));
  ASSERT_EQ(db.mapShared, 1);
  EXPECT_EQ(a->mapArea, db.mapArea);
  EXPECT_EQ(b->mapArea, db.mapArea);
  EXPECT_EQ(db.mapArea->coast.path, "coast/shared.cst");
  EXPECT_EQ(db.mapArea->threeD.modelFile, "models/shared.ive");
  expectSameFiles(db, before);
}

// A scenario template with the real map area: the body and the 3D record come back into the
// scenario that loads it, and a shared map area's template reads into a database that keeps
// map areas of their own as a new empty own map area that takes the 3D record.
TEST_F(ScenarioMapAreas, TemplatesCarryTheMapAreaAndItsThreeDRecord) {
  fsMakeDirs((dir.path() + "/Data/Template/Sea").c_str());
  {
    Database db;
    fill(db, false);
    snprintf(db.templateName, sizeof db.templateName, "Sea");
    ASSERT_EQ(db.findScenario("South")->saveTemplate("South", 1), 1);
  }
  {
    Database db;
    fill(db, true);
    snprintf(db.templateName, sizeof db.templateName, "Sea");
    ASSERT_EQ(db.findScenario("North")->saveTemplate("Wide", 0), 1);
  }
  Database db;
  snprintf(db.templateName, sizeof db.templateName, "Sea");
  ScnRep* s = addScenario(db, "Fresh");
  ASSERT_EQ(s->loadTemplate("South"), 1);
  EXPECT_STREQ(s->name, "South");
  ASSERT_NE(s->mapArea, nullptr);
  EXPECT_EQ(s->mapArea->coast.path, "coast/south.cst");
  EXPECT_EQ(s->mapArea->threeD.modelFile, "models/south.ive");
  ASSERT_EQ(s->entityCount(), 1);
  EXPECT_DOUBLE_EQ(s->entity(0)->posX(), 9500);

  ScnRep* w = addScenario(db, "Other");
  ASSERT_EQ(w->loadTemplate("Wide"), 1);
  ASSERT_NE(w->mapArea, nullptr);
  EXPECT_NE(w->mapArea, s->mapArea);
  EXPECT_EQ(w->mapArea->coast.path, "");
  EXPECT_EQ(w->mapArea->threeD.modelFile, "models/shared.ive");
  EXPECT_EQ(w->entityCount(), 0);
}

}  // namespace
