// A run recorded and replayed in this process: the state records carry what the entities'
// models record, so that a replay moved back and forth in time shows the models' state of
// the time reached, not the one it stood at.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/control/run_logger.h"
#include "engine/models/dyn_basic.h"
#include "engine/tests/support/entity_run.h"

namespace {

class LoggerReplayTest : public EntityRunTest {
 protected:
  void runMode(int mode) {
    wordStore(&rtc->rtc_shm->sim_mode, mode);
    rtc->tic();
  }
  double targetSpeed() { return named("Alpha")->getDyn()->getTargetSpeed(); }
  double speed() { return named("Alpha")->getDyn()->getSpeed(); }
};

}  // namespace

TEST_F(LoggerReplayTest, AJumpBackRestoresTheModelsRecordedState) {
  withDynamics = {"Alpha"};
  startWith({});
  ASSERT_NE(named("Alpha")->getDyn(), nullptr);
  auto* logger = dynamic_cast<RunLogger*>(rtc->logger);
  ASSERT_NE(logger, nullptr);
  RunLogger::Settings settings = logger->settings();
  settings.period = 1;   // a state each step
  logger->setSettings(settings);
  named("Alpha")->setSpeed(10, 9);
  ASSERT_EQ(rtc->setRecordMode(1), 1);
  // What the speed follower holds after each step: the state recorded at the start of the
  // next step (the recorder writes before the world steps).
  std::map<long, double> speedAt;   // by step count (time x 30)
  auto note = [&]() { speedAt[std::lround(rtc->getCurrentTime() * 30)] = speed(); };
  note();
  for (int i = 0; i < 60; i++) {
    steps(1);
    note();
  }
  named("Alpha")->setSpeed(20, 9);
  for (int i = 0; i < 60; i++) {
    steps(1);
    note();
  }
  runMode(RTC_Stopping);
  ASSERT_EQ(logger->indexes.size(), 0u) << "the stop wrote the recording";

  wordStore(&rtc->rtc_shm->logger_mode, 0);   // recording off, then the replay of it
  ASSERT_EQ(rtc->setReplayMode(nullptr), 1);
  runMode(RTC_Starting);
  ASSERT_EQ(wordLoad(&rtc->rtc_shm->sim_mode), RTC_Started) << logger->lastError();
  ASSERT_GT(logger->indexes.size(), 100u);
  runMode(RTC_Pausing);
  ASSERT_EQ(wordLoad(&rtc->rtc_shm->sim_mode), RTC_Paused);
  struct Case {
    int seek;
    double target;
  };
  // Forward into the second half, back into the first, forward again.
  for (const Case& c : {Case{3, 20.0}, Case{1, 10.0}, Case{3, 20.0}}) {
    SCOPED_TRACE(c.seek);
    wordStore(&rtc->rtc_shm->seek_time, c.seek);
    wordStore(&rtc->rtc_shm->seek_request, 1);
    rtc->tic();
    const double reached = rtc->getCurrentTime();
    EXPECT_NEAR(reached, c.seek, 1.0 / 30 + 1e-6);
    EXPECT_DOUBLE_EQ(targetSpeed(), c.target);
    const long at = std::lround(reached * 30) - 1;
    ASSERT_EQ(speedAt.count(at), 1u) << reached;
    EXPECT_DOUBLE_EQ(speed(), speedAt[at]) << "the follower's value of the state reached";
  }
}
