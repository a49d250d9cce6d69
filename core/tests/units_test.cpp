/*
 * Checks unit conversion, number texts, rounding, angles, byte swapping and wide text, largely by
 * running tables of inputs against expected results. A conversion returns its number and reports
 * the outcome in the shared convUnitFailed, so the tests read that flag before the next conversion
 * sets it again. A refused conversion hands back its input, which leaves the flag as the way to
 * tell failure from success. Wide texts share one buffer that utilCleanup frees, so they are
 * compared before another call.
 */
#include "core/units.h"

#include "core/temp_strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <set>

TEST(UnitsConvert, EveryGroupThroughItsBaseUnit) {
    struct Case {
        double value;
        int from, to;
        double expected, tolerance;
    };
    // A tolerance of 0 makes EXPECT_NEAR demand the exact value. A flight level is hundreds of
    // feet rounded to a whole number: 10049 ft is 100.49 and gives 100, while 10050 ft is 100.5
    // and gives 101. From metres, 3048 / 0.3048 is 10000 ft, hence 100.
    const Case cases[] = {
        // angles
        {90, 1, 2, M_PI / 2, 1e-15},
        {M_PI, 2, 1, 180, 1e-12},
        {1, 1, 3, 1.0 / 60, 1e-15},
        {1, 3, 1, 60, 0},
        {1, 3, 2, 60 * 0.017453292519943295, 1e-15},
        {M_PI / 3, 2, 3, 1, 1e-12},
        // speeds (the factors as written: 0.277778, 0.447045 ...)
        {100, 4, 9, 27.7778, 1e-9},
        {1, 5, 9, 0.447045, 1e-15},
        {1, 6, 9, 0.514444, 1e-15},
        {1000, 7, 9, 5.08, 1e-12},
        {1, 9, 8, 60, 0},
        {10, 6, 4, 10 * 0.514444 / 0.277778, 1e-9},
        {1, 4, 8, 0.277778 * 60, 1e-12},
        {1, 9, 7, 1 / 0.00508, 1e-9},
        // distances
        {1, 10, 15, 1000, 0},
        {1, 10, 11, 1000 / 0.3048, 1e-9},
        {1, 13, 12, 1852 / 1609.344, 1e-12},
        {1, 12, 13, 1609.344 / 1852, 1e-12},
        {1, 11, 15, 0.3048, 0},
        {2, 15, 13, 2 / 1852.0, 1e-15},
        {10000, 11, 14, 100, 0},     // flight levels are whole
        {10049, 11, 14, 100, 0},
        {10050, 11, 14, 101, 0},
        {3048, 15, 14, 100, 0},
        {3.048, 10, 14, 100, 0},
        {100, 14, 11, 10000, 0},
        {100, 14, 15, 3048, 1e-9},
        {100, 14, 10, 3.048, 1e-12},
        // time
        {90, 16, 17, 1.5, 0},
        {7200, 16, 18, 2, 0},
        {30, 17, 18, 0.5, 0},
        {1.5, 18, 16, 5400, 0},
        {2, 18, 17, 120, 0},
        // equal codes: unchanged, even for a code outside the table
        {7, 16, 16, 7, 0},
        {7, 99, 99, 7, 0},
    };
    for (const auto& c : cases) {
        const double got = convUnit(c.value, c.from, c.to);
        EXPECT_FALSE(convUnitFailed) << c.from << "->" << c.to;
        EXPECT_NEAR(got, c.expected, c.tolerance) << c.value << " " << c.from << "->" << c.to;
    }
}

TEST(UnitsConvert, UnsupportedPairsFailAndKeepTheValue) {
    // Two codes of one group can still lack a direct conversion: 11 to 13 fails although 11 to 15
    // and 15 to 13 both work, so a caller has to take the two steps itself.
    const int pairs[][2] = {
        {8, 9}, {8, 4},                                       // metre per minute is a target only
        {11, 12}, {11, 13}, {12, 11}, {12, 14}, {13, 11}, {13, 14}, {14, 12}, {14, 13},
        {3, 5}, {1, 16}, {16, 15}, {9, 15}, {0, 1}, {19, 16},  // across groups, unknown codes
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(convUnit(1.25, p[0], p[1]), 1.25) << p[0] << "->" << p[1];
        EXPECT_TRUE(convUnitFailed) << p[0] << "->" << p[1];
    }
    convUnit(1, 1, 2);
    EXPECT_FALSE(convUnitFailed);  // cleared by the next call
}

// Every pair of codes 0 to 19: exactly the pairs of the unit table convert, and a supported
// pair followed by its inverse (when that is supported too) comes back to the value.
TEST(UnitsConvert, EveryPairOfCodesSucceedsExactlyWhenSupported) {
    // Targets each source code converts to (besides itself).
    const std::map<int, std::set<int>> supported = {
        {1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}},
        {4, {5, 6, 7, 8, 9}}, {5, {4, 6, 7, 8, 9}}, {6, {4, 5, 7, 8, 9}},
        {7, {4, 5, 6, 8, 9}}, {8, {}}, {9, {4, 5, 6, 7, 8}},
        {10, {11, 12, 13, 14, 15}}, {11, {10, 14, 15}}, {12, {10, 13, 15}},
        {13, {10, 12, 15}}, {14, {10, 11, 15}}, {15, {10, 11, 12, 13, 14}},
        {16, {17, 18}}, {17, {16, 18}}, {18, {16, 17}},
    };
    for (int from = 0; from < 20; ++from) {
        for (int to = 0; to < 20; ++to) {
            auto it = supported.find(from);
            // Equal codes count as supported even for 0 and 19, which have no entry in the map.
            // Code 8 has an empty set, so it converts to nothing but itself.
            const bool ok = from == to || (it != supported.end() && it->second.count(to) > 0);
            const double got = convUnit(3.0, from, to);
            EXPECT_EQ(convUnitFailed == 0, ok) << from << "->" << to;
            if (!ok) {
                EXPECT_EQ(got, 3.0) << from << "->" << to;
                continue;
            }
            // Flight levels are whole: their round trips are checked in the table above.
            if (from == to || from == 14 || to == 14) continue;
            // This call sets convUnitFailed anew, so the flag for the way out had to be checked
            // first. From 9 to 8, 3 becomes 180, and the way back is refused.
            const double back = convUnit(got, to, from);
            if (convUnitFailed) continue;  // a one-way pair (into metres per minute)
            EXPECT_NEAR(back, 3.0, 1e-9) << from << "->" << to << "->" << from;
        }
    }
}

TEST(UnitsConvert, UnitValueConvertsInPlaceOrNotAtAll) {
    UnitValue v{2, UNIT_HOUR};
    EXPECT_TRUE(v.convertTo(UNIT_MINUTE));
    EXPECT_EQ(v.value, 120);
    EXPECT_EQ(v.unit, UNIT_MINUTE);
    EXPECT_FALSE(v.convertTo(UNIT_METRE));
    EXPECT_EQ(v.value, 120);
    EXPECT_EQ(v.unit, UNIT_MINUTE);
}

TEST(UnitsText, IntegerAndFloatTexts) {
    struct IntCase {
        int value, width;
        const char* text;
    };
    // The width is a minimum and counts the minus sign: -5 at width 4 gets two zeros, while 1234
    // at width 2 is not cut. The smallest int is written as a subtraction because 2147483648 does
    // not fit in an int before the minus is applied.
    const IntCase ints[] = {{7, 3, "007"}, {1234, 2, "1234"}, {42, 0, "42"}, {-5, 4, "-005"},
                            {-2147483647 - 1, 0, "-2147483648"}, {3, -1, "3"}};
    for (const auto& c : ints) EXPECT_STREQ(convIntToStr(c.value, c.width), c.text);
    EXPECT_EQ(std::strlen(convIntToStr(1, 40)), 40u);
    EXPECT_EQ(std::strlen(convIntToStr(1, 2147483647)), 1024u);  // width capped, no overflow

    struct FloatCase {
        double value;
        int decimals;
        const char* text;
    };
    // With one decimal, a zero after the point is dropped: 10.04 rounds to 10.0 and is shown as
    // 10. Two decimals are kept, so 3 gives 3.00. A negative count gives the six decimals that
    // printf uses by default.
    const FloatCase floats[] = {{3, 1, "3"},     {3, 2, "3.00"},     {10.04, 1, "10"},
                                {2.5, 2, "2.50"}, {1.0, -1, "1.000000"}, {-7, 1, "-7"},
                                {0.25, 0, "0"}};
    for (const auto& c : floats) EXPECT_STREQ(convFloatToStr(c.value, c.decimals), c.text);
    EXPECT_STREQ(charToStr('x'), "x");
    EXPECT_STREQ(strYesNo(1), "Yes");
    EXPECT_STREQ(strYesNo(0), "No");
    EXPECT_STREQ(strTrueFalse(5), "true");
    EXPECT_STREQ(strTrueFalse(0), "false");
}

TEST(UnitsText, BinaryAndHexadecimal) {
    struct BinCase {
        int value;
        const char* text;
    };
    const BinCase bins[] = {{0, ""}, {10, "1010"}, {5, "101"}, {1, "1"},
                            {-1, "11111111111111111111111111111111"}};
    for (const auto& c : bins) {
        EXPECT_STREQ(convIntToBin(c.value), c.text);
        EXPECT_EQ(convBinToInt(c.text), c.value) << c.text;
    }
    EXPECT_EQ(convBinToInt("1x1"), 5);  // anything but '1' is a 0
    EXPECT_EQ(convBinToInt(nullptr), 0);

    struct HexCase {
        int value;
        const char* text;
    };
    // The text is padded to two digits but not limited to them. A negative int shows its 32-bit
    // pattern, so -1 takes eight digits and must come back as -1.
    const HexCase hexes[] = {{5, "05"}, {16, "10"}, {255, "ff"}, {256, "100"}, {4096, "1000"},
                             {0, "00"}, {-1, "ffffffff"}};
    for (const auto& c : hexes) {
        EXPECT_STREQ(convIntToHex(c.value), c.text);
        EXPECT_EQ(hexToInt(c.text), c.value) << c.text;
    }
    EXPECT_EQ(hexToInt("FF"), 255);
    EXPECT_EQ(hexToInt("1A"), 26);
    EXPECT_EQ(hexToInt(nullptr), 0);
}

TEST(UnitsRound, HalfUpTowardZeroAndDecimals) {
    struct Case {
        double value, rounded;
    };
    // Halves go up, not away from zero: the results match floor(value + 0.5), so -2.5 gives -2
    // where std::round would give -3.
    const Case cases[] = {{2.5, 3}, {2.49, 2}, {-1.3, -1}, {-2.5, -2}, {0.5, 1}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfUp(c.value), c.rounded) << c.value;
    EXPECT_FLOAT_EQ(roundTo(2.345f, 2), 2.35f);  // 2.345f * 100 is 234.50000286
    EXPECT_FLOAT_EQ(roundTo(-2.5f, 0), -2.0f);
    EXPECT_FLOAT_EQ(roundTo(1.26f, 1), 1.3f);
    EXPECT_DOUBLE_EQ(roundToD(3.14159, 3), 3.142);
    // A negative count rounds left of the point: 1234.5 / 100 is 12.345, which rounds to 12 and
    // scales back to 1200.
    EXPECT_DOUBLE_EQ(roundToD(1234.5, -2), 1200);
}

TEST(UnitsAngles, WrapsAndTurns) {
    for (float v : {100.0f, 2300.0f, 100.7f}) EXPECT_TRUE(isRoundHundred(v)) << v;
    for (float v : {150.0f, 99.0f, 0.0f, -100.0f}) EXPECT_FALSE(isRoundHundred(v)) << v;
    EXPECT_TRUE(isAngleOverTurn(6.3f));
    EXPECT_TRUE(isAngleOverTurn(-6.3f));
    EXPECT_FALSE(isAngleOverTurn(6.28f));
    EXPECT_NEAR(radToDeg360(-M_PI / 2), 270, 1e-12);
    EXPECT_NEAR(radToDeg360(M_PI / 2), 90, 1e-12);
    EXPECT_NEAR(degToRad2Pi(-90), 1.5 * M_PI, 1e-12);
    EXPECT_NEAR(degToRad2Pi(45), M_PI / 4, 1e-12);
}

TEST(UnitsAirspeed, BandedAltitudeFactor) {
    struct Case {
        double feet, factor;
    };
    // Below zero the slope of the first band goes on: 0.08 over 5000 ft is 0.016 per 1000 ft, so
    // -1000 ft gives 1 - 0.016 = 0.984.
    const Case cases[] = {{0, 1.00},     {5000, 1.08},  {10000, 1.17}, {15000, 1.26},
                          {20000, 1.37}, {25000, 1.50}, {30000, 1.64}, {35000, 1.79},
                          {40000, 2.02}, {-1000, 0.984}};
    for (const auto& c : cases) EXPECT_NEAR(bandedScale(100, c.feet), 100 * c.factor, 1e-9) << c.feet;
    // Continuous at every band edge.
    for (double edge : {5000.0, 10000.0, 15000.0, 20000.0, 25000.0, 30000.0, 35000.0})
        EXPECT_NEAR(bandedScale(100, edge - 1e-6), bandedScale(100, edge), 1e-6) << edge;
}

TEST(UnitsBytes, SwapsForTheOtherByteOrder) {
    EXPECT_EQ(swapBytes16(0x1234) & 0xFFFF, 0x3412);
    EXPECT_EQ(swapBytes32(0x11223344u), 0x44332211u);
    // The low half comes first and the high half second: together they are 0x1122334455667788,
    // whose eight bytes are then reversed.
    EXPECT_EQ(swapBytes64(0x55667788u, 0x11223344u), 0x8877665544332211ull);
    EXPECT_EQ(floatFromSwapped(0x0000803Fu), 1.0f);           // 1.0f is 3F800000
    EXPECT_EQ(doubleFromSwapped(0x000000000000F03Full), 1.0);  // 1.0 is 3FF0000000000000
}

TEST(UnitsWide, WideCopyInOneBuffer) {
    const wchar_t* w = char2wchar("abc");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::wcscmp(w, L"abc"), 0);
    // A byte the C locale refuses is widened as it stands.
    const wchar_t* v = char2wchar("a\xe9z");
    ASSERT_NE(v, nullptr);
    // The byte must be widened as unsigned: where char is signed, 0xe9 is negative, and widening
    // it directly would give a different value.
    EXPECT_EQ(v[1], static_cast<wchar_t>(0xe9));
    EXPECT_EQ(v[3], L'\0');
    EXPECT_EQ(char2wchar(nullptr), nullptr);
    // Makes sure there is a buffer for utilCleanup to free; pointers from earlier calls must not
    // be used after that.
    char2wchar("again");
    utilCleanup();  // frees the buffer; the next call makes a new one
    EXPECT_EQ(std::wcscmp(char2wchar("x"), L"x"), 0);
}
