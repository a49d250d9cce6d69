// The engine's process-wide clock values.
#include "engine/engine_clock.h"

EngineClock engineClock;

void engineClockReset() { engineClock = EngineClock(); }
