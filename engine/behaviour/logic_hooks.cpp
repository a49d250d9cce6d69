// The logic part of the entity's behaviour hooks: the entity's step steps its logics, the
// events and facts it sends to its logics by target reach each of them, a logic is stopped by
// its own stop and held by its hold flag, the points in the entity's wait lists are served as
// the logics serve their own (names, filter, rate part, trigger), and a logic or knowledge
// found by the entity reports its values on request. The other kinds go on to the hooks
// installed before. The engine library fills them when it is loaded, so that every program
// that links it has them.
#include "engine/entity/cv_entity.h"
#include "engine/entity/entity_hooks.h"
#include "engine/behaviour/knowledge.h"
#include "engine/behaviour/logic.h"

namespace {

BehaviourHooks before;

// A logic of the engine; any other object on a logic list (an attachment, a stand-in) is left
// to the hooks before.
Cv_Logic* asLogic(Cv_Base* o) { return dynamic_cast<Cv_Logic*>(o); }
Cv_Point* asPoint(Cv_Base* o) { return dynamic_cast<Cv_Point*>(o); }
Cv_Knowledge* asKnowledge(Cv_Base* o) { return dynamic_cast<Cv_Knowledge*>(o); }

// ---- points --------------------------------------------------------------------------------

int pointTrigger(Cv_Base* object, Event* event) {
  Cv_Point* p = asPoint(object);
  if (!p) return before.trigger ? before.trigger(object, event) : 0;
  if (event) p->setEvent(event);
  return p->trigger();
}

// The comma list of a point that waits for an event (signal 14 or 18) or a fact (16).
const char* pointNames(Cv_Base* object, bool facts) {
  Cv_Point* p = asPoint(object);
  if (!p) {
    auto* hook = facts ? before.factNames : before.eventNames;
    return hook ? hook(object) : nullptr;
  }
  const bool wanted = facts ? p->trig.signal == 16 : p->trig.signal == 14 || p->trig.signal == 18;
  return wanted && p->trig.names ? p->trig.names : "";
}
const char* pointEventNames(Cv_Base* object) { return pointNames(object, false); }
const char* pointFactNames(Cv_Base* object) { return pointNames(object, true); }

int pointAccepts(Cv_Base* object, Event* event) {
  Cv_Point* p = asPoint(object);
  if (!p) return before.accepts ? before.accepts(object, event) : 1;
  return p->accept(event) ? 1 : 0;
}

Cv_CycleRate* pointRate(Cv_Base* object) {
  if (Cv_Point* p = asPoint(object)) return &p->rate;
  return before.cycleRate ? before.cycleRate(object) : nullptr;
}

void pointCycled(Cv_Base* object) {
  if (Cv_Point* p = asPoint(object)) {
    WaitLists::rateServed(p->rate);
  } else if (before.cycled) {
    before.cycled(object);
  }
}

// ---- reports on request ----------------------------------------------------------------------

// The object a found object refers to: what an attachment holds (whichever unit answers for
// attachments), else the object itself.
Cv_Base* referredTo(Cv_Base* object) {
  Cv_Base* held = behaviourHooks.attached ? behaviourHooks.attached(object) : nullptr;
  return held ? held : object;
}

// A logic or knowledge found by the entity reports: the objects with an update report carry a
// set flag (the design gives attachments no switch of their own).
int logicUpdateFlag(Cv_Base* found) {
  Cv_Base* object = referredTo(found);
  if (asLogic(object) || asKnowledge(object)) return 1;
  return before.updateFlag ? before.updateFlag(found) : 0;
}

void logicUpdate(Cv_Base* found) {
  Cv_Base* object = referredTo(found);
  if (Cv_Logic* logic = asLogic(object)) {
    logic->update(nullptr);
  } else if (Cv_Knowledge* k = asKnowledge(object)) {
    k->update(nullptr);
  } else if (before.update) {
    before.update(found);
  }
}

// Every entity asks for each of its lists every step, most of them empty: an empty list of
// the logics, knowledge or trees answers 0 here, as its executor would, without a call.
int logicStep(Cv_Entity* entity, int kind, int second) {
  if (kind == TT_Logic) {
    if (entity && entity->logics.itemCount > 0) LogicList::step(entity->logics, second);
    return 0;
  }
  if (!entity || (kind != TT_Knowledge && kind != TT_BehaveTree))
    return before.step ? before.step(entity, kind, second) : 0;
  if ((kind == TT_Knowledge ? entity->knowledges : entity->btrees).itemCount == 0) return 0;
  int answer = 0;
  executorStep(entity, kind, second, &answer);
  return answer;
}

void logicEvent(Cv_Base* object, int kind, Event* event, int target) {
  Cv_Logic* logic = kind == TT_Logic ? asLogic(object) : nullptr;
  if (!logic && executorEvent(object, kind, event, target)) return;
  if (!logic) {
    if (before.event) before.event(object, kind, event, target);
    return;
  }
  logic->dispatchEvent(event, target, nullptr);
}

void logicFact(Cv_Base* object, int kind, Fact* fact, int target) {
  Cv_Logic* logic = kind == TT_Logic ? asLogic(object) : nullptr;
  if (!logic && executorFact(object, kind, fact)) return;
  if (!logic) {
    if (before.fact) before.fact(object, kind, fact, target);
    return;
  }
  if (!fact) return;
  // The entity keeps its fact: the logic keeps a copy of its own.
  Fact* copy = new Fact(*fact);
  if (!logic->dispatchFact(copy, 3, nullptr)) delete copy;
}

void logicStop(Cv_Base* object) {
  if (Cv_Logic* logic = asLogic(object)) {
    logic->stop();
  } else if (executorStop(object)) {
    return;
  } else if (before.stop) {
    before.stop(object);
  }
}

// Logics and knowledge are held by their hold flags, trees by their frozen flags.
void logicFreeze(Cv_Base* object, int kind, int on) {
  if (Cv_Logic* logic = asLogic(object)) {
    logic->hold = on;
    return;
  }
  if (executorFreeze(object, on)) return;
  if (before.freeze) before.freeze(object, kind, on);
}

}  // namespace

void installLogicHooks() {
  chainHook(behaviourHooks.step, &logicStep, before.step);
  chainHook(behaviourHooks.event, &logicEvent, before.event);
  chainHook(behaviourHooks.fact, &logicFact, before.fact);
  chainHook(behaviourHooks.stop, &logicStop, before.stop);
  chainHook(behaviourHooks.freeze, &logicFreeze, before.freeze);
  chainHook(behaviourHooks.trigger, &pointTrigger, before.trigger);
  chainHook(behaviourHooks.eventNames, &pointEventNames, before.eventNames);
  chainHook(behaviourHooks.factNames, &pointFactNames, before.factNames);
  chainHook(behaviourHooks.accepts, &pointAccepts, before.accepts);
  chainHook(behaviourHooks.cycleRate, &pointRate, before.cycleRate);
  chainHook(behaviourHooks.cycled, &pointCycled, before.cycled);
  chainHook(behaviourHooks.updateFlag, &logicUpdateFlag, before.updateFlag);
  chainHook(behaviourHooks.update, &logicUpdate, before.update);
}

namespace {
// Filled when the engine library is loaded.
[[maybe_unused]] const int logicHooksInstalled = (installLogicHooks(), 1);
}  // namespace
