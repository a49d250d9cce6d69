// Arrow node base: the box centred where the node is made, the owned arrow that moves,
// selects, highlights and relinks with it, copies of looping arrows, the reconnection of a
// loose arrow after a paste, and the arrow's place in the text form by version.
#include "dbobj/arrow_node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"
#include "link/ring_records.h"

TEST(ArrowNodeNew, BoxCentredWithItsArrowBelow) {
  DiagArrowNode node(5, 100, 100, "Go");
  EXPECT_EQ(node.x, 60);
  EXPECT_EQ(node.y, 80);
  ASSERT_NE(node.arrow, nullptr);
  EXPECT_EQ(node.arrow->link.from, &node);
  EXPECT_EQ(node.arrow->dangling, 1);
  EXPECT_EQ(node.arrow->label.label.scope, 3);
  EXPECT_EQ(node.arrow->label.label.longText, nullptr);
  int x = 0, y = 0;
  node.arrow->link.getFromPoint(&x, &y);
  EXPECT_EQ(x, 100);   // the bottom middle of the box
  EXPECT_EQ(y, 120);
  node.arrow->link.getToPoint(&x, &y);
  EXPECT_EQ(y, 140);
  EXPECT_EQ(node.isLinked(), 1);   // a dangling arrow counts
  EXPECT_EQ(node.hasArrowTarget(), 0);
  node.deleteArrow();
  EXPECT_EQ(node.isLinked(), 0);
}

TEST(ArrowNodeNew, MovesSelectsAndRenamesItsArrow) {
  DiagArrowNode node(5, 100, 100, "Go");
  node.moveBy(10, 5);
  int x = 0, y = 0;
  node.arrow->link.getToPoint(&x, &y);   // the loose end moves along
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 145);
  EXPECT_EQ(node.arrow->label.x, 110 + 13);
  node.select(1);
  EXPECT_EQ(node.arrow->selCount, 1);
  node.select(0);
  node.arrow->selCount = 1;
  EXPECT_EQ(node.getSelected(), node.arrow);
  EXPECT_EQ(node.getSelectedOf(4), node.arrow);
  node.arrow->selCount = 0;

  // A pick on the loose end answers the arrow (the drag of its end).
  EXPECT_EQ(node.pick(110, 145, ALL), node.arrow);
  EXPECT_EQ(node.pick(110, 105, ALL), &node);

  DiagLogic logic;
  node.setLogic(&logic);
  node.setModel(&logic);
  EXPECT_EQ(node.arrow->logic, &logic);
  EXPECT_EQ(node.arrow->model, &logic);
  node.setBaseClass("G");
  EXPECT_STREQ(node.arrow->baseClass, "G");
}

TEST(ArrowNodeNew, AnEngineAsksOnlyTheArrowForTheSelectedObject) {
  DiagArrowNode node(5, 100, 100, "Go");
  node.selCount = 1;
  EXPECT_EQ(node.getSelectedOf(ALL), &node);
  kernelSetEngine(1);
  Base* nodeOnly = node.getSelectedOf(ALL);
  node.arrow->selCount = 1;
  Base* withArrow = node.getSelectedOf(ALL);
  ArrowRep* arrow = node.arrow;
  node.deleteArrow();
  Base* noArrow = node.getSelectedOf(ALL);
  kernelSetEngine(0);
  EXPECT_EQ(nodeOnly, nullptr);
  EXPECT_EQ(withArrow, arrow);
  EXPECT_EQ(noArrow, nullptr);
}

TEST(ArrowNodeNew, RuntimeMessagesStartTheArrowHighlight) {
  FakeDbServices db;
  db.highlight = 12;
  DiagArrowNode node(5, 100, 100, "Go");
  MonRecord msg{};
  strcpy(msg.object, "Go");
  msg.type = 5;
  msg.value = 1;
  EXPECT_EQ(node.onRuntimeMsgTyped(&msg), 1);
  EXPECT_EQ(node.arrow->highlight, 0);   // value 1 does not start the arrow
  EXPECT_EQ(node.highlight, 12);
  msg.value = 2;
  EXPECT_EQ(node.onRuntimeMsgTyped(&msg), 2);
  EXPECT_EQ(node.arrow->highlight, 12);
  EXPECT_EQ(node.onRuntimeMsg(&msg), 2);
  EXPECT_EQ(node.arrow->highlight, 11);
  EXPECT_EQ(node.highlight, 11);
  strcpy(msg.object, "Other");
  EXPECT_EQ(node.onRuntimeMsg(&msg), 0);
  EXPECT_EQ(node.decHighlight(), 10);
  EXPECT_EQ(node.arrow->highlight, 10);
}

TEST(ArrowNodeCopy, LoopingArrowLoopsToTheCopysOwnEntryPoint) {
  DiagArrowNode node(5, 100, 100, "Loop");
  PointRep* entry = node.createPoint(2);
  ASSERT_NE(entry, nullptr);
  node.arrow->setTo(entry, 1);
  EXPECT_EQ(node.arrow->dangling, 0);
  node.arrow->immediate = 1;

  Base* dup = node.duplicate();
  DiagArrowNode* copy = static_cast<DiagArrowNode*>(dup);
  ASSERT_NE(copy->entryPoint, nullptr);
  ASSERT_NE(copy->arrow, nullptr);
  EXPECT_NE(copy->arrow, node.arrow);
  EXPECT_EQ(copy->arrow->link.from, copy);
  EXPECT_EQ(copy->arrow->link.to, copy->entryPoint);
  EXPECT_EQ(copy->arrow->link.toPort, 1);
  EXPECT_EQ(copy->arrow->dangling, 0);
  EXPECT_EQ(copy->arrow->immediate, 1);
  EXPECT_EQ(copy->id, -1);
  // Relinking the pasted copy keeps the loop.
  GfxObjList pasted;
  pasted.addElem(copy);
  copy->connectArrow(&pasted);
  EXPECT_EQ(copy->arrow->link.to, copy->entryPoint);
  delete dup;

  // A copy of an arrow to another element is loose.
  DiagNode other(5, 400, 400, "Other");
  node.arrow->setTo(&other, 2);
  DiagArrowNode target(5, 0, 0, "T");
  node.copyTo(&target);
  EXPECT_EQ(target.arrow->link.to, nullptr);
  // Without an arrow the copy has none either.
  node.deleteArrow();
  node.copyTo(&target);
  EXPECT_EQ(target.arrow, nullptr);
}

TEST(ArrowNodeCopy, ConnectArrowAttachesTheLooseEnd) {
  DiagArrowNode a(5, 100, 100, "A");   // loose end at (100, 140)
  DiagNode far(5, 500, 500, "Far");
  GfxObjList list;
  list.addElem(&far);
  a.connectArrow(&list);
  EXPECT_EQ(a.arrow->link.to, nullptr);   // nothing under the end: left dangling
  EXPECT_EQ(a.arrow->dangling, 1);

  DiagNode b(5, 60, 140, "B");          // its top middle (100, 140) under the end
  list.addElem(&b);
  a.connectArrow(&list);
  EXPECT_EQ(a.arrow->link.to, &b);
  EXPECT_EQ(a.arrow->link.toPort, 2);
  EXPECT_EQ(a.arrow->dangling, 0);
  EXPECT_EQ(a.getArrowTarget(), &b);
  EXPECT_EQ(a.isArrowTarget(&b), 1);

  // An entry point under the end takes the arrow when no box spot does.
  DiagArrowNode c(5, 100, 100, "C");
  DiagNode d(5, 300, 300, "D");
  PointRep* entry = d.createPoint(2);
  entry->setPos(100, 140);
  GfxObjList second;
  second.addElem(&d);
  c.connectArrow(&second);
  EXPECT_EQ(c.arrow->link.to, entry);
  EXPECT_EQ(c.arrow->link.toPort, 1);
}

TEST(ArrowNodeText, RoundTripAndVersions) {
  DiagArrowNode node(5, 100, 100, "Go");
  node.createPoint(2);
  node.arrow->immediate = 1;
  std::string text = captureWrite([&](FILE* f) { EXPECT_EQ(node.write(f), 1); });
  EXPECT_EQ(text.rfind("XARROW\n1\t1\t0\t6\n", 0), 0u) << text.substr(0, 40);
  DiagArrowNode back(5, 0, 0, "x");
  FILE* f = streamOf(text);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_EQ(back.x, 60);
  EXPECT_EQ(back.arrow->immediate, 1);
  EXPECT_EQ(back.arrow->link.from, &back);
  ASSERT_NE(back.entryPoint, nullptr);

  DiagArrowNode none(5, 0, 0, "None");
  none.deleteArrow();
  text = captureWrite([&](FILE* out) { none.write(out); });
  EXPECT_EQ(text.rfind("NULL\n-40\t-20\t80\t40\nNULL\nNULL\n", 0), 0u);
  f = streamOf(text);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  fclose(f);
  EXPECT_EQ(back.arrow, nullptr);

  // Version 63 holds the points before the arrow, version 64 inside the node section.
  const char* files[] = {"arrow_node_v63.txt", "arrow_node_v64.txt"};
  for (const char* file : files) {
    DiagArrowNode old(5, 0, 0, "x");
    ASSERT_EQ(readObjectFile(diagramData(file).c_str(), &old), 1) << file;
    EXPECT_EQ(old.x, 60) << file;
    EXPECT_EQ(old.y, 80);
    EXPECT_EQ(old.id, 9);
    EXPECT_STREQ(old.name, "Go");
    ASSERT_NE(old.arrow, nullptr);
    EXPECT_EQ(old.arrow->dangling, 1);
    EXPECT_EQ(old.arrow->exitPort, 6);
    EXPECT_EQ(old.arrow->link.toPoint.y, 140);
  }
  // Read with the wrong version the sections do not line up: refused, node kept.
  DiagArrowNode kept(5, 100, 100, "Kept");
  FILE* wrong = fopen(diagramData("arrow_node_v64.txt").c_str(), "r");
  ASSERT_NE(wrong, nullptr);
  int type = 0, version = 0;
  ASSERT_EQ(fscanf(wrong, "%d %d", &type, &version), 2);
  EXPECT_EQ(kept.read(wrong, 63), 0);
  fclose(wrong);
  EXPECT_STREQ(kept.name, "Kept");
  EXPECT_NE(kept.arrow, nullptr);
}
