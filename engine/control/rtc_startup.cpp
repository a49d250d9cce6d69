// The controller's start-up, database load, run preparation (init) and shutdown.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/shared_memory.h"
#include "core/temp_strings.h"
#include "engine/features/cv_features.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/cv_hmi.h"
#include "hmi/sprite_mgr.h"
#include "engine/networks/cv_network.h"
#include "engine/control/run_logger.h"
#include "engine/control/run_timeline.h"
#include "engine/control/snap_file.h"
#include "engine/control/cv_graphs.h"
#include "engine/control/cv_patterns.h"
#include "engine/control/cv_batches.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/user_files.h"
#include "link/engine_notices.h"
#include "link/link_attach.h"
#include "link/shared_word.h"

Cv_RTC* cv_rtc = nullptr;
int rtcFirstRun = 1;
int rtcQuitAfterStop = 0;
int rtcClosing = 0;
int rtcTimeControlWarned = 0;
bool (*rtcInterruptTest)() = nullptr;

namespace {

const char kLogName[] = "sim_out.txt";

void vlog(const char* format, va_list args) {
  if (!logFile) return;
  vfprintf(logFile, format, args);
  fflush(logFile);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return std::string();
  return path.substr(0, slash);
}

// A folder where a log may go: not empty, not the root, no drive letter.
bool usableFolder(const std::string& folder) {
  return !folder.empty() && !fsIsRootLike(folder.c_str()) && !fsHasDrive(folder.c_str());
}

FILE* tryLog(const std::string& folder, char* pathOut, int pathSize) {
  if (!usableFolder(folder)) return nullptr;
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  path += "/";
  path += kLogName;
  FILE* f = fileCreateFresh(path.c_str());
  if (f && pathOut && pathSize > 0) {
    std::strncpy(pathOut, path.c_str(), static_cast<size_t>(pathSize) - 1);
    pathOut[pathSize - 1] = '\0';
  }
  return f;
}

void sleepSeconds(int seconds) { clockSleepMs(seconds * 1000); }

// A file (not a folder) under that path.
bool exportExists(const std::string& path) {
  FsInfo info;
  return fsStat(path.c_str(), &info) && info.exists && !info.isDir;
}

// Start value of the controller's own timestamp (timeStart).
int64_t realTimeStart = 0;

// The runtime exports the start-up looked for and could not load, joined by " and " (empty
// when one loaded), for the GUI once the rings are attached.
std::string exportsNotLoaded;

}  // namespace

void rtcSay(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  vfprintf(stdout, format, args);
  fputc('\n', stdout);
  fflush(stdout);
  vlog(format, copy);
  if (logFile) {
    fputc('\n', logFile);
    fflush(logFile);
  }
  va_end(copy);
  va_end(args);
}

void rtcLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(format, args);
  va_end(args);
}

FILE* openEngineLog(int autostart, char* pathOut, int pathSize) {
  if (pathOut && pathSize > 0) pathOut[0] = '\0';
  FILE* f = nullptr;
  std::string first;   // the folder tried first, when there was one
  if (autostart) {
    first = folderOf(fsModulePath());
  } else {
    const char* install = getCorvaneDir();
    if (install) first = install;
    // The fixed install path of the original platform ("C:\..\sim_out.txt") carries a drive
    // letter: such a path is never found here, so the next fallback follows directly.
  }
  if (!first.empty()) f = tryLog(first, pathOut, pathSize);
  if (!f) {
    f = tryLog(userTempDir(), pathOut, pathSize);
    // Said where the log went, as one looks for it in the first folder.
    if (f && !first.empty())
      std::printf("cannot create %s in %s: the engine log is %s\n", kLogName, first.c_str(),
                  pathOut ? pathOut : "in the private temporary folder");
  }
  return f;
}

// ---- start-up ----------------------------------------------------------------------------------

void Cv_RTC::fail(const char* text) {
  if (text) {
    rtcLog("%s", text);
    fputs(text, stdout);
    fflush(stdout);
  }
  if (logFile) {
    fclose(logFile);
    logFile = nullptr;
  }
  sleepSeconds(3);
  std::exit(-1);
}

void Cv_RTC::openLog() {
  char path[1024];
  logFile = openEngineLog(genAutostart(), path, sizeof path);
  if (!logFile) {
    fputs("Cannot create sim_out.txt!\nAborting!\n", stdout);
    fflush(stdout);
    sleepSeconds(3);
    std::exit(-1);
  }
  if (!genAutostart() && !getCorvaneDir()) {
    std::printf("CORVANE_DIR is not set: the engine log is %s\n", path);
  }
}

namespace {

// The graphics ring's copy for the recording.
void recordGraphics(const GphItem* record) {
  if (cv_rtc && cv_rtc->logger) cv_rtc->logger->logGraphics(record);
}

// The feature managers' messages go to the GUI as the controller's.
void informThroughRtc(void* user, const char* title, const char* text) {
  static_cast<Cv_RTC*>(user)->inform(title, text);
}

}  // namespace

Cv_RTC::Cv_RTC() {
  // 1. Every field starts cleared (member initialisers); the process-wide values too.
  cv_rtc = this;
  rtcFirstRun = 1;
  rtcQuitAfterStop = 0;
  rtcClosing = 1;
  rtcTimeControlWarned = 0;
  engineClockReset();
  needsInit = 1;
  focusKind = -1;
  const GeneratedEngine& gen = cvGenerated();
  snapshots = gen.createSnapshots ? gen.createSnapshots() : new SnapFile();

  // 2. The engine log.
  openLog();

  // 3. Banner.
  clearFocus();
  std::puts("+------------------------------------------+");
  std::puts("|  Corvane Simulation Engine  version 6.10  |");
  std::puts("|  platform: x86                           |");
  std::puts("+------------------------------------------+");
  std::fflush(stdout);

  // 4-5. Control and update blocks (their start values written by the link).
  engineAutostart = genAutostart();
  if (!engineAttachBlocks()) fail(nullptr);
  rtc_shm = ::rtc_shm;
  upd = ::upd_shm;
  startupWord = 1;
  speedControl = 1;
  setSpeed(1.0f);
  step = 1.0 / 30.0;
  engineClock.baseFrequency = 30;
  waitThreshold = 1.0 / 60.0;
  wordStore(&rtc_shm->eff_freq, 30);

  // 6. The monotonic clock.
  counterFrequency = clockFrequency();
  if (counterFrequency <= 0) fail("Cannot find High Performance Frequency on this CPU!\nAborting!\n");

  // 7. The monitor ring stays unbound and the graphics ring is bound (done by the link).
  // 8. The database.
  if (gen.createWorld) world = gen.createWorld();

  // 9. The runtime export; the database's run options hold from here on.
  loadExport();
  if (gen.runtimeSetup) gen.runtimeSetup(this);

  // 10. Rings and entity pool.
  std::puts("Initialize Shared-Mem...");
  EngineLinkSetup link;
  link.entityPoolSize = genEntPoolSize();
  link.simEventPool = genEvtPoolSize("sim");
  link.guiEventPool = genEvtPoolSize("gui");
  if (!engineAttachRings(link)) rtcLog("Some rings or the entity pool could not be attached\n");
  // The GUI that started the engine hears of a missing database before it asks for a run.
  if (!exportsNotLoaded.empty()) rtcInform(kNoDatabaseTitle, exportsNotLoaded.c_str());
  if (gen.createBatches) {
    batchs = gen.createBatches();
  } else if (gen.getBatchTbl) {
    auto* manager = new Cv_BatchManager;
    manager->build(world);
    batchs = manager;
  }

  // 11. Networks.
  std::puts("Setting up Networks...");
  int networksDefined = 0;
  if (gen.createNetwork) {
    networks = gen.createNetwork();
    if (networks) networksDefined = networks->build(world ? world->networkDefinitions() : nullptr);
  }
  std::puts("Initialize Networks...");
  if (networks) networks->init(INIT, nullptr);

  // 12. Logger.
  std::puts("Initialize Logger...");
  // The generated table may name its own logger; else the controller's recorder. The
  // graphics ring hands it a copy of every record while it records.
  logger = gen.createLogger ? gen.createLogger(world) : new RunLogger(world);
  rtGraphics.loggerSink = logger ? recordGraphics : nullptr;

  // 13. HMI and sprites (both kept only when there is a sprite), then the HMI window.
  std::puts("Initialize HMI manager...");
  buildHmi();

  // 14. Timeline; networks without any definition are dropped.
  timeline = gen.createTimeline ? gen.createTimeline() : new RunTimeline();
  if (networks && !networksDefined) {
    delete networks;
    networks = nullptr;
  }

  // 15-16. SQL and the global hooks.
  std::puts("Initialize SQL...");
  if (gen.createSql) sql = gen.createSql();
  if (sql) {
    sql->init();
    if (sql->isReady()) sql->create();
  }
  if (gen.globalInit) gen.globalInit(INIT, nullptr);
  std::puts("Initialize Global...");
  if (gen.globalHook) gen.globalHook(INIT, nullptr);

  // 17-19.
  wordStore(&rtc_shm->sim_mode, RTC_Idle);
  lastState_ = RTC_Idle;
  logLinkBlocks();
  std::puts("RTC initialized successfully");
  std::fflush(stdout);
  rtcClosing = 0;
}

void Cv_RTC::buildHmi() {
  HmiSprites* root = world ? world->hmiRoot() : nullptr;
  // An export written where the widget libraries could not be loaded carries no sprite: the
  // generated sprites have nothing to be built from, and the run goes on without HMI.
  if (root && cvGenerated().spriteTable && root->countAll() == 0) {
    rtcSay("The runtime database carries no sprites: the engine runs without HMI");
    return;
  }
  if (root && cvGenerated().spriteTable) {
    hmi = new Cv_Hmi;
    hmi->build(root);
    sprites = new Cv_SpriteMgr;
    sprites->build(root, hmi);
  }
  if (!sprites || sprites->count() == 0) {
    delete sprites;
    sprites = nullptr;
    delete hmi;
    hmi = nullptr;
    return;
  }
  if (world && world->databaseName()) hmi->title = world->databaseName();
  hmi->initiate();
}

void Cv_RTC::loadExport() {
  const char* name = cvGenerated().databaseName;
  const char* folder = genRuntimePath();
  int loaded = 0;
  std::string tried;   // the paths looked at, for the lines of a failure
  exportsNotLoaded.clear();
  if (name && *name && folder && *folder) {
    std::string path = std::string(folder) + "/" + name + ".rt";
    tried = path;
    if (exportExists(path)) {
      rtcLog("Will try to open %s in %s...\n", name, folder);
      loaded = loadDatabase(folder, name);
    }
  }
  if (loaded) return;
  rtcLog("Failed! Cannot find or load the Database!\n");
  const std::string own = folderOf(fsModulePath());
  if (name && *name && usableFolder(own)) {
    std::string path = own + "/" + name + ".rt";
    tried += (tried.empty() ? "" : " and ") + path;
    if (exportExists(path)) {
      rtcLog("Will retry to open %s in %s...\n", name, own.c_str());
      loaded = loadDatabase(own.c_str(), name);
    }
  }
  if (loaded) return;
  rtcLog("Failed again! Cannot find or load the Database!\n");
  // Said on the console too (and, once the rings are there, to the GUI): the engine goes on
  // ready, with no scenario to run.
  exportsNotLoaded = tried.empty() ? std::string("no path (the engine names no database)") : tried;
  const std::string line = "The engine has no database: no runtime export could be loaded (tried " +
                           exportsNotLoaded +
                           "); write it from the design side (Database::writeRuntime, or START in "
                           "rundesk), into the runtime folder CORVANE_RT_DIR or beside the program";
  rtcSay("%s", line.c_str());
}

int Cv_RTC::loadDatabase(const char* folder, const char* name) {
  if (!folder || !name) return 0;
  if (!world) {
    rtcLog("No database object to load %s into\n", name);
    return 0;
  }
  std::string path = std::string(folder) + "/" + name + ".rt";
  if (!world->readRuntime(path.c_str())) return 0;
  // The options of the loaded database: the link's switches.
  world->linkSwitches(&options.monitorSwitch, &options.interfaceSwitch);
  rtcSay("Having loaded environnement for: %s", world->databaseName() ? world->databaseName() : name);
  const char* current = world->currentScenarioName();
  char held[80];
  copyFieldText(held, sizeof held, rtc_shm ? rtc_shm->scenario : nullptr, sizeof held);
  if (current && *current && world->hasScenario(current) && held[0] == '\0') {
    selectScenario(current);
  }
  return 1;
}

void Cv_RTC::selectScenario(const char* name) {
  if (!rtc_shm || !name || !*name) return;
  putFieldText(rtc_shm->scenario, sizeof rtc_shm->scenario, name);
}

const char* Cv_RTC::scenarioName() {
  if (!rtc_shm) return "???";
  char* out = strGetNew(static_cast<int>(sizeof rtc_shm->scenario));
  if (!out) return "???";
  // The block is written by another program: a name without terminator is cut at 79.
  copyFieldText(out, static_cast<int>(sizeof rtc_shm->scenario) + 1, rtc_shm->scenario,
                sizeof rtc_shm->scenario);
  return out;
}

void Cv_RTC::checkMonitor() {
  engineCheckMonitor(options.monitorSwitch);
  if (rtMonitor.isBound()) rtMonitor.channel().resetIndexes();
  rtMonitor.channel().clearStack();
}

void Cv_RTC::checkRtInterface() {
  engineCheckRtInterface(options.interfaceSwitch);
  guiInterface.channel().clearStack();
  simInterface.channel().clearStack();
}

void Cv_RTC::timeStart() { realTimeStart = clockNowNs(); }

float Cv_RTC::getCurrentRealTime() {
  return static_cast<float>(static_cast<double>(clockNowNs() - realTimeStart) / 1e9);
}

void Cv_RTC::clearFocus() {
  focusEntity = nullptr;
  focusObject = nullptr;
  focusKind = -1;
}

// ---- run preparation -----------------------------------------------------------------------------

void Cv_RTC::init(MData* data) {
  const GeneratedEngine& gen = cvGenerated();
  // 1. The start-up event, held once more than its creation reference.
  if (startEvent) {
    startEvent->release();
    startEvent->release();
  }
  startEvent = new Event("INIT", data, nullptr);
  startEvent->hold();

  // 2.
  checkMonitor();
  checkRtInterface();
  Cv_Features::setInform(informThroughRtc, this);
  if (gen.globalHook) gen.globalHook(INIT, startEvent);
  if (gen.runtimeSetup) gen.runtimeSetup(this);

  // 3. Graph and pattern managers (a second init replaces them).
  delete graphs;
  graphs = gen.createGraphs ? gen.createGraphs() : gen.getGraphTbl ? new Cv_GraphManager : nullptr;
  delete patterns;
  patterns = gen.createPatterns ? gen.createPatterns()
             : gen.getPatternTbl ? new Cv_PatternManager : nullptr;

  // 4. The scenario to run.
  const char* wanted = scenarioName();
  if (world && !world->hasScenario(wanted)) {
    const char* other = world->currentScenarioName();
    if (!other || !world->hasScenario(other)) other = world->firstScenarioName();
    if (other) selectScenario(other);
  }

  // 5.
  if (graphs && graphs->build(world) == 0) {
    delete graphs;
    graphs = nullptr;
  }
  if (patterns && patterns->build(world) == 0) {
    delete patterns;
    patterns = nullptr;
  }

  // 6-7. The runtime scenarios.
  const char* current = nullptr;
  if (world && world->buildScenarios(scenarioName())) current = world->runningScenarioName();
  if (userCallback) userCallback("_SelectScn", world);
  if (current) {
    if (logger) logger->prepare(current, startEvent);
    world->activate(startEvent);
    if (networks) {
      networks->setScenario(cvCurrentScenario);
      networks->activate(startEvent, nullptr);
    }
  } else {
    rtcLog("No scenario selected! Use: Cv_RTC::selectScenario(char*);\n");
  }

  // 8-10.
  if (sprites) {
    sprites->setScenario(cvCurrentScenario);
    sprites->activateAll(startEvent, nullptr);
  }
  if (options.asynchronous && genAutostart() && rtc_shm) wordStore(&rtc_shm->sim_mode, RTC_Starting);
  if (gen.globalInit) gen.globalInit(RESET, nullptr);
}

// ---- shutdown -------------------------------------------------------------------------------------

void Cv_RTC::deleteServices() {
  delete graphs;
  graphs = nullptr;
  delete patterns;
  patterns = nullptr;
  delete networks;
  networks = nullptr;
  if (hmi) {
    // The panels' and windows' last phase while their sprites still exist.
    hmi->close();
    hmi->clear();
  }
  delete sprites;   // before the display manager, which forgets them
  sprites = nullptr;
  delete hmi;
  hmi = nullptr;
  rtGraphics.loggerSink = nullptr;
  delete logger;
  logger = nullptr;
  delete world;  // the scenario list and the database
  world = nullptr;
  delete batchs;
  batchs = nullptr;
  delete timeline;
  timeline = nullptr;
}

Cv_RTC::~Cv_RTC() {
  const GeneratedEngine& gen = cvGenerated();
  Cv_Features::setInform(nullptr, nullptr);
  std::puts("Closing RTC...");
  std::fflush(stdout);
  if (rtc_shm) {
    wordStore(&rtc_shm->sim, 0);
    wordStore(&rtc_shm->sim_mode, RTC_Terminated);
  }
  if (rtcClosing) {
    std::puts("skipped");
  } else {
    rtcClosing = 1;
    sleepSeconds(1);
    std::puts("Freeing RTC...");
    std::fflush(stdout);
    if (gen.globalHook) gen.globalHook(EXIT, nullptr);
    if (gen.federateExit) gen.federateExit();
    if (world) world->exitScenario();
    deleteServices();
    if (logFile) {
      fflush(logFile);
      fclose(logFile);
      logFile = nullptr;
    }
    if (sql) {
      if (gen.globalInit) gen.globalInit(EXIT, nullptr);
      sql->clean();
      delete sql;
      sql = nullptr;
    }
    if (cv_rtc == this) cv_rtc = nullptr;
    if (startEvent) {
      startEvent->release();
      startEvent->release();
      startEvent = nullptr;
    }
    utilCleanup();
    rtcClosing = 0;
    std::puts("RTC done");
    std::fflush(stdout);
  }
  delete snapshots;
  snapshots = nullptr;
  engineDetachLink();
  if (cv_rtc == this) cv_rtc = nullptr;
}
