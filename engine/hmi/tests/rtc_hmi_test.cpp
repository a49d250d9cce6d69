// The controller with an HMI: both managers built at start-up from the world's HMI root and
// the generated sprite table (neither without a runtime sprite), the HMI window opened on the
// display and drawn on every step, idle or paused, through the generated frame (pixels read
// back inside it), the sprites run at their rate while the scenario runs, and without a
// display one line and the run goes on.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "engine/control/database_world.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/tests/hmi_test_env.h"
#include "engine/kernel/rtc.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "link/shared_word.h"
#include "platform/environment.h"

namespace {

HmiSprites* g_root = nullptr;
int g_frames = 0;
unsigned char g_pixel[4] = {0, 0, 0, 0};

class HmiWorld : public DatabaseWorld {
 public:
  HmiSprites* hmiRoot() override { return g_root; }
};
RuntimeWorld* makeWorld() { return new HmiWorld; }
const char* runtimePath() { return std::getenv("CORVANE_RT_DIR"); }
void setup(Cv_RTC* rtc) { rtc->options.asynchronous = 1; }

// The generated frame: the display manager's frame, a pixel of the sprite read back before
// the buffers are swapped.
void frame() {
  g_frames++;
  cv_rtc->hmi->frame();
  glFinish();
  glReadPixels(35, 35, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, g_pixel);
}

class RtcHmi : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    envSet("CORVANE_DIR", engine.installDir().c_str());
    envSet("CORVANE_RT_DIR", engine.runtimeDir().c_str());
    engine.writeScenarios({ExportScenario{"Basic", {{"Alpha", 10, 20, true}}, {}, true}});
    design.root->posX = design.root->posY = 0;
    design.root->designWidth = 320;
    design.root->designHeight = 240;
    design.root->color = 0x000000;
    BoxSprite* k = design.add(SP_Knob, "K", 30, 30, 0x0000FF);
    k->rate.period = 1;
    k->rate.baseHz = 30;
    g_root = design.root.get();
    g_frames = 0;
    gen.entry.createWorld = makeWorld;
    gen.entry.runtimeSetup = setup;
    gen.entry.getRuntimePath = runtimePath;
    gen.entry.scenarioTable = fixtureScenarioTable;
    gen.entry.createScenario = fixtureCreateScenario;
    gen.entry.hmiDisplay = frame;
  }
  void TearDown() override {
    endInProcessEngine(rtc);
    g_root = nullptr;
    out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stdout);
  }
  int32_t mode() { return wordLoad(&rtc->rtc_shm->sim_mode); }

  EngineRun engine;
  EngineHmi design;
  GeneratedHmi gen{{{1, 1, SP_Knob, 0, -1, "K"}}};
  Cv_RTC* rtc = nullptr;
  std::string out;
};

TEST_F(RtcHmi, OnlyTheEndRowGivesNeitherManager) {
  gen.table.assign(1, SpriteTbl{0, 0, SP_Void, 0, 0, nullptr});
  gen.entry.spriteTable = gen.table.data();
  rtc = new Cv_RTC;
  EXPECT_EQ(rtc->hmi, nullptr);
  EXPECT_EQ(rtc->sprites, nullptr);
  EXPECT_EQ(rtc->tic(), RTC_Idle);
}

TEST_F(RtcHmi, TheWindowDrawsEveryStepAndTheSpritesRunWithTheScenario) {
  rtc = new Cv_RTC;
  ASSERT_NE(rtc->hmi, nullptr);
  ASSERT_NE(rtc->sprites, nullptr);
  ASSERT_EQ(rtc->sprites->count(), 1);
  ASSERT_GT(rtc->hmi->win, 0) << "the HMI window is open on the display";
  EXPECT_EQ(rtc->hmi->title, "test_world");
  TestSpt* k = static_cast<TestSpt*>(rtc->sprites->find("K"));
  // Idle: a frame with every step.
  for (int i = 0; i < 5; i++) EXPECT_EQ(rtc->tic(), RTC_Idle);
  EXPECT_GE(g_frames, 4);
  EXPECT_EQ(g_pixel[0], 255) << "the sprite drawn in its colour (red)";
  EXPECT_EQ(g_pixel[2], 0) << "the sprite drawn in its colour (red)";
  EXPECT_EQ(k->ticks, 0) << "no sprite runs before the start";
  // Running: the sprite of period 1 runs every step.
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
  rtc->tic();
  EXPECT_EQ(k->scenario, cvCurrentScenario);
  EXPECT_EQ(k->started, 1);
  const int before = k->ticks;
  for (int i = 0; i < 4; i++) rtc->tic();
  EXPECT_EQ(k->ticks - before, 4);
  // Paused: still drawn, no sprite runs.
  rtc->pause();
  for (int i = 0; i < 3 && mode() != RTC_Paused; i++) rtc->tic();
  ASSERT_EQ(mode(), RTC_Paused);
  const int frames = g_frames, ticks = k->ticks;
  for (int i = 0; i < 3; i++) rtc->tic();
  EXPECT_GE(g_frames - frames, 2);
  EXPECT_EQ(k->ticks, ticks);
  // The window's close box ends the run.
  rtc->hmi->closeAsked = 1;
  for (int i = 0; i < 5 && mode() != RTC_Terminated; i++) rtc->tic();
  EXPECT_EQ(mode(), RTC_Terminated);
}

TEST_F(RtcHmi, WithoutDisplayOneLineAndTheRunGoesOn) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  envUnset("DISPLAY");
  rtc = new Cv_RTC;
  if (!saved.empty()) envSet("DISPLAY", saved.c_str());
  ASSERT_NE(rtc->hmi, nullptr);
  EXPECT_EQ(rtc->hmi->win, 0);
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
  rtc->tic();
  for (int i = 0; i < 3; i++) rtc->tic();
  EXPECT_EQ(mode(), RTC_Started);
  EXPECT_EQ(g_frames, 0);
  const std::string text = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  const std::string line = "No display: the HMI window is not opened";
  const size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "once";
}

// The panels' last phase (113) at the controller's end comes while the sprites still exist.
int g_cleanedWithSprites = 0, g_cleaned = 0;
void lastPhases(int panel, int window, int phase) {
  (void)panel;
  (void)window;
  if (phase != CLEAN) return;
  g_cleaned++;
  if (cv_rtc && cv_rtc->sprites && cv_rtc->sprites->find("K")) g_cleanedWithSprites++;
}

TEST_F(RtcHmi, TheLastPhasesComeWhileTheSpritesExist) {
  gen.entry.hmiEvent = lastPhases;
  g_cleaned = g_cleanedWithSprites = 0;
  rtc = new Cv_RTC;
  ASSERT_NE(rtc->sprites, nullptr);
  delete rtc;
  rtc = nullptr;
  EXPECT_EQ(g_cleaned, 4) << "two panels, two windows";
  EXPECT_EQ(g_cleanedWithSprites, g_cleaned);
}

}  // namespace
