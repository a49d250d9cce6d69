// simengine_drone started from the test with its own shared-memory keys on the runtime export
// of the sample database, driven through the control block and the rings as the GUI drives it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "engine_run.h"
#include "link/shared_word.h"
#include "sample_export.h"

namespace {

std::string program() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  return std::string(bin ? bin : ".") + "/simengine_drone";
}

void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

class EngineProgram : public testing::Test {
 protected:
  void SetUp() override {
    run.setProgram(program());
    std::string why;
    ASSERT_EQ(writeSampleExport(run.folder() + "/scratch", run.runtimeDir(), &why), 1) << why;
  }
  // Started, ready (state 2) and announced.
  void startReady() {
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
    ASSERT_TRUE(run.waitForState(2)) << run.output();
  }
  EngineRun run;
};

TEST_F(EngineProgram, StartsReadyWithoutDisplayAndEndsOnInterrupt) {
  startReady();
  RtcSharedMem* c = run.control();
  EXPECT_EQ(wordLoad(&c->sim), 1);
  EXPECT_EQ(wordLoad(&c->sim_mode), 2);
  EXPECT_EQ(wordLoad(&c->eff_freq), 30);
  const std::string out = run.output();
  EXPECT_NE(out.find("RTC initialized successfully"), std::string::npos) << out;
  // Idle: the time does not move.
  EXPECT_EQ(run.simTime(), 0.0f);

  // A run, then the console interrupt in the middle of it.
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(1.0f)) << run.output();
  ASSERT_EQ(kill(run.pid(), SIGINT), 0);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  EXPECT_EQ(wordLoad(&c->sim_mode), 9);
  EXPECT_EQ(wordLoad(&c->sim), 0);
}

TEST_F(EngineProgram, BasicRunsTheDroneAndTheTarget) {
  startReady();
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  // The drone's sensor measures the distance to the target every step.
  ASSERT_TRUE(run.waitForOutput("distance= ")) << run.output();
  // Far apart, neither sees the other.
  EXPECT_EQ(run.output().find("_FirstTargetDetected"), std::string::npos);
  // The operator moves the drone next to the target (remote control, position): the drone
  // sees the target, the target sees the drone and runs to hide.
  ASSERT_EQ(run.probe({"command", "_UpdateEnt", "entity=drone", "code=5", "f1=4099900", "f2=369500"}), 0);
  ASSERT_TRUE(run.waitForOutput("_FirstTargetDetected !!! ----------")) << run.output();
  ASSERT_TRUE(run.waitForOutput("leave slide and stop !!! ----------")) << run.output();
  ASSERT_TRUE(run.waitForOutput("_FirstDroneDetected !!! ----------")) << run.output();
  // The target knows it is seen and starts its escape along its initial path at 30 m/s (the
  // drone's task reports the speed of its known target).
  ASSERT_TRUE(run.waitForOutput("targetSpeed= 30.000000")) << run.output();
  request(run, 8);
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  request(run, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

}  // namespace
