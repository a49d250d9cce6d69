/*
 * Checks measuring and moving of coordinates that carry their own type, such as degrees on a
 * sphere, flat map metres or UTM. Distances are measured on a sphere of 6371000 m while LLA
 * offsets move on one of 6378137 m, so a distance moved and then measured can come back about 0.11
 * % shorter. Headings are radians clockwise from north. Calls such as moveBy, stepTowards and
 * rotateAbout change the coordinate itself, while offsetBy, translated and middle hand back a
 * result to read.
 */
#include "core/coord_moves.h"

#include "core/random.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr double kPi = M_PI;
constexpr double kDeg = M_PI / 180.0;
// Turns metres moved on the offset sphere into metres measured on the distance sphere: 6371000 /
// 6378137 is about 0.99888.
const double kRatio = WC_DISTANCE_RADIUS / WC_OFFSET_RADIUS;

WCoord lla(double lat, double lon, double alt = 0) { return WCoord(lat, lon, alt, WC_LLA); }
WCoord xyz(double x, double y, double z = 0) { return WCoord(x, y, z, WC_XYZ); }
}  // namespace

TEST(CoordMovesMeasure, DistanceOnTheSphereOf6371000) {
    EXPECT_NEAR(lla(0, 0).distanceTo(lla(0, 1)), kDeg * 6371000.0, 1e-6);
    // Height joins the ground arc as the second leg of a right triangle, so 100 m of climb over
    // 111194.93 m adds only about 0.045 m.
    EXPECT_NEAR(lla(0, 0, 0).distanceTo(lla(0, 1, 100)), std::hypot(kDeg * 6371000.0, 100.0), 1e-6);
    EXPECT_EQ(lla(10, 20).distanceTo(lla(10, 20)), 0.0);
    // Other types are measured on latitude/longitude copies.
    WCoord a = lla(45, 7), b = lla(45.5, 7.5);
    // Taken before the conversions, since convertTo changes a and b in place.
    const double d = a.distanceTo(b);
    a.convertTo(WC_UTM);
    b.convertTo(WC_XYZ);
    EXPECT_NEAR(a.distanceTo(b), d, 1e-3);
    EXPECT_EQ(a.ctype, WC_UTM);
    // Nearby points keep their true distance (no arccosine cancellation).
    EXPECT_NEAR(lla(45, 7).distanceTo(lla(45, 7 + 0.01 / (kDeg * 6371000.0 * std::cos(45 * kDeg)))),
                0.01, 1e-6);
    // Antipodes: the cosine is clamped, no NaN.
    EXPECT_NEAR(lla(0, 0).distanceTo(lla(0, 180)), kPi * 6371000.0, 1e-3);
    // No limit is passed, and even half the circumference, about 20015 km, counts as within the
    // default.
    EXPECT_TRUE(lla(0, 0).isWithinLimit(lla(0, 180)));
}

TEST(CoordMovesMeasure, Headings) {
    EXPECT_NEAR(lla(0, 0).headingTo(lla(0, 1)), kPi / 2, 1e-12);
    // Due east along the equator over a few metres is still due east.
    EXPECT_NEAR(lla(0, 0).headingTo(lla(0, 1e-4)), kPi / 2, 1e-12);
    EXPECT_NEAR(lla(0, 0).headingTo(lla(1, 0)), 0.0, 1e-12);
    // Due south must come back as +pi; -pi is the same direction but would fail here.
    EXPECT_NEAR(lla(0, 0).headingTo(lla(-1, 0)), kPi, 1e-12);
    EXPECT_NEAR(lla(0, 0).headingTo(lla(0, -1)), -kPi / 2, 1e-12);
    EXPECT_EQ(lla(10, 10).headingTo(lla(10, 10)), 0.0);

    struct Case {
        double px, py, heading;
    };
    const Case flat[] = {
        {0, -10, kPi},       // due south
        {-10, 0, -kPi / 2},  // due west
        {10, 0, kPi / 2},    // due east
        {0, 10, 0},          // due north
        {10, 10, kPi / 4},
        {-10, -10, -3 * kPi / 4},
        {0, 0, 0},           // the point itself
    };
    for (const auto& c : flat)
        EXPECT_NEAR(xyz(0, 0).headingToXY(c.px, c.py), c.heading, 1e-12) << c.px << "," << c.py;
}

TEST(CoordMovesMeasure, ElevationsAndRanges) {
    // The tolerance is wider than for headings because padding the ground distance by 1e-7 m, as
    // the expected value for the LLA pair below does, would turn this angle by about 5e-10.
    EXPECT_NEAR(xyz(0, 0, 0).elevationTo(xyz(100, 0, 100)), kPi / 4, 1e-9);
    EXPECT_NEAR(xyz(0, 0, 0).rangeTo(xyz(3, 4, 12)), 13.0, 1e-12);
    EXPECT_NEAR(xyz(0, 0, 0).groundDistanceTo(xyz(3, 4, 12)), 5.0, 1e-12);
    const double g = kDeg * 6371000.0;
    EXPECT_NEAR(lla(0, 0, 0).elevationTo(lla(0, 1, 1000)), std::atan(1000 / (g + 1e-7)), 1e-12);
    EXPECT_NEAR(lla(0, 0, 50).groundDistanceTo(lla(0, 1, 1000)), g, 1e-6);
    EXPECT_NEAR(xyz(0, 0, 0).elevationToPoint(Coord3D{0, 100, -100}), -kPi / 4, 1e-9);
    EXPECT_DOUBLE_EQ(xyz(1, 2, 3).distance2To(2, 4, 6), 1 + 4 + 9);

    double bearing, elevation, range;
    xyz(0, 0, 0).polarTo(xyz(0, -100, 100), bearing, elevation, range);
    EXPECT_NEAR(bearing, kPi, 1e-12);
    EXPECT_NEAR(elevation, kPi / 4, 1e-9);
    EXPECT_NEAR(range, std::sqrt(2.0) * 100, 1e-9);
}

TEST(CoordMovesMeasure, AxisDistances) {
    const WCoord a = lla(10, 20), b = lla(11, 22);
    EXPECT_NEAR(a.distanceY(b), a.distanceTo(lla(11, 20)), 1e-9);
    // The east-west part is taken at the caller's own latitude, 10; swapping the two coordinates
    // would measure at latitude 11 and give a shorter distance.
    EXPECT_NEAR(a.distanceX(b), a.distanceTo(lla(10, 22)), 1e-9);
    double dx, dy;
    a.distanceXY(b, dx, dy);
    EXPECT_NEAR(dx, a.distanceX(b), 1e-9);
    EXPECT_NEAR(dy, a.distanceY(b), 1e-9);
    xyz(1, 2).distanceXY(xyz(-4, 8), dx, dy);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 6);
    xyz(1, 2).distanceXY(Coord2D{4, -2}, dx, dy);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    xyz(1, 2).distanceXYGeo(xyz(1, 2 + 111000), dx, dy);
    EXPECT_NEAR(dx, 0, 1e-6);
    // The flat metres first become degrees of latitude through the map circumference, and those
    // degrees are then measured as an arc on the 6371000 m sphere.
    EXPECT_NEAR(dy, 111000.0 * 360 / WC_MAP_CIRCUMFERENCE * kDeg * 6371000, 1e-3);
}

TEST(CoordMovesMeasure, AnglesAndHeadingDifferences) {
    // Bearings of 170 and -170 degrees differ by -20 degrees once wrapped.
    const WCoord o = xyz(0, 0);
    const WCoord a = xyz(std::sin(170 * kDeg), std::cos(170 * kDeg));
    const WCoord b = xyz(std::sin(-170 * kDeg), std::cos(-170 * kDeg));
    // The first heading minus the second: 170 - (-170) = 340, which wraps to -20.
    EXPECT_NEAR(o.headingDifference(a, b), -20 * kDeg, 1e-9);
    EXPECT_NEAR(o.headingOffset(a, -170 * kDeg), -20 * kDeg, 1e-9);
    EXPECT_NEAR(lla(0, 0).headingDifferenceGeo(lla(1, 0), lla(0, 1)), -kPi / 2, 1e-6);
    EXPECT_NEAR(o.angleBetween(xyz(10, 0), xyz(0, 5)), kPi / 2, 1e-6);
    EXPECT_EQ(o.angleBetween(o, xyz(0, 5)), 0.0);
    // The arc's radius is the distance to the first point, 10, and the nearer second point only
    // sets the angle.
    EXPECT_NEAR(o.turnArcTo(xyz(10, 0), xyz(0, 5)), 10 * kPi / 2, 1e-5);
    // Arc over a right-angle turn at 1000 m on both legs.
    const WCoord c = lla(0, 0);
    // The angle in degrees that spans 1000 m on the distance sphere, about 0.00899.
    const double leg = 1000.0 / (kDeg * 6371000.0);
    EXPECT_NEAR(c.arcLength(lla(leg, 0), lla(0, leg)), kPi / 2 * 1000, 0.01);
}

TEST(CoordMovesMeasure, IsInRectInTheCoordinatesType) {
    WCoord p = lla(45, 7);
    EXPECT_TRUE(p.isInRect(lla(44, 6), lla(46, 8)));
    EXPECT_TRUE(p.isInRect(lla(46, 8), lla(45, 7)));  // either order, bounds included
    EXPECT_FALSE(p.isInRect(lla(45.5, 6), lla(46, 8)));
    WCoord c1 = lla(44, 6), c2 = lla(46, 8);
    // Only one corner is converted, so the corners now differ in type; comparing map metres with
    // degrees directly would give a meaningless box.
    c1.convertTo(WC_XYZ);
    EXPECT_TRUE(p.isInRect(c1, c2));
}

TEST(CoordMovesPosition, OffsetsKeepOrChangeTheType) {
    // The coordinate the call is made on is a temporary that ends with this statement, so the
    // returned reference must name storage outside it for the reads below to be valid.
    WCoord& r = xyz(5, 5, 0).offsetBy(kPi / 2, 0, 100);
    EXPECT_NEAR(r.x, 105, 1e-9);
    EXPECT_NEAR(r.y, 5, 1e-9);
    EXPECT_EQ(r.ctype, WC_XYZ);
    WCoord up = xyz(0, 0, 0).offsetBy(0, kPi / 6, 100);
    EXPECT_NEAR(up.z, 50, 1e-9);
    EXPECT_NEAR(up.y, 100 * std::cos(kPi / 6), 1e-9);

    WCoord viaSphere = xyz(0, 0, 0).offsetByLLA(kPi / 2, 0, 1000);
    EXPECT_EQ(viaSphere.ctype, WC_XYZ);
    // The 1000 m become an angle on the offset sphere and then map metres through the
    // circumference, which undoes the trip from flat to sphere and back.
    EXPECT_NEAR(viaSphere.x, 1000.0 / WC_OFFSET_RADIUS / kDeg * WC_MAP_CIRCUMFERENCE / 360, 1e-6);

    // An LLA offset moves on the 6378137 m sphere.
    WCoord north = lla(0, 0).offsetByLLA(0, 0, 1000);
    EXPECT_NEAR(north.lat, 1000.0 / WC_OFFSET_RADIUS / kDeg, 1e-12);
    EXPECT_EQ(north.ctype, WC_LLA);
    // The longitude is not wrapped.
    EXPECT_GT(lla(0, 179.9999).offsetByLLA(kPi / 2, 0, 1000).lon, 180.0);

    // moveBy keeps a UTM coordinate in UTM.
    WCoord u = lla(45, 9);
    u.convertTo(WC_UTM);
    // Saved first because moveBy overwrites u.
    const double e0 = u.x;
    u.moveBy(kPi / 2, 0, 500);
    EXPECT_EQ(u.ctype, WC_UTM);
    // Longitude 9 is the central meridian of its UTM zone, where the grid scale is 0.9996, so 500
    // m on the ground show as about 499.8 m of easting.
    EXPECT_NEAR(u.x - e0, 500 * 0.9996, 1.0);
}

TEST(CoordMovesPosition, TowardsSwingAndOrbit) {
    WCoord& t = xyz(0, 0, 0).moveTowards(xyz(0, 200, 0), 50);
    EXPECT_NEAR(t.x, 0, 1e-5);
    EXPECT_NEAR(t.y, 50, 1e-5);
    WCoord s = xyz(0, 0, 0);
    s.stepTowards(xyz(300, 0, 0), 100);
    EXPECT_NEAR(s.x, 100, 1e-9);
    // The argument is what turns, and the caller is the pivot: the point 100 m north of the origin
    // swings clockwise to 100 m east.
    WCoord& sw = xyz(0, 0).swingAround(xyz(0, 100), kPi / 2);
    EXPECT_NEAR(sw.x, 100, 1e-4);
    EXPECT_NEAR(sw.y, 0, 1e-4);
    // A quarter of the circle clockwise round the centre: east to south.
    WCoord& o = xyz(100, 0).orbitPoint(xyz(0, 0), 100 * kPi / 2, 1);
    // Here the caller moves and the first argument is the centre. The second argument is an arc
    // length, so 157.08 m at radius 100 is a quarter turn.
    EXPECT_NEAR(o.x, 0, 1e-9);
    EXPECT_NEAR(o.y, -100, 1e-9);
    WCoord& back = xyz(100, 0).orbitPoint(xyz(0, 0), 100 * kPi / 2, -1);
    EXPECT_NEAR(back.y, 100, 1e-9);
    WCoord& centre = xyz(0, 0).orbitPoint(xyz(0, 0), 10, 1);  // at the centre: no turn, no NaN
    EXPECT_FALSE(std::isnan(centre.x));
}

TEST(CoordMovesPosition, TranslationsAndMiddles) {
    WCoord& t = xyz(1, 2, 3).translated(100, 0);
    EXPECT_EQ(t.x, 101);
    EXPECT_EQ(t.y, 2);
    EXPECT_EQ(t.z, 3);
    EXPECT_EQ(t.zone, 24);
    EXPECT_EQ(t.ctype, WC_XYZ);
    WCoord e = lla(10, 20, 5).translated(100, 200);
    EXPECT_EQ(e.ctype, WC_LLA);
    // A plain 100 would miss by about 0.11 m, far more than the tolerance, so the ratio of the
    // radii is part of the expected value.
    EXPECT_NEAR(lla(10, 20, 5).distanceX(e), 100 * kRatio, 0.01);
    EXPECT_NEAR(lla(10, 20, 5).distanceY(e), 200 * kRatio, 0.01);
    EXPECT_EQ(e.alt, 5);

    WCoord& m = xyz(0, 0, 0).middle(xyz(10, 20, 30));
    EXPECT_EQ(m.x, 5);
    EXPECT_EQ(m.y, 10);
    EXPECT_EQ(m.z, 15);
    // Both ends are brought to the flat map before the means are taken.
    WCoord a = lla(10, 20), b = lla(12, 22);
    a.convertTo(WC_UTM);
    b.convertTo(WC_XYZ);
    WCoord mid = a.middle(b);
    EXPECT_EQ(mid.ctype, WC_XYZ);
    mid.convertTo(WC_LLA);
    // The plain mean of 10 and 12 comes back because the flat map is linear in latitude; the
    // middle of two LLA coordinates follows another rule and gives 4.994, not 5, for 0 and 10.
    EXPECT_NEAR(mid.lat, 11, 1e-6);
    EXPECT_NEAR(mid.lon, 21, 1e-6);

    // setMiddle averages the components as they stand and keeps the type of the coordinate it
    // fills, so flat ends leave this one UTM.
    WCoord sm(0, 0, 0, WC_UTM);
    sm.setMiddle(xyz(2, 4, 6), xyz(4, 8, 10));
    EXPECT_EQ(sm.x, 3);
    EXPECT_EQ(sm.z, 8);
    EXPECT_EQ(sm.ctype, WC_UTM);
    sm.setMiddleXY(0, 0, 10, 20);
    EXPECT_EQ(sm.y, 10);
}

TEST(CoordMovesPosition, BoxCentreOfTheLongerEdge) {
    WCoord& c = lla(10, 20).boxCentre(lla(0, 0));
    // Half of the 10 degree height is 5, and 5 * 0.99888 is 4.994: the latitude carries the ratio
    // of the two radii.
    EXPECT_NEAR(c.lat, 4.994, 0.001);
    EXPECT_NEAR(c.lon, 10.0, 0.001) << "half way along the southern edge";
    EXPECT_EQ(c.ctype, WC_LLA);
    WCoord m = lla(10, 20, 100).middle(lla(0, 0, 300));
    EXPECT_NEAR(m.lat, 4.994, 0.001);
    EXPECT_EQ(m.alt, 200);
    // The northern edge longer (southern hemisphere): start from its east end and move south.
    WCoord s = lla(-10, 20).boxCentre(lla(0, 0));
    EXPECT_NEAR(s.lat, -4.994, 0.001);
    EXPECT_NEAR(s.lon, 10.0, 0.001);
}

TEST(CoordMovesPosition, InterpolationAlongTheCourse) {
    const WCoord a = lla(10, 20, 100), b = lla(30, 50, 300);
    WCoord half = a.interpolateGeo(b, 0.5);
    EXPECT_NEAR(a.headingTo(half), a.headingTo(b), 1e-6);
    // Both ends are given altitude 100, the same as the start, so that only the ground distance is
    // compared.
    EXPECT_NEAR(a.distanceTo(lla(half.lat, half.lon, 100)), 0.5 * a.distanceTo(lla(30, 50, 100)), 1.0);
    EXPECT_EQ(half.alt, 200);
    // A negative fraction lies behind the start, on the same course.
    WCoord behind = a.interpolateGeo(b, -0.25);
    const WCoord flatBehind = lla(behind.lat, behind.lon, 100);
    // The course to b points north-east, between 0 and pi/2, so taking pi away gives the opposite
    // heading without any wrapping.
    EXPECT_NEAR(a.headingTo(flatBehind), a.headingTo(b) - kPi, 1e-6);
    EXPECT_NEAR(a.distanceTo(flatBehind), 0.25 * a.distanceTo(lla(30, 50, 100)), 1.0);
    EXPECT_EQ(behind.alt, 50);

    // This form works on the raw components: the UTM end is not converted, y is 0.1 * 20 = 2, and
    // the result takes the type of the start.
    WCoord& lin = xyz(0, 0, 0).interpolate(WCoord(10, 20, 30, WC_UTM), 0.1);
    EXPECT_NEAR(lin.y, 2, 1e-12);
    EXPECT_EQ(lin.ctype, WC_XYZ);
    EXPECT_EQ(lin.zone, 24);
}

// Half way along a course agrees with the geodesic midpoint on the WGS84 ellipsoid to a few
// metres (the sphere against the ellipsoid); measuring and moving on two radii put it about
// 0.1 % of the half distance short (some 60 m on a degree).
TEST(CoordMovesPosition, HalfWayMatchesTheGeodesicMidpoint) {
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    struct Case {
        double lat1, lon1, lat2, lon2, tolerance;
    };
    // The courses of about a degree allow 2 to 10 m, well below the 60 m that mixed radii would
    // cost. The last course is thousands of kilometres long, where sphere and ellipsoid part much
    // further.
    const Case cases[] = {{0, 10, 0, 11, 2},       {45, 6, 46, 6, 10},     {45, 6, 46, 7, 10},
                          {60, -30, 61.5, -28, 15}, {-33, 151, -34, 150, 10}, {10, 20, 30, 50, 3000}};
    for (const Case& c : cases) {
        double s12 = 0, azi1 = 0, azi2 = 0, mlat = 0, mlon = 0;
        g.Inverse(c.lat1, c.lon1, c.lat2, c.lon2, s12, azi1, azi2);
        // Direct starts from the azimuth and length that Inverse has just filled in, so the two
        // calls cannot change places.
        g.Direct(c.lat1, c.lon1, azi1, s12 / 2, mlat, mlon);
        const WCoord& half = lla(c.lat1, c.lon1).interpolateGeo(lla(c.lat2, c.lon2), 0.5);
        double apart = 0;
        g.Inverse(half.lat, half.lon, mlat, mlon, apart);
        EXPECT_LT(apart, c.tolerance) << c.lat1 << " " << c.lon1 << " to " << c.lat2 << " "
                                      << c.lon2 << " (" << s12 / 2 << " m half way)";
    }
}

TEST(CoordMovesPosition, RandomOffsetsStayWithinTheirRange) {
    srand15(7);
    for (int i = 0; i < 200; ++i) {
        WCoord p = xyz(1000, 2000, 0);
        p.randomOffset2D(50, 80);
        const double d = xyz(1000, 2000, 0).groundDistanceTo(p);
        EXPECT_GE(d, 50 - 1e-3);
        EXPECT_LE(d, 80 + 1e-3);
        // The 2D offset leaves the height untouched, hence the exact comparison; the 3D one below
        // is measured with rangeTo, which includes height.
        EXPECT_EQ(p.z, 0);
        WCoord q = xyz(0, 0, 0);
        q.randomOffset3D(10, 20);
        EXPECT_GE(q.rangeTo(xyz(0, 0, 0)), 10 - 1e-3);
        EXPECT_LE(q.rangeTo(xyz(0, 0, 0)), 20 + 1e-3);
    }
    // The same seed gives the same offsets.
    srand15(3);
    WCoord a = lla(45, 7);
    a.randomOffset2D(0, 1000);
    // Each draw advances the shared generator, so the seed is set again right before the second
    // offset.
    srand15(3);
    WCoord b = lla(45, 7);
    b.randomOffset2D(0, 1000);
    EXPECT_EQ(a.lat, b.lat);
    EXPECT_EQ(a.lon, b.lon);
}

TEST(CoordMovesPosition, RotateAboutClockwise) {
    WCoord p = xyz(0, 1);
    // A positive angle turns clockwise: the point north of the centre ends up east of it.
    p.rotateAbout(0, 0, kPi / 2);
    EXPECT_NEAR(p.x, 1, 1e-7);
    EXPECT_NEAR(p.y, 0, 1e-7);
    WCoord q = xyz(12, 10);
    q.rotateAbout(10, 10, kPi);
    EXPECT_NEAR(q.x, 8, 1e-5);
    EXPECT_NEAR(q.y, 10, 1e-5);
}

TEST(CoordMovesPosition, ReservedAndLocalTypesUseTheirComponents) {
    WCoord r(0, 0, 0, WC_RESERVED);
    // One unit of the second component counts as one degree, about 111195 m, so this type is
    // measured like latitude and longitude.
    EXPECT_NEAR(r.distanceTo(WCoord(0, 1, 0, WC_RESERVED)), kDeg * 6371000.0, 1e-6);
    WCoord l(0, 0, 0, WC_LOCAL);
    WCoord moved = l.offsetByLLA(0, 0, 1000);
    EXPECT_EQ(moved.ctype, WC_LOCAL);
    l.moveBy(0, 0, 1000);
    EXPECT_EQ(l.ctype, WC_LOCAL);
    EXPECT_FALSE(std::isnan(l.x));
    WCoord t = WCoord(1, 2, 3, WC_LOCAL).translatedLLA(10, 10);  // must not recurse
    EXPECT_EQ(t.ctype, WC_LOCAL);
}
