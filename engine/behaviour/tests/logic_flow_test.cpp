// Actions, delays, choices, splitters and synchros on small hand-written logics, each compared
// with the exact sequence of user-code calls it must produce.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "engine/kernel/engine_clock.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/tests/support/logic_fixture.h"

namespace {

using Calls = std::vector<std::string>;

void onEvent(PointRep* p, const char* names) {
  p->trigger.eventMode = 14;
  p->trigger.setKeywords(names);
}

void relativeTime(Trigger& t, const char* text) {
  t.kind = 13;
  Trigger::setTimeText(t.time3, text);
  t.timeReference = 0;
}

class LogicFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    installLogicRoutes();
    setClock(0.0, 0);
  }
  void TearDown() override { setClock(0.0, 0); }
  std::string logText() { return log_.text(); }
  Calls take() {
    Calls c = f.calls;
    f.calls.clear();
    return c;
  }
  // Made, activated, stepped once at 1 s and started by the event "begin".
  std::unique_ptr<Cv_Logic> begin(double at = 1.0) {
    std::unique_ptr<Cv_Logic> lg(f.make());
    if (!lg) return lg;
    lg->activate(nullptr, nullptr);
    stepAt(lg.get(), at);
    take();
    dispatchNamed(lg.get(), "begin");
    return lg;
  }
  // Steps at 30 Hz from `from` until a call shows up or `until` passes; the time it did.
  double stepUntilCall(Cv_Logic* lg, double from, double until) {
    for (double now = from; now <= until; now += 1.0 / 30.0) {
      stepAt(lg, now);
      if (!f.calls.empty()) return now;
    }
    return -1.0;
  }

  LogicFixture f;
  LogCapture log_;
};

// ---- actions ---------------------------------------------------------------------------------

TEST_F(LogicFlow, AnActionRunsOnceAndLeavesThroughItsExit) {
  ActnRep* a = f.action("A");
  StateRep* next = f.state("Next");
  a->setArrowTarget(next);
  onEvent(f.point(a, TT_EPoint), "begin");
  auto lg = begin();
  ASSERT_TRUE(lg);
  EXPECT_EQ(take(), (Calls{})) << "an action waits for the next cycle serving";
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"run A", "do Next"}));
  stepAt(lg.get(), 1.2);
  EXPECT_EQ(take(), (Calls{}));
}

TEST_F(LogicFlow, AnActionWithItsOwnDelayLeavesAtTheFirstServingAfterTheDelay) {
  ActnRep* a = f.action("A", 1);
  StateRep* next = f.state("Next");
  a->setArrowTarget(next);
  relativeTime(a->delay->trigger, "00:00:10");
  onEvent(f.point(a, TT_EPoint), "begin");
  auto lg = begin(12.7);
  ASSERT_TRUE(lg);
  auto* action = static_cast<Cv_Action*>(lg->findElement(TT_Action, a->id));
  ASSERT_NE(action->delay, nullptr);
  EXPECT_EQ(action->delay->ownerAction, action);
  stepAt(lg.get(), 12.75);
  EXPECT_EQ(take(), (Calls{"run A"})) << "the code runs once and the delay starts";
  EXPECT_EQ(action->delayStarted, 1);
  const double left = stepUntilCall(lg.get(), 12.8, 30.0);
  EXPECT_EQ(take(), (Calls{"do Next"})) << "the code is not run again";
  EXPECT_GE(left, 22.0) << "due 12 + 10 = 22 s";
  EXPECT_LT(left, 22.0 + 2.5 / 30.0) << "the delay fires at 22 s, the action leaves a cycle later";
}

TEST_F(LogicFlow, RestartWithoutAnEntryPointAbortsWithItsMessageAndRaisesNothing) {
  ActnRep* a = f.action("Looper");
  StateRep* next = f.state("Next");
  a->setArrowTarget(next);
  ChoiceRep* c = f.choice("Gate");
  c->setYesTarget(a);
  onEvent(f.point(c, TT_EPoint), "begin");
  f.results["choice Gate"] = 1;
  f.results["act Looper"] = RESTART;
  auto lg = begin();
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"choose Gate"}));
  stepAt(lg.get(), 1.2);
  EXPECT_EQ(take(), (Calls{"run Looper"})) << "aborted: Next is never entered";
  EXPECT_NE(logText().find("Looper Action cannot RESTART!\nAborting..."), std::string::npos)
      << logText();
  stepAt(lg.get(), 1.3);
  EXPECT_EQ(take(), (Calls{})) << "the flow stopped";
  EXPECT_EQ(lg->cycleWait.nbElem(), 0);
}

TEST_F(LogicFlow, AnImmediateActionWithADelayTakesItsExitInTheSameStep) {
  ChoiceRep* c = f.choice("Gate");
  ActnRep* a = f.action("A", 1);
  StateRep* next = f.state("Next");
  c->setYesTarget(a);
  c->arrows[0]->immediate = 1;
  a->setArrowTarget(next);
  relativeTime(a->delay->trigger, "00:00:05");
  onEvent(f.point(c, TT_EPoint), "begin");
  f.results["choice Gate"] = 1;
  auto lg = begin();
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"choose Gate", "run A", "do Next"}))
      << "the choice, the action and its exit in one step";
  auto* action = static_cast<Cv_Action*>(lg->findElement(TT_Action, a->id));
  EXPECT_EQ(lg->timeWait.nbElem(), 1) << "the delay runs on alone";
  EXPECT_EQ(lg->timeWait.get(0)->owner, action->delay);
  stepUntilCall(lg.get(), 1.2, 8.0);
  EXPECT_EQ(take(), (Calls{}));
  EXPECT_EQ(action->delayDone, 1);
}

// ---- delays ----------------------------------------------------------------------------------

TEST_F(LogicFlow, DelaysFireOnTheirFirstSignalAndLeaveEveryOtherList) {
  struct Case {
    const char* what;
    const char* count;   // plain count instead of a time (nullptr: the time and event case)
    double fired;        // expected time of "do Next"
  };
  const Case cases[] = {
      {"time 5 s or event \"wake\": the event at 3 s", nullptr, 3.0},
      {"a count of three rate openings at rate 0", "3", 1.0 + 3.0 / 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogicFixture g;
    DelayRep* d = g.delay("D");
    StateRep* next = g.state("Next");
    d->arrows[0]->setTarget(next);
    if (c.count) {
      d->trigger.kind = 13;
      Trigger::setTimeText(d->trigger.time3, c.count);
      std::snprintf(d->trigger.time3, sizeof d->trigger.time3, "%s", c.count);
    } else {
      relativeTime(d->trigger, "00:00:05");
      d->trigger.eventMode = 14;
      d->trigger.setKeywords("wake");
    }
    onEvent(g.point(d, TT_EPoint), "begin");
    std::unique_ptr<Cv_Logic> lg(g.make());
    ASSERT_TRUE(lg);
    lg->activate(nullptr, nullptr);
    stepAt(lg.get(), 1.0);
    dispatchNamed(lg.get(), "begin");
    g.calls.clear();
    double fired = -1;
    for (double now = 1.0 + 1.0 / 30.0; now < 8.0 && fired < 0; now += 1.0 / 30.0) {
      stepAt(lg.get(), now);
      if (!c.count && now >= 3.0) dispatchNamed(lg.get(), "wake");
      if (!g.calls.empty()) fired = now;
    }
    EXPECT_EQ(g.calls, (Calls{"do Next"}));
    EXPECT_NEAR(fired, c.fired, 1.5 / 30.0);
    Cv_Base* delay = lg->findElement(TT_Delay, d->id);
    EXPECT_FALSE(lg->eventWait.hasElem(delay) || lg->cycleWait.hasElem(delay) ||
                 lg->timeWait.nbElem() != 0)
        << "the delay left every list";
    for (double now = fired; now < 7.0; now += 0.25) stepAt(lg.get(), now);
    EXPECT_EQ(g.calls, (Calls{"do Next"})) << "fired once";
  }
}

TEST_F(LogicFlow, ADelayWithoutTriggerFiresAtItsFirstCycleServingAndItsConditionWhenTrue) {
  DelayRep* d = f.delay("Plain");
  DelayRep* c = f.delay("Cond");
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  d->arrows[0]->setTarget(a);
  c->arrows[0]->setTarget(b);
  c->trigger.conditionMode = 15;
  onEvent(f.point(d, TT_EPoint), "begin");
  onEvent(f.point(c, TT_EPoint), "begin");
  auto lg = begin();
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"do A"}));
  stepAt(lg.get(), 1.2);
  EXPECT_EQ(take(), (Calls{}));
  f.results["delay Cond"] = 1;
  stepAt(lg.get(), 1.3);
  EXPECT_EQ(take(), (Calls{"do B"}));
}

// ---- choices -----------------------------------------------------------------------------------

TEST_F(LogicFlow, AChoiceFollowsYesOnlyForYesAndAbortTakesNoExit) {
  struct Case {
    int answer;
    Calls calls;
  };
  const Case cases[] = {{1, {"choose C", "do Yes"}},
                        {0, {"choose C", "do No"}},
                        {3, {"choose C", "do No"}},
                        {ABORT, {"choose C"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    LogicFixture g;
    ChoiceRep* ch = g.choice("C");
    ch->setYesTarget(g.state("Yes"));
    ch->setNoTarget(g.state("No"));
    onEvent(g.point(ch, TT_EPoint), "begin");
    g.results["choice C"] = c.answer;
    std::unique_ptr<Cv_Logic> lg(g.make());
    lg->activate(nullptr, nullptr);
    stepAt(lg.get(), 1.0);
    dispatchNamed(lg.get(), "begin");
    g.calls.clear();
    stepAt(lg.get(), 1.1);
    stepAt(lg.get(), 1.2);
    EXPECT_EQ(g.calls, c.calls);
    EXPECT_EQ(lg->conditionWait.nbElem(), 0);
  }
}

TEST_F(LogicFlow, TwoImmediateExitsIntoOneChoiceWarnOnceAndEvaluateItOnce) {
  SplitRep* s = f.splitter("Fork");
  ChoiceRep* c = f.choice("C");
  s->setFirstTarget(c);
  s->setSecondTarget(c);
  s->arrows[0]->immediate = 1;
  s->arrows[1]->immediate = 1;
  c->setYesTarget(f.state("Yes"));
  onEvent(f.point(s, TT_EPoint), "begin");
  f.results["choice C"] = 1;
  auto lg = begin();
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"choose C", "do Yes"}));
  const std::string text = logText();
  const std::string warning = "Logic <Fix> problem:\nCannot Immediate <C>\n";
  ASSERT_NE(text.find(warning), std::string::npos) << text;
  EXPECT_EQ(text.find(warning, text.find(warning) + 1), std::string::npos) << "once";
}

TEST_F(LogicFlow, AChoiceLeadingNowhereEndsTheLogicOnlyWithEndModeTwo) {
  ChoiceRep* c = f.choice("C");
  onEvent(f.point(c, TT_EPoint), "begin");
  f.results["choice C"] = 1;
  auto lg = begin();
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"choose C"}));
  EXPECT_EQ(lg->done, 0) << "the design gives no end mode: the flow just stops";
  auto* choice = static_cast<Cv_Choice*>(lg->findElement(TT_Choice, c->id));
  choice->yesExit.def.endMode = 2;
  choice->activate(nullptr, nullptr);
  EXPECT_EQ(stepAt(lg.get(), 1.2), QUIT) << "end mode 2 at the top level ends the logic";
}

// ---- splitters ---------------------------------------------------------------------------------

TEST_F(LogicFlow, ASplitterStartsBothBranchesInOneStep) {
  SplitRep* s = f.splitter("Fork");
  TaskRep* left = f.task("Left", 0, 1);
  TaskRep* right = f.task("Right", 0, 1);
  s->setFirstTarget(left);
  s->setSecondTarget(right);
  onEvent(f.point(s, TT_EPoint), "begin");
  auto lg = begin();
  EXPECT_EQ(take(), (Calls{}));
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"INIT Left", "INIT Right"})) << "both started in the same step";
  stepAt(lg.get(), 1.2);
  EXPECT_EQ(take(), (Calls{"tic Left", "tic Right"}));
}

TEST_F(LogicFlow, ASplitterRaisesOnlyItsFirstExitsDefinition) {
  SplitRep* s = f.splitter("Fork");
  s->setFirstTarget(f.state("L"));
  s->setSecondTarget(f.state("R"));
  onEvent(f.point(s, TT_EPoint), "begin");
  onEvent(f.point(f.state("OnLeft"), TT_EPoint), "left");
  onEvent(f.point(f.state("OnRight"), TT_EPoint), "right");
  std::unique_ptr<Cv_Logic> lg(f.make());
  auto* fork = static_cast<Cv_Splitter*>(lg->findByName(TT_Splitter, "Fork", nullptr));
  fork->firstExit.def.raise.kind = DEF_EVENT;
  fork->firstExit.def.raise.text = "left";
  fork->firstExit.def.raise.target.kind = TK_Logic;
  fork->secondExit.def.raise = fork->firstExit.def.raise;
  fork->secondExit.def.raise.text = "right";
  lg->activate(nullptr, nullptr);
  stepAt(lg.get(), 1.0);
  dispatchNamed(lg.get(), "begin");
  take();
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"do OnLeft", "do L", "do R"}));
}

TEST_F(LogicFlow, ASplitterWithAStartDelayFiresAtTheWholeSecondAfterIt) {
  SplitRep* s = f.splitter("Fork", 3);
  s->setFirstTarget(f.state("L"));
  s->setSecondTarget(f.state("R"));
  onEvent(f.point(s, TT_EPoint), "begin");
  auto lg = begin(10.4);
  const double fired = stepUntilCall(lg.get(), 10.45, 20.0);
  EXPECT_EQ(take(), (Calls{"do L", "do R"}));
  EXPECT_GE(fired, 13.0);
  EXPECT_LT(fired, 13.0 + 1.5 / 30.0);
}

// ---- synchros ----------------------------------------------------------------------------------

TEST_F(LogicFlow, ASynchroFiresOneCycleAfterItsLastDistinctInput) {
  SyncRep* sy = f.synchro("Join");
  StateRep* next = f.state("Next");
  sy->arrows[0]->setTarget(next);
  ActnRep* in[3];
  for (int i = 0; i < 3; i++) {
    char name[8];
    std::snprintf(name, sizeof name, "In%d", i);
    in[i] = f.action(name);
    in[i]->setArrowTarget(sy);
    f.syncInput(sy, in[i]);
  }
  for (ActnRep* a : in) onEvent(f.point(a, TT_EPoint), a->name);
  auto lg = begin();
  take();
  double now = 1.1;
  auto arrive = [&](const char* name) {
    stepAt(lg.get(), now += 0.1);   // the input's entry point is armed again
    dispatchNamed(lg.get(), name);
    stepAt(lg.get(), now += 0.1);   // the action runs and arrives
  };
  arrive("In0");
  arrive("In0");   // a second arrival of the first input changes nothing
  arrive("In1");
  EXPECT_EQ(take(), (Calls{"run In0", "arrive Join", "run In0", "arrive Join", "run In1",
                           "arrive Join"}));
  arrive("In2");
  EXPECT_EQ(take(), (Calls{"run In2", "arrive Join"})) << "complete, tested from the next cycle";
  stepAt(lg.get(), now += 0.1);
  EXPECT_EQ(take(), (Calls{"do Next"}));
}

TEST_F(LogicFlow, ASynchroWithAFiringDelayStartsANewCollectionAtOnce) {
  SyncRep* sy = f.synchro("Join", 2);
  sy->arrows[0]->setTarget(f.state("Next"));
  ActnRep* a = f.action("A");
  a->setArrowTarget(sy);
  f.syncInput(sy, a);
  onEvent(f.point(a, TT_EPoint), "A");
  auto lg = begin(5.0);
  dispatchNamed(lg.get(), "A");
  stepAt(lg.get(), 5.1);   // arrives
  stepAt(lg.get(), 5.2);   // complete: timed for 7 s
  auto* synchro = lg->findElement(TT_Synchro, sy->id);
  EXPECT_EQ(lg->conditionWait.hasElem(synchro), 0);
  ASSERT_EQ(lg->timeWait.nbElem(), 1);
  EXPECT_FLOAT_EQ(lg->timeWait.get(0)->wakeTime, 7.0f);
  dispatchNamed(lg.get(), "A");
  stepAt(lg.get(), 5.3);
  EXPECT_EQ(lg->conditionWait.hasElem(synchro), 1) << "a new collection during the delay";
  take();
  const double fired = stepUntilCall(lg.get(), 5.4, 9.0);
  EXPECT_GE(fired, 7.0);
  EXPECT_EQ(take(), (Calls{"do Next"}));
}

TEST_F(LogicFlow, AnExitPointOnASynchroFiresItBeforeAllInputsArrived) {
  SyncRep* sy = f.synchro("Join");
  sy->arrows[0]->setTarget(f.state("Next"));
  ActnRep* a = f.action("A");
  ActnRep* b = f.action("B");
  for (ActnRep* in : {a, b}) {
    in->setArrowTarget(sy);
    f.syncInput(sy, in);
  }
  onEvent(f.point(a, TT_EPoint), "A");
  onEvent(f.point(sy, TT_XPoint), "cut");
  auto lg = begin();
  dispatchNamed(lg.get(), "A");
  stepAt(lg.get(), 1.1);   // A arrives, B never does
  stepAt(lg.get(), 1.2);
  EXPECT_EQ(take(), (Calls{"run A", "arrive Join"}));
  auto* synchro = lg->findElement(TT_Synchro, sy->id);
  ASSERT_EQ(lg->conditionWait.hasElem(synchro), 1) << "still collecting";
  ASSERT_EQ(lg->activateByName(TT_XPoint, "Join", nullptr), 1);
  stepAt(lg.get(), 1.3);
  dispatchNamed(lg.get(), "cut");
  EXPECT_EQ(take(), (Calls{"do Next"})) << "fired through its exit, one input missing";
  EXPECT_EQ(lg->conditionWait.hasElem(synchro), 0);
  stepAt(lg.get(), 1.4);
  EXPECT_EQ(take(), (Calls{})) << "and not again";
}

TEST_F(LogicFlow, AnInputOutsideTheTableIsCountedNowhere) {
  SyncIOTbl io[3] = {{0, TT_Action, 1}, {0, TT_Task, 2}, {0, 0, -1}};
  EXPECT_EQ(syncCountArrival(io, 3, SyncArrival{TT_Action, 9}), 0);
  EXPECT_EQ(syncAllArrived(io, 3), 0);
  EXPECT_EQ(syncCountArrival(io, 3, SyncArrival{TT_Action, 1}), 1);
  EXPECT_EQ(syncCountArrival(io, 3, SyncArrival{TT_Task, 2}), 1);
  EXPECT_EQ(syncAllArrived(io, 3), 1) << "a record of id -1 lists no input";
  syncClear(io, 3);
  EXPECT_EQ(syncAllArrived(io, 3), 0);
}

}  // namespace
