// `Cv_RTC`: the runtime controller of an engine program, one per process (`cv_rtc`). Its
// constructor opens the engine log "sim_out.txt", attaches the control and update blocks
// shared with the GUI, loads the runtime export, attaches the rings and the entity pool and
// creates the networks, logger, HMI, timeline and SQL objects, leaving the state word at
// RTC_Idle (2). `tic` then runs one transition of the state machine per call (start, one
// paced running step, pause, resume, stop, quit); the runtime scenarios are built at the
// first start. Times in simulation seconds; pacing on the monotonic clock with absolute
// deadlines (platform/clock.h). Single-threaded: only the main loop calls it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/kernel/engine_clock.h"
#include "engine/kernel/engine_services.h"
#include "engine/kernel/event.h"
#include "engine/kernel/runtime_data.h"
#include "link/link_blocks.h"

class Cv_Base;
class Cv_Entity;
class Cv_Network;
class Viewer;
class Cv_Hmi;
class Cv_SpriteMgr;

// How the engine runs (the database options the controller reads; runtimeSetup sets them).
struct EngineRunOptions {
  int timeControlMode = 0;   // 0 sleep, 1 busy wait, 2 an outside clock through canTic
  int asynchronous = 0;      // no pacing inside tic (the main loop waits 33 ms)
  int startMode = 0;         // 1: start once automatically and stay in pause
  int noCatchUp = 0;         // 1: a late cycle is not made up
  int monitorSwitch = 0;     // bind the monitor ring (the loaded database's options say)
  int interfaceSwitch = 0;   // bind the interface rings (likewise)
};

// Largest requested time scale taken from the control block (real seconds per simulated
// second); larger or negative requests are refused with a log line.
constexpr double RTC_MAX_TIME_SCALE = 100.0;

class Cv_RTC {
 public:
  // Start-up. A fatal failure (log, control or update block, monotonic clock) ends the
  // process with exit code -1 after its message.
  Cv_RTC();
  // Shutdown; leaves sim_mode 9 and sim 0.
  ~Cv_RTC();
  Cv_RTC(const Cv_RTC&) = delete;
  Cv_RTC& operator=(const Cv_RTC&) = delete;

  // ---- start-up, database, scenario ----
  void init(MData* data);
  int loadDatabase(const char* folder, const char* name);
  void selectScenario(const char* name);
  // The control block's scenario name (a terminated copy), "???" without a control block.
  const char* scenarioName();
  void checkMonitor();
  void checkRtInterface();
  RuntimeWorld* getDatabase() { return world; }
  EngineRunOptions& getDbOptions() { return options; }
  void timeStart();
  float getCurrentRealTime();

  // ---- step and state machine ----
  int tic(double stepSeconds);
  int tic() { return tic(step); }
  int run();
  int canTic(float elapsed);
  void start();
  void pause();
  void resume();
  void stop();
  void stopNoRestart();
  int terminate();
  void restart();
  void changeScenario(const char* name);
  void setSpeed(float factor);
  void setTimeScale(double scale);
  void resetRun(Event* event);
  void cleanRun(Event* event);

  // ---- focus, statistics, date, broadcasts ----
  // The focus of the GUI on an entity (a Cv_Entity of the current scenario) and one of its
  // behaviour objects (kind 1 logic, 28 knowledge, 38 model, 137 behaviour tree; 14 the
  // entity alone). The update block mirrors the focused entity's name.
  void focus(Cv_Base* entity, int kind, const char* objectName);
  void unfocus(Cv_Base* entity);
  void focusById(int id);
  void focusPrevious();
  void focusNext();
  // Monitor traces are sent: the monitor ring is bound, no batch run, and the time scale is
  // at least 1 / CRV_MONITOR_LIMIT (read once, default 16).
  int canMonitor();
  void printStats();
  // The scenario's start date plus the whole simulated seconds (the seconds alone without a
  // start date), seconds since 1970; and as "%d %s %d - %s" in local time (temporary text).
  int64_t currentDate();
  const char* dateText();
  // An event to the scenario (kind 7), the networks (8) and the sprites (20); kind 0 all three.
  void raiseToAll(Event* event, int kind);
  void raiseNamedToAll(const char* name, int kind);
  // The value form: tag and data as MData::set. Networks of kinds 9, 10 and 26 to 28 are
  // asked too. The reply: the networks' answer when they were asked, else 0, with the name.
  struct RaiseReply {
    int32_t code;
    const char* name;
  };
  RaiseReply raiseValueToAll(const char* name, int tag, void* data, int kind);
  // The user callback with the name and data; its answer, 0 when none is set.
  int notifyUser(const char* name, void* data);
  // "__Keyboard": the key name with its "CTRL-" and "SHIFT-" parts, printed and sent.
  void keyboardEvent(Event* event);
  // The focus request of the update block (a positive word written by the GUI).
  void takeFocusRequest();

  // ---- replay and recording modes (rtc_replay.cpp) ----
  // One transition of the replay state machine (logger mode 126), as tic in a run.
  int replayTic(double stepSeconds);
  // The replay loop of run: "Simulation Engine is ready for Replay" ... "Replay ends!"; it
  // returns RTC_Idle to its caller on a logger error or when the logger leaves replay mode.
  int replayRun();
  // Logger mode 125 (0 while replaying); with restart the logger starts afresh.
  int setRecordMode(int restart);
  // Logger mode 126 with the record of the name "<x>_<number>[_...].log", or the logger's own
  // record without a name; 0 while recording or without a record.
  int setReplayMode(const char* recordName);
  // The current viewer of the engine's database (the first enabled viewer that is not an
  // add-on), or null; viewerSetting: the enabled flag of the first viewer of the kind, 0 when
  // there is none (rtc_viewers.cpp). A world that is not the engine's database: none and 0.
  Viewer* currentViewer();
  int viewerSetting(int kind);

  // ---- snapshots (rtc_snapshot.cpp) ----
  // Writes the snapshot name (identifier characters only) with stamp number: the controller
  // record, the scenario's, the graphs' and the patterns'. 0, with "Cannot Snapshot on: %s!"
  // to the GUI, when it cannot be opened.
  int snapshot(int32_t number, const char* name);
  // The snapshot "<scenario>_<whole seconds>" numbered with those seconds.
  int snapshotNow();
  // Reads the snapshot back; a file cut short, of another format or not matching this run
  // is refused and nothing of the controller changes ("Cannot Restore from: %s!" when it
  // cannot be opened). Then the focus is bound again by ids and the objects rebuilt.
  int restore(const char* name);
  int restoreIndex(int i);          // the i-th snapshot taken; 0 when none
  int restoreNearest(int seconds);  // the snapshot taken nearest to seconds; 0 when none
  void deleteSnapshots();
  void deleteSnapshotsAfter(int seconds);
  // "__Snapshot" and "__Restore" of the GUI: int32 number, then the name.
  void snapshotEvent(Event* event);
  int writeState(SnapshotStream* stream);
  int readState(SnapshotStream* stream);

  // ---- messages to the GUI ----
  void inform(const char* title, const char* text);
  void postText(const char* name, const char* text, int offset);
  void setMouseCursor(int n);

  // ---- clock ----
  int getClockFreq() const { return engineClock.baseFrequency; }
  void setClockFreq(int hz);
  double getIntegrationTime() const { return step; }
  void setIntegrationTime(double seconds);
  double getCurrentTime() const { return engineClock.currentTime; }
  double getTimeScale() const { return engineClock.timeScale; }
  int32_t getCycleCounter() const { return engineClock.cycle; }

  // ---- fields ----
  RuntimeWorld* world = nullptr;           // the database and the runtime scenarios
  Cv_Network* networks = nullptr;
  Logger* logger = nullptr;
  SqlObject* sql = nullptr;
  Cv_GraphMgr* graphs = nullptr;
  Cv_PatternMgr* patterns = nullptr;
  Cv_BatchMgr* batchs = nullptr;
  Cv_SpriteMgr* sprites = nullptr;
  Cv_Hmi* hmi = nullptr;
  Timeline* timeline = nullptr;
  SnapshotMgr* snapshots = nullptr;
  RtcSharedMem* rtc_shm = nullptr;         // the control block (156 bytes)
  UpdSharedMem* upd = nullptr;             // the update block (168676 bytes)
  unsigned char runState[44] = {0};        // cleared at each run reset
  int32_t keepMembers = 0;
  int32_t startupWord = 0;                 // 1 after start-up
  int32_t speedControl = 0;                // 1: the GUI may change the time scale
  double step = 1.0 / 30.0;                // seconds per running step
  int32_t created = 0, deleted = 0;        // entities, statistics of the run
  float freqSum = 0.0f;                    // sum of the effective frequencies logged
  int32_t freqCount = 0;                   // seconds logged
  int32_t needsInit = 1;
  Cv_Base* focusEntity = nullptr;
  Cv_Base* focusObject = nullptr;
  int32_t focusKind = -1;
  EngineRunOptions options;
  uint32_t lastReportTick = 0;             // ms, monotonic
  uint32_t stepTick = 0;
  int64_t stepEndNs = 0;                   // counter at the end of the last step
  int64_t stepStartNs = 0;                 // counter at the start of the current step
  int64_t waitNs = 0;
  int64_t counterFrequency = 0;
  double elapsed = 0.0;                    // seconds of the last measured cycle
  double accumulated = 0.0;                // lag carried over, seconds
  double waitThreshold = 1.0 / 60.0;
  double lastLag = 0.0;
  int32_t waits = 0;                       // waits in the current second
  Event* startEvent = nullptr;             // "INIT", held with an extra reference
  int (*userCallback)(const char* name, void* data) = nullptr;

 private:
  void openLog();
  void fail(const char* text);
  void loadExport();
  // The HMI display and sprite managers from the world's HMI root and the generated sprite
  // table (none when no runtime sprite results), then the HMI window.
  void buildHmi();
  int runningStep();
  // Waits when enough lag has accumulated; 1 when it waited (waitNs: the wake-up reading).
  int pace();
  void stepWorld(double time, int* stopAsked);
  void takeGuiEvents();
  void takeInterfaceMessage();
  void reportSecond();
  void writeClockWords();
  void takeRequestedScale();
  void timeJump();
  int stopPass();
  void sendToReceivers(Event* event);
  int validState(int32_t mode);
  void clearFocus();
  void deleteServices();

  int32_t lastState_ = RTC_Initialising;  // the last state this controller left
};

// The controller of this process, or null.
extern Cv_RTC* cv_rtc;

// Process-wide flags of the controller (reset by the constructor).
extern int rtcFirstRun;
extern int rtcQuitAfterStop;
extern int rtcClosing;
extern int rtcTimeControlWarned;

// The run's timeline, when the controller has one: the event or fact that fires a waiting
// element of owner (the logic, knowledge or entity the element belongs to) is entered for
// that owner. Every executor enters what fires its elements through these two.
void rtcTimelineEvent(Event* event, Cv_Base* owner);
void rtcTimelineFact(Fact* fact, Cv_Base* owner);
// Writes a printf-style line to the console and the engine log.
void rtcSay(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Cv_RTC::inform without a controller object: the message posted to the GUI's event ring.
void rtcInform(const char* title, const char* text);
// The controller's runtime network, when there is one (engine/networks/): init with a phase,
// the event intake (its answer), and an entity that leaves the scenario. Nothing without.
int rtcNetworkInit(int phase, MData* data);
int rtcNetworkDispatch(Event* event, int kind);
void rtcNetworkEntityRemoved(Cv_Entity* entity);
// An entity destroyed: no network object keeps it as its entity.
void rtcNetworkEntityGone(Cv_Entity* entity);
// "_SelectFedItem": the federation item of that name posts its users, then its monitor
// report; 1 when found.
int rtcNetworkSelectFedItem(const char* name);
// Writes a printf-style line to the engine log only.
void rtcLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the engine log goes: autostart: the program's folder; else the install folder
// (CORVANE_DIR); then the per-user temporary folder. Never a root path. The chosen path in
// pathOut (when given). Null when no place works.
FILE* openEngineLog(int autostart, char* pathOut, int pathSize);

// The stop-request test of the main loop (a console signal posted); the controller's long
// loops (a time jump) end early on it.
extern bool (*rtcInterruptTest)();
