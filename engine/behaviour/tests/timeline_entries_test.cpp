// The run's timeline as the executors fill it, under a controller started in this process:
// every event or fact that fires a waiting point of a knowledge, of an entity itself, of a
// logic group's entry or of a logic is entered once (a repeat of the last entry is not),
// naming the owning knowledge, entity or logic, before the point fires; an event that fires
// nothing is not entered.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "core/id_counter.h"
#include "database/entity.h"
#include "dbobj/point_rep.h"
#include "engine/behaviour/knowledge.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_group.h"
#include "engine/control/database_world.h"
#include "engine/control/run_timeline.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/logic_fixture.h"

namespace {


// A generated knowledge "Rules" with one context "C" whose entry point waits for the
// event or fact names given (signal 14 events, 16 facts).
class OneContext : public Cv_Context {
 public:
  explicit OneContext(int id) : Cv_Context(id) {}
  int tic() override { return AGAIN; }
};

// Stands in for a generated knowledge class: it builds its small design in code and answers the
// table and factory calls by hand. The ids written in the design (context 900, point 901) must
// match those in the table rows, since the rows refer to the design by id.
class OnePointKnowledge : public Cv_Knowledge {
 public:
  // The member order matters here: savedIdMode_ is declared before design_, so setIdMode(1) has
  // already run when the design is constructed and its elements are created. The destructor puts
  // the former mode back, so one test does not change the id mode for the next.
  OnePointKnowledge(int signal, const char* names)
      : Cv_Knowledge(55), savedIdMode_(setIdMode(1)), design_("Rules") {
    auto* c = static_cast<CntxtRep*>(design_.createElement(TT_Context, 0, 0, "C"));
    c->id = 900;
    auto* p = static_cast<PointRep*>(c->createPoint(TT_EPoint));
    p->id = 901;
    p->trigger.kind = 0;
    p->trigger.conditionMode = 0;
    p->trigger.eventMode = signal;
    p->trigger.setKeywords(names);
    // Just row 0 of each table is filled. Row 1 stays zeroed by the {} initialiser, and its valid
    // of 0 ends the table.
    contexts_[0].valid = 1;
    contexts_[0].id = c->id;
    std::snprintf(contexts_[0].name, sizeof contexts_[0].name, "C");
    points_[0].valid = 1;
    points_[0].type = TT_EPoint;
    points_[0].id = p->id;
    std::snprintf(points_[0].name, sizeof points_[0].name, "C");
    // The point leads to context 900, so firing it starts the OneContext made by createContext.
    points_[0].leadsToType = TT_Context;
    points_[0].leadsToId = c->id;
    db = &design_;
  }
  ~OnePointKnowledge() override { setIdMode(savedIdMode_); }
  int init(int, MData*) override { return 1; }
  int tic() override { return AGAIN; }
  const LogicPointRow* getPointTbl() override { return points_; }
  const ContextTableRow* getContextTbl() override { return contexts_; }
  Cv_Point* createPoint(int type, int id, int ptype, int pid) override {
    return new Cv_Point(type, id, ptype, pid);
  }
  Cv_Context* createContext(int id) override { return new OneContext(id); }
  Cv_Base* point() { return findElement(TT_EPoint, 901); }

 private:
  int savedIdMode_;
  KnowRep design_;
  ContextTableRow contexts_[2]{};
  LogicPointRow points_[2]{};
};

// What a point's target sees when the point fires: the timeline's entries at that moment.
class FiringTarget : public Cv_Base {
 public:
  explicit FiringTarget(const RunTimeline* t) : Cv_Base(0, TT_State), timeline(t) {}
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  BaseItem* getDb() override { return nullptr; }
  int rebuild() override { return 1; }
  // Records how many entries exist at the moment of firing. A recorded 1 shows that the entry was
  // written first; a 0 would mean the point fired before its entry was made.
  int activate(Event*, Cv_Base*) override {
    entriesWhenFired.push_back(timeline->entries.size());
    return 1;
  }
  const RunTimeline* timeline;
  std::vector<size_t> entriesWhenFired;
};

class TimelineEntries : public ::testing::Test {
 protected:
  // The order counts: the directories, the scenario files and the generated tables must be in
  // place before the controller is created, and the first tic in starting mode is what gives a
  // current scenario to look Alpha up in.
  void SetUp() override {
    envSet("CORVANE_DIR", run.installDir().c_str());
    envSet("CORVANE_RT_DIR", run.runtimeDir().c_str());
    ExportScenario basic{"Basic", {}, {}, true};
    basic.entities = {{"Alpha", 10, 20, true}};
    run.writeScenarios({basic});
    useFixtureWorld(generated);
    cvSetGenerated(&generated);
    rtc = new Cv_RTC;
    wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
    ASSERT_EQ(rtc->tic(), RTC_Starting);
    ASSERT_NE(cvCurrentScenario, nullptr);
    alpha = cvCurrentScenario->entities.findByName("Alpha");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(alpha->db, nullptr);
    timeline = dynamic_cast<RunTimeline*>(rtc->timeline);
    ASSERT_NE(timeline, nullptr);
    // Drops whatever the start of the engine entered, so each test compares against an empty
    // timeline.
    timeline->clear();
  }
  // Also runs when an ASSERT in SetUp fails; rtc is assigned before the first of them, so the
  // started engine is still ended.
  void TearDown() override { endInProcessEngine(rtc); }

  // The entries as "<name>/<kind>/<owner's type>/<entity reference>".
  std::vector<std::string> entries() const {
    // An entry without an owner shows -1 as its type, so it cannot crash the comparison and cannot
    // match a text made by entry().
    std::vector<std::string> out;
    for (const TimelineEntry& e : timeline->entries)
      out.push_back(e.name + "/" + std::to_string(e.kind) + "/" +
                    std::to_string(e.logic ? e.logic->type : -1) + "/" + std::to_string(e.entityRef));
    return out;
  }
  // Expected text in the format of entries(); the two must change together. The entity part is the
  // id of Alpha's design, so an entry made for another entity fails the comparison.
  std::string entry(const char* name, int kind, int ownerType) const {
    return std::string(name) + "/" + std::to_string(kind) + "/" + std::to_string(ownerType) + "/" +
           std::to_string(alpha->db->id);
  }
  // The test bodies never tic the controller, so the clock's cycle has to be moved by hand.
  static void nextCycle() { engineClock.cycle++; }

  EngineRun run;
  GeneratedEngine generated;
  Cv_RTC* rtc = nullptr;
  Cv_Entity* alpha = nullptr;
  RunTimeline* timeline = nullptr;
};

using Entries = std::vector<std::string>;

// The event is reference counted: the creator's own reference keeps it alive through the dispatch
// and is given back afterwards.
void sendTo(Cv_Knowledge* k, const char* name) {
  Event* e = new Event(name, T_None, nullptr, nullptr);
  k->dispatchEvent(e, 4);
  e->release();
}

TEST_F(TimelineEntries, AKnowledgePointFiredTwiceByTheSameEventIsEnteredOnce) {
  OnePointKnowledge k(14, "Go");
  // Entity and scenario are set before build and activation, as the expected entry carries the
  // entity's reference.
  k.entity = alpha;
  k.scenario = alpha->scenario;
  k.build();
  k.activate(nullptr, nullptr);
  ASSERT_NE(k.point(), nullptr);
  ASSERT_TRUE(k.eventWait.hasElem(k.point()));
  sendTo(&k, "Other");
  EXPECT_EQ(entries(), Entries{}) << "an event that fires nothing";

  sendTo(&k, "Go");
  EXPECT_FALSE(k.eventWait.hasElem(k.point())) << "the point fired";
  nextCycle();
  // Firing took the point out of eventWait, so it must be activated again before a second "Go" can
  // reach it.
  k.point()->activate(nullptr, &k);   // waiting again
  ASSERT_TRUE(k.eventWait.hasElem(k.point()));
  sendTo(&k, "Go");
  EXPECT_FALSE(k.eventWait.hasElem(k.point())) << "the point fired again";
  // Two firings leave one entry although the cycle moved on between them, so the repeat rule does
  // not depend on both falling in the same cycle.
  ASSERT_EQ(entries(), Entries{entry("Go", 34, TT_Knowledge)});
  EXPECT_EQ(timeline->entries[0].logic, &k);
}

TEST_F(TimelineEntries, AKnowledgePointFiredByAFactMakesAFactEntry) {
  OnePointKnowledge k(16, "Ready");
  k.entity = alpha;
  k.scenario = alpha->scenario;
  k.build();
  k.activate(nullptr, nullptr);
  // Signal 16 puts the point in factWait rather than eventWait, and its entry has kind 35 where an
  // event has 34.
  ASSERT_TRUE(k.factWait.hasElem(k.point()));
  EXPECT_EQ(k.dispatchFact(new Fact("Ready", 0, nullptr), 4), 1);
  EXPECT_FALSE(k.factWait.hasElem(k.point()));
  EXPECT_EQ(entries(), Entries{entry("Ready", 35, TT_Knowledge)});
}

// The entity's own points (those of its attachments) wait in the entity's lists.
TEST_F(TimelineEntries, AnEntityPointIsEnteredForTheEntityBeforeItFires) {
  FiringTarget target(timeline);
  PointRep design(0, 0, TT_EPoint, nullptr);
  struct Case {
    const char* what;
    int signal;
    const char* name;
    int kind;
  };
  const Case cases[] = {{"an event", 14, "Hello", 34}, {"a fact", 16, "Seen", 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timeline->clear();
    target.entriesWhenFired.clear();
    // The point lives on the stack for one case, which is why unwait is called before the end of
    // the loop body: otherwise the entity's list would keep a pointer to a dead object.
    Cv_Point p(TT_EPoint, 4242, TT_State, 0);
    p.db = &design;
    p.entity = alpha;
    p.scenario = alpha->scenario;
    // The parent element is what the point activates when it fires, so the target sees each
    // firing.
    p.parentElement = &target;
    p.trig.signal = c.signal;
    p.trig.names = c.name;
    if (c.signal == 14) {
      alpha->waitEvent(&p);
    } else {
      alpha->waitFact(&p);
    }
    nextCycle();
    if (c.signal == 14) {
      // Sent first on purpose: were "Unheard" entered, the target would record 2 instead of 1 and
      // entries() would hold two texts.
      alpha->raiseEvent("Unheard", T_None, nullptr, TK_Entity);
      alpha->raiseEvent(c.name, T_None, nullptr, TK_Entity);
    } else {
      Fact f(c.name, 0, nullptr);
      alpha->dispatchFact(&f, TK_Entity);
    }
    alpha->unwait(&p);
    EXPECT_EQ(target.entriesWhenFired, std::vector<size_t>{1}) << "fired once, entered before";
    EXPECT_EQ(entries(), Entries{entry(c.name, c.kind, TT_Entity)});
    // The EXPECT above does not stop the test, so the index is guarded against an empty list.
    if (!timeline->entries.empty()) {
      EXPECT_EQ(timeline->entries[0].logic, alpha);
    }
  }
}

// A group started by an event fires its member entry points that wait for it; they are
// entered for the logic. A logic's own points are entered when they fire, not for every
// event the logic is offered.
TEST_F(TimelineEntries, GroupEntriesAndLogicPointsAreEnteredForTheirLogic) {
  // Two states wait for different events: "Inside" sits in group G and waits for "Go", "Top"
  // stands outside the group and waits for "Begin". Each half of the test can therefore fire one
  // without the other.
  LogicFixture f;
  StateRep* inGroup = f.state("Inside");
  PointRep* in = f.point(inGroup, TT_EPoint);
  in->trigger.eventMode = 14;
  in->trigger.setKeywords("Go");
  f.group("G", 0, {inGroup});
  StateRep* top = f.state("Top");
  PointRep* topIn = f.point(top, TT_EPoint);
  topIn->trigger.eventMode = 14;
  topIn->trigger.setKeywords("Begin");
  // Declared after the fixture, so the logic is destroyed before the design it was made from.
  std::unique_ptr<Cv_Logic> lg(f.make(77, alpha));
  ASSERT_TRUE(lg);
  lg->activate(nullptr, nullptr);
  nextCycle();
  auto* g = static_cast<Cv_Group*>(lg->findByName(TT_Group, "G", nullptr));
  ASSERT_NE(g, nullptr);
  // Forgets the calls made while the logic was activated, so that the check below sees just those
  // caused by "Go".
  f.calls.clear();

  Event* go = new Event("Go", T_None, nullptr, nullptr);
  // The event is handed to the group as the cause of its activation; it is not dispatched to the
  // logic.
  g->activate(go, nullptr);
  go->release();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"do Inside"})) << "the group's entry fired";
  EXPECT_EQ(entries(), Entries{entry("Go", 34, TT_Logic)});
  if (!timeline->entries.empty()) {
    EXPECT_EQ(timeline->entries[0].logic, lg.get());
  }

  // Removes the "Go" entry, so the next check can demand an empty list.
  timeline->clear();
  nextCycle();
  dispatchNamed(lg.get(), "Nobody");
  EXPECT_EQ(entries(), Entries{}) << "an event that fires nothing";
  dispatchNamed(lg.get(), "Begin");
  EXPECT_EQ(entries(), Entries{entry("Begin", 34, TT_Logic)});
}

}  // namespace
