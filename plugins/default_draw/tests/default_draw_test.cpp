// The default drawing plug-in loaded through a database's plug-in table from the plug-in
// folder (the build's lib folder), drawing offscreen under Xvfb; pixels are read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity_track.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/plan_point.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/coast_map.h"
#include "maps/elev_map.h"
#include "maps/map_area_seam.h"
#include "maps/map_layer.h"
#include "maps/terrain_rep.h"
#include "maps/wire_frame.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/test_map_area.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

// The settings' plug-in folder is the build's lib folder, where libdefault_draw.so lies.
class PluginFolder {
 public:
  PluginFolder() {
    useInstallFolder(dir.path());
    prefs = new Preferences;
    setPreferences(prefs);
    const char* lib = std::getenv("CRV_LIB_DIR");
    if (lib) std::strncpy(prefs->pluginFolder, lib, sizeof prefs->pluginFolder - 1);
  }
  ~PluginFolder() {
    setPreferences(nullptr);
    delete prefs;
    clearInstallFolder();
  }
  ScratchDir dir;
  Preferences* prefs = nullptr;
};

int bindDefaultDraw(Database& db, PluginId slot) {
  return db.plugins.slot(slot).bind("default_draw.dll");
}

class DefaultDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("CRV_LIB_DIR"), nullptr);
    // The test map: 2 pixels per world unit, world (1000, 2000) at pixel (100, 100).
    TestMapArea* m = TestMapAreaSeam::of(scn.mapArea);
    m->centreX = 100;
    m->centreY = 100;
  }
  EntRep* entity(const char* name, double x, double y, int colour) {
    EntRep* e = new EntRep(&scn, TT_Entity, name);
    scn.addEntity(e, 0);
    e->exportRec->x = x;
    e->exportRec->y = y;
    e->exportRec->colour = colour;
    return e;
  }

  PluginFolder folder;
  TestMapAreaScope map;
  Database db;
  ScnRep scn{&db};
  OpenGlLib gl{"default_draw"};
};

TEST_F(DefaultDrawTest, AnEntityIsDrawnInItsColourAtItsScreenSpot) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
  entity("Tank", 1000, 2000, 0x0000ff);   // red (the colour word holds blue in its high byte)
  entity("Jeep", 1040, 2040, 0xff0000);   // blue, at pixel (180, 180)
  resetPixelView();
  scn.draw(&gl);
  Rgba tank = readPixel(100, 100);
  EXPECT_GT(tank.r, 200);
  EXPECT_LT(tank.g, 50);
  EXPECT_LT(tank.b, 50);
  Rgba jeep = readPixel(180, 180);
  EXPECT_LT(jeep.r, 50);
  EXPECT_GT(jeep.b, 200);
  EXPECT_EQ(litPixels(30, 140, 60, 170), 0);   // far from both
}

// A name lies over the symbol of a neighbour drawn after it: the entity pass puts every name
// over every symbol, so the name's glyphs show on the neighbour's body (and the body between
// them), whatever order the gathered shapes and names are drawn in at the end of the pass.
TEST_F(DefaultDrawTest, ANameShowsOverTheSymbolOfANeighbourDrawnAfterIt) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
  entity("WWWWWW", 1000, 2000, 0x0000ff);   // red, at pixel (100, 100), its name to the right
  entity("B", 1011, 2000, 0xff0000);        // blue, at pixel (122, 100), under that name
  resetPixelView();
  scn.draw(&gl);
  int red = 0, blue = 0;
  for (int y = 94; y <= 102; y++)
    for (int x = 116; x <= 128; x++) {
      const Rgba c = readPixel(x, y);
      if (c.r > 200 && c.g < 50 && c.b < 50) red++;
      if (c.b > 200 && c.r < 50 && c.g < 50) blue++;
    }
  EXPECT_GT(red, 5) << "the name's glyphs over the neighbour's body";
  EXPECT_GT(blue, 5) << "the body between the glyphs";
}

TEST_F(DefaultDrawTest, WithoutThePlugInNothingIsDrawnAndNothingFails) {
  REQUIRE_OFFSCREEN_GL();
  entity("Tank", 1000, 2000, 0x0000ff);
  resetPixelView();
  scn.draw(&gl);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
  // A library that is not there leaves the slot unbound.
  EXPECT_NE(db.plugins.slot(PLG_EntDraw).bind("no_such_draw.dll"), 1);
  scn.draw(&gl);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}

TEST_F(DefaultDrawTest, HistoryTrackAndPlanPointsAreDrawn) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
  ASSERT_EQ(bindDefaultDraw(db, PLG_PlanDraw), 1);
  EntRep* tank = entity("Tank", 1000, 2000, 0x00ff00);
  tank->setHistoryTrack(1, -1, 1, 1);
  ASSERT_NE(tank->track->addPoint(960, 1960, 0, 0), nullptr);   // pixel (20, 20)
  ASSERT_NE(tank->track->addPoint(960, 1990, 0, 1), nullptr);   // pixel (20, 80)
  ASSERT_EQ(tank->track->count(), 2);
  resetPixelView();
  EXPECT_EQ(tank->drawTrack(&gl), 1);
  EXPECT_GT(litPixels(18, 30, 23, 70), 0);      // along the track
  EXPECT_EQ(litPixels(60, 60, 90, 90), 0);

  PlanPoint* wp2 = new PlanPoint("wp2");
  wp2->position.x = 1030;   // pixel (160, 40)
  wp2->position.y = 1970;
  tank->addPlan(wp2);
  resetPixelView();
  scn.draw(&gl);
  EXPECT_GT(litPixels(154, 34, 167, 47), 0);    // the marker
  EXPECT_GT(litPixels(125, 60, 140, 80), 0);    // the line from the entity to it
}

// The scenario's entity pass gathers the symbols, future tracks, plans and crosses of its
// entities and draws them together: the picture is, pixel for pixel, the one of the same
// entities drawn one after the other (with their names over them, as the pass puts them).
TEST_F(DefaultDrawTest, TheEntityPassGivesThePictureOfItsEntitiesDrawnOneByOne) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
  ASSERT_EQ(bindDefaultDraw(db, PLG_PlanDraw), 1);
  std::vector<EntRep*> drawn;
  // A crowd around pixel (100, 100), 2 pixels a unit: symbols of 16 pixels 6 to 14 apart.
  for (int i = 0; i < 48; i++) {
    char name[16];
    std::snprintf(name, sizeof name, "E%d", i);
    const double x = 960 + 4.0 * (i % 8) + (i / 8 % 2) * 1.5, y = 1960 + 7.0 * (i / 8);
    EntRep* e = entity(name, x, y, (0x3f17a5 * (i + 1)) & 0xffffff);
    e->exportRec->heading = 0.37f * float(i);
    if (i % 5 == 0) {   // heading on for 10 s
      e->exportRec->speed = 1.5f;
      e->setFutureTrack(1, 10, 0, i % 10 == 0 ? -1 : 5);
    }
    if (i % 7 == 3) {
      PlanPoint* wp = new PlanPoint("wp");
      wp->position.x = x + 15;
      wp->position.y = y - 20;
      e->addPlan(wp);
    }
    if (i == 20) e->setBaseClass("NoSuchClass");   // its design check fails: a red cross
    drawn.push_back(e);
  }
  ASSERT_NE(drawn[20]->check(), nullptr);
  auto picture = [] {
    std::vector<unsigned char> px(size_t(kTestSurfaceSize) * kTestSurfaceSize * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  auto current = [] {   // the colour and line width the pass leaves current
    std::vector<float> state(5, 0.0f);
    glGetFloatv(GL_CURRENT_COLOR, state.data());
    glGetFloatv(GL_LINE_WIDTH, state.data() + 4);
    return state;
  };
  resetPixelView();
  glLineWidth(3);
  glColor3f(0.5f, 0.5f, 0.5f);
  gl.beginTextBatch();
  for (EntRep* e : drawn) e->drawFrame(&gl);
  gl.endTextBatch();
  const auto leftOneByOne = current();
  const auto oneByOne = picture();
  resetPixelView();
  glLineWidth(3);
  glColor3f(0.5f, 0.5f, 0.5f);
  const long before = shapesGathered();
  scn.draw(&gl);
  EXPECT_GE(shapesGathered() - before, 3 * long(drawn.size())) << "body, nose and outline each";
  EXPECT_EQ(current(), leftOneByOne);
  const auto together = picture();
  int differ = 0;
  for (size_t i = 0; i < together.size(); i++) differ += together[i] != oneByOne[i] ? 1 : 0;
  EXPECT_EQ(differ, 0);
  EXPECT_GT(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 2000) << "the crowd is drawn";
}

// With its window known (the context's viewport, the projection its pixels) the entity pass
// leaves out the symbols and names that lie wholly outside it: the picture is, pixel for pixel,
// the one of every entity drawn. A crowd spills over the four edges, turned every way, with
// names of all lengths; entities lie just beyond each edge, their heading lines reaching in or
// pointing away, and a few far out.
TEST_F(DefaultDrawTest, EntitiesOutOfViewAreLeftOutWithoutChangingThePicture) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
  // Window pixel (px, py) is world (1000 + (px - 100) / 2, 2000 + (py - 100) / 2).
  auto at = [this](const char* name, double px, double py, int i) {
    EntRep* e = entity(name, 1000 + (px - 100) / 2, 2000 + (py - 100) / 2,
                       (0x3f17a5 * (i + 1)) & 0xffffff);
    e->exportRec->heading = 0.61f * float(i);
    return e;
  };
  int n = 0;
  for (double py = -46; py <= 246; py += 23)
    for (double px = -46; px <= 246; px += 23) {
      char name[32];
      std::snprintf(name, sizeof name, n % 3 == 0 ? "long name of %d" : "E%d", n);
      at(name, px, py, n++);
    }
  // Just beyond each edge, 15 to 19 pixels out, heading lines pointing in and out: the ones
  // whose line reaches the view are drawn.
  for (int out = 15; out <= 19; out++) {
    const double d = out, along = 3 * out;   // each a little further along its edge
    const struct {
      double px, py;
      float heading;   // towards the view
    } edge[] = {{-d, 20 + along, 1.5708f}, {200 + d, 40 + along, -1.5708f},
                {20 + along, -d, 0.0f}, {40 + along, 200 + d, 3.1416f}};
    for (const auto& g : edge) {
      char name[32];
      std::snprintf(name, sizeof name, "edge %d", n);
      at(name, g.px, g.py, n++)->exportRec->heading = g.heading;
      // The same place on the far side of the edge's middle, pointing away.
      const bool side = g.px < 0 || g.px > 200;
      at(name, side ? g.px : 200 - g.px, side ? 200 - g.py : g.py, n++)->exportRec->heading =
          g.heading + 3.1416f;
    }
  }
  const struct {
    double px, py;
  } far[] = {{-150, 100}, {350, 100}, {100, 350}, {100, -150}, {320, -90}};
  for (const auto& f : far) at("F", f.px, f.py, n++);

  auto picture = [] {
    std::vector<unsigned char> px(size_t(kTestSurfaceSize) * kTestSurfaceSize * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  auto drawWithWindow = [&](int size, long* shapes) {
    resetPixelView();
    gl.vpWidth = gl.vpHeight = size;   // 0: the context does not know its window
    const long before = shapesGathered();
    scn.draw(&gl);
    *shapes = shapesGathered() - before;
    return picture();
  };
  long everyShape = 0, inView = 0;
  const auto all = drawWithWindow(0, &everyShape);
  const auto culled = drawWithWindow(kTestSurfaceSize, &inView);
  int differ = 0;
  for (size_t i = 0; i < all.size(); i++) differ += all[i] != culled[i] ? 1 : 0;
  EXPECT_EQ(differ, 0);
  EXPECT_GT(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 2000) << "the crowd is drawn";
  EXPECT_EQ(everyShape, 3L * n) << "body, nose and outline of each";
  // Left out: at least the far ones and the crowd's outer ring beyond the right and top edges.
  EXPECT_LE(inView, everyShape - 3L * (long(std::size(far)) + 20));
  gl.vpWidth = gl.vpHeight = 0;
}

// The scenario's pick asks the plug-ins about a selected entity at the pick point: the drawn
// heading line picks it where its own square does not reach; a plan marker picks its entity.
TEST_F(DefaultDrawTest, ThePickQueryFindsTheDrawnHeadingLineAndPlanMarkers) {
  EntRep* tank = entity("Tank", 1000, 2000, 0x00ff00);   // pixel (100, 100)
  tank->exportRec->heading = 0.0f;                        // nose up to (100, 116)
  PlanPoint* wp = new PlanPoint("wp");
  wp->position.x = 1030;   // pixel (160, 40)
  wp->position.y = 1970;
  tank->addPlan(wp);
  struct Case {
    int x, y;
    bool selected;
    bool plugIns;
    bool picked;
  } cases[] = {
      {100, 114, true, true, true},     // on the heading line, beyond the entity's own square
      {100, 114, false, true, false},   // only a selected entity is asked
      {100, 114, true, false, false},   // without the plug-ins only the square counts
      {112, 114, true, true, false},    // beside the line
      {101, 101, false, false, true},   // the entity's own square
      {160, 40, false, true, true},     // its plan marker
      {160, 40, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " sel " << c.selected);
    if (c.plugIns) {
      ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
      ASSERT_EQ(bindDefaultDraw(db, PLG_PlanDraw), 1);
    } else {
      db.plugins.slot(PLG_EntDraw).bind("");
      db.plugins.slot(PLG_PlanDraw).bind("");
    }
    tank->selCount = c.selected ? 1 : 0;
    EXPECT_EQ(scn.pick(c.x, c.y, 0), c.picked ? tank : nullptr);
  }
  // Turned east, the heading line lies along x.
  ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
  tank->exportRec->heading = 1.5707963f;
  tank->selCount = 1;
  EXPECT_EQ(scn.pick(114, 100, 0), tank);
  EXPECT_EQ(scn.pick(100, 114, 0), nullptr);
}

// The future track runs from the entity along its heading for the settings' length in seconds,
// in the settings' colour; without settings, or standing still, nothing is drawn there.
TEST_F(DefaultDrawTest, FutureTrackShowsWhereTheEntityIsHeading) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(bindDefaultDraw(db, PLG_EntDraw), 1);
  EntRep* tank = entity("", 1000, 2000, 0x00ff00);   // green, at pixel (100, 100)
  tank->exportRec->heading = 0.0f;                    // north: screen up
  tank->exportRec->speed = 1.0f;
  struct Case {
    const char* what;
    int settings;   // 0 none, 1 on with the default colour, 2 on with the entity's colour
    float speed;
    bool drawn;
  };
  const Case cases[] = {
      {"no settings", 0, 1.0f, false},
      {"default colour", 1, 1.0f, true},
      {"entity colour", 2, 1.0f, true},
      {"standing still", 1, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tank->initFutureTrack(0);
    if (c.settings) tank->setFutureTrack(1, 30, 0, c.settings == 1 ? -1 : 5);
    tank->exportRec->speed = c.speed;
    resetPixelView();
    scn.draw(&gl);
    // 30 s at 1 m/s north ends at world (1000, 2030), pixel (100, 160).
    EXPECT_EQ(litPixels(98, 125, 103, 150) > 0, c.drawn);
    EXPECT_EQ(litPixels(98, 162, 103, 175), 0);   // not beyond the end marker
    if (!c.drawn) continue;
    Rgba p = readPixel(98, 140);   // the lit pixel of the line's row
    for (int x = 99; x <= 103 && p.r + p.g + p.b == 0; x++) p = readPixel(x, 140);
    if (c.settings == 1) {   // colour 4757472: red E0, green 97, blue 48
      EXPECT_GT(p.r, 200);
      EXPECT_GT(p.g, 120);
      EXPECT_LT(p.g, 180);
      EXPECT_LT(p.b, 100);
    } else {                 // new settings keep colour 0: the entity's green
      EXPECT_LT(p.r, 50);
      EXPECT_GT(p.g, 200);
    }
  }
}

// "ScenDraw" draws the visible layers of a map area of this build through their entries.
std::vector<std::pair<void*, int>> g_layerCalls;
int recordLayer(OpenGlLib*, void* subject, int code) {
  g_layerCalls.push_back({subject, code});
  return 1;
}

TEST(DefaultScenDraw, CallsTheEntriesOfTheVisibleLayersOnly) {
  PluginFolder folder;
  installMapAreaSeam();
  ASSERT_EQ(mapAreaSeam(), mapAreaImplementation());
  Database db;
  ScnRep scn{&db};
  ASSERT_NE(scn.mapArea, nullptr);
  ASSERT_EQ(bindDefaultDraw(db, PLG_ScenDraw), 1);
  db.plugins.slot(PLG_ElevDraw).entry = recordLayer;
  db.plugins.slot(PLG_CoastDraw).entry = recordLayer;
  TerrainRep* area = scn.mapArea;
  MapLayer* elevation = area->layerOfKind(51);
  MapLayer* coast = area->layerOfKind(57);
  ASSERT_NE(elevation, nullptr);
  ASSERT_NE(coast, nullptr);
  elevation->path = "hills.dem";
  coast->path = "coast.shp";
  coast->hidden = 1;
  MapLayer* raster = area->layerOfKind(45);
  ASSERT_NE(raster, nullptr);
  raster->path = "photo.map";   // visible, but its entry is not bound: skipped

  g_layerCalls.clear();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &ogl_drw, &scn, 0), 1);
  ASSERT_EQ(g_layerCalls.size(), 1u);
  EXPECT_EQ(g_layerCalls[0].first, elevation);
  EXPECT_EQ(g_layerCalls[0].second, 0);
  // Other codes draw nothing.
  g_layerCalls.clear();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &ogl_drw, &scn, 16), 0);
  EXPECT_TRUE(g_layerCalls.empty());
}

TEST(DefaultScenDraw, AMapAreaOfAnotherKindIsLeftAlone) {
  PluginFolder folder;
  TestMapAreaScope map;
  Database db;
  ScnRep scn{&db};
  ASSERT_EQ(bindDefaultDraw(db, PLG_ScenDraw), 1);
  db.plugins.slot(PLG_ElevDraw).entry = recordLayer;
  g_layerCalls.clear();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &ogl_drw, &scn, 0), 0);
  EXPECT_TRUE(g_layerCalls.empty());
}

// A scenario whose map area is this build's, placed flat over 2000 x 2000 units on the test
// surface, for the layers drawn for real through the plug-in's entries.
struct SeamInstalled {
  SeamInstalled() { installMapAreaSeam(); }
};

class ScenDrawLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    ASSERT_NE(scn.mapArea, nullptr);
    t = scn.mapArea;
    placeFlat(t, 0, 0, 2000, 2000, kTestSurfaceSize, kTestSurfaceSize);
  }

  // A green coast line 3 pixels wide across the map at y 1000, from x 400 to 1600.
  void addGreenCoastLine() {
    CoastPolygon* p = t->coast.addPolygon();
    p->coordType = WC_XYZ;
    p->setColour(0x00ff00);
    p->lineWidth = 3;
    for (double x : {400.0, 1000.0, 1600.0}) p->points.push_back(CoastPoint{x, 1000.0});
    p->boundsMin = WCoord(400, 1000, 0);
    p->boundsMax = WCoord(1600, 1000, 0);
    t->coast.bindTerrain(t);
  }

  PluginFolder folder;
  SeamInstalled seam;
  OptionsScope flat;
  Database db;
  ScnRep scn{&db};
  TerrainRep* t = nullptr;
};

// The layers' entries of the plug-in draw for real: a one-band elevation grid, drawn by
// "ScenDraw" through the plug-in's own "ElevDraw", shows that band's colour where it lies.
TEST_F(ScenDrawLayers, ElevationDrawnThroughThePlugInShowsItsBand) {
  ASSERT_NE(addTestGrid(&t->elevation, 500, 500, 1500, 1500, 10, 10, 150), nullptr);
  t->elevation.project(1.0f, VIEW_CHANGED);
  for (PluginId slot : {PLG_ScenDraw, PLG_ElevDraw, PLG_SvgMapDraw, PLG_ArcInfoDraw,
                        PLG_OpenFltDraw, PLG_NavChartDraw})
    ASSERT_EQ(bindDefaultDraw(db, slot), 1) << slot;
  OpenGlLib context("default draw layers");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  resetPixelView();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &context, &scn, 0), 1);
  const Coord3D in = t->toScreen(1000, 1000, 0);
  const Coord3D out = t->toScreen(200, 200, 0);
  const Rgba c = readPixel(int(in.x), int(in.y));
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.b, 158);
  const Rgba o = readPixel(int(out.x), int(out.y));
  EXPECT_EQ(o.r + o.g + o.b, 0) << "no grid there";
  // The OpenFlight and chart entries take the layer and reach its map area (1: the visible
  // layer was drawn), which with nothing loaded lights no pixel; no layer reaches nothing.
  EXPECT_EQ(db.plugins.call(PLG_OpenFltDraw, &context, t->layerOfKind(74), 0), 1);
  EXPECT_EQ(db.plugins.call(PLG_NavChartDraw, &context, t->layerOfKind(94), 0), 1);
  EXPECT_EQ(db.plugins.call(PLG_OpenFltDraw, &context, nullptr, 0), 0);
  EXPECT_EQ(db.plugins.call(PLG_NavChartDraw, &context, nullptr, 0), 0);
  const Rgba after = readPixel(int(out.x), int(out.y));
  EXPECT_EQ(after.r + after.g + after.b, 0);
}

// A wireframe grid drawn by "ScenDraw" through the plug-in's own "WireFrameDraw": its lines show
// where its cells are, nothing inside a cell; a hidden layer is not drawn.
TEST_F(ScenDrawLayers, WireframeDrawnThroughThePlugInShowsItsLines) {
  WireGrid* g = t->wireFrame.addGrid("cells");
  ASSERT_NE(g, nullptr);
  g->setCorners(WCoord(400, 400, 0), WCoord(1600, 1600, 0));
  ASSERT_NE(g->allocCells(3, 3), 0);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      g->at(i, j).x = 400 + 400.0 * j;
      g->at(i, j).y = 400 + 400.0 * i;
    }
  t->wireFrame.updateBounds();
  t->wireFrame.project(1.0f, VIEW_CHANGED);
  for (PluginId slot : {PLG_ScenDraw, PLG_WireFrameDraw})
    ASSERT_EQ(bindDefaultDraw(db, slot), 1) << slot;
  OpenGlLib context("default draw wireframe");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  auto litAt = [this](double x, double y) {
    const Coord3D s = t->toScreen(x, y, 0);
    return litPixels(int(s.x) - 2, int(s.y) - 2, int(s.x) + 2, int(s.y) + 2);
  };
  resetPixelView();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &context, &scn, 0), 1);
  EXPECT_GT(litAt(600, 800), 0) << "a row line";
  EXPECT_GT(litAt(800, 1000), 0) << "a column line";
  EXPECT_EQ(litAt(600, 600), 0) << "inside a cell";
  EXPECT_EQ(litAt(200, 200), 0) << "no grid there";
  t->wireFrame.hidden = 1;
  resetPixelView();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &context, &scn, 0), 0);
  EXPECT_EQ(litAt(600, 800), 0);
}

// A coast polygon drawn by "ScenDraw" through the plug-in's own "CoastDraw" in its colour; a
// hidden layer is not drawn.
TEST_F(ScenDrawLayers, CoastlineDrawnThroughThePlugInInItsColour) {
  addGreenCoastLine();
  for (PluginId slot : {PLG_ScenDraw, PLG_CoastDraw})
    ASSERT_EQ(bindDefaultDraw(db, slot), 1) << slot;
  OpenGlLib context("default draw coastline");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  resetPixelView();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &context, &scn, 0), 1);
  const Coord3D on = t->toScreen(700, 1000, 0);
  const Rgba c = readPixel(int(on.x), int(on.y));
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.b, 0);
  t->coast.hidden = 1;
  resetPixelView();
  EXPECT_EQ(db.plugins.call(PLG_ScenDraw, &context, &scn, 0), 0);
  const Rgba off = readPixel(int(on.x), int(on.y));
  EXPECT_EQ(off.r + off.g + off.b, 0);
}

// An entity's symbol on a coast line: the scenario's layers are drawn at once, the symbols
// gathered and drawn at the end of the entity pass, and the symbol still lies over the line
// where they meet; the line shows beside it.
TEST_F(ScenDrawLayers, ASymbolLiesOverTheMapLayerUnderIt) {
  addGreenCoastLine();
  for (PluginId slot : {PLG_ScenDraw, PLG_CoastDraw, PLG_EntDraw})
    ASSERT_EQ(bindDefaultDraw(db, slot), 1) << slot;
  EntRep* e = new EntRep(&scn, TT_Entity, "");
  scn.addEntity(e, 0);
  e->exportRec->x = 1000;
  e->exportRec->y = 1000;
  e->exportRec->colour = 0x0000ff;  // red
  OpenGlLib context("default draw symbol on a layer");
  context.viewport[2] = context.viewport[3] = kTestSurfaceSize;
  resetPixelView();
  scn.draw(&context);
  const Coord3D at = t->toScreen(1000, 1000, 0);
  const Coord3D beside = t->toScreen(700, 1000, 0);
  for (int dx : {-4, 4}) {
    const Rgba c = readPixel(int(at.x) + dx, int(at.y));
    EXPECT_GT(c.r, 200) << dx;
    EXPECT_LT(c.g, 50) << dx << ": the line over the symbol";
  }
  const Rgba line = readPixel(int(beside.x), int(beside.y));
  EXPECT_EQ(line.g, 255);
  EXPECT_EQ(line.r, 0);
}

}  // namespace

// "RoadDraw" draws the scenario's road network each frame: links as lines of the road's
// width, an arc link as an arc, intersections as dots.
#include "navigation/road_mgr.h"
#include "navigation/road_part.h"
#include "navigation/tests/support/road_fixture.h"

namespace {

TEST_F(DefaultDrawTest, RoadsAreDrawnAsWideLinesArcsAndIntersectionDots) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(bindDefaultDraw(db, PLG_RoadDraw), 1);
  RoadMgr* m = scenarioRoads(&scn);
  ASSERT_NE(m, nullptr) << "scenarios own a road manager once the road part is installed";
  // World (1000, 2000) is pixel (100, 100), 2 pixels a metre.
  RoadNode* a = new RoadNode(m, 1000, 2000);
  RoadNode* b = new RoadNode(m, 1040, 2000);
  RoadNode* c = new RoadNode(m, 1040, 2040);
  RoadNode* d = new RoadNode(m, 1000, 2030);
  RoadNode* e = new RoadNode(m, 1040, 2030);
  linkOf(m->createRoad("West"), a, b);
  linkOf(m->createRoad("North"), b, c);
  Road* bend = m->createRoad("Bend");
  RoadLink* arc = linkOf(bend, d, e);
  arc->setShape(LS_ARC);
  arc->handle = WCoord(1020, 2025, 0);  // 5 m south of the chord: the arc bows 10 m north
  arc->computeArc();
  m->relinkAll();
  m->unselectAll();
  ASSERT_EQ(b->kind, RN_INTERSECT);
  resetPixelView();
  scn.draw(&gl);
  const Rgba mid = readPixel(140, 100);   // the middle of the link from a to b
  EXPECT_GT(mid.r, 150);
  EXPECT_GT(mid.g, 150);
  EXPECT_LT(mid.b, 100);
  EXPECT_GT(litPixels(140, 97, 141, 103), 0);
  EXPECT_EQ(litPixels(140, 110, 141, 118), 0);  // beside the 6-pixel line
  const Rgba dot = readPixel(180, 100);  // the shared end, an intersection
  EXPECT_GT(dot.r, 200);
  EXPECT_LT(dot.g, 80);
  // The arc passes 10 m north of its chord's middle, not through it.
  EXPECT_GT(litPixels(138, 176, 143, 184), 0);
  EXPECT_EQ(litPixels(138, 158, 143, 162), 0);
  // Clearing the drawing plug-in's subjects: nothing kept, nothing drawn.
  EXPECT_EQ(db.plugins.call(PLG_RoadDraw, &gl, bend, 24), 0);
}

}  // namespace
