// test_engine: an engine program built from the runtime library with hand-written stand-ins
// for what the code generator writes for a database ("test_world"): its hooks, its pool
// sizes, its scenario table and its generated scenario, entity and player classes (the fixture
// classes of tests/support), over the database read from the runtime export
// ("<CORVANE_RT_DIR>/test_world.rt", as the design side writes it). The scenario prints its
// phases, the events it receives and what it counts.
// Options (the generated program's settings, given on the command line for the tests):
//   --time-control N   0 sleep, 1 busy wait, 2 outside clock (canTic)
//   --autostart        the generated autostart answers true
//   --start-mode N     the options' start mode
//   --async            asynchronous engine
//   --step-work-ms N   each scenario step works N milliseconds
//   --stop-at S        the scenario asks for a stop at simulation second S
//   --monitor          the monitor ring is bound (the database's options bind it too)
//   --blocking         the second main (cvEngineRun: the controller's blocking loop)
//   --quiet            the fixture keeps and prints no lines of its own (the engine's stay)
//   --pool-size N      the entity pool's slots (100)
//   --sim-ring N       the engine-to-GUI event ring's slots (50)
//   --gui-ring N       the GUI-to-engine event ring's slots (10)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/control/database_world.h"
#include "engine/control/engine_main.h"
#include "engine/kernel/engine_services.h"
#include "engine/kernel/event.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/tests/support/fixture_plan.h"
#include "engine/tests/support/fixture_world.h"
#include "link/ring_records.h"
#include "test_batches.h"

namespace {

struct Settings {
  int timeControl = 0;
  int autostart = 0;
  int startMode = 0;
  int async = 0;
  int monitor = 0;
  int blocking = 0;
  int poolSize = 100;
  int simRing = 50;
  int guiRing = 10;
} settings;

// The database's world: the runtime scenarios of the fixture classes; every event the
// scenario's intake receives is printed with its kind and payload text first.
class TestWorld : public DatabaseWorld {
 public:
  int dispatchEvent(Event* event, int kind) override {
    if (!runningScenarioName()) return 0;
    char text[129] = {0};
    if (event->data) std::memcpy(text, event->data, 128);
    std::printf("scenario %s: event %s kind %d text \"%s\"\n", runningScenarioName(), event->name,
                kind, text);
    std::fflush(stdout);
    return DatabaseWorld::dispatchEvent(event, kind);
  }
};

// ---- the generated functions ----

int autostart() { return settings.autostart; }

void runtimeSetup(Cv_RTC* rtc) {
  rtc->setClockFreq(30);
  rtc->setIntegrationTime(1.0 / 30.0);
  rtc->options.timeControlMode = settings.timeControl;
  rtc->options.asynchronous = settings.async;
  rtc->options.startMode = settings.startMode;
  // The database's options bind the monitor ring; --monitor binds it whatever they say.
  if (settings.monitor) rtc->options.monitorSwitch = 1;
}

const char* getRuntimePath() {
  const char* folder = std::getenv("CORVANE_RT_DIR");
  return folder && *folder ? folder : nullptr;
}

int rtEntPoolSize() { return settings.poolSize; }

int sgEvtPoolSize(const char* ring) {
  if (ring && std::strcmp(ring, "sim") == 0) return settings.simRing;
  if (ring && std::strcmp(ring, "gui") == 0) return settings.guiRing;
  return 0;
}

// A size option's value: a whole number from 2 on.
bool sizeOption(const char* option, const char* text, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end || v < 2 || v > 10000000) {
    std::fprintf(stderr, "test_engine: %s wants a size from 2 to 10000000, not \"%s\"\n", option,
                 text);
    return false;
  }
  *out = static_cast<int>(v);
  return true;
}

void globalInit(int phase, MData*) { std::printf("globalInit(%d)\n", phase); }

RuntimeWorld* createWorld() { return new TestWorld; }

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : "0";
    if (std::strcmp(a, "--time-control") == 0) {
      settings.timeControl = std::atoi(next);
      i++;
    } else if (std::strcmp(a, "--autostart") == 0) {
      settings.autostart = 1;
    } else if (std::strcmp(a, "--start-mode") == 0) {
      settings.startMode = std::atoi(next);
      i++;
    } else if (std::strcmp(a, "--async") == 0) {
      settings.async = 1;
    } else if (std::strcmp(a, "--step-work-ms") == 0) {
      fixtureSettings.stepWorkMs = std::atoi(next);
      i++;
    } else if (std::strcmp(a, "--stop-at") == 0) {
      fixtureSettings.stopAt = std::atof(next);
      i++;
    } else if (std::strcmp(a, "--monitor") == 0) {
      settings.monitor = 1;
    } else if (std::strcmp(a, "--blocking") == 0) {
      settings.blocking = 1;
    } else if (std::strcmp(a, "--quiet") == 0) {
      fixtureSettings.quiet = true;
    } else if (std::strcmp(a, "--pool-size") == 0 || std::strcmp(a, "--sim-ring") == 0 ||
               std::strcmp(a, "--gui-ring") == 0) {
      int* size = a[2] == 'p' ? &settings.poolSize
                              : (a[2] == 's' ? &settings.simRing : &settings.guiRing);
      if (!sizeOption(a, next, size)) return 1;
      i++;
    } else {
      std::fprintf(stderr, "test_engine: unknown option %s\n", a);
      return 1;
    }
  }
  static GeneratedEngine generated;
  generated.databaseName = "test_world";
  generated.autostart = autostart;
  generated.runtimeSetup = runtimeSetup;
  generated.globalInit = globalInit;
  generated.getRuntimePath = getRuntimePath;
  generated.rtEntPoolSize = rtEntPoolSize;
  generated.sgEvtPoolSize = sgEvtPoolSize;
  generated.createWorld = createWorld;
  generated.scenarioTable = fixtureScenarioTable;
  generated.createScenario = fixtureCreateScenario;
  generated.modelTable = fixtureModelTable;
  generated.createModel = fixtureCreateModel;
  generated.createPlanPoint = fixtureCreatePlanPoint;
  generated.getBatchTbl = testGetBatchTbl;
  generated.createBatch = testCreateBatch;
  fixtureSettings.print = true;
  // The main loop, or the second main with the controller's blocking loop.
  return settings.blocking ? cvEngineRun(&generated) : cvEngineMain(&generated);
}
