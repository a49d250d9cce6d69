// Chain link of the interface services. A library that answers only some of the questions
// installs a link above the services already installed: it keeps those as next, overrides
// what it answers, and every other question goes on to next, or gets the neutral answer of
// InterfaceServices when there is no next.
#pragma once

#include "dbobj/interface_services.h"

class ForwardingInterfaceServices : public InterfaceServices {
 public:
  const char* databaseFolder() override { return nextOrNeutral()->databaseFolder(); }
  int hasCurrentScenario() override { return nextOrNeutral()->hasCurrentScenario(); }
  int scenarioEntityCount(int runtime) override {
    return nextOrNeutral()->scenarioEntityCount(runtime);
  }
  BaseItem* scenarioEntity(int runtime, int index) override {
    return nextOrNeutral()->scenarioEntity(runtime, index);
  }
  int attachmentCount(BaseItem* entity) override {
    return nextOrNeutral()->attachmentCount(entity);
  }
  BaseObj* attachment(BaseItem* entity, int index) override {
    return nextOrNeutral()->attachment(entity, index);
  }
  const char* attachmentDefinitionName(BaseObj* attachment) override {
    return nextOrNeutral()->attachmentDefinitionName(attachment);
  }
  int entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) override {
    return nextOrNeutral()->entityRuntimeState(entity, out);
  }
  BaseObj* findModelObject(int type, const char* name) override {
    return nextOrNeutral()->findModelObject(type, name);
  }
  BaseObj* findClassObject(int type, const char* name) override {
    return nextOrNeutral()->findClassObject(type, name);
  }
  BaseObj* baseDataModel(BaseObj* dataModel) override {
    return nextOrNeutral()->baseDataModel(dataModel);
  }
  int declarationSource(BaseObj* dataModel) override {
    return nextOrNeutral()->declarationSource(dataModel);
  }
  const char* headerFileName(BaseObj* dataModel) override {
    return nextOrNeutral()->headerFileName(dataModel);
  }
  // isNamedOrDerived is not handed on: the interface's own walk asks baseDataModel of the
  // installed link, and so of the whole chain.
  const char* routineDataText(BaseObj* routine) override {
    return nextOrNeutral()->routineDataText(routine);
  }
  const char* routineDefaultDataText() override {
    return nextOrNeutral()->routineDefaultDataText();
  }
  const char* hlaCppType(const char* typeName) override {
    return nextOrNeutral()->hlaCppType(typeName);
  }

  InterfaceServices* next = nullptr;   // installed before this link (not owned)

 protected:
  InterfaceServices* nextOrNeutral() {
    static InterfaceServices neutral;
    return next != nullptr ? next : &neutral;
  }
};
