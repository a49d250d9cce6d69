// The knowledge, routine and user-class answers to the object framework and the database.
#include "behaviour/knowledge_services.h"

#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "database/db_parts.h"
#include "database/object_seams.h"
#include "dbobj/forwarding_folder_owners.h"
#include "dbobj/forwarding_interface_services.h"
#include "dbobj/forwarding_plan_services.h"
#include "dbobj/forwarding_services.h"

namespace {

// knowledgeListOf; every other question goes to the services installed before.
class KnowledgeAnswers : public ForwardingBehaviourServices {
 public:
  GfxObjList* knowledgeListOf(BaseObj* knowledge, int type, int selector) override {
    KnowRep* k = dynamic_cast<KnowRep*>(knowledge);
    if (k == nullptr) return nextOrNeutral()->knowledgeListOf(knowledge, type, selector);
    if (type != TT_Context && type != TT_Text && type != ALL) return nullptr;
    return k->getListOf(type, selector);
  }
};

// The knowledge manager's objects (type 156); other managers go to the owners installed
// before.
class KnowledgeFolderOwners : public ForwardingFolderOwners {
 public:
  Base* find(int managerType, int type, const char* name) override {
    if (managerType != TT_KnowledgeMgr) return nextOrNeutral()->find(managerType, type, name);
    KnowledgeMgr* manager = databaseKnowledgeMgr();
    return manager != nullptr ? manager->findByTypeName(type, name) : nullptr;
  }
};

// findUserClass; every other question goes to the services installed before.
class UserClassPlanAnswers : public ForwardingPlanServices {
 public:
  // Routines are the coded members of the user classes; a class itself is no coded object.
  BaseObj* findUserClass(int id) override {
    UserClassSet* set = databaseUserClasses();
    if (set == nullptr) return nextOrNeutral()->findUserClass(id);
    return dynamic_cast<BaseObj*>(set->findById(id));
  }
};

// The routines' data sections; every other question goes to the services installed before.
class RoutineInterfaceAnswers : public ForwardingInterfaceServices {
 public:
  const char* routineDataText(BaseObj* routine) override {
    RoutineRep* r = dynamic_cast<RoutineRep*>(routine);
    if (r == nullptr) return nextOrNeutral()->routineDataText(routine);
    return r->variables.text != nullptr && r->variables.text[0] != '\0' ? r->variables.text
                                                                         : nullptr;
  }
  const char* routineDefaultDataText() override { return routineDefaultVariables(); }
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
