// The default feature library staged in a scratch <install>/Feature: binding, the main road
// of a path from the design side to the engine, and drawing offscreen under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/features.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "install/install.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "mapfeatures/search_ptn.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

namespace fs = std::filesystem;

class DefaultFeatureLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The design side's kernel, set up as the GUI's.
    installDesignKernel();
    featureDir = install.dir.file("Feature");
    fsMakeDirs(featureDir.c_str());
    const char* lib = std::getenv("CRV_LIB_DIR");
    const char* bin = std::getenv("CRV_BIN_DIR");
    ASSERT_TRUE(lib && bin);
    for (const char* so : {"libfeatures.so", "libfeaturesX.so"})
      fs::copy_file(fs::path(lib) / so, fs::path(featureDir) / so);
    // The catalogue as the build's Feature folder carries it.
    fs::copy_file(fs::path(bin) / ".." / "Feature" / "features.lst",
                  fs::path(featureDir) / "features.lst");
    writeWholeFile(featureDir + "/features_user.lst", "");
    FeatureConfig::setLoaded(0);
    FeatureConfig::list().clean(MDELETE);
    previousLibs = featureLibs();
    libs = new FeatureLibs;
    setFeatureLibs(libs);
  }
  void TearDown() override {
    delete libs;
    setFeatureLibs(previousLibs);
    FeatureConfig::list().clean(MDELETE);
    FeatureConfig::setLoaded(0);
    kernelSetEngine(0);
  }
  // Every kind of the catalogue added and bound; the answers of bind.
  // The same answer for every kind of the catalogue.
  std::vector<int> allOf(int answer) {
    return std::vector<int>((size_t)FeatureConfig::load().nbElem(), answer);
  }
  std::vector<int> bindAll() {
    std::vector<int> answers;
    Array<FeatureDef>& cat = FeatureConfig::load();
    char message[256];
    for (int i = 0; i < cat.nbElem(); i++) {
      libs->add(*cat.get(i));
      answers.push_back(libs->bind(cat.get(i)->name, message, sizeof message));
    }
    return answers;
  }

  // From here on the process is an engine: no feature library, the kinds compiled in.
  void becomeEngine() {
    delete libs;
    libs = nullptr;
    setFeatureLibs(nullptr);
    kernelSetEngine(1);
    installFeatureKinds();
  }

  MemoryIds ids{100};
  TestMapAreaScope map;
  TestInstall install;
  std::string featureDir;
  FeatureLibs* libs = nullptr;
  FeatureLibs* previousLibs = nullptr;
};

TEST_F(DefaultFeatureLibrary, BindsFromTheFeatureFolderAndNeedsItsCompanion) {
  EXPECT_EQ(bindAll(), allOf(1));
  FeatureLib* points = libs->find("Points");
  ASSERT_NE(points, nullptr);
  EXPECT_NE(points->draw, nullptr);
  EXPECT_NE(points->dataFactory, nullptr);

  delete libs;
  libs = new FeatureLibs;
  setFeatureLibs(libs);
  fs::remove(fs::path(featureDir) / "libfeaturesX.so");
  FeatureConfig::setLoaded(0);
  FeatureConfig::list().clean(MDELETE);
  EXPECT_EQ(bindAll(), allOf(-98));
}

TEST_F(DefaultFeatureLibrary, APathMadeOnTheDesignSideReachesTheEngineUnchanged) {
  ASSERT_EQ(bindAll(), allOf(1));
  install.prefs->saveWithoutFolder = 0;
  const std::string first = install.dir.file("first");
  const std::string second = install.dir.file("second");
  const std::string build = install.dir.file("build");
  for (const std::string& d : {first, second, build}) fsMakeDirs(d.c_str());
  const double xs[] = {100.5, 250.25, 400.0}, ys[] = {-20.0, 35.5, 80.125};
  {
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("Alpha", 1);
    db.addScenario(s);
    PathMgr* paths = dynamic_cast<PathMgr*>(s->features->findMgr("Paths"));
    ASSERT_NE(paths, nullptr);
    ASSERT_EQ(paths->prepareNew("Main", 0), nullptr);
    PathRep* main = static_cast<PathRep*>(paths->findByName("Main"));
    for (int i = 0; i < 3; i++) main->addPoint(WCoord(xs[i], ys[i], 10.0 * i));
    main->setColour(0x00ff00);
    ASSERT_EQ(db.save(first.c_str(), "D"), 1) << (db.messages ? db.messages : "");
  }
  const std::string saved = readWholeFile(first + "/D/Paths_Alpha.fea");
  ASSERT_FALSE(saved.empty());
  {
    Database db;
    ASSERT_EQ(db.load(first.c_str(), "D"), 1);
    ScnRep* s = db.findScenario("Alpha");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(db.save(second.c_str(), "D"), 1);
    EXPECT_EQ(readWholeFile(second + "/D/Paths_Alpha.fea"), saved);
    db.options.usedFeaturesOnly = 1;
    ASSERT_EQ(db.writeRuntime(build.c_str(), "t"), 1);
  }
  becomeEngine();
  Database engine;
  ASSERT_EQ(engine.readRuntime(build.c_str(), "t"), 1);
  ScnRep* s = engine.findScenario("Alpha");
  ASSERT_NE(s, nullptr);
  PathMgr* paths = dynamic_cast<PathMgr*>(s->features->findMgr("Paths"));
  ASSERT_NE(paths, nullptr);
  PathRep* main = static_cast<PathRep*>(paths->findByName("Main"));
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->count(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(main->point(i)->v.pos.x, xs[i]);
    EXPECT_EQ(main->point(i)->v.pos.y, ys[i]);
    EXPECT_EQ(main->point(i)->v.pos.z, 10.0 * i);
  }
  EXPECT_EQ(main->colour(), 0x00ff00);
}

TEST_F(DefaultFeatureLibrary, TheEngineRefusesAFeatureSectionNamingAKindItDoesNotCarry) {
  kernelSetEngine(1);
  ScnFeatures set;
  for (const char* kind : {"No_Such_Kind"}) {
    SCOPED_TRACE(kind);
    const std::string text = std::string("1\n") + kind + "\n301\n610\n1\n0\n";
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    EXPECT_EQ(readFeatureSection(&set, f, "runtime export"), 0);
    std::fclose(f);
    EXPECT_EQ(set.managers.nbElem(), 0);
  }
  // The search patterns are read: an empty section of them gives their manager.
  {
    FILE* f = std::tmpfile();
    std::fputs("1\nSearch_Patterns\n301\n610\n1\n0\n", f);
    std::rewind(f);
    EXPECT_EQ(readFeatureSection(&set, f, "runtime export"), 1);
    std::fclose(f);
    ASSERT_EQ(set.managers.nbElem(), 1);
    EXPECT_NE(set.findMgr("Search_Patterns"), nullptr);
    set.clear();
  }
  // Read twice: the managers already there are emptied and kept, the ones read appended.
  for (int pass = 1; pass <= 2; pass++) {
    FILE* f = std::tmpfile();
    std::fputs("1\nPoints\n301\n610\n1\n0\n", f);
    std::rewind(f);
    ASSERT_EQ(readFeatureSection(&set, f, "runtime export"), 1);
    std::fclose(f);
    EXPECT_EQ(set.managers.nbElem(), pass);
  }
  set.clear();
}

TEST_F(DefaultFeatureLibrary, APathDrawsAStripOfAHundredVerticesALeg) {
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  ASSERT_NE(s->mapArea, nullptr);
  PathMgr paths(&db, nullptr);
  paths.bind(&db, s, nullptr);
  PathRep* p = new PathRep(&paths, "P");
  paths.add(p);
  p->addPoint(WCoord(1000, 2000, 0));   // screen (400, 300)
  DArray<Coord2D> strip("strip");
  EXPECT_EQ(p->stripVertices(&strip), 1);
  p->addPoint(WCoord(1100, 2000, 0));   // screen (600, 300)
  strip.clean(MDELETE);
  ASSERT_EQ(p->stripVertices(&strip), 101);
  EXPECT_FLOAT_EQ(strip.get(0)->x, 400.0f);
  EXPECT_FLOAT_EQ(strip.get(1)->x, 400.0f);     // the curve at t = 0
  // The last vertex stops about a hundredth of the leg short of the last point.
  EXPECT_LT(strip.get(100)->x, 600.0f);
  EXPECT_NEAR(strip.get(100)->x, 598.0f, 1.5f);
  EXPECT_FLOAT_EQ(strip.get(100)->y, 300.0f);
  const float legBefore = strip.get(100)->x - strip.get(0)->x;

  // The curve is kept between draws, but follows a point moved in place (no notice given), and
  // the strip follows the view.
  struct Case {
    const char* what;
    double secondX;   // the second point's world x
    float scale;      // the map area's zoom
    float leg;        // strip x of the last vertex minus that of the first, over legBefore
  };
  const Case cases[] = {
      {"as it was", 1100, 1.0f, 1.0f},
      {"second point moved", 1200, 1.0f, 2.0f},
      {"view zoomed", 1200, 2.0f, 4.0f},
      {"point moved back", 1100, 2.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->point(1)->v.pos.x = c.secondX;
    TestMapAreaSeam::of(s->mapArea)->scale = 2.0 * c.scale;
    strip.clean(MDELETE);
    ASSERT_EQ(p->stripVertices(&strip), 101);
    EXPECT_NEAR(strip.get(100)->x - strip.get(0)->x, c.leg * legBefore, 0.01f);
    EXPECT_FLOAT_EQ(strip.get(100)->y, strip.get(0)->y);
  }
}

TEST_F(DefaultFeatureLibrary, PointsFollowTheGroundAndCopiesMoveByScreenOffsets) {
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  map.seam.slope = 0.5;   // the ground rises 0.5 m a metre along x
  LocPointMgr points(&db, nullptr);
  points.bind(&db, s, nullptr);
  LocPoint* p = new LocPoint(&points, "G");
  points.add(p);
  p->setPosition(WC_XYZ, 100, 50, 7);
  EXPECT_DOUBLE_EQ(p->v.pos.z, 50.0);
  p->followGround = 0;
  p->setPosition(WC_XYZ, 100, 50, 7);
  EXPECT_DOUBLE_EQ(p->v.pos.z, 7.0);
  // Ten pixels right and down on screen: x larger, y smaller.
  MapFeature* copy = p->duplicateAt(10, 10);
  LocPoint* c = static_cast<LocPoint*>(copy);
  EXPECT_GT(c->v.pos.x, 100.0);
  EXPECT_LT(c->v.pos.y, 50.0);
  EXPECT_STREQ(c->name, "G");
  delete copy;
}

TEST_F(DefaultFeatureLibrary, AVisiblePointColoursItsScreenSpotAndAHiddenOneNothing) {
  ASSERT_EQ(bindAll(), allOf(1));
  REQUIRE_OFFSCREEN_GL();
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  ASSERT_NE(s->mapArea, nullptr);
  LocPointMgr* points = dynamic_cast<LocPointMgr*>(s->features->findMgr("Points"));
  ASSERT_NE(points, nullptr);
  // World (850, 1900) is screen (100, 100) on the test map area.
  ASSERT_EQ(points->addPoint("Spot", WCoord(850, 1900, 0), ""), 1);
  LocPoint* p = static_cast<LocPoint*>(points->findByName("Spot"));
  p->setColour(0x0000ff);
  p->display2 = 1;   // no label
  FeatureLib* lib = libs->find("Points");
  ASSERT_NE(lib->draw, nullptr);
  OpenGlLib gl{"features"};
  struct Case {
    int visible;
    bool lit;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.visible);
    resetPixelView();
    p->setVisible(c.visible);
    ASSERT_EQ(lib->draw(p, &gl, 0), 1);
    glFinish();
    EXPECT_EQ(litPixels(94, 94, 107, 107) > 0, c.lit);
    EXPECT_EQ(litPixels(0, 0, 80, 80), 0);
    if (c.lit) {
      const Rgba centre = readPixel(100, 100);
      EXPECT_GT(centre.r, 127);
      EXPECT_LT(centre.g, 64);
    }
  }
}

TEST_F(DefaultFeatureLibrary, ZonesMadeOnTheDesignSideReachTheEngineUnchanged) {
  ASSERT_EQ(bindAll(), allOf(1));
  install.prefs->saveWithoutFolder = 0;
  const std::string first = install.dir.file("first"), second = install.dir.file("second"),
                    build = install.dir.file("build");
  for (const std::string& d : {first, second, build}) fsMakeDirs(d.c_str());
  {
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("Alpha", 1);
    db.addScenario(s);
    ZoneMgr* zones = dynamic_cast<ZoneMgr*>(s->features->findMgr("Special_Zones"));
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->setCircle("Base", "disc", WCoord(10, 20, 0), 30, 100, 50), 1);
    for (int i = 0; i < 4; i++)
      zones->addPolygonPoint("Base", "area", WCoord(i * 10.0, (i % 2) * 15.0, 0), 9, 1);
    zones->setZoneFill("Base", 2, 0x0000ff, 30);
    ASSERT_EQ(db.save(first.c_str(), "D"), 1) << (db.messages ? db.messages : "");
  }
  const std::string saved = readWholeFile(first + "/D/Special_Zones_Alpha.fea");
  ASSERT_FALSE(saved.empty());
  {
    Database db;
    ASSERT_EQ(db.load(first.c_str(), "D"), 1);
    ASSERT_EQ(db.save(second.c_str(), "D"), 1);
    EXPECT_EQ(readWholeFile(second + "/D/Special_Zones_Alpha.fea"), saved);
    db.options.usedFeaturesOnly = 1;
    ASSERT_EQ(db.writeRuntime(build.c_str(), "t"), 1);
  }
  becomeEngine();
  Database engine;
  ASSERT_EQ(engine.readRuntime(build.c_str(), "t"), 1);
  ScnRep* s = engine.findScenario("Alpha");
  ASSERT_NE(s, nullptr);
  ZoneMgr* zones = dynamic_cast<ZoneMgr*>(s->features->findMgr("Special_Zones"));
  ASSERT_NE(zones, nullptr);
  ZoneRep* z = zones->findZone("Base");
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->shapeCount(), 2);
  EXPECT_EQ(z->shape(0)->radius, 30);
  EXPECT_EQ(z->shape(0)->top, 100);
  EXPECT_EQ(z->shape(1)->count, 4);
  EXPECT_EQ(z->shape(1)->vertices[3].y, 15);
  EXPECT_EQ(z->fillMode, 2);
  EXPECT_EQ(z->transparency, 30);
}

// Search patterns on the test map area (screen = (world - (1000, 2000)) x 2 + (400, 300)): a
// pattern centred on world (850, 1900) is centred on screen (100, 100).
TEST_F(DefaultFeatureLibrary, ASearchPatternDrawsItsLegsGatesReturnAndFill) {
  ASSERT_EQ(bindAll(), allOf(1));
  REQUIRE_OFFSCREEN_GL();
  Database db;
  ScnRep* s = new ScnRep(&db);
  db.addScenario(s);
  SearchPtnMgr* m = dynamic_cast<SearchPtnMgr*>(s->features->findMgr("Search_Patterns"));
  ASSERT_NE(m, nullptr);
  const WCoord centre(850, 1900, 0);
  // Width and length 60, spacing 30: three legs at screen x 40, 100 and 160 from y 40 to 160.
  ASSERT_EQ(m->setArea("Sweep", 1, &centre, 60, 60, 0), 1);
  SearchPtn* p = m->findPattern("Sweep");
  SearchArea* a = p->area;
  a->spacing = 30;
  a->setColour(0x0000ff);
  a->rebuild = 1;
  a->update();
  ASSERT_EQ(a->legs, 3);
  OpenGlLib gl{"features"};
  FeatureLib* lib = libs->find("Search_Patterns");
  ASSERT_NE(lib, nullptr);
  ASSERT_NE(lib->draw, nullptr);
  auto redPixels = [](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) {
        const Rgba px = readPixel(x, y);
        n += px.r > 127 && px.g < 64 && px.b < 64;
      }
    return n;
  };
  auto drawn = [&] {
    resetPixelView();
    EXPECT_EQ(lib->draw(p, &gl, 0), 1);
    glFinish();
  };
  struct Case {
    const char* what;
    int kind, repeat, returnMode, hideArea, filled, opacity;
    bool returnLine;   // the diagonal from the exit gate (160, 160) to the entry gate (40, 40)
    int fillGreen;     // the green inside the area off the lines: 0 none, 1 half, 2 full
  };
  const Case cases[] = {
      {"square sweep", 1, 0, 0, 1, 0, 70, false, 0},
      {"return line", 1, 1, 2, 1, 0, 70, true, 0},
      {"full fill", 1, 0, 0, 0, 1, 100, false, 2},
      {"fill at 40 percent", 1, 0, 0, 0, 1, 40, false, 1},
      {"hidden area keeps its fill off", 1, 0, 0, 1, 1, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a->kind = c.kind;
    a->repeat = c.repeat;
    a->returnMode = c.returnMode;
    a->hideArea = c.hideArea;
    a->filled = c.filled;
    a->opacity = c.opacity;
    a->fillColour = 0x00ff00;
    drawn();
    // The legs in the area's colour (the fill, drawn after the path, covers them).
    if (!c.filled) {
      EXPECT_GT(redPixels(38, 90, 43, 110), 0);
      EXPECT_GT(redPixels(98, 90, 103, 110), 0);
      EXPECT_GT(redPixels(60, 157, 80, 163), 0);   // the sideways step at the top
    }
    const Rgba entry = readPixel(40, 40), exit = readPixel(160, 160);
    EXPECT_GT(entry.g, 127);   // (14, 175, 164)
    EXPECT_LT(entry.r, 64);
    EXPECT_GT(exit.r, 127);    // (183, 38, 82)
    EXPECT_LT(exit.g, 64);
    const Rgba diagonal = readPixel(70, 70);
    EXPECT_EQ(diagonal.b > 127, c.returnLine);
    const Rgba inside = readPixel(130, 80);
    if (c.fillGreen == 2) {
      EXPECT_GT(inside.g, 200);
    } else if (c.fillGreen == 1) {
      EXPECT_GT(inside.g, 60);
      EXPECT_LT(inside.g, 127);
    } else {
      EXPECT_LT(inside.g, 20);
    }
  }
  // Half-circle turns: the first leg 45 m (90 pixels) up to y 130, the turn to x 100 rising to
  // y 160 at x 70.
  a->kind = 0;
  a->hideArea = 1;
  a->rebuild = 1;
  a->update();
  drawn();
  EXPECT_GT(redPixels(38, 90, 43, 110), 0);
  EXPECT_GT(redPixels(64, 155, 77, 164), 0);
  EXPECT_EQ(redPixels(38, 145, 43, 164), 0);   // no straight leg above the turn's start
  // Kinds 4 to 6 have no path: only the text, in blue, left of and below the centre.
  for (int kind : {4, 5, 6}) {
    SCOPED_TRACE(kind);
    a->kind = kind;
    a->hideArea = 1;
    a->rebuild = 1;
    a->update();
    EXPECT_EQ(a->pathCount(), 0);
    drawn();
    EXPECT_EQ(redPixels(38, 90, 43, 110), 0);
    int blue = 0;
    for (int y = 70; y < 100; y++)
      for (int x = 60; x < 190; x++) blue += readPixel(x, y).b > 127;
    EXPECT_GT(blue, 20);
  }
  // A hidden pattern draws nothing.
  p->setVisible(0);
  drawn();
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}

}  // namespace
