// `Cv_Model`: the running instance of a design model inside one entity. It owns the entity's
// components (Simulink and GL Studio members included) and data models of that model class,
// steps the components at their own rates in its cycle wait list, passes events to the members
// that accept them and carries them through activation, start, pause, resume and stop. The
// generated "<name>_Mdl" classes derive from it and supply the member tables and factories.
// `Cv_ModelMgr`: the operations on an entity's list of models (`Cv_Entity::models`, which owns
// them). Also the hooks that give entities their models and attachment instances.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/models/model_member.h"

class Database;
class ModelRep;
class Cv_Behavior;

class Cv_Model : public Cv_Base {
 public:
  explicit Cv_Model(int id);
  ~Cv_Model() override;

  int init(int phase, MData* data) override;   // to every enabled component
  void dump(FILE* stream) override;
  int activate(Event* event, Cv_Base* from) override;
  int deactivate(int reason) override;
  int tic() override { return AGAIN; }
  BaseItem* getDb() override;
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override;

  // Generated: the member tables and factories (none here).
  virtual const ModelTableRow* getComponentTbl() { return nullptr; }
  virtual const ModelTableRow* getDataModelTbl() { return nullptr; }
  virtual const ModelTableRow* getSimulinkTbl() { return nullptr; }
  virtual const ModelTableRow* getGlStudioTbl() { return nullptr; }
  virtual Cv_Component* createComponent(int) { return nullptr; }
  virtual Cv_Component* createSimulink(int) { return nullptr; }
  virtual Cv_Component* createGlStudio(int) { return nullptr; }
  virtual Cv_DataModel* createDataModel(int) { return nullptr; }
  virtual void setScenario(Cv_Scenario* s) { scenario = s; }
  virtual void setEntity(Cv_Entity* e) { entity = e; }
  virtual Cv_Scenario* scen() { return scenario; }
  virtual Cv_Entity* ent() { return entity; }

  // Creates a member of a component kind (18, 105, 106) or a data model (40) from the
  // class's tables; null when the name or kind has none.
  Cv_Component* createMember(const char* name, int kind);
  Cv_DataModel* createDataModelNamed(const char* name);

  int cycle(int cycleNumber);
  void runCycleList();
  void restart();
  void restartDataModels();
  void start();
  void pause();
  void resume();
  void stop();
  void dispatchEvent(Event* event);
  // Puts a component into the cycle wait list (once); takes it out (not deleted).
  void addToCycle(Cv_Component* member);
  void removeFromCycle(Cv_Component* member);
  // While the model is enabled: the component whose id is the design member's (of a
  // component kind) is activated; 1 when one was.
  int activateMember(BaseItem* design, Event* event, Cv_Base* from);
  // Recording (RECORD) and replay (REPLAY) with the file: every component, every data model,
  // then the model itself (which passes the phase once more to its enabled components).
  void writeState(FILE* file);
  void readState(FILE* file);
  Cv_Component* findComponent(const char* name);
  Cv_DataModel* findDataModel(const char* name);
  Cv_Base* findMember(int kind, const char* name);
  Cv_Base* find(const char* name);
  Cv_Base* findMemberById(int id);
  void setMemberData(int kind, UsrInterface* u);
  int holdMember(int kind, const char* name);
  int releaseMember(int kind, const char* name);
  int stopMember(int kind, const char* name);
  const char* designName();

  Array<Cv_Component> components;
  Array<Cv_Component> componentReact;
  Array<Cv_DataModel> dataModels;
  Array<Cv_DataModel> dataModelReact;
  Chrono chrono;
  ModelRep* db = nullptr;
  Array<Cv_Component> cycleWait;
  int32_t lastCycle = 0;
  int32_t endFlag = 0;
  int32_t traceCountdown = 0;
  int32_t fourth = 0;
  int32_t firstCycle = 1;
};

// The member of a list whose design name is name, else the first enabled member inheriting
// from a class of that name, else the first member inheriting from it.
Cv_Component* findComponentIn(Array<Cv_Component>& list, const char* name);
Cv_DataModel* findDataModelIn(Array<Cv_DataModel>& list, const char* name);

// The operations on an entity's models (the list owns them).
class Cv_ModelMgr {
 public:
  explicit Cv_ModelMgr(Array<Cv_Base>& list) : models(list) {}

  Cv_Model* model(int i) const { return static_cast<Cv_Model*>(models.get(i)); }
  int count() const { return models.nbElem(); }

  // A fresh model of that name (ModelTbl, last entry of the name) with one member; the member
  // or null.
  Cv_Base* addMember(const char* modelName, const char* memberName, int kind, Database* db,
                     Cv_Scenario* scenario, Cv_Entity* entity);
  int run(int cycleNumber);
  void activateAll(Event* event, Cv_Base* from);
  int deactivateAll(int reason);
  void finishAll();
  void initAll(int phase, MData* data);
  void restartAll();
  void startAll();
  void pauseAll();
  void resumeAll();
  void stopAll();
  void dispatchEvent(Event* event);
  void resizeAll();
  void dumpAll(FILE* stream);
  void relinkAll();
  // Every model's record (the count first); restore refuses a count that is not the list's
  // before any model reads. 1 when every model did.
  int snapshot(SnapshotStream* stream);
  int restore(SnapshotStream* stream);
  void writeState(FILE* file);
  void readState(FILE* file);
  void rebuildAll();
  void setMemberData(int kind, UsrInterface* u);
  Cv_Model* find(const char* name);
  Cv_Base* findMember(int kind, const char* name);
  Cv_Base* findById(int id);
  // New non-deleting lists (the caller deletes them).
  Array<Cv_Component>* getAllComponents(const char* className);
  Array<Cv_DataModel>* getAllDataModels(const char* className);
  void clear();

  Array<Cv_Base>& models;
};

// The generated model table and factory the entity builder uses (the generated code fills
// them; the test engine by hand). Null: entities get no models.
void setModelFactory(const ModelTableRow* table, Cv_Model* (*create)(int id));

// Installs the entity hooks (attachment instances and models built from an entity's design
// attachments, the models stepped with the entity and passed its events) and the component
// and data-model intake of raised events. Chained in front of hooks installed before.
void installModelHooks();
// Fills the model part of the entity's behaviour hooks (an attachment's object, an entity's
// model member by kind and name, a component's start, stop and hold, an attachment's hold,
// the reports on request of components and data models) in front of the hooks set before;
// idempotent. The engine library calls it when it is loaded.
void installMemberHooks();

// The first component of an entity's models that is a dynamics, and the first data model that
// is a platform status (for the generated getDyn and getStatus); null when none.
class BasicDyn;
class PtfStatus;
BasicDyn* entityDynamics(Cv_Entity* entity);
PtfStatus* entityStatus(Cv_Entity* entity);
