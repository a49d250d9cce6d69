// `Cv_Scenario`: the running form of one design scenario, the base of the class `Scenario`
// generated for a database (which supplies the scenario callback `init`, `tic`, `react`,
// `loadFacts`, `draw`, `drawExtras` and the creation of entities and of the player by class
// name). It owns its runtime entities, the templates built from the catalog, the player, its
// facts and marks; it carries the scenario through activation, start, steps, pause, resume,
// stop and deactivation, and routes the events raised at scenario level to the user's code,
// the player and the entities. `Cv_ScenarioList` holds every runtime scenario of the
// database, built once from the generated scenario table.
// Its runtime feature set carries the map features through the run, its runtime navigation
// view the navigation data, its runtime meshes, wind zones and road traffic graph (`Cv_Meshes`,
// `Cv_Winds`, `Cv_Roads`) the scenario's meshes, winds and roads. Times in simulation seconds.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "core/wcoord.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/entity/cv_entity_list.h"
#include "engine/features/cv_features.h"
#include "engine/features/cv_meshes.h"
#include "engine/features/cv_roads.h"
#include "engine/features/cv_winds.h"
#include "engine/features/cv_navigation.h"
#include "engine/features/terrain.h"

class Database;
class OpenGlLib;
class ScnRep;
class Cv_Entity;
struct IfcMessage;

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
  // The first of the numbers first .. first + tries - 1 that no entity nor the player bears
  // after the stem (stem followed by the number, in identifier form); kNoneFree when all are
  // borne, kCannotTell when the stem or the numbers are outside what the one pass reads.
  static constexpr long kNoneFree = -2;
  static constexpr long kCannotTell = -1;
  long firstFreeNumber(const char* stem, long first, int tries);
  const char* cloneName(BaseItem* base);
  // A name is free when no entity nor the player bears it (identifier form).
  int isFreeName(const char* name);
  // The focus passed to the scenario, its entities and player, then raised to everything.
  void focusEntity(Cv_Entity* entity);
  void unfocusEntity(Cv_Entity* entity);
  // ---- services (scenario_services.cpp) ----
  // By type code: 14 the entity (as findEntity), 48 the map feature, 59 the runtime mesh,
  // 116 and 117 the wind area and tube of that name; null for any other kind or a null name.
  void* find(int kind, const char* name);
  // The features relink their items, the meshes and wind zones refresh their screen forms
  // after a change of the map view.
  void refreshMapObjects();
  // The map feature of that name (kind 48, a design item rather than a runtime object), or
  // null.
  Feature* findFeature(const char* name);
  Cv_Entity* findCatalog(int id);
  // 1 when the entity (or the player) was found.
  int freezeEntity(const char* name);
  int unfreezeEntity(const char* name);
  // Mode 1 activates a disabled entity, 2 deactivates an enabled one (reason 2).
  int switchEntity(const char* name, int mode);
  // "<name>_<n>", n counted over every scenario (a temporary text).
  static const char* templateName(BaseItem* base);
  // The first entity whose map-area screen position lies within 20 pixels (strictly) of the
  // point 10 pixels right of and 10 above (sx, sy); null without a map area.
  Cv_Entity* pickEntity(int sx, int sy);
  Cv_Entity* pickEntity(const WCoord& position);
  // The entity leaves the vehicle queue of every road link of the scenario's road graph.
  void leaveRoads(Cv_Entity* e);
  // The map view: RESIZE to the scenario, player and shown entities, the map objects
  // refreshed, the navigation data projected on the map area again, then the view again.
  void resize();
  // The scenario's map features, each frame of the map.
  void drawMap(OpenGlLib* context);
  // The pan offsets become dx, dy times the view factor.
  void setPan(int dx, int dy);
  void setViewSize(int width, int height);
  // A message (type 1000, text cut to 127 characters) under the scenario's name to the GUI.
  void sendMessage(const char* text);
  // The design scenario's date from t; "_UpdReferenceTime" with its low 32 bits to the GUI.
  void setReferenceTime(int64_t time);

  // The GUI's underscore commands (scenario_commands.cpp); any other name is left alone.
  void handleCommand(Event* event);
  // Every entity created at run time reports itself to the GUI again.
  // An interface record of kind 14 (entity) from the GUI: the player (by its design name) or
  // the entity of the name at byte 164 reads its "_UsrUpdate" data. 1 when one did.
  int userUpdate(const IfcMessage* record);
  void announceRuntimeEntities();
  // While the logger records: every entity noted as restored at this time with the event (the
  // recording can rebuild it); 1 then, else 0.
  int recordEntities(Event* event);
  // 1 unless the design scenario switches the drawing of its entities off.
  int drawsEntities();
  const char* getName();
  int getId() const { return id; }

  // ---- fields, in order ----
  Cv_Entity* player = nullptr;
  Cv_EntityList entities;
  Cv_EntityList templates;
  Cv_Features features;
  Cv_Meshes meshes;
  Cv_Winds winds;
  Cv_Roads roads;                  // built after the map area, meshes and winds
  Chrono chrono;
  FactStore* fbase = nullptr;      // owned
  Cv_Terrain terrain;              // its db: the design scenario's map area
  Cv_Navigation navigation;       // the database's navigation data
  ScnRep* db = nullptr;
  double lastStepTime = 0.0;
  int32_t spare = 0;
  int32_t activations = 0;
  int32_t hold = 0;
  int32_t startPending = 0;

 private:
  // numberedName; foundFree is set when the name was found free in the pass over the entities.
  const char* numberedNameIn(const char* name, bool* foundFree);
  // "_Pause" or "_Resume" raised, the phase to the callback, then the player and the
  // enabled entities.
  void holdOrGo(const char* raised, int phase, void (Cv_Entity::*operation)());
  void passFocus(Cv_Entity* entity, bool taken);
  // scenario_commands.cpp
  void takeGuiPositions();
  void requestUpdate(Cv_Entity* entity, int code, const char* text);
  // "_UnitCtrl": 11 and 12 make a unit of that side, 13 free it, 14 join the unit of that id,
  // 15 leave the unit.
  void unitCommand(Cv_Entity* entity, int code, int32_t argument);
};

// A message to the GUI (code 1000) under that event name and second name: the text (127
// characters at most), then at +256 the kind of its source (17 scenario, 14 entity).
void pushInfoMessage(const char* eventName, const char* name2, const char* text, int sourceKind);

// A text from the temporary-string ring, or null.
class TempText {
 public:
  // A copy of source (null: none).
  void set(const char* source);
  // Appended (a new temporary text); nothing for null.
  TempText& append(const char* more);
  char* text = nullptr;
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
