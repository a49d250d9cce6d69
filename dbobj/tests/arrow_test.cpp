// Exit arrows: construction and label placement, picking and dragging of their handles, the
// drop rules that find a target, the immediate check, copies, and the text form of every
// version.
#include "dbobj/arrow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/temp_strings.h"

#include "dbobj/point_rep.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// A node whose bottom middle (spot 6) is at (x, y).
struct Source {
  explicit Source(int x, int y, int type = 5, const char* n = "From") : node(type, x - 40, y - 40, n) {}
  DiagNode node;
};

// Drags the arrow's handle under (px, py) to (tx, ty) and drops it.
Base* drag(ArrowRep& arrow, int px, int py, int tx, int ty) {
  Base* hit = arrow.pick(px, py, ALL);
  if (hit != &arrow) return hit;
  arrow.moveTo(tx, ty);
  arrow.update();
  return hit;
}

}  // namespace

TEST(ArrowNew, DanglingWithItsLabelAThirdOfTheWay) {
  Source from(0, 0);
  ArrowRep arrow(0, 0, &from.node);
  EXPECT_EQ(arrow.type, 4);
  EXPECT_STREQ(arrow.name, "Arrow");
  EXPECT_EQ(arrow.dangling, 1);
  EXPECT_EQ(arrow.immediate, 0);
  EXPECT_EQ(arrow.link.from, &from.node);
  EXPECT_EQ(arrow.link.fromPort, 6);
  EXPECT_EQ(arrow.link.mode, LINK_STRAIGHT);
  EXPECT_EQ(arrow.label.holder, &arrow);
  EXPECT_EQ(arrow.label.x, 13);
  EXPECT_EQ(arrow.label.y, 8);
  int x = 0, y = 0;
  arrow.link.getToPoint(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 40);

  ArrowRep side(100, 50, 10, 40, &from.node);   // a choice's exit: (x + 40, y + 10)
  side.link.getToPoint(&x, &y);
  EXPECT_EQ(x, 140);
  EXPECT_EQ(y, 60);
  ArrowRep down(100, 50, 30, &from.node);
  down.link.getToPoint(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 80);

  // An arrow has no points and no spots.
  EXPECT_EQ(arrow.hitSide(0, 40), -1);
  EXPECT_EQ(arrow.getPoint(2), nullptr);
  EXPECT_EQ(arrow.isPointFree(2), 0);
  EXPECT_EQ(arrow.isInside(-1000, -1000, 1000, 1000), 0);
}

TEST(ArrowPick, HandlesOnlyWithModeAll) {
  Source from(0, 0);
  ArrowRep arrow(0, 0, &from.node);
  EXPECT_EQ(arrow.pick(0, 45, 0), nullptr);
  EXPECT_EQ(arrow.pick(0, 45, ALL), &arrow);
  EXPECT_EQ(arrow.pickPart, 11);
  EXPECT_EQ(from.node.pickPart, 11);
  EXPECT_EQ(arrow.pick(300, 300, ALL), nullptr);
  EXPECT_EQ(arrow.pickPart, -1);

  // A label with an event is picked first, whatever the mode.
  arrow.label.type = 68;
  EXPECT_EQ(arrow.pick(13, 8, 0), &arrow.label);
  EXPECT_EQ(arrow.pickPart, 0);

  // Without its element, with a detached element, or to an alias: nothing.
  FakeBehaviour behaviour;
  DiagLogic logic;
  from.node.setLogic(&logic);
  from.node.setBaseClass("Group1");   // no group open: outside the view
  EXPECT_EQ(arrow.pick(0, 45, ALL), nullptr);
  from.node.setBaseClass(nullptr);
  DiagNode alias(5, 0, 100, "Alias");
  alias.isAlias = 1;
  arrow.setTo(&alias, 2);
  EXPECT_EQ(arrow.pick(0, 105, ALL), nullptr);
  ArrowRep orphan(0, 0, nullptr);
  EXPECT_EQ(orphan.pick(0, 40, ALL), nullptr);
}

TEST(ArrowDrop, TheFirstElementUnderTheEndBecomesTheTarget) {
  DiagBehaviour behaviour;
  DiagLogic logic;
  Source from(100, 100);
  DiagNode task(5, 300, 300, "Task");
  DiagNode group(7, 300, 300, "Group");     // under the task: asked last
  DiagNode synchro(10, 100, 300, "Sync");
  logic.elements.addElem(&group);
  logic.elements.addElem(&task);
  logic.elements.addElem(&synchro);
  ArrowRep arrow(100, 100, &from.node);
  arrow.setLogic(&logic);
  arrow.immediate = 1;

  // Onto the task's right side: attached at spot 4.
  ASSERT_EQ(drag(arrow, 100, 140, 378, 321), &arrow);
  EXPECT_EQ(arrow.link.to, &task);
  EXPECT_EQ(arrow.link.toPort, 4);
  EXPECT_EQ(arrow.dangling, 0);
  EXPECT_EQ(arrow.pickPart, -1);
  EXPECT_EQ(arrow.immediate, 1);

  // Onto the synchro: the arrow's element becomes one of its inputs.
  ASSERT_EQ(drag(arrow, 378, 321, 101, 301), &arrow);
  EXPECT_EQ(arrow.link.to, &synchro);
  EXPECT_EQ(arrow.link.toPort, 1);
  ASSERT_EQ(behaviour.syncInputs[&synchro].size(), 1u);
  EXPECT_EQ(behaviour.syncInputs[&synchro][0], &from.node);

  // Into empty space: dangling, no longer immediate, and out of the synchro's inputs.
  ASSERT_EQ(drag(arrow, 101, 301, 600, 600), &arrow);
  EXPECT_EQ(arrow.link.to, nullptr);
  EXPECT_EQ(arrow.dangling, 1);
  EXPECT_EQ(arrow.immediate, 0);
  EXPECT_TRUE(behaviour.syncInputs[&synchro].empty());

  // Onto a spot-less place of a box: port 0.
  DiagNode wide(5, 0, 500, "Wide");
  wide.width = 200;
  logic.elements.addElem(&wide);
  ASSERT_EQ(drag(arrow, 600, 600, 60, 530), &arrow);
  EXPECT_EQ(arrow.link.to, &wide);
  EXPECT_EQ(arrow.link.toPort, 0);
  EXPECT_EQ(arrow.check(), nullptr);
}

TEST(ArrowDrop, ExitPointsAndTheElementItselfAreNoTargets) {
  FakeBehaviour behaviour;
  DiagLogic logic;
  DiagNode task(5, 300, 300, "Task");
  PointRep* exit = task.createPoint(3);   // anchor at the box corner
  ASSERT_NE(exit, nullptr);
  logic.elements.addElem(&task);
  Source from(100, 100, 6, "Act");        // an action
  logic.elements.addElem(&from.node);
  ArrowRep arrow(100, 100, &from.node);
  arrow.setLogic(&logic);

  ASSERT_EQ(drag(arrow, 100, 140, 298, 298), &arrow);   // onto the exit point
  EXPECT_EQ(arrow.link.to, nullptr);
  EXPECT_EQ(arrow.dangling, 1);
  ASSERT_EQ(drag(arrow, 298, 298, 100, 80), &arrow);    // onto its own action
  EXPECT_EQ(arrow.link.to, nullptr);
}

TEST(ArrowDrop, FromEndTakesTheSpotUnderIt) {
  Source from(100, 100);
  ArrowRep arrow(100, 100, &from.node);
  arrow.setFromPort(6);
  // Grab the from end and drop it on the node's right side.
  ASSERT_EQ(arrow.pick(100, 100, ALL), &arrow);
  EXPECT_EQ(arrow.pickPart, 10);
  arrow.moveTo(140, 80);
  EXPECT_EQ(from.node.selectMark, ALL);
  arrow.update();
  EXPECT_EQ(arrow.link.fromPort, 4);
  // Far from every spot: back to the exit port.
  ASSERT_EQ(arrow.pick(140, 80, ALL), &arrow);
  arrow.moveTo(500, 500);
  arrow.update();
  EXPECT_EQ(arrow.link.fromPort, 6);
  // A locked arrow does not move.
  arrow.locked = 1;
  ASSERT_EQ(arrow.pick(100, 140, ALL), &arrow);
  arrow.moveTo(0, 0);
  int x = 0, y = 0;
  arrow.link.getToPoint(&x, &y);
  EXPECT_EQ(y, 140);
}

TEST(ArrowCheck, ImmediateNeedsAnOrphanTarget) {
  Source from(0, 0, 5, "Fly");
  ArrowRep arrow(0, 0, &from.node);
  EXPECT_EQ(arrow.check(), nullptr);
  arrow.immediate = 1;
  EXPECT_STREQ(arrow.check(), "<Fly> cannot Immediate to <>!\n");
  DiagNode land(5, 0, 100, "Land");
  arrow.setTo(&land, 2);
  EXPECT_STREQ(arrow.check(), "<Fly> cannot Immediate to <Land>!\n");
  struct Orphan : DiagNode {
    Orphan() : DiagNode(5, 0, 0, "Orphan") {}
    int isOrphan() override { return 1; }
  } orphan;
  arrow.setTarget(&orphan);
  EXPECT_EQ(arrow.check(), nullptr);
  // Long names are not cut.
  std::string longName(300, 'n');
  land.changeName(longName.c_str());
  arrow.setTarget(&land);
  EXPECT_EQ(std::string(arrow.check()), "<Fly> cannot Immediate to <" + longName + ">!\n");
  // The label's own check comes first.
  arrow.label.labelChanged("ev");
  arrow.label.label.scope = 0;
  EXPECT_STREQ(arrow.check(), "Invalid Scope!");
  // Losing the target clears the immediate flag.
  arrow.setTo(nullptr, 0);
  EXPECT_EQ(arrow.immediate, 0);
  EXPECT_EQ(arrow.dangling, 1);
}

// The map view asks the designs' checks with its frames: a refused arrow, asked again and
// again, keeps its message in its own room and leaves the temporary strings of everyone else
// (a ring of 1024) as they were.
TEST(ArrowCheck, AskedAgainAndAgainItLeavesTheTemporaryStringsAlone) {
  Source from(0, 0, 5, "Fly");
  ArrowRep arrow(0, 0, &from.node);
  DiagNode land(5, 0, 100, "Land");
  arrow.setTo(&land, 2);
  arrow.immediate = 1;
  char* kept = strGetNew(16);
  std::snprintf(kept, 17, "kept");
  const char* message = nullptr;
  for (int i = 0; i < 2 * STR_RING_SLOTS; i++) message = arrow.check();
  EXPECT_STREQ(kept, "kept");
  EXPECT_STREQ(message, "<Fly> cannot Immediate to <Land>!\n");
}

TEST(ArrowSelect, SelectionReachesItsElement) {
  DiagBehaviour behaviour;
  DiagNode action(6, 0, 0, "Act");
  DiagNode delay(13, 0, 0, "Delay");
  behaviour.owners[&delay] = &action;
  ArrowRep arrow(0, 0, &delay);
  delay.select(1);
  arrow.select(2);
  EXPECT_EQ(arrow.selCount, 2);
  EXPECT_EQ(arrow.label.selCount, 0);   // a label without event is never selected
  EXPECT_EQ(delay.selCount, 2);
  arrow.label.type = 68;
  arrow.select(1);
  EXPECT_EQ(arrow.label.selCount, 1);
  EXPECT_EQ(delay.selCount, 3);
  EXPECT_EQ(arrow.getSelectedOf(4), &arrow);
  EXPECT_EQ(arrow.getSelectedOf(5), nullptr);
  arrow.select(0);   // an action's delay is unselected with its arrow
  EXPECT_EQ(delay.selCount, 0);
  EXPECT_EQ(delay.selectMark, 0);
  arrow.label.selCount = 1;
  EXPECT_EQ(arrow.getSelected(), &arrow.label);
}

TEST(ArrowCopy, CopiesLeaveTheirNewElementWithoutTarget) {
  Source a(0, 0), b(500, 0);
  DiagNode target(5, 0, 100, "T");
  ArrowRep arrow(0, 0, &a.node);
  arrow.setFromPort(4);
  arrow.setTo(&target, 2);
  arrow.immediate = 1;
  arrow.id = 33;
  arrow.label.labelChanged("go");
  ArrowRep copy(&arrow, &b.node);
  EXPECT_EQ(copy.id, -1);
  EXPECT_EQ(copy.link.from, &b.node);
  EXPECT_EQ(copy.link.fromPort, 4);
  EXPECT_EQ(copy.link.to, nullptr);
  EXPECT_EQ(copy.link.toPort, -1);
  EXPECT_EQ(copy.dangling, 0);
  EXPECT_EQ(copy.immediate, 1);
  EXPECT_EQ(copy.exitPort, 4);
  EXPECT_STREQ(copy.label.label.text, "go");
  EXPECT_EQ(copy.label.holder, &copy);
  Base* dup = arrow.duplicate();
  EXPECT_EQ(static_cast<ArrowRep*>(dup)->link.from, &a.node);
  delete dup;
}

TEST(ArrowText, RoundTrip) {
  Source from(0, 0, 5, "Go");
  DiagNode target(5, 0, 100, "Next");
  ArrowRep arrow(0, 0, &from.node);
  arrow.setTo(&target, 2);
  arrow.immediate = 1;
  arrow.setFromPort(8);
  arrow.link.word = 3;
  arrow.label.labelChanged("ev1");
  arrow.label.label.setLongText(3, "a long text");
  std::string text = captureWrite([&](FILE* f) { EXPECT_EQ(arrow.write(f), 1); });
  EXPECT_EQ(text.rfind("0\t1\t3\t8\n", 0), 0u);

  ArrowRep back(0, 0, &from.node);
  FILE* f = streamOf(text);
  ASSERT_EQ(back.read(f, DB_FILE_VERSION), 1);
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_EQ(back.dangling, 0);
  EXPECT_EQ(back.immediate, 1);
  EXPECT_EQ(back.exitPort, 8);
  EXPECT_EQ(back.link.word, 3);
  EXPECT_EQ(back.link.from, &from.node);   // its element stays
  EXPECT_STREQ(back.link.toName, "Next");
  EXPECT_STREQ(back.label.label.text, "ev1");
  EXPECT_STREQ(back.label.label.longText, "a long text");
  EXPECT_EQ(back.label.holder, &back);
  EXPECT_EQ(back.label.origin, &back.label);

  // Relinked through its logic, the arrow finds its target again.
  FakeBehaviour behaviour;
  DiagLogic logic;
  GfxObjList tasks;
  tasks.addElem(&target);
  behaviour.lists[5] = &tasks;
  back.setLogic(&logic);
  back.relink();
  EXPECT_EQ(back.link.to, &target);
}

TEST(ArrowText, ImmediateFlagFromVersion413) {
  struct Case {
    const char* file;
    int immediate;
  };
  const Case cases[] = {{"arrow_v412.txt", 0}, {"arrow_v413.txt", 1}};
  for (const Case& c : cases) {
    Source from(0, 0, 5, "Go");
    ArrowRep arrow(0, 0, &from.node);
    arrow.immediate = 1;
    ASSERT_EQ(readObjectFile(diagramData(c.file).c_str(), &arrow), 1) << c.file;
    EXPECT_EQ(arrow.immediate, c.immediate) << c.file;
    EXPECT_EQ(arrow.dangling, 1);
    EXPECT_EQ(arrow.exitPort, 6);
    EXPECT_EQ(arrow.link.word, 0);   // the link's own line gives the word
    EXPECT_EQ(arrow.id, 12);
    EXPECT_EQ(arrow.label.label.scope, 3);
    EXPECT_STREQ(arrow.link.fromName, "Go");
    EXPECT_EQ(arrow.link.toName, nullptr);
    EXPECT_EQ(arrow.link.toPoint.y, 140);
  }
}

TEST(ArrowText, CutShortFormsLeaveTheArrowAsItWas) {
  Source from(0, 0, 5, "Go");
  ArrowRep arrow(0, 0, &from.node);
  const std::string full = captureWrite([&](FILE* f) { arrow.write(f); });
  const size_t cuts[] = {0, 4, full.find("Go\n"), full.find("NULL\nArrow")};
  for (size_t cut : cuts) {
    ArrowRep target(0, 0, &from.node);
    target.immediate = 1;
    target.exitPort = 9;
    FILE* f = streamOf(full.substr(0, cut));
    EXPECT_EQ(target.read(f, DB_FILE_VERSION), 0) << cut;
    fclose(f);
    EXPECT_EQ(target.immediate, 1);
    EXPECT_EQ(target.exitPort, 9);
  }
}
