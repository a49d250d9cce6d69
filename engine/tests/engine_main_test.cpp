// The engine program seen from outside: the test engine started as a child process, driven
// through its control block as the runtime GUI drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/shm_probe_ops.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "rundesk/shared_word.h"
#include "support/engine_run.h"

namespace {

// Steps through the texts in order; the position after the last one, or npos.
size_t findInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const auto& p : parts) {
    // Each search starts behind the previous hit, so a part that occurs only earlier is not found:
    // with the text "b a" and the parts a, b, a is found at 2, the search for b starts at 3 and
    // the result is npos. An empty list gives 0.
    at = text.find(p, at);
    if (at == std::string::npos) return at;
    at += p.size();
  }
  return at;
}

// Simulated seconds per real second over a window of about realSeconds.
double measureRate(EngineRun& run, double realSeconds) {
  double s0, r0, s1, r1;
  if (!run.alignedSample(&s0, &r0)) return -1;
  clockSleepMs(static_cast<int>(realSeconds * 1000));
  if (!run.alignedSample(&s1, &r1)) return -1;
  // Dividing by the measured real time makes the exact length of the sleep unimportant: from 1.0
  // to 5.0 simulated while the real clock goes from 10.0 to 14.0 gives 1. The -1 for a failed
  // sample lies outside the tolerance of each caller.
  return (s1 - s0) / (r1 - r0);
}

// A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
// failed and runs on.
void setWord(EngineRun& run, const char* word, const char* value) {
  ASSERT_NE(run.control(), nullptr);
  ASSERT_EQ(probeSetWord(run.control(), word, value), 1) << word;
}

// -999 stands for a missing block or a word that could not be read, so that such a failure is not
// taken for a 0, a value the tests wait for.
int32_t getInt(EngineRun& run, const char* word) {
  char text[96] = {0};
  if (!run.control() || !probeGetWord(run.control(), word, text, sizeof text)) return -999;
  return std::atoi(text);
}

}  // namespace

TEST(EngineMain, StartsWithItsTextsInOrderAndQuitsOnNine) {
  EngineRun run;
  // The export has to be in place before the start, because the engine looks for it while it sets
  // itself up.
  run.writeExport({"Basic", "Basic1"});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  // This is the last text of the list checked below, so once it has arrived the earlier ones can
  // be searched in a single copy of the output.
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  EXPECT_EQ(getInt(run, "sim"), 1);
  const std::string out = run.output();
  EXPECT_NE(findInOrder(out, {"Having loaded environnement for: test_world", "Initialize Shared-Mem...",
                              "Setting up Networks...", "Initialize Networks...",
                              "Initialize Logger...", "Initialize HMI manager...",
                              "Initialize SQL...", "Initialize Global...",
                              "RTC initialized successfully", "Simulation Engine is ready"}),
            std::string::npos)
      << out;
  // The log is in the install folder, and names the blocks it attached.
  const std::string log = readWholeFile(run.installDir() + "/sim_out.txt");
  EXPECT_NE(log.find("Will try to open test_world in " + run.runtimeDir()), std::string::npos) << log;
  EXPECT_NE(log.find("rtc: 0x"), std::string::npos) << log;
  EXPECT_NE(log.find("(168676)"), std::string::npos) << log;

  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
  // The block can still be read after the process has ended, so these are the last values the
  // engine left in it.
  EXPECT_EQ(run.mode(), RTC_Terminated);
  EXPECT_EQ(getInt(run, "sim"), 0);
  EXPECT_NE(run.output().find("Simulation ends!"), std::string::npos);
}

TEST(EngineMain, MissingExportIsLoggedAndTheEngineStillGetsReady) {
  EngineRun run;  // no export anywhere
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  ASSERT_TRUE(run.waitForOutput("RTC initialized successfully"));
  const std::string log = readWholeFile(run.installDir() + "/sim_out.txt");
  // With no file to be found, the line that announces an opening must be missing, while both
  // failure lines appear. An export that exists but cannot be read gives all three, as the next
  // test shows.
  EXPECT_EQ(log.find("Will try"), std::string::npos) << log;
  EXPECT_NE(log.find("Failed! Cannot find or load the Database!"), std::string::npos) << log;
  EXPECT_NE(log.find("Failed again! Cannot find or load the Database!"), std::string::npos) << log;
  // A start without any scenario still runs the clock.
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  EXPECT_TRUE(run.waitForOutput("Simulation started!"));
  EXPECT_NE(readWholeFile(run.installDir() + "/sim_out.txt").find("No scenario selected!"),
            std::string::npos);
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
}

TEST(EngineMain, UnreadableExportIsLoggedAndTheEngineStillGetsReady) {
  EngineRun run;
  {
    // The file has the name the engine looks for, so finding it works and only loading fails. It
    // is closed before the start, so the child meets the whole text.
    FILE* f = std::fopen((run.runtimeDir() + "/test_world.rt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a scenario list\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  ASSERT_TRUE(run.waitForOutput("RTC initialized successfully"));
  const std::string log = readWholeFile(run.installDir() + "/sim_out.txt");
  EXPECT_NE(findInOrder(log, {"Will try to open test_world", "Failed! Cannot find or load",
                              "Failed again!"}),
            std::string::npos)
      << log;
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
}

TEST(EngineMain, RunsInRealTimeScalesAndFollowsEveryRequest) {
  EngineRun run;
  run.writeExport({"Basic"});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();

  // Start: 4, and one simulated second per real second.
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  ASSERT_TRUE(run.waitForOutput("Simulation started!"));
  const double realTime = measureRate(run, 4.0);
  // Three per cent either way: over about 4 real seconds the simulated clock may be off by some
  // 0.12 seconds.
  EXPECT_NEAR(realTime, 1.0, 0.03);
  ASSERT_TRUE(run.waitForOutput("Effective: 30 Hz"));
  for (const auto& line : linesWith(run.output(), "[Base: 30 Hz - Requested: 30 Hz")) {
    const size_t at = line.find("Effective: ");
    ASSERT_NE(at, std::string::npos) << line;
    // "Effective: " is 11 characters long, so atoi starts on the number and stops at the blank
    // before Hz.
    const int hz = std::atoi(line.c_str() + at + 11);
    EXPECT_GE(hz, 28) << line;
    EXPECT_LE(hz, 32) << line;
  }

  // A time scale of 0.5 (real seconds per simulated second) runs twice as fast.
  setWord(run, "req_speed", "0.5");
  clockSleepMs(300);
  EXPECT_FLOAT_EQ(floatLoad(&run.control()->req_speed), -1.0f);  // consumed
  const double doubled = measureRate(run, 3.0);
  // 1 / 0.5 gives 2 simulated seconds per real second, and the requested rate goes from 30 to 60
  // Hz with it. The tolerance is again three per cent.
  EXPECT_NEAR(doubled, 2.0, 0.06);
  EXPECT_TRUE(run.waitForOutput("Requested: 60 Hz"));
  setWord(run, "req_speed", "1");

  // Pause and resume.
  setWord(run, "sim_mode", "5");
  ASSERT_TRUE(run.waitForState(RTC_Paused));
  // Read only once the pause is confirmed, as the clock may still advance until then. After that
  // the value must stay exactly equal.
  const float frozen = run.simTime();
  clockSleepMs(400);
  EXPECT_EQ(run.simTime(), frozen);
  // A resumed run goes back to RTC_Started; there is no separate state to wait for.
  setWord(run, "sim_mode", "7");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  EXPECT_TRUE(run.waitForOutput("Simulation resumed!"));
  clockSleepMs(200);
  EXPECT_GT(run.simTime(), frozen);

  // A time jump moves the clock and clears the word.
  setWord(run, "time_jump", "600");
  // Allows the engine five seconds, in nanoseconds, to clear the word. The loop also ends when
  // that time is up, so the check after it tells the two cases apart.
  const int64_t until = clockNowNs() + 5000000000LL;
  while (getInt(run, "time_jump") != 0 && clockNowNs() < until) clockSleepMs(5);
  EXPECT_EQ(getInt(run, "time_jump"), 0);
  // At least 600 and not equal to it, because the clock runs on after the jump.
  EXPECT_GE(run.simTime(), 600.0f);
  EXPECT_TRUE(run.waitForOutput("Simulation time jump!"));
  EXPECT_TRUE(run.waitForOutput("scenario Basic: time jump to 600"));

  // Stop, then quit.
  setWord(run, "sim_mode", "8");
  // A stop leads back to idle with the process still alive; it takes the 9 below to end it.
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  EXPECT_TRUE(run.waitForOutput("Simulation stopped!"));
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
  EXPECT_EQ(getInt(run, "sim"), 0);
  // Copied after the exit, so that the closing lines are in it as well.
  const std::string out = run.output();
  EXPECT_NE(findInOrder(out, {"Simulation started!", "Simulation paused!", "Simulation resumed!",
                              "Simulation time jump!", "Simulation stopped!", "Simulation ends!",
                              "Closing RTC...", "RTC done"}),
            std::string::npos)
      << out;
}

TEST(EngineMain, InterruptDuringARunEndsTheProcessCleanly) {
  EngineRun run;
  run.writeExport({"Basic"});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  clockSleepMs(300);
  ASSERT_EQ(procInterrupt(run.pid()), 1);
  // An exit code of 0 means that the engine went through its own shutdown instead of being ended
  // by the signal. The texts below show the order: the run is stopped first, then the RTC closed.
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  EXPECT_EQ(run.mode(), RTC_Terminated);
  EXPECT_EQ(getInt(run, "sim"), 0);
  EXPECT_NE(findInOrder(run.output(), {"Simulation stopped!", "Closing RTC...", "RTC done"}),
            std::string::npos)
      << run.output();
}

TEST(EngineMain, OutsideClockModeStepsOnlyWhenCanTicAllows) {
  EngineRun run;
  run.writeExport({"Basic"});
  // The mode is an argument of the program, so it has to be given at the start; the requests
  // through the control block are the same as in the other runs.
  ASSERT_TRUE(run.start({"--time-control", "2"}));
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  // Nothing paces inside the step in this mode: only canTic holds the loop to real time.
  EXPECT_NEAR(measureRate(run, 3.0), 1.0, 0.03);
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
}

TEST(EngineMain, WithoutInstallFolderTheLogGoesToThePrivateTempFolder) {
  EngineRun run;
  const std::string runtime = run.folder() + "/xdg";
  ASSERT_TRUE(fsMakeDirs(runtime.c_str()));
  // The child gets its environment when it is started, so both changes have to come before start.
  run.unsetEnv("CORVANE_DIR");
  run.setEnv("XDG_RUNTIME_DIR=" + runtime);
  // A link planted under the log's name must be replaced, never written through.
  const std::string victim = run.folder() + "/victim.txt";
  {
    FILE* f = std::fopen(victim.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("untouched\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(makePrivateFolder(runtime + "/corvane"));
  ASSERT_TRUE(makeSymlink(victim, runtime + "/corvane/sim_out.txt"));
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  FsInfo info;
  ASSERT_TRUE(fsStat((runtime + "/corvane/sim_out.txt").c_str(), &info));
  EXPECT_FALSE(info.isLink);
  EXPECT_NE(readWholeFile(runtime + "/corvane/sim_out.txt").find("rtc: 0x"), std::string::npos);
  // Had the engine written through the link, its log would now stand here in place of this text.
  EXPECT_EQ(readWholeFile(victim), "untouched\n");
  // An empty folder name joined with the log's name would give this path. A failed query and a
  // file reported as absent both pass.
  EXPECT_FALSE(fsStat("/sim_out.txt", &info) && info.exists);
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
}

TEST(EngineMain, CorruptControlBlockIsSurvived) {
  EngineRun run;
  run.writeExport({"Basic", "Basic1"});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  // A state out of range while idle: the engine keeps idle.
  setWord(run, "sim_mode", "42");
  EXPECT_TRUE(run.waitForState(RTC_Idle, 3000));
  // A scenario name that fills its field without a terminator: the first scenario runs.
  probeFillScenario(run.control(), 'Z');
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
  EXPECT_TRUE(run.waitForOutput("scenario Basic: start")) << run.output();
  char name[96];
  // The engine writes the name of the scenario it chose back into the field, so the field is
  // terminated again and other readers see what is running.
  ASSERT_EQ(probeGetWord(run.control(), "scenario", name, sizeof name), 1);
  EXPECT_STREQ(name, "Basic");
  // A state out of range while running: the run goes on.
  setWord(run, "sim_mode", "-7");
  EXPECT_TRUE(run.waitForState(RTC_Started, 3000));
  const float t = run.simTime();
  // The state alone would not show that the run goes on; the simulated time has to advance too.
  clockSleepMs(200);
  EXPECT_GT(run.simTime(), t);
  EXPECT_NE(readWholeFile(run.installDir() + "/sim_out.txt").find("Control block state -7 is not a state"),
            std::string::npos);
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
}

TEST(EngineMain, GuiEventsReachTheScenarioWithTheirPayload) {
  EngineRun run;
  run.writeExport({"Basic"});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  ASSERT_NE(run.update(), nullptr);
  // Events go through the update block, not through the control words. The text contains a blank,
  // so the line awaited next also shows that it arrives whole.
  ASSERT_EQ(probePushGuiEvent(run.update(), "_GuiReady", "", 0, 0, "hello engine"), 1);
  EXPECT_TRUE(run.waitForOutput("scenario Basic: event _GuiReady kind 7 text \"hello engine\""))
      << run.output();
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0);
}
