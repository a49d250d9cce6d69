// The entity hooks of models and attachment instances: the build of an entity's attachment
// instances and models from its design attachments, the models' step and event passing with
// the entity, and the intake of events raised at components and data models.
#include <cstring>

#include "behaviour/attachment.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "database/database.h"
#include "database/scenario.h"
#include "models/model.h"
#include "models/model_list.h"
#include "dbobj/obj_list.h"
#include "engine/models/behavior.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_status.h"
#include "engine/behaviour/knowledge.h"
#include "engine/models/model_runtime.h"
#include "engine/kernel/runtime_routes.h"

namespace {

void (*chainedBuild)(Cv_Entity*) = nullptr;
int (*chainedDeliver)(Cv_Base*, int, Event*, int, Cv_Base*, const char*) = nullptr;

Database* databaseOfEntity(Cv_Entity* e) {
  return e->scenario && e->scenario->db ? e->scenario->db->database : nullptr;
}

// A model member of that name in the engine database (attachments read from the runtime
// export keep their target's name until they are linked).
BaseObj* engineModelMember(Database* db, const char* name) {
  ModelList* list = db ? dynamic_cast<ModelList*>(db->models) : nullptr;
  if (!list || !name || !*name) return nullptr;
  for (int i = 0; i < list->modelCount(); i++) {
    ModelRep* m = list->modelAt(i);
    if (!m) continue;
    if (BaseObj* hit = dynamic_cast<BaseObj*>(m->findByTypeName(ALL, name))) {
      if (hit->type != TT_Model && hit->type != TT_Text) {
        if (!hit->model) hit->model = m;
        return hit;
      }
    }
  }
  return nullptr;
}

// For a copy: the id of the attachment of that kind at the same index in the entity it was
// copied from (found by id among the scenario's entities, then its templates); -1 when there
// is no such entity or attachment. 0 for an entity that is no copy.
int copiedAttachmentId(Cv_Entity* e, int kind, int index) {
  if (!e->copied) return 0;
  Cv_Scenario* s = e->scenario;
  Cv_Entity* source = s ? s->entities.findById(e->copied) : nullptr;
  if (!source && s) source = s->templates.findById(e->copied);
  GfxObjList* list = source && source->db ? source->db->attachmentList(kind) : nullptr;
  BaseItem* a = list && index < list->nbElem() ? dynamic_cast<BaseItem*>(list->get(index)) : nullptr;
  return a ? a->id : -1;
}

// One instance per attachment of the kind; model members are created in a fresh model.
void buildKind(Cv_Entity* e, int kind) {
  GfxObjList* list = e->db ? e->db->attachmentList(kind) : nullptr;
  if (!list) return;
  Cv_ModelMgr mgr(e->models);
  for (int i = 0; i < list->nbElem(); i++) {
    BaseBhv* a = dynamic_cast<BaseBhv*>(list->get(i));
    if (!a) continue;
    Cv_Behavior* b = new Cv_Behavior(kind, a->id);
    b->copiedId = copiedAttachmentId(e, kind, i);
    b->db = a;
    b->entity = e;
    b->scenario = e->scenario;
    e->behaviors.addElem(b);
    for (int k = 0; k < a->memberCount(); k++)
      b->members.addElem(reinterpret_cast<Cv_Base*>(static_cast<intptr_t>(a->member(k)->id)));
    BaseObj* t = a->targetObject();
    if (!t && kind == TT_EntModl && a->targetPending) t = engineModelMember(databaseOfEntity(e), a->pendingTarget.c_str());
    if (kind == TT_EntModl && t && t->model) {
      Cv_Base* member = mgr.addMember(t->model->name, t->name, t->type, databaseOfEntity(e),
                                      e->scenario, e);
      b->target = member;
      if (member && (member->type == TT_Component || member->type == TT_Simulink ||
                     member->type == TT_GlStudio)) {
        static_cast<Cv_Component*>(member)->link = b;
        if (a->isOff()) member->disabled = 1;
      } else if (member && member->type == TT_DataModel) {
        static_cast<Cv_DataModel*>(member)->link = b;
        if (a->isOff()) member->disabled = 1;
      }
    }
    // Logics and knowledge are bound by their own units when they build them.
    if (a->isOff()) b->disabled = 1;
  }
}

void buildEntity(Cv_Entity* e) {
  if (chainedBuild) chainedBuild(e);
  buildKind(e, TT_EntLogk);
  buildKind(e, TT_EntKnow);
  buildKind(e, TT_EntModl);
  BehaviorList::rebuildGroups(e->behaviors);
  buildBehaviourExecutors(e);   // the knowledge and trees of the attachments
}

int stepModels(Cv_Entity* e, int cycleNumber) {
  Cv_ModelMgr mgr(e->models);
  return mgr.run(cycleNumber);
}

void passEvent(Cv_Entity* e, Event* ev) {
  // Every event given to an entity comes here: one without models has no member to hear it.
  if (e->models.itemCount == 0) return;
  Cv_ModelMgr mgr(e->models);
  mgr.dispatchEvent(ev);
}

int deliver(Cv_Base* from, int receiver, Event* e, int kind, Cv_Base* group, const char* entityName) {
  if (receiver == RR_React && from && e) {
    if (from->type == TT_Component || from->type == TT_Simulink || from->type == TT_GlStudio)
      return static_cast<Cv_Component*>(from)->react(EVENT, e);
    if (from->type == TT_DataModel) return static_cast<Cv_DataModel*>(from)->react(EVENT, e);
    return 0;
  }
  return chainedDeliver ? chainedDeliver(from, receiver, e, kind, group, entityName) : 0;
}

}  // namespace

void installModelHooks() {
  // Installing again after another unit replaced a hook chains in front of the new one.
  if (entityBuilders.build != buildEntity) {
    chainedBuild = entityBuilders.build;
    entityBuilders.build = buildEntity;
  }
  entityBuilders.stepModels = stepModels;
  entityBuilders.passEvent = passEvent;
  if (runtimeRoutes.deliverEvent != deliver) {
    chainedDeliver = runtimeRoutes.deliverEvent;
    runtimeRoutes.deliverEvent = deliver;
  }
}

BasicDyn* entityDynamics(Cv_Entity* e) {
  if (!e) return nullptr;
  Cv_ModelMgr mgr(e->models);
  for (int i = 0; i < mgr.count(); i++)
    for (int k = 0; k < mgr.model(i)->components.nbElem(); k++)
      if (BasicDyn* d = dynamic_cast<BasicDyn*>(mgr.model(i)->components.get(k))) return d;
  return nullptr;
}

PtfStatus* entityStatus(Cv_Entity* e) {
  if (!e) return nullptr;
  Cv_ModelMgr mgr(e->models);
  for (int i = 0; i < mgr.count(); i++)
    for (int k = 0; k < mgr.model(i)->dataModels.nbElem(); k++)
      if (PtfStatus* s = dynamic_cast<PtfStatus*>(mgr.model(i)->dataModels.get(k))) return s;
  return nullptr;
}

