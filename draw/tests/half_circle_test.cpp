// The half-circle turn: drawn on the side its direction names, ending on both points.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

TEST(HalfCircle, TurnsToTheSideOfItsDirection) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl{"half"};
  const Coord2D a{50, 100}, b{150, 100};
  struct Case {
    int direction;
    int litTop, litBottom;   // the top (100, 150) and bottom (100, 50) of the circle
  };
  for (const Case& c : {Case{1, 1, 0}, Case{-1, 0, 1}, Case{5, 1, 0}}) {
    SCOPED_TRACE(c.direction);
    resetPixelView();
    gl.setColor(1.0f, 1.0f, 1.0f);
    gl.setLineWidth(2);
    gl.drawHalfCircle(&a, &b, c.direction);
    glFinish();
    EXPECT_EQ(litPixels(95, 145, 106, 156) > 0, c.litTop == 1);
    EXPECT_EQ(litPixels(95, 44, 106, 55) > 0, c.litBottom == 1);
    EXPECT_GT(litPixels(45, 98, 56, 110) + litPixels(45, 90, 56, 102), 0);   // reaches a
    EXPECT_GT(litPixels(144, 90, 156, 110), 0);                              // reaches b
    EXPECT_EQ(litPixels(80, 80, 121, 121), 0);                               // no chord
  }
}

}  // namespace
