// The logics of an entity's logic attachments: at each initiation of the entity, a logic
// attachment without its runtime logic gets the logic of its design logic (made by the
// generated factory through the logic table) as its target, and the attachments that are not
// switched off start their logics. Chained in front of the point linking installed before.
#include "engine/behaviour/entity_logics.h"

#include "behaviour/attachment.h"
#include "behaviour/logic.h"
#include "core/type_codes.h"
#include "engine/models/behavior.h"
#include "engine/entity/cv_entity.h"
#include "engine/behaviour/logic.h"

namespace {

void (*chainedLinkPoints)(Cv_Entity*, Event*) = nullptr;

// The logic attachment an instance stands for, with its design logic; null otherwise.
LogkRep* designLogicOf(Cv_Behavior* b) {
  if (!b || b->type != TT_EntLogk) return nullptr;
  auto* a = dynamic_cast<BaseBhv*>(b->db);
  return a ? dynamic_cast<LogkRep*>(a->targetObject()) : nullptr;
}

Cv_Behavior* behaviourAt(Cv_Entity* e, int i) { return dynamic_cast<Cv_Behavior*>(e->behaviors.get(i)); }

void startLogics(Cv_Entity* e, Event* event) {
  if (chainedLinkPoints) chainedLinkPoints(e, event);
  for (int i = 0; i < e->behaviors.nbElem(); i++) {
    Cv_Behavior* b = behaviourAt(e, i);
    LogkRep* design = designLogicOf(b);
    if (!design) continue;
    if (!b->target) b->target = LogicList::create(e->logics, design->name, design, e->scenario, e);
    if (b->target && !b->isOff()) b->activate(event, e);
  }
}

}  // namespace

void installEntityLogics() {
  // Once: installing again after another unit chained in front would make a cycle.
  static int installed = 0;
  if (installed) return;
  installed = 1;
  chainedLinkPoints = entityBuilders.linkPoints;
  entityBuilders.linkPoints = startLogics;
}
