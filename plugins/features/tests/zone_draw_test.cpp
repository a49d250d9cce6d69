// Special zones drawn offscreen on the test map area (world (850, 1900) is screen (100, 100),
// 2 pixels a metre): transparency, hidden zones, empty circles, selection and textures.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "navigation/feature_zone.h"
#include "support/db_test_env.h"
#include "support/object_test_env.h"
#include "support/test_map_area.h"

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

TEST_F(ZoneDrawing, ATexturedZoneShowsItsPictureInRectangles) {
  const char* data = std::getenv("CRV_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string tile = std::string(data) + "/tile.png";
  ShapeRep* box = zone->addShape(WCoord(900, 1900, 0), "box");   // screen (200, 100)
  box->type = SR_Rectangle;
  box->width = 20;
  box->height = 10;
  ASSERT_EQ(zone->addTexture(tile.c_str()), 0);
  zone->textured = 1;
  zone->draw(&gl);
  glFinish();
  ASSERT_NE(zone->textures[0].textureId, 0);
  // Inside the rectangle (screen 180..220 x 90..110) the picture's red shows.
  const Rgba inside = readPixel(190, 95);
  EXPECT_GT(inside.r, 200);
  EXPECT_LT(inside.g, 64);
  // A current texture outside the list: the rectangle is drawn untextured (outlined green).
  resetPixelView();
  zone->currentTexture = 5;
  zone->draw(&gl);
  glFinish();
  EXPECT_LT(readPixel(190, 95).r, 64);
  EXPECT_GT(litPixels(175, 85, 226, 116), 0);
}

}  // namespace
