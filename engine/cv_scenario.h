// `Cv_Scenario`: the running form of one design scenario, the base of the class `Scenario`
// generated for a database (which supplies the scenario callback `init`, `tic`, `react`,
// `loadFacts`, `draw`, `drawExtras` and the creation of entities and of the player by class
// name). It owns its runtime entities, the templates built from the catalog, the player, its
// facts and marks; it carries the scenario through activation, start, steps, pause, resume,
// stop and deactivation, and routes the events raised at scenario level to the user's code,
// the player and the entities. `Cv_ScenarioList` holds every runtime scenario of the
// database, built once from the generated scenario table.
// The feature, mesh, wind, road and navigation views have no runtime managers in this engine
// yet: they hold their design objects and do nothing. Times in simulation seconds.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "core/wcoord.h"
#include "engine/chrono.h"
#include "engine/cv_base.h"
#include "engine/cv_entity_list.h"

class Database;
class ScnRep;
class Cv_Entity;

// A runtime view of design data that has no runtime manager here: it keeps its design
// object and does nothing on activation, deactivation or refresh.
struct DesignView {
  void* db = nullptr;
};

class Cv_Scenario : public Cv_Base {
 public:
  explicit Cv_Scenario(int id);
  ~Cv_Scenario() override;

  // ---- the base operations ----
  void dump(FILE* stream) override;
  int activate(Event* event, Cv_Base* caller) override;
  int deactivate(int reason) override;
  void traceIt(int level) override;
  void exit() override;
  void relink() override;
  BaseItem* getDb() override;
  int rebuild() override;

  // ---- generated operations ----
  virtual Cv_Entity* createEntity(const char* cls, int type, int id) = 0;
  virtual Cv_Entity* createEntity(const char* cls, Cv_Entity* base, WCoord& position,
                                  const char* name) = 0;
  virtual Cv_Entity* createEntity(const char* cls, const char* catalog, WCoord& position,
                                  const char* name) = 0;
  virtual Cv_Entity* createPlayer(int id) = 0;
  virtual int react(Event* event) = 0;
  virtual void loadFacts() = 0;
  virtual void draw(int phase) = 0;
  virtual void drawExtras() = 0;

  // ---- life cycle ----
  void start();
  // One step at the simulation time; 2 asks the controller to stop.
  int step(float seconds);
  void pause();
  void resume();
  void stop();
  void clean(MData* data);
  void restartState();

  // ---- events ----
  // Empty names are dropped; 11 the player, 6 the entities, 0/8/20 through the controller,
  // any other target the scenario's own chain (user callback, react, player, entities).
  int dispatchEvent(Event* event, int target);
  void raiseEvent(const char* name, int tag, const void* data, int target);
  void forwardEvent(Event* event, int target);
  int postFact(Fact* fact, int target);

  // ---- services ----
  // Names are compared in identifier form; the player answers by its name too.
  Cv_Entity* findEntity(const char* name);
  Cv_Entity* findEntity(int id);
  Cv_Entity* findCatalog(const char* name);
  // Names for entities made at run time (temporary texts unless the name given is free).
  const char* uniqueName(const char* name);
  const char* numberedName(const char* name);
  const char* cloneName(BaseItem* base);
  // A name is free when no entity nor the player bears it (identifier form).
  int isFreeName(const char* name);
  // The focus passed to the scenario, its entities and player, then raised to everything.
  void focusEntity(Cv_Entity* entity);
  void unfocusEntity(Cv_Entity* entity);
  // The GUI's underscore commands (scenario_commands.cpp); any other name is left alone.
  void handleCommand(Event* event);
  // Every entity created at run time reports itself to the GUI again.
  void announceRuntimeEntities();
  // 1 unless the design scenario switches the drawing of its entities off.
  int drawsEntities();
  const char* getName();

  // ---- fields, in order ----
  Cv_Entity* player = nullptr;
  Cv_EntityList entities;
  Cv_EntityList templates;
  DesignView features, meshes, winds, roads;
  Chrono chrono;
  FactStore* fbase = nullptr;      // owned
  DesignView terrain, navigation;
  ScnRep* db = nullptr;
  double lastStepTime = 0.0;
  int32_t spare = 0;
  int32_t activations = 0;
  int32_t hold = 0;
  int32_t startPending = 0;

 private:
  // "_Pause" or "_Resume" raised, the phase to the callback, then the player and the
  // enabled entities.
  void holdOrGo(const char* raised, int phase, void (Cv_Entity::*operation)());
  void passFocus(Cv_Entity* entity, bool taken);
  // scenario_commands.cpp
  void takeGuiPositions();
  void requestUpdate(Cv_Entity* entity, int code, const char* text);
};

// One record of the generated scenario table; a record whose first word is 0 ends it.
struct ScenarioTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};
static_assert(sizeof(ScenarioTableRow) == 88, "a scenario row is 88 bytes");

class Cv_ScenarioList : public Array<Cv_Scenario> {
 public:
  Cv_ScenarioList();
  ~Cv_ScenarioList();
  // Builds one runtime scenario per record of the table (factory by id), bound by name to
  // the design scenarios of db; returns the one named current (the last match), or null.
  // A record whose design scenario is missing is logged and left out.
  Cv_Scenario* build(Database* db, const char* current, const ScenarioTableRow* table,
                     Cv_Scenario* (*factory)(int id));
  Cv_Scenario* find(const char* name) const;
  void relinkAll();
  void deactivateAll();
};

// The scenario the controller runs (set by the world when it takes one), or null.
extern Cv_Scenario* cvCurrentScenario;

// Installs the scenario, entity and player intakes of the runtime routes.
void installScenarioRoutes();
