// The monotonic clock of the system (CLOCK_MONOTONIC): readings in nanoseconds, millisecond
// tick counts, and sleeps until an absolute deadline on that clock, for pacing engine steps.
// Sleeps resume after a signal unless the caller's stop test says otherwise. Thread-safe.
#pragma once

#include <cstdint>

constexpr int64_t CLOCK_NS_PER_SECOND = 1000000000LL;

// Nanoseconds since an unspecified start (boot), never going back; 0 when the clock fails.
int64_t clockNowNs();
// Ticks per second of clockNowNs (1e9), or 0 when the monotonic clock is not available.
int64_t clockFrequency();
// Milliseconds of the monotonic clock as a 32-bit count (it wraps after 49.7 days).
uint32_t clockTickCountMs();

// Sleeps until the monotonic clock reads deadlineNs (nothing when it is already past).
// With stopTest given, the sleep does not begin, or ends at a signal, when it answers true;
// otherwise a signal does not end it: the sleep goes on to the same deadline. Returns the
// clock reading at wake-up.
int64_t clockSleepUntil(int64_t deadlineNs, bool (*stopTest)() = nullptr);
// Sleeps for ms milliseconds (nothing for ms <= 0), as clockSleepUntil from now.
void clockSleepMs(int ms, bool (*stopTest)() = nullptr);
