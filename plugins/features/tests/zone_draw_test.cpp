// Special zones drawn offscreen on the test map area (world (850, 1900) is screen (100, 100),
// 2 pixels a metre): transparency, hidden zones, empty circles, selection and textures.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "mapfeatures/feature_zone.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

class ZoneDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    scenario = new ScnRep(&db);
    db.addScenario(scenario);
    mgr.bind(&db, scenario, nullptr);
    resetPixelView();
    zone = new ZoneRep(&mgr, "Z");
    mgr.addZone(zone);
    disc = zone->addShape(WCoord(850, 1900, 0), "disc");
    disc->type = SR_Circle;
    disc->radius = 10;   // 20 pixels
    disc->setShapeSelected(0);
    zone->setColour(0x00ff00);   // green outline
    zone->fillColour = 0x0000ff;   // red fill
  }
  void TearDown() override { OpenGlLib::clearHeaps(); }

  MemoryIds ids{100};
  TestMapAreaScope map;
  Database db;
  ScnRep* scenario = nullptr;
  ZoneMgr mgr{&db, nullptr};
  ZoneRep* zone = nullptr;
  ShapeRep* disc = nullptr;
  OpenGlLib gl{"zones"};
};

TEST_F(ZoneDrawing, TransparentFillsBlendAndTheContextAlphaComesBack) {
  zone->fillMode = 2;
  zone->transparency = 30;
  zone->draw(&gl);
  glFinish();
  const Rgba centre = readPixel(100, 100);
  EXPECT_NEAR(centre.r, 0.7 * 255, 6);
  EXPECT_EQ(gl.transparency, 0.0f);
  // An outline pixel on the rim is green.
  EXPECT_GT(readPixel(100, 120).g + readPixel(100, 119).g, 127);
}

TEST_F(ZoneDrawing, HiddenZonesAndEmptyCirclesDrawNothing) {
  struct Case {
    int visible, displayMode;
    float radius;
    bool lit;
  };
  for (const Case& c : {Case{1, 0, 10, true}, Case{0, 0, 10, false}, Case{0, 2, 10, true},
                        Case{1, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.visible) + " " + std::to_string(c.displayMode));
    resetPixelView();
    zone->setVisible(c.visible);
    gl.displayMode = c.displayMode;
    disc->radius = c.radius;
    zone->draw(&gl);
    glFinish();
    EXPECT_EQ(litPixels(70, 70, 131, 131) > 0, c.lit);
  }
}

TEST_F(ZoneDrawing, ASelectedCircleIsOnePixelWiderInTheSelectionColour) {
  zone->draw(&gl);
  glFinish();
  const int plain = litPixels(70, 70, 131, 131);
  resetPixelView();
  disc->selected = 1;
  gl.selectionColour = 0xff0000;   // blue
  zone->draw(&gl);
  glFinish();
  const int wide = litPixels(70, 70, 131, 131);
  EXPECT_GT(wide, plain * 3 / 2);
  bool blue = false;
  for (int y = 117; y <= 122; y++) blue = blue || readPixel(100, y).b > 127;
  EXPECT_TRUE(blue);
  EXPECT_LT(readPixel(100, 120).g, 64);
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that are mostly red.
int redPixels(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      const Rgba p = readPixel(x, y);
      n += p.r > 200 && p.g < 64 && p.b < 64;
    }
  return n;
}

TEST_F(ZoneDrawing, ATexturedZoneShowsItsPictureInRectangles) {
  const char* data = std::getenv("CRV_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string tile = std::string(data) + "/tile.png";   // 8 x 8, all red
  ShapeRep* box = zone->addShape(WCoord(850, 1930, 0), "box");   // screen (100, 160)
  box->type = SR_Rectangle;
  box->width = 20;    // 40 pixels: 80..120
  box->height = 10;   // 20 pixels: 150..170
  ASSERT_EQ(zone->addTexture(tile.c_str()), 0);
  zone->textured = 1;
  zone->draw(&gl);
  glFinish();
  ASSERT_NE(zone->textures[0].textureId, 0);
  // The whole rectangle shows the picture, and nothing around it.
  EXPECT_EQ(redPixels(81, 151, 119, 169), 38 * 18);
  EXPECT_NEAR(redPixels(70, 140, 130, 180), 40 * 20, 40);
  EXPECT_EQ(redPixels(70, 140, 78, 180) + redPixels(122, 140, 130, 180), 0);
  EXPECT_EQ(redPixels(70, 140, 130, 148) + redPixels(70, 172, 130, 180), 0);
  // The circle of the same zone is drawn as usual (its green outline).
  EXPECT_GT(readPixel(100, 120).g + readPixel(100, 119).g, 127);
  // A current texture outside the list: the rectangle is drawn untextured (outlined green).
  resetPixelView();
  zone->currentTexture = 5;
  zone->draw(&gl);
  glFinish();
  EXPECT_EQ(redPixels(81, 151, 119, 169), 0);
  EXPECT_GT(litPixels(75, 145, 126, 176), 0);
}

// A 3D view seen obliquely: an altitude of z pixels shows z pixels higher up the surface.
void obliqueView() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kTestSurfaceSize, 0, kTestSurfaceSize, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  const GLfloat shear[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1};
  glLoadMatrixf(shear);
}

// A lit pixel in the rows y - 2 .. y + 2 across the middle of the square.
bool outlineAt(int y) { return litPixels(90, y - 2, 111, y + 3) > 0; }

TEST_F(ZoneDrawing, AVolumePolygonInA3DViewGivesTwoOutlines) {
  disc->radius = 0;
  ShapeRep* square = zone->addShape(WCoord(850, 1900, 0), "square");
  square->type = SR_Polygon;
  square->initPolygon();
  // Screen 80..120 in x and y.
  for (const auto& v : {std::make_pair(840, 1890), std::make_pair(860, 1890),
                        std::make_pair(860, 1910), std::make_pair(840, 1910)})
    square->addVertex(WCoord(v.first, v.second, 0));
  square->setShapeSelected(0);
  square->bottom = 0;
  square->top = 30;   // 60 pixels
  gl.viewMode = VIEW_ORBIT;
  struct Case {
    const char* what;
    int volume;
    bool top;
  };
  // The ground ring at altitude 1 (rows 81 and 121), the top ring at 60 (rows 140 and 180).
  for (const Case& c : {Case{"ground", 0, false}, Case{"volume", 1, true}}) {
    SCOPED_TRACE(c.what);
    resetPixelView();
    obliqueView();
    square->volume = c.volume;
    zone->draw(&gl);
    glFinish();
    EXPECT_TRUE(outlineAt(81));
    EXPECT_TRUE(outlineAt(121));
    EXPECT_EQ(outlineAt(140), c.top);
    EXPECT_EQ(outlineAt(180), c.top);
    // Outlines only: no walls between the rings and nothing inside them.
    EXPECT_EQ(litPixels(90, 126, 111, 136), 0);
    EXPECT_EQ(litPixels(90, 90, 111, 112), 0);
    EXPECT_EQ(litPixels(90, 150, 111, 171), 0);
  }
  gl.viewMode = VIEW_2D;
}

}  // namespace
