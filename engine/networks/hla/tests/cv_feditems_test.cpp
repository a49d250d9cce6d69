// Runtime federation items: the build from the generated table, what the federate code reports
// (discoveries and publications, at once while the engine runs, else pending until the next
// init pass in a running state), the users posted to the GUI, the subscribe cache, the start and
// cycle of publishing items, events by name, and the GUI's update of an item. The items are
// derived by hand; their calls stand for a federate ambassador (no runtime infrastructure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "database/entity.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/hla/cv_feditems.h"
#include "engine/networks/cv_network.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/motion_fixture.h"
#include "engine/tests/support/test_feditems.h"
#include "link/link_attach.h"
#include "link/shared_word.h"

namespace {

// Holds back what a test prints, and shows it only if the test has failed, so the log of a good
// run stays short. It is declared first in each test and therefore covers the teardown of the
// objects after it.
class Quiet {
 public:
  Quiet() { testing::internal::CaptureStdout(); }
  ~Quiet() {
    std::string text = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::fputs(text.c_str(), stdout);
  }
};

// The engine's state word, on a control block of the test's own.
class EngineState {
 public:
  // The previous pointer is saved before the global is turned to the test's own block, and the
  // destructor puts it back, since the block ends with this object.
  explicit EngineState(int state) : saved_(rtc_shm) {
    rtc_shm = &block_;
    set(state);
  }
  ~EngineState() { rtc_shm = saved_; }
  void set(int state) { wordStore(&block_.sim_mode, state); }

 private:
  RtcSharedMem block_{};
  RtcSharedMem* saved_;
};

// The GUI's event ring of the test (the engine's posts land there).
class PostCapture {
 public:
  // The ring has 32 slots and lies inside this object. simEvents is global, so the destructor must
  // detach it before the storage goes.
  PostCapture() { simEvents.bind(&header_, slots_, sizeof slots_, 32, true); }
  ~PostCapture() { simEvents.detach(); }
  // Reading empties the ring: a second call returns just what was posted after the first. The
  // records are copied, so they stay valid when slots are used again.
  std::vector<EvtRecord> records() {
    std::vector<EvtRecord> list;
    while (const EvtRecord* r = simEvents.pop()) list.push_back(*r);
    return list;
  }
  // "name|second name|text" of every post.
  std::vector<std::string> posts() {
    std::vector<std::string> list;
    // The payload is read as text from its first byte. A "_FedUsedBy" post begins with a zero word
    // and would show up as empty text here, so tests of its content use records() instead.
    for (const EvtRecord& r : records())
      list.push_back(std::string(r.name) + "|" + r.name2 + "|" + reinterpret_cast<const char*>(r.evt_dt.raw));
    return list;
  }

 private:
  EvtRingHeader header_{};
  unsigned char slots_[32 * sizeof(EvtRecord)];
};

// An entity of a scenario: its design record (name) and id.
struct NamedEntity {
  NamedEntity(const char* name, int id) : record(new EntRep(nullptr, TT_Entity, name)) {
    e.db = record.get();
    e.id = id;
  }
  // Declared before the entity, so it is destroyed after it: e.db points to this record for as
  // long as the entity exists.
  std::unique_ptr<EntRep> record;
  MotionEntity e;
};

// The definition's object references as "handle:name".
std::vector<std::string> refsOf(FedItem* d) {
  // The order of the references is kept, so a comparison also checks in which order they were
  // added.
  std::vector<std::string> out;
  for (const FedItem::ObjectRef& r : d->refs) out.push_back(std::to_string(r.id) + ":" + r.name);
  return out;
}

// Direction 0 publishes and 1 subscribes; the handles are the object classes the item answers for.
// Rate, events, users and the off mark keep the fixture's defaults unless a test sets them.
FedSpec spec(const char* name, int direction, int kind, std::vector<int> handles) {
  FedSpec s;
  s.name = name;
  s.direction = direction;
  s.kind = kind;
  s.handles = std::move(handles);
  return s;
}

using Names = std::vector<std::string>;

// Entities of the test lent to a scenario's list: taken back before the scenario goes.
class Lent {
 public:
  Lent(Cv_Scenario& scen, std::initializer_list<NamedEntity*> list) : scen_(scen) {
    for (NamedEntity* n : list) scen_.entities.entities.addElem(&n->e);
  }
  // The list is emptied without touching the entities, which are locals of the test. The guard
  // must be declared after the scenario and the entities so that it is the first of them to go.
  ~Lent() { scen_.entities.entities.clear(); }

 private:
  Cv_Scenario& scen_;
};

TEST(FedItems, TheBuildMakesAnItemForEveryRowOfTheGeneratedTable) {
  Quiet quiet;
  FedSpec off = spec("pOff", 0, 0, {});
  off.off = 1;
  const std::string eighty(80, 'G');   // a row's name that fills its field
  // Three rows with definitions and two names without one make a table of five, in this order.
  FedWorld world({spec("pTank", 0, 0, {11}), spec("sTank", 1, 0, {11}), off}, {"Ghost", eighty});
  // Bound before the network is made, because the messages checked below are posted during the
  // build.
  PostCapture capture;
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  ASSERT_EQ(net->feditems.count(), 5);
  TestFedItem* p = world.item(net.get(), "pTank");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->def, world.definition("pTank"));
  EXPECT_EQ(p->network, net.get());
  // The fixture numbers the rows from 701 on, so the first row gets 701 and the second 702.
  EXPECT_EQ(p->id, 701);
  EXPECT_EQ(p->disabled, 0);
  EXPECT_EQ(world.item(net.get(), "pOff")->disabled, 1) << "the definition is off";
  EXPECT_EQ(net->feditems.items[3]->getDb(), nullptr) << "a row without definition stays";
  // rtcInform() posts under the name RTC with its title as second name. The two rows without a
  // definition are reported in table order.
  EXPECT_EQ(capture.posts(), (Names{"RTC|HLA|Cannot build Federate (Ghost)!\n",
                                    "RTC|HLA|Cannot build Federate (" + eighty.substr(0, 79) + ")!\n"}))
      << "a name read within its field";
  EXPECT_EQ(net->count(), 5);

  // Federation off in the database: no item.
  world.sockets.definitions.hla.hlaOff = 1;
  // The switch is read during the build, so it takes a second network to see its effect; the first
  // keeps its five items.
  std::unique_ptr<Cv_Network> none(world.makeNetwork());
  EXPECT_EQ(none->feditems.count(), 0);
  // The build returns before it reads the table, so the two unknown names are not reported again.
  EXPECT_TRUE(capture.posts().empty());
}

TEST(FedItems, APendingDiscoveryIsAppliedAtTheNextInitPassInStates3To6) {
  Quiet quiet;
  struct Case {
    int state;
    int phase;
    bool applied;
  };
  // Starting, started and paused replay the record in whichever phase is given, except CLEAN: the
  // last row is a running engine whose record still has to wait.
  const Case cases[] = {{RTC_Idle, START, false},     {RTC_Starting, START, true},
                        {RTC_Started, INIT, true},     {RTC_Pausing, START, false},
                        {RTC_Paused, RESET, true},     {RTC_Stopping, START, false},
                        {RTC_Started, CLEAN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " phase " + std::to_string(c.phase));
    // Each case has its own world and network, so a reference stored by one case cannot satisfy
    // the next.
    FedWorld world({spec("sTank", 1, 0, {11})});
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    // The engine must be idle at the moment of the report, or the discovery would be applied at
    // once and never be pending.
    EngineState state(RTC_Idle);
    net->feditems.discover(11, 501, "T1");
    EXPECT_EQ(net->feditems.pendingDiscoveries.size(), 1u);
    EXPECT_TRUE(refsOf(world.definition("sTank")).empty());
    state.set(c.state);
    net->init(c.phase, nullptr);
    EXPECT_EQ(refsOf(world.definition("sTank")), c.applied ? Names{"501:T1"} : Names{});
    // The record is in one place at a time: either in the definition's references or still on the
    // pending list.
    EXPECT_EQ(net->feditems.pendingDiscoveries.size(), c.applied ? 0u : 1u);
  }
}

TEST(FedItems, TheReplayAppliesEachPendingRecordOnceAndKeepsTheOthersOnce) {
  Quiet quiet;
  // Both items answer for class 11, so the direction alone decides which of them gets a record.
  FedWorld world({spec("sTank", 1, 0, {11}), spec("pTank", 0, 0, {11})});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_FedMgr& m = net->feditems;
  EngineState state(RTC_Idle);
  m.discover(11, 1, "a");
  m.discover(99, 2, "b");    // no item holds class 99
  m.publish(11, 3, "c");
  m.publish(98, 4, "d");
  state.set(RTC_Started);
  // One pass replays both lists: records 1 and 3 find an item, records 2 and 4 ask for classes
  // nobody holds and stay.
  net->init(START, nullptr);
  EXPECT_EQ(refsOf(world.definition("sTank")), Names{"1:a"});
  EXPECT_EQ(refsOf(world.definition("pTank")), Names{"3:c"});
  // The size is asserted first, since the next check reads element 0.
  ASSERT_EQ(m.pendingDiscoveries.size(), 1u);
  EXPECT_STREQ(m.pendingDiscoveries[0].name, "b");
  ASSERT_EQ(m.pendingPublications.size(), 1u);
  EXPECT_STREQ(m.pendingPublications[0].name, "d");
  // The instance goes; the applied record does not bring it back, the others stay once.
  m.remove(1);
  EXPECT_TRUE(refsOf(world.definition("sTank")).empty());
  // Two more passes: a replay that put the waiting records back twice would show as a size above 1
  // below, and one that kept applied records would bring instance 1 back.
  net->init(START, nullptr);
  net->init(START, nullptr);
  EXPECT_TRUE(refsOf(world.definition("sTank")).empty());
  EXPECT_EQ(m.pendingDiscoveries.size(), 1u);
  EXPECT_EQ(m.pendingPublications.size(), 1u);
  // Once an item answers for the class, the waiting record applies and leaves.
  world.item(net.get(), "sTank")->addHdl(99);
  net->init(START, nullptr);
  // Handle 99 was added to the subscriber after the report came in, which shows that the classes
  // are compared at each replay and not when the record is made.
  EXPECT_EQ(refsOf(world.definition("sTank")), Names{"2:b"});
  EXPECT_TRUE(m.pendingDiscoveries.empty());
}

TEST(FedItems, DiscoverReachesTheFirstSubscriberAndPublishEveryPublisher) {
  Quiet quiet;
  // sI and pI have kind 1 and must be passed over in spite of the matching class. p2 holds 11 as
  // its second handle, so the whole handle list has to be searched.
  FedWorld world({spec("s1", 1, 0, {11}), spec("s2", 1, 0, {11}), spec("sI", 1, 1, {11}),
                  spec("p1", 0, 0, {11}), spec("p2", 0, 0, {12, 11}), spec("pI", 0, 1, {11}),
                  spec("s3", 1, 0, {12})});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  EngineState state(RTC_Started);
  Cv_FedMgr& m = net->feditems;
  m.discover(11, 5, "x");
  m.publish(11, 6, "y");
  m.discover(12, 7, "z");
  m.discover(13, 8, "nobody");   // no item: dropped while running, not kept
  struct Case {
    const char* item;
    Names refs;
  };
  // s1 stands before s2 in the table and takes instance 5 alone, while p1 and p2 both get 6. Class
  // 12 is also held by p2, but a discovery looks at subscribers, so 7 goes to s3.
  const Case cases[] = {{"s1", {"5:x"}}, {"s2", {}},        {"sI", {}}, {"p1", {"6:y"}},
                        {"p2", {"6:y"}}, {"pI", {}},        {"s3", {"7:z"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(refsOf(world.definition(c.item)), c.refs);
  }
  EXPECT_TRUE(m.pendingDiscoveries.empty());
  // A deleted instance leaves every item that had it.
  m.remove(6);
  EXPECT_TRUE(refsOf(world.definition("p1")).empty());
  EXPECT_TRUE(refsOf(world.definition("p2")).empty());
  // This is the item's own remove by handle, which tells through its result whether there was a
  // reference; the manager's version above returns nothing.
  EXPECT_EQ(world.item(net.get(), "s1")->remove(5), 1);
  EXPECT_EQ(world.item(net.get(), "s1")->remove(5), 0) << "already gone";
}

TEST(FedItems, TheObjectRootIsTakenOutOfDiscoveredNamesOnly) {
  Quiet quiet;
  struct Case {
    bool discover;
    const char* given;
    const char* stored;
  };
  // The search is case-sensitive and takes out one occurrence even in the middle of a name. A null
  // name is stored as empty text, and a published name keeps the root.
  const Case cases[] = {
      {true, "HLAobjectRoot.Tank.T1", "Tank.T1"},
      {true, "X.HLAobjectRoot.Y.HLAobjectRoot.Z", "X.Y.HLAobjectRoot.Z"},   // the first only
      {true, "hlaobjectroot.Tank", "hlaobjectroot.Tank"},
      {true, nullptr, ""},
      {false, "HLAobjectRoot.Tank.T2", "HLAobjectRoot.Tank.T2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given ? c.given : "(null)");
    // Both items hold class 11, so a report that took the wrong direction would leave the checked
    // definition empty.
    FedWorld world({spec("sTank", 1, 0, {11}), spec("pTank", 0, 0, {11})});
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    EngineState state(RTC_Started);
    if (c.discover)
      net->feditems.discover(11, 9, c.given);
    else
      net->feditems.publish(11, 9, c.given);
    FedItem* d = world.definition(c.discover ? "sTank" : "pTank");
    ASSERT_EQ(d->refs.size(), 1u);
    EXPECT_EQ(d->refs[0].name, c.stored);
  }
}

TEST(FedItems, APendingNameIsCutTo79Characters) {
  Quiet quiet;
  FedWorld world({spec("sTank", 1, 0, {11})});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  EngineState state(RTC_Idle);
  const std::string longName(100, 'n');
  net->feditems.discover(11, 5, longName.c_str());
  ASSERT_EQ(net->feditems.pendingDiscoveries.size(), 1u);
  // The name is already cut while it waits, and the replay then stores it as it stands.
  EXPECT_EQ(std::string(net->feditems.pendingDiscoveries[0].name), longName.substr(0, 79));
  state.set(RTC_Started);
  net->init(START, nullptr);
  EXPECT_EQ(refsOf(world.definition("sTank")), Names{"5:" + longName.substr(0, 79)});
}

TEST(FedItems, AddTwiceKeepsOneEntryAndPostsTwiceWithThePayloadBytes) {
  Quiet quiet;
  FedWorld world({spec("pTank", 0, 0, {11})});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  TestFedItem* item = world.item(net.get(), "pTank");
  NamedEntity alpha("Alpha", 5);
  // Bound after the build, so the ring holds the posts of add() and del() and nothing from before.
  PostCapture capture;
  item->add(&alpha.e);
  item->add(&alpha.e);
  // The second add finds the entity listed and adds no entry, but it still posts, which accounts
  // for three records from two adds and one del.
  EXPECT_EQ(item->users.nbElem(), 1);
  EXPECT_EQ(item->has(&alpha.e), 1);
  item->del(&alpha.e);
  EXPECT_EQ(item->users.nbElem(), 0);
  std::vector<EvtRecord> r = capture.records();
  ASSERT_EQ(r.size(), 3u);
  const int32_t deltas[] = {1, 1, -1};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(r[i].name, "_FedUsedBy");
    EXPECT_STREQ(r[i].name2, "");
    // The expected payload is built by hand: zero word, delta at 4, entity name at 8, item name at
    // 88. Comparing all 168 bytes also proves that the space behind both names is zero.
    unsigned char expected[168] = {0};
    std::memcpy(expected + 4, &deltas[i], 4);
    std::memcpy(expected + 8, "Alpha", 5);
    std::memcpy(expected + 88, "pTank", 5);
    EXPECT_EQ(std::memcmp(r[i].evt_dt.raw, expected, sizeof expected), 0);
  }
  // A null entity is reported to the GUI and changes nothing.
  item->add(nullptr);
  item->del(nullptr);
  // The reports use the name RTC and not "_FedUsedBy", so the GUI's count of users is not moved by
  // a null entity.
  EXPECT_EQ(capture.posts(), (Names{"RTC|FedItem pTank|Cv_FedItem::add(null)!",
                                    "RTC|FedItem pTank|Cv_FedItem::del(null)!"}));
}

TEST(FedItems, SubscribeAndFocusOnShareOneCacheOfTheLastItem) {
  Quiet quiet;
  FedWorld world({spec("sA", 1, 0, {}), spec("sB", 1, 0, {})});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_FedMgr& m = net->feditems;
  TestFedItem* a = world.item(net.get(), "sA");
  TestFedItem* b = world.item(net.get(), "sB");
  // This first call fills the cache with item 701. The 7 is what the fixture's item answers, as
  // against the manager's 0 when there is no item.
  EXPECT_EQ(m.subscribe(701, 3, nullptr), 7);
  // Renumbered, the item is no longer found by a search: the next calls reach it through the
  // cache alone.
  a->id = 9999;
  EXPECT_EQ(m.subscribe(701, 4, nullptr), 7);
  EXPECT_EQ(m.focusOn(701, 5, nullptr), 7);
  EXPECT_EQ(a->calls, (Names{"subscribe 3", "subscribe 4", "focusOn 5"}));
  // Asking for 702 replaces the cached item, so the entry for 701 is lost and the next call with
  // that id has to search.
  EXPECT_EQ(m.subscribe(702, 1, nullptr), 7);
  EXPECT_EQ(b->calls, (Names{"subscribe 1"}));
  // Another id searched again: 701 is nobody's now.
  EXPECT_EQ(m.focusOn(701, 6, nullptr), 0);
  // An unknown id gives 0, and the two counts below show that neither item was called for it.
  EXPECT_EQ(m.subscribe(12345, 1, nullptr), 0);
  EXPECT_EQ(a->calls.size(), 3u);
  EXPECT_EQ(b->calls.size(), 1u);
  a->id = 701;
}

TEST(FedItems, PublishersStartOnTheirListsAndRunOnTheirRate) {
  Quiet quiet;
  FedSpec ev = spec("pEv", 0, 0, {});
  // An event name and a rate together: the item belongs on both the event list and the cycle list.
  ev.events = "go";
  ev.rate = 2;
  FedSpec cyc = spec("pCyc", 0, 0, {});
  FedSpec sub = spec("sSub", 1, 0, {});
  FedSpec none = spec("pNone", 0, 0, {});
  // A negative rate means not cyclic, so this publisher is initialised but gets no turn.
  none.rate = -1;
  FedSpec off = spec("pOff", 0, 0, {});
  off.off = 1;
  FedWorld world({ev, cyc, sub, none, off});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  Cv_FedMgr& m = net->feditems;
  net->activate(nullptr, nullptr);
  EXPECT_EQ(m.activation.nbElem(), 4) << "not the item whose definition is off";
  net->activate(nullptr, nullptr);
  EXPECT_EQ(m.activation.nbElem(), 4) << "once each";
  TestFedItem* pEv = world.item(net.get(), "pEv");
  TestFedItem* pCyc = world.item(net.get(), "pCyc");
  TestFedItem* sSub = world.item(net.get(), "sSub");
  TestFedItem* pNone = world.item(net.get(), "pNone");
  // The fixture item notes the phase of each init(), and counting INIT shows how often an item was
  // started.
  const auto inits = [](TestFedItem* t) { return std::count(t->phases.begin(), t->phases.end(), INIT); };
  // The count is taken before the updates, so INIT phases from the build or the activation do not
  // enter the comparison.
  const auto initsBefore = inits(pEv);
  for (int i = 0; i < 4; i++) {
    // The clock is moved by hand, one cycle before each update, because no engine loop runs here.
    engineClock.cycle++;
    EXPECT_EQ(net->update(i), 0);
  }
  EXPECT_EQ(m.activation.nbElem(), 0);
  EXPECT_TRUE(m.eventWait.hasElem(pEv));
  EXPECT_FALSE(m.eventWait.hasElem(pCyc));
  EXPECT_TRUE(m.cycleWait.hasElem(pEv) && m.cycleWait.hasElem(pCyc));
  // Kept off the cycle for different reasons: sSub does not publish, and pNone has a negative
  // rate.
  EXPECT_FALSE(m.cycleWait.hasElem(sSub) || m.cycleWait.hasElem(pNone));
  for (TestFedItem* t : {pEv, pCyc, sSub, pNone}) EXPECT_EQ(inits(t), initsBefore + 1) << "started once";
  // Rate 2 over four updates gives two turns. pCyc has the default rate and runs in all four,
  // including the update that activated it.
  EXPECT_EQ(pEv->tics, 2) << "every second step";
  EXPECT_EQ(pCyc->tics, 4);
  EXPECT_EQ(sSub->tics + pNone->tics, 0);
  // A result of 2 ends the cycle and stops the network.
  pCyc->ticResult = QUIT;
  engineClock.cycle++;
  EXPECT_EQ(net->update(5), 2);
  // The item leaves the cycle list by its own result; it is not disabled.
  EXPECT_FALSE(m.cycleWait.hasElem(pCyc));
  // The federate code's start reaches every item that is not off.
  m.start();
  EXPECT_EQ(std::count(pEv->calls.begin(), pEv->calls.end(), "start"), 1);
  EXPECT_TRUE(world.item(net.get(), "pOff")->calls.empty());
  EXPECT_EQ(m.itemsOf(1)->nbElem(), 1);
  // Counted by direction alone: pEv, pCyc, pNone and the switched-off pOff.
  EXPECT_EQ(m.itemsOf(0)->nbElem(), 4);
  // The stop empties the lists.
  net->deactivate(QUIT);
  EXPECT_EQ(m.cycleWait.nbElem() + m.eventWait.nbElem() + m.activation.nbElem(), 0);
}

TEST(FedItems, AnEventNameReachesItemsAndSocketsThatListIt) {
  Quiet quiet;
  FedSpec a = spec("pA", 0, 0, {});
  // The names differ from the event "fire" in case, and in pA the match is one field of a list.
  // "fired" in sC begins with the event's name and must not match.
  a.events = "Fire,other";
  FedSpec b = spec("sB", 1, 0, {});
  b.events = "fire";
  FedSpec c = spec("sC", 1, 0, {});
  c.events = "fired";
  SocketSpec s;
  s.name = "S";
  s.port = freeLoopbackPort(1);
  s.events = "fire";
  FedWorld world({a, b, c}, {}, {s});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  struct Case {
    int kind;
    bool items, socket;
  };
  // The kind of the event decides who is asked: 0 and 8 reach items and sockets, 10 the items
  // alone, 9 the socket alone, and 27 and 26 neither.
  const Case kinds[] = {{0, true, true},   {8, true, true},    {10, true, false},
                        {9, false, true},  {27, false, false}, {26, false, false}};
  for (const Case& k : kinds) {
    SCOPED_TRACE(k.kind);
    // The logs are cleared for every kind, so each round sees its own reactions and not those of
    // the round before.
    for (const char* n : {"pA", "sB", "sC"}) world.item(net.get(), n)->calls.clear();
    world.sockets.socket(net.get(), "S")->reacts.clear();
    Event* e = new Event("fire", T_None, nullptr, nullptr);
    net->dispatchEvent(e, k.kind);
    e->release();
    const Names reacted = k.items ? Names{"react fire"} : Names{};
    EXPECT_EQ(world.item(net.get(), "pA")->calls, reacted);
    EXPECT_EQ(world.item(net.get(), "sB")->calls, reacted);
    EXPECT_TRUE(world.item(net.get(), "sC")->calls.empty());
    EXPECT_EQ(world.sockets.socket(net.get(), "S")->reacts.size(), k.socket ? 1u : 0u);
  }
  world.item(net.get(), "pA")->disabled = 1;
  world.item(net.get(), "pA")->calls.clear();
  Event* e = new Event("fire", T_None, nullptr, nullptr);
  // The item still lists the name and the kind is the one for items, so the disabled mark is the
  // sole reason for silence.
  net->dispatchEvent(e, TK_FedItem);
  e->release();
  EXPECT_TRUE(world.item(net.get(), "pA")->calls.empty()) << "a disabled item";
}

TEST(FedItems, TheResetPostsTheUsersOfTheDefinitionAndEntitiesLeaveTheItems) {
  Quiet quiet;
  FedSpec p = spec("pTank", 0, 0, {});
  p.users = {{5, 1}, {6, 0}, {77, 1}};   // in use, not in use, not in the scenario
  FedWorld world({p});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  FixtureScenario scen(34);
  NamedEntity alpha("Alpha", 5), bravo("Bravo", 6), charlie("Charlie", 7);
  // Charlie is in the scenario but in no pair, which the look-up by name further down relies on.
  Lent lent(scen, {&alpha, &bravo, &charlie});
  net->setScenario(&scen);
  TestFedItem* item = world.item(net.get(), "pTank");
  // Values other than 0, so that the check after the reset proves that both positions were
  // cleared.
  item->ent_idx = 3;
  item->hdl_idx = 4;
  PostCapture capture;
  net->resetAll();
  ASSERT_EQ(item->users.nbElem(), 1);
  EXPECT_EQ(item->users[0], &alpha.e);
  std::vector<EvtRecord> r = capture.records();
  // One post for three pairs: 6 is not in use and 77 is not in the scenario.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_STREQ(r[0].name, "_FedUsedBy");
  // The entity's name starts at byte 8 of the payload, behind the two words.
  EXPECT_STREQ(reinterpret_cast<const char*>(r[0].evt_dt.raw) + 8, "Alpha");
  EXPECT_EQ(item->ent_idx + item->hdl_idx, 0);
  // Look-ups by name: the item's own user, an entity the item pairs, none other.
  EXPECT_EQ(item->findExternal("Alpha"), &alpha.e);
  // Bravo is not a user, since its pair has state 0, yet the pair is enough for the look-up.
  // Charlie exists in the scenario but no item pairs it.
  EXPECT_EQ(item->findExternal("Bravo"), &bravo.e);
  EXPECT_EQ(item->findExternal("Charlie"), nullptr);
  EXPECT_EQ(item->isName("pTank"), 1);
  EXPECT_EQ(item->isName("pTan"), 0);
  // An entity leaves the scenario: the item's remove, and it is no user any more.
  item->entity = &alpha.e;
  net->entityRemoved(&alpha.e);
  // The base manager calls the item's remove first; the fixture leaves the users alone, so the
  // empty list below is the work of forget().
  EXPECT_EQ(item->removed, std::vector<Cv_Entity*>{&alpha.e});
  EXPECT_EQ(item->users.nbElem(), 0);
  EXPECT_EQ(item->entity, nullptr);
  // An entity destroyed: no item keeps it.
  item->add(&bravo.e);
  item->entity = &bravo.e;
  net->feditems.forget(&bravo.e);
  EXPECT_EQ(item->users.nbElem(), 0);
  EXPECT_EQ(item->entity, nullptr);
}

TEST(FedItems, TheGuiUpdateReachesTheNamedItemsSetUserData) {
  Quiet quiet;
  FedWorld world({spec("sTank", 1, 0, {})});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  FixtureScenario scen(34);
  NamedEntity alpha("Alpha", 5);
  Lent lent(scen, {&alpha});
  // Set before the message is handled, because the record with code 82 looks up its entity in the
  // item's scenario.
  net->setScenario(&scen);
  std::unique_ptr<UpdSharedMem> upd(new UpdSharedMem());
  guiInterface.attach(upd.get(), "gui", true);
  // A message opens with a record naming the item, carries its records and closes with code 0. The
  // fields are pushed as code, name, value and extra.
  guiInterface.push(TT_FedItem, "sTank", "", "");
  guiInterface.push(82, "Alpha", "", "");
  // The value 12 goes in the name field and the variable's name in the value field. Both variables
  // give the group Track, so the second must join the group the first one made.
  guiInterface.push(84, "12", "speed", "Track");
  guiInterface.push(84, "3", "lane", "Track");
  guiInterface.push(0, "", "", "");
  guiInterface.push(TT_FedItem, "Nobody", "", "");
  guiInterface.push(84, "1", "x", "Track");
  guiInterface.push(0, "", "", "");
  // The test pops the opening record itself and hands it over, as guiUpdate() expects: it takes
  // only the records after it from the ring.
  const IfcMessage* first = guiInterface.pop();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(net->interfaceMessage(first, &guiInterface), 1);
  TestFedItem* item = world.item(net.get(), "sTank");
  // The order of the records is kept, and the closing record adds no variable.
  EXPECT_EQ(item->userData, (Names{"Track.speed=12", "Track.lane=3"}));
  EXPECT_EQ(item->entity, &alpha.e);
  // An unknown item leaves the rest of its message to the kernel.
  first = guiInterface.pop();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(net->interfaceMessage(first, &guiInterface), 0);
  const IfcMessage* next = guiInterface.pop();
  ASSERT_NE(next, nullptr);
  // The record after the opening one is still there, so nothing was popped for the unknown item.
  EXPECT_EQ(next->code, 84);
  // guiInterface is global and must let go of the test's shared block before that is freed.
  guiInterface.detach();
}

TEST(FedItems, TheSnapshotRestoresRateAndTimer) {
  Quiet quiet;
  FedSpec p = spec("pTank", 0, 0, {});
  p.rate = 3;
  FedWorld world({p});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  net->activate(nullptr, nullptr);
  TestFedItem* item = world.item(net.get(), "pTank");
  // Five updates at a rate of 3 are not a whole number of periods, so the snapshot is taken in the
  // middle of a cycle.
  for (int i = 0; i < 5; i++) {
    engineClock.cycle++;
    net->update(0);
  }
  const int32_t counter = item->rate.counter, runs = item->rate.runs;
  // A temporary file of the C library, which disappears when it is closed.
  FILE* f = std::tmpfile();
  SnapshotStream out(f);
  ASSERT_TRUE(net->feditems.snapshot(&out));
  // Both values are spoiled after the snapshot, so the comparison below can succeed only if
  // restore() wrote them back.
  item->rate.counter = 99;
  item->rate.runs = 0;
  // Back to the start: the same file was just written and is now read, and the C library requires
  // a repositioning between the two.
  std::rewind(f);
  SnapshotStream in(f);
  ASSERT_TRUE(net->feditems.restore(&in));
  std::fclose(f);
  EXPECT_EQ(item->rate.counter, counter);
  EXPECT_EQ(item->rate.runs, runs);
  // Each item is also told of the snapshot and of the restore through its init(), once for each.
  EXPECT_EQ(std::count(item->phases.begin(), item->phases.end(), SNAPSHOT), 1);
  EXPECT_EQ(std::count(item->phases.begin(), item->phases.end(), RESTORE), 1);
}

}  // namespace
