// Entity plans in this process, under a controller that reads a runtime export written by
// the design side (entities with plans of the test database's routines "Wait", "Goto" and
// "Once") and runs the routine stand-ins: routines at their rates, "_RoutineDone" on the
// engine-to-GUI ring, the end of a plan with and without looping, and the GUI's plan commands
// (insert, remove, enable, freeze, release, update), also with ids the plan does not hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "link/rt_interface.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/control/database_world.h"
#include "engine/entity/entity_plan.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/control/shm_probe_ops.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/entity_run.h"
#include "engine/tests/support/fixture_plan.h"
#include "engine/tests/support/fixture_world.h"

using EntityPlanTest = EntityRunTest;

// Follows a plan across one change of point. Point 0 waits for its own time, reports itself done,
// and point 1 then starts without any command.
TEST_F(EntityPlanTest, WaitThenGotoReportsTheDoneRoutineAndMovesOn) {
  startWith({{"Wait", 100, 0, true, "seconds", "2"}, {"Goto", 200, 0, true, "", ""}});
  ASSERT_NE(plan(), nullptr) << "an entity whose design holds plan points runs a plan";
  ASSERT_NE(plan()->routine, nullptr);
  EXPECT_EQ(plan()->routine->entity, named("Alpha"));
  EXPECT_EQ(plan()->routine->hasPos, 1);
  EXPECT_DOUBLE_EQ(plan()->routine->coords.x, 100);
  EXPECT_EQ(named("Bravo")->plan, nullptr);

  // The fixture runs 30 steps a second, so 55 steps end at about 1.83 s: past the routine's
  // default of 1 s but short of the point's 2 s. A report here would mean the point's value was
  // ignored.
  steps(55);  // 1.8 s
  EXPECT_TRUE(popAll("_RoutineDone").empty()) << "the point's own 2 s (the default is 1 s)";
  EXPECT_EQ(linesWith("routine Wait 0 tic 1"), 1) << "the first tic comes at once";
  EXPECT_EQ(linesWith("routine Goto"), 0);
  steps(35);  // 3 s
  const auto done = popAll("_RoutineDone");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_STREQ(done[0].name2, "Alpha");
  EXPECT_EQ(wordAt(done[0], 0), 0) << "the point's id";
  // wordAt takes byte offsets, so 12 and 16 are the fourth and fifth 32-bit words of the payload.
  EXPECT_EQ(wordAt(done[0], 12), named("Alpha")->id);
  EXPECT_EQ(wordAt(done[0], 16), 1);
  EXPECT_GE(linesWith("routine Goto 1 tic 1"), 1) << "the next point's routine runs";
  // At 1 Hz the wait ticked at 0 s, once the counter passed, then once a second.
  EXPECT_EQ(linesWith("routine Wait 0 tic"), 4);
}

TEST_F(EntityPlanTest, ARoutineRatedManualTicksOnceAfterItsStart) {
  startWith({{"Once", 0, 0, false, "", ""}});
  // Three seconds would show further ticks of a routine with a rate. The point was also given
  // without a position, so hasPos is 0 and the coordinates stay at zero.
  steps(90);
  EXPECT_EQ(linesWith("routine Once 0 tic"), 1);
  EXPECT_EQ(plan()->routine->hasPos, 0);
  EXPECT_DOUBLE_EQ(plan()->routine->coords.x, 0);
}

// "Next" is done at its first tic, which makes the end of the plan reachable in a step or two.
TEST_F(EntityPlanTest, TheLastPointEndsThePlanUnlessItLoops) {
  {
    SCOPED_TRACE("no loop");
    startWith({{"Next", 0, 0, true, "", ""}});
    steps(1);
    // The done report and the deletion fall in different steps: the plan still exists after the
    // first one and is gone after the second.
    EXPECT_EQ(popAll("_RoutineDone").size(), 1u);
    steps(1);
    EXPECT_EQ(plan(), nullptr) << "the entity deletes the plan at its next step";
    EXPECT_TRUE(popAll("_PlanDone").empty());
  }
  // The second half starts another controller, so the first is deleted here. Clearing the pointer
  // and the log keeps the second run from seeing anything of the first.
  delete rtc;
  rtc = nullptr;
  fixtureLog.clear();
  {
    SCOPED_TRACE("loop");
    startWith({{"Next", 0, 0, true, "", ""}, {"Next", 0, 0, true, "", ""}}, true);
    steps(6);
    const auto done = popAll("_RoutineDone");
    ASSERT_GE(done.size(), 4u);
    // With two points the reported ids must run 0, 1, 0, 1, which shows that the plan went back to
    // its first point.
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(wordAt(done[i], 0), static_cast<int>(i % 2));
    ASSERT_NE(plan(), nullptr);
    EXPECT_NE(plan()->routine, nullptr);
  }
}

// Comparing the routine pointer shows whether the running routine was left alone or replaced.
// Point 0 runs throughout the first part, so id 1 lies after it and id 0 is its own place.
TEST_F(EntityPlanTest, InsertingRestartsOnlyAtOrBeforeTheRunningPoint) {
  startWith({{"Wait", 0, 0, true, "seconds", "9"}, {"Wait", 0, 0, true, "seconds", "9"}});
  steps(2);
  Cv_PlanPoint* running = plan()->routine;
  PlanCommand after;
  after.pointId = 1;
  after.routineId = FIXTURE_ONCE;
  command("_PlanInsert", after);
  EXPECT_EQ(plan()->routine, running) << "a point after the running one leaves it alone";
  // An id of -1 appends. The two points given at the start, the one inserted at 1 and this one
  // make four.
  after.pointId = -1;
  command("_PlanInsert", after);
  EXPECT_EQ(plan()->routine, running) << "an appended point too";
  EXPECT_EQ(plan()->list->points.count(), 4);

  PlanCommand before;
  before.pointId = 0;
  before.routineId = FIXTURE_ONCE;
  before.x = 70;
  command("_PlanInsert", before);
  ASSERT_NE(plan()->routine, nullptr);
  // The new point takes id 0 and the old ones move back by one. The position proves that the
  // routine belongs to the new point, since the replaced one also had id 0.
  EXPECT_EQ(plan()->routine->id, 0);
  EXPECT_DOUBLE_EQ(plan()->routine->coords.x, 70);
  steps(1);
  EXPECT_EQ(linesWith("routine Once 0 tic 1"), 1) << "the plan goes on from the new point";
  EXPECT_EQ(plan()->list->points.count(), 5);

  // An entity without a plan gets one with its first insertion.
  PlanCommand first;
  first.pointId = -1;
  first.routineId = FIXTURE_ONCE;
  command("_PlanInsert", first, named("Bravo"));
  ASSERT_NE(named("Bravo")->plan, nullptr);
  ASSERT_NE(named("Bravo")->plan->routine, nullptr);
  // A routine class the database does not generate runs nothing; the entity goes on.
  PlanCommand unknown;
  unknown.pointId = 0;
  unknown.routineId = 4242;
  command("_PlanInsert", unknown);
  // The insertion takes the running point's place, but no routine can be made for it. The plan is
  // left without a routine and the entity drops it within two steps, although older points were
  // still listed behind it.
  EXPECT_EQ(plan()->routine, nullptr);
  steps(2);
  EXPECT_EQ(plan(), nullptr);
}

TEST_F(EntityPlanTest, FreezingTheListOrThePointStopsTheTicksUntilReleased) {
  startWith({{"Goto", 0, 0, true, "", ""}});
  steps(1);
  struct Case {
    const char* what;
    int32_t id;
    int ticksWhileFrozen;
  };
  // The Goto ticks ten times a second, so 90 steps give 30 ticks. Id -1 addresses the whole plan.
  // Freezing an id the plan does not hold must leave all 30 ticks in place.
  const Case cases[] = {{"the whole plan", -1, 0}, {"the running point", 0, 0}, {"an unknown point", 7, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanCommand freeze;
    freeze.pointId = c.id;
    command("_FreezePlan", freeze);
    // Counted after the freeze command, so ticks from earlier cases do not matter. Each case
    // releases what it froze, which lets all three share one plan.
    const int before = linesWith("routine Goto 0 tic");
    steps(90);
    EXPECT_EQ(linesWith("routine Goto 0 tic") - before, c.ticksWhileFrozen);
    command("_ReleasePlan", freeze);
    steps(90);
    // The total covers both halves: a frozen case ends at 0 + 30, the unknown point at 30 + 30.
    // Ticks missed while frozen are not made up later.
    EXPECT_EQ(linesWith("routine Goto 0 tic") - before, c.ticksWhileFrozen + 30) << "released";
  }
}

TEST_F(EntityPlanTest, UpdatesMoveTheRunningRoutineAtOnce) {
  startWith({{"Goto", 100, 0, true, "", ""}, {"Goto", 500, 0, true, "", ""}});
  steps(1);
  PlanCommand update;
  update.pointId = 0;
  update.x = 300;
  update.y = 400;
  command("_PlanUpdate", update);
  // Checked before any step, so the command itself must move the routine and not a later tic. The
  // list's point is updated along with it, as the position check below shows.
  EXPECT_DOUBLE_EQ(plan()->routine->coords.x, 300);
  EXPECT_EQ(plan()->routine->changed, 1);
  EXPECT_DOUBLE_EQ(plan()->list->findId(0)->position.y, 400);
  // Ten steps hold several ticks at this rate. One line in the log means that the first of them
  // cleared the change flag.
  steps(10);
  EXPECT_EQ(linesWith("routine Goto 0 changed 300,400"), 1) << "the next tic sees the change once";

  // Another point moves in the list only; an unknown one changes nothing.
  update.pointId = 1;
  // The update still carries 300,400, but without a position its point loses the position flag.
  // The running routine keeps its coordinates because point 1 is not the one running.
  update.hasPosition = 0;
  command("_PlanUpdate", update);
  EXPECT_DOUBLE_EQ(plan()->routine->coords.x, 300);
  EXPECT_EQ(plan()->list->findId(1)->flagA, 0);
  update.pointId = 9;
  command("_PlanUpdate", update);
  // The earlier tic cleared the flag, so a 1 here would mean that the update for the unknown point
  // had touched the running routine.
  EXPECT_EQ(plan()->routine->changed, 0);
}

TEST_F(EntityPlanTest, RemovingPointsAndThePlan) {
  startWith({{"Goto", 0, 0, true, "", ""},
             {"Once", 0, 0, true, "", ""},
             {"Goto", 0, 0, true, "", ""}});
  steps(1);
  PlanCommand remove;
  remove.pointId = 9;
  command("_RemovePlan", remove);
  EXPECT_EQ(plan()->list->points.count(), 3) << "an unknown id removes nothing";
  // Removing the running point starts its successor. The "Once" of point 1 moves down to id 0, so
  // the id alone cannot tell the two apart; the log line of "Once" below does.
  remove.pointId = 0;
  command("_RemovePlan", remove);
  EXPECT_EQ(plan()->list->points.count(), 2);
  ASSERT_NE(plan()->routine, nullptr);
  EXPECT_EQ(plan()->routine->id, 0) << "the next point runs, under its new id";
  steps(1);
  EXPECT_EQ(linesWith("routine Once 0 tic 1"), 1);
  remove.pointId = -1;
  command("_EnablePlan", remove);
  EXPECT_EQ(plan()->list->enabled, 1);
  command("_RemovePlan", remove);
  EXPECT_EQ(plan(), nullptr);
  // Plan commands raised inside the engine carry no payload: they are left alone.
  Event* bare = new Event("_PlanInsert", T_None, nullptr, nullptr);
  // The entity has no plan at this point, and an insertion with a payload would create one, as it
  // does for Bravo in the insertion test. A plan that stays null therefore shows that the event
  // was ignored.
  named("Alpha")->dispatchEvent(bare, TK_Entity);
  bare->release();
  EXPECT_EQ(plan(), nullptr);
}

// Plays the GUI's side of the ring and follows each set to where it ends up: in the running
// routine, in a waiting point's parameters, or dropped.
TEST_F(EntityPlanTest, ParameterSetsFromTheGuiReachTheRoutineOrThePoint) {
  startWith({{"Wait", 0, 0, true, "seconds", "30"}, {"Wait", 0, 0, true, "seconds", "30"}});
  steps(1);
  ASSERT_EQ(linesWith("routine Wait 0 seconds 30"), 1) << "the point's own value at its start";
  // The records as the GUI's plan point sends them (its texts: value at 164, name at 4,
  // class at 84).
  engineCheckRtInterface(1);  // the options' interface switch
  RtInterface gui;
  gui.setSide(LINK_GUI);
  gui.attach(rtc->upd, "gui", false);
  // One message is five records in fixed order: the entity, the point's id as text, the two for
  // the set and its value, and a closing 0. The engine reads them in sequence, so a changed order
  // would no longer form the same message.
  auto send = [&gui](const char* pointId, const char* seconds) {
    gui.push(TT_Entity, "Alpha", nullptr, nullptr);
    gui.push(TT_PlanPoint, pointId, nullptr, nullptr);
    gui.push(82, "", nullptr, nullptr);
    gui.push(84, seconds, "seconds", "Wait");
    gui.push(0, "", nullptr, nullptr);
  };
  send("0", "4");
  steps(2);
  EXPECT_EQ(linesWith("routine Wait 0 seconds 4"), 1) << "the running routine";
  EXPECT_EQ(linesWith("entity Alpha: react _UsrUpdate"), 1);
  // Still set after two steps: the Wait ticks once a second and has not yet had the tic that would
  // take the change.
  EXPECT_EQ(plan()->routine->changed, 1) << "for the routine's next tic";
  send("1", "6");
  steps(2);
  CInterface* values = plan()->list->findId(1)->params->get("Wait");
  ASSERT_NE(values, nullptr);
  EXPECT_STREQ(values->getValue("seconds"), "6") << "a point that does not run keeps the set";
  // The count stays at the 1 from the first set, so storing values in a waiting point does not
  // make the entity react.
  EXPECT_EQ(linesWith("entity Alpha: react _UsrUpdate"), 1);
  // A point id the plan does not hold, or no number at all: the message is dropped whole.
  send("7", "8");
  send("x1", "8");
  // A good message follows the two bad ones on purpose. It is understood only if the dropped
  // messages were consumed to their last record; a leftover would be read as its beginning.
  send("0", "5");
  steps(4);
  EXPECT_EQ(linesWith("routine Wait 0 seconds 8"), 0);
  EXPECT_EQ(linesWith("routine Wait 0 seconds 5"), 1);
  // The ring's GUI end is detached before the interface switch is turned off again, the reverse of
  // the order at the start.
  gui.detach();
  engineCheckRtInterface(0);
}

TEST_F(EntityPlanTest, RequestedUpdatesOfAPlanPointAskTheRunningRoutine) {
  startWith({{"Wait", 0, 0, true, "seconds", "30"}, {"Wait", 0, 0, true, "seconds", "30"}});
  steps(1);
  simInterface.attach(rtc->upd, "sim", true);
  struct Case {
    const char* text;
    int raised;
  };
  // Just the running point 0 answers. Point 1 exists but does not run, 12 is not in the plan, and
  // "0x" begins with a digit but is not a number as a whole.
  const Case cases[] = {{"0", 1}, {"1", 0}, {"12", 0}, {"0x", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EvtData payload;
    std::memset(&payload, 0, sizeof payload);
    const int32_t code = TT_PlanPoint;
    // The payload holds the type code at byte 4, the entity's name at byte 8 and the point's id as
    // text at byte 88.
    std::memcpy(payload.raw + 4, &code, 4);
    std::strcpy(reinterpret_cast<char*>(payload.raw + 8), "Alpha");
    std::strcpy(reinterpret_cast<char*>(payload.raw + 88), c.text);
    Event* e = new Event("_RequestUpd", T_None, nullptr, nullptr);
    e->takeCopyOf(&payload, EVT_DATA_SIZE);
    const int before = simInterface.reports();
    cvCurrentScenario->dispatchEvent(e, TK_Scenario);
    e->release();
    // Compared with the count taken just before the dispatch, so reports from earlier cases do not
    // add up.
    EXPECT_EQ(simInterface.reports(), before + c.raised);
  }
  // One update line over all cases confirms that the report came from the running routine and that
  // the refused requests never reached it.
  EXPECT_EQ(linesWith("routine Wait 0 update"), 1);
  simInterface.detach();
}
