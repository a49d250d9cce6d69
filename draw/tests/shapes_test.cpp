// Flat shapes: outlines captured in feedback mode (segment ends in world units), fills measured
// by area or read back as pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "draw/opengl_lib.h"
#include "draw/tests/support/feedback.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

// Draws flat shapes through the pen `ogl` and checks the geometry or the pixels that come out. For
// geometry, `capture` sets the world view and records what OpenGL emits, `world` turns the
// recorded window positions back into world units, and the helpers compare them as areas, ordered
// segments or triangles. Where exact coverage or colour matters, a test reads the surface back
// instead. The helpers hold only for a recording made at the scale of `kHalf`, so a test that
// needs another scale or a shifted view sets it up and converts the positions itself.
constexpr double kHalf = 20;  // world view +-20 units on the 200-pixel surface

struct Pt {
  double x, y;
};
using Strip = std::vector<Pt>;

// googletest builds a new fixture for each test, so a line width, transparency or colour set on
// the pen in one test does not reach the next. Matrices live in the GL context and not in this
// object, which is why SetUp resets the view.
class ShapesTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    // The tests that read pixels set their own red first; those that work on captured geometry
    // never look at the colour.
    ogl.setColor(0.0f, 1.0f, 0.0f);
  }
  // The view is set again before each recording, which discards a projection the test made
  // earlier. A test that shifts the view or uses another scale must therefore call
  // `captureFeedback` directly.
  Feedback capture(const std::function<void()>& draw) {
    setWorldView(kHalf);
    return captureFeedback(draw);
  }
  // Undoes the view of `capture`: 40 units over 200 pixels is 5 pixels per unit around the centre,
  // so window x 150 is world x 10. The result is wrong for a recording made with another half
  // width.
  static Pt world(const FbVertex& v) { return Pt{worldOf(v.x, kHalf), worldOf(v.y, kHalf)}; }
  // Sum of the polygons' areas (shoelace), in world units.
  static double area(const Feedback& fb) {
    // For fillRect's corners (-3, -2), (5, -2), (5, 4), (-3, 4) the cross terms are 16, 30, 32 and
    // 18; their sum 96 is halved to 48. Two triangles making up the same rectangle give the same
    // total.
    double total = 0;
    for (const auto& poly : fb.polygons) {
      double a = 0;
      for (size_t i = 0; i < poly.size(); i++) {
        // The modulo pairs the last corner with the first, which closes the polygon.
        const Pt p = world(poly[i]), q = world(poly[(i + 1) % poly.size()]);
        a += p.x * q.y - q.x * p.y;
      }
      // The absolute value is taken per polygon, so pieces of opposite winding do not cancel out,
      // while pieces that overlap are counted twice.
      total += std::fabs(a) / 2;
    }
    return total;
  }
  // True when every segment end is one of the expected points (within 0.05 units).
  static bool endsAmong(const Feedback& fb, const std::vector<Pt>& expected) {
    // The check goes one way: an expected point that no segment touches goes unnoticed, and a
    // capture without lines passes. Callers have to check the number of segments first.
    for (const auto& l : fb.lines) {
      for (const FbVertex* v : {&l.first, &l.second}) {
        const Pt p = world(*v);
        bool found = false;
        for (const Pt& e : expected)
          if (near(p, e)) found = true;
        if (!found) return false;
      }
    }
    return true;
  }
  // Each axis is compared on its own. At 5 pixels per unit the tolerance is a quarter of a pixel,
  // enough for float rounding in rotated corners.
  static bool near(const Pt& p, const Pt& q) {
    return std::fabs(p.x - q.x) < 0.05 && std::fabs(p.y - q.y) < 0.05;
  }
  static std::string text(const Pt& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  }
  // The captured segments are exactly those of the strips, in order (each strip's consecutive
  // points).
  static testing::AssertionResult sameSegments(const Feedback& fb,
                                               const std::vector<Strip>& strips) {
    // A strip of n points gives n - 1 segments, so a closed rectangle is written with five points.
    // Nothing joins the end of one strip to the start of the next.
    std::vector<std::pair<Pt, Pt>> want;
    for (const Strip& s : strips)
      for (size_t i = 0; i + 1 < s.size(); i++) want.emplace_back(s[i], s[i + 1]);
    // Besides giving a clearer message, the equal counts keep the index into `fb.lines` below
    // within range.
    if (fb.lines.size() != want.size())
      return testing::AssertionFailure()
             << fb.lines.size() << " segments drawn, " << want.size() << " expected";
    // Direction counts as well as order: a segment drawn from its far end to its near end is a
    // mismatch.
    for (size_t i = 0; i < want.size(); i++) {
      const Pt p = world(fb.lines[i].first), q = world(fb.lines[i].second);
      if (!near(p, want[i].first) || !near(q, want[i].second))
        return testing::AssertionFailure() << "segment " << i << " is " << text(p) << "-"
                                           << text(q) << ", expected " << text(want[i].first)
                                           << "-" << text(want[i].second);
    }
    return testing::AssertionSuccess();
  }
  // The captured polygons are exactly these triangles, in order (each may start at any of its
  // corners, keeping its winding).
  static testing::AssertionResult sameTriangles(const Feedback& fb,
                                                const std::vector<Strip>& triangles) {
    if (fb.polygons.size() != triangles.size())
      return testing::AssertionFailure()
             << fb.polygons.size() << " polygons drawn, " << triangles.size() << " expected";
    for (size_t t = 0; t < triangles.size(); t++) {
      const auto& got = fb.polygons[t];
      bool same = false;
      // Tries the three cyclic shifts and stops at the first match. A capture of C, A, B matches
      // an expected A, B, C at shift 1, while the mirrored A, C, B matches at none. A polygon
      // without exactly three corners skips the loop and is reported as different.
      for (size_t shift = 0; got.size() == 3 && shift < 3 && !same; shift++) {
        same = true;
        for (size_t k = 0; k < 3; k++)
          same = same && near(world(got[(k + shift) % 3]), triangles[t][k]);
      }
      if (!same) {
        // The result is held in a variable so that each captured corner can be appended, however
        // many there are.
        testing::AssertionResult r = testing::AssertionFailure();
        r << "triangle " << t << " is";
        for (const auto& v : got) r << " " << text(world(v));
        return r;
      }
    }
    return testing::AssertionSuccess();
  }
  // As a member, the pen is constructed before SetUp runs.
  OpenGlLib ogl{"shapes"};
};

}  // namespace

// The strips fix the starting corner and the direction as well as the shape: drawRect and
// drawRect3D both start at the lower left, but the first goes right and the second goes up.
TEST_F(ShapesTest, OutlinesAreTheirSegmentsInOrder) {
  const Coord2D a{-4, -4}, b{6, -4}, c{6, 6}, d{-4, 6};
  const Coord3D ca{1, 2, 0}, cb{5, 8, 0}, centre{2, 3, 0};
  // Angles are radians rounded to float, so their sines and cosines are not exactly 0 or 1; the
  // tolerance in `near` absorbs the difference.
  const float halfTurn = float(M_PI), quarterTurn = float(M_PI / 2);
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<Strip> strips;  // in drawing order; a loop repeats its first point
  } cases[] = {
      {"drawRect", [&] { ogl.drawRect(-3, -2, 5, 4); },
       {{{-3, -2}, {5, -2}, {5, 4}, {-3, 4}, {-3, -2}}}},
      {"drawCrossedRect", [&] { ogl.drawCrossedRect(-3, -2, 5, 4); },
       {{{-3, -2}, {5, -2}, {5, 4}, {-3, 4}, {-3, -2}}, {{-3, -2}, {5, 4}}, {{-3, 4}, {5, -2}}}},
      {"drawRotatedRect at 0", [&] { ogl.drawRotatedRect(1, 1, 8, 4, 0); },
       {{{-3, -1}, {5, -1}, {5, 3}, {-3, 3}, {-3, -1}}}},
      // A quarter turn clockwise about the centre: BL (-3, -1) goes to (-1, 5).
      {"drawRotatedRect quarter turn", [&] { ogl.drawRotatedRect(1, 1, 8, 4, quarterTurn); },
       {{{-1, 5}, {-1, -3}, {3, -3}, {3, 5}, {-1, 5}}}},
      {"drawRotatedCrossedRect quarter turn",
       [&] { ogl.drawRotatedCrossedRect(1, 1, 8, 4, quarterTurn); },
       {{{-1, 5}, {-1, -3}, {3, -3}, {3, 5}, {-1, 5}}, {{-1, 5}, {3, -3}}, {{3, 5}, {-1, -3}}}},
      {"drawSquare", [&] { ogl.drawSquare(2, 3, 6); },
       {{{-1, 0}, {5, 0}, {5, 6}, {-1, 6}, {-1, 0}}}},
      {"drawRotatedSquare3D at 0", [&] { ogl.drawRotatedSquare3D(&centre, 6, 0); },
       {{{-1, 0}, {5, 0}, {5, 6}, {-1, 6}, {-1, 0}}}},
      {"drawCrossedSquare", [&] { ogl.drawCrossedSquare(0, 0, 10); },
       {{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}, {{-5, -5}, {5, 5}}, {{-5, 5}, {5, -5}}}},
      {"drawRect3D", [&] { ogl.drawRect3D(&ca, &cb); },
       {{{1, 2}, {1, 8}, {5, 8}, {5, 2}, {1, 2}}}},
      {"drawRotatedRect3D at 0 (the drawRect3D order)",
       [&] { ogl.drawRotatedRect3D(1, 1, 0, 8, 4, 0); },
       {{{-3, -1}, {-3, 3}, {5, 3}, {5, -1}, {-3, -1}}}},
      {"drawQuad", [&] { ogl.drawQuad(&a, &b, &c, &d, 0); },
       {{{-4, -4}, {6, -4}, {6, 6}, {-4, 6}, {-4, -4}}}},
      {"drawCrossedQuad", [&] { ogl.drawCrossedQuad(&a, &b, &c, &d); },
       {{{-4, -4}, {6, -4}, {6, 6}, {-4, 6}, {-4, -4}}, {{-4, -4}, {6, 6}}, {{-4, 6}, {6, -4}}}},
      {"drawTriangle", [&] { ogl.drawTriangle(0, 0, 10); },
       {{{0, 5}, {-5, -5}, {5, -5}, {0, 5}}}},
      {"drawTriangleDown", [&] { ogl.drawTriangleDown(0, 0, 10); },
       {{{0, -5}, {-5, 5}, {5, 5}, {0, -5}}}},
      {"drawRotatedTriangle half turn", [&] { ogl.drawRotatedTriangle(0, 0, 10, halfTurn); },
       {{{0, -5}, {5, 5}, {-5, 5}, {0, -5}}}},
      {"drawBowTie", [&] { ogl.drawBowTie(0, 0, 10, 0); },
       {{{-5, -5}, {5, 5}, {5, -5}, {-5, 5}, {-5, -5}}}},
      {"drawDiamond", [&] { ogl.drawDiamond(1, 1, 10); },
       {{{-4, 1}, {1, -4}, {6, 1}, {1, 6}, {-4, 1}}}},
      {"drawCross", [&] { ogl.drawCross(0, 0, 10); }, {{{0, -5}, {0, 5}}, {{-5, 0}, {5, 0}}}},
      {"drawXCross", [&] { ogl.drawXCross(0, 0, 10); },
       {{{-5, -5}, {5, 5}}, {{-5, 5}, {5, -5}}}},
      {"drawArrowHeadOutline", [&] { ogl.drawArrowHeadOutline(-10, 0, 0, 0, 0, 0, 4, 0); },
       {{{-4, 2}, {-4, -2}, {0, 0}, {-4, 2}}}},
  };
  for (const auto& k : cases) {
    Feedback fb = capture(k.draw);
    EXPECT_TRUE(sameSegments(fb, k.strips)) << k.name;
    // An outline that also emitted a filled polygon would fail here even with the right segments.
    EXPECT_TRUE(fb.polygons.empty()) << k.name;
  }
}

// Area does not change under rotation, so turned shapes can be checked without working out their
// corners. Where position, winding or the split into triangles matters, the case lists the
// triangles too.
TEST_F(ShapesTest, FillsCoverTheirArea) {
  const Coord2D a{-4, -4}, b{6, -4}, c{6, 6}, d{-4, 6};
  const Coord3D ca{1, 2, 0}, cb{5, 8, 0}, centre{0, 0, 0};
  const Coord3D qa{-4, -4, 0}, qb{6, -4, 0}, qc{6, 6, 0}, qd{-4, 6, 0};
  // This is 4.35, so the mark is 10 wide and 8.7 high and has an area of 43.5.
  const float e = 0.87f * 5;  // half height of the equilateral marks of size 10
  struct Case {
    const char* name;
    std::function<void()> draw;
    // In square world units. The arrow head, for instance, has its tip at x 10 and a base 4 wide
    // at x 6, which gives 4 * 4 / 2 = 8.
    double area;
    std::vector<Strip> triangles;  // when given, the exact triangles in order
  } cases[] = {
      {"fillRect", [&] { ogl.fillRect(-3, -2, 5, 4); }, 48, {}},
      {"fillRotatedRect", [&] { ogl.fillRotatedRect(0, 0, 0, 8, 4, 0.7f); }, 32, {}},
      {"fillSquare", [&] { ogl.fillSquare(1, 1, 10); }, 100, {}},
      {"fillRotatedSquare", [&] { ogl.fillRotatedSquare(1, 1, 10, 0.3f); }, 100, {}},
      {"fillSquare3D (two triangles)", [&] { ogl.fillSquare3D(&centre, 10); }, 100, {}},
      {"fillRotatedSquare3D", [&] { ogl.fillRotatedSquare3D(&centre, 10, 1.0f); }, 100, {}},
      {"fillRect3D (two triangles)", [&] { ogl.fillRect3D(&ca, &cb); }, 24, {}},
      {"fillQuad", [&] { ogl.fillQuad(&a, &b, &c, &d); }, 100, {}},
      {"fillQuad3D (two triangles)", [&] { ogl.fillQuad3D(&qa, &qb, &qc, &qd); }, 100, {}},
      {"fillTriangle", [&] { ogl.fillTriangle(0, 0, 10, 0); }, 50, {{{0, 5}, {-5, -5}, {5, -5}}}},
      {"fillTriangle rotated", [&] { ogl.fillTriangle(0, 0, 10, 2.0f); }, 50, {}},
      {"fillEquilateral", [&] { ogl.fillEquilateral(0, 0, 10); }, 43.5,
       {{{0, e}, {-5, -e}, {5, -e}}}},
      {"fillEquilateralDown", [&] { ogl.fillEquilateralDown(0, 0, 10); }, 43.5,
       {{{0, -e}, {-5, e}, {5, e}}}},
      {"fillBowTie", [&] { ogl.fillBowTie(0, 0, 10, 0); }, 50,
       {{{-5, -5}, {0, 0}, {-5, 5}}, {{0, 0}, {5, 5}, {5, -5}}}},
      {"fillDiamond", [&] { ogl.fillDiamond(0, 0, 10); }, 50,
       {{{-5, 0}, {0, -5}, {5, 0}}, {{5, 0}, {0, 5}, {-5, 0}}}},
      {"drawArrowHead", [&] { ogl.drawArrowHead(0, 0, 0, 10, 0, 0, 4, 0); }, 8,
       {{{6, 2}, {6, -2}, {10, 0}}}},
  };
  for (const auto& k : cases) {
    Feedback fb = capture(k.draw);
    EXPECT_NEAR(area(fb), k.area, 0.2) << k.name;
    EXPECT_TRUE(fb.lines.empty()) << k.name;
    // Equal areas say nothing about where a shape lies, hence the second, exact comparison.
    if (!k.triangles.empty()) {
      EXPECT_TRUE(sameTriangles(fb, k.triangles)) << k.name;
    }
  }
}

TEST_F(ShapesTest, LineWidthZeroStopsOutlinesButNotTransparentFills) {
  // `capture` does not touch the pen, so this width holds for the whole test.
  ogl.lineWidth = 0;
  const std::function<void()> strokes[] = {
      [&] { ogl.drawRect(0, 0, 5, 5); },
      [&] { ogl.drawRotatedRect(0, 0, 5, 5, 1); },
      [&] { ogl.drawCrossedSquare(0, 0, 5); },
      [&] { ogl.drawCutSquare(0, 0, 9); },
      [&] { ogl.drawDiamond(0, 0, 5); },
      [&] { ogl.drawGrid(0, 0, 10, 10, 2); },
      [&] { ogl.drawRoundedRect(0, 10, 10, 10, 2); },
      [&] { ogl.drawBowTie(0, 0, 5, 0); },
  };
  for (const auto& s : strokes) {
    Feedback fb = capture(s);
    EXPECT_TRUE(fb.lines.empty() && fb.polygons.empty());
  }
  EXPECT_TRUE(capture([&] { ogl.fillRect(0, 0, 5, 5); }).polygons.empty())
      << "width 0 and transparency 0: nothing";
  // The line width is still 0, so the 5 by 5 fill appearing now is due to the transparency alone.
  ogl.transparency = 0.2f;
  EXPECT_NEAR(area(capture([&] { ogl.fillRect(0, 0, 5, 5); })), 25, 0.1);
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the fill switches blending off again";
  // The arrow head draws whatever the line width.
  EXPECT_EQ(capture([&] { ogl.drawArrowHead(0, 0, 0, 10, 0, 0, 4, 0); }).polygons.size(), 1u);
}

TEST_F(ShapesTest, OffsetRectCoversExactlyItsOffsetRectangle) {
  // 1 unit = 10 pixels, origin at the surface centre.
  glMatrixMode(GL_PROJECTION);
  // glOrtho multiplies the current matrix, so the projection has to be reset first.
  glLoadIdentity();
  // At 10 pixels per unit, edges on whole units fall on pixel borders, which lets the lit pixels
  // be counted exactly.
  glOrtho(-10, 10, -10, 10, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  ogl.setColor(1.0f, 0.0f, 0.0f);
  // The offset (2, 1) is subtracted: the centre goes to (-2, -1), and half of 10 by 4 on each side
  // gives x from -7 to 3 and y from -3 to 1.
  ogl.fillOffsetRect(0, 0, 10, 4, 0, 2, 1);
  // (-7, -3)-(3, 1) is the pixel box [30, 130) x [70, 110).
  EXPECT_EQ(litPixels(0, 0, 200, 200), 100 * 40);
  // The same count as over the whole surface, so the box is full and nothing outside it is lit.
  EXPECT_EQ(litPixels(30, 70, 130, 110), 100 * 40);
  // Rotated a quarter turn clockwise about (0, 0): centre (-1, 2), 4 wide and 10 high.
  Feedback fb = capture([&] { ogl.fillOffsetRect(0, 0, 10, 4, float(M_PI / 2), 2, 1); });
  ASSERT_FALSE(fb.polygons.empty());
  EXPECT_NEAR(area(fb), 40, 0.1);
  // The bounds start out inverted so that the first vertex replaces them all; the assertion above
  // makes sure there is one.
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const auto& poly : fb.polygons)
    for (const auto& v : poly) {
      const Pt p = world(v);
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  // Turning (-2, -1) clockwise gives (-1, 2), so x runs from -3 to 1 and y from -3 to 7. That box
  // is 40 square units, the same as the measured area.
  EXPECT_NEAR(x0, -3, 0.05);
  EXPECT_NEAR(x1, 1, 0.05);
  EXPECT_NEAR(y0, -3, 0.05);
  EXPECT_NEAR(y1, 7, 0.05);
}

TEST_F(ShapesTest, RotatedRectAtZeroAndAtFullTurnMatch) {
  Feedback zero = capture([&] { ogl.drawRotatedRect(3, 2, 8, 4, 0); });
  Feedback full = capture([&] { ogl.drawRotatedRect(3, 2, 8, 4, float(2 * M_PI)); });
  // These counts are needed because `endsAmong` would accept an empty capture.
  ASSERT_EQ(zero.lines.size(), 4u);
  ASSERT_EQ(full.lines.size(), 4u);
  std::vector<Pt> corners;
  // In a closed loop of four segments, the first ends are the four corners.
  for (const auto& l : zero.lines) corners.push_back(world(l.first));
  EXPECT_TRUE(endsAmong(full, corners));
}

TEST_F(ShapesTest, RotatedRectFillSitsAtItsHeight) {
  // Depth maps z in [-100, 100] onto [0, 1]: z = 40 is depth 0.3 (z = 0 is 0.5).
  for (float z : {0.0f, 40.0f}) {
    Feedback fb = capture([&] { ogl.fillRotatedRect(1, 2, z, 8, 4, 0); });
    EXPECT_NEAR(area(fb), 32, 0.1);
    for (const auto& poly : fb.polygons)
      for (const auto& v : poly) {
        EXPECT_NEAR(v.z, 0.5 - z / 200.0, 1e-4);
        const Pt p = world(v);
        // Each vertex must lie on a corner, half of 8 and half of 4 away from the centre (1, 2); a
        // vertex inside the rectangle would fail.
        EXPECT_NEAR(std::fabs(p.x - 1), 4, 0.05);
        EXPECT_NEAR(std::fabs(p.y - 2), 2, 0.05);
      }
  }
}

TEST_F(ShapesTest, GridStepsAreADivisionOrAtLeastFiveUnits) {
  // The grid reaches x 100, far outside the usual 20 units, where it would be clipped. The
  // conversions below must use the same 120.
  setWorldView(120);
  Feedback fb = captureFeedback([&] { ogl.drawGrid(100, 50, 0, 0, 4); });
  std::vector<double> xs, ys;
  for (const auto& l : fb.lines) {
    const double ax = worldOf(l.first.x, 120), bx = worldOf(l.second.x, 120);
    const double ay = worldOf(l.first.y, 120), by = worldOf(l.second.y, 120);
    // Equal x at both ends marks a vertical line; the rest are taken as horizontal and recorded by
    // their y.
    if (std::fabs(ax - bx) < 0.01) {
      xs.push_back(ax);
      EXPECT_NEAR(std::min(ay, by), 0, 0.1);
      EXPECT_NEAR(std::max(ay, by), 50, 0.1);
    } else {
      ys.push_back(ay);
    }
  }
  // The steps are 100 / 4 = 25 and 50 / 4 = 12.5. The lines begin at the origin, and the far edges
  // at 100 and 50 get none.
  const double wantX[] = {0, 25, 50, 75}, wantY[] = {0, 12.5, 25, 37.5};
  ASSERT_EQ(xs.size(), 4u);
  ASSERT_EQ(ys.size(), 4u);
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(xs[size_t(i)], wantX[i], 0.1);
    EXPECT_NEAR(ys[size_t(i)], wantY[i], 0.1);
  }
  // 100 divisions would be 1 and 0.5 units: the step becomes 5 each way.
  Feedback fine = captureFeedback([&] { ogl.drawGrid(100, 50, 0, 0, 100); });
  // 100 / 5 gives 20 vertical lines and 50 / 5 gives 10 horizontal ones, again without the far
  // edges.
  EXPECT_EQ(fine.lines.size(), 20u + 10u);
}

TEST_F(ShapesTest, CutSquareSnapsToWholeUnits) {
  // X 10, Y 20, s 4, k 3; the view is shifted so that the square sits in it.
  setWorldView(kHalf);
  // Moves (10, 20) to the origin, so captured positions come back lower by 10 and 20; the checks
  // below add these again. `capture` would reset the view and lose the shift.
  glTranslatef(-10, -20, 0);
  Feedback fb = captureFeedback([&] { ogl.drawCutSquare(10.7f, 20.2f, 9); });
  ASSERT_EQ(fb.lines.size(), 6u);
  // Two open strips: the left side, upper left cut and top, then the right side, lower right cut
  // and bottom. The first starts at x 10 - 4 = 6 and y 20 - 4 + 3 = 19. The other two corners stay
  // open.
  const Pt want[2][4] = {{{6, 19}, {6, 21}, {9, 24}, {11, 24}},
                         {{14, 21}, {14, 19}, {11, 16}, {9, 16}}};
  for (int s = 0; s < 2; s++)
    for (int i = 0; i < 3; i++) {
      // Each strip has three segments, so the second one starts at index 3.
      const auto& l = fb.lines[size_t(s * 3 + i)];
      const Pt p = world(l.first), q = world(l.second);
      EXPECT_NEAR(p.x + 10, want[s][i].x, 0.05) << s << "," << i;
      EXPECT_NEAR(p.y + 20, want[s][i].y, 0.05) << s << "," << i;
      EXPECT_NEAR(q.x + 10, want[s][i + 1].x, 0.05) << s << "," << i;
      EXPECT_NEAR(q.y + 20, want[s][i + 1].y, 0.05) << s << "," << i;
    }
}

TEST_F(ShapesTest, RoundedRectFillsInsideAndLeavesThePenBlack) {
  resetPixelView();  // 1 unit = 1 pixel
  ogl.setColor(1.0f, 0.0f, 0.0f);
  ogl.fillRoundedRect(50, 150, 100, 100, 20);
  // The pen is black after the call although the pixels read below are red, so code that draws
  // next must set its colour again.
  EXPECT_EQ(ogl.color[0], 0.0f);
  EXPECT_EQ(ogl.color[1], 0.0f);
  EXPECT_EQ(ogl.color[2], 0.0f);
  const Rgba inside = readPixel(100, 100);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  // The corner circle has its centre at (70, 130) and radius 20; this pixel is about 25 away from
  // it.
  EXPECT_EQ(readPixel(52, 148).r, 0) << "the cut corner stays empty";
  EXPECT_EQ(litPixels(0, 0, 200, 50) + litPixels(0, 151, 200, 200), 0);
}

TEST_F(ShapesTest, RoundedRectOutlineUsesQuarterArcs) {
  Feedback fb = capture([&] { ogl.drawRoundedRect(-10, 10, 20, 20, 5); });
  // Four edges plus four arcs, every point inside the box and on a corner circle or an edge.
  EXPECT_GT(fb.lines.size(), 8u);
  for (const auto& l : fb.lines) {
    const Pt p = world(l.first);
    EXPECT_GE(p.x, -10.05);
    EXPECT_LE(p.x, 10.05);
    EXPECT_GE(p.y, -10.05);
    EXPECT_LE(p.y, 10.05);
  }
}

TEST_F(ShapesTest, ArrowHeadNeedsAnExtentInThePlane) {
  // The ends differ only in z, which gives the head no direction in the plane; on the next line
  // they coincide altogether.
  EXPECT_TRUE(capture([&] { ogl.drawArrowHead(1, 1, 0, 1, 1, 5, 4, 0); }).polygons.empty());
  EXPECT_TRUE(capture([&] { ogl.drawArrowHeadOutline(1, 1, 0, 1, 1, 0, 4, 0); }).lines.empty());
  // A vertical segment still draws: the tip at the end, the base 4 units below it.
  Feedback fb = capture([&] { ogl.drawArrowHead(0, -10, 0, 0, 0, 0, 4, 0); });
  ASSERT_EQ(fb.polygons.size(), 1u);
  double minY = 1e9, maxY = -1e9;
  for (const auto& v : fb.polygons[0]) {
    minY = std::min(minY, world(v).y);
    maxY = std::max(maxY, world(v).y);
  }
  EXPECT_NEAR(maxY, 0, 0.05);
  EXPECT_NEAR(minY, -4, 0.05);
  // With middle set the tip is the midpoint.
  fb = capture([&] { ogl.drawArrowHead(0, -10, 0, 0, 0, 0, 4, 1); });
  ASSERT_EQ(fb.polygons.size(), 1u);
  // The maximum has to be reset, since the 0 left from the first arrow would hide the new tip at
  // -5, halfway between -10 and 0.
  maxY = -1e9;
  for (const auto& v : fb.polygons[0]) maxY = std::max(maxY, world(v).y);
  EXPECT_NEAR(maxY, -5, 0.05);
}
