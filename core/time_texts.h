// Time, date and position texts: recognising and parsing clock times (hh:mm:ss, hh:mm), dates
// (dd/mm/yyyy) and latitude/longitude texts; writing durations, dates and coordinates; a
// scenario date to a system time (seconds since 1970, local time); the local UTC offset; month
// names; the sun's position (degrees); a sunrise/sunset table by latitude. Texts are temporary
// strings (core/temp_strings.h). Process-wide state (display mode, sun result): one thread.
#pragma once

#include <cstddef>
#include <cstdint>

// The scenario date record (40 bytes; also the raw form stored in scenario files).
struct DateRecord {
    int16_t year;
    int16_t month;  // 1..12
    int16_t day;
    int16_t hour;
    int16_t minute;
    int16_t fill;
    float seconds;
    int64_t time;       // seconds since 1 January 1970
    double julianDay;
    int16_t systemClock;
    int16_t localTime;
    int16_t reserved;
    int16_t set;
};
static_assert(sizeof(DateRecord) == 40, "date record is 40 bytes");
static_assert(offsetof(DateRecord, seconds) == 12, "seconds at 12");
static_assert(offsetof(DateRecord, time) == 16, "time at 16");
static_assert(offsetof(DateRecord, julianDay) == 24, "Julian day at 24");
static_assert(offsetof(DateRecord, set) == 38, "set flag at 38");

// --- text tests ---
bool isDateText(const char* text);        // dd/mm/yyyy
bool isTimeText(const char* text);        // hh:mm:ss or hh:mm
bool isDigitsOnly(const char* text);      // no ':' and only digits (the empty text passes)
bool isHemisphereLetter(const char* text);  // first character N, S, E or W, either case

// --- parsers ---
int parseIntText(const char* text);       // -1 unless digits only
int monthFromName(const char* text);      // "Jan"/"January" ... 1..12, else 0
// Seconds of a clock time, or -1 (outputs -1) when the text is no time text. "hh:mm" gives
// hours and minutes with seconds 0.
float parseTimeText(const char* text, int16_t& hours, int16_t& minutes, float& seconds);
float timeTextToSeconds(const char* text);
// Approximate day count since 1900 of dd/mm/yyyy, or -1 (outputs -1).
int parseDateText(const char* text, int16_t& year, int16_t& month, int16_t& day);
int dateTextToDays(const char* text);
// Signed degrees of "N45:30:15.5", "45N30:15", "S33.25" or "12.5" (south and west negative).
double parseLatLonText(const char* text);

// --- formatters ---
const char* formatDuration(int hours, int minutes, float seconds);  // "hh:mm:ss", "Nd-..", "Nm/Nd-.."
const char* secondsToDuration(float seconds);
const char* compactDuration(float seconds);  // "59s", "1m30s", "1h2m30s", "2h"
// "N45:30:0.000" / "E002:30:0.000", or "%.6g" in decimal display mode unless forced.
const char* latToText(double degrees, bool force);
const char* lonToText(double degrees, bool force);
void setLatLonDecimal(int flag);
const char* monthAbbrev(int month);  // 0..12: "", "Jan" ... "Jly" ... "Dec"; "" outside

// --- time ---
// Local date and time of the record (year, month, day, hour, minute, seconds) as seconds since
// 1970; daylight saving decided by the C library. -1 when it cannot be represented.
int64_t dateToTime(const DateRecord& date);
// (UTC hour - local hour) x 3600 at that time, within +-12 h; 0 when it cannot be converted.
float localUtcOffset(int64_t time);
void currentTimeOfDay(int& hours, int& minutes, int& seconds);
void currentDate(int& day, int& month, int& year);
void currentDateTime(int& day, int& month, int& year, int& hours, int& minutes, int& seconds,
                     int& zero);

// --- sun ---
// Process-wide pair: [0] zenith angle, [1] azimuth (-180..180), degrees; overwritten by the next
// call. The fourth argument is not used.
const double* sunPosition(int year, int month, int day, int unused, double hours, double minutes,
                          double seconds, double latitude, double longitude);
double sunriseHour(double latitude);  // December sunrise of the table
double sunsetHour(double latitude);   // December sunset of the table
