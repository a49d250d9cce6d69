// Links of the behaviour and model services that hand every question on to the services
// installed before them (dbobj/service_link.h); a library's link derives from one and
// overrides what it answers.
#pragma once

#include "dbobj/service_link.h"
#include "dbobj/services.h"

// A derived link overrides the questions it knows and reaches the rest of the chain by calling the
// same method of this class. It covers behaviour only: a library that also answers for models
// needs a second link derived from the class below.
class ForwardingBehaviourServices : public ServiceLink<BehaviourServices> {
 public:
  const char* openGroup(BaseObj* logic) override { return nextOrNeutral()->openGroup(logic); }
  GfxObjList* openGroupMembers(BaseObj* logic, int type) override {
    return nextOrNeutral()->openGroupMembers(logic, type);
  }
  GfxObjList* logicListOf(BaseObj* logic, int type, int selector) override {
    return nextOrNeutral()->logicListOf(logic, type, selector);
  }
  GfxObjList* groupContent(BaseObj* logic, int selector) override {
    return nextOrNeutral()->groupContent(logic, selector);
  }
  GfxObjList* knowledgeListOf(BaseObj* knowledge, int type, int selector) override {
    return nextOrNeutral()->knowledgeListOf(knowledge, type, selector);
  }
  BaseObj* findElement(BaseObj* logic, int type, const char* name,
                       const char* groupPath) override {
    return nextOrNeutral()->findElement(logic, type, name, groupPath);
  }
  Base* arrowTarget(Base* element) override { return nextOrNeutral()->arrowTarget(element); }
  int linksTo(Base* element, Base* obj) override { return nextOrNeutral()->linksTo(element, obj); }
  // Source and target are separate questions: a link that answers one for its own transitions
  // needs to answer the other too, or the two ends come from different links.
  Base* transitionSource(Base* transition) override {
    return nextOrNeutral()->transitionSource(transition);
  }
  Base* transitionTarget(Base* transition) override {
    return nextOrNeutral()->transitionTarget(transition);
  }
  int addSyncInput(BaseObj* synchro, Base* input) override {
    return nextOrNeutral()->addSyncInput(synchro, input);
  }
  int removeSyncInput(BaseObj* synchro, Base* input) override {
    return nextOrNeutral()->removeSyncInput(synchro, input);
  }
  Base* delayOwner(Base* delay) override { return nextOrNeutral()->delayOwner(delay); }
};

// modelCount and model have to be overridden together. If a derived link adds 2 models to the 3
// that next reports, counting from 0, its modelCount gives 5 and its model serves indexes 3 and 4
// while passing 0 to 2 on unchanged.
class ForwardingModelServices : public ServiceLink<ModelServices> {
 public:
  int modelCount() override { return nextOrNeutral()->modelCount(); }
  BaseObj* model(int index) override { return nextOrNeutral()->model(index); }
  GfxObjList* graphListOf(BaseObj* graph, int type, int selector) override {
    return nextOrNeutral()->graphListOf(graph, type, selector);
  }
};
