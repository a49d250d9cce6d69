// The CIGI packets and manager in the runtime network, driven through a fake generated manager
// that records the calls the engine makes (tic, setHeader, sendBuffer, standby, init) and
// packets derived by hand: the build from the packet table, the packets' start at the next
// update, the synchronous link, SKIP, packets run at every step, the flush, the statistics
// record of event 1009, the diagram's points in the six wait lists, snapshots and the dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "dbobj/point_rep.h"
#include "engine/behaviour/logic.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cigi/cv_cigi.h"
#include "engine/networks/cv_network.h"
#include "engine/tests/support/test_cigi.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "networks/networks.h"

namespace {

// Builds small CIGI networks from rows of packet specs, steps them at chosen times and checks the
// recorded calls, the run counts and the wait lists. A test makes a CigiWorld, asks it for a
// network, activates that network and then steps it. An entry point fires in the first step, its
// packet starts in the second and runs from the third, which explains the warm-up loops. The call
// record, the engine clock and the event ring are shared state, so the fixture zeroes the clock
// and tests clear the record just before the calls they measure.
class CigiTest : public testing::Test {
 protected:
  void SetUp() override {
    engineClock.cycle = 0;
    engineClock.currentTime = 0;
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(out.c_str(), stdout);
  }
  std::string out;
};

// ---- the edge cases, one row each -----------------------------------------------------------------

struct EdgeCase {
  const char* what;
  std::vector<PktSpec> packets;
  std::function<void(CigiWorld&, Cv_Network*)> check;
};

TEST_F(CigiTest, EdgeCases) {
  const EdgeCase cases[] = {
      {"a table whose second row's packet is not made builds only the first",
       {{"A"}, {"B", 1, 0, false}, {"C"}},
       [](CigiWorld& w, Cv_Network* net) {
         // The build stops at B, the row that is not made, rather than stepping over it: C could
         // be made and is still missing, so the count is 1 and not 2.
         EXPECT_EQ(net->cigi->count(), 1);
         EXPECT_NE(w.pkt(net, "A"), nullptr);
         EXPECT_EQ(w.pkt(net, "C"), nullptr);
       }},
      {"a packet activated in one step starts at the next update",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         TestPkt* a = w.pkt(net, "A");
         net->activate(nullptr, nullptr);
         w.step(net, 0.1);   // the entry point (at start) fires: A is activated
         EXPECT_TRUE(net->cigi->activation.hasElem(a));
         EXPECT_FALSE(net->cigi->cycleWait.hasElem(a));
         w.step(net, 0.2);   // A starts, to run from the next step on
         EXPECT_FALSE(net->cigi->activation.hasElem(a));
         EXPECT_TRUE(net->cigi->cycleWait.hasElem(a));
         // Starting and running are separate steps: the step that moves A to the cycle list does
         // not tic it, hence 0 here and 1 after the next.
         EXPECT_EQ(a->tics, 0);
         w.step(net, 0.3);
         EXPECT_EQ(a->tics, 1);
       }},
      {"with synchrone on the update queues no header and sends nothing",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         net->cigi->db->synchrone = 1;
         net->activate(nullptr, nullptr);
         for (int i = 1; i <= 3; i++) w.step(net, i * 0.1);
         EXPECT_EQ(w.count("setHeader 1"), 0);
         EXPECT_EQ(w.count("sendBuffer"), 0);
         EXPECT_EQ(w.pkt(net, "A")->tics, 1);
         // Generated code sends in its own time: counted, sent, the next header queued.
         net->cigi->nb_pkt = 2;
         // The return value is the size of the send, the same 100 that bytesSent gains. The header
         // is queued after the send here, the reverse of the order in a normal step, so it is the
         // last call recorded.
         EXPECT_EQ(net->cigi->syncSend(), 100);
         EXPECT_EQ(net->cigi->sentPackets, 2);
         EXPECT_EQ(net->cigi->bytesSent, 100);
         EXPECT_EQ(cigiCalls.back(), "setHeader 1");
       }},
      {"SKIP skips the wait lists of the step but still sends",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         net->activate(nullptr, nullptr);
         for (int i = 1; i <= 3; i++) w.step(net, i * 0.1);
         ASSERT_EQ(w.pkt(net, "A")->tics, 1);
         // The manager's own tic decides for the whole step: with SKIP the run count stays at 1
         // and no "tic A" is recorded, yet the header and the send still go out. A keeps its place
         // in the cycle list, so AGAIN lets it run in the very next step.
         w.mgr->ticResult = SKIP;
         cigiCalls.clear();
         w.step(net, 0.4);
         EXPECT_EQ(w.pkt(net, "A")->tics, 1);
         EXPECT_EQ(cigiCalls, (std::vector<std::string>{"mgr tic", "setHeader 1", "sendBuffer"}));
         w.mgr->ticResult = AGAIN;
         w.step(net, 0.5);
         EXPECT_EQ(w.pkt(net, "A")->tics, 2);
       }},
      {"a packet that runs at every step runs whether its rate is due or not",
       {{"Every", 7}, {"Rated", 7}},
       [](CigiWorld& w, Cv_Network* net) {
         w.pkt(net, "Every")->everyStep = 1;
         net->activate(nullptr, nullptr);
         for (int i = 1; i <= 16; i++) w.step(net, i * 0.1);
         // Started at step 2: 14 runs from step 3 on; the rated one once or twice in 14.
         EXPECT_EQ(w.pkt(net, "Every")->tics, 14);
         EXPECT_GE(w.pkt(net, "Rated")->tics, 1);
         EXPECT_LE(w.pkt(net, "Rated")->tics, 2);
       }},
      {"the flush gives up after 100 passes even with packets still queued",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         TestPkt* a = w.pkt(net, "A");
         net->activate(nullptr, nullptr);
         w.step(net, 0.1);
         ASSERT_TRUE(net->cigi->activation.hasElem(a));
         // The flush needs the link up: a zero ig_mode makes it send nothing, as the next row
         // shows, while 1 and 2 both let it send.
         net->cigi->ig_mode = 1;
         // Every send queues the packet again, so the list never empties.
         w.mgr->onSend = [a](FakeCigiMgr* m) { m->addToActivationList(a); };
         cigiCalls.clear();
         net->onEngineState(8);
         // Each pass queues one header and makes one send, so the limit of 100 shows as 100 of
         // both. Without a limit this call would not return, because the callback refills the list
         // at every send.
         EXPECT_EQ(w.count("sendBuffer"), 100);
         EXPECT_EQ(w.count("setHeader 1"), 100);
       }},
      {"the flush stops when the link is down or nothing waits to start",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         TestPkt* a = w.pkt(net, "A");
         net->activate(nullptr, nullptr);
         // Activating the network only puts the entry point in the cycle list; the packet reaches
         // the activation list when that point fires, so there is nothing to flush yet.
         net->onEngineState(8);   // nothing activated yet
         EXPECT_EQ(w.mgr->sends, 0);
         w.step(net, 0.1);
         ASSERT_TRUE(net->cigi->activation.hasElem(a));
         const int sent = w.mgr->sends;
         net->cigi->ig_mode = 0;
         net->onEngineState(8);
         EXPECT_EQ(w.mgr->sends, sent);
         net->cigi->ig_mode = 2;
         net->onEngineState(8);
         EXPECT_EQ(w.mgr->sends, sent + 1);
         EXPECT_TRUE(net->cigi->cycleWait.hasElem(a)) << "the flush started it";
       }},
      {"a disabled packet is built but never started",
       {{"A", 1, 1}},
       [](CigiWorld& w, Cv_Network* net) {
         TestPkt* a = w.pkt(net, "A");
         ASSERT_NE(a, nullptr);
         EXPECT_TRUE(a->disabled);
         net->activate(nullptr, nullptr);
         // Four steps would give an enabled packet two runs, in steps 3 and 4, so a count of 0 is
         // not just an early look.
         for (int i = 1; i <= 4; i++) w.step(net, i * 0.1);
         EXPECT_EQ(a->tics, 0);
         EXPECT_FALSE(net->cigi->cycleWait.hasElem(a));
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CigiWorld world(c.packets);
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    c.check(world, net.get());
  }
}

// ---- the step's calls, the idle step and the end of a packet -----------------------------------

TEST_F(CigiTest, TheStepBracketsThePacketsWithTheHeaderAndTheSend) {
  CigiWorld world({{"A"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  EXPECT_EQ(world.pkt(net.get(), "A")->manager, world.mgr) << "the generated INIT hands itself";
  net->activate(nullptr, nullptr);
  for (int i = 1; i <= 2; i++) world.step(net.get(), i * 0.1);
  cigiCalls.clear();
  world.mgr->nb_pkt = 3;
  world.step(net.get(), 0.3);
  EXPECT_EQ(cigiCalls, (std::vector<std::string>{"mgr tic", "setHeader 1", "tic A", "sendBuffer"}));
  EXPECT_EQ(net->cigi->sentPackets, 3);
  // While the engine is ready and not running, the idle step keeps the link in Operate.
  cigiCalls.clear();
  EXPECT_EQ(net->idle(), 0);
  EXPECT_EQ(cigiCalls, std::vector<std::string>{"standby"});
  // Suspended, the update answers 1 and asks nothing.
  cigiCalls.clear();
  net->cigi->suspended = 1;
  EXPECT_EQ(net->cigi->update(0.4), 1);
  EXPECT_TRUE(cigiCalls.empty());
}

TEST_F(CigiTest, WithoutPacketsNothingIsAskedOfTheGeneratedManager) {
  CigiWorld world({});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  net->activate(nullptr, nullptr);
  cigiCalls.clear();
  world.step(net.get(), 0.1);
  EXPECT_EQ(net->idle(), 0);
  EXPECT_TRUE(cigiCalls.empty());
}

TEST_F(CigiTest, APacketThatEndsActivatesItsNextPacketOrStopsTheNetwork) {
  // A leads to B by name. B has -1 where A and C have 0, and comes into play through A's arrow,
  // while C runs beside them from the start so that its end can be tested apart.
  CigiWorld world({{"A", 1, 0, true, 0, "", "B"}, {"B", 1, 0, true, -1}, {"C", 1, 0, true, 0}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  TestPkt* a = world.pkt(net.get(), "A");
  TestPkt* b = world.pkt(net.get(), "B");
  TestPkt* c = world.pkt(net.get(), "C");
  c->endMode = 2;
  net->activate(nullptr, nullptr);
  for (int i = 1; i <= 3; i++) world.step(net.get(), i * 0.1);
  ASSERT_EQ(a->tics, 1);
  // The new result is returned at the next tic, so A runs once more in step 4, ends there and
  // leaves the cycle list; B is queued in that same step and has yet to start.
  a->ticResult = DONE;
  world.step(net.get(), 0.4);
  EXPECT_FALSE(net->cigi->cycleWait.hasElem(a));
  EXPECT_TRUE(net->cigi->activation.hasElem(b)) << "the arrow's packet is activated";
  EXPECT_EQ(net->update(0.45), 0);
  // C leads nowhere and its end mode is 2: its end stops the network.
  c->ticResult = DONE;
  world.step(net.get(), 0.5);
  EXPECT_EQ(net->stopFlag, 1);
}

// ---- statistics -----------------------------------------------------------------------------------

TEST_F(CigiTest, TheStatisticsRecordGoesToTheGuiOnceASecond) {
  EvtRingHeader header{};
  static unsigned char slots[16 * sizeof(EvtRecord)];
  // Binding the event ring to the test's own memory lets it read back what the engine posts. The
  // ring's header lives on this function's stack, so the ring has to be detached before the test
  // returns.
  ASSERT_EQ(simEvents.bind(&header, slots, sizeof slots, 16, true), 1);
  CigiWorld world({{"A"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork(true));
  net->activate(nullptr, nullptr);
  Cv_CigiMgr* m = net->cigi;
  // 40000 bytes a second: more than 16 bits hold, counted in 32 and clamped in the record.
  world.mgr->bytesPerSend = 10000;
  m->statWord = 0x01020304;
  m->ig_frame = 77;
  m->ig_mode = 1;
  m->counter1 = 5;
  m->counter2 = -6;
  std::vector<EvtRecord> posted;
  // Steps of 0.25 are exact in binary, so whole seconds are hit exactly: 25 steps run from 0 to
  // 6.0, four to a second. The ring is drained after every step, which keeps its 16 slots from
  // filling and copies each record before its slot is used again.
  for (int i = 0; i <= 24; i++) {
    world.mgr->nb_pkt = 1;
    world.step(net.get(), i * 0.25);
    while (const EvtRecord* r = simEvents.pop()) posted.push_back(*r);
  }
  simEvents.detach();
  // Seconds 0 to 6: one record each, the first at the first step.
  ASSERT_EQ(posted.size(), 7u);
  for (const EvtRecord& r : posted) EXPECT_EQ(r.code, 1009);
  EXPECT_STREQ(posted[2].name, "00:00:02");
  // The record starts with two 32-bit words, then five 16-bit values from byte 8 on. It is copied
  // out with memcpy because raw bytes need not be aligned for wider types.
  const uint8_t* p = posted[2].evt_dt.raw;
  int32_t words[2];
  int16_t shorts[5];
  std::memcpy(words, p, sizeof words);
  std::memcpy(shorts, p + 8, sizeof shorts);
  EXPECT_EQ(words[0], 0x01020304);
  EXPECT_EQ(words[1], 77);
  EXPECT_EQ(shorts[0], 1);
  EXPECT_EQ(shorts[1], 0) << "the counters are cleared with each record";
  // The record for second 2 covers the steps at 1.25, 1.5, 1.75 and 2.0, so 4 x 10000 = 40000
  // bytes, over the 32767 that the field can hold.
  EXPECT_EQ(shorts[2], 32767) << "four sends of 10000 bytes, clamped";
  EXPECT_EQ(shorts[3], 4);
  EXPECT_EQ(shorts[4], 0);
  // The first record still carried the counters as set.
  int16_t first[5];
  std::memcpy(first, posted[0].evt_dt.raw + 8, sizeof first);
  EXPECT_EQ(first[1], 5);
  EXPECT_EQ(first[4], -6);
  EXPECT_EQ(first[2], 10000);
  // Without the statistics switch nothing is posted.
  CigiWorld quiet({{"A"}});
  std::unique_ptr<Cv_Network> net2(quiet.makeNetwork(false));
  // The ring is bound again so that a record would be seen if one were posted; nine steps up to
  // 2.0 would otherwise give three, for seconds 0, 1 and 2.
  ASSERT_EQ(simEvents.bind(&header, slots, sizeof slots, 16, true), 1);
  for (int i = 0; i <= 8; i++) quiet.step(net2.get(), i * 0.25);
  EXPECT_EQ(simEvents.pop(), nullptr);
  simEvents.detach();
}

TEST(CigiRecord, BytesSentPastSixteenBitsAreClampedNotWrapped) {
  struct Row {
    int32_t bytes;
    int16_t expected;
  };
  // The rows sit on both sides of the limits. Cutting to 16 bits would turn 32768 into -32768,
  // 70000 into 4464 and -40000 into 25536, so each of these tells a clamp from a wrap.
  const Row rows[] = {{0, 0}, {32767, 32767}, {32768, 32767}, {70000, 32767}, {-5, -5},
                      {-40000, -32768}};
  for (const Row& r : rows) {
    class Bare : public Cv_CigiMgr {
      int tic() override { return 0; }
      int setHeader(int) override { return 0; }
      int sendBuffer() override { return 0; }
      int standby() override { return 0; }
      void init(int, MData*) override {}
      Cv_Base* createPoint(MainType, int, MainType, int) override { return nullptr; }
      PointTbl* getPointTbl() override { return nullptr; }
    } m;
    m.bytesSent = r.bytes;
    // 18 bytes are the two 32-bit words and the five 16-bit values (8 + 10); the byte count is the
    // third of the five, at 8 + 2 x 2 = 12.
    uint8_t out[18];
    cigiStatisticsRecord(m, out);
    int16_t got;
    std::memcpy(&got, out + 12, 2);
    EXPECT_EQ(got, r.expected) << r.bytes;
  }
}

// ---- the diagram's points in the wait lists ----------------------------------------------------------

TEST_F(CigiTest, EventPointsTakeTheNamesLastFirstAndRepeatingOnesStay) {
  CigiWorld world({{"OnA", 1, 0, true, 14, "a"}, {"OnB", 1, 0, true, 14, "b"},
                   {"Always", 1, 0, true, 18, "b"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  net->activate(nullptr, nullptr);
  Cv_CigiMgr* m = net->cigi;
  ASSERT_EQ(m->eventWait.nbElem(), 3);
  world.step(net.get(), 0.1);   // the points wait for the next cycle
  cigiCalls.clear();
  Event* e = new Event("a,b", T_None, nullptr, nullptr);
  EXPECT_EQ(net->dispatchEvent(e, TK_CigiPacket), 0);
  e->release();
  // The names are taken from the end of "a,b": b first wakes OnB and then Always, in list order,
  // and a then wakes OnA. The resets come from the packets being activated; none of them has
  // started yet.
  EXPECT_EQ(cigiCalls, (std::vector<std::string>{"reset OnB", "reset Always", "reset OnA"}));
  EXPECT_EQ(m->eventWait.nbElem(), 1) << "the repeating point stays";
  // In these worlds an entry point has the id of its packet plus one, which is how the tests get
  // from a packet to its point.
  EXPECT_EQ(m->eventWait[0]->id, world.pkt(net.get(), "Always")->id + 1);
  EXPECT_EQ(m->activation.nbElem(), 3);
  // Another kind of event does not reach the CIGI diagram.
  cigiCalls.clear();
  // The same event is dispatched twice, so it is released only after the second dispatch. OnB has
  // already left the list, which is why b now wakes Always alone.
  e = new Event("b", T_None, nullptr, nullptr);
  net->dispatchEvent(e, TK_Socket);
  EXPECT_TRUE(cigiCalls.empty());
  net->dispatchEvent(e, TK_Network);
  e->release();
  EXPECT_EQ(cigiCalls, std::vector<std::string>{"reset Always"});
  // A filter that refuses keeps the point waiting.
  static_cast<TestPoint*>(m->eventWait[0])->accepting = 0;
  cigiCalls.clear();
  e = new Event("b", T_None, nullptr, nullptr);
  net->dispatchEvent(e, TK_CigiPacket);
  e->release();
  EXPECT_TRUE(cigiCalls.empty());
}

TEST_F(CigiTest, TheTimeListWakesItsPointsInTimeOrderOnceASecond) {
  CigiWorld world({{"A"}, {"B"}, {"C"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_CigiMgr* m = net->cigi;
  net->activate(nullptr, nullptr);
  // The entry points, taken off their cycle and given wake times, as time-triggered points.
  std::vector<TestPoint*> p;
  for (const char* name : {"A", "B", "C"})
    p.push_back(static_cast<TestPoint*>(m->findObject(world.pkt(net.get(), name)->id + 1)));
  m->cycleWait.clear();
  const float wake[3] = {3.0f, 1.0f, 2.0f};
  for (int i = 0; i < 3; i++) {
    p[i]->timer.wakeTime = wake[i];
    EXPECT_EQ(m->addToTimeList(&p[i]->timer), 1);
  }
  ASSERT_EQ(m->timeWait.nbElem(), 3);
  EXPECT_EQ(m->timeWait[0]->owner, p[1]);
  EXPECT_EQ(m->timeWait[2]->owner, p[0]);
  // A record already listed makes the list sort again.
  p[0]->timer.wakeTime = 0.5f;
  EXPECT_EQ(m->addToTimeList(&p[0]->timer), 0);
  EXPECT_EQ(m->timeWait[0]->owner, p[0]);
  // The list is looked at when the whole second changes, so A's 0.5 is past due here and still
  // waits.
  world.step(net.get(), 0.6);   // second 0: the list second is 0 already
  EXPECT_EQ(m->timeWait.nbElem(), 3);
  world.step(net.get(), 1.2);   // second 1: 0.5 and 1.0 are due, in that order
  EXPECT_EQ(m->timeWait.nbElem(), 1);
  EXPECT_EQ(m->activation.nbElem(), 2);
  EXPECT_EQ(m->activation[0], world.pkt(net.get(), "A"));
  EXPECT_EQ(m->activation[1], world.pkt(net.get(), "B"));
  world.step(net.get(), 1.9);   // the same second: nothing more
  EXPECT_EQ(m->timeWait.nbElem(), 1);
  // C's wake time of 2.0 equals the time of the step, so a point is due at its time and not only
  // after it.
  world.step(net.get(), 2.0);
  EXPECT_EQ(m->timeWait.nbElem(), 0);
}

TEST_F(CigiTest, FactAndConditionPointsFireWhenTheirFactOrConditionHolds) {
  CigiWorld world({{"OnCond", 1, 0, true, -1}, {"OnFact", 1, 0, true, 16, "ready"}});
  // A condition point for OnCond (id 710), made by hand as the table would give it.
  PointTbl cond{};
  cond.valid = 1;
  cond.type = TT_EPoint;
  cond.id = 710;
  cond.leadsToType = TT_CigiPkt;
  cond.leadsToId = 701;
  // The row has to be in the table before the network is activated, since the points are made from
  // it; leadsToId 701 is how the new point finds OnCond as its parent.
  world.points.insert(world.points.begin(), cond);
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_CigiMgr* m = net->cigi;
  net->activate(nullptr, nullptr);
  auto* condPoint = static_cast<TestPoint*>(m->findObject(710));
  ASSERT_NE(condPoint, nullptr);
  EXPECT_EQ(condPoint->parentElement, world.pkt(net.get(), "OnCond"));
  condPoint->rate.reset(1, 0, 1);
  m->addToConditionList(condPoint);
  ASSERT_EQ(m->factWait.nbElem(), 1);
  world.step(net.get(), 0.1);
  world.step(net.get(), 0.2);
  EXPECT_EQ(m->conditionWait.nbElem(), 1) << "the condition is false";
  const int checks = condPoint->rate.runs;
  condPoint->condition = 1;
  world.step(net.get(), 0.3);
  EXPECT_EQ(m->conditionWait.nbElem(), 0);
  EXPECT_GT(condPoint->rate.runs, checks) << "each due check is counted";
  EXPECT_TRUE(m->activation.hasElem(world.pkt(net.get(), "OnCond")));
  EXPECT_EQ(m->factWait.nbElem(), 1) << "no fact named ready, and facts are looked at once a second";
}

// ---- snapshots, dump, stop --------------------------------------------------------------------------

std::string readAll(FILE* f) {
  // Works on a stream that was just written: the output has to be flushed and the position set
  // back before reading. It leaves the position at the end, so a caller that reads again must
  // rewind.
  std::fflush(f);
  std::rewind(f);
  std::string t;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) t.append(buf, n);
  return t;
}

TEST_F(CigiTest, TheSnapshotRestoresTheListsAndRebuildsThemByIds) {
  CigiWorld world({{"A"}, {"Ev", 1, 0, true, 14, "go"}, {"T"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_CigiMgr* m = net->cigi;
  net->activate(nullptr, nullptr);
  // After three steps A and T are running in the cycle list and lastUpdate is 0.3, a value the
  // restore has to bring back.
  for (int i = 1; i <= 3; i++) world.step(net.get(), i * 0.1);
  auto* timed = static_cast<TestPoint*>(m->findObject(world.pkt(net.get(), "T")->id + 1));
  ASSERT_NE(timed, nullptr);
  timed->timer.wakeTime = 9.0f;
  m->addToTimeList(&timed->timer);
  const int cycles = m->cycleWait.nbElem();
  ASSERT_GE(cycles, 2);
  FILE* f = std::tmpfile();
  SnapshotStream s(f);
  ASSERT_EQ(net->snapshot(&s), 1);
  // The run goes on: the lists change, then the snapshot comes back.
  m->cycleWait.clear();
  m->eventWait.clear();
  m->timeWait.clear();
  m->lastUpdate = 99;
  std::rewind(f);
  ASSERT_EQ(net->restore(&s), 1);
  // The snapshot holds ids and not pointers. restore only reads them, and rebuild looks the
  // objects up and fills the lists, so the cycle list is still empty between the two calls.
  EXPECT_EQ(m->cycleWait.nbElem(), 0) << "the ids wait for the rebuild";
  net->rebuild();
  EXPECT_EQ(m->cycleWait.nbElem(), cycles);
  EXPECT_TRUE(m->cycleWait.hasElem(world.pkt(net.get(), "A")));
  ASSERT_EQ(m->eventWait.nbElem(), 1);
  EXPECT_EQ(m->eventWait[0]->id, world.pkt(net.get(), "Ev")->id + 1);
  ASSERT_EQ(m->timeWait.nbElem(), 1);
  EXPECT_EQ(m->timeWait[0]->owner, timed);
  EXPECT_FLOAT_EQ(m->timeWait[0]->wakeTime, 9.0f);
  EXPECT_DOUBLE_EQ(m->lastUpdate, 0.3);
  // The re-made time record wakes its point like the point's own.
  world.step(net.get(), 9.0);
  EXPECT_EQ(m->timeWait.nbElem(), 0);
  EXPECT_TRUE(m->activation.hasElem(world.pkt(net.get(), "T")));
  // A record cut short is refused.
  std::rewind(f);
  const std::string bytes = readAll(f);
  FILE* cut = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size() / 2, cut);
  std::rewind(cut);
  SnapshotStream cs(cut);
  EXPECT_EQ(net->cigi->restore(&cs), 0);
  std::fclose(cut);
  std::fclose(f);
}

TEST_F(CigiTest, TheDumpListsEveryWaitList) {
  CigiWorld world({{"A"}, {"Ev", 1, 0, true, 14, "go"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  FILE* f = std::tmpfile();
  // Before the activation nothing waits, so every list reports itself empty, although the two
  // packets are already built.
  net->cigi->dump(f);
  EXPECT_EQ(readAll(f),
            "*** CIGI Manager (Packet=2)\n  No Event List\n  No Fact List\n  No Time List\n"
            "  No Condition List\n  No Cycle List\n");
  std::fclose(f);
  net->activate(nullptr, nullptr);
  f = std::tmpfile();
  net->cigi->dump(f);
  const std::string text = readAll(f);
  std::fclose(f);
  EXPECT_NE(text.find("  Event Wait List (1)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Cycle Wait List (1)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  No Fact List\n"), std::string::npos) << text;
}

TEST_F(CigiTest, TheStopEmptiesTheListsAndDestroysThePoints) {
  CigiWorld world({{"A"}, {"Ev", 1, 0, true, 14, "go"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_CigiMgr* m = net->cigi;
  net->activate(nullptr, nullptr);
  world.step(net.get(), 0.1);
  ASSERT_EQ(m->points.nbElem(), 2);
  // The points are destroyed at the stop, so the lists that held pointers to them have to be empty
  // as well; sizes cannot be negative, so a sum of 0 covers all three lists.
  net->deactivate(QUIT);
  EXPECT_EQ(m->points.nbElem(), 0);
  EXPECT_EQ(m->eventWait.nbElem() + m->cycleWait.nbElem() + m->activation.nbElem(), 0);
  EXPECT_EQ(m->started, 0);
  EXPECT_EQ(world.mgr->phases.back(), STOP);
  // The next activation builds the diagram again.
  net->activate(nullptr, nullptr);
  EXPECT_EQ(m->points.nbElem(), 2);
  EXPECT_EQ(m->eventWait.nbElem(), 1);
}

TEST_F(CigiTest, EntitiesLeavingAndFocusReachEveryPacket) {
  CigiWorld world({{"A"}, {"Off", 1, 1}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  // A null entity is enough here, since the test looks only at the call count and the last phase.
  // The packet that is switched off must be told too, although it would not be started.
  net->entityRemoved(nullptr);
  net->focusPass(ENTITY_FOCUS, nullptr);
  for (const char* name : {"A", "Off"}) {
    TestPkt* p = world.pkt(net.get(), name);
    EXPECT_EQ(p->removes, 1) << name;
    EXPECT_EQ(p->phases.back(), ENTITY_FOCUS) << name;
  }
}

}  // namespace
