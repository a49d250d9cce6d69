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

// The generated factory of routines (the program's table carries it).
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner);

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
  // The generated routines take their owner's scenario: each is made for an entity.
  Entity owner(TT_Entity, 118);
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
    std::unique_ptr<Cv_PlanPoint> p(createPlanPoint(c.id, &owner));
    EXPECT_EQ(p ? typeid(*p).name() : std::string("null"), c.made) << c.id;
  }
  EXPECT_EQ(generatedEngine()->createPlanPoint, &createPlanPoint);
}

TEST(Routines, UserDataNamesTheClassWhenItsEntryIsMissing) {
  Entity owner(TT_Entity, 118);
  SensorOn_Rtn on(87, &owner);
  auto sonar = setup("SensorOn", {{"type", "Sonar"}});
  testing::internal::CaptureStdout();
  on.setUserData(sonar.get());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  auto wrongClass = setup("SensorOff", {{"type", "Visual"}});
  testing::internal::CaptureStdout();
  on.setUserData(wrongClass.get());
  on.setUserData(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error SensorOn::setUserData() with !\n");
}

// The line names the set by its path among the sets that hold it (getFullName): empty for a
// set of its own, as here.
TEST(Routines, MissingSetupEntriesNameTheClass) {
  struct Case {
    std::function<void(UsrInterface*)> apply;
    const char* text;
  };
  Entity owner(TT_Entity, 118);
  Wait_Rtn wait(86, &owner);
  SensorOff_Rtn off(88, &owner);
  StartTrajectory_Rtn start(90, &owner);
  EndTrajectory_Rtn end(91, &owner);
  DRI dri(239);
  LOStoDrone los(268);
  hidingCandidates hiding;
  drone_Lgk_Lgk drone(188);
  target_Lgk_Lgk target(186);
  const Case cases[] = {
      {[&](UsrInterface* u) { wait.setUserData(u); }, "Error Wait::setUserData() with !\n"},
      {[&](UsrInterface* u) { off.setUserData(u); }, "Error SensorOff::setUserData() with !\n"},
      {[&](UsrInterface* u) { start.setUserData(u); }, "Error StartTrajectory::setUserData() with !\n"},
      {[&](UsrInterface* u) { end.setUserData(u); }, "Error EndTrajectory::setUserData() with !\n"},
      {[&](UsrInterface* u) { dri.setUserData(u); }, "Error DRI::setUserData() with !\n"},
      {[&](UsrInterface* u) { los.setUserData(u); }, "Error LOStoDrone::setUserData() with !\n"},
      {[&](UsrInterface* u) { hiding.setUserData(u); }, "Error hidingCandidates::setUserData() with !\n"},
      {[&](UsrInterface* u) { drone.setUserData(u); }, "Error drone_Lgk::setUserData() with !\n"},
      {[&](UsrInterface* u) { target.setUserData(u); }, "Error target_Lgk::setUserData() with !\n"},
  };
  auto module = setup("module", {{"x", "1"}});
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    c.apply(module.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
  }
}

TEST(Routines, StepsWithoutAPoint) {
  Entity owner(TT_Entity, 118);
  engineClock.currentTime = 10.0;
  // Wait: done "seconds" after its first step.
  Wait_Rtn wait(86, &owner);
  wait.hasPos = 0;
  auto three = setup("Wait", {{"seconds", "3"}});
  wait.setUserData(three.get());
  EXPECT_EQ(wait.tic(1), AGAIN);
  engineClock.currentTime = 12.9;
  EXPECT_EQ(wait.tic(2), AGAIN);
  engineClock.currentTime = 13.1;
  EXPECT_EQ(wait.tic(3), DONE);
  // SensorOn never completes; SensorOff completes at once, also for a type that names no
  // sensor of the entity.
  SensorOn_Rtn on(87, &owner);
  on.hasPos = 0;
  EXPECT_EQ(on.tic(1), AGAIN);
  EXPECT_EQ(on.tic(2), AGAIN);
  SensorOff_Rtn off(88, &owner);
  off.hasPos = 0;
  EXPECT_EQ(off.tic(1), DONE);
  auto sonar = setup("SensorOff", {{"type", "Sonar"}});
  off.setUserData(sonar.get());
  EXPECT_EQ(off.tic(1), DONE);
  // Without a follower, a trajectory neither starts nor ends.
  StartTrajectory_Rtn start(90, &owner);
  start.hasPos = 0;
  EXPECT_EQ(start.tic(1), AGAIN);
  EndTrajectory_Rtn end(91, &owner);
  EXPECT_EQ(end.tic(1), AGAIN);
  engineClock.currentTime = 0.0;
}

}  // namespace
