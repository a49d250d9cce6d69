// An entity's model members reached by class and by name for user code (collected, run once),
// and parameter sets handed to its logics, model members and knowledge by name.
#include <cstring>

#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "engine/behaviour/knowledge.h"
#include "engine/behaviour/logic.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/engine_clock.h"
#include "engine/models/model_member.h"
#include "engine/models/model_runtime.h"

Array<Cv_Component>* Cv_Entity::collectComponents(const char* className) {
  return Cv_ModelMgr(models).getAllComponents(className);
}

Array<Cv_DataModel>* Cv_Entity::collectDataModels(const char* className) {
  return Cv_ModelMgr(models).getAllDataModels(className);
}

Cv_Base* Cv_Entity::runComponent(const char* name, int* answer) {
  if (!name) return nullptr;
  Cv_Base* member = Cv_ModelMgr(models).findMember(ALL, name);
  if (!member || member->disabled) return member;
  const int r = member->tic();
  if (auto* c = dynamic_cast<Cv_Component*>(member)) {
    c->runs++;
    c->timeBase = getCurrentTime();
  }
  if (answer) *answer = r;
  return member;
}

void Cv_Entity::setUserData(int kind, UsrInterface* u) {
  if (!u) return;
  switch (kind) {
    case TT_Logic:
      if (Cv_Logic* l = LogicList::findByName(logics, u->name, nullptr)) l->setUserData(u);
      break;
    case TT_Component:
    case TT_DataModel:
    case TT_Simulink:
    case TT_GlStudio:
      Cv_ModelMgr(models).setMemberData(kind, u);
      break;
    case TT_Knowledge:
      KnowledgeList::setUserData(knowledges, u);
      break;
    default:
      break;
  }
}
