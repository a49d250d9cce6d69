// The knowledge, routine and user-class answers to the object framework and the database.
#include "behaviour/knowledge_services.h"

#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "database/db_parts.h"
#include "database/object_seams.h"
#include "dbobj/folder.h"
#include "dbobj/interface_services.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"

namespace {

// knowledgeListOf; every other question goes to the services installed before.
class KnowledgeAnswers : public BehaviourServices {
 public:
  const char* openGroup(BaseObj* logic) override { return next->openGroup(logic); }
  GfxObjList* openGroupMembers(BaseObj* logic, int type) override {
    return next->openGroupMembers(logic, type);
  }
  GfxObjList* logicListOf(BaseObj* logic, int type, int selector) override {
    return next->logicListOf(logic, type, selector);
  }
  GfxObjList* groupContent(BaseObj* logic, int selector) override {
    return next->groupContent(logic, selector);
  }
  GfxObjList* knowledgeListOf(BaseObj* knowledge, int type, int selector) override {
    KnowRep* k = dynamic_cast<KnowRep*>(knowledge);
    if (k == nullptr) return next->knowledgeListOf(knowledge, type, selector);
    if (type != TT_Context && type != TT_Text && type != ALL) return nullptr;
    return k->getListOf(type, selector);
  }
  BaseObj* findElement(BaseObj* logic, int type, const char* name,
                       const char* groupPath) override {
    return next->findElement(logic, type, name, groupPath);
  }
  Base* arrowTarget(Base* element) override { return next->arrowTarget(element); }
  int linksTo(Base* element, Base* obj) override { return next->linksTo(element, obj); }
  Base* transitionSource(Base* transition) override {
    return next->transitionSource(transition);
  }
  Base* transitionTarget(Base* transition) override {
    return next->transitionTarget(transition);
  }
  int addSyncInput(BaseObj* synchro, Base* input) override {
    return next->addSyncInput(synchro, input);
  }
  int removeSyncInput(BaseObj* synchro, Base* input) override {
    return next->removeSyncInput(synchro, input);
  }
  Base* delayOwner(Base* delay) override { return next->delayOwner(delay); }

  BehaviourServices* next = nullptr;
};

// The knowledge manager's objects (type 156); other managers go to the owners installed
// before.
class KnowledgeFolderOwners : public FolderOwners {
 public:
  Base* find(int managerType, int type, const char* name) override {
    if (managerType != TT_KnowledgeMgr) return next->find(managerType, type, name);
    KnowledgeMgr* manager = databaseKnowledgeMgr();
    return manager != nullptr ? manager->findByTypeName(type, name) : nullptr;
  }
  FolderOwners* next = nullptr;
};

// findUserClass; every other question goes to the services installed before.
class UserClassPlanAnswers : public PlanServices {
 public:
  const char* entityName(EntRep* entity) override { return next->entityName(entity); }
  Base* entityScenario(EntRep* entity) override { return next->entityScenario(entity); }
  PlanList* entityPlan(EntRep* entity) override { return next->entityPlan(entity); }
  int entityPosition(EntRep* entity, WCoord* out) override {
    return next->entityPosition(entity, out);
  }
  int screenToMap(Base* scenario, int sx, int sy, double* x, double* y) override {
    return next->screenToMap(scenario, sx, sy, x, y);
  }
  int mapToScreen(Base* scenario, double x, double y, double z, double* sx,
                  double* sy) override {
    return next->mapToScreen(scenario, x, y, z, sx, sy);
  }
  float elevation(Base* scenario, double x, double y) override {
    return next->elevation(scenario, x, y);
  }
  Feature* pickFeature(Base* scenario, int kind, int sx, int sy) override {
    return next->pickFeature(scenario, kind, sx, sy);
  }
  Feature* findFeature(Base* scenario, int kind, int id) override {
    return next->findFeature(scenario, kind, id);
  }
  int featureKind(Feature* feature) override { return next->featureKind(feature); }
  int featureId(Feature* feature) override { return next->featureId(feature); }
  int featurePosition(Feature* feature, WCoord* out) override {
    return next->featurePosition(feature, out);
  }
  // Routines are the coded members of the user classes; a class itself is no coded object.
  BaseObj* findUserClass(int id) override {
    UserClassSet* set = databaseUserClasses();
    if (set == nullptr) return next->findUserClass(id);
    return dynamic_cast<BaseObj*>(set->findById(id));
  }
  void unbindPlan(PlanPoint* point) override { next->unbindPlan(point); }
  int editor3DPick(PlanPoint* point, int sx, int sy, double* x, double* y, double* z) override {
    return next->editor3DPick(point, sx, sy, x, y, z);
  }

  PlanServices* next = nullptr;
};

// The routines' data sections; every other question goes to the services installed before.
class RoutineInterfaceAnswers : public InterfaceServices {
 public:
  const char* databaseFolder() override { return next->databaseFolder(); }
  int hasCurrentScenario() override { return next->hasCurrentScenario(); }
  int scenarioEntityCount(int runtime) override { return next->scenarioEntityCount(runtime); }
  BaseItem* scenarioEntity(int runtime, int index) override {
    return next->scenarioEntity(runtime, index);
  }
  int attachmentCount(BaseItem* entity) override { return next->attachmentCount(entity); }
  BaseObj* attachment(BaseItem* entity, int index) override {
    return next->attachment(entity, index);
  }
  const char* attachmentDefinitionName(BaseObj* attachment) override {
    return next->attachmentDefinitionName(attachment);
  }
  int entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) override {
    return next->entityRuntimeState(entity, out);
  }
  BaseObj* findModelObject(int type, const char* name) override {
    return next->findModelObject(type, name);
  }
  BaseObj* findClassObject(int type, const char* name) override {
    return next->findClassObject(type, name);
  }
  BaseObj* baseDataModel(BaseObj* dataModel) override { return next->baseDataModel(dataModel); }
  int declarationSource(BaseObj* dataModel) override {
    return next->declarationSource(dataModel);
  }
  const char* headerFileName(BaseObj* dataModel) override {
    return next->headerFileName(dataModel);
  }
  const char* routineDataText(BaseObj* routine) override {
    RoutineRep* r = dynamic_cast<RoutineRep*>(routine);
    if (r == nullptr) return next->routineDataText(routine);
    return r->variables.text != nullptr && r->variables.text[0] != '\0' ? r->variables.text
                                                                         : nullptr;
  }
  const char* routineDefaultDataText() override { return routineDefaultVariables(); }
  const char* hlaCppType(const char* typeName) override { return next->hlaCppType(typeName); }

  InterfaceServices* next = nullptr;
};

KnowledgeAnswers g_behaviour;
KnowledgeFolderOwners g_folders;
UserClassPlanAnswers g_plans;
RoutineInterfaceAnswers g_interface;
UserClassSetLookup g_lookup;
bool g_installed = false;

}  // namespace

void installKnowledge() {
  if (g_installed) return;
  g_installed = true;
  g_behaviour.next = behaviourServices();
  setBehaviourServices(&g_behaviour);
  g_folders.next = folderOwners();
  setFolderOwners(&g_folders);
  g_plans.next = planServices();
  setPlanServices(&g_plans);
  g_interface.next = interfaceServices();
  setInterfaceServices(&g_interface);
  g_lookup.next = userClassLookup();
  setUserClassLookup(&g_lookup);
  setDbPartMaker(DBP_Knowledge, makeKnowledgePart);
  setDbPartMaker(DBP_UserClasses, makeUserClassSet);
}

void uninstallKnowledge() {
  if (!g_installed) return;
  g_installed = false;
  setDbPartMaker(DBP_UserClasses, nullptr);
  setDbPartMaker(DBP_Knowledge, nullptr);
  setUserClassLookup(g_lookup.next);
  setInterfaceServices(g_interface.next);
  setPlanServices(g_plans.next);
  setFolderOwners(g_folders.next);
  setBehaviourServices(g_behaviour.next);
}
