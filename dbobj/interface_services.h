// What the interface variables, classes, sets and bindings ask of the subsystems built on top
// of the object framework: the loaded database's folder and current scenario, the entities'
// attachments and runtime state (database and entities), the model list (models and data
// models), the routines' data code (behaviour objects) and the HLA type map (networks).
// The defaults answer "nothing there" (no database loaded); the database installs the real
// implementation once at start with setInterfaceServices (not owned here). Single-threaded.
#pragma once

class BaseItem;
class BaseObj;

// An entity's runtime state as the shared entity pool holds it: map position in metres,
// altitude in metres, speed in metres per second, heading in radians.
struct EntityRuntimeState {
  double x = 0.0;
  double y = 0.0;
  float z = 0.0f;
  float speed = 0.0f;
  float heading = 0.0f;
};

class InterfaceServices {
 public:
  virtual ~InterfaceServices() = default;

  // --- the loaded database ---------------------------------------------------------------
  // Folder of the loaded database; with none loaded, the database folder of the settings
  // made for "default.db"; null when neither gives one.
  virtual const char* databaseFolder() { return nullptr; }
  // 1 while there is a current scenario.
  virtual int hasCurrentScenario() { return 0; }
  // The current scenario's design entities (runtime 0) or runtime entities (runtime 1).
  virtual int scenarioEntityCount(int runtime) {
    (void)runtime;
    return 0;
  }
  virtual BaseItem* scenarioEntity(int runtime, int index) {
    (void)runtime;
    (void)index;
    return nullptr;
  }
  // The entity's attachments (its logics, knowledges, models, behaviour trees ...), each an
  // instance of a definition object; the interface set is the attachment's getInterface().
  virtual int attachmentCount(BaseItem* entity) {
    (void)entity;
    return 0;
  }
  virtual BaseObj* attachment(BaseItem* entity, int index) {
    (void)entity;
    (void)index;
    return nullptr;
  }
  // Name of the definition object the attachment instantiates; null when unknown.
  virtual const char* attachmentDefinitionName(BaseObj* attachment) {
    (void)attachment;
    return nullptr;
  }
  // 1 and the state when the entity has a runtime record, else 0.
  virtual int entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) {
    (void)entity;
    (void)out;
    return 0;
  }

  // --- the model list -----------------------------------------------------------------------
  // With type ALL the first object of that name among the models, else among the models'
  // members; otherwise an object of that type and name. Null when none.
  virtual BaseObj* findModelObject(int type, const char* name) {
    (void)type;
    (void)name;
    return nullptr;
  }
  // The component (18) or data model (40) of that name; with ALL a component first.
  virtual BaseObj* findClassObject(int type, const char* name) {
    (void)type;
    (void)name;
    return nullptr;
  }
  // Of a data model, component or GL Studio object: its base data model (null when none),
  // its declaration source (0 the "variables" code part, 1 a header file) and header file
  // name, and whether a name is its own or that of one of its base data models.
  virtual BaseObj* baseDataModel(BaseObj* dataModel) {
    (void)dataModel;
    return nullptr;
  }
  virtual int declarationSource(BaseObj* dataModel) {
    (void)dataModel;
    return 0;
  }
  virtual const char* headerFileName(BaseObj* dataModel) {
    (void)dataModel;
    return nullptr;
  }
  virtual int isNamedOrDerived(BaseObj* dataModel, const char* name);

  // --- behaviour objects ----------------------------------------------------------------------
  // A routine's own data code, null when it has none.
  virtual const char* routineDataText(BaseObj* routine) {
    (void)routine;
    return nullptr;
  }
  // The default data section of a routine.
  virtual const char* routineDefaultDataText();

  // --- networks -------------------------------------------------------------------------------
  // The C++ type the database's HLA object model maps a data type name to, or the name.
  virtual const char* hlaCppType(const char* typeName) { return typeName; }
};

// The installed services; never null (the neutral defaults while none is installed).
InterfaceServices* interfaceServices();
// Install an implementation (not owned); null goes back to the neutral default.
void setInterfaceServices(InterfaceServices* services);
