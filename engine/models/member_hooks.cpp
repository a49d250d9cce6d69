// The model part of the entity's behaviour hooks: the object an attachment instance holds, the
// first member of a kind and name in an entity's models, a component's own start and stop, the
// hold of components and attachments, and the reports on request of components and data models
// (an attachment reports through the object it holds). Other objects go on to the hooks
// installed before. The engine library fills them when it is loaded, so that every program
// that links it has them.
#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/entity_hooks.h"
#include "engine/models/behavior.h"
#include "engine/models/model_member.h"
#include "engine/models/model_runtime.h"

namespace {

BehaviourHooks before;

Cv_Behavior* asInstance(Cv_Base* o) { return dynamic_cast<Cv_Behavior*>(o); }
Cv_Component* asComponent(Cv_Base* o) { return dynamic_cast<Cv_Component*>(o); }
Cv_DataModel* asDataModel(Cv_Base* o) { return dynamic_cast<Cv_DataModel*>(o); }

Cv_Base* attachedObject(Cv_Base* object) {
  if (Cv_Behavior* b = asInstance(object)) return b->target;
  return before.attached ? before.attached(object) : nullptr;
}

Cv_Base* modelMember(Cv_Entity* entity, int kind, const char* name) {
  if (!entity || !name) return nullptr;
  Cv_ModelMgr models(entity->models);
  return models.findMember(kind, name);
}

void componentStart(Cv_Base* object) {
  if (Cv_Component* c = asComponent(object)) {
    c->start();
  } else if (before.start) {
    before.start(object);
  }
}

void componentStop(Cv_Base* object) {
  if (Cv_Component* c = asComponent(object)) {
    c->stop();
  } else if (before.stop) {
    before.stop(object);
  }
}

// A component by its hold flag; an attachment instance holds or releases what it binds.
void memberFreeze(Cv_Base* object, int kind, int on) {
  if (Cv_Component* c = asComponent(object)) {
    c->hold = on;
  } else if (Cv_Behavior* b = asInstance(object)) {
    if (on) {
      BehaviorList::hold(b);
    } else {
      BehaviorList::release(b);
    }
  } else if (before.freeze) {
    before.freeze(object, kind, on);
  }
}

// The runtime object a found object refers to: an attachment's bound object, else itself.
Cv_Base* reporting(Cv_Base* object) {
  Cv_Behavior* b = asInstance(object);
  return b && b->target ? b->target : object;
}

// Components and data models have an update report; other objects (and attachments that hold
// them) are asked of the hooks before.
int memberUpdateFlag(Cv_Base* found) {
  Cv_Base* o = reporting(found);
  if (asComponent(o) || asDataModel(o)) return 1;
  return before.updateFlag ? before.updateFlag(found) : 0;
}

void memberUpdate(Cv_Base* found) {
  Cv_Base* o = reporting(found);
  if (Cv_Component* c = asComponent(o)) {
    c->update(nullptr);
  } else if (Cv_DataModel* d = asDataModel(o)) {
    d->update(nullptr);
  } else if (before.update) {
    before.update(found);
  }
}

}  // namespace

void installMemberHooks() {
  chainHook(behaviourHooks.attached, &attachedObject, before.attached);
  chainHook(behaviourHooks.findMember, &modelMember, before.findMember);
  chainHook(behaviourHooks.start, &componentStart, before.start);
  chainHook(behaviourHooks.stop, &componentStop, before.stop);
  chainHook(behaviourHooks.freeze, &memberFreeze, before.freeze);
  chainHook(behaviourHooks.updateFlag, &memberUpdateFlag, before.updateFlag);
  chainHook(behaviourHooks.update, &memberUpdate, before.update);
}

namespace {
// Filled when the engine library is loaded.
[[maybe_unused]] const int memberHooksInstalled = (installMemberHooks(), 1);
}  // namespace
