// Drawing of diagram objects, read back from an offscreen surface: boxes filled with their
// colour and outlined, arrows with their heads, points, and notes with their text.
#include "dbobj/diagram_draw.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/text_note.h"
#include "draw/opengl_lib.h"

namespace {

// A white 200 x 200 diagram window.
void whiteWindow(OpenGlLib& gl) {
  glViewport(0, 0, kDiagramSurface, kDiagramSurface);
  gl.setViewport(kDiagramSurface, kDiagramSurface);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

bool isWhite(DiagPixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }
bool isDark(DiagPixel p) { return p.r < 80 && p.g < 80 && p.b < 80; }
bool isRed(DiagPixel p) { return p.r > 200 && p.g < 60 && p.b < 60; }

// True when a dark pixel lies within one pixel of (x, y).
bool darkNear(int x, int y) {
  for (int dx = -1; dx <= 1; dx++)
    for (int dy = -1; dy <= 1; dy++)
      if (isDark(diagramPixel(x + dx, y + dy))) return true;
  return false;
}

int darkIn(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int x = x1; x < x2; x++)
    for (int y = y1; y < y2; y++) n += isDark(diagramPixel(x, y)) ? 1 : 0;
  return n;
}

}  // namespace

TEST(DiagramDrawShape, LinkPolylineFollowsTheShape) {
  LinkGeom g(0, 0, 0);
  g.toPoint.x = 100;
  g.toPoint.y = 40;
  float xs[17], ys[17];
  ASSERT_EQ(linkPolyline(&g, xs, ys), 2);
  EXPECT_EQ(xs[1], 100);
  g.setElbow();
  g.cp1 = g.fromPoint;
  g.cp4 = g.toPoint;
  ASSERT_EQ(linkPolyline(&g, xs, ys), 4);
  EXPECT_EQ(xs[1], 0);
  EXPECT_EQ(ys[1], 10);
  EXPECT_EQ(xs[2], 100);
  EXPECT_EQ(ys[2], 30);
  g.setCurve();
  ASSERT_EQ(linkPolyline(&g, xs, ys), 17);
  EXPECT_FLOAT_EQ(xs[0], 0);
  EXPECT_FLOAT_EQ(xs[16], 100);
  EXPECT_FLOAT_EQ(ys[16], 40);
  EXPECT_NEAR(xs[8], 50, 0.01);   // the middle of a symmetric curve
  // An end attached at a spot is drawn at the spot.
  DiagNode target(5, 300, 300, "T");
  g.setTo(&target, 2);
  target.moveBy(10, 0);
  ASSERT_EQ(linkPolyline(&g, xs, ys), 17);
  EXPECT_FLOAT_EQ(xs[16], 350);
}

TEST(DiagramDraw, NodeBoxInItsColourWithAnOutline) {
  REQUIRE_DIAGRAM_GL();
  OpenGlLib gl("diagram tests");
  whiteWindow(gl);
  DiagNode node(5, 20, 30, "");
  node.colour = 0xFF0000;   // red as 0xRRGGBB
  drawNode(&gl, &node);
  EXPECT_TRUE(isRed(diagramPixel(40, 50)));
  EXPECT_TRUE(isRed(diagramPixel(95, 65)));
  EXPECT_TRUE(isWhite(diagramPixel(10, 50)));
  EXPECT_TRUE(isWhite(diagramPixel(105, 50)));
  EXPECT_TRUE(isWhite(diagramPixel(50, 75)));
  EXPECT_TRUE(darkNear(20, 50));    // the left side
  EXPECT_TRUE(darkNear(60, 70));    // the bottom side
  EXPECT_EQ(gl.color[0], 0.0f);     // the pen is left as it was
  EXPECT_EQ(gl.lineWidth, 1.0f);

  // Scaled twice: the box covers (20, 20)-(180, 100).
  whiteWindow(gl);
  DiagNode big(5, 10, 10, "");
  big.colour = 0xFF0000;
  big.scale = 2.0f;
  drawNode(&gl, &big);
  EXPECT_TRUE(isRed(diagramPixel(170, 90)));
  EXPECT_TRUE(isWhite(diagramPixel(185, 50)));

  // The name stands inside the box.
  whiteWindow(gl);
  DiagNode named(5, 20, 30, "Name");
  drawNode(&gl, &named);
  EXPECT_GT(darkIn(30, 40, 90, 60), 10);
}

TEST(DiagramDraw, ArrowLineAndHead) {
  REQUIRE_DIAGRAM_GL();
  OpenGlLib gl("diagram tests");
  whiteWindow(gl);
  DiagArrowNode node(5, 100, 60, "");   // box (60, 40)-(140, 80), arrow (100, 80) -> (100, 100)
  node.arrow->link.toPoint.y = 150;
  drawArrowNode(&gl, &node);
  EXPECT_TRUE(darkNear(100, 110));      // the line
  EXPECT_TRUE(darkNear(100, 130));
  EXPECT_TRUE(isWhite(diagramPixel(110, 120)));
  EXPECT_TRUE(isDark(diagramPixel(100, 146)));   // the filled head
  EXPECT_TRUE(isDark(diagramPixel(98, 142)));
  EXPECT_TRUE(isDark(diagramPixel(102, 142)));
  EXPECT_TRUE(isWhite(diagramPixel(108, 146)));
  EXPECT_TRUE(darkNear(100, 153));      // the ring round a loose end

  // A highlighted arrow is red.
  whiteWindow(gl);
  node.arrow->highlight = 3;
  drawArrow(&gl, node.arrow);
  EXPECT_TRUE(isRed(diagramPixel(100, 146)));
}

TEST(DiagramDraw, PointsAndNotes) {
  REQUIRE_DIAGRAM_GL();
  OpenGlLib gl("diagram tests");
  whiteWindow(gl);
  DiagNode node(5, 50, 50, "");
  PointRep* exit = node.createPoint(3);
  ASSERT_NE(exit, nullptr);
  exit->setPos(150, 150);
  drawPoint(&gl, exit);
  EXPECT_TRUE(isRed(diagramPixel(150, 150)));   // a filled exit point
  // Its grey line to the box corner (spot 5) at (130, 90).
  bool line = false;
  for (int dx = -1; dx <= 1; dx++) line = line || diagramPixel(140 + dx, 120).r < 150;
  EXPECT_TRUE(line);
  EXPECT_TRUE(isWhite(diagramPixel(150, 120)));

  whiteWindow(gl);
  Info note(20, 20);
  note.setText("Hello note\nsecond line");
  drawNote(&gl, &note);
  DiagPixel fill = diagramPixel(note.x2 - 2, note.y1 + 2);
  EXPECT_GT(fill.r, 230);
  EXPECT_GT(fill.g, 230);
  EXPECT_LT(fill.b, 240);   // pale yellow
  EXPECT_TRUE(darkNear(note.x1, note.y1 + 10));
  EXPECT_GT(darkIn(note.x1 + 2, note.y1 + 2, note.x2 - 1, note.y2 - 1), 20);   // the text
  EXPECT_TRUE(isWhite(diagramPixel(note.x2 + 5, note.y1 + 5)));

  whiteWindow(gl);
  Info empty(20, 20);
  empty.setText(" \n ");
  drawNote(&gl, &empty);
  EXPECT_EQ(darkIn(empty.x1 + 2, empty.y1 + 2, empty.x1 + 5, empty.y2 - 1), 0);
}
