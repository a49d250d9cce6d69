// Snapshots of a running test engine asked for from this process through the "gui" ring, as
// the GUI asks: the files written, and a restore that brings back the time, the pool positions
// (read with shm_probe) and the focus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "link/link_blocks.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "engine/tests/support/engine_run.h"

namespace {

void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

void pauseRun(EngineRun& run) {
  request(run, RTC_Pausing);
  ASSERT_TRUE(run.waitForState(RTC_Paused)) << run.output();
}

void resumeRun(EngineRun& run) {
  request(run, RTC_Resuming);
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
}

// x of the mover (the slot whose y is 200).
double moverX(EngineRun& run) {
  for (const PoolLine& p : poolOf(run)) {
    if (p.y == 200) return p.x;
  }
  return -1;
}

std::string focusWord(EngineRun& run) {
  std::string word;
  run.probe({"focus-word"}, &word);
  return word;
}

bool waitFocus(EngineRun& run, const std::string& want) {
  for (int i = 0; i < 300; i++) {
    if (focusWord(run) == want) return true;
    clockSleepMs(20);
  }
  return false;
}

}  // namespace

TEST(RtcSnapshotEngine, RestoreBringsBackTimePoolPositionsAndFocus) {
  EngineRun run;
  const std::string snaps = run.folder() + "/snaps";
  ASSERT_TRUE(fsMakeDirs(snaps.c_str()));
  run.setEnv("CORVANE_SNAP_DIR=" + snaps);
  ExportScenario s{"Basic", {}, {}, true};
  ExportEntity mover{"Mover", 100, 200, true};
  mover.dynamics = true;
  mover.speed = 10;
  mover.heading = static_cast<float>(M_PI / 2);
  s.entities = {mover, {"Still", 0, 0, true}};
  run.writeScenarios({s});
  ASSERT_TRUE(run.start({"--monitor"}));
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  request(run, RTC_Starting);
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(1.0f)) << run.output();

  ASSERT_EQ(run.probe({"focus", "Still"}), 0);
  ASSERT_TRUE(waitFocus(run, "0 Still\n")) << run.output();
  const float before = run.simTime();
  ASSERT_EQ(run.probe({"snap", "__Snapshot", "125", "alpha_125"}), 0);
  // The snapshot is taken at the next step: its files appear.
  for (int i = 0; i < 500 && readWholeFile(snaps + "/alpha_125.ptr").empty(); i++) clockSleepMs(20);
  ASSERT_EQ(readWholeFile(snaps + "/alpha_125.ptr"), std::string(4, '\0')) << run.output();
  ASSERT_FALSE(readWholeFile(snaps + "/alpha_125.srf").empty());

  // Move on, with the focus elsewhere.
  ASSERT_TRUE(run.waitForTimeAbove(before + 5.0f, 40000)) << run.output();
  ASSERT_EQ(run.probe({"focus", "Mover"}), 0);
  ASSERT_TRUE(waitFocus(run, "0 Mover\n")) << run.output();
  pauseRun(run);
  const float later = run.simTime();
  EXPECT_NEAR(moverX(run), 100.0 + 10.0 * later, 2.0);
  resumeRun(run);

  ASSERT_EQ(run.probe({"snap", "__Restore", "0", "alpha_125"}), 0);
  float now = later + 1;
  for (int i = 0; i < 500 && (now = run.simTime()) > before + 3.0f; i++) clockSleepMs(20);
  pauseRun(run);
  now = run.simTime();
  EXPECT_LT(now, later - 2.0f) << "the time went back";
  // The pool record came back with the time: the mover is where 10 m/s puts it then, not
  // 50 m further on.
  EXPECT_NEAR(moverX(run), 100.0 + 10.0 * now, 2.0) << run.output();
  EXPECT_EQ(focusWord(run).substr(focusWord(run).find(' ')), " Still\n") << "focus by ids";

  // A snapshot that is not there: reported, the run goes on from where it is.
  resumeRun(run);
  ASSERT_EQ(run.probe({"snap", "__Restore", "0", "nothing_here"}), 0);
  ASSERT_TRUE(run.waitForTimeAbove(now + 1.0f)) << run.output();
  EXPECT_NE(readWholeFile(run.installDir() + "/sim_out.txt").find("nothing_here"), std::string::npos);

  request(run, RTC_Stopping);
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  request(run, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}
