// simengine_slide started from the test with its own shared-memory keys on the runtime export of
// the sample test_path_slide, driven through the control block as the GUI drives it. Its main
// leaves all stepping to the controller's blocking loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/tests/support/engine_run.h"
#include "generated/test_path_slide/tests/support/slide_export.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "tools/sample_db/sample_db.h"

namespace {

std::string program() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  return std::string(bin ? bin : ".") + "/simengine_slide";
}

void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

// The pool positions of the sample's two entities, by id.
std::map<int, std::pair<double, double>> slidersOf(EngineRun& run) {
  std::map<int, std::pair<double, double>> at;
  for (const PoolLine& l : poolOf(run))
    if (l.id == test_path_slide::kSlider || l.id == test_path_slide::kFollower) at[l.id] = {l.x, l.y};
  return at;
}

class SlideProgram : public testing::Test {
 protected:
  void SetUp() override { run.setProgram(program()); }
  void writeExport() {
    std::string why;
    ASSERT_EQ(writeSlideExport(run.folder() + "/scratch", run.runtimeDir(), &why), 1) << why;
  }
  EngineRun run;
};

TEST_F(SlideProgram, FollowsTheStateWordFromReadyToQuit) {
  writeExport();
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  RtcSharedMem* c = run.control();
  EXPECT_EQ(wordLoad(&c->sim), 1);
  EXPECT_EQ(run.simTime(), 0.0f);

  // Start: the player is made and initiated (its init part prints the INIT phase; the RESET
  // phase comes to a player initiated again, which a run of this engine does not do: see the
  // factory tests), and both entities slide.
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("Simulation started!")) << run.output();
  ASSERT_TRUE(run.waitForOutput("player init\n")) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(1.0f)) << run.output();
  const auto first = slidersOf(run);
  ASSERT_TRUE(run.waitForTimeAbove(run.simTime() + 2.0f)) << run.output();
  const auto second = slidersOf(run);
  for (int id : {test_path_slide::kSlider, test_path_slide::kFollower}) {
    ASSERT_EQ(first.count(id), 1u) << id;
    ASSERT_EQ(second.count(id), 1u) << id;
    EXPECT_NE(first.at(id), second.at(id)) << "entity " << id << " did not move";
  }

  // Pause: the time stands; resume: it goes on.
  request(run, 5);
  ASSERT_TRUE(run.waitForState(6)) << run.output();
  const float paused = run.simTime();
  clockSleepMs(500);
  EXPECT_EQ(run.simTime(), paused);
  request(run, 7);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(paused + 0.5f)) << run.output();

  // Stop: back to ready.
  request(run, 8);
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  ASSERT_TRUE(run.waitForOutput("Simulation stopped!")) << run.output();

  // Quit: the loop ends and the program with 0.
  request(run, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  EXPECT_NE(run.output().find("Simulation ends!"), std::string::npos) << run.output();
  EXPECT_EQ(wordLoad(&c->sim), 0);
  EXPECT_EQ(wordLoad(&c->sim_mode), 9);
}

TEST_F(SlideProgram, BadExportsAreLoggedAndTheLoopStillRunsToQuit) {
  std::string whole;
  {
    std::string why;
    const std::string good = run.folder() + "/good";
    ASSERT_EQ(writeSlideExport(run.folder() + "/scratch", good, &why), 1) << why;
    whole = readWholeFile(good + "/test_path_slide.rt");
  }
  ASSERT_GT(whole.size(), 1000u);
  std::string otherVersion = whole;
  const size_t tab = otherVersion.find('\t');
  ASSERT_NE(tab, std::string::npos);
  otherVersion.replace(tab + 1, 3, "999");
  struct Case {
    const char* what;
    bool written;
    std::string content;
  };
  const Case cases[] = {{"missing", false, ""},
                        {"cut short", true, whole.substr(0, whole.size() / 2)},
                        {"another version", true, otherVersion}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineRun bad;
    bad.setProgram(program());
    if (c.written) {
      FILE* f = std::fopen((bad.runtimeDir() + "/test_path_slide.rt").c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fwrite(c.content.data(), 1, c.content.size(), f);
      std::fclose(f);
    }
    ASSERT_TRUE(bad.start());
    ASSERT_TRUE(bad.waitForOutput("Simulation Engine is ready")) << bad.output();
    ASSERT_TRUE(bad.waitForState(2)) << bad.output();
    const std::string log = readWholeFile(bad.installDir() + "/sim_out.txt");
    EXPECT_NE(log.find("Failed! Cannot find or load the Database!"), std::string::npos) << log;
    wordStore(&bad.control()->sim_mode, 9);
    EXPECT_EQ(bad.waitExit(), 0) << bad.output();
    EXPECT_NE(bad.output().find("Simulation ends!"), std::string::npos) << bad.output();
  }
}

}  // namespace
