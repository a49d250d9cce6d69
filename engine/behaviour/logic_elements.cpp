// The elements of a runtime logic: what they share (rate gates, due times, restart points,
// outgoing transitions, monitor traces), entry and exit points, tasks, states, transitions
// and watchers.
#include <cmath>
#include <cstring>

#include "core/random.h"
#include "core/time_texts.h"
#include "core/type_codes.h"
#include "dbobj/base_obj.h"
#include "dbobj/point_rep.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/behaviour/knowledge.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/behaviour/logic_group.h"
#include "engine/kernel/rtc.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"
#include "link/rt_monitor.h"

namespace {


double draw(int distribution, double a, double b) {
  switch (distribution) {
    case 1: return randomNormalStd(a, b);
    // The third argument is the midpoint, so bounds of 10 and 20 give 15.
    case 2: return randomTriangular(a, b, (a + b) / 2.0);
    case 3: return randomLaplace(a, b);
    // Spreads evenly between the bounds: with a = 10 and b = 20, a rand15() of 0 gives 10 and one
    // of 32767 gives 20.
    default: return a + (b - a) * rand15() / 32767.0;
  }
}

int seconds(const char* text) {
  // -1 tells the caller that the text is not a time. The cast drops fractions of a second.
  return isTimeText(text) ? static_cast<int>(timeTextToSeconds(text)) : -1;
}

}  // namespace

void logicMonitorRecord(Cv_Logic* lg, int kind, const char* baseClass, const char* object,
                        int level, const char* last) {
  if (!lg) return;
  // A missing scenario, entity or name becomes an empty text here and below, so the monitor is
  // handed no null.
  const char* scen = lg->scenario ? lg->scenario->getName() : "";
  const char* ent = lg->entity ? lg->entity->getName() : "";
  const char* owner = lg->bhv && lg->bhv->name ? lg->bhv->name : "";
  rtMonitor.push(static_cast<float>(getCurrentTime()), kind, 3, scen ? scen : "", ent ? ent : "",
                 owner, baseClass ? baseClass : "", object ? object : "", level, last ? last : "");
}

// ---- common --------------------------------------------------------------------------------

Cv_LogicElement::Cv_LogicElement(int newId, int kind) : Cv_Base(newId, kind), timer(this) {
  chrono.mode = MDELETE;
}

BaseItem* Cv_LogicElement::getDb() { return db; }

int Cv_LogicElement::init(int phase, MData* data) {
  (void)phase;
  (void)data;
  // The default does nothing. Tasks call init with INIT when first prepared, and tasks and states
  // call it with EXIT on each deactivation.
  return 1;
}

const char* Cv_LogicElement::name() const { return db && db->name ? db->name : ""; }

const char* Cv_LogicElement::baseClassName() const {
  return db && db->baseClass ? db->baseClass : "";
}

bool Cv_LogicElement::traceDue(int level) {
  // The test of logic must stay ahead of isFocused(); it also covers the callers, which use
  // logic->name() only after this returned true.
  return cv_rtc && logic && logic->isFocused() && cv_rtc->canMonitor() &&
         traceLevelDue(this, level);
}

void Cv_LogicElement::traceIt(int level) {
  if (traceDue(level)) pushTrace(level, logic->name());
}

void Cv_LogicElement::traceWith(int level, const char* last) {
  if (traceDue(level)) pushTrace(level, last);
}

void Cv_LogicElement::pushTrace(int level, const char* last) {
  logicMonitorRecord(logic, type, baseClassName(), name(), level, last);
}

void Cv_LogicElement::waitForTime() {
  // A due time goes to the time list. Both other results go to the cycle list, where the rate
  // decides when the element is due.
  if (computeDue() == 1) {
    logic->waitTime(&timer);
  } else {
    logic->waitCycle(this);
  }
}

// Returns 1 when timer.wakeTime holds the due second, -1 when the wait is counted in cycles
// through the rate, and 0 when the trigger has no time of this kind. At second 100, a text worth 5
// seconds gives 105 if relative and 5 if not.
int Cv_LogicElement::computeDue() {
  const int base = trig.relative ? getCurrentSecond() : 0;
  if (trig.timing == 13) {
    const int s = seconds(trig.value3);
    if (s >= 0) {
      timer.wakeTime = static_cast<float>(s + base);
      return 1;
    }
    // A text that is no time is read as a number of cycles.
    rate.reset(parseIntText(trig.value3), rateDef.mode, 1);
    rate.counter = 0;
    return -1;
  }
  if (trig.timing == 17) {
    // The first value alone decides between seconds and cycles, so both values must have the same
    // form.
    if (isTimeText(trig.value1)) {
      const int a = seconds(trig.value1) + base;
      const int b = seconds(trig.value2) + base;
      timer.wakeTime = static_cast<float>(draw(trig.distribution, a, b));
      return 1;
    }
    const double n = draw(trig.distribution, parseIntText(trig.value1), parseIntText(trig.value2));
    // The cast cuts the drawn number down: 4.8 becomes 4 cycles.
    rate.reset(static_cast<int>(n), rateDef.mode, 1);
    rate.counter = 0;
    return -1;
  }
  return 0;
}

int Cv_LogicElement::cycleDue() { return WaitLists::rateGateOpens(rate); }

void Cv_LogicElement::handleRestartPoint(int reason) {
  auto* p = static_cast<Cv_Point*>(entryPoint);
  auto* design = p ? static_cast<PointRep*>(p->db) : nullptr;
  if (!design || !design->target) return;
  // After QUIT or ABORT the element must not be restarted, so its entry point is switched off. For
  // other reasons the point is armed again and can start the element once more. Callers do this
  // before clearEvent, because the event is handed on.
  if (reason == QUIT || reason == ABORT) {
    p->disabled = 1;
  } else {
    p->activate(event, this);
  }
}

void Cv_LogicElement::findLeavingLinks() {
  leavingCount_ = 0;
  leavingMore_.clear();
  for (int i = 0; i < logic->links.nbElem(); i++) {
    auto* l = static_cast<Cv_Link*>(logic->links.get(i));
    if (l->from != this) continue;
    // The first kLeavingInPlace transitions go into the fixed array and the rest into the vector;
    // the count covers both, and the place in the list tells where a transition is kept.
    if (leavingCount_ < kLeavingInPlace) {
      leavingInPlace_[leavingCount_] = l;
    } else {
      leavingMore_.push_back(l);
    }
    leavingCount_++;
  }
  // The logic and its change count are stored with the list, so that a list made before the
  // transitions changed can be recognised.
  leavingOf_ = logic;
  leavingChanges_ = logic->links.changes;
}

void Cv_LogicElement::outgoing(bool on, Event* ev) {
  // outLinks is counted up by Cv_Logic::build; with 0 there is nothing to look for.
  if (!outLinks || !logic) return;
  // By place: a transition's activation may make the list again.
  for (int i = 0; i < leavingCount(); i++) {
    auto* l = static_cast<Cv_Link*>(leavingAt(i));
    if (l->from != this) continue;   // moved since the list was made
    if (on) {
      l->activate(ev, this);
    } else {
      // Switching off takes the transition out of the wait lists, so it cannot fire for an element
      // that is no longer active.
      logic->unwait(l);
    }
  }
}

// The restart point of an element: the logic's entry point whose parent is the element.
Cv_Base* Cv_LogicElement::findRestartPoint() {
  if (!logic) return nullptr;
  for (int i = 0; i < logic->points.nbElem(); i++) {
    auto* p = static_cast<Cv_Point*>(logic->points.get(i));
    // Id and type are compared together, since elements of different kinds may share an id. The
    // first match wins.
    if (p->isEntry() && p->pid == id && p->ptype == type) return p;
  }
  return nullptr;
}

static Cv_Base* exitTargetOf(Cv_LogicElement* e) {
  BaseObj* t = e->exitDef.target;
  return t && e->logic ? e->logic->findElement(t->type, t->id) : nullptr;
}

// ---- points ----------------------------------------------------------------------------------

Cv_Point::Cv_Point(int pointType, int newId, int parentType, int parentId)
    : Cv_LogicElement(newId, pointType), pid(parentId), ptype(parentType) {}

void Cv_Point::prepare() {
  // A point's rate is reset with 1, whatever the cyclic flag of its design says.
  resetRate(1);
  reset(event);
}

void Cv_Point::monitor(int level) {
  // Tests the focused entity rather than the logic, because a point may belong to a knowledge and
  // have no logic.
  if ((!logic && !knowledge) || !cv_rtc || !cv_rtc->canMonitor() || !entity ||
      cv_rtc->focusEntity != entity)
    return;
  if (logic) {
    pushTrace(level, logic->name());
  } else {
    knowledgeMonitorRecord(knowledge, type, name(), level, knowledge->name());
  }
}

// The CIGI manager's lists under the names the point arms with.
struct CigiWaits {
  Cv_CigiMgr* mgr;
  int waitCycle(Cv_Base* o) { return mgr->addToCycleList(o); }
  int waitTime(Cv_Timer* t) { return mgr->addToTimeList(t); }
  int waitEvent(Cv_Base* o) { return mgr->addToEventList(o); }
  int waitFact(Cv_Base* o) { return mgr->addToFactList(o); }
  int waitCondition(Cv_Base* o) { return mgr->addToConditionList(o); }
};

// The CIGI manager of a point of the CIGI diagram, or null.
static Cv_CigiMgr* cigiOf(const Cv_Point* p) {
  return p->ownerKind == TK_CigiPacket && p->network ? p->network->cigi : nullptr;
}

int Cv_Point::activate(Event* ev, Cv_Base* from) {
  (void)from;
  Cv_CigiMgr* cigi = cigiOf(this);
  // A point needs a design and at least one owner whose lists it can wait in; otherwise it returns
  // 0 and stays as it was.
  if (!db || (!logic && !knowledge && !entity && !cigi)) return 0;
  // Undoes the switch-off that handleRestartPoint applies on QUIT or ABORT.
  disabled = 0;
  setEvent(ev);
  prepare();
  // Points of a logic wait in its lists, points of a knowledge in the knowledge's, the
  // entity's own points (those of its attachments) in the entity's.
  auto arm = [this](auto* owner) {
    // Timing, signal and condition are tested apart from each other, so one point can wait in
    // several lists at once, for example for a time and for an event.
    if (trig.timing == 12) {
      owner->waitCycle(this);
      skipUntil = -1;
      timer.wakeTime = static_cast<float>(getCurrentSecond());
    } else if (trig.timing == 13 || trig.timing == 17) {
      computeDue();
      owner->waitTime(&timer);
    }
    if (trig.signal == 14 || trig.signal == 18) owner->waitEvent(this);
    if (trig.signal == 16) owner->waitFact(this);
    if (trig.condition == 15) owner->waitCondition(this);
  };
  CigiWaits cigiWaits{cigi};
  // The first owner found gets the point, in the order CIGI manager, logic, knowledge, entity.
  // trigger() uses the same order when it takes the parent out of the lists, so the two must
  // change together.
  if (cigi) {
    arm(&cigiWaits);
  } else if (logic) {
    arm(logic);
  } else if (knowledge) {
    arm(knowledge);
  } else {
    arm(entity);
  }
  if (isEntry() && (trig.timing == 12 || trig.timing == 13)) monitor(1);
  return 1;
}

int Cv_Point::staysWaiting() const {
  // True for points of a re-entrant group itself, not of its instances.
  if (!parentElement || parentElement->type != TT_Group) return 0;
  auto* g = static_cast<const Cv_Group*>(parentElement);
  return g->isReentrant() && !g->isInstance ? 1 : 0;
}

int Cv_Point::timedAgain(double now) {
  if (!staysWaiting() || computeDue() != 1) return 0;
  // Computes the next due time and accepts it only if it lies ahead. At second 100 a relative 5
  // gives 105 and returns 1; a fixed second 50 has passed and returns 0, so the point does not
  // come due again at once.
  return static_cast<double>(timer.wakeTime) > now ? 1 : 0;
}

// An entry point starts its parent; an exit point ends it in the way exitMode says. The result is
// 1 to go on, or QUIT or ABORT for the caller. A point without parent or owner does nothing and
// returns 1.
int Cv_Point::trigger() {
  Cv_CigiMgr* cigi = cigiOf(this);
  if (!parentElement || (!logic && !knowledge && !entity && !cigi)) return 1;
  monitor(1);
  Cv_Base* target = parentElement;
  int result = 1;
  if (isEntry()) {
    target->activate(event, this);
  } else {
    switch (exitMode) {
      case QUIT:
        target->deactivate(QUIT);
        // With an enclosing element, the end stops there: that one is finished with DONE and the
        // result stays 1. Without one, QUIT goes up to the caller.
        if (target->parent) {
          target->parent->deactivate(DONE);
        } else {
          result = QUIT;
        }
        break;
      case ABORT:
        target->deactivate(ABORT);
        result = ABORT;
        break;
      default:
        // A synchro fires whether or not all its inputs have arrived; its exit may end the
        // logic.
        if (target->type == TT_Synchro) {
          if (static_cast<Cv_Synchro*>(target)->fire() == QUIT) result = QUIT;
        } else {
          target->deactivate(DONE);
        }
        break;
    }
    if (cigi) {
      cigi->removeFromWaitLists(target);
    } else if (logic) {
      logic->unwait(target);
    } else if (knowledge) {
      knowledge->unwait(target);
    } else {
      entity->unwait(target);
    }
  }
  raiseDefined(&exitDef.raise, T_None, nullptr);
  monitor(-1);
  // Comes last, because the parent's activation above is given the event.
  clearEvent();
  return result;
}

// ---- tasks -----------------------------------------------------------------------------------

Cv_Task::Cv_Task(int newId) : Cv_LogicElement(newId, TT_Task) {}

void Cv_Task::relink() {
  entryPoint = findRestartPoint();
  successor = exitTargetOf(this);
}

void Cv_Task::prepare() {
  resetRate(rateDef.cyclic);
  // INIT runs on the first preparation; later activations skip it while first stays 0. The event
  // must be set before this call, since init and reset receive it.
  if (first) init(INIT, event);
  first = 0;
  chrono.restart(ChronoMarks::kReset);
  reset(event);
}

int Cv_Task::activate(Event* ev, Cv_Base* from) {
  (void)from;
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  prepare();
  // Activation puts the task in the cycle list and does not run its work here.
  logic->waitCycle(this);
  traceIt(1);
  // The transitions are armed together with the task, so they can end it while it is still
  // running.
  outgoing(true, ev);
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  return 1;
}

// Ends the task in a fixed order: restart point, transitions, raised signals, then what follows.
// The event is cleared near the end, because the restart point and the successor still receive it.
// Returns QUIT when the whole logic has to end, otherwise 1.
int Cv_Task::deactivate(int reason) {
  handleRestartPoint(reason);
  outgoing(false, nullptr);
  if (reason != ABORT) raiseDefined(&exitDef.raise, T_None, nullptr);
  traceIt(-1);
  int result = 1;
  // The successor is started only after DONE. After LEFT the transition that fired starts its own
  // target, so starting one here as well would run two.
  if (reason == DONE && successor) {
    traceIt(1);
    traceIt(-1);
    successor->activate(event, this);
  } else if (reason != LEFT && reason != ABORT) {
    // Reached for a DONE without successor, for QUIT and for the remaining reasons. If endMode is
    // not 2 and the reason is not QUIT, the task just stops and the logic goes on.
    if (exitDef.endMode == 2 || reason == QUIT) {
      if (parent) {
        parent->deactivate(DONE);
      } else if (logic) {
        // LogicList::step reads this flag, so the logic ends even if the QUIT returned here is
        // lost on the way.
        logic->done = 1;
        result = QUIT;
      }
    }
  }
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  clearEvent();
  init(EXIT, nullptr);
  return result;
}

// ---- states ----------------------------------------------------------------------------------

Cv_State::Cv_State(int newId) : Cv_LogicElement(newId, TT_State) {}

void Cv_State::relink() { entryPoint = findRestartPoint(); }

int Cv_State::activate(Event* ev, Cv_Base* from) {
  (void)from;
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  prepare();
  // The action of a state runs once per activation, before the transitions are armed. Unlike a
  // task, the state does not enter the cycle list.
  onDo();
  traceIt(1);
  outgoing(true, ev);
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  logic->waitTraced(this);
  return 1;
}

int Cv_State::deactivate(int reason) {
  // Runs first, while the event is still set and the transitions are still armed.
  onExit();
  handleRestartPoint(reason);
  outgoing(false, nullptr);
  traceIt(-1);
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  // Counterpart of waitTraced in activate; without it the ended state would stay in the traced
  // list.
  if (logic) WaitLists::takeOut(logic->tracedList, this);
  clearEvent();
  init(EXIT, nullptr);
  return 1;
}

// ---- transitions -------------------------------------------------------------------------------

Cv_Link::Cv_Link(int newId) : Cv_LogicElement(newId, TT_Link) {}

void Cv_Link::relink() { successor = to; }

int Cv_Link::activate(Event* ev, Cv_Base* caller) {
  (void)caller;
  // Both ends must be known, as fire() uses from without a test. build() leaves them unset for a
  // transition without a design.
  if (disabled || !db || !logic || !from || !to) return 0;
  setEvent(ev);
  prepare();
  waitForTrigger(trig.timing == 13 || trig.timing == 17);
  return 1;
}

int Cv_Link::fire() {
  act();
  raiseDefined(&exitDef.raise, T_None, nullptr);
  traceIt(1);
  // A transition from an element to itself acts and raises, but leaves the element active.
  if (from == to) return 1;
  // LEFT keeps a task from starting its own successor. The old element is ended and out of the
  // wait lists before the new one starts.
  from->deactivate(LEFT);
  logic->unwait(from);
  if (successor) successor->activate(event, this);
  return 1;
}

int Cv_Link::deactivate(int reason) {
  traceIt(-1);
  // The element of a self-transition stays active and does not run outgoing() again, so the
  // transition arms itself here.
  if (from == to) activate(event, from);
  clearEvent();
  return reason;
}

// ---- watchers ----------------------------------------------------------------------------------

Cv_Watcher::Cv_Watcher(int newId) : Cv_LogicElement(newId, TT_Watcher) {}

// A watcher without a design counts as switched off.
int Cv_Watcher::isSwitchedOff() const { return !db || db->isOff(); }

void Cv_Watcher::prepare() {
  resetRate(rateDef.cyclic);
  first = 0;
  reset(event);
  // Emptied so that a trace does not show the value of an earlier run.
  display[0] = '\0';
}

int Cv_Watcher::activate(Event* ev, Cv_Base* from) {
  (void)from;
  if (isSwitchedOff() || !logic) return 0;
  setEvent(ev);
  prepare();
  logic->waitCycle(this);
  return 1;
}

int Cv_Watcher::deactivate(int reason) {
  (void)reason;
  traceIt(-1);
  return 1;
}

void Cv_Watcher::set(int value) { std::snprintf(display, sizeof display, "%d", value); }

void Cv_Watcher::set(const char* text) {
  // A null text shows as empty, and a longer one is cut to the size of display.
  std::snprintf(display, sizeof display, "%s", text ? text : "");
}

// A watcher that is not cyclic is due on each call; a cyclic one waits for the rate gate.
int Cv_Watcher::rateDue() { return rate.cyclic ? cycleDue() : 1; }

// Sends the displayed value in the place where other elements send the name of their logic.
void Cv_Watcher::traceIt(int level) { traceWith(level, display); }
