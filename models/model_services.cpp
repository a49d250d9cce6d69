// What the object framework asks of the models, and the registration of the model manager as
// the database's models member.
#include <cstring>

#include "core/type_codes.h"
#include "database/db_parts.h"
#include "dbobj/interface_services.h"
#include "dbobj/services.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/orbit_list.h"

namespace {

// The models of the current model manager; the graphs' questions go to the services that were
// installed before (the graphs are not part of the models).
class ModelsAnswer : public ModelServices {
 public:
  int modelCount() override {
    ModelList* list = currentModelList();
    return list != nullptr ? list->modelCount() : 0;
  }
  BaseObj* model(int index) override {
    ModelList* list = currentModelList();
    return list != nullptr && index >= 0 && index < list->modelCount() ? list->modelAt(index)
                                                                         : nullptr;
  }
  GfxObjList* graphListOf(BaseObj* graph, int type, int selector) override {
    return next != nullptr ? next->graphListOf(graph, type, selector) : nullptr;
  }
  ModelServices* next = nullptr;
};

// The model-list questions of the interface variables; every other question goes to the
// services that were installed before.
class ModelInterfaceAnswer : public InterfaceServices {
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
  const char* routineDataText(BaseObj* routine) override { return next->routineDataText(routine); }
  const char* routineDefaultDataText() override { return next->routineDefaultDataText(); }
  const char* hlaCppType(const char* typeName) override { return next->hlaCppType(typeName); }

  BaseObj* findModelObject(int type, const char* name) override {
    ModelList* list = currentModelList();
    if (list == nullptr || name == nullptr) return nullptr;
    if (type == ALL) {
      if (ModelRep* m = list->findModel(name)) return m;
      return dynamic_cast<BaseObj*>(list->findObject(ALL, name));
    }
    return dynamic_cast<BaseObj*>(list->findObject(type, name));
  }
  BaseObj* findClassObject(int type, const char* name) override {
    ModelList* list = currentModelList();
    if (list == nullptr || name == nullptr) return nullptr;
    if (type == ALL) {
      if (Base* c = list->findObject(TT_Component, name)) return dynamic_cast<BaseObj*>(c);
      return dynamic_cast<BaseObj*>(list->findObject(TT_DataModel, name));
    }
    if (type != TT_Component && type != TT_DataModel) return nullptr;
    return dynamic_cast<BaseObj*>(list->findObject(type, name));
  }
  BaseObj* baseDataModel(BaseObj* dataModel) override {
    DModRep* d = dynamic_cast<DModRep*>(dataModel);
    return d != nullptr ? d->parent : nullptr;
  }
  int declarationSource(BaseObj* dataModel) override {
    DModRep* d = dynamic_cast<DModRep*>(dataModel);
    return d != nullptr && d->headerBound ? 1 : 0;
  }
  const char* headerFileName(BaseObj* dataModel) override {
    DModRep* d = dynamic_cast<DModRep*>(dataModel);
    return d != nullptr ? d->header : nullptr;
  }

  InterfaceServices* next = nullptr;
};

ModelsAnswer g_models;
ModelInterfaceAnswer g_interface;

DbPart* makeModelList(Database* db) {
  ModelList* list = new ModelList;
  list->setDatabase(db);
  return list;
}

}  // namespace

void installModels() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  g_models.next = modelServices();
  setModelServices(&g_models);
  g_interface.next = interfaceServices();
  setInterfaceServices(&g_interface);
  setDbPartMaker(DBP_Models, makeModelList);
  installOrbits();
}
