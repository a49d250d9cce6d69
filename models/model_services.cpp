// What the object framework asks of the models, and the registration of the model manager as
// the database's models member.
#include <cstring>

#include "core/type_codes.h"
#include "database/db_parts.h"
#include "dbobj/forwarding_interface_services.h"
#include "dbobj/forwarding_repository_services.h"
#include "dbobj/services.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/orbit_list.h"

namespace {

// The models of the current model manager and the member lists of graphs: what coded objects
// ask of this library. installModels and installGraphs both install it.
class ModelAnswers : public ModelServices {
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
  // A graph's member list of that type, whatever the selector.
  GfxObjList* graphListOf(BaseObj* graph, int type, int) override {
    GraphRep* g = dynamic_cast<GraphRep*>(graph);
    return g != nullptr ? g->memberList(type) : nullptr;
  }
};

// The model-list questions of the interface variables; every other question goes to the
// services that were installed before.
class ModelInterfaceAnswer : public ForwardingInterfaceServices {
 public:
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
};

bool isMemberKind(int kind) {
  return kind == TT_Component || kind == TT_DataModel || kind == TT_Matlab ||
         kind == TT_Simulink || kind == TT_GlStudio;
}

// The repository's model manager, which holds the stored models (38), and its model template
// "_repository", which holds the stored components, data models, MATLAB functions, Simulink
// and GL Studio components, one list a kind; every other kind goes to the services installed
// before. The manager is the repository's own: it never becomes the process's current one.
class ModelRepository : public ForwardingRepositoryServices {
 public:
  ModelRepository() { modelTemplate.attachMembers(); }
  int readKind(int kind, FILE* f, int version) override {
    if (kind == TT_Model) {
      models.deleteAll();
      if (!models.load(f, version, nullptr)) return 0;
      models.relinkAll();
      return 1;
    }
    if (!isMemberKind(kind)) return nextOrNeutral()->readKind(kind, f, version);
    MemberList* list = modelTemplate.listOf(kind);
    if (!list->read(f, version)) return 0;
    list->setModelAll(&modelTemplate);
    for (int i = 0; i < list->count(); i++)
      if (BaseObj* m = list->get(i)) m->relink();
    list->members.sortByName();
    return 1;
  }
  void clearKind(int kind) override {
    if (kind == TT_Model)
      models.deleteAll();
    else if (isMemberKind(kind))
      modelTemplate.listOf(kind)->deleteAll();
    else
      nextOrNeutral()->clearKind(kind);
  }
  int writeKind(int kind, FILE* f) override {
    if (kind == TT_Model) return models.save(f, nullptr);
    if (!isMemberKind(kind)) return nextOrNeutral()->writeKind(kind, f);
    return modelTemplate.listOf(kind)->members.write(f);
  }
  Base* find(int kind, const char* name) override {
    if (kind == TT_Model) return name != nullptr ? models.findModel(name) : nullptr;
    if (!isMemberKind(kind)) return nextOrNeutral()->find(kind, name);
    return name != nullptr ? modelTemplate.listOf(kind)->find(name, nullptr) : nullptr;
  }
  int store(int kind, Base* copy) override {
    if (kind == TT_Model) {
      ModelRep* m = dynamic_cast<ModelRep*>(copy);
      if (m == nullptr) return 0;
      // The copy is its own model and its members'; a member whose name another object of
      // the stored models bears is renamed (before the copy joins, so it never meets itself).
      m->owner = &models;
      m->setModel(m);
      m->attachMembers();
      m->renameMembersUnique();
      models.models.addElem(m, UNIQ);
      models.models.sortByName();
      return 1;
    }
    if (!isMemberKind(kind)) return nextOrNeutral()->store(kind, copy);
    BaseObj* m = dynamic_cast<BaseObj*>(copy);
    if (m == nullptr || m->type != kind) return 0;
    m->setModel(&modelTemplate);
    MemberList* list = modelTemplate.listOf(kind);
    list->members.addElem(m, UNIQ);
    list->members.sortByName();
    return 1;
  }
  void remove(int kind, const char* name) override {
    if (kind == TT_Model) {
      if (ModelRep* m = name != nullptr ? models.findModel(name) : nullptr) models.removeModel(m);
      return;
    }
    if (!isMemberKind(kind)) {
      nextOrNeutral()->remove(kind, name);
      return;
    }
    if (BaseObj* m = dynamic_cast<BaseObj*>(find(kind, name))) modelTemplate.listOf(kind)->remove(m);
  }
  void clearHolders() override {
    // The stored models go with the kinds' items, so that the index and the manager agree.
    models.deleteAll();
    for (int kind : {TT_Component, TT_DataModel, TT_Matlab, TT_Simulink, TT_GlStudio})
      modelTemplate.listOf(kind)->deleteAll();
    nextOrNeutral()->clearHolders();
  }
  void deselectAll() override {
    modelTemplate.unselect();
    nextOrNeutral()->deselectAll();
  }
  void bindToTemplate(Base* obj) override {
    BaseObj* m = obj != nullptr && isMemberKind(obj->type) ? dynamic_cast<BaseObj*>(obj) : nullptr;
    if (m != nullptr) {
      m->setModel(&modelTemplate);
      return;
    }
    nextOrNeutral()->bindToTemplate(obj);
  }
  void refreshTemplate(int kind, int arg, float value) override {
    if (isMemberKind(kind))
      modelTemplate.runtimeRefresh(arg, value);
    else
      nextOrNeutral()->refreshTemplate(kind, arg, value);
  }

  ModelList models;
  ModelRep modelTemplate{"_repository"};
};

ModelAnswers g_answers;
ModelInterfaceAnswer g_interface;

DbPart* makeModelList(Database* db) {
  ModelList* list = new ModelList;
  list->setDatabase(db);
  return list;
}

}  // namespace

void installModelAnswers() { setModelServices(&g_answers); }

void installModels() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  installModelAnswers();
  g_interface.next = interfaceServices();
  setInterfaceServices(&g_interface);
  ModelRepository* repository = new ModelRepository;
  repository->next = repositoryServices();
  setRepositoryServices(repository);
  setDbPartMaker(DBP_Models, makeModelList);
  installOrbits();
}
