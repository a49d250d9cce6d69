// The GUI's handlers against a real engine: the sample database loaded from a scratch install,
// the test engine staged in the options' build folder under the target name, START through the
// launch file, Freeze, Create and Delete while running, STOP. The frames are drawn into the
// offscreen surface of the draw tests (200 x 200 pixels), which pumps the rings.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/log_file.h"
#include "core/paths.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "draw/tests/support/offscreen_gl.h"
#include "engine/control/shm_probe_ops.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "rundesk/desk.h"
#include "rundesk/launcher.h"
#include "rundesk/tests/support/desk_lists.h"
#include "rundesk/tests/support/desk_test_env.h"

namespace {

// Draws frames (which pump the rings) until done() or the timeout.
template <class F>
bool frameUntil(Rundesk& desk, F done, int timeoutMs = 60000) {
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (clockNowNs() < end) {
    desk.paint(kTestSurfaceSize, kTestSurfaceSize);
    if (done()) return true;
    clockSleepMs(20);
  }
  return false;
}

int32_t mode() { return rtc_shm ? wordLoad(&rtc_shm->sim_mode) : -1; }

bool waitMode(int32_t wanted, int timeoutMs = 60000) {
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (clockNowNs() < end) {
    if (mode() == wanted) return true;
    clockSleepMs(10);
  }
  return false;
}

}  // namespace

TEST(DeskRun, FromLoadThroughAStartedRunToStop) {
  REQUIRE_OFFSCREEN_GL();
  forgetLink();
  EngineRun keys;   // this test's shared-memory keys (in the environment), blocks removed after
  ScratchInstall install;
  ASSERT_TRUE(stageSampleInstall(install));
  TestLists lists;
  Rundesk desk(&lists);
  desk.startWaitMs = 3000;
  ASSERT_EQ(desk.createView(kTestSurfaceSize, kTestSurfaceSize), 0) << desk.lastMessage();
  ASSERT_NE(rtc_shm, nullptr);
  EXPECT_EQ(guiLogPath(), install.file("gui_out.txt"));
  desk.fillScenarios();
  EXPECT_EQ(lists.rows[IDC_SCENARIOS], (std::vector<std::string>{"Basic", "Basic1"}));

  // Buttons without a scenario do nothing.
  EXPECT_EQ(desk.start(), 0);
  desk.stop();
  EXPECT_EQ(mode(), RTC_Idle);

  lists.currentRow[IDC_SCENARIOS] = 0;
  desk.load();
  ASSERT_NE(desk.scenario(), nullptr);
  EXPECT_EQ(lists.rows[IDC_ENTITIES], (std::vector<std::string>{"drone", "observer", "target"}));
  Database* db = desk.database();
  db->options.setTargetName("test_world");
  const std::string engineOut = install.file("engine.out");
  db->options.setBatchPrologue(("exec > " + shellQuote(engineOut) + " 2>&1").c_str());

  // No engine program in the build folder: START says so at once and launches nothing.
  EXPECT_EQ(desk.start(), 0);
  EXPECT_NE(desk.lastMessage().find("START: the engine program " + install.file("bin/test_world") +
                                    " is not there or cannot be run"),
            std::string::npos)
      << desk.lastMessage();
  ASSERT_FALSE(lists.messages.empty());
  EXPECT_FALSE(fileExists(install.file("start.sh").c_str()));
  // An engine that ends at once: START gives up after its bound and says why.
  writeTextFile(install.file("bin/test_world"), "#!/bin/sh\nexit 3\n");
  ASSERT_EQ(chmod(install.file("bin/test_world").c_str(), 0755), 0);
  EXPECT_EQ(desk.start(), 0);
  EXPECT_NE(desk.lastMessage().find("did not report ready within 3 s"), std::string::npos)
      << desk.lastMessage();
  EXPECT_TRUE(fileExists(install.file("bin/test_world.rt").c_str()));
  const std::string script = readWholeFile(install.file("start.sh"));
  EXPECT_NE(script.find("cd '" + install.path() + "/bin' || exit 1\n'./test_world' &\n"),
            std::string::npos)
      << script;
  std::remove(install.file("bin/test_world").c_str());

  // With the engine staged, START brings it up and starts the run.
  ASSERT_TRUE(copyProgram(EngineRun::builtProgram(), install.file("bin/test_world")));
  desk.startWaitMs = 60000;
  ASSERT_EQ(desk.start(), 1) << desk.lastMessage();
  ASSERT_TRUE(waitMode(RTC_Started)) << readWholeFile(engineOut);
  EXPECT_EQ(lists.rows[IDC_CATALOG], (std::vector<std::string>{"drone", "target"}));
  EXPECT_EQ(lists.rows[IDC_ENTITIES], (std::vector<std::string>{"drone", "observer", "target"}));
  EXPECT_EQ(desk.scenario()->runtimeEntities.nbElem(), 3);
  // START asks for the GUI's time scale; an engine with speed control takes the request at
  // its next step and writes -1 back, so either may be seen here.
  const float requested = floatLoad(&rtc_shm->req_speed);
  EXPECT_TRUE(requested == 0.125f || requested == -1.0f) << requested;
  ASSERT_TRUE(waitForFileText(engineOut, "event _GuiReady", 60000)) << readWholeFile(engineOut);
  clockSleepMs(300);
  EXPECT_EQ(occurrences(readWholeFile(engineOut), "event _GuiReady"), 1);

  // Freeze twice: 4 -> 5 (engine 6) -> 7 (engine 4).
  desk.freeze();
  EXPECT_TRUE(mode() == RTC_Pausing || mode() == RTC_Paused);
  ASSERT_TRUE(waitMode(RTC_Paused));
  desk.freeze();
  EXPECT_TRUE(mode() == RTC_Resuming || mode() == RTC_Started);
  ASSERT_TRUE(waitMode(RTC_Started));

  // Create puts a catalog entity at the centre of the map; the engine's answer adds it, and
  // the frame that takes the answer shows it in the Entities list.
  lists.currentRow[IDC_CATALOG] = 0;
  desk.create();
  ScnRep* s = desk.scenario();
  ASSERT_TRUE(frameUntil(desk, [s] { return s->runtimeEntities.nbElem() == 4; }))
      << readWholeFile(engineOut);
  EntRep* made = s->runtimeEntities.get(3);
  ASSERT_NE(made, nullptr);
  int spot[2] = {0, 0};
  made->getPos(0, spot);
  EXPECT_NEAR(spot[0], kTestSurfaceSize / 2, 2);
  EXPECT_NEAR(spot[1], kTestSurfaceSize / 2, 2);
  ASSERT_EQ(lists.rows[IDC_ENTITIES].size(), 4u);
  const std::string madeName = made->name;
  EXPECT_EQ(lists.rows[IDC_ENTITIES][3], madeName);

  // Delete removes it from the run.
  lists.currentRow[IDC_ENTITIES] = 3;
  desk.selectEntity();
  EXPECT_EQ(desk.selection(), made);
  desk.deleteEntity();
  EXPECT_EQ(desk.selection(), nullptr);
  ASSERT_TRUE(frameUntil(desk, [s] { return s->runtimeEntities.nbElem() == 3; }))
      << readWholeFile(engineOut);
  EXPECT_EQ(std::count(lists.rows[IDC_ENTITIES].begin(), lists.rows[IDC_ENTITIES].end(), madeName), 0);

  // A scenario that keeps its engine: STOP writes only 8, the engine waits ready, and the
  // next START starts the run on it without launching a second engine.
  s->keepEngine = 1;
  desk.stop();
  EXPECT_EQ(wordLoad(&rtc_shm->sim), 1);
  ASSERT_TRUE(waitMode(RTC_Idle)) << readWholeFile(engineOut);
  ASSERT_TRUE(waitForFileText(engineOut, "Simulation stopped!", 60000));
  ASSERT_EQ(desk.start(), 1) << desk.lastMessage();
  ASSERT_TRUE(waitMode(RTC_Started)) << readWholeFile(engineOut);
  s->keepEngine = 0;
  // The removals the engine sent at the stop are the last run's: the new run keeps its three.
  frameUntil(desk, [] { return false; }, 1500);
  EXPECT_EQ(s->runtimeEntities.nbElem(), 3);
  EXPECT_EQ(lists.rows[IDC_ENTITIES], (std::vector<std::string>{"drone", "observer", "target"}));
  // START while the run is under way is refused: no second engine comes onto the blocks.
  EXPECT_EQ(desk.start(), 0);
  EXPECT_NE(desk.lastMessage().find("START refused: a run is under way on this link (state 4)"),
            std::string::npos)
      << desk.lastMessage();
  EXPECT_EQ(mode(), RTC_Started);

  // STOP: 8, then 9 with the run word cleared; the engine ends.
  desk.stop();
  EXPECT_EQ(mode(), RTC_Terminated);
  EXPECT_EQ(wordLoad(&rtc_shm->sim), 0);
  EXPECT_EQ(wordLoad(&rtc_shm->max_speed), 0);
  EXPECT_TRUE(lists.rows[IDC_CATALOG].empty());
  EXPECT_EQ(lists.rows[IDC_ENTITIES], (std::vector<std::string>{"drone", "observer", "target"}));
  ASSERT_TRUE(waitForFileText(engineOut, "Closing RTC", 60000)) << readWholeFile(engineOut);
  const std::string out = readWholeFile(engineOut);
  EXPECT_EQ(occurrences(out, "event _GuiReady"), 2) << out;   // one a run
  EXPECT_EQ(occurrences(out, "Simulation Engine is ready"), 1) << out;   // one engine
  EXPECT_EQ(occurrences(out, "Simulation started!"), 2) << out;
  EXPECT_NE(out.find("Simulation stopped!"), std::string::npos) << out;

  // A second START at once after the stop launches a new engine once the ended one has let go;
  // what it sent at its stop does not reach the new run's entities.
  const std::string pidFile = install.file("engine.pid");
  db->options.setBatchEpilogue(("echo $! > " + shellQuote(pidFile) + "\n").c_str());
  ASSERT_EQ(desk.start(), 1) << desk.lastMessage();
  ASSERT_TRUE(waitMode(RTC_Started)) << readWholeFile(engineOut);
  frameUntil(desk, [] { return false; }, 1500);
  EXPECT_EQ(mode(), RTC_Started) << readWholeFile(engineOut);
  EXPECT_EQ(s->runtimeEntities.nbElem(), 3);
  EXPECT_EQ(lists.rows[IDC_ENTITIES], (std::vector<std::string>{"drone", "observer", "target"}));

  // The engine killed in the run, running or paused: the next frames end the run and say so,
  // and a START after it launches an engine again.
  for (const bool paused : {false, true}) {
    if (paused) {
      ASSERT_EQ(desk.start(), 1) << desk.lastMessage();
      ASSERT_TRUE(waitMode(RTC_Started)) << readWholeFile(engineOut);
      desk.freeze();
      ASSERT_TRUE(waitMode(RTC_Paused));
    }
    const int pid = std::atoi(readWholeFile(pidFile).c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    lists.messages.clear();
    ASSERT_TRUE(frameUntil(desk, [] { return mode() == RTC_Terminated; }, 10000)) << mode();
    EXPECT_EQ(wordLoad(&rtc_shm->sim), 0);
    ASSERT_FALSE(lists.messages.empty());
    EXPECT_NE(lists.messages.back().find("The engine \"test_world\" ended during the run (state " +
                                         std::to_string(paused ? RTC_Paused : RTC_Started) + ")"),
              std::string::npos)
        << lists.messages.back();
    EXPECT_EQ(s->runtimeEntities.nbElem(), 0);
    EXPECT_TRUE(lists.rows[IDC_CATALOG].empty());
    EXPECT_EQ(desk.frameInterval(), 0.0);   // no frames asked for a run that is over
  }

  // The GUI's log holds the attach and the pump's lines.
  desk.destroyView();
  const std::string log = readWholeFile(install.file("gui_out.txt"));
  EXPECT_NE(log.find("processHeap("), std::string::npos) << log;
  EXPECT_NE(log.find("SimEvents: "), std::string::npos) << log;
  EXPECT_EQ(logFile, nullptr);
  forgetLink();
}

// Another process that keeps holding the control block (an engine that did not quit): START
// waits its bound, then is refused with a line and launches nothing; once the holder has gone,
// START goes on to the launch.
TEST(DeskRun, StartRefusedWhileAnotherProcessHoldsTheLink) {
  REQUIRE_OFFSCREEN_GL();
  forgetLink();
  EngineRun keys;
  ScratchInstall install;
  ASSERT_TRUE(stageSampleInstall(install));
  TestLists lists;
  Rundesk desk(&lists);
  desk.quitWaitMs = 300;
  ASSERT_EQ(desk.createView(kTestSurfaceSize, kTestSurfaceSize), 0) << desk.lastMessage();
  desk.fillScenarios();
  lists.currentRow[IDC_SCENARIOS] = 0;
  desk.load();
  ASSERT_NE(desk.scenario(), nullptr);
  desk.database()->options.setTargetName("test_world");
  {
    ControlBlockHold holder;
    std::string why;
    ASSERT_TRUE(holder.start(&why)) << why;
    EXPECT_EQ(desk.start(), 0);
    EXPECT_NE(desk.lastMessage().find("START refused: another process still holds this link's "
                                      "control block after 0.3 s"),
              std::string::npos)
        << desk.lastMessage();
    EXPECT_FALSE(fileExists(install.file("start.sh").c_str()));
    EXPECT_EQ(mode(), RTC_Idle);
  }
  EXPECT_EQ(desk.start(), 0);   // no engine program staged: the launch says so
  EXPECT_NE(desk.lastMessage().find("START: the engine program"), std::string::npos)
      << desk.lastMessage();
  desk.destroyView();
  forgetLink();
}

// An engine that finds no runtime export it can load (it was made for another database than
// the target name START wrote the export under) says so on its event ring before it reports
// ready: START shows the paths it tried, gives it no run and tells it to quit.
TEST(DeskRun, StartShowsAnEngineThatLoadedNoDatabase) {
  REQUIRE_OFFSCREEN_GL();
  forgetLink();
  EngineRun keys;
  ScratchInstall install;
  ASSERT_TRUE(stageSampleInstall(install));
  const std::string noExports = install.file("rt");
  ASSERT_TRUE(fsMakeDirs(noExports.c_str()));
  const char* before = std::getenv("CORVANE_RT_DIR");
  const std::string kept = before ? before : "";
  ASSERT_EQ(envSet("CORVANE_RT_DIR", noExports.c_str()), 1);
  TestLists lists;
  Rundesk desk(&lists);
  desk.startWaitMs = 60000;
  ASSERT_EQ(desk.createView(kTestSurfaceSize, kTestSurfaceSize), 0) << desk.lastMessage();
  desk.fillScenarios();
  lists.currentRow[IDC_SCENARIOS] = 0;
  desk.load();
  ASSERT_NE(desk.scenario(), nullptr);
  desk.database()->options.setTargetName("other_world");
  ASSERT_TRUE(copyProgram(EngineRun::builtProgram(), install.file("bin/other_world")));
  EXPECT_EQ(desk.start(), 0);
  const std::string said = desk.lastMessage();
  EXPECT_NE(said.find("START: the engine \"other_world\" could load no runtime export (tried " + noExports +
                      "/test_world.rt and "),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("this START wrote " + install.file("bin") + "/other_world.rt); see its log sim_out.txt"),
            std::string::npos)
      << said;
  EXPECT_EQ(mode(), RTC_Terminated);
  // It quits: only this GUI holds the control block again.
  for (int waited = 0; linkControlHolders() > 1 && waited < 30000; waited += 50) clockSleepMs(50);
  EXPECT_EQ(linkControlHolders(), 1);
  if (linkControlHolders() > 1) {   // an engine still running is ended, not left behind
    wordStore(&rtc_shm->sim_mode, RTC_Terminated);
    wordStore(&rtc_shm->sim, 0);
  }
  desk.destroyView();
  if (before) envSet("CORVANE_RT_DIR", kept.c_str());
  else envUnset("CORVANE_RT_DIR");
  forgetLink();
}

// The sample's own engine staged as `make run` stages it: with the link's switches on (the
// database options' default) the GUI's pump takes the run's monitor traces and interface
// reports. The operator's focus request (written into the update block, as shm_probe writes
// it) and an update request for the drone's sensor ask the engine for each kind the sample
// produces: the traces of drone_Lgk and a component's report.
TEST(DeskRun, TheSampleEnginesTracesAndReportsReachThePump) {
  REQUIRE_OFFSCREEN_GL();
  forgetLink();
  EngineRun keys;
  ScratchInstall install;
  ASSERT_TRUE(stageSampleInstall(install));
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_TRUE(bin);
  ASSERT_TRUE(copyProgram(std::string(bin) + "/simengine_drone", install.file("bin/target_and_drone")));
  TestLists lists;
  Rundesk desk(&lists);
  ASSERT_EQ(desk.createView(kTestSurfaceSize, kTestSurfaceSize), 0) << desk.lastMessage();
  EXPECT_TRUE(rtMonitor.isBound());
  EXPECT_TRUE(simInterface.isBound() && guiInterface.isBound());
  desk.fillScenarios();
  lists.currentRow[IDC_SCENARIOS] = 0;
  desk.load();
  ASSERT_NE(desk.scenario(), nullptr);
  Database* db = desk.database();
  db->options.quietRuntimeMsgs = 0;   // every record taken gets a line in the GUI's log
  const std::string engineOut = install.file("engine.out");
  db->options.setBatchPrologue(("exec > " + shellQuote(engineOut) + " 2>&1").c_str());
  desk.startWaitMs = 60000;
  ASSERT_EQ(desk.start(), 1) << desk.lastMessage() << readWholeFile(engineOut);
  ASSERT_TRUE(waitMode(RTC_Started)) << readWholeFile(engineOut);
  const std::string guiLog = install.file("gui_out.txt");
  // A line of the GUI's log that holds both texts.
  auto logged = [&](const std::string& text, const std::string& also = "") {
    std::fflush(logFile);
    std::istringstream lines(readWholeFile(guiLog));
    std::string line;
    while (std::getline(lines, line))
      if (line.find(text) != std::string::npos && line.find(also) != std::string::npos) return true;
    return false;
  };

  struct Kind {
    const char* entity;   // focus request: entity, kind, object (none: no request)
    int focusKind;
    const char* object;
    const char* line;     // the GUI log line of a record of that kind holds these two texts
    const char* also;
  };
  // While the target waits to see the drone its logic runs nothing to trace; the drone's logic
  // runs its tasks (type 5) from the start.
  const Kind kinds[] = {
      {"drone", 1, "drone_Lgk", "RuntimeMsg domain 3 type 5 entity drone owner", "level 2"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.also);
    if (k.entity) probeRequestFocus(upd_shm, k.entity, k.focusKind, k.object);
    EXPECT_TRUE(frameUntil(desk, [&] { return logged(k.line, k.also); })) << readWholeFile(guiLog);
  }

  // An update request for the drone's sensor component: its report reaches the scenario.
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  const int32_t component = 18;
  std::memcpy(payload.raw + 4, &component, sizeof component);
  std::strcpy(reinterpret_cast<char*>(payload.raw + 8), "drone");
  std::strcpy(reinterpret_cast<char*>(payload.raw + 88), "DRI");
  ASSERT_EQ(guiEvents.push("_RequestUpd", "", &payload, 0, 0), 1);
  EXPECT_TRUE(frameUntil(desk, [&] { return logged("SimInterface code 14 drone"); }))
      << readWholeFile(guiLog) << readWholeFile(engineOut);
  EXPECT_FALSE(logged("dropped:")) << readWholeFile(guiLog);

  desk.stop();
  ASSERT_TRUE(waitForFileText(engineOut, "Closing RTC", 60000)) << readWholeFile(engineOut);
  desk.destroyView();
  forgetLink();
}
