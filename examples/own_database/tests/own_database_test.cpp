// The road of docs/own-database.md on a database that is not the sample: the example program
// makes "own_world" and writes its runtime export, corvane_gen generates the engine's sources,
// the CMakeLists.txt written beside them builds it against an install staged from this build,
// and the engine runs headless through its control block: its transcript holds each state
// entered at its time and the distance the rover's speeds imply.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "codegen/tests/support/gen_test_env.h"
#include "core/paths.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/shared_word.h"
#include "platform/fs.h"

namespace {

// The numbers of the first line of out that begins with head: "<time> s, <metres> m".
bool reading(const std::string& out, const std::string& head, double* seconds, double* metres) {
  const size_t at = out.find(head);
  if (at == std::string::npos) return false;
  *metres = -1;
  return std::sscanf(out.c_str() + at + head.size(), "%lf s, %lf m", seconds, metres) >= 1;
}

TEST(OwnDatabase, FromNothingToARunningEngine) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  const std::string build = std::string(bin) + "/..";
  const std::string scratch = gentest::freshScratch("own_database");
  ASSERT_TRUE(fsMakeDirs(scratch.c_str()));
  const std::string log = scratch + "/step.txt";

  // The database and its runtime export, by the example program.
  ASSERT_EQ(gentest::runToEnd({"/usr/bin/env", "CORVANE_DIR=" + build, std::string(bin) + "/own_database",
                               scratch + "/db", scratch + "/rt"},
                              log, 120000),
            0)
      << gentest::readAll(log);
  ASSERT_TRUE(fileExists((scratch + "/db/own_world/own_world.db").c_str())) << gentest::readAll(log);
  ASSERT_TRUE(fileExists((scratch + "/rt/own_world.rt").c_str())) << gentest::readAll(log);

  // Its sources, by the generator.
  ASSERT_EQ(gentest::runToEnd({"/usr/bin/env", "CORVANE_DIR=" + build, std::string(bin) + "/corvane_gen",
                               scratch + "/db/own_world", scratch + "/src"},
                              log, 120000),
            0)
      << gentest::readAll(log);
  EXPECT_NE(gentest::readAll(log).find("6 written, 0 unchanged in "), std::string::npos) << gentest::readAll(log);

  // The engine, built by hand against a staged install.
  std::string why;
  const std::string install = gentest::stageInstall(scratch, &why);
  ASSERT_FALSE(install.empty()) << why;
  ASSERT_TRUE(gentest::configureAndBuild(scratch + "/src", scratch + "/build", install, scratch, &why)) << why;

  // Run headless: ready (state 2), the run asked for (3) at four times real time, then ended (9).
  EngineRun run;
  run.setProgram(scratch + "/build/own_world");
  {
    std::ofstream(run.runtimeDir() + "/own_world.rt", std::ios::binary)
        << gentest::readAll(scratch + "/rt/own_world.rt");
  }
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  EXPECT_EQ(run.output().find("The engine has no database"), std::string::npos) << run.output();
  floatStore(&run.control()->req_speed, 0.25f);
  wordStore(&run.control()->sim_mode, RTC_Starting);
  ASSERT_TRUE(run.waitForOutput("rover1 enters Stop at")) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(9.0f)) << run.output();
  wordStore(&run.control()->sim_mode, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();

  // Each state at its time (a step is 1/30 s), and the distances of 10 m/s for 3 s then
  // 20 m/s for 2 s; rover2 hears nothing of the Halt aimed at rover1.
  const std::string out = run.output();
  const double step = 1.0 / 30.0 + 1e-3;
  const struct {
    const char* head;
    double seconds, metres;
  } expected[] = {
      {"rover1 enters Drive at ", 2, 0},  {"rover2 enters Drive at ", 2, 0},
      {"rover1 enters Fast at ", 5, 30},  {"rover2 enters Fast at ", 5, 30},
      {"beacon sends Halt at ", 7, -1},   {"rover1 enters Stop at ", 7, 70},
  };
  for (const auto& e : expected) {
    double seconds = -1, metres = -1;
    ASSERT_TRUE(reading(out, e.head, &seconds, &metres)) << e.head << "\n" << out;
    EXPECT_NEAR(seconds, e.seconds, step) << e.head;
    if (e.metres >= 0) {
      EXPECT_NEAR(metres, e.metres, 1.0) << e.head;   // a step at 20 m/s is 0.67 m
    }
  }
  EXPECT_EQ(out.find("rover2 enters Stop"), std::string::npos) << out;
  fsRemoveTree(scratch.c_str());
}

}  // namespace
