// The runtime logic engine on small hand-written logics, one per construct, each compared
// with the exact sequence of user-code calls it must produce: states and transitions on
// events, timers, conditions and facts; entry and exit points; tasks at their rates; watchers;
// the wait lists; refused tables; and a logic whose entity is deleted while it waits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "engine/kernel/engine_clock.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/generated_entry.h"
#include "engine/behaviour/logic.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/logic_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The helper gives back its own reference after the dispatch. Elements that keep the event hold
// references of their own, which the deletion test counts, so the event may outlive this call.
void sendEvent(Cv_Logic* lg, const char* text) {
  Event* e = new Event(text, T_None, nullptr, nullptr);
  lg->dispatchEvent(e, 3, nullptr);
  e->release();
}

// A trigger has separate fields for its sources: `eventMode` is 14 for an event and 16 for a fact,
// `conditionMode` is 15 for a condition, and `kind` is 13 for a timer or 12 to enter at the first
// step without any signal.
void onEvent(PointRep* p, const char* names) {
  p->trigger.eventMode = 14;
  p->trigger.setKeywords(names);
}

void onEvent(LinkRep* l, const char* names) {
  l->trigger.eventMode = 14;
  l->trigger.setKeywords(names);
}

class LogicEngine : public ::testing::Test {
 protected:
  // The clock and `logFile` are globals shared by the whole test program, so each test starts from
  // time zero and cycle zero, with the engine's log turned to a temporary file.
  void SetUp() override {
    installLogicRoutes();
    setClock(0.0, 0);
    log_ = std::tmpfile();
    savedLog_ = logFile;
    logFile = log_;
  }
  // The saved log is put back before the temporary file is closed, so that `logFile` does not
  // point at a closed stream.
  void TearDown() override {
    logFile = savedLog_;
    std::fclose(log_);
    setClock(0.0, 0);
  }
  // Returns the whole log since SetUp, not just what is new. The flush brings out buffered writes
  // before the rewind, and reading to the end leaves the position where later log lines are
  // appended.
  std::string logText() {
    std::fflush(log_);
    std::rewind(log_);
    std::string s;
    char buf[512];
    while (std::fgets(buf, sizeof buf, log_)) s += buf;
    return s;
  }
  // The calls logged since the last look.
  Calls take() {
    // Looking empties the record, so each expectation covers just what happened since the previous
    // look. An unchecked `take()` in a test throws away calls that are not its subject.
    Calls c = f.calls;
    f.calls.clear();
    return c;
  }
  // The logic's own start calls (INIT, RESET, START) are dropped here, which is why a `take()`
  // straight after it is empty. Tests that use a second fixture activate the logic directly,
  // because `take()` reads `f` alone.
  void activate(Cv_Logic* lg, const char* eventName = "") {
    Event* e = new Event(eventName, T_None, nullptr, nullptr);
    lg->activate(e, nullptr);
    e->release();
    take();
  }

  LogicFixture f;
  FILE* log_ = nullptr;
  FILE* savedLog_ = nullptr;
};

// ---- states and transitions ------------------------------------------------------------------

TEST_F(LogicEngine, StatesChangeOnAnEventAndASelfTransitionNeitherLeavesNorEnters) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  onEvent(f.point(a, TT_EPoint), "begin");
  onEvent(f.link("go", a, b), "go");
  onEvent(f.link("again", b, b), "again");
  std::unique_ptr<Cv_Logic> lg(f.make());
  ASSERT_TRUE(lg);
  activate(lg.get());
  EXPECT_EQ(take(), (Calls{})) << "the entry point waits for its event";

  // The entry point was armed in the activation's cycle, and an element does not answer a signal
  // in the cycle it was armed in. The step opens a new cycle, so that "begin" can be taken.
  stepAt(lg.get(), 1.0);
  sendEvent(lg.get(), "begin");
  EXPECT_EQ(take(), (Calls{"do A"}));
  sendEvent(lg.get(), "go");
  EXPECT_EQ(take(), (Calls{})) << "a transition armed in this cycle waits for the next";

  stepAt(lg.get(), 1.1);
  sendEvent(lg.get(), "go");
  // The order is fixed: the transition's own action first, then the exit of the state left, then
  // the entry of the state reached.
  EXPECT_EQ(take(), (Calls{"act go", "exit A", "do B"}));
  // Each pass must give the action alone, without "exit B" or "do B". Three passes show that the
  // self-transition is ready again after firing, given one step in between.
  for (int i = 0; i < 3; i++) {
    stepAt(lg.get(), 1.2 + i * 0.1);
    sendEvent(lg.get(), "again");
    EXPECT_EQ(take(), (Calls{"act again"})) << "pass " << i;
  }
  stepAt(lg.get(), 2.0);
  sendEvent(lg.get(), "go");
  EXPECT_EQ(take(), (Calls{})) << "A's transition left with A";
}

// A design element of the logic activates the runtime element made for it, and only while the
// logic is enabled; a design object of no element kind, or of an id the logic lacks, nothing.
TEST_F(LogicEngine, ADesignElementActivatesItsRuntimeElement) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  onEvent(f.point(a, TT_EPoint), "begin");
  std::unique_ptr<Cv_Logic> lg(f.make());
  ASSERT_TRUE(lg);
  // The two decoys each match in one respect only: `stranger` has the right kind but an id the
  // logic lacks, `notAnElement` has B's id but the kind of a logic. Kind and id must both fit.
  BaseItem stranger(TT_State, "Z");
  stranger.id = b->id + 1000;
  BaseItem notAnElement(TT_Logic, "L");
  notAnElement.id = b->id;
  // The switch is set by hand so that the first call meets a disabled logic with a perfectly good
  // element; the activation below enables it again.
  lg->disabled = 1;
  EXPECT_EQ(lg->activateDesign(b, nullptr, lg.get()), 0);
  EXPECT_EQ(take(), (Calls{})) << "a disabled logic";
  activate(lg.get());
  struct Case {
    BaseItem* design;
    int answer;
    Calls calls;
  };
  // B is entered directly although A, which has the entry point, was never active. The answer is 1
  // when an element was activated and 0 otherwise, a null design included.
  const Case cases[] = {{b, 1, {"do B"}}, {&stranger, 0, {}}, {&notAnElement, 0, {}}, {nullptr, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design ? c.design->name : "none");
    EXPECT_EQ(lg->activateDesign(c.design, nullptr, lg.get()), c.answer);
    EXPECT_EQ(take(), c.calls);
  }
}

TEST_F(LogicEngine, AnEventListIsOfferedFromItsLastNameAndAnElementFiresOnce) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  StateRep* c = f.state("C");
  onEvent(f.point(a, TT_EPoint), "begin");
  onEvent(f.link("toB", a, b), "x");
  onEvent(f.link("toC", a, c), "y");
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  stepAt(lg.get(), 1.0);
  sendEvent(lg.get(), "begin");
  stepAt(lg.get(), 1.1);
  take();
  // Both names have a waiting transition. Offering "y" first gives "act toC"; offering "x" first
  // would give "act toB" and "do B" instead. Once A is left, the remaining name finds nothing to
  // fire, so one event moves the logic once.
  sendEvent(lg.get(), "x,y");
  EXPECT_EQ(take(), (Calls{"act toC", "exit A", "do C"})) << "\"y\" first; toB left with A";
}

TEST_F(LogicEngine, ATransitionTakesAnEventByTheWholeNameOrByItsList) {
  struct Case {
    const char* waits;   // the transition's names
    const char* event;   // the event's names
    bool fires;
  };
  // Names compare whole and with regard to case: "go" takes neither "g", "Go" nor "goes", and
  // "goal" does not take "go". Either side may be a comma list, where one common name is enough,
  // and "*" on the waiting side takes any of the names sent here.
  const Case cases[] = {
      {"go", "go", true},          {"go", "g", false},          {"g", "go", false},
      {"go", "Go", false},         {"go", "goes", false},       {"go", "stop,go", true},
      {"go,stop", "stop", true},   {"go,stop", "sto", false},   {"*", "anything", true},
      {"go,*", "x", true},         {"stop", "go", false},       {"goal", "go", false},
  };
  setClock(0.0, 0);
  for (const Case& c : cases) {
    // A fresh fixture and logic per row, since a transition that fires leaves its logic in B,
    // where the next row could not start.
    LogicFixture g;
    StateRep* a = g.state("A");
    StateRep* b = g.state("B");
    onEvent(g.point(a, TT_EPoint), "begin");
    onEvent(g.link("t", a, b), c.waits);
    std::unique_ptr<Cv_Logic> lg(g.make());
    ASSERT_TRUE(lg);
    lg->activate(nullptr, nullptr);
    stepAt(lg.get(), 1.0);
    sendEvent(lg.get(), "begin");
    // "begin" entered A and armed the transition in the cycle of the step at 1.0. Without this
    // further step the event under test would be ignored in every row, and the rows that expect
    // silence would prove nothing.
    stepAt(lg.get(), 1.1);
    g.calls.clear();
    sendEvent(lg.get(), c.event);
    EXPECT_EQ(g.calls, c.fires ? (Calls{"act t", "exit A", "do B"}) : Calls{})
        << "\"" << c.waits << "\" taking \"" << c.event << "\"";
  }
}

TEST_F(LogicEngine, ARelativeTimerFiresAtTheFirstTimeServingAtOrAfterItsSecond) {
  StateRep* s = f.state("S");
  StateRep* t = f.state("T");
  onEvent(f.point(s, TT_EPoint), "begin");
  LinkRep* l = f.link("late", s, t);
  // Kind 13 makes the trigger a timer, with its time given as hours, minutes and seconds:
  // "00:00:10" is ten seconds.
  l->trigger.kind = 13;
  Trigger::setTimeText(l->trigger.time3, "00:00:10");
  l->trigger.timeReference = 0;   // relative
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  // Steps at 30 Hz from 12.7 s; the state is entered at 12.7 s.
  double now = 12.7;
  stepAt(lg.get(), now);
  sendEvent(lg.get(), "begin");
  ASSERT_EQ(take(), (Calls{"do S"}));
  // The negative value means not fired yet. The loop is bounded at 399 steps, up to 26 s, so a
  // timer that stays silent ends it with -1 and fails the first check below.
  double firedAt = -1.0;
  for (int i = 1; i < 400 && firedAt < 0; i++) {
    now = 12.7 + i / 30.0;
    stepAt(lg.get(), now);
    if (!take().empty()) firedAt = now;
  }
  // The delay counts from the whole second of entry, 12, not from 12.7, so it is due at 22 and not
  // 22.7. Step 279 falls on 12.7 + 9.3 = 22.0 give or take rounding; the margin of one and a half
  // steps accepts either that step or the next.
  EXPECT_GE(firedAt, 22.0);
  EXPECT_LT(firedAt, 22.0 + 1.5 / 30.0) << "due 12 + 10 = 22 s, served once a second";
}

TEST_F(LogicEngine, ConditionTransitionsFireInTheOrderTheyWaitAndANonCyclicOneNever) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  StateRep* c = f.state("C");
  onEvent(f.point(a, TT_EPoint), "begin");
  LinkRep* first = f.link("first", a, b);
  first->trigger.conditionMode = 15;
  LinkRep* second = f.link("second", a, c);
  second->trigger.conditionMode = 15;
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  stepAt(lg.get(), 1.0);
  sendEvent(lg.get(), "begin");
  take();
  // Both transitions wait on conditions. The one for "first" is given no result and does not hold,
  // so the test moves on to "second", which takes the state to C.
  f.results["cond second"] = 1;
  stepAt(lg.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"act second", "exit A", "do C"}));

  LogicFixture g;
  StateRep* x = g.state("X");
  StateRep* y = g.state("Y");
  PointRep* in = g.point(x, TT_EPoint);
  // Kind 12 lets X be entered at the first step, with no event to send.
  in->trigger.kind = 12;
  LinkRep* never = g.link("never", x, y);
  never->trigger.conditionMode = 15;
  // This period makes the rate a non-cyclic one. The condition holds from the start, so the
  // silence over the 59 steps comes from the rate and not from the answer.
  never->rate.period = 999999999.0f;
  g.results["cond never"] = 1;
  std::unique_ptr<Cv_Logic> lg2(g.make());
  lg2->activate(nullptr, nullptr);
  for (int i = 1; i < 60; i++) stepAt(lg2.get(), 2.0 + i / 30.0);
  EXPECT_EQ(g.calls, (Calls{"logic INIT", "logic RESET", "logic START", "do X"}))
      << "a condition on a rate that is not cyclic is never tested";
}

TEST_F(LogicEngine, AFactTransitionFiresOnDispatchOrAtTheNextSecond) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  onEvent(f.point(a, TT_EPoint), "begin");
  LinkRep* l = f.link("known", a, b);
  // In this mode the keywords name facts instead of events.
  l->trigger.eventMode = 16;
  l->trigger.setKeywords("ready");
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  stepAt(lg.get(), 3.0);
  sendEvent(lg.get(), "begin");
  take();
  // Known before the transition looks: noticed at the first step of the next second.
  lg->facts.add(new Fact("ready", 0, nullptr));
  // The fact was put straight into the logic's knowledge, which tells no waiting transition. Facts
  // are looked up again when the whole second changes: 3.5 is still second 3, where A was entered,
  // and 4.0 begins a new one.
  stepAt(lg.get(), 3.5);
  EXPECT_EQ(take(), (Calls{}));
  stepAt(lg.get(), 4.0);
  EXPECT_EQ(take(), (Calls{"act known", "exit A", "do B"}));

  LogicFixture g;
  StateRep* x = g.state("X");
  StateRep* y = g.state("Y");
  onEvent(g.point(x, TT_EPoint), "begin");
  LinkRep* k = g.link("k", x, y);
  k->trigger.eventMode = 16;
  k->trigger.setKeywords("ready");
  std::unique_ptr<Cv_Logic> lg2(g.make());
  lg2->activate(nullptr, nullptr);
  stepAt(lg2.get(), 5.0);
  sendEvent(lg2.get(), "begin");
  stepAt(lg2.get(), 5.1);
  g.calls.clear();
  // An accepted fact, answered with 1, belongs to the logic from then on, so the test does not
  // delete it. Compare the refused fact in the test of an inactive logic, which the caller deletes
  // itself.
  EXPECT_EQ(lg2->dispatchFact(new Fact("ready", 0, nullptr), 3, nullptr), 1);
  EXPECT_EQ(g.calls, (Calls{"act k", "exit X", "do Y"})) << "a dispatched fact fires at once";
  EXPECT_NE(lg2->facts.find("ready"), nullptr) << "and is kept by the logic";
}

// ---- points ------------------------------------------------------------------------------------

TEST_F(LogicEngine, EntryAndExitPointsArmAndFireOnTheirTriggers) {
  StateRep* s = f.state("S");
  TaskRep* t = f.task("T", 0, 1);
  PointRep* timed = f.point(s, TT_EPoint);
  timed->trigger.kind = 13;
  Trigger::setTimeText(timed->trigger.time3, "00:00:05");
  // An absolute time is read on the engine clock, so this point is due at 5 s whenever it was
  // armed; the relative timer above counts from its arming.
  timed->trigger.timeReference = 1;   // absolute
  PointRep* out = f.point(s, TT_XPoint);
  out->trigger.conditionMode = 15;
  PointRep* start = f.point(t, TT_EPoint);
  start->trigger.eventMode = 16;
  start->trigger.setKeywords("go");
  std::unique_ptr<Cv_Logic> lg(f.make());
  ASSERT_TRUE(lg);
  activate(lg.get());
  // Half seconds are exact in binary, so the loop makes eight steps, from 1.0 to 4.5, and stops
  // short of 5.0 without a rounding surprise.
  for (double now = 1.0; now < 5.0; now += 0.5) stepAt(lg.get(), now);
  EXPECT_EQ(take(), (Calls{}));
  stepAt(lg.get(), 5.0);
  EXPECT_EQ(take(), (Calls{"do S"})) << "the timed entry point at 5 s";

  // The exit point arms with its state only through activation by name; its condition then
  // takes the state out.
  EXPECT_EQ(lg->activateByName(TT_XPoint, "S", nullptr), 1);
  stepAt(lg.get(), 5.1);
  EXPECT_EQ(take(), (Calls{})) << "its condition does not hold";
  f.results["cond point S"] = 1;
  stepAt(lg.get(), 5.2);
  // An exit point has no destination: the state is left and no other is entered.
  EXPECT_EQ(take(), (Calls{"exit S"}));

  // A fact entry point fires on the dispatched fact.
  lg->dispatchFact(new Fact("go", 0, nullptr), 3, nullptr);
  // Entering a task calls its INIT at once, within the dispatch, but its first tick has to wait
  // for the next step.
  EXPECT_EQ(take(), (Calls{"INIT T"}));
  stepAt(lg.get(), 5.3);
  EXPECT_EQ(take(), (Calls{"tic T"}));
}

TEST_F(LogicEngine, AnExitPointWithModeQuitEndsTheLogicAtTheEndOfTheStep) {
  StateRep* s = f.state("S");
  PointRep* in = f.point(s, TT_EPoint);
  in->trigger.kind = 12;
  PointRep* out = f.point(s, TT_XPoint);
  onEvent(out, "halt");
  Cv_Logic* lg = f.make();
  Array<Cv_Base> list;
  list.mode = MDELETE;
  // The list owns the logic, being in MDELETE mode, so the test holds a plain pointer that is good
  // only until the list is cleaned.
  list.addElem(lg);
  activate(lg);
  // The mode is set on the runtime point, found by kind and by the id it shares with its design
  // element, and not in the design row.
  static_cast<Cv_Point*>(lg->findElement(TT_XPoint, out->id))->exitMode = QUIT;
  LogicList::step(list, 1);
  EXPECT_EQ(take(), (Calls{"do S"}));
  lg->activateByName(TT_XPoint, "S", nullptr);
  // The test steps the list directly instead of using `stepAt`, so it moves the cycle on by hand.
  // Otherwise "halt" would arrive in the cycle the exit point was armed in and be ignored.
  engineClock.cycle++;
  sendEvent(lg, "halt");
  // Firing only marks the logic as done and leaves the state. The stop calls come from the next
  // step of the list, which sees the mark and deactivates the logic.
  EXPECT_EQ(lg->done, 1);
  EXPECT_EQ(take(), (Calls{"exit S"}));
  LogicList::step(list, 1);
  EXPECT_EQ(lg->disabled, 1) << "deactivated by its list";
  EXPECT_EQ(take(), (Calls{"logic STOP", "logic CLEAN", "logic EXIT"}));
  list.clean(MDELETE);
}

// ---- tasks -------------------------------------------------------------------------------------

TEST_F(LogicEngine, ATaskAtTenHertzRunsOnEveryThirdStepOfAThirtyHertzEngine) {
  // The 3 asks for ten hertz; with 0 in its place, as in other tests, the task ticks at each step.
  // The last argument makes the rate cyclic, where 0 gives a single tick.
  TaskRep* t = f.task("Run", 3, 1);
  f.point(t, TT_EPoint)->trigger.kind = 12;
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  std::vector<int> ticked;
  for (int step = 1; step <= 30; step++) {
    stepAt(lg.get(), step / 30.0);
    // The filter leaves out the task's INIT, which is logged at step 1.
    for (const auto& c : take())
      if (c == "tic Run") ticked.push_back(step);
  }
  // The first tick comes at step 2 and the others follow three steps apart: 2 + 9 x 3 = 29, ten
  // ticks in the thirty steps of one second.
  EXPECT_EQ(ticked, (std::vector<int>{2, 5, 8, 11, 14, 17, 20, 23, 26, 29}))
      << "entered at step 1, ticked from the next cycle on";
}

TEST_F(LogicEngine, ATaskDoneTakesItsExitAndAQuitTaskEndsTheLogic) {
  // Two is made first because One names it as the task its exit leads to.
  TaskRep* two = f.task("Two", 0, 0);
  TaskRep* one = f.task("One", 0, 0, two);
  onEvent(f.point(one, TT_EPoint), "go");
  // What a tick answers decides what follows: DONE takes the task's exit, and QUIT ends the whole
  // logic.
  f.results["tic One"] = DONE;
  f.results["tic Two"] = QUIT;
  Cv_Logic* lg = f.make();
  Array<Cv_Base> list;
  list.mode = MDELETE;
  list.addElem(lg);
  activate(lg);
  engineClock.cycle++;
  sendEvent(lg, "go");
  EXPECT_EQ(take(), (Calls{"INIT One"}));
  engineClock.cycle++;
  LogicList::step(list, 0);
  // The successor is initialised before the finished task is closed, so INIT Two stands ahead of
  // EXIT One. Two does not tick in this step.
  EXPECT_EQ(take(), (Calls{"tic One", "INIT Two", "EXIT One"})) << "Two entered in the same step";
  engineClock.cycle++;
  LogicList::step(list, 0);
  // A quitting task closes itself and then the logic, all within the same step of the list. A quit
  // exit point fired by an event between steps has to wait for the list's next step.
  EXPECT_EQ(take(), (Calls{"tic Two", "EXIT Two", "logic STOP", "logic CLEAN", "logic EXIT"}));
  EXPECT_EQ(lg->disabled, 1);
  // Re-entering after a new activation sends no second INIT to the tasks.
  activate(lg);
  engineClock.cycle++;
  sendEvent(lg, "go");
  EXPECT_EQ(take(), (Calls{})) << "One is entered again without a second INIT";
  engineClock.cycle++;
  LogicList::step(list, 0);
  // Two is entered again here too, but silently, as it had its INIT in the first activation.
  EXPECT_EQ(take(), (Calls{"tic One", "EXIT One"})) << "and takes its exit again";
  list.clean(MDELETE);
}

TEST_F(LogicEngine, ATaskWithoutACyclicRateTicksOnceAndTheNextElementIsStillServed) {
  TaskRep* once = f.task("Once", 0, 0);
  TaskRep* every = f.task("Every", 0, 1);
  f.point(once, TT_EPoint)->trigger.kind = 12;
  f.point(every, TT_EPoint)->trigger.kind = 12;
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  // This step enters both tasks, and the calls thrown away after it are their INITs.
  stepAt(lg.get(), 0.1);
  take();
  for (int i = 2; i <= 4; i++) stepAt(lg.get(), i / 10.0);
  // Once is finished after its tick in the step at 0.2, ahead of Every in the order of service. If
  // its leaving made the walk pass over its neighbour, there would be two ticks of Every instead
  // of three.
  EXPECT_EQ(take(), (Calls{"tic Once", "tic Every", "tic Every", "tic Every"}));
}

// ---- watchers ----------------------------------------------------------------------------------

TEST_F(LogicEngine, WatchersRunAtTheirRateAndASwitchedOffOneNever) {
  f.watcher("Cyc", 0, 1);
  f.watcher("One", 0, 0);
  WatchRep* off = f.watcher("Off", 0, 1);
  off->offSwitch = 1;
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  // Watchers have no entry point and run from the first step after activation. One, without a
  // cyclic rate, shows its lamp in that step alone.
  for (int i = 1; i <= 3; i++) stepAt(lg.get(), i / 30.0);
  EXPECT_EQ(take(), (Calls{"lamp Cyc", "lamp One", "lamp Cyc", "lamp Cyc"}));
  auto* w = static_cast<Cv_Watcher*>(lg->findElement(TT_Watcher, off->id));
  EXPECT_EQ(w->activate(nullptr, lg.get()), 0);
  // The switch stops a watcher from being activated, but a value can still be written into its
  // display text.
  w->set(42);
  EXPECT_STREQ(w->display, "42");
}

// ---- wait lists ----------------------------------------------------------------------------------

TEST_F(LogicEngine, AnElementEntersEachListOnceAndTimersKeepTheirOrder) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  f.link("l1", a, b);
  f.link("l2", a, b);
  f.link("l3", a, b);
  std::unique_ptr<Cv_Logic> lg(f.make());
  // The links come in the order they were made. None of them fires here; they serve as three
  // distinct elements to put into the lists and take out.
  auto* l1 = static_cast<Cv_Link*>(lg->links.get(0));
  auto* l2 = static_cast<Cv_Link*>(lg->links.get(1));
  auto* l3 = static_cast<Cv_Link*>(lg->links.get(2));
  // Each row pairs the method that enters an element with the list it fills, so the same checks
  // run over five lists. The immediate and the time list are checked apart: the first logs its
  // refusal, the second takes timers and sorts them.
  struct Case {
    int (Cv_Logic::*wait)(Cv_Base*);
    WaitList Cv_Logic::*list;
  };
  const Case cases[] = {{&Cv_Logic::waitCycle, &Cv_Logic::cycleWait},
                        {&Cv_Logic::waitEvent, &Cv_Logic::eventWait},
                        {&Cv_Logic::waitFact, &Cv_Logic::factWait},
                        {&Cv_Logic::waitCondition, &Cv_Logic::conditionWait},
                        {&Cv_Logic::waitTraced, &Cv_Logic::tracedList}};
  for (const Case& c : cases) {
    // Entering answers 1, and a second attempt answers 0 and leaves the list at one entry. An
    // element held twice could be served twice for one signal.
    EXPECT_EQ((lg.get()->*c.wait)(l1), 1);
    EXPECT_EQ((lg.get()->*c.wait)(l1), 0);
    EXPECT_EQ((lg.get()->*c.list).nbElem(), 1);
  }
  EXPECT_EQ(lg->waitImmediate(l1), 1);
  EXPECT_EQ(lg->waitImmediate(l1), 0);
  EXPECT_NE(logText().find("Logic <Fix> problem:\nCannot Immediate <l1>\n"), std::string::npos);

  // Two equal times and a smaller one, entered last. The order by due time must become l3 (10), l1
  // (15), l2 (15).
  l1->timer.wakeTime = 15.0f;
  l2->timer.wakeTime = 15.0f;
  l3->timer.wakeTime = 10.0f;
  EXPECT_EQ(lg->waitTime(&l1->timer), 1);
  EXPECT_EQ(lg->waitTime(&l2->timer), 1);
  EXPECT_EQ(lg->waitTime(&l3->timer), 1);
  EXPECT_EQ(lg->waitTime(&l2->timer), 0);
  ASSERT_EQ(lg->timeWait.nbElem(), 3);
  EXPECT_EQ(lg->timeWait.get(0), &l3->timer);
  EXPECT_EQ(lg->timeWait.get(1), &l1->timer) << "equal due times keep their order of arrival";
  EXPECT_EQ(lg->timeWait.get(2), &l2->timer);

  // One call takes the element out of every list at once, its timer included, so the time list
  // drops from three entries to two.
  lg->unwait(l1);
  for (const Case& c : cases) EXPECT_EQ((lg.get()->*c.list).nbElem(), 0);
  EXPECT_EQ(lg->immediateWait.nbElem(), 0);
  EXPECT_EQ(lg->timeWait.nbElem(), 2);

  // Taken out, an element enters again once; removed by other means (a group instance's
  // entry, the knowledge of a list emptied), it still enters once and is taken out.
  for (const Case& c : cases) {
    WaitList& list = lg.get()->*c.list;
    EXPECT_EQ((lg.get()->*c.wait)(l2), 1);
    EXPECT_EQ((lg.get()->*c.wait)(l2), 0);
    // This removal goes past `unwait`, so the logic is not told. Any record it keeps of who is
    // waiting must not outlast the entry, or l2 would be refused from here on. MKEEP takes the
    // entry out without deleting the element.
    list.delItem(l2, MKEEP);
    ASSERT_EQ(list.nbElem(), 0);
    EXPECT_EQ((lg.get()->*c.wait)(l2), 1) << "an element removed another way enters again";
    EXPECT_EQ((lg.get()->*c.wait)(l3), 1);
    EXPECT_EQ((lg.get()->*c.wait)(l2), 0);
    EXPECT_EQ(list.nbElem(), 2);
    // The same check for a list emptied as a whole. The links then enter in the opposite order,
    // and taking out l2 must leave exactly l3.
    list.clean(MKEEP);
    EXPECT_EQ((lg.get()->*c.wait)(l3), 1);
    EXPECT_EQ((lg.get()->*c.wait)(l2), 1);
    lg->unwait(l2);
    ASSERT_EQ(list.nbElem(), 1);
    EXPECT_EQ(list.get(0), l3);
    lg->unwait(l3);
    EXPECT_EQ(list.nbElem(), 0);
    EXPECT_EQ((lg.get()->*c.wait)(l3), 1) << "taken out, it enters again";
    // The list is left empty for the next row, whose counts start from zero.
    lg->unwait(l3);
  }
}

TEST_F(LogicEngine, EventsAndFactsReachNothingWhileTheLogicIsOffOrTheNameEmpty) {
  StateRep* a = f.state("A");
  // With "*" among its names the point would take "begin" twice over, so its silence before
  // activation can only come from the logic being off.
  onEvent(f.point(a, TT_EPoint), "begin,*");
  std::unique_ptr<Cv_Logic> lg(f.make());
  stepAt(lg.get(), 1.0);
  sendEvent(lg.get(), "begin");
  EXPECT_EQ(take(), (Calls{})) << "not activated yet";
  activate(lg.get());
  stepAt(lg.get(), 1.1);
  sendEvent(lg.get(), "");
  EXPECT_EQ(take(), (Calls{}));
  Fact unnamed("", 0, nullptr);
  EXPECT_EQ(lg->dispatchFact(&unnamed, 3, nullptr), 0) << "refused: the caller keeps it";
  sendEvent(lg.get(), "anything");
  EXPECT_EQ(take(), (Calls{"do A"})) << "\"*\" matches every name";
  // Deactivation hands back the reason it was given, whether or not there was anything to stop.
  // The stop calls logged by this first one are dropped below.
  EXPECT_EQ(lg->deactivate(ABORT), ABORT);
  take();
  EXPECT_EQ(lg->deactivate(DONE), DONE) << "an inactive logic only answers the reason";
  EXPECT_EQ(take(), (Calls{}));
  Fact* refused = new Fact("x", 0, nullptr);
  EXPECT_EQ(lg->dispatchFact(refused, 3, nullptr), 0);
  delete refused;
}

// ---- bad tables ----------------------------------------------------------------------------------

TEST_F(LogicEngine, ATableNamingAnElementOutOfRangeIsRefusedWithTheLogicAndElementNamed) {
  StateRep* a = f.state("A");
  f.point(a, TT_EPoint);
  // The row places a point on a state with id 4242, which the table does not contain. Building
  // must stop with no logic at all, and the log must name the row that caused it.
  f.badPointRow(TT_EPoint, 990, "Ghost", TT_State, 4242);
  EXPECT_EQ(f.make(), nullptr);
  EXPECT_NE(logText().find("Logic <Fix> refused: element Ghost (kind 70, id 4242) names an "
                           "element out of range"),
            std::string::npos)
      << logText();

  LogicFixture g;
  g.state("S");
  LogicPointRow odd;
  // Filling the whole row leaves its text fields without an end mark, so the refusal must read
  // names by the size of their field. The two assignments after it make the row count as used, but
  // of a type that is not a point.
  std::memset(&odd, 'z', sizeof odd);   // names without terminators
  odd.valid = 1;
  odd.type = 44;
  g.points.push_back(odd);
  EXPECT_EQ(g.make(), nullptr) << "a point row of another type";
  EXPECT_NE(logText().find("Logic <Fix> refused: element zzzz"), std::string::npos);
}

TEST_F(LogicEngine, EventNamesLongerThanTheirFieldAreCut) {
  StateRep* a = f.state("A");
  const std::string longName(60, 'n');
  // Names match whole, so the point fires only if the raised name of 60 letters is cut to exactly
  // 31, the length given here.
  onEvent(f.point(a, TT_EPoint), std::string(31, 'n').c_str());
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  stepAt(lg.get(), 1.0);
  lg->raiseLocalEvent(longName.c_str(), nullptr);
  EXPECT_EQ(take(), (Calls{"do A"})) << "the name is cut to 31 characters";
}

// ---- a removed entity ----------------------------------------------------------------------------

TEST_F(LogicEngine, TheLogicOfADeletedEntityGoesWithItsPendingEntries) {
  StateRep* s = f.state("S");
  StateRep* t = f.state("T");
  onEvent(f.point(s, TT_EPoint), "begin");
  LinkRep* l = f.link("later", s, t);
  l->trigger.kind = 13;
  Trigger::setTimeText(l->trigger.time3, "00:00:10");
  onEvent(f.link("now", s, t), "now");
  Cv_Logic* lg = f.make();
  auto* e = new FixtureEntity(TT_Entity, 5);
  // Both directions are set: the logic knows its entity, and the entity's list owns the logic from
  // here on, so the test must not delete it.
  lg->entity = e;
  e->logics.addElem(lg);
  // The test keeps its own reference to the end, which lets it read the count after the entity,
  // the logic and the elements are gone.
  Event* held = new Event("begin", T_None, nullptr, nullptr);
  lg->activate(nullptr, nullptr);
  stepAt(lg, 1.0);
  lg->dispatchEvent(held, 3, nullptr);
  // Entering S arms both of its transitions, "later" in the time list and "now" in the event list,
  // so the deletion meets pending entries of two kinds.
  EXPECT_EQ(lg->timeWait.nbElem(), 1);
  EXPECT_EQ(lg->eventWait.nbElem(), 1);
  EXPECT_GT(held->refs, 1) << "the state and its transitions hold the event";
  delete e;   // the logic, its elements and their entries go with it
  EXPECT_EQ(held->refs, 1) << "every reference the elements held was given back";
  held->release();
}

}  // namespace

namespace {

TEST_F(LogicEngine, AFactDispatchedToSeveralLogicsIsKeptAsACopyByEach) {
  f.state("A");
  LogicFixture g;
  g.state("B");
  Array<Cv_Base> list;
  list.mode = MDELETE;
  list.addElem(f.make(1));
  list.addElem(g.make(2));
  for (int i = 0; i < 2; i++) static_cast<Cv_Logic*>(list.get(i))->activate(nullptr, nullptr);
  // The text holds a name and a value: it is found under "shared" and carries the integer 3. The
  // fact lives on the stack, so each logic has to keep a copy and may not take this one over.
  Fact fact("shared 3", 0, nullptr);
  LogicList::dispatchFact(list, &fact, 3);
  for (int i = 0; i < 2; i++) {
    Fact* kept = static_cast<Cv_Logic*>(list.get(i))->facts.find("shared");
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, &fact);
    EXPECT_EQ(kept->value.i, 3);
  }
  list.clean(MDELETE);
}

}  // namespace

namespace {

TEST_F(LogicEngine, AnAbortedTaskDisablesItsEntryPointAndAFinishedOneReArmsIt) {
  TaskRep* t = f.task("T", 0, 1);
  onEvent(f.point(t, TT_EPoint), "go");
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  // `end` is the call that ends the task, and `entersAgain` says whether "go" can start it
  // afterwards.
  struct Case {
    int (Cv_Logic::*end)(int, const char*, const char*);
    bool entersAgain;
  };
  const Case cases[] = {{&Cv_Logic::abortByName, false}, {&Cv_Logic::deactivateByName, true}};
  for (const Case& c : cases) {
    stepAt(lg.get(), 1.0);
    sendEvent(lg.get(), "go");
    take();
    ASSERT_EQ((lg.get()->*c.end)(TT_Task, "T", nullptr), 1);
    EXPECT_EQ(take(), (Calls{"EXIT T"}));
    // An entry point armed again by the ending must get past its arming cycle before the next
    // "go", or both rows would look alike.
    stepAt(lg.get(), 1.1);
    sendEvent(lg.get(), "go");
    stepAt(lg.get(), 1.2);
    // After an abort the entry point is disabled and "go" finds nothing; after a normal end it is
    // armed again and the task runs. Only the presence of calls matters here, not their sequence.
    EXPECT_EQ(!take().empty(), c.entersAgain);
    // Ends the task where it was entered again, so the next row starts from an idle one. The
    // answer is ignored, since after an abort there is nothing to end.
    lg->deactivateByName(TT_Task, "T", nullptr);
    take();
    // A disabled entry point armed again is enabled.
    EXPECT_EQ(lg->activateByName(TT_EPoint, "T", nullptr), 1);
    EXPECT_EQ(lg->findElement(TT_EPoint, lg->points.get(0)->id)->disabled, 0);
  }
  // Now the task itself is disabled while its entry point stays armed, so the refusal comes from
  // the task. These calls answer 1 for a name they find and 0 for one they do not.
  EXPECT_EQ(lg->disableByName(TT_Task, "T", nullptr), 1);
  stepAt(lg.get(), 2.0);
  sendEvent(lg.get(), "go");
  EXPECT_EQ(take(), (Calls{})) << "a disabled task ignores its activation";
  EXPECT_EQ(lg->enableByName(TT_Task, "T", nullptr), 1);
  EXPECT_EQ(lg->enableByName(TT_Task, "nobody", nullptr), 0);
}

}  // namespace

namespace {

// The factory is a plain function pointer and can carry no state, so it finds the current fixture
// through this variable, which the test must set before a logic is created.
LogicFixture* factoryFixture = nullptr;
Cv_Logic* fixtureLogic(int id) { return id > 0 ? factoryFixture->makeUnbuilt(id) : nullptr; }

TEST_F(LogicEngine, AnEntitysLogicIsMadeByTheGeneratedFactoryFromTheLastRowOfItsName) {
  StateRep* a = f.state("A");
  f.point(a, TT_EPoint);
  // "Fix" stands twice, with ids 77 and 78, and the later row must win. The table is passed
  // without a length, so its last row marks the end.
  const LogicTableRow table[] = {{1, 77, "Fix"}, {1, 3, "Other"}, {1, 78, "Fix"}, {0, 0, ""}};
  GeneratedEngine gen;
  gen.logicTable = table;
  gen.createLogic = fixtureLogic;
  cvSetGenerated(&gen);
  factoryFixture = &f;
  Array<Cv_Base> list;
  list.mode = MDELETE;
  Cv_Logic* lg = LogicList::create(list, "Fix", &f.design, nullptr, nullptr);
  ASSERT_NE(lg, nullptr);
  EXPECT_EQ(lg->id, 78);
  EXPECT_EQ(lg->disabled, 1) << "idle until activated";
  // The factory returns the logic unbuilt; that it has its point shows that `create` built it from
  // the tables.
  EXPECT_EQ(lg->points.nbElem(), 1);
  EXPECT_EQ(LogicList::findByName(list, "Fix", nullptr), lg);
  // A name without a row gives no logic and leaves the list as it was.
  EXPECT_EQ(LogicList::create(list, "Missing", &f.design, nullptr, nullptr), nullptr);
  EXPECT_EQ(list.nbElem(), 1);
  list.clean(MDELETE);

  LogicFixture off;
  off.state("S");
  off.design.off = 1;
  factoryFixture = &off;
  lg = LogicList::create(list, "Fix", &off.design, nullptr, nullptr);
  ASSERT_NE(lg, nullptr);
  EXPECT_EQ(lg->states.nbElem(), 0) << "a logic switched off is not built";
  EXPECT_EQ(lg->activate(nullptr, nullptr), 0) << "and ignores activation";
  list.clean(MDELETE);
  // The generated table and hooks are local to this test, so the registration is withdrawn before
  // they go out of scope.
  cvSetGenerated(nullptr);
}

}  // namespace

namespace {

TEST_F(LogicEngine, TheStatusDumpGoesToTheLogWithoutAStream) {
  StateRep* a = f.state("A");
  onEvent(f.point(a, TT_EPoint), "begin");
  std::unique_ptr<Cv_Logic> lg(f.make());
  activate(lg.get());
  lg->dump(nullptr);
  // The dump lists the one waiting entry point, shown under its state's name, and names each of
  // the other lists as empty. The comparison is exact, spacing included.
  EXPECT_EQ(logText(),
            "    +++ Logic Fix is enabled\n"
            "       Event Wait List (1)\n"
            "   EPoint: (A) is enabled\n"
            "       No Fact List\n"
            "       No Time List\n"
            "       No Condition List\n"
            "       No Cycle List\n"
            "       No Immediate List\n");
}

}  // namespace

namespace {

// The entity's own step and dispatch reach the logics it holds through the hooks the engine
// library filled when it was loaded.
TEST_F(LogicEngine, AnEntitysStepAndItsSignalsToLogicsDriveItsLogics) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  StateRep* c = f.state("C");
  onEvent(f.point(a, TT_EPoint), "begin");
  onEvent(f.link("go", a, b), "go");
  LinkRep* known = f.link("known", b, c);
  known->trigger.eventMode = 16;
  known->trigger.setKeywords("ready");
  Cv_Logic* lg = f.make();
  ASSERT_TRUE(lg);
  auto* e = new FixtureEntity(TT_Entity, 5);
  e->disabled = 0;
  lg->entity = e;
  e->logics.addElem(lg);
  activate(lg);
  // Time and cycle are set by hand and only the entity is stepped, so any progress of the logic
  // must have come through the entity. The entity's step takes whole seconds: 1.1 is passed as 1.
  auto stepEntity = [&](double seconds) {
    engineClock.currentTime = seconds;
    engineClock.cycle++;
    e->step(static_cast<int>(seconds));
  };
  auto send = [&](const char* name, int target) {
    Event* ev = new Event(name, T_None, nullptr, nullptr);
    e->dispatchEvent(ev, target);
    ev->release();
  };

  stepEntity(1.0);
  send("begin", TK_Knowledge);
  EXPECT_EQ(take(), (Calls{})) << "an event for the entity's knowledge is not the logics'";
  send("begin", TK_Logic);
  EXPECT_EQ(take(), (Calls{"do A"}));
  // Still the cycle in which "begin" entered A and armed the transition, so the same event has to
  // be sent again after the next step.
  send("go", TK_Logic);
  EXPECT_EQ(take(), (Calls{})) << "the transition waits for the logic's next step";
  stepEntity(1.1);
  send("go", TK_Logic);
  EXPECT_EQ(take(), (Calls{"act go", "exit A", "do B"})) << "the entity's step stepped it";

  stepEntity(1.2);
  // The fact is on the stack and remains the caller's after an accepted dispatch. This differs
  // from dispatching to a logic directly, where the logic takes the fact over.
  Fact fact("ready", 0, nullptr);
  EXPECT_EQ(e->dispatchFact(&fact, TK_Logic), 1);
  EXPECT_EQ(take(), (Calls{"act known", "exit B", "do C"}));
  Fact* kept = lg->facts.find("ready");
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, &fact) << "the logic keeps a copy; the entity's fact stays its own";

  delete e;   // takes its logic
}

// Points waiting in the entity's own lists are served through the hooks the engine library
// filled when it was loaded: the entity's events and facts trigger them by their names.
TEST_F(LogicEngine, PointsInTheEntitysWaitListsAreTriggeredByItsEventsAndFacts) {
  StateRep* a = f.state("A");
  StateRep* b = f.state("B");
  onEvent(f.point(a, TT_EPoint), "begin");
  PointRep* known = f.point(b, TT_EPoint);
  known->trigger.eventMode = 16;
  known->trigger.setKeywords("ready");
  Cv_Logic* lg = f.make();
  ASSERT_TRUE(lg);
  auto* e = new FixtureEntity(TT_Entity, 5);
  e->disabled = 0;
  lg->entity = e;
  e->logics.addElem(lg);
  activate(lg);
  // The points leave the logic's lists for the entity's.
  ASSERT_EQ(lg->points.nbElem(), 2);
  for (int i = 0; i < lg->points.nbElem(); i++) {
    auto* p = static_cast<Cv_Point*>(lg->points.get(i));
    // Each point leaves the logic's lists first, so that a later call can only come from the
    // entity's own lists. The runtime `signal` value tells a fact point from an event point.
    lg->unwait(p);
    if (p->trig.signal == 16) {
      e->waitFact(p);
    } else {
      e->waitEvent(p);
    }
  }
  engineClock.cycle += 2;   // past the cycle the points entered in
  take();

  Event* other = new Event("other", T_None, nullptr, nullptr);
  e->dispatchEvent(other, TK_Entity);
  other->release();
  EXPECT_EQ(take(), (Calls{})) << "a name the point does not wait for";
  Event* begin = new Event("begin", T_None, nullptr, nullptr);
  e->dispatchEvent(begin, TK_Entity);
  begin->release();
  EXPECT_EQ(take(), (Calls{"do A"}));
  // Firing takes the point out of the entity's list, so the entity holds no entry for it
  // afterwards; the fact list is checked in the same way below.
  EXPECT_EQ(e->eventWait.nbElem(), 0);

  Fact ready("ready", 0, nullptr);
  // The dispatch is aimed at the logics, yet it also serves the point waiting in the entity's own
  // fact list.
  EXPECT_EQ(e->dispatchFact(&ready, TK_Logic), 1);
  EXPECT_EQ(take(), (Calls{"do B"}));
  EXPECT_EQ(e->factWait.nbElem(), 0);
  delete e;   // takes its logic
}

}  // namespace
