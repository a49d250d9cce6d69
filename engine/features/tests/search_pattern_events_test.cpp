// Search pattern events between two processes over the link's named event rings: the engine's
// runtime feature set reports its patterns on "sim", a design-side manager in another process
// follows them and answers on "gui", and the engine's dispatcher applies the answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/shared_memory.h"
#include "database/database.h"
#include "database/scenario.h"
#include "engine/features/cv_features.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "link/tests/support/link_test_support.h"
#include "mapfeatures/search_ptn.h"
#include "platform/shared_memory.h"

namespace {

constexpr int kKeys = 156;

FeaturePayload payloadOf(const EvtRecord& e) {
  FeaturePayload p;
  std::memcpy(&p, &e.evt_dt, sizeof p);
  return p;
}

class PatternEventsAcrossProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    dropLink();
    setLinkKeys(kKeys);
    int how = 0;
    upd = static_cast<UpdSharedMem*>(
        SharedMemMgr::connect(testKey(kKeys + 1), (int)sizeof(UpdSharedMem), &how));
    ASSERT_NE(upd, nullptr);
    sim.setSide(LINK_ENGINE);
    gui.setSide(LINK_ENGINE);
    ASSERT_EQ(sim.attach(upd, "sim", 50), 1);
    ASSERT_EQ(gui.attach(upd, "gui", 10), 1);
    kernelSetEngine(1);
    features.attach(&set, &sim);
    features.activate(nullptr, nullptr);
  }
  void TearDown() override {
    set.clear();
    kernelSetEngine(0);
    sim.detach();
    gui.detach();
    dropLink();
  }
  static void dropLink() {
    SharedMemMgr::releaseAll();
    removeLinkKeys(kKeys);
  }

  UpdSharedMem* upd = nullptr;
  RtEvents sim, gui;
  Database db;
  ScnFeatures set;
  Cv_Features features;
};

// The design side: what it found wrong, as an exit status (0 all followed).
int followAndAnswer(ChildProcess& self, int32_t updKey) {
  if (!self.wait()) return 10;
  kernelSetEngine(0);
  int how = 0;
  auto* mine = static_cast<UpdSharedMem*>(
      SharedMemMgr::connect(updKey, (int)sizeof(UpdSharedMem), &how));
  if (!mine || how != SHM_HOW_ATTACHED) return 11;
  RtEvents fromEngine, toEngine;
  if (fromEngine.attach(mine, "sim", 50) != 1 || toEngine.attach(mine, "gui", 10) != 1) return 12;
  SearchPtnMgr design(nullptr, &toEngine);
  design.start();
  int areaUpdates = 0, displays = 0, deletions = 0;
  while (const EvtRecord* e = fromEngine.pop()) {
    const FeaturePayload p = payloadOf(*e);
    if (p.kind != FT_SPattern || p.mgrKind != FT_SPattern) return 13;
    if (std::strcmp(e->name, "_UpdateFea") == 0 && p.code == FU_Change) {
      areaUpdates++;
      if (std::strcmp(p.name, "Run") == 0 && p.shape != 3) return 14;   // kind at offset 8
    }
    if (p.code == FU_Display) displays++;
    if (std::strcmp(e->name, "_DeleteFea") == 0) deletions++;
    design.applyNamedUpdate(e->name, p);
  }
  if (areaUpdates != 2 || displays != 1 || deletions != 1) return 20;
  SearchPtn* run = design.findPattern("Run");
  if (!run || !run->area || design.findPattern("Gone")) return 21;
  SearchArea* a = run->area;
  if (a->kind != 3 || a->width != 120.0f || a->length != 90.0f || a->heading != 0.5f) return 22;
  // Made here from the event while the design side runs: marked.
  if (a->centre.x != 10.0 || a->centre.y != 20.0 || run->runMark() != 1) return 23;
  // The display update of the notification: style, colour, option and the area's fill.
  if (run->style() != 3 || run->colour() != 0x00ff00 || run->option != 5) return 24;
  if (a->filled != 1 || a->fillColour != 0x0000ff || a->opacity != 30) return 25;

  // Answers: a new look for "Run", and a pattern the engine does not know.
  run->setStyle(2);
  run->setColour(0x123456);
  a->filled = 0;
  a->fillColour = 0x654321;
  a->opacity = 80;
  run->sendUpdate(FU_Display);
  SearchPtn* fresh = new SearchPtn(&design, "Fresh");
  fresh->createArea(300, 400, 0);
  design.add(fresh);
  fresh->area->kind = 2;
  fresh->area->width = 200;
  fresh->area->length = 100;
  fresh->area->sendUpdate(FU_Change);
  self.signal();
  return 0;
}

TEST_F(PatternEventsAcrossProcesses, TheDesignSideFollowsTheEngineAndTheEngineTakesItsAnswers) {
  SearchPtnMgr* engine = dynamic_cast<SearchPtnMgr*>(features.manager(FT_SPattern));
  ASSERT_NE(engine, nullptr);
  const int32_t updKey = testKey(kKeys + 1);
  ChildProcess designSide;
  ASSERT_TRUE(designSide.start([&](ChildProcess& self) { return followAndAnswer(self, updKey); }));

  // "Run" is there before the run (as read from the export): nothing reported yet.
  const WCoord c(10, 20, 0, WC_XYZ);
  ASSERT_EQ(engine->setArea("Run", 0, &c, 60, 60, 0), 1);
  EXPECT_EQ(sim.pop(), nullptr);
  features.startAll();
  ASSERT_EQ(engine->setArea("Run", 3, &c, 120, 90, 0.5f), 1);
  EXPECT_EQ(engine->findPattern("Run")->area->rebuilt, 0) << "cleared once reported";
  // Display values set without their own report, then every pattern's display update.
  SearchPtn* run = engine->findPattern("Run");
  run->setStyle(3);
  run->setColour(0x00ff00);
  run->option = 5;
  run->area->filled = 1;
  run->area->fillColour = 0x0000ff;
  run->area->opacity = 30;
  features.notify(FT_SPattern);
  ASSERT_EQ(engine->setArea("Gone", 0, &c, 50, 50, 0), 1);
  EXPECT_EQ(engine->removePattern("Gone"), 1);
  features.notify(FT_LocPoint);   // no points: nothing
  designSide.signal();
  ASSERT_TRUE(designSide.wait(60000)) << "the design side did not answer";
  EXPECT_EQ(designSide.join(), 0);

  int handled = 0;
  while (const EvtRecord* e = gui.pop()) handled += features.dispatch(*e);
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(run->style(), 2);
  EXPECT_EQ(run->colour(), 0x123456);
  EXPECT_EQ(run->area->filled, 0);
  EXPECT_EQ(run->area->fillColour, 0x654321);
  EXPECT_EQ(run->area->opacity, 80);
  SearchPtn* fresh = engine->findPattern("Fresh");
  ASSERT_NE(fresh, nullptr) << "an unknown name is made";
  ASSERT_NE(fresh->area, nullptr);
  EXPECT_EQ(fresh->area->kind, 2);
  EXPECT_EQ(fresh->area->centre.x, 300.0);
  EXPECT_EQ(fresh->area->centre.y, 400.0);
  EXPECT_FLOAT_EQ(fresh->area->width, 200.0f);
  EXPECT_EQ(fresh->runMark(), 1);
  features.stopAll();
  EXPECT_EQ(engine->findPattern("Fresh"), nullptr) << "made during the run, gone at its end";
  EXPECT_NE(engine->findPattern("Run"), nullptr);
}

}  // namespace
