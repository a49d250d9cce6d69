// The plot of an open curve set drawn offscreen (under Xvfb) and read back by pixels: points
// placed through the axes, the curve's line between them, edited pixel positions taken back
// to values, and the graph's pass-through to its first open set.
#include <gtest/gtest.h>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "models/graph.h"

namespace {

// A set on axes 0..100 (x) and 0..50 (y) with one red curve through (10, 10), (50, 40), (90, 10).
CurvesRep* redTriangle(GraphRep& g) {
  auto* set = static_cast<CurvesRep*>(g.createMember(TT_Curves, 0, 0, "Lift"));
  set->axisY.maximum = 50;
  set->axisX.step = set->axisY.step = 0;   // no grid lines in the way
  set->addCurve(0);
  CurveRec* c = set->curves[0];
  c->colour = 0x0000ff;   // red (0x00BBGGRR)
  for (float x : {10.0f, 50.0f, 90.0f}) {
    CurvePoint p;
    p.x = x;
    p.y = x == 50.0f ? 40.0f : 10.0f;
    c->points.push_back(p);
  }
  c->select(0);
  return set;
}

}  // namespace

TEST(CurvePlot, PointsArePlacedThroughTheAxesAndDrawnInTheirColour) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl("curve_plot");
  GraphRep g("Aero");
  CurvesRep* set = redTriangle(g);
  set->open = 1;
  resetPixelView();
  // The plot fills (0, 0)-(200, 100): 2 pixels a unit in x, 2 in y.
  ASSERT_EQ(g.drawOpenPlot(&gl, 0, 0, 200, 100), 3);
  const CurveRec* c = set->curves[0];
  EXPECT_EQ(c->points[1].px, 100);
  EXPECT_EQ(c->points[1].py, 80);
  EXPECT_EQ(c->points[0].px, 20);
  EXPECT_EQ(c->points[0].py, 20);
  // The line from (20, 20) to (100, 80) passes (60, 50) in red; far from it stays dark.
  int red = 0;
  for (int dx = -2; dx <= 2; dx++)
    for (int dy = -2; dy <= 2; dy++) {
      Rgba p = readPixel(60 + dx, 50 + dy);
      if (p.r > 200 && p.g < 60 && p.b < 60) red++;
    }
  EXPECT_GT(red, 0);
  EXPECT_EQ(litPixels(30, 70, 60, 95), 0);
  EXPECT_GT(litPixels(17, 17, 24, 24), 0);   // the first point's marker
  // Above the plot nothing is drawn.
  EXPECT_EQ(litPixels(0, 110, 200, 200), 0);
}

TEST(CurvePlot, EditedPixelsGoBackToValuesAndScrollingPlacesPointsAgain) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl("curve_plot");
  GraphRep g("Aero");
  CurvesRep* set = redTriangle(g);
  set->open = 1;
  resetPixelView();
  ASSERT_EQ(set->drawPlot(&gl, 0, 0, 200, 100), 3);
  // The middle point dragged to pixel (120, 60) takes the values (60, 30).
  CurveRec* c = set->curves[0];
  c->points[1].selected = 1;
  set->moveTo(120, 60);
  resetPixelView();
  ASSERT_EQ(set->drawPlot(&gl, 0, 0, 200, 100), 3);
  EXPECT_FLOAT_EQ(c->points[1].x, 60.0f);
  EXPECT_FLOAT_EQ(c->points[1].y, 30.0f);
  EXPECT_GT(litPixels(116, 56, 125, 65), 0) << "the selected point's filled marker";
  // A scroll resets the pixel positions: the next drawing places the points from their values
  // with the offset.
  set->moveBy(20, 10);
  resetPixelView();
  ASSERT_EQ(set->drawPlot(&gl, 0, 0, 160, 80), 3);
  EXPECT_EQ(c->points[1].px, 20 + 96);
  EXPECT_EQ(c->points[1].py, 10 + 48);
}

TEST(CurvePlot, NothingIsDrawnForUnusableAxesOrAClosedGraph) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl("curve_plot");
  GraphRep g("Aero");
  CurvesRep* set = redTriangle(g);
  resetPixelView();
  EXPECT_EQ(g.drawOpenPlot(&gl, 0, 0, 200, 100), -1) << "no open set";
  set->open = 1;
  struct Case {
    float minimum, maximum;
    int width;
  } cases[] = {{10, 10, 200}, {20, 10, 200}, {0, 100, 0}};
  for (const Case& k : cases) {
    set->axisX.minimum = k.minimum;
    set->axisX.maximum = k.maximum;
    resetPixelView();
    EXPECT_EQ(set->drawPlot(&gl, 0, 0, k.width, 100), 0);
    EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
  }
}
