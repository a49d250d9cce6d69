// Link geometry: shapes and their control points, handle tests and drags, moves, the text
// form with its element names, and relinking by name and by entry-point id.
#include "dbobj/link_geom.h"

#include <gtest/gtest.h>

#include <string>

#include "dbobj/point_rep.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

LinkGeom straight(int fx, int fy, int tx, int ty) {
  LinkGeom g(0, 0, 0);
  g.fromPoint.x = fx;
  g.fromPoint.y = fy;
  g.toPoint.x = tx;
  g.toPoint.y = ty;
  return g;
}

}  // namespace

TEST(LinkGeomShape, ControlPointsOfEachShape) {
  struct Case {
    void (LinkGeom::*shape)();
    int mode;
    int cp2x, cp2y, cp3x, cp3y;
  };
  const Case cases[] = {
      {&LinkGeom::setCurve, LINK_CURVE, 25, 10, 75, 30},
      {&LinkGeom::setElbow, LINK_ELBOW, 0, 10, 100, 30},
      {&LinkGeom::setStraight, LINK_STRAIGHT, 0, 0, 100, 40},
  };
  for (const Case& c : cases) {
    LinkGeom g = straight(0, 0, 100, 40);
    (g.*c.shape)();
    EXPECT_EQ(g.mode, c.mode);
    EXPECT_EQ(g.cp2.x, c.cp2x);
    EXPECT_EQ(g.cp2.y, c.cp2y);
    EXPECT_EQ(g.cp3.x, c.cp3x);
    EXPECT_EQ(g.cp3.y, c.cp3y);
  }
  // Integer division of negative coordinates truncates toward zero.
  LinkGeom g = straight(-3, 0, 0, -3);
  g.setCurve();
  EXPECT_EQ(g.cp2.x, -2);   // -9 / 4
  EXPECT_EQ(g.cp3.y, -2);
}

TEST(LinkGeomShape, CycleGoesStraightCurveElbowStraight) {
  LinkGeom g = straight(0, 0, 100, 40);
  g.cycleShape();
  EXPECT_EQ(g.mode, LINK_CURVE);
  g.cycleShape();
  EXPECT_EQ(g.mode, LINK_ELBOW);
  g.cycleShape();
  EXPECT_EQ(g.mode, LINK_STRAIGHT);
}

TEST(LinkGeomShape, ConstructorsAndEnds) {
  LinkGeom a(10, 20, 40);
  EXPECT_EQ(a.mode, LINK_STRAIGHT);
  EXPECT_EQ(a.toPoint.x, 10);
  EXPECT_EQ(a.toPoint.y, 60);
  EXPECT_EQ(a.fromPoint.x, 0);
  EXPECT_EQ(a.fresh, 1);
  LinkGeom b(10, 20, 30, 40);
  EXPECT_EQ(b.toPoint.x, 50);
  EXPECT_EQ(b.toPoint.y, 50);
  LinkGeom c(nullptr, 3, nullptr, 4);
  EXPECT_EQ(c.mode, LINK_CURVE);
  EXPECT_EQ(c.fromPort, 3);
  EXPECT_EQ(c.toPort, 4);

  // The ends are the points when straight, cp1/cp4 otherwise.
  LinkGeom g = straight(1, 2, 3, 4);
  g.cp1.x = 9;
  g.cp4.y = 8;
  int x = 0, y = 0;
  g.getToPoint(&x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  g.mode = LINK_CURVE;
  g.getFromPoint(&x, &y);
  EXPECT_EQ(x, 9);
  int out[2] = {-7, -7};
  g.getControlPoint(5, out);   // no control point 5
  EXPECT_EQ(out[0], -7);
  g.getControlPoint(4, out);
  EXPECT_EQ(out[1], 8);

  LinkGeom d = straight(5, 5, 0, 0);
  EXPECT_EQ(d.setDefaultEnd(), 1);
  EXPECT_EQ(d.toPoint.x, 5);
  EXPECT_EQ(d.toPoint.y, 25);
}

TEST(LinkGeomShape, SetFromAndSetToTakeTheElementSpots) {
  CodedBox a(5, "A", 0, 0);     // 80 x 40
  CodedBox b(5, "B", 200, 100);
  LinkGeom g(0, 0, 0);
  g.setFrom(&a, 6);
  g.setTo(&b, 2);
  EXPECT_EQ(g.fromPoint.x, 40);
  EXPECT_EQ(g.fromPoint.y, 40);
  EXPECT_EQ(g.cp4.x, 240);
  EXPECT_EQ(g.cp4.y, 100);
  EXPECT_EQ(g.toPoint.y, 100);
  ASSERT_EQ(b.attached.size(), 1u);   // the target is told of the from element
  EXPECT_EQ(b.attached[0], &a);
  g.unlink(&b);
  EXPECT_EQ(g.to, nullptr);
  EXPECT_EQ(g.toPort, 0);
}

TEST(LinkGeomHandles, StraightEnds) {
  // A press within 5 of the from point answers 10 and moves the from point to the press.
  LinkGeom g = straight(100, 100, 100, 200);
  EXPECT_EQ(g.hitTest(104, 95, 1.0f), 10);
  EXPECT_EQ(g.fromPoint.x, 104);
  EXPECT_EQ(g.fromPoint.y, 95);
  EXPECT_EQ(g.hitTest(100, 111, 1.0f), -1);
  EXPECT_EQ(g.hitTest(110, 210, 1.0f), 11);         // the to end reaches 10
  EXPECT_EQ(g.hitTest(111, 200, 1.0f), -1);
  // The mouse is divided by the zoom first.
  EXPECT_EQ(g.hitTest(220, 420, 2.0f), 11);
}

TEST(LinkGeomHandles, CurveHandles) {
  LinkGeom g = straight(0, 0, 15, 0);
  g.setCurve();
  g.cp1 = g.fromPoint;
  g.cp4 = g.toPoint;
  // Within 10 of both ends: the to end wins.
  EXPECT_EQ(g.hitTest(7, 0, 1.0f), 11);
  EXPECT_EQ(g.hitTest(-5, 0, 1.0f), 10);

  LinkGeom h = straight(0, 0, 100, 0);
  h.cp1 = h.fromPoint;
  h.cp4 = h.toPoint;
  h.mode = LINK_CURVE;
  h.cp2.x = 50;
  h.cp3.x = 54;
  EXPECT_EQ(h.hitTest(50, 0, 1.0f), 13);   // within 5 of both middles: 13 wins
  EXPECT_EQ(h.hitTest(46, 5, 1.0f), 12);
  EXPECT_EQ(h.hitTest(50, 6, 1.0f), -1);
}

TEST(LinkGeomHandles, DragsMoveTheirHandle) {
  LinkGeom g = straight(0, 0, 100, 0);
  g.moveHandle(30, 41, 2.0f, 11);
  EXPECT_EQ(g.toPoint.x, 15);
  EXPECT_EQ(g.toPoint.y, 20);
  EXPECT_EQ(g.toPort, -1);
  g.moveHandle(8, 8, 1.0f, 10);
  EXPECT_EQ(g.fromPoint.x, 8);
  EXPECT_EQ(g.fromPort, -1);

  // In curve mode the loose end follows the mouse (the drop looks under it) and the middle
  // handles move alone.
  CodedBox target(5, "T", 200, 0);
  LinkGeom c(nullptr, 6, &target, 2);
  c.moveHandle(50, 60, 1.0f, 11);
  EXPECT_EQ(c.to, nullptr);
  int x = 0, y = 0;
  c.getToPoint(&x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  c.moveHandle(5, 6, 1.0f, 12);
  c.moveHandle(7, 8, 1.0f, 13);
  EXPECT_EQ(c.cp2.x, 5);
  EXPECT_EQ(c.cp3.y, 8);
}

TEST(LinkGeomHandles, MovingKeepsAttachedEnds) {
  CodedBox a(5, "A", 0, 0), b(5, "B", 0, 100);
  LinkGeom s(0, 0, 0);
  s.setFrom(&a, 6);
  s.setTo(&b, 2);
  s.moveBy(10, 10);   // straight with both ends attached: nothing moves
  EXPECT_EQ(s.fromPoint.x, 40);
  EXPECT_EQ(s.toPoint.y, 100);

  LinkGeom c = s;
  c.setCurve();
  c.moveBy(10, 10);   // curve: the control points move, the attached ends stay
  EXPECT_EQ(c.cp2.x, 50);
  EXPECT_EQ(c.cp1.x, 50);
  EXPECT_EQ(c.fromPoint.x, 40);

  LinkGeom loose = straight(0, 0, 5, 5);
  loose.moveBy(1, 2);
  EXPECT_EQ(loose.fromPoint.y, 2);
  EXPECT_EQ(loose.toPoint.x, 6);
}

TEST(LinkGeomHandles, RectangleTakesBothEndsStrictly) {
  LinkGeom g = straight(10, 10, 20, 20);
  EXPECT_EQ(g.isInside(0, 0, 30, 30, 1.0f), 1);
  EXPECT_EQ(g.isInside(10, 0, 30, 30, 1.0f), 0);   // on the edge is outside
  EXPECT_EQ(g.isInside(0, 0, 30, 30, 2.0f), 0);    // zoomed, the to end lies at 40
}

TEST(LinkGeomHead, BarbsBackAlongTheLine) {
  int out[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(LinkGeom::arrowHead(5, 5, 5, 5, out), 0);
  EXPECT_EQ(out[0], 1);   // equal points write nothing
  ASSERT_EQ(LinkGeom::arrowHead(0, 0, 20, 0, out), 1);
  const int expected[6] = {10, 5, 20, 0, 10, -5};
  for (int i = 0; i < 6; i++) EXPECT_EQ(out[i], expected[i]) << i;
  // Straight down: the tiny x offset against division by zero shows in the truncation.
  ASSERT_EQ(LinkGeom::arrowHead(0, 0, 0, 20, out), 1);
  const int down[6] = {-5, 11, 0, 20, 4, 10};
  for (int i = 0; i < 6; i++) EXPECT_EQ(out[i], down[i]) << i;
}

TEST(LinkGeomText, RoundTripKeepsNamesPendingUntilRelink) {
  FakeBehaviour behaviour;
  DiagLogic logic;
  DiagNode task(5, 0, 0, "Fly");
  DiagNode state(70, 0, 100, "Wait");
  state.setBaseClass("G1");
  task.setBaseClass("G1");
  GfxObjList tasks, states;
  tasks.addElem(&task);
  states.addElem(&state);
  behaviour.lists[5] = &tasks;
  behaviour.lists[70] = &states;

  LinkGeom g(&task, 6, &state, 2);
  g.fromPoint.x = 1;
  g.toPoint.y = 2;
  g.word = 7;
  g.cp3.x = 33;
  g.aux[2].y = 9;
  std::string text = captureWrite([&](FILE* f) { EXPECT_EQ(g.write(f), 1); });
  EXPECT_EQ(text.rfind("Fly\n5\nWait\n70\n6\t2\t1\t0\t0\t2\t1\t7\n", 0), 0u) << text;

  FILE* f = streamOf(text);
  LinkGeom r(0, 0, 0);
  ASSERT_EQ(r.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(r.fresh, 0);
  EXPECT_EQ(r.from, nullptr);
  EXPECT_STREQ(r.fromName, "Fly");
  EXPECT_EQ(r.toType, 70);
  EXPECT_EQ(r.word, 7);
  EXPECT_EQ(r.cp3.x, 33);
  EXPECT_EQ(r.aux[2].y, 9);
  EXPECT_EQ(r.mode, LINK_CURVE);

  // Without a logic nothing resolves; in the wrong group the names stay for a later relink,
  // and a save in between writes them back unchanged.
  EXPECT_EQ(r.relink(nullptr, "G1"), nullptr);
  EXPECT_EQ(r.relink(&logic, "G2"), nullptr);
  EXPECT_STREQ(r.fromName, "Fly");
  EXPECT_EQ(captureWrite([&](FILE* out) { r.write(out); }), text);
  EXPECT_EQ(r.relink(&logic, "G1"), &state);
  EXPECT_EQ(r.from, &task);
  EXPECT_EQ(r.to, &state);
  EXPECT_EQ(r.fromName, nullptr);
  EXPECT_EQ(r.toName, nullptr);

  // Copies never take the pending names.
  LinkGeom pending(0, 0, 0);
  f = streamOf(text);
  ASSERT_EQ(pending.read(f, 610), 1);
  fclose(f);
  LinkGeom copy(pending);
  EXPECT_EQ(copy.fromName, nullptr);
  EXPECT_EQ(copy.word, 7);

  // A to end dragged loose, or given another element, forgets its pending name.
  pending.moveHandle(500, 500, 1.0f, 11);
  EXPECT_EQ(pending.toName, nullptr);
  std::string loose = captureWrite([&](FILE* out) { pending.write(out); });
  EXPECT_EQ(loose.rfind("Fly\n5\nNULL\n", 0), 0u) << loose;
  f = streamOf(text);
  ASSERT_EQ(pending.read(f, 610), 1);
  fclose(f);
  DiagNode other(5, 0, 300, "Land");
  pending.setTo(&other, 2);
  EXPECT_EQ(pending.toName, nullptr);
  pending.setFrom(&task, 6);
  EXPECT_EQ(pending.fromName, nullptr);
  EXPECT_EQ(captureWrite([&](FILE* out) { pending.write(out); }).rfind("Fly\n5\nLand\n5\n", 0),
            0u);
}

TEST(LinkGeomText, EntryPointSavedByIdAndFoundAgain) {
  FakeBehaviour behaviour;
  DiagLogic logic;
  DiagNode task(5, 0, 0, "Fly");
  DiagNode next(5, 0, 100, "Land");
  PointRep* entry = next.createPoint(2);
  ASSERT_NE(entry, nullptr);
  entry->id = 4711;
  logic.elements.addElem(&next);
  GfxObjList tasks;
  tasks.addElem(&task);
  behaviour.lists[5] = &tasks;

  LinkGeom g(&task, 6, entry, 1);
  std::string text = captureWrite([&](FILE* f) { g.write(f); });
  EXPECT_EQ(text.rfind("Fly\n5\n4711\n2\n6\t1\t", 0), 0u) << text;
  FILE* f = streamOf(text);
  LinkGeom r(0, 0, 0);
  ASSERT_EQ(r.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(captureWrite([&](FILE* out) { r.write(out); }), text);   // the id while pending
  EXPECT_EQ(r.relink(&logic, nullptr), entry);
  EXPECT_EQ(r.to, entry);
  EXPECT_EQ(r.from, &task);
}

TEST(LinkGeomText, MalformedFormsAreRefusedAndTheLinkKept) {
  const char* cases[] = {
      "",                                                     // nothing at all
      "NULL\nNULL\n1\t2\t3\n",                                // numbers line cut short
      "NULL\nNULL\n1\t2\t3\t4\t5\t6\t1\t0\n1\t1\n2\t2\n",     // control points cut short
      "A\n",                                                  // a name without type code
  };
  for (const char* text : cases) {
    LinkGeom g = straight(1, 2, 3, 4);
    g.word = 5;
    FILE* f = streamOf(text);
    EXPECT_EQ(g.read(f, 610), 0) << text;
    fclose(f);
    EXPECT_EQ(g.word, 5);
    EXPECT_EQ(g.toPoint.y, 4);
    EXPECT_EQ(g.fromName, nullptr);
  }
  // A name of 100 characters or more cannot be an element name of the form.
  LinkGeom g(0, 0, 0);
  FILE* f = streamOf(std::string(150, 'n') + "\n5\nNULL\n0\t0\t0\t0\t0\t0\t0\t0\n");
  EXPECT_EQ(g.read(f, 610), 0);
  fclose(f);
}
