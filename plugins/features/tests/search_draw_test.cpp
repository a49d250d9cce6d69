// Search patterns drawn offscreen on the test map area (world (850, 1900) is screen (100, 100),
// 2 pixels a metre, y up): the area turned by its heading, the 3D views (gate spheres, the
// fill at the area's altitude, the outline of a selected area) and the pen state left behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "mapfeatures/search_ptn.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

struct Pixel {
  int x, y;
};

class SearchDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    scenario = new ScnRep(&db);
    db.addScenario(scenario);
    mgr.bind(&db, scenario, nullptr);
    const WCoord centre(850, 1900, 0);
    ASSERT_EQ(mgr.setArea("P", 4, &centre, 60, 60, 0), 1);
    p = mgr.findPattern("P");
    area = p->area;
    area->fillColour = 0x00ff00;
    area->opacity = 100;
  }
  void TearDown() override { OpenGlLib::clearHeaps(); }
  // A pixel view deep enough for the 3D views (z from -1000 to 1000), depth cleared.
  void deepView() {
    resetPixelView();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kTestSurfaceSize, 0, kTestSurfaceSize, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  void drawn() {
    p->draw(&gl);
    glFinish();
  }
  static bool green(Pixel at) {
    const Rgba c = readPixel(at.x, at.y);
    return c.g > 200 && c.r < 64 && c.b < 64;
  }
  static float depthAt(int x, int y) {
    float d = -1;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    return d;
  }

  MemoryIds ids{100};
  TestMapAreaScope map;
  Database db;
  ScnRep* scenario = nullptr;
  SearchPtnMgr mgr{&db, nullptr};
  SearchPtn* p = nullptr;
  SearchArea* area = nullptr;
  OpenGlLib gl{"patterns"};
};

TEST_F(SearchDrawing, TheAreaTurnsByItsHeadingInRadiansClockwise) {
  // 10 m across, 80 m along the heading: a thin bar through the centre.
  area->width = 10;
  area->length = 80;
  area->hideArea = 0;
  area->filled = 1;
  struct Case {
    const char* what;
    float heading;
    std::vector<Pixel> inside, outside;
  };
  const float quarter = 0.7853981633974483f;
  const Case cases[] = {
      {"north", 0, {{100, 170}, {100, 30}}, {{142, 142}, {170, 100}}},
      {"north-east", quarter, {{142, 142}, {58, 58}}, {{58, 142}, {100, 170}, {170, 100}}},
      {"east", 2 * quarter, {{170, 100}, {30, 100}}, {{100, 170}, {142, 142}}},
  };
  const int widths = OpenGlLib::lineWidthStack.nbElem();
  const int colours = OpenGlLib::colorStack.nbElem();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    area->heading = c.heading;
    area->rebuild = 1;
    area->update();
    resetPixelView();
    drawn();
    for (Pixel at : c.inside) EXPECT_TRUE(green(at)) << at.x << ", " << at.y;
    for (Pixel at : c.outside) EXPECT_FALSE(green(at)) << at.x << ", " << at.y;
    // Every pen colour and line width set for the drawing is undone.
    EXPECT_EQ(OpenGlLib::lineWidthStack.nbElem(), widths);
    EXPECT_EQ(OpenGlLib::colorStack.nbElem(), colours);
    EXPECT_EQ(gl.lineWidth, 1.0f);
  }
  // A context that does not fill shows the outline only.
  gl.fillSwitch = 0;
  area->heading = 0;
  resetPixelView();
  drawn();
  EXPECT_FALSE(green({100, 170}));
  EXPECT_GT(litPixels(93, 20, 108, 181), 0) << "the outline";
}

TEST_F(SearchDrawing, ThreeDViewsDrawGateSpheresAndTheAreaAtItsAltitude) {
  // A square sweep of three legs, 60 m square: the entry gate at screen (40, 40).
  area->kind = 1;
  area->spacing = 30;
  area->rebuild = 1;
  area->update();
  ASSERT_EQ(area->legs, 3);
  ASSERT_NEAR(area->entryGate->screen.x, 40, 1e-3);
  ASSERT_NEAR(area->entryGate->screen.y, 40, 1e-3);
  auto gatePixels = [] {
    int n = 0;
    for (int y = 35; y <= 45; y++)
      for (int x = 35; x <= 45; x++) {
        const Rgba c = readPixel(x, y);
        n += c.g > 127 && c.r < 64;   // the entry gate's (14, 175, 164)
      }
    return n;
  };
  struct Case {
    const char* what;
    int viewMode;
    int minGate, maxGate;   // entry gate pixels: a disc of radius 3, a sphere of radius 2
  };
  for (const Case& c : {Case{"flat map", VIEW_2D, 22, 40}, Case{"orbit view", VIEW_ORBIT, 6, 19},
                        Case{"free view", VIEW_FREE, 6, 19}}) {
    SCOPED_TRACE(c.what);
    gl.viewMode = c.viewMode;
    deepView();
    drawn();
    const int n = gatePixels();
    EXPECT_GE(n, c.minGate);
    EXPECT_LE(n, c.maxGate);
  }

  // The fill at the area's altitude: 50 m is 100 pixels up, which the depth buffer shows.
  area->kind = 4;
  area->hideArea = 0;
  area->filled = 1;
  area->centre.z = 50;
  glEnable(GL_DEPTH_TEST);
  struct Depth {
    const char* what;
    int viewMode;
    float depth;   // window depth of z with the deep view: 0.5 - z / 2000
  };
  for (const Depth& c : {Depth{"flat map", VIEW_2D, 0.5f}, Depth{"orbit view", VIEW_ORBIT, 0.45f}}) {
    SCOPED_TRACE(c.what);
    gl.viewMode = c.viewMode;
    deepView();
    glEnable(GL_DEPTH_TEST);
    drawn();
    EXPECT_TRUE(green({130, 130}));
    EXPECT_NEAR(depthAt(130, 130), c.depth, 0.01);
  }
  glDisable(GL_DEPTH_TEST);

  // A hidden area shows its outline in the 3D views while it is selected, never on the map.
  area->centre.z = 0;
  area->hideArea = 1;
  struct Outline {
    const char* what;
    int viewMode, selected;
    bool shown;
  };
  for (const Outline& c : {Outline{"flat map", VIEW_2D, 1, false},
                           Outline{"3D, selected", VIEW_ORBIT, 1, true},
                           Outline{"3D, not selected", VIEW_ORBIT, 0, false}}) {
    SCOPED_TRACE(c.what);
    gl.viewMode = c.viewMode;
    area->selected = c.selected;
    deepView();
    drawn();
    // The left edge at x 40, above the gate and away from the text of kinds 4 to 6.
    EXPECT_EQ(litPixels(38, 120, 43, 150) > 0, c.shown);
  }
}

}  // namespace
