#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/time_texts.h"
#include "database/database.h"
#include "database/scenario.h"
#include "link/link_blocks.h"
#include "link/link_state.h"

namespace {

DateRecord dateOf(int y, int m, int d, int h, int mi, float s) {
  DateRecord r{};
  r.year = (int16_t)y;
  r.month = (int16_t)m;
  r.day = (int16_t)d;
  r.hour = (int16_t)h;
  r.minute = (int16_t)mi;
  r.seconds = s;
  r.set = 1;
  return r;
}

// Runs the test body with the process in UTC, so that calendar texts of C library times are
// known; the previous zone comes back afterwards.
class ScenarioClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    hadTz = tz != nullptr;
    if (tz) oldTz = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    rtc_shm = nullptr;
    if (hadTz)
      setenv("TZ", oldTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  bool hadTz = false;
  std::string oldTz;
};

TEST_F(ScenarioClockTest, JulianDaysOfKnownDates) {
  struct Case {
    int y, m, d, h, mi;
    float s;
    double jd;
  };
  const Case cases[] = {
      {2000, 1, 1, 12, 0, 0, 2451545.0},    // the J2000 epoch
      {2000, 3, 1, 0, 0, 0, 2451604.5},     // after the leap day
      {2000, 2, 29, 0, 0, 0, 2451603.5},    // the leap day itself (January/February shift)
      {1999, 12, 31, 0, 0, 0, 2451543.5},
      {1970, 1, 1, 0, 0, 0, 2440587.5},     // the C library's epoch
      {2024, 7, 4, 18, 30, 0, 2460496.2708333},
  };
  for (const Case& c : cases) {
    DateRecord r = dateOf(c.y, c.m, c.d, c.h, c.mi, c.s);
    EXPECT_NEAR(ScnRep::julianDay(r), c.jd, 1e-5) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST_F(ScenarioClockTest, UnsetOrMalformedDateHasNoJulianDay) {
  DateRecord r = dateOf(2000, 1, 1, 12, 0, 0);
  r.set = 0;
  EXPECT_EQ(ScnRep::julianDay(r), 0.0);
  r = dateOf(2000, 13, 1, 0, 0, 0);   // no such month: no index past the month tables
  EXPECT_EQ(ScnRep::julianDay(r), 0.0);
}

TEST_F(ScenarioClockTest, DayNumbersGoBackToTheirDates) {
  struct Case {
    int y, m, d;
  };
  const Case cases[] = {{2000, 3, 1}, {2000, 1, 1}, {2000, 2, 29}, {1999, 12, 31},
                        {1900, 3, 1}, {2100, 2, 28}, {2024, 7, 4},  {1970, 1, 1}};
  for (const Case& c : cases) {
    DateRecord in = dateOf(c.y, c.m, c.d, 0, 0, 0);
    int64_t n = (int64_t)(ScnRep::julianDay(in) - 1721424.5);
    DateRecord out{};
    int16_t month = 0, day = 0;
    ScnRep::dayToDate(n, &month, &day, out);
    EXPECT_EQ(out.year, c.y);
    EXPECT_EQ(out.month, c.m);
    EXPECT_EQ(out.day, c.d);
    EXPECT_EQ(month, c.m);
    EXPECT_EQ(day, c.d);
  }
}

TEST_F(ScenarioClockTest, JulianToDateGivesTimeOfDayAndMinutes) {
  DateRecord r{};
  EXPECT_EQ(ScnRep::julianToDate(2451545.25, r), 1080);
  EXPECT_EQ(r.year, 2000);
  EXPECT_EQ(r.month, 1);
  EXPECT_EQ(r.day, 1);
  EXPECT_EQ(r.hour, 18);
  EXPECT_EQ(r.minute, 0);
  EXPECT_EQ(r.seconds, 0.0f);
  EXPECT_EQ(r.julianDay, 2451545.25);
  // Half a second past 06:30:15 rounds to the millisecond and keeps whole seconds.
  const double jd = 2451544.5 + (6 * 3600 + 30 * 60 + 15.5) / 86400.0;
  EXPECT_EQ(ScnRep::julianToDate(jd, r), 6 * 60 + 30);
  EXPECT_EQ(r.hour, 6);
  EXPECT_EQ(r.minute, 30);
  EXPECT_EQ(r.seconds, 15.0f);
  EXPECT_STREQ(ScnRep::julianText(2451545.25), "1 Jan 2000 - 18:00:00");
}

TEST_F(ScenarioClockTest, TimeToDateUsesLocalCalendar) {
  DateRecord r{};
  ScnRep::timeToDate(946728000, r);   // 2000-01-01 12:00:00 UTC
  EXPECT_EQ(r.set, 1);
  EXPECT_EQ(r.time, 946728000);
  EXPECT_EQ(r.year, 2000);
  EXPECT_EQ(r.month, 1);
  EXPECT_EQ(r.day, 1);
  EXPECT_EQ(r.hour, 12);
  EXPECT_EQ(r.minute, 0);
  EXPECT_NEAR(r.julianDay, 2451545.0, 1e-6);
  // Past 2038 the 64-bit time keeps counting.
  ScnRep::timeToDate(4102444800LL, r);   // 2100-01-01 00:00:00 UTC
  EXPECT_EQ(r.year, 2100);
  EXPECT_EQ(r.month, 1);
  EXPECT_EQ(r.day, 1);
}

TEST_F(ScenarioClockTest, TimeTextsAreDurationsUpToOneDay) {
  EXPECT_STREQ(ScnRep::timeText(3600), "01:00:00");
  EXPECT_STREQ(ScnRep::timeText(86400), "24:00:00");
  EXPECT_STREQ(ScnRep::timeText(86401), "2 Jan 1970 - 00:00:01");
}

TEST_F(ScenarioClockTest, DateTextShowsElapsedTimeWhenNotSet) {
  Database db;
  ScnRep scn(&db);
  scn.startDate.set = 0;
  scn.startDate.time = 3725;
  EXPECT_STREQ(scn.dateText(), "01:02:05");
  scn.startDate = dateOf(2000, 3, 1, 7, 5, 9);
  EXPECT_STREQ(scn.dateText(), "1 Mar 2000 - 07:05:09");
}

TEST_F(ScenarioClockTest, FixedDateStaysOutsideARunAndUnsetDateResets) {
  Database db;
  ScnRep scn(&db);
  scn.startDate = dateOf(2000, 3, 1, 7, 5, 9);
  scn.startDate.systemClock = 0;
  scn.updateClock();
  EXPECT_EQ(scn.startDate.year, 2000);
  EXPECT_EQ(scn.startDate.hour, 7);
  scn.startDate.set = 0;
  scn.startDate.time = 55;
  scn.startDate.julianDay = 3;
  scn.updateClock();
  EXPECT_EQ(scn.startDate.time, 0);
  EXPECT_EQ(scn.startDate.julianDay, 0.0);
}

TEST_F(ScenarioClockTest, SystemClockFollowsTheComputer) {
  Database db;
  ScnRep scn(&db);
  scn.startDate = dateOf(2000, 3, 1, 7, 5, 9);
  scn.startDate.systemClock = 1;
  int64_t before = (int64_t)time(nullptr);
  scn.updateClock();
  int64_t after = (int64_t)time(nullptr);
  EXPECT_GE(scn.startDate.time, before);
  EXPECT_LE(scn.startDate.time, after);
  EXPECT_GE(scn.startDate.year, 2024);
}

TEST_F(ScenarioClockTest, LiveRunFollowsReferenceAndSimulatedTime) {
  Database db;
  ScnRep scn(&db);
  RtcSharedMem block{};
  block.sim_mode = 4;
  block.clock_base = 946728000;   // 2000-01-01 12:00:00
  block.current_time = 90.5f;
  rtc_shm = &block;
  scn.startDate = dateOf(1999, 5, 5, 0, 0, 0);
  scn.updateClock();
  ASSERT_NE(scn.savedDate, nullptr);   // the design date is kept at the first tick
  EXPECT_EQ(scn.savedDate->year, 1999);
  EXPECT_EQ(scn.startDate.year, 2000);
  EXPECT_EQ(scn.startDate.hour, 12);
  EXPECT_EQ(scn.startDate.minute, 1);
  EXPECT_EQ(scn.startDate.seconds, 30.0f);
  EXPECT_EQ(scn.currentTime(), 946728090);
  // Without a reference time the record counts simulated seconds.
  block.clock_base = 0;
  scn.updateClock();
  EXPECT_EQ(scn.startDate.time, 90);
  // A reference time past 2038 (the unsigned 32-bit word) is not taken as negative.
  block.clock_base = (int32_t)(uint32_t)3000000000u;   // 2065-01-24
  block.current_time = 0;
  scn.updateClock();
  EXPECT_EQ(scn.startDate.year, 2065);
  scn.restoreDate();
  EXPECT_EQ(scn.savedDate, nullptr);
  EXPECT_EQ(scn.startDate.year, 1999);
}

// The control block is another process's: a simulated time that no count of seconds holds
// (not a number, infinite, or beyond 64 bits) counts as 0, with or without a reference time.
TEST_F(ScenarioClockTest, LiveRunTakesAnUnrepresentableSimulatedTimeAsZero) {
  Database db;
  ScnRep scn(&db);
  RtcSharedMem block{};
  block.sim_mode = 4;
  rtc_shm = &block;
  scn.startDate = dateOf(1999, 5, 5, 0, 0, 0);
  for (float t : {std::nanf(""), INFINITY, -INFINITY, 6.25541e+22f, -1e19f}) {
    block.current_time = t;
    block.clock_base = 0;
    scn.updateClock();
    EXPECT_EQ(scn.startDate.time, 0) << t;
    block.clock_base = 946728000;   // 2000-01-01 12:00:00
    scn.updateClock();
    EXPECT_EQ(scn.startDate.time, 946728000) << t;
    EXPECT_EQ(scn.startDate.year, 2000) << t;
  }
  scn.restoreDate();
}

}  // namespace
