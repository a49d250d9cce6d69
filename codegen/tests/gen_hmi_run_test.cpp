// The engine of the HMI fixture, built with the catalogue's horizon and label plug-ins, run as
// a user runs it: on a display it opens its HMI window, titled with the database name, and runs;
// without a display it runs on with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "codegen/tests/support/gen_test_env.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_state.h"
#include "link/shared_word.h"

namespace {

// A command's standard output (first line), or "" when it failed.
std::string firstLine(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char line[512];
    if (std::fgets(line, sizeof line, p)) out = line;
    if (pclose(p) != 0) out.clear();
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class GenHmiEngine : public testing::Test {
 protected:
  void SetUp() override {
    gentest::setUpProcess();
    const char* bin = std::getenv("CRV_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    binDir = bin;
    run.setProgram(binDir + "/gen_hmi_engine");
    ASSERT_EQ(gentest::writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_hmi"), 1);
  }
  std::string binDir;
  EngineRun run;
};

TEST_F(GenHmiEngine, OpensItsWindowNamedAfterTheDatabase) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
  ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0)
      << "xdotool is missing (scripts/install-deps installs it)";
  run.keepDisplay();
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  std::string window;
  for (int i = 0; i < 100 && window.empty(); i++) {
    window = firstLine("xdotool search --name '^gen_hmi$' 2>/dev/null");
    if (window.empty()) usleep(100000);
  }
  ASSERT_FALSE(window.empty()) << "no window named gen_hmi\n" << run.output();
  // The root's design size and position (600 x 400 at 50, 50).
  EXPECT_EQ(firstLine("xdotool getwindowgeometry --shell " + window + " | grep -E '^(WIDTH|HEIGHT)=' | tr '\\n' ' '"),
            "WIDTH=600 HEIGHT=400 ");
  ASSERT_TRUE(run.waitForTimeAbove(1.0f)) << run.output();
  EXPECT_EQ(run.output().find("No display"), std::string::npos) << run.output();
  wordStore(&run.control()->sim_mode, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

TEST_F(GenHmiEngine, WithoutADisplayRunsOnWithOneLine) {
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&run.control()->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(0.5f)) << run.output();
  const std::string out = run.output();
  const std::string line = "No display: the HMI window is not opened\n";
  const size_t at = out.find(line);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(line, at + 1), std::string::npos) << out;
  wordStore(&run.control()->sim_mode, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

}  // namespace
