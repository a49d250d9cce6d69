// The runtime logic: its element lists, wait lists and their serving, event and fact
// dispatch, and its life cycle.
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/behaviour/logic_group.h"

#include <cstring>

#include "behaviour/logic.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/rt_monitor.h"

namespace {

using WaitLists::enter;
using WaitLists::isDue;
using WaitLists::nextIndex;
using WaitLists::rateServed;

// The firing of a splitter, delay or synchro whose time came.
int fireFlow(Cv_Base* e) {
  switch (e->type) {
    case TT_Splitter: return static_cast<Cv_Splitter*>(e)->fire();
    case TT_Delay: return static_cast<Cv_Delay*>(e)->fire();
    // Anything that is not a splitter or a delay is cast to a synchro, so callers must pass one of
    // these three kinds. The time serving checks this before it calls.
    default: return static_cast<Cv_Synchro*>(e)->fire();
  }
}

}  // namespace

Cv_Logic::Cv_Logic(int newId) : Cv_Diagram(newId, TT_Logic, {"Logic", "       ", 1}) {
  logic = this;
  // These lists own their elements. The wait lists, the traced list and the running groups hold
  // plain pointers to the same objects and must be emptied without deleting.
  for (Array<Cv_Base>* l : {&tasks, &states, &points, &links, &watchers, &actions, &delays,
                            &choices, &splitters, &synchros, &groups}) {
    l->mode = MDELETE;
  }
}

Cv_Logic::~Cv_Logic() {
  // The wait lists go first because they point at elements that the next call deletes.
  emptyWaitLists();
  deleteElements();
  facts.clear();
}

void Cv_Logic::emptyWaitLists() {
  Cv_Diagram::emptyWaitLists();
  immediateWait.clean(MKEEP);
  tracedList.clean(MKEEP);
}

void Cv_Logic::deleteElements() {
  runningGroups.clean(MKEEP);
  // Retired elements were taken out of their own list by removeElement, so this is the one place
  // left that can free them here, and they are not deleted twice.
  retired.clean(MDELETE);
  for (Array<Cv_Base>* l : {&groups, &points, &tasks, &states, &links, &watchers, &actions,
                            &delays, &choices, &splitters, &synchros}) {
    l->clean(MDELETE);
  }
}

void Cv_Logic::clearAll() {
  emptyWaitLists();
  deleteElements();
  facts.clear();
  chrono.clean(MDELETE);
  clearEvent();
}

BaseItem* Cv_Logic::designDiagram() const { return db; }

// ---- structure -----------------------------------------------------------------------------

Array<Cv_Base>* Cv_Logic::listOf(int kind) {
  // Entry and exit points share one list. A search by id therefore does not tell the two kinds
  // apart, while findByName compares the type as well.
  switch (kind) {
    case TT_EPoint:
    case TT_XPoint: return &points;
    case TT_Task: return &tasks;
    case TT_State: return &states;
    case TT_Link: return &links;
    case TT_Watcher: return &watchers;
    case TT_Action: return &actions;
    case TT_Delay: return &delays;
    case TT_Choice: return &choices;
    case TT_Splitter: return &splitters;
    case TT_Synchro: return &synchros;
    case TT_Group: return &groups;
    default: return nullptr;
  }
}

int Cv_Logic::addElement(Cv_Base* element) {
  Array<Cv_Base>* l = element ? listOf(element->type) : nullptr;
  return l ? l->addElem(element, UNIQ) : 0;
}

namespace {

// The instance of that id among a re-entrant group's instances and theirs, or null.
Cv_Base* findInstance(Array<Cv_Base>& groups, int elementId) {
  // The direct instances of a group are compared before the search goes down into them, and a
  // group's whole subtree is finished before the next group starts. The cast relies on instances
  // being groups themselves.
  for (int i = 0; i < groups.nbElem(); i++) {
    Array<Cv_Base>& instances = static_cast<Cv_Group*>(groups.get(i))->instances;
    for (int k = 0; k < instances.nbElem(); k++) {
      if (instances.get(k)->id == elementId) return instances.get(k);
    }
    if (Cv_Base* deeper = findInstance(instances, elementId)) return deeper;
  }
  return nullptr;
}

}  // namespace

Cv_Base* Cv_Logic::findElement(int kind, int elementId) {
  if (kind == TT_Logic && elementId == id) return this;
  Array<Cv_Base>* l = listOf(kind);
  if (!l) return nullptr;
  for (int i = 0; i < l->nbElem(); i++) {
    if (l->get(i)->id == elementId) return l->get(i);
  }
  // The running instances of re-entrant groups count among the groups (their exit points
  // name them as their parents).
  return kind == TT_Group ? findInstance(groups, elementId) : nullptr;
}

Cv_Base* Cv_Logic::findAny(int elementId) {
  // Ids are compared across kinds in this fixed order, so if a point and a task share an id, the
  // point is returned.
  for (Array<Cv_Base>* l : {&points, &groups, &tasks, &states, &actions, &links, &choices,
                            &splitters, &delays, &watchers, &synchros}) {
    for (int i = 0; i < l->nbElem(); i++) {
      if (l->get(i)->id == elementId) return l->get(i);
    }
  }
  return nullptr;
}

Cv_Base* Cv_Logic::findByName(int kind, const char* elementName, const char* baseClass) {
  Array<Cv_Base>* l = listOf(kind);
  if (!l || !elementName) return nullptr;
  // A null base class is treated as an empty one, which matches elements whose own base class name
  // is empty. It does not mean any class.
  const char* wanted = baseClass ? baseClass : "";
  for (int i = 0; i < l->nbElem(); i++) {
    auto* e = static_cast<Cv_LogicElement*>(l->get(i));
    if ((kind == TT_EPoint || kind == TT_XPoint) && e->type != kind) continue;
    if (std::strcmp(e->name(), elementName) == 0 && std::strcmp(e->baseClassName(), wanted) == 0)
      return e;
  }
  return nullptr;
}

int Cv_Logic::activateDesign(BaseItem* design, Event* ev, Cv_Base* from) {
  if (disabled || !design) return 0;
  Array<Cv_Base>* l = listOf(design->type);
  if (!l) return 0;
  for (int i = 0; i < l->nbElem(); i++) {
    if (l->get(i)->id != design->id) continue;
    // The result tells that an element with the design's id was found. What its activate answered
    // is not passed on.
    l->get(i)->activate(ev, from);
    return 1;
  }
  return 0;
}

int Cv_Logic::activateByName(int kind, const char* n, const char* baseClass) {
  Cv_Base* e = findByName(kind, n, baseClass);
  if (!e) return 0;
  e->activate(event, this);
  return 1;
}

int Cv_Logic::endByName(int kind, const char* n, const char* baseClass, int reason) {
  Cv_Base* e = findByName(kind, n, baseClass);
  if (!e) return 0;
  e->deactivate(reason);
  // The element is also withdrawn from the wait lists after its deactivation, so no later serving
  // can fire it.
  unwait(e);
  return 1;
}

int Cv_Logic::deactivateByName(int kind, const char* n, const char* baseClass) {
  return endByName(kind, n, baseClass, DONE);
}

int Cv_Logic::abortByName(int kind, const char* n, const char* baseClass) {
  return endByName(kind, n, baseClass, ABORT);
}

int Cv_Logic::switchByName(int kind, const char* n, const char* baseClass, int off) {
  Cv_Base* e = findByName(kind, n, baseClass);
  if (!e) return 0;
  // Only the flag changes. The element keeps its places in the wait lists, where the serving loops
  // pass over it, so clearing the flag lets it be served again without a new activation.
  e->disabled = off;
  return 1;
}

int Cv_Logic::enableByName(int kind, const char* n, const char* baseClass) {
  return switchByName(kind, n, baseClass, 0);
}

int Cv_Logic::disableByName(int kind, const char* n, const char* baseClass) {
  return switchByName(kind, n, baseClass, 1);
}

void Cv_Logic::relink() {
  for (Array<Cv_Base>* l : {&groups, &tasks, &states, &actions, &links, &choices, &splitters,
                            &delays, &synchros}) {
    for (int i = 0; i < l->nbElem(); i++) l->get(i)->relink();
  }
}

void Cv_Logic::stopElement(Cv_Base* e) {
  if (!e) return;
  // A task is aborted; an element of another kind just stops waiting and gets no deactivate call.
  if (e->type == TT_Task) e->deactivate(ABORT);
  unwait(e);
}

void Cv_Logic::removeElement(Cv_Base* e) {
  if (!e) return;
  unwait(e);
  runningGroups.delItem(e, MKEEP);
  Array<Cv_Base>* l = listOf(e->type);
  if (l && l->hasElem(e)) l->delItem(e, MKEEP);
  // The element may be removed by code that it is itself running, so it is unlinked now and
  // deleted at the start of the next step, when no call into it is still open.
  retired.addElem(e, UNIQ);
}

// ---- life cycle ----------------------------------------------------------------------------

int Cv_Logic::activate(Event* ev, Cv_Base* from) {
  (void)from;
  // Without a design, or with one that is off, nothing is changed and 0 is returned.
  if (!db || db->isOff()) return 0;
  disabled = 0;
  done = 0;
  setEvent(ev);
  // Every top-level entry point is armed (the elements they belong to resolved first).
  for (int i = 0; i < points.nbElem(); i++) {
    auto* p = static_cast<Cv_Point*>(points.get(i));
    p->parentElement = findElement(p->ptype, p->pid);
    // Points that belong to an element have a parent and are left for it to arm. The parent
    // element is resolved first because activation may need it.
    if (p->parent == nullptr && p->isEntry() && p->db) activateDesign(p->db, ev, this);
  }
  restart();
  for (int i = 0; i < watchers.nbElem(); i++) {
    auto* w = static_cast<Cv_Watcher*>(watchers.get(i));
    // A watcher with a base class name is not started here.
    if (!*w->baseClassName()) w->activate(ev, this);
  }
  traceIt(1);
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  hold = 0;
  // The activating event is sent out last, when the points are armed and the logic is no longer
  // held, so the logic's own elements get a chance to take it.
  if (ev && ev->name[0]) dispatchEvent(ev, 3, nullptr);
  return 1;
}

void Cv_Logic::restart() {
  // INIT runs once per activation period: deactivate sets the flag again, while a plain restart in
  // between goes straight to the defaults.
  if (first) {
    init(INIT, event);
    first = 0;
  }
  setDefault();
  if (db) setUserData(db->getInterface());
  // Facts are cleared before reset, the user code and START, so facts that these add are still
  // there when the logic runs.
  facts.clear();
  chrono.restart(ChronoMarks::kReset);
  reset(event);
  setUserCode();
  init(START, event);
  traceCountdown = 0;
  // Zero makes the next step with a nonzero second count as a new second, so the time and fact
  // lists are served at once.
  lastSecond = 0;
}

void Cv_Logic::restartAll() {
  restart();
  for (int i = 0; i < tasks.nbElem(); i++) {
    if (!tasks.get(i)->disabled) static_cast<Cv_Task*>(tasks.get(i))->prepare();
  }
}

int Cv_Logic::deactivate(int reason) {
  // A logic that is already disabled returns the reason untouched, so its STOP, CLEAN and EXIT
  // code does not run a second time.
  if (disabled) return reason;
  // Tasks and groups clean up while the logic is still enabled and its wait lists are intact. The
  // logic's own STOP and CLEAN follow, and EXIT comes after it is marked disabled.
  for (int i = 0; i < tasks.nbElem(); i++) tasks.get(i)->init(CLEAN, nullptr);
  for (int i = 0; i < groups.nbElem(); i++) groups.get(i)->init(CLEAN, nullptr);
  init(STOP, nullptr);
  init(CLEAN, nullptr);
  emptyWaitLists();
  traceIt(-1);
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  disabled = 1;
  first = 1;
  init(EXIT, nullptr);
  clearEvent();
  return reason;
}

void Cv_Logic::start() {
  if (disabled) {
    disabled = 0;
    activate(event, this);
  }
  initAll(START, event);
  chrono.mark(ChronoMarks::kStart);
}

void Cv_Logic::stop() {
  if (!disabled) {
    // Unlike deactivate, this empties no wait list, drops no event and leaves the first flag
    // alone. It is the disabled flag that keeps signals from being taken afterwards.
    init(STOP, event);
    for (int i = 0; i < tasks.nbElem(); i++) tasks.get(i)->init(STOP, event);
    disabled = 1;
  }
  chrono.remove(ChronoMarks::kStart);
}

void Cv_Logic::pause() {
  init(PAUSE, event);
  for (int i = 0; i < tasks.nbElem(); i++) tasks.get(i)->init(PAUSE, event);
}

void Cv_Logic::resume() {
  init(RESUME, event);
  for (int i = 0; i < tasks.nbElem(); i++) tasks.get(i)->init(RESUME, event);
}

void Cv_Logic::initAll(int phase, MData* data) {
  init(phase, data);
  // The phase reaches the logic first and then its enabled tasks; disabled tasks miss it.
  for (int i = 0; i < tasks.nbElem(); i++) {
    if (!tasks.get(i)->disabled) tasks.get(i)->init(phase, data);
  }
}

// ---- waiting --------------------------------------------------------------------------------


int Cv_Logic::waitImmediate(Cv_Base* e) {
  if (!e) return 0;
  e->waitNextCycle();
  // A refused entry is reported to the log and, when a runtime connection exists, as a warning,
  // and the caller gets 0. The text is cut to the buffer if the names are long.
  if (!WaitLists::enter(immediateWait, e, false)) {
    BaseItem* d = e->getDb();
    char text[256];
    std::snprintf(text, sizeof text, "Logic <%s> problem:\nCannot Immediate <%s>\n", name(),
                  d && d->name ? d->name : "");
    logText(text);
    if (cv_rtc) cv_rtc->inform("Warning", text);
    return 0;
  }
  return 1;
}

int Cv_Logic::waitTime(Cv_Timer* t) {
  if (t && t->owner) {
    const int kind = t->owner->type;
    // A synchro, splitter or delay that waits for a time also joins the traced list, so the
    // monitor can show it while it waits.
    if (kind == TT_Synchro || kind == TT_Splitter || kind == TT_Delay) waitTraced(t->owner);
  }
  return Cv_Diagram::waitTime(t);
}

void Cv_Logic::unwaitListed(Cv_Base* e) {
  WaitLists::takeOut(immediateWait, e);
  WaitLists::takeOut(tracedList, e);
  Cv_Diagram::unwait(e);
}

// ---- step ----------------------------------------------------------------------------------

int Cv_Logic::step(int second) {
  // What was removed during the last step is off every stack now.
  if (retired.nbElem()) retired.clean(MDELETE);
  // Several steps may fall in one second. With steps at seconds 12, 12 and 13, time and facts are
  // served on the first and third, while the lists below are served on all three.
  if (second != lastSecond) {
    lastSecond = second;
    if (isFocused()) traceCountdown = 3;
    if (timeWait.nbElem()) serveTime();
    if (factWait.nbElem()) serveFacts();
    if (traceCountdown) serveTraced();
    // Running groups show at level 1 once a second while the logic is watched.
    for (int i = 0; i < runningGroups.nbElem(); i++) runningGroups.get(i)->traceIt(1);
  }
  if (conditionWait.nbElem()) serveConditions();
  if (cycleWait.nbElem()) serveCycle();
  // The immediate list comes last so that actions, choices and splitters queued by the servings
  // above run within the same step.
  if (immediateWait.nbElem()) serveImmediate();
  return finishStep(second);
}

void Cv_Logic::serveTime() {
  const double now = getCurrentTime();
  for (int i = 0; i < timeWait.nbElem();) {
    Cv_Timer* t = timeWait.get(i);
    // The list is kept in order of wake time, so the first timer still in the future ends the
    // pass.
    if (static_cast<double>(t->wakeTime) > now) break;
    Cv_Base* e = t->owner;
    if (!isDue(e) || e->disabled) {
      i++;
      continue;
    }
    if (e->type == TT_EPoint || e->type == TT_XPoint) {
      auto* p = static_cast<Cv_Point*>(e);
      note(p->trigger());
      WaitLists::takeOut(timeWait, t);
      // A point that is due again goes back in at the place of its new wake time, which keeps the
      // list ordered.
      if (p->timedAgain(now)) WaitLists::insertTimer(timeWait, t);
    } else if (e->type == TT_Link) {
      const int reason = static_cast<Cv_Link*>(e)->fire();
      WaitLists::takeOut(timeWait, t);
      e->deactivate(reason);
    } else if (e->type == TT_Splitter || e->type == TT_Delay || e->type == TT_Synchro) {
      // The timer leaves the list before the element fires. Taken out afterwards, a wait that the
      // firing itself started would be lost.
      WaitLists::takeOut(timeWait, t);
      WaitLists::takeOut(tracedList, e);
      if (e->type == TT_Delay) unwait(e);
      note(fireFlow(e));
    } else {
      i++;
      continue;
    }
    // If the timer left its slot, the following one has moved into it and i must stay. With A, B
    // and C waiting, serving A at 0 puts B at 0, and B is read next. If the same timer is still
    // there, i moves on.
    if (i < timeWait.nbElem() && timeWait.get(i) == t) i++;
  }
}

void Cv_Logic::serveFacts() {
  for (int i = 0; i < factWait.nbElem();) {
    Cv_Base* e = factWait.get(i);
    if (!isDue(e) || e->disabled) {
      i++;
      continue;
    }
    auto* le = static_cast<Cv_LogicElement*>(e);
    // This asks for facts by name without a new one arriving, so an element can also fire on a
    // fact that came before it began to wait. New facts are offered in dispatchFact.
    if ((e->type == TT_EPoint || e->type == TT_XPoint) && le->hasFact(le->trig.names)) {
      // The point leaves the list before it triggers, so that a new wait begun by the trigger is
      // kept.
      if (!static_cast<Cv_Point*>(e)->staysWaiting()) WaitLists::takeOut(factWait, e);
      note(static_cast<Cv_Point*>(e)->trigger());
    } else if (e->type == TT_Link && le->hasFact(le->trig.names)) {
      const int reason = static_cast<Cv_Link*>(e)->fire();
      WaitLists::takeOut(factWait, e);
      e->deactivate(reason);
    } else if (e->type == TT_Delay && le->hasFact(le->trig.names)) {
      unwait(e);
      note(static_cast<Cv_Delay*>(e)->fire());
    }
    // Firing can add or remove entries, this element included, so a plain increment could skip or
    // repeat one.
    i = nextIndex(factWait, e, i);
  }
  factWait.changes = 0;
}

void Cv_Logic::serveConditions() {
  for (int i = 0; i < conditionWait.nbElem();) {
    Cv_Base* e = conditionWait.get(i);
    if (!isDue(e) || e->disabled) {
      i++;
      continue;
    }
    auto* le = static_cast<Cv_LogicElement*>(e);
    // The rate is asked before the condition, so the condition code runs no more often than the
    // element's cycle allows.
    if ((e->type == TT_EPoint || e->type == TT_XPoint) && le->cycleDue()) {
      if (e->cond()) {
        if (!static_cast<Cv_Point*>(e)->staysWaiting()) WaitLists::takeOut(conditionWait, e);
        note(static_cast<Cv_Point*>(e)->trigger());
      }
      // The test counts as a run even when the condition was false; otherwise the time base would
      // not move on.
      rateServed(le->rate);
    } else if (e->type == TT_Link && le->cycleDue()) {
      if (e->cond()) {
        const int reason = static_cast<Cv_Link*>(e)->fire();
        WaitLists::takeOut(conditionWait, e);
        e->deactivate(reason);
      }
      rateServed(le->rate);
    } else if (e->type == TT_Choice) {
      // A choice is evaluated once, so it stops waiting before its outcome is known.
      unwait(e);
      note(static_cast<Cv_Choice*>(e)->evaluate());
    } else if (e->type == TT_Synchro) {
      // A synchro has no rate test here and is tried on each step for as long as it is listed.
      if (traceCountdown) e->traceIt(2);
      int result = 0;
      static_cast<Cv_Synchro*>(e)->test(&result);
      note(result);
    } else if (e->type == TT_Delay) {
      if (traceCountdown) e->traceIt(2);
      if (le->cycleDue()) {
        if (e->cond()) {
          unwait(e);
          note(static_cast<Cv_Delay*>(e)->fire());
        }
        rateServed(le->rate);
      }
    }
    i = nextIndex(conditionWait, e, i);
  }
}

void Cv_Logic::serveCycle() {
  for (int i = 0; i < cycleWait.nbElem();) {
    Cv_Base* e = cycleWait.get(i);
    if (!isDue(e) || e->disabled) {
      i++;
      continue;
    }
    auto* le = static_cast<Cv_LogicElement*>(e);
    switch (e->type) {
      case TT_EPoint:
        // Points in this list wait for nothing but the next cycle, so no condition is asked.
        if (!static_cast<Cv_Point*>(e)->staysWaiting()) WaitLists::takeOut(cycleWait, e);
        note(static_cast<Cv_Point*>(e)->trigger());
        break;
      case TT_Task: {
        if (traceCountdown) e->traceIt(2);
        // A cyclic task that is not due yet keeps its place and is looked at again on the next
        // step.
        if (le->rate.cyclic && !le->cycleDue()) break;
        const int result = e->tic();
        rateServed(le->rate);
        // Any result but AGAIN ends the task and becomes its reason. With AGAIN a cyclic task
        // stays listed, while a task without a cycle leaves the list after this one tic and is not
        // deactivated.
        if (result != AGAIN) {
          WaitLists::takeOut(cycleWait, e);
          note(e->deactivate(result));
        } else if (!le->rate.cyclic) {
          WaitLists::takeOut(cycleWait, e);
        }
        break;
      }
      case TT_Link:
        if (le->cycleDue()) {
          const int reason = static_cast<Cv_Link*>(e)->fire();
          rateServed(le->rate);
          unwait(e);
          e->deactivate(reason);
        }
        break;
      case TT_Action: {
        const int result = static_cast<Cv_Action*>(e)->execute();
        // An action has no rate: while it answers AGAIN it is executed on each step.
        if (result != AGAIN) {
          WaitLists::takeOut(cycleWait, e);
          note(e->deactivate(result));
        }
        break;
      }
      case TT_Splitter:
        WaitLists::takeOut(cycleWait, e);
        note(static_cast<Cv_Splitter*>(e)->fire());
        break;
      case TT_Delay:
        if (le->cycleDue()) {
          rateServed(le->rate);
          unwait(e);
          note(static_cast<Cv_Delay*>(e)->fire());
        }
        break;
      case TT_Watcher: {
        auto* w = static_cast<Cv_Watcher*>(e);
        if (!w->rateDue()) break;
        if (w->cond()) {
          w->traceIt(2);
        } else {
          // A watcher whose condition is false is deactivated; otherwise it shows its record. One
          // without a cycle is served a single time.
          w->deactivate(1);
        }
        rateServed(w->rate);
        if (!w->rate.cyclic) WaitLists::takeOut(cycleWait, e);
        break;
      }
      default:
        break;
    }
    i = nextIndex(cycleWait, e, i);
  }
}

void Cv_Logic::serveImmediate() {
  // Elements that enter a list during this serving wait one cycle more.
  engineClock.cycle++;
  // The count is read again on each turn, so an element queued here by one that is being served
  // still gets its turn before the list is emptied.
  for (int i = 0; i < immediateWait.nbElem(); i++) {
    Cv_Base* e = immediateWait.get(i);
    if (e->disabled) continue;
    switch (e->type) {
      case TT_Action: {
        auto* a = static_cast<Cv_Action*>(e);
        a->prepare();
        a->traceIt(1);
        // The result of the single execution is the reason for deactivation, so an action on this
        // list does not stay active for another round.
        note(a->deactivate(a->execute()));
        break;
      }
      case TT_Choice: note(static_cast<Cv_Choice*>(e)->evaluate()); break;
      case TT_Splitter: note(static_cast<Cv_Splitter*>(e)->fire()); break;
      default: break;
    }
  }
  engineClock.cycle--;
  // Elements belong to their own lists, so the entries are dropped without deleting them. A
  // disabled element loses its place too, although it was not served.
  immediateWait.clean(MKEEP);
}

void Cv_Logic::serveTraced() {
  for (int i = 0; i < tracedList.nbElem(); i++) {
    Cv_Base* e = tracedList.get(i);
    const int kind = e->type;
    if (isDue(e) && !e->disabled &&
        (kind == TT_State || kind == TT_Synchro || kind == TT_Splitter || kind == TT_Delay)) {
      e->traceIt(2);
    }
  }
}

// ---- signals ---------------------------------------------------------------------------------

// The run's timeline told of the event that fires an element, when the run keeps one (asked
// here, so that a run without one makes no call for it).
static inline void timelineEvent(Event* ev, Cv_Base* owner) {
  if (cv_rtc && cv_rtc->timeline) rtcTimelineEvent(ev, owner);
}

void Cv_Logic::dispatchEvent(Event* ev, int how, Cv_Base* scope) {
  (void)how;
  if (!ev || !ev->name[0] || disabled) return;
  ev->hold();   // kept alive while the elements take it
  char names[32][32];
  const int count = WaitLists::eventNames(ev, names);
  // An event can carry several names, and each gets its own pass over the waiting elements, from
  // the last name to the first. A point that stays waiting can therefore trigger once for each
  // name it matches.
  for (int k = count - 1; k >= 0; k--) {
    for (int i = 0; i < eventWait.nbElem();) {
      Cv_Base* e = eventWait.get(i);
      // With a scope, the event reaches the scope element and what lies inside it; a null scope
      // means the whole logic.
      if (!isDue(e) || e->disabled || (scope && e != scope && !e->isInside(scope))) {
        i++;
        continue;
      }
      auto* le = static_cast<Cv_LogicElement*>(e);
      if (!WaitLists::waitsFor(le->trig, names[k])) {
        i++;
        continue;
      }
      if (e->type == TT_EPoint || e->type == TT_XPoint) {
        auto* p = static_cast<Cv_Point*>(e);
        if (p->accept(ev)) {
          timelineEvent(ev, this);
          // The event is stored before the trigger so that code run by the firing can read it.
          p->setEvent(ev);
          if (!p->staysWaiting()) WaitLists::takeOut(eventWait, e);
          note(p->trigger());
        }
      } else if (e->type == TT_Link) {
        auto* l = static_cast<Cv_Link*>(e);
        if (l->accept(ev)) {
          timelineEvent(ev, this);
          l->setEvent(ev);
          const int reason = l->fire();
          WaitLists::takeOut(eventWait, e);
          l->deactivate(reason);
        }
      } else if (e->type == TT_Delay) {
        auto* d = static_cast<Cv_Delay*>(e);
        if (d->accept(ev)) {
          timelineEvent(ev, this);
          d->setEvent(ev);
          unwait(d);
          note(d->fire());
        }
      }
      i = nextIndex(eventWait, e, i);
    }
  }
  // This pairs with the hold above. The event may be gone after it if nobody else holds it.
  ev->release();
}

int Cv_Logic::dispatchFact(Fact* fact, int how, Cv_Base* scope) {
  if (!fact || !fact->name[0] || disabled) return 0;
  // The name is copied first, so matching no longer depends on the fact once waiting elements have
  // started to run.
  char factName[32];
  std::memcpy(factName, fact->name, sizeof factName);
  // Offered first: the database may merge the fact into one it holds and delete it.
  for (int i = 0; i < factWait.nbElem();) {
    Cv_Base* e = factWait.get(i);
    auto* le = static_cast<Cv_LogicElement*>(e);
    if (!isDue(e) || e->disabled || (scope && e != scope && !e->isInside(scope)) ||
        !strIsInList(le->trig.names, factName, ',')) {
      i++;
      continue;
    }
    if (e->type == TT_EPoint || e->type == TT_XPoint) {
      if (static_cast<Cv_Point*>(e)->accept(fact)) {
        rtcTimelineFact(fact, this);
        if (!static_cast<Cv_Point*>(e)->staysWaiting()) WaitLists::takeOut(factWait, e);
        note(static_cast<Cv_Point*>(e)->trigger());
      }
    } else if (e->type == TT_Link) {
      auto* l = static_cast<Cv_Link*>(e);
      if (l->accept(fact)) {
        rtcTimelineFact(fact, this);
        const int reason = l->fire();
        WaitLists::takeOut(factWait, e);
        l->deactivate(reason);
      }
    } else if (e->type == TT_Delay) {
      auto* d = static_cast<Cv_Delay*>(e);
      if (d->accept(fact)) {
        rtcTimelineFact(fact, this);
        unwait(d);
        note(d->fire());
      }
    }
    i = nextIndex(factWait, e, i);
  }
  // Mode 3 hands the fact to the database, and 1 tells the caller to let go of it. On 0 the caller
  // still owns the fact, also when the logic is disabled.
  if (how != 3) return 0;
  facts.add(fact);
  return 1;
}

void Cv_Logic::raiseLocalEvent(const char* eventName, void* data) {
  if (!eventName) return;
  Event* e = new Event(eventName, T_Pointer, data, db);
  dispatchEvent(e, 3, nullptr);
  // The creator's reference is given up here; the event lives on if an element took a hold of its
  // own.
  e->release();
}

// ---- reports ----------------------------------------------------------------------------------

void Cv_Logic::traceRecord(int level) {
  logicMonitorRecord(this, TT_Logic, "", name(), level, "");
}

void Cv_Logic::dumpMore(FILE* out) {
  dumpList(out, "Immediate List", "Immediate", &immediateWait, nullptr);
}

// ---- helpers shared with the knowledge executor ------------------------------------------------

namespace WaitLists {

int splitEventNames(Event* ev, char (*names)[32]) {
  int count = 0;
  char** split = ev->splitNames(&count);
  // The caller's array must have 32 rows; names beyond that are ignored.
  if (count > 32) count = 32;
  for (int k = 0; k < count; k++) {
    const char* from = split[k] ? split[k] : "";
    size_t n = 0;
    // One byte is left for the terminator, so a name of 40 characters keeps its first 31. A null
    // entry becomes an empty name.
    while (n < sizeof names[k] - 1 && from[n]) {
      names[k][n] = from[n];
      n++;
    }
    names[k][n] = '\0';
  }
  return count;
}

int rateGateOpens(Cv_CycleRate& r) {
  if (!r.cyclic) return 0;
  if (r.mode != 0) return r.canCycle();
  // In mode 0 the gate counts calls. With a rate of 3 the counter goes 1, 2, 3: two calls answer
  // 0, the third answers 1 and resets it. A rate of 1 or less opens on each call. The limit keeps
  // the counter from overflowing.
  if (r.counter < INT32_MAX) r.counter++;
  if (r.counter < r.rate) return 0;
  r.counter = 0;
  return 1;
}

void rateServed(Cv_CycleRate& r) {
  r.runs++;
  // The time base records when the element was last served.
  r.timeBase = getCurrentTime();
}

}  // namespace WaitLists
