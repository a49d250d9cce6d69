// The controller and the CIGI side of its network (a fake generated manager made by the
// generated entry's createNetwork): the idle steps keep the link in Operate through standby,
// the start starts the diagram, every running step brackets the packets with the header and
// the send, an event for the networks reaches the waiting points and enters the timeline, the
// stop flushes and stops the manager, and the snapshot holds its lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/control/database_world.h"
#include "engine/control/run_timeline.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/networks/cv_network.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/test_cigi.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

CigiWorld* cigiWorld = nullptr;

class CigiNetWorld : public DatabaseWorld {
 public:
  Networks* networkDefinitions() override { return cigiWorld ? &cigiWorld->defs : nullptr; }
};
RuntimeWorld* makeWorld() { return new CigiNetWorld; }
Cv_Network* makeNetwork() { return cigiWorld->newNetwork(); }

class RtcCigi : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    envSet("CORVANE_DIR", engine.installDir().c_str());
    envSet("CORVANE_RT_DIR", engine.runtimeDir().c_str());
    const std::string snaps = engine.folder() + "/snaps";
    fsMakeDirs(snaps.c_str());
    envSet("CORVANE_SNAP_DIR", snaps.c_str());
    engine.writeScenarios({ExportScenario{"Basic", {{"Alpha", 10, 20, true}}, {}, true}});
    useFixtureWorld(generated, makeWorld);
    generated.createNetwork = makeNetwork;
    cigiWorld = new CigiWorld({{"View"}, {"OnGo", 1, 0, true, 14, "go"}, {"OnFact", 1, 0, true, 16, "ready"}},
                              &generated);
    cvSetGenerated(&generated);
    rtc = new Cv_RTC;
  }
  void TearDown() override {
    endInProcessEngine(rtc);
    envUnset("CORVANE_SNAP_DIR");
    cvSetGenerated(nullptr);
    delete cigiWorld;
    cigiWorld = nullptr;
    std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs((early + out).c_str(), stdout);
  }
  TestPkt* pkt(const char* name) { return cigiWorld->pkt(rtc->networks, name); }

  EngineRun engine;
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
  std::string early;   // what the run printed up to the stop
};

TEST_F(RtcCigi, TheControllerDrivesTheCigiManagerThroughTheRun) {
  ASSERT_NE(rtc->networks, nullptr);
  ASSERT_EQ(rtc->networks->cigi, cigiWorld->mgr);
  EXPECT_EQ(rtc->networks->count(), 3);
  // Ready, not running: the idle step keeps the link in Operate.
  cigiCalls.clear();
  rtc->tic();
  EXPECT_EQ(cigiWorld->count("standby"), 1);
  // The start: the diagram starts from its entry points; the steps send.
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
  ASSERT_EQ(rtc->tic(), RTC_Starting);
  Cv_CigiMgr* m = rtc->networks->cigi;
  EXPECT_EQ(m->points.nbElem(), 3);
  // Packets and points raise their events and facts in the running scenario.
  EXPECT_EQ(pkt("View")->scenario, cvCurrentScenario);
  EXPECT_EQ(m->points[0]->scenario, cvCurrentScenario);
  for (int i = 0; i < 5; i++) rtc->tic();
  EXPECT_GT(pkt("View")->tics, 0);
  EXPECT_GE(cigiWorld->count("sendBuffer"), 5);
  EXPECT_EQ(cigiWorld->count("standby"), 1) << "no standby while running";
  // A snapshot holds the lists; the restore rebuilds them by ids.
  ASSERT_EQ(rtc->snapshot(3, "cigi_snap"), 1);
  m->cycleWait.clear();
  ASSERT_EQ(rtc->restore("cigi_snap"), 1);
  EXPECT_TRUE(m->cycleWait.hasElem(pkt("View")));
  // A fact in the scenario wakes the point waiting for it at the next whole second.
  ASSERT_EQ(m->factWait.nbElem(), 1);
  pkt("View")->raiseFact("ready", 0, TK_Scenario, nullptr);
  for (int i = 0; i < 100 && !pkt("OnFact")->tics; i++) rtc->tic();
  EXPECT_EQ(m->factWait.nbElem(), 0);
  EXPECT_GT(pkt("OnFact")->tics, 0);
  // An event for the networks reaches the point waiting for it, into the timeline.
  ASSERT_EQ(m->eventWait.nbElem(), 1);
  rtc->raiseNamedToAll("go", TK_Network);
  EXPECT_EQ(m->eventWait.nbElem(), 0);
  EXPECT_TRUE(m->activation.hasElem(pkt("OnGo")));
  auto* timeline = dynamic_cast<RunTimeline*>(rtc->timeline);
  ASSERT_NE(timeline, nullptr);
  ASSERT_FALSE(timeline->entries.empty());
  EXPECT_EQ(timeline->entries.back().name, "go");
  EXPECT_EQ(timeline->entries.back().logic, m->findObject(pkt("OnGo")->id + 1));
  // The stop: OnGo still waits to start, so the flush sends it while the link is up.
  m->ig_mode = 1;
  cigiCalls.clear();
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Stopping);
  rtc->tic();
  EXPECT_GE(cigiWorld->count("sendBuffer"), 1);
  early = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  EXPECT_NE(early.find("Closing CIGI connection - Flushing messages"), std::string::npos);
  EXPECT_EQ(cigiWorld->mgr->phases.back(), STOP);
  EXPECT_EQ(m->points.nbElem(), 0);
}

}  // namespace
