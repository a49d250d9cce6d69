// The routines of the sample: their factory, defaults and user data, and their steps where no
// running scenario is needed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "engine/kernel/engine_clock.h"
#include "target_and_drone_hdr.h"

namespace {

// A setup holding one class with these "key=value" pairs.
std::unique_ptr<UsrInterface> setup(const char* cls, std::initializer_list<std::pair<const char*, const char*>> values) {
  auto u = std::make_unique<UsrInterface>(nullptr, cls);
  auto* c = new CInterface(cls);
  for (const auto& [k, v] : values) c->addVariable(k, v);
  u->add(c);
  return u;
}

TEST(Routines, FactoryByRoutineId) {
  struct Case {
    int id;
    std::string made;
  };
  const Case cases[] = {{86, typeid(Wait_Rtn).name()},          {87, typeid(SensorOn_Rtn).name()},
                        {88, typeid(SensorOff_Rtn).name()},     {89, typeid(Goto_Rtn).name()},
                        {90, typeid(StartTrajectory_Rtn).name()}, {91, typeid(EndTrajectory_Rtn).name()},
                        {85, "null"},                           {92, "null"},
                        {0, "null"}};
  for (const Case& c : cases) {
    std::unique_ptr<Cv_PlanPoint> p(createPlanPoint(c.id, nullptr));
    EXPECT_EQ(p ? typeid(*p).name() : std::string("null"), c.made) << c.id;
  }
  std::unique_ptr<Cv_PlanPoint> p(createPlanPoint(89, nullptr));
  auto* go = dynamic_cast<Goto_Rtn*>(p.get());
  ASSERT_NE(go, nullptr);
  EXPECT_FLOAT_EQ(go->speed, 5);
  EXPECT_EQ(go->time_to, 2);
  EXPECT_EQ(go->when_reached, 1);
  EXPECT_EQ(target_and_drone_engine()->createPlanPoint, &createPlanPoint);
}

TEST(Routines, UserDataReadsNumbersFromValuesAndChoicesByExactText) {
  Goto_Rtn go;
  auto u = setup("Goto", {{"speed", "12.5"}, {"time_to", ""}, {"when_reached", "Stop"}});
  go.setUserData(u.get());
  EXPECT_FLOAT_EQ(go.speed, 12.5f);
  EXPECT_EQ(go.time_to, 2);           // an empty value leaves the number
  EXPECT_EQ(go.when_reached, 0);
  auto other = setup("Goto", {{"when_reached", "stop"}});
  go.setUserData(other.get());
  EXPECT_EQ(go.when_reached, 0);      // another text leaves the choice
  go.setDefault();
  EXPECT_FLOAT_EQ(go.speed, 5);
  EXPECT_EQ(go.when_reached, 1);

  SensorOn_Rtn on;
  auto sonar = setup("SensorOn", {{"type", "Sonar"}});
  on.setUserData(sonar.get());
  EXPECT_EQ(on.type, 2);
  auto wrongClass = setup("SensorOff", {{"type", "Visual"}});
  testing::internal::CaptureStdout();
  on.setUserData(wrongClass.get());
  on.setUserData(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error SensorOn::setUserData() with SensorOff!\n");
  EXPECT_EQ(on.type, 2);

  Wait_Rtn wait;
  auto three = setup("Wait", {{"seconds", "3"}});
  wait.setUserData(three.get());
  EXPECT_EQ(wait.seconds, 3);
}

TEST(Routines, MissingSetupEntriesNameTheClass) {
  struct Case {
    std::function<void(UsrInterface*)> apply;
    const char* text;
  };
  Wait_Rtn wait;
  SensorOff_Rtn off;
  StartTrajectory_Rtn start;
  EndTrajectory_Rtn end;
  DRI dri;
  LOStoDrone los;
  hidingCandidates hiding;
  drone_Lgk_Lgk drone;
  target_Lgk_Lgk target;
  const Case cases[] = {
      {[&](UsrInterface* u) { wait.setUserData(u); }, "Error Wait::setUserData() with module!\n"},
      {[&](UsrInterface* u) { off.setUserData(u); }, "Error SensorOff::setUserData() with module!\n"},
      {[&](UsrInterface* u) { start.setUserData(u); }, "Error StartTrajectory::setUserData() with module!\n"},
      {[&](UsrInterface* u) { end.setUserData(u); }, "Error EndTrajectory::setUserData() with module!\n"},
      {[&](UsrInterface* u) { dri.setUserData(u); }, "Error DRI::setUserData() with module!\n"},
      {[&](UsrInterface* u) { los.setUserData(u); }, "Error LOStoDrone::setUserData() with module!\n"},
      {[&](UsrInterface* u) { hiding.setUserData(u); }, "Error hidingCandidates::setUserData() with module!\n"},
      {[&](UsrInterface* u) { drone.setUserData(u); }, "Error drone_Lgk::setUserData() with module!\n"},
      {[&](UsrInterface* u) { target.setUserData(u); }, "Error target_Lgk::setUserData() with module!\n"},
  };
  auto module = setup("module", {{"x", "1"}});
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    c.apply(module.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
  }
}

TEST(Routines, StepsWithoutAPoint) {
  engineClock.currentTime = 10.0;
  // Wait: done "seconds" after its first step.
  Wait_Rtn wait;
  wait.hasPos = 0;
  wait.seconds = 3;
  EXPECT_EQ(wait.tic(1), AGAIN);
  engineClock.currentTime = 12.9;
  EXPECT_EQ(wait.tic(2), AGAIN);
  engineClock.currentTime = 13.1;
  EXPECT_EQ(wait.tic(3), DONE);
  // SensorOn never completes; SensorOff completes at once, also for a type out of range.
  SensorOn_Rtn on;
  on.hasPos = 0;
  EXPECT_EQ(on.tic(1), AGAIN);
  EXPECT_EQ(on.tic(2), AGAIN);
  SensorOff_Rtn off;
  off.hasPos = 0;
  EXPECT_EQ(off.tic(1), DONE);
  off.type = 7;
  EXPECT_EQ(off.tic(1), DONE);
  // Without a follower, a trajectory neither starts nor ends.
  StartTrajectory_Rtn start;
  start.hasPos = 0;
  EXPECT_EQ(start.tic(1), AGAIN);
  EndTrajectory_Rtn end;
  EXPECT_EQ(end.tic(1), AGAIN);
  engineClock.currentTime = 0.0;
}

}  // namespace
