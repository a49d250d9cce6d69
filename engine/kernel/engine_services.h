// What the runtime controller drives besides its own clock: the design data with the runtime
// scenarios (`RuntimeWorld`), and the logger, timeline,
// SQL object, snapshot manager and the graph, pattern and batch managers. Each is an
// interface holding only the operations the controller calls; the units that build these
// objects derive from them and hand them to the controller through the generated entry's
// factories (generated_entry.h). An object whose factory is absent does not exist, and the
// controller skips it, as it does for a database that defines no network or sprite. The
// runtime network (`Cv_Network`, engine/networks/) and the HMI display and sprite managers
// (`Cv_Hmi`, `Cv_SpriteMgr`, engine/hmi/) are runtime objects of their own.
#pragma once

#include <cstdint>

class Cv_Base;
class Networks;
class HmiSprites;
class Cv_Entity;
class Event;
class WCoord;
struct GphItem;
class MData;
class RtInterface;
class SnapshotStream;
struct IfcMessage;

// The engine's database (filled from the runtime export) and its runtime scenarios: the
// scenario list and the current scenario, as the controller starts, steps and stops them.
class RuntimeWorld {
 public:
  virtual ~RuntimeWorld();

  // Loads the runtime export at path into the database; 1 on success, 0 otherwise (the
  // database then stays as it was).
  virtual int readRuntime(const char* path) = 0;
  // The options' database name ("Having loaded environnement for: %s").
  virtual const char* databaseName() = 0;
  // The database's current scenario (a name that exists), or null.
  virtual const char* currentScenarioName() = 0;
  virtual const char* firstScenarioName() = 0;
  virtual int hasScenario(const char* name) = 0;

  // Builds the runtime scenarios and makes the one of that name current (the first one when
  // none has it); 1 when there is a current scenario.
  virtual int buildScenarios(const char* name) = 0;
  virtual int scenariosBuilt() = 0;
  // Design name of the current runtime scenario, or null when there is none.
  virtual const char* runningScenarioName() = 0;
  // Makes the scenario of that name (or the first) current; 1 when there is one.
  virtual int takeScenario(const char* name) = 0;
  // Lets every scenario relink its objects before a run.
  virtual void relinkScenarios() = 0;

  // The current scenario's phases; each does nothing without a current scenario.
  virtual void activate(Event* startEvent) = 0;
  virtual void deactivate(int reason) = 0;
  virtual void start() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual void exitScenario() = 0;
  virtual void phase(int phaseCode, MData* data) = 0;   // TIME_JUMP, CLEAN ...
  // One step at simulation time; 2 asks for a stop.
  virtual int step(double time) = 0;
  // The scenario's event intake (kinds 7, 20 ...); 1 when taken.
  virtual int dispatchEvent(Event* event, int kind) = 0;
  // The scenario's entity of that name, or null; and its event intake.
  virtual Cv_Base* findEntity(const char* name) = 0;
  virtual int entityEvent(Cv_Base* entity, Event* event, int kind) = 0;
  // A user-data message from the GUI starting with first (the rest still in ring); 1 when
  // consumed whole.
  virtual int interfaceMessage(const IfcMessage* first, RtInterface* ring) = 0;
  // A flight-plan or reference-navigation update of the navigation data.
  virtual void navigationEvent(Event* event) = 0;
  // The low word of the current design scenario's start date.
  virtual int32_t startDateLow() = 0;
  // The database options' monitor and interface switches; 0 when the world has no database
  // options (the controller's options then stay as they are).
  // The database's network definitions (null when the world holds none).
  virtual Networks* networkDefinitions() { return nullptr; }
  // The HMI root of the database with its sprite managers (null when the world holds none).
  virtual HmiSprites* hmiRoot() { return nullptr; }
  virtual int linkSwitches(int* monitor, int* interface) {
    (void)monitor;
    (void)interface;
    return 0;
  }
};

// The run logger (recording and replay).
class Logger {
 public:
  virtual ~Logger();
  virtual void prepare(const char* scenarioName, Event* startEvent) = 0;
  virtual void start() = 0;
  virtual void stop(int state) = 0;
  virtual void tic(double time) = 0;
  // The beginning of a recording: every entity of the scenario noted with the event (none
  // without an event).
  virtual void startRecording(Event* event) = 0;
  // Replay (logger mode 126), driven by the controller's replay step: the record chosen
  // (its number, 0 none), reset, start of the replay (1 started), one replay step at time (0
  // on failure), a move to time (the time reached, 0 on failure) and the record's end time.
  virtual void setRecord(int record) = 0;
  virtual int record() = 0;
  virtual void reset() = 0;
  virtual int startReplay() = 0;
  virtual int replayStep(double time) = 0;
  virtual double moveTo(double time) = 0;
  virtual double endTime() = 0;

  // What the running engine notes while it records (each does nothing unless recording): the
  // logger mode test (the control block's word), entities made from a catalog entry or from
  // another entity, removed, restored at the start of a recording (with their start event),
  // given a new start event, renamed; the GUI's events, the graphics records, user records.
  virtual int inMode(int mode) {
    (void)mode;
    return 0;
  }
  virtual void logCatalogEntity(Cv_Entity*, int, const WCoord&, const char*) {}
  virtual void logClonedEntity(const char*, const char*, int, const WCoord&, const char*) {}
  virtual void logRemoval(Cv_Entity*) {}
  virtual void logRestore(const char*, Event*, int) {}
  virtual void updateRestore(Cv_Entity*, Event*) {}
  virtual void logRename(int, const char*, const char*) {}
  virtual void logEvent(Event*) {}
  virtual void logGraphics(const GphItem*) {}
  virtual void logUserData(int, int, const void*) {}
};

// The run's timeline log and the SQL object.
class Timeline {
 public:
  virtual ~Timeline();
  virtual void reset() = 0;
  // An event or fact that reached a logic (the logic's runtime object); a named entry of a
  // kind about an object (logged, and recorded while the logger records).
  virtual void addEvent(Event*, Cv_Base*) {}
  virtual void addFact(Event*, Cv_Base*) {}
  virtual void add(const char*, int, Cv_Base*) {}
  // An event the runtime network dispatched to one of its objects (a socket, a federation
  // item): entered as an event that reached that object.
  virtual void addNetworkEvent(Event*, Cv_Base*) {}
};
// The SQL object connects the database's active SQL schema: init connects (a failure is
// reported and leaves it not ready), create creates the schema's tables or reads their rows
// (run only when ready), clean disconnects. The generated code of a database with an active
// schema gives it (Cv_SqlDb); the controller makes it at start-up and cleans it at shutdown.
class SqlObject {
 public:
  virtual ~SqlObject();
  virtual void init() = 0;
  virtual void create() = 0;
  virtual void clean() = 0;
  virtual bool isReady() = 0;
};
// The snapshot manager: one snapshot (a data file and a reference index) open at a time, and
// the list of the snapshots taken during the life of the controller, each with its stamp.
class SnapshotMgr {
 public:
  virtual ~SnapshotMgr();
  // Opens the snapshot name for writing (mode 1) or reading (mode 2); 1 when open.
  virtual int open(const char* name, int mode, int stamp) = 0;
  virtual void close() = 0;
  // The stream of the open snapshot (null when none is open).
  virtual SnapshotStream* stream() = 0;
  // The name of the snapshot taken nearest to stamp, null when none was taken.
  virtual const char* findNearest(int stamp) = 0;
  virtual int takenCount() = 0;
  virtual const char* takenName(int i) = 0;   // null out of range
  virtual void deleteAll() = 0;
  virtual void deleteAfter(int stamp) = 0;
};

// Runtime graph, pattern and batch managers.
class Cv_GraphMgr {
 public:
  virtual ~Cv_GraphMgr();
  virtual int build(RuntimeWorld* world) = 0;   // how many graphs
  virtual void start() = 0;
  virtual void state(int state) = 0;            // 8 at a stop, 9 at the end
  virtual Cv_Base* findElement(const char* graph, const char* element) = 0;
  // The items' part of a controller snapshot; restore refuses a record cut short; rebuild
  // relinks what restore read.
  virtual int snapshot(SnapshotStream* stream) = 0;
  virtual int restore(SnapshotStream* stream) = 0;
  virtual void rebuild() = 0;
  // An entity's charts: the chart of that name the owner feeds (null when none), a sample,
  // the data file closed and deleted.
  virtual Cv_Base* findChart(Cv_Base* owner, const char* name) {
    (void)owner;
    (void)name;
    return nullptr;
  }
  virtual void chartData(Cv_Base*, float, float, float) {}
  virtual void removeChartFile(Cv_Base*) {}
};
class Cv_PatternMgr {
 public:
  virtual ~Cv_PatternMgr();
  virtual int build(RuntimeWorld* world) = 0;   // how many patterns
  virtual void everySecond() = 0;
  virtual void stop() = 0;
  virtual Cv_Base* findElement(const char* pattern, const char* element) = 0;
  // An entity leaves the run: no formation slot keeps it.
  virtual void forgetEntity(Cv_Base* entity) = 0;
  // The items' part of a controller snapshot; restore refuses a record cut short; rebuild
  // relinks what restore read.
  virtual int snapshot(SnapshotStream* stream) = 0;
  virtual int restore(SnapshotStream* stream) = 0;
  virtual void rebuild() = 0;
};
class Cv_BatchMgr {
 public:
  virtual ~Cv_BatchMgr();
  virtual void start() = 0;
  virtual int runCounter() = 0;
  virtual void everySecond() = 0;
  // Once a second of a batch run: 1 ends the run.
  virtual int cond(int second) = 0;
  // End of a run: 2 when no run follows.
  virtual int endOfRun() = 0;
  virtual void finish() = 0;
};
