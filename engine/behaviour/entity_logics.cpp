// The logics of an entity's logic attachments and the entity's own entry and exit points: at
// the first initiation of the entity its points are built (from the generated point table, or
// for a copy from its own design attachments), each with the design point of its attachment;
// at every initiation a logic attachment without its runtime logic gets the logic of its
// design logic (made by the generated factory through the logic table), the points are linked
// to the attachment instances (or points) they lead to, a point whose target is gone is
// deleted, and the entry points of attachments outside groups are armed; they start their
// attachments when they fire (one that fires at the start fires at once). A logic attachment that no entry point leads to is started at
// once. Each instance learns its entry point and where its exit arrow leads. Chained in front
// of the point linking installed before.
#include "engine/behaviour/entity_logics.h"

#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/logic.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"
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

Cv_Base* pointWithId(Cv_Entity* e, int id) {
  for (int i = 0; i < e->points.nbElem(); i++) {
    if (e->points.get(i)->id == id) return e->points.get(i);
  }
  return nullptr;
}

// The rows of a copy: for each logic attachment, then each knowledge attachment, of its own
// design object, its entry point and then its exit point, when present.
std::vector<PointRow> rowsOfAttachments(Cv_Entity* e) {
  std::vector<PointRow> rows;
  for (int kind : {TT_EntLogk, TT_EntKnow}) {
    GfxObjList* list = e->db ? e->db->attachmentList(kind) : nullptr;
    for (int i = 0; list && i < list->nbElem(); i++) {
      auto* a = dynamic_cast<BaseBhv*>(list->get(i));
      if (!a) continue;
      for (PointRep* p : {a->entryPoint, a->exitPoint}) {
        if (!p) continue;
        PointRow r{};
        r.valid = 1;
        r.type = p->type;
        r.id = p->id;
        std::snprintf(r.name, sizeof r.name, "%s", p->name ? p->name : "");
        r.leadsToType = a->type;
        r.leadsToId = a->id;
        rows.push_back(r);
      }
    }
  }
  return rows;
}

// The entity's points, made by the generated factory; each takes the design point of the
// attachment it leads to (of its kind and id).
void buildPoints(Cv_Entity* e) {
  std::vector<PointRow> rows;
  if (e->copied) {
    rows = rowsOfAttachments(e);
  } else {
    for (const PointRow* r = e->getPointTbl(); r && r->valid; r++) rows.push_back(*r);
  }
  for (const PointRow& r : rows) {
    if (r.type != TT_EPoint && r.type != TT_XPoint) continue;
    Cv_Base* made = e->createPoint(r.type, r.id, r.leadsToType, r.leadsToId);
    auto* p = dynamic_cast<Cv_Point*>(made);
    if (!p) {
      delete made;
      continue;
    }
    Cv_Behavior* b = BehaviorList::findByKindId(e->behaviors, r.leadsToType, r.leadsToId);
    BaseBhv* a = b ? b->db : nullptr;
    PointRep* design = a ? (r.type == TT_EPoint ? a->entryPoint : a->exitPoint) : nullptr;
    if (design) takePointDesign(p, design);
    p->entity = e;
    p->scenario = e->scenario;
    e->points.addElem(p);
  }
}

// What a point leads to: a point of the entity (kinds 2 and 3) or an attachment instance
// (15, 16, 39) of that kind and id; null otherwise.
Cv_Base* pointTarget(Cv_Entity* e, Cv_Point* p) {
  if (p->ptype == TT_EPoint || p->ptype == TT_XPoint) return pointWithId(e, p->pid);
  if (p->ptype == TT_EntLogk || p->ptype == TT_EntKnow || p->ptype == TT_EntModl)
    return BehaviorList::findByKindId(e->behaviors, p->ptype, p->pid);
  return nullptr;
}

bool atStart(const Cv_Point* p) {
  return p->db && p->trig.timing == 12 && p->trig.signal == 0 && p->trig.condition == 0;
}

// Each point linked to its target (a point without one is deleted); an entry point of an
// attachment outside any group is armed while the entity stays enabled.
void linkPoints(Cv_Entity* e, Event* event) {
  for (int i = 0; i < e->points.nbElem();) {
    auto* p = dynamic_cast<Cv_Point*>(e->points.get(i));
    Cv_Base* target = p ? pointTarget(e, p) : nullptr;
    if (!target) {
      e->unwait(e->points.get(i));
      e->points.delElem(i, MDELETE);
      continue;
    }
    p->parentElement = target;
    auto* b = dynamic_cast<Cv_Behavior*>(target);
    if (b && p->isEntry()) b->entryLink = p;
    BaseItem* targetDesign = target->getDb();
    auto* grouped = dynamic_cast<BaseObj*>(targetDesign);
    if (p->isEntry() && !e->disabled && !(grouped && grouped->hasBaseClass())) {
      p->activate(event, e);
      // A point that fires at the start fires at once: its attachment runs from the step the
      // entity is initiated in, and sees the scenario's "_Start" of the first step.
      if (atStart(p)) {
        e->unwait(p);
        p->trigger();
      }
    }
    i++;
  }
}

// Where each instance's exit arrow leads: an entry point of the entity, or another
// attachment's instance.
void linkExits(Cv_Entity* e) {
  for (int i = 0; i < e->behaviors.nbElem(); i++) {
    Cv_Behavior* b = behaviourAt(e, i);
    BaseBhv* a = b ? b->db : nullptr;
    if (!a || !a->arrow) continue;
    b->hasExit = 1;
    b->exitTarget = nullptr;
    auto* to = dynamic_cast<BaseItem*>(a->getArrowTarget());
    if (!to) continue;
    if (to->type == TT_EPoint) {
      b->exitTarget = pointWithId(e, to->id);
    } else {
      b->exitTarget = BehaviorList::findByKindId(e->behaviors, to->type, to->id);
    }
  }
}

void startLogics(Cv_Entity* e, Event* event) {
  if (chainedLinkPoints) chainedLinkPoints(e, event);
  if (e->first == 1 && e->points.nbElem() == 0) buildPoints(e);
  for (int i = 0; i < e->behaviors.nbElem(); i++) {
    Cv_Behavior* b = behaviourAt(e, i);
    LogkRep* design = designLogicOf(b);
    if (design && !b->target) b->target = LogicList::create(e->logics, design->name, design, e->scenario, e);
  }
  linkPoints(e, event);
  linkExits(e);
  for (int i = 0; i < e->behaviors.nbElem(); i++) {
    Cv_Behavior* b = behaviourAt(e, i);
    if (!designLogicOf(b) || b->entryLink) continue;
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
