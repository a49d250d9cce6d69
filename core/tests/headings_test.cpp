/*
 * Checks the geometry helpers on small cases whose answers can be worked out by hand, many of them
 * 3-4-5 triangles. Headings are in radians, clockwise from +y, so east is pi/2 and west is -pi/2.
 * Degenerate input, such as equal points, zero vectors or a count of one, has a fixed expected
 * answer in each group, because callers get a number and not an error. The tests share no fixture,
 * but some helpers hand out shared storage, so the order of reads matters there.
 */
#include "core/headings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {
constexpr double kPi = M_PI;
}

TEST(HeadingsBetween, CompassCasesFallJustShort) {
    struct Case {
        double x2, y2, heading, below;  // below: how far under the exact heading it may fall
    };
    // Equal points have no direction; the expected heading is then pi/2, exactly.
    const Case cases[] = {
        {1, 0, kPi / 2, 1e-6},      // east
        {0, 1, 0, 0},               // north
        {-1, 0, -kPi / 2, 1e-6},    // west
        {0, -1, kPi, 1e-3},         // south: just under pi
        {0, 0, kPi / 2, 0},         // the point itself
        {1, 1, kPi / 4, 1e-6},      // just under pi/4
        {-1, -1, -3 * kPi / 4, 1e-6},
    };
    for (const auto& c : cases) {
        const double h = headingBetweenD(0, 0, c.x2, c.y2);
        // The magnitude may not exceed the exact one, so west may be slightly above -pi/2 but not
        // below it. The next check limits how far short it falls.
        EXPECT_LE(std::fabs(h), std::fabs(c.heading) + 1e-12) << c.x2 << "," << c.y2;
        EXPECT_NEAR(h, c.heading, c.below + 1e-12) << c.x2 << "," << c.y2;
        EXPECT_GT(h, -kPi);
        EXPECT_LE(h, kPi);
    }
    // The loop's tolerance would also accept the exact angles, so these strict comparisons pin
    // that south and north-east really fall below them.
    EXPECT_LT(headingBetweenD(0, 0, 0, -1), kPi);
    EXPECT_LT(headingBetweenD(0, 0, 1, 1), kPi / 4);
    EXPECT_DOUBLE_EQ(headingFrom2F(Coord2D{1, 1}, 2, 1), headingBetweenD(1, 1, 2, 1));
    EXPECT_DOUBLE_EQ(headingBetween2F(Coord2D{1, 1}, Coord2D{1, 5}), headingBetweenD(1, 1, 1, 5));
}

TEST(HeadingsBetween, FloatFormClampsItsArcsines) {
    const Coord3D o{0, 0, 0};
    // The height of 7 must not affect the heading.
    EXPECT_NEAR(headingBetween3F(o, Coord3D{0, -1, 7}), kPi, 1e-6);
    EXPECT_NEAR(headingBetween3F(o, Coord3D{1, 0, 0}), kPi / 2, 1e-6);
    EXPECT_NEAR(headingBetween3F(o, o), kPi / 2, 1e-6);
    // Huge but unequal components: no NaN from an argument just above 1.
    EXPECT_FALSE(std::isnan(headingBetween3F(o, Coord3D{3e18f, 1e-20f, 0})));
    // The ground distance of (3, 4) is 5 and the rise is 5, hence 45 degrees. Straight up, a
    // ground distance of 1e-7 gives an angle about 1e-7 under pi/2, within the tolerance.
    EXPECT_NEAR(elevationBetween3F(o, Coord3D{3, 4, 5}), kPi / 4, 1e-7);
    EXPECT_NEAR(elevationBetween3F(o, Coord3D{0, 0, 1}), kPi / 2, 1e-6);  // vertical: 1e-7 ground
}

// Two angle conventions meet here. vectorToPolar counts counterclockwise from +x, so (-1, 1) gives
// 3 pi/4, while polarToVector and the offsets take clockwise headings from +y, so pi/2 points
// along +x. Feeding one's angle to the other does not return the same vector.
TEST(HeadingsPolar, VectorToPolarAndBack) {
    struct Case {
        double x, y, length, angle;
    };
    const Case cases[] = {
        {-1, 1, std::sqrt(2.0), 3 * kPi / 4},
        {1, -1, std::sqrt(2.0), -kPi / 4},
        {-1, 0, 1, kPi},
        {0, 0, 0, kPi / 2},
        {0, -2, 2, -kPi / 2},
    };
    for (const auto& c : cases) {
        double len, ang;
        vectorToPolar(c.x, c.y, len, ang);
        EXPECT_NEAR(len, c.length, 1e-12);
        EXPECT_NEAR(ang, c.angle, 1e-12) << c.x << "," << c.y;
    }
    double x, y;
    polarToVector(10, kPi / 2, x, y);
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    polarOffset2D(0, 0, kPi, 10, x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, -10, 1e-12);
    const double* s = polarOffset2DShared(1, 1, kPi / 2, 10);
    // Read before the next call, which writes its own result into the same pair.
    EXPECT_NEAR(s[0], 11, 1e-12);
    EXPECT_EQ(polarOffset2DShared(0, 0, 0, 1), s);  // one shared pair
    double z;
    // At heading 0 the whole ground part goes to y: 10 cos 30° is about 8.66, and the height is 10
    // sin 30° = 5.
    polarOffsetD(0, 0, 0, 0, kPi / 6, 10, x, y, z);
    EXPECT_NEAR(y, 10 * std::cos(kPi / 6), 1e-12);
    EXPECT_NEAR(z, 5, 1e-12);
    const double* t = polarOffset3DShared(0, 0, 0, kPi / 2, 0, 4);
    EXPECT_NEAR(t[0], 4, 1e-12);
    Coord2D& p = polarOffset2F(Coord2D{1, 2}, 0, 3);
    EXPECT_FLOAT_EQ(p.y, 5);
    Coord3D& q = polarOffset3F(Coord3D{0, 0, 1}, 0, kPi / 2, 3);
    EXPECT_FLOAT_EQ(q.z, 4);
}

TEST(HeadingsDistance, PointToSegmentInAllForms) {
    struct Case {
        double px, py, ax, ay, bx, by, d;
    };
    // The second and third cases lie 4 from the endless line but 5 from the nearer end, so they
    // fail if the foot is not held within the segment. In the last, A and B coincide and the
    // offset (3, 4) gives 5.
    const Case cases[] = {
        {5, 5, 0, 0, 10, 0, 5},    // perpendicular foot inside
        {-3, 4, 0, 0, 10, 0, 5},   // before A: distance to A
        {13, 4, 0, 0, 10, 0, 5},   // after B: distance to B
        {4, 5, 1, 1, 1, 1, 5},     // A = B
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(distPointSegment(c.px, c.py, c.ax, c.ay, c.bx, c.by), c.d, 1e-12);
        const double p[2] = {c.px, c.py}, a[2] = {c.ax, c.ay}, b[2] = {c.bx, c.by};
        EXPECT_NEAR(distPointSegmentD(p, a, b), c.d, 1e-12);
        EXPECT_NEAR(distPointSegmentSqD(p, a, b), c.d * c.d, 1e-9);
        EXPECT_NEAR(distPointSegmentSqW(c.px, c.py, WCoord(c.ax, c.ay, 0), WCoord(c.bx, c.by, 0)),
                    c.d * c.d, 1e-9);
    }
    const double p[3] = {0, 5, 0}, a[3] = {1, 0, 0}, b[3] = {3, 0, 0}, same[3] = {1, 0, 0};
    // Unlike the segment forms, this measures to the endless line: the foot (0, 0, 0) lies outside
    // a to b, yet 5 is expected, not the square root of 26.
    EXPECT_NEAR(distPointLine3D(p, a, b), 5, 1e-12);
    // Two equal points define no line, and the answer is this large number.
    EXPECT_EQ(distPointLine3D(p, a, same), 999999999.0);
    EXPECT_NEAR(distance3F(Coord3D{0, 0, 0}, Coord3D{2, 3, 6}), 7, 1e-6);
    EXPECT_NEAR(vectorLength2F(Coord2D{3, 4}), 5, 1e-6);
    EXPECT_NEAR(vectorLength3F(Coord3D{2, 3, 6}), 7, 1e-6);
    // The centre distance of 5 less the radius of 1.5.
    EXPECT_NEAR(circleGap2F(Coord2D{0, 0}, Coord2D{3, 4}, 1.5f), 3.5, 1e-6);

    // The result refers to one of the arguments, so the points are named variables whose addresses
    // can be compared.
    const Coord2D P{0, 0}, A{1, 0}, B{-1, 0}, C{0.5f, 0};
    EXPECT_EQ(&nearerPoint2F(P, A, B), &A);  // a tie keeps A
    EXPECT_EQ(&nearerPoint2F(P, A, C), &C);
}

TEST(HeadingsAngle, ClampedCosinesAndZeroVectors) {
    EXPECT_EQ(angleBetweenVectors2F(Coord2D{1, 0}, Coord2D{0, 0}), 0.0);
    EXPECT_NEAR(angleBetweenVectors2F(Coord2D{1, 0}, Coord2D{-1, 0}), kPi, 1e-12);
    // For parallel vectors, rounding can push the cosine just above 1, where an unclamped
    // arccosine gives NaN.
    EXPECT_NEAR(angleBetweenVectors2F(Coord2D{1, 1}, Coord2D{3, 3}), 0.0, 1e-6);  // not NaN
    EXPECT_NEAR(angleBetweenVectors3F(Coord3D{1, 0, 0}, Coord3D{0, 0, 2}), kPi / 2, 1e-12);
    EXPECT_NEAR(angleAtVertex2F(Coord2D{0, 0}, Coord2D{1, 0}, Coord2D{0, 1}), kPi / 2, 1e-12);
    EXPECT_NEAR(angleAtVertex3F(Coord3D{0, 0, 0}, Coord3D{1, 0, 0}, Coord3D{-1, 0, 0}), kPi, 1e-12);
    // Only the directions count, (1, 0) against (0, 4); the segments need not touch. One without
    // length gives 0.
    EXPECT_NEAR(angleBetweenSegmentsD(0, 0, 1, 0, 5, 5, 5, 9), kPi / 2, 1e-12);
    EXPECT_EQ(angleBetweenSegmentsD(0, 0, 0, 0, 5, 5, 5, 9), 0.0);
}

TEST(HeadingsRotate, ClockwiseAboutACentre) {
    Coord2D& r = rotatePoint(0, 0, static_cast<float>(kPi / 2), 1, 0);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, -1, 1e-6);
    // The centre comes first and the point last: half a turn about (1, 1) takes (2, 1) to (0, 1).
    Coord2D& r2 = rotatePoint2F(Coord2D{1, 1}, static_cast<float>(kPi), Coord2D{2, 1});
    EXPECT_NEAR(r2.x, 0, 1e-6);
    EXPECT_NEAR(r2.y, 1, 1e-6);
    Coord2D c1, c2, c3, c4;
    // A 4 by 2 rectangle about (10, 10) spans x 8 to 12 and y 9 to 11; c1 is the low corner and c3
    // the one opposite.
    rotatedRectCorners(10, 10, 4, 2, 0, c1, c2, c3, c4);
    EXPECT_FLOAT_EQ(c1.x, 8);
    EXPECT_FLOAT_EQ(c1.y, 9);
    EXPECT_FLOAT_EQ(c3.x, 12);
    EXPECT_FLOAT_EQ(c3.y, 11);
    rotatedRectCorners(0, 0, 4, 2, static_cast<float>(kPi / 2), c1, c2, c3, c4);
    EXPECT_NEAR(c2.x, -1, 1e-6);  // (2, -1) turned clockwise by 90 degrees
    EXPECT_NEAR(c2.y, -2, 1e-6);

    Coord3D out;
    // The turn is counterclockwise seen from +z, opposite to rotatePoint. The axis need not have
    // unit length, and with null as the third argument it runs through the origin.
    rotateAboutAxis(out, Coord3D{1, 0, 0}, nullptr, Coord3D{0, 0, 5}, static_cast<float>(kPi / 2));
    EXPECT_NEAR(out.x, 0, 1e-6);
    EXPECT_NEAR(out.y, 1, 1e-6);  // right-hand rule about +z
    rotateAboutAxis(out, Coord3D{1, 2, 3}, nullptr, Coord3D{0, 0, 0}, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 2);    // a zero axis turns nothing
}

TEST(HeadingsLine, InterpolationAndPointsAlongALine) {
    Coord2D& l = lerp2F(Coord2D{0, 0}, Coord2D{10, 20}, 0.25f);
    EXPECT_FLOAT_EQ(l.y, 5);
    Coord3D& l3 = lerp3F(Coord3D{0, 0, 0}, Coord3D{10, 20, 40}, 0.5f);
    EXPECT_FLOAT_EQ(l3.z, 20);
    const Coord2D m = midpoint2F(Coord2D{1, 1}, Coord2D{3, 5});
    EXPECT_FLOAT_EQ(m.x, 2);
    EXPECT_FLOAT_EQ(m.y, 3);

    // The count includes both ends, so three points over a length of 2 are 2 / (3 - 1) = 1 apart.
    // The caller owns the array and releases it with free; a count of 0 gives null.
    Coord3D* pts = pointsAlongLine3F(Coord3D{0, 0, 0}, Coord3D{2, 0, 0}, 3);
    ASSERT_NE(pts, nullptr);
    EXPECT_FLOAT_EQ(pts[0].x, 0);
    EXPECT_FLOAT_EQ(pts[1].x, 1);
    EXPECT_FLOAT_EQ(pts[2].x, 2);
    std::free(pts);
    EXPECT_EQ(pointsAlongLine3F(Coord3D{0, 0, 0}, Coord3D{1, 1, 1}, 0), nullptr);
    Coord3D one[1];
    // With a single point there is no gap to divide the line by, so the start is expected.
    fillPointsAlongLine3F(one, Coord3D{4, 5, 6}, Coord3D{7, 8, 9}, 1);
    EXPECT_FLOAT_EQ(one[0].x, 4);

    Coord3D t;
    pointTowards3F(t, Coord3D{1, 1, 1}, Coord3D{4, 5, 1});
    EXPECT_NEAR(t.x, 4, 1e-5);
    EXPECT_NEAR(t.y, 5, 1e-5);
    // Equal points give no direction, and the result must stay at that point instead of becoming
    // NaN.
    pointTowards3F(t, Coord3D{1, 1, 1}, Coord3D{1, 1, 1});
    EXPECT_FLOAT_EQ(t.x, 1);
    Coord3D dst{0, 0, 0};
    const Coord3D src{7, 8, 9};
    EXPECT_EQ(copyPoint3F(&dst, &src), &dst);
    EXPECT_FLOAT_EQ(dst.z, 9);
}

TEST(HeadingsClearance, FlatAndGeographicCoordinates) {
    const WCoord p(0, 0, 10, WC_XYZ);
    // The distance of 5 less the radius of 2; the XY form below gives 10 - 4 = 6.
    EXPECT_NEAR(WCoord::clearance(p, WCoord(3, 4, 10, WC_XYZ), 2), 3, 1e-12);
    EXPECT_NEAR(WCoord::clearanceXY(p, 6, 8, 4), 6, 1e-12);
    // Column from height 0 to 100 through (30, 40).
    const WCoord bottom(30, 40, 0, WC_XYZ), top(30, 40, 100, WC_XYZ);
    // Between the column's ends only the ground distance counts: 50 - 5 = 45. Directly above or
    // below, it is the height past the nearer end, 130 - 100 = 30 and 0 - (-20) = 20.
    EXPECT_NEAR(WCoord::clearanceToColumn(WCoord(0, 0, 50, WC_XYZ), bottom, top, 5), 45, 1e-12);
    EXPECT_NEAR(WCoord::clearanceToColumn(WCoord(30, 40, 130, WC_XYZ), bottom, top, 0), 30, 1e-12);
    EXPECT_NEAR(WCoord::clearanceToColumn(WCoord(30, 40, -20, WC_XYZ), bottom, top, 0), 20, 1e-12);

    const WCoord g(0, 0, 0, WC_LLA);
    // Geographic points hold latitude, then longitude, in degrees. One degree along the equator of
    // a 6371000 m sphere is about 111195 m.
    const double oneDegree = M_PI / 180 * 6371000.0;
    EXPECT_NEAR(WCoord::clearance(g, WCoord(0, 1, 0, WC_LLA), 1000), oneDegree - 1000, 1e-6);
    // The height of 500 must not lengthen the XY distance.
    EXPECT_NEAR(WCoord::clearanceXY(WCoord(0, 0, 500, WC_LLA), 0, 1, 0), oneDegree, 1e-6);
    EXPECT_NEAR(WCoord::clearanceToColumn(WCoord(0, 0, 50, WC_LLA), WCoord(0, 1, 0, WC_LLA),
                                          WCoord(0, 1, 100, WC_LLA), 0),
                oneDegree, 1e-6);
}
