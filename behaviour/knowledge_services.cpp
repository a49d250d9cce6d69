// The knowledge, routine and user-class answers to the object framework and the database.
#include "behaviour/knowledge_services.h"

#include "behaviour/behaviour_services.h"

#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "database/db_parts.h"
#include "database/object_seams.h"
#include "dbobj/forwarding_folder_owners.h"
#include "dbobj/forwarding_interface_services.h"
#include "dbobj/forwarding_repository_services.h"

// The behaviour services' knowledge question (the logic questions are behaviour_services.cpp's).
GfxObjList* LogicBehaviourServices::knowledgeListOf(BaseObj* knowledge, int type, int selector) {
  KnowRep* k = dynamic_cast<KnowRep*>(knowledge);
  if (k == nullptr) return nullptr;
  if (type != TT_Context && type != TT_Text && type != ALL) return nullptr;
  return k->getListOf(type, selector);
}

namespace {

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

// The repository's knowledge holders: its knowledge manager (kind 28) and the knowledge
// template "_repository" whose context list holds the stored contexts (kind 29). Every other
// kind goes to the holders installed before.
class KnowledgeRepository : public ForwardingRepositoryServices {
 public:
  static bool isKnowledgeKind(int kind) { return kind == TT_Knowledge || kind == TT_Context; }

  int readKind(int kind, FILE* f, int version) override {
    if (!isKnowledgeKind(kind)) return nextOrNeutral()->readKind(kind, f, version);
    clearKind(kind);
    if (kind == TT_Knowledge) {
      if (!knowledges.load(f, version, nullptr)) return 0;
      for (int i = 0; i < knowledges.count(); i++) knowledges.knowledge(i)->setOwnerAll();
      knowledges.relinkAll();
      return 1;
    }
    if (!knowledgeTemplate.contexts.read(f, version)) return 0;
    knowledgeTemplate.setOwnerAll();
    knowledgeTemplate.contexts.contexts.relinkAll();
    knowledgeTemplate.contexts.contexts.sortByName();
    return 1;
  }
  void clearKind(int kind) override {
    if (!isKnowledgeKind(kind)) return nextOrNeutral()->clearKind(kind);
    if (kind == TT_Knowledge)
      knowledges.deleteAll();
    else
      knowledgeTemplate.contexts.deleteAll();
  }
  int writeKind(int kind, FILE* f) override {
    if (!isKnowledgeKind(kind)) return nextOrNeutral()->writeKind(kind, f);
    return kind == TT_Knowledge ? knowledges.save(f, nullptr) : knowledgeTemplate.contexts.write(f);
  }
  Base* find(int kind, const char* name) override {
    if (!isKnowledgeKind(kind)) return nextOrNeutral()->find(kind, name);
    if (kind == TT_Knowledge) return knowledges.find(name);
    return knowledgeTemplate.contexts.find(name);
  }
  int store(int kind, Base* copy) override {
    if (!isKnowledgeKind(kind)) return nextOrNeutral()->store(kind, copy);
    if (kind == TT_Knowledge) {
      KnowRep* k = dynamic_cast<KnowRep*>(copy);
      if (k == nullptr) return 0;
      k->setOwnerAll();
      knowledges.knowledges.addElem(k, UNIQ);
      knowledges.knowledges.sortByName();
      k->afterAdd();
      return 1;
    }
    CntxtRep* c = dynamic_cast<CntxtRep*>(copy);
    if (c == nullptr) return 0;
    c->setKnowledge(&knowledgeTemplate);
    knowledgeTemplate.contexts.contexts.addElem(c, UNIQ);
    knowledgeTemplate.contexts.contexts.sortByName();
    return 1;
  }
  void remove(int kind, const char* name) override {
    if (!isKnowledgeKind(kind)) return nextOrNeutral()->remove(kind, name);
    if (kind == TT_Knowledge) {
      knowledges.remove(knowledges.find(name));
      return;
    }
    CntxtRep* c = knowledgeTemplate.contexts.find(name);
    if (c != nullptr) knowledgeTemplate.contexts.contexts.removeObj(c, MDELETE);
  }
  void clearHolders() override {
    knowledges.deleteAll();
    knowledgeTemplate.contexts.deleteAll();
    nextOrNeutral()->clearHolders();
  }
  void renumber() override {
    knowledges.newIds();
    nextOrNeutral()->renumber();
  }
  void deselectAll() override {
    for (int i = 0; i < knowledges.count(); i++) knowledges.knowledge(i)->select(0);
    knowledgeTemplate.unselect();
    nextOrNeutral()->deselectAll();
  }
  void bindToTemplate(Base* obj) override {
    if (obj != nullptr && obj->type == TT_Context) {
      static_cast<BaseObj*>(obj)->setKnowledge(&knowledgeTemplate);
      return;
    }
    nextOrNeutral()->bindToTemplate(obj);
  }
  void refreshTemplate(int kind, int arg, float value) override {
    if (kind == TT_Context) {
      knowledgeTemplate.runtimeRefresh(arg, value);
      return;
    }
    nextOrNeutral()->refreshTemplate(kind, arg, value);
  }

  KnowledgeMgr knowledges;
  KnowRep knowledgeTemplate{"_repository"};
};

KnowledgeFolderOwners g_folders;
RoutineInterfaceAnswers g_interface;
UserClassSetLookup g_lookup;
KnowledgeRepository* g_repository = nullptr;
bool g_installed = false;

}  // namespace

void installKnowledge() {
  if (g_installed) return;
  g_installed = true;
  g_folders.next = folderOwners();
  setFolderOwners(&g_folders);
  g_interface.next = interfaceServices();
  setInterfaceServices(&g_interface);
  setUserClassLookup(&g_lookup);
  g_repository = new KnowledgeRepository;
  g_repository->next = repositoryServices();
  setRepositoryServices(g_repository);
  setDbPartMaker(DBP_Knowledge, makeKnowledgePart);
  setDbPartMaker(DBP_UserClasses, makeUserClassSet);
}

void uninstallKnowledge() {
  if (!g_installed) return;
  g_installed = false;
  setDbPartMaker(DBP_UserClasses, nullptr);
  setDbPartMaker(DBP_Knowledge, nullptr);
  setRepositoryServices(g_repository->next);
  delete g_repository;
  g_repository = nullptr;
  setUserClassLookup(nullptr);
  setInterfaceServices(g_interface.next);
  setFolderOwners(g_folders.next);
}
