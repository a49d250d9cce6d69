// The controller and its runtime network: made through the generated entry's createNetwork
// and built over the database's definitions, activated at the start, stepped every running
// step (a message crosses from a sending to a receiving socket), events into the timeline,
// monitor traces of kind 9 and domain 8, the sockets closed at the stop when the LAN
// settings ask and at the end, and the network's record in a snapshot.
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
#include "engine/tests/support/test_sockets.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

SocketWorld* sockets = nullptr;

// The engine's database, with the socket definitions of the test as its network definitions.
class NetWorld : public DatabaseWorld {
 public:
  Networks* networkDefinitions() override { return sockets ? &sockets->definitions : nullptr; }
};
RuntimeWorld* makeWorld() { return new NetWorld; }
Cv_Network* makeNetwork() { return new Cv_Network(0); }
void setup(Cv_RTC* rtc) {
  rtc->options.asynchronous = 1;
  rtc->options.monitorSwitch = 1;
}

struct Trace {
  int kind, domain, value;
  std::string name;
};

class RtcNetwork : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    envSet("CORVANE_DIR", engine.installDir().c_str());
    envSet("CORVANE_RT_DIR", engine.runtimeDir().c_str());
    const std::string snaps = engine.folder() + "/snaps";
    fsMakeDirs(snaps.c_str());
    envSet("CORVANE_SNAP_DIR", snaps.c_str());
    engine.writeScenarios({ExportScenario{"Basic", {{"Alpha", 10, 20, true}}, {}, true}});
    port = freeLoopbackPort(1);
    SocketSpec rx;
    rx.name = "Rx";
    rx.role = 1;
    rx.port = port;
    SocketSpec tx;
    tx.name = "Tx";
    tx.port = port;
    tx.events = "fire";
    tx.entity = "Alpha";
    useFixtureWorld(generated, makeWorld, setup);
    generated.createNetwork = makeNetwork;
    sockets = new SocketWorld({rx, tx}, &generated);
    sockets->definitions.lan.words[2] = 1;   // closed when the engine stops
    configure();
    rtc = new Cv_RTC;
    rtc->checkMonitor();
  }
  void TearDown() override {
    endInProcessEngine(rtc);
    envUnset("CORVANE_SNAP_DIR");
    delete sockets;
    sockets = nullptr;
    engineClock.timeScale = 1.0;
    std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stdout);
  }
  virtual void configure() {}
  void start() {
    wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
  }
  // Running steps until done() holds (at most n).
  template <class Done>
  bool steps(int n, Done done) {
    for (int i = 0; i < n; i++) {
      rtc->tic();
      if (done()) return true;
    }
    return false;
  }
  TestSocket* socket(const char* name) { return static_cast<TestSocket*>(rtc->networks->findSocket(name)); }
  std::vector<Trace> traces() {
    std::vector<Trace> list;
    while (const MonRecord* r = rtMonitor.pop())
      list.push_back({r->type, r->domain, r->value, r->object});
    return list;
  }
  int countOf(const std::vector<Trace>& list, const char* name, int value) {
    int n = 0;
    for (const Trace& t : list) n += t.name == name && t.value == value && t.kind == 9 && t.domain == 8;
    return n;
  }

  EngineRun engine;
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
  int port = 0;
};

TEST_F(RtcNetwork, TheControllerBuildsStartsAndStepsItsNetwork) {
  ASSERT_NE(rtc->networks, nullptr);
  EXPECT_EQ(rtc->networks->count(), 2);
  EXPECT_EQ(rtc->networks->db, &sockets->definitions);
  start();
  TestSocket* rx = socket("Rx");
  TestSocket* tx = socket("Tx");
  ASSERT_TRUE(rx && tx);
  EXPECT_EQ(tx->entity, cvCurrentScenario->entities.findByName("Alpha")) << "the definition's entity";
  EXPECT_EQ(tx->scenario, cvCurrentScenario);
  ASSERT_TRUE(steps(10, [&] { return rx->connected && tx->connected; }));
  EXPECT_TRUE(rtc->networks->sockets.eventWait.hasElem(tx));
  // An event of the GUI's kind for the networks runs the sender, whose message crosses.
  tx->outgoing = testMessage(7, 32, 4);
  rtc->raiseNamedToAll("fire", TK_Network);
  ASSERT_TRUE(steps(100, [&] { return !rx->messages.empty(); }));
  EXPECT_EQ(rx->messages[0], testMessage(7, 32, 4));
  // The dispatch entered the timeline as an event of the socket.
  auto* timeline = dynamic_cast<RunTimeline*>(rtc->timeline);
  ASSERT_NE(timeline, nullptr);
  ASSERT_FALSE(timeline->entries.empty());
  EXPECT_EQ(timeline->entries.back().name, "fire");
  EXPECT_EQ(timeline->entries.back().kind, 34);
  EXPECT_EQ(timeline->entries.back().logic, tx);
  // An object's event raised to the networks reaches the sockets that list it.
  const size_t reacted = tx->reacts.size();
  rx->raiseNetworkEvent("fire", T_None, nullptr);
  EXPECT_EQ(tx->reacts.size(), reacted + 1);

  // The stop: the LAN settings close the sockets; the network is deactivated.
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Stopping);
  rtc->tic();
  EXPECT_EQ(rx->handle, INVALID_SOCKET);
  EXPECT_EQ(tx->handle, INVALID_SOCKET);
  EXPECT_EQ(rtc->networks->disabled, 1);
  // The next run opens them again.
  start();
  ASSERT_TRUE(steps(10, [&] { return rx->connected && tx->connected; }));
}

TEST_F(RtcNetwork, TracesOfTheSocketsReachTheMonitor) {
  ASSERT_TRUE(rtMonitor.isBound());
  traces();
  start();
  TestSocket* rx = socket("Rx");
  TestSocket* tx = socket("Tx");
  ASSERT_TRUE(steps(10, [&] { return rx->connected && tx->connected; }));
  std::vector<Trace> t = traces();
  // Not watching sockets: only the connection traces.
  EXPECT_EQ(countOf(t, "Rx", 99), 1);
  EXPECT_GE(countOf(t, "Rx", -99), 1);
  EXPECT_EQ(countOf(t, "Rx", 1), 0);
  // Watching sockets (1026): 1 as they start, 3 once a second, -1 at the end.
  rtc->focusKind = 1026;
  rtc->networks->deactivate(QUIT);
  rtc->networks->activate(rtc->startEvent, nullptr);
  tx->outgoing = testMessage(7, 16);
  rx->getResult = AGAIN;   // all five in one step
  ASSERT_TRUE(steps(10, [&] { return rtc->networks->sockets.eventWait.hasElem(tx); }));
  for (int i = 0; i < 5; i++) rtc->raiseNamedToAll("fire", TK_Network);
  ASSERT_TRUE(steps(100, [&] { return rx->messages.size() >= 5; }));
  t = traces();
  EXPECT_EQ(countOf(t, "Tx", 1), 1);
  EXPECT_EQ(countOf(t, "Rx", 1), 1);
  EXPECT_EQ(countOf(t, "Tx", 3), 1) << "five sends within one second";
  EXPECT_EQ(countOf(t, "Rx", 3), 1);
  tx->deactivate(QUIT);
  t = traces();
  EXPECT_EQ(countOf(t, "Tx", -1), 1);
}

TEST_F(RtcNetwork, ASnapshotHoldsTheNetworksRecord) {
  start();
  ASSERT_TRUE(steps(10, [&] { return socket("Rx")->connected; }));
  rtc->networks->reserved = 0;
  rtc->networks->stopFlag = 0;
  ASSERT_EQ(rtc->snapshot(7, "net_snap"), 1);
  socket("Rx")->rate.runs = 999;
  ASSERT_EQ(rtc->restore("net_snap"), 1);
  EXPECT_NE(socket("Rx")->rate.runs, 999) << "the socket's record came back";
  EXPECT_EQ(socket("Rx")->phases.back(), REBUILD);
}

}  // namespace
