// The logic part of the entity's behaviour hooks: the entity's step steps its logics, the
// events and facts it sends to its logics by target reach each of them, and a logic is stopped
// by its own stop. The other kinds go on to the hooks installed before.
#include "engine/entity/cv_entity.h"
#include "engine/entity/entity_hooks.h"
#include "engine/behaviour/knowledge.h"
#include "engine/behaviour/logic.h"

namespace {

BehaviourHooks before;

// A logic of the engine; any other object on a logic list (an attachment, a stand-in) is left
// to the hooks before.
Cv_Logic* asLogic(Cv_Base* o) { return dynamic_cast<Cv_Logic*>(o); }

int logicStep(Cv_Entity* entity, int kind, int second) {
  int answer = 0;
  if (executorStep(entity, kind, second, &answer)) return answer;
  if (kind != TT_Logic) return before.step ? before.step(entity, kind, second) : 0;
  if (entity) LogicList::step(entity->logics, second);
  return 0;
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

// Knowledge and trees are held by their hold and frozen flags.
void logicFreeze(Cv_Base* object, int kind, int on) {
  if (executorFreeze(object, on)) return;
  if (before.freeze) before.freeze(object, kind, on);
}

}  // namespace

void installLogicHooks() {
  // Each hook in front of the one set before, once.
  auto chain = [](auto& slot, auto mine, auto& saved) {
    if (slot != mine) {
      saved = slot;
      slot = mine;
    }
  };
  chain(behaviourHooks.step, logicStep, before.step);
  chain(behaviourHooks.event, logicEvent, before.event);
  chain(behaviourHooks.fact, logicFact, before.fact);
  chain(behaviourHooks.stop, logicStop, before.stop);
  chain(behaviourHooks.freeze, logicFreeze, before.freeze);
}
