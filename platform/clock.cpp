// CLOCK_MONOTONIC readings and absolute-deadline sleeps with clock_nanosleep.
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

int64_t clockNowNs() {
  struct timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return 0;
  return static_cast<int64_t>(ts.tv_sec) * CLOCK_NS_PER_SECOND + ts.tv_nsec;
}

int64_t clockFrequency() {
  struct timespec ts;
  if (clock_getres(CLOCK_MONOTONIC, &ts) != 0) return 0;
  return CLOCK_NS_PER_SECOND;
}

uint32_t clockTickCountMs() {
  return static_cast<uint32_t>(static_cast<uint64_t>(clockNowNs() / 1000000));
}

int64_t clockSleepUntil(int64_t deadlineNs, bool (*stopTest)()) {
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(deadlineNs / CLOCK_NS_PER_SECOND);
  ts.tv_nsec = static_cast<long>(deadlineNs % CLOCK_NS_PER_SECOND);
  if (deadlineNs <= 0) return clockNowNs();
  for (;;) {
    // A stop that came before the sleep began (its signal then woke nothing) ends it too.
    if (stopTest && stopTest()) break;
    const int rc = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
    if (rc == 0) break;
    if (rc != EINTR) break;
  }
  return clockNowNs();
}

void clockSleepMs(int ms, bool (*stopTest)()) {
  if (ms <= 0) return;
  clockSleepUntil(clockNowNs() + static_cast<int64_t>(ms) * 1000000, stopTest);
}
