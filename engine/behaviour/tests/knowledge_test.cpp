// The knowledge executor and its rule contexts on a hand-written knowledge (the classes the
// code generator would write: a context whose tic tests its rules in design order with one
// done flag each), and behaviour trees made from a generated tree table and stepped by their
// entity.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "core/id_counter.h"
#include "database/entity.h"
#include "core/log_file.h"
#include "dbobj/point_rep.h"
#include "engine/behaviour/btree.h"
#include "engine/kernel/engine_clock.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/generated_entry.h"
#include "engine/behaviour/knowledge.h"
#include "engine/kernel/runtime_routes.h"
#include "engine/models/behavior.h"
#include "engine/models/model_runtime.h"
#include "engine/tests/support/fixture_world.h"
#include "engine/tests/support/logic_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The generated knowledge of the tests: one design knowledge "Rules" with contexts, each
// context's rules answered from `cond` ("<context> <rule>" -> 1 holds) and its tic's answer
// from `answer`.
struct KnowledgeFixture {
  // savedIdMode is declared before design, so the id mode is already switched when the design
  // knowledge is constructed. The destructor's body puts the mode back before the members go.
  KnowledgeFixture() : savedIdMode(setIdMode(1)), design("Rules") {}
  ~KnowledgeFixture() { setIdMode(savedIdMode); }

  CntxtRep* context(const char* name, int rules) {
    auto* c = static_cast<CntxtRep*>(design.createElement(TT_Context, 0, 0, name));
    // Contexts and points draw from one counter, so their ids never meet: a first context gets 900
    // and its entry point 901.
    c->id = nextId++;
    c->rate.period = 0;
    c->rate.mode = 0;
    // The rules carry no conditions of their own. Only their number matters, since the context's
    // tic loops up to ruleCount and looks the conditions up in cond.
    for (int i = 0; i < rules; i++) c->newRule(TT_Rule, "r");
    LogicElementRow r{};
    r.valid = 1;
    // The row repeats the design's id, which is what ties the generated table to the design
    // element.
    r.id = c->id;
    std::snprintf(r.name, sizeof r.name, "%s", name);
    contexts.push_back(r);
    return c;
  }
  PointRep* entry(CntxtRep* c, const char* eventNames) {
    // A context that already has an entry point has it changed in place, and a further row is
    // added for it.
    auto* p = static_cast<PointRep*>(c->getPoint(TT_EPoint));
    if (!p) p = static_cast<PointRep*>(c->createPoint(TT_EPoint));
    p->id = nextId++;
    p->trigger.kind = 0;
    p->trigger.conditionMode = 0;
    // With 14 the point waits for an event named in its keywords; a test that wants a fact sets 16
    // afterwards, before make.
    p->trigger.eventMode = 14;
    p->trigger.setKeywords(eventNames);
    PointRow r{};
    r.valid = 1;
    r.type = TT_EPoint;
    r.id = p->id;
    std::snprintf(r.name, sizeof r.name, "%s", c->name);
    // The row says where the point leads: when it fires, this context is the one put to run.
    r.leadsToType = TT_Context;
    r.leadsToId = c->id;
    points.push_back(r);
    return p;
  }
  Cv_Knowledge* make(Cv_Entity* entity = nullptr);

  int savedIdMode;
  KnowRep design;
  std::vector<LogicElementRow> contexts;
  std::vector<PointRow> points;
  // Both are keyed by text. A rule without an entry in cond does not hold, and a context without
  // one in answer says AGAIN.
  std::map<std::string, int> cond, answer;
  Calls calls;
  int nextId = 900;
};

class FixContext : public Cv_Context {
 public:
  FixContext(int id, KnowledgeFixture* f) : Cv_Context(id), f_(f) {}
  int tic() override {
    activate();
    // Without a design element there are no rules, and the tic only gives its answer.
    const int n = db ? db->ruleCount() : 0;
    // Flags already set survive the resize and new ones start at 0, so this is also what sizes the
    // list on the first tic.
    done_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) {
      const std::string key = std::string(name()) + " " + std::to_string(i + 1);
      // Keys count rules from 1 while restart counts from 0: restart(2) on context "C" is logged
      // as "rearm C 3". The done flag is tested first, so a rule that has fired stays silent
      // however long its condition holds.
      if (!done_[i] && f_->cond[key]) {
        done_[i] = 1;
        f_->calls.push_back("rule " + key);
      }
    }
    auto it = f_->answer.find(name());
    return it == f_->answer.end() ? AGAIN : it->second;
  }
  int restart(int rule) override {
    // Before the first tic done_ is empty, so any rule is out of range and the answer is 0.
    if (rule < 0 || rule >= static_cast<int>(done_.size())) return 0;
    // Logged only for a rule that was done, although the answer is 1 for any rule in range. A
    // missing "rearm" line therefore means that there was nothing to re-arm.
    if (done_[rule]) f_->calls.push_back("rearm " + std::string(name()) + " " + std::to_string(rule + 1));
    done_[rule] = 0;
    return 1;
  }
  int restart() override {
    int n = 0;
    for (size_t i = 0; i < done_.size(); i++) n += restart(static_cast<int>(i));
    return n;
  }
  void freeze() override {
    // Marking the rules done is enough to silence them: none fires until a restart clears its
    // flag.
    for (int& d : done_) d = 1;
  }
  using Cv_Context::restart;

 private:
  KnowledgeFixture* f_;
  std::vector<int> done_;
};

class FixKnowledge : public Cv_Knowledge {
 public:
  FixKnowledge(int id, KnowledgeFixture* f) : Cv_Knowledge(id), f_(f) {}
  int init(int phase, MData*) override {
    if (phase == INIT || phase == EXIT) f_->calls.push_back(phase == INIT ? "INIT" : "EXIT");
    return 1;
  }
  // The knowledge's own tic never ends it, so an end seen in these tests comes from a context's
  // answer or from an explicit deactivation.
  int tic() override { return AGAIN; }
  // Hands out the vector's storage itself, so no context or entry may be added to the fixture once
  // the knowledge is built.
  const LogicPointRow* getPointTbl() override { return f_->points.data(); }
  const ContextTableRow* getContextTbl() override { return f_->contexts.data(); }
  Cv_Point* createPoint(int type, int id, int ptype, int pid) override {
    return new Cv_Point(type, id, ptype, pid);
  }
  Cv_Context* createContext(int id) override { return new FixContext(id, f_); }

 private:
  KnowledgeFixture* f_;
};

// To be called once, after the last context and entry. The caller owns the result, which points
// into this fixture and must go before it; the tests hold it in a local pointer for that reason.
Cv_Knowledge* KnowledgeFixture::make(Cv_Entity* entity) {
  // A row with nothing set closes each table.
  contexts.push_back(LogicElementRow{});
  points.push_back(PointRow{});
  auto* k = new FixKnowledge(55, this);
  k->db = &design;
  k->entity = entity;
  k->build();
  return k;
}

void send(Cv_Knowledge* k, const char* name) {
  // The name may be a comma list, as in "a,b", and then one event reaches the entry points of both
  // names. The event is released here once the dispatch is over.
  Event* e = new Event(name, T_None, nullptr, nullptr);
  k->dispatchEvent(e, 4);
  e->release();
}

int stepK(Cv_Knowledge* k, double seconds) {
  engineClock.currentTime = seconds;
  // The cycle moves on with each call while the second is cut to a whole number: steps at 1.1 and
  // 1.2 are two cycles of the same second 1.
  engineClock.cycle++;
  return k->step(static_cast<int>(seconds));
}

class KnowledgeExec : public ::testing::Test {
 protected:
  void SetUp() override {
    installLogicRoutes();
    setClock(0.0, 0);
  }
  // The clock is global, so it is set back for whichever test runs next.
  void TearDown() override { setClock(0.0, 0); }
  // Hands over the calls logged since the last take and empties the log, so that an expectation
  // sees only what its own step did.
  Calls take() {
    Calls c = f.calls;
    f.calls.clear();
    return c;
  }
  KnowledgeFixture f;
};

TEST_F(KnowledgeExec, RulesFireInDesignOrderOnceUntilReArmed) {
  CntxtRep* c = f.context("C", 3);
  f.entry(c, "begin");
  std::unique_ptr<Cv_Knowledge> k(f.make());
  k->activate(nullptr, nullptr);
  EXPECT_EQ(take(), (Calls{"INIT"}));
  stepK(k.get(), 1.0);
  send(k.get(), "begin");
  // Set in reverse, the third rule before the first, so that the order in the log can only come
  // from the design.
  f.cond["C 3"] = 1;
  f.cond["C 1"] = 1;
  stepK(k.get(), 1.1);
  EXPECT_EQ(take(), (Calls{"rule C 1", "rule C 3"})) << "design order, each once";
  stepK(k.get(), 1.2);
  EXPECT_EQ(take(), (Calls{})) << "done until re-armed";

  auto* ctx = static_cast<Cv_Context*>(k->findContext("C"));
  ASSERT_NE(ctx, nullptr);
  setClock(10.0, engineClock.cycle);
  // The entry is due at second 10 + 0 and is served once that second is over: the step at 10.5
  // does nothing and the one at 11.0 re-arms the rule, which fires in the same tic.
  ctx->restart(2, 0);   // the third rule, at second 10
  stepK(k.get(), 10.5);
  EXPECT_EQ(take(), (Calls{})) << "not within second 10";
  stepK(k.get(), 11.0);
  EXPECT_EQ(take(), (Calls{"rearm C 3", "rule C 3"}));

  // Two re-arms of one rule in a second leave one entry, due at the last one's delay.
  ctx->restart(0, 5);
  ctx->restart(0, 2);
  ASSERT_EQ(ctx->rearms.nbElem(), 1);
  // The clock stands at second 11, so the delay of 2 gives 13 and the earlier 5, which would give
  // 16, is gone.
  EXPECT_EQ(ctx->rearms.get(0)->due, 13);

  // Every rule after 4 s: all done at once, re-armed together at the first tic of second 16.
  take();
  ctx->restart(RULES_ALL, 4);
  // Rule 1 already had an entry; three entries for three rules show that it was replaced and not
  // doubled.
  EXPECT_EQ(ctx->rearms.nbElem(), 3);
  // Rule 2 has not fired so far. It stays silent at 15.9 although it now holds, because the
  // restart of all rules marked it done, and that is also why "rearm C 2" appears below.
  f.cond["C 2"] = 1;
  stepK(k.get(), 15.9);
  EXPECT_EQ(take(), (Calls{}));
  // Set in second 11 with a delay of 4, the entries are due at 15, and second 15 must be over
  // before they are served.
  stepK(k.get(), 16.0);
  EXPECT_EQ(take(), (Calls{"rearm C 1", "rearm C 2", "rearm C 3", "rule C 1", "rule C 2", "rule C 3"}));
}

TEST_F(KnowledgeExec, ContextResultsAndTheEndsOfAKnowledge) {
  CntxtRep* stays = f.context("Stays", 1);
  CntxtRep* ends = f.context("Ends", 1);
  f.entry(stays, "a");
  f.entry(ends, "b");
  std::unique_ptr<Cv_Knowledge> k(f.make());
  k->activate(nullptr, nullptr);
  stepK(k.get(), 1.0);
  take();
  send(k.get(), "a,b");
  Cv_Base* s = k->findContext("Stays");
  Cv_Base* e = k->findContext("Ends");
  ASSERT_EQ(k->cycleWait.nbElem(), 2);
  EXPECT_EQ(k->cycleWait.get(0), e) << "\"b\" is offered first";
  EXPECT_EQ(k->cycleWait.get(1), s);

  // Only "Ends" has an answer so far; "Stays" has none and goes on with AGAIN.
  f.answer["Ends"] = DONE;
  stepK(k.get(), 1.1);
  EXPECT_FALSE(k->cycleWait.hasElem(e)) << "DONE takes the context out";
  EXPECT_TRUE(k->cycleWait.hasElem(s)) << "AGAIN keeps it";
  EXPECT_EQ(static_cast<Cv_Context*>(e)->stopped, 1);

  // QUIT from a context ends the knowledge at the end of the list's step.
  Array<Cv_Base> list;
  // MKEEP leaves the knowledge to its unique_ptr; the list only refers to it.
  list.mode = MKEEP;
  list.addElem(k.get());
  f.answer["Stays"] = QUIT;
  take();
  // The clock is moved by hand because this step goes through the list and not through stepK: the
  // list is what carries out the QUIT.
  engineClock.currentTime = 1.2;
  engineClock.cycle++;
  KnowledgeList::step(list, 1);
  EXPECT_EQ(k->disabled, 1);
  EXPECT_EQ(take(), (Calls{"EXIT"}));
  send(k.get(), "a");
  EXPECT_EQ(k->cycleWait.nbElem(), 0) << "a disabled knowledge takes no events";
}

TEST_F(KnowledgeExec, AbortEndsTheKnowledgeWithoutItsExitFact) {
  f.context("C", 1);
  std::unique_ptr<Cv_Knowledge> k(f.make());
  // On its exit the knowledge raises the fact "bye" to itself, so its own fact list shows whether
  // the exit was carried out.
  k->onExit.kind = DEF_FACT;
  k->onExit.text = "bye";
  k->onExit.target.kind = TK_Knowledge;
  struct Case {
    int reason;
    bool raised;
  };
  for (const Case& c : {Case{DONE, true}, Case{QUIT, true}, Case{ABORT, false}}) {
    SCOPED_TRACE(c.reason);
    k->activate(nullptr, nullptr);
    // Activation has to clear the facts of the round before. Otherwise the "bye" left by DONE and
    // QUIT would still be there when ABORT is tried.
    ASSERT_EQ(k->facts.find("bye"), nullptr);
    EXPECT_EQ(k->deactivate(c.reason), c.reason);
    EXPECT_EQ(k->disabled, 1);
    EXPECT_EQ(k->facts.find("bye") != nullptr, c.raised);
  }
}

TEST_F(KnowledgeExec, HeldAndSwitchedOffKnowledge) {
  CntxtRep* c = f.context("C", 1);
  f.entry(c, "go");
  std::unique_ptr<Cv_Knowledge> k(f.make());
  f.design.off = 1;
  EXPECT_EQ(k->activate(nullptr, nullptr), 0);
  EXPECT_EQ(k->disabled, 0) << "constructed enabled; activation changed nothing";
  f.design.off = 0;
  k->activate(nullptr, nullptr);
  Array<Cv_Base> list;
  list.mode = MKEEP;
  list.addElem(k.get());
  k->hold = 1;
  engineClock.cycle++;
  send(k.get(), "go");
  EXPECT_EQ(k->cycleWait.nbElem(), 1) << "a held knowledge still takes events";
  f.cond["C 1"] = 1;
  // Drops the INIT logged by the activation, so that the log is empty before the held steps.
  take();
  for (int i = 0; i < 3; i++) {
    engineClock.cycle++;
    KnowledgeList::step(list, 2);
  }
  EXPECT_EQ(take(), (Calls{})) << "and is not stepped";
  k->hold = 0;
  engineClock.cycle++;
  // The context was put on the cycle list while the knowledge was held and kept its place, so the
  // first step after the hold runs it.
  KnowledgeList::step(list, 2);
  EXPECT_EQ(take(), (Calls{"rule C 1"}));
}

// An element an attachment names: it only answers for its kind.
class NamedElement : public Cv_Base {
 public:
  explicit NamedElement(int id) : Cv_Base(id, TT_State) {}
  BaseItem* getDb() override { return nullptr; }
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  int rebuild() override { return 1; }
};

// The wait lists of the diagram base: each wait lists an element once, a serve's own removal
// leaves it free to wait again, and unwait takes it off every list, the time list too.
TEST_F(KnowledgeExec, WaitListsHoldAnElementOnceUntilItIsUnwaited) {
  struct Wait {
    const char* what;
    // Pointers to members pair the wait call with the list it fills, so that one loop covers the
    // four kinds.
    int (Cv_Diagram::*wait)(Cv_Base*);
    WaitList Cv_Diagram::*list;
  };
  const Wait waits[] = {
      {"cycle", &Cv_Diagram::waitCycle, &Cv_Diagram::cycleWait},
      {"event", &Cv_Diagram::waitEvent, &Cv_Diagram::eventWait},
      {"fact", &Cv_Diagram::waitFact, &Cv_Diagram::factWait},
      {"condition", &Cv_Diagram::waitCondition, &Cv_Diagram::conditionWait},
  };
  std::unique_ptr<Cv_Knowledge> k(f.make());
  NamedElement e(7);
  Cv_Timer timer(&e);
  for (const Wait& w : waits) {
    EXPECT_EQ((k.get()->*w.wait)(&e), 1) << w.what;
    EXPECT_EQ((k.get()->*w.wait)(&e), 0) << w.what << ": listed once";
    EXPECT_EQ((k.get()->*w.list).nbElem(), 1) << w.what;
    (k.get()->*w.list).delItem(&e, MKEEP);   // as a serve takes a fired element out
    // This wait is left standing, so after the loop the element is on all four lists at once and
    // the single unwait below has to clear them together.
    EXPECT_EQ((k.get()->*w.wait)(&e), 1) << w.what << ": waits again after the serve";
    EXPECT_EQ((k.get()->*w.list).nbElem(), 1) << w.what;
  }
  EXPECT_EQ(k->waitTime(&timer), 1);
  EXPECT_EQ(k->timeWait.nbElem(), 1);
  k->unwait(&e);
  for (const Wait& w : waits) EXPECT_EQ((k.get()->*w.list).nbElem(), 0) << w.what;
  EXPECT_EQ(k->timeWait.nbElem(), 0);
  // The element's own record of its waits must go back to zero as well, or later waits would be
  // refused as already listed.
  EXPECT_EQ(e.waitKinds, 0u);
  EXPECT_EQ(k->waitCycle(&e), 1) << "free to wait again";
  // The element is declared after the knowledge and destroyed before it, so it must not be left on
  // one of its lists.
  k->unwait(&e);
}

// Freezing an attachment holds what it binds (a logic, a knowledge, each member of a group)
// and disables its attached element; releasing undoes both. Its deactivation takes the
// attached element off every wait list of the entity, the time list too.
TEST_F(KnowledgeExec, FreezingAnAttachmentHoldsWhatItBinds) {
  LogicFixture lf;
  lf.state("S");
  LogkBhv logicDesign(nullptr), groupDesign(nullptr);
  KnowBhv knowDesign(nullptr);
  NamedElement attached(31);
  Cv_Timer attachedTimer(&attached);
  attachedTimer.wakeTime = 50.0f;
  FixtureEntity e(TT_Entity, 5);
  std::unique_ptr<Cv_Logic> lg(lf.make(77, &e));
  std::unique_ptr<Cv_Knowledge> k(f.make(&e));
  ASSERT_NE(lg, nullptr);
  struct Bound {
    BaseBhv* design;
    const char* name;
    int id;
    Cv_Base* target;
  };
  const Bound bound[] = {{&logicDesign, "Drive", 11, lg.get()},
                         {&knowDesign, "Think", 12, k.get()},
                         {&groupDesign, "Both", 13, nullptr}};
  std::vector<Cv_Behavior*> made;
  for (const Bound& b : bound) {
    b.design->setName(b.name, 0);
    b.design->id = b.id;
    auto* instance = new Cv_Behavior(b.design->type, b.id);
    instance->db = b.design;
    instance->target = b.target;
    instance->entity = &e;
    e.behaviors.addElem(instance);   // the entity owns it from here
    made.push_back(instance);
  }
  // Only the logic's attachment has an attached element, so that element follows the logic's hold:
  // untouched by "Think", disabled by "Drive" and, through the group's member, by "Both".
  made[0]->attached = &attached;
  made[2]->members.addElem(made[0]);
  made[2]->members.addElem(made[1]);

  struct Case {
    const char* what;
    int kind;
    const char* name;
    int logicHeld, knowledgeHeld;
  };
  const Case cases[] = {{"the logic's attachment", TT_EntLogk, "Drive", 1, 0},
                        {"the knowledge's attachment", TT_EntKnow, "Think", 0, 1},
                        {"a group of both", TT_EntLogk, "Both", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The attachment is looked up by kind and name. The group is of the logic kind and still holds
    // the knowledge, because the freeze goes on to its members.
    e.freezeBehavior(c.kind, c.name);
    EXPECT_EQ(lg->hold, c.logicHeld);
    EXPECT_EQ(k->hold, c.knowledgeHeld);
    EXPECT_EQ(attached.disabled, c.logicHeld) << "the logic attachment's element";
    e.releaseBehavior(c.kind, c.name);
    EXPECT_EQ(lg->hold, 0);
    EXPECT_EQ(k->hold, 0);
    EXPECT_EQ(attached.disabled, 0);
  }

  // The attached element now waits in two lists of the entity, one of them through its timer, and
  // the deactivation has to find both.
  e.eventWait.addElem(&attached);
  e.waitTime(&attachedTimer);
  made[0]->disabled = 0;
  made[0]->deactivate(ABORT);
  EXPECT_EQ(e.eventWait.nbElem(), 0);
  EXPECT_EQ(e.timeWait.nbElem(), 0) << "its time wait went with it";
}

// The instances of a copy name the attachments they were copied from, which the generated
// code looks its values up by: the attachment at the same index of the entity copied (a
// running entity, else a catalog template), -1 when that entity or attachment is not there;
// an entity that is no copy keeps 0.
TEST(EntityAttachments, ACopysInstancesNameTheAttachmentsTheyWereCopiedFrom) {
  // The entity's build through the model hooks, as the engine's world installs them.
  const EntityBuilders savedBuilders = entityBuilders;
  // installModelHooks puts its functions into both global tables, so both are copied here and put
  // back at the end.
  const RuntimeRoutes savedRoutes = runtimeRoutes;
  installModelHooks();
  FixtureScenario scen(1);
  struct Made {
    // Declared before the entity, so the entity that points to it is destroyed first.
    std::unique_ptr<EntRep> design = std::make_unique<EntRep>();
    std::unique_ptr<FixtureEntity> entity;
  };
  auto make = [&](int id, int copied, std::vector<int> attachmentIds) {
    Made m;
    for (int a : attachmentIds) {
      auto* at = new LogkBhv(m.design.get());
      at->id = a;
      // The position in this list is the index by which a copy's attachment is matched with its
      // source's.
      m.design->logics.addElem(at);   // the design entity owns its attachments
    }
    m.entity = std::make_unique<FixtureEntity>(TT_Entity, id);
    m.entity->copied = static_cast<int16_t>(copied);
    m.entity->scenario = &scen;
    m.entity->entity = m.entity.get();
    m.entity->db = m.design.get();
    return m;
  };
  Made running = make(5, 0, {101, 102});
  Made templ = make(6, 0, {111});
  scen.entities.entities.addElem(running.entity.get());
  scen.templates.entities.addElem(templ.entity.get());

  struct Case {
    const char* what;
    int copied;
    std::vector<int> own;
    std::vector<int> expected;
  };
  // The second case has attachments at index 0, 1 and 2 while entity 5 has two, so the last finds
  // none and gets -1. No entity or template has the id 44, which gives -1 as well.
  const Case cases[] = {
      {"a copy of a running entity", 5, {201, 202}, {101, 102}},
      {"a copy with more attachments than its source", 5, {211, 212, 213}, {101, 102, -1}},
      {"a copy of a catalog template", 6, {221}, {111}},
      {"a copy whose source is gone", 44, {231}, {-1}},
      {"no copy", 0, {241}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Made copy = make(9, c.copied, c.own);
    copy.entity->build();
    std::vector<int> got;
    // buildKind appends one instance per attachment in list order, so the ids can be compared
    // position by position.
    for (int i = 0; i < copy.entity->behaviors.nbElem(); i++)
      got.push_back(static_cast<Cv_Behavior*>(copy.entity->behaviors.get(i))->copiedId);
    EXPECT_EQ(got, c.expected);
    copy.entity->behaviors.clean();   // before their design attachments go
  }
  // running and templ own these entities and are destroyed before the scenario, whose lists must
  // not refer to them by then.
  scen.entities.entities.clear();
  scen.templates.entities.clear();
  entityBuilders = savedBuilders;
  runtimeRoutes = savedRoutes;
}

// The list finds a knowledge, its points and its contexts by id; a design link activates the
// element it names while the knowledge is enabled.
TEST_F(KnowledgeExec, ListFindsElementsAndLinksActivateTheirTargets) {
  CntxtRep* c = f.context("C", 1);
  PointRep* p = f.entry(c, "go");
  std::unique_ptr<Cv_Knowledge> k(f.make());
  Array<Cv_Base> list;
  list.mode = MKEEP;
  list.addElem(k.get());
  Cv_Base* context = k->findContext("C");
  ASSERT_NE(context, nullptr);
  const struct {
    const char* what;
    int id;
    Cv_Base* want;
  } found[] = {
      {"the knowledge itself", k->id, k.get()},
      {"its entry point", p->id, k->findElement(TT_EPoint, p->id)},
      {"its context", c->id, context},
      {"an id of nothing", 4242, nullptr},
  };
  for (const auto& x : found) EXPECT_EQ(KnowledgeList::findElement(list, x.id), x.want) << x.what;
  // The expected entry point comes from a lookup too. Without this check two null answers would
  // pass as equal.
  ASSERT_NE(found[1].want, nullptr);

  // A design link is a plain item, and the kind and id on it say which element to activate.
  BaseItem link(TT_Context, "C");
  link.id = c->id;
  BaseItem nowhere(TT_Context, "D");
  nowhere.id = 4242;
  // Set by hand, because a knowledge is enabled when it is constructed.
  k->disabled = 1;
  EXPECT_EQ(k->activateTarget(&link, nullptr, nullptr), 0) << "a disabled knowledge";
  EXPECT_FALSE(k->cycleWait.hasElem(context));
  k->activate(nullptr, nullptr);
  // Activating the knowledge does not start its contexts; that is left to the link or to an entry
  // point.
  EXPECT_FALSE(k->cycleWait.hasElem(context));
  EXPECT_EQ(k->activateTarget(&nowhere, nullptr, nullptr), 0);
  EXPECT_EQ(k->activateTarget(&link, nullptr, nullptr), 1);
  EXPECT_TRUE(k->cycleWait.hasElem(context)) << "the context runs from the next cycle";
}

TEST_F(KnowledgeExec, FactsReachTheKnowledgeAndItsDumpListsItsWaits) {
  CntxtRep* c = f.context("C", 1);
  PointRep* p = f.entry(c, "");
  // Turns the event entry into one for facts. It has to be done before make, which builds the
  // point from this design.
  p->trigger.eventMode = 16;
  p->trigger.setKeywords("seen");
  std::unique_ptr<Cv_Knowledge> k(f.make());
  k->activate(nullptr, nullptr);
  FILE* out = std::tmpfile();
  // Dumped before the fact is sent, while the point is still waiting; the text can therefore show
  // one entry in the fact list.
  k->dump(out);
  EXPECT_EQ(k->dispatchFact(new Fact("seen", 0, nullptr), 4), 1);
  EXPECT_EQ(k->cycleWait.nbElem(), 1) << "the fact fired the point at once";
  EXPECT_NE(k->facts.find("seen"), nullptr);
  std::rewind(out);
  char line[128];
  std::string text;
  while (std::fgets(line, sizeof line, out)) text += line;
  std::fclose(out);
  EXPECT_NE(text.find("    +++ Knowledge Rules is enabled\nNo Event List\nFact Wait List (1)\n"),
            std::string::npos)
      << text;
}

// ---- behaviour trees --------------------------------------------------------------------------

struct TreeLog {
  Calls calls;
  int answer = 0;
};
// The factory is a plain function that is given only an id, so the nodes it makes reach the
// running test's log through this pointer.
TreeLog* treeLog = nullptr;

class FixTree : public Cv_BehaveTree {
 public:
  explicit FixTree(int id) : Cv_BehaveTree(id, nullptr) {}
  int init(int phase, MData*) override {
    // INIT and EXIT alone are logged, so that other phases do not disturb the expected calls.
    if (phase == INIT || phase == EXIT) treeLog->calls.push_back(phase == INIT ? "INIT" : "EXIT");
    return 1;
  }
  int tick(int second) override {
    treeLog->calls.push_back("tick " + std::to_string(second));
    return treeLog->answer;
  }
};

class FixLeaf : public Cv_BhvNode {
 public:
  explicit FixLeaf(int id) : Cv_BhvNode(id, nullptr) {}
  int init(int, MData*) override { return 0; }
  int tic() override { return 0; }
  int rebuild() override { return 0; }
};

// The names lead to ids and makeNode turns the ids into nodes; the row starting with 0 closes the
// table.
const BhvTreeTableRow kTrees[] = {{1, 300, "Patrol"}, {1, 301, "Leaf"}, {0, 0, ""}};
Cv_BhvNode* makeNode(int id) {
  if (id == 300) return new FixTree(id);
  if (id == 301) return new FixLeaf(id);
  // An id without a class gives no node.
  return nullptr;
}

class BehaviourTrees : public ::testing::Test {
 protected:
  void SetUp() override {
    treeLog = &log;
    gen.btreeTable = kTrees;
    gen.createBhvNode = makeNode;
    cvSetGenerated(&gen);
    // Kept so that a change of hooks during a test does not reach the next one.
    saved = behaviourHooks;
    setClock(0.0, 0);
  }
  void TearDown() override {
    behaviourHooks = saved;
    cvSetGenerated(nullptr);
    treeLog = nullptr;
  }
  TreeLog log;
  GeneratedEngine gen;
  BehaviourHooks saved;
  BaseItem design{TT_BehaveTree, "Patrol"};
};

TEST_F(BehaviourTrees, TreesFromTheTableAreTickedOnEveryEntityStepUnlessFrozen) {
  auto* e = new FixtureEntity(TT_Entity, 5);
  e->disabled = 0;
  EXPECT_EQ(BehaveTreeSet::create(e->btrees, nullptr, "Leaf", nullptr, e), nullptr)
      << "a node that is not a tree";
  // "Leaf" has a row but its node is no tree, while "Ghost" has no row at all: both give null.
  EXPECT_EQ(BehaveTreeSet::create(e->btrees, nullptr, "Ghost", nullptr, e), nullptr);
  Cv_BehaveTree* t = BehaveTreeSet::create(e->btrees, nullptr, "Patrol", &design, e);
  ASSERT_NE(t, nullptr);
  t->disabled = 1;
  EXPECT_EQ(t->activate(nullptr, e), 0);
  EXPECT_EQ(log.calls, (Calls{"INIT"})) << "a disabled tree runs INIT only";
  t->disabled = 0;
  t->activate(nullptr, e);
  log.calls.clear();
  auto stepEntity = [&](double seconds) {
    engineClock.currentTime = seconds;
    // The cycle is raised on each call while the whole second may repeat, which tells a tree
    // ticked per step from one ticked per second.
    engineClock.cycle++;
    return e->step(static_cast<int>(seconds));
  };
  stepEntity(1.0);
  stepEntity(1.1);
  EXPECT_EQ(log.calls, (Calls{"tick 1", "tick 1"})) << "every step, not once a second";
  log.calls.clear();
  e->freezeBehavior(TT_BehaveTree, "Patrol");
  EXPECT_EQ(t->isFrozen(), 1);
  stepEntity(1.2);
  EXPECT_EQ(log.calls, (Calls{})) << "frozen";
  e->releaseBehavior(TT_BehaveTree, "Patrol");
  // An answer of 2 ends the tree, and 0 leaves it running.
  log.answer = 2;
  EXPECT_EQ(stepEntity(1.3), 2) << "the trees' answer is the entity step's";
  EXPECT_EQ(log.calls, (Calls{"tick 1", "EXIT"})) << "finished: deactivated";
  log.calls.clear();
  log.answer = 0;
  stepEntity(2.0);
  EXPECT_EQ(log.calls, (Calls{"tick 2"})) << "and still ticked";

  FILE* out = std::tmpfile();
  BehaveTreeSet::dumpAll(e->btrees, 1, out);
  std::rewind(out);
  char line[128];
  std::string text;
  while (std::fgets(line, sizeof line, out)) text += line;
  std::fclose(out);
  // rfind from position 0 can match only at the very start, so the dump has to begin with these
  // lines.
  EXPECT_EQ(text.rfind("    +++ BehaviorTree is enabled\n       Cycle Wait List (1)\n", 0), 0u)
      << text;
  delete e;
}

// ---- the node classes of generated trees ------------------------------------------------------

// A tree "Run" whose root holds one composite over leaves; each leaf answers from its script
// (the last answer repeated), and the leaves ticked are recorded by name.
struct NodeRun {
  BhvTreeRep* design = nullptr;
  std::map<std::string, std::vector<int>> scripts;
  std::vector<std::string> ticked;
};
// Serves the factory and the script leaves as treeLog serves the trees above, and is set anew for
// each case.
NodeRun* nodeRun = nullptr;

class ScriptLeaf : public Cv_BhvLeaf {
 public:
  explicit ScriptLeaf(int id) : Cv_BhvLeaf(id) {}
  int init(int, MData*) override { return 0; }
  int tic() override {
    const std::string name = db && db->name ? db->name : "";
    nodeRun->ticked.push_back(name);
    std::vector<int>& script = nodeRun->scripts[name];
    // A leaf without a script succeeds. One with {Running, Success} runs on its first tic and
    // succeeds on the second and on all later ones, because the last answer is never taken out.
    const int answer = script.empty() ? Bhv_Success : script.front();
    if (script.size() > 1) script.erase(script.begin());
    return answer;
  }
};

class PlainComposite : public Cv_BhvComposite {
 public:
  explicit PlainComposite(int id) : Cv_BhvComposite(id) {}
  int init(int, MData*) override { return 0; }
};

// The factory a generated interface file holds: a class per node kind; none for a node that
// is switched off.
Cv_BhvNode* makeRunNode(int id) {
  auto* n = dynamic_cast<BhvTreeNodeRep*>(nodeRun->design->findById(id));
  // With no node returned here, the parent is built without that child: a sequence over a, b and c
  // with b switched off ticks a and then c.
  if (!n || n->isOff()) return nullptr;
  // The class follows from the node's kind: the root and kind 200 become decorators, 100 to 102
  // composites, and what is left becomes a scripted leaf.
  if (n->type == TT_BtRoot || n->kind == 200) return new Cv_BhvDeco(id);
  if (n->kind >= 100 && n->kind <= 102) return new PlainComposite(id);
  return new ScriptLeaf(id);
}

TEST(BehaviourTreeNodes, CompositesDecoratorsAndLeavesAnswerByKind) {
  const int S = Bhv_Success, F = Bhv_Failure, R = Bhv_Running;
  struct Leaf {
    const char* name;
    std::vector<int> script;
    bool inverted;   // under an inverter of its own
    bool off;
  };
  struct Case {
    const char* what;
    int kind;
    std::vector<Leaf> leaves;
    // 0 stands for a tree still running and 2 for a finished one, whether it succeeded or failed.
    // The result itself shows only in which leaves were ticked.
    std::vector<int> ticks;          // the tree's tick answers, step by step
    std::vector<std::string> ticked;
  };
  // A sequence resumes at its running child, so {a: Running, Success} and b give a, a, b. The
  // parallel ticks a again although it has succeeded, which gives a, b, a, b.
  const Case cases[] = {
      {"a sequence stops at a failure", 100, {{"a", {S}, false, false}, {"b", {F}, false, false}, {"c", {S}, false, false}},
       {2}, {"a", "b"}},
      {"a sequence resumes at its running child", 100, {{"a", {R, S}, false, false}, {"b", {S}, false, false}},
       {0, 2}, {"a", "a", "b"}},
      {"a selector stops at a success", 101, {{"a", {F}, false, false}, {"b", {S}, false, false}, {"c", {S}, false, false}},
       {2}, {"a", "b"}},
      {"a selector fails when every child does", 101, {{"a", {F}, false, false}, {"b", {F}, false, false}},
       {2}, {"a", "b"}},
      {"a parallel ticks all and runs while one runs", 102, {{"a", {S}, false, false}, {"b", {R, S}, false, false}},
       {0, 2}, {"a", "b", "a", "b"}},
      {"an inverter turns a failure into a success", 100, {{"a", {F}, true, false}, {"b", {S}, false, false}},
       {2}, {"a", "b"}},
      {"an inverter turns a success into a failure", 100, {{"a", {S}, true, false}, {"b", {S}, false, false}},
       {2}, {"a"}},
      {"a switched-off leaf is not made", 100, {{"a", {S}, false, false}, {"b", {F}, false, true}, {"c", {S}, false, false}},
       {2}, {"a", "c"}},
  };
  for (const Case& c : cases) {
    // Switched before the design tree is made, because its nodes take their ids on construction.
    int saved = setIdMode(1);
    NodeRun run;
    nodeRun = &run;
    BhvTreeRep tree("Run");
    run.design = &tree;
    ASSERT_TRUE(tree.root->addSequence(0, 0, "Top"));
    BhvTreeNodeRep* top = tree.root->child(0);
    // The node is created as a sequence in all cases and turned into the wanted composite by its
    // kind, which is what makeRunNode reads.
    top->kind = c.kind;
    for (const Leaf& l : c.leaves) {
      BhvTreeNodeRep* parent = top;
      if (l.inverted) {
        ASSERT_TRUE(top->addInverter(0, 0, (std::string("not_") + l.name).c_str()));
        // The inverter was added last, so it is the last child; the leaf then goes under it and
        // the composite sees only the inverted answer.
        parent = top->child(top->childCount() - 1);
      }
      ASSERT_TRUE(parent->addFunction(0, 0, l.name));
      BhvTreeNodeRep* leaf = parent->child(parent->childCount() - 1);
      leaf->off = l.off ? 1 : 0;
      run.scripts[l.name] = l.script;
    }
    const BhvTreeTableRow rows[] = {{1, tree.root->id, "Run"}, {0, 0, ""}};
    GeneratedEngine gen;
    gen.btreeTable = rows;
    gen.createBhvNode = makeRunNode;
    cvSetGenerated(&gen);
    DArray<Cv_Base> list("trees", 4, 4);
    Cv_BehaveTree* t = BehaveTreeSet::create(list, nullptr, "Run", &tree, nullptr);
    ASSERT_NE(t, nullptr) << c.what;
    std::vector<int> answers;
    // Ticked directly, without a list step or an activation, so the answers are those of the nodes
    // alone.
    for (size_t i = 0; i < c.ticks.size(); i++) answers.push_back(t->tick(static_cast<int>(i)));
    EXPECT_EQ(answers, c.ticks) << c.what;
    EXPECT_EQ(run.ticked, c.ticked) << c.what;
    // The nodes go first, while the design, the table and the run they refer to still exist. The
    // table is local to this pass, so the engine is made to forget it next.
    list.clean();
    cvSetGenerated(nullptr);
    nodeRun = nullptr;
    setIdMode(saved);
  }
}

}  // namespace
