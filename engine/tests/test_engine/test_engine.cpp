// test_engine: an engine program built from the runtime library with hand-written stand-ins
// for what the code generator writes for a database ("test_world"): its hooks, its pool
// sizes and its world: the database read from the runtime export
// ("<CORVANE_RT_DIR>/test_world.rt", as the design side writes it), whose current scenario
// prints its phases and counts its steps.
// Options (the generated program's settings, given on the command line for the tests):
//   --time-control N   0 sleep, 1 busy wait, 2 outside clock (canTic)
//   --autostart        the generated autostart answers true
//   --start-mode N     the options' start mode
//   --async            asynchronous engine
//   --step-work-ms N   each scenario step works N milliseconds
//   --stop-at S        the scenario asks for a stop at simulation second S
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/database_world.h"
#include "engine/engine_main.h"
#include "engine/engine_services.h"
#include "engine/event.h"
#include "engine/generated_entry.h"
#include "engine/rtc.h"
#include "platform/clock.h"
#include "link/ring_records.h"

namespace {

struct Settings {
  int timeControl = 0;
  int autostart = 0;
  int startMode = 0;
  int async = 0;
  int stepWorkMs = 0;
  double stopAt = -1;
} settings;

class TestWorld : public DatabaseWorld {
 public:
  void activate(Event*) override { say("activate"); }
  void deactivate(int reason) override { say("deactivate", reason); }
  void start() override {
    steps_ = 0;
    say("start");
  }
  void pause() override { say("pause"); }
  void resume() override { say("resume"); }
  void stop() override { say("stop", steps_); }
  void exitScenario() override { say("exit"); }
  void phase(int code, MData* data) override {
    if (code == TIME_JUMP && data && data->data) {
      say("time jump to", *static_cast<int32_t*>(data->data));
    }
  }
  int step(double time) override {
    if (!runningScenarioName()) return 0;
    steps_++;
    if (settings.stepWorkMs > 0) clockSleepMs(settings.stepWorkMs);
    if (settings.stopAt >= 0 && time >= settings.stopAt) return 2;
    return 0;
  }
  int dispatchEvent(Event* event, int kind) override {
    if (!runningScenarioName()) return 0;
    char text[129] = {0};
    if (event->data) std::memcpy(text, event->data, 128);
    std::printf("scenario %s: event %s kind %d text \"%s\"\n", runningScenarioName(), event->name,
                kind, text);
    return 1;
  }

 private:
  void say(const char* what, int n = -1) {
    const char* current = runningScenarioName();
    if (!current) return;
    if (n >= 0) {
      std::printf("scenario %s: %s %d\n", current, what, n);
    } else {
      std::printf("scenario %s: %s\n", current, what);
    }
  }

  int steps_ = 0;
};

// ---- the generated functions ----

int autostart() { return settings.autostart; }

void runtimeSetup(Cv_RTC* rtc) {
  rtc->setClockFreq(30);
  rtc->setIntegrationTime(1.0 / 30.0);
  rtc->options.timeControlMode = settings.timeControl;
  rtc->options.asynchronous = settings.async;
  rtc->options.startMode = settings.startMode;
}

const char* getRuntimePath() {
  const char* folder = std::getenv("CORVANE_RT_DIR");
  return folder && *folder ? folder : nullptr;
}

int rtEntPoolSize() { return 100; }

int sgEvtPoolSize(const char* ring) {
  if (ring && std::strcmp(ring, "sim") == 0) return 50;
  if (ring && std::strcmp(ring, "gui") == 0) return 10;
  return 0;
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
      settings.stepWorkMs = std::atoi(next);
      i++;
    } else if (std::strcmp(a, "--stop-at") == 0) {
      settings.stopAt = std::atof(next);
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
  return cvEngineMain(&generated);
}
