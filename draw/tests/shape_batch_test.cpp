// Shape batches: a scene of overlapping shapes drawn inside a batch has, pixel for pixel, the
// picture of the same scene drawn shape by shape, whatever else is drawn between its shapes
// and whatever state the batch finds; the shapes are gathered where that is possible.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

// A small generator of its own, so that the scene is the same on every run.
struct Dice {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  float in(float lo, float hi) { return lo + (hi - lo) * float(next() % 10000) / 10000.0f; }
  int below(int n) { return int(next() % uint32_t(n)); }
};

// What a scene draws besides the shapes a batch gathers.
struct Mix {
  bool others = false;        // circles, stippled lines, transparent fills, points between
  bool widths = false;        // line widths of 1 to 3
  bool thinFirst = false;     // the pen starts at line width 0 (nothing is drawn until set)
};

// Shapes all over the surface, many on top of each other: turned squares with a nose and an
// outline (as the map's entity symbols are), lines, rectangles, open and closed polylines.
// Returns how many of its shapes a batch can gather.
int drawScene(OpenGlLib& ogl, uint32_t seed, int shapes, const Mix& mix) {
  Dice dice{seed};
  int gatherable = 0;
  ogl.transparency = 0;
  ogl.lineWidth = mix.thinFirst ? 0.0f : 1.0f;
  for (int i = 0; i < shapes; i++) {
    const float x = dice.in(-10, kTestSurfaceSize + 10), y = dice.in(-10, kTestSurfaceSize + 10);
    ogl.setColor(int(dice.next() & 0xffffff));
    if (mix.widths && dice.below(8) == 0) ogl.lineWidth = float(1 + dice.below(3));
    if (mix.thinFirst && i == shapes / 3) ogl.lineWidth = 1;
    const bool drawn = ogl.lineWidth > 0;
    switch (dice.below(5)) {
      case 0: {
        const float s = dice.in(3, 12), h = dice.in(0, 6.3f);
        const float c = std::cos(h), sn = std::sin(h);
        auto turned = [&](float dx, float dy) {
          return Coord2D{x + dx * c + dy * sn, y - dx * sn + dy * c};
        };
        const Coord2D body[4] = {turned(-s, -s), turned(s, -s), turned(s, s), turned(-s, s)};
        ogl.fillConvexPolygon(4, body, 0);
        const Coord2D nose = turned(0, 2 * s);
        ogl.drawLine(x, y, nose.x, nose.y);
        ogl.setColor(0x202020);
        ogl.drawPolyline(4, body, 0, 1);
        ogl.popColor();
        gatherable += drawn ? 3 : 0;
        break;
      }
      case 1:
        ogl.drawLine(x, y, x + dice.in(-60, 60), y + dice.in(-60, 60));
        gatherable += drawn ? 1 : 0;
        break;
      case 2:
        ogl.drawRect(x - dice.in(1, 20), y - dice.in(1, 20), x + dice.in(1, 20), y + dice.in(1, 20));
        gatherable += drawn ? 1 : 0;
        break;
      default: {
        Coord2D p[6];
        const int n = 3 + dice.below(4);
        for (int k = 0; k < n; k++) p[k] = Coord2D{x + dice.in(-30, 30), y + dice.in(-30, 30)};
        ogl.drawPolyline(n, p, 0, dice.below(2));
        gatherable += drawn ? 1 : 0;
        break;
      }
    }
    if (mix.others && dice.below(6) == 0) {
      switch (dice.below(4)) {
        case 0:
          ogl.drawCircle(x, y, dice.in(3, 25));
          break;
        case 1:
          ogl.drawStippledLine(x, y, x + 40, y - 30, 2);
          break;
        case 2: {
          ogl.transparency = 0.5f;
          const Coord2D square[4] = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
          ogl.fillConvexPolygon(4, square, 0);
          ogl.transparency = 0;
          break;
        }
        default:
          ogl.pointSize = 3;
          ogl.drawPoint(x, y);
          break;
      }
    }
    ogl.popColor();
  }
  return gatherable;
}

using Picture = std::vector<unsigned char>;

Picture readPicture() {
  Picture px(size_t(kTestSurfaceSize) * kTestSurfaceSize * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// How many pixels differ; the first one in *where.
int differences(const Picture& a, const Picture& b, std::string* where) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) {
      if (n++ == 0) {
        const size_t p = i / 4;
        *where = "first at (" + std::to_string(p % kTestSurfaceSize) + ", " +
                 std::to_string(p / kTestSurfaceSize) + ")";
      }
    }
  return n;
}

// The GL state a scene leaves current (what drawing at once leaves after the last shape).
struct Left {
  float colour[4];
  float lineWidth;
};
Left leftCurrent() {
  Left l{};
  glGetFloatv(GL_CURRENT_COLOR, l.colour);
  glGetFloatv(GL_LINE_WIDTH, &l.lineWidth);
  return l;
}

class ShapeBatchTest : public testing::Test {
 protected:
  void SetUp() override { REQUIRE_OFFSCREEN_GL(); }
  // The scene drawn shape by shape and then in a batch, each after `setup` on a cleared
  // surface: the pictures compared, and the shapes the batch gathered returned.
  long compare(const std::function<void()>& setup, const std::function<int(OpenGlLib&)>& scene,
               int* gatherable = nullptr) {
    resetPixelView();
    setup();
    const int canGather = scene(ogl);
    const Picture atOnce = readPicture();
    const Left leftAtOnce = leftCurrent();
    resetPixelView();
    setup();
    const long before = shapesGathered();
    ogl.beginShapeBatch();
    scene(ogl);
    ogl.endShapeBatch();
    const long gathered = shapesGathered() - before;
    const Picture batched = readPicture();
    const Left leftBatched = leftCurrent();
    std::string where;
    EXPECT_EQ(differences(atOnce, batched, &where), 0) << where;
    for (int i = 0; i < 4; i++) EXPECT_EQ(leftAtOnce.colour[i], leftBatched.colour[i]) << i;
    EXPECT_EQ(leftAtOnce.lineWidth, leftBatched.lineWidth);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    if (gatherable) *gatherable = canGather;
    return gathered;
  }
  OpenGlLib ogl{"shape batch"};
};

TEST_F(ShapeBatchTest, OverlappingShapesKeepTheirOrderPixelForPixel) {
  struct Case {
    const char* what;
    Mix mix;
  };
  const Case cases[] = {
      {"shapes only", {}},
      {"with line widths", {false, true, false}},
      {"with other drawing between", {true, false, false}},
      {"all of it", {true, true, false}},
      {"nothing drawn at line width 0", {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint32_t seed : {1u, 7u, 2024u}) {
      SCOPED_TRACE(seed);
      int gatherable = 0;
      const long gathered = compare([] {}, [&](OpenGlLib& g) { return drawScene(g, seed, 400, c.mix); },
                                    &gatherable);
      EXPECT_EQ(gathered, gatherable) << "every flat opaque shape goes through the batch";
    }
  }
}

// States in which a batch cannot give the same pixels: it draws every shape at once. States it
// can work under: it gathers, and the pictures are still the same.
TEST_F(ShapeBatchTest, StatesItCannotKeepMakeItDrawAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool gathers;
  };
  const Case cases[] = {
      {"blending on",
       [] {
         glEnable(GL_BLEND);
         glBlendFunc(GL_ONE, GL_ONE);
       },
       false},
      {"depth test on",
       [] {
         glEnable(GL_DEPTH_TEST);
         glDepthFunc(GL_LEQUAL);
       },
       false},
      {"scissor on",
       [] {
         glEnable(GL_SCISSOR_TEST);
         glScissor(20, 30, 120, 100);
       },
       false},
      {"a turned 3D view",
       [] {
         glMatrixMode(GL_MODELVIEW);
         glTranslatef(100, 100, 0);
         glRotatef(30, 1, 0, 0);
         glTranslatef(-100, -100, 0);
       },
       false},
      {"a perspective projection",
       [] {
         glMatrixMode(GL_PROJECTION);
         glLoadIdentity();
         gluPerspective(60, 1, 1, 1000);
         glMatrixMode(GL_MODELVIEW);
         glTranslatef(-100, -100, -170);
       },
       false},
      {"height 0 outside the depth range",
       [] {
         glMatrixMode(GL_MODELVIEW);
         glTranslatef(0, 0, 5);
       },
       false},
      {"a flat view moved and scaled",
       [] {
         glMatrixMode(GL_MODELVIEW);
         glTranslatef(13.5f, -7.25f, 0);
         glScalef(0.8f, 1.3f, 1);
       },
       true},
      {"a part of the surface as viewport", [] { glViewport(20, 10, 150, 170); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long gathered =
        compare(c.setup, [](OpenGlLib& g) { return drawScene(g, 99, 300, Mix{true, true, false}); });
    EXPECT_EQ(gathered > 0, c.gathers);
  }
  // Selection mode: nothing is drawn, and the hits are the ones drawing at once gives.
  auto hits = [this](bool batched) {
    GLuint buffer[256];
    resetPixelView();
    glSelectBuffer(256, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(1);
    if (batched) ogl.beginShapeBatch();
    const Coord2D square[4] = {{40, 40}, {60, 40}, {60, 60}, {40, 60}};
    ogl.fillConvexPolygon(4, square, 0);
    ogl.drawLine(150, 150, 160, 170);
    if (batched) ogl.endShapeBatch();
    return glRenderMode(GL_RENDER);
  };
  const long before = shapesGathered();
  EXPECT_EQ(hits(true), hits(false));
  EXPECT_GT(hits(false), 0);
  EXPECT_EQ(shapesGathered(), before);
}

// A batch places each shape with the matrices and viewport of the moment it was drawn, even
// when they change between its shapes; nested batches draw once, at the outermost end; shapes
// of another context, and shapes drawn while blending or stipple is turned on, are drawn at
// once, over the ones gathered before.
TEST_F(ShapeBatchTest, ShapesKeepTheirViewsAndTheirPlaceAmongOtherDrawing) {
  OpenGlLib other{"another context"};
  auto scene = [&other](OpenGlLib& g) {
    int n = drawScene(g, 5, 120, Mix{});
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(30, 20, 0);
    g.beginShapeBatch();   // nested: changes nothing
    n += drawScene(g, 6, 120, Mix{});
    g.endShapeBatch();
    glPopMatrix();
    glViewport(0, 0, kTestSurfaceSize / 2, kTestSurfaceSize / 2);
    n += drawScene(g, 8, 120, Mix{});
    glViewport(0, 0, kTestSurfaceSize, kTestSurfaceSize);
    drawScene(other, 9, 60, Mix{});   // not the batch's context: at once
    n += drawScene(g, 10, 120, Mix{});
    // Blending and stipple turned on with OpenGL itself: the shapes then are drawn at once.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    drawScene(g, 11, 60, Mix{});
    glDisable(GL_BLEND);
    glLineStipple(3, 0x5555);
    glEnable(GL_LINE_STIPPLE);
    drawScene(g, 12, 60, Mix{});
    glDisable(GL_LINE_STIPPLE);
    n += drawScene(g, 13, 60, Mix{});
    return n;
  };
  int gatherable = 0;
  const long gathered = compare([] {}, scene, &gatherable);
  EXPECT_EQ(gathered, gatherable);
}

// What a batch gathers it draws when it ends; a later shape covers an earlier one where they
// meet, a fill over a line and a line over a fill alike.
TEST_F(ShapeBatchTest, ALaterShapeCoversAnEarlierOne) {
  resetPixelView();
  ogl.beginShapeBatch();
  const Coord2D red[4] = {{20, 20}, {120, 20}, {120, 120}, {20, 120}};
  ogl.setColor(0x0000ff);
  ogl.fillConvexPolygon(4, red, 0);
  ogl.setColor(0x00ff00);
  ogl.drawLine(10, 70.5f, 190, 70.5f);   // green across the red square, on row 70
  ogl.setColor(0xff0000);
  const Coord2D blue[4] = {{60, 60}, {180, 60}, {180, 180}, {60, 180}};
  ogl.fillConvexPolygon(4, blue, 0);   // blue over both
  EXPECT_EQ(readPixel(40, 40).r, 0) << "nothing is drawn before the batch ends";
  ogl.endShapeBatch();
  const Rgba square = readPixel(40, 40), line = readPixel(40, 70), top = readPixel(100, 100);
  const Rgba lineUnderBlue = readPixel(150, 70);
  EXPECT_EQ(square.r, 255);
  EXPECT_EQ(line.g, 255);
  EXPECT_EQ(line.r, 0);
  EXPECT_EQ(top.b, 255);
  EXPECT_EQ(top.r, 0);
  EXPECT_EQ(lineUnderBlue.b, 255);
  EXPECT_EQ(lineUnderBlue.g, 0);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "the batch leaves the depth test as it found it";
}

}  // namespace
