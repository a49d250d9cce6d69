// The monotonic clock and absolute-deadline sleeps.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <thread>

TEST(PlatformClock, ReadingsNeverGoBack) {
  EXPECT_EQ(clockFrequency(), CLOCK_NS_PER_SECOND);
  int64_t last = clockNowNs();
  ASSERT_GT(last, 0);
  for (int i = 0; i < 10000; i++) {
    const int64_t now = clockNowNs();
    ASSERT_GE(now, last);
    last = now;
  }
  // The tick count is the same clock in milliseconds: it lies between two readings taken
  // around it (compared as 32-bit counts, which wrap).
  const uint32_t before = static_cast<uint32_t>(clockNowNs() / 1000000);
  const uint32_t ms = clockTickCountMs();
  const uint32_t after = static_cast<uint32_t>(clockNowNs() / 1000000);
  EXPECT_LE(static_cast<uint32_t>(ms - before), static_cast<uint32_t>(after - before))
      << before << " " << ms << " " << after;
}

TEST(PlatformClock, SleepUntilWakesAtOrAfterTheDeadline) {
  const int64_t start = clockNowNs();
  const int64_t deadline = start + 20 * 1000000;
  const int64_t woke = clockSleepUntil(deadline);
  EXPECT_GE(woke, deadline);
  // A deadline in the past returns at once.
  const int64_t before = clockNowNs();
  clockSleepUntil(before - 1000000000);
  EXPECT_LT(clockNowNs() - before, 1000000000);
  // Sleeps of no length return at once; a sleep of 30 ms lasts at least that.
  const int64_t none = clockNowNs();
  clockSleepMs(0);
  clockSleepMs(-5);
  EXPECT_LT(clockNowNs() - none, 1000000000);
  const int64_t some = clockNowNs();
  clockSleepMs(30);
  EXPECT_GE(clockNowNs() - some, 30 * 1000000);
}

namespace {
volatile std::sig_atomic_t alarms = 0;
extern "C" void onAlarm(int) { alarms = alarms + 1; }
bool stopOnAlarm() { return alarms > 0; }

// Sends SIGALRM to the calling thread after ms, from a helper thread.
std::thread alarmAfter(int ms) {
  const pthread_t target = pthread_self();
  return std::thread([target, ms] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    pthread_kill(target, SIGALRM);
  });
}
}  // namespace

TEST(PlatformClock, SignalWakesTheSleepOnlyWhenTheStopTestSaysSo) {
  struct sigaction action {}, previous {};
  action.sa_handler = onAlarm;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);

  alarms = 0;
  int64_t start = clockNowNs();
  std::thread t1 = alarmAfter(10);
  int64_t woke = clockSleepUntil(start + 80 * 1000000);
  t1.join();
  EXPECT_GE(alarms, 1);
  EXPECT_GE(woke, start + 80 * 1000000);  // no stop test: the sleep went on

  alarms = 0;
  start = clockNowNs();
  std::thread t2 = alarmAfter(10);
  woke = clockSleepUntil(start + 3000LL * 1000000, stopOnAlarm);
  t2.join();
  EXPECT_GE(alarms, 1);
  EXPECT_LT(woke, start + 2000LL * 1000000);  // the stop test ended it early

  // A stop already posted (its signal came before the sleep began): no sleep at all, even
  // though no signal will wake it.
  alarms = 1;
  start = clockNowNs();
  woke = clockSleepUntil(start + 3000LL * 1000000, stopOnAlarm);
  EXPECT_LT(woke, start + 2000LL * 1000000);

  sigaction(SIGALRM, &previous, nullptr);
}
