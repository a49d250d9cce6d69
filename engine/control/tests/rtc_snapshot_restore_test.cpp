// A restore in this process whose snapshot names an entity that has left the run since: it is
// refused whole, with the time, every entity and the focus left as they were; the same
// snapshot restores while all its entities are there. A run snapshotted, changed and restored
// gets its map features and its models' values back.
#include <gtest/gtest.h>

#include <string>

#include "engine/models/dyn_linear.h"
#include "engine/models/model_runtime.h"
#include "mapfeatures/map_features.h"
#include "platform/fs.h"
#include "engine/tests/support/entity_run.h"

namespace {

class RtcSnapshotRestoreTest : public EntityRunTest {
 protected:
  void SetUp() override {
    EntityRunTest::SetUp();
    snapDir = run.folder() + "/snaps";
    fsMakeDirs(snapDir.c_str());
    envSet("CORVANE_SNAP_DIR", snapDir.c_str());
  }
  void TearDown() override {
    EntityRunTest::TearDown();
    envUnset("CORVANE_SNAP_DIR");
  }
  std::string log() { return readWholeFile(run.installDir() + "/sim_out.txt"); }
  std::string snapDir;
};

}  // namespace

TEST_F(RtcSnapshotRestoreTest, AnEntityGoneSinceTheSnapshotRefusesTheWholeRestore) {
  startWith({});
  steps(3);
  Cv_Entity* alpha = named("Alpha");
  Cv_Entity* bravo = named("Bravo");
  Cv_Entity* charlie = named("Charlie");
  ASSERT_TRUE(alpha && bravo && charlie);
  rtc->focus(charlie, TK_Entity, "");
  ASSERT_EQ(rtc->focusEntity, charlie);
  const double x = alpha->getPos()->x;
  ASSERT_EQ(rtc->snapshot(1, "before"), 1);
  const double taken = rtc->getCurrentTime();

  // With every entity there, the snapshot comes back whole.
  steps(4);
  alpha->getPos()->x = x + 500;
  rtc->focus(alpha, TK_Entity, "");
  ASSERT_EQ(rtc->restore("before"), 1);
  EXPECT_DOUBLE_EQ(rtc->getCurrentTime(), taken);
  EXPECT_DOUBLE_EQ(alpha->getPos()->x, x);
  EXPECT_EQ(rtc->focusEntity, charlie);

  // Bravo leaves the run: nothing of the snapshot is applied.
  steps(4);
  alpha->getPos()->x = x + 500;
  rtc->focus(alpha, TK_Entity, "");
  const double now = rtc->getCurrentTime();
  const int32_t cycle = rtc->getCycleCounter();
  const int32_t bravoId = bravo->id;
  cvCurrentScenario->entities.remove(bravo);
  ASSERT_EQ(cvCurrentScenario->findEntity(bravoId), nullptr);
  EXPECT_EQ(rtc->restore("before"), 0);
  EXPECT_NE(log().find("Restore refused: entity " + std::to_string(bravoId) +
                       " of the snapshot is no longer in the run\n"),
            std::string::npos)
      << log();
  EXPECT_NE(log().find("Restore from before failed\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(rtc->getCurrentTime(), now);
  EXPECT_EQ(rtc->getCycleCounter(), cycle);
  EXPECT_DOUBLE_EQ(alpha->getPos()->x, x + 500) << "Alpha comes before Bravo in the record";
  EXPECT_EQ(rtc->focusEntity, alpha);
  EXPECT_EQ(named("Charlie"), charlie);
  EXPECT_EQ(named("Bravo"), nullptr);
  steps(1);
  EXPECT_GT(rtc->getCurrentTime(), now) << "the run goes on";
}

TEST_F(RtcSnapshotRestoreTest, FeaturesAndModelValuesComeBackWithTheSnapshot) {
  withDynamics = {"Alpha"};
  startWith({});
  steps(2);
  Cv_Entity* alpha = named("Alpha");
  ASSERT_NE(alpha, nullptr);
  auto* dyn = dynamic_cast<LinearDyn*>(entityDynamics(alpha));
  ASSERT_NE(dyn, nullptr);
  dyn->setSpeed(12.0);
  dyn->setAltitude(300.0);
  steps(3);
  Cv_Features& features = cvCurrentScenario->features;
  auto* beacon = static_cast<LocPoint*>(features.createItem(FT_LocPoint, "Beacon"));
  ASSERT_NE(beacon, nullptr);
  beacon->v.pos.x = 100;
  const double speedTarget = dyn->speed.target, speed = dyn->speed.value;
  const double altitudeTarget = dyn->altitude.target, altitude = dyn->altitude.value;
  ASSERT_EQ(rtc->snapshot(2, "values"), 1);

  // The run goes on with other values.
  dyn->setSpeed(40.0);
  dyn->setAltitude(900.0);
  beacon->v.pos.x = 900;
  ASSERT_NE(features.createItem(FT_LocPoint, "Late"), nullptr);
  steps(5);
  ASSERT_NE(dyn->speed.value, speed);

  ASSERT_EQ(rtc->restore("values"), 1) << log();
  EXPECT_EQ(entityDynamics(alpha), dyn);
  EXPECT_DOUBLE_EQ(dyn->speed.target, speedTarget);
  EXPECT_DOUBLE_EQ(dyn->speed.value, speed);
  EXPECT_DOUBLE_EQ(dyn->altitude.target, altitudeTarget);
  EXPECT_DOUBLE_EQ(dyn->altitude.value, altitude);
  auto* back = static_cast<LocPoint*>(features.findItem(FT_LocPoint, "Beacon"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->v.pos.x, 100.0);
  EXPECT_EQ(features.findItem(FT_LocPoint, "Late"), nullptr);
  steps(1);
  EXPECT_GT(dyn->speed.value, speed - 1e-9) << "the run goes on from the restored values";
}
