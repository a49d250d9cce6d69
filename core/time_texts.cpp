/*
 * Converts times, dates, durations and coordinates between numbers and text, reads the clock, and
 * estimates the sun's position and rise and set hours. The parsers first check the shape of a text
 * with the tests above them and then cut out fixed fields; most failures come back as -1 or 0
 * rather than as an error. Formatters write into temporary strings from strGetNew and pass on its
 * null. Two pieces of state outlive a call: the decimal flag that latToText and lonToText obey,
 * and the result array of sunPosition. The clock functions all go through currentDateTime, which
 * splits the C library's own time text.
 */
#include "core/time_texts.h"

#include "core/temp_strings.h"
#include "core/units.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Texts are cut to their fixed temporary sizes on purpose.
#pragma GCC diagnostic ignored "-Wformat-truncation"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

// Nonzero makes coordText write plain signed decimals unless the caller forces the degree form.
// Set only through setLatLonDecimal.
int latLonDecimal = 0;
double sunResult[2] = {0.0, 0.0};

// The loop stops at the end of the shorter text, so the final comparison is true only if both
// ended together: "Mar" against "March" compares the terminator with 'c' and fails. The unsigned
// char casts are needed because tolower is undefined for negative char values.
bool equalNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Truncation toward zero into an int, saturated (no undefined conversion for huge values).
int toInt(double v) {
    // The tests are negated so that NaN, for which every ordered comparison is false, lands in
    // this first branch and gives 0.
    if (!(v > -2147483648.0)) return v != v ? 0 : INT_MIN;
    if (!(v < 2147483647.0)) return INT_MAX;
    return static_cast<int>(v);
}

int countDigits(const char* text) {
    int n = 0;
    for (const char* p = text; *p; ++p) n += isDigit(*p);
    return n;
}

// The characters [from, to) in a field of at most 49 characters (longer fields are cut).
void copyField(char* buf, const char* from, const char* to) {
    // to must not lie before from: a negative difference would become a huge size_t. buf needs
    // room for 50 bytes.
    size_t n = static_cast<size_t>(to - from);
    if (n > 49) n = 49;
    std::memcpy(buf, from, n);
    buf[n] = '\0';
}

int fieldInt(const char* from, const char* to) {
    char buf[50];
    copyField(buf, from, to);
    return std::atoi(buf);
}

double fieldFloat(const char* from, const char* to) {
    char buf[50];
    copyField(buf, from, to);
    return std::atof(buf);
}

// Splits text at runs of blanks into at most max fields (pointers into buf).
int splitBlanks(char* buf, char** fields, int max) {
    // A field gets its terminator only when the search for the next one overwrites the blanks
    // after it. Once max fields are found the loop ends, so the last field still carries whatever
    // follows it. The fields live in buf and are valid only as long as it is.
    int n = 0;
    char* p = buf;
    while (*p && n < max) {
        while (*p == ' ' || *p == '\t' || *p == '\n') *p++ = '\0';
        if (!*p) break;
        fields[n++] = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\n') ++p;
    }
    return n;
}

// The C library's text of the current local time, split into its five fields
// (weekday, month, day, hh:mm:ss, year). False when the clock cannot be read.
bool readClockText(char* buf, size_t size, char** fields) {
    // ctime returns a static buffer that later time calls overwrite, hence the copy into buf. Its
    // text looks like "Wed Jan  5 09:07:03 2022" plus a newline; the day is padded with a blank,
    // which is why runs of blanks must count as one separator. The year field keeps the newline,
    // which atoi ignores.
    const std::time_t now = std::time(nullptr);
    const char* text = std::ctime(&now);
    if (!text) return false;
    std::snprintf(buf, size, "%s", text);
    return splitBlanks(buf, fields, 5) == 5;
}

// Degrees, minutes and seconds of an absolute value, with seconds that round to 60.000 carried.
void splitDegrees(double value, long long& d, int& m, double& s) {
    d = static_cast<long long>(std::trunc(value));
    const double mf = (value - static_cast<double>(d)) * 60.0;
    m = static_cast<int>(mf);
    s = (mf - m) * 60.0;
    // The limit matches the three decimals that coordText prints; without the carry, "%.3f" would
    // show 60.000. Example: 12.99999999 splits into 12, 59 and about 59.99996, and becomes 13, 0
    // and 0.
    if (s >= 59.9995) {
        s = 0.0;
        if (++m >= 60) {
            m -= 60;
            ++d;
        }
    }
}

const char* coordText(double degrees, bool force, char positive, char negative, bool lon) {
    char* s = strGetNew(50);
    if (!s) return s;
    if (latLonDecimal && !force) {
        std::snprintf(s, 51, "%.6g", degrees);
        return s;
    }
    const char hemi = degrees > 0.0 ? positive : negative;
    const double v = std::fabs(degrees);
    // Also true for NaN. Huge values and NaN must not reach splitDegrees, whose conversion to long
    // long would be undefined for them.
    if (!(v < 1e9)) {  // not a coordinate: no degree split
        std::snprintf(s, 51, "%c%.6g", hemi, v);
        return s;
    }
    long long d;
    int m;
    double sec;
    splitDegrees(v, d, m, sec);
    std::snprintf(s, 51, lon ? "%c%03lld:%02d:%02.3f" : "%c%02lld:%02d:%02.3f", hemi, d, m, sec);
    return s;
}

// Sunrise and sunset table: latitude, sunrise Dec, sunrise Jun, sunset Dec, sunset Jun.
const float kSunTable[17][5] = {
    {-70, 99, -99, 99, -99},         {-65, 1.16f, 11.21f, 23.08f, 14.73f},
    {-60, 2.7f, 10.1f, 21.5f, 15.88f}, {-50, 3.95f, 8.96f, 20.28f, 17},
    {-40, 4.61f, 8.32f, 19.61f, 17.62f}, {-30, 5.1f, 7.86f, 19.15f, 18.06f},
    {-20, 5.5f, 7.5f, 18.78f, 18.46f}, {-10, 5.75f, 7.2f, 18.8f, 18.73f},
    {0, 6.3f, 7, 18.16f, 19},         {10, 6.35f, 6.61f, 17.88f, 19.33f},
    {20, 6.65f, 6.3f, 17.6f, 19.65f}, {30, 7, 5.98f, 17.22f, 20.02f},
    {40, 7.5f, 5.48f, 16.78f, 20.5f}, {50, 8, 4.78f, 16.21f, 21.16f},
    {60, 9, 3.5f, 15.06f, 22.41f},    {65, 10.28f, 1.88f, 13.91f, 23.83f},
    {70, -99, 99, -99, 99}};

// Takes the row at the southern edge of the band, without interpolation: latitude 45 lies between
// 40 and 50 and uses the row for 40. Beyond 70 degrees either way the end rows apply, so a caller
// can receive 99 or -99 instead of an hour of the day.
double sunTableValue(double latitude, int column, double fallback) {
    if (latitude < -70.0) return kSunTable[0][column];
    if (latitude > 70.0) return kSunTable[16][column];
    for (int i = 0; i < 16; ++i) {
        if (kSunTable[i][0] < latitude && latitude < kSunTable[i + 1][0])
            return kSunTable[i][column];
    }
    return fallback;
}
}  // namespace

// --- text tests ---------------------------------------------------------------------------------

bool isDateText(const char* text) {
    // Ten characters with two slashes and eight digits leave no place for anything else, so the
    // shape is exactly dd/mm/yyyy. Ranges are not checked: "99/99/2000" passes.
    if (!text || std::strlen(text) != 10) return false;
    return text[2] == '/' && text[5] == '/' && countDigits(text) == 8;
}

// Accepts hh:mm:ss and hh:mm by the same counting of digits. Only the shape is tested, so "99:99"
// passes too.
bool isTimeText(const char* text) {
    if (!text) return false;
    const size_t len = std::strlen(text);
    if (len == 8) return text[2] == ':' && text[5] == ':' && countDigits(text) == 6;
    if (len == 5) return text[2] == ':' && countDigits(text) == 4;
    return false;
}

// An empty text passes, so parseIntText gives 0 for it, but -1 for null and for a text with a sign
// or a blank.
bool isDigitsOnly(const char* text) {
    if (!text) return false;
    for (const char* p = text; *p; ++p) {
        if (!isDigit(*p)) return false;
    }
    return true;
}

// Looks at the first character only, in either case; an empty text fails because its terminator
// matches no letter.
bool isHemisphereLetter(const char* text) {
    if (!text) return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return c == 'N' || c == 'S' || c == 'E' || c == 'W';
}

// --- parsers --------------------------------------------------------------------------------------

int parseIntText(const char* text) { return isDigitsOnly(text) ? std::atoi(text) : -1; }

// Returns 1 to 12 for a short or full English name in any case, and 0 for null or any other text.
int monthFromName(const char* text) {
    static const char* const names[12][2] = {
        {"Jan", "January"}, {"Feb", "February"}, {"Mar", "March"},     {"Apr", "April"},
        {"May", "May"},     {"Jun", "June"},     {"Jul", "July"},      {"Aug", "August"},
        {"Sep", "September"}, {"Oct", "October"}, {"Nov", "November"}, {"Dec", "December"}};
    if (!text) return 0;
    for (int i = 0; i < 12; ++i) {
        if (equalNoCase(text, names[i][0]) || equalNoCase(text, names[i][1])) return i + 1;
    }
    return 0;
}

// Returns seconds since midnight and the three parts; on a bad text the result and all parts are
// -1. "01:02:03" gives 2 * 60 + 1 * 3600 + 3 = 3723.
float parseTimeText(const char* text, int16_t& hours, int16_t& minutes, float& seconds) {
    hours = -1;
    minutes = -1;
    seconds = -1.0f;
    if (!isTimeText(text)) return -1.0f;
    if (std::strlen(text) == 5) {
        // hh:mm: a clock time without seconds.
        hours = static_cast<int16_t>(fieldInt(text, text + 2));
        minutes = static_cast<int16_t>(std::atoi(text + 3));
        seconds = 0.0f;
    } else {
        seconds = static_cast<float>(std::atof(text + 6));
        minutes = static_cast<int16_t>(fieldInt(text + 3, text + 5));
        hours = static_cast<int16_t>(fieldInt(text, text + 2));
    }
    return minutes * 60.0f + hours * 3600.0f + seconds;
}

float timeTextToSeconds(const char* text) {
    int16_t h, m;
    float s;
    return parseTimeText(text, h, m, s);
}

int parseDateText(const char* text, int16_t& year, int16_t& month, int16_t& day) {
    year = -1;
    month = -1;
    day = -1;
    if (!isDateText(text)) return -1;
    year = static_cast<int16_t>(std::atoi(text + 6));
    month = static_cast<int16_t>(fieldInt(text + 3, text + 5));
    day = static_cast<int16_t>(fieldInt(text, text + 2));
    // A day number in which each month counts 29.53059 days whatever its length, so it is not a
    // calendar count. For 15/03/2000 the sum is 36524.22 + 59.06 + 15 = 36598.28 before rounding.
    const double days = (year - 1900) * 365.2421897 + (month - 1) * 29.53059 + day;
    return static_cast<int>(roundHalfUp(days));
}

int dateTextToDays(const char* text) {
    int16_t y, m, d;
    return parseDateText(text, y, m, d);
}

// Reads three forms: a plain signed decimal without a letter, a letter in front ("S33:15:30" or
// "S33.25"), and a letter between degrees and minutes ("33S15:30"). S and W make the result
// negative, any other letter leaves it positive. Both examples with minutes give -(33 + 15/60 +
// 30/3600), about -33.2583. Null gives 0.
double parseLatLonText(const char* text) {
    if (!text) return 0.0;
    const char* letter = nullptr;
    for (const char* p = text; *p; ++p) {
        if (std::isalpha(static_cast<unsigned char>(*p))) {
            letter = p;
            break;
        }
    }
    if (!letter) return std::atof(text);
    const char lc = *letter;
    const double sign = (lc == 's' || lc == 'S' || lc == 'w' || lc == 'W') ? -1.0 : 1.0;
    const char* end = text + std::strlen(text);

    double degrees;
    const char* rest;
    if (letter == text) {
        const char* colon = std::strchr(text + 1, ':');
        // "S33.25": decimal degrees behind the letter.
        if (!colon) return sign * fieldFloat(text + 1, end);
        degrees = fieldInt(text + 1, colon);
        rest = colon + 1;
    } else {
        degrees = fieldInt(text, letter);
        rest = letter + 1;
    }
    const char* colon2 = std::strchr(rest, ':');
    // Without a second colon the minutes run to the end of the text and the seconds are 0.
    const double minutes = fieldInt(rest, colon2 ? colon2 : end);
    const double seconds = colon2 ? fieldFloat(colon2 + 1, end) : 0.0;
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
}

// --- formatters -------------------------------------------------------------------------------------

const char* formatDuration(int hours, int minutes, float seconds) {
    char* s = strGetNew(30);
    if (!s) return s;
    const int sec = toInt(seconds);
    // Exactly 24 hours still prints as "24:00:00"; the day form starts at 25.
    if (static_cast<int16_t>(hours) < 25) {
        std::snprintf(s, 31, "%02d:%02d:%02d", hours, minutes, sec);
        return s;
    }
    const int days = hours / 24;
    const int h = hours - days * 24;
    if (days <= 30) {
        std::snprintf(s, 31, "%dd-%02d:%02d:%02d", days, h, minutes, sec);
        return s;
    }
    // A month here is 30 days. 750 hours are 31 days and 6 hours, which prints as
    // "1m/1d-06:00:00".
    const int months = days / 30;
    std::snprintf(s, 31, "%dm/%dd-%02d:%02d:%02d", months, days - 30 * months, h, minutes, sec);
    return s;
}

const char* secondsToDuration(float seconds) {
    const double s = seconds;
    // The small addition keeps a quotient that falls just short of a whole number from being
    // truncated to the one below. 90061 s gives 25 hours, 1 minute and 1 second, which
    // formatDuration turns into "1d-01:01:01".
    const int hours = toInt((s + 1e-7) / 3600.0);
    const int minutes = toInt((s - 3600.0 * hours + 1e-7) / 60.0);
    const double rest = s - 3600.0 * hours - 60.0 * minutes;
    return formatDuration(hours, minutes, static_cast<float>(rest));
}

// Below one minute the seconds are rounded; from there on fractions are dropped, so 119.9 gives
// "1m59s". NaN and values too large for long long count as LLONG_MAX, because converting them
// would be undefined.
const char* compactDuration(float seconds) {
    char* s = strGetNew(20);
    if (!s) return s;
    if (seconds < 60.0f) {
        std::snprintf(s, 21, "%ds", toInt(roundHalfUp(seconds)));
        return s;
    }
    // Whole seconds in integers, so that 3661 s is 1h1m1s and not 1h1m (fractions of a minute
    // times 60 fall just short of the whole second in floating point).
    const long long total = seconds < 9.2e18f ? static_cast<long long>(seconds) : LLONG_MAX;
    const long long m = total / 60;
    const long long sec = total % 60;
    if (m < 60) {
        if (sec == 0) std::snprintf(s, 21, "%lldm", m);
        else std::snprintf(s, 21, "%lldm%llds", m, sec);
        return s;
    }
    // Parts that are zero are left out: 7200 s gives "2h", 3605 s gives "1h5s".
    const long long h = m / 60;
    const long long mr = m % 60;
    if (sec == 0 && mr == 0) std::snprintf(s, 21, "%lldh", h);
    else if (sec == 0) std::snprintf(s, 21, "%lldh%lldm", h, mr);
    else if (mr == 0) std::snprintf(s, 21, "%lldh%llds", h, sec);
    else std::snprintf(s, 21, "%lldh%lldm%llds", h, mr, sec);
    return s;
}

const char* latToText(double degrees, bool force) { return coordText(degrees, force, 'N', 'S', false); }

const char* lonToText(double degrees, bool force) { return coordText(degrees, force, 'E', 'W', true); }

void setLatLonDecimal(int flag) { latLonDecimal = flag; }

const char* monthAbbrev(int month) {
    static const char* const names[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month 0 gives the empty text through the table, and numbers outside it are caught here
    // before they index it.
    if (month < 0 || month > 12) return "";
    return names[month];
}

// --- time ---------------------------------------------------------------------------------------------

int64_t dateToTime(const DateRecord& date) {
    std::tm t{};
    t.tm_year = date.year - 1900;
    t.tm_mon = date.month - 1;
    t.tm_mday = date.day;
    t.tm_hour = date.hour;
    t.tm_min = date.minute;
    t.tm_sec = toInt(date.seconds);
    // Leaves it to mktime to decide whether daylight saving time applies on that date. The record
    // is read as local time, and the result is -1 when mktime cannot represent it.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

float localUtcOffset(int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    const std::tm* utc = std::gmtime(&t);
    if (!utc) return 0.0f;
    // The hour is copied before localtime is called, since both functions may return the same
    // static record.
    const int utcHour = utc->tm_hour;
    const std::tm* local = std::localtime(&t);
    if (!local) return 0.0f;
    int d = utcHour - local->tm_hour;
    // Brings the difference back when the two clocks are on different days: UTC 23 and local 1
    // give 22, which becomes -2. The result is UTC minus local, so zones east of Greenwich come
    // out negative, here -7200 s.
    if (d > 12) d -= 24;
    if (d < -12) d += 24;
    return d * 3600.0f;
}

// Reads the clock itself. A caller that needs date and time to belong together should use
// currentDateTime, as separate calls can fall on either side of midnight.
void currentTimeOfDay(int& hours, int& minutes, int& seconds) {
    int day, month, year, zero;
    currentDateTime(day, month, year, hours, minutes, seconds, zero);
}

void currentDate(int& day, int& month, int& year) {
    int hours, minutes, seconds, zero;
    currentDateTime(day, month, year, hours, minutes, seconds, zero);
}

void currentDateTime(int& day, int& month, int& year, int& hours, int& minutes, int& seconds,
                     int& zero) {
    // The outputs stay 0 when the clock cannot be read; if only the time field fails to parse, the
    // date is kept and the time stays 0. zero is never set to anything else.
    day = month = year = hours = minutes = seconds = zero = 0;
    char buf[64];
    char* f[5];
    if (!readClockText(buf, sizeof buf, f)) return;
    day = std::atoi(f[2]);
    month = monthFromName(f[1]);
    year = std::atoi(f[4]);
    const double s = timeTextToSeconds(f[3]);
    if (s < 0) return;
    hours = static_cast<int>((s + 1e-7) / 3600.0);
    minutes = static_cast<int>((s - 3600.0 * hours + 1e-7) / 60.0);
    seconds = static_cast<int>(s - 3600.0 * hours - 60.0 * minutes);
}

// --- sun ------------------------------------------------------------------------------------------------

const double* sunPosition(int year, int month, int day, int, double hours, double minutes,
                          double seconds, double latitude, double longitude) {
    // The time must be Universal Time, because the sidereal time below is computed for Greenwich
    // and shifted by longitude, which counts east as positive in degrees.
    const double h = (seconds / 60.0 + minutes) / 60.0 + hours;
    // Relies on division truncating toward zero: a is -1 for January and February and 0 for the
    // other months, which counts those two as part of the previous year.
    const long a = (month - 14) / 12;
    const long j = (1461L * (year + 4800 + a)) / 4 + (367L * (month - 2 - 12 * a)) / 12 -
                   (3L * ((year + 4900 + a) / 100)) / 4 + day - 32075;
    // Days from noon on 1 January 2000: for that day j is 2451545, and with h = 12 the sum is
    // exactly 0.
    const double n = static_cast<double>(j) - 0.5 + h / 24.0 - 2451545.0;

    const double omega = 2.1429 - 0.0010394594 * n;
    const double L = 4.895063 + 0.017202791698 * n;
    const double g = 6.24006 + 0.0172019699 * n;
    const double lambda = L + 0.03341607 * std::sin(g) + 0.00034894 * std::sin(2 * g) - 0.0001134 -
                          0.0000203 * std::sin(omega);
    const double eps = 0.4090928 - 6.214e-9 * n + 0.0000396 * std::cos(omega);

    double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda) + 1e-7);
    if (ra < 0.0) ra += 2 * kPi;
    const double dec = std::asin(std::sin(eps) * std::sin(lambda));

    // The angle may run over many full turns; that does no harm, as only its sine and cosine are
    // used.
    const double hourAngle = ((6.6974243242 + 0.0657098283 * n + h) * 15.0 + longitude) * kRad - ra;
    const double phi = latitude * kRad;
    const double c = std::cos(phi) * std::cos(hourAngle) * std::cos(dec) + std::sin(dec) * std::sin(phi);
    // Rounding can push the cosine slightly beyond 1 or -1, where acos would give NaN.
    double zenith = std::acos(c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c));
    const double azimuth = std::atan2(-std::sin(hourAngle),
                                      std::tan(dec) * std::cos(phi) -
                                          std::sin(phi) * std::cos(hourAngle) + 1e-7);
    zenith += 0.000042587565907513806 * std::sin(zenith);
    // Degrees from the vertical, so more than 90 means the sun is below the horizon. The azimuth
    // after it runs from -180 to 180, with north 0 and east positive. The next call overwrites
    // both, so copy them if they are needed longer.
    sunResult[0] = zenith / kRad;
    sunResult[1] = azimuth / kRad;
    return sunResult;
}

// Decimal hours, not hh.mm: latitude 45 gives 7.5, which is 07:30.
double sunriseHour(double latitude) { return sunTableValue(latitude, 1, 6.0); }

double sunsetHour(double latitude) { return sunTableValue(latitude, 3, 18.0); }
