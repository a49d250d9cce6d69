/*
 * Tests and computes how points, segments, lines, circles, polygons and planes meet, mostly on
 * plain x, y and z values. Small helpers in the unnamed namespace do the arithmetic, and the
 * public functions adapt float points, doubles, arrays or world coordinates to them. Several
 * double versions narrow their input to float first, so they are no finer than the float ones.
 * Path offsetting builds on the rest: a segment is shifted sideways, the shifted neighbours are
 * intersected, and the crossing becomes the new vertex. The two plane builders return references
 * to static results, which the next call of the same builder overwrites.
 */
#include "core/intersect.h"

#include <algorithm>
#include <cmath>

#include "core/headings.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Orientation of R against the line P-Q: 0 collinear (cross product truncated to 0), 1 or 2.
int orientation(const Coord2D& p, const Coord2D& q, const Coord2D& r) {
  // This is twice the area of triangle P, Q, R, positive when R lies right of P-Q. With P (0, 0)
  // and Q (10, 0), R (5, -3) gives 30 and so 1, while R (5, 0.05) gives -0.5 and counts as
  // collinear. The limit of 1 is therefore an area, and the distance it allows shrinks as P-Q
  // grows.
  float cross = (r.x - q.x) * (q.y - p.y) - (r.y - q.y) * (q.x - p.x);
  // Truncation toward zero to an integer, taken without converting (no overflow).
  if (std::fabs(cross) < 1.0f) return 0;
  return cross > 0 ? 1 : 2;
}

// R within the bounding box of P and Q, bounds included.
bool inBox(const Coord2D& p, const Coord2D& q, const Coord2D& r) {
  // Says that R lies on the segment only once orientation has returned 0 for the same three
  // points.
  return r.x <= std::fmax(p.x, q.x) && r.x >= std::fmin(p.x, q.x) && r.y <= std::fmax(p.y, q.y) &&
         r.y >= std::fmin(p.y, q.y);
}

// Twice the area of triangle A, B, C, positive when the corners run counter-clockwise. Its sign
// tells on which side of A-B the point C lies.
float signedArea(float ax, float ay, float bx, float by, float cx, float cy) {
  return (ax - cx) * (by - cy) - (ay - cy) * (bx - cx);
}

// The crossing test of segments A-B and C-D in floats; t along A-B on success.
bool crossing(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
              float& x, float& y) {
  float a1 = signedArea(ax, ay, bx, by, dx, dy);
  float a2 = signedArea(ax, ay, bx, by, cx, cy);
  // C and D must lie strictly on opposite sides of A-B. An end that just touches the other segment
  // gives a product of 0, so touching and collinear segments do not cross.
  if (!(a1 * a2 < 0.0f)) return false;
  float a3 = signedArea(cx, cy, dx, dy, ax, ay);
  // The area of C, D, B follows from the other three without a fourth product. For A (0, 0), B
  // (10, 0), C (5, -5), D (5, 5): a1 = 50, a2 = -50, a3 = 50, so a4 = -50, t is about 0.5 and the
  // crossing is (5, 0).
  float a4 = a3 + a2 - a1;
  if (!(a3 * a4 < 0.0f)) return false;
  float t = a3 / (a3 - a4 + 1e-7f);
  x = ax + t * (bx - ax);
  y = ay + t * (by - ay);
  return true;
}

// One edge (xi, yi) -> (xj, yj) of the crossing-number test.
template <typename F>
bool edgeCounts(F x, F y, F xi, F yi, F xj, F yj) {
  // The y range is half-open, so a vertex where the outline passes on upward or downward is
  // counted for one of its two edges, not both. Horizontal edges never count.
  if (!(y > std::min(yi, yj) && y <= std::max(yi, yj) && x <= std::max(xi, xj) && yi != yj))
    return false;
  // Counts the edge when it meets the point's height at or to the right of the point. A vertical
  // edge needs no division, as the maximum test above has already decided it.
  return xi == xj || x <= (xj - xi) * (y - yi) / (yj - yi) + xi;
}

// Turn direction flags of the vertices a, b, c: 1 negative, 2 positive, 0 straight.
template <typename F>
int turn(F ax, F ay, F bx, F by, F cx, F cy) {
  // The results 1 and 2 are separate bits: callers OR them over a polygon, and 3 means that it
  // turns both ways.
  F cross = (cy - by) * (bx - ax) - (by - ay) * (cx - bx);
  if (cross < 0) return 1;
  if (cross > 0) return 2;
  return 0;
}

bool triangleContains(float px, float py, float ax, float ay, float bx, float by, float cx,
                      float cy) {
  // Solves for the weights u of A and v of B; the weight of C is 1 - u - v. The sign of den
  // cancels in the divisions, so either winding works. A den of 0 means the corners are collinear,
  // and such a triangle contains nothing.
  float den = (ay - cy) * (cx - bx) + (by - cy) * (ax - cx);
  if (den == 0.0f) return false;
  float u = ((px - cx) * (by - cy) + (py - cy) * (cx - bx)) / den;
  float v = ((cy - ay) * (px - cx) + (py - cy) * (ax - cx)) / den;
  // Strict comparisons leave points on an edge or corner outside; quadContains has to treat its
  // diagonal separately because of this.
  return u > 0.0f && v > 0.0f && 1.0f - u - v > 0.0f;
}

// Positive when P is left of the direction A to B, negative when right, 0 on the line.
float side(const Coord2D& a, const Coord2D& b, const Coord2D& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Quadrilateral A, B, C, D split along the diagonal A-C into triangles A, B, C and A, C, D. A
// point on the open diagonal lies on an edge of both triangles, yet inside the quadrilateral
// when B and D are on opposite sides of it (the centre of a rectangle is inside it).
bool quadContains(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c,
                  const Coord2D& d) {
  if (isPointInTriangle2F(p, a, b, c) || isPointInTriangle2F(p, a, c, d)) return true;
  if (side(a, c, p) != 0.0f) return false;
  float sb = side(a, c, b), sd = side(a, c, d);
  if (!((sb > 0 && sd < 0) || (sb < 0 && sd > 0))) return false;
  // The projection of P on A-C, scaled by the diagonal's length, must fall strictly between 0 and
  // the squared length. This keeps the corners A and C outside.
  float along = (p.x - a.x) * (c.x - a.x) + (p.y - a.y) * (c.y - a.y);
  float length2 = (c.x - a.x) * (c.x - a.x) + (c.y - a.y) * (c.y - a.y);
  return along > 0.0f && along < length2;
}

// A and B are opposite corners in either order. Only the outline counts: a point 5 or more from
// every side is not near, even deep inside the box.
bool nearBoxEdge(float px, float py, float ax, float ay, float bx, float by) {
  const float edges[4][4] = {
      {ax, ay, ax, by}, {ax, by, bx, by}, {bx, by, bx, ay}, {bx, ay, ax, ay}};
  for (const auto& e : edges)
    if (distPointSegment(px, py, e[0], e[1], e[2], e[3]) < 5.0) return true;
  return false;
}

Coord3D cross3(const Coord3D& u, const Coord3D& v) {
  return Coord3D{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
Coord3D minus3(const Coord3D& u, const Coord3D& v) {
  return Coord3D{u.x - v.x, u.y - v.y, u.z - v.z};
}
float dot3(const Coord3D& u, const Coord3D& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

// Separate storage for each builder lets a caller hold one plane from points and one from a normal
// at the same time; two planes from the same builder need a copy.
PlaneEq pointsPlane;
PlaneEq normalPlane;

// Heading of the leg from a to b, by the flat formula for WC_XYZ, else on the sphere.
double legHeading(const WCoord& a, const WCoord& b) {
  // Only the type of a chooses the formula, so both ends must be in the same coordinate system.
  return a.isType(WC_XYZ) ? a.headingToXY(b.x, b.y) : a.headingTo(b);
}

}  // namespace

// Unlike crossing, this accepts touching ends and collinear overlaps. The first test handles the
// general case; when all four orientations are 0, the box tests decide whether the segments
// overlap or merely share a line.
bool segmentsIntersectOrient(const Coord2D& a1, const Coord2D& a2, const Coord2D& b1,
                             const Coord2D& b2) {
  int o1 = orientation(a1, a2, b1);
  int o2 = orientation(a1, a2, b2);
  int o3 = orientation(b1, b2, a1);
  int o4 = orientation(b1, b2, a2);
  if (o1 != o2 && o3 != o4) return true;
  if (o1 == 0 && inBox(a1, a2, b1)) return true;
  if (o2 == 0 && inBox(a1, a2, b2)) return true;
  if (o3 == 0 && inBox(b1, b2, a1)) return true;
  if (o4 == 0 && inBox(b1, b2, a2)) return true;
  return false;
}

// On failure x and y keep their old values. The float arithmetic limits large coordinates: near
// 1000000 neighbouring floats are 0.0625 apart.
bool segmentIntersectD(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy, double& x, double& y) {
  float fx, fy;
  if (!crossing(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx),
                static_cast<float>(by), static_cast<float>(cx), static_cast<float>(cy),
                static_cast<float>(dx), static_cast<float>(dy), fx, fy))
    return false;
  x = fx;
  y = fy;
  return true;
}

bool segmentIntersect2F(const Coord2D& a1, const Coord2D& a2, const Coord2D& b1, const Coord2D& b2,
                        Coord2D& out) {
  // Cleared before the inputs are read, so out must not be one of the four end points. A failed
  // call leaves (0, 0).
  out.x = out.y = 0.0f;
  return crossing(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, out.x, out.y);
}

// The points are taken by value because they are converted here, and the caller's own must stay as
// they are. On failure out is the origin, so only the return value tells a miss from a crossing
// there.
bool segmentIntersectW(WCoord a1, WCoord a2, WCoord b1, WCoord b2, WCoord& out) {
  a1.convertTo(WC_XYZ);
  a2.convertTo(WC_XYZ);
  b1.convertTo(WC_XYZ);
  b2.convertTo(WC_XYZ);
  double x = 0.0, y = 0.0;
  bool found = segmentIntersectD(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, x, y);
  out.ctype = WC_XYZ;
  out.x = found ? x : 0.0;
  out.y = found ? y : 0.0;
  out.z = 0.0;
  return found;
}

bool lineIntersectD(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                    double b2x, double b2y, double& x, double& y) {
  double den = (a1x - a2x) * (b1y - b2y) - (a1y - a2y) * (b1x - b2x);
  // Zero for parallel or coincident lines and when either pair of points is equal. The comparison
  // is exact, so nearly parallel lines still give a point, possibly very far away.
  if (den == 0.0) return false;
  double p = a1x * a2y - a1y * a2x;
  double q = b1x * b2y - b1y * b2x;
  x = ((b1x - b2x) * p - (a1x - a2x) * q) / den;
  y = ((b1y - b2y) * p - (a1y - a2y) * q) / den;
  return true;
}

bool lineIntersect2F(const Coord2D& a1, const Coord2D& a2, const Coord2D& b1, const Coord2D& b2,
                     Coord2D& out) {
  float den = (a1.x - a2.x) * (b1.y - b2.y) - (a1.y - a2.y) * (b1.x - b2.x);
  if (den == 0.0f) return false;
  float p = a1.x * a2.y - a1.y * a2.x;
  float q = b1.x * b2.y - b1.y * b2.x;
  // The x formula reads no y value directly and the y formula reads no x value, so out may be one
  // of the input points.
  out.x = ((b1.x - b2.x) * p - (a1.x - a2.x) * q) / den;
  out.y = ((b1.y - b2.y) * p - (a1.y - a2.y) * q) / den;
  return true;
}

void offsetSegment(double ax, double ay, double bx, double by, double& oax, double& oay,
                   double& obx, double& oby, double distance) {
  // Headings run clockwise, so a quarter turn less points left of travel: a positive distance
  // shifts left, a negative one right. Going north (heading 0) with distance 2 moves both ends by
  // about (-2, 0).
  double h = headingBetweenD(ax, ay, bx, by) - kPi / 2;
  if (h < -kPi) h += 2 * kPi;
  double mx = std::sin(h) * distance, my = std::cos(h) * distance;
  oax = ax + mx;
  oay = ay + my;
  obx = bx + mx;
  oby = by + my;
}

bool offsetSegmentsIntersect(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                             double b2x, double b2y, double distance, double& x, double& y) {
  if (a1x == a2x) a1x += 1e-7;
  if (a1y == a2y) a1y += 1e-7;
  double p[4], q[4];
  offsetSegment(a1x, a1y, a2x, a2y, p[0], p[1], p[2], p[3], distance);
  offsetSegment(b1x, b1y, b2x, b2y, q[0], q[1], q[2], q[3], distance);
  // The shifted segments must cross within their lengths, which happens on the inner side of a
  // bend. For (0, 0), (0, 10), (10, 10) and distance -1 the result is about (1, 9); with distance
  // +1 the shifted legs miss each other and the result is false.
  return segmentIntersectD(p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3], x, y);
}

bool offsetLinesIntersect(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                          double b2x, double b2y, double distance, double& x, double& y) {
  // A first line parallel to an axis is refused and x and y stay untouched. Otherwise the lines
  // are endless, so the outer side of a bend gives a point too.
  if (a1x == a2x || a1y == a2y) return false;
  double p[4], q[4];
  offsetSegment(a1x, a1y, a2x, a2y, p[0], p[1], p[2], p[3], distance);
  offsetSegment(b1x, b1y, b2x, b2y, q[0], q[1], q[2], q[3], distance);
  return lineIntersectD(p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3], x, y);
}

// Puts the line A + t * (B - A) into the circle equation and solves the quadratic for t. t is not
// limited to 0..1, so hits beyond A or B are returned as well. Returns the number of points
// written.
int lineCircleIntersect(float ax, float ay, float bx, float by, float cx, float cy, float radius,
                        Coord2D& p1, Coord2D& p2) {
  float dx = bx - ax, dy = by - ay;
  float a = dx * dx + dy * dy;
  if (a == 0.0f) return 0;
  float b = 2 * ((ax - cx) * dx + (ay - cy) * dy);
  float c = cx * cx + cy * cy + ax * ax + ay * ay - 2 * (cx * ax + cy * ay) - radius * radius;
  float disc = b * b - 4 * a * c;
  if (disc == 0.0f) {
    float t = -b / (2 * a);
    p1 = Coord2D{ax + t * dx, ay + t * dy};
    return 1;
  }
  if (disc < 0.0f) return 0;
  float root = std::sqrt(disc);
  // t1 is the larger, so p1 lies further in the direction from A to B. For A (0, 0), B (10, 0),
  // centre (5, 0), radius 3: disc = 3600, t1 = 0.8 and t2 = 0.2, giving (8, 0) and (2, 0).
  float t1 = (root - b) / (2 * a), t2 = (-b - root) / (2 * a);
  p1 = Coord2D{ax + t1 * dx, ay + t1 * dy};
  p2 = Coord2D{ax + t2 * dx, ay + t2 * dy};
  return 2;
}

// The quadratic of lineCircleIntersect with a z term, with the same order of results; a tangent
// line sets p1 only.
int lineSphereIntersect3F(float ax, float ay, float az, float bx, float by, float bz, float cx,
                          float cy, float cz, float radius, Coord3D& p1, Coord3D& p2) {
  float dx = bx - ax, dy = by - ay, dz = bz - az;
  float a = dx * dx + dy * dy + dz * dz;
  if (a == 0.0f) return 0;  // no direction: the tangent formula would divide by 0
  float b = 2 * ((ax - cx) * dx + (ay - cy) * dy + (az - cz) * dz);
  float c = cx * cx + cy * cy + cz * cz + ax * ax + ay * ay + az * az -
            2 * (cx * ax + cy * ay + cz * az) - radius * radius;
  float disc = b * b - 4 * a * c;
  if (disc == 0.0f) {
    float t = -b / (2 * a);
    p1 = Coord3D{ax + t * dx, ay + t * dy, az + t * dz};
    return 1;
  }
  if (disc < 0.0f) return 0;
  float root = std::sqrt(disc);
  float t1 = (root - b) / (2 * a), t2 = (-b - root) / (2 * a);
  p1 = Coord3D{ax + t1 * dx, ay + t1 * dy, az + t1 * dz};
  p2 = Coord3D{ax + t2 * dx, ay + t2 * dy, az + t2 * dz};
  return 2;
}

// v holds n pairs x, y, and the last vertex is joined to the first. An odd count means inside. For
// the square 0..10, (10, 5) is inside but (0, 5) is outside, so squares side by side do not both
// claim a shared border point.
bool isPointInPolygon(int n, const double* v, const double point[2]) {
  if (n < 3 || !v) return false;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    if (edgeCounts(point[0], point[1], v[2 * i], v[2 * i + 1], v[2 * j], v[2 * j + 1])) ++count;
  }
  return count % 2 == 1;
}

bool isPointInPolygon2F(int n, const Coord2D* v, const Coord2D& point) {
  if (n < 3 || !v) return false;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    if (edgeCounts(point.x, point.y, v[i].x, v[i].y, v[j].x, v[j].y)) ++count;
  }
  return count % 2 == 1;
}

bool isPointInPolygonArr(Array<double>& v, const double point[2]) {
  int n = v.nbElem();
  if (n < 3) return false;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    // Each element must point to at least two doubles, x then y.
    const double* a = v[i];
    const double* b = v[(i + 1) % n];
    if (edgeCounts(point[0], point[1], a[0], a[1], b[0], b[1])) ++count;
  }
  return count % 2 == 1;
}

bool isPointInPolygonByRay(const Coord2D* v, int n, const Coord2D& point, const float box[4]) {
  // The box is min x, max x, min y, max y and must enclose the polygon: it rejects points early,
  // and the ray's far end, 50 beyond its right side, has to be outside the polygon.
  if (!(point.x > box[0] && point.x < box[1] && point.y > box[2] && point.y < box[3])) return false;
  Coord2D far{box[1] + 50.0f, point.y};
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (segmentsIntersectOrient(point, far, v[i], v[(i + 1) % n])) ++count;
  return count % 2 == 1;
}

// Looks for turns in both directions, stopping at the first contradiction. Straight vertices add
// no flag, and self-crossing is not detected: a five-pointed star drawn in one stroke turns one
// way throughout and gives false.
bool isPolygonConcave(int n, const Coord2D* v) {
  if (n <= 2 || !v) return false;
  int flags = 0;
  for (int i = 0; i < n; ++i) {
    const Coord2D &a = v[i], &b = v[(i + 1) % n], &c = v[(i + 2) % n];
    flags |= turn(a.x, a.y, b.x, b.y, c.x, c.y);
    if (flags == 3) return true;
  }
  return false;
}

bool isPolygonConcaveArr(Array<double>& v) {
  int n = v.nbElem();
  if (n <= 2) return false;
  int flags = 0;
  for (int i = 0; i < n; ++i) {
    const double *a = v[i], *b = v[(i + 1) % n], *c = v[(i + 2) % n];
    flags |= turn(a[0], a[1], b[0], b[1], c[0], c[1]);
    if (flags == 3) return true;
  }
  return false;
}

bool isPointInTriangle2F(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c) {
  return triangleContains(p.x, p.y, a.x, a.y, b.x, b.y, c.x, c.y);
}

bool isPointInTriangleD(double px, double py, double ax, double ay, double bx, double by, double cx,
                        double cy) {
  return triangleContains(static_cast<float>(px), static_cast<float>(py), static_cast<float>(ax),
                          static_cast<float>(ay), static_cast<float>(bx), static_cast<float>(by),
                          static_cast<float>(cx), static_cast<float>(cy));
}

// The corners must follow the outline, in either direction, since A-C is taken as the diagonal.
bool isPointInQuad(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c,
                   const Coord2D& d) {
  return quadContains(p, a, b, c, d);
}

bool isPointInRotatedRect(const Coord2D& p, const Coord2D& centre, float width, float height,
                          float angle) {
  Coord2D c1, c2, c3, c4;
  rotatedRectCorners(centre.x, centre.y, width, height, angle, c1, c2, c3, c4);
  return quadContains(p, c1, c2, c3, c4);
}

bool isInsideBox(const Coord2D& p, const float box[4]) {
  return box[0] < p.x && p.x < box[1] && box[2] < p.y && p.y < box[3];
}

// The order differs from isInsideBox: min x, max y, max x, min y. Points on the border are
// outside.
bool isInsideRect(const Coord2D& p, const int rect[4]) {
  return rect[0] < p.x && p.x < rect[2] && rect[3] < p.y && p.y < rect[1];
}

bool isNearBoxEdge(const Coord2D& p, const Coord2D& a, const Coord2D& b) {
  return nearBoxEdge(p.x, p.y, a.x, a.y, b.x, b.y);
}

bool isNearBoxEdgeF(const Coord2D& p, float ax, float ay, float bx, float by) {
  return nearBoxEdge(p.x, p.y, ax, ay, bx, by);
}

bool isNearSegment(const Coord2D& a, const Coord2D& b, const Coord2D& p, float tolerance) {
  return distPointSegment(p.x, p.y, a.x, a.y, b.x, b.y) <= tolerance;
}

bool isNearRect(const Coord2D& p, float margin, const Coord2D& centre, float width, float height) {
  // The strict inside test leaves out points on the border; the loop then finds them at distance 0
  // for a margin of 0 or more.
  if (isPointInRotatedRect(p, centre, width, height, 0.0f)) return true;
  float x1 = centre.x - width / 2, x2 = centre.x + width / 2;
  float y1 = centre.y - height / 2, y2 = centre.y + height / 2;
  const Coord2D corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  // Distance to the sides rounds the enlarged corners. For a 10 by 4 rectangle at the origin and
  // margin 1, (5.8, 2.8) is about 1.13 from the corner (5, 2) and is not near.
  for (int i = 0; i < 4; ++i)
    if (isNearSegment(corners[i], corners[(i + 1) % 4], p, margin)) return true;
  return false;
}

bool isNearRectD(const double p[2], double margin, const double centre[2], double width,
                 double height) {
  return isNearRect(Coord2D{static_cast<float>(p[0]), static_cast<float>(p[1])},
                    static_cast<float>(margin),
                    Coord2D{static_cast<float>(centre[0]), static_cast<float>(centre[1])},
                    static_cast<float>(width), static_cast<float>(height));
}

Coord3D& planeNormal(Coord3D& out, const Coord3D& p1, const Coord3D& p2, const Coord3D& p3) {
  // The operands are in the opposite order to planeFromPoints, so this normal points the other
  // way, and its length is not made 1.
  out = cross3(minus3(p3, p1), minus3(p2, p1));
  return out;
}

const PlaneEq& planeFromPoints(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3) {
  Coord3D n = cross3(minus3(p2, p1), minus3(p3, p1));
  float length = std::sqrt(dot3(n, n));
  // Collinear or equal points define no plane. The all-zero result makes intersectLinePlane return
  // false.
  if (length == 0.0f) {
    pointsPlane = PlaneEq{0.0f, 0.0f, 0.0f, 0.0f};
    return pointsPlane;
  }
  n = Coord3D{n.x / length, n.y / length, n.z / length};
  // With a unit normal, a*x + b*y + c*z + d is the signed distance of a point from the plane.
  pointsPlane = PlaneEq{n.x, n.y, n.z, -dot3(p1, n)};
  return pointsPlane;
}

// The normal is stored at its given length, so the plane expression gives a true distance only for
// a unit normal.
const PlaneEq& planeFromNormalPoint(const Coord3D& point, const Coord3D& normal) {
  normalPlane = PlaneEq{normal.x, normal.y, normal.z, -dot3(point, normal)};
  return normalPlane;
}

Coord3D& projectPointOnPlane3(Coord3D& out, const Coord3D& p, const Coord3D& a, const Coord3D& b,
                              const Coord3D& c) {
  Coord3D n = cross3(minus3(b, a), minus3(c, a));
  float nn = dot3(n, n);
  if (nn == 0.0f) {
    out = p;
    return out;
  }
  // Dividing by the squared length of n makes up for n not being a unit vector, without a square
  // root.
  float k = dot3(minus3(p, a), n) / nn;
  out = Coord3D{p.x - k * n.x, p.y - k * n.y, p.z - k * n.z};
  return out;
}

bool intersectLinePlane(const Coord3D& p, const Coord3D& q, const PlaneEq& plane, Coord3D& out) {
  Coord3D n{plane.a, plane.b, plane.c};
  Coord3D d = minus3(p, q);
  float den = dot3(n, d);
  // The line is parallel to the plane, p equals q, or the plane has a zero normal.
  if (den == 0.0f) return false;
  // t runs from q (0) to p (1) but is not limited, so hits outside the two points count.
  float t = -(dot3(n, q) + plane.d) / den;
  Coord3D hit{q.x + t * d.x, q.y + t * d.y, q.z + t * d.z};
  // A hit at exactly the origin also returns false, and out keeps its old value.
  if (hit.x == 0.0f && hit.y == 0.0f && hit.z == 0.0f) return false;
  out = hit;
  return true;
}

bool intersectRayPlane(const Coord3D& origin, double heading, double pitch, const PlaneEq& plane,
                       Coord3D& out) {
  if (pitch == 0.0) return false;
  // The length along the ray that changes the height by origin.z: height 100 at a pitch of -30
  // degrees gives 200. An origin at height 0 gives length 0, both points coincide and the result
  // is false.
  double slant = std::fabs(origin.z / std::sin(pitch));
  Coord3D second = polarOffset3F(origin, heading, pitch, slant);
  // The second point only fixes the direction; a plane behind the origin is hit too.
  return intersectLinePlane(second, origin, plane, out);
}

void offsetPathVertex(WCoord& out, const WCoord* previous, const WCoord& current,
                      const WCoord* next, double distance) {
  // Written before the neighbours are read, so out must not be one of the path's own vertices. It
  // also serves as the result when the shifted legs do not cross or there is no neighbour.
  out = current;
  if (previous && next) {
    double x, y;
    if (offsetSegmentsIntersect(previous->x, previous->y, current.x, current.y, current.x,
                                current.y, next->x, next->y, distance, x, y)) {
      out.x = x;
      out.y = y;
    }
    return;
  }
  if (!previous && !next) return;
  // An end of the path has one leg, so the vertex moves at a right angle to it, left for a
  // positive distance as in offsetSegment.
  double heading = next ? legHeading(current, *next) : legHeading(*previous, current);
  heading -= kPi / 2;
  if (heading < -kPi) heading += 2 * kPi;
  out = current.offsetBy(heading, 0.0, distance);
  out.z = current.z;
}

int circleMeetsRect(const WCoord& centre, double radius, const WCoord& rectCentre, double width,
                    double height) {
  // The gap between the centre and the rectangle along x, 0 within its width. For a 10 by 4
  // rectangle at the origin and a circle at (8, 5), both gaps are 3: 18 is within radius 5 (25)
  // but not radius 4 (16). Touching counts.
  const double dx = std::max(std::fabs(centre.x - rectCentre.x) - std::fabs(width) / 2.0, 0.0);
  const double dy = std::max(std::fabs(centre.y - rectCentre.y) - std::fabs(height) / 2.0, 0.0);
  return dx * dx + dy * dy <= radius * radius ? 1 : 0;
}
