// The look-ups of an entity: its attachments by kind, name and id, its components' and data
// models' variables, the attachments that use an object, and the hooks run on registering and
// refreshing it.
#include "database/entity.h"
#include "database/entity_internal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/object_seams.h"
#include "dbobj/interface_set.h"
#include "dbobj/text_note.h"

using namespace entity_internal;

// --- look-ups -------------------------------------------------------------------------------

Base* EntRep::find(const char* childName, const char* baseClassName) {
  (void)baseClassName;
  if (!childName) return nullptr;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    if (Base* b = l->findByName(childName)) return b;
  return nullptr;
}

GfxObjList* EntRep::attachmentList(int kind) {
  switch (kind) {
    case TT_EntLogk: return &logics;
    case TT_EntKnow: return &knowledges;
    case TT_EntModl: return &models;
    case 136: return &btrees;
    default: return nullptr;
  }
}

Base* EntRep::findChild(int kind, const char* childName, Base* skip) {
  if (!childName) return nullptr;
  if (kind == TT_Text) {
    for (GfxObjList* l : {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes})
      for (int i = 0; i < l->nbElem(); i++) {
        Base* b = l->get(i);
        if (b && b != skip && b->equalName(childName)) return b;
      }
    return nullptr;
  }
  GfxObjList* list = attachmentList(kind);
  if (!list) return nullptr;
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < list->nbElem(); i++) {
    Base* att = list->get(i);
    if (!att || att == skip) continue;
    const char* t = hooks->targetName(att);
    if (t && strcmp(t, childName) == 0) return att;
  }
  return nullptr;
}

Base* EntRep::findObject(int typeCode, int objectId) {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    if (Base* b = l->findByTypeId(typeCode, objectId)) return b;
  return nullptr;
}

Base* EntRep::findById(int objectId) {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    if (Base* b = l->findById(objectId)) return b;
  return nullptr;
}

void EntRep::forgetLookups() {
  free(lookupName);
  lookupName = nullptr;
  lookupResult = nullptr;
  free(dataLookupName);
  dataLookupName = nullptr;
  dataLookupResult = nullptr;
}

namespace {

// The model-attachment target of one of the type codes named name (exact), or, when exact is
// 0, one of whose nested parents bears the name.
Base* findModelTarget(GfxObjList& models, const int* types, int typeCount, const char* name,
                      int exact) {
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < models.nbElem(); i++) {
    Base* t = models.get(i) ? hooks->target(models.get(i)) : nullptr;
    if (!t) continue;
    bool typeOk = false;
    for (int k = 0; k < typeCount; k++) typeOk = typeOk || t->type == types[k];
    if (!typeOk) continue;
    if (t->equalName(name) || (!exact && hooks->hasParentNamed(t, name))) return t;
  }
  return nullptr;
}

}  // namespace

Base* EntRep::findComponent(const char* componentName, int exact) {
  if (!componentName) return nullptr;
  if (lookupName && strcmp(lookupName, componentName) == 0) return lookupResult;
  static const int types[] = {TT_Component, TT_Simulink, TT_GlStudio};
  Base* found = findModelTarget(models, types, 3, componentName, exact);
  if (found) {
    replaceText(&lookupName, componentName);
    lookupResult = found;
  }
  return found;
}

Base* EntRep::findDataModel(const char* modelName, int exact) {
  if (!modelName) return nullptr;
  if (dataLookupName && strcmp(dataLookupName, modelName) == 0) return dataLookupResult;
  static const int types[] = {TT_DataModel};
  Base* found = findModelTarget(models, types, 1, modelName, exact);
  if (found) {
    replaceText(&dataLookupName, modelName);
    dataLookupResult = found;
  }
  return found;
}

namespace {

const char* variableValue(Base* owner, const char* path) {
  BaseObj* coded = dynamic_cast<BaseObj*>(owner);
  UsrInterface* set = coded ? coded->getInterface() : nullptr;
  Variable* v = set && path ? set->findPath(path) : nullptr;
  return v ? v->value : nullptr;
}

}  // namespace

const char* EntRep::getVariable(const char* componentName, const char* path) {
  return variableValue(findComponent(componentName, 1), path);
}

const char* EntRep::getDataModelVariable(const char* dataModelName, const char* path) {
  return variableValue(findDataModel(dataModelName, 1), path);
}

int EntRep::usesObject(int kind, const char* objectName) {
  GfxObjList* list = attachmentList(kind);
  if (!list || !objectName) return 0;
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < list->nbElem(); i++) {
    Base* att = list->get(i);
    if (!att) continue;
    Base* t = hooks->target(att);
    const char* n = t ? t->name : hooks->targetName(att);
    if (n && strcmp(n, objectName) == 0) return 1;
  }
  return 0;
}

int EntRep::dropAttachmentsTo(int kind, Base* object) {
  GfxObjList* list = attachmentList(kind);
  if (!list || !object) return 0;
  AttachmentHooks* hooks = attachmentHooks();
  int dropped = 0;
  for (int i = list->nbElem() - 1; i >= 0; i--) {
    Base* att = list->get(i);
    if (att && hooks->target(att) == object) {
      if (kind == TT_EntModl) hooks->registerValidation(att, this, 0);
      list->removeObj(att, MDELETE);
      dropped++;
    }
  }
  if (dropped) forgetLookups();
  return dropped;
}

void EntRep::addAttachmentsUsing(int kind, Base* object, GfxObjList* list) {
  if (!object || !list) return;
  AttachmentHooks* hooks = attachmentHooks();
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) {
    for (int i = 0; i < l->nbElem(); i++) {
      Base* att = l->get(i);
      if (!att || (kind != ALL && att->type != kind)) continue;
      if (hooks->target(att) == object) list->addElem(att, UNIQ);
    }
  }
}

void EntRep::runRegisterHooks() {
  AttachmentHooks* hooks = attachmentHooks();
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    for (int i = 0; i < l->nbElem(); i++)
      if (l->get(i)) hooks->registerHook(l->get(i));
}

void EntRep::runRefreshHooks(int code) {
  AttachmentHooks* hooks = attachmentHooks();
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    for (int i = 0; i < l->nbElem(); i++)
      if (l->get(i)) hooks->refreshHook(l->get(i), code);
}

int EntRep::searchReplace(const char* pattern, const char* replacement, int replace,
                          int nameOnly, GfxObjList* hits) {
  if (!pattern) return 0;
  int total = Base::searchCode(pattern, replacement, replace, nameOnly, hits);
  // The fact, event and order lists hold no database objects: a hit lists the entity.
  Array<BaseItem> listHits("listHits");
  int own = facts.searchCode(pattern, replacement, replace, nameOnly, &listHits) +
            events.searchCode(pattern, replacement, replace, nameOnly, &listHits) +
            orders.searchCode(pattern, replacement, replace, nameOnly, &listHits);
  listHits.clear();
  if (!nameOnly)
    own += initCode.searchReplace(pattern, replacement, replace) +
           runtimeCode.searchReplace(pattern, replacement, replace) +
           displayCode.searchReplace(pattern, replacement, replace);
  if (own > 0 && hits) hits->addElem(this, UNIQ);
  total += own;
  if (nameOnly) return total;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    total += l->searchCode(pattern, replacement, replace, nameOnly, hits);
  return total;
}

void EntRep::replaceClassName(const char* oldName, const char* newName) {
  if (oldName && baseClass && strcmp(baseClass, oldName) == 0) setBaseClass(newName);
}
