#include "engine/kernel/engine_clock.h"

#include <gtest/gtest.h>

namespace {

class EngineClockTest : public testing::Test {
 protected:
  void SetUp() override { engineClockReset(); }
  void TearDown() override { engineClockReset(); }
};

// Each whole second is reached on its own step, for an hour of steps: a sum of the steps
// would fall short of most seconds by a rounding and reach them one step late.
TEST_F(EngineClockTest, StepsReachEveryWholeSecondOnTime) {
  for (int hz : {10, 25, 30, 60, 100}) {
    SCOPED_TRACE(hz);
    engineClockReset();
    const double step = 1.0 / hz;
    int late = 0;
    for (int second = 1; second <= 3600; second++) {
      for (int k = 0; k < hz; k++) engineClock.advance(step);
      if (getCurrentSecond() != second) late++;
    }
    EXPECT_EQ(late, 0);
    EXPECT_EQ(engineClock.currentTime, 3600.0);
  }
}

// A time set from outside, or another step length, starts a new run from the time as it
// stands.
TEST_F(EngineClockTest, ASetTimeOrANewStepCountsOnFromWhereTheTimeStands) {
  for (int k = 0; k < 45; k++) engineClock.advance(1.0 / 30);
  EXPECT_EQ(engineClock.currentTime, 1.5);
  engineClock.currentTime = 10.25;   // a seek
  engineClock.advance(0.25);
  EXPECT_EQ(engineClock.currentTime, 10.5);
  for (int k = 0; k < 30; k++) engineClock.advance(1.0 / 60);
  EXPECT_EQ(engineClock.currentTime, 11.0);
  engineClock.currentTime = 0.0;     // a reset
  for (int k = 0; k < 30; k++) engineClock.advance(1.0 / 30);
  EXPECT_EQ(engineClock.currentTime, 1.0);
  EXPECT_EQ(getCurrentSecond(), 1);
}

}  // namespace
