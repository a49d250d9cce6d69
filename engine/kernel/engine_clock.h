// The engine's process-wide clock, owned and advanced by the runtime controller: simulation
// time in seconds, the engine cycle counter (one per running step), the steps counted in the
// current real second, the time scale (real seconds per simulated second: 1 real time, 0.5
// twice as fast, 0 unpaced) and the base frequency in Hz that cycle rates count in.
#pragma once

#include <cstdint>

struct EngineClock {
  double currentTime = 0.0;
  int32_t cycle = 0;
  int32_t stepsThisSecond = 0;
  double timeScale = 1.0;
  int32_t baseFrequency = 30;

  // The time one step later. Steps of one length count from the time the run of them began
  // (time = origin + n * step), so that the time does not drift below a whole second as a
  // sum of thirtieths would: thirty steps of 1/30 s from 0 are 1 s, not 0.99999999999999989.
  // A time set from outside (a reset, a jump, a replay's seek, a restore) or a new step
  // length starts a new run from the time as it stands.
  void advance(double step) {
    if (step != runStep_ || currentTime != runLast_) {
      runOrigin_ = currentTime;
      runStep_ = step;
      runSteps_ = 0;
    }
    runSteps_++;
    currentTime = runOrigin_ + static_cast<double>(runSteps_) * step;
    runLast_ = currentTime;
  }

 private:
  double runOrigin_ = 0.0;
  double runStep_ = 0.0;
  double runLast_ = -1.0;
  int64_t runSteps_ = 0;
};

extern EngineClock engineClock;

inline double getCurrentTime() { return engineClock.currentTime; }
inline int32_t getCycleCounter() { return engineClock.cycle; }
// The whole second of the simulation time.
inline int getCurrentSecond() { return static_cast<int>(engineClock.currentTime); }
// Back to time 0, cycle 0, real time, 30 Hz.
void engineClockReset();
