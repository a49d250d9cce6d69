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
#include "engine/network/cv_cigi.h"
#include "engine/network/cv_network.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "networks/networks.h"

namespace {

// What the engine asked of the generated side, in order.
std::vector<std::string> calls;

// The counters and logs are public fields, so a test reads them back directly. What tic answers is
// a field as well: AGAIN keeps the packet in its wait list, and a test that sets DONE makes the
// packet end at its next run.
class TestPkt : public Cv_CigiPkt {
 public:
  using Cv_CigiPkt::Cv_CigiPkt;
  int init(int phase, MData* data) override {
    (void)data;
    phases.push_back(phase);
    // Other phases go into phases alone. A RESET is also put in the shared call log because it
    // comes with activation, so the order of the reset entries shows the order in which packets
    // were activated.
    if (phase == RESET) calls.push_back("reset " + std::string(getName()));
    return 1;
  }
  int tic() override {
    tics++;
    calls.push_back("tic " + std::string(getName()));
    return ticResult;
  }
  void react(Event*) override {}
  // Filled in by the manager's INIT pass, so a null here after the network's init means the packet
  // was not reached.
  void setManager(Cv_CigiMgr* m) override { manager = m; }
  void remove(Cv_Entity*) override { removes++; }

  std::vector<int> phases;
  int tics = 0;
  int ticResult = AGAIN;
  int removes = 0;
  Cv_CigiMgr* manager = nullptr;
};

// A point of the diagram as the generated point class makes it: its condition and filter.
class TestPoint : public Cv_Point {
 public:
  using Cv_Point::Cv_Point;
  // A plain field stands for the condition, so a test can turn the point from waiting to firing
  // between two steps.
  int cond() override { return condition; }
  int accept(void*) override { return accepting; }
  int condition = 0;
  int accepting = 1;
};

// Every call of the generated side lands in the shared log in call order, and tic, sendBuffer and
// the point table answer from fields that a test can change in the middle of a run.
class FakeCigiMgr : public Cv_CigiMgr {
 public:
  int tic() override {
    calls.push_back("mgr tic");
    return ticResult;
  }
  int setHeader(int mode) override {
    calls.push_back("setHeader " + std::to_string(mode));
    hdr_set = 1;
    return 1;
  }
  // nb_pkt is back to 0 when this returns, so the engine has to take its packet count before the
  // call. With nb_pkt at 3, the sentPackets of 3 that a test expects cannot be read afterwards.
  int sendBuffer() override {
    calls.push_back("sendBuffer");
    sends++;
    // The hook runs before the counters are cleared and receives the manager itself, so it can
    // queue packets again while a send is in progress.
    if (onSend) onSend(this);
    nb_pkt = 0;
    hdr_set = 0;
    return bytesPerSend;
  }
  int standby() override {
    calls.push_back("standby");
    return 1;
  }
  void init(int phase, MData* data) override {
    phases.push_back(phase);
    // The packets learn their manager before the base class does its own INIT work, and other
    // phases leave the link as it is.
    if (phase == INIT)
      for (int i = 0; i < nb(); i++) get(i)->setManager(this);
    Cv_CigiMgr::init(phase, data);
  }
  // Every point of the diagram is made as a TestPoint, which is what makes the static_cast of list
  // entries and found objects valid in the tests.
  Cv_Base* createPoint(MainType type, int pointId, MainType ptype, int pid) override {
    return new TestPoint(type, pointId, ptype, pid);
  }
  // The pointer goes straight into pointRows, so that vector must not grow while the engine is
  // walking the table. The walk needs the zero row at the end.
  PointTbl* getPointTbl() override { return pointRows.data(); }

  int ticResult = AGAIN;
  int bytesPerSend = 100;
  int sends = 0;
  std::vector<int> phases;
  std::vector<PointTbl> pointRows;
  std::function<void(FakeCigiMgr*)> onSend;
};

// The defaults describe the commonest packet: rate 1, enabled, made by the factory, and with an
// entry point that fires at start. So {"A"} is enough for it, while {"B", 1, 0, false} is listed
// in the table but gets no object.
struct PktSpec {
  PktSpec(std::string n, float r = 1, int off = 0, bool make = true, int mode = 0,
          std::string keys = "", std::string to = "")
      : name(std::move(n)), rate(r), disabled(off), made(make), entryMode(mode),
        names(std::move(keys)), next(std::move(to)) {}
  std::string name;
  float rate;                  // base ticks
  int disabled;
  bool made;                   // the factory makes it
  int entryMode;               // -1 no entry point; 0 at start; 14 or 18 on events; 16 facts
  std::string names;           // the entry point's event or fact names
  std::string next;            // the packet the arrow leads to
};

// Both vectors are at file scope because the table's functions are plain function pointers and
// carry no context. Row i of one belongs to entry i of the other, and pktRows has one extra row,
// the end mark. Building another CigiWorld overwrites both, so a network must be built before the
// next world is made.
std::vector<CigiPktTbl> pktRows;
std::vector<PktSpec> pktSpecs;

const CigiPktTbl* testPktTable() { return pktRows.data(); }
Cv_CigiPkt* createTestPkt(int pktId, Cv_Network* net) {
  for (size_t i = 0; i < pktRows.size(); i++) {
    // The order of the tests matters: valid is checked first because the end row has no partner in
    // pktSpecs, and reading made for it would run past that vector.
    if (!pktRows[i].valid || pktRows[i].id != pktId || !pktSpecs[i].made) continue;
    TestPkt* p = new TestPkt(pktId);
    p->network = net;
    return p;
  }
  // Null covers both an unknown id and a spec whose made is false. The network's build ends at the
  // first such row.
  return nullptr;
}

// The definitions of the packets (ids 701, 703 ...; entry points one above), the generated
// entry over them and a network with a fake manager built over both.
class CigiWorld {
 public:
  // Ids go up by two to leave room for the entry point: the first packet is 701 with point 702,
  // the second 703 with point 704. The step is taken even when a packet has no entry point, so the
  // tests can find a point as the packet's id plus 1.
  explicit CigiWorld(const std::vector<PktSpec>& specs) {
    pktRows.clear();
    pktSpecs = specs;
    int id = 701;
    for (const PktSpec& s : specs) {
      Packet* d = defs.cigi.create(0, 0, s.name.c_str());
      d->id = id;
      d->disabled = static_cast<int16_t>(s.disabled);
      d->rate.period = s.rate;
      d->rate.mode = 0;
      CigiPktTbl row{1, id, {0}};
      std::snprintf(row.name, sizeof row.name, "%s", s.name.c_str());
      pktRows.push_back(row);
      // With entryMode -1 neither the definition nor the point table gets an entry point, so the
      // packet can be reached only through another packet's arrow or a point added by hand.
      if (s.entryMode >= 0) {
        d->addPoint(2);
        d->entryPoint->id = id + 1;
        Trigger& t = d->entryPoint->trigger;
        // Mode 0 gives the start trigger with eventMode 0. Any other mode leaves kind at 0 and
        // goes into eventMode unchanged, so 14 becomes kind 0 and eventMode 14.
        t.kind = s.entryMode == 0 ? TRG_AT_START : 0;
        t.eventMode = s.entryMode == 0 ? 0 : s.entryMode;
        if (!s.names.empty()) t.setKeywords(s.names.c_str());
        PointTbl p{};
        p.valid = 1;
        p.type = TT_EPoint;
        p.id = id + 1;
        p.leadsToType = TT_CigiPkt;
        p.leadsToId = id;
        points.push_back(p);
      }
      id += 2;
    }
    // The arrows need a second pass, because a packet may lead to one defined after it: in A to B,
    // B does not exist yet while A is being made.
    for (const PktSpec& s : specs)
      if (!s.next.empty())
        defs.cigi.findByName(s.name.c_str())->setArrowTarget(defs.cigi.findByName(s.next.c_str()));
    // Rows of zeros close both tables. A test that adds a point row of its own has to put it in
    // front of this end row.
    pktRows.push_back(CigiPktTbl{0, 0, {0}});
    points.push_back(PointTbl{});
    table.getCigiPktTbl = testPktTable;
    table.createCigiPkt = createTestPkt;
    // The table is registered by address and is a member of this object, so the world must stay in
    // place for as long as it is installed. The destructor takes it out again.
    cvSetGenerated(&table);
    calls.clear();
  }
  ~CigiWorld() { cvSetGenerated(nullptr); }

  // The manager is attached before build, so the packets and points are built under the fake one.
  // The point rows are copied here, which means later changes to points do not reach this network.
  // The caller owns the network returned; mgr is just a borrowed pointer to its manager.
  Cv_Network* makeNetwork(bool statistics = false) {
    defs.cigi.settings.igTrace = statistics ? 1 : 0;
    auto* net = new Cv_Network(0);
    mgr = new FakeCigiMgr;
    mgr->pointRows = points;
    net->cigi = mgr;
    net->build(&defs);
    net->init(INIT, nullptr);
    return net;
  }
  TestPkt* pkt(Cv_Network* net, const char* name) {
    // The cast holds because the factory makes nothing but TestPkt. A name that was not built
    // gives null.
    return static_cast<TestPkt*>(net->find(TT_CigiPkt, name));
  }
  // One engine step of the network at time t (the cycle counter moves on).
  void step(Cv_Network* net, double t) {
    // The clock is moved before the update and given the same time as the argument, so code that
    // reads either one sees the same instant.
    engineClock.cycle++;
    engineClock.currentTime = t;
    net->update(t);
  }
  int count(const std::string& call) {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  Networks defs;
  GeneratedEngine table;
  FakeCigiMgr* mgr = nullptr;
  std::vector<PointTbl> points;
};

class CigiTest : public testing::Test {
 protected:
  void SetUp() override {
    // The engine clock is global, so without this reset a test would start at the cycle and time
    // where the one before it stopped.
    engineClock.cycle = 0;
    engineClock.currentTime = 0;
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    // Fetching the text also ends the capture. It has to come before the fputs, which would
    // otherwise write into the capture and not reach the console.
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
         // C could be made, but its row comes after the one that failed, so the count stays at 1
         // and C is not found.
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
         EXPECT_EQ(a->tics, 0);
         w.step(net, 0.3);
         EXPECT_EQ(a->tics, 1);
       }},
      {"with synchrone on the update queues no header and sends nothing",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         net->cigi->db->synchrone = 1;
         net->activate(nullptr, nullptr);
         // Three steps are the least that show a run: the entry point fires in the first, A starts
         // in the second and ticks in the third. The count of 1 below shows that the packets still
         // run without the header and the send.
         for (int i = 1; i <= 3; i++) w.step(net, i * 0.1);
         EXPECT_EQ(w.count("setHeader 1"), 0);
         EXPECT_EQ(w.count("sendBuffer"), 0);
         EXPECT_EQ(w.pkt(net, "A")->tics, 1);
         // Generated code sends in its own time: counted, sent, the next header queued.
         net->cigi->nb_pkt = 2;
         EXPECT_EQ(net->cigi->syncSend(), 100);
         EXPECT_EQ(net->cigi->sentPackets, 2);
         EXPECT_EQ(net->cigi->bytesSent, 100);
         // The header must come after the send, since sendBuffer empties the buffer and clears
         // hdr_set. A header queued first would go out with the old packets.
         EXPECT_EQ(calls.back(), "setHeader 1");
       }},
      {"SKIP skips the wait lists of the step but still sends",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         net->activate(nullptr, nullptr);
         for (int i = 1; i <= 3; i++) w.step(net, i * 0.1);
         ASSERT_EQ(w.pkt(net, "A")->tics, 1);
         w.mgr->ticResult = SKIP;
         calls.clear();
         // The header is queued and the buffer sent even though no packet ran. The skip lasts for
         // this step alone: once tic answers AGAIN, the next step takes A from 1 run to 2.
         w.step(net, 0.4);
         EXPECT_EQ(w.pkt(net, "A")->tics, 1);
         EXPECT_EQ(calls, (std::vector<std::string>{"mgr tic", "setHeader 1", "sendBuffer"}));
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
         // Two periods of 7 fit into the 14 steps, but how many runs fall inside depends on where
         // the first due step lies, so the check allows one or two.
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
         // The link has to be up, with ig_mode not 0, or the flush would send nothing and the
         // limit would not be reached.
         net->cigi->ig_mode = 1;
         // Every send queues the packet again, so the list never empties.
         w.mgr->onSend = [a](FakeCigiMgr* m) { m->addToActivationList(a); };
         // The step above has logged calls of its own. Dropping them lets the counts below stand
         // for the flush alone: one header and one send in each of 100 passes.
         calls.clear();
         net->onEngineState(8);
         EXPECT_EQ(w.count("sendBuffer"), 100);
         EXPECT_EQ(w.count("setHeader 1"), 100);
       }},
      {"the flush stops when the link is down or nothing waits to start",
       {{"A"}},
       [](CigiWorld& w, Cv_Network* net) {
         TestPkt* a = w.pkt(net, "A");
         net->activate(nullptr, nullptr);
         net->onEngineState(8);   // nothing activated yet
         EXPECT_EQ(w.mgr->sends, 0);
         w.step(net, 0.1);
         ASSERT_TRUE(net->cigi->activation.hasElem(a));
         // The count is kept because the step has already sent. The checks that follow compare
         // against it, not against 0.
         const int sent = w.mgr->sends;
         net->cigi->ig_mode = 0;
         net->onEngineState(8);
         EXPECT_EQ(w.mgr->sends, sent);
         net->cigi->ig_mode = 2;
         net->onEngineState(8);
         // One pass is enough: it moves A from the activation list to the cycle list, and with
         // nothing left to start the loop ends.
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
         for (int i = 1; i <= 4; i++) w.step(net, i * 0.1);
         EXPECT_EQ(a->tics, 0);
         EXPECT_FALSE(net->cigi->cycleWait.hasElem(a));
       }},
  };
  // The rows share one SetUp, so the cycle counter runs on from row to row while each row starts
  // its times again at 0.1. A check on the absolute cycle number would therefore depend on the
  // order of the rows.
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CigiWorld world(c.packets);
    // The network is declared after the world and so is destroyed first, while the definitions and
    // the generated table it was built over still exist.
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    c.check(world, net.get());
  }
}

// ---- the step's calls, the idle step and the end of a packet ----------------------------------------

TEST_F(CigiTest, TheStepBracketsThePacketsWithTheHeaderAndTheSend) {
  CigiWorld world({{"A"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  EXPECT_EQ(world.pkt(net.get(), "A")->manager, world.mgr) << "the generated INIT hands itself";
  net->activate(nullptr, nullptr);
  // These two steps fire the entry point and start A, so the logged step is the first in which A
  // ticks. Their sends had nb_pkt at 0 and added nothing, which is why sentPackets is exactly 3
  // below.
  for (int i = 1; i <= 2; i++) world.step(net.get(), i * 0.1);
  calls.clear();
  world.mgr->nb_pkt = 3;
  world.step(net.get(), 0.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"mgr tic", "setHeader 1", "tic A", "sendBuffer"}));
  EXPECT_EQ(net->cigi->sentPackets, 3);
  // While the engine is ready and not running, the idle step keeps the link in Operate.
  calls.clear();
  EXPECT_EQ(net->idle(), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"standby"});
  // Suspended, the update answers 1 and asks nothing.
  calls.clear();
  net->cigi->suspended = 1;
  EXPECT_EQ(net->cigi->update(0.4), 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CigiTest, WithoutPacketsNothingIsAskedOfTheGeneratedManager) {
  // With no specs the packet table is just its end row, so the manager exists but holds no
  // packets. Both the update and the idle step must then leave it alone.
  CigiWorld world({});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  net->activate(nullptr, nullptr);
  calls.clear();
  world.step(net.get(), 0.1);
  EXPECT_EQ(net->idle(), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CigiTest, APacketThatEndsActivatesItsNextPacketOrStopsTheNetwork) {
  // B has no entry point, so A's arrow is its only way to be activated. C starts by itself and has
  // no arrow, so what happens when it ends is decided by its endMode.
  CigiWorld world({{"A", 1, 0, true, 0, "", "B"}, {"B", 1, 0, true, -1}, {"C", 1, 0, true, 0}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  TestPkt* a = world.pkt(net.get(), "A");
  TestPkt* b = world.pkt(net.get(), "B");
  TestPkt* c = world.pkt(net.get(), "C");
  c->endMode = 2;
  net->activate(nullptr, nullptr);
  for (int i = 1; i <= 3; i++) world.step(net.get(), i * 0.1);
  ASSERT_EQ(a->tics, 1);
  a->ticResult = DONE;
  world.step(net.get(), 0.4);
  EXPECT_FALSE(net->cigi->cycleWait.hasElem(a));
  EXPECT_TRUE(net->cigi->activation.hasElem(b)) << "the arrow's packet is activated";
  // This update is called directly, without step, so the cycle counter and the engine clock stay
  // where they were.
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
  // The ring is a global that is bound here to local storage. It must be detached before the
  // header goes out of scope, and the pop after each step keeps its 16 slots from filling up.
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
  // 25 steps a quarter of a second apart run from 0 to 6.0. The record of second 2 is written at
  // 2.0 and covers the sends at 1.25, 1.5, 1.75 and 2.0: 4 packets and 40000 bytes.
  for (int i = 0; i <= 24; i++) {
    // The fake's sendBuffer sets this back to 0, so it has to be set again before each step to
    // count one packet per send.
    world.mgr->nb_pkt = 1;
    world.step(net.get(), i * 0.25);
    while (const EvtRecord* r = simEvents.pop()) posted.push_back(*r);
  }
  simEvents.detach();
  // Seconds 0 to 6: one record each, the first at the first step.
  ASSERT_EQ(posted.size(), 7u);
  for (const EvtRecord& r : posted) EXPECT_EQ(r.code, 1009);
  EXPECT_STREQ(posted[2].name, "00:00:02");
  const uint8_t* p = posted[2].evt_dt.raw;
  int32_t words[2];
  int16_t shorts[5];
  // The record is packed: two 32-bit words at bytes 0 to 7, then five 16-bit values at bytes 8 to
  // 17. It is copied out with memcpy because the raw bytes need not be aligned for these types.
  std::memcpy(words, p, sizeof words);
  std::memcpy(shorts, p + 8, sizeof shorts);
  EXPECT_EQ(words[0], 0x01020304);
  EXPECT_EQ(words[1], 77);
  EXPECT_EQ(shorts[0], 1);
  EXPECT_EQ(shorts[1], 0) << "the counters are cleared with each record";
  EXPECT_EQ(shorts[2], 32767) << "four sends of 10000 bytes, clamped";
  EXPECT_EQ(shorts[3], 4);
  EXPECT_EQ(shorts[4], 0);
  // The first record still carried the counters as set.
  int16_t first[5];
  std::memcpy(first, posted[0].evt_dt.raw + 8, sizeof first);
  EXPECT_EQ(first[1], 5);
  EXPECT_EQ(first[4], -6);
  // One send, not four: the first record is written in the very first step, after that step's own
  // send has been counted.
  EXPECT_EQ(first[2], 10000);
  // Without the statistics switch nothing is posted.
  CigiWorld quiet({{"A"}});
  std::unique_ptr<Cv_Network> net2(quiet.makeNetwork(false));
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
  // The rows sit on both sides of each limit. Cut to 16 bits, 32768 would turn into -32768, 70000
  // into 4464 and -40000 into 25536, so a wrapped value cannot pass for a clamped one.
  const Row rows[] = {{0, 0}, {32767, 32767}, {32768, 32767}, {70000, 32767}, {-5, -5},
                      {-40000, -32768}};
  for (const Row& r : rows) {
    // The record is made from the manager's fields alone, so this manager needs no network or
    // packets, and a new one for each row starts with fresh counters.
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
    uint8_t out[18];
    cigiStatisticsRecord(m, out);
    int16_t got;
    // Byte 12 is the third 16-bit value: 8 bytes of words, then two values of 2 bytes each.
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
  calls.clear();
  // With "a,b" the name b is looked up first and wakes OnB and Always in list order, then a wakes
  // OnA. The points of mode 14 leave the list when they fire; the one of mode 18 stays.
  Event* e = new Event("a,b", T_None, nullptr, nullptr);
  EXPECT_EQ(net->dispatchEvent(e, TK_CigiPacket), 0);
  e->release();
  EXPECT_EQ(calls, (std::vector<std::string>{"reset OnB", "reset Always", "reset OnA"}));
  EXPECT_EQ(m->eventWait.nbElem(), 1) << "the repeating point stays";
  EXPECT_EQ(m->eventWait[0]->id, world.pkt(net.get(), "Always")->id + 1);
  EXPECT_EQ(m->activation.nbElem(), 3);
  // Another kind of event does not reach the CIGI diagram.
  calls.clear();
  e = new Event("b", T_None, nullptr, nullptr);
  net->dispatchEvent(e, TK_Socket);
  EXPECT_TRUE(calls.empty());
  // The same event, sent as a network event, does reach the diagram. Always is reset again
  // although it is already waiting to start.
  net->dispatchEvent(e, TK_Network);
  e->release();
  EXPECT_EQ(calls, std::vector<std::string>{"reset Always"});
  // A filter that refuses keeps the point waiting.
  static_cast<TestPoint*>(m->eventWait[0])->accepting = 0;
  calls.clear();
  e = new Event("b", T_None, nullptr, nullptr);
  net->dispatchEvent(e, TK_CigiPacket);
  e->release();
  EXPECT_TRUE(calls.empty());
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
  // The entry points fire at start and would activate all three packets in the first step, which
  // would spoil the activation counts below.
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
  // The answer tells a new entry (1) from one already listed (0). After the change the order is A
  // at 0.5, B at 1.0, C at 2.0.
  EXPECT_EQ(m->addToTimeList(&p[0]->timer), 0);
  EXPECT_EQ(m->timeWait[0]->owner, p[0]);
  calls.clear();
  // A's wake time of 0.5 has passed, yet the list is looked at only when the whole second changes,
  // so A waits until second 1.
  world.step(net.get(), 0.6);   // second 0: the list second is 0 already
  EXPECT_TRUE(calls.empty() || calls == std::vector<std::string>({"mgr tic", "setHeader 1", "sendBuffer"}));
  EXPECT_EQ(m->timeWait.nbElem(), 3);
  world.step(net.get(), 1.2);   // second 1: 0.5 and 1.0 are due, in that order
  EXPECT_EQ(m->timeWait.nbElem(), 1);
  EXPECT_EQ(m->activation.nbElem(), 2);
  EXPECT_EQ(m->activation[0], world.pkt(net.get(), "A"));
  EXPECT_EQ(m->activation[1], world.pkt(net.get(), "B"));
  world.step(net.get(), 1.9);   // the same second: nothing more
  EXPECT_EQ(m->timeWait.nbElem(), 1);
  // A wake time equal to the current time counts as due, so C fires at exactly 2.0.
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
  // The row goes in front because the last one is the end mark, and before makeNetwork because
  // that call copies the rows.
  world.points.insert(world.points.begin(), cond);
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_CigiMgr* m = net->cigi;
  net->activate(nullptr, nullptr);
  auto* condPoint = static_cast<TestPoint*>(m->findObject(710));
  ASSERT_NE(condPoint, nullptr);
  // The point finds its packet through leadsToId, 701, which is the id of the first spec.
  EXPECT_EQ(condPoint->parentElement, world.pkt(net.get(), "OnCond"));
  condPoint->rate.reset(1, 0, 1);
  m->addToConditionList(condPoint);
  ASSERT_EQ(m->factWait.nbElem(), 1);
  world.step(net.get(), 0.1);
  world.step(net.get(), 0.2);
  EXPECT_EQ(m->conditionWait.nbElem(), 1) << "the condition is false";
  // The number of checks so far depends on when the rate came due, so the test below asks just
  // that it has grown, not for an exact figure.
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
  // The flush and rewind are required between writing and reading the same stream. The file is
  // left at its end, so a caller that wants to read it again must rewind it.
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
  for (int i = 1; i <= 3; i++) world.step(net.get(), i * 0.1);
  auto* timed = static_cast<TestPoint*>(m->findObject(world.pkt(net.get(), "T")->id + 1));
  ASSERT_NE(timed, nullptr);
  // 9.0 lies well past the three steps taken, so the record is still waiting both when the
  // snapshot is written and when it comes back.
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
  EXPECT_EQ(m->cycleWait.nbElem(), 0) << "the ids wait for the rebuild";
  // The snapshot holds ids, not pointers. Restore reads them, and this second call looks up the
  // objects and fills the lists, so it has to follow restore before the next step.
  net->rebuild();
  EXPECT_EQ(m->cycleWait.nbElem(), cycles);
  EXPECT_TRUE(m->cycleWait.hasElem(world.pkt(net.get(), "A")));
  ASSERT_EQ(m->eventWait.nbElem(), 1);
  EXPECT_EQ(m->eventWait[0]->id, world.pkt(net.get(), "Ev")->id + 1);
  ASSERT_EQ(m->timeWait.nbElem(), 1);
  EXPECT_EQ(m->timeWait[0]->owner, timed);
  EXPECT_FLOAT_EQ(m->timeWait[0]->wakeTime, 9.0f);
  // The step time was 3 * 0.1, which is not exactly the double 0.3. The comparison allows a few
  // units in the last place, where a plain equality would fail.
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
  // The diagram's points are listed on activation, so before it the two packets are counted but
  // every list is reported as empty.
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
  // A's start point is in the cycle list and Ev's in the event list. Only the headings are
  // compared here, so the text of the entries can change without breaking the test.
  EXPECT_NE(text.find("  Event Wait List (1)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Cycle Wait List (1)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  No Fact List\n"), std::string::npos) << text;
}

TEST_F(CigiTest, TheStopEmptiesTheListsAndDestroysThePoints) {
  CigiWorld world({{"A"}, {"Ev", 1, 0, true, 14, "go"}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_CigiMgr* m = net->cigi;
  net->activate(nullptr, nullptr);
  // After this step A is waiting to start and Ev's point is waiting for its event, so the stop has
  // something to clear.
  world.step(net.get(), 0.1);
  ASSERT_EQ(m->points.nbElem(), 2);
  net->deactivate(QUIT);
  EXPECT_EQ(m->points.nbElem(), 0);
  EXPECT_EQ(m->eventWait.nbElem() + m->cycleWait.nbElem() + m->activation.nbElem(), 0);
  EXPECT_EQ(m->started, 0);
  EXPECT_EQ(world.mgr->phases.back(), STOP);
  // The next activation builds the diagram again.
  net->activate(nullptr, nullptr);
  // Two points again, not four: the old ones are gone and new objects have taken their place, so a
  // pointer to a point must not be kept across a stop.
  EXPECT_EQ(m->points.nbElem(), 2);
  EXPECT_EQ(m->eventWait.nbElem(), 1);
}

TEST_F(CigiTest, EntitiesLeavingAndFocusReachEveryPacket) {
  CigiWorld world({{"A"}, {"Off", 1, 1}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  net->entityRemoved(nullptr);
  net->focusPass(ENTITY_FOCUS, nullptr);
  // Neither a disabled packet nor a network that was not activated is left out: both calls go to
  // every packet built, whether or not it is in a wait list.
  for (const char* name : {"A", "Off"}) {
    TestPkt* p = world.pkt(net.get(), name);
    EXPECT_EQ(p->removes, 1) << name;
    EXPECT_EQ(p->phases.back(), ENTITY_FOCUS) << name;
  }
}

}  // namespace
