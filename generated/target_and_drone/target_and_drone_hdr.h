// Generated classes of the database target_and_drone: routines, components, data models,
// models, logics with their elements, and the entity, player and scenario classes, with the
// factories and settings the engine runtime calls.
#pragma once

#include <cv_rtc.h>
#include <cv_scenarios.h>
#include <cv_logics.h>
#include <cv_knowledge.h>
#include <cv_models.h>
#include <cv_networks.h>
#include <cv_graphs.h>
#include <cv_datamodels.h>
#include <cv_components.h>
#include <cls_types.h>
#include <macros.h>
#include <basic_dyn.h>
#include "array.cpp"

#include <string>
#include <vector>

#include "db_config.h"

//==================================
// settings of the engine (engine program main)
const char* getDatabasePath();
// The returned pointer stays valid until the program ends, because the definition keeps the text
// in a static string. A change of the environment variable after the first call is therefore not
// seen.
const char* getRuntimePath();
const char* getSnapshotPath();
int rtEntPoolSize();
// Gives 50 for "sim", 10 for "gui" and 0 for any other text or for null, so a new mode needs its
// own branch before it gets a size above zero.
int sgEvtPoolSize(const char* mode);
void runtimeSetup(Cv_RTC* rtc);
void globalInit(int phase, MData* data);
void autorun();
BOOL WINAPI myCtrlHandler(DWORD dwCtrlType);
// What the engine runtime is given of this database (the table cvEngineMain runs).
const GeneratedEngine* target_and_drone_engine();

//==================================
// global factories
Cv_Logic* createLogic(int id);
// Makes a new object on each call and returns null for an id without a case. The row in ModelTbl,
// the case and the id in the class's constructor must agree: Dynamic_Mdl uses 43 in all three
// places.
Cv_Model* createModel(int id);
Cv_DataModel* createDataModel(int id);
// Unlike the logic and model factories, this one accepts any id. The id takes effect later, when
// Scenario::init and Scenario::createPlayer compare it with 34 and 599.
Cv_Scenario* createScenario(int id);
// Knows the ids 86 to 91 and returns null for others. A null owner is accepted: the plan point is
// then made with neither an entity nor a scenario.
Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner);
MapFeatureMgr* createFeature(const char* name);
Cv_Graph* createGraph(int id);
Cv_Pattern* createPattern(int id);
// Networks (DIS and CIGI managers) are not in this engine: the runtime skips what they would
// make.
Cv_Network* createNetwork();

// The extern is needed because a const object at namespace scope is otherwise local to its source
// file. The size is not part of the declaration, so a loop over the rows has to stop at the
// closing row, which holds 0, 0 and an empty name.
extern const LogicTableRow logic_tbl[];
extern const ModelTableRow ModelTbl[];
extern const ScenarioTableRow ScenarioTbl[];
extern const GraphTableRow graph_tbl[];
const GraphTableRow* getGraphTbl();

//==================================
// graphs
class drone_performance_GphDef : public Cv_Graph {
 public:
  explicit drone_performance_GphDef(int id) : Cv_Graph(id) {}
  // The database's curve sets: 78 "sensor_range" and 80 "climb_rate".
  Cv_Curves* createCurves(int id) override;
};

// The distance between two positions: on the ellipsoid when the first is geodetic, else the
// planar distance in x and y.
double tadDistance(const WCoord& from, const WCoord& to);
// The entity's speed (m/s) set at once on its dynamics (nothing without dynamics).
void tadSetSpeed(Cv_Entity* entity, double speed);

//==================================
// routines
class Wait_Rtn : public Cv_PlanPoint {
 public:
  Wait_Rtn();
  using Cv_PlanPoint::tic;
  using Cv_PlanPoint::update;
  // Declaring tic here hides every base overload of that name, and the using declarations above
  // bring them back. Without them a call with other arguments on a Wait_Rtn would not compile or
  // would pick this one.
  int tic(int call) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;
  void update(const char* name) override;
  int seconds = 1;
  int waiting = 0;
};

// "Radar" 0, "Visual" 1, "Sonar" 2.
extern const char* const tadSensorTypes[3];

// Same members as SensorOff_Rtn, yet a class of its own, because createPlanPoint selects the
// behaviour by class: id 87 makes this one and id 88 the other. A field added to one is not shared
// with the other.
class SensorOn_Rtn : public Cv_PlanPoint {
 public:
  SensorOn_Rtn();
  using Cv_PlanPoint::tic;
  using Cv_PlanPoint::update;
  int tic(int call) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;
  void update(const char* name) override;
  int type = 0;
};

class SensorOff_Rtn : public Cv_PlanPoint {
 public:
  SensorOff_Rtn();
  using Cv_PlanPoint::tic;
  using Cv_PlanPoint::update;
  int tic(int call) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;
  void update(const char* name) override;
  int type = 0;
};

// Made by createPlanPoint for id 89. The initial values below hold until something writes them, so
// a new plan point starts with speed 5 and when_reached at "Continue".
class Goto_Rtn : public Cv_PlanPoint {
 public:
  Goto_Rtn();
  using Cv_PlanPoint::tic;
  using Cv_PlanPoint::update;
  int tic(int call) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;
  void update(const char* name) override;
  float speed = 5;
  int time_to = 2;
  int when_reached = 1;   // "Stop" 0, "Continue" 1
};

// Made for id 90. It shares its layout with EndTrajectory_Rtn, id 91, but starts with speed 10
// where the other starts with 0, so the two defaults must not be merged.
class StartTrajectory_Rtn : public Cv_PlanPoint {
 public:
  StartTrajectory_Rtn();
  using Cv_PlanPoint::tic;
  using Cv_PlanPoint::update;
  int tic(int call) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;
  void update(const char* name) override;
  float speed = 10;
};

class EndTrajectory_Rtn : public Cv_PlanPoint {
 public:
  EndTrajectory_Rtn();
  using Cv_PlanPoint::tic;
  using Cv_PlanPoint::update;
  int tic(int call) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;
  void update(const char* name) override;
  float speed = 0;
};

//==================================
// components
class DRI : public Cv_Component {
 public:
  // The default argument makes this usable as a default constructor, while explicit keeps a plain
  // integer from turning into a component by accident.
  explicit DRI(int id = 239);
  ~DRI() override;
  int init(int phase, MData* data) override;
  int tic() override;
  void setUserCode() override {}
  int react(int type, MData* data) override;
  void setUserData(UsrInterface* u) override;
  // The default argument of a virtual function is taken from the static type at the call, not from
  // the object. An override further down has to repeat nullptr, or calls through different types
  // would pass different texts.
  void update(const char* text = nullptr) override;
};

class LOStoDrone : public Cv_Component {
 public:
  explicit LOStoDrone(int id = 268);
  ~LOStoDrone() override;
  int init(int phase, MData* data) override;
  int tic() override;
  void setUserCode() override {}
  int react(int type, MData* data) override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;
};

//==================================
// data models
struct HidingCandidate {
  WCoord pos;
  int kind;
};

// Holds its candidates by value. Adding to the vector can move the elements, so a pointer or
// reference to a candidate must not be kept across a change of the list.
class hidingCandidates : public Cv_DataModel {
 public:
  static constexpr int KIND_LAND = 1;
  hidingCandidates();
  int init(int phase, MData* data) override;
  void setUserCode() override {}
  int react(int type, MData* data) override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;

  std::vector<HidingCandidate> candidates;
  // A per-object value that starts as KIND_LAND. Code that should follow a changed setting has to
  // read this member, since the constant is the same for all objects.
  int landKind = KIND_LAND;
};

//==================================
// models
class Dynamic_Mdl : public Cv_Model {
 public:
  // The id handed to the base is the key of the "Dynamic" row in ModelTbl and of the matching case
  // in createModel. Changing one of the three alone breaks the link between name and class.
  Dynamic_Mdl() : Cv_Model(43) {}
  const ModelTableRow* getComponentTbl() override;
  Cv_Component* createComponent(int id) override;
};

class Others_Mdl : public Cv_Model {
 public:
  Others_Mdl() : Cv_Model(52) {}
  const ModelTableRow* getComponentTbl() override;
  Cv_Component* createComponent(int id) override;
};

// Overrides no table and no factory, so apart from its id 60 it behaves exactly as the base class
// does. Components for it would need both getComponentTbl and createComponent.
class Sensors_Mdl : public Cv_Model {
 public:
  Sensors_Mdl() : Cv_Model(60) {}
};

// Supplies components as well as data models. The global createDataModel builds a temporary object
// of this class merely to call its factory, so construction should stay cheap and free of side
// effects.
class State_Mdl : public Cv_Model {
 public:
  State_Mdl() : Cv_Model(65) {}
  const ModelTableRow* getComponentTbl() override;
  const ModelTableRow* getDataModelTbl() override;
  Cv_Component* createComponent(int id) override;
  // Has to return null for an id it does not make, because the global createDataModel tries this
  // model first and goes on to targetMdl_Mdl only after a null.
  Cv_DataModel* createDataModel(int id) override;
};

class Weapons_Mdl : public Cv_Model {
 public:
  Weapons_Mdl() : Cv_Model(70) {}
};

class droneMdl_Mdl : public Cv_Model {
 public:
  droneMdl_Mdl() : Cv_Model(238) {}
  const ModelTableRow* getComponentTbl() override;
  Cv_Component* createComponent(int id) override;
};

class targetMdl_Mdl : public Cv_Model {
 public:
  targetMdl_Mdl() : Cv_Model(267) {}
  const ModelTableRow* getComponentTbl() override;
  const ModelTableRow* getDataModelTbl() override;
  Cv_Component* createComponent(int id) override;
  Cv_DataModel* createDataModel(int id) override;
};

//==================================
// logic drone_Lgk
struct KnownTarget {
  std::string name;
  WCoord pos;
  float speed;
  float second;
};

// Logic 188. For each kind of element the class pairs a table getter with a create function that
// takes an id, so a new element needs a row and a matching id in the factory. The data members
// below belong to the logic object, which gives its elements one common place for them.
class drone_Lgk_Lgk : public Cv_Logic {
 public:
  drone_Lgk_Lgk();
  int init(int phase, MData* data) override;
  // The logic's own tic has no work and returns AGAIN on each call, so it never reports an end by
  // itself.
  int tic() override { return AGAIN; }
  const LogicPointRow* getPointTbl() override;
  const LogicElementRow* getTaskTbl() override;
  const LogicElementRow* getStateTbl() override;
  const LogicElementRow* getLinkTbl() override;
  const LogicElementRow* getWatcherTbl() override;
  Cv_Point* createPoint(int type, int id, int ptype, int pid) override;
  Cv_Task* createTask(int id) override;
  Cv_State* createState(int id) override;
  Cv_Link* createLink(int id) override;
  Cv_Watcher* createWatcher(int id) override;
  const LogicElementRow* getActionTbl() override;
  const LogicElementRow* getDelayTbl() override;
  const LogicElementRow* getChoiceTbl() override;
  const LogicElementRow* getSplitterTbl() override;
  const LogicElementRow* getSynchroTbl() override;
  Cv_Action* createAction(int id) override;
  Cv_Delay* createDelay(int id) override;
  Cv_Choice* createChoice(int id) override;
  Cv_Splitter* createSplitter(int id) override;
  Cv_Synchro* createSynchro(int id) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;

  // The target entity as the drone's sensor sees it: its entry of the known targets is added
  // or refreshed, it becomes the target entity and the blocking flag is cleared.
  void targetSeen(Cv_Entity* target);
  void refreshKnownTarget(Cv_Entity* target);

  // A plain pointer without ownership: the class declares no destructor, so destroying the logic
  // leaves the entity alone. It is null until a target is set, and readers must allow for that.
  Cv_Entity* m_target = nullptr;
  float m_targetSpeedThreshold = 0.01f;
  bool m_isTargetMoving = false;
  std::vector<KnownTarget> m_knownTargets;
  bool m_isInDangerZone = false;
  bool m_blocked = false;
  WCoord m_goal;
  bool m_earlyPhase = false;
  std::vector<WCoord> m_optPath;
  // A separate copy, not a view of m_optPath. Assigning one to the other duplicates the points,
  // and later edits of either path leave the other as it was.
  std::vector<WCoord> m_optPath_old;
};

class drone_Lgk_SteDef : public Cv_State {
 public:
  explicit drone_Lgk_SteDef(int id) : Cv_State(id) {}
};

class drone_Lgk_LnkDef : public Cv_Link {
 public:
  explicit drone_Lgk_LnkDef(int id) : Cv_Link(id) {}
};

// One class serves all actions of the logic. Two objects differ at construction by nothing but the
// id passed to the base, so tic has to tell them apart by it.
class drone_Lgk_ActDef : public Cv_Action {
 public:
  explicit drone_Lgk_ActDef(int id) : Cv_Action(id) {}
  int tic() override;
};

class drone_Lgk_ChcDef : public Cv_Choice {
 public:
  explicit drone_Lgk_ChcDef(int id) : Cv_Choice(id) {}
  int cond() override;
};

// Overrides nothing, so splitters of this logic run on the base behaviour and the id alone
// identifies them.
class drone_Lgk_SplDef : public Cv_Splitter {
 public:
  explicit drone_Lgk_SplDef(int id) : Cv_Splitter(id) {}
};

class drone_Lgk_DlyDef : public Cv_Delay {
 public:
  explicit drone_Lgk_DlyDef(int id) : Cv_Delay(id) {}
  int cond() override;
};

class drone_Lgk_SynDef : public Cv_Synchro {
 public:
  explicit drone_Lgk_SynDef(int id) : Cv_Synchro(id) {}
};

// The count and the time are members of the watcher object, so each watcher has its own and a
// newly created one starts again from zero.
class drone_Lgk_WchDef : public Cv_Watcher {
 public:
  explicit drone_Lgk_WchDef(int id) : Cv_Watcher(id) {}
  int activate(Event* ev, Cv_Base* from) override;
  int activations = 0;
  double lastTime = 0.0;
};

class drone_Lgk_PntDef : public Cv_Point {
 public:
  drone_Lgk_PntDef(int type, int id, int ptype, int pid) : Cv_Point(type, id, ptype, pid) {}
  // The points of the table keep the default behaviour; any other point is done.
  int cond() override;
};

// Tasks differ from actions: each has a class of its own, with its id fixed in the constructor.
// createTask therefore has to map 439 to this class and not merely pass the number on.
class drone_Lgk_Tsk_finish_path_move : public Cv_Task {
 public:
  drone_Lgk_Tsk_finish_path_move() : Cv_Task(439) {}
  int tic() override;
};

class drone_Lgk_Tsk_update_restricted_distance_status : public Cv_Task {
 public:
  drone_Lgk_Tsk_update_restricted_distance_status() : Cv_Task(352) {}
  int tic() override;
};

class drone_Lgk_Tsk_update_target_movement_state : public Cv_Task {
 public:
  drone_Lgk_Tsk_update_target_movement_state() : Cv_Task(347) {}
  int tic() override;
};

//==================================
// logic target_Lgk
class target_Lgk_Lgk : public Cv_Logic {
 public:
  target_Lgk_Lgk();
  int init(int phase, MData* data) override;
  int tic() override { return AGAIN; }
  const LogicPointRow* getPointTbl() override;
  const LogicElementRow* getTaskTbl() override;
  const LogicElementRow* getStateTbl() override;
  const LogicElementRow* getLinkTbl() override;
  const LogicElementRow* getWatcherTbl() override;
  Cv_Point* createPoint(int type, int id, int ptype, int pid) override;
  Cv_Task* createTask(int id) override;
  Cv_State* createState(int id) override;
  Cv_Link* createLink(int id) override;
  Cv_Watcher* createWatcher(int id) override;
  const LogicElementRow* getActionTbl() override;
  const LogicElementRow* getDelayTbl() override;
  const LogicElementRow* getChoiceTbl() override;
  const LogicElementRow* getSplitterTbl() override;
  const LogicElementRow* getSynchroTbl() override;
  Cv_Action* createAction(int id) override;
  Cv_Delay* createDelay(int id) override;
  Cv_Choice* createChoice(int id) override;
  Cv_Splitter* createSplitter(int id) override;
  Cv_Synchro* createSynchro(int id) override;
  void setUserData(UsrInterface* u) override;
  void setDefault() override;

  // Null until it is set and not deleted with the logic, as no destructor is declared here.
  Cv_Entity* m_reference = nullptr;
  WCoord m_hidingPos;
  int m_flag = 0;
  double m_arrivalRadius = 5.0;
};

// Repeats the drone's element classes under its own names. The two sets have to stay apart because
// the overrides of tic, cond and activate are bound to a class, and each logic has ids of its own.
class target_Lgk_SteDef : public Cv_State {
 public:
  explicit target_Lgk_SteDef(int id) : Cv_State(id) {}
};

class target_Lgk_LnkDef : public Cv_Link {
 public:
  explicit target_Lgk_LnkDef(int id) : Cv_Link(id) {}
};

class target_Lgk_ActDef : public Cv_Action {
 public:
  explicit target_Lgk_ActDef(int id) : Cv_Action(id) {}
  int tic() override;
};

class target_Lgk_ChcDef : public Cv_Choice {
 public:
  explicit target_Lgk_ChcDef(int id) : Cv_Choice(id) {}
  int cond() override;
};

class target_Lgk_SplDef : public Cv_Splitter {
 public:
  explicit target_Lgk_SplDef(int id) : Cv_Splitter(id) {}
};

class target_Lgk_DlyDef : public Cv_Delay {
 public:
  explicit target_Lgk_DlyDef(int id) : Cv_Delay(id) {}
  int cond() override;
};

class target_Lgk_SynDef : public Cv_Synchro {
 public:
  explicit target_Lgk_SynDef(int id) : Cv_Synchro(id) {}
};

class target_Lgk_WchDef : public Cv_Watcher {
 public:
  explicit target_Lgk_WchDef(int id) : Cv_Watcher(id) {}
  int activate(Event* ev, Cv_Base* from) override;
  // Kept per watcher object, like the fields of the drone's watcher class; the two logics share no
  // counters.
  int activations = 0;
  double lastTime = 0.0;
};

class target_Lgk_PntDef : public Cv_Point {
 public:
  target_Lgk_PntDef(int type, int id, int ptype, int pid) : Cv_Point(type, id, ptype, pid) {}
  // The points of the table keep the default behaviour; any other point is done.
  int cond() override;
};

//==================================
// entity, player and scenario
class Ent_PntDef : public Cv_Point {
 public:
  // Used by Entity::createPoint and by Player::createPoint, so an override added to this class
  // would change the points of both.
  Ent_PntDef(int type, int id, int ptype, int pid) : Cv_Point(type, id, ptype, pid) {}
};

// Objects come into being in two ways. The constructor with type and id is followed by an explicit
// INIT and nothing more in Scenario::createEntity, while the other two constructors are followed
// by Scenario::adopt, which registers, places and initiates the entity.
class Entity : public Cv_Entity {
 public:
  Entity(int type, int id);
  // The position is taken by non-const reference, so a caller holding a const position must pass a
  // local copy, as fromBase and fromCatalog do.
  Entity(Cv_Entity* base, WCoord& position, const char* name);
  Entity(const char* catalog, WCoord& position, const char* name);

  int init(int phase, MData* data) override;
  int tic() override { return 0; }
  const PointRow* getPointTbl() override;
  Cv_Base* createPoint(int type, int id, int ptype, int pid) override;
  void remoteControl(EvtData& data) override;
  void updateGUI(Cv_Entity* base, const char* catalog, const char* message) override;
  int react(Event*) override { return 0; }
  void loadFacts() override {}
  void draw() override {}
  // The members are looked up at RESET, and by the getters while still unset (the first
  // initiation of an entity runs INIT only).
  BasicDyn* getDyn() override;
  PtfBody* getBody() override;
  PtfStatus* getStatus() override;
  // Hands out the position itself, not a copy. Writing through the reference moves the entity
  // without calling updateExport, which moveTo does after each change.
  WCoord& getPosition() { return pos; }
  int isExported() const { return exportRec != nullptr; }

  // The new-entity notice: "_NewEnt" or "_CloneEnt" on the engine-to-GUI event ring.
  void notifyNew(const char* eventName, Cv_Entity* base, const char* catalog);

  // This pointer and the two below are caches into the entity's models. INIT clears them and
  // findMembers fills only those that are null, so a found member is kept until the next INIT.
  PtfBody* body = nullptr;
  PtfStatus* status = nullptr;
  BasicDyn* dyn = nullptr;
  // Saved from pos at INIT and written back at RESET, which is how a reset returns the entity to
  // where it was initiated.
  WCoord startPos;

 private:
  void findMembers();
  void moveTo(double x, double y);
};

class Player : public Cv_Entity {
 public:
  Player(int type, int id) : Cv_Entity(type, id) {}
  int init(int phase, MData* data) override;
  int tic() override { return 0; }
  const PointRow* getPointTbl() override;
  Cv_Base* createPoint(int type, int id, int ptype, int pid) override;
  void remoteControl(EvtData&) override {}
  void updateGUI(Cv_Entity*, const char*, const char*) override {}
  int react(Event*) override { return 0; }
  void loadFacts() override {}
  void draw() override {}
  BasicDyn* getDyn() override { return entityDynamics(this); }
  // A player has no body, so code that handles entities through the base class must check the
  // result for null.
  PtfBody* getBody() override { return nullptr; }
  PtfStatus* getStatus() override { return entityStatus(this); }
};

// The record the scenario callback is called with.
struct ScnCallbackData {
  // The callback divides by n + 1, so a count of 0 leaves the input value as it is and a count of
  // 2 yields a third of it.
  double a;          // input value
  int n;             // count
  double o;          // offset
  double scale;      // the reference object's scale
};
double Scenario_callback(ScnCallbackData* data, int which);

struct RestrictedZone {
  WCoord pos;
  double radius;
};

class Scenario : public Cv_Scenario {
 public:
  explicit Scenario(int id);
  int init(int phase, MData* data) override;
  int tic() override { return AGAIN; }
  // The entity returned here has run INIT but has not been added to the scenario's list; the two
  // overloads below return entities that are already registered and initiated.
  Cv_Entity* createEntity(const char* cls, int type, int id) override;
  Cv_Entity* createEntity(const char* cls, Cv_Entity* base, WCoord& position,
                          const char* name) override;
  Cv_Entity* createEntity(const char* cls, const char* catalog, WCoord& position,
                          const char* name) override;
  Cv_Entity* createPlayer(int id) override;
  int react(Event*) override { return 0; }
  void loadFacts() override {}
  void draw(int) override {}
  void drawExtras() override {}

  std::vector<RestrictedZone> m_restrictedZones;
  double m_zoneMargin = 0.0;
  double m_dangerDistance = 300.0;
  WCoord m_position;
  double m_value = 150.0;
  // Set at INIT, and only for the scenario ids 34 and 599. It stays null for other ids and before
  // INIT, so it has to be tested before a call.
  double (*callback)(ScnCallbackData*, int) = nullptr;

 private:
  // Entity creation from a catalog entry (top level when master is null) or as a clone of a
  // runtime entity; null with the failure texts in the log and to the GUI.
  Entity* fromCatalog(const char* catalog, const WCoord& position, const char* name,
                      Entity* master);
  // Calls itself for the members of the base, passing the new entity as their master. A top-level
  // clone has a null master.
  Entity* fromBase(Cv_Entity* base, const WCoord& position, const char* name, Entity* master);
  // Registration with the scenario, position, master, relink and activation.
  void adopt(Entity* e, const WCoord& position, Entity* master);
};
