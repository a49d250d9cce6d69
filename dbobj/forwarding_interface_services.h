// Chain link of the interface services. A library that answers only some of the questions
// installs a link above the services already installed: it keeps those as next, overrides
// what it answers, and every other question goes on to next, or gets the neutral answer of
// InterfaceServices when there is no next.
#pragma once

#include "dbobj/interface_services.h"

class ForwardingInterfaceServices : public InterfaceServices {
 public:
  const char* databaseFolder() override;
  int hasCurrentScenario() override;
  int scenarioEntityCount(int runtime) override;
  BaseItem* scenarioEntity(int runtime, int index) override;
  int attachmentCount(BaseItem* entity) override;
  BaseObj* attachment(BaseItem* entity, int index) override;
  const char* attachmentDefinitionName(BaseObj* attachment) override;
  int entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) override;
  BaseObj* findModelObject(int type, const char* name) override;
  BaseObj* findClassObject(int type, const char* name) override;
  BaseObj* baseDataModel(BaseObj* dataModel) override;
  int declarationSource(BaseObj* dataModel) override;
  const char* headerFileName(BaseObj* dataModel) override;
  // isNamedOrDerived is not handed on: the interface's own walk asks baseDataModel of the
  // installed link, and so of the whole chain.
  const char* routineDataText(BaseObj* routine) override;
  const char* routineDefaultDataText() override;
  const char* hlaCppType(const char* typeName) override;

  InterfaceServices* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral services when there is none.
  InterfaceServices* nextOrNeutral();
};
