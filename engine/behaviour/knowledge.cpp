// The knowledge executor and its rule contexts.
#include "engine/behaviour/knowledge.h"

#include <cstring>

#include "behaviour/context.h"
#include "behaviour/knowledge.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/point_rep.h"
#include "engine/models/behavior.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/behaviour/logic_report.h"
#include "engine/models/model_member.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/rt_monitor.h"

namespace {

using WaitLists::isDue;
using WaitLists::nextIndex;
using WaitLists::rateGateOpens;
using WaitLists::rateServed;

const char* attachmentName(Cv_Knowledge* k) {
  return k && k->bhv ? k->bhv->designName() : "";
}

}  // namespace

void knowledgeMonitorRecord(Cv_Knowledge* k, int kind, const char* object, int level,
                            const char* last) {
  if (!k) return;
  // Missing names are sent as empty strings, so a record can be made before the scenario, entity
  // or attachment is set.
  const char* scen = k->scenario ? k->scenario->getName() : "";
  const char* ent = k->entity ? k->entity->getName() : "";
  const char* owner = attachmentName(k);
  rtMonitor.push(static_cast<float>(getCurrentSecond()), kind, 4, scen ? scen : "", ent ? ent : "",
                 owner ? owner : "", "", object ? object : "", level, last ? last : "");
}

// ---- contexts ------------------------------------------------------------------------------------

Cv_Context::Cv_Context(int newId) : Cv_Base(newId, TT_Context), timer(this), facts(this) {
  chrono.mode = MDELETE;
  // Rearm records are allocated in restart and belong to this list, which deletes them on removal.
  rearms.mode = MDELETE;
}

int Cv_Context::init(int phase, MData* data) {
  (void)phase;
  (void)data;
  // The phase is ignored, so whichever phase reaches this version ends in the same restart.
  restart();
  return 1;
}

BaseItem* Cv_Context::getDb() { return db; }

const char* Cv_Context::name() const { return db && db->name ? db->name : ""; }

// The links are cleared first, so a target that no longer exists leaves null and not an old
// pointer. Points and contexts must both be built before this runs, which is why build calls it
// last.
void Cv_Context::relink() {
  entryPoint = nullptr;
  exitSuccessor = nullptr;
  if (!knowledge) return;
  for (int i = 0; i < knowledge->points.nbElem(); i++) {
    auto* p = static_cast<Cv_Point*>(knowledge->points.get(i));
    if (p->isEntry() && p->pid == id && p->ptype == TT_Context) entryPoint = p;
  }
  // The exit successor is looked up by the kind and id of the attached design, so it may be a
  // point or another context of the same knowledge.
  if (attachedDesign) exitSuccessor = knowledge->findElement(attachedDesign->type, attachedDesign->id);
}

void Cv_Context::prepare() {
  int r = 0;
  int mode = 0;
  if (db) {
    // A negative period counts as 0: -1 gives 0, 10 stays 10.
    r = db->rate.period >= 0 ? static_cast<int>(db->rate.period) : 0;
    mode = db->rate.mode;
  }
  rate.reset(r, mode, 1);
  // The INIT phase runs at the first activation only, while the rate, the chrono marks and the
  // reset are renewed at each one.
  if (first) {
    init(INIT, event);
    first = 0;
  }
  chrono.restart(ChronoMarks::kReset);
  reset(event);
}

int Cv_Context::activate(Event* ev, Cv_Base* caller) {
  (void)caller;
  // A context whose design build did not find by name has neither design nor knowledge, so it is
  // refused here.
  if (disabled || !db || !knowledge) return 0;
  setEvent(ev);
  prepare();
  // Waiting for the cycle also delays the context to the next engine cycle, so its first tic does
  // not come in the cycle that activated it.
  knowledge->waitCycle(this);
  traceIt(1);
  // The successor is activated along with the context, not at its end; deactivate takes it out of
  // the wait lists again.
  if (exitSuccessor) exitSuccessor->activate(event, this);
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  stopped = 0;
  return 1;
}

int Cv_Context::deactivate(int reason) {
  rearms.clean(MDELETE);
  traceIt(-1);
  auto* p = static_cast<Cv_Point*>(entryPoint);
  auto* design = p ? static_cast<PointRep*>(p->db) : nullptr;
  if (design && design->target) {
    // QUIT and ABORT close the entry point for good, while another reason, such as DONE, arms it
    // again so that the context can be entered once more. Without a design target neither happens.
    if (reason == QUIT || reason == ABORT) {
      p->disabled = 1;
    } else {
      p->activate(event, this);
    }
  }
  if (exitSuccessor && knowledge) knowledge->unwait(exitSuccessor);
  // An aborted context leaves without raising its exit event.
  if (reason != ABORT) raiseDefined(&onExit, T_None, nullptr);
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  stopped = 1;
  // The event is dropped last, because arming the entry point above still passes it on.
  clearEvent();
  return 1;
}

void Cv_Context::restart(int rule, int delay) {
  // At second 40 a delay of 5 gives due second 45.
  const int due = getCurrentSecond() + delay;
  // Each rule has one record at most: scheduling a rule again moves its due second and adds
  // nothing.
  auto schedule = [this, due](int index) {
    for (int i = 0; i < rearms.nbElem(); i++) {
      if (rearms.get(i)->rule == index) {
        rearms.get(i)->due = due;
        return;
      }
    }
    rearms.addElem(new Rearm{due, index});
  };
  if (rule == RULES_ALL) {
    freeze();
    // With three rules in the design, the indices 0, 1 and 2 are scheduled; without a design there
    // are none.
    const int count = db ? db->ruleCount() : 0;
    for (int i = 0; i < count; i++) schedule(i);
  } else {
    schedule(rule);
  }
  chrono.mark(ChronoMarks::kStart);
}

void Cv_Context::activate() {
  const int second = getCurrentSecond();
  facts.expire(second);
  for (int i = 0; i < rearms.nbElem();) {
    Rearm* r = rearms.get(i);
    // The comparison is strict, so a record due at second 45 is handled from second 46 on.
    if (r->due < second) {
      // The index is copied because delElem deletes the record. The rule's new record goes to the
      // end of the list, and with a delay of 0 or more it is not overdue, so the loop passes over
      // it and ends.
      const int rule = r->rule;
      rearms.delElem(i, MDELETE);
      restart(rule);
    } else {
      i++;
    }
  }
  chrono.mark(ChronoMarks::kActivate);
}

void Cv_Context::traceIt(int level) {
  if (!knowledge || !cv_rtc || !cv_rtc->canMonitor() || !knowledge->isFocused()) return;
  // Level 2 is the running trace that serveCycle asks for, and a stopped context does not send it.
  if ((level == 2 && stopped) || !traceLevelDue(this, level)) return;
  knowledgeMonitorRecord(knowledge, db ? db->type : TT_Context, name(), level, knowledge->name());
}

void Cv_Context::traceRule(const char* text, int state) {
  // Only the entity's focus is tested here, not the knowledge's as in traceIt, so rules are
  // recorded for every knowledge of the focused entity.
  if (!knowledge || !cv_rtc || !cv_rtc->canMonitor() || !entity ||
      cv_rtc->focusEntity != entity)
    return;
  knowledgeMonitorRecord(knowledge, TT_Rule, text, state, knowledge->name());
}

int Cv_Context::snapshot(SnapshotStream* stream) {
  // The parts are written in the order restore reads them: base, timer, rate, chrono. A change
  // here needs the same change there. The first failure ends the record, and the SNAPSHOT phase is
  // then not run.
  if (!Cv_Base::snapshot(stream) || !timer.snapshot(stream) || !rate.snapshot(stream) ||
      !chrono.snapshot(stream))
    return 0;
  init(SNAPSHOT, nullptr);
  return 1;
}

int Cv_Context::restore(SnapshotStream* stream) {
  if (!Cv_Base::restore(stream) || !timer.restore(stream) || !rate.restore(stream) ||
      !chrono.restore(stream))
    return 0;
  // The phase runs only after all parts are read, so generated code finds the restored timer, rate
  // and marks.
  init(RESTORE, nullptr);
  return 1;
}

// ---- knowledge -----------------------------------------------------------------------------------

Cv_Knowledge::Cv_Knowledge(int newId)
    : Cv_Diagram(newId, TT_Knowledge, {"Knowledge", "", TT_Knowledge}) {
  // The knowledge is its own knowledge, so code that goes through this field works for it as for
  // its elements.
  knowledge = this;
  points.mode = MDELETE;
  contexts.mode = MDELETE;
  chrono.mode = MDELETE;
}

Cv_Knowledge::~Cv_Knowledge() {
  // The wait lists point at contexts, points and their timers, so they are emptied before those
  // are deleted.
  emptyWaitLists();
  contexts.clean(MDELETE);
  points.clean(MDELETE);
  facts.clear();
}

BaseItem* Cv_Knowledge::designDiagram() const { return db; }

BaseItem* Cv_Knowledge::reportDesign() { return bhv ? bhv->getDb() : nullptr; }

// Points and contexts are made from the generated tables, each ended by a row that is not valid,
// and then linked. Without a design nothing is built and the result is 0.
int Cv_Knowledge::build() {
  if (!db) return 0;
  for (const LogicPointRow* r = getPointTbl(); r && r->valid; r++) {
    if (r->type != TT_EPoint && r->type != TT_XPoint) continue;
    char owner[80];
    std::snprintf(owner, sizeof owner, "%.*s", 79, r->name);
    Cv_Point* p = createPoint(r->type, r->id, r->leadsToType, r->leadsToId);
    if (!p) continue;
    // The row's name is that of the element the point leads to, so the design point is found
    // through that element. When the search fails, the point is still listed but keeps its default
    // trigger and rate.
    auto* element = dynamic_cast<BaseObj*>(db->findByTypeName(r->leadsToType, owner));
    if (auto* design = element ? dynamic_cast<PointRep*>(element->getPoint(r->type)) : nullptr) {
      p->db = design;
      p->ownerKind = 4;
      p->trig.timing = design->trigger.kind;
      p->trig.signal = design->trigger.eventMode;
      p->trig.condition = design->trigger.conditionMode;
      p->trig.names = design->trigger.keywords ? design->trigger.keywords : "";
      p->trig.value1 = design->trigger.time1;
      p->trig.value2 = design->trigger.time2;
      p->trig.value3 = design->trigger.time3;
      // Only time reference 1 makes the trigger times not relative; other values give relative
      // times.
      p->trig.relative = design->trigger.timeReference != 1;
      p->rateDef.rate = design->rate.period >= 0 ? static_cast<int>(design->rate.period) : 0;
      p->rateDef.mode = design->rate.mode;
    }
    p->knowledge = this;
    p->entity = entity;
    p->scenario = scenario;
    points.addElem(p, UNIQ);
  }
  for (const ContextTableRow* r = getContextTbl(); r && r->valid; r++) {
    Cv_Context* c = createContext(r->id);
    if (!c) continue;
    char contextName[80];
    std::snprintf(contextName, sizeof contextName, "%.*s", 79, r->name);
    // A context without a design of its name is listed too, but without a knowledge it cannot be
    // activated.
    if (auto* design = dynamic_cast<CntxtRep*>(db->findByTypeName(TT_Context, contextName))) {
      c->db = design;
      c->knowledge = this;
      c->entity = entity;
      c->scenario = entity ? entity->scenario : scenario;
    }
    contexts.addElem(c, UNIQ);
  }
  // The links need the finished point and context lists, so they are made after both loops.
  relink();
  return 1;
}

void Cv_Knowledge::relink() {
  for (int i = 0; i < contexts.nbElem(); i++) contexts.get(i)->relink();
}

// The kind only picks the list. Entry and exit points share one, where the id alone decides, so
// their ids must differ from each other.
Cv_Base* Cv_Knowledge::findElement(int kind, int elementId) {
  Array<Cv_Base>* l = kind == TT_EPoint || kind == TT_XPoint ? &points
                      : kind == TT_Context                    ? &contexts
                                                              : nullptr;
  for (int i = 0; l && i < l->nbElem(); i++) {
    if (l->get(i)->id == elementId) return l->get(i);
  }
  return nullptr;
}

int Cv_Knowledge::activateTarget(const BaseItem* link, Event* ev, Cv_Base* caller) {
  if (disabled || !link) return 0;
  Cv_Base* target = findElement(link->type, link->id);
  if (!target) return 0;
  // The target's own result is not passed on: 1 means that the target was found and asked, not
  // that it started.
  target->activate(ev, caller);
  return 1;
}

Cv_Base* Cv_Knowledge::findById(int elementId) {
  Cv_Base* p = findElement(TT_EPoint, elementId);
  // When a point and a context have the same id, the point is returned.
  return p ? p : findElement(TT_Context, elementId);
}

Cv_Base* Cv_Knowledge::findByName(int kind, const char* n) {
  if (!n) return nullptr;
  if (kind == TT_Context) return findContext(n);
  if (kind != TT_EPoint && kind != TT_XPoint) return nullptr;
  for (int i = 0; i < points.nbElem(); i++) {
    auto* p = static_cast<Cv_Point*>(points.get(i));
    // Only points with an empty base class name are found by name; the others are passed over.
    if (p->type == kind && std::strcmp(p->name(), n) == 0 && !*p->baseClassName()) return p;
  }
  return nullptr;
}

Cv_Context* Cv_Knowledge::findContext(const char* n) {
  for (int i = 0; n && i < contexts.nbElem(); i++) {
    auto* c = static_cast<Cv_Context*>(contexts.get(i));
    if (std::strcmp(c->name(), n) == 0) return c;
  }
  return nullptr;
}

int Cv_Knowledge::disableContext(int kind, const char* n) {
  Cv_Context* c = kind == TT_Context ? findContext(n) : nullptr;
  // Only the flag changes. The context keeps its place in the cycle list, where serveCycle skips
  // it until enableContext clears the flag.
  if (c) c->disabled = 1;
  return c ? 1 : 0;
}

int Cv_Knowledge::enableContext(int kind, const char* n) {
  Cv_Context* c = kind == TT_Context ? findContext(n) : nullptr;
  if (c) c->disabled = 0;
  return c ? 1 : 0;
}

int Cv_Knowledge::stopContext(int kind, const char* n) {
  Cv_Context* c = kind == TT_Context ? findContext(n) : nullptr;
  // DONE lets the entry point be armed again and the exit event be raised, unlike QUIT or ABORT.
  if (c) c->deactivate(DONE);
  return c ? 1 : 0;
}

// ---- life cycle ------------------------------------------------------------------------------------

int Cv_Knowledge::activate(Event* ev, Cv_Base* caller) {
  (void)caller;
  if (!db || db->isOff()) return 0;
  // The flag is cleared first because the loop below and dispatchEvent both stop at a disabled
  // knowledge.
  disabled = 0;
  done = 0;
  setEvent(ev);
  // Activating a point may disable the knowledge, and the remaining points are then left alone.
  for (int i = 0; i < points.nbElem() && !disabled; i++) {
    auto* p = static_cast<Cv_Point*>(points.get(i));
    p->parentElement = findElement(p->ptype, p->pid);
    if (p->isEntry()) p->activate(ev, this);
  }
  restart();
  if (bhv) bhv->markStarted();
  traceIt(1);
  chrono.mark(ChronoMarks::kActivate);
  hold = 0;
  // The activating event is offered last, when the points are armed and the restart is over, so a
  // point waiting for this very event can fire on it.
  if (ev && ev->name[0]) dispatchEvent(ev, 4);
  return 1;
}

void Cv_Knowledge::restart() {
  if (first) {
    init(INIT, event);
    first = 0;
  }
  preReset();
  // The design's values are set first and the attachment's after them, so the attachment wins
  // where both name the same variable.
  if (db) setUserData(db->getInterface());
  if (bhv && bhv->db) {
    if (UsrInterface* set = attachmentInterface(bhv, entity)) setUserData(set);
  }
  reset(event);
  facts.clear();
  chrono.restart(ChronoMarks::kReset);
  postReset();
  init(START, event);
  traceCountdown = 0;
  // Step compares against this second, so the first step at a second other than 0 serves the time
  // and fact lists at once.
  lastSecond = 0;
}

int Cv_Knowledge::deactivate(int reason) {
  // A second call changes nothing, so the CLEAN and EXIT phases run once per activation.
  if (disabled) return reason;
  for (int i = 0; i < contexts.nbElem(); i++) contexts.get(i)->init(CLEAN, nullptr);
  init(CLEAN, nullptr);
  emptyWaitLists();
  if (reason != ABORT) raiseDefined(&onExit, T_None, nullptr);
  traceIt(-1);
  chrono.mark(ChronoMarks::kDeactivate);
  disabled = 1;
  // The next activation runs the INIT phase again; stop leaves this flag alone, so a start after
  // it does not.
  first = 1;
  if (bhv) bhv->deactivate(DONE);
  init(EXIT, nullptr);
  clearEvent();
  return reason;
}

void Cv_Knowledge::start() {
  // A disabled knowledge goes through the whole activation, which clears its facts and chrono
  // marks, while a running one only gets the START phase.
  if (disabled) {
    disabled = 0;
    activate(event, this);
  }
  init(START, event);
  for (int i = 0; i < contexts.nbElem(); i++) contexts.get(i)->init(START, event);
  chrono.mark(ChronoMarks::kStart);
}

void Cv_Knowledge::stop() {
  if (!disabled) {
    init(STOP, event);
    for (int i = 0; i < contexts.nbElem(); i++) contexts.get(i)->init(STOP, event);
    disabled = 1;
  }
  // The marks are removed even when the knowledge was disabled already.
  chrono.remove(ChronoMarks::kStart);
  chrono.remove("pause");
}

void Cv_Knowledge::pause() {
  init(PAUSE, event);
  for (int i = 0; i < contexts.nbElem(); i++) contexts.get(i)->init(PAUSE, event);
  chrono.mark("pause");
}

void Cv_Knowledge::resume() {
  init(RESUME, event);
  for (int i = 0; i < contexts.nbElem(); i++) contexts.get(i)->init(RESUME, event);
}

// ---- step ---------------------------------------------------------------------------------------------

int Cv_Knowledge::step(int second) {
  // Time and fact waits are served once per second, condition and cycle waits at every step. Four
  // steps within second 12 look at the timers once and at the conditions four times.
  if (second != lastSecond) {
    lastSecond = second;
    if (cv_rtc && cv_rtc->canMonitor() && entity && cv_rtc->focusEntity == entity)
      traceCountdown = 3;
    if (timeWait.nbElem()) serveTime();
    if (factWait.nbElem()) serveFacts();
  }
  if (conditionWait.nbElem()) serveConditions();
  if (cycleWait.nbElem()) serveCycle();
  return finishStep(second);
}

void Cv_Knowledge::serveTime() {
  const double now = getCurrentTime();
  for (int i = 0; i < timeWait.nbElem();) {
    Cv_Timer* t = timeWait.get(i);
    // The list is ordered by due time, so the first timer still in the future ends the search.
    if (static_cast<double>(t->wakeTime) > now) break;
    Cv_Base* e = t->owner;
    // An owner that cannot be served now keeps its timer in the list, and later timers are still
    // tried.
    if (!isDue(e) || e->disabled || (e->type != TT_EPoint && e->type != TT_XPoint)) {
      i++;
      continue;
    }
    // The timer is removed before the trigger runs, so the trigger can list it again. The index
    // stays, since the next entry has moved into its place.
    timeWait.delItem(t, MKEEP);
    note(static_cast<Cv_Point*>(e)->trigger());
  }
}

void Cv_Knowledge::serveFacts() {
  for (int i = 0; i < factWait.nbElem();) {
    Cv_Base* e = factWait.get(i);
    auto* p = dynamic_cast<Cv_Point*>(e);
    // This finds facts that are held already, for instance from before the point began to wait;
    // dispatchFact handles those that arrive.
    if (p && !e->disabled && e->hasFact(p->trig.names)) {
      factWait.delItem(e, MKEEP);
      note(p->trigger());
    }
    // The next index is worked out from the list and the element, because the removal and the
    // trigger may have moved the entries.
    i = nextIndex(factWait, e, i);
  }
  factWait.changes = 0;
}

void Cv_Knowledge::serveConditions() {
  for (int i = 0; i < conditionWait.nbElem();) {
    Cv_Base* e = conditionWait.get(i);
    auto* p = dynamic_cast<Cv_Point*>(e);
    if (p && isDue(e) && !e->disabled && p->rate.cyclic && rateGateOpens(p->rate)) {
      if (p->cond()) {
        // The point leaves before its trigger, so it may enter again. This removal leaves the bit
        // in waitKinds, and the new entry then goes through the searching path.
        conditionWait.delItem(e, MKEEP);
        note(p->trigger());
      }
      // The gate is told of each evaluation, not only of a true condition, so a false one also
      // waits for its next turn.
      rateServed(p->rate);
    }
    i = nextIndex(conditionWait, e, i);
  }
}

void Cv_Knowledge::serveCycle() {
  for (int i = 0; i < cycleWait.nbElem();) {
    Cv_Base* e = cycleWait.get(i);
    if (!isDue(e) || e->disabled) {
      i++;
      continue;
    }
    if (e->type == TT_Context) {
      auto* c = static_cast<Cv_Context*>(e);
      if (traceCountdown) c->traceIt(2);
      if (c->rate.cyclic && rateGateOpens(c->rate)) {
        const int result = c->tic();
        rateServed(c->rate);
        // AGAIN keeps the context waiting for its next turn; another result ends it. With QUIT,
        // deactivate disables its entry point, note sets done, and finishStep returns QUIT from
        // this step.
        if (result != AGAIN) {
          cycleWait.delItem(e, MKEEP);
          c->deactivate(result);
          note(result);
        }
      }
    } else if (e->type == TT_EPoint) {
      // An entry point waits here for one cycle only: it leaves the list and fires.
      cycleWait.delItem(e, MKEEP);
      note(static_cast<Cv_Point*>(e)->trigger());
    }
    i = nextIndex(cycleWait, e, i);
  }
}

// ---- signals -------------------------------------------------------------------------------------------

void Cv_Knowledge::dispatchEvent(Event* ev, int how) {
  (void)how;
  if (!ev || !ev->name[0] || disabled) return;
  // The event is held until the loops are over, so a trigger that lets go of it cannot end its
  // life while later points are compared.
  ev->hold();
  char names[32][32];
  const int count = WaitLists::eventNames(ev, names);
  // The names are offered from the last to the first. A point that fired has left the list, so the
  // remaining names do not reach it unless it was entered again.
  for (int k = count - 1; k >= 0; k--) {
    for (int i = 0; i < eventWait.nbElem();) {
      Cv_Base* e = eventWait.get(i);
      auto* p = dynamic_cast<Cv_Point*>(e);
      if (p && !e->disabled &&
          WaitLists::waitsFor(p->trig.names, names[k]) &&
          p->accept(ev)) {
        rtcTimelineEvent(ev, this);
        // The point gets the event before it is triggered, so the trigger passes on this event and
        // not an earlier one.
        p->setEvent(ev);
        eventWait.delItem(e, MKEEP);
        note(p->trigger());
      }
      i = nextIndex(eventWait, e, i);
    }
  }
  ev->release();
}

int Cv_Knowledge::dispatchFact(Fact* fact, int how) {
  if (!fact || !fact->name[0] || disabled) return 0;
  char factName[32];
  std::memcpy(factName, fact->name, sizeof factName);
  // Offered first: the database may merge the fact into one it holds and delete it.
  for (int i = 0; i < factWait.nbElem();) {
    Cv_Base* e = factWait.get(i);
    auto* p = dynamic_cast<Cv_Point*>(e);
    if (p && !e->disabled && strIsInList(p->trig.names, factName, ',') && p->accept(fact)) {
      rtcTimelineFact(fact, this);
      factWait.delItem(e, MKEEP);
      note(p->trigger());
    }
    i = nextIndex(factWait, e, i);
  }
  // Only with 4 does the database take over the fact, and after a result of 1 the caller must not
  // use it again. Otherwise the result is 0 even when points fired, and the fact stays with the
  // caller.
  if (how != 4) return 0;
  facts.add(fact);
  return 1;
}

// ---- reports ---------------------------------------------------------------------------------------------

void Cv_Knowledge::traceRecord(int level) {
  knowledgeMonitorRecord(this, db ? db->type : TT_Knowledge, name(), level, "");
}

int Cv_Knowledge::snapshot(SnapshotStream* stream) {
  // Only the chrono marks are written here, not facts or contexts, and restore reads the same
  // single part.
  if (!stream || !chrono.snapshot(stream)) return 0;
  init(SNAPSHOT, nullptr);
  return 1;
}

int Cv_Knowledge::restore(SnapshotStream* stream) {
  if (!stream || !chrono.restore(stream)) return 0;
  init(RESTORE, nullptr);
  return 1;
}
