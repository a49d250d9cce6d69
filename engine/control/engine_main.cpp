// The generated program's main loop.
#include "engine/control/engine_main.h"

#include <cstdio>

#include "engine/install.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "link/shared_word.h"

namespace {

bool stopSignalled() { return signalsStopPending() != 0; }

// What the console control handler did, done from the loop.
void consoleStop(Cv_RTC* rtc) {
  rtcLog("Stop signal %d received\n", signalsStopPending());
  rtc->stop();
  rtc->tic(rtc->step);
  wordStore(&rtc->rtc_shm->sim, 0);
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Terminated);
  delete rtc;
}

// What both mains do before the controller exists.
void prepareProcess(const GeneratedEngine* generated) {
  // Line-buffered console so that a reader of a redirected output sees each line at once.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The process is an engine from here on: its design classes take the engine flavour.
  installEngine();
  cvSetGenerated(generated);
  signalsInstallStopHandler();
  rtcInterruptTest = stopSignalled;
}

}  // namespace

int cvEngineMain(const GeneratedEngine* generated) {
  prepareProcess(generated);
  Cv_RTC* rtc = new Cv_RTC;
  if (generated && generated->autorun) generated->autorun();
  std::puts("Simulation Engine is ready");
  std::fflush(stdout);

  while (wordLoad(&rtc->rtc_shm->sim)) {
    if (signalsStopPending()) {
      consoleStop(rtc);
      return 0;
    }
    int state;
    if (rtc->options.timeControlMode != 2) {
      state = rtc->tic(rtc->step);
    } else if (rtc->canTic(0.0f)) {
      state = rtc->tic(rtc->step);
    } else {
      clockSleepMs(1, stopSignalled);  // the outside clock is not due yet
      continue;
    }
    // Idle or paused (or an engine that is not paced inside its step): no busy loop.
    if (rtc->options.asynchronous || state == RTC_Idle || state == RTC_Paused) {
      clockSleepMs(33, stopSignalled);
    }
  }
  delete rtc;
  return 0;
}

int cvEngineRun(const GeneratedEngine* generated) {
  prepareProcess(generated);
  Cv_RTC* rtc = new Cv_RTC;
  if (generated && generated->autorun) generated->autorun();
  // A stop signal is seen by run itself: it stops the run and ends as on the quit state.
  rtc->run();
  delete rtc;
  return 0;
}
