// Solids and 3D symbols: slice and step rules, and the shapes captured in feedback mode
// (GLUT's own output with the expected parameters serves as the reference).
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "draw/opengl_lib.h"
#include "draw/tests/support/feedback.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

class SolidsTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
    ogl.setColor(0.0f, 1.0f, 0.0f);
  }
  // A box view of +-half units each way, depth included, looking down -z (top view) or, with
  // side set, along +y so that window y shows world z.
  Feedback capture(double half, bool side, const std::function<void()>& draw) {
    glViewport(0, 0, kTestSurfaceSize, kTestSurfaceSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -2 * half, 2 * half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (side) glRotatef(-90, 1, 0, 0);
    return captureFeedback(draw);
  }
  static size_t vertices(const Feedback& fb) {
    size_t n = 2 * fb.lines.size();
    for (const auto& p : fb.polygons) n += p.size();
    return n;
  }
  // Applies f to the world (x, y) of every vertex, under capture(half, ...).
  static void eachVertex(const Feedback& fb, double half,
                         const std::function<void(double, double)>& f) {
    for (const auto& l : fb.lines) {
      f(worldOf(l.first.x, half), worldOf(l.first.y, half));
      f(worldOf(l.second.x, half), worldOf(l.second.y, half));
    }
    for (const auto& p : fb.polygons)
      for (const auto& v : p) f(worldOf(v.x, half), worldOf(v.y, half));
  }
  OpenGlLib ogl{"solids"};
};

}  // namespace

TEST(SolidsRules, SliceAndStepCounts) {
  struct Case {
    float r;
    int slices, steps;
  } cases[] = {{0.5f, 9, 20},     {1, 10, 20},
               {5, 11, 20},       {10, 13, 20},
               {100, 50, 25},     {500, 211, 50},
               {1000, 413, 80},   {1325, 544, 100},
               {5000, 2029, 100}, {-1e30f, -2147483647 - 1, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(OpenGlLib::solidSlices(c.r), c.slices) << c.r;
    EXPECT_EQ(OpenGlLib::sectorSteps(c.r), c.steps) << c.r;
  }
}

TEST_F(SolidsTest, SpheresUseTheSliceRule) {
  // GLUT cannot index the vertices of more than 256 slices and stacks: a big sphere keeps 256
  // (radius 1000 would have 413) so that it is still drawn.
  struct Case {
    float r;
    int n;
  } cases[] = {{0.5f, 9}, {10, 13}, {600, 252}, {1000, 256}};
  for (const auto& c : cases) {
    const float r = c.r;
    const int n = c.n;
    Feedback ours = capture(r * 1.5, false, [&] { ogl.drawWireSphere(0, 0, 0, r); });
    Feedback glut = capture(r * 1.5, false, [&] { glutWireSphere(r, n, n); });
    Feedback other = capture(r * 1.5, false, [&] { glutWireSphere(r, n + 1, n + 1); });
    ASSERT_FALSE(ours.lines.empty()) << r;
    EXPECT_EQ(ours.lines.size(), glut.lines.size()) << r;
    EXPECT_NE(ours.lines.size(), other.lines.size()) << r;
  }
  // The solid sphere sits at its centre.
  Feedback fb = capture(20, false, [&] { ogl.drawSphere(5, -3, 0, 2); });
  ASSERT_FALSE(fb.polygons.empty());
  eachVertex(fb, 20, [](double x, double y) { EXPECT_LE(std::hypot(x - 5, y + 3), 2.01); });
}

TEST_F(SolidsTest, CubesAndConesSitAtTheirPosition) {
  Feedback cube = capture(20, false, [&] { ogl.drawWireCube(4, 5, 0, 6); });
  ASSERT_FALSE(cube.lines.empty());
  eachVertex(cube, 20, [](double x, double y) {
    EXPECT_NEAR(std::fabs(x - 4), 3, 0.05);
    EXPECT_NEAR(std::fabs(y - 5), 3, 0.05);
  });
  Feedback solid = capture(20, false, [&] { ogl.fillCube(4, 5, 0, 6); });
  EXPECT_FALSE(solid.polygons.empty());
  // Cone of size 8: base radius 2, height 4, 10 slices; seen from the side it stands on z 1.
  Feedback cone = capture(20, true, [&] { ogl.drawWireCone(0, 0, 1, 8); });
  Feedback ref = capture(20, true, [&] {
    glTranslatef(0, 0, 1);
    glutWireCone(2, 4, 10, 1);
  });
  ASSERT_FALSE(cone.lines.empty());
  EXPECT_EQ(cone.lines.size(), ref.lines.size());
  eachVertex(cone, 20, [](double x, double z) {
    EXPECT_GE(z, 0.95);
    EXPECT_LE(z, 5.05);
    EXPECT_LE(std::fabs(x), 2.01);
  });
  ogl.lineWidth = 0;
  EXPECT_EQ(vertices(capture(20, false, [&] { ogl.drawWireCone(0, 0, 1, 8); })), 0u);
  EXPECT_EQ(vertices(capture(20, false, [&] { ogl.fillCone(0, 0, 1, 8); })), 0u);
}

TEST_F(SolidsTest, UprightCylindersSpanTheirHeights) {
  for (bool solid : {false, true}) {
    Feedback fb = capture(20, true, [&] {
      if (solid)
        ogl.fillCylinder(3, 0, 2, 12, 4);
      else
        ogl.drawWireCylinder(3, 0, 2, 12, 4);
    });
    ASSERT_GT(vertices(fb), 0u);
    double low = 1e9, high = -1e9;
    eachVertex(fb, 20, [&](double x, double z) {
      low = std::min(low, z);
      high = std::max(high, z);
      EXPECT_LE(std::fabs(x - 3), 4.01);
    });
    EXPECT_NEAR(low, 2, 0.05) << solid;
    EXPECT_NEAR(high, 12, 0.05) << solid;
  }
}

TEST_F(SolidsTest, CylinderBetweenPointsRunsFromTheSecondToTheFirst) {
  struct Case {
    Coord3D p1, p2;
    const char* what;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 10}, "straight down (no cross product with z)"},
      {{0, 0, 10}, {0, 0, 0}, "straight up"},
      {{6, 0, 8}, {0, 0, 0}, "slanted"},
  };
  for (const auto& c : cases) {
    Feedback fb = capture(20, true, [&] { ogl.drawWireCylinderBetween(&c.p1, &c.p2, 1, 1); });
    ASSERT_GT(vertices(fb), 0u) << c.what;
    // Every point lies within radius 1 of the segment p2-p1, in the x-z plane seen here.
    const double vx = c.p1.x - c.p2.x, vz = c.p1.z - c.p2.z, len = std::hypot(vx, vz);
    eachVertex(fb, 20, [&](double x, double z) {
      const double t = ((x - c.p2.x) * vx + (z - c.p2.z) * vz) / (len * len);
      EXPECT_GE(t, -0.01) << c.what;
      EXPECT_LE(t, 1.01) << c.what;
      const double dx = x - (c.p2.x + t * vx), dz = z - (c.p2.z + t * vz);
      EXPECT_LE(std::hypot(dx, dz), 1.01) << c.what;
    });
  }
  const Coord3D same{1, 2, 3};
  EXPECT_EQ(vertices(capture(20, true, [&] { ogl.drawWireCylinderBetween(&same, &same, 1, 2); })),
            0u);
  EXPECT_EQ(vertices(capture(20, true, [&] { ogl.fillCylinderBetween(&same, &same, 1, 2); })), 0u);
  EXPECT_EQ(vertices(capture(20, true, [&] { ogl.drawWireConeBetween(&same, &same, 1, 2); })), 0u);
  EXPECT_EQ(vertices(capture(20, true, [&] { ogl.fillConeBetween(&same, &same, 1, 2); })), 0u);
}

TEST_F(SolidsTest, ConesBetweenPointsPointAtTheFirstAndLimitTheAperture) {
  const Coord3D p1{0, 0, 0}, p2{0, 0, 10};  // base at z 10, pointing down to the origin
  Feedback fb = capture(20, true, [&] { ogl.drawWireConeBetween(&p1, &p2, 1.0f, 8); });
  ASSERT_FALSE(fb.lines.empty());
  eachVertex(fb, 20, [](double, double z) {
    EXPECT_GE(z, 1.99);  // height is the length (8), not the distance (10)
    EXPECT_LE(z, 10.01);
  });
  Feedback wide = capture(500, true, [&] { ogl.fillConeBetween(&p1, &p2, 3.2f, 8); });
  Feedback limit = capture(500, true, [&] { ogl.fillConeBetween(&p1, &p2, 2.9670597f, 8); });
  ASSERT_EQ(wide.polygons.size(), limit.polygons.size());
  for (size_t i = 0; i < wide.polygons.size(); i++)
    for (size_t k = 0; k < wide.polygons[i].size(); k++)
      EXPECT_NEAR(wide.polygons[i][k].x, limit.polygons[i][k].x, 1e-3);
}

TEST_F(SolidsTest, AimedConesOpenFromTheirApexAlongTheHeading) {
  // Heading pi/2 (east), level: the apex at the origin, the base 1000 units east.
  Feedback fb =
      capture(1500, false, [&] { ogl.drawWireConeAimed(0, 0, 0, float(M_PI / 2), 0, 1.0f, 1000); });
  ASSERT_FALSE(fb.lines.empty());
  double far = -1e9;
  eachVertex(fb, 1500, [&](double x, double y) {
    EXPECT_GE(x, -1);
    EXPECT_LE(x, 1001);
    EXPECT_LE(std::fabs(y), 2 * std::tan(0.5) * 1000 + 1);
    far = std::max(far, x);
  });
  EXPECT_NEAR(far, 1000, 1);
  // Heading 0 (north), solid form.
  Feedback north = capture(1500, false, [&] { ogl.fillConeAimed(0, 0, 0, 0, 0, 1.0f, 1000); });
  ASSERT_FALSE(north.polygons.empty());
  eachVertex(north, 1500, [](double, double y) {
    EXPECT_GE(y, -1);
    EXPECT_LE(y, 1001);
  });
  // A base radius below 100 gives GLUT no slices: nothing is drawn, nothing breaks.
  Feedback thin = capture(20, false, [&] { ogl.drawWireConeAimed(0, 0, 0, 0, 0, 0.1f, 10); });
  EXPECT_EQ(vertices(thin), 0u);
}

TEST_F(SolidsTest, SectorsUseTheStepRuleAndEdgeRays) {
  // Radius 5000: 100 steps each way, 100 x 100 cells, plus the rays of both spans.
  Feedback solid = capture(6000, false, [&] { ogl.fillSector3D(0, 0, 0, 0, 0, 1.0f, 0.5f, 5000); });
  EXPECT_FALSE(solid.overflow);
  // Feedback may return a quad as two triangles: count what one quad gives.
  const size_t perQuad = capture(6000, false, [] {
                           glBegin(GL_QUADS);
                           glVertex3f(0, 0, 0);
                           glVertex3f(100, 0, 0);
                           glVertex3f(100, 100, 0);
                           glVertex3f(0, 100, 0);
                           glEnd();
                         }).polygons.size();
  ASSERT_GE(perQuad, 1u);
  EXPECT_EQ(solid.polygons.size(), 100u * 100u * perQuad);
  EXPECT_EQ(solid.lines.size(), 8u);
  // Radius 10: 20 steps each way.
  Feedback small = capture(12, false, [&] { ogl.fillSector3D(0, 0, 0, 0, 0, 1.0f, 0.5f, 10); });
  EXPECT_EQ(small.polygons.size(), 20u * 20u * perQuad);
  struct Case {
    float radius, hSpan, vSpan;
    size_t lines;
  } cases[] = {
      {10, 1.0f, 0.5f, 2 * 21 * 20 + 8},  // 20 steps: 21 strips of 20 segments each way
      {10, 1.0f, 0.0f, 2 * 21 * 20 + 4},
      {10, 0.0f, 0.5f, 2 * 21 * 20 + 4},
      {5000, 1.0f, 0.5f, 2 * 101 * 100 + 8},
  };
  for (const auto& c : cases) {
    Feedback wire = capture(c.radius * 1.2, false, [&] {
      ogl.drawWireSector(0, 0, 0, 0.3f, 0.2f, c.hSpan, c.vSpan, c.radius);
    });
    EXPECT_EQ(wire.lines.size(), c.lines) << c.radius << " " << c.hSpan << " " << c.vSpan;
    eachVertex(wire, c.radius * 1.2,
               [&](double x, double y) { EXPECT_LE(std::hypot(x, y), c.radius * 1.001); });
  }
  // No spans: the sector collapses and draws no edge rays.
  Feedback none = capture(12, false, [&] { ogl.drawWireSector(0, 0, 0, 0, 0, 0, 0, 10); });
  EXPECT_EQ(none.lines.size(), 2u * 21 * 20);
}

TEST_F(SolidsTest, PrismsAndBoxes) {
  const Coord2D p1{-2, -3}, p2{4, 5};
  Feedback box = capture(20, true, [&] { ogl.drawBox(&p1, &p2, 1, 6); });
  EXPECT_EQ(box.lines.size(), 12u);
  eachVertex(box, 20, [](double x, double z) {
    EXPECT_TRUE(std::fabs(x + 2) < 0.05 || std::fabs(x - 4) < 0.05);
    EXPECT_TRUE(std::fabs(z - 1) < 0.05 || std::fabs(z - 6) < 0.05);
  });
  // A quarter turn makes the 8 x 2 footprint 2 x 8.
  Feedback turned =
      capture(20, false, [&] { ogl.drawRotatedBox(0, 0, 0, 8, 2, 3, float(M_PI / 2)); });
  EXPECT_EQ(turned.lines.size(), 12u);
  eachVertex(turned, 20, [](double x, double y) {
    EXPECT_NEAR(std::fabs(x), 1, 0.05);
    EXPECT_NEAR(std::fabs(y), 4, 0.05);
  });
  // The four sides of a 8 x 2 x 3 box seen from the side: faces of 8 x 3 (two of them edge on).
  Feedback sides = capture(20, true, [&] { ogl.fillRotatedBoxSides(0, 0, 0, 8, 2, 3, 0); });
  EXPECT_FALSE(sides.polygons.empty());
  eachVertex(sides, 20, [](double x, double z) {
    EXPECT_LE(std::fabs(x), 4.01);
    EXPECT_GE(z, -0.01);
    EXPECT_LE(z, 3.01);
  });
}
