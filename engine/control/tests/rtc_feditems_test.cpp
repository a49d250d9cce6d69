// The controller and its federation items: made through the generated entry's federation item
// table, what the federation reported before the start applied at the start, "_SelectFedItem"
// from the GUI's event ring (the item's users on the GUI's ring, then its references on the
// monitor), the GUI's update of an item through the interface ring, and the item's traces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/control/database_world.h"
#include "engine/control/run_timeline.h"
#include "engine/control/shm_probe_ops.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/networks/cv_network.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/test_feditems.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/environment.h"

namespace {

// Runs an in-process controller over two made-up federation items and checks what each outside
// input does to them. The fixture builds the item definitions first, hands them to the controller
// through the world and the generated table, and each test then calls start() when it needs a
// running scenario. Inputs go in as direct calls or as records pushed on a ring, and rtc->tic() is
// what takes the pushed ones in. Results are read from the definitions, the items and the rings,
// which the drain helpers empty as they read. This pointer is shared by the world and the fixture,
// so it must be set before the controller is constructed and stay valid until the engine has
// ended.
FedWorld* feds = nullptr;

class NetWorld : public DatabaseWorld {
 public:
  Networks* networkDefinitions() override { return feds ? &feds->sockets.definitions : nullptr; }
};
RuntimeWorld* makeWorld() { return new NetWorld; }
Cv_Network* makeNetwork() { return new Cv_Network(0); }
void setup(Cv_RTC* rtc) {
  rtc->options.asynchronous = 1;
  rtc->options.monitorSwitch = 1;
  rtc->options.interfaceSwitch = 1;
}

// A monitor record with its texts held as strings, so that a list of them outlives the ring slots
// they were read from.
struct Trace {
  int kind, domain, value;
  std::string entity, object, text2;
};

class RtcFedItems : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    envSet("CORVANE_DIR", engine.installDir().c_str());
    envSet("CORVANE_RT_DIR", engine.runtimeDir().c_str());
    engine.writeScenarios({ExportScenario{"Basic", {{"Alpha", 10, 20, true}, {"Bravo", 30, 40, true}}, {}, true}});
    FedSpec s;
    s.name = "sTank";
    s.direction = 1;
    // Both items list handle 11, so the handle alone does not pick one: a discovery on 11 ends up
    // in sTank, whose direction is 1, and a publication on 11 in pTank, which keeps the default
    // direction.
    s.handles = {11};
    FedSpec p;
    p.name = "pTank";
    p.handles = {11};
    p.events = "go";
    feds = new FedWorld({s, p});
    useFixtureWorld(generated, makeWorld, setup);
    generated.createNetwork = makeNetwork;
    generated.getFederateTbl = feds->table.getFederateTbl;
    generated.createFederate = feds->table.createFederate;
    cvSetGenerated(&generated);
    rtc = new Cv_RTC;
    rtc->checkMonitor();
    rtc->checkRtInterface();
  }
  void TearDown() override {
    // The engine ends before feds is deleted, because the networks were given a pointer into its
    // definitions.
    endInProcessEngine(rtc);
    delete feds;
    feds = nullptr;
    std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stdout);
  }
  void start() {
    wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
  }
  // The cast is unchecked: the name must belong to an item created as a TestFedItem. An unknown
  // name gives null.
  TestFedItem* item(const char* name) { return static_cast<TestFedItem*>(rtc->networks->find(TT_FedItem, name)); }
  // Pops until the ring is empty, so each call returns only what was traced since the last one.
  // Calling it and ignoring the result discards old traces.
  std::vector<Trace> traces() {
    std::vector<Trace> list;
    while (const MonRecord* r = rtMonitor.pop())
      list.push_back({r->type, r->domain, r->value, r->entity, r->object, r->text2});
    return list;
  }
  // Drains the GUI's event ring in the same way, but drops every event of another name on the way.
  std::vector<EvtRecord> usedBy() {
    std::vector<EvtRecord> list;
    EvtRecord e;
    while (probePopSimEvent(rtc->upd, &e))
      if (std::strcmp(e.name, "_FedUsedBy") == 0) list.push_back(e);
    return list;
  }

  EngineRun engine;
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
};

TEST_F(RtcFedItems, WhatTheFederationReportedBeforeTheStartAppliesAtTheStart) {
  ASSERT_NE(rtc->networks, nullptr);
  EXPECT_EQ(rtc->networks->feditems.count(), 2);
  ASSERT_NE(item("sTank"), nullptr);
  rtc->networks->feditems.discover(11, 42, "HLAobjectRoot.Tank.T1");
  rtc->networks->feditems.publish(11, 43, "Mine");
  EXPECT_EQ(rtc->networks->feditems.pendingDiscoveries.size(), 1u);
  start();
  FedItem* d = feds->definition("sTank");
  ASSERT_EQ(d->refs.size(), 1u);
  EXPECT_EQ(d->refs[0].id, 42);
  // The stored name has lost its leading "HLAobjectRoot.": "HLAobjectRoot.Tank.T1" is kept as
  // "Tank.T1".
  EXPECT_EQ(d->refs[0].name, "Tank.T1");
  ASSERT_EQ(feds->definition("pTank")->refs.size(), 1u);
  EXPECT_TRUE(rtc->networks->feditems.pendingDiscoveries.empty());
  EXPECT_TRUE(rtc->networks->feditems.pendingPublications.empty());
  // While running, a discovery applies at once.
  rtc->networks->feditems.discover(11, 44, "T2");
  EXPECT_EQ(d->refs.size(), 2u);
}

TEST_F(RtcFedItems, SelectingAnItemPostsItsUsersThenTracesItsReferences) {
  start();
  Cv_Entity* alpha = cvCurrentScenario->entities.findByName("Alpha");
  ASSERT_NE(alpha, nullptr);
  FedItem* d = feds->definition("sTank");
  // Pairing Alpha with the definition makes it the one user that the selection has to post.
  d->pairedObjects.push_back(FedItem::PairedObject{alpha->id, 1, nullptr});
  item("sTank")->setRef(42, "T1");
  // Both rings are emptied here so that what the start left on them is not counted as an answer to
  // the selection.
  usedBy();
  traces();
  const char* fields[] = {"entity=sTank"};
  ASSERT_EQ(probePushCommand(rtc->upd, "_SelectFedItem", 1, fields), 1);
  std::vector<EvtRecord> posts;
  // The command is taken in by a later step, so up to 20 are run, stopping at the first that
  // posts. The traces are left on their ring meanwhile and read after the loop.
  for (int i = 0; i < 20 && posts.empty(); i++) {
    rtc->tic();
    posts = usedBy();
  }
  ASSERT_EQ(posts.size(), 1u);
  // The payload is raw bytes: two 32-bit integers at 0 and 4, the user's name at 8 and the item's
  // name at 88. The integers are copied out rather than read through a cast pointer.
  int32_t words[2];
  std::memcpy(words, posts[0].evt_dt.raw, sizeof words);
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[1], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(posts[0].evt_dt.raw) + 8, "Alpha");
  EXPECT_STREQ(reinterpret_cast<const char*>(posts[0].evt_dt.raw) + 88, "sTank");
  int refTraces = 0;
  for (const Trace& t : traces())
    if (t.kind == 10 && t.domain == 8 && t.object == "sTank" && t.entity == "T1" && t.value == 1 &&
        t.text2 == "42")
      refTraces++;
  EXPECT_EQ(refTraces, 1);
  // An item nobody has: nothing.
  const char* unknown[] = {"entity=Nobody"};
  ASSERT_EQ(probePushCommand(rtc->upd, "_SelectFedItem", 1, unknown), 1);
  for (int i = 0; i < 5; i++) rtc->tic();
  // Nothing drained the ring during the five steps, so this one call covers them all.
  EXPECT_TRUE(usedBy().empty());
}

TEST_F(RtcFedItems, TheGuisUpdateOfAnItemArrivesThroughTheInterfaceRing) {
  start();
  ASSERT_TRUE(guiInterface.isBound());
  // The order matters: the first record names the item and the next ones apply to it. Bravo
  // becomes the item's entity, and "12", "speed", "Track" arrives as "Track.speed=12".
  guiInterface.push(TT_FedItem, "pTank", "", "");
  guiInterface.push(82, "Bravo", "", "");
  guiInterface.push(84, "12", "speed", "Track");
  guiInterface.push(0, "", "", "");
  TestFedItem* p = item("pTank");
  for (int i = 0; i < 20 && p->userData.empty(); i++) rtc->tic();
  EXPECT_EQ(p->userData, std::vector<std::string>{"Track.speed=12"});
  EXPECT_EQ(p->entity, cvCurrentScenario->entities.findByName("Bravo"));
}

TEST_F(RtcFedItems, AnEventForTheNetworksReachesTheItemThatListsItAndTheTimeline) {
  start();
  TestFedItem* p = item("pTank");
  // Drops the calls logged during the start, since the next check compares the whole list.
  p->calls.clear();
  rtc->raiseNamedToAll("go", TK_Network);
  EXPECT_EQ(p->calls, std::vector<std::string>{"react go"});
  // This log was not cleared, so the check also requires that the start made no logged call on
  // sTank.
  EXPECT_TRUE(item("sTank")->calls.empty());
  auto* timeline = dynamic_cast<RunTimeline*>(rtc->timeline);
  ASSERT_NE(timeline, nullptr);
  ASSERT_FALSE(timeline->entries.empty());
  EXPECT_EQ(timeline->entries.back().name, "go");
  EXPECT_EQ(timeline->entries.back().logic, p);
}

TEST_F(RtcFedItems, AnItemsTracesReachTheMonitorWhileItWatchesFederationItems) {
  start();
  traces();
  TestFedItem* s = item("sTank");
  s->deactivate(AGAIN);
  int ends = 0;
  // Counts by item and value alone, whatever the kind or domain, so the expected zero is stricter
  // than the match used after focusKind is set.
  for (const Trace& t : traces()) ends += t.object == "sTank" && t.value == -1;
  EXPECT_EQ(ends, 0) << "not watching federation items";
  rtc->focusKind = 1025;
  s->deactivate(AGAIN);
  ends = 0;
  for (const Trace& t : traces()) ends += t.kind == 10 && t.domain == 8 && t.object == "sTank" && t.value == -1;
  EXPECT_EQ(ends, 1);
}

}  // namespace
