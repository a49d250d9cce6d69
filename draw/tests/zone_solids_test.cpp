// The solids of volume zones: a disc at a height and a filled box, read back as pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

class ZoneSolidsTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    ogl.color[1] = 1;  // green pen
  }
  OpenGlLib ogl{"zone solids"};
};

TEST_F(ZoneSolidsTest, ADiscAtAHeightCoversItsRadius) {
  struct Case {
    int x, y, lit;
  };
  ogl.fillDisc3D(100, 100, 0.5f, 30);
  glFinish();
  for (const Case& c : {Case{100, 100, 1}, Case{128, 100, 1}, Case{100, 72, 1},
                        Case{132, 100, 0}, Case{125, 125, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(readPixel(c.x, c.y).g == 255, c.lit == 1);
  }
  resetPixelView();
  ogl.fillDisc3D(100, 100, 0, 0);
  EXPECT_EQ(litPixels(90, 90, 111, 111), 0);
}

TEST_F(ZoneSolidsTest, AFilledBoxCoversItsTurnedFootprint) {
  struct Case {
    float angle;
    int x, y, lit;
  };
  // A 60 x 20 footprint: along x unturned, along y a quarter turn on.
  const Case cases[] = {{0, 125, 100, 1}, {0, 100, 115, 0}, {float(M_PI / 2), 100, 125, 1},
                        {float(M_PI / 2), 125, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    resetPixelView();
    ogl.fillBox(100, 100, 0, 60, 20, 0.5f, c.angle);
    glFinish();
    EXPECT_EQ(readPixel(c.x, c.y).g == 255, c.lit == 1);
  }
}

}  // namespace
