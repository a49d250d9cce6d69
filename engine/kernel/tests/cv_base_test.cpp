// The runtime base: virtual slot order, lifecycle, routing of events and facts, fact lookups,
// the timer and cycle-rate mix-ins, snapshots and the GUI message.
#include "engine/kernel/cv_base.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/random.h"
#include "core/type_codes.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "engine/tests/support/named_facts.h"

namespace {

// A concrete Cv_Base that records how it is initialised and leaves routing, lookups and lifecycle
// to the base, so the tests run the real base operations on it.
class Probe : public Cv_Base {
 public:
  Probe(int id, int type) : Cv_Base(id, type) {}
  int init(int phase, MData* data) override {
    phases.push_back(phase);
    lastData = data;
    return 1;
  }
  int tic() override { return AGAIN; }
  // Answers null until a test sets design, which makes a plain Probe an object without a design
  // object.
  BaseItem* getDb() override { return design; }
  int rebuild() override { return 0; }

  std::vector<int> phases;
  MData* lastData = nullptr;
  BaseItem* design = nullptr;
};

// Any non-null owner link: the routes below never look behind it.
char ownerMark;
// All owner types get the same address, so a test cannot tell two owners apart by pointer. It has
// to look at the receiver code or at the store that was used. Dereferencing the result would be
// undefined, hence only code that compares links or passes them on may see it.
template <class T>
T* someOwner() {
  return reinterpret_cast<T*>(&ownerMark);
}

// One call of the event route, flattened at the moment of delivery. The name is copied so that a
// later release of the event cannot change it; data stays a bare address that is only compared.
struct Delivery {
  int receiver;
  std::string name;
  int kind;
  Cv_Base* group;
  std::string entityName;
  int multi;
  int tag;
  const void* data;
};
std::vector<Delivery> deliveries;
std::vector<Event*> keptEvents;

// Takes the place of runtimeRoutes.deliverEvent. A null entity name is stored as an empty string
// because std::string cannot be built from null. The hold here is paired with the release in
// TearDown, so keptEvents stay readable until the test ends.
int recordEvent(Cv_Base*, int receiver, Event* e, int kind, Cv_Base* group, const char* entity) {
  deliveries.push_back({receiver, e->name, kind, group, entity ? entity : "", e->multi, e->tag,
                        e->data});
  e->hold();  // a receiver that keeps the event
  keptEvents.push_back(e);
  return 1;
}

using MapStore = NamedFacts;

MapStore stores[8];  // by FactOwner
std::vector<int> storeQueries;

// The owner value indexes the array directly, so it must stay below 8. A store is handed out for
// any such owner, never null, which means that the owner links of the asking object, and not this
// function, decide which databases take part in a lookup.
FactStore* storeOf(Cv_Base*, int owner) {
  storeQueries.push_back(owner);
  return &stores[owner];
}

std::vector<std::pair<int, std::string>> factDeliveries;
// Receiver and kind are packed into one number, receiver * 100 + kind, which is unambiguous while
// kinds stay below 100. The name has to be copied before the delete.
int recordFact(Cv_Base*, int receiver, Fact* fact, int kind) {
  factDeliveries.push_back({receiver * 100 + kind, fact->name});
  delete fact;  // the receiver owns it
  return 1;
}

class CvBaseTest : public ::testing::Test {
 protected:
  // The records and stores are globals shared by all tests, so they are emptied before each one.
  // Assigning a fresh RuntimeRoutes first removes any route left from elsewhere; then the three
  // recorders go in.
  void SetUp() override {
    engineClockReset();
    deliveries.clear();
    factDeliveries.clear();
    storeQueries.clear();
    for (auto& s : stores) s.clear();
    runtimeRoutes = RuntimeRoutes();
    runtimeRoutes.deliverEvent = recordEvent;
    runtimeRoutes.deliverFact = recordFact;
    runtimeRoutes.factStore = storeOf;
  }
  void TearDown() override {
    // Clearing the vector alone would drop the pointers without giving back the references that
    // recordEvent took.
    for (Event* e : keptEvents) e->release();
    keptEvents.clear();
    for (auto& s : stores) s.clear();
    runtimeRoutes = RuntimeRoutes();
    engineClockReset();
  }
};

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__) || defined(__i386__))
// Slot of a virtual member function under the Itanium C++ ABI: a pointer to a virtual member
// holds 1 + its offset in the table of virtual operations.
template <class F>
long slotOf(F member) {
  struct Rep {
    uintptr_t ptr;
    ptrdiff_t adj;
  } rep;
  // The memcpy below copies sizeof rep bytes out of the member pointer, so both sizes must agree
  // or it would read past the argument.
  static_assert(sizeof(F) == sizeof(Rep), "Itanium member pointer");
  std::memcpy(&rep, &member, sizeof rep);
  if ((rep.ptr & 1) == 0) return -1;  // not virtual
  // With 8-byte pointers, a stored 89 gives (89 - 1) / 8 = 11, the slot expected for tic.
  return static_cast<long>((rep.ptr - 1) / sizeof(void*));
}
#endif

}  // namespace

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__) || defined(__i386__))
// Code that calls through the table depends on these positions. Inserting, removing or moving a
// virtual operation in Cv_Base shifts those after it and fails here. A virtual destructor takes
// two slots in this ABI, so one declared ahead of rebuild would shift the numbers too.
TEST_F(CvBaseTest, SixteenVirtualOperationsInTheirSlotOrder) {
  EXPECT_EQ(slotOf(&Cv_Base::init), 0);
  EXPECT_EQ(slotOf(&Cv_Base::reset), 1);
  EXPECT_EQ(slotOf(&Cv_Base::clearEvent), 2);
  EXPECT_EQ(slotOf(&Cv_Base::dump), 3);
  EXPECT_EQ(slotOf(&Cv_Base::activate), 4);
  EXPECT_EQ(slotOf(&Cv_Base::deactivate), 5);
  EXPECT_EQ(slotOf(&Cv_Base::addOutLinks), 6);
  EXPECT_EQ(slotOf(&Cv_Base::traceIt), 7);
  EXPECT_EQ(slotOf(&Cv_Base::exit), 8);
  EXPECT_EQ(slotOf(&Cv_Base::relink), 9);
  EXPECT_EQ(slotOf(&Cv_Base::cond), 10);
  EXPECT_EQ(slotOf(&Cv_Base::tic), 11);
  EXPECT_EQ(slotOf(&Cv_Base::getDb), 12);
  EXPECT_EQ(slotOf(&Cv_Base::snapshot), 13);
  EXPECT_EQ(slotOf(&Cv_Base::restore), 14);
  EXPECT_EQ(slotOf(&Cv_Base::rebuild), 15);
}
#endif

TEST_F(CvBaseTest, ActivationResetsAndHoldsTheEvent) {
  Probe* p = new Probe(7, TT_Logic);
  EXPECT_EQ(p->first, 1);
  EXPECT_EQ(p->id, 7);
  EXPECT_EQ(p->type, TT_Logic);
  Event* e = new Event("go", T_None, nullptr, nullptr);
  // Activation reaches init with the phase RESET and passes the event along as its data, which is
  // why lastData equals e. The count of 2 is the test's own reference plus the one the object
  // took.
  p->activate(e, nullptr);
  ASSERT_EQ(p->phases, std::vector<int>({RESET}));
  EXPECT_EQ(p->lastData, e);
  EXPECT_EQ(p->gEvent(), e);
  EXPECT_EQ(e->refs, 2);
  p->setEvent(e);  // the same event: no second reference
  EXPECT_EQ(e->refs, 2);
  // The reason handed to deactivate comes back as its result.
  EXPECT_EQ(p->deactivate(ABORT), ABORT);
  EXPECT_EQ(p->cond(), 0);
  delete p;  // releases its reference
  EXPECT_EQ(e->refs, 1);
  e->release();
}

TEST_F(CvBaseTest, CommaListsAreRaisedLastToFirstAsSingleEvents) {
  Probe p(1, TT_Logic);
  p.scenario = someOwner<Cv_Scenario>();
  float value = 3.5f;
  TargetSpec spec;
  spec.kind = TK_Scenario;
  // The text is split at its commas and each name becomes an event of its own with multi 0, the
  // same tag and the same value. The recorder therefore sees three deliveries, starting with "c".
  p.raiseEvent("a,b,c", T_Float, &value, &spec, nullptr);
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[0].name, "c");
  EXPECT_EQ(deliveries[1].name, "b");
  EXPECT_EQ(deliveries[2].name, "a");
  for (const auto& d : deliveries) {
    EXPECT_EQ(d.multi, 0);
    EXPECT_EQ(d.tag, T_Float);
    EXPECT_EQ(d.receiver, RR_Scenario);
  }
  // The raiser let go: only the receivers' references are left.
  for (Event* e : keptEvents) EXPECT_EQ(e->refs, 1);
  // Deliveries and keptEvents grow together, so index 0 is the event named "c", the first one
  // raised.
  EXPECT_FLOAT_EQ(keptEvents[0]->asFloat(), 3.5f);
}

TEST_F(CvBaseTest, RoutingFollowsTheKindAndTheOwnerLinks) {
  Probe p(1, TT_Logic);
  Probe group(2, TT_Group);
  struct Case {
    int kind;
    const char* name;
    int receiver;  // 0: nobody
    int deliveredKind;
  };
  // Without owner links nothing is delivered.
  for (int kind : {0, 2, 3, 4, 6, 7, 8, 11, 13, 14}) {
    TargetSpec spec;
    spec.kind = kind;
    p.raiseEvent("x", T_None, nullptr, &spec, nullptr);
  }
  EXPECT_TRUE(deliveries.empty());

  p.scenario = someOwner<Cv_Scenario>();
  p.entity = someOwner<Cv_Entity>();
  p.logic = someOwner<Cv_Logic>();
  p.knowledge = someOwner<Cv_Knowledge>();
  p.parent = &group;
  // One row per target kind, with all owner links set. Several kinds share a receiver and differ
  // only in the kind passed on: Entity, Master and Members all go to RR_Entity, and Group goes to
  // RR_Logic with the group as a separate argument.
  const Case cases[] = {
      {TK_Default, nullptr, RR_Scenario, TK_Default}, {TK_Scenario, nullptr, RR_Scenario, TK_Scenario},
      {TK_Logic, nullptr, RR_Logic, TK_Logic},       {TK_Group, nullptr, RR_Logic, TK_Group},
      {TK_Knowledge, nullptr, RR_Knowledge, TK_Knowledge},
      {TK_Entity, nullptr, RR_Entity, TK_Entity},    {TK_Entity, "truck_1", RR_Entity, TK_Entity},
      {TK_Player, nullptr, RR_Player, TK_Player},    {TK_Master, nullptr, RR_Entity, TK_Master},
      {TK_Members, nullptr, RR_Entity, TK_Members},  {TK_Network, nullptr, 0, 0},  // no networks
      {TK_Model, nullptr, 0, 0},                     {TK_Hmi, nullptr, 0, 0},
      {TK_Context, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    // Only the deliveries are emptied per case, since their number is checked. The kept events
    // pile up until TearDown, which is why the newest is read with back().
    deliveries.clear();
    TargetSpec spec;
    spec.kind = c.kind;
    spec.name = c.name;
    p.raiseEvent("x", T_None, nullptr, &spec, nullptr);
    // Without this early continue the checks below would index an empty vector.
    if (!c.receiver) {
      EXPECT_TRUE(deliveries.empty()) << c.kind;
      continue;
    }
    ASSERT_EQ(deliveries.size(), 1u) << c.kind;
    EXPECT_EQ(deliveries[0].receiver, c.receiver) << c.kind;
    EXPECT_EQ(deliveries[0].kind, c.deliveredKind) << c.kind;
    EXPECT_EQ(deliveries[0].entityName, c.name ? c.name : "") << c.kind;
    // The spec has no name here, so the group passed on is the nearest one, the parent of p.
    if (c.kind == TK_Group) {
      EXPECT_EQ(deliveries[0].group, &group);
    }
  }
  // An int value rides in the value with no tag.
  deliveries.clear();
  p.raiseEvent("count", 12, TK_Logic, nullptr);
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(keptEvents.back()->asInt(), 12);
  EXPECT_EQ(keptEvents.back()->tag, T_None);
}

// raiseTo sends an event to the object itself, so no owner links are set. The type of the object
// picks the route: logics, entities, scenarios, knowledge and behaviour trees arrive as RR_Self
// with their own kind, components and data models as RR_React with the kind EVENT.
TEST_F(CvBaseTest, RaiseToDeliversByTypeAndWarnsForOthers) {
  struct Case {
    int type;
    int receiver;
    int kind;
  };
  const Case cases[] = {{TT_Logic, RR_Self, TK_Logic},       {TT_Entity, RR_Self, TK_Entity},
                        {TT_Scenario, RR_Self, TK_Scenario}, {TT_Knowledge, RR_Self, TK_Knowledge},
                        {TT_Component, RR_React, EVENT},     {TT_DataModel, RR_React, EVENT},
                        {TT_BehaveTree, RR_Self, TK_BehaveTree}};
  for (const auto& c : cases) {
    deliveries.clear();
    Probe p(1, c.type);
    Event* e = new Event("hit", T_None, nullptr, nullptr);
    p.raiseTo(e);
    ASSERT_EQ(deliveries.size(), 1u) << c.type;
    EXPECT_EQ(deliveries[0].receiver, c.receiver) << c.type;
    EXPECT_EQ(deliveries[0].kind, c.kind) << c.type;
    // Drops the test's reference only; the one taken by the recorder lasts until TearDown.
    e->release();
  }
  // Sockets and the like route through kinds that reach nobody; unknown types are logged.
  deliveries.clear();
  FILE* saved = logFile;
  // The log is a global stream, swapped for a temporary file so that the warning can be read back,
  // and put back afterwards for the tests that follow.
  logFile = std::tmpfile();
  Probe socket(1, TT_Socket);
  Probe odd(1, TT_Scenario + 1000);
  Event* e = new Event("hit", T_None, nullptr, nullptr);
  socket.raiseTo(e);
  odd.raiseTo(e);
  EXPECT_TRUE(deliveries.empty());
  // A stream that was just written must be repositioned before it may be read.
  std::rewind(logFile);
  char line[200] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, logFile), nullptr);
  EXPECT_NE(std::string(line).find("Warning! Cannot raiseEvent for object <> type <"),
            std::string::npos)
      << line;
  std::fclose(logFile);
  logFile = saved;
  // Neither of the two undelivered raises may leave a reference behind.
  EXPECT_EQ(e->refs, 1);
  e->release();
}

TEST_F(CvBaseTest, FactLookupsWalkTheOwnerChainInOrder) {
  Probe p(1, TT_Logic);
  p.logic = someOwner<Cv_Logic>();
  p.entity = someOwner<Cv_Entity>();
  p.scenario = someOwner<Cv_Scenario>();
  stores[FO_Scenario].add(new Fact("weather", 0, nullptr));
  stores[FO_Entity].add(new Fact("weather", 0, nullptr));
  // Makes the entity's store report an age of 4, so the result of hasFact shows which store
  // answered: 4 from the entity, 1 from the scenario.
  stores[FO_Entity].ageOf = 4;
  EXPECT_EQ(p.hasFact("weather"), 4);  // the entity answers before the scenario
  EXPECT_EQ(p.findFact("weather"), stores[FO_Entity].find("weather"));
  // For a comma list one name present is enough, and the answer is a plain 1, not the age 4 that
  // the single name gives.
  EXPECT_EQ(p.hasFact("nothing,weather"), 1);
  EXPECT_EQ(p.hasFact("nothing,else"), 0);
  // The walk stops at the entity's store, the first that has the fact, so the scenario keeps its
  // own copy and can still answer below.
  EXPECT_EQ(p.removeFact("weather"), 1);  // only the first holder loses it
  EXPECT_NE(stores[FO_Scenario].find("weather"), nullptr);
  // By kind: exactly one database.
  EXPECT_EQ(p.hasFactAt("weather", TK_Scenario), 1);
  EXPECT_EQ(p.hasFactAt("weather", TK_Logic), 0);
  // The kind itself comes back as the result here.
  EXPECT_EQ(p.clearFacts(TK_Model), TK_Model);  // no database for that kind
  // The text is parsed before it is stored: "alarm 3" becomes a fact named "alarm", which is why
  // the lookups use the bare name.
  EXPECT_EQ(p.setFactAt("alarm 3", 5, TK_Logic, nullptr), 1);
  ASSERT_NE(stores[FO_Logic].find("alarm"), nullptr);
  EXPECT_EQ(stores[FO_Logic].find("alarm")->duration, 5);
  EXPECT_EQ(p.clearFacts(TK_Logic), 1);
  EXPECT_EQ(p.findFactAt("alarm", TK_Logic), nullptr);
}

// The type of the object decides where its fact goes: a context keeps it in its own store, a group
// passes it to its parent, and a logic element with neither a logic nor a design object falls back
// to the scenario.
TEST_F(CvBaseTest, AddFactChoosesTheOwnersDatabase) {
  Probe context(1, TT_Context);
  context.addFact(new Fact("c", 0, nullptr));
  EXPECT_NE(stores[FO_Own].find("c"), nullptr);
  Probe group(2, TT_Group);
  group.parent = &context;
  group.addFact(new Fact("g", 0, nullptr));
  EXPECT_NE(stores[FO_Parent].find("g"), nullptr);
  Probe element(3, TT_Logic + 4);  // a logic element without a design object
  element.scenario = someOwner<Cv_Scenario>();
  element.addFact(new Fact("e", 0, nullptr));
  EXPECT_NE(stores[FO_Scenario].find("e"), nullptr);
  // Nobody to take it: the fact is deleted (the sanitizer build checks that it is not lost).
  Probe alone(4, TT_Logic);
  // The caller gives the fact away even when the result is 0, so it must not touch or delete it
  // afterwards. A null fact is accepted and also gives 0.
  EXPECT_EQ(alone.addFact(new Fact("lost", 0, nullptr)), 0);
  EXPECT_EQ(alone.addFact(nullptr), 0);
  EXPECT_EQ(alone.sendFact(new Fact("nowhere", 0, nullptr), TK_Logic), 0);
}

TEST_F(CvBaseTest, DefinitionsRaiseEventsOrFacts) {
  Probe p(1, TT_Logic);
  p.logic = someOwner<Cv_Logic>();
  EventDefinition none;
  // A definition left at its defaults raises nothing and reports 0.
  EXPECT_EQ(p.raiseDefined(&none, T_None, nullptr), 0);
  EventDefinition event;
  event.kind = DEF_EVENT;
  event.text = "arrived";
  event.target.kind = TK_Logic;
  // The second argument travels as the event's data under the tag T_Entity, whatever type the
  // object has; here it is a TT_Logic probe.
  EXPECT_EQ(p.raiseDefinedFor(&event, &p), 1);
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries[0].tag, T_Entity);
  EXPECT_EQ(deliveries[0].data, &p);
  EventDefinition fact;
  fact.kind = DEF_FACT;
  fact.text = "seen";
  fact.duration = 9;
  fact.target.kind = TK_Logic;
  EXPECT_EQ(p.raiseDefined(&fact, T_None, nullptr), 1);
  ASSERT_EQ(factDeliveries.size(), 1u);
  // The packed form written by recordFact: receiver times 100 plus kind.
  EXPECT_EQ(factDeliveries[0].first, RR_Logic * 100 + TK_Logic);
  EXPECT_EQ(factDeliveries[0].second, "seen");
}

// The counter starts at the rate, goes up with each call and fires once it reaches rate /
// timeScale, then starts again from zero. That is why the first firing comes early and later ones
// are a full period apart.
TEST_F(CvBaseTest, CycleRateFiresOnItsPeriodUnderTheTimeScale) {
  struct Case {
    int rate;
    double scale;
    int cycles;
    int expected;   // firings over the cycles
    int cyclic;
  };
  const Case cases[] = {
      {30, 1.0, 90, 3, 1},   // first call, then every 30
      {30, 0.5, 180, 3, 1},  // twice as fast: every 60 cycles, the first at call 30
      {1, 1.0, 10, 10, 1},
      {-1, 1.0, 10, 10, 0},  // not cyclic (its owner decides whether to use it)
      {999999999, 1.0, 10, 1, 0},  // the first call only: counter starts at the rate
  };
  for (const auto& c : cases) {
    engineClock.timeScale = c.scale;
    Cv_CycleRate rate;
    rate.reset(c.rate, 1, 1);
    EXPECT_EQ(rate.cyclic, c.cyclic) << c.rate;
    int fired = 0;
    std::vector<int> at;
    for (int i = 1; i <= c.cycles; i++) {
      if (rate.canCycle()) {
        fired++;
        at.push_back(i);
      }
    }
    EXPECT_EQ(fired, c.expected) << c.rate << " at scale " << c.scale;
    if (c.rate == 30 && c.scale == 1.0) {
      // The next firing would be at call 91, beyond the 90 calls made.
      EXPECT_EQ(at, std::vector<int>({1, 31, 61}));
    }
    if (c.rate == 30 && c.scale == 0.5) {
      // The period is 30 / 0.5 = 60 and the counter starts at 30, so 30 calls are enough for the
      // first firing. From zero it then needs 60 each time: 90, 150, and 210 would be past the 180
      // calls.
      EXPECT_EQ(at, std::vector<int>({30, 90, 150}));
    }
  }
  // A period the counter can never reach: it stops at its top, it does not overflow.
  engineClock.timeScale = 0.5;
  Cv_CycleRate never;
  never.reset(INT32_MAX, 1, 1);
  // At scale 0.5 the period is twice INT32_MAX, more than an int can hold. The first call brings
  // the counter to INT32_MAX and the other two must leave it there.
  never.counter = INT32_MAX - 1;
  for (int i = 0; i < 3; i++) EXPECT_EQ(never.canCycle(), 0);
  EXPECT_EQ(never.counter, INT32_MAX);
  engineClock.timeScale = 1.0;
  engineClock.baseFrequency = 30;
  Cv_CycleRate two;
  two.reset(60, 0, 1);
  // 60 cycles at a base frequency of 30 per second make 2 seconds.
  EXPECT_DOUBLE_EQ(two.period(), 2.0);
}

TEST_F(CvBaseTest, CycleRateInFreeRunCountsTheEffectiveFrequency) {
  RtcSharedMem block{};
  block.max_speed = 1;
  block.eff_freq = 45;
  RtcSharedMem* saved = rtc_shm;
  // The global now points to a local block, so the old pointer has to be back before this function
  // returns.
  rtc_shm = &block;
  Cv_CycleRate rate;
  rate.reset(30, 1, 1);
  int fired = 0;
  for (int i = 0; i < 450; i++) fired += rate.canCycle();
  rtc_shm = saved;
  // With an effective frequency of 45 the firings are 45 calls apart, and 450 / 45 = 10. A plain
  // period of 30 would give 15.
  EXPECT_EQ(fired, 10);
}

TEST_F(CvBaseTest, TimerAndRateSnapshotsRoundTrip) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SnapshotStream s(file);
  // Must come before the reset below, which takes its timeBase from the clock; the restored 12.0
  // at the end relies on it.
  engineClock.currentTime = 12.0;
  Cv_Timer t;
  t.word = 3;
  t.wakeTime = 99.5f;
  Cv_CycleRate r;
  r.reset(15, 2, 1);
  r.canCycle();
  ASSERT_TRUE(t.snapshot(&s));
  // Pins the stored sizes: 8 bytes for a timer and 28 for a cycle rate. A field added to either
  // changes the layout, and snapshots written before would no longer be read correctly.
  EXPECT_EQ(std::ftell(file), 8);
  ASSERT_TRUE(r.snapshot(&s));
  EXPECT_EQ(std::ftell(file), 8 + 28);
  std::rewind(file);
  Cv_Timer t2;
  Cv_CycleRate r2;
  // The records follow one another in the file, so they must be read in the order in which they
  // were written.
  ASSERT_TRUE(t2.restore(&s));
  ASSERT_TRUE(r2.restore(&s));
  EXPECT_EQ(t2.word, 3);
  EXPECT_FLOAT_EQ(t2.wakeTime, 99.5f);
  EXPECT_EQ(r2.rate, 15);
  EXPECT_EQ(r2.mode, 2);
  EXPECT_EQ(r2.counter, r.counter);
  EXPECT_DOUBLE_EQ(r2.timeBase, 12.0);
  std::fclose(file);
}

TEST_F(CvBaseTest, BaseSnapshotRestoresTheEventAndReleasesTheOldOne) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SnapshotStream s(file);
  Probe a(5, TT_Logic);
  a.skipUntil = 8;
  a.disabled = 1;
  Event* e = new Event("go", T_None, nullptr, nullptr);
  a.setEvent(e);
  // Leaves the probe as the sole holder, as after an ordinary activation.
  e->release();
  ASSERT_TRUE(a.snapshot(&s));
  Probe noEvent(6, TT_Logic);
  // A second record directly behind the first, this time without an event, for the second restore
  // of b.
  ASSERT_TRUE(noEvent.snapshot(&s));
  std::rewind(file);
  Probe b(0, TT_Logic);
  Event* old = new Event("old", T_None, nullptr, nullptr);
  b.setEvent(old);
  old->release();  // b holds the only reference; restoring must release it
  ASSERT_TRUE(b.restore(&s));
  EXPECT_EQ(b.id, 5);
  EXPECT_EQ(b.skipUntil, 8);
  EXPECT_EQ(b.disabled, 1);
  ASSERT_NE(b.gEvent(), nullptr);
  EXPECT_STREQ(b.gEvent()->name, "go");
  // The event rebuilt from the record belongs to b alone.
  EXPECT_EQ(b.gEvent()->refs, 1);
  // A record without event leaves the current one.
  Event* kept = b.gEvent();
  ASSERT_TRUE(b.restore(&s));
  EXPECT_EQ(b.gEvent(), kept);
  // The plain fields are overwritten even though the event stayed.
  EXPECT_EQ(b.id, 6);
  std::fclose(file);
}

TEST_F(CvBaseTest, RandomBetweenReachesBothBounds) {
  // An empty range gives exactly its bound.
  EXPECT_EQ(randomBetween(2, 2), 2.0);
  // A fixed seed makes the sequence, and so the outcome of the test, the same on each run.
  srand15(7);
  bool low = false, high = false;
  // The exact comparisons are meant: both ends must really be produced, not just approached. The
  // loop stops as soon as each has been seen, and the limit only ends a search that would fail.
  for (int i = 0; i < 3000000 && !(low && high); i++) {
    const double v = randomBetween(0, 1);
    ASSERT_GE(v, 0.0);
    ASSERT_LE(v, 1.0);
    low = low || v == 0.0;
    high = high || v == 1.0;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

TEST_F(CvBaseTest, EverySecondAndWaitNextCycle) {
  engineClock.baseFrequency = 30;
  engineClock.cycle = 60;
  EXPECT_TRUE(everySecond());
  engineClock.cycle = 61;
  EXPECT_FALSE(everySecond());
  Probe p(1, TT_Logic);
  p.waitNextCycle();
  // The cycle is 61, so the object is skipped until 61 + 1 = 62.
  EXPECT_EQ(p.skipUntil, 62);
  Probe top(2, TT_Group), mid(3, TT_Group);
  mid.parent = &top;
  p.parent = &mid;
  // isInside follows the parent links upwards, from p over mid to top. The reverse question finds
  // no parent on top and fails.
  EXPECT_TRUE(p.isInside(&top));
  EXPECT_FALSE(top.isInside(&p));
  EXPECT_EQ(p.defaultTarget(), TK_Logic);
  EXPECT_EQ(top.defaultTarget(), TK_Group);
  EXPECT_EQ(Probe(1, TT_Player).defaultTarget(), TK_Player);
  // A type without a target kind of its own falls back to the scenario.
  EXPECT_EQ(Probe(1, TT_Batch).defaultTarget(), TK_Scenario);
}

TEST_F(CvBaseTest, SendToGuiPostsTextTypeAndNumberUnderTheTime) {
  static unsigned char slots[8 * sizeof(EvtRecord)];
  EvtRingHeader header{};
  ASSERT_EQ(simEvents.bind(&header, slots, sizeof slots, 8, true), 1);
  engineClock.currentTime = 3725.7;
  Probe p(1, TT_Entity);
  const std::string longText(300, 'w');
  p.sendToGui(longText.c_str(), 77);
  const EvtRecord* r = simEvents.pop();
  ASSERT_NE(r, nullptr);
  // 3725.7 s = 1 * 3600 + 2 * 60 + 5.7, and the fraction is dropped, not rounded.
  EXPECT_STREQ(r->name, "01:02:05");
  EXPECT_EQ(r->code, 1002);
  // The 300 characters are cut to 127 plus the terminator.
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(r->evt_dt.raw)), 127u);
  int32_t words[2];
  // The object's type and the number lie behind the text, at byte 256. They are copied out because
  // the raw bytes may not be read through an int pointer.
  std::memcpy(words, r->evt_dt.raw + 256, sizeof words);
  EXPECT_EQ(words[0], TT_Entity);
  EXPECT_EQ(words[1], 77);
  // simEvents is global while its header is a local, so the binding must end before this function
  // does.
  simEvents.detach();
}

TEST_F(CvBaseTest, DesignObjectNamesTheObject) {
  BaseItem logicDesign(TT_Logic, "Patrol");
  BaseItem groupDesign(TT_Group, "Inner");
  BaseItem taskDesign(TT_Logic + 2, "Search");  // an element of the logic family
  Probe group(2, TT_Group);
  group.design = &groupDesign;
  Probe task(3, TT_Logic + 2);
  task.design = &taskDesign;
  task.parent = &group;
  task.logic = someOwner<Cv_Logic>();
  task.scenario = someOwner<Cv_Scenario>();
  EXPECT_TRUE(task.isNamed("Search"));
  EXPECT_FALSE(task.isNamed("search"));
  // A group target with a name finds it up the parent chain.
  TargetSpec spec;
  spec.kind = TK_Group;
  spec.name = "Inner";
  task.raiseEvent("found", T_None, nullptr, &spec, nullptr);
  // The name "Inner" is matched against the design object of each parent, and task sits directly
  // in that group.
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries[0].group, &group);
  spec.name = "Nowhere";
  task.raiseEvent("found", T_None, nullptr, &spec, nullptr);
  ASSERT_EQ(deliveries.size(), 2u);
  // A name that no parent carries does not stop the delivery; the receiver gets the event with a
  // null group and has to cope with that.
  EXPECT_EQ(deliveries[1].group, nullptr);
  EXPECT_EQ(keptEvents[0]->sender, &taskDesign);  // the design object raised it
  // A fact of a logic element goes to its logic, not to the scenario.
  task.addFact(new Fact("seen", 0, nullptr));
  EXPECT_NE(stores[FO_Logic].find("seen"), nullptr);
  EXPECT_EQ(stores[FO_Scenario].find("seen"), nullptr);
  // The status line.
  FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  task.disabled = 1;
  task.dump(out);
  std::rewind(out);
  char line[128] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  // The name in brackets comes from the design object, the word before it from the type.
  EXPECT_EQ(std::string(line), std::string("   ") + getTypeName(TT_Logic + 2) + ": (Search) is disabled\n");
  std::fclose(out);
  (void)logicDesign;
}
