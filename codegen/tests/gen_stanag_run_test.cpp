// The engine the build makes from the STANAG 4586 fixture (codegen/tests/data/gen_stanag): its
// VSM, compiled with moc against the message-handler library and the generated message-set
// headers, joins its group at start-up; a message of every field type that the rover (playing
// the control station) sends reaches the received message's handler with every field as sent,
// its event reaches the scenario, and the emitted message's answer reaches the sender.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "codegen/tests/support/gen_test_env.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_state.h"
#include "link/shared_word.h"

namespace {

using gentest::writeFixtureExport;

TEST(StanagEngine, EveryFieldTypeRoundTripsAndTheEventReachesTheScenario) {
  gentest::setUpProcess();
  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  run.setProgram(std::string(bin) + "/gen_stanag_engine");
  run.unsetEnv("CORVANE_STANAG_CUCS");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_stanag"), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("cucs got message")) << run.output();
  const std::string out = run.output();
  EXPECT_NE(out.find("FromCucs c0=Z s1=-1234 i2=-123456789 f3=1.50 d4=-2.25 b5=200 s6=65000 i7=-1000000 "
                     "i8=4000000000 l9=-549755813887 l10=140737488355327 l11=72057594037927935 "
                     "l12=-9000000000000000000 t13=Ruritania\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("rover got GotAllTypes\n"), std::string::npos) << out;
  EXPECT_NE(out.find("STANAG 4586: CORVANE_STANAG_CUCS is not set: any sender on the group is taken as the "
                     "control station\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("cucs got message 20 vehicle 77\n"), std::string::npos) << out;
  // The handler comes first, then the event, then the answer at the control station.
  EXPECT_LT(out.find("FromCucs c0="), out.find("rover got GotAllTypes"));
  EXPECT_LT(out.find("rover got GotAllTypes"), out.find("cucs got message 20"));
}

// With the control station named, a message of another sender is dropped with a line and
// reaches neither the handler nor the scenario.
TEST(StanagEngine, AMessageFromAnotherThanTheNamedControlStationIsDropped) {
  gentest::setUpProcess();
  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  run.setProgram(std::string(bin) + "/gen_stanag_engine");
  run.setEnv("CORVANE_STANAG_CUCS=127.0.0.2");
  ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_stanag"), 1);
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("is not from the control station 127.0.0.2; dropped")) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(run.simTime() + 0.3f, 10000)) << run.output();
  EXPECT_EQ(run.output().find("FromCucs c0="), std::string::npos) << run.output();
  EXPECT_EQ(run.output().find("rover got GotAllTypes"), std::string::npos) << run.output();
}

}  // namespace
