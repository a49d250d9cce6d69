/*
 * Follows the entry and exit points of a diagram from construction on a target element through
 * file forms, relinking, dragging and copying to their condition code. A point read from a file
 * has no target pointer: it keeps the target's name and type as pending until relink finds the
 * element. FakeBehaviour answers those lookups and records them, so the tests can count how often
 * a search was made. The drag tests share one fixed geometry, from which their expected
 * coordinates are worked out.
 */
#include "dbobj/point_rep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// Through ok the caller learns 1 for a good read, 0 for a refused one, -1 for a file that does not
// open and -2 when bytes are left over. The point is returned in each case and belongs to the
// caller.
PointRep* readPointFixture(const char* file, int version, BaseObj* target, int* ok) {
  PointRep* p = new PointRep(0, 0, 2, target);
  FILE* f = fopen(testDataPath(file).c_str(), "r");
  *ok = f != nullptr ? p->read(f, version) : -1;
  if (f != nullptr) {
    if (!dbAtEnd(f)) *ok = -2;   // the whole form must be consumed
    fclose(f);
  }
  return p;
}

TEST(PointRepNew, EntryAndExitPointsOnAnElement) {
  FakeBehaviour behaviour;
  CodedBox task(5, "task1", 100, 100);
  TestObj scenario(17, "scn");
  task.setScenario(&scenario);
  // The third argument is the point's type, 2 for an entry and 3 for an exit. This one lies left
  // of the task and gets spot 1, while the exit point below lies to the right and gets spot 5.
  PointRep entry(60, 120, 2, &task);
  EXPECT_STREQ(entry.name, "task1");
  EXPECT_EQ(entry.target, &task);
  ASSERT_EQ(task.attached.size(), 1u);
  EXPECT_EQ(task.attached[0], &entry);
  EXPECT_EQ(entry.scenario, &scenario);
  EXPECT_EQ(entry.trigger.kind, 12);
  EXPECT_EQ(entry.trigger.owner, &entry);
  EXPECT_EQ(entry.label.holder, &entry);
  EXPECT_EQ(entry.wordB, 0);
  EXPECT_EQ(entry.spot, 1);
  // The text box starts 9 right of and 9 above the anchor: 60 + 9 = 69 and 120 - 9 = 111.
  EXPECT_EQ(entry.labelX, 69);
  EXPECT_EQ(entry.labelY, 111);
  EXPECT_FLOAT_EQ(entry.rate.period, 6.0f);
  EXPECT_EQ(entry.targetType, -1);
  EXPECT_STREQ(entry.text, "");

  PointRep exit(200, 120, 3, &task);
  EXPECT_EQ(exit.trigger.conditionMode, 15);
  EXPECT_EQ(exit.trigger.kind, 0);
  EXPECT_EQ(exit.wordB, 1);
  EXPECT_EQ(exit.spot, 5);

  PointRep loose(0, 0, 2, nullptr);
  EXPECT_STREQ(loose.name, "");
  EXPECT_EQ(loose.target, nullptr);

  // The diagram nodes may install their own link count.
  int (*saved)(BaseObj*, int) = PointRep::maxLinksOf;
  // This function pointer is shared by all points, so the old one is saved above and must be put
  // back or later tests would see these counts.
  PointRep::maxLinksOf = [](BaseObj*, int kind) { return kind == 2 ? 8 : 4; };
  PointRep custom(0, 0, 2, &task);
  EXPECT_EQ(custom.spot, 8);
  PointRep::maxLinksOf = saved;
}

TEST(PointRepNew, SynchroInputsFollowThePoint) {
  FakeBehaviour behaviour;
  CodedBox synchro(10, "sync");
  PointRep* exit = new PointRep(0, 0, 3, &synchro);
  // An exit point on a synchro gets the fixed number 99 instead of one of the box's spots.
  EXPECT_EQ(exit->spot, 99);
  PointRep* entry = new PointRep(0, 0, 2, &synchro);
  EXPECT_EQ(entry->spot, 1);
  ASSERT_EQ(behaviour.syncInputs[&synchro].size(), 2u);
  EXPECT_EQ(behaviour.syncInputs[&synchro][0], entry) << "an entry point goes first";
  // clear takes the point out of the synchro's inputs, and the delete that follows must cope with
  // a point that has already left.
  exit->clear();
  EXPECT_EQ(behaviour.syncInputs[&synchro].size(), 1u);
  delete exit;
  delete entry;   // destroying a point also leaves the synchro's inputs
  EXPECT_EQ(behaviour.syncInputs[&synchro].size(), 0u);
}

TEST(PointRepFile, Version14TakesTheOldKindAndTheSourceAsCondition) {
  int ok = 0;
  PointRep* p = readPointFixture("point_v14.txt", 14, nullptr, &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(p->trigger.kind, 13);
  EXPECT_EQ(p->trigger.timeReference, 1);
  EXPECT_EQ(p->trigger.eventMode, 0);
  EXPECT_STREQ(p->trigger.time3, "12:30:00");
  EXPECT_EQ(p->trigger.keywords, nullptr);
  EXPECT_STREQ(p->trigger.condition.text, "return done;");
  EXPECT_EQ(p->source.text, nullptr) << "the source code part moved to the condition";
  EXPECT_STREQ(p->label.label.text, "evt_x");
  EXPECT_EQ(p->label.label.scope, 2);
  EXPECT_EQ(p->spot, 3);
  EXPECT_EQ(p->x, 100);
  EXPECT_EQ(p->labelX, 109);
  EXPECT_EQ(p->labelY, 41);
  // The file gives no pointer. Name and type wait in pendingName and targetType until relink.
  EXPECT_EQ(p->target, nullptr);
  EXPECT_STREQ(p->pendingName, "task1");
  EXPECT_EQ(p->targetType, 5);
  EXPECT_EQ(p->id, 7);
  EXPECT_FLOAT_EQ(p->rate.period, 6.0f);
  delete p;
}

TEST(PointRepFile, Version71WithFlagZeroIsBetweenTwoTimes) {
  int ok = 0;
  PointRep* p = readPointFixture("point_v71.txt", 71, nullptr, &ok);
  ASSERT_EQ(ok, 1);
  // Two times are in use for this kind, and no condition takes part, hence conditionMode 0.
  EXPECT_EQ(p->trigger.kind, 17);
  EXPECT_EQ(p->trigger.timeReference, 1);
  EXPECT_EQ(p->trigger.conditionMode, 0);
  EXPECT_STREQ(p->trigger.time1, "01:00:00");
  EXPECT_STREQ(p->trigger.time2, "02:00:00");
  EXPECT_STREQ(p->trigger.name, "between");
  EXPECT_EQ(p->type, 3);
  EXPECT_EQ(p->wordB, 1);
  EXPECT_EQ(p->rate.cyclic, 1);
  EXPECT_FLOAT_EQ(p->rate.period, 3.0f);
  EXPECT_EQ(p->label.x, 109);
  delete p;
}

TEST(PointRepFile, WordAIsReadFromVersion227) {
  int ok = 0;
  PointRep* v226 = readPointFixture("point_v226.txt", 226, nullptr, &ok);
  ASSERT_EQ(ok, 1);
  // The 226 form ends without this word, so it has to come out as 0 and not as leftover data.
  EXPECT_EQ(v226->wordA, 0);
  EXPECT_EQ(v226->wordC, 1);
  EXPECT_EQ(v226->spot, 5);
  EXPECT_EQ(v226->trigger.kind, 12);
  EXPECT_EQ(v226->target, nullptr);
  EXPECT_EQ(v226->targetType, -1);
  PointRep* v227 = readPointFixture("point_v227.txt", 227, nullptr, &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(v227->wordA, 1);
  delete v226;
  delete v227;
}

TEST(PointRepFile, RoundTripAndCutShort) {
  FakeBehaviour behaviour;
  CodedBox task(5, "task1");
  task.setBaseClass("G1");
  PointRep p(10, 20, 3, &task);
  p.id = 4;
  p.wordA = 1;
  p.trigger.setKeywords("a,b");
  p.trigger.eventMode = 14;
  p.label.label.setText("sent");
  p.rate.cyclic = 1;
  std::string bytes = captureWrite([&](FILE* f) { p.write(f); });
  // The target's name and type come first, then the numbers with the position 10, 20. The third
  // line opens the trigger and shows eventMode 14.
  EXPECT_EQ(bytes.substr(0, 28), "task1\n5\n5\t10\t20\t1\t0\t1\n0\t0\t14");
  EXPECT_STREQ(p.baseClass, "G1") << "the point takes the target's base class";
  // The id was set after construction, so the 4 shows that writing passes the point's id on to the
  // condition.
  EXPECT_EQ(p.trigger.condition.ownerId, 4);

  PointRep back(0, 0, 2, nullptr);
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  // A read that stops short would leave the rest to be taken for the next object in a larger file.
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_STREQ(back.pendingName, "task1");
  EXPECT_EQ(back.targetType, 5);
  EXPECT_EQ(back.type, 3);
  EXPECT_EQ(back.id, 4);
  EXPECT_EQ(back.wordA, 1);
  EXPECT_EQ(back.trigger.eventMode, 14);
  EXPECT_STREQ(back.trigger.keywords, "a,b");
  EXPECT_STREQ(back.label.label.text, "sent");
  EXPECT_STREQ(back.baseClass, "G1");
  EXPECT_EQ(back.rate.cyclic, 1);

  PointRep keep(7, 8, 2, &task);
  // Half of the bytes still contain the target's name and the position. The old target, x and
  // trigger must stay, so values are taken over after a complete read.
  f = streamOf(bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(keep.read(f, 610), 0);
  fclose(f);
  EXPECT_EQ(keep.target, &task);
  EXPECT_EQ(keep.x, 7);
  EXPECT_EQ(keep.trigger.kind, 12);

  // A target name longer than its field is refused, not overflowed.
  std::string longName(600, 'n');
  // The rest of the form is intact, so the long name is the one reason for the refusal.
  f = streamOf(longName + "\n5\n" + bytes.substr(bytes.find("5\t10")));
  EXPECT_EQ(keep.read(f, 610), 0);
  fclose(f);
  EXPECT_EQ(keep.target, &task);
}

TEST(PointRepRelink, PendingNameIsResolvedOrKept) {
  FakeBehaviour behaviour;
  CodedBox logic(1, "L");
  CodedBox task(5, "task1");
  task.setBaseClass("G1");
  GfxObjList tasks;
  tasks.addElem(&task);
  behaviour.lists[5] = &tasks;

  PointRep p(0, 0, 2, nullptr);
  p.setLogic(&logic);
  p.setBaseClass("G1");
  // The name is a heap copy because the point owns it and gives it up in relink.
  p.pendingName = strdup("task1");
  p.targetType = 5;
  EXPECT_EQ(p.isOfType(5), 0) << "pending: not yet of the target's type";
  EXPECT_EQ(p.pick(1, 1, ALL), nullptr);
  p.relink();
  EXPECT_EQ(p.target, &task);
  EXPECT_EQ(p.pendingName, nullptr);
  EXPECT_EQ(p.targetType, -1);
  EXPECT_STREQ(p.name, "task1");
  EXPECT_EQ(p.isOfType(5), 1);
  // A point answers to its own type 2 as well as to the type of its target.
  EXPECT_EQ(p.isOfType(2), 1);
  EXPECT_EQ(p.isNotOfType(5), 0);
  EXPECT_EQ(p.isNotOfType(6), 1);
  ASSERT_EQ(behaviour.findCalls.size(), 1u);
  // The search goes by type, name and base class, so equal names in different groups stay apart.
  EXPECT_EQ(behaviour.findCalls[0], "5 task1 G1");
  p.relink();   // a resolved target is left alone
  EXPECT_EQ(behaviour.findCalls.size(), 1u);

  // Not found (another group): no pointer, the name is kept and written back.
  PointRep lost(0, 0, 2, nullptr);
  lost.setLogic(&logic);
  lost.setBaseClass("G2");
  lost.pendingName = strdup("task1");
  lost.targetType = 5;
  testing::internal::CaptureStdout();
  lost.relink();
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("cannot find the element <task1> (type 5)"), std::string::npos) << said;
  EXPECT_EQ(lost.target, nullptr);
  // Keeping the name means that a save does not lose the link: write puts out the pending name and
  // type just as it would for a resolved target.
  EXPECT_STREQ(lost.pendingName, "task1");
  EXPECT_EQ(lost.isNotOfType(5), 1);
  std::string bytes = captureWrite([&](FILE* f) { lost.write(f); });
  EXPECT_EQ(bytes.substr(0, 8), "task1\n5\n");

  // Types that are no logic elements are never looked up.
  PointRep odd(0, 0, 2, nullptr);
  odd.setLogic(&logic);
  odd.pendingName = strdup("x");
  odd.targetType = 29;
  testing::internal::CaptureStdout();
  odd.relink();
  testing::internal::GetCapturedStdout();
  // The two calls come from p and lost. The point of type 29 adds none.
  EXPECT_EQ(behaviour.findCalls.size(), 2u);
}

// A task box at (100, 100) of 80 x 40; an exit point anchored at (220, 110) on spot 4
// (180, 120): the middle of its line is (200, 115).
class PointRepDrag : public ::testing::Test {
 protected:
  // The task is declared before the point, as the point attaches to it on construction and has to
  // be destroyed first.
  CodedBox task{5, "task1", 100, 100};
  PointRep point{220, 110, 3, &task};
  void SetUp() override { point.spot = 4; }
};

TEST_F(PointRepDrag, PickNamesTheHandle) {
  struct Case {
    int x, y, mode;
    bool hit;
    int part;
  };
  // Part 11 is the anchor, 12 the middle of the line and 10 the end at the target. (204, 119) is 4
  // off the middle on both axes and hits; (231, 110) is 11 from the anchor and misses.
  const Case cases[] = {
      {230, 120, 0, true, 11},    // within 10 of the anchor, bounds included
      {231, 110, 0, false, -1},
      {204, 119, 0, true, 12},    // within 5 of the middle of the line
      {182, 117, 0, false, -1},   // the target spot: only with ALL
      {182, 117, ALL, true, 10},
  };
  for (const auto& c : cases) {
    Base* hit = point.pick(c.x, c.y, c.mode);
    EXPECT_EQ(hit == &point, c.hit) << c.x << "," << c.y;
    EXPECT_EQ(point.pickPart, c.part) << c.x << "," << c.y;
  }
  EXPECT_EQ(point.dragX, 182);
  // The text box beside the point answers with ALL.
  snprintf(point.text, sizeof point.text, "running");
  // This is 20 to the right of the anchor and so out of its reach. The text box gives the hit, and
  // it is reported as the anchor's part, 11.
  EXPECT_EQ(point.pick(240, 105, ALL), &point);
  EXPECT_EQ(point.pickPart, 11);
  // A detached target hides the point.
  FakeBehaviour behaviour;
  CodedBox logic(1, "L");
  task.setLogic(&logic);
  task.setBaseClass("G1");
  EXPECT_EQ(point.pick(220, 110, 0), nullptr);
}

TEST_F(PointRepDrag, DragTheTargetEndAndDropOnASpot) {
  FakeDbServices db;
  db.hasGrid = true;
  db.grid.visible = 1;
  db.grid.snapOn = 1;
  db.grid.step = 5;
  ASSERT_EQ(point.pick(181, 121, ALL), &point);
  ASSERT_EQ(point.pickPart, 10);
  // Snapping goes down to the multiple of 5 below: 143 becomes 140, not the nearer 145, and 97
  // becomes 95.
  point.moveTo(143, 97);   // snapped to (140, 95), near spot 2 (140, 100)
  EXPECT_EQ(point.dragX, 140);
  EXPECT_EQ(point.dragY, 95);
  // Dropping picks the spot near the dragged end, which takes the point from spot 4 to 2, and ends
  // the drag by resetting pickPart.
  EXPECT_EQ(point.update(), 1);
  EXPECT_EQ(point.spot, 2);
  EXPECT_EQ(point.pickPart, -1);

  // Moving the anchor: the text box follows; a locked point does not move.
  point.pick(221, 111, 0);
  point.moveTo(251, 62);
  EXPECT_EQ(point.x, 250);
  EXPECT_EQ(point.y, 60);
  EXPECT_EQ(point.labelX, 259);
  EXPECT_EQ(point.labelY, 51);
  point.locked = 1;
  point.moveTo(300, 300);
  EXPECT_EQ(point.x, 250);
}

TEST_F(PointRepDrag, DroppingOnASynchroKeepsItsSpot) {
  CodedBox synchro(10, "sync", 100, 100);
  PointRep onSync(220, 110, 3, &synchro);
  EXPECT_EQ(onSync.spot, 99);
  // The drag state is set by hand. On an ordinary box (140, 100) would give spot 2, but the
  // synchro keeps its 99.
  onSync.pickPart = 10;
  onSync.dragX = 140;
  onSync.dragY = 100;
  onSync.update();
  EXPECT_EQ(onSync.spot, 99);
}

TEST_F(PointRepDrag, PositionHitSideAndRectangle) {
  int pos[2];
  point.word1 = 3;
  point.getPos(0, pos);
  // The position is the middle of the line, (180 + 220) / 2 and (120 + 110) / 2, not the anchor.
  // The call also resets word1.
  EXPECT_EQ(pos[0], 200);
  EXPECT_EQ(pos[1], 115);
  EXPECT_EQ(point.word1, 0);
  EXPECT_EQ(point.hitSide(230, 100), 1);
  EXPECT_EQ(point.hitSide(210, 125), 1);
  EXPECT_EQ(point.hitSide(160, 160), -1);
  // The anchor is placed relative to the middle of the task box: 100 + 80 / 2 + 5 = 145 and 100 +
  // 40 / 2 + 5 = 125.
  EXPECT_EQ(point.setAnchor(0, 5, 5), 1);
  EXPECT_EQ(point.x, 145);
  EXPECT_EQ(point.y, 125);
  point.setPos(220, 110);
  EXPECT_EQ(point.isInside(219, 109, 221, 111), 1);
  EXPECT_EQ(point.selCount, 1);
  EXPECT_EQ(point.isInside(220, 109, 221, 111), 0);
  point.moveBy(1, -1);
  // After setPos the text box stood at (229, 101), so a move by (1, -1) carries it along with the
  // anchor.
  EXPECT_EQ(point.labelX, 230);
  EXPECT_EQ(point.labelY, 100);
}

TEST(PointRepSelect, PointAndLabelSelectionAndQueries) {
  CodedBox task(5, "t");
  PointRep p(0, 0, 2, &task);
  p.label.type = 7;   // a label that can be selected
  EXPECT_EQ(p.select(1), 1);
  EXPECT_EQ(p.label.selCount, 1);
  EXPECT_EQ(p.selectMark, 1);
  EXPECT_EQ(p.getSelected(), &p);
  EXPECT_EQ(p.getSelectedOf(2), &p);
  EXPECT_EQ(p.getSelectedOf(5), &p) << "the target's type counts";
  EXPECT_EQ(p.getSelectedOf(ALL), &p);
  EXPECT_EQ(p.getSelectedOf(9), nullptr);
  // With the point itself deselected, the query falls through to the label, which is still
  // selected.
  p.selCount = 0;
  EXPECT_EQ(p.getSelected(), &p.label);
  // The task is not selected, and copying that state clears both the point and its label.
  p.copySelection(&task);
  EXPECT_EQ(p.selCount, 0);
  EXPECT_EQ(p.label.selCount, 0);
  EXPECT_EQ(p.getSelected(), nullptr);

  CodedBox state(70, "s");
  PointRep onState(0, 0, 2, nullptr);
  onState.wordC = 4;
  onState.setTarget(&state, 1);
  EXPECT_EQ(onState.wordC, 0);
  EXPECT_EQ(onState.isValidLink(), 0);
  EXPECT_EQ(p.isValidLink(), 1);
  onState.setTarget(nullptr, 1);
  // Validity is judged by the pending type too, so a point that has not been relinked gives the
  // same answer as one on a real state.
  onState.targetType = 70;   // pending on a state
  EXPECT_EQ(onState.isValidLink(), 0);
}

TEST(PointRepCode, ConditionFilterCheckAndWatchList) {
  CodedBox logic(1, "L");
  CodedBox task(5, "task1");
  PointRep p(0, 0, 3, &task);
  EXPECT_STREQ(p.getCode(), "return false;\n") << "the default condition from its code";
  p.trigger.setCondition("// wait for it\nreturn ready; // now\n");
  // The line that is nothing but a comment is dropped, while the comment behind code stays.
  EXPECT_STREQ(p.getCode(), "return ready; // now\n");
  p.trigger.conditionMode = 0;
  p.trigger.eventMode = 18;
  // With no condition, event mode 18 still yields code that is constantly true, whereas mode 0
  // yields none.
  EXPECT_STREQ(p.getCode(), "return true;\n");
  p.trigger.eventMode = 0;
  EXPECT_EQ(p.getCode(), nullptr);

  EXPECT_EQ(p.getWatchList(), nullptr);
  p.trigger.eventMode = 14;
  p.trigger.setKeywords("a,b");
  Array<char>* names = p.getWatchList();
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->count(), 2);
  EXPECT_STREQ(names->get(1), "b");
  // The caller owns both the array and the strings in it, so the strings are freed before the
  // array is deleted.
  names->clean(MFREE);
  delete names;

  EXPECT_EQ(p.check(), nullptr);
  p.rate.cyclic = 1;
  p.rate.period = -1;
  p.setLogic(&logic);
  EXPECT_STREQ(p.check(), "L::task1\nChoose a Frequency!");
  // The period stays at -1. With cyclic off it is no longer looked at, and the next check to fail
  // is the label's scope.
  p.rate.cyclic = 0;
  p.label.label.setText("x");
  p.label.label.scope = 0;
  EXPECT_STREQ(p.check(), "Invalid Scope!");

  GfxObjList hits;
  p.trigger.setCondition("speed > 1");
  p.trigger.conditionMode = 15;
  // The match is reported by adding the point to the list, not by the return value.
  EXPECT_EQ(p.searchCode("speed", nullptr, 0, 0, &hits), 0);
  EXPECT_EQ(hits.count(), 1);
  EXPECT_EQ(hits.get(0), &p);

  RecordingCodeGen gen;
  std::ostringstream report;
  p.describe(report);
  std::string generated = captureWrite([&](FILE* f) { p.generate(f, 2); });
  EXPECT_EQ(report.str(), "described task1\n");
  EXPECT_EQ(generated, "generated task1 2\n");
  // A non-zero wordA switches off both the description and the generated code.
  p.wordA = 1;
  p.describe(report);
  EXPECT_EQ(gen.described, 1) << "nothing while wordA is set";
  EXPECT_EQ(captureWrite([&](FILE* f) { p.generate(f, 2); }), "");
}

TEST(PointRepCopy, CopiesTakeTheTriggerAndAnotherTarget) {
  CodedBox task(5, "task1"), other(6, "act");
  PointRep p(30, 40, 3, &task);
  p.id = 12;
  p.wordA = 2;
  p.trigger.setKeywords("go");
  p.trigger.setCondition("return x;");
  p.label.label.setText("evt");

  // This copy takes everything but its target, id and name from p. The name comes from the new
  // target, and the trigger and label have to refer to the new point.
  PointRep bound(&p, &other);
  EXPECT_EQ(bound.target, &other);
  EXPECT_STREQ(bound.name, "act");
  EXPECT_EQ(bound.id, -1);
  EXPECT_EQ(bound.x, 30);
  EXPECT_EQ(bound.wordA, 2);
  EXPECT_EQ(bound.type, 3);
  EXPECT_STREQ(bound.trigger.keywords, "go");
  EXPECT_NE(bound.trigger.keywords, p.trigger.keywords);
  EXPECT_STREQ(bound.trigger.condition.text, "return x;");
  EXPECT_EQ(bound.trigger.owner, &bound);
  EXPECT_EQ(bound.label.holder, &bound);
  EXPECT_STREQ(bound.label.label.text, "evt");
  EXPECT_EQ(other.attached.back(), &bound);

  Base* dup = p.duplicate();
  PointRep* d = dynamic_cast<PointRep*>(dup);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->target, &task);
  delete dup;

  PointRep into(0, 0, 2, &other);
  BaseObj* asCoded = &into;
  // into loses the target it had, as copyTo does not bring one along. sourceId keeps p's id, 12,
  // while the copy's own id is -1.
  p.copyTo(asCoded);   // through the coded object's operation
  EXPECT_EQ(into.target, nullptr);
  EXPECT_EQ(into.id, -1);
  EXPECT_EQ(into.type, 3);
  EXPECT_STREQ(into.trigger.keywords, "go");
  EXPECT_EQ(into.trigger.owner, &into);
  EXPECT_EQ(into.label.holder, &into);
  EXPECT_EQ(into.sourceId, 12);
}

}  // namespace
