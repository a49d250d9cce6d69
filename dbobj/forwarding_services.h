// Chain links of the behaviour and model services. A library that answers only some of the
// questions installs a link above the services already installed: it keeps those as next,
// overrides what it answers, and every other question goes on to next, or gets the neutral
// answer of the interface when there is no next.
#pragma once

#include "dbobj/services.h"

class ForwardingBehaviourServices : public BehaviourServices {
 public:
  const char* openGroup(BaseObj* logic) override;
  GfxObjList* openGroupMembers(BaseObj* logic, int type) override;
  GfxObjList* logicListOf(BaseObj* logic, int type, int selector) override;
  GfxObjList* groupContent(BaseObj* logic, int selector) override;
  GfxObjList* knowledgeListOf(BaseObj* knowledge, int type, int selector) override;
  BaseObj* findElement(BaseObj* logic, int type, const char* name,
                       const char* groupPath) override;
  Base* arrowTarget(Base* element) override;
  int linksTo(Base* element, Base* obj) override;
  Base* transitionSource(Base* transition) override;
  Base* transitionTarget(Base* transition) override;
  int addSyncInput(BaseObj* synchro, Base* input) override;
  int removeSyncInput(BaseObj* synchro, Base* input) override;
  Base* delayOwner(Base* delay) override;

  BehaviourServices* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral services when there is none.
  BehaviourServices* nextOrNeutral();
};

class ForwardingModelServices : public ModelServices {
 public:
  int modelCount() override;
  BaseObj* model(int index) override;
  GfxObjList* graphListOf(BaseObj* graph, int type, int selector) override;

  ModelServices* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral services when there is none.
  ModelServices* nextOrNeutral();
};
