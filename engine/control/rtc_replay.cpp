// The controller's replay of a recorded run through the logger: its step machine and loop, and
// the switches between recording and replay.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_entity_list.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/clock.h"

namespace {

constexpr double kSeekTolerance = 0.5;   // seconds; a nearer seek time is where the replay is

int32_t replayMode(RtcSharedMem* block) { return wordLoad(&block->sim_mode); }

// The record number of a record file name: the second '_'-separated field of the name
// without its ".log" extension ("rec_12.log" is 12); 0 when there is none.
int recordNumberOf(const char* name) {
  // The number must be followed by the end, '_' or '.': "rec_12_a.log" gives 12, while
  // "rec_12x.log" and "rec_.log" give 0. Zero and negative numbers also count as none.
  const char* field = std::strchr(name, '_');
  if (!field) return 0;
  field++;
  char* end = nullptr;
  const long n = std::strtol(field, &end, 10);
  if (end == field || (*end && *end != '_' && *end != '.') || n <= 0 || n > 0x7fffffff) return 0;
  return static_cast<int>(n);
}

// The entities after a replayed state: their records are fresh and their drawings follow.
void refreshEntities(Cv_Scenario* scen) {
  if (!scen) return;
  for (int i = 0; i < scen->entities.count(); i++) {
    Cv_Entity* e = scen->entities.get(i);
    if (e->exportRec) e->exportRec->age = 0;
  }
  scen->entities.draw();
}

}  // namespace

int Cv_RTC::setRecordMode(int restart) {
  // A replay in progress refuses the switch; without a restart, the mode word below is all that
  // changes.
  if (!rtc_shm || wordLoad(&rtc_shm->logger_mode) == RTC_LoggerReplaying) return 0;
  wordStore(&rtc_shm->logger_mode, RTC_LoggerRecording);
  if (restart && logger) {
    logger->stop(1);
    logger->reset();
    logger->start();
    logger->startRecording(nullptr);
    // Every entity of the scenario begins the new recording with a fresh "INIT".
    if (Cv_Scenario* scen = cvCurrentScenario) {
      // This comes after startRecording so that the entities' first records fall into the new
      // recording. The event is shared by all of them and released once they are done.
      Event* init = new Event("INIT", T_None, nullptr, nullptr);
      scen->recordEntities(init);
      init->release();
    }
  }
  return 1;
}

int Cv_RTC::setReplayMode(const char* recordName) {
  if (!rtc_shm || wordLoad(&rtc_shm->logger_mode) == RTC_LoggerRecording) return 0;
  wordStore(&rtc_shm->logger_mode, RTC_LoggerReplaying);
  int record = 0;
  if (recordName && *recordName) {
    record = recordNumberOf(recordName);
  } else if (logger) {
    // Without a name, the record the logger already holds is replayed.
    record = logger->record();
  }
  if (record <= 0 || !logger) {
    rtcSay("Cannot switch Logger to Replay mode! No record file selected!");
    return 0;
  }
  wordStore(&rtc_shm->replay_record, record);
  engineClock.currentTime = 0.0;
  // The record is chosen before the logger is reset and started, so that both act on the chosen
  // one.
  logger->setRecord(record);
  logger->reset();
  logger->start();
  return 1;
}

int Cv_RTC::replayTic(double stepSeconds) {
  if (!rtc_shm || !logger) return RTC_Terminated;
  // A zero, negative, infinite or NaN step is ignored and the previous step stays in force.
  if (stepSeconds > 0 && std::isfinite(stepSeconds)) step = stepSeconds;
  Cv_Scenario* scen = cvCurrentScenario;
  // One call handles the state found in the mode word and returns; a new state written here is
  // acted on by the next call.
  switch (replayMode(rtc_shm)) {
    case RTC_Terminated:
      rtcSay("Simulation ends!");
      // Clearing the run word ends the loop in cvEngineMain as well.
      wordStore(&rtc_shm->sim, 0);
      return RTC_Terminated;

    case RTC_Starting:
      // needsInit is set when a replay stops, so the next start resets the run.
      if (needsInit) resetRun(startEvent);
      engineClock.currentTime = 0.0;
      if (!logger->startReplay()) {
        inform("Logger", "Problem! Cannot start replay mode!");
        wordStore(&rtc_shm->sim_mode, RTC_Idle);
        return RTC_Idle;
      }
      // The word already says started while this call returns RTC_Starting, so the caller can tell
      // the first step apart.
      wordStore(&rtc_shm->sim_mode, RTC_Started);
      if (hmi && sprites) sprites->startAll();
      if (world) world->start();
      // The time marks restart here so that the wait before the start is not counted in the first
      // report or step.
      lastReportTick = stepTick = clockTickCountMs();
      stepEndNs = clockNowNs();
      rtcSay("Replay started!");
      return RTC_Starting;

    case RTC_Started: {
      if (scen) scen->draw(0);
      // The state is replayed for the current time first, and the clock moves on afterwards, so
      // the first step shows time 0.
      if (!logger->replayStep(engineClock.currentTime)) {
        inform("Logger", "Error during replay! Cannot continue.");
        wordStore(&rtc_shm->sim_mode, RTC_Idle);
        return RTC_Idle;
      }
      refreshEntities(scen);
      if (sprites) sprites->tic(engineClock.currentTime);
      rtGraphics.flushStack();
      engineClock.stepsThisSecond++;
      if (clockTickCountMs() - lastReportTick > 999) reportSecond();
      stepStartNs = clockNowNs();
      // At the end of the recording the clock stands still, but the state stays started and the
      // last moment is replayed until another mode is requested.
      if (engineClock.currentTime < logger->endTime()) {
        engineClock.cycle++;
        engineClock.advance(step);
      }
      writeClockWords();
      takeRequestedScale();
      if (!options.asynchronous) pace();
      stepEndNs = clockNowNs();
      return RTC_Started;
    }

    case RTC_Pausing:
      if (world) world->pause();
      wordStore(&rtc_shm->sim_mode, RTC_Paused);
      rtcSay("Replay paused!");
      return RTC_Paused;

    case RTC_Paused:
      if (wordLoad(&rtc_shm->seek_request) == 1) {
        const double seek = wordLoad(&rtc_shm->seek_time);
        // While paused, a seek moves the logger only if it is more than the tolerance away: at
        // 10.0 s, a request for 10.4 is ignored and one for 11.0 is carried out.
        if (std::fabs(seek - engineClock.currentTime) > kSeekTolerance) {
          engineClock.currentTime = logger->moveTo(seek);
          // The panel follows the state reached, as it does each replayed step.
          if (sprites) sprites->ticNow(engineClock.currentTime);
        }
        writeClockWords();
        rtGraphics.flushStack();
        simEvents.flushStack();
      }
      refreshEntities(scen);
      if (scen) scen->draw(0);
      // The mark is kept current during the pause, so the paused time does not count as part of a
      // step.
      stepTick = clockTickCountMs();
      return RTC_Paused;

    case RTC_Resuming: {
      if (world) world->resume();
      const double seek = wordLoad(&rtc_shm->seek_time);
      if (wordLoad(&rtc_shm->seek_request) == 2) {
        // The request is cleared before it is acted on, so one rewind is not repeated at the next
        // resume.
        wordStore(&rtc_shm->seek_request, 0);
        // Only a backward seek goes through moveTo. An answer of 0.0 means failure unless 0 was
        // asked for: from 30 s, a seek to 12 answered with 0.0 ends in idle, while a seek to 0
        // goes on.
        if (engineClock.currentTime > seek && logger->moveTo(seek) == 0.0 && seek > 0.0) {
          inform("Logger", "Error during rewind! Cannot continue.");
          wordStore(&rtc_shm->sim_mode, RTC_Idle);
          return RTC_Idle;
        }
        // A seek forward just sets the clock, and the next replayStep is called with that time.
        engineClock.currentTime = seek;
      }
      wordStore(&rtc_shm->sim_mode, RTC_Started);
      stepEndNs = clockNowNs();
      rtcSay("Replay resumed!");
      return RTC_Started;
    }

    case RTC_Stopping:
      wordStore(&rtc_shm->sim_mode, RTC_Idle);
      logger->stop(RTC_Idle);
      if (sprites) sprites->stop();
      // The next start has to go through resetRun again, since the pool is emptied here.
      needsInit = 1;
      entityPool.resetAll();
      rtcSay("Replay stopped!");
      // With a quit pending, the idle state set above is replaced by the terminated one and the
      // run word is cleared in the same call.
      if (rtcQuitAfterStop) {
        wordStore(&rtc_shm->sim_mode, RTC_Terminated);
        rtcSay("Simulation ends!");
        wordStore(&rtc_shm->sim, 0);
        return RTC_Terminated;
      }
      return RTC_Idle;

    default:   // idle
      if (wordLoad(&rtc_shm->logger_mode) != RTC_LoggerReplaying) {
        rtcSay("Replay mode aborted!\nRestarting...");
      }
      return RTC_Idle;
  }
}

int Cv_RTC::replayRun() {
  if (!rtc_shm || !logger) return RTC_Terminated;
  rtcSay("Simulation Engine is ready for Replay");
  for (;;) {
    // The mode is checked before each step, so leaving replay hands control back to the caller
    // without another replayTic.
    if (wordLoad(&rtc_shm->logger_mode) != RTC_LoggerReplaying) {
      rtcSay("Replay mode aborted!\nRestarting...");
      return RTC_Idle;
    }
    // The state is read before the step because replayTic may change it. Idle after started, for
    // instance, means a logger error and leaves the loop, while idle after stopping is the normal
    // end and keeps the loop waiting for a new start.
    const int32_t before = replayMode(rtc_shm);
    const int got = replayTic(step);
    if (got == RTC_Terminated) {
      rtcSay("Replay ends!");
      wordStore(&rtc_shm->sim, 0);
      return RTC_Terminated;
    }
    // A logger error sends the engine back to idle: the caller takes over.
    if (got == RTC_Idle && before != RTC_Idle && before != RTC_Stopping) return RTC_Idle;
    // Idle and paused calls return at once, so the loop sleeps here; a started replay is paced
    // inside replayTic unless it runs asynchronously.
    if (got == RTC_Idle) clockSleepMs(500);
    if (got == RTC_Paused) clockSleepMs(100);
  }
}
