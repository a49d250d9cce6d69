// Lines, polylines, convex and tessellated fills, points: pixels read back from the offscreen
// surface, primitives counted in feedback mode.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "draw/opengl_lib.h"
#include "draw/tests/support/feedback.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a test may change the pen fields of ogl
// directly and the next one still starts from the defaults.
class LinesTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    // The pen starts black, so raising the first component alone gives pure red, and the checks
    // can tell a drawn pixel from the black ground by r.
    ogl.color[0] = 1;  // red pen
  }
  OpenGlLib ogl{"lines"};
};

const Coord2D kRect[] = {{50, 50}, {150, 50}, {150, 120}, {50, 120}};
// An L: the notch is the square (100..150, 100..150).
const Coord2D kL[] = {{50, 50}, {150, 50}, {150, 100}, {100, 100}, {100, 150}, {50, 150}};

}  // namespace

TEST_F(LinesTest, FilledRectangleIsRedAtItsCentre) {
  ogl.fillConvexPolygon(4, kRect, 0);
  Rgba c = readPixel(100, 85);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(readPixel(40, 85).r, 0) << "nothing outside";
  // Without this reset the red left by the convex fill would satisfy the check on the tessellated
  // one.
  resetPixelView();
  ogl.fillPolygon(4, kRect, 0);
  EXPECT_EQ(readPixel(100, 85).r, 255);
}

TEST_F(LinesTest, ConcavePolygonLeavesItsNotchEmpty) {
  ogl.fillPolygon(6, kL, 0);
  EXPECT_EQ(readPixel(75, 75).r, 255);
  EXPECT_EQ(readPixel(125, 75).r, 255);
  EXPECT_EQ(readPixel(75, 125).r, 255);
  EXPECT_EQ(readPixel(125, 125).r, 0) << "the notch stays empty";
  // The upper bounds of litPixels are exclusive. The polygon's edges lie on whole coordinates,
  // between pixel centres, so the counts are exact: the lower bar is 100 x 50 = 5000 pixels, and
  // an inclusive bound would add 50 from row 100.
  EXPECT_EQ(litPixels(100, 100, 150, 150), 0);
  EXPECT_EQ(litPixels(50, 50, 150, 100), 100 * 50);
}

// A fill is drawn when the line width or the transparency is above zero. Both fills run before the
// one pixel read, so the undrawn case proves that neither of them painted.
TEST_F(LinesTest, FillNeedsLineWidthOrTransparency) {
  struct Case {
    float width, transparency;
    bool drawn;
  } cases[] = {{0, 0, false}, {0, 0.2f, true}, {1, 0, true}};
  for (const auto& c : cases) {
    resetPixelView();
    ogl.lineWidth = c.width;
    ogl.transparency = c.transparency;
    ogl.fillPolygon(4, kRect, 0);
    ogl.fillConvexPolygon(4, kRect, 0);
    EXPECT_EQ(readPixel(100, 85).r > 0, c.drawn) << c.width << " " << c.transparency;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending is switched off again";
  }
}

TEST_F(LinesTest, TransparentFillBlendsAndStrokeStaysOpaque) {
  // The ground is blue so that blending shows in the b channel. The clear colour goes back to
  // black at once because it is context state and would outlast this test.
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  ogl.transparency = 0.5f;
  ogl.fillConvexPolygon(4, kRect, 0);
  Rgba c = readPixel(100, 85);
  // An alpha of 1 - 0.5 mixes half red with half blue, 127.5 in each channel; the tolerance covers
  // rounding.
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_NEAR(c.b, 127, 2);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // A stroke takes alpha 1 - transparency but does not switch blending on.
  ogl.lineWidth = 3;
  // The transparency is still 0.5 here. With blending off the alpha has no effect, so the stroke
  // replaces the blue instead of mixing with it.
  ogl.drawLine(20, 10, 180, 10);
  c = readPixel(100, 10);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.b, 0);
}

TEST_F(LinesTest, ZeroWidthStrokesDrawNothingButPointsDo) {
  ogl.lineWidth = 0;
  // Both values are zero because a transparency above zero would be enough to let a 2D fill draw.
  ogl.transparency = 0;
  const Coord2D strip[] = {{10, 10}, {190, 10}, {190, 190}};
  const Coord3D strip3[] = {{10, 10, 0}, {190, 10, 0}, {190, 190, 0}};
  Feedback fb = captureFeedback([&] {
    ogl.drawLine(10, 10, 190, 190);
    ogl.drawStippledLine(10, 10, 190, 190, 2);
    ogl.drawLine3D(10, 10, 0, 190, 190, 0);
    ogl.drawLineStrip(3, strip);
    ogl.drawLineStrip3D(3, strip3);
    ogl.drawPolyline(3, strip, 0, 1);
    ogl.drawPolyline3D(3, strip3, 1);
    ogl.fillPolygon3D(3, strip3);
  });
  EXPECT_TRUE(fb.lines.empty());
  EXPECT_TRUE(fb.polygons.empty());
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
  ogl.pointSize = 3;
  ogl.drawPoint(100, 100);
  EXPECT_EQ(readPixel(100, 100).r, 255) << "points draw at any line width";
}

// An open line of n points gives n - 1 segments and a closed one gives n. A polyline of two points
// draws nothing, whereas a strip of two points draws its one segment; a null array is accepted and
// draws nothing.
TEST_F(LinesTest, StripAndPolylineCounts) {
  const Coord2D two[] = {{10, 10}, {100, 100}};
  const Coord2D four[] = {{10, 10}, {100, 10}, {100, 100}, {10, 100}};
  const Coord3D four3[] = {{10, 10, 0}, {100, 10, 0}, {100, 100, 0}, {10, 100, 0}};
  Array<Coord2D> list;
  // The list holds addresses of elements in a local array, not heap objects, so it must never
  // delete them. The cast drops const only because addElem takes a plain pointer.
  for (const Coord2D& p : four) list.addElem(const_cast<Coord2D*>(&p));
  struct Case {
    const char* what;
    std::function<void()> draw;
    size_t segments;
  } cases[] = {
      {"strip of 2", [&] { ogl.drawLineStrip(2, two); }, 1},
      {"polyline of 2", [&] { ogl.drawPolyline(2, two, 0, 0); }, 0},
      {"open polyline of 4", [&] { ogl.drawPolyline(4, four, 0, 0); }, 3},
      {"closed polyline of 4", [&] { ogl.drawPolyline(4, four, 0, 1); }, 4},
      {"closed 3D polyline", [&] { ogl.drawPolyline3D(4, four3, 1); }, 4},
      {"strip list", [&] { ogl.drawLineStripList(list); }, 3},
      {"stippled strip", [&] { ogl.drawStippledLineStrip(4, four, 3); }, 3},
      {"null strip", [&] { ogl.drawLineStrip(4, nullptr); }, 0},
      {"3D strip", [&] { ogl.drawStippledLineStrip3D(4, four3, 1); }, 3},
  };
  for (const auto& c : cases) {
    Feedback fb = captureFeedback(c.draw);
    EXPECT_EQ(fb.lines.size(), c.segments) << c.what;
  }
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE)) << "stippled primitives switch stipple off";
  list.clear();
}

TEST_F(LinesTest, ConvexFillRepeatsEachEdgeEnd) {
  // Without the repeated edge ends the rectangle would come back as 4 - 2 = 2 triangles.
  Feedback fb = captureFeedback([&] { ogl.fillConvexPolygon(4, kRect, 0); });
  // One polygon of 8 vertices (P0 P1 P1 P2 P2 P3 P3 P0), which feedback returns as a fan of
  // 8 - 2 triangles.
  ASSERT_EQ(fb.polygons.size(), 6u);
  for (const auto& t : fb.polygons) EXPECT_EQ(t.size(), 3u);
}

TEST_F(LinesTest, TessellationBufferOnlyGrows) {
  std::vector<Coord2D> big(100), small(10);
  // One hundred steps of 0.0628 radians make almost exactly one turn, so the last point falls just
  // short of the first and the outline does not overlap itself.
  for (int i = 0; i < 100; i++) big[size_t(i)] = Coord2D{float(100 + 50 * cos(i * 0.0628)), float(100 + 50 * sin(i * 0.0628))};
  for (int i = 0; i < 10; i++) small[size_t(i)] = Coord2D{float(100 + 20 * cos(i * 0.628)), float(100 + 20 * sin(i * 0.628))};
  ogl.fillPolygon(100, big.data(), 0);
  // The capacity is asked for without naming a context, so an earlier test may already have grown
  // the buffer; hence at least 100 rather than exactly 100.
  const int grown = tessBufferCapacity2D();
  EXPECT_GE(grown, 100);
  ogl.fillPolygon(10, small.data(), 0);
  EXPECT_EQ(tessBufferCapacity2D(), grown);
  EXPECT_EQ(readPixel(100, 100).r, 255);
  EXPECT_NE(ogl.tess, nullptr);
}
