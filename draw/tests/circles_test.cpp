// Circles, ellipses, arcs, sectors and half circles: segment counts and points captured in
// feedback mode, fills read back as pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "draw/opengl_lib.h"
#include "draw/tests/support/feedback.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

// Drawings are checked in two ways: as feedback vertices in a world view, or as pixels in the
// pixel view that SetUp leaves active. The pen is pure green, which is why the pixel tests read
// only the g channel.
class CirclesTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    ogl.color[1] = 1;  // green pen
  }
  // Feedback of a drawing in a world view of +-half units.
  Feedback capture(double half, const std::function<void()>& draw) {
    // The view has to be set before capturing, because feedback vertices come back in window
    // coordinates that depend on it.
    setWorldView(half);
    return captureFeedback(draw);
  }
  OpenGlLib ogl{"circles"};
};

// Turns a window coordinate back into world units; half must be the value given to capture, or the
// result is scaled wrongly.
double wx(const FbVertex& v, double half) { return worldOf(v.x, half); }
double wy(const FbVertex& v, double half) { return worldOf(v.y, half); }

}  // namespace

// The count grows with the radius and is held within 20..300; negative and NaN radii fall to the
// lower end. Radius 100 tells the two variants apart: its value lies between 58.5 and 59, so it
// rounds to 59 and truncates to 58.
TEST(CirclesSegments, RuleA) {
  struct Case {
    float r;
    int rounded, truncated;
  } cases[] = {{0, 20, 20}, {5, 20, 20}, {10, 22, 22}, {100, 59, 58}, {687.5f, 300, 300},
               {5000, 300, 300}, {-1e12f, 20, 20}, {std::nanf(""), 20, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(OpenGlLib::segmentsRounded(c.r), c.rounded) << c.r;
    EXPECT_EQ(OpenGlLib::segmentsTruncated(c.r), c.truncated) << c.r;
  }
  EXPECT_NEAR(OpenGlLib::segmentValue(10), 22.05f, 0.01f);
}

TEST_F(CirclesTest, CirclesUseTheRuleSegmentCounts) {
  struct Case {
    float r;
    size_t segments;
  } cases[] = {{5, 20}, {10, 22}, {5000, 300}};
  for (const auto& c : cases) {
    // A view half as large again as the radius keeps the whole circle inside. Feedback reports
    // only what is left after clipping, so a tighter view would change the segment count.
    const double half = c.r * 1.5;
    Feedback fb = capture(half, [&] { ogl.drawCircle(0, 0, c.r); });
    ASSERT_EQ(fb.lines.size(), c.segments) << "radius " << c.r;
    // The outline starts at angle 0 (straight up) and its points lie on the circle.
    EXPECT_NEAR(wx(fb.lines[0].first, half), 0, half / 100);
    EXPECT_NEAR(wy(fb.lines[0].first, half), c.r, half / 100);
    for (const auto& l : fb.lines)
      EXPECT_NEAR(std::hypot(wx(l.first, half), wy(l.first, half)), c.r, half / 100);
  }
}

TEST_F(CirclesTest, NearlyFullSweepDrawsTheWholeCircle) {
  // A full turn is about 6.283 rad. A sweep of 6.27 already counts as complete and takes the
  // circle's coarser 22 segments, while 6.26 just below is still stepped as an arc.
  Feedback full = capture(20, [&] { ogl.drawArc(0, 0, 10, 1.0f, 6.27f, 0); });
  EXPECT_EQ(full.lines.size(), 22u) << "a closed circle of 22 segments";
  Feedback arc = capture(20, [&] { ogl.drawArc(0, 0, 10, 0.0f, 6.26f, 0); });
  // An arc steps four times finer, (pi / 2) / 22.05 = 0.0712 rad per point: 88 points from 0
  // to 6.26 rad, 87 segments.
  EXPECT_EQ(arc.lines.size(), 87u);
  const auto& last = arc.lines.back().second;
  // atan2(x, y) measures clockwise from straight up but returns values in -pi..pi, so 6.26 is seen
  // as about -0.023. The last point is at 87 * 0.0712 = 6.20 rad, less than one step short of the
  // end, which the tolerance of 0.08 allows.
  EXPECT_NEAR(std::atan2(wx(last, 20), wy(last, 20)), 6.26 - 2 * M_PI, 0.08);
  Feedback none = capture(20, [&] { ogl.drawArc(0, 0, 10, 0.0f, -1.0f, 0); });
  EXPECT_TRUE(none.lines.empty()) << "a negative sweep has no arc points";
}

TEST_F(CirclesTest, ArcFarFromAngleZeroStillEnds) {
  // At 1e7 radians a step of the arc no longer changes a float angle: the arc is drawn from
  // the same direction whole turns nearer, with the points of any other start.
  const Feedback near = capture(20, [&] { ogl.drawArc(0, 0, 10, 0.5f, 1.0f, 0); });
  const Feedback far = capture(20, [&] { ogl.drawArc(0, 0, 10, 1e7f, 1.0f, 0); });
  ASSERT_FALSE(near.lines.empty());
  // Rounding while the angle is summed up can gain or lose one point at the end, so the counts may
  // differ by one.
  EXPECT_NEAR(double(far.lines.size()), double(near.lines.size()), 1.0);
  // The start direction expected after whole turns are taken off; sin gives x and cos gives y
  // because angle 0 points up.
  const double a = std::fmod(1e7, 2 * M_PI);
  EXPECT_NEAR(wx(far.lines[0].first, 20), 10 * std::sin(a), 0.1);
  EXPECT_NEAR(wy(far.lines[0].first, 20), 10 * std::cos(a), 0.1);
  const Feedback sector = capture(20, [&] { ogl.fillSector(0, 0, 10, -1e9f, 1.0f); });
  EXPECT_FALSE(sector.polygons.empty());
}

TEST_F(CirclesTest, ArcWithCentreIsAPieOutline) {
  Feedback fb = capture(20, [&] { ogl.drawArc(5, 5, 10, 0.0f, 1.5707964f, 1); });
  // At the least: centre to arc start, one arc step, and arc end back to the centre.
  ASSERT_GE(fb.lines.size(), 3u);
  EXPECT_NEAR(wx(fb.lines.front().first, 20), 5, 0.2);
  EXPECT_NEAR(wy(fb.lines.front().first, 20), 5, 0.2);
  EXPECT_NEAR(wx(fb.lines.front().second, 20), 5, 0.2) << "then the arc from straight up";
  EXPECT_NEAR(wy(fb.lines.front().second, 20), 15, 0.2);
  EXPECT_NEAR(wx(fb.lines.back().second, 20), 5, 0.2);
  EXPECT_NEAR(wy(fb.lines.back().second, 20), 5, 0.2);
  // In 3D both centre points sit at the arc's height (depth (1 - z / 100) / 2 in this view).
  Feedback fb3 = capture(20, [&] { ogl.drawArc3D(0, 0, 10, 10, 0.0f, 1.0f, 1); });
  ASSERT_FALSE(fb3.lines.empty());
  for (const auto& l : fb3.lines) {
    // Height 10 gives (1 - 10 / 100) / 2 = 0.45; a centre point left at height 0 would show up as
    // 0.5.
    EXPECT_NEAR(l.first.z, 0.45f, 1e-4);
    EXPECT_NEAR(l.second.z, 0.45f, 1e-4);
  }
}

TEST_F(CirclesTest, EllipseSemicircleAndBulgePoints) {
  Feedback e = capture(150, [&] { ogl.drawEllipse(0, 0, 100, 50); });
  // The same count as the rounded one for a circle of radius 100, the larger half axis. Unlike a
  // circle, the outline starts on the right at (100, 0), not at the top.
  ASSERT_EQ(e.lines.size(), 59u);
  EXPECT_NEAR(wx(e.lines[0].first, 150), 100, 1.5);
  EXPECT_NEAR(wy(e.lines[0].first, 150), 0, 1.5);
  double maxY = 0;
  for (const auto& l : e.lines) maxY = std::max(maxY, wy(l.first, 150));
  EXPECT_NEAR(maxY, 50, 1.5);

  const Coord2D a = {0, 0}, b = {10, 0};
  // The half circle over this chord has centre (5, 0) and radius 5, so direction 1 must pass
  // through (5, 5) and -1 through (5, -5).
  for (int direction : {1, -1}) {
    Feedback s = capture(20, [&] { ogl.drawSemicircle(&a, &b, direction); });
    ASSERT_EQ(s.lines.size(), 20u) << "20 arc points, then p2";
    bool through = false;
    for (const auto& l : s.lines)
      through |= std::fabs(wx(l.first, 20) - 5) < 0.2 && std::fabs(wy(l.first, 20) - 5 * direction) < 0.2;
    EXPECT_TRUE(through) << "direction " << direction;
    EXPECT_NEAR(wx(s.lines.back().second, 20), 10, 0.2);
  }

  Feedback g = capture(20, [&] { ogl.drawBulgeArc(&a, &b, 5, 1); });
  ASSERT_FALSE(g.lines.empty());
  EXPECT_NEAR(wx(g.lines.front().first, 20), 0, 0.2);
  EXPECT_NEAR(wx(g.lines.back().second, 20), 10, 0.2);
  double top = -100;
  for (const auto& l : g.lines) {
    // The arc's circle is centred at (5, -5), below the chord; its radius is the distance from
    // there to either end point, sqrt(25 + 25) = 7.07. The top is then at 7.07 - 5 = 2.07.
    EXPECT_NEAR(std::hypot(wx(l.first, 20) - 5, wy(l.first, 20) + 5), std::sqrt(50.0), 0.25);
    top = std::max(top, wy(l.first, 20));
  }
  EXPECT_NEAR(top, std::sqrt(50.0) - 5, 0.25) << "the arc bulges over the chord";
}

TEST_F(CirclesTest, SemicircleArrowEndsInAHead) {
  const Coord2D a = {0, 0}, b = {10, 0};
  Feedback fb = capture(20, [&] { ogl.drawSemicircleArrow(&a, &b, 1, 2); });
  EXPECT_EQ(fb.lines.size(), 19u) << "the strip stops one step short of p2";
  ASSERT_EQ(fb.polygons.size(), 1u);
  // The check relies on the vertex order of the head: the tip is the third vertex of the triangle.
  EXPECT_NEAR(wx(fb.polygons[0][2], 20), 10, 0.2) << "tip at p2";
  Feedback same = capture(20, [&] { ogl.drawSemicircleArrow(&a, &a, 1, 2); });
  EXPECT_TRUE(same.polygons.empty()) << "no head when p1 equals p2";
}

TEST_F(CirclesTest, CrossesDrawEvenWithoutTheCircle) {
  // A line width of 0 suppresses the circle but not the cross, leaving just the two strokes.
  ogl.lineWidth = 0;
  Feedback fb = capture(20, [&] { ogl.drawCircleCross(0, 0, 10); });
  EXPECT_EQ(fb.lines.size(), 2u);
  Feedback x = capture(20, [&] { ogl.drawCircleXCross(0, 0, 10); });
  ASSERT_EQ(x.lines.size(), 2u);
  // The diagonal strokes end on the circle, at about 0.7 of the radius along each axis.
  EXPECT_NEAR(wx(x.lines[0].first, 20), -7, 0.2);
  ogl.lineWidth = 1;
  Feedback both = capture(20, [&] { ogl.drawCircleCross(0, 0, 10); });
  // 22 segments of the circle plus the 2 strokes.
  EXPECT_EQ(both.lines.size(), 24u);
}

TEST_F(CirclesTest, FillsCoverDiscsAndSectors) {
  resetPixelView();
  ogl.fillCircle(100, 100, 40);
  EXPECT_EQ(readPixel(100, 100).g, 255);
  EXPECT_EQ(readPixel(100, 138).g, 255);
  // (130, 130) is inside the square around the disc but 42.4 from the centre, just beyond the
  // radius of 40.
  EXPECT_EQ(readPixel(130, 130).g, 0);
  resetPixelView();
  // A quarter sector from straight up clockwise: the upper right quadrant.
  ogl.fillSector(100, 100, 60, 0, 1.5707964f);
  EXPECT_EQ(readPixel(120, 120).g, 255);
  // This also needs the surface cleared by the reset: (80, 120) is 28 from the centre, inside the
  // disc filled before.
  EXPECT_EQ(readPixel(80, 120).g, 0);
  EXPECT_EQ(readPixel(120, 80).g, 0);
  resetPixelView();
  ogl.fillSector(100, 100, 60, 0, 6.3f);  // whole disc
  EXPECT_EQ(readPixel(80, 80).g, 255);
  resetPixelView();
  ogl.fillEllipse(100, 100, 80, 20);
  EXPECT_EQ(readPixel(170, 100).g, 255);
  // 30 above the centre is beyond the vertical half axis of 20, though well within the horizontal
  // one of 80; swapped axes would light this pixel.
  EXPECT_EQ(readPixel(100, 130).g, 0);
  resetPixelView();
  // Width 0 turns off fills as well as outlines, so not one pixel may be lit.
  ogl.lineWidth = 0;
  ogl.fillCircle(100, 100, 40);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}
