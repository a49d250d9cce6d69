// The engine the build makes from the logic fixture (codegen/tests/data/gen_logic) runs its
// logic and knowledge, with and without the watcher switch; and corvane_gen --describe writes
// the fixture's text report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_state.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

using gentest::dataDir;
using gentest::readAll;
using gentest::runGen;
using gentest::writeFixtureExport;

class LogicEngine : public testing::Test {
 protected:
  void SetUp() override { gentest::setUpProcess(); }
};

// The lines of text, in order.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The engine of the fixture with a logic, compiled by the real compiler, runs the rover's logic
// and knowledge: each element's code prints a line as it runs, in the order of the flow. Built
// with the watcher switch on, the watcher's lamp runs too.
TEST_F(LogicEngine, RunsTheLogicAndTheKnowledge) {
  struct Case {
    const char* program;
    bool watchers;
  };
  for (const Case& c : {Case{"gen_logic_engine", false}, Case{"gen_watcher_engine", true}}) {
    SCOPED_TRACE(c.program);
    EngineRun run;
    const char* bin = std::getenv("CRV_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    run.setProgram(std::string(bin) + "/" + c.program);
    ASSERT_EQ(writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_logic"), 1);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
    ASSERT_TRUE(run.waitForState(2)) << run.output();
    wordStore(&run.control()->sim_mode, 3);
    ASSERT_TRUE(run.waitForState(4)) << run.output();
    ASSERT_TRUE(run.waitForOutput("Rest do")) << run.output();
    // A few steps more for the knowledge's rules.
    ASSERT_TRUE(run.waitForTimeAbove(run.simTime() + 0.5f, 10000)) << run.output();
    const std::vector<std::string> lines = linesOf(run.output());
    auto count = [&](const std::string& l) { return std::count(lines.begin(), lines.end(), l); };
    auto first = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    // The logic: entered on "_Start", the task ticks twice; the delay waits for its condition;
    // the choice takes its YES exit; the synchro fires once both inputs (Fork, then Mark)
    // arrived; Branch starts Idle and the group A, whose member B runs Deep; Deep's event passes
    // Go's filter (its condition never holds), Go's action runs and Idle leaves for Rest.
    const std::vector<std::string> flow = {"Run tic 1", "Run tic 2",      "Hold waits 1", "Hold waits 2",
                                           "Pick YES",  "Mark",           "Idle do",      "Go cond",
                                           "Deep",      "Go filter Seen", "Go act",       "Idle exit",
                                           "Rest do"};
    for (size_t i = 0; i < flow.size(); i++) {
      EXPECT_EQ(count(flow[i]), 1) << flow[i] << "\n" << run.output();
      if (i) {
        EXPECT_LT(first(flow[i - 1]), first(flow[i])) << flow[i - 1] << " before " << flow[i];
      }
    }
    EXPECT_EQ(count("Run tic 3"), 0);
    EXPECT_EQ(count("Hold waits 3"), 0);
    // The knowledge (started by Run's first tick): rule 1 fires once, rule 2 at every step; the
    // contexts of the other kinds are not entered.
    EXPECT_EQ(count("rule 1"), 1) << run.output();
    EXPECT_GT(count("rule 2"), 3) << run.output();
    EXPECT_LT(first("Run tic 1"), first("rule 1"));
    for (const char* other : {"rule 3", "rule 4", "rule 5", "rule 6", "rule 7"}) EXPECT_EQ(count(other), 0) << other;
    // The watcher's lamp, lit from the logic's start, only where watchers were generated.
    EXPECT_EQ(count("Lamp on"), c.watchers ? 1 : 0) << run.output();
  }
}

// corvane_gen --describe: the text report of the logic fixture, written nowhere but the output;
// a folder that does not load fails.
TEST_F(LogicEngine, DescribeWritesTheReport) {
  std::string out, err;
  ASSERT_EQ(runGen({"--describe", dataDir() + "/gen_logic"}, &out, &err), 0) << err;
  EXPECT_NE(out.find("Scenario <Basic>: \n"), std::string::npos) << out;
  EXPECT_LT(out.find("Scenario <Basic>"), out.find("Logic <Patrol>\nTask <Run>: running at ")) << out;
  EXPECT_LT(out.find("Logic <Patrol>"), out.find("Knowledge <Sense>: \nContext <Kind1>: Activated at Start\n")) << out;
  EXPECT_EQ(runGen({"--describe", dataDir() + "/missing"}, &out, &err), 1);
  EXPECT_NE(err.find("Cannot load the database"), std::string::npos) << err;
}

}  // namespace
