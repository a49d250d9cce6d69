#include "core/intersect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TEST(IntersectOrient, TableIncludingTheTruncatedCrossProduct) {
  struct Case {
    Coord2D a1, a2, b1, b2;
    bool out;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, "proper crossing"},
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, true, "touching ends count"},
      {{0, 0}, {10, 0}, {2, 0}, {5, 0}, true, "collinear overlap"},
      {{0, 0}, {10, 0}, {11, 0}, {15, 0}, false, "collinear, apart"},
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, "parallel"},
      {{0, 0}, {10, 0}, {5, 2}, {5, 8}, false, "short of the segment"},
      // Cross product -0.5 for B1 truncates to 0: B1 counts as on the first segment.
      {{0, 0}, {10, 1}, {5, 0.55f}, {5, 0.58f}, true, "truncation makes a near miss a hit"},
      {{0, 0}, {10, 1}, {5, 0.7f}, {5, 0.9f}, false, "a clear miss stays a miss"},
      {{0, 0}, {1e12f, 1e12f}, {0, 1e12f}, {1e12f, 0}, true, "huge values do not overflow"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(segmentsIntersectOrient(c.a1, c.a2, c.b1, c.b2), c.out) << c.what;
}

TEST(IntersectSegments, ProperCrossingsWithPoint) {
  double x = -1, y = -1;
  EXPECT_TRUE(segmentIntersectD(0, 0, 10, 10, 0, 10, 10, 0, x, y));
  EXPECT_NEAR(x, 5, 1e-4);
  EXPECT_NEAR(y, 5, 1e-4);
  x = y = -1;
  EXPECT_FALSE(segmentIntersectD(0, 0, 10, 0, 10, 0, 10, 10, x, y));  // touching ends
  EXPECT_FALSE(segmentIntersectD(0, 0, 10, 0, 2, 0, 5, 0, x, y));     // collinear overlap
  EXPECT_FALSE(segmentIntersectD(0, 0, 10, 0, 5, 1, 5, 8, x, y));     // apart
  EXPECT_EQ(x, -1);
  EXPECT_TRUE(segmentIntersectD(0, 0, 8, 4, 2, 4, 6, -2, x, y));
  EXPECT_NEAR(x, 3.5, 1e-4);
  EXPECT_NEAR(y, 1.75, 1e-4);

  Coord2D out{9, 9};
  EXPECT_FALSE(segmentIntersect2F({0, 0}, {1, 0}, {0, 1}, {1, 1}, out));
  EXPECT_EQ(out.x, 0.0f);  // set to (0, 0) first
  EXPECT_EQ(out.y, 0.0f);
  EXPECT_TRUE(segmentIntersect2F({0, 0}, {10, 10}, {0, 10}, {10, 0}, out));
  EXPECT_NEAR(out.x, 5, 1e-4);
}

TEST(IntersectSegments, WorldCoordinatesGoFlatFirst) {
  WCoord a1(0, 0, 5), a2(1000, 1000, 5), b1(0, 1000, 5), b2(1000, 0, 5), out;
  EXPECT_TRUE(segmentIntersectW(a1, a2, b1, b2, out));
  EXPECT_EQ(out.ctype, WC_XYZ);
  EXPECT_NEAR(out.x, 500, 0.1);
  EXPECT_NEAR(out.y, 500, 0.1);
  EXPECT_EQ(out.z, 0);
  // The same crossing given in latitude and longitude comes back in flat metres.
  WCoord l1(0, 0, 0, WC_LLA), l2(1, 1, 0, WC_LLA), l3(1, 0, 0, WC_LLA), l4(0, 1, 0, WC_LLA);
  EXPECT_TRUE(segmentIntersectW(l1, l2, l3, l4, out));
  EXPECT_EQ(out.ctype, WC_XYZ);
  EXPECT_NEAR(out.x, 0.5 * 40075016.6856 / 360, 1.0);
  WCoord far(5000, 5000, 0);
  EXPECT_FALSE(segmentIntersectW(a1, b1, far, WCoord(6000, 6000, 0), out));
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
}

TEST(IntersectLines, InfiniteLinesAndParallels) {
  double x = 7, y = 7;
  EXPECT_FALSE(lineIntersectD(0, 0, 1, 1, 0, 1, 1, 2, x, y));
  EXPECT_EQ(x, 7);  // untouched
  EXPECT_EQ(y, 7);
  EXPECT_TRUE(lineIntersectD(0, 0, 1, 0, 5, 5, 5, 6, x, y));  // beyond both segments
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 0);
  Coord2D out{3, 3};
  EXPECT_FALSE(lineIntersect2F({0, 0}, {0, 1}, {1, 0}, {1, 1}, out));
  EXPECT_EQ(out.x, 3.0f);
  EXPECT_TRUE(lineIntersect2F({0, 0}, {2, 2}, {0, 4}, {4, 0}, out));
  EXPECT_FLOAT_EQ(out.x, 2);
  EXPECT_FLOAT_EQ(out.y, 2);
}

TEST(IntersectOffsets, SidewaysMovesAndTheirCrossings) {
  double ax, ay, bx, by;
  offsetSegment(0, 0, 0, 10, ax, ay, bx, by, 2);  // northwards: moved west (left)
  EXPECT_NEAR(ax, -2, 1e-6);
  EXPECT_NEAR(ay, 0, 1e-6);
  EXPECT_NEAR(bx, -2, 1e-6);
  EXPECT_NEAR(by, 10, 1e-6);
  // Southwards: the heading wraps, moved east (the heading of a due-south leg falls just short
  // of pi, so the move is a little off square).
  offsetSegment(0, 0, 0, -10, ax, ay, bx, by, 2);
  EXPECT_NEAR(ax, 2, 1e-3);
  EXPECT_NEAR(by, -10, 1e-3);

  // North then east: the legs moved left, (-2, 0)-(-2, 10) and (0, 12)-(10, 12), do not
  // cross; moved right (negative distance, the inner side of this turn) they meet at (2, 8).
  double x, y;
  EXPECT_FALSE(offsetSegmentsIntersect(0, 0, 0, 10, 0, 10, 10, 10, 2, x, y));
  EXPECT_TRUE(offsetSegmentsIntersect(0, 0, 0, 10, 0, 10, 10, 10, -2, x, y));
  EXPECT_NEAR(x, 2, 1e-3);
  EXPECT_NEAR(y, 8, 1e-3);

  EXPECT_FALSE(offsetLinesIntersect(0, 0, 0, 10, 0, 10, 10, 10, 2, x, y));  // vertical first
  EXPECT_TRUE(offsetLinesIntersect(0, 0, 10, 10, 10, 10, 20, 0, 1, x, y));
  EXPECT_NEAR(x, 10, 1e-4);
  EXPECT_NEAR(y, 10 + std::sqrt(2.0), 1e-4);
}

TEST(IntersectCircles, LineMeetsCircleAndSphere) {
  Coord2D p1{9, 9}, p2{9, 9};
  EXPECT_EQ(lineCircleIntersect(-2, 0, 2, 0, 0, 0, 1, p1, p2), 2);
  EXPECT_NEAR(p1.x, 1, 1e-6);
  EXPECT_NEAR(p1.y, 0, 1e-6);
  EXPECT_NEAR(p2.x, -1, 1e-6);
  EXPECT_EQ(lineCircleIntersect(-2, 1, 2, 1, 0, 0, 1, p1, p2), 1);  // tangent
  EXPECT_NEAR(p1.x, 0, 1e-6);
  EXPECT_NEAR(p1.y, 1, 1e-6);
  EXPECT_EQ(lineCircleIntersect(-2, 3, 2, 3, 0, 0, 1, p1, p2), 0);
  EXPECT_EQ(lineCircleIntersect(1, 1, 1, 1, 0, 0, 5, p1, p2), 0);  // no direction
  // Beyond the segment's ends: t is not limited to [0, 1].
  EXPECT_EQ(lineCircleIntersect(10, 0, 11, 0, 0, 0, 2, p1, p2), 2);
  EXPECT_NEAR(p1.x, 2, 1e-5);

  Coord3D s1{9, 9, 9}, s2{9, 9, 9};
  EXPECT_EQ(lineSphereIntersect3F(0, 0, -5, 0, 0, 5, 0, 0, 1, 2, s1, s2), 2);
  EXPECT_NEAR(s1.z, 3, 1e-5);
  EXPECT_NEAR(s2.z, -1, 1e-5);
  EXPECT_EQ(lineSphereIntersect3F(3, 0, -5, 3, 0, 5, 0, 0, 0, 2, s1, s2), 0);
  s1 = Coord3D{9, 9, 9};
  EXPECT_EQ(lineSphereIntersect3F(1, 1, 1, 1, 1, 1, 0, 0, 0, 5, s1, s2), 0);  // no NaN point
  EXPECT_EQ(s1.x, 9.0f);
}

TEST(IntersectPolygon, CrossingNumberOnTheSquareAndItsEdges) {
  const double square[] = {0, 0, 10, 0, 10, 10, 0, 10};
  const Coord2D squareF[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  Array<double> squareArr;
  for (int i = 0; i < 4; ++i) squareArr.addElem(const_cast<double*>(&square[2 * i]));
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {5, 5, true},   {10, 5, true},  // right edge inside
      {0, 5, false},                  // left edge outside
      {5, 0, false},  {5, 10, true},  // bottom outside, top inside
      {-1, 5, false}, {5, 11, false}, {11, 5, false},
  };
  for (const auto& c : cases) {
    const double p[2] = {c.x, c.y};
    EXPECT_EQ(isPointInPolygon(4, square, p), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(isPointInPolygon2F(4, squareF, Coord2D{float(c.x), float(c.y)}), c.inside);
    EXPECT_EQ(isPointInPolygonArr(squareArr, p), c.inside);
  }
  const double p[2] = {5, 5};
  EXPECT_FALSE(isPointInPolygon(2, square, p));
  // A concave "U": the notch is outside.
  const double u[] = {0, 0, 9, 0, 9, 9, 6, 9, 6, 3, 3, 3, 3, 9, 0, 9};
  const double notch[2] = {4.5, 6}, arm[2] = {1.5, 6};
  EXPECT_FALSE(isPointInPolygon(8, u, notch));
  EXPECT_TRUE(isPointInPolygon(8, u, arm));
}

TEST(IntersectPolygon, RayTestNeedsTheBoxAndCountsOrientCrossings) {
  const Coord2D square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const float box[4] = {0, 10, 0, 10};
  EXPECT_TRUE(isPointInPolygonByRay(square, 4, Coord2D{5, 5.5f}, box));
  EXPECT_FALSE(isPointInPolygonByRay(square, 4, Coord2D{0, 5}, box));  // on the box edge
  EXPECT_FALSE(isPointInPolygonByRay(square, 4, Coord2D{12, 5}, box));
  const Coord2D tri[] = {{0, 0}, {10, 0}, {0, 10}};
  EXPECT_FALSE(isPointInPolygonByRay(tri, 3, Coord2D{8, 8}, box));  // in the box, not the shape
}

TEST(IntersectPolygon, ConcaveTurns) {
  const Coord2D square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Coord2D arrow[] = {{0, 0}, {10, 5}, {0, 10}, {3, 5}};
  const Coord2D line[] = {{0, 0}, {1, 1}};
  EXPECT_FALSE(isPolygonConcave(4, square));
  EXPECT_TRUE(isPolygonConcave(4, arrow));
  EXPECT_FALSE(isPolygonConcave(2, line));
  double pts[4][2] = {{0, 0}, {10, 5}, {0, 10}, {3, 5}};
  Array<double> arr;
  for (auto& p : pts) arr.addElem(p);
  EXPECT_TRUE(isPolygonConcaveArr(arr));
  pts[3][0] = -3;  // now convex
  EXPECT_FALSE(isPolygonConcaveArr(arr));
}

TEST(IntersectContainment, TrianglesQuadsRectanglesAndBoxes) {
  const Coord2D a{0, 0}, b{10, 0}, c{0, 10};
  EXPECT_TRUE(isPointInTriangle2F({2, 2}, a, b, c));
  EXPECT_FALSE(isPointInTriangle2F(a, a, b, c));       // a vertex
  EXPECT_FALSE(isPointInTriangle2F({5, 0}, a, b, c));  // an edge point
  EXPECT_FALSE(isPointInTriangle2F({6, 6}, a, b, c));
  EXPECT_FALSE(isPointInTriangle2F({1, 1}, a, a, c));  // degenerate
  EXPECT_TRUE(isPointInTriangleD(2, 2, 0, 0, 10, 0, 0, 10));
  EXPECT_FALSE(isPointInTriangleD(5, 5, 0, 0, 10, 0, 0, 10));  // on the hypotenuse

  const Coord2D q1{0, 0}, q2{10, 0}, q3{10, 10}, q4{0, 10};
  EXPECT_TRUE(isPointInQuad({5, 5}, q1, q2, q3, q4));  // on the diagonal between the halves
  EXPECT_FALSE(isPointInQuad({0, 0}, q1, q2, q3, q4));
  EXPECT_FALSE(isPointInQuad({12, 12}, q1, q2, q3, q4));  // on the diagonal's line, outside
  EXPECT_TRUE(isPointInQuad({8, 2}, q1, q2, q3, q4));
  EXPECT_TRUE(isPointInQuad({2, 8}, q1, q2, q3, q4));
  EXPECT_FALSE(isPointInQuad({11, 5}, q1, q2, q3, q4));

  // A 20 x 4 rectangle turned by 90 degrees stands upright.
  const Coord2D centre{100, 100};
  EXPECT_TRUE(isPointInRotatedRect(centre, centre, 20, 4, 0));
  EXPECT_TRUE(isPointInRotatedRect({108, 101}, centre, 20, 4, 0));
  EXPECT_FALSE(isPointInRotatedRect({101, 108}, centre, 20, 4, 0));
  EXPECT_TRUE(isPointInRotatedRect({101, 108}, centre, 20, 4, float(kPi / 2)));
  EXPECT_FALSE(isPointInRotatedRect({108, 101}, centre, 20, 4, float(kPi / 2)));

  const float box[4] = {0, 10, 20, 30};
  EXPECT_TRUE(isInsideBox({5, 25}, box));
  EXPECT_FALSE(isInsideBox({0, 25}, box));
  EXPECT_FALSE(isInsideBox({5, 30}, box));
  const int rect[4] = {0, 30, 10, 20};  // left, top, right, bottom
  EXPECT_TRUE(isInsideRect({5, 25}, rect));
  EXPECT_FALSE(isInsideRect({5, 20}, rect));
  EXPECT_FALSE(isInsideRect({10, 25}, rect));
}

TEST(IntersectProximity, BoxEdgesSegmentsAndRectangles) {
  const Coord2D a{0, 0}, b{100, 50};
  EXPECT_TRUE(isNearBoxEdge({-4.9f, 20}, a, b));
  EXPECT_FALSE(isNearBoxEdge({-5, 20}, a, b));  // 5 is not below 5
  EXPECT_TRUE(isNearBoxEdge({50, 54}, a, b));
  EXPECT_FALSE(isNearBoxEdge({50, 25}, a, b));            // in the middle of the box
  EXPECT_TRUE(isNearBoxEdgeF({103, 25}, 100, 50, 0, 0));  // corners in either order
  EXPECT_TRUE(isNearSegment({0, 0}, {10, 0}, {5, 3}, 3));
  EXPECT_FALSE(isNearSegment({0, 0}, {10, 0}, {5, 3.1f}, 3));
  EXPECT_FALSE(isNearSegment({0, 0}, {10, 0}, {13, 0}, 2.9f));  // past the end
  EXPECT_TRUE(isNearRect({0, 0}, 1, {0, 0}, 10, 4));            // inside
  EXPECT_TRUE(isNearRect({5.5f, 0}, 1, {0, 0}, 10, 4));         // within the margin of an edge
  EXPECT_FALSE(isNearRect({6.5f, 0}, 1, {0, 0}, 10, 4));
  const double p[2] = {0, 2.8}, c[2] = {0, 0};
  EXPECT_TRUE(isNearRectD(p, 1, c, 10, 4));
  const double q[2] = {0, 3.2};
  EXPECT_FALSE(isNearRectD(q, 1, c, 10, 4));
}

TEST(IntersectPlanes, NormalsPlanesProjectionsAndLines) {
  Coord3D n;
  planeNormal(n, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_FLOAT_EQ(n.z, -1);  // (P3 - P1) x (P2 - P1)
  const PlaneEq& p = planeFromPoints({0, 0, 2}, {3, 0, 2}, {0, 5, 2});
  EXPECT_FLOAT_EQ(p.c, 1);
  EXPECT_FLOAT_EQ(p.d, -2);
  EXPECT_FLOAT_EQ(p.a, 0);
  const PlaneEq& flat = planeFromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
  EXPECT_EQ(flat.a, 0.0f);
  EXPECT_EQ(flat.c, 0.0f);
  EXPECT_FALSE(std::isnan(flat.d));
  const PlaneEq& q = planeFromNormalPoint({1, 2, 3}, {0, 0, 2});
  EXPECT_FLOAT_EQ(q.c, 2);
  EXPECT_FLOAT_EQ(q.d, -6);

  Coord3D foot;
  projectPointOnPlane3(foot, {4, 5, 9}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1});
  EXPECT_FLOAT_EQ(foot.x, 4);
  EXPECT_FLOAT_EQ(foot.y, 5);
  EXPECT_FLOAT_EQ(foot.z, 1);

  const PlaneEq ground{0, 0, 1, 0};
  Coord3D hit{7, 7, 7};
  EXPECT_FALSE(intersectLinePlane({0, 0, -1}, {0, 0, 1}, ground, hit));  // crosses at the origin
  EXPECT_FALSE(intersectLinePlane({0, 0, 1}, {5, 0, 1}, ground, hit));   // parallel
  EXPECT_TRUE(intersectLinePlane({2, 3, -1}, {2, 3, 1}, ground, hit));
  EXPECT_FLOAT_EQ(hit.x, 2);
  EXPECT_FLOAT_EQ(hit.y, 3);
  EXPECT_FLOAT_EQ(hit.z, 0);
  const PlaneEq raised{0, 0, 1, -10};  // z = 10
  EXPECT_TRUE(intersectLinePlane({0, 0, 0}, {1, 1, 1}, raised, hit));
  EXPECT_FLOAT_EQ(hit.z, 10);
  EXPECT_FLOAT_EQ(hit.x, 10);
}

TEST(IntersectPlanes, RayFromAboveReachesTheGround) {
  const PlaneEq ground{0, 0, 1, 0};
  Coord3D hit;
  EXPECT_FALSE(intersectRayPlane({0, 0, 100}, 0, 0, ground, hit));  // level ray
  // Heading east, 45 degrees down from 100 m: reaches the ground 100 m east.
  ASSERT_TRUE(intersectRayPlane({10, 20, 100}, kPi / 2, -kPi / 4, ground, hit));
  EXPECT_NEAR(hit.x, 110, 1e-3);
  EXPECT_NEAR(hit.y, 20, 1e-3);
  EXPECT_NEAR(hit.z, 0, 1e-3);
  const PlaneEq raised{0, 0, 1, -50};  // z = 50: half way along
  ASSERT_TRUE(intersectRayPlane({0, 0, 100}, 0, -kPi / 4, raised, hit));
  EXPECT_NEAR(hit.y, 50, 1e-3);
}

TEST(IntersectPathOffset, InnerCornersEndsAndSides) {
  WCoord a(0, 0, 3), b(0, 100, 4), c(100, 100, 5), out;
  // North then east, offset to the right (negative: the inner side of this right turn).
  offsetPathVertex(out, &a, b, &c, -10);
  EXPECT_NEAR(out.x, 10, 1e-2);
  EXPECT_NEAR(out.y, 90, 1e-2);
  EXPECT_EQ(out.z, 4);
  EXPECT_EQ(out.ctype, WC_XYZ);
  // On the outer side the moved legs do not cross: the point stays.
  offsetPathVertex(out, &a, b, &c, 10);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 100);
  // Ends: moved at right angles to their leg, on the side the inner points use (left for +).
  offsetPathVertex(out, nullptr, a, &b, 10);
  EXPECT_NEAR(out.x, -10, 1e-6);
  EXPECT_NEAR(out.y, 0, 1e-6);
  EXPECT_EQ(out.z, 3);
  offsetPathVertex(out, &b, c, nullptr, 10);
  EXPECT_NEAR(out.x, 100, 1e-6);
  EXPECT_NEAR(out.y, 110, 1e-6);
  offsetPathVertex(out, nullptr, b, nullptr, 10);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 100);
}

TEST(IntersectCircleRect, MeetsWhenTheNearestPointOfTheBoxIsWithinTheRadius) {
  struct Case {
    double cx, cy, r;
    int meets;
  };
  // The rectangle: centre (0, 0), 20 wide, 10 high (x -10..10, y -5..5).
  const Case cases[] = {
      {0, 0, 0, 1},       // centre inside, no radius
      {15, 0, 5, 1},      // touches the right edge
      {15, 0, 4.9, 0},
      {0, -8, 3, 1},      // touches the bottom edge
      {13, 9, 5, 1},      // corner (10, 5) at distance 5
      {13, 9, 4.99, 0},
      {-100, 0, 89, 0},
  };
  const WCoord rectCentre(0, 0, 0);
  for (const Case& c : cases)
    EXPECT_EQ(circleMeetsRect(WCoord(c.cx, c.cy, 0), c.r, rectCentre, 20, 10), c.meets)
        << c.cx << "," << c.cy << " r " << c.r;
}

TEST(IntersectCircleRect, BoxAndAxisHelpersOfThePoints) {
  struct Box {
    float x, y;
    int in;
  };
  const Box boxes[] = {{0, 0, 1}, {2, 1, 1}, {2.01f, 1, 0}, {1, -0.5f, 0}};
  for (const Box& b : boxes) {
    EXPECT_EQ((Coord2D{b.x, b.y}.isInBox(2, 1, 0, 0)), b.in) << b.x << "," << b.y;  // any order
    EXPECT_EQ((Coord2D{b.x, b.y}.isInBox(0, 0, 2, 1)), b.in) << b.x << "," << b.y;
  }
  double dx = 0, dy = 0;
  WCoord(1, 2, 0).axisDistances(WCoord(-4, 8, 0), dx, dy);
  EXPECT_DOUBLE_EQ(dx, 5);
  EXPECT_DOUBLE_EQ(dy, 6);
  WCoord(45, 10, 0, WC_LLA).axisDistances(WCoord(45, 11, 0, WC_LLA), dx, dy);
  EXPECT_NEAR(dx, 78.6e3, 1e3);  // one degree of longitude at 45 degrees
  EXPECT_NEAR(dy, 0, 1);
}
