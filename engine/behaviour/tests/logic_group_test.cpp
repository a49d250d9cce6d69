// Groups of a logic: the plain start and restart of a group, its end, and the instances of a
// re-entrant group (copies of its members with fresh ids, deleted with their instance).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/kernel/engine_clock.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_group.h"
#include "engine/tests/support/logic_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class LogicGroup : public ::testing::Test {
 protected:
  void SetUp() override { setClock(0.0, 0); }
  void TearDown() override { setClock(0.0, 0); }
  Calls take() {
    Calls c = f.calls;
    f.calls.clear();
    return c;
  }
  // A group "G" holding a cyclic task "T" armed at the group's start.
  std::unique_ptr<Cv_Logic> groupWithTask(int reentrant) {
    TaskRep* t = f.task("T", 0, 1);
    f.point(t, TT_EPoint)->trigger.kind = 12;
    f.group("G", reentrant, {t});
    std::unique_ptr<Cv_Logic> lg(f.make());
    if (lg) lg->activate(nullptr, nullptr);
    stepAt(lg.get(), 1.0);
    take();
    return lg;
  }
  int ticks(const Calls& calls) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), std::string("tic T")));
  }
  LogicFixture f;
};

TEST_F(LogicGroup, AGroupStartsItsMembersAndItsEndStopsThem) {
  auto lg = groupWithTask(0);
  ASSERT_TRUE(lg);
  auto* g = static_cast<Cv_Group*>(lg->findByName(TT_Group, "G", nullptr));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->members.nbElem(), 2) << "the task and its entry point";
  Cv_Base* task = lg->tasks.get(0);
  EXPECT_EQ(task->parent, g);
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{})) << "not started yet";

  EXPECT_EQ(lg->activateByName(TT_Group, "G", nullptr), 1);
  EXPECT_EQ(g->active, 1);
  EXPECT_TRUE(lg->runningGroups.hasElem(g));
  stepAt(lg.get(), 1.2);
  EXPECT_EQ(take(), (Calls{"INIT T"}));
  stepAt(lg.get(), 1.3);
  EXPECT_EQ(take(), (Calls{"tic T"}));

  // Activated again while it runs (not re-entrant): restarted, the task out of its lists.
  lg->activateByName(TT_Group, "G", nullptr);
  EXPECT_FALSE(lg->cycleWait.hasElem(task));
  stepAt(lg.get(), 1.4);
  stepAt(lg.get(), 1.5);
  EXPECT_EQ(ticks(take()), 1) << "entered again from its entry point";

  // DONE without an exit: the members stop, the logic goes on.
  EXPECT_EQ(g->deactivate(DONE), DONE);
  EXPECT_EQ(g->active, 0);
  EXPECT_FALSE(lg->runningGroups.hasElem(g));
  take();
  stepAt(lg.get(), 1.6);
  EXPECT_EQ(take(), (Calls{}));
  // QUIT at the top level ends the logic.
  lg->activateByName(TT_Group, "G", nullptr);
  EXPECT_EQ(g->deactivate(QUIT), QUIT);
  EXPECT_EQ(lg->done, 1);
}

TEST_F(LogicGroup, AReentrantGroupRunsInstancesOfItsOwnAndEndsThemApart) {
  GroupRep* design = nullptr;
  {
    TaskRep* t = f.task("T", 0, 1);
    f.point(t, TT_EPoint)->trigger.kind = 12;
    design = f.group("G", 1, {t});
    f.point(design, TT_XPoint);   // the group's exit point: each instance gets one
  }
  std::unique_ptr<Cv_Logic> lg(f.make());
  ASSERT_TRUE(lg);
  lg->activate(nullptr, nullptr);
  stepAt(lg.get(), 1.0);
  take();
  auto* g = static_cast<Cv_Group*>(lg->findByName(TT_Group, "G", nullptr));
  std::set<int> ids;
  for (Array<Cv_Base>* l : {&lg->tasks, &lg->points, &lg->groups}) {
    for (int i = 0; i < l->nbElem(); i++) ids.insert(l->get(i)->id);
  }
  lg->activateByName(TT_Group, "G", nullptr);
  lg->activateByName(TT_Group, "G", nullptr);
  lg->activateByName(TT_Group, "G", nullptr);
  ASSERT_EQ(g->instances.nbElem(), 2) << "two activations while running: two instances";
  EXPECT_EQ(lg->tasks.nbElem(), 3);
  EXPECT_EQ(lg->points.nbElem(), 2 + 2 * 2) << "task entry and group exit, copied twice";
  for (int k = 0; k < 2; k++) {
    auto* instance = static_cast<Cv_Group*>(g->instances.get(k));
    EXPECT_TRUE(ids.insert(instance->id).second) << "fresh id of instance " << k;
    ASSERT_EQ(instance->members.nbElem(), 2);
    ASSERT_NE(instance->exitPoint, nullptr);
    EXPECT_EQ(static_cast<Cv_Point*>(instance->exitPoint)->parentElement, instance);
    EXPECT_EQ(static_cast<Cv_Point*>(instance->exitPoint)->pid, instance->id);
    for (int i = 0; i < instance->members.nbElem(); i++) {
      EXPECT_TRUE(ids.insert(instance->members.get(i)->id).second) << "fresh member id";
      EXPECT_EQ(instance->members.get(i)->parent, instance);
    }
  }
  stepAt(lg.get(), 1.1);
  stepAt(lg.get(), 1.2);
  EXPECT_EQ(ticks(take()), 3) << "the group and its two instances each run the task";

  auto* first = static_cast<Cv_Group*>(g->instances.get(0));
  first->deactivate(DONE);
  EXPECT_EQ(first->members.nbElem(), 0);
  EXPECT_EQ(lg->tasks.nbElem(), 2) << "the instance's copies are gone";
  EXPECT_EQ(lg->points.nbElem(), 4) << "and its exit point";
  stepAt(lg.get(), 1.3);
  EXPECT_EQ(ticks(take()), 2) << "the other instance and the group run on";
  auto* second = static_cast<Cv_Group*>(g->instances.get(1));
  EXPECT_EQ(second->active, 1);
  EXPECT_TRUE(lg->runningGroups.hasElem(second));
}


// A logic that ended while an instance of a re-entrant group ran, activated again: the
// instance's exit point finds its instance, and firing it ends the instance (its copies go).
// The entry point of a re-entrant group stays armed: each trigger starts one more instance
// (an event, and a timed point that is timed again); a plain group's point fires once.
TEST_F(LogicGroup, TheEntryPointOfAReentrantGroupStaysInTheListThatFiredIt) {
  struct Case {
    int reentrant;
    bool timed;
    int instances;
  };
  for (const Case c : {Case{1, false, 2}, Case{0, false, 0}, Case{1, true, 2}}) {
    SCOPED_TRACE(testing::Message() << "reentrant " << c.reentrant << " timed " << c.timed);
    LogicFixture g;
    TaskRep* t = g.task("T", 0, 1);
    g.point(t, TT_EPoint)->trigger.kind = 12;
    GroupRep* design = g.group("G", c.reentrant, {t});
    PointRep* in = g.point(design, TT_EPoint);
    if (c.timed) {
      in->trigger.kind = 13;   // 2 s after it is armed, or after it last fired
      Trigger::setTimeText(in->trigger.time3, "00:00:02");
      in->trigger.timeReference = 0;
    } else {
      in->trigger.eventMode = 14;
      in->trigger.setKeywords("go");
    }
    std::unique_ptr<Cv_Logic> lg(g.make());
    ASSERT_TRUE(lg);
    lg->activate(nullptr, nullptr);
    auto* group = static_cast<Cv_Group*>(lg->findByName(TT_Group, "G", nullptr));
    ASSERT_NE(group, nullptr);
    Cv_Base* point = lg->findElement(TT_EPoint, in->id);
    ASSERT_NE(point, nullptr);
    if (c.timed) {
      ASSERT_EQ(lg->timeWait.nbElem(), 1);
      const float first = lg->timeWait.get(0)->wakeTime;
      for (double now = 1.0; now < first + 4.5; now += 0.25) stepAt(lg.get(), now);
      ASSERT_EQ(lg->timeWait.nbElem() > 0, c.reentrant == 1);
      if (c.reentrant) {
        EXPECT_FLOAT_EQ(lg->timeWait.get(0)->wakeTime, first + 6.0f) << "fired three times";
      }
    } else {
      for (int k = 0; k < 3; k++) {
        stepAt(lg.get(), 1.0 + k);
        dispatchNamed(lg.get(), "go");
      }
      EXPECT_EQ(lg->eventWait.hasElem(point), c.reentrant);
    }
    EXPECT_EQ(group->active, 1);
    EXPECT_EQ(group->instances.nbElem(), c.instances);
  }
}

TEST_F(LogicGroup, AnInstanceExitPointFindsItsInstanceAfterTheLogicIsActivatedAgain) {
  {
    TaskRep* t = f.task("T", 0, 1);
    f.point(t, TT_EPoint)->trigger.kind = 12;
    GroupRep* design = f.group("G", 1, {t});
    f.point(design, TT_XPoint);
  }
  std::unique_ptr<Cv_Logic> lg(f.make());
  ASSERT_TRUE(lg);
  lg->activate(nullptr, nullptr);
  stepAt(lg.get(), 1.0);
  auto* g = static_cast<Cv_Group*>(lg->findByName(TT_Group, "G", nullptr));
  lg->activateByName(TT_Group, "G", nullptr);
  lg->activateByName(TT_Group, "G", nullptr);
  ASSERT_EQ(g->instances.nbElem(), 1);
  auto* instance = static_cast<Cv_Group*>(g->instances.get(0));
  auto* exit = static_cast<Cv_Point*>(instance->exitPoint);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(lg->findElement(TT_Group, instance->id), instance);

  lg->deactivate(DONE);
  lg->activate(nullptr, nullptr);
  EXPECT_EQ(exit->parentElement, instance) << "resolved again by its parent's id";
  const int tasks = lg->tasks.nbElem();
  exit->trigger();
  EXPECT_EQ(instance->active, 0);
  EXPECT_EQ(lg->tasks.nbElem(), tasks - 1) << "the instance's copy of the task is gone";
}

}  // namespace
