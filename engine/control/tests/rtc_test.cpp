// The controller in this process, with a recording world in place of the runtime scenarios:
// the state machine, time jumps, requested time scales, the outside clock and GUI events.
#include "engine/kernel/rtc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/temp_strings.h"
#include "dbobj/viewer_list.h"
#include "engine/control/database_world.h"
#include "engine/kernel/generated_entry.h"
#include "engine/control/shm_probe_ops.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/test_sockets.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"

namespace {

// Stands in for the scenarios and keeps no simulation of its own. The lifecycle calls go into
// `calls` as text in the order they arrive, so a test can compare a whole sequence or just the
// last entry. The fields `stopAt` and `quitAfter` let a test make a step ask for an end.
class RecordingWorld : public RuntimeWorld {
 public:
  // Gives back the one hold that dispatchEvent took on each kept event.
  ~RecordingWorld() override {
    for (Event* e : kept) e->release();
  }
  int readRuntime(const char*) override { return 0; }
  const char* databaseName() override { return "recording"; }
  const char* currentScenarioName() override { return nullptr; }
  const char* firstScenarioName() override { return "Alpha"; }
  int hasScenario(const char* name) override {
    return name && (std::strcmp(name, "Alpha") == 0 || std::strcmp(name, "Beta") == 0);
  }
  // Notes the name as asked for, not the one taken: after a start without a valid name the two can
  // differ, because takeScenario replaces unknown names. From here on scenariosBuilt answers 1.
  int buildScenarios(const char* name) override {
    calls.push_back(std::string("build ") + (name ? name : ""));
    built = 1;
    return takeScenario(name);
  }
  int scenariosBuilt() override { return built; }
  const char* runningScenarioName() override { return current.empty() ? nullptr : current.c_str(); }
  // Never fails: a null or unknown name becomes "Alpha" and the answer is still 1.
  // UnterminatedScenarioNameIsReadBoundedAndReplaced relies on this to see the controller write
  // the replaced name back.
  int takeScenario(const char* name) override {
    current = hasScenario(name) ? name : "Alpha";
    return 1;
  }
  void relinkScenarios() override {}
  void activate(Event*) override { calls.push_back("activate"); }
  // The reason is part of the text, so a test can tell a normal stop ("deactivate 2") from other
  // ends.
  void deactivate(int reason) override { calls.push_back("deactivate " + std::to_string(reason)); }
  void start() override { calls.push_back("start"); }
  void pause() override { calls.push_back("pause"); }
  void resume() override { calls.push_back("resume"); }
  void stop() override { calls.push_back("stop"); }
  void exitScenario() override {}
  // Looks at the data only for TIME_JUMP, where it must point to the target as a 32-bit whole
  // number of seconds; other phases may carry anything.
  void phase(int code, MData* data) override {
    if (code == TIME_JUMP) jumpTarget = *static_cast<int32_t*>(data->data);
  }
  // Returning 2 asks the controller to stop the run, 0 lets it go on. With `stopAt` or `quitAfter`
  // at zero or below, that ending is off.
  int step(double time) override {
    steps++;
    lastTime = time;
    // Written from inside the step because a blocking run() holds the test's only thread: nothing
    // after the call could ask it to quit.
    if (quitAfter > 0 && steps >= quitAfter && cv_rtc) wordStore(&cv_rtc->rtc_shm->sim_mode, RTC_Terminated);
    return stopAt > 0 && time >= stopAt ? 2 : 0;
  }
  // The hold keeps the event alive after the controller is done with it, so a test can read its
  // name and payload later. `kinds` grows in step with `kept`: the same index belongs to the same
  // event.
  int dispatchEvent(Event* event, int kind) override {
    event->hold();
    kept.push_back(event);
    kinds.push_back(kind);
    return 1;
  }
  Cv_Base* findEntity(const char*) override { return nullptr; }
  int entityEvent(Cv_Base*, Event*, int) override { return 0; }
  int interfaceMessage(const IfcMessage*, RtInterface*) override { return 0; }
  void navigationEvent(Event*) override { calls.push_back("navigation"); }
  // An arbitrary recognisable number, which the state machine test finds again in the block's
  // `clock_base`.
  int32_t startDateLow() override { return 1234; }

  std::vector<std::string> calls;
  std::vector<Event*> kept;
  std::vector<int> kinds;
  std::string current;
  int built = 0;
  int steps = 0;
  double lastTime = 0;
  double stopAt = -1;
  int quitAfter = 0;
  int32_t jumpTarget = 0;
};

// The entry's hooks get no pointer to the fixture, so the test and the hooks share these
// variables. They outlive a test, which is why TearDown clears `world` and configure() sets the
// three options anew.
RecordingWorld* world = nullptr;
int timeControl = 0;
int asynchronous = 1;
int startMode = 0;

RuntimeWorld* makeWorld() { return world = new RecordingWorld; }
// Runs again when a run is prepared, not just once: CanTicLetsAStepThroughOncePerPeriod changes
// `timeControl` after the controller exists and finds it in the options after startRun().
void setup(Cv_RTC* rtc) {
  rtc->options.asynchronous = asynchronous;
  rtc->options.timeControlMode = timeControl;
  rtc->options.startMode = startMode;
}

class RtcTest : public ::testing::Test {
 protected:
  // The environment, the generated entry and configure() must all be in place before the
  // controller is made, as it takes its folders, world and options from them. `block` is fetched
  // last, since the controller owns the attachment.
  void SetUp() override {
    utilCleanup();  // no folder cached from another test
    envSet("CORVANE_DIR", run.installDir().c_str());
    envSet("CORVANE_RT_DIR", run.runtimeDir().c_str());
    generated.databaseName = "recording";
    generated.createWorld = makeWorld;
    generated.runtimeSetup = setup;
    cvSetGenerated(&generated);
    configure();
    rtc = new Cv_RTC;
    block = rtc->rtc_shm;
  }
  // The controller goes first, while the generated entry is still set, because its end calls back
  // into that entry (federateExit). A test may delete the controller itself if it then nulls
  // `rtc`; deleting null does nothing.
  void TearDown() override {
    delete rtc;
    world = nullptr;
    cvSetGenerated(nullptr);
    envUnset("CORVANE_DIR");
    envUnset("CORVANE_RT_DIR");
  }
  // Overrides call this one first and then change single options, so nothing set by an earlier
  // test leaks in.
  virtual void configure() {
    timeControl = 0;
    asynchronous = 1;
    startMode = 0;
  }
  void request(int mode) { wordStore(&block->sim_mode, mode); }
  int mode() { return wordLoad(&block->sim_mode); }
  // tic() returns the state it handled, RTC_Starting, while the shared word has already moved on
  // to RTC_Started. No step runs yet. A failed ASSERT here leaves only this helper, not the test
  // that called it.
  void startRun() {
    request(RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
    ASSERT_EQ(mode(), RTC_Started);
  }

  EngineRun run;  // keys and folders of this test
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
  RtcSharedMem* block = nullptr;
};

}  // namespace

// Each transition is checked twice where the two may differ: the value tic() returns and the word
// the GUI reads.
TEST_F(RtcTest, StateMachineFollowsTheRequests) {
  EXPECT_EQ(mode(), RTC_Idle);
  EXPECT_EQ(wordLoad(&block->sim), 1);
  // -1 means that no speed is requested; the controller puts it back after dealing with a request.
  EXPECT_FLOAT_EQ(floatLoad(&block->req_speed), -1.0f);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
  startRun();
  EXPECT_EQ(world->calls, std::vector<std::string>({"build Alpha", "activate", "start"}));
  char name[96];
  probeGetWord(block, "scenario", name, sizeof name);
  EXPECT_STREQ(name, "Alpha");
  EXPECT_EQ(rtc->tic(), RTC_Started);
  EXPECT_EQ(world->steps, 1);
  // One step of the default 1/30 s has been made, so the published time is 0.0333 and the cycle
  // counter 1.
  EXPECT_NEAR(floatLoad(&block->current_time), 1.0 / 30.0, 1e-6);
  EXPECT_EQ(wordLoad(&block->clock_base), 1234);
  EXPECT_EQ(rtc->getCycleCounter(), 1);

  request(RTC_Pausing);
  EXPECT_EQ(rtc->tic(), RTC_Paused);
  EXPECT_EQ(mode(), RTC_Paused);
  EXPECT_EQ(rtc->tic(), RTC_Paused);
  EXPECT_EQ(world->steps, 1);  // paused: no step
  request(RTC_Resuming);
  EXPECT_EQ(rtc->tic(), RTC_Started);
  request(RTC_Stopping);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
  EXPECT_EQ(mode(), RTC_Idle);
  // The deactivation is the last thing the world hears of a stop; `needsInit` then makes the next
  // start prepare the run again instead of going on with the old one.
  EXPECT_EQ(world->calls.back(), "deactivate 2");
  EXPECT_EQ(rtc->needsInit, 1);
  // A second run is prepared again and starts from time 0.
  startRun();
  EXPECT_EQ(rtc->getCurrentTime(), 0.0);
  request(RTC_Terminated);
  EXPECT_EQ(rtc->tic(), RTC_Terminated);
  // Clearing `sim` happens in the same tic that handles the end, before the controller is deleted.
  EXPECT_EQ(wordLoad(&block->sim), 0);
}

namespace {
std::vector<std::string> federateCalls;
}  // namespace

// The federate's entry points are called at idle, at the start of each run (reset, then the
// start state), at pause, resume and stop, and when the controller ends.
TEST_F(RtcTest, FederateEntryPointsFollowTheRun) {
  // The lambdas capture nothing and write to a variable outside the test, which therefore has to
  // be emptied first.
  federateCalls.clear();
  generated.federateState = [](int state) { federateCalls.push_back("state " + std::to_string(state)); };
  generated.federateReset = []() { federateCalls.push_back("reset"); };
  generated.federateExit = []() { federateCalls.push_back("exit"); };
  EXPECT_EQ(rtc->tic(), RTC_Idle);
  startRun();
  EXPECT_EQ(rtc->tic(), RTC_Started);
  request(RTC_Pausing);
  EXPECT_EQ(rtc->tic(), RTC_Paused);
  request(RTC_Resuming);
  EXPECT_EQ(rtc->tic(), RTC_Started);
  request(RTC_Stopping);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
  startRun();
  // Deleted here rather than in TearDown so that the exit call is in the list before the
  // comparison; the null keeps TearDown from deleting it twice.
  delete rtc;
  rtc = nullptr;
  const auto s = [](int state) { return "state " + std::to_string(state); };
  // Running and paused steps add no entry, and neither does falling back to idle at a stop: after
  // the stopping state the second run goes straight to its reset and start.
  const std::vector<std::string> expected = {
      s(RTC_Idle), "reset", s(RTC_Starting), s(RTC_Pausing), s(RTC_Resuming), s(RTC_Stopping),
      "reset", s(RTC_Starting), "exit"};
  EXPECT_EQ(federateCalls, expected);
}

// The controller's viewers are those of its engine database; another world has none.
TEST_F(RtcTest, CurrentViewerAndSettingComeFromTheEngineDatabase) {
  // RecordingWorld has no engine database behind it, so the answers are null and 0 rather than a
  // failure.
  EXPECT_EQ(rtc->currentViewer(), nullptr);
  EXPECT_EQ(rtc->viewerSetting(VK_Console), 0);
  DatabaseWorld engineWorld;
  ViewerList* list = viewerListOf(engineWorld.database());
  ASSERT_NE(list, nullptr);
  list->create(0, 0, VK_Osg);
  Viewer* console = list->create(0, 0, VK_Console);   // disables the OSG viewer
  RuntimeWorld* before = rtc->world;
  rtc->world = &engineWorld;
  EXPECT_EQ(rtc->currentViewer(), console);
  EXPECT_EQ(rtc->viewerSetting(VK_Console), 1);
  EXPECT_EQ(rtc->viewerSetting(VK_Osg), 0);
  EXPECT_EQ(rtc->viewerSetting(VK_Qt), 0);
  // `engineWorld` is a local and dies before TearDown deletes the controller, so the old world
  // must be back by then. Only EXPECTs stand between the swap and this line: an ASSERT would
  // return early and leave a dangling pointer.
  rtc->world = before;
}

TEST_F(RtcTest, OutOfRangeStatesAreReplacedByTheLastOne) {
  startRun();
  // Values just below and just above the valid states, a negative one and the largest int. None
  // may stop or disturb the run: the word is overwritten with the last good state. After a stop
  // that state is idle, so 99 gives idle further down.
  for (int bad : {0, 1, 10, -1, 0x7fffffff}) {
    request(bad);
    EXPECT_EQ(rtc->tic(), RTC_Started) << bad;
    EXPECT_EQ(mode(), RTC_Started) << bad;
  }
  request(RTC_Stopping);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
  request(99);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
}

TEST_F(RtcTest, UnterminatedScenarioNameIsReadBoundedAndReplaced) {
  // Fills the name field with no terminating zero. The read must stop by itself at 79 characters
  // instead of running into whatever follows the field.
  probeFillScenario(block, 'Q');
  EXPECT_EQ(std::strlen(rtc->scenarioName()), 79u);
  startRun();
  char name[96];
  probeGetWord(block, "scenario", name, sizeof name);
  EXPECT_STREQ(name, "Alpha");  // not a scenario of the database: the first one
}

TEST_F(RtcTest, TimeJumpStepsToTheTargetAndClearsTheWord) {
  startRun();
  rtc->tic();
  // The jump is done within a single tic, which steps until the target is reached and then sets
  // the word to 0, the value for no jump.
  wordStore(&block->time_jump, 10);
  EXPECT_EQ(rtc->tic(), RTC_Started);
  EXPECT_EQ(world->jumpTarget, 10);
  EXPECT_EQ(wordLoad(&block->time_jump), 0);
  EXPECT_GE(rtc->getCurrentTime(), 10.0);
  // The jump ends at the first step that reaches the target; half a step of slack covers rounding
  // in the summed time.
  EXPECT_LT(rtc->getCurrentTime(), 10.0 + 1.5 / 30.0);
  // 10 s at 1/30 s a step is 300 steps, one of them made by the tic before the jump; the bound
  // leaves one step for rounding.
  EXPECT_GE(world->steps, 299);  // every step on the way ran
  EXPECT_GE(floatLoad(&block->current_time), 10.0f);
  // A scenario that asks for a stop during a jump ends it.
  world->stopAt = 20;
  // The world returns 2 from the step that reaches 20 s, so the jump to 100 s breaks off there.
  // That tic only leaves the stop request in the word; the stop itself is done by the next one.
  wordStore(&block->time_jump, 100);
  rtc->tic();
  EXPECT_EQ(mode(), RTC_Stopping);
  EXPECT_LT(rtc->getCurrentTime(), 21.0);
  EXPECT_EQ(wordLoad(&block->time_jump), 0);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
}

TEST_F(RtcTest, RequestedTimeScaleIsTakenOrRefused) {
  startRun();
  floatStore(&block->req_speed, 0.5f);
  rtc->tic();
  EXPECT_DOUBLE_EQ(rtc->getTimeScale(), 0.5);
  // Taken or refused, a request is used up: the word goes back to -1, or the same value would be
  // applied again at the next step.
  EXPECT_FLOAT_EQ(floatLoad(&block->req_speed), -1.0f);
  for (float bad : {-0.5f, 1000.0f}) {  // above -1 (a request) but no scale
    floatStore(&block->req_speed, bad);
    rtc->tic();
    EXPECT_DOUBLE_EQ(rtc->getTimeScale(), 0.5) << bad;
    EXPECT_FLOAT_EQ(floatLoad(&block->req_speed), -1.0f) << bad;
  }
  floatStore(&block->req_speed, 0.0f);
  rtc->tic();
  // A scale of 0 is a valid request, unlike the refused values above: it turns pacing off. The
  // next positive scale turns it on again.
  EXPECT_EQ(wordLoad(&block->max_speed), 1);  // unpaced
  floatStore(&block->req_speed, 1.0f);
  rtc->tic();
  EXPECT_EQ(wordLoad(&block->max_speed), 0);
  // setSpeed is a factor: 2 means twice as fast.
  rtc->setSpeed(2.0f);
  // The time scale is the inverse of the speed: 1 / 2 = 0.5. A smaller scale is a faster run.
  EXPECT_DOUBLE_EQ(rtc->getTimeScale(), 0.5);
}

TEST_F(RtcTest, CanTicInTheWrongModeQuitsWithOneWarning) {
  // The options hold time control mode 0 here, and canTic() is for mode 2 only. Besides answering
  // 0 it asks the engine to end, so a host loop waiting for a 1 does not wait for ever.
  EXPECT_EQ(rtc->canTic(0), 0);
  EXPECT_EQ(mode(), RTC_Terminated);
  EvtRecord e;
  UpdSharedMem* upd = rtc->upd;
  // This engine was started without a runtime export: its notice of that comes first.
  ASSERT_EQ(probePopSimEvent(upd, &e), 1);
  EXPECT_STREQ(e.name2, "Database Error");
  ASSERT_EQ(probePopSimEvent(upd, &e), 1);
  EXPECT_STREQ(e.name, "RTC");
  EXPECT_STREQ(e.name2, "Cv_RTC");
  EXPECT_EQ(e.code, 1000);
  EXPECT_STREQ(reinterpret_cast<char*>(e.evt_dt.raw),
               "Warning: Time Control Mode must be set to canTic()!");
  EXPECT_EQ(rtc->canTic(0), 0);
  EXPECT_EQ(probePopSimEvent(upd, &e), 0);  // warned once
}

TEST_F(RtcTest, CanTicLetsAStepThroughOncePerPeriod) {
  // Set after SetUp has made the controller; it takes effect because startRun() prepares the run
  // and calls setup() again.
  timeControl = 2;
  startRun();
  EXPECT_EQ(rtc->options.timeControlMode, 2);
  rtc->tic();
  // Given elapsed times add up until a step (1/30 s) has passed.
  EXPECT_EQ(rtc->canTic(0.02f), 0);
  // 0.02 + 0.02 = 0.04 s, which is past the 0.0333 s of one step; the first 0.02 alone was not.
  EXPECT_EQ(rtc->canTic(0.02f), 1);
  // Measured: not yet right after a step (when this process was not held up for most of
  // the period meanwhile), then after the period.
  const int64_t before = clockNowNs();
  rtc->tic();
  const int early = rtc->canTic(0.0f);
  // An argument of 0 makes canTic() measure real time. On a busy machine the 33 ms period may
  // truly be over by now, so the early answer counts only if less than 25 ms went by.
  if (clockNowNs() - before < 25 * 1000000) {
    EXPECT_EQ(early, 0);
  }
  // 40 ms is longer than the 33.3 ms period, so a step must be due.
  clockSleepMs(40);
  EXPECT_EQ(rtc->canTic(0.0f), 1);
  request(RTC_Paused);
  EXPECT_EQ(rtc->canTic(0.0f), 1);  // not running: always
}

TEST_F(RtcTest, GuiEventsAreDispatchedWithTheirOwnPayloadCopy) {
  startRun();
  // Three events wait for one tic. The controller handles the two names with leading underscores
  // itself, the second as a navigation call, so only "hello" reaches dispatchEvent.
  ASSERT_EQ(probePushGuiEvent(rtc->upd, "hello", "", 0, 0, "first payload"), 1);
  ASSERT_EQ(probePushGuiEvent(rtc->upd, "__Snapshot", "", 0, 0, "name"), 1);
  ASSERT_EQ(probePushGuiEvent(rtc->upd, "__RNav", "", 0, 0, "nav"), 1);
  rtc->tic();
  ASSERT_EQ(world->kept.size(), 1u);
  EXPECT_EQ(world->kinds[0], TK_Scenario);
  EXPECT_STREQ(world->kept[0]->name, "hello");
  EXPECT_EQ(world->calls.back(), "navigation");
  // The ring's slots are written again: the kept event still reads its own bytes.
  for (int i = 0; i < 20; i++) {
    probePushGuiEvent(rtc->upd, "again", "", 0, 0, "other payload");
    // A tic after each push empties the ring again, so no push depends on there being room for
    // twenty.
    rtc->tic();
  }
  EXPECT_STREQ(static_cast<char*>(world->kept[0]->data), "first payload");
  // The first event and the 20 later ones; each was dispatched exactly once.
  EXPECT_EQ(world->kept.size(), 21u);
}

TEST_F(RtcTest, ScenarioAskingForAStopStopsTheRun) {
  startRun();
  // The first tic brings the run to 0.033 s and the second to 0.067 s, so the second is the first
  // to reach 0.05 and to ask for the stop.
  world->stopAt = 0.05;
  rtc->tic();
  rtc->tic();
  EXPECT_EQ(mode(), RTC_Stopping);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
}

namespace {
class RtcStartModeTest : public RtcTest {
 protected:
  // The option has to be chosen here, since SetUp calls configure() just before it makes the
  // controller.
  void configure() override {
    RtcTest::configure();
    startMode = 1;
  }
};
class RtcPacedTest : public RtcTest {
 protected:
  void configure() override {
    RtcTest::configure();
    // Turns on the controller's own pacing; the other tests run asynchronously so that their tics
    // do not wait.
    asynchronous = 0;
  }
};
}  // namespace

TEST_F(RtcStartModeTest, FirstRunStartsByItselfAndStopsInPause) {
  EXPECT_EQ(rtc->tic(), RTC_Idle);  // the first run is prepared and asked to start
  EXPECT_EQ(mode(), RTC_Starting);
  // The start goes straight on to pause, with one step made at time 0 so that there is a first
  // state to show.
  EXPECT_EQ(rtc->tic(), RTC_Paused);
  EXPECT_EQ(mode(), RTC_Paused);
  EXPECT_EQ(world->steps, 1);
  EXPECT_EQ(world->lastTime, 0.0);
  EXPECT_EQ(world->calls.back(), "pause");
  // Later runs start normally.
  request(RTC_Stopping);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
  // A second idle tic shows that the start by itself is not repeated: the word stays idle until
  // someone asks.
  EXPECT_EQ(rtc->tic(), RTC_Idle);
  EXPECT_EQ(mode(), RTC_Idle);
  startRun();
}

TEST_F(RtcPacedTest, BlockingRunPacesUntilQuit) {
  // Both the request and the quit condition must be set before run(), which returns only when the
  // engine ends.
  request(RTC_Starting);
  world->quitAfter = 15;
  const int64_t start = clockNowNs();
  EXPECT_EQ(rtc->run(), RTC_Terminated);
  const double seconds = static_cast<double>(clockNowNs() - start) / 1e9;
  EXPECT_EQ(world->steps, 15);
  // 15 steps have 14 waits between them, at least 0.467 s. There is no upper bound, because a
  // loaded machine may be slower.
  EXPECT_GE(seconds, 14 / 30.0);  // paced: not faster than real time
  EXPECT_EQ(wordLoad(&block->sim), 0);
  EXPECT_NEAR(rtc->getCurrentTime(), 15 / 30.0, 1e-9);
}

// Where the engine log goes without autostart: the install folder when it is a usable one;
// otherwise (unset, the file-system root, a path with a drive letter) the per-user private
// folder. Never a file at the root.
TEST(RtcEngineLog, InstallFolderOrThePrivateFolderNeverTheRoot) {
  EngineRun scratch;  // a folder of this test
  const std::string runtime = scratch.folder() + "/xdg";
  ASSERT_TRUE(fsMakeDirs(runtime.c_str()));
  const char* savedXdg = std::getenv("XDG_RUNTIME_DIR");
  // Copied at once: changing the variable may invalidate the pointer getenv() gave. Afterwards the
  // pointer only tells whether the variable was set at all, so that an unset one is unset again
  // and not left empty.
  const std::string xdgBefore = savedXdg ? savedXdg : "";
  envSet("XDG_RUNTIME_DIR", runtime.c_str());
  const std::string privateLog = runtime + "/corvane/sim_out.txt";
  struct Case { const char* install; std::string expected; };
  const Case cases[] = {
      {"<install>", scratch.installDir() + "/sim_out.txt"},
      {nullptr, privateLog},
      {"/", privateLog},
      {"///", privateLog},
      {"C:\\ardenfold\\Corvane", privateLog},
  };
  for (const Case& c : cases) {
    if (!c.install) {
      envUnset("CORVANE_DIR");
    } else {
      // The marker "<install>" stands for the scratch install folder, whose path is known only at
      // run time; the other texts are used as they are.
      envSet("CORVANE_DIR", std::strcmp(c.install, "<install>") == 0 ? scratch.installDir().c_str()
                                                                      : c.install);
    }
    utilCleanup();  // the install folder is read again
    char path[1024];
    FILE* f = openEngineLog(0, path, sizeof path);
    ASSERT_NE(f, nullptr) << (c.install ? c.install : "(unset)");
    std::fclose(f);
    EXPECT_EQ(std::string(path), c.expected) << (c.install ? c.install : "(unset)");
    FsInfo info;
    EXPECT_FALSE(fsStat("/sim_out.txt", &info) && info.exists);
  }
  // An install folder where the log cannot be made: the private one, and the line says so.
  const std::string blocked = scratch.installDir() + "/blocked";
  // A folder that bears the log's name makes creating the file fail whatever the user's
  // permissions, which taking away write access would not do for root.
  ASSERT_TRUE(fsMakeDirs((blocked + "/sim_out.txt").c_str()));
  envSet("CORVANE_DIR", blocked.c_str());
  utilCleanup();
  char path[1024];
  testing::internal::CaptureStdout();
  FILE* f = openEngineLog(0, path, sizeof path);
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(std::string(path), privateLog);
  EXPECT_NE(said.find("cannot create sim_out.txt in " + blocked + ": the engine log is " +
                      privateLog),
            std::string::npos)
      << said;
  envUnset("CORVANE_DIR");
  if (savedXdg) {
    envSet("XDG_RUNTIME_DIR", xdgBefore.c_str());
  } else {
    envUnset("XDG_RUNTIME_DIR");
  }
  utilCleanup();
}

// ---- snapshots -----------------------------------------------------------------------------------

namespace {

// The texts of the "sim" ring's info messages (code 1000) waiting now.
std::vector<std::string> infoTexts(UpdSharedMem* upd) {
  // Empties the ring: events with other codes are popped and dropped too. Tests also call it just
  // to discard old messages before the ones they count.
  std::vector<std::string> out;
  EvtRecord e;
  while (probePopSimEvent(upd, &e)) {
    if (e.code == 1000) out.emplace_back(reinterpret_cast<const char*>(e.evt_dt.raw));
  }
  return out;
}

// The controller with its snapshot folder in the test's scratch folder.
class RtcSnapshotTest : public RtcTest {
 protected:
  // The snapshot folder is made and named in the environment before the base class makes the
  // controller. TearDown goes the other way round.
  void SetUp() override {
    snapDir = run.folder() + "/snaps";
    fsMakeDirs(snapDir.c_str());
    envSet("CORVANE_SNAP_DIR", snapDir.c_str());
    RtcTest::SetUp();
  }
  void TearDown() override {
    RtcTest::TearDown();
    envUnset("CORVANE_SNAP_DIR");
  }
  std::string file(const std::string& name) { return snapDir + "/" + name; }
  std::vector<std::string> infos() { return infoTexts(rtc->upd); }
  std::string snapDir;
};

}  // namespace

TEST_F(RtcSnapshotTest, GuiSnapshotThenRestoreBringsTheTimeBack) {
  startRun();
  for (int i = 0; i < 5; i++) rtc->tic();
  const double at = rtc->getCurrentTime();
  const int32_t cycle = rtc->getCycleCounter();
  ASSERT_EQ(probePushSnapshot(rtc->upd, "__Snapshot", 125, "alpha_125"), 1);
  rtc->tic();  // taken after this step's advance
  const double taken = rtc->getCurrentTime();
  EXPECT_GT(taken, at);
  EXPECT_FALSE(readWholeFile(file("alpha_125.srf")).empty());
  // Built with a count because a literal would end at its first zero byte: the file must hold
  // exactly four of them.
  EXPECT_EQ(readWholeFile(file("alpha_125.ptr")), std::string(4, '\0'));
  ASSERT_NE(rtc->snapshots, nullptr);
  EXPECT_STREQ(rtc->snapshots->findNearest(125), "alpha_125");

  for (int i = 0; i < 10; i++) rtc->tic();
  ASSERT_GT(rtc->getCurrentTime(), taken);
  EXPECT_EQ(rtc->restore("alpha_125"), 1);
  EXPECT_DOUBLE_EQ(rtc->getCurrentTime(), taken);
  // `cycle` was read before the tic that took the snapshot, and that tic advanced once more.
  EXPECT_EQ(rtc->getCycleCounter(), cycle + 1);
  EXPECT_FLOAT_EQ(floatLoad(&block->current_time), static_cast<float>(taken));
  // With a single snapshot in the list, 100 finds the one taken at 125; index 0 is the same one.
  EXPECT_EQ(rtc->restoreNearest(100), 1);
  EXPECT_EQ(rtc->restoreIndex(0), 1);
  EXPECT_EQ(rtc->restoreIndex(1), 0) << "one snapshot taken";
}

TEST_F(RtcSnapshotTest, SnapshotNowIsNamedAfterTheScenarioAndTheWholeSeconds) {
  startRun();
  // Larger steps only shorten the test: 125.7 s takes 1257 tics instead of 3771.
  rtc->setIntegrationTime(0.1);
  while (rtc->getCurrentTime() < 125.7 - 1e-9) rtc->tic();
  ASSERT_LT(rtc->getCurrentTime(), 125.8);
  EXPECT_EQ(rtc->snapshotNow(), 1);
  ASSERT_EQ(rtc->snapshots->takenCount(), 1);
  // The seconds are cut, not rounded: 125.7 gives 125 and not 126.
  EXPECT_STREQ(rtc->snapshots->takenName(0), "Alpha_125");
  EXPECT_STREQ(rtc->snapshots->findNearest(0), "Alpha_125");
  EXPECT_FALSE(readWholeFile(file("Alpha_125.srf")).empty());
  // 125 is later than 124, so the snapshot leaves the list and its file leaves the disk.
  rtc->deleteSnapshotsAfter(124);
  EXPECT_EQ(rtc->snapshots->takenCount(), 0);
  EXPECT_TRUE(readWholeFile(file("Alpha_125.srf")).empty());
}

TEST_F(RtcSnapshotTest, MissingBadOrDamagedSnapshotsChangeNothing) {
  startRun();
  for (int i = 0; i < 4; i++) rtc->tic();
  ASSERT_EQ(rtc->snapshot(1, "good"), 1);
  const std::string good = readWholeFile(file("good.srf"));
  for (int i = 0; i < 4; i++) rtc->tic();
  const double now = rtc->getCurrentTime();
  // Throws away the messages so far; each case below must then find exactly its own one.
  infos();

  // Missing, refused names and damaged copies of the good file: refused, time kept.
  auto put = [&](const std::string& name, const std::string& srf) {
    // Writes a pair of files whose .ptr is like that of a good snapshot, so a refusal can only
    // come from the .srf contents.
    std::FILE* f = std::fopen(file(name + ".srf").c_str(), "wb");
    std::fwrite(srf.data(), 1, srf.size(), f);
    std::fclose(f);
    f = std::fopen(file(name + ".ptr").c_str(), "wb");
    std::fwrite("\0\0\0\0", 1, 4, f);
    std::fclose(f);
  };
  put("cut", good.substr(0, good.size() - 10));
  std::string version = good;
  // A single byte differs; the length and all the rest match the good file.
  version[8] = 9;
  put("version", version);
  // The time is compared after every name, since a restore that failed halfway could already have
  // moved it. The last four would lead out of the snapshot folder or name nothing, and are refused
  // for writing as well.
  for (const char* name : {"missing", "cut", "version", "../x", "/tmp/x", "a\\b", ""}) {
    EXPECT_EQ(rtc->restore(name), 0) << name;
    EXPECT_DOUBLE_EQ(rtc->getCurrentTime(), now) << name;
    const auto said = infos();
    ASSERT_EQ(said.size(), 1u) << name;
    EXPECT_EQ(said[0], std::string("Cannot Restore from: ") + name + "!\n");
  }
  for (const char* name : {"../x", "/tmp/x", "a\\b", ""}) {
    EXPECT_EQ(rtc->snapshot(3, name), 0) << name;
    const auto said = infos();
    ASSERT_EQ(said.size(), 1u) << name;
    EXPECT_EQ(said[0], std::string("Cannot Snapshot on: ") + name + "!\n");
  }
  EXPECT_EQ(rtc->snapshots->takenCount(), 1) << "refused names are not listed";

  // An empty name from the ring is refused the same way.
  ASSERT_EQ(probePushSnapshot(rtc->upd, "__Snapshot", 1, nullptr), 1);
  rtc->tic();
  EXPECT_EQ(rtc->snapshots->takenCount(), 1);
  // A null name arrives as an empty one, hence nothing between the colon and the exclamation mark.
  EXPECT_EQ(infos(), std::vector<std::string>{"Cannot Snapshot on: !\n"});
}

// ---- replay --------------------------------------------------------------------------------------

namespace {

// A logger that plays a script: whether the replay starts and steps, the record's end time,
// where a move lands; it notes the calls.
class ScriptedLogger : public Logger {
 public:
  void prepare(const char*, Event*) override {}
  void start() override { calls.push_back("start"); }
  void stop(int state) override { calls.push_back("stop " + std::to_string(state)); }
  void tic(double) override {}
  void startRecording(Event*) override { calls.push_back("record"); }
  void setRecord(int r) override { recordNo = r; }
  int record() override { return recordNo; }
  void reset() override { calls.push_back("reset"); }
  int startReplay() override { return startOk; }
  int replayStep(double time) override {
    stepped.push_back(time);
    return stepOk;
  }
  // Returns the time reached, with 0.0 for failure. With the default offset a move to 3 lands at
  // 2.9, as a record need not hold the exact moment asked for.
  double moveTo(double time) override {
    moves.push_back(time);
    return landOffset < 0 ? 0.0 : time - landOffset;
  }
  double endTime() override { return end; }

  std::vector<std::string> calls;
  std::vector<double> stepped, moves;
  int recordNo = 0;
  int startOk = 1, stepOk = 1;
  double end = 0.5;
  double landOffset = 0.1;   // a move lands this much before the time asked; < 0 fails
};

// Set when the controller makes its logger through the generated entry; the tests change the
// script through it while the controller uses the same object.
ScriptedLogger* scripted = nullptr;
Logger* makeLogger(RuntimeWorld*) { return scripted = new ScriptedLogger; }

class RtcReplayTest : public RtcTest {
 protected:
  void configure() override {
    RtcTest::configure();
    generated.createLogger = makeLogger;
  }
  void SetUp() override {
    RtcTest::SetUp();
    // This word makes tic() take the replay path instead of stepping the world. It lies in the
    // controller's block, so it can be written only after the base SetUp.
    wordStore(&block->logger_mode, RTC_LoggerReplaying);
    rtc->setIntegrationTime(0.1);
  }
  // One replay tic from mode; what it returned, the mode after and what it printed.
  int ticFrom(int from, std::string* said = nullptr) {
    // Only the request comes before the capture, so the text holds what this one tic printed and
    // nothing earlier.
    request(from);
    ::testing::internal::CaptureStdout();
    const int got = rtc->tic();
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (said) *said = out;
    return got;
  }
};

}  // namespace

TEST_F(RtcReplayTest, EachModeDoesItsTransition) {
  std::string said;
  // 3: started.
  EXPECT_EQ(ticFrom(RTC_Starting, &said), RTC_Starting);
  EXPECT_EQ(mode(), RTC_Started);
  EXPECT_NE(said.find("Replay started!"), std::string::npos);
  // 4: steps up to the record's end time, then stays there.
  for (int i = 0; i < 12; i++) EXPECT_EQ(rtc->tic(), RTC_Started);
  // Five steps of 0.1 s reach the end at 0.5; the other tics of the loop leave the time there.
  EXPECT_NEAR(rtc->getCurrentTime(), 0.5, 1e-9);
  EXPECT_NEAR(floatLoad(&block->current_time), 0.5f, 1e-6);
  // At the end of the record the logger is still asked for a step in every tic; only the time
  // stands still.
  ASSERT_GE(scripted->stepped.size(), 12u);
  EXPECT_EQ(scripted->stepped.front(), 0.0);
  // 5: paused.
  EXPECT_EQ(ticFrom(RTC_Pausing, &said), RTC_Paused);
  EXPECT_EQ(mode(), RTC_Paused);
  EXPECT_NE(said.find("Replay paused!"), std::string::npos);
  // 6: a seek request 1 more than 0.5 s away moves the replay and writes the time reached;
  // within 0.5 s it moves nothing; the request stays set.
  wordStore(&block->seek_time, 3);
  wordStore(&block->seek_request, 1);
  EXPECT_EQ(ticFrom(RTC_Paused), RTC_Paused);
  EXPECT_EQ(scripted->moves, std::vector<double>{3.0});
  // While paused the clock takes the time the logger reached, 3 - 0.1 = 2.9, not the time asked
  // for.
  EXPECT_NEAR(rtc->getCurrentTime(), 2.9, 1e-9);
  EXPECT_NEAR(floatLoad(&block->current_time), 2.9f, 1e-6);
  EXPECT_EQ(ticFrom(RTC_Paused), RTC_Paused);
  EXPECT_EQ(scripted->moves.size(), 1u) << "2.9 is within 0.5 s of 3";
  EXPECT_EQ(wordLoad(&block->seek_request), 1);
  // 7: a seek request 2 rewinds to the seek time and is cleared.
  wordStore(&block->seek_time, 1);
  wordStore(&block->seek_request, 2);
  EXPECT_EQ(ticFrom(RTC_Resuming, &said), RTC_Started);
  EXPECT_EQ(mode(), RTC_Started);
  EXPECT_EQ(scripted->moves.back(), 1.0);
  // The logger landed at 0.9 here, yet the clock shows the 1 s asked for, unlike the seek in
  // pause.
  EXPECT_EQ(rtc->getCurrentTime(), 1.0);
  EXPECT_EQ(wordLoad(&block->seek_request), 0);
  EXPECT_NE(said.find("Replay resumed!"), std::string::npos);
  // 8: stopped.
  EXPECT_EQ(ticFrom(RTC_Stopping, &said), RTC_Idle);
  EXPECT_EQ(mode(), RTC_Idle);
  EXPECT_NE(said.find("Replay stopped!"), std::string::npos);
  EXPECT_EQ(scripted->calls.back(), "stop 2");
  EXPECT_EQ(rtc->needsInit, 1);
}

TEST_F(RtcReplayTest, LoggerFailuresSendTheEngineBackToIdle) {
  const struct {
    int from;
    int startOk, stepOk;
    double landOffset;
    const char* message;
  } cases[] = {
      {RTC_Starting, 0, 1, 0.1, "Problem! Cannot start replay mode!"},
      {RTC_Started, 1, 0, 0.1, "Error during replay! Cannot continue."},
      {RTC_Resuming, 1, 1, -1, "Error during rewind! Cannot continue."},
  };
  for (const auto& c : cases) {
    // All cases share one controller and logger, so each sets the whole script again; every case
    // ends in idle, where the next can begin.
    scripted->startOk = c.startOk;
    scripted->stepOk = c.stepOk;
    scripted->landOffset = c.landOffset;
    infoTexts(rtc->upd);
    if (c.from == RTC_Resuming) {
      // Replaying at 2 s, asked to rewind to 1 s.
      scripted->stepOk = 1;
      // The default end of 0.5 would hold the time there; with 10 the 20 tics of 0.1 s get to 2 s.
      // The rewind then fails because the offset of -1 makes moveTo() return 0.0.
      scripted->end = 10;
      ticFrom(RTC_Starting);
      for (int i = 0; i < 20; i++) rtc->tic();
      wordStore(&block->seek_time, 1);
      wordStore(&block->seek_request, 2);
    }
    EXPECT_EQ(ticFrom(c.from), RTC_Idle) << c.message;
    EXPECT_EQ(mode(), RTC_Idle) << c.message;
    // Exactly one message: the ring was emptied at the top of the loop, and a failure may not be
    // reported twice.
    EXPECT_EQ(infoTexts(rtc->upd), std::vector<std::string>{c.message});
  }
}

TEST_F(RtcReplayTest, SwitchingModesTakesTheRecordFromTheName) {
  EXPECT_EQ(rtc->setRecordMode(1), 0) << "replaying";
  EXPECT_EQ(rtc->setReplayMode("rec_12.log"), 1);
  // The record number is what stands between the underscore and the dot. The names refused below
  // have no underscore, no digits, a negative number or nothing there.
  EXPECT_EQ(scripted->recordNo, 12);
  EXPECT_EQ(wordLoad(&block->replay_record), 12);
  EXPECT_EQ(rtc->getCurrentTime(), 0.0);
  EXPECT_EQ(rtc->setReplayMode(nullptr), 1) << "the logger's own record";
  for (const char* bad : {"rec.log", "rec_x.log", "rec_-3.log", "rec_.log"}) {
    ::testing::internal::CaptureStdout();
    // With no record of its own the logger offers nothing to fall back on. The null name, which
    // worked with record 12, is refused after the loop for the same reason.
    scripted->recordNo = 0;
    EXPECT_EQ(rtc->setReplayMode(bad), 0) << bad;
    EXPECT_NE(::testing::internal::GetCapturedStdout().find(
                  "Cannot switch Logger to Replay mode! No record file selected!"),
              std::string::npos)
        << bad;
    EXPECT_EQ(wordLoad(&block->logger_mode), RTC_LoggerReplaying);
  }
  EXPECT_EQ(rtc->setReplayMode(nullptr), 0) << "no record";

  wordStore(&block->logger_mode, 0);
  EXPECT_EQ(rtc->setRecordMode(1), 1);
  EXPECT_EQ(wordLoad(&block->logger_mode), RTC_LoggerRecording);
  // Three switches succeeded and the list has three pairs of reset and start; the refused ones
  // never got as far as the logger. Going to recording also stops the logger first and starts the
  // recording last.
  EXPECT_EQ(scripted->calls, (std::vector<std::string>{"reset", "start", "reset", "start", "stop 1",
                                                        "reset", "start", "record"}));
  EXPECT_EQ(rtc->setReplayMode("rec_3.log"), 0) << "recording";

  // The replay loop hands back when the logger leaves replay mode.
  wordStore(&block->logger_mode, 0);
  ::testing::internal::CaptureStdout();
  // The mode is already off when the loop is entered, so it returns at once instead of blocking
  // the test.
  EXPECT_EQ(rtc->replayRun(), RTC_Idle);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Simulation Engine is ready for Replay"), std::string::npos);
  EXPECT_NE(out.find("Replay mode aborted!\nRestarting..."), std::string::npos);
}

// The value form's reply: the network's answer for the kinds that ask it (1 when one of its
// objects took the event), else 0; the name raised with it.
TEST_F(RtcTest, RaisingAValueRepliesWithTheNetworksAnswerAndTheName) {
  SocketSpec ping;
  ping.name = "Pinger";
  ping.port = freeLoopbackPort(1);
  ping.events = "Ping";
  SocketWorld sockets({ping}, &generated);
  Cv_Network* net = sockets.makeNetwork();
  // The controller's own network is deleted before its pointer is overwritten, or it would leak.
  delete rtc->networks;
  rtc->networks = net;   // the controller deletes it
  TestSocket* pinger = sockets.socket(net, "Pinger");
  ASSERT_NE(pinger, nullptr);
  const struct {
    int kind;
    int32_t code;
    // A running total over all cases: only the first kind reaches the socket, so the count stays
    // at 1 for the rest.
    size_t reacts;
  } cases[] = {{TK_Socket, 1, 1}, {TK_FedItem, 0, 1}, {26, 0, 1}, {28, 0, 1},
               {TK_Scenario, 0, 1}, {25, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    int32_t value = 3;
    const Cv_RTC::RaiseReply r = rtc->raiseValueToAll("Ping", T_Pointer, &value, c.kind);
    EXPECT_EQ(r.code, c.code);
    EXPECT_STREQ(r.name, "Ping");
    EXPECT_EQ(pinger->reacts.size(), c.reacts);
  }
  // With no name there is nothing to raise, and the reply is 0 even for the kind that asks the
  // network.
  EXPECT_EQ(rtc->raiseValueToAll(nullptr, T_Pointer, nullptr, TK_Socket).code, 0);
}
