/*
 * Checks a coordinate type that holds one position as latitude/longitude, flat map, earth-centred,
 * UTM or local values, where ctype says how its three numbers are to be read. Conversions rewrite
 * the coordinate in place and start from what ctype says, so the tests set the type first and
 * check it afterwards. Pairs of types are checked by going there and back and measuring the gap on
 * the ground. Sums and differences come back in shared result objects, and setLatLonDecimal stays
 * in force for later texts, so the order of those calls matters.
 */
#include "core/wcoord.h"

#include "core/time_texts.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double C = WC_MAP_CIRCUMFERENCE;

// A scratch file holding text (binary, so that CR LF stays as written).
FILE* fileWith(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    // A stream that goes from writing to reading needs a repositioning in between, and the reader
    // has to start at the first byte. The caller closes the file, which also deletes it.
    std::rewind(f);
    return f;
}

std::string contentOf(FILE* f) {
    std::rewind(f);
    std::string out;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

// Ground gap in metres between two latitude/longitude coordinates.
double gapMetres(const WCoord& a, const WCoord& b) {
    const double dN = (b.lat - a.lat) * 111320.0;
    // A degree of longitude shrinks with the cosine of the latitude. This flat estimate holds only
    // for small gaps, which is what the round trips are expected to leave.
    const double dE = (b.lon - a.lon) * 111320.0 * std::cos(a.lat * M_PI / 180.0);
    return std::sqrt(dN * dN + dE * dE + (b.alt - a.alt) * (b.alt - a.alt));
}

}  // namespace

TEST(WCoordLayout, ThirtyTwoBytesWithLatitudeInX) {
    WCoord c;
    EXPECT_EQ(sizeof(WCoord), 32u);
    c.lat = 12.5;
    c.lon = -3.0;
    c.alt = 7.0;
    EXPECT_EQ(c.x, 12.5);
    EXPECT_EQ(c.y, -3.0);
    EXPECT_EQ(c.z, 7.0);
    EXPECT_EQ(c.zone, 24);
    EXPECT_EQ(c.letter, 'N');
    EXPECT_EQ(c.ctype, WC_XYZ);
}

TEST(WCoordFile, DefaultWritesTheThreeExactLinesAndReadsBack) {
    FILE* f = std::tmpfile();
    WCoord().write(f);
    // The second line holds the type, the zone and the letter as its character code: 78 is N.
    EXPECT_EQ(contentOf(f), "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n");
    std::rewind(f);
    // Starts from a position, type and zone that differ from those in the file, so a field the
    // reader skipped would show.
    WCoord back(5, 6, 7, WC_UTM);
    back.zone = 3;
    ASSERT_EQ(back.read(f), 1);
    EXPECT_EQ(back.x, 0.0);
    EXPECT_EQ(back.y, 0.0);
    EXPECT_EQ(back.z, 0.0);
    EXPECT_EQ(back.zone, 24);
    EXPECT_EQ(back.letter, 'N');
    EXPECT_EQ(back.ctype, WC_XYZ);
    std::fclose(f);
}

TEST(WCoordFile, UtmRoundTripsWithZoneAndLetter) {
    FILE* f = std::tmpfile();
    WCoord c;
    c.setUtm(612345.25, 4321098.5, 33, 'S');
    c.z = 12.75;
    c.write(f);
    EXPECT_EQ(contentOf(f), "612345.250000\t4321098.500000\t12.750000\n3\t33\t83\n0.000000\n");
    std::rewind(f);
    WCoord back;
    ASSERT_EQ(back.read(f), 1);
    EXPECT_EQ(back.x, 612345.25);
    EXPECT_EQ(back.zone, 33);
    EXPECT_EQ(back.letter, 'S');
    EXPECT_EQ(back.ctype, WC_UTM);
    std::fclose(f);
}

TEST(WCoordFile, TypeOutsideRangeIsGuessed) {
    struct Case {
        const char* text;
        int type;
    };
    // A type below 0 or above 99 is replaced by a guess from the ranges: 100 and 10 fit longitude
    // and latitude in that order, while 10 and 100 do not, because 100 exceeds 90.
    const Case cases[] = {
        {"10.0\t100.0\t0.0\n150\t24\t78\n0.0\n", WC_XYZ},  // y outside [-90, 90]
        {"100.0\t10.0\t0.0\n150\t24\t78\n0.0\n", WC_LLA},  // x within [-180, 180], y within [-90, 90]
        {"100.0\t10.0\t0.0\n-1\t24\t78\n0.0\n", WC_LLA},
        {"100.0\t10.0\t0.0\n", WC_LLA},                    // no type line at all
        {"5.0\t10.0\t0.0\r\n6\t24\t78\r\n0.0\r\n", WC_TM}, // CR LF line ends
        {"5.0\t10.0\t0.0\n99\t24\t78\n0.0\n", 99},        // any type up to 99 is taken
    };
    for (const auto& c : cases) {
        FILE* f = fileWith(c.text);
        WCoord w;
        EXPECT_EQ(w.read(f), 1) << c.text;
        EXPECT_EQ(w.ctype, c.type) << c.text;
        std::fclose(f);
    }
}

TEST(WCoordFile, MalformedFirstLineKeepsTheCoordinate) {
    // These texts lack the three numbers of the first line: nothing at all, a word in the middle,
    // or only two numbers. A result of 0 means that the old coordinate still stands, type
    // included.
    for (const char* text : {"", "1.0\tabc\t2.0\n0\t24\t78\n0.0\n", "1.0\t2.0\n"}) {
        FILE* f = fileWith(text);
        WCoord w(1, 2, 3, WC_LLA);
        EXPECT_EQ(w.read(f), 0) << text;
        EXPECT_EQ(w.x, 1.0);
        EXPECT_EQ(w.y, 2.0);
        EXPECT_EQ(w.ctype, WC_LLA);
        std::fclose(f);
    }
}

TEST(WCoordConvert, FlatMapSteps) {
    // The axes change places: WC_LLA stores latitude first, but x on the map runs east, so x comes
    // from longitude 7 and y from latitude 45.
    WCoord c(45, 7, 100, WC_LLA);
    c.convertTo(WC_XYZ);
    EXPECT_DOUBLE_EQ(c.x, 7 * C / 360);
    EXPECT_DOUBLE_EQ(c.y, 45 * C / 360);
    EXPECT_EQ(c.z, 100);
    EXPECT_EQ(c.ctype, WC_XYZ);

    WCoord far(200 * C / 360, 0, 0, WC_XYZ);
    far.convertTo(WC_LLA);
    EXPECT_NEAR(far.lon, -160, 1e-9);
    EXPECT_EQ(far.ctype, WC_LLA);
}

TEST(WCoordConvert, EveryPairOfTheTableReturnsToTheStart) {
    const WCoord start(48.25, 16.5, 350.0, WC_LLA);
    const int types[] = {WC_XYZ, WC_ECEF, WC_LLA, WC_UTM, WC_TM};
    for (int from : types) {
        for (int to : types) {
            WCoord c(start);
            c.convertTo(from);
            ASSERT_EQ(c.ctype, from);
            c.convertTo(to);
            EXPECT_EQ(c.ctype, to) << from << "->" << to;
            c.convertTo(WC_LLA);
            EXPECT_LT(gapMetres(start, c), 0.001) << from << "->" << to;
        }
        // Into the reserved type: through latitude/longitude, left typed WC_LLA.
        WCoord r(start);
        r.convertTo(from);
        r.convertTo(WC_RESERVED);
        EXPECT_EQ(r.ctype, WC_LLA) << from;
        EXPECT_LT(gapMetres(start, r), 0.001) << from;
        // Nothing leads into the local type.
        WCoord l(start);
        l.convertTo(from);
        const WCoord before(l);
        l.convertTo(WC_LOCAL);
        EXPECT_EQ(l.ctype, from);
        EXPECT_EQ(l.x, before.x);
    }
    // No conversion leads out of these two types, so the call must leave numbers and type alone.
    // Leaving the local type takes a LocalFrame, which convertTo is not given.
    for (int stuck : {WC_RESERVED, WC_LOCAL}) {
        for (int to : types) {
            WCoord c(1, 2, 3, stuck);
            c.convertTo(to);
            EXPECT_EQ(c.ctype, stuck);
            EXPECT_EQ(c.x, 1);
            EXPECT_EQ(c.y, 2);
            EXPECT_EQ(c.z, 3);
        }
    }
}

TEST(WCoordConvert, DirectStepsActOnlyOnTheirSourceType) {
    // The steps called below all expect a source type other than WC_XYZ, so each must return
    // without touching the values.
    WCoord c(1, 2, 3, WC_XYZ);
    c.convertLLAtoUTM();
    c.convertECEFtoLLA();
    c.convertUTMtoLLA();
    c.convertTMtoLLA();
    c.convertLLAtoTM();
    c.convertLLAtoECEF();
    c.convertLLAtoXYZ();
    EXPECT_EQ(c.ctype, WC_XYZ);
    EXPECT_EQ(c.x, 1);
}

TEST(WCoordConvert, UtmInTheSouthWestOfItsZone) {
    // Longitude 18.4 lies in zone 34, which spans 18 to 24 with its middle at 21, so the easting
    // falls below the 500000 m given to that middle. Southern northings count down from 10000000 m
    // at the equator; 33.9 degrees is roughly 3750 km, which leaves a value above 6000000.
    WCoord c(-33.9, 18.4, 0, WC_LLA);
    c.convertTo(WC_UTM);
    EXPECT_EQ(c.zone, 34);
    EXPECT_EQ(c.letter, 'S');
    EXPECT_LT(c.x, 500000.0);
    EXPECT_GT(c.y, 6000000.0);
    int zone;
    bool northp;
    double x, y;
    GeographicLib::UTMUPS::Forward(-33.9, 18.4, zone, northp, x, y);
    EXPECT_NEAR(c.x, x, 0.001);
    EXPECT_NEAR(c.y, y, 0.001);
    EXPECT_STREQ(c.zoneText(), "34S");
    c.convertTo(WC_LLA);
    EXPECT_LT(gapMetres(WCoord(-33.9, 18.4, 0, WC_LLA), c), 0.001);
}

TEST(WCoordConvert, LocalFrameRoundTripAndAxes) {
    const LocalFrame frame{WCoord(45, 7, 100, WC_LLA), 30.0f};
    WCoord p(45.01, 7.02, 250, WC_LLA);
    const WCoord start(p);
    p.convertToLocal(frame);
    EXPECT_EQ(p.ctype, WC_LOCAL);
    EXPECT_DOUBLE_EQ(p.z, 150);
    p.convertToLocal(frame);  // a local coordinate is left alone
    EXPECT_EQ(p.ctype, WC_LOCAL);
    p.convertLocalToLLA(frame);
    EXPECT_EQ(p.ctype, WC_LLA);
    EXPECT_NEAR(p.lat, start.lat, 1e-12);
    EXPECT_NEAR(p.lon, start.lon, 1e-12);
    EXPECT_NEAR(p.alt, start.alt, 1e-9);

    // 1000 m north or east of the origin on the WGS 84 ellipsoid (1 km is short enough for
    // the radii of curvature at 45 degrees to hold to a micrometre). North lies along the
    // second axis at heading 0 and along minus the first at 90; east along the first at 0 and
    // the second at 90. The frame's degree lengths are good to a millimetre over 1 km.
    const GeographicLib::Ellipsoid& wgs84 = GeographicLib::Ellipsoid::WGS84();
    // Metres per degree are the radius times pi / 180: about 111132 m northwards and 78847 m
    // eastwards at 45 degrees, so 1000 m is close to 0.0090 and 0.0127 degrees.
    const double northDegrees = 1000 / (wgs84.MeridionalCurvatureRadius(45) * M_PI / 180);
    const double eastDegrees = 1000 / (wgs84.CircleRadius(45) * M_PI / 180);
    struct Axis {
        float heading;
        double dLat, dLon, x, y;
    };
    const Axis axes[] = {
        {0.0f, northDegrees, 0, 0, 1000},  {90.0f, northDegrees, 0, -1000, 0},
        {0.0f, 0, eastDegrees, 1000, 0},   {90.0f, 0, eastDegrees, 0, 1000},
    };
    for (const auto& a : axes) {
        WCoord n(45 + a.dLat, 7 + a.dLon, 100, WC_LLA);
        n.convertToLocal(LocalFrame{WCoord(45, 7, 100, WC_LLA), a.heading});
        EXPECT_NEAR(n.x, a.x, 1e-3) << a.heading << " " << a.dLat << " " << a.dLon;
        EXPECT_NEAR(n.y, a.y, 1e-3) << a.heading << " " << a.dLat << " " << a.dLon;
    }
    // An origin in another type is brought to latitude/longitude first.
    WCoord flatOrigin(45, 7, 100, WC_LLA);
    flatOrigin.convertTo(WC_XYZ);
    WCoord q(start);
    q.convertToLocal(LocalFrame{flatOrigin, 30.0f});
    WCoord q2(start);
    q2.convertToLocal(frame);
    EXPECT_NEAR(q.x, q2.x, 1e-6);
    EXPECT_NEAR(q.y, q2.y, 1e-6);
}

TEST(WCoordNormalize, RepairsOverThePole) {
    WCoord ok(45, 10, 0, WC_LLA);
    EXPECT_EQ(ok.normalizeGeo(false), 1);

    WCoord over(95, 10, 0, WC_LLA);
    EXPECT_EQ(over.normalizeGeo(false), 0);
    EXPECT_EQ(over.lat, 95);  // unchanged without repair
    // Going 5 degrees past the pole comes down on the other side: 180 - 95 = 85, and the longitude
    // turns by 180 to 190, which wraps to -170.
    EXPECT_EQ(over.normalizeGeo(true), 1);
    EXPECT_DOUBLE_EQ(over.lat, 85);
    EXPECT_DOUBLE_EQ(over.lon, -170);

    WCoord south(-100, -20, 0, WC_LLA);
    EXPECT_EQ(south.normalizeGeo(true), 1);
    EXPECT_DOUBLE_EQ(south.lat, -80);
    EXPECT_DOUBLE_EQ(south.lon, 160);

    WCoord west(10, -200, 0, WC_LLA);
    EXPECT_EQ(west.normalizeGeo(true), 1);
    EXPECT_DOUBLE_EQ(west.lon, 160);

    // A repaired flat coordinate stays flat.
    WCoord flat(10 * C / 360, 95 * C / 360, 0, WC_XYZ);
    EXPECT_EQ(flat.normalizeGeo(true), 1);
    EXPECT_EQ(flat.ctype, WC_XYZ);
    EXPECT_NEAR(flat.y, 85 * C / 360, 1e-6);
    EXPECT_NEAR(flat.x, -170 * C / 360, 1e-6);
}

TEST(WCoordText, ToStringInBothForms) {
    // The setting outlives the test, so it is set here rather than assumed, and put back to 0 once
    // the decimal form has been checked.
    setLatLonDecimal(0);
    EXPECT_STREQ(WCoord(45.5, -73.25, 12, WC_LLA).toString(),
                 "(N45:30:0.000, W073:15:0.000, 12.00 m)");
    EXPECT_STREQ(WCoord(1, 2.5, -3, WC_XYZ).toString(), "(1.00 / 2.50, -3.00 m)");
    setLatLonDecimal(1);
    EXPECT_STREQ(WCoord(45.5, -73.25, 12, WC_LLA).toString(), "(45.5, -73.25, 12.00 m)");
    setLatLonDecimal(0);
    // A huge value is cut at 50 characters rather than overrunning the buffer.
    EXPECT_EQ(std::string(WCoord(1e40, 0, 0, WC_XYZ).toString()).size(), 50u);
    EXPECT_STREQ(WCoord(45.5, 0, 0, WC_XYZ).toStringAs(WC_XYZ), "(45.50 / 0.00, 0.00 m)");
    WCoord flat(45.5, -73.25, 12, WC_LLA);
    flat.convertTo(WC_XYZ);
    EXPECT_STREQ(flat.toStringAs(WC_LLA), "(N45:30:0.000, W073:15:0.000, 12.00 m)");
}

TEST(WCoordZone, FromTextAndZoneText) {
    WCoord c;
    c.setUtmFromText(500000, 4000000, "32N");
    EXPECT_EQ(c.zone, 32);
    EXPECT_EQ(c.zoneLetter(), 'N');
    EXPECT_EQ(c.ctype, WC_UTM);
    c.setUtmFromText(1, 2, "5S");
    EXPECT_EQ(c.zone, 5);
    EXPECT_STREQ(c.zoneText(), "05S");
    c.setUtmZone(60, 'N');
    EXPECT_STREQ(c.zoneText(), "60N");
}

TEST(WCoordAccess, LatLonOfOtherTypesAndSharedResults) {
    WCoord u(45, 9, 0, WC_LLA);
    u.convertTo(WC_UTM);
    EXPECT_NEAR(u.getLat(), 45, 1e-9);
    EXPECT_NEAR(u.getLon(), 9, 1e-9);
    EXPECT_EQ(u.ctype, WC_UTM);  // untouched
    WCoord l(45, 9, 0, WC_LLA);
    EXPECT_DOUBLE_EQ(l.getX(), 9 * C / 360);
    EXPECT_DOUBLE_EQ(l.getY(), 45 * C / 360);

    WCoord a(1, 2, 3, WC_UTM), b(10, 20, 30, WC_XYZ);
    // The result takes the type of the left operand, and the numbers are added without conversion:
    // 1 + 10 = 11 although b is WC_XYZ.
    WCoord& sum = a.plus(b);
    EXPECT_EQ(sum.x, 11);
    EXPECT_EQ(sum.ctype, WC_UTM);
    WCoord& diff = b.minus(a);
    EXPECT_EQ(diff.z, 27);
    EXPECT_EQ(diff.ctype, WC_XYZ);
    EXPECT_EQ(&b.minus(a), &diff);  // one result object per operation

    // The first value is held to the latitude limit here: 45 and 100 pass, while 95 fails because
    // it exceeds 90. That is the opposite order to the guess made when a file is read. A
    // coordinate already typed WC_LLA gives false.
    EXPECT_TRUE(WCoord(45, 100, 0, WC_XYZ).looksLikeDegrees());
    EXPECT_FALSE(WCoord(45, 100, 0, WC_LLA).looksLikeDegrees());
    EXPECT_FALSE(WCoord(95, 100, 0, WC_XYZ).looksLikeDegrees());

    WCoord s(1, 2, 3, WC_XYZ);
    // Exchanges the two numbers and relabels them without scaling, unlike convertTo(WC_LLA), which
    // would divide them by C / 360.
    s.swapToLLA();
    EXPECT_EQ(s.lat, 2);
    EXPECT_EQ(s.lon, 1);
    EXPECT_EQ(s.ctype, WC_LLA);
    WCoord out;
    EXPECT_EQ(&WCoord(45, 9, 0, WC_LLA).convertedCopy(out, WC_XYZ), &out);
    EXPECT_EQ(out.ctype, WC_XYZ);
}

TEST(WCoordFloatPoints, RectInterpolationAndMiddle) {
    const Coord2D p{2, 3};
    // The two corners may come in either order, and a point on the border counts as inside.
    EXPECT_TRUE(p.isInRect(5, 5, 0, 0));
    EXPECT_TRUE(p.isInRect(2, 3, 4, 4));
    EXPECT_FALSE(p.isInRect(2.5f, 0, 4, 4));
    const Coord2D q{4, 7};
    const Coord2D m = p.middle(q);
    EXPECT_FLOAT_EQ(m.x, 3);
    EXPECT_FLOAT_EQ(m.y, 5);
    // A fraction of 0.25 goes a quarter of the way from p to q: 2 + 0.25 * 2 = 2.5 and 3 + 0.25 *
    // 4 = 4.
    const Coord2D i = p.interpolate(q, 0.25f);
    EXPECT_FLOAT_EQ(i.x, 2.5f);
    EXPECT_FLOAT_EQ(i.y, 4);
    const Coord3D a{0, 0, 0}, b{2, 4, 6};
    EXPECT_FLOAT_EQ(a.middle(b).z, 3);
    EXPECT_FLOAT_EQ(a.interpolate(b, 0.5f).y, 2);
}
