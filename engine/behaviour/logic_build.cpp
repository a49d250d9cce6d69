// Building a runtime logic from its generated element tables and its design logic; the logic
// lists of entities; the logic intakes of the runtime routes.
#include <cstring>

#include "behaviour/action.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "behaviour/group.h"
#include "behaviour/logic.h"
#include "behaviour/splitter.h"
#include "behaviour/synchro.h"
#include "behaviour/state.h"
#include "behaviour/task.h"
#include "behaviour/transition.h"
#include "behaviour/watcher.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "engine/kernel/generated_entry.h"
#include "engine/behaviour/knowledge.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/behaviour/logic_group.h"
#include "engine/kernel/rtc.h"

namespace {

// A table text: at most 79 characters, terminated (a row need not be).
struct RowText {
  char text[80];
  explicit RowText(const char* field) {
    // A zero found at offset n, at most 79, ends the text there; "Idle" gives n = 4. Without a
    // zero among the 80 bytes, 79 are copied, which leaves the last place for the terminator.
    const void* end = std::memchr(field, 0, sizeof text);
    const size_t n = end ? static_cast<const char*>(end) - field : sizeof text - 1;
    std::memcpy(text, field, n);
    text[n] = '\0';
  }
};

LogicRate rateOf(const RateDef& r) {
  LogicRate out;
  // The two special periods are compared by value before the negative test below, so they cannot
  // be clamped to 0. A period at or above RATE_ON_EVENT_TICKS is capped here too, which keeps the
  // later cast to int small.
  if (r.period == RATE_ON_EVENT || r.period == RATE_MANUAL || r.period >= RATE_ON_EVENT_TICKS) {
    out.rate = RATE_ON_EVENT_TICKS;
  } else {
    out.rate = r.period >= 0 ? static_cast<int>(r.period) : 0;
  }
  out.mode = r.mode;
  out.cyclic = r.cyclic;
  return out;
}

LogicTrigger triggerOf(const Trigger& t) {
  LogicTrigger out;
  out.timing = t.kind;
  out.signal = t.eventMode;
  out.condition = t.conditionMode;
  // Null keywords become an empty text first, because isOneName and later readers take the names
  // as they are.
  out.names = t.keywords ? t.keywords : "";
  out.oneName = WaitLists::isOneName(out.names) ? out.names : nullptr;
  out.value1 = t.time1;
  out.value2 = t.time2;
  out.value3 = t.time3;
  // Any reference but 1 counts as relative, and Cv_LogicElement::computeDue then adds the current
  // second to the times of the trigger.
  out.relative = t.timeReference != 1;
  out.distribution = t.fifthWord;
  return out;
}

}  // namespace

const LogicElementRow* Cv_Logic::tableOf(int kind) {
  switch (kind) {
    case TT_Task: return getTaskTbl();
    case TT_State: return getStateTbl();
    case TT_Action: return getActionTbl();
    case TT_Delay: return getDelayTbl();
    case TT_Choice: return getChoiceTbl();
    case TT_Splitter: return getSplitterTbl();
    case TT_Synchro: return getSynchroTbl();
    case TT_Group: return getGroupTbl();
    // Transitions and watchers have tables too but end here. tableHas takes the null as an empty
    // table, so build() refuses a point that leads to one of them.
    default: return nullptr;
  }
}

Cv_LogicElement* Cv_Logic::createFlowElement(int kind, int elementId) {
  switch (kind) {
    case TT_Action: return createAction(elementId);
    case TT_Delay: return createDelay(elementId);
    case TT_Choice: return createChoice(elementId);
    case TT_Splitter: return createSplitter(elementId);
    case TT_Synchro: return createSynchro(elementId);
    case TT_Group: return createGroup(elementId);
    // A null makes build() pass over the row without refusing the logic.
    default: return nullptr;
  }
}

void takePointDesign(Cv_Point* p, PointRep* design) {
  // The design must not be null. Cv_Point::activate returns 0 while db is null, so this assignment
  // is what lets the point be armed.
  p->db = design;
  p->trig = triggerOf(design->trigger);
  p->rateDef = rateOf(design->rate);
  p->ownerKind = 3;
}

namespace {

LogicExit exitOf(Base* target, ArrowRep* arrow) {
  LogicExit out;
  // The target kept here is the design object, not the runtime element; exitTargetOf later looks a
  // task's successor up by its type and id. A null target or arrow is fine and gives a null target
  // or immediate 0.
  out.target = dynamic_cast<BaseObj*>(target);
  out.immediate = arrow ? arrow->immediate : 0;
  return out;
}

}  // namespace

// What the engine reads of the design of an action, delay, choice, splitter or synchro: 1
// when the element is one of them.
int Cv_Logic::readFlowDesign(Cv_LogicElement* e, BaseObj* design) {
  if (auto* a = dynamic_cast<ActnRep*>(design)) {
    // The cast is unchecked. It holds because build() creates the element and looks up the design
    // with the same kind, and callers must keep that pairing.
    auto* action = static_cast<Cv_Action*>(e);
    action->exitDef = exitOf(a->getArrowTarget(), a->arrow);
    if (a->delay) {
      // The delay must already be in the logic, which is why build() makes delays before actions.
      // The two are tied both ways: the action knows its delay and the delay its owner. If the
      // lookup finds nothing, the action goes on without one.
      action->delay = static_cast<Cv_Delay*>(findElement(TT_Delay, a->delay->id));
      if (action->delay) action->delay->ownerAction = action;
    }
    return 1;
  }
  if (auto* d = dynamic_cast<DelayRep*>(design)) {
    e->trig = triggerOf(d->trigger);
    e->rateDef = rateOf(d->rate);
    e->exitDef = exitOf(d->arrowTarget(0), d->arrows[0]);
    return 1;
  }
  if (auto* c = dynamic_cast<ChoiceRep*>(design)) {
    auto* choice = static_cast<Cv_Choice*>(e);
    // Arrow 0 belongs to the yes branch and arrow 1 to the no branch; target and arrow must come
    // from the same branch.
    choice->yesExit.def = exitOf(c->getYesTarget(), c->arrows[0]);
    choice->noExit.def = exitOf(c->getNoTarget(), c->arrows[1]);
    return 1;
  }
  if (auto* sp = dynamic_cast<SplitRep*>(design)) {
    auto* splitter = static_cast<Cv_Splitter*>(e);
    splitter->firstExit.def = exitOf(sp->getFirstTarget(), sp->arrows[0]);
    splitter->secondExit.def = exitOf(sp->getSecondTarget(), sp->arrows[1]);
    splitter->startDelay = sp->waitTime;
    return 1;
  }
  if (auto* g = dynamic_cast<GroupRep*>(design)) {
    e->exitDef = exitOf(g->getArrowTarget(), g->arrow);
    return 1;
  }
  if (auto* sy = dynamic_cast<SyncRep*>(design)) {
    auto* synchro = static_cast<Cv_Synchro*>(e);
    synchro->exitDef = exitOf(sy->arrowTarget(0), sy->arrows[0]);
    synchro->fireDelay = sy->waitTime;
    return 1;
  }
  // Nothing in the element has been touched at this point, so build() can fill in tasks,
  // transitions and watchers itself.
  return 0;
}

// Gives a group instance an exit point of its own, made from the design of the group's exit point,
// and then starts it. Returns 0 when the element is missing or is no group, otherwise what
// startInstance returns.
int Cv_Logic::addInstanceExit(Cv_Group* instance, Event* ev, Cv_Base* from) {
  if (!instance || instance->type != TT_Group) return 0;
  auto* group = dynamic_cast<BaseObj*>(instance->db);
  auto* design = group ? dynamic_cast<PointRep*>(group->getPoint(TT_XPoint)) : nullptr;
  if (design) {
    // The point keeps the design's id but has the instance's id as parent, so several instances
    // can each have an exit point with the same id.
    if (Cv_Point* p = createPoint(TT_XPoint, design->id, TT_Group, instance->id)) {
      takePointDesign(p, design);
      p->logic = this;
      p->entity = entity;
      p->scenario = entity ? entity->scenario : scenario;
      p->parentElement = instance;
      addElement(p);
      // Set before startInstance, so the exit point is in place when the instance begins to run. A
      // group without an exit design starts all the same.
      instance->exitPoint = p;
    }
  }
  return instance->startInstance(ev, from);
}

// 1 when the generated table of that kind has a row with that id.
static int tableHas(const LogicElementRow* rows, int elementId) {
  // The first row with valid 0 ends a table, and a null table counts as empty.
  for (const LogicElementRow* r = rows; r && r->valid; r++) {
    if (r->id == elementId) return 1;
  }
  return 0;
}

// Returns 1 when the logic is ready and 0 when it has no design or was refused; after a refusal
// its elements are deleted again. Entity and scenario must be set beforehand, since they are
// copied into the elements made here.
int Cv_Logic::build() {
  if (!db) return 0;
  // Serves as message and as stop flag: the later loops test its first character. Even an element
  // with an empty name leaves a non-empty text, since the kind and id are printed after it.
  char refused[200] = "";
  auto refuse = [&](const char* element, int kind, int elementId) {
    // The first refusal is kept, as it is the one that stopped the build.
    if (!refused[0])
      std::snprintf(refused, sizeof refused, "%s (kind %d, id %d)", element, kind, elementId);
  };
  // Points: the design element each belongs to, then its entry or exit point.
  for (const LogicPointRow* r = getPointTbl(); r && r->valid; r++) {
    RowText owner(r->name), second(r->second);
    if (r->type != TT_EPoint && r->type != TT_XPoint) {
      refuse(owner.text, r->type, r->id);
      break;
    }
    // Checked against the generated tables, because the elements themselves are not made until the
    // next loop.
    if (!tableHas(tableOf(r->leadsToType), r->leadsToId)) {
      refuse(owner.text, r->leadsToType, r->leadsToId);
      break;
    }
    auto* element = dynamic_cast<BaseObj*>(db->findElement(r->leadsToType, owner.text, second.text));
    auto* design = element ? dynamic_cast<PointRep*>(element->getPoint(r->type)) : nullptr;
    Cv_Point* p = createPoint(r->type, r->id, r->leadsToType, r->leadsToId);
    if (!p) continue;
    // A point without a design is still added, but its db stays as createPoint left it.
    if (design) takePointDesign(p, design);
    p->logic = this;
    p->entity = entity;
    p->scenario = scenario;
    addElement(p);
  }
  struct Kind {
    const LogicElementRow* rows;
    int kind;
  };
  // The order matters for delays and actions: readFlowDesign looks up an action's delay among the
  // elements already added, so with actions first it would find none.
  const Kind kinds[] = {{getTaskTbl(), TT_Task},         {getStateTbl(), TT_State},
                        {getDelayTbl(), TT_Delay},       {getActionTbl(), TT_Action},
                        {getLinkTbl(), TT_Link},         {getChoiceTbl(), TT_Choice},
                        {getSplitterTbl(), TT_Splitter}, {getSynchroTbl(), TT_Synchro},
                        {getWatcherTbl(), TT_Watcher},   {getGroupTbl(), TT_Group}};
  for (const Kind& k : kinds) {
    // Testing refused here means that a refusal among the points leaves these loops without
    // creating anything.
    for (const LogicElementRow* r = k.rows; r && r->valid && !refused[0]; r++) {
      RowText n(r->name), second(r->second);
      Cv_LogicElement* e = nullptr;
      switch (k.kind) {
        case TT_Task: e = createTask(r->id); break;
        case TT_State: e = createState(r->id); break;
        case TT_Link: e = createLink(r->id); break;
        case TT_Watcher: e = createWatcher(r->id); break;
        default: e = createFlowElement(k.kind, r->id); break;
      }
      if (!e) continue;
      BaseObj* design = dynamic_cast<BaseObj*>(db->findElement(k.kind, n.text, second.text));
      // This informs the user and no more: the build goes on and the action is added without a
      // design.
      if (!design && k.kind == TT_Action) {
        char text[200], title[100];
        std::snprintf(text, sizeof text, "Cannot build Action (%s, %s)!\n", n.text, second.text);
        std::snprintf(title, sizeof title, "Logic %s", name());
        if (cv_rtc) cv_rtc->inform(title, text);
      }
      // The call fills in exits and triggers of the flow kinds as a side effect. Elements for
      // which it returns 0 go to the next branch, where a state gets its db and nothing else.
      if (design && readFlowDesign(e, design)) {
        e->db = design;
      } else if (design) {
        e->db = design;
        if (auto* t = dynamic_cast<TaskRep*>(design)) {
          e->rateDef = rateOf(t->rate);
          // Target and immediate are written one by one, so the other fields of exitDef keep their
          // values.
          e->exitDef.target = dynamic_cast<BaseObj*>(t->getArrowTarget());
          e->exitDef.immediate = t->arrow ? t->arrow->immediate : 0;
        } else if (auto* l = dynamic_cast<LinkRep*>(design)) {
          e->trig = triggerOf(l->trigger);
          e->rateDef = rateOf(l->rate);
        } else if (auto* w = dynamic_cast<WatchRep*>(design)) {
          e->rateDef = rateOf(w->rate);
        }
      }
      e->logic = this;
      e->entity = entity;
      e->scenario = scenario;
      addElement(e);
    }
  }
  // Every transition must join two elements of the logic.
  for (int i = 0; i < links.nbElem() && !refused[0]; i++) {
    auto* l = static_cast<Cv_Link*>(links.get(i));
    auto* design = dynamic_cast<LinkRep*>(l->db);
    if (!design) continue;   // never fires
    Base* a = design->geom.from;
    Base* b = design->geom.to;
    l->from = a ? findElement(a->type, a->id) : nullptr;
    l->to = b ? findElement(b->type, b->id) : nullptr;
    if (!l->from || !l->to) {
      refuse(l->name(), TT_Link, l->id);
      break;
    }
    // Cv_LogicElement::outgoing returns at once when this count is 0, so a transition left
    // uncounted would not be armed with its element.
    l->from->addOutLinks(1);
  }
  if (refused[0]) {
    char text[320];
    std::snprintf(text, sizeof text, "Logic <%s> refused: element %s names an element out of range\n",
                  name(), refused);
    logText(text);
    char title[100];
    std::snprintf(title, sizeof title, "Logic %s", name());
    if (cv_rtc) cv_rtc->inform(title, text);
    // The lists hold pointers to the elements, so they are emptied before the elements are
    // deleted.
    emptyWaitLists();
    deleteElements();
    return 0;
  }
  // Turns ids into pointers: restart points, the successors of tasks and the targets of
  // transitions. It needs the complete element lists and the ends of the transitions set above.
  relink();
  // Groups collect their members last, when the elements are present and linked.
  for (int i = 0; i < groups.nbElem(); i++) static_cast<Cv_Group*>(groups.get(i))->collectMembers();
  return 1;
}

// ---- lists of logics -------------------------------------------------------------------------

namespace LogicList {

namespace {
Cv_Logic* at(Array<Cv_Base>& list, int i) { return static_cast<Cv_Logic*>(list.get(i)); }
}  // namespace

// Returns null when there is no name or generator, when the generator makes nothing, or when the
// build is refused; a refused logic is deleted here. Otherwise the new logic is in the list, still
// disabled.
Cv_Logic* create(Array<Cv_Base>& list, const char* logicName, LogkRep* design, Cv_Scenario* scen,
                 Cv_Entity* ent) {
  const GeneratedEngine& gen = cvGenerated();
  if (!logicName || !gen.createLogic) return nullptr;
  int logicId = -1;
  // The search runs through the whole table, so with two rows of the same name the later id wins.
  // An unknown name passes -1 to the generator.
  for (const LogicTableRow* r = gen.logicTable; r && r->valid; r++) {
    RowText n(r->name);
    if (std::strcmp(n.text, logicName) == 0) logicId = r->id;
  }
  Cv_Logic* lg = gen.createLogic(logicId);
  if (!lg) return nullptr;
  if (design) {
    lg->db = design;
    // A logic is its own logic, so routes that go through from->logic also work when the sender is
    // the logic itself.
    lg->logic = lg;
    // Must come before build(), which copies entity and scenario into each element.
    lg->placeIn(scen, ent);
    // A logic switched off in its design is listed without being built.
    if (!design->isOff() && !lg->build()) {
      delete lg;
      return nullptr;
    }
  }
  // step, start and the dispatch functions pass over the logic until this flag is cleared.
  lg->disabled = 1;
  list.addElem(lg, UNIQ);
  return lg;
}

void step(Array<Cv_Base>& list, int second) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Logic* lg = at(list, i);
    if (lg->hold || lg->disabled) continue;
    // There are two ways to end: step() reports QUIT, or an element has set done, as
    // Cv_Task::deactivate does.
    if (lg->step(second) == QUIT || lg->done) lg->deactivate(QUIT);
  }
}

void dispatchEvent(Array<Cv_Base>& list, Event* ev) {
  for (int i = 0; i < list.nbElem(); i++) {
    if (!at(list, i)->disabled) at(list, i)->dispatchEvent(ev, 0, nullptr);
  }
}

void dispatchFact(Array<Cv_Base>& list, Fact* fact, int how) {
  if (!fact) return;
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Logic* lg = at(list, i);
    if (lg->disabled) continue;
    if (how != 3) {
      lg->dispatchFact(fact, how, nullptr);
      continue;
    }
    // Each logic keeps a copy of its own: one fact in several databases would be deleted
    // by each of them.
    Fact* copy = new Fact(*fact);
    // A 0 means that the logic did not take the copy, so it is deleted here. With three enabled
    // logics three copies are made, and the caller's fact is left alone.
    if (!lg->dispatchFact(copy, 3, nullptr)) delete copy;
  }
}

void start(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Logic* lg = at(list, i);
    if (lg->disabled) continue;
    lg->initAll(START, lg->event);
    lg->chrono.mark(ChronoMarks::kStart);
  }
}

void stop(Array<Cv_Base>& list) {
  // Unlike start, this reaches disabled logics too.
  for (int i = 0; i < list.nbElem(); i++) at(list, i)->stop();
}

void restartAll(Array<Cv_Base>& list) { eachEnabled(list, &Cv_Logic::restartAll); }

Cv_Logic* findByName(Array<Cv_Base>& list, const char* logicName, const char* baseClass) {
  return findNamed<Cv_Logic>(list, logicName, baseClass);
}

}  // namespace LogicList

// ---- routes ------------------------------------------------------------------------------------

namespace {

// The routes that were installed earlier; the functions below fall back on them for what neither a
// logic nor the executor handles.
RuntimeRoutes before;

// Tries the sender's logic, then the executor, then the earlier route. A sender without a logic,
// or RR_Self from something that is no logic, falls through to the next one.
int logicDeliverEvent(Cv_Base* from, int receiver, Event* e, int kind, Cv_Base* group,
                      const char* entityName) {
  Cv_Logic* target = nullptr;
  if (from && receiver == RR_Logic) target = from->logic;
  if (from && receiver == RR_Self && from->type == TT_Logic) target = static_cast<Cv_Logic*>(from);
  if (target) {
    target->dispatchEvent(e, kind, kind == TK_Group ? group : nullptr);
    return 1;
  }
  if (executorDeliverEvent(from, receiver, e, kind)) return 1;
  return before.deliverEvent ? before.deliverEvent(from, receiver, e, kind, group, entityName) : 0;
}

int logicDeliverFact(Cv_Base* from, int receiver, Fact* fact, int kind) {
  if (from && receiver == RR_Logic && from->logic) {
    return from->logic->dispatchFact(fact, 3, nullptr);
  }
  int taken = 0;
  // Handled and taken are separate answers: the executor may be the right receiver and still
  // report 0, and then the earlier route is not tried.
  if (executorDeliverFact(from, receiver, fact, &taken)) return taken;
  return before.deliverFact ? before.deliverFact(from, receiver, fact, kind) : 0;
}

FactStore* logicFactStore(Cv_Base* from, int owner) {
  // A request for the logic's store ends here even when there is no logic, with null and without
  // trying the other routes.
  if (from && owner == FO_Logic) return from->logic ? &from->logic->facts : nullptr;
  int handled = 0;
  FactStore* store = executorFactStore(from, owner, &handled);
  if (handled) return store;
  return before.factStore ? before.factStore(from, owner) : nullptr;
}

}  // namespace

void installLogicRoutes() {
  // The test makes a repeated call harmless. Without it the second call would store
  // logicDeliverEvent as its own fallback, and an unhandled event would recurse without end.
  if (runtimeRoutes.deliverEvent != logicDeliverEvent) {
    before.deliverEvent = runtimeRoutes.deliverEvent;
    runtimeRoutes.deliverEvent = logicDeliverEvent;
  }
  if (runtimeRoutes.deliverFact != logicDeliverFact) {
    before.deliverFact = runtimeRoutes.deliverFact;
    runtimeRoutes.deliverFact = logicDeliverFact;
  }
  if (runtimeRoutes.factStore != logicFactStore) {
    before.factStore = runtimeRoutes.factStore;
    runtimeRoutes.factStore = logicFactStore;
  }
  // A builder that is already set is kept.
  if (!entityBuilders.newFacts) entityBuilders.newFacts = newFactDatabase;
}
