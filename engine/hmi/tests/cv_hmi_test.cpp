// The runtime sprites and the HMI display manager: the build from the generated table, the
// phases of panels and windows, window geometry, pointer routing, sprite rates and activation,
// and the drawing of the panel and its windows, rendered offscreen and read back as pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/log_file.h"
#include "draw/tests/support/offscreen_gl.h"
#include "engine/hmi/tests/hmi_test_env.h"
#include "engine/kernel/event.h"
#include "engine/kernel/runtime_data.h"
#include "engine/kernel/snapshot_stream.h"

namespace {

// The engine log for a scope, read back as text.
class LogCapture {
 public:
  // Swaps the global log for a temporary file and keeps the old pointer, so that what is logged
  // through logFile in the scope lands here. The text has to be taken before the object goes,
  // because the file goes with it.
  LogCapture() : saved_(logFile) { logFile = tmpfile(); }
  ~LogCapture() {
    fclose(logFile);
    logFile = saved_;
  }
  std::string text() {
    // The log is written and read through one stream, and C asks for a flush or a repositioning
    // between the two. The read runs from the start to the end, so a second call gives the earlier
    // text again with whatever was logged since.
    fflush(logFile);
    rewind(logFile);
    std::string out;
    // An int, so that EOF stays apart from a byte of value 255.
    for (int c; (c = fgetc(logFile)) != EOF;) out += (char)c;
    return out;
  }

 private:
  FILE* saved_;
};

// The cast is unchecked: it holds as long as the sprites in mgr are TestSpt objects. A null from
// find stays null.
TestSpt* spt(Cv_SpriteMgr& mgr, const char* name) { return static_cast<TestSpt*>(mgr.find(name)); }

std::vector<std::string> names(const std::vector<Cv_Sprite*>& list) {
  std::vector<std::string> out;
  // A sprite without its design link shows as "?", so a broken link fails the comparison with a
  // readable list instead of a crash.
  for (Cv_Sprite* s : list) out.push_back(s->db ? s->db->name : "?");
  return out;
}

TEST(SpriteManager, BuildsTheTableRowsItFindsAndReportsTheOthers) {
  EngineHmi design;
  // The layers run against the table: K1's row comes first but has layer 2, K2's valid row comes
  // later with layer 1. A list left in row order would read K1, K2 and fail below.
  design.add(SP_Knob, "K1", 0, 0)->layer = 2;
  design.add(SP_Knob, "K2", 0, 0)->layer = 1;
  design.add(SP_Lamp, "L1", 0, 0);
  design.add(SP_GdiMap, "Map", 0, 0);
  // After its first field a row gives the id, the kind, the panel, the window (-1 for the panel
  // itself) and the sprite's name.
  GeneratedHmi gen({{1, 1, SP_Knob, 0, -1, "K1"},
                    {1, 2, SP_Lamp, 0, 1, "L1"},
                    {1, 9, SP_Knob, 0, -1, "Ghost"},
                    {1, 3, SP_Lamp, 0, -1, "K2"},   // a knob's name under the lamp kind
                    {1, 4, SP_Knob, 0, -1, "K2"},
                    {1, 5, SP_GdiMap, 1, -1, "Map"}});
  LogCapture log;
  Cv_Hmi hmi;
  // The panels and windows come first, since the sprite build places its sprites in them.
  hmi.build(design.root.get());
  Cv_SpriteMgr mgr;
  // Six rows less the two refused; a refused row does not stop the rows after it.
  EXPECT_EQ(mgr.build(design.root.get(), &hmi), 4);
  const std::string text = log.text();
  // The number in the message is not the row's id: Ghost has id 9 and is reported with 4.
  EXPECT_NE(text.find("Build error: cannot find(4, Ghost)!\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Build error: cannot find(3, K2)!\n"), std::string::npos) << text;
  // Placed at the rows' panels and windows, each list by layer.
  EXPECT_EQ(names(hmi.panelAt(0)->sprites), (std::vector<std::string>{"K2", "K1"}));
  EXPECT_EQ(names(hmi.panelAt(0)->windows[1]->sprites), (std::vector<std::string>{"L1"}));
  EXPECT_EQ(names(hmi.panelAt(1)->sprites), (std::vector<std::string>{"Map"}));
  // Linked both ways, found by name, kind and id.
  TestSpt* k1 = spt(mgr, "K1");
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(k1->db, design.root->findMgr(SP_Knob)->findSprite("K1"));
  EXPECT_EQ(k1->manager, &mgr);
  EXPECT_EQ(k1->type, TT_Sprite);
  EXPECT_EQ(mgr.findByKindName(SP_Lamp, "L1")->id, 2);
  EXPECT_EQ(mgr.findByKindId(SP_GdiMap, 5), mgr.find("Map"));
  // K1 exists, but as a knob: the kind has to match as well as the name.
  EXPECT_EQ(mgr.findByKindName(SP_Lamp, "K1"), nullptr);
  EXPECT_EQ(mgr.find("Ghost"), nullptr);
}

TEST(SpriteManager, OnlyTheEndRowBuildsNothing) {
  EngineHmi design;
  design.add(SP_Knob, "K1", 0, 0);
  GeneratedHmi gen({});
  Cv_Hmi hmi;
  hmi.build(design.root.get());
  Cv_SpriteMgr mgr;
  // The table decides what is built: K1 is in the design, but without a row it gets no runtime
  // sprite.
  EXPECT_EQ(mgr.build(design.root.get(), &hmi), 0);
}

// The phases sent as panels are built, shown and hidden.
TEST(HmiDisplay, PanelPhases) {
  EngineHmi design;
  GeneratedHmi gen({});
  Cv_Hmi hmi;
  hmi.build(design.root.get());
  // Entries are panel, window (-1 for the panel itself) and phase. Each panel gets 111 before its
  // windows, and 136 follows once for panel 0, which is shown at the start. take also empties the
  // record, so later checks see only what came since.
  EXPECT_EQ(gen.take(), (std::vector<PhaseSent>{{0, -1, 111}, {0, 0, 111}, {0, 1, 111},
                                                {1, -1, 111}, {0, -1, 136}}));
  struct Case {
    const char* what;
    int select;
    std::vector<PhaseSent> sent;
    int shown;
  };
  // The cases run in this order on one display manager, each starting from the panel the one
  // before left shown. The last sends no 137 because nothing is shown by then.
  const Case cases[] = {
      {"the shown panel again sends nothing", 0, {}, 0},
      {"another panel: the shown one hidden, the new one shown", 1, {{0, -1, 137}, {1, -1, 136}}, 1},
      {"-1 hides the shown panel and shows none", -1, {{1, -1, 137}}, -1},
      {"an index outside the panels shows none", 5, {}, -1},
      {"back to the first", 0, {{0, -1, 136}}, 0},
  };
  for (const Case& c : cases) {
    hmi.selectWinPanel(c.select);
    EXPECT_EQ(gen.take(), c.sent) << c.what;
    EXPECT_EQ(hmi.shownPanel(), hmi.panelAt(c.shown)) << c.what;
  }
  hmi.clear();
  // Taking down reverses the order within a panel: windows 0 and 1 get 113 before panel 0 does.
  // The shown panel gets no 137 first.
  EXPECT_EQ(gen.take(), (std::vector<PhaseSent>{{0, 0, 113}, {0, 1, 113}, {0, -1, 113},
                                                {1, -1, 113}}));
}

TEST(HmiDisplay, WindowsOpenOnceAndClose) {
  EngineHmi design;
  GeneratedHmi gen({});
  Cv_Hmi hmi;
  hmi.build(design.root.get());
  hmi.resize(400, 300);
  gen.take();
  EXPECT_EQ(hmi.openWindow("main", "ALPHA", -1, -1), 1) << "names without regard to case";
  // The three refusals differ: Alpha is open already, Main has no Gamma, and there is no Alpha
  // under Other. None of them may send a phase, which the two-entry list below checks.
  EXPECT_EQ(hmi.openWindow("Main", "Alpha", -1, -1), 0);
  EXPECT_EQ(hmi.openWindow("Main", "Gamma", -1, -1), 0);
  EXPECT_EQ(hmi.openWindow("Other", "Alpha", -1, -1), 0);
  EXPECT_EQ(hmi.openWindow("Main", "Beta", -1, -1), 1);
  EXPECT_EQ(gen.take(), (std::vector<PhaseSent>{{0, 0, 136}, {0, 1, 136}}));
  EXPECT_EQ(hmi.panelAt(0)->openWindows.front()->name, "Beta") << "the last opened is in front";
  EXPECT_EQ(hmi.sendPhase("Main", "Beta", 500), 1);
  EXPECT_EQ(hmi.sendPhase("Main", "Nope", 500), 0);
  EXPECT_EQ(hmi.closeWindow("Main", "Alpha"), 1);
  EXPECT_EQ(hmi.closeWindow("Main", "Alpha"), 0);
  EXPECT_EQ(hmi.closeAllWindows("Main"), 1);
  // Phase 500 reaches Beta (window 1) as it was given. The refused second close of Alpha adds
  // nothing, and the closing of all windows sends 137 for Beta alone.
  EXPECT_EQ(gen.take(), (std::vector<PhaseSent>{{0, 1, 500}, {0, 0, 137}, {0, 1, 137}}));
  EXPECT_TRUE(hmi.panelAt(0)->openWindows.empty());
  EXPECT_EQ(hmi.panelAt(0)->windows.size(), 2u) << "closed windows stay";
}

TEST(HmiDisplay, WindowRectanglesFollowTheRootAndTheirMoves) {
  EngineHmi design;
  GeneratedHmi gen({});
  HmiWindow* w = design.window(0, 0);
  w->x = 100;
  w->y = 80;
  w->width = 200;
  w->height = 150;
  design.root->posX = 50;
  design.root->posY = 50;
  Cv_Hmi hmi;
  hmi.build(design.root.get());
  hmi.resize(640, 480);
  HmiRtWindow* rt = hmi.panelAt(0)->windows[0].get();
  // The design place less the root's, with y upwards: left 100 - 50 = 50, right 50 + 200 = 250,
  // bottom 80 - 50 = 30, top 30 + 150 = 180.
  EXPECT_FLOAT_EQ(rt->left, 50);
  EXPECT_FLOAT_EQ(rt->right, 250);
  EXPECT_FLOAT_EQ(rt->bottom, 30);
  EXPECT_FLOAT_EQ(rt->top, 180);
  // resize writes the new size back into the design root.
  EXPECT_EQ(design.root->designWidth, 640);
  EXPECT_EQ(design.root->designHeight, 480);
  // Opened at a place: its left and top go there; the sprites move with it.
  BoxSprite* s = design.add(SP_Knob, "K", 60, 40);
  // A second table in the same scope; the sprite build below uses this one, as its count of 1
  // shows.
  GeneratedHmi gen2({{1, 1, SP_Knob, 0, 0, "K"}});
  Cv_SpriteMgr mgr;
  ASSERT_EQ(mgr.build(design.root.get(), &hmi), 1);
  // Left goes from 50 to 10 and top from 180 to 300, a shift of (-40, +120). The knob takes the
  // same shift, from (60, 40) to (20, 160).
  ASSERT_EQ(hmi.openWindow("Main", "Alpha", 10, 300), 1);
  EXPECT_FLOAT_EQ(rt->left, 10);
  EXPECT_FLOAT_EQ(rt->top, 300);
  EXPECT_FLOAT_EQ(s->x, 20);
  EXPECT_FLOAT_EQ(s->y, 160);
  // A move with accumulation is kept and applied again when it opens at its design place.
  hmi.moveWindow(rt, 5, -3, 1);
  EXPECT_FLOAT_EQ(rt->offsetX, 5);
  hmi.closeWindow("Main", "Alpha");
  hmi.resize(640, 480);
  ASSERT_EQ(hmi.openWindow("Main", "Alpha", -1, -1), 1);
  // The place it was opened at is forgotten and the kept offset is not: 55 and 27, where a lost
  // offset would give 50 and 30.
  EXPECT_FLOAT_EQ(rt->left, 100 - 50 + 5);
  EXPECT_FLOAT_EQ(rt->bottom, 80 - 50 - 3);
}

// A 200 x 200 HMI, the root at (0, 0); window Alpha at (20, 20), 100 x 80 (title bar from
// y 82 to 100, close box 96-116 x 88-104); knob W in it, knob K and lamp L on the panel, a
// GdiMap area M on the panel.
class Pointer : public testing::Test {
 protected:
  void SetUp() override {
    // With the root at the origin, design coordinates are also window coordinates, and the
    // 200-pixel height makes the upward y of a pointer 200 - y.
    design.root->posX = design.root->posY = 0;
    HmiWindow* w = design.window(0, 0);
    w->x = 20;
    w->y = 20;
    w->width = 100;
    w->height = 80;
    design.add(SP_Knob, "W", 40, 30);
    design.add(SP_Knob, "K", 150, 150);
    design.add(SP_Lamp, "L", 150, 100);
    design.add(SP_GdiMap, "M", 150, 10);
    hmi.build(design.root.get());
    ASSERT_EQ(mgr.build(design.root.get(), &hmi), 4);
    hmi.resize(200, 200);
    // Drops the phases of the build, so that tests start from an empty record.
    gen.take();
  }
  // Members are destroyed in reverse order, so mgr and hmi go before the design their sprites and
  // windows point into, and the table goes last.
  GeneratedHmi gen{{{1, 1, SP_Knob, 0, 0, "W"},
                    {1, 2, SP_Knob, 0, -1, "K"},
                    {1, 3, SP_Lamp, 0, -1, "L"},
                    {1, 4, SP_GdiMap, 0, -1, "M"}}};
  EngineHmi design;
  Cv_Hmi hmi;
  Cv_SpriteMgr mgr;
};

TEST_F(Pointer, PressesReachTheSpriteTheyHit) {
  struct Case {
    const char* what;
    int modal, open;
    int state, x, y;          // window pixels, origin top left
    const char* reached;      // "" none
    TestSpt::Pointer event;
    int stillOpen;
  };
  // Traced with 200 - y: (106, 105) is y 95, in the close box; (50, 110) is y 90, in the title
  // bar; (160, 90) is y 110, on the lamp at (150, 100). (160, 180) is y 20, on M, which still
  // receives 180.
  const Case cases[] = {
      {"the close box closes the window and reaches no sprite", 1, 1, 0, 106, 105, "", {}, 0},
      {"the title bar grabs the window and reaches no sprite", 1, 1, 0, 50, 110, "", {}, 1},
      {"a modal window keeps presses outside from every sprite", 1, 1, 0, 160, 40, "", {}, 1},
      {"without a modal window the panel's sprite gets y upwards", 0, 1, 0, 160, 40, "K", {0, 160, 160}, 1},
      {"a sprite of the window under the pointer", 1, 1, 0, 50, 160, "W", {0, 50, 40}, 1},
      {"a release without a grabbed sprite reaches none", 0, 0, 1, 160, 40, "", {}, 0},
      {"a lamp is not picked", 0, 0, 0, 160, 90, "", {}, 0},
      {"a GdiMap area gets the window's rows", 0, 0, 0, 160, 180, "M", {0, 160, 180}, 0},
      {"nothing under the pointer", 0, 0, 0, 5, 5, "", {}, 0},
  };
  for (const Case& c : cases) {
    // Written after the build and yet effective, so the flag is read from the design when the
    // window opens or is pressed, not copied at build time.
    design.window(0, 0)->modal = c.modal;
    // A window left open by the case before would make openWindow return 0.
    hmi.closeAllWindows("Main");
    if (c.open) {
      ASSERT_EQ(hmi.openWindow("Main", "Alpha", -1, -1), 1);
    }
    // Also removes the release that ended the case before.
    for (const char* n : {"W", "K", "L", "M"}) spt(mgr, n)->pointers.clear();
    gen.take();
    hmi.mouseDown(0, c.state, c.x, c.y);
    for (const char* n : {"W", "K", "L", "M"}) {
      TestSpt* s = spt(mgr, n);
      if (std::string(n) == c.reached) {
        EXPECT_EQ(s->pointers, (std::vector<TestSpt::Pointer>{c.event})) << c.what;
        EXPECT_EQ(hmi.grabbed, s) << c.what;
      } else {
        EXPECT_TRUE(s->pointers.empty()) << c.what << ": " << n;
      }
    }
    EXPECT_EQ(hmi.panelAt(0)->findOpen("Alpha") != nullptr, c.stillOpen != 0) << c.what;
    // Lets go of a title bar the case may have grabbed. The sprite grab is dropped by hand as
    // well: W is grabbed in the fifth case, and the sixth needs a release with nothing grabbed.
    hmi.mouseDown(0, 1, c.x, c.y);   // the release
    hmi.grabbed = nullptr;
  }
}

TEST_F(Pointer, DragReleaseWheelAndKeys) {
  TestSpt* k = spt(mgr, "K");
  hmi.mouseDown(0, 0, 155, 45);
  hmi.mouseMove(158, 47);
  hmi.mouseDown(0, 1, 158, 47);
  // The first number is the event: 0 press, 1 release, 2 drag, 3 passive motion. Press and release
  // get y upwards (200 - 45 = 155, 200 - 47 = 153), while the drag passes the window's row 47
  // unchanged.
  EXPECT_EQ(k->pointers, (std::vector<TestSpt::Pointer>{{0, 155, 155}, {2, 158, 47}, {1, 158, 153}}));
  // The wheel goes to the grabbed sprite, else the panel's first GdiMap area.
  hmi.grabbed = nullptr;
  hmi.mouseWheel(1, 160, 180);
  EXPECT_EQ(spt(mgr, "M")->wheels, (std::vector<TestSpt::Pointer>{{1, 160, 180}}));
  // Passive motion reaches GdiMap areas only.
  hmi.mousePassiveMove(30, 40);
  // (30, 40) lies left of M, which starts at x 150: passive motion is delivered without a hit
  // test, and with y unflipped.
  EXPECT_EQ(spt(mgr, "M")->pointers.back(), (TestSpt::Pointer{3, 30, 40}));
  EXPECT_EQ(k->pointers.size(), 3u);
  // Keys go to the focus sprite; a press on nothing clears the focus.
  k->grabFocus();
  hmi.keyboard('a');
  EXPECT_EQ(k->keys, (std::vector<int>{'a'}));
  hmi.mouseDown(0, 0, 5, 5);
  EXPECT_FALSE(k->hasFocus());
  hmi.keyboard('b');
  EXPECT_EQ(k->keys.size(), 1u);
  // A movable window dragged by its title bar follows the pointer.
  ASSERT_EQ(hmi.openWindow("Main", "Alpha", -1, -1), 1);
  HmiRtWindow* w = hmi.panelAt(0)->windows[0].get();
  // From (50, 110) to (60, 100) is 10 right and, with y upwards, 10 up. The window goes from left
  // 20, top 100 to 30 and 110, and W moves with it from x 40 to 50.
  hmi.mouseDown(0, 0, 50, 110);
  hmi.mouseMove(60, 100);
  EXPECT_FLOAT_EQ(w->left, 30);
  EXPECT_FLOAT_EQ(w->top, 110);
  EXPECT_FLOAT_EQ(static_cast<BoxSprite*>(spt(mgr, "W")->db)->x, 50);
}

TEST(RuntimeSprite, RatesDecideTheStepsItRunsOn) {
  struct Case {
    float period;
    std::vector<int> ticksAfterEachStep;
  };
  // Period 1 runs on every step, period 3 on the first step and then on every third (steps 1 and
  // 4), and -1 on none.
  const Case cases[] = {{1, {1, 2, 3, 4, 5, 6}}, {3, {1, 1, 1, 2, 2, 2}}, {-1, {0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    EngineHmi design;
    BoxSprite* box = design.add(SP_Knob, "K", 0, 0);
    box->rate.period = c.period;
    box->rate.baseHz = 30;
    GeneratedHmi gen({{1, 1, SP_Knob, 0, -1, "K"}});
    Cv_Hmi hmi;
    hmi.build(design.root.get());
    Cv_SpriteMgr mgr;
    ASSERT_EQ(mgr.build(design.root.get(), &hmi), 1);
    Event* go = new Event("Go", 0, nullptr, nullptr);
    mgr.activateAll(go, nullptr);
    // Gives up the test's own hold on the event; the sprite keeps the event until it is stopped.
    go->release();
    std::vector<int> ticks;
    for (int step = 0; step < 6; step++) {
      mgr.tic(step * 0.1);
      ticks.push_back(mgr.at(0)->ticks);
    }
    EXPECT_EQ(ticks, c.ticksAfterEachStep) << "period " << c.period;
  }
}

TEST(RuntimeSprite, ActivationByEvent) {
  struct Case {
    const char* what;
    const char* event;
    int runFlag;
    std::vector<int> phases;
    bool withData;
    int first;
  };
  const Case cases[] = {
      {"INIT runs the built phase without data", "INIT", 1, {111}, false, 1},
      {"another event restarts the rate and runs the reset phase with it", "Go", 1, {114}, true, 0},
      {"a sprite whose run flag is 0 ignores it", "Go", 0, {}, false, 1},
  };
  for (const Case& c : cases) {
    EngineHmi design;
    design.add(SP_Knob, "K", 0, 0)->runFlag = c.runFlag;
    GeneratedHmi gen({{1, 1, SP_Knob, 0, -1, "K"}});
    Cv_Hmi hmi;
    hmi.build(design.root.get());
    Cv_SpriteMgr mgr;
    ASSERT_EQ(mgr.build(design.root.get(), &hmi), 1);
    TestSpt* s = spt(mgr, "K");
    Event* e = new Event(c.event, 0, nullptr, nullptr);
    mgr.activateAll(e, nullptr);
    EXPECT_EQ(s->phases, c.phases) << c.what;
    // A sprite that ignored the event has no phase data to look at, so index 0 would be out of
    // range.
    if (!c.phases.empty()) {
      EXPECT_EQ(s->phaseData[0] != nullptr, c.withData) << c.what;
    }
    EXPECT_EQ(s->first, c.first) << c.what;
    EXPECT_EQ(s->gEvent(), c.runFlag ? e : nullptr) << c.what;
    e->release();
    // The run's end: stop and clean, the event released.
    s->phases.clear();
    mgr.stop();
    // Expected in every case: a sprite whose run flag is 0 ignores the event but still gets STOP
    // and CLEAN.
    EXPECT_EQ(s->phases, (std::vector<int>{STOP, CLEAN})) << c.what;
    EXPECT_EQ(s->gEvent(), nullptr) << c.what;
  }
}

TEST(RuntimeSprite, StartStopAndTheManagersPhases) {
  EngineHmi design;
  BoxSprite* box = design.add(SP_Knob, "K", 0, 0);
  GeneratedHmi gen({{1, 1, SP_Knob, 0, -1, "K"}});
  Cv_Hmi hmi;
  hmi.build(design.root.get());
  Cv_SpriteMgr mgr;
  ASSERT_EQ(mgr.build(design.root.get(), &hmi), 1);
  TestSpt* s = spt(mgr, "K");
  s->stop();
  // stop and start write the run flag into the design sprite, the same flag that decides whether
  // an event activates it.
  EXPECT_EQ(box->runFlag, 0);
  EXPECT_EQ(s->phases, (std::vector<int>{117}));
  s->start();
  EXPECT_EQ(box->runFlag, 1);
  EXPECT_EQ(s->phases, (std::vector<int>{117, 114, START}));
  s->phases.clear();
  mgr.broadcast(PAUSE, nullptr);
  mgr.resetAll();
  mgr.startAll();
  // startAll adds no phase to the list, although the sprite's own start above sent 114 and START.
  EXPECT_EQ(s->phases, (std::vector<int>{PAUSE, RESET}));
  EXPECT_EQ(s->started, 1);
  // The call the window's mouse callback makes after a button event; it ends at the design sprite,
  // not the runtime one.
  mgr.windowState(1);
  EXPECT_EQ(box->windowStates, (std::vector<int>{1}));
}

TEST(RuntimeSprite, SnapshotKeepsItsWordsAndACutRecordIsRefused) {
  EngineHmi design;
  design.add(SP_Knob, "K", 0, 0);
  GeneratedHmi gen({{1, 1, SP_Knob, 0, -1, "K"}});
  Cv_Hmi hmi;
  hmi.build(design.root.get());
  Cv_SpriteMgr mgr;
  ASSERT_EQ(mgr.build(design.root.get(), &hmi), 1);
  TestSpt* s = spt(mgr, "K");
  s->word1 = 7;
  s->word2 = -3;
  FILE* f = tmpfile();
  SnapshotStream out(f);
  ASSERT_EQ(s->snapshot(&out), 1);
  const long size = ftell(f);
  // Zeroed so that 7 and -3 can only come back from the record.
  s->word1 = s->word2 = 0;
  s->phases.clear();
  rewind(f);
  SnapshotStream in(f);
  ASSERT_EQ(s->restore(&in), 1);
  EXPECT_EQ(s->word1, 7);
  EXPECT_EQ(s->word2, -3);
  EXPECT_EQ(s->phases, (std::vector<int>{RESTORE}));
  // The record cut before its last word: refused, the words kept, no restore phase.
  s->phases.clear();
  // Unlike the 7 in the record, so a restore that stored the first word before it found the second
  // cut short would show.
  s->word1 = 1;
  FILE* cut = tmpfile();
  rewind(f);
  // Two bytes short, which leaves the last word incomplete rather than absent.
  for (long i = 0; i < size - 2; i++) fputc(fgetc(f), cut);
  rewind(cut);
  SnapshotStream shortIn(cut);
  EXPECT_EQ(s->restore(&shortIn), 0);
  EXPECT_EQ(s->word1, 1);
  EXPECT_TRUE(s->phases.empty());
  fclose(cut);
  fclose(f);
}

// ---- drawing ----

void expectRgb(int x, int y, int r, int g, int b, const char* what) {
  const Rgba p = readPixel(x, y);
  // Each channel may be off by 3 of 255, which leaves room for rounding in the rendering.
  EXPECT_NEAR(p.r, r, 3) << what << " at " << x << "," << y;
  EXPECT_NEAR(p.g, g, 3) << what << " at " << x << "," << y;
  EXPECT_NEAR(p.b, b, 3) << what << " at " << x << "," << y;
}

TEST(HmiDrawing, PanelAndWindowsOffscreen) {
  REQUIRE_OFFSCREEN_GL();
  EngineHmi design;
  design.root->posX = design.root->posY = 0;
  design.root->color = 0x000000;
  design.add(SP_Knob, "K", 150, 150, 0x00FF00);   // green on the panel
  HmiWindow* a = design.window(0, 0);              // front: blue, title red
  // Alpha covers x 20-120, y 20-100 and Beta x 60-160, y 60-140, so they share x 60-120, y 60-100.
  // The probe at (100, 70) lies in that part and tells which was drawn last.
  a->x = 20, a->y = 20, a->width = 100, a->height = 80;
  // Colours hold red in the lowest byte: 0xFF0000 reads back as (0, 0, 255), blue.
  a->color = 0xFF0000;
  a->titleColor = 0x0000FF;
  HmiWindow* b = design.window(0, 1);              // behind: grey, overlapping a
  b->x = 60, b->y = 60, b->width = 100, b->height = 80;
  b->color = 0x808080;
  b->titleBar = 0;
  GeneratedHmi gen({{1, 1, SP_Knob, 0, -1, "K"}});
  Cv_Hmi hmi;
  hmi.build(design.root.get());
  Cv_SpriteMgr mgr;
  ASSERT_EQ(mgr.build(design.root.get(), &hmi), 1);
  // Cv_Hmi::initiate makes this context when it opens a window; no window is opened here, so the
  // test has to supply it before the frame is drawn.
  hmi.hmi_draw = new OpenGlLib("hmi_draw");   // as the generated set-up makes it
  hmi.resize(kTestSurfaceSize, kTestSurfaceSize);
  ASSERT_EQ(hmi.openWindow("Main", "Beta", -1, -1), 1);
  ASSERT_EQ(hmi.openWindow("Main", "Alpha", -1, -1), 1);   // Alpha in front
  ASSERT_EQ(hmi.panelAt(0)->openWindows.front()->name, "Alpha");
  hmi.frame();
  expectRgb(160, 160, 0, 255, 0, "the panel's sprite");
  expectRgb(5, 5, 0, 0, 0, "the root's colour");
  expectRgb(40, 40, 0, 0, 255, "the front window's body");
  expectRgb(100, 70, 0, 0, 255, "the front window drawn last, over the other");
  expectRgb(140, 120, 128, 128, 128, "the window behind");
  expectRgb(90, 84, 255, 0, 0, "the title bar");
  expectRgb(108, 92, 178, 0, 0, "the close box");
  int white = 0;
  // The scanned strip lies inside the red title bar and ends left of the close box, which starts
  // at x 96. Red has no green or blue, so a pixel above 200 in all three channels has to come from
  // the lettering.
  for (int x = 25; x < 75; x++)
    for (int y = 84; y < 100; y++) {
      const Rgba p = readPixel(x, y);
      white += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(white, 5) << "the window's name in white";
  // No shown panel: nothing drawn.
  hmi.selectWinPanel(-1);
  // The frame before left lit pixels, so a count of 0 also shows that the surface is cleared when
  // no panel is shown.
  hmi.frame();
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}

}  // namespace
