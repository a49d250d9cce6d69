// The engine program seen from outside: the test engine started as a child process, driven
// through its control block as the runtime GUI drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/shared_memory.h"
#include "engine/control/shm_probe_ops.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "link/shared_word.h"
#include "engine/tests/support/engine_run.h"

namespace {

// Steps through the texts in order; the position after the last one, or npos.
size_t findInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const auto& p : parts) {
    at = text.find(p, at);
    if (at == std::string::npos) return at;
    at += p.size();
  }
  return at;
}

// Where the engine's clock stands against the nominal rate (simulated seconds per real
// second) at one moment: over a few consecutive steps, the largest sim - nominal x real, and
// the real time of that step. A step seen late (the engine or this process was held up by a
// loaded machine) only lowers the value, so the largest sample is the one nearest the
// engine's own schedule.
bool scheduleOffset(EngineRun& run, double nominal, double* offset, double* real) {
  *offset = -1e300;
  *real = 0;
  for (int i = 0; i < 6; i++) {
    double s, r;
    if (!run.alignedSample(&s, &r)) return false;
    if (s - nominal * r > *offset) {
      *offset = s - nominal * r;
      *real = r;
    }
  }
  return true;
}

// Simulated seconds per real second over a window of about realSeconds; -1 when the clock
// does not move.
//
// The bounds the tests put on it are what the behaviour needs, not what the pacing achieves
// (the pacing benchmark measures that): the engine keeps to its schedule and catches up what
// a held-up step lost, so over a window of 3 to 4 s the rate stays within 10 % of the nominal
// one even when a loaded machine holds the engine or this process up for 300 ms at an end of
// the window; a scale left unapplied (1 in place of 2), a period twice as long, or a wait that
// leaves out the step's own work (25 ms of work then a whole period) land well outside it.
constexpr double kRateTolerance = 0.10;  // relative
// The once-a-second line counts whole steps in one second: a second of a loaded machine may
// read a few steps less and the next a few more; 30 against 27 or 33 still tells 30 Hz from
// 15 or 60.
constexpr int kStepsPerSecondTolerance = 3;
double measureRate(EngineRun& run, double nominal, double realSeconds) {
  double o0, r0, o1, r1;
  if (!scheduleOffset(run, nominal, &o0, &r0)) return -1;
  clockSleepMs(static_cast<int>(realSeconds * 1000));
  if (!scheduleOffset(run, nominal, &o1, &r1)) return -1;
  return nominal + (o1 - o0) / (r1 - r0);
}

// The effective frequencies of the once-a-second lines that report this requested rate.
std::vector<int> effectiveRates(const std::string& out, int requestedHz) {
  std::vector<int> rates;
  const std::string key = "[Base: 30 Hz - Requested: " + std::to_string(requestedHz) + " Hz";
  for (const auto& line : linesWith(out, key)) {
    const size_t at = line.find("Effective: ");
    if (at != std::string::npos) rates.push_back(std::atoi(line.c_str() + at + 11));
  }
  return rates;
}

// The middle value (a single late second under load moves it not at all); -1 for none.
int median(std::vector<int> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Waits until the word reads value; false on timeout.
bool waitForInt(EngineRun& run, const char* word, int32_t value, int timeoutMs = 60000);
bool waitForFloat(EngineRun& run, const char* word, float value, int timeoutMs = 60000);

void setWord(EngineRun& run, const char* word, const char* value) {
  ASSERT_NE(run.control(), nullptr);
  ASSERT_EQ(probeSetWord(run.control(), word, value), 1) << word;
}

int32_t getInt(EngineRun& run, const char* word) {
  char text[96] = {0};
  if (!run.control() || !probeGetWord(run.control(), word, text, sizeof text)) return -999;
  return std::atoi(text);
}

float getFloat(EngineRun& run, const char* word) {
  char text[96] = {0};
  if (!run.control() || !probeGetWord(run.control(), word, text, sizeof text)) return -999.0f;
  return std::strtof(text, nullptr);
}

bool waitForInt(EngineRun& run, const char* word, int32_t value, int timeoutMs) {
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (getInt(run, word) != value) {
    if (clockNowNs() > end) return false;
    clockSleepMs(5);
  }
  return true;
}

bool waitForFloat(EngineRun& run, const char* word, float value, int timeoutMs) {
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (getFloat(run, word) != value) {
    if (clockNowNs() > end) return false;
    clockSleepMs(5);
  }
  return true;
}

// Starts the test engine (with options) on an export of the one scenario "Basic" and takes
// it to running (4) as the GUI's START does.
void startRunning(EngineRun& run, const std::vector<std::string>& options = {}) {
  run.writeExport({"Basic"});
  ASSERT_TRUE(run.start(options));
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
}

// Asks the engine to quit (9); it ends with exit code 0.
void quitEngine(EngineRun& run) {
  setWord(run, "sim_mode", "9");
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

}  // namespace

TEST(EngineMain, StartsWithItsTextsInOrderAndQuitsOnNine) {
  EngineRun run;
  run.writeExport({"Basic", "Basic1"});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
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

  quitEngine(run);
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
  EXPECT_EQ(log.find("Will try"), std::string::npos) << log;
  EXPECT_NE(log.find("Failed! Cannot find or load the Database!"), std::string::npos) << log;
  EXPECT_NE(log.find("Failed again! Cannot find or load the Database!"), std::string::npos) << log;
  // The paths it looked at, in the log and on the console before "ready", and the same to the
  // GUI as an information event: the failure does not look like a start that went well.
  const std::string tried = "The engine has no database: no runtime export could be loaded (tried " +
                            run.runtimeDir() + "/test_world.rt and ";
  EXPECT_NE(log.find(tried), std::string::npos) << log;
  const std::string said = run.output();
  EXPECT_NE(said.find("/test_world.rt); write it from the design side (Database::writeRuntime, or START "
                      "in rundesk), into the runtime folder CORVANE_RT_DIR or beside the program\n"),
            std::string::npos)
      << said;
  ASSERT_NE(said.find(tried), std::string::npos) << said;
  EXPECT_LT(said.find(tried), said.find("Simulation Engine is ready")) << said;
  std::string event;
  for (int i = 0; i < 200 && event.find("Database Error") == std::string::npos; i++)
    if (run.probe({"pop"}, &event) != 0) clockSleepMs(20);
  EXPECT_NE(event.find("Database Error"), std::string::npos) << event;
  EXPECT_NE(event.find(run.runtimeDir() + "/test_world.rt"), std::string::npos) << event;
  // A start without any scenario still runs the clock.
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  EXPECT_TRUE(run.waitForOutput("Simulation started!"));
  EXPECT_NE(readWholeFile(run.installDir() + "/sim_out.txt").find("No scenario selected!"),
            std::string::npos);
  quitEngine(run);
}

TEST(EngineMain, UnreadableExportIsLoggedAndTheEngineStillGetsReady) {
  EngineRun run;
  {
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
  quitEngine(run);
}

TEST(EngineMain, RunsInRealTimeScalesAndFollowsEveryRequest) {
  EngineRun run;
  // Start: 4, and one simulated second per real second.
  ASSERT_NO_FATAL_FAILURE(startRunning(run));
  ASSERT_TRUE(run.waitForOutput("Simulation started!"));
  const double realTime = measureRate(run, 1.0, 4.0);
  EXPECT_NEAR(realTime, 1.0, kRateTolerance);
  ASSERT_TRUE(run.waitForOutput("Requested: 30 Hz - Effective: "));
  // The once-a-second line reports 30 Hz (a second held up by the machine may read a little
  // less and the next one a little more; the middle value stays).
  EXPECT_NEAR(median(effectiveRates(run.output(), 30)), 30, kStepsPerSecondTolerance)
      << run.output();

  // A time scale of 0.5 (real seconds per simulated second) runs twice as fast.
  setWord(run, "req_speed", "0.5");
  EXPECT_TRUE(waitForFloat(run, "req_speed", -1.0f));  // consumed
  const double doubled = measureRate(run, 2.0, 3.0);
  EXPECT_NEAR(doubled, 2.0, 2.0 * kRateTolerance);
  EXPECT_TRUE(run.waitForOutput("Requested: 60 Hz"));
  setWord(run, "req_speed", "1");
  EXPECT_TRUE(waitForFloat(run, "req_speed", -1.0f));

  // Pause and resume.
  setWord(run, "sim_mode", "5");
  ASSERT_TRUE(run.waitForState(RTC_Paused));
  const float frozen = run.simTime();
  clockSleepMs(400);
  EXPECT_EQ(run.simTime(), frozen);
  setWord(run, "sim_mode", "7");
  ASSERT_TRUE(run.waitForState(RTC_Started));
  EXPECT_TRUE(run.waitForOutput("Simulation resumed!"));
  EXPECT_TRUE(run.waitForTimeAbove(frozen));

  // A time jump moves the clock and clears the word.
  setWord(run, "time_jump", "600");
  EXPECT_TRUE(waitForInt(run, "time_jump", 0));
  EXPECT_GE(run.simTime(), 600.0f);
  EXPECT_TRUE(run.waitForOutput("Simulation time jump!"));
  EXPECT_TRUE(run.waitForOutput("scenario Basic: time jump to 600"));

  // Stop, then quit.
  setWord(run, "sim_mode", "8");
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  EXPECT_TRUE(run.waitForOutput("Simulation stopped!"));
  quitEngine(run);
  EXPECT_EQ(getInt(run, "sim"), 0);
  const std::string out = run.output();
  EXPECT_NE(findInOrder(out, {"Simulation started!", "Simulation paused!", "Simulation resumed!",
                              "Simulation time jump!", "Simulation stopped!", "Simulation ends!",
                              "Closing RTC...", "RTC done"}),
            std::string::npos)
      << out;
}

TEST(EngineMain, InterruptDuringARunEndsTheProcessCleanly) {
  EngineRun run;
  ASSERT_NO_FATAL_FAILURE(startRunning(run));
  clockSleepMs(300);
  ASSERT_EQ(procInterrupt(run.pid()), 1);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  EXPECT_EQ(run.mode(), RTC_Terminated);
  EXPECT_EQ(getInt(run, "sim"), 0);
  EXPECT_NE(findInOrder(run.output(), {"Simulation stopped!", "Closing RTC...", "RTC done"}),
            std::string::npos)
      << run.output();
}

TEST(EngineMain, OutsideClockModeStepsOnlyWhenCanTicAllows) {
  EngineRun run;
  ASSERT_NO_FATAL_FAILURE(startRunning(run, {"--time-control", "2"}));
  // Nothing paces inside the step in this mode: only canTic holds the loop to real time.
  EXPECT_NEAR(measureRate(run, 1.0, 3.0), 1.0, kRateTolerance);
  quitEngine(run);
}

// The second main leaves the stepping to the controller's blocking loop, which cannot follow an
// outside clock: the start request in time-control mode 2 is refused once (console, log, GUI)
// and the program ends with 0.
TEST(EngineMain, TheBlockingLoopRefusesTheOutsideClockModeAndEnds) {
  EngineRun run;
  run.writeExport({"Basic"});
  ASSERT_TRUE(run.start({"--blocking", "--time-control", "2"}));
  ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  setWord(run, "sim_mode", "3");
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  EXPECT_EQ(run.mode(), RTC_Terminated);
  EXPECT_EQ(getInt(run, "sim"), 0);
  const std::string out = run.output();
  const std::string warning = "Warning: Time Control Mode cannot be\nset as canTic() using run()!";
  const size_t at = out.find(warning);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(warning, at + 1), std::string::npos) << "warned more than once\n" << out;
  EXPECT_EQ(out.find("Simulation started!"), std::string::npos) << out;
  EXPECT_NE(out.find("Simulation ends!"), std::string::npos) << out;
  EXPECT_NE(readWholeFile(run.installDir() + "/sim_out.txt").find(warning), std::string::npos);
}

TEST(EngineMain, WithoutInstallFolderTheLogGoesToThePrivateTempFolder) {
  EngineRun run;
  const std::string runtime = run.folder() + "/xdg";
  ASSERT_TRUE(fsMakeDirs(runtime.c_str()));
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
  EXPECT_EQ(readWholeFile(victim), "untouched\n");
  EXPECT_FALSE(fsStat("/sim_out.txt", &info) && info.exists);
  quitEngine(run);
}

TEST(EngineMain, CorruptControlBlockIsSurvived) {
  EngineRun run;
  run.writeExport({"Basic", "Basic1"});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle));
  // A state out of range while idle: the engine keeps idle.
  setWord(run, "sim_mode", "42");
  EXPECT_TRUE(run.waitForState(RTC_Idle));
  // A scenario name that fills its field without a terminator: the first scenario runs.
  probeFillScenario(run.control(), 'Z');
  setWord(run, "sim_mode", "3");
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
  EXPECT_TRUE(run.waitForOutput("scenario Basic: start")) << run.output();
  char name[96];
  ASSERT_EQ(probeGetWord(run.control(), "scenario", name, sizeof name), 1);
  EXPECT_STREQ(name, "Basic");
  // A state out of range while running: the run goes on.
  setWord(run, "sim_mode", "-7");
  EXPECT_TRUE(run.waitForState(RTC_Started));
  EXPECT_TRUE(run.waitForTimeAbove(run.simTime()));
  EXPECT_NE(readWholeFile(run.installDir() + "/sim_out.txt").find("Control block state -7 is not a state"),
            std::string::npos);
  quitEngine(run);
}

TEST(EngineMain, GuiEventsReachTheScenarioWithTheirPayload) {
  EngineRun run;
  ASSERT_NO_FATAL_FAILURE(startRunning(run));
  ASSERT_NE(run.update(), nullptr);
  ASSERT_EQ(probePushGuiEvent(run.update(), "_GuiReady", "", 0, 0, "hello engine"), 1);
  EXPECT_TRUE(run.waitForOutput("scenario Basic: event _GuiReady kind 7 text \"hello engine\""))
      << run.output();
  quitEngine(run);
}

// Steps that take most of their period (25 ms of 33) are still paced to real time: the wait
// counts the step's own work, and the once-a-second line still reads 30 Hz.
TEST(EngineMain, SlowStepsStillKeepRealTime) {
  EngineRun run;
  ASSERT_NO_FATAL_FAILURE(startRunning(run, {"--step-work-ms", "25"}));
  EXPECT_NEAR(measureRate(run, 1.0, 4.0), 1.0, kRateTolerance);
  ASSERT_TRUE(run.waitForOutput("Requested: 30 Hz - Effective: "));
  EXPECT_NEAR(median(effectiveRates(run.output(), 30)), 30, kStepsPerSecondTolerance)
      << run.output();
  quitEngine(run);
}

// An engine whose generated autostart answers true writes its log beside its own program
// (a copy in a folder of this test) and starts its first run by itself.
TEST(EngineMain, AutostartLogsBesideTheProgramAndStartsByItself) {
  EngineRun run;
  run.writeExport({"Basic"});
  const std::string programDir = run.folder() + "/program";
  ASSERT_TRUE(fsMakeDirs(programDir.c_str()));
  ASSERT_TRUE(copyProgram(EngineRun::builtProgram(), programDir + "/test_engine"));
  run.setProgram(programDir + "/test_engine");
  ASSERT_TRUE(run.start({"--autostart"}));
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
  EXPECT_TRUE(run.waitForOutput("Simulation started!"));
  EXPECT_NE(readWholeFile(programDir + "/sim_out.txt").find("rtc: 0x"), std::string::npos);
  FsInfo info;
  EXPECT_FALSE(fsStat((run.installDir() + "/sim_out.txt").c_str(), &info) && info.exists);
  quitEngine(run);
}

// Ring headers and records of the GUI-to-engine event ring written by a faulty peer: an
// unterminated record is read within its fields, indexes out of range are never used, and
// the ring works again once its header is sane.
TEST(EngineMain, CorruptEventRingIsSurvived) {
  EngineRun run;
  ASSERT_NO_FATAL_FAILURE(startRunning(run));
  UpdSharedMem* upd = run.update();
  ASSERT_NE(upd, nullptr);
  EvtRingHeader* header = &upd->gui_events;
  EvtRecord* slots = static_cast<EvtRecord*>(SharedMemMgr::connect(run.key(3) + 50, 10 * static_cast<int>(sizeof(EvtRecord))));
  ASSERT_NE(slots, nullptr);
  ASSERT_EQ(wordLoad(&header->capacity), 10);

  // A record whose texts fill their fields without a terminator.
  const int32_t w = wordLoad(&header->write);
  ASSERT_TRUE(w >= 0 && w < 10);
  std::memset(&slots[w], 'A', sizeof(EvtRecord));
  wordStore(&header->write, (w + 1) % 10);
  wordStore(&header->pending, 1);
  const std::string name(31, 'A');
  const std::string text(128, 'A');
  EXPECT_TRUE(run.waitForOutput("event " + name + " kind 7 text \"" + text + "\"")) << run.output();

  // Indexes and counts no ring of 10 has.
  wordStore(&header->capacity, 1000000);
  wordStore(&header->read, -3);
  wordStore(&header->write, 7777);
  wordStore(&header->pending, 99999);
  const std::string log = run.installDir() + "/sim_out.txt";
  const int64_t until = clockNowNs() + 60000000000LL;
  while (readWholeFile(log).find("(write 7777, read -3, size 10): nothing read") ==
             std::string::npos &&
         clockNowNs() < until) {
    clockSleepMs(10);
  }
  EXPECT_NE(readWholeFile(log).find("RtEvents: ring header out of range (write 7777, read -3, "
                                    "size 10): nothing read"),
            std::string::npos)
      << readWholeFile(log);
  EXPECT_TRUE(run.waitForTimeAbove(run.simTime()));
  EXPECT_EQ(run.mode(), RTC_Started);

  // Repaired by the peer: events flow again.
  wordStore(&header->pending, 0);
  wordStore(&header->read, 0);
  wordStore(&header->write, 0);
  wordStore(&header->capacity, 10);
  ASSERT_EQ(probePushGuiEvent(upd, "_AfterRepair", "", 0, 0, "fine"), 1);
  EXPECT_TRUE(run.waitForOutput("event _AfterRepair kind 7 text \"fine\"")) << run.output();
  quitEngine(run);
}

// A block under the control key that cannot hold the control block (another program's, or
// one cut short): the engine does not use it, says so and ends with exit code -1.
TEST(EngineMain, UnusableControlBlockAbortsTheStart) {
  EngineRun run;
  ASSERT_NE(SharedMemMgr::connect(run.key(0), 100), nullptr);  // 100 of the 156 bytes
  ASSERT_TRUE(run.start());
  EXPECT_EQ(run.waitExit(), 255) << run.output();
  EXPECT_NE(run.output().find("Cannot connect/create RtcSharedMem shared-memory!\nAborting!"),
            std::string::npos)
      << run.output();
  EXPECT_EQ(run.output().find("RTC initialized successfully"), std::string::npos);
}
