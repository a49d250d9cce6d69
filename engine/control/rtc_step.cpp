// The controller's step: the state machine of the control block's state word, the running
// step with real-time pacing, the GUI's events and interface messages, the once-a-second
// report, time jumps, the external clock (canTic), the blocking loop (run) and the requests.
#include <cmath>
#include <cstring>

#include "core/temp_strings.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/networks/cv_network.h"
#include "platform/clock.h"
#include "link/link_attach.h"
#include "link/shared_word.h"

namespace {

// Turns the state word of the shared control block into work: tic takes one action for the state
// it finds and returns, while run loops until the word says terminated. Requests such as start,
// pause and stop broadcast to the sprites and write a new word, which the next pass of tic or run
// carries out. A running step joins clock, pacing, world, GUI input and report, and its pacing
// rests on wall-clock readings that one step leaves for the next. stopPass marks the engine for a
// new initialisation, and the following start brings the scenario back through resetRun.
bool interrupted() { return rtcInterruptTest && rtcInterruptTest(); }

// A missing block reads as terminated, so the requests that test the mode change nothing without
// one and need no null check of their own.
int32_t modeOf(RtcSharedMem* block) { return block ? wordLoad(&block->sim_mode) : RTC_Terminated; }

void setMode(RtcSharedMem* block, int32_t mode) {
  if (block) wordStore(&block->sim_mode, mode);
}

bool freeRun(RtcSharedMem* block) { return block && wordLoad(&block->max_speed) != 0; }

bool batchRun(RtcSharedMem* block) { return block && wordLoad(&block->batch) != 0; }

void federate(int state) {
  const GeneratedEngine& gen = cvGenerated();
  if (gen.federateState) gen.federateState(state);
}

// Stops a long loop: a stop or quit written into the block, or a console signal.
bool stopRequested(RtcSharedMem* block) {
  // Read once, so that both comparisons see the same value even if a peer writes in between.
  const int32_t mode = modeOf(block);
  return mode == RTC_Stopping || mode == RTC_Terminated || interrupted();
}

// What the blocking loop draws after a step: the entities and the player, then the scenario's
// hook with 1 unless its design scenario switches the drawing of entities off.
void drawAfterStep(Cv_Scenario* scen) {
  if (!scen) return;
  scen->entities.draw();
  if (scen->player && !scen->player->disabled) scen->player->draw();
  if (scen->drawsEntities()) scen->draw(1);
}

}  // namespace

// ---- requests ------------------------------------------------------------------------------------

void Cv_RTC::setClockFreq(int hz) {
  if (hz > 0) engineClock.baseFrequency = hz;
}

void Cv_RTC::setIntegrationTime(double seconds) {
  // The step scales the pacing target and moves the clock, so zero, negative, NaN and infinite
  // values leave the old step in force.
  if (seconds > 0 && std::isfinite(seconds)) step = seconds;
}

void Cv_RTC::setSpeed(float factor) {
  if (!speedControl) return;
  // The clock keeps the inverse of the speed: factor 2 gives scale 0.5, and a step of 0.02 s is
  // paced at 0.01 s. Factor 0 gives real time. An infinite factor gives scale 0, which is the free
  // run.
  engineClock.timeScale = factor == 0.0f ? 1.0 : 1.0 / static_cast<double>(factor);
  if (rtc_shm) wordStore(&rtc_shm->max_speed, engineClock.timeScale == 0.0 ? 1 : 0);
}

void Cv_RTC::setTimeScale(double scale) {
  if (!speedControl) return;
  engineClock.timeScale = scale;
  if (scale == 0.0 && rtc_shm) wordStore(&rtc_shm->max_speed, 1);
}

void Cv_RTC::start() {
  const int32_t mode = modeOf(rtc_shm);
  // Without a block the mode reads as terminated and this returns before the unguarded store
  // below. From a pause this begins a new run rather than resuming: the starting state puts the
  // clock back to 0.
  if (mode != RTC_Idle && mode != RTC_Paused) return;
  if (sprites) sprites->broadcast(START, startEvent);
  setMode(rtc_shm, RTC_Starting);
  // Clears what stopNoRestart may have left, or a batch would not go on after its next stop.
  wordStore(&rtc_shm->no_restart, 0);
}

void Cv_RTC::pause() {
  if (sprites) sprites->broadcast(PAUSE, startEvent);
  // The broadcast above goes out in any state, but the word changes only from a running one; the
  // pass that finds RTC_Pausing tells the world.
  if (modeOf(rtc_shm) == RTC_Started) setMode(rtc_shm, RTC_Pausing);
}

void Cv_RTC::resume() {
  if (modeOf(rtc_shm) == RTC_Paused) setMode(rtc_shm, RTC_Resuming);
}

void Cv_RTC::stop() {
  if (sprites) sprites->broadcast(STOP, startEvent);
  const int32_t mode = modeOf(rtc_shm);
  if (mode == RTC_Started || mode == RTC_Paused) setMode(rtc_shm, RTC_Stopping);
}

void Cv_RTC::stopNoRestart() {
  stop();
  // The flag is set only when the block now says stopping. This test also covers a missing block,
  // as modeOf then gives terminated.
  if (modeOf(rtc_shm) == RTC_Stopping) wordStore(&rtc_shm->no_restart, 1);
}

int Cv_RTC::terminate() {
  stopNoRestart();
  // Must be set before the tic, because stopPass reads it within that call. Outside a batch run
  // the one tic then goes from stopping through idle to terminated.
  rtcQuitAfterStop = 1;
  return tic(step);
}

void Cv_RTC::restart() {
  if (batchRun(rtc_shm)) {
    rtcSay("Batch Run Counter: %d", batchs ? batchs->runCounter() : 0);
  } else {
    clockSleepMs(50);
  }
  if (sprites) sprites->broadcast(START, startEvent);
  const int32_t mode = modeOf(rtc_shm);
  // After a stop the block is idle with needsInit set, so the start that follows runs the full
  // reset with startEvent.
  if (mode == RTC_Idle || mode == RTC_Paused) {
    setMode(rtc_shm, RTC_Starting);
    wordStore(&rtc_shm->no_restart, 0);
  }
  simEvents.push("_Restart", "", nullptr, 0, 0);
}

void Cv_RTC::changeScenario(const char* name) {
  const char* running = world ? world->runningScenarioName() : nullptr;
  // Asking for the scenario that already runs is no change: the run is not stopped.
  if (running && name && std::strcmp(running, name) == 0) return;
  if (sprites) sprites->broadcast(STOP, startEvent);
  const int32_t mode = modeOf(rtc_shm);
  if (mode == RTC_Started || mode == RTC_Paused) setMode(rtc_shm, RTC_Stopping);
  // The stop is carried out by tic, so it is called until the engine reports idle. Without a block
  // tic reports terminated and the loop ends as well.
  for (;;) {
    const int state = tic(step);
    if (state == RTC_Idle || state == RTC_Terminated) break;
  }
  clockSleepMs(1000);
  // Must come before the restart: resetRun compares the selected name with the running one and
  // swaps the scenarios when they differ.
  if (name && *name) selectScenario(name);
  restart();
}

// ---- messages to the GUI -------------------------------------------------------------------------

void Cv_RTC::inform(const char* title, const char* text) { rtcInform(title, text); }

void rtcInform(const char* title, const char* text) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  // At most 127 bytes go onto a zeroed payload, so a longer text is cut and still ends with a
  // zero.
  if (text) std::strncpy(reinterpret_cast<char*>(payload.raw), text, 127);
  simEvents.push("RTC", title ? title : "", &payload, EVT_INFO_CODE, 0);
}

void Cv_RTC::postText(const char* name, const char* text, int offset) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  if (text) std::strncpy(reinterpret_cast<char*>(payload.raw), text, 255);
  simEvents.push(name, "", &payload, 1006, offset);
}

void Cv_RTC::setMouseCursor(int n) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  const int32_t value = n;
  // The number travels as a 32-bit integer at byte 12 of the payload.
  std::memcpy(payload.raw + 12, &value, sizeof value);
  simEvents.push("_MouseCursor", "", &payload, 0, 0);
}

// ---- run reset and clean --------------------------------------------------------------------------

void Cv_RTC::resetRun(Event* event) {
  // The event tells the two resets of a start apart. With startEvent an unchanged scenario is
  // activated again; with null it is left as it is and only counters, links and queues are
  // renewed. A changed scenario name is acted on in both.
  const GeneratedEngine& gen = cvGenerated();
  // 1.
  lastLag = 0.0;
  engineClock.stepsThisSecond = 0;
  engineClock.currentTime = 0.0;
  engineClock.cycle = 0;
  elapsed = 0.0;
  accumulated = 0.0;
  waits = 0;
  std::memset(runState, 0, sizeof runState);
  clearFocus();
  // Until the first report the effective rate shows the base rate.
  if (rtc_shm) wordStore(&rtc_shm->eff_freq, engineClock.baseFrequency);

  // 2.
  const bool scenariosExist = world ? world->scenariosBuilt() != 0 : startEvent != nullptr;
  if (scenariosExist) {
    if (!batchRun(rtc_shm)) {
      checkMonitor();
      checkRtInterface();
    }
    if (gen.globalHook) gen.globalHook(RESET, event);
    if (gen.runtimeSetup) gen.runtimeSetup(this);
    if (world) {
      const char* running = world->runningScenarioName();
      const char* wanted = scenarioName();
      if (!running || std::strcmp(running, wanted) != 0) {
        // The old scenario is taken down completely before the new one is taken. Stopping the
        // logger here also writes out a recording that is still open.
        world->deactivate(QUIT);
        if (networks) networks->deactivate(QUIT);
        if (logger) logger->stop(RTC_Idle);
        if (sprites) sprites->stop();
        world->takeScenario(wanted);
        if (userCallback) userCallback("_SelectScn", world);
        // Asked again after the change, since the world may not hold the wanted name: with null
        // nothing is prepared or activated.
        const char* now = world->runningScenarioName();
        if (now) {
          selectScenario(now);
          // The logger writes this name into the head of a recording, so it has to be known before
          // the start opens the files.
          if (logger) logger->prepare(now, startEvent);
          world->activate(startEvent);
        }
      } else if (event) {
        // The same scenario for another run: it was deactivated at the stop and is
        // activated again (once per run: the reset that follows within the start comes
        // without event).
        selectScenario(running);
        if (logger) logger->prepare(running, startEvent);
        world->activate(startEvent);
      }
    }
  } else {
    init(event);
  }

  // 3.
  if (world) world->relinkScenarios();
  clearFocus();
  if (upd) wordStore(&upd->focus_state, 1);
  if (networks) {
    networks->setScenario(cvCurrentScenario);
    networks->activate(startEvent, nullptr);
  }
  if (timeline) timeline->reset();
  if (sprites) {
    sprites->setScenario(cvCurrentScenario);
    sprites->resetAll();
  }

  // 4. The local queues of the event rings are emptied (what the GUI queued stays), the
  //    graphics ring restarts.
  needsInit = 0;
  simEvents.channel().clearStack();
  guiEvents.channel().clearStack();
  rtGraphics.channel().resetIndexes();
  // Pushed after the queues were emptied, or it would be dropped with them. The first start sends
  // none, because rtcFirstRun is cleared only after its resets.
  if (batchRun(rtc_shm) && !rtcFirstRun) simEvents.push("_Restart", "", nullptr, 0, 0);
}

void Cv_RTC::cleanRun(Event* event) {
  const GeneratedEngine& gen = cvGenerated();
  if (gen.globalHook) gen.globalHook(CLEAN, event);
  if (world) world->phase(CLEAN, event);
  if (networks) networks->init(CLEAN, event);
  if (sprites) sprites->broadcast(CLEAN, event);
}

// ---- the step ---------------------------------------------------------------------------------------

int Cv_RTC::validState(int32_t mode) { return mode >= RTC_Idle && mode <= RTC_Terminated; }

// Does the work of one state and returns. The exception is a first start with startMode 1, which
// loops once more so that the same call also carries out the pause or stop.
int Cv_RTC::tic(double stepSeconds) {
  if (!rtc_shm) return RTC_Terminated;
  if (stepSeconds > 0 && std::isfinite(stepSeconds)) step = stepSeconds;
  wordStore(&rtc_shm->sim, 1);
  // The HMI window draws on every step, whatever the state; its close box ends the run.
  if (hmi) {
    hmi->display();
    if (hmi->closeAsked) {
      // Cleared before terminate is called: terminate calls tic again, which would find the
      // request still set and enter terminate once more.
      hmi->closeAsked = 0;
      const int32_t mode = modeOf(rtc_shm);
      if (mode == RTC_Started || mode == RTC_Paused) return terminate();
      // With no run to stop, the state goes straight to terminated, and the loop below reports the
      // end in this call unless a replay takes over.
      setMode(rtc_shm, RTC_Terminated);
    }
  }
  if (wordLoad(&rtc_shm->logger_mode) == RTC_LoggerReplaying && logger) return replayTic(step);
  for (;;) {
    int32_t mode = modeOf(rtc_shm);
    if (!validState(mode)) {
      // Not a state: written by a faulty peer. The engine keeps the state it left.
      rtcLog("Control block state %d is not a state: kept %d\n", mode, lastState_);
      setMode(rtc_shm, lastState_);
      mode = lastState_;
    }
    switch (mode) {
      case RTC_Terminated:
        rtcSay("Simulation ends!");
        wordStore(&rtc_shm->sim, 0);
        if (graphs) graphs->state(RTC_Terminated);
        if (networks) networks->onEngineState(RTC_Terminated);
        return lastState_ = RTC_Terminated;

      case RTC_Idle:
        federate(RTC_Idle);
        // The automatic start happens once. It leaves RTC_Starting in the block, so the start
        // itself is the work of the next call.
        if (rtcFirstRun && (genAutostart() || options.startMode == 1)) {
          resetRun(nullptr);
          start();
        }
        if (networks) networks->idle();
        // Remembers the start just requested, so that an invalid word found next is replaced by
        // starting and not by idle.
        lastState_ = modeOf(rtc_shm) == RTC_Starting ? RTC_Starting : RTC_Idle;
        return RTC_Idle;

      case RTC_Starting: {
        created = deleted = 0;
        freqSum = 0.0f;
        freqCount = 0;
        if (needsInit) resetRun(startEvent);
        // The recording's files must be open before startRecording below: the logger notes no
        // entity until they are.
        if (logger) logger->start();
        setMode(rtc_shm, RTC_Started);
        lastState_ = RTC_Started;
        if (hmi && sprites) sprites->startAll();
        if (batchs) batchs->start();
        if (graphs) graphs->start();
        if (const GeneratedEngine& gen = cvGenerated(); gen.federateReset) gen.federateReset();
        if (networks) networks->start();
        if (logger && wordLoad(&rtc_shm->logger_mode) == RTC_LoggerRecording) logger->startRecording(startEvent);
        // The second reset puts the clock and the pacing sums back to zero and drops the local
        // events queued during the start.
        resetRun(nullptr);
        if (world) world->start();
        // A batch run keeps its monitor ring from run to run, as at the run's reset, so that the
        // GUI's batch list sees each run's start and end.
        if (!batchRun(rtc_shm)) checkMonitor();
        // The time references are taken after the start's work, so the time it took counts neither
        // as lag nor towards the first report.
        lastReportTick = stepTick = clockTickCountMs();
        stepEndNs = clockNowNs();
        federate(RTC_Starting);
        // A first run with startMode 1 does not return here: it makes one step at time 0 and then
        // pauses.
        if (!(rtcFirstRun && options.startMode == 1)) {
          rtcSay("Simulation started!");
          rtcFirstRun = 0;
          return RTC_Starting;
        }
        rtcFirstRun = 0;
        int stopAsked = 0;
        stepWorld(0.0, &stopAsked);
        // stepWorld may have written RTC_Stopping already; writing the pause without this choice
        // would lose that stop.
        setMode(rtc_shm, stopAsked ? RTC_Stopping : RTC_Pausing);
        continue;  // the state now in the block
      }

      case RTC_Started:
        return runningStep();

      case RTC_Pausing:
        federate(RTC_Pausing);
        if (world) world->pause();
        setMode(rtc_shm, RTC_Paused);
        rtcSay("Simulation paused!");
        return lastState_ = RTC_Paused;

      case RTC_Paused:
        stepTick = clockTickCountMs();
        rtMonitor.flushStack();
        federate(RTC_Paused);
        return lastState_ = RTC_Paused;

      case RTC_Resuming:
        federate(RTC_Resuming);
        if (world) world->resume();
        setMode(rtc_shm, RTC_Started);
        stepEndNs = clockNowNs();  // the pause is no lag
        rtcSay("Simulation resumed!");
        return lastState_ = RTC_Started;

      case RTC_Stopping:
        return stopPass();

      default:
        return lastState_;
    }
  }
}

// The order matters: the networks deliver first, then the logger records, and only then do the
// sprites and the world move. A recorded state therefore shows the entities as they stand before
// the scenario's step for that time.
void Cv_RTC::stepWorld(double time, int* stopAsked) {
  if (networks) networks->update(time);
  if (logger && wordLoad(&rtc_shm->logger_mode) == RTC_LoggerRecording) logger->tic(time);
  if (sprites) sprites->tic(time);
  // A result of 2 is the world's wish to stop. It goes into the block for the next pass and
  // through stopAsked to callers that must react at once, such as the time jump.
  if (world && world->step(time) == 2) {
    setMode(rtc_shm, RTC_Stopping);
    if (stopAsked) *stopAsked = 1;
  }
  // The DIS PDUs send what this step made of their entities.
  if (networks) networks->afterScenario(time);
}

int Cv_RTC::runningStep() {
  // 1-3. Clock, pacing, the world.
  stepStartNs = clockNowNs();
  // The clock moves before the world steps. The loop in run does it the other way round: it steps
  // at the current time and advances afterwards.
  engineClock.cycle++;
  engineClock.advance(step);
  // The end-of-step reading: the wake-up of a wait, else the start reading when the pace
  // looked only, so that no moment between two steps goes uncounted.
  if (!options.asynchronous && pace()) {
    stepEndNs = waitNs;
  } else if (!options.asynchronous && options.timeControlMode != 2 && !freeRun(rtc_shm)) {
    stepEndNs = stepStartNs;
  } else {
    // With the pacing left to canTic, this reading is the point from which it measures the elapsed
    // time.
    stepEndNs = clockNowNs();
  }
  stepWorld(engineClock.currentTime, nullptr);
  // 4-5. The GUI's events and one interface message.
  takeGuiEvents();
  takeInterfaceMessage();
  // 6. The once-a-second report.
  engineClock.stepsThisSecond++;
  if (!freeRun(rtc_shm) && clockTickCountMs() - lastReportTick > 999) reportSecond();
  // 7. Clock words, requested time scale.
  writeClockWords();
  takeRequestedScale();
  // 8. Time jump.
  if (wordLoad(&rtc_shm->time_jump) != 0) timeJump();
  // 9. Batch end.
  if (batchRun(rtc_shm) && batchs &&
      batchs->cond(static_cast<int>(engineClock.currentTime)) == 1) {
    // Only writes the stop into the block: this step still returns as running and the next call
    // does the stop pass.
    stop();
  }
  lastState_ = RTC_Started;
  return RTC_Started;
}

// Returns 1 only when it waited, and waitNs then holds the time of waking. Short lags are saved up
// until their sum passes waitThreshold, so not every step sleeps.
int Cv_RTC::pace() {
  if (options.timeControlMode == 2) return 0;
  if (freeRun(rtc_shm)) {
    lastLag = 0.0;
    return 0;
  }
  elapsed = static_cast<double>(stepStartNs - stepEndNs) / 1e9;
  // Wall time due for the step less wall time used. With a step of 0.02 s at scale 1, 0.005 s used
  // leaves 0.015 s to wait; 0.03 s used gives -0.01 s, which shortens later waits.
  double lag = step * engineClock.timeScale - elapsed;
  // Without speed control, or with noCatchUp, lost time is forgotten instead of being made up by
  // faster steps.
  if (lag < 0 && (!speedControl || options.noCatchUp)) lag = 0;
  lastLag = lag;
  accumulated += lag;
  if (accumulated <= waitThreshold) return 0;
  // The accumulated lag is counted from the start of this step: the wait ends at an
  // absolute deadline on the monotonic clock, and what was overslept is carried as a
  // negative lag, so the steps keep to their schedule without drift.
  const int64_t deadline = stepStartNs + static_cast<int64_t>(accumulated * 1e9);
  if (options.timeControlMode == 0) {
    waitNs = clockSleepUntil(deadline, interrupted);
    // Due 0.015 s after the start and woken at 0.0152 s, the sum becomes -0.0002 s and the next
    // wait is that much shorter. A wait broken off early leaves a positive rest.
    accumulated -= static_cast<double>(waitNs - stepStartNs) / 1e9;
  } else {
    // Busy waiting ends with the first reading at or past the deadline, so no rest is carried on.
    while ((waitNs = clockNowNs()) < deadline) {
    }
    accumulated = 0.0;
  }
  waits++;
  return 1;
}

void Cv_RTC::sendToReceivers(Event* event) {
  if (world) world->dispatchEvent(event, TK_Scenario);
  if (networks) networks->dispatchEvent(event, TK_Network);
  if (sprites) sprites->dispatchEvent(event, TK_Hmi);
}

void Cv_RTC::takeGuiEvents() {
  if (!guiEvents.isBound()) return;
  // Counted once: events the GUI adds while these are handled wait for the next step.
  const int pending = guiEvents.pending();
  for (int i = 0; i < pending; i++) {
    const EvtRecord* record = guiEvents.pop();
    if (!record) break;
    // The event keeps its own copy of the payload: the ring slot is the GUI's again.
    Event* event = new Event(record->name, T_None, nullptr, nullptr);
    event->takeCopyOf(&record->evt_dt, EVT_DATA_SIZE);
    // Noted before the mouse event is renamed below, so the recording holds the name as the GUI
    // sent it.
    if (logger) logger->logEvent(event);
    Cv_Base* target = nullptr;
    if (record->name2[0] && world) target = world->findEntity(record->name2);
    if (event->isName("__FlightPlan") || event->isName("__RNav")) {
      if (world) world->navigationEvent(event);
    } else if (event->isName("__Mouse")) {
      std::strncpy(event->name, "_MouseDown", sizeof event->name - 1);
      event->tag = T_Mouse;
      sendToReceivers(event);
    } else if (event->isName("__Keyboard")) {
      keyboardEvent(event);
    } else if (event->isName("__Snapshot") || event->isName("__Restore")) {
      snapshotEvent(event);
    } else if (target) {
      // A target is found only through the world, so the world exists here. The special names
      // above win even when the record names an entity.
      world->entityEvent(target, event, TK_Entity);
    } else {
      sendToReceivers(event);
    }
    // Gives up the reference this loop holds; the event was made here for one pass only.
    event->release();
  }
}

void Cv_RTC::takeInterfaceMessage() {
  // At most one message is handled a step, and the handler gets the ring itself so that it can
  // read the message's further records.
  if (!guiInterface.isBound() || guiInterface.pending() <= 0) return;
  const IfcMessage* first = guiInterface.pop();
  if (!first) return;
  int consumed = 0;
  if (first->code == 53) {
    if (networks) consumed = networks->interfaceMessage(first, &guiInterface);
  } else if (world) {
    consumed = world->interfaceMessage(first, &guiInterface);
  }
  // A first record with code 0 is already the end record, so there is nothing behind it to drop.
  if (consumed || first->code == 0) return;
  // Nobody took it: the rest of the message up to its end record is dropped.
  while (const IfcMessage* next = guiInterface.pop()) {
    if (next->code == 0) break;
  }
}

void Cv_RTC::reportSecond() {
  const int effective = engineClock.stepsThisSecond;
  wordStore(&rtc_shm->eff_freq, effective);
  const double scale = engineClock.timeScale;
  // The rate asked of the wall clock: 30 Hz at scale 0.5 is 60 Hz. Scale 0 has no such rate and is
  // shown as 0.
  const int requested = scale > 0 ? static_cast<int>(engineClock.baseFrequency / scale) : 0;
  rtcSay("%d [Base: %d Hz - Requested: %d Hz - Effective: %d Hz (Sleep=%d)]",
         static_cast<int>(engineClock.currentTime), engineClock.baseFrequency, requested,
         effective, waits);
  freqSum += static_cast<float>(effective);
  freqCount++;
  takeFocusRequest();
  if (patterns) patterns->everySecond();
  if (batchRun(rtc_shm) && batchs) batchs->everySecond();
  rtMonitor.flushStack();
  // The next second is counted from the end of the report, so a late report does not bring the
  // next one forward.
  lastReportTick = stepTick = clockTickCountMs();
  engineClock.stepsThisSecond = 0;
  waits = 0;
}

void Cv_RTC::writeClockWords() {
  wordStore(&rtc_shm->clock_base, world ? world->startDateLow() : 0);
  floatStore(&rtc_shm->current_time, static_cast<float>(engineClock.currentTime));
}

void Cv_RTC::takeRequestedScale() {
  const float requested = floatLoad(&rtc_shm->req_speed);
  // Values of -1 and below mean no request. NaN fails the comparison too and is let through on
  // purpose, to be refused and logged below.
  if (!(requested > -1.0f) && !std::isnan(requested)) return;
  if (!speedControl) return;
  if (std::isnan(requested) || requested < 0.0f || requested > RTC_MAX_TIME_SCALE) {
    rtcLog("Requested time scale %g refused (0 to %g): kept %g\n", static_cast<double>(requested),
           RTC_MAX_TIME_SCALE, engineClock.timeScale);
  } else {
    engineClock.timeScale = requested;
    wordStore(&rtc_shm->max_speed, requested == 0.0f ? 1 : 0);
  }
  // Marks the request as answered. A refused value left in the word would be logged again at every
  // step.
  floatStore(&rtc_shm->req_speed, -1.0f);
}

void Cv_RTC::timeJump() {
  // The target is read once: a peer changing the word meanwhile does not move it.
  int32_t target = wordLoad(&rtc_shm->time_jump);
  rtcSay("Simulation time jump!");
  MData data(T_Pointer, &target);
  if (world) world->phase(TIME_JUMP, &data);
  // Steps as fast as it can, without pacing or GUI input, up to the target. A target not ahead of
  // the current time runs no step.
  while (engineClock.currentTime < static_cast<double>(target) && !stopRequested(rtc_shm)) {
    int stopAsked = 0;
    stepWorld(engineClock.currentTime, &stopAsked);
    if (stopAsked) break;
    engineClock.cycle++;
    engineClock.advance(step);
  }
  wordStore(&rtc_shm->time_jump, 0);
  // The words written earlier in the step hold the time before the jump.
  writeClockWords();
  data.release();
}

int Cv_RTC::stopPass() {
  // Idle is written first, because the restart at the end of this pass can begin a run only from
  // idle or paused.
  setMode(rtc_shm, RTC_Idle);
  lastState_ = RTC_Idle;
  const bool batch = batchRun(rtc_shm);
  int batchEnd = 0;
  if (batch && batchs) batchEnd = batchs->endOfRun();
  clearFocus();
  federate(RTC_Stopping);
  if (world) world->stop();
  if (graphs) graphs->state(RTC_Stopping);
  if (patterns) patterns->stop();
  if (world) world->deactivate(QUIT);
  if (networks) {
    networks->onEngineState(RTC_Stopping);
    networks->deactivate(QUIT);
  }
  // Comes after world and networks are deactivated, so records noted during that still reach the
  // recording's files.
  if (logger) logger->stop(RTC_Idle);
  if (sprites) sprites->stop();
  // Makes the next start call resetRun with startEvent, which activates the scenario that was
  // deactivated here.
  needsInit = 1;
  rtcSay("Simulation stopped!");
  printStats();
  entityPool.resetAll();
  if (!batch) {
    if (genAutostart()) clockSleepMs(1000);
    if (rtcQuitAfterStop) {
      setMode(rtc_shm, RTC_Terminated);
      return tic(step);
    }
  } else if (batchEnd != 2 && wordLoad(&rtc_shm->no_restart) == 0) {
    // A batch goes on by itself unless endOfRun gave 2 or the stop was asked for without restart.
    restart();
    return lastState_ = RTC_Starting;
  }
  return RTC_Idle;
}

// ---- the outside clock ------------------------------------------------------------------------------

int Cv_RTC::canTic(float elapsedSeconds) {
  if (!rtc_shm) return 0;
  if (freeRun(rtc_shm)) return 1;
  if (options.timeControlMode != 2) {
    if (!rtcTimeControlWarned) {
      const char* text = "Warning: Time Control Mode must be set to canTic()!";
      inform("Cv_RTC", text);
      rtcLog("%s\n", text);
      std::puts(text);
      std::fflush(stdout);
      rtcTimeControlWarned = 1;
      setMode(rtc_shm, RTC_Terminated);
    }
    return 0;
  }
  // When nothing is running there is no pace to keep: the caller is told to tic so that the state
  // machine moves on.
  if (modeOf(rtc_shm) != RTC_Started) return 1;
  // Zero asks for a measurement from the last step's end. Any other value is the caller's own
  // time, summed over the calls until a step is due.
  if (elapsedSeconds == 0.0f) {
    elapsed = static_cast<double>(clockNowNs() - stepEndNs) / 1e9;
  } else {
    elapsed += static_cast<double>(elapsedSeconds);
  }
  const double target = step * engineClock.timeScale;
  // Time lost earlier is a negative sum and brings the step forward. With a target of 0.02 s, a
  // step taken at 0.025 s leaves -0.005 s, and the next is due once more than 0.015 s has passed.
  if (elapsed - accumulated <= target) {
    waits++;
    return 0;
  }
  double lag = target - elapsed;
  if (lag < 0 && (!speedControl || options.noCatchUp)) lag = 0;
  elapsed = 0.0;
  accumulated += lag;
  return 1;
}

// ---- the blocking loop -------------------------------------------------------------------------------

int Cv_RTC::run() {
  if (!rtc_shm) return RTC_Terminated;
  if (wordLoad(&rtc_shm->logger_mode) == RTC_LoggerReplaying && logger) {
    if (replayRun() == RTC_Terminated) return RTC_Terminated;
  }
  std::puts("Simulation Engine is ready");
  std::fflush(stdout);
  if (genAutostart()) setMode(rtc_shm, RTC_Starting);
  for (;;) {
    if (interrupted()) {
      stop();
      tic(step);
      // Written over whatever the tic left, a batch's restart included, so the loop ends below.
      setMode(rtc_shm, RTC_Terminated);
    }
    int32_t mode = modeOf(rtc_shm);
    if (mode == RTC_Fresh) setMode(rtc_shm, mode = RTC_Idle);
    if (mode == RTC_Terminated) break;
    if (!validState(mode)) {
      tic(step);  // logs and restores the state this controller left
      continue;
    }
    switch (mode) {
      case RTC_Idle:
        federate(RTC_Idle);
        // A start request may wait up to half a second here; a console signal ends the sleep
        // early.
        clockSleepMs(500, interrupted);
        if (rtcFirstRun && (genAutostart() || options.startMode == 1)) {
          resetRun(nullptr);
          start();
        }
        if (networks) networks->idle();
        // Switched to replay while ready: run starts again, in its replay loop.
        if (logger && wordLoad(&rtc_shm->logger_mode) == RTC_LoggerReplaying && modeOf(rtc_shm) == RTC_Idle) {
          rtcSay("Simulation mode aborted!\nRestarting...");
          return run();
        }
        break;
      case RTC_Starting:
        // Here the loop itself keeps the pace, so a mode that leaves it to an outside caller ends
        // the run.
        if (options.timeControlMode == 2) {
          if (!rtcTimeControlWarned) {
            const char* text = "Warning: Time Control Mode cannot be\nset as canTic() using run()!";
            inform("Cv_RTC", text);
            rtcLog("%s\n", text);
            std::puts(text);
            rtcTimeControlWarned = 1;
          }
          setMode(rtc_shm, RTC_Terminated);
        } else {
          tic(step);
        }
        break;
      case RTC_Started: {
        int stopAsked = 0;
        Cv_Scenario* drawn = cvCurrentScenario;
        if (drawn) drawn->draw(0);
        // The step is made here and not through tic, so that the drawing can go before and after
        // it.
        stepWorld(engineClock.currentTime, &stopAsked);
        drawAfterStep(cvCurrentScenario);
        takeGuiEvents();
        takeInterfaceMessage();
        engineClock.stepsThisSecond++;
        if (!freeRun(rtc_shm) && clockTickCountMs() - lastReportTick > 999) {
          reportSecond();
          simInterface.flushStack();
          rtGraphics.flushStack();
          simEvents.flushStack();
          if (!wordLoad(&rtc_shm->sim)) return RTC_Terminated;
        }
        // Read after the drawing and the world's step, so pace counts their time as used and waits
        // only for the rest.
        stepStartNs = clockNowNs();
        engineClock.advance(step);
        engineClock.cycle++;
        writeClockWords();
        takeRequestedScale();
        if (!options.asynchronous) {
          const int waited = pace();
          if (wordLoad(&rtc_shm->time_jump) != 0) {
            timeJump();
            // The reading is renewed after a jump, or its duration would count as lag in the next
            // step.
            stepEndNs = clockNowNs();
          } else if (waited) {
            stepEndNs = waitNs;
          } else if (options.timeControlMode != 2 && !freeRun(rtc_shm)) {
            stepEndNs = stepStartNs;
          } else {
            stepEndNs = clockNowNs();
          }
        } else {
          stepEndNs = clockNowNs();
        }
        if (batchRun(rtc_shm) && batchs &&
            batchs->cond(static_cast<int>(engineClock.currentTime)) == 1) {
          stop();
        }
        break;
      }
      case RTC_Paused:
        clockSleepMs(100, interrupted);
        if (Cv_Scenario* drawn = cvCurrentScenario) {
          drawn->draw(0);
          drawAfterStep(drawn);
        }
        rtMonitor.flushStack();
        simInterface.flushStack();
        rtGraphics.flushStack();
        simEvents.flushStack();
        federate(RTC_Paused);
        stepTick = clockTickCountMs();
        break;
      case RTC_Stopping:
        tic(step);
        // Covers a batch run too, for which stopPass itself does not look at the quit flag.
        if (rtcQuitAfterStop) setMode(rtc_shm, RTC_Terminated);
        break;
      default:  // 5, 7
        tic(step);
        break;
    }
  }
  // The loop breaks on a terminated word before tic can handle it, so the parts are told of the
  // end here.
  if (graphs) graphs->state(RTC_Terminated);
  if (networks) networks->onEngineState(RTC_Terminated);
  rtcSay("Simulation ends!");
  wordStore(&rtc_shm->sim, 0);
  if (batchs) batchs->finish();
  return RTC_Terminated;
}
