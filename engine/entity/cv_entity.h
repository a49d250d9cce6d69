// `Cv_Entity`: one running entity of a runtime scenario, or its player. It is the abstract
// base of the classes generated for a database (`Entity`, `Player`): they supply the pure
// operations (init, tic, react, the point table, the dynamics, body and status accessors) and
// the kernel the rest: creation (empty, as a clone of a runtime entity, from a catalog
// template), the build of its behaviours from its design object, the binding to a slot of the
// shared entity pool, and its life cycle (initiation, reset, start, pause, resume, stop,
// deactivation, enabling, disabling, delayed actions, removal).
// Owns: its behaviour objects (points, logics, knowledge, models, behaviour trees, behaviour
// instances), its marks, its facts, its plan, its runtime copy `db` of a design entity, and a
// private export record when the pool has no room for it. Keeps (never deletes) the objects of
// its wait lists and its unit members. Positions in the scenario's world units (metres on a
// flat map), times in simulation seconds.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "core/wcoord.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/prefetch.h"
#include "link/entity_export.h"

class EntRep;
class Cv_Scenario;
class Cv_EntityList;
class BasicDyn;
class Cv_EntityPlan;
class PtfBody;
class PtfStatus;
class Cv_Component;
class Cv_DataModel;
class UsrInterface;
union EvtData;

// The 180-byte row of an entity's point table (generated code; the point builder reads it).
struct PointRow {
  int32_t valid;        // 0 ends the table
  int32_t type;         // type code of the point object
  int32_t id;
  char name[80];
  char second[80];      // empty when none
  int32_t leadsToType;  // the object it leads to
  int32_t leadsToId;
};
static_assert(sizeof(PointRow) == 180, "a point row is 180 bytes");

// A disabling or removal that waits for a simulation time (laid out like the start of a
// timer part: owner, code, time).
struct DelayedAction {
  Cv_Entity* owner;
  int32_t code;       // 1 disable, 2 remove
  float fireTime;     // simulation seconds
};
constexpr int DELAYED_DISABLE = 1;
constexpr int DELAYED_REMOVE = 2;

// The builders of an entity's behaviours from its design object (plan, behaviour instances
// with their logics, knowledge and models, entry and exit points), filled by the units that
// define those objects. A null builder builds nothing: the entity then has no such objects.
struct EntityBuilders {
  // Steps 1 to 5 of the build (plan, behaviour instances, logics, knowledge, models, points).
  void (*build)(Cv_Entity* entity) = nullptr;
  // Links the entity's points to their targets and activates its entry points (initiation).
  void (*linkPoints)(Cv_Entity* entity, Event* event) = nullptr;
  // The facts of an owner (entity, scenario); null leaves the owner without facts.
  FactStore* (*newFacts)(Cv_Base* owner) = nullptr;
  // Steps the entity's models in the engine cycle (after the generated tic).
  int (*stepModels)(Cv_Entity* entity, int cycle) = nullptr;
  // Passes an event taken by the entity to its models' members.
  void (*passEvent)(Cv_Entity* entity, Event* event) = nullptr;
};
extern EntityBuilders entityBuilders;

class Cv_Entity : public Cv_Base {
 public:
  // An empty entity (generated createEntity(class, type, id) and createPlayer).
  Cv_Entity(int type, int id);
  // A clone of a runtime entity, named (null or empty: a name made from the base's).
  Cv_Entity(Cv_Entity* base, const char* name);
  // The same placed by the caller: an LLA position is converted to flat metres.
  Cv_Entity(Cv_Entity* base, WCoord& position, const char* name);
  // A new entity from the current scenario's template of that catalog entry.
  Cv_Entity(const char* catalog, const char* name);
  Cv_Entity(const char* catalog, WCoord& position, const char* name);
  ~Cv_Entity() override;

  // ---- the base operations ----
  void clearEvent() override;
  void dump(FILE* stream) override;
  int activate(Event* event, Cv_Base* caller) override;   // initiateEntity, models started
  int deactivate(int how) override;
  void relink() override;
  BaseItem* getDb() override;
  // entity_snapshot.cpp: the entity's record of a snapshot; restore refuses a record cut
  // short (the entity stays as it was); rebuild turns the stored ids into entities and points.
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override;
  using Cv_Base::reset;

  // ---- generated operations ----
  virtual const PointRow* getPointTbl() = 0;
  virtual Cv_Base* createPoint(int type, int id, int ptype, int pid) = 0;
  virtual void remoteControl(EvtData& data) = 0;
  virtual void updateGUI(Cv_Entity* base, const char* catalog, const char* message) = 0;
  virtual int react(Event* event) = 0;
  virtual void loadFacts() = 0;
  virtual void draw() = 0;
  virtual BasicDyn* getDyn() = 0;
  virtual PtfBody* getBody() = 0;
  virtual PtfStatus* getStatus() = 0;
  WCoord* getPos() { return &pos; }
  int isGrounded() const { return exportRec && exportRec->grounded; }

  // ---- build, export record ----
  int build();
  // A fresh plan started on db's plan list (relinked first) when it holds a point.
  void buildPlan();
  // Refreshes localExport, pos (flat metres) and the extra vector from db's record.
  void loadExport();
  // Binds the entity to a pool slot (the entity list calls it when it adds the entity);
  // without usePool (a catalog template) the entity works on a private record.
  void bindExport(bool usePool = true);
  // Releases the slot (or frees the private record), also for the members.
  void releaseExport();
  void initPos(const WCoord& position);
  // Writes pos (and the extra vector) to the record, db's record and, alsoLocal, localExport.
  void updateExport(bool alsoLocal);
  EntityExport* getExport() { return exportRec; }

  // ---- life cycle ----
  void initiateEntity(Event* event, Cv_Scenario* scen, bool startModels);
  void resetEntity();
  void inform(int phase, Cv_Scenario* scen);
  void start();
  void pause();
  void resume();
  void stop();
  void enable();
  void disable();
  void disable(int seconds);
  void remove();
  void remove(int seconds);
  void removeQuiet();
  void runDelayed();
  void resize();
  void setExtraVector(float a, float b, float c);
  int setExternal(int off);
  int isExternal() const { return external; }

  // ---- step, wait lists and dispatch (entity_step.cpp) ----
  // One step at the whole second: the generated tic; unless frozen or skipping, the time and
  // fact waits and the delayed actions once per new second, the condition and cycle waits
  // every step, then the behaviours and the plan. 0 go on, SKIP, or 2 when the entity ended.
  int step(int second);
  int ticNow();
  // Each adds the object once (it waits for the next cycle); 1 when added.
  int waitEvent(Cv_Base* object);
  int waitFact(Cv_Base* object);
  int waitCondition(Cv_Base* object);
  int waitCycle(Cv_Base* object);
  // Inserts the timer by fire time (ties after the earlier ones), or re-sorts when present.
  int waitTime(Cv_Timer* timer);
  // Takes the object (and its timer parts) out of every wait list.
  void unwait(Cv_Base* object);
  // An event for the entity by target (3 logics, 4 knowledge, 5/12 models, 25 trees, 13 the
  // master, 14 the members, else the entity and all its behaviours). 1 when taken.
  int dispatchEvent(Event* event, int target);
  using Cv_Base::raiseEvent;
  void raiseEvent(const char* name, int tag, const void* data, int target);
  void raiseCopy(Event* event, int target);
  // A fact for the entity by target; the caller keeps fact (stores take copies).
  int dispatchFact(Fact* fact, int target);
  using Cv_Base::removeFact;
  using Cv_Base::setFact;
  int setFact(const char* name, int duration, int target);
  int setFactData(const char* name, int tag, const void* data, int duration, int target);
  int removeFact(const char* name, int target);
  int clearFacts(int target);
  int activatePoint(BaseItem* object, Event* event, Cv_Base* by);

  // ---- lookups and behaviour commands ----
  // The behaviour object of that kind and name; "Cannot find %s <%s> !" to the GUI when none.
  Cv_Base* find(int kind, const char* name);
  Cv_Base* findBehavior(int kind, BaseItem* object);
  int isActive(int kind, const char* name);
  // New keeping lists of the components or data models of the entity's models whose class is
  // or derives from the class name (none for null); the caller deletes them (entity_members.cpp).
  Array<Cv_Component>* collectComponents(const char* className);
  Array<Cv_DataModel>* collectDataModels(const char* className);
  // The first model member of that name, or null. An enabled member ticks once at once (a
  // component counts the run and takes the time as its last), its answer in *answer; a
  // disabled one is returned untouched.
  Cv_Base* runComponent(const char* name, int* answer = nullptr);
  // A parameter set handed to the objects of a kind whose name is the set's: kind 1 the
  // logics, 18, 40, 105 and 106 the model members, 28 the knowledge.
  void setUserData(int kind, UsrInterface* u);
  void startBehavior(int kind, const char* name, Event* event);
  void stopBehavior(int kind, const char* name);
  void restartBehavior(int kind, const char* name, Event* event);
  void leaveBehavior(int kind, const char* name);
  void enableBehavior(int kind, const char* name);
  void freezeBehavior(int kind, const char* name);
  void releaseBehavior(int kind, const char* name);
  void deactivateKind(int kind);
  // Export byte 20 set or cleared, also over the members.
  void freeze();
  void unfreeze();
  // To a name (identifier form) no entity of the scenario has: "_RenameEnt" to the GUI with
  // the old and new names, and 1; else 0 and nothing changes.
  int rename(const char* name);
  void readExportPos();
  void writeExportPos();
  void focus(Event* event);
  void unfocus(Event* event);
  int isFocused();
  void takeFocus();

  // ---- units (entity_units.cpp) ----
  // Makes the entity a unit of that side ("_MakeUnit" to the GUI); 1.
  int makeUnit(int side);
  // Releases every member (kept, not deactivated) and stops being a unit ("_FreeUnit"); 1.
  int freeUnit();
  // Joins unit u, leaving a former one ("_JoinUnit"): 1; 0 and nothing changes when u is not
  // a unit, is the entity itself or one of its members at any depth.
  int joinUnit(Cv_Entity* u);
  int joinUnit(const char* name);
  // Leaves the master ("_LeaveUnit"): 1; 0 without master.
  int leaveUnit();
  int hasMember(Cv_Entity* e, bool deep);
  int hasMember(const char* name, bool deep);
  // A member drawn with the 15-bit generator (the only one without a draw), or null.
  Cv_Entity* randomMember();
  // Moves the entity and, recursively, its members; the export records follow.
  void moveBy(double dx, double dy);

  // One "_UsrUpdate" record from the GUI-to-engine interface ring (kind, name at byte 164):
  // 93 a plan point id (the running routine reads its parameter set and "_UsrUpdate" is raised
  // with it; another point of the plan takes the values into its parameters), 39 the member of
  // the model attachment of that name reads its set. 1 when handled (entity_user_update.cpp).
  int userUpdate();

  // ---- motion and reports (entity_report.cpp) ----
  // Through the dynamics, the value converted from the unit code given (nothing without).
  void setSpeed(float value, int unit);
  void setHeading(float value, int unit);
  void setAltitude(float value, int unit);
  void setPitch(float value, int unit);
  void setRoll(float value, int unit);
  // From the dynamics (SI units); 0 without.
  float getSpeed();
  float getHeading();
  float getAltitude();
  float getPitch();
  float getRoll();
  void headTo(WCoord& point);
  void headTo(Cv_Entity* other);
  void aimAt(Cv_Entity* other);
  void setPos(double x, double y, double z);
  // |heading - bearing to p| folded into [0, pi]; the entity must have dynamics (0 without).
  float headingErrorTo(WCoord* p);
  // A message from this entity to the GUI (at most 127 characters).
  void sendMessage(const char* text);
  // Slides to p: heading (enforced, or steered without enforce), pitch, then pos = p and the
  // altitude enforced. The XY forms keep pos's z; the back forms face away from p.
  void stepTo(WCoord* p, bool enforce);
  void stepToXY(WCoord* p, bool enforce);
  void stepBackTo(WCoord* p, bool enforce);
  void stepBackToXY(WCoord* p, bool enforce);
  // Both statuses' opinion; 0 without a status on either side.
  int isOpponent(Cv_Entity* other);
  Cv_Entity* firstOpponent(Array<Cv_Entity>* candidates);
  // 1 when both entities have a body and the bodies touch: heights overlap, and the ground
  // distance is below the sum of both sizes (mode 1116 stops there); any other mode also asks
  // that a centre or a corner of either footprint (width across, length along the heading)
  // lies in the other footprint.
  int collides(Cv_Entity* other, int mode);
  // pos's z above the reference height of the scenario's runtime terrain.
  float heightAboveReference();
  // Kind 3 a picture ("tga", "png", "jpg"), 4 and 5 a 2D or 3D model symbol of that name; a
  // non-zero scale; "_SymbolChange" to the GUI.
  void setSymbol(int kind, const char* name, float scale);
  // The design object's history track: 37 and 40 on (a, b, c), 38 off, 39 emptied; then
  // "_EntHTrack". The value (code 41) goes into the track.
  void historyTrack(int code, int a, int b, int c);
  void setHistoryTrackValue(int a);
  // The same for the future track ("_EntFTrack"; no emptying code).
  void futureTrack(int code, int a, int b, int c);
  void setFutureTrackValue(int a);
  // A sample (value, a, b) for the chart of that name registered for this entity: the chart
  // kept from the last call when its name is the same, else looked up through the graph
  // manager ("Cannot find Chart: ..." to the GUI when there is none). removeChartFile: the
  // chart's data file closed and deleted.
  void setChartData(const char* chartName, float value, int a, int b);
  void removeChartFile(const char* chartName);
  // Level 1, -1 and 2 (at most once a simulated second) while the GUI monitors this entity.
  void traceIt(int level) override;
  // The text of every member of every model for that code, when it has one.
  void writeMemberTexts(FILE* file, int code);
  // The export record (92 bytes), then the models' recorded state; replayFrom reads them back
  // (pos from the record). 0 on a short file.
  int recordTo(FILE* file);
  int replayFrom(FILE* file);

  // ---- accessors ----
  int isUnit() const;
  int isMember() const;
  const char* getName() const;
  int getId() const { return id; }
  int isPlayer() const;
  // Asks for the lines an event or announcement given to the entity reads first (its class,
  // flags, export record's address, plan, behaviour lists and event waits): nothing is read.
  void warmVisit() const {
    prefetchFields(this, &disabled, &plan, &logics, &models, &btrees, &eventWait);
  }

  // ---- fields, in order ----
  // What every step and every event dispatch reads comes first, side by side: with many
  // entities a step waits mostly on memory, and these fields then share a few cache lines.
  EntityExport* exportRec = nullptr;
  FactStore* fbase = nullptr;       // the entity's facts (owned)
  Cv_EntityPlan* plan = nullptr;    // plan runtime (owned), or null
  EntRep* db = nullptr;             // the runtime copy of the design entity (owned)
  int32_t lastSecond = 0;
  int16_t ended = 0;
  int16_t external = 0;
  // An event given to the entity reads the four behaviour lists and the event waits, the
  // step the four lists and the other waits: side by side, the points (read by neither) after.
  Array<Cv_Base> logics;       // running logics (deleting)
  Array<Cv_Base> knowledges;   // running knowledge (deleting)
  Array<Cv_Base> models;       // running models (deleting)
  Array<Cv_Base> btrees;       // behaviour trees (deleting)
  Array<Cv_Base> eventWait, conditionWait, cycleWait, factWait;   // keeping
  Array<Cv_Timer> timeWait;                                       // keeping
  Array<DelayedAction> delayed;     // sorted by fire time (deleting)
  Array<Cv_Base> points;       // entry and exit points (deleting)
  Chrono chrono;
  WCoord pos;
  float* extraVector = nullptr;     // three floats, owned, or null
  int32_t copied = 0;               // id of the design entity this one copies; 0 none
  Array<Cv_Entity> members;         // keeping
  Cv_Entity* master = nullptr;
  double spare = 0.0;
  EntityExport localExport{};
  Array<Cv_Base> behaviors;         // behaviour instances (deleting)
  void* chart = nullptr;            // the last chart fed (a Cv_Base of type 80), not owned
  double lastTime = 0.0;
  int16_t ownsExport = 0;
  // Kept by `Cv_EntityList`: waiting in its removed list for deletion; the list it was added
  // to (null once taken out), so that adding it again is refused without a search.
  int16_t awaitingDeletion = 0;
  const Cv_EntityList* listedIn = nullptr;
  // Ids read by restore (members, master, wait lists) until rebuild turns them into objects.
  struct RestoredIds* restoredIds = nullptr;   // owned

 private:
  void construct();
  // entity_snapshot.cpp: the behaviour objects' parts of the record.
  int snapshotParts(SnapshotStream* stream);
  // entity_step.cpp
  int waitIn(Array<Cv_Base>& list, Cv_Base* object);
  void trigger(Cv_Base* point, Event* event);
  void serveTimeWait();
  void serveFactWait();
  void serveConditionWait();
  void serveCycleWait();
  // The event to the behaviour lists (kind 0: all four) with the target.
  void toBehaviours(Event* event, int kind, int target);
  // The stores of a fact target (13, 14, 6); -1 for the other targets.
  template <class F> int onFactTarget(int target, F onStore);
  Cv_Base* attachmentObject(int attachmentKind, const char* name);
  Cv_Base* memberOf(int kind, const char* name);
  Cv_Base* commandObject(int kind, const char* name);
  void cloneFrom(Cv_Entity* base, const WCoord* position, const char* name);
  void fromCatalog(const char* catalog, const WCoord* position, const char* name);
  void takeName(const char* given, BaseItem* source);
  void addDelayed(int code, int seconds);
  // The phase with the current event on every behaviour object, in the order models,
  // knowledge, logics, behaviour trees.
  void phaseBehaviours(int phase);
};

// Once per run: the warning of a pool without room (cleared when a run starts).
void entityPoolWarningReset();
// Installs the entity intakes of the runtime routes (facts to entities and the player go
// through their fact dispatch); the other receivers keep the intake installed before.
void installEntityRoutes();
