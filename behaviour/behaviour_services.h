// What the behaviour subsystem installs into the layers below it: the object framework's
// BehaviourServices (logics and knowledge), the logic manager's folder-tree look-ups
// (FolderOwners, type 155), the logic kinds of the repository (RepositoryServices: logics 1,
// groups 7 and the element kinds of the logic template "_repository"), and the database's
// logic member (DBP_Logics). Installations that handle only some kinds keep the one installed
// before them and hand it every other kind, so that the model and knowledge subsystems can
// install theirs in any order. installBehaviour is called once at start, before the first
// Database is built; uninstallBehaviour restores what was there before.
#pragma once

#include "behaviour/group.h"
#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "dbobj/forwarding_folder_owners.h"
#include "dbobj/forwarding_repository_services.h"
#include "dbobj/services.h"

class LogicBehaviourServices : public BehaviourServices {
 public:
  const char* openGroup(BaseObj* logic) override;
  GfxObjList* openGroupMembers(BaseObj* logic, int type) override;
  GfxObjList* logicListOf(BaseObj* logic, int type, int selector) override;
  GfxObjList* groupContent(BaseObj* logic, int selector) override;
  BaseObj* findElement(BaseObj* logic, int type, const char* name,
                       const char* groupPath) override;
  Base* arrowTarget(Base* element) override;
  int linksTo(Base* element, Base* obj) override;
  Base* transitionSource(Base* transition) override;
  Base* transitionTarget(Base* transition) override;
  // Synchro inputs and the owners of delays (synchro.cpp, action.cpp).
  int addSyncInput(BaseObj* synchro, Base* input) override;
  int removeSyncInput(BaseObj* synchro, Base* input) override;
  Base* delayOwner(Base* delay) override;
  // The knowledge's member lists (knowledge_services.cpp).
  GfxObjList* knowledgeListOf(BaseObj* knowledge, int type, int selector) override;
};

class LogicFolderOwners : public ForwardingFolderOwners {
 public:
  Base* find(int managerType, int type, const char* name) override;
};

// The repository's logic holders: its logic manager, its stored groups and the logic template.
class LogicRepository : public ForwardingRepositoryServices {
 public:
  LogicRepository();
  int readKind(int kind, FILE* f, int version) override;
  void clearKind(int kind) override;
  int writeKind(int kind, FILE* f) override;
  Base* find(int kind, const char* name) override;
  int store(int kind, Base* copy) override;
  void remove(int kind, const char* name) override;
  void clearHolders() override;
  void renumber() override;
  void deselectAll() override;
  void bindToTemplate(Base* obj) override;
  void refreshTemplate(int kind, int arg, float value) override;

  static bool isLogicKind(int kind);

  LogicMgr logics;
  StoredGroups groups;
  LogkRep logicTemplate;     // "_repository": the stored elements
};

// The installed implementations (null before installBehaviour).
LogicBehaviourServices* logicBehaviourServices();
LogicRepository* logicRepository();
void installBehaviour();
void uninstallBehaviour();
