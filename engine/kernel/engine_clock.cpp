// The engine's process-wide clock values.
#include "engine/kernel/engine_clock.h"

EngineClock engineClock;

void engineClockReset() { engineClock = EngineClock(); }
