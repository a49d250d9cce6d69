// Diagram node base: the box and its connection spots, picks and rectangles, entry and exit
// points placed on the box, selection and owner links passed to the points, copies, and the
// text form with its point sections and old-version forms.
#include "dbobj/node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "dbobj/point_rep.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"
#include "link/ring_records.h"

// The node bases append their operations after the 78 of BaseObj, in this order; the
// concrete elements of the behaviour and model editors (and generated code) rely on it.
TEST(NodeSlots, NodeArrowAndAnchorBasesAppendInOrder) {
  struct Slot {
    long index;
    long expected;
    const char* name;
  };
  const Slot slots[] = {
      {vtableSlot(&NodeObj::acceptsSpot), 79, "acceptsSpot"},
      {vtableSlot(&NodeObj::maxLinks), 80, "maxLinks"},
      {vtableSlot(static_cast<void (NodeObj::*)(NodeObj*)>(&NodeObj::copyTo)), 81,
       "NodeObj::copyTo"},
      {vtableSlot(static_cast<void (NodeObj::*)(NodeObj*)>(&NodeObj::assign)), 82,
       "NodeObj::assign"},
      {vtableSlot(static_cast<void (ArrowNodeObj::*)(ArrowNodeObj*)>(&ArrowNodeObj::copyTo)),
       83, "ArrowNodeObj::copyTo"},
      {vtableSlot(static_cast<void (ArrowNodeObj::*)(ArrowNodeObj*)>(&ArrowNodeObj::assign)),
       84, "ArrowNodeObj::assign"},
      {vtableSlot(&AnchorNodeObj::setArrowDangling), 83, "setArrowDangling"},
      {vtableSlot(&AnchorNodeObj::linksTo), 84, "linksTo"},
      {vtableSlot(static_cast<void (AnchorNodeObj::*)(AnchorNodeObj*)>(&AnchorNodeObj::copyTo)),
       85, "AnchorNodeObj::copyTo"},
      // Replaced operations keep their BaseObj slots.
      {vtableSlot(&NodeObj::hitSide), 45, "NodeObj::hitSide"},
      {vtableSlot(&ArrowNodeObj::connectArrow), 62, "ArrowNodeObj::connectArrow"},
      {vtableSlot(&AnchorNodeObj::isPointFree), 49, "AnchorNodeObj::isPointFree"},
  };
  for (const auto& s : slots) EXPECT_EQ(s.index, s.expected) << s.name;
}

TEST(NodeBox, NewNodeIs80By40WhateverItsName) {
  const char* names[] = {"a", "a_rather_long_task_name_of_many_letters", ""};
  for (const char* n : names) {
    DiagNode node(5, 10, 20, n);
    EXPECT_EQ(node.x, 10);
    EXPECT_EQ(node.y, 20);
    EXPECT_EQ(node.width, 80) << n;
    EXPECT_EQ(node.height, 40) << n;
    EXPECT_EQ(node.entryPoint, nullptr);
  }
  // Once the label width is known (measured by a drawing), fitSize widens a long name's box.
  DiagNode node(5, 0, 0, "a_rather_long_task_name");   // 23 characters: 138 pixels
  node.labelWidth();
  node.width = 10;
  node.height = 10;
  node.fitSize();
  EXPECT_EQ(node.width, 138 + 15);
  EXPECT_EQ(node.height, 40);
  DiagNode small(5, 0, 0, "abcdefghij");   // 10 characters: 60 pixels, under 66
  small.labelWidth();
  small.fitSize();
  EXPECT_EQ(small.width, 80);
}

// An engine leaves new boxes unsized; an arrow node then lies at its centre point and an
// anchor keeps its offset.
TEST(NodeBox, EngineNodesAreUnsized) {
  kernelSetEngine(1);
  DiagNode node(5, 100, 50, "a_rather_long_task_name");
  DiagArrowNode arrowed(5, 100, 50, "Go");
  DiagAnchor anchored(5, 100, 50, "At");
  node.fitSize();   // and never fitted to its label
  kernelSetEngine(0);
  EXPECT_EQ(node.x, 100);
  EXPECT_EQ(node.y, 50);
  EXPECT_EQ(node.width, 0);
  EXPECT_EQ(node.height, 0);
  EXPECT_EQ(arrowed.x, 100);
  EXPECT_EQ(arrowed.y, 50);
  EXPECT_EQ(arrowed.width, 0);
  EXPECT_EQ(anchored.anchorX, 105);
  EXPECT_EQ(anchored.anchorY, 45);
  EXPECT_EQ(anchored.height, 0);
}

TEST(NodeBox, ConnectionSpots) {
  DiagNode node(5, 100, 200, "n");
  node.width = 81;   // halves by integer division
  node.height = 41;
  const int expected[9][2] = {{140, 220}, {100, 200}, {140, 200}, {181, 200}, {181, 220},
                              {181, 241}, {140, 241}, {100, 241}, {100, 220}};
  for (int spot = 0; spot < 9; spot++) {
    int out[2] = {0, 0};
    node.getPos(spot, out);
    EXPECT_EQ(out[0], expected[spot][0]) << spot;
    EXPECT_EQ(out[1], expected[spot][1]) << spot;
  }
  int out[2] = {-1, -2};
  node.getPos(9, out);
  node.getPos(-1, out);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(out[1], -2);
}

TEST(NodeBox, HitSideReachesTenPixelsInclusive) {
  DiagNode node(5, 0, 0, "n");   // 80 x 40: centre (40, 20)
  struct Case {
    int x, y, spot;
  };
  const Case cases[] = {
      {50, 30, 0},    // exactly 10 from the centre on both axes
      {30, 10, 0},
      {51, 20, -1},   // 11 from the centre, nothing else in reach
      {40, 9, 2},     // 11 above the centre: the middle of the top side
      {-10, -10, 1},
      {90, 50, 5},
      {91, 50, -1},
      {0, 20, 8},
      {80, 25, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(node.hitSide(c.x, c.y), c.spot) << c.x << "," << c.y;
  // On a small box the centre is tested first.
  DiagNode small(5, 0, 0, "s");
  small.width = 12;
  small.height = 12;
  EXPECT_EQ(small.hitSide(6, 0), 0);
  EXPECT_EQ(small.hitSide(0, 0), 0);
}

TEST(NodeBox, PickAndRectangleAreStrict) {
  DiagNode node(5, 10, 10, "n");
  EXPECT_EQ(node.pick(11, 11, ALL), &node);
  EXPECT_EQ(node.pickPart, 0);
  EXPECT_EQ(node.pick(10, 30, ALL), nullptr);   // on the border
  EXPECT_EQ(node.pick(90, 30, ALL), nullptr);
  node.scale = 2.0f;
  EXPECT_EQ(node.pick(179, 99, ALL), &node);
  EXPECT_EQ(node.pick(181, 30, ALL), nullptr);
  node.scale = 1.0f;

  node.pickPart = 7;
  EXPECT_EQ(node.pickExcept(11, 11, ALL, &node), nullptr);
  EXPECT_EQ(node.pickPart, 7);   // restored

  EXPECT_EQ(node.isInside(10, 0, 100, 100), 0);   // the corner on the edge
  EXPECT_EQ(node.selCount, 0);
  EXPECT_EQ(node.isInside(9, 9, 91, 51), 1);
  EXPECT_EQ(node.selCount, 1);
}

TEST(NodePoints, CreatedOnTheBoxAndRefusedWhenTaken) {
  DiagNode node(5, 10, 20, "Fly");
  EXPECT_EQ(node.isPointFree(2), 1);
  EXPECT_EQ(node.isPointFree(3), 1);
  EXPECT_EQ(node.isPointFree(7), 1);
  PointRep* entry = node.createPoint(2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(node.entryPoint, entry);
  EXPECT_EQ(entry->target, &node);
  EXPECT_EQ(entry->x, 10);
  EXPECT_EQ(entry->y, 20);
  EXPECT_EQ(entry->spot, 1);   // an entry point hangs from its node's link count 1
  EXPECT_STREQ(entry->name, "Fly");
  EXPECT_EQ(node.isPointFree(2), 0);
  EXPECT_EQ(node.createPoint(2), nullptr);

  PointRep* exit = node.createPoint(3);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->spot, 5);
  EXPECT_EQ(node.getPoint(3), exit);
  EXPECT_EQ(node.getPoint(4), nullptr);

  PointRep* spare = new PointRep(0, 0, 2, &node);
  EXPECT_EQ(node.setPoint(spare), nullptr);   // the entry slot is taken
  delete spare;

  // Points move and rename with their node.
  node.moveBy(5, -5);
  EXPECT_EQ(entry->x, 15);
  EXPECT_EQ(exit->y, 15);
  EXPECT_EQ(node.rename("Land", 0), 1);
  EXPECT_STREQ(entry->name, "Land");
  EXPECT_STREQ(exit->name, "Land");

  // The link spot of a point: 1 near its anchor.
  EXPECT_EQ(node.getPointLink(2, 15, 15), 1);
  EXPECT_EQ(node.getPointLink(2, 200, 200), -1);
  EXPECT_EQ(node.getPointLink(9, 15, 15), -1);

  node.deletePoint(2);
  EXPECT_EQ(node.entryPoint, nullptr);
  EXPECT_EQ(node.isPointFree(2), 1);
}

TEST(NodePoints, PlacedPointTakesTheNodesIdentity) {
  DiagNode node(5, 0, 0, "Fly");
  DiagLogic logic;
  CodedBox scenario(17, "Scn");
  node.setBaseClass("G1");
  node.setScenario(&scenario);
  node.setLogic(&logic);
  PointRep* point = new PointRep(0, 0, 3, nullptr);
  ASSERT_EQ(node.setPoint(point), point);
  EXPECT_EQ(node.exitPoint, point);
  EXPECT_STREQ(point->name, "Fly");
  EXPECT_STREQ(point->baseClass, "G1");
  EXPECT_EQ(point->scenario, &scenario);
  EXPECT_EQ(point->logic, &logic);

  // Owner links reach the points too.
  DiagLogic other;
  node.setLogic(&other);
  EXPECT_EQ(point->logic, &other);
  node.setBaseClass("G2");
  EXPECT_STREQ(point->baseClass, "G2");
}

TEST(NodePoints, SelectionAndSearchesReachThePoints) {
  DiagNode node(5, 0, 0, "Fly");
  PointRep* entry = node.createPoint(2);
  PointRep* exit = node.createPoint(3);
  entry->id = 21;
  exit->id = 22;
  node.id = 20;

  node.select(1);
  EXPECT_EQ(entry->selCount, 1);
  EXPECT_EQ(exit->selectMark, 1);
  EXPECT_EQ(node.selectMark, 1);
  EXPECT_EQ(node.getSelected(), &node);
  node.select(0);
  EXPECT_EQ(node.getSelected(), nullptr);
  exit->selCount = 1;
  EXPECT_EQ(node.getSelected(), exit);
  EXPECT_EQ(node.getSelectedOf(3), exit);
  exit->selCount = 0;
  {
    LiveRun live(4);   // selection marks stay 0 while a run is live
    node.select(1);
    EXPECT_EQ(node.selectMark, 0);
    EXPECT_EQ(entry->selectMark, 0);
    EXPECT_EQ(entry->selCount, 1);
  }

  EXPECT_EQ(node.findById(20), &node);
  EXPECT_EQ(node.findById(22), exit);
  EXPECT_EQ(node.findById(23), nullptr);
  EXPECT_EQ(node.findByTypeId(2, 21), entry);
  EXPECT_EQ(node.findByTypeId(3, 21), nullptr);
  EXPECT_EQ(node.findByTypeId(5, 20), &node);
}

TEST(NodePoints, RuntimeMessagesGoToThePointOfTheirType) {
  FakeDbServices db;
  db.highlight = 9;
  DiagNode node(5, 0, 0, "Fly");
  PointRep* entry = node.createPoint(2);
  MonRecord msg{};
  strcpy(msg.object, "Fly");
  msg.value = 3;
  msg.type = 2;
  EXPECT_EQ(node.onRuntimeMsgTyped(&msg), 3);   // the point's answer
  EXPECT_EQ(entry->highlight, 9);
  EXPECT_EQ(node.highlight, 0);
  EXPECT_EQ(node.onRuntimeMsg(&msg), 0);        // taken by the point, answers 0
  EXPECT_EQ(entry->highlight, 8);
  msg.type = 3;                                 // no exit point: nobody takes it
  EXPECT_EQ(node.onRuntimeMsgTyped(&msg), 0);
  msg.type = 5;
  EXPECT_EQ(node.onRuntimeMsgTyped(&msg), 3);
  EXPECT_EQ(node.highlight, 9);
  EXPECT_EQ(node.decHighlight(), 8);
  EXPECT_EQ(entry->highlight, 7);
}

TEST(NodeCopy, CopiesTakeTheBoxAndOwnPoints) {
  DiagNode node(5, 10, 20, "Fly");
  node.width = 100;
  node.id = 5;
  node.createPoint(2);
  DiagNode copy(5, 0, 0, "x");
  copy.createPoint(3);
  node.copyTo(&copy);
  EXPECT_EQ(copy.x, 10);
  EXPECT_EQ(copy.width, 100);
  EXPECT_EQ(copy.id, -1);
  EXPECT_EQ(copy.sourceId, 5);
  ASSERT_NE(copy.entryPoint, nullptr);
  EXPECT_NE(copy.entryPoint, node.entryPoint);
  EXPECT_EQ(copy.entryPoint->target, &copy);
  EXPECT_EQ(copy.exitPoint, nullptr);   // the copy's own exit point went

  DiagNode other(5, 1, 1, "y");
  other.createPoint(3);
  other.assign(&node);
  EXPECT_EQ(other.exitPoint, nullptr);
  ASSERT_NE(other.entryPoint, nullptr);
  EXPECT_EQ(other.entryPoint->target, &other);
}

TEST(NodeText, RoundTripWithBothPoints) {
  DiagNode node(5, 10, 20, "Fly");
  node.width = 90;
  node.colour = 0x123456;
  node.createPoint(2);
  node.createPoint(3);
  node.exitPoint->moveBy(3, 4);
  node.entryPoint->rate.setPeriod(12);
  std::string text = captureWrite([&](FILE* f) { EXPECT_EQ(node.write(f), 1); });
  EXPECT_EQ(text.rfind("10\t20\t90\t40\nEPOINT\nFly\n5\n", 0), 0u);
  EXPECT_NE(text.find("\nXPOINT\nFly\n5\n"), std::string::npos);

  DiagNode back(5, 0, 0, "x");
  FILE* f = streamOf(text);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_EQ(back.x, 10);
  EXPECT_EQ(back.width, 90);
  EXPECT_STREQ(back.name, "Fly");
  EXPECT_EQ(back.colour, 0x123456);
  ASSERT_NE(back.entryPoint, nullptr);
  ASSERT_NE(back.exitPoint, nullptr);
  EXPECT_EQ(back.exitPoint->x, 13);
  EXPECT_EQ(back.exitPoint->y, 24);
  EXPECT_EQ(back.entryPoint->type, 2);
  EXPECT_EQ(back.exitPoint->type, 3);
  EXPECT_EQ(back.entryPoint->rate.period, 12);
  // The point's target is the node's name until the logic relinks it.
  EXPECT_TRUE(back.entryPoint->hasPendingTarget());

  // A node without points writes two NULL sections and reads back without points.
  DiagNode bare(5, 1, 2, "Bare");
  text = captureWrite([&](FILE* out) { bare.write(out); });
  EXPECT_EQ(text.rfind("1\t2\t80\t40\nNULL\nNULL\nNULL\nBare\n", 0), 0u);
  f = streamOf(text);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  fclose(f);
  EXPECT_EQ(back.entryPoint, nullptr);
  EXPECT_EQ(back.exitPoint, nullptr);
}

TEST(NodeText, ReadingAgainKeepsTheOwnPointsThatLinksReferTo) {
  DiagNode node(5, 10, 20, "Fly");
  node.createPoint(2);
  node.entryPoint->moveBy(7, 0);
  const std::string text = captureWrite([&](FILE* f) { node.write(f); });
  DiagNode again(5, 0, 0, "Fly");
  PointRep* own = again.createPoint(2);
  again.createPoint(3);
  FILE* f = streamOf(text);
  ASSERT_EQ(again.read(f, DB_FILE_VERSION), 1);
  fclose(f);
  EXPECT_EQ(again.entryPoint, own);   // the same object, with what was read
  EXPECT_EQ(own->x, 17);
  EXPECT_EQ(again.exitPoint, nullptr);   // the file's NULL section drops it
}

TEST(NodeText, OldVersions) {
  struct Case {
    const char* file;
    bool entry;
    int colour;
  };
  const Case cases[] = {
      {"node_v63.txt", false, 0xFFFFFF},   // no point sections
      {"node_v388.txt", true, 0xFFFFFF},   // no colour line at all
      {"node_v400.txt", true, 255},        // the colour after the node
      {"node_v409.txt", true, 255},
  };
  for (const Case& c : cases) {
    DiagNode node(5, 0, 0, "x");
    ASSERT_EQ(readObjectFile(diagramData(c.file).c_str(), &node), 1) << c.file;
    EXPECT_EQ(node.x, 10) << c.file;
    EXPECT_EQ(node.y, 20);
    EXPECT_EQ(node.width, 80);
    EXPECT_EQ(node.id, 7);
    EXPECT_STREQ(node.name, "Fly");
    EXPECT_EQ(node.colour, c.colour) << c.file;
    EXPECT_EQ(node.entryPoint != nullptr, c.entry) << c.file;
    EXPECT_EQ(node.exitPoint, nullptr);
    if (node.entryPoint != nullptr) {
      EXPECT_EQ(node.entryPoint->spot, 1);
      EXPECT_EQ(node.entryPoint->x, 10);
    }
  }
}

TEST(NodeText, CutShortFormsLeaveTheNodeAsItWas) {
  DiagNode node(5, 10, 20, "Fly");
  node.createPoint(2);
  const std::string full = captureWrite([&](FILE* f) { node.write(f); });
  const size_t cuts[] = {0, 6, 20, full.find("\nNULL\n") + 1, full.rfind("Fly.source")};
  for (size_t cut : cuts) {
    DiagNode target(5, 1, 2, "Keep");
    PointRep* keep = target.createPoint(3);
    FILE* f = streamOf(full.substr(0, cut));
    EXPECT_EQ(target.read(f, DB_FILE_VERSION), 0) << cut;
    fclose(f);
    EXPECT_EQ(target.x, 1);
    EXPECT_STREQ(target.name, "Keep");
    EXPECT_EQ(target.exitPoint, keep);
    EXPECT_EQ(target.entryPoint, nullptr);
  }
  // A section word that is neither NULL nor followed by a point form.
  DiagNode target(5, 1, 2, "Keep");
  FILE* f = streamOf("1\t2\t3\t4\nBOGUS\n");
  EXPECT_EQ(target.read(f, DB_FILE_VERSION), 0);
  fclose(f);
}

TEST(NodeLifecycle, ClearTellsTheLogicToForgetThePoints) {
  struct ForgetfulLogic : DiagLogic {
    void unlink(Base* obj) override { forgotten.push_back(obj); }
    std::vector<Base*> forgotten;
  } logic;
  DiagNode node(5, 0, 0, "Fly");
  node.setLogic(&logic);
  PointRep* entry = node.createPoint(2);
  PointRep* exit = node.createPoint(3);
  node.clear();
  ASSERT_EQ(logic.forgotten.size(), 2u);
  EXPECT_EQ(logic.forgotten[0], entry);
  EXPECT_EQ(logic.forgotten[1], exit);
  EXPECT_EQ(node.entryPoint, nullptr);
  EXPECT_EQ(node.exitPoint, nullptr);
  EXPECT_EQ(node.hasInputs(), 0);
}
