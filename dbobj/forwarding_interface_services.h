// A link of the interface services that hands every question on to the services installed
// before it (dbobj/service_link.h); a library's link derives from it and overrides what it
// answers.
#pragma once

#include "dbobj/interface_services.h"
#include "dbobj/service_link.h"

class ForwardingInterfaceServices : public ServiceLink<InterfaceServices> {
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
};
