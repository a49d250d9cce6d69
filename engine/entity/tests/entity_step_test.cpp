// The entity step in this process: its wait lists served at their rates and in their order,
// objects that leave or join a list while it is served, freezing, events and facts reaching
// the waiting points and the behaviour lists by target, the fact targets, the lookups and
// the behaviour commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/entity/entity_hooks.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/named_facts.h"

namespace {

std::vector<std::string> served;   // what the hooks saw, in order

// A point, behaviour instance or behaviour object of an entity: a name, the events and facts
// it waits for, its rate, what its condition answers, and what its trigger does.
class Waiter : public Cv_Base, public Cv_CycleRate {
 public:
  Waiter(int type, const char* name, int id = 0) : Cv_Base(id, type), item(type, name) {
    item.id = id;
  }
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  BaseItem* getDb() override { return &item; }
  int rebuild() override { return 1; }
  int cond() override { return condition; }
  int activate(Event*, Cv_Base*) override {
    served.push_back(std::string(item.name) + " activated");
    return 1;
  }
  int deactivate(int how) override {
    served.push_back(std::string(item.name) + " deactivated " + std::to_string(how));
    return how;
  }

  BaseItem item;
  std::string events, facts;
  int condition = 0;
  int answer = 0;
  bool accepting = true;
  std::function<void()> onTrigger;
};

Waiter* asWaiter(Cv_Base* o) { return static_cast<Waiter*>(o); }

int triggerHook(Cv_Base* point, Event* e) {
  Waiter* w = asWaiter(point);
  served.push_back(std::string(w->item.name) + (e ? std::string(":") + e->name : ""));
  if (w->onTrigger) w->onTrigger();
  return w->answer;
}

class EntityStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engineClockReset();
    served.clear();
    installScenarioRoutes();
    // Stand-ins for the points and behaviours the engine's hooks serve; the engine's own hooks
    // come back after the test.
    savedHooks = behaviourHooks;
    behaviourHooks = BehaviourHooks();
    behaviourHooks.trigger = triggerHook;
    behaviourHooks.eventNames = [](Cv_Base* p) { return asWaiter(p)->events.c_str(); };
    behaviourHooks.factNames = [](Cv_Base* p) { return asWaiter(p)->facts.c_str(); };
    behaviourHooks.accepts = [](Cv_Base* p, Event*) { return asWaiter(p)->accepting ? 1 : 0; };
    behaviourHooks.cycleRate = [](Cv_Base* p) -> Cv_CycleRate* { return asWaiter(p); };
    behaviourHooks.event = [](Cv_Base* o, int kind, Event* e, int target) {
      served.push_back(std::string(asWaiter(o)->item.name) + " event " + e->name + " kind " +
                       std::to_string(kind) + " target " + std::to_string(target));
    };
    behaviourHooks.fact = [](Cv_Base* o, int kind, Fact* f, int target) {
      served.push_back(std::string(asWaiter(o)->item.name) + " fact " + f->name + " kind " +
                       std::to_string(kind) + " target " + std::to_string(target));
    };
    delete entity.fbase;   // made by the fact builder an earlier test installed, if any
    entity.fbase = new NamedFacts;
    entity.entity = &entity;
    // The stand-ins on the model list are no models: no builder installed by an earlier test
    // of the process may walk them.
    savedBuilders = entityBuilders;
    entityBuilders = EntityBuilders();
  }
  void TearDown() override {
    entityBuilders = savedBuilders;
    behaviourHooks = savedHooks;
    runtimeRoutes = RuntimeRoutes();
    engineClockReset();
  }

  // A point owned by the test, of the entity.
  Waiter* point(const char* name, int type = TT_EPoint) {
    owned.push_back(std::make_unique<Waiter>(type, name));
    owned.back()->entity = &entity;
    return owned.back().get();
  }
  // One engine step at the time given (the cycle counter rises first, as the controller's).
  int stepAt(double seconds) {
    engineClock.cycle++;
    engineClock.currentTime = seconds;
    return entity.step(static_cast<int>(seconds));
  }
  NamedFacts* facts() { return static_cast<NamedFacts*>(entity.fbase); }

  std::vector<std::unique_ptr<Waiter>> owned;
  FixtureEntity entity{TT_Entity, 7};
  EntityBuilders savedBuilders;
  BehaviourHooks savedHooks;
};

using Served = std::vector<std::string>;

// ---- serving order ----------------------------------------------------------------------------

struct ServingCase {
  const char* what;
  // Fills the cycle list of the entity (points a, b, c, d made by the fixture) and sets up
  // what the triggers do.
  std::function<void(Cv_Entity&, std::map<std::string, Waiter*>&)> setUp;
  Served firstCycle;   // served at the cycle after the waits began
  Served secondCycle;  // and at the one after
};

TEST_F(EntityStepTest, CycleListIsServedInOrderWhileObjectsLeaveAndJoinIt) {
  const std::vector<ServingCase> cases = {
      {"in order of arrival, each once",
       [](Cv_Entity& e, std::map<std::string, Waiter*>& p) {
         e.waitCycle(p["a"]);
         e.waitCycle(p["b"]);
         e.waitCycle(p["c"]);
         EXPECT_EQ(e.waitCycle(p["a"]), 0) << "a second wait is refused";
       },
       {"a", "b", "c"}, {}},
      {"a point that leaves before its turn is not served",
       [](Cv_Entity& e, std::map<std::string, Waiter*>& p) {
         for (const char* n : {"a", "b", "c"}) e.waitCycle(p[n]);
         p["a"]->onTrigger = [&e, &p] { e.unwait(p["b"]); };
       },
       {"a", "c"}, {}},
      {"a point that joins while served waits for the next cycle",
       [](Cv_Entity& e, std::map<std::string, Waiter*>& p) {
         e.waitCycle(p["a"]);
         e.waitCycle(p["b"]);
         p["a"]->onTrigger = [&e, &p] { e.waitCycle(p["d"]); };
       },
       {"a", "b"}, {"d"}},
      {"a point that waits again from its own trigger fires once per cycle",
       [](Cv_Entity& e, std::map<std::string, Waiter*>& p) {
         e.waitCycle(p["a"]);
         e.waitCycle(p["b"]);
         p["a"]->onTrigger = [&e, &p] { e.waitCycle(p["a"]); };
       },
       {"a", "b"}, {"a"}},
      {"an exit point and a disabled entry point stay unserved",
       [](Cv_Entity& e, std::map<std::string, Waiter*>& p) {
         p["x"]->type = TT_XPoint;
         p["b"]->disabled = 1;
         e.waitCycle(p["x"]);
         e.waitCycle(p["b"]);
         e.waitCycle(p["c"]);
       },
       {"c"}, {}},
      {"a point removing an earlier, served one and a later one",
       [](Cv_Entity& e, std::map<std::string, Waiter*>& p) {
         for (const char* n : {"a", "b", "c", "d"}) e.waitCycle(p[n]);
         p["b"]->onTrigger = [&e, &p] {
           e.unwait(p["a"]);
           e.unwait(p["d"]);
         };
       },
       {"a", "b", "c"}, {}},
  };
  for (const ServingCase& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureEntity e(TT_Entity, 9);
    std::map<std::string, Waiter*> p;
    for (const char* n : {"a", "b", "c", "d", "x"}) p[n] = point(n);
    c.setUp(e, p);
    served.clear();
    e.step(0);  // the same cycle: nothing is served yet
    EXPECT_EQ(served, Served{});
    engineClock.cycle++;
    e.step(0);
    EXPECT_EQ(served, c.firstCycle);
    served.clear();
    engineClock.cycle++;
    e.step(0);
    EXPECT_EQ(served, c.secondCycle);
    if (c.firstCycle == Served{"c"}) {
      EXPECT_EQ(e.cycleWait.nbElem(), 2) << "the exit point and the disabled one stay";
    }
  }
}

TEST_F(EntityStepTest, TimeListKeepsFireOrderAndIsServedOncePerSecond) {
  Waiter* a = point("a");
  Waiter* b = point("b");
  Waiter* c = point("c");
  Waiter* d = point("d");
  Cv_Timer ta(a), tb(b), tc(c), td(d);
  ta.wakeTime = 3;
  tb.wakeTime = 1;
  tc.wakeTime = 3;  // the same time as a, arrives later
  td.wakeTime = 2;
  for (Cv_Timer* t : {&ta, &tb, &tc, &td}) entity.waitTime(t);
  ASSERT_EQ(entity.timeWait.nbElem(), 4);
  EXPECT_EQ(entity.timeWait.get(0), &tb);
  EXPECT_EQ(entity.timeWait.get(1), &td);
  EXPECT_EQ(entity.timeWait.get(2), &ta);
  EXPECT_EQ(entity.timeWait.get(3), &tc);
  // A timer moved to a later time is sorted again, not added twice.
  tb.wakeTime = 5;
  entity.waitTime(&tb);
  ASSERT_EQ(entity.timeWait.nbElem(), 4);
  EXPECT_EQ(entity.timeWait.get(3), &tb);

  stepAt(1.0);
  EXPECT_EQ(served, Served{});
  stepAt(2.5);  // a new second: d is due
  EXPECT_EQ(served, Served({"d"}));
  // a is due at 3, but the steps within second 3 after the first do not look again.
  served.clear();
  engineClock.currentTime = 2.9;
  a->disabled = 1;  // a disabled owner stays, and the walk goes on to c
  stepAt(3.0);
  EXPECT_EQ(served, Served({"c"}));
  a->disabled = 0;
  stepAt(3.5);
  EXPECT_EQ(served, Served({"c"})) << "the same second: the time list is not served again";
  stepAt(4.0);
  EXPECT_EQ(served, Served({"c", "a"}));
  EXPECT_EQ(entity.timeWait.nbElem(), 1);
  // unwait takes the timers of an owner out.
  entity.unwait(b);
  EXPECT_EQ(entity.timeWait.nbElem(), 0);
}

TEST_F(EntityStepTest, TwoStepsInOneSecondServeTimeFactAndDelayedOnceConditionAndCycleTwice) {
  Waiter* f = point("f");
  f->facts = "hot";
  Waiter* k = point("k");
  k->Cv_CycleRate::reset(1, 0, 1);  // cyclic, every step
  k->condition = 1;
  Waiter* y = point("y");
  Waiter* t = point("t");
  Cv_Timer timer(t);
  timer.wakeTime = 0.5f;
  facts()->add(new Fact("hot", 0, nullptr));
  entity.waitFact(f);
  entity.waitTime(&timer);
  entity.waitCondition(k);
  entity.waitCycle(y);
  k->onTrigger = [&] { entity.waitCondition(k); };
  y->onTrigger = [&] { entity.waitCycle(y); };
  f->onTrigger = [&] { entity.waitFact(f); };
  t->onTrigger = [&] { entity.waitTime(&timer); };
  stepAt(1.2);
  EXPECT_EQ(served, Served({"t", "f", "k", "y"}));
  served.clear();
  stepAt(1.6);
  EXPECT_EQ(served, Served({"k", "y"}));
  served.clear();
  stepAt(2.0);
  EXPECT_EQ(served, Served({"t", "f", "k", "y"}));
}

TEST_F(EntityStepTest, ConditionListGatesByRateAndActivatesBehaviourInstances) {
  Waiter* slow = point("slow");
  slow->Cv_CycleRate::reset(3, 0, 1);  // mode 0: every third step
  slow->counter = 0;
  slow->condition = 0;
  Waiter* never = point("never");
  never->Cv_CycleRate::reset(RATE_NOT_CYCLIC, 0, 1);
  never->condition = 1;
  Waiter* instance = point("bhv", TT_EntLogk);
  instance->condition = 1;
  int evaluations = 0;
  behaviourHooks.cycled = [](Cv_Base* p) { served.push_back(asWaiter(p)->item.name + std::string(" cycled")); };
  entity.waitCondition(slow);
  entity.waitCondition(never);
  entity.waitCondition(instance);
  for (int i = 0; i < 6; i++) stepAt(1.0);
  for (const auto& s : served) evaluations += s == "slow cycled";
  EXPECT_EQ(evaluations, 2) << "six steps at one in three";
  EXPECT_EQ(std::count(served.begin(), served.end(), "bhv activated"), 1);
  EXPECT_EQ(std::count(served.begin(), served.end(), "never"), 0) << "not cyclic";
  served.clear();
  slow->condition = 1;
  for (int i = 0; i < 3; i++) stepAt(1.0);
  EXPECT_EQ(served, Served({"slow cycled", "slow"}));
  EXPECT_EQ(entity.conditionWait.nbElem(), 1) << "only the point that is not cyclic stays";
}

TEST_F(EntityStepTest, FrozenEntityRunsItsTicAndNothingElse) {
  entity.exportRec = &entity.localExport;
  entity.exportRec->is_frozen = 1;
  Waiter* y = point("y");
  entity.waitCycle(y);
  behaviourHooks.step = [](Cv_Entity*, int, int) {
    served.push_back("list");
    return 0;
  };
  stepAt(1.0);
  stepAt(2.0);
  EXPECT_EQ(entity.steps, 2);
  EXPECT_EQ(served, Served{});
  entity.unfreeze();
  stepAt(3.0);
  EXPECT_EQ(served, Served({"y", "list", "list", "list", "list"}));
  entity.exportRec = nullptr;
}

TEST_F(EntityStepTest, PointAnsweringTwoEndsTheEntityAndTreesAnswerForTheStep) {
  Waiter* y = point("y");
  y->answer = 2;
  entity.waitCycle(y);
  entity.btrees.addElem(point("tree", TT_BehaveTree));
  behaviourHooks.step = [](Cv_Entity*, int kind, int) {
    served.push_back("step " + std::to_string(kind));
    return kind == TT_BehaveTree ? SKIP : 0;
  };
  EXPECT_EQ(stepAt(1.0), QUIT);
  EXPECT_EQ(served, Served({"y", "step 1", "step 28", "step 38", "step 137"}))
      << "logics, knowledge, models, trees in this order";
  entity.ended = 0;
  EXPECT_EQ(stepAt(1.0), SKIP) << "the trees' answer";
  entity.answer = SKIP;  // the generated tic skips the rest
  served.clear();
  EXPECT_EQ(stepAt(2.0), SKIP);
  EXPECT_EQ(served, Served{});
  entity.btrees.clean(MKEEP);
  // Without trees the step's answer is the entity's own.
  entity.answer = QUIT;
  EXPECT_EQ(stepAt(3.0), QUIT);
}

// ---- events -----------------------------------------------------------------------------------

TEST_F(EntityStepTest, EventNamesAreMatchedLastFirstAndEachPointOnce) {
  Waiter* a = point("pa");
  a->events = "a";
  Waiter* b = point("pb");
  b->events = "b";
  Waiter* both = point("pab");
  both->events = "a, b";
  Waiter* picky = point("picky");
  picky->events = "a";
  picky->accepting = false;
  for (Waiter* w : {a, both, b, picky}) entity.waitEvent(w);
  Event* early = new Event("a,b", T_None, nullptr, nullptr);
  entity.dispatchEvent(early, TK_Entity);  // the same cycle: nobody is served yet
  early->release();
  EXPECT_EQ(served, Served{});
  engineClock.cycle++;
  Event* e = new Event("a,b", T_None, nullptr, nullptr);
  entity.dispatchEvent(e, TK_Entity);
  e->release();
  EXPECT_EQ(served, Served({"pab:a,b", "pb:a,b", "pa:a,b"}))
      << "b first (pab, pb in list order), then a (pa stands first in the list)";
  EXPECT_EQ(entity.eventWait.nbElem(), 1);
  EXPECT_EQ(entity.eventWait.get(0), picky);
  EXPECT_EQ(entity.phases.size(), 0u);
}

TEST_F(EntityStepTest, EventTargetsReachTheirListsMasterAndMembers) {
  entity.logics.addElem(new Waiter(TT_Logic, "L"));
  entity.knowledges.addElem(new Waiter(TT_Knowledge, "K"));
  entity.models.addElem(new Waiter(TT_Model, "M"));
  entity.btrees.addElem(new Waiter(TT_BehaveTree, "T"));
  // The models' own dispatch (their reacting members), as the model hooks pass it.
  entityBuilders.passEvent = [](Cv_Entity*, Event* e) {
    served.push_back(std::string("models ") + e->name);
  };
  struct Case {
    int target;
    Served expected;
  };
  const std::vector<Case> cases = {
      {TK_Logic, {"L event go kind 1 target 3"}},
      {TK_Knowledge, {"K event go kind 28 target 4"}},
      {TK_Model, {"models go"}},
      {TK_Component, {"models go"}},
      {TK_BehaveTree, {"T event go kind 137 target 25"}},
      {TK_Entity,
       {"react", "models go", "L event go kind 1 target 6", "K event go kind 28 target 6",
        "M event go kind 38 target 6", "T event go kind 137 target 6"}},
      {TK_Master, {}},  // no master: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    served.clear();
    const size_t reacted = entity.phases.size();
    Event* e = new Event("go", T_None, nullptr, nullptr);
    fixtureLog.clear();
    entity.dispatchEvent(e, c.target);
    e->release();
    Served got = served;
    if (!fixtureLog.empty()) got.insert(got.begin(), "react");
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(entity.phases.size(), reacted);
  }
  // Master and members receive the event as their own (target 6).
  FixtureEntity boss(TT_Entity, 1), member(TT_Entity, 2);
  member.master = &boss;
  entity.master = &boss;
  entity.members.addElem(&member);
  fixtureLog.clear();
  entity.raiseEvent("up", T_None, nullptr, TK_Master);
  entity.raiseEvent("down", T_None, nullptr, TK_Members);
  EXPECT_EQ(fixtureLog, std::vector<std::string>({"entity : react up", "entity : react down"}));
  entity.members.clear();
  entity.master = nullptr;
  // A disabled entity and an empty name take nothing.
  served.clear();
  entity.disabled = 1;
  entity.raiseEvent("go", T_None, nullptr, TK_Logic);
  entity.disabled = 0;
  entity.raiseEvent("", T_None, nullptr, TK_Logic);
  EXPECT_EQ(served, Served{});
}

TEST_F(EntityStepTest, PositionEventMovesTheEntityAndTellsItsModels) {
  entity.models.addElem(new Waiter(TT_Model, "M"));
  const float xyz[3] = {100.0f, -50.0f, 7.5f};
  Event* e = new Event("_EntUpdatePos", T_None, nullptr, nullptr);
  e->takeCopyOf(xyz, sizeof xyz);
  entity.dispatchEvent(e, TK_Entity);
  e->release();
  EXPECT_DOUBLE_EQ(entity.pos.x, 100.0);
  EXPECT_DOUBLE_EQ(entity.pos.y, -50.0);
  EXPECT_DOUBLE_EQ(entity.pos.z, 7.5);
  ASSERT_FALSE(entity.phases.empty());
  EXPECT_EQ(entity.phases.back(), ENTITY_REPOS);
}

// ---- facts ------------------------------------------------------------------------------------

TEST_F(EntityStepTest, FactTargetsStoreAndServeWaitingPoints) {
  FixtureEntity boss(TT_Entity, 1), member(TT_Entity, 2);
  boss.fbase = new NamedFacts;
  member.fbase = new NamedFacts;
  entity.master = &boss;
  entity.members.addElem(&member);
  entity.logics.addElem(new Waiter(TT_Logic, "L"));
  entity.models.addElem(new Waiter(TT_Model, "M"));
  Waiter* w = point("w");
  w->facts = "other, hot";
  entity.waitFact(w);
  engineClock.cycle++;

  // Raised from a point of the entity, through the runtime routes.
  w->raiseFact("cold", 0, TK_Members, nullptr);
  EXPECT_TRUE(static_cast<NamedFacts*>(member.fbase)->find("cold"));
  EXPECT_FALSE(facts()->find("cold"));
  w->raiseFact("boss", 0, TK_Master, nullptr);
  EXPECT_TRUE(static_cast<NamedFacts*>(boss.fbase)->find("boss"));
  EXPECT_EQ(served, Served{}) << "master and member facts reach no behaviour here";
  w->raiseFact("hot", 5, TK_Entity, nullptr);
  ASSERT_TRUE(facts()->find("hot"));
  EXPECT_EQ(facts()->find("hot")->duration, 5);
  EXPECT_EQ(served, Served({"w:hot", "L fact hot kind 1 target 6"})) << "models take no facts";
  EXPECT_EQ(entity.factWait.nbElem(), 0);

  // setFact and removeFact by target.
  EXPECT_EQ(entity.setFact("m", 0, TK_Members), 1);
  EXPECT_TRUE(static_cast<NamedFacts*>(member.fbase)->find("m"));
  EXPECT_EQ(entity.setFact("own", 0, TK_Entity), 1);
  EXPECT_TRUE(facts()->find("own"));
  EXPECT_EQ(entity.removeFact("own", TK_Entity), 1);
  EXPECT_FALSE(facts()->find("own"));
  EXPECT_EQ(entity.clearFacts(TK_Master), 1);
  EXPECT_FALSE(static_cast<NamedFacts*>(boss.fbase)->find("boss"));
  entity.members.clear();
  entity.master = nullptr;
  served.clear();
  entity.disabled = 1;
  Fact f("hot", 0, nullptr);
  EXPECT_EQ(entity.dispatchFact(&f, TK_Entity), 0);
  EXPECT_EQ(served, Served{});
}

// ---- lookups and behaviour commands ----------------------------------------------------------

TEST_F(EntityStepTest, FindAndBehaviourCommands) {
  Waiter* logic = new Waiter(TT_Logic, "Patrol");
  entity.logics.addElem(logic);
  Waiter* tree = new Waiter(TT_BehaveTree, "Tree");
  entity.btrees.addElem(tree);
  Waiter* entry = new Waiter(TT_EPoint, "Go", 44);
  entity.points.addElem(entry);
  Waiter* member = new Waiter(TT_Component, "Engine");
  entity.models.addElem(new Waiter(TT_Model, "Motion"));
  behaviourHooks.findMember = [](Cv_Entity* e, int kind, const char* name) -> Cv_Base* {
    Cv_Base* m = e->models.nbElem() > 1 ? e->models.get(1) : nullptr;
    return m && m->type == kind && m->isNamed(name) ? m : nullptr;
  };
  entity.models.addElem(member);

  EXPECT_EQ(entity.find(TT_Logic, "Patrol"), logic);
  EXPECT_EQ(entity.find(TT_BehaveTree, "Tree"), tree);
  EXPECT_EQ(entity.find(TT_EPoint, "Go"), entry);
  EXPECT_EQ(entity.find(TT_XPoint, "Go"), nullptr);
  EXPECT_EQ(entity.find(TT_Model, "Engine"), member) << "kind 38 answers a member, not a model";
  EXPECT_EQ(entity.find(TT_Model, "Motion"), nullptr);
  EXPECT_EQ(entity.find(TT_Component, "Engine"), member);
  EXPECT_EQ(entity.find(TT_Logic, "Nobody"), nullptr);
  BaseItem design(TT_EPoint, "Go");
  design.id = 44;
  EXPECT_EQ(entity.findBehavior(TT_EPoint, &design), entry);

  served.clear();
  entity.stopBehavior(TT_Logic, "Patrol");
  entity.stopBehavior(TT_Logic, "Nobody");
  EXPECT_EQ(served, Served({"Patrol deactivated 1"}));
  served.clear();
  logic->disabled = 1;
  EXPECT_EQ(entity.isActive(TT_Logic, "Patrol"), 0);
  entity.startBehavior(TT_Logic, "Patrol", nullptr);
  entity.startBehavior(TT_Logic, "Patrol", nullptr);  // running already: nothing
  EXPECT_EQ(served, Served({"Patrol activated"}));
  EXPECT_EQ(entity.isActive(TT_Logic, "Patrol"), 1);
  served.clear();
  entity.restartBehavior(TT_BehaveTree, "Tree", nullptr);
  EXPECT_EQ(served, Served({"Tree deactivated 1", "Tree activated"}));
  std::vector<std::pair<std::string, int>> frozen;
  static std::vector<std::pair<std::string, int>>* sink;
  sink = &frozen;
  behaviourHooks.freeze = [](Cv_Base* o, int, int on) { sink->push_back({asWaiter(o)->item.name, on}); };
  entity.freezeBehavior(TT_Component, "Engine");
  entity.releaseBehavior(TT_Component, "Engine");
  entity.freezeBehavior(TT_Task, "Patrol");  // not a behaviour kind: nothing
  EXPECT_EQ(frozen, (std::vector<std::pair<std::string, int>>{{"Engine", 1}, {"Engine", 0}}));
  served.clear();
  entity.deactivateKind(TT_BehaveTree);
  EXPECT_EQ(served, Served({"Tree deactivated 1"}));
  served.clear();
  entity.deactivateKind(0);
  EXPECT_EQ(served.size(), 4u) << "logic, tree and the two models";
}

TEST_F(EntityStepTest, FreezeMarksTheExportRecordsOfTheUnit) {
  FixtureEntity member(TT_Entity, 2);
  member.exportRec = &member.localExport;
  entity.exportRec = &entity.localExport;
  entity.members.addElem(&member);
  entity.freeze();
  EXPECT_EQ(entity.exportRec->is_frozen, 1);
  EXPECT_EQ(member.exportRec->is_frozen, 1);
  entity.unfreeze();
  EXPECT_EQ(member.exportRec->is_frozen, 0);
  entity.pos.set(1, 2, 3);
  entity.writeExportPos();
  entity.pos.set(0, 0, 0);
  entity.readExportPos();
  EXPECT_DOUBLE_EQ(entity.pos.y, 2.0);
  entity.members.clear();
  entity.exportRec = nullptr;
  member.exportRec = nullptr;
}

}  // namespace
