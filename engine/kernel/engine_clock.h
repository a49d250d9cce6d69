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
};

extern EngineClock engineClock;

inline double getCurrentTime() { return engineClock.currentTime; }
inline int32_t getCycleCounter() { return engineClock.cycle; }
// The whole second of the simulation time.
inline int getCurrentSecond() { return static_cast<int>(engineClock.currentTime); }
// Back to time 0, cycle 0, real time, 30 Hz.
void engineClockReset();
