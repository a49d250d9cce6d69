// Scenario date and clock: Julian days, the date record from a system time or a Julian day,
// the clock of a run and the texts of dates and times.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/temp_strings.h"
#include "core/time_texts.h"
#include "database/scenario.h"
#include "link/link_state.h"

namespace {

// Year offset and day offset of each month (1..12) in the Julian-day formula.
const int kMonthYearShift[13] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int kMonthDayShift[13] = {0, 0, -31, 306, 275, 245, 214, 184, 153, 122, 92, 61, 31};

// "day Mon year - hh:mm:ss" of a record.
const char* calendarText(const DateRecord& r) {
  const char* clock = formatDuration(r.hour, r.minute, r.seconds);
  char* s = strGetNew(80);
  std::snprintf(s, 81, "%d %s %d - %s", r.day, monthAbbrev(r.month), r.year, clock);
  return s;
}

// The simulated time of the control block in whole seconds. The block is written by another
// process: a time that is not a number, or beyond what a count of seconds holds, reads as 0.
int64_t simulatedSeconds() {
  if (!rtc_shm) return 0;
  const float t = rtc_shm->current_time;
  return std::isfinite(t) && std::fabs(t) < 9.0e18f ? (int64_t)t : 0;
}

}  // namespace

double ScnRep::julianDay(const DateRecord& r) {
  if (!r.set) return 0;
  const int m = r.month;
  if (m < 1 || m > 12) return 0;   // no calendar month: no Julian day
  const int64_t y = r.year - kMonthYearShift[m];
  const int64_t days = ((y % 100) * 1461) / 4 + ((y / 100) * 146097) / 4 - kMonthDayShift[m] +
                       r.day;
  const float hourPart = (float)r.hour / 24.0f;
  const float minutePart = (float)r.minute / 1440.0f;
  return (double)days + (double)hourPart + (double)minutePart + (double)r.seconds / 86400.0 +
         1721424.5;
}

void ScnRep::dayToDate(int64_t n, int16_t* month, int16_t* day, DateRecord& r) {
  const int64_t b = 4 * n + 1223;
  const int64_t c = b / 146097;
  const int64_t d = (b - 146097 * c) / 4;
  const int64_t e = 4 * d + 3;
  const int64_t g = e / 1461;
  const int64_t l = 5 * ((e - 1461 * g) / 4) + 2;
  const int64_t i = l / 153;
  const int m = i <= 9 ? (int)(i + 3) : (int)(i - 9);
  const int dd = (int)((l - 153 * i) / 5 + 1);
  r.year = (int16_t)(100 * c + g + (i + 1) / 11);
  r.month = (int16_t)m;
  r.day = (int16_t)dd;
  if (month) *month = (int16_t)m;
  if (day) *day = (int16_t)dd;
}

int ScnRep::julianToDate(double jd, DateRecord& r) {
  const double a = jd - 1721424.5;
  const double whole = std::floor(a);
  dayToDate((int64_t)whole, nullptr, nullptr, r);
  r.julianDay = jd;
  const int64_t ms = (int64_t)((a - whole) * 8.64e7 + 0.5);
  r.hour = (int16_t)((ms / 3600000) % 24);
  r.minute = (int16_t)((ms / 60000) % 60);
  r.seconds = (float)((ms / 1000) % 60);
  return (int)(ms / 60000);
}

void ScnRep::timeToDate(int64_t t, DateRecord& r) {
  r.time = t;
  r.set = 1;
  std::time_t tt = (std::time_t)t;
  std::tm local{};
  if (localtime_r(&tt, &local) == nullptr) return;   // not convertible: time and set only
  // The seconds of the day as the clock text gives them, split into hours, minutes, seconds.
  double s = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  r.day = (int16_t)local.tm_mday;
  r.month = (int16_t)(local.tm_mon + 1);
  r.year = (int16_t)(local.tm_year + 1900);
  r.hour = (int16_t)((s + 1e-7) / 3600.0);
  s -= r.hour * 3600.0;
  r.minute = (int16_t)((s + 1e-7) / 60.0);
  s -= r.minute * 60.0;
  r.seconds = (float)s;
  r.julianDay = julianDay(r);
}

int64_t ScnRep::currentTime() {
  if (!startDate.set) return 0;
  if (designRunIsLive()) return startDate.time;
  return dateToTime(startDate);
}

void ScnRep::updateClock() {
  DateRecord& r = startDate;
  if (!designRunIsLive()) {
    if (!r.set) {
      r.time = 0;
      r.julianDay = 0;
      return;
    }
    if (r.systemClock) {
      int64_t now = (int64_t)std::time(nullptr);
      if (r.localTime) now += (int64_t)localUtcOffset(now);
      timeToDate(now, r);
    }
    return;
  }
  if (!savedDate) keepDate();
  // The reference time is a 32-bit word of the control block: read unsigned, so that dates
  // after 2038 keep counting.
  const uint32_t reference = rtc_shm ? (uint32_t)rtc_shm->clock_base : 0;
  if (r.set && reference != 0) {
    timeToDate((int64_t)reference + simulatedSeconds(), r);
    julianToDate(r.julianDay, r);
  } else {
    r.time = simulatedSeconds();
  }
}

const char* ScnRep::dateText() {
  if (!startDate.set) return secondsToDuration((float)startDate.time);
  if (designRunIsLive()) updateClock();
  return calendarText(startDate);
}

const char* ScnRep::timeText(int64_t value) {
  if (value < 0 || value <= 86400) return secondsToDuration((float)value);
  DateRecord scratch{};
  timeToDate(value, scratch);
  return calendarText(scratch);
}

const char* ScnRep::julianText(double jd) {
  DateRecord scratch{};
  julianToDate(jd, scratch);
  return calendarText(scratch);
}

void ScnRep::keepDate() {
  if (!savedDate) savedDate = new DateRecord;
  *savedDate = startDate;
}

void ScnRep::saveDate() {
  keepDate();
  updateClock();
}

void ScnRep::restoreDate() {
  if (!savedDate) return;
  startDate = *savedDate;
  delete savedDate;
  savedDate = nullptr;
}
