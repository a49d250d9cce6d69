// Unit conversion and number texts: convUnit between the units users type and those the
// engine computes in (angles, speeds, distances, times; codes 1..18 below), the texts of
// integers and floats, binary and hexadecimal, rounding, angle wraps, byte swaps for binary
// packets and the airspeed altitude factor. Texts are temporary strings (core/temp_strings.h):
// never freed by the caller. State: the failure flag and the wide-text buffer, one thread only.
#pragma once

#include <cstdint>

// Unit codes of convUnit; each converts only within its group.
enum UnitCode {
    UNIT_DEGREE = 1,        // angle
    UNIT_RADIAN = 2,
    UNIT_SIXTY_DEGREES = 3,
    UNIT_KMH = 4,           // speed
    UNIT_MPH = 5,
    UNIT_KNOT = 6,
    UNIT_FEET_PER_MIN = 7,
    UNIT_METRE_PER_MIN = 8, // a target only
    UNIT_METRE_PER_SEC = 9,
    UNIT_KILOMETRE = 10,    // distance
    UNIT_FOOT = 11,
    UNIT_STATUTE_MILE = 12,
    UNIT_NAUTICAL_MILE = 13,
    UNIT_FLIGHT_LEVEL = 14, // 100 feet, conversions into it rounded to whole levels
    UNIT_METRE = 15,
    UNIT_SECOND = 16,       // time
    UNIT_MINUTE = 17,
    UNIT_HOUR = 18
};

// Set by convUnit when the pair of units is not supported; cleared at the start of each call.
extern int convUnitFailed;

// The value in the target unit; equal codes return it unchanged. An unsupported pair returns
// the value unchanged and sets convUnitFailed.
double convUnit(double value, int from, int to);

struct UnitValue {
    double value;
    int unit;
    // In place; false (value and unit unchanged) when the pair is not supported.
    bool convertTo(int toUnit);
};

// The system's rounding: the integer part truncated toward zero, plus one when the remaining
// fraction is 0.5 or more (so negative values are truncated: -2.5 gives -2).
double roundHalfUp(double value);

const char* convIntToStr(int value, int width);       // zero-padded to width when width > 0
const char* convFloatToStr(double value, int decimals);  // "%.<decimals>f", a final ".0" removed
const char* charToStr(char c);
const char* convIntToBin(int value);                  // leading zeros removed: 0 gives ""
int convBinToInt(const char* text);                   // '1' counts, anything else is 0
const char* convIntToHex(int value);                  // lower case, at least two digits;
                                                      // negative values as unsigned 32 bits
int hexToInt(const char* text);
const char* strYesNo(int flag);
const char* strTrueFalse(int flag);
float roundTo(float value, int decimals);
double roundToD(double value, int decimals);
bool isRoundHundred(float value);
bool isAngleOverTurn(float radians);
double radToDeg360(double radians);
double degToRad2Pi(double degrees);
// Speed times the altitude factor (altitude in feet): indicated to true airspeed.
double bandedScale(double speed, double altitudeFeet);

int swapBytes16(int value);  // callers keep the low 16 bits
uint32_t swapBytes32(uint32_t value);
// The 64-bit value high:low with its eight bytes reversed.
uint64_t swapBytes64(uint32_t low, uint32_t high);
float floatFromSwapped(uint32_t value);
double doubleFromSwapped(uint64_t value);

// Wide copy of text (the C library's multibyte conversion; bytes it refuses are widened one by
// one) in one process-wide buffer, valid until the next call. Null for null text.
wchar_t* char2wchar(const char* text);
