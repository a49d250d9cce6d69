/*
 * Checks conversions between text and times, dates, durations and coordinates, along with clock
 * readings, zone offsets and sun calculations, mostly against literal expected values. Many tests
 * loop over a local table and stream the input into the assertion, so a failure names its row.
 * Three pieces of state outlive a single call: the process time zone, which ZoneScope changes and
 * restores, the coordinate display mode, which its test sets back to 0, and the pair of doubles
 * returned by sunPosition. Code that touches one of these must restore it, or copy what it needs
 * before the next call.
 */
#include "core/time_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets the process time zone for one test and puts the previous one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change to the environment.
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library re-read TZ, so that later local time conversions use the new zone.
        tzset();
    }
    ~ZoneScope() {
        // An unset TZ is not the same as an empty one, so hadOld_ decides between restoring and
        // removing the variable. Nested scopes unwind in reverse order, each putting back what it
        // found.
        if (hadOld_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

}  // namespace

TEST(TimeTextsTest, RecognisesDatesTimesAndDigits) {
    struct Case {
        const char* text;
        bool date, time, digits, hemisphere;
    };
    // The patterns want two-digit fields, so "1/2/2020" and "1:30:05" match nothing. The empty
    // text counts as digits only, since it holds no other character. The hemisphere check accepts
    // lower case and ignores what follows the letter.
    const Case cases[] = {
        {"01/02/2020", true, false, false, false},
        {"1/2/2020", false, false, false, false},
        {"12:30:05", false, true, false, false},
        {"12:30", false, true, false, false},
        {"1:30:05", false, false, false, false},
        {"12-30-05", false, false, false, false},
        {"12345", false, false, true, false},
        {"", false, false, true, false},
        {"s33:15", false, false, false, true},
        {"W2", false, false, false, true},
        {"X2", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDateText(c.text), c.date) << c.text;
        EXPECT_EQ(isTimeText(c.text), c.time) << c.text;
        EXPECT_EQ(isDigitsOnly(c.text), c.digits) << c.text;
        EXPECT_EQ(isHemisphereLetter(c.text), c.hemisphere) << c.text;
    }
    EXPECT_FALSE(isHemisphereLetter(nullptr));
    // Leading zeros do not switch to octal. A sign or any other non-digit gives -1, which cannot
    // be mistaken for a parsed value because negative numbers are refused.
    EXPECT_EQ(parseIntText("0042"), 42);
    EXPECT_EQ(parseIntText("4:2"), -1);
    EXPECT_EQ(parseIntText("-4"), -1);
}

TEST(TimeTextsParse, ClockTimesIncludingHoursAndMinutes) {
    int16_t h, m;
    float s;
    // 1 x 3600 + 2 x 60 + 3 = 3723; the parts come back through the reference arguments as well.
    EXPECT_EQ(parseTimeText("01:02:03", h, m, s), 3723.0f);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 3.0f);
    EXPECT_EQ(parseTimeText("01:02:03.5", h, m, s), -1.0f);  // ten characters
    // A rejected text overwrites the outputs with -1, so values from the previous successful call
    // do not linger.
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, -1);
    // hh:mm is a clock time: hours and minutes.
    EXPECT_EQ(parseTimeText("12:30", h, m, s), 45000.0f);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(timeTextToSeconds("23:59:59"), 86399.0f);
    EXPECT_EQ(timeTextToSeconds("00:01"), 60.0f);
    EXPECT_EQ(timeTextToSeconds(nullptr), -1.0f);
}

TEST(TimeTextsParse, DatesAndMonths) {
    int16_t y, m, d;
    // Day numbers start at 1 for the first day of 1900. They are built from mean year and mean
    // month lengths and then rounded, so they are approximate and not a true calendar count.
    EXPECT_EQ(parseDateText("01/01/1900", y, m, d), 1);
    EXPECT_EQ(parseDateText("15/06/2000", y, m, d), 36687);  // 36686.87 rounded
    EXPECT_EQ(y, 2000);
    EXPECT_EQ(m, 6);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(parseDateText("15-06-2000", y, m, d), -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(dateTextToDays("31/12/1999"), 36515);  // 99 x 365.2421897 + 11 x 29.53059 + 31

    struct Month {
        const char* name;
        int number;
    };
    // Matching ignores case and takes both short and full English names; unknown, empty or too
    // short names give 0. July is the odd one: its abbreviation is "Jly", which monthFromName does
    // not accept.
    const Month months[] = {{"Jan", 1}, {"JULY", 7}, {"july", 7}, {"Jly", 0}, {"May", 5},
                            {"september", 9}, {"Dec", 12}, {"", 0}, {"Ja", 0}};
    for (const auto& c : months) EXPECT_EQ(monthFromName(c.name), c.number) << c.name;
    EXPECT_EQ(monthFromName(nullptr), 0);
    EXPECT_STREQ(monthAbbrev(7), "Jly");
    EXPECT_STREQ(monthAbbrev(0), "");
    EXPECT_STREQ(monthAbbrev(12), "Dec");
    EXPECT_STREQ(monthAbbrev(13), "");
    EXPECT_STREQ(monthAbbrev(-1), "");
}

TEST(TimeTextsParse, LatitudeAndLongitudeTexts) {
    struct Case {
        const char* text;
        double degrees;
    };
    // Minutes and seconds count only when a hemisphere letter is present, before or after the
    // degrees. "W2:30:36" is 2 + 30/60 + 36/3600 = 2.51, negated for west, while "45:30" stays 45.
    const Case cases[] = {
        {"S33:15", -33.25},
        {"W2:30:36", -2.51},
        {"12.5", 12.5},
        {"45:30", 45},           // no letter: the number as it stands
        {"45N30:15", 45.504166666666666},
        {"N45:30:15.5", 45 + 30 / 60.0 + 15.5 / 3600.0},
        {"e10:00:36", 10.01},
        {"S33.25", -33.25},      // decimal degrees behind the letter
        {"N45", 45},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(parseLatLonText(c.text), c.degrees, 1e-9) << c.text;
    // A field longer than the field buffer is cut, not overrun.
    const std::string longField = "N" + std::string(80, '1') + ":30";
    // Only finiteness is asserted, because the number left after the cut depends on the buffer
    // size.
    EXPECT_TRUE(std::isfinite(parseLatLonText(longField.c_str())));
    EXPECT_EQ(parseLatLonText(nullptr), 0.0);
}

TEST(TimeTextsFormat, Durations) {
    struct Case {
        int h, m;
        float s;
        const char* text;
    };
    // Exactly 24 hours still prints as a clock time, while 49 hours becomes 2 days and 1 hour. A
    // month counts as 30 days: 1080 hours are 45 days, hence 1m/15d. Seconds are truncated, so 7.9
    // prints as 07.
    const Case cases[] = {
        {24, 5, 7.9f, "24:05:07"},
        {0, 0, 0, "00:00:00"},
        {49, 0, 0, "2d-01:00:00"},
        {1080, 0, 0, "1m/15d-00:00:00"},
    };
    for (const auto& c : cases) EXPECT_STREQ(formatDuration(c.h, c.m, c.s), c.text) << c.h;
    // The month part appears above 30 days, not at 30: 720 hours stay "30d" and 744 hours, 31
    // days, become "1m/1d".
    EXPECT_STREQ(formatDuration(720, 0, 0), "30d-00:00:00");
    EXPECT_STREQ(formatDuration(744, 0, 0), "1m/1d-00:00:00");
    EXPECT_STREQ(secondsToDuration(3723.5f), "01:02:03");
    EXPECT_STREQ(secondsToDuration(90000), "1d-01:00:00");

    struct Compact {
        float s;
        const char* text;
    };
    // Zero parts are left out, except that zero itself prints "0s". 59.6 rounds to "60s" without
    // being carried into a minute.
    const Compact compact[] = {{59.6f, "60s"}, {90, "1m30s"}, {3600, "1h"}, {3750, "1h2m30s"},
                               {7200.5f, "2h"}, {120, "2m"}, {3630, "1h30s"}, {3720, "1h2m"},
                               {3661, "1h1m1s"}, {0, "0s"}};
    for (const auto& c : compact) EXPECT_STREQ(compactDuration(c.s), c.text) << c.s;
    // Values beyond any clock give a text, not an undefined conversion.
    EXPECT_NE(secondsToDuration(1e30f), nullptr);
    EXPECT_NE(compactDuration(1e30f), nullptr);
    // The value is pinned to the lowest 32-bit integer and printed as plain seconds.
    EXPECT_STREQ(compactDuration(-1e30f), "-2147483648s");
}

TEST(TimeTextsFormat, CoordinatesInBothDisplayModes) {
    // The display mode is kept between calls, so the test sets it explicitly first and returns it
    // to 0 at the end.
    setLatLonDecimal(0);
    struct Case {
        double degrees;
        const char* lat;
        const char* lon;
    };
    // Longitude degrees are padded to three digits, latitude degrees to two. Zero falls on the
    // south and west side. For -73.2575, 0.2575 x 60 = 15.45 gives 15 minutes, and 0.45 x 60 gives
    // 27 seconds.
    const Case cases[] = {
        {-33.25, "S33:15:0.000", "W033:15:0.000"},
        {2.5, "N02:30:0.000", "E002:30:0.000"},
        {45.5, "N45:30:0.000", "E045:30:0.000"},
        {0, "S00:00:0.000", "W000:00:0.000"},
        {10.2, "N10:12:0.000", "E010:12:0.000"},  // seconds that round to 60 are carried
        {-73.2575, "S73:15:27.000", "W073:15:27.000"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(latToText(c.degrees, false), c.lat) << c.degrees;
        EXPECT_STREQ(lonToText(c.degrees, false), c.lon) << c.degrees;
    }
    setLatLonDecimal(1);
    EXPECT_STREQ(lonToText(2.5, false), "2.5");
    EXPECT_STREQ(latToText(-33.123456789, false), "-33.1235");
    // Passing true forces the degrees, minutes and seconds form even while decimal mode is on.
    EXPECT_STREQ(lonToText(2.5, true), "E002:30:0.000");
    setLatLonDecimal(0);
    EXPECT_STREQ(lonToText(2.5, false), "E002:30:0.000");
}

TEST(TimeTextsClock, LocalOffsetTwoHoursEastAtEveryHour) {
    // POSIX zone strings count hours west as positive, so "EET-2" lies east. localUtcOffset
    // follows the same sign: UTC minus local, in seconds.
    ZoneScope zone("EET-2");  // two hours east of UTC, no daylight saving
    const int64_t midnight = 1700006400;  // 2023-11-15 00:00:00 UTC
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(localUtcOffset(midnight + hour * 3600), -7200.0f) << hour;  // dates differ at 22, 23
    ZoneScope west("XST+5");
    EXPECT_EQ(localUtcOffset(midnight + 2 * 3600), 18000.0f);
}

TEST(TimeTextsClock, DateToTimeIsLocalTime) {
    ZoneScope zone("UTC0");
    DateRecord d{};
    d.year = 2000;
    d.month = 1;
    d.day = 1;
    d.hour = 12;
    d.minute = 0;
    d.seconds = 30.9f;
    // Noon on that day is 946728000; the 30.9 seconds are truncated to 30.
    EXPECT_EQ(dateToTime(d), 946728030);
    ZoneScope east("EET-2");
    // The same fields read two hours further east name an earlier instant, so the result drops by
    // 7200.
    EXPECT_EQ(dateToTime(d), 946728030 - 7200);
}

TEST(TimeTextsClock, CurrentDateAndTimeAgreeWithTheClock) {
    // zero starts at 5 so that the later check proves the call wrote to it.
    int day, month, year, h, m, s, zero = 5;
    const std::time_t before = std::time(nullptr);
    currentDateTime(day, month, year, h, m, s, zero);
    // localtime returns shared static storage, so its fields are used up before the further clock
    // calls below.
    const std::tm* local = std::localtime(&before);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(year, local->tm_year + 1900);
    EXPECT_EQ(month, local->tm_mon + 1);
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
    const int secondsNow = h * 3600 + m * 60 + s;
    const int secondsBefore = local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec;
    // The clock may tick between the two readings. From 23:59:59 to 00:00:00 the difference is
    // 86399, which the remainder brings down to 1.
    EXPECT_LE(std::abs(secondsNow - secondsBefore) % 86398, 2);
    int d2, mo2, y2;
    currentDate(d2, mo2, y2);
    EXPECT_EQ(y2, year);
    int h2, m2, s2;
    currentTimeOfDay(h2, m2, s2);
    EXPECT_GE(h2, 0);
    EXPECT_LT(h2, 24);
}

TEST(TimeTextsSun, ZenithNearZeroAtTheSubsolarPoint) {
    // June solstice 2020, 12:00 UTC, on the tropic of Cancer at the Greenwich meridian.
    const double* p = sunPosition(2020, 6, 20, 0, 12, 0, 0, 23.44, 0);
    EXPECT_LT(p[0], 1.0);
    // March equinox, local noon on the equator: the sun stands high; six hours later it sets.
    p = sunPosition(2021, 3, 20, 0, 12, 7, 0, 0, 0);
    EXPECT_LT(p[0], 3.0);
    // Copied out because the next call overwrites the pair that p points to.
    const double noonZenith = p[0];
    p = sunPosition(2021, 3, 20, 0, 18, 7, 0, 0, 0);
    EXPECT_NEAR(p[0], 90, 3);
    EXPECT_GT(p[0], noonZenith);
    // Morning sun in the east, afternoon sun in the west.
    p = sunPosition(2021, 3, 20, 0, 9, 0, 0, 45, 0);
    // The second element is a signed azimuth: positive towards the east, negative towards the
    // west.
    EXPECT_GT(p[1], 0);
    EXPECT_LT(p[1], 180);
    p = sunPosition(2021, 3, 20, 0, 15, 0, 0, 45, 0);
    EXPECT_LT(p[1], 0);
    EXPECT_EQ(sunPosition(2021, 1, 1, 0, 0, 0, 0, 0, 0), p);  // one shared pair
}

TEST(TimeTextsSun, SunriseTableBands) {
    struct Case {
        double lat, sunrise, sunset;
    };
    // A latitude between rows takes the row to its south without interpolation: 45 uses 40 and -5
    // uses -10. The values -99 and 99 are markers outside the range of hours, so callers cannot
    // treat each result as a time.
    const Case cases[] = {
        {45, 7.5, 16.78},    // the 40 row
        {-15, 5.5, 18.78},   // the -20 row
        {15, 6.35, 17.88},   // the 10 row
        {-5, 5.75, 18.8},    // the -10 row
        {0, 6, 18},          // exactly on a row: no band
        {40, 6, 18},
        {80, -99, -99},
        {-75, 99, 99},
        {67, 10.28, 13.91},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(sunriseHour(c.lat), c.sunrise, 1e-5) << c.lat;
        EXPECT_NEAR(sunsetHour(c.lat), c.sunset, 1e-5) << c.lat;
    }
}
