/*
 * Converts values between units through a common base for each group (degrees, metres per second,
 * metres, seconds), and turns numbers into text and back. convUnit picks the group from the code
 * ranges, leaves the factors to small helpers and reports a refused pair through convUnitFailed,
 * which UnitValue::convertTo reads straight after its call. Functions that build narrow text take
 * the string from strGetNew and pass on a null result. The decimal rounding shares roundHalfUp,
 * and the float and double readers build on the byte swaps.
 */
#include "core/units.h"

#include "core/temp_strings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

int convUnitFailed = 0;

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Speed units in metres per second (index = code).
double speedFactor(int code) {
    switch (code) {
        case UNIT_KMH: return 0.277778;
        case UNIT_MPH: return 0.447045;
        case UNIT_KNOT: return 0.514444;
        case UNIT_FEET_PER_MIN: return 0.00508;
        case UNIT_METRE_PER_SEC: return 1.0;
        // UNIT_METRE_PER_MIN also ends up here, so convUnit must handle it before dividing by this
        // result.
        default: return 0.0;
    }
}

// Metres per unit. UNIT_FLIGHT_LEVEL has no factor and gives 0, so convUnit treats it separately,
// as source and as target, before coming here.
double distanceFactor(int code) {
    switch (code) {
        case UNIT_KILOMETRE: return 1000.0;
        case UNIT_FOOT: return 0.3048;
        case UNIT_STATUTE_MILE: return 1609.344;
        case UNIT_NAUTICAL_MILE: return 1852.0;
        case UNIT_METRE: return 1.0;
        default: return 0.0;
    }
}

// These group tests are range checks, so the codes of a group must stay contiguous in UnitCode.
bool isAngle(int c) { return c >= UNIT_DEGREE && c <= UNIT_SIXTY_DEGREES; }
bool isSpeed(int c) { return c >= UNIT_KMH && c <= UNIT_METRE_PER_SEC; }
bool isDistance(int c) { return c >= UNIT_KILOMETRE && c <= UNIT_METRE; }
bool isTime(int c) { return c >= UNIT_SECOND && c <= UNIT_HOUR; }

// The supported distance pairs (the others fail).
bool distancePairSupported(int from, int to) {
    // Kilometres and metres pair with every distance unit; beyond that, feet pair with flight
    // levels and statute with nautical miles. Feet to nautical miles is refused, for example.
    switch (from) {
        case UNIT_KILOMETRE: return true;
        case UNIT_FOOT: return to == UNIT_KILOMETRE || to == UNIT_FLIGHT_LEVEL || to == UNIT_METRE;
        case UNIT_STATUTE_MILE:
            return to == UNIT_KILOMETRE || to == UNIT_NAUTICAL_MILE || to == UNIT_METRE;
        case UNIT_NAUTICAL_MILE:
            return to == UNIT_KILOMETRE || to == UNIT_STATUTE_MILE || to == UNIT_METRE;
        case UNIT_FLIGHT_LEVEL: return to == UNIT_KILOMETRE || to == UNIT_FOOT || to == UNIT_METRE;
        case UNIT_METRE: return true;
        default: return false;
    }
}

double angleToDegrees(double v, int code) {
    if (code == UNIT_RADIAN) return v * 57.29577951308232;
    if (code == UNIT_SIXTY_DEGREES) return v * 60.0;
    return v;
}

double degreesToAngle(double v, int code) {
    if (code == UNIT_RADIAN) return v * 0.017453292519943295;
    if (code == UNIT_SIXTY_DEGREES) return v / 60.0;
    return v;
}

double timeFactor(int code) {
    if (code == UNIT_MINUTE) return 60.0;
    if (code == UNIT_HOUR) return 3600.0;
    return 1.0;
}

wchar_t* wideBuffer = nullptr;
bool wideCleanupRegistered = false;

void freeWideBuffer() {
    std::free(wideBuffer);
    wideBuffer = nullptr;
}
}  // namespace

double roundHalfUp(double value) {
    // The fraction keeps the sign of the value: for -2.7 it is -0.7, below 0.5, so the result is
    // -2.
    const double whole = std::trunc(value);
    return value - whole >= 0.5 ? whole + 1.0 : whole;
}

double convUnit(double value, int from, int to) {
    convUnitFailed = 0;
    if (from == to) return value;

    if (isAngle(from) && isAngle(to)) return degreesToAngle(angleToDegrees(value, from), to);

    if (isSpeed(from) && isSpeed(to)) {
        if (from == UNIT_METRE_PER_MIN) {
            convUnitFailed = 1;
            return value;
        }
        // Through metres per second: 100 km/h is 27.7778 m/s, and divided by 0.514444 that is
        // about 54 knots.
        const double ms = value * speedFactor(from);
        if (to == UNIT_METRE_PER_MIN) return ms * 60.0;
        return ms / speedFactor(to);
    }

    if (isDistance(from) && isDistance(to)) {
        if (!distancePairSupported(from, to)) {
            convUnitFailed = 1;
            return value;
        }
        // Levels are whole numbers on the way in: 10550 feet gives 105.5, hence level 106, and
        // converting back yields 10600 feet.
        if (to == UNIT_FLIGHT_LEVEL) {
            if (from == UNIT_FOOT) return roundHalfUp(value / 100.0);
            if (from == UNIT_KILOMETRE) return roundHalfUp(value * 1000.0 / 0.3048 / 100.0);
            return roundHalfUp(value / 0.3048 / 100.0);  // metres
        }
        if (from == UNIT_FLIGHT_LEVEL) {
            if (to == UNIT_FOOT) return value * 100.0;
            if (to == UNIT_METRE) return value * 100.0 * 0.3048;
            return value * 100.0 * 0.3048 / 1000.0;  // kilometres
        }
        return value * distanceFactor(from) / distanceFactor(to);
    }

    if (isTime(from) && isTime(to)) return value * timeFactor(from) / timeFactor(to);

    // Reached when the codes belong to different groups or to none.
    convUnitFailed = 1;
    return value;
}

bool UnitValue::convertTo(int toUnit) {
    // Held in a local until the flag is read, so a refused pair leaves the object untouched.
    const double v = convUnit(value, unit, toUnit);
    if (convUnitFailed) return false;
    value = v;
    unit = toUnit;
    return true;
}

const char* convIntToStr(int value, int width) {
    if (width > 0) {
        if (width > 1024) width = 1024;  // no text of more digits than that
        // 11 characters fit the longest int, -2147483648, when the width is smaller. The sign
        // counts towards the width: -7 at width 3 gives "-07".
        const int size = (width > 11 ? width : 11) + 1;
        char* s = strGetNew(size);
        if (s) std::snprintf(s, size + 1, "%0*d", width, value);
        return s;
    }
    char* s = strGetNew(12);
    if (s) std::snprintf(s, 13, "%d", value);
    return s;
}

const char* convFloatToStr(double value, int decimals) {
    // A first pass without a buffer measures the text, since a large double can need hundreds of
    // digits.
    int needed = decimals >= 0 ? std::snprintf(nullptr, 0, "%.*f", decimals, value)
                               : std::snprintf(nullptr, 0, "%f", value);
    if (needed < 0) needed = 0;
    char* s = strGetNew(needed);
    if (!s) return s;
    if (decimals >= 0) std::snprintf(s, needed + 1, "%.*f", decimals, value);
    else std::snprintf(s, needed + 1, "%f", value);
    const size_t len = std::strlen(s);
    // "5.0" becomes "5", but "5.00" ends in two zeros and stays as it is.
    if (len >= 2 && s[len - 2] == '.' && s[len - 1] == '0') s[len - 2] = '\0';
    return s;
}

const char* charToStr(char c) {
    char* s = strGetNew(1);
    if (s) {
        s[0] = c;
        s[1] = '\0';
    }
    return s;
}

const char* convIntToBin(int value) {
    char* s = strGetNew(32);
    if (!s) return s;
    const uint32_t v = static_cast<uint32_t>(value);
    int n = 0;
    bool started = false;
    for (int bit = 31; bit >= 0; --bit) {
        const bool one = (v >> bit) & 1u;
        if (one) started = true;
        if (started) s[n++] = one ? '1' : '0';
    }
    s[n] = '\0';
    return s;
}

int convBinToInt(const char* text) {
    if (!text) return 0;
    uint32_t v = 0;
    // Bits shifted out at the top are lost, so for longer texts the last 32 characters decide.
    // "101" gives 5.
    for (const char* p = text; *p; ++p) v = (v << 1) | (*p == '1' ? 1u : 0u);
    return static_cast<int>(v);
}

const char* convIntToHex(int value) {
    char* s = strGetNew(10);
    if (!s) return s;
    static const char digits[] = "0123456789abcdef";
    uint32_t v = static_cast<uint32_t>(value);
    int n = 0;
    // Digits come out lowest first and are reversed at the end. The padding zero is therefore
    // appended: 10 gives "a", then "a0", and finally "0a".
    while (v >= 16) {
        s[n++] = digits[v % 16];
        v /= 16;
    }
    s[n++] = digits[v];
    if (n == 1) s[n++] = '0';
    s[n] = '\0';
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        const char t = s[i];
        s[i] = s[j];
        s[j] = t;
    }
    return s;
}

int hexToInt(const char* text) {
    if (!text) return 0;
    uint32_t v = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        uint32_t d;
        if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
        else d = static_cast<uint32_t>(c - '0');
        v = v * 16u + d;
    }
    return static_cast<int>(v);
}

const char* strYesNo(int flag) { return flag ? "Yes" : "No"; }
const char* strTrueFalse(int flag) { return flag ? "true" : "false"; }

float roundTo(float value, int decimals) {
    const double scale = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    return static_cast<float>(roundHalfUp(static_cast<double>(value) * scale) / scale);
}

double roundToD(double value, int decimals) {
    const double scale = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    return roundHalfUp(value * scale) / scale;
}

bool isRoundHundred(float value) {
    // Written as a negation so that NaN is rejected too. The fraction is ignored below: 300.9
    // passes, 250 does not.
    if (!(value >= 100.0f)) return false;
    const double whole = std::trunc(static_cast<double>(value));
    return std::fmod(whole, 100.0) == 0.0;
}

bool isAngleOverTurn(float radians) { return std::fabs(radians) > kTwoPi; }

double radToDeg360(double radians) {
    double d = radians * 57.29577951308232;
    // Adds a single turn, so the result is within 0..360 just for inputs from minus one turn to
    // one turn.
    if (d < 0.0) d += 360.0;
    return d;
}

double degToRad2Pi(double degrees) {
    double r = degrees * 0.017453292519943295;
    if (r < 0.0) r += kTwoPi;
    return r;
}

// Piecewise linear in altitude, with offsets chosen so that neighbouring bands meet: at 5000 feet
// both give 5400. A speed of 250 at 10000 feet is scaled by (900 + 4950) / 5000 = 1.17, giving
// 292.5. Changing one slope or offset would cause a jump at a band edge.
double bandedScale(double speed, double altitudeFeet) {
    double slope, offset;
    const double h = altitudeFeet;
    if (h < 5000.0) { slope = 0.08; offset = 5000.0; }
    else if (h < 15000.0) { slope = 0.09; offset = 4950.0; }
    else if (h < 20000.0) { slope = 0.11; offset = 4650.0; }
    else if (h < 25000.0) { slope = 0.13; offset = 4250.0; }
    else if (h < 30000.0) { slope = 0.14; offset = 4000.0; }
    else if (h < 35000.0) { slope = 0.15; offset = 3700.0; }
    else { slope = 0.23; offset = 900.0; }
    return speed * (slope * h + offset) / 5000.0;
}

int swapBytes16(int value) {
    const uint32_t v = static_cast<uint32_t>(value);
    return static_cast<int>(((v & 0xFFu) << 8) | ((v >> 8) & 0xFFu));
}

uint32_t swapBytes32(uint32_t v) {
    return ((v & 0xFFu) << 24) | ((v & 0xFF00u) << 8) | ((v >> 8) & 0xFF00u) | (v >> 24);
}

uint64_t swapBytes64(uint32_t low, uint32_t high) {
    // Reversing all eight bytes also exchanges the halves, so the swapped low word becomes the
    // upper one.
    return (static_cast<uint64_t>(swapBytes32(low)) << 32) | swapBytes32(high);
}

float floatFromSwapped(uint32_t value) {
    const uint32_t v = swapBytes32(value);
    float f;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&f, &v, sizeof f);
    return f;
}

double doubleFromSwapped(uint64_t value) {
    const uint64_t v = swapBytes64(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

wchar_t* char2wchar(const char* text) {
    // Frees the previous result first, so text must not point into it.
    freeWideBuffer();
    if (!text) return nullptr;
    // Registered once; a zero return leaves the flag false and the next call tries again.
    if (!wideCleanupRegistered) wideCleanupRegistered = utilAddCleanup(freeWideBuffer) != 0;
    const size_t len = std::strlen(text);
    wideBuffer = static_cast<wchar_t*>(std::malloc((len + 1) * sizeof(wchar_t)));
    if (!wideBuffer) return nullptr;
    // len + 1 is enough, as a multibyte character takes at least one byte.
    const size_t n = std::mbstowcs(wideBuffer, text, len + 1);
    if (n == static_cast<size_t>(-1)) {
        // Rewrites the buffer from the start, terminator included, because the failed conversion
        // may have filled part of it. The unsigned char cast keeps bytes above 127 from turning
        // negative.
        for (size_t i = 0; i <= len; ++i)
            wideBuffer[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    }
    return wideBuffer;
}
