/*
 * Plane and space geometry on float and double points: headings, offsets, distances, angles,
 * rotations, interpolation, and the clearances of WCoord. Angles are radians; a heading is 0 along
 * +y and grows towards +x. Many of the public functions just prepare their arguments for a few
 * helpers at the top, headingOf, segmentDistSq, angleOfCosine and rotateInto. A function that
 * returns a reference or pointer to its own static keeps one result there, which its next call
 * overwrites, so copy the value before calling it again.
 */
#include "core/headings.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;

// Rounding can push the cosine of two parallel vectors just past 1, for example to
// 1.0000000000000002, where acos would return NaN.
double clampUnit(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }
float clampUnitF(float v) { return v <= -1.0f ? -1.0f : (v >= 1.0f ? 1.0f : v); }

double headingOf(double dx, double dy) {
    // The 1e-7 keeps the division defined for a zero vector, which yields pi / 2. The quadrant
    // cases together span -pi to pi: (0, 1) gives 0, (1, 0) gives pi / 2 and (-1, 0) gives -pi /
    // 2.
    const double e = std::sqrt(dx * dx + dy * dy) + 1e-7;
    if (dx < 0.0) return dy > 0.0 ? -std::asin(-dx / e) : std::asin(dy / e) - kHalfPi;
    return dy > 0.0 ? std::asin(dx / e) : std::asin(-dy / e) + kHalfPi;
}

// Takes the product of the two squared lengths, so one square root serves both vectors. The result
// runs from 0 to pi and has no sign; a zero-length vector gives 0 instead of 0 / 0.
double angleOfCosine(double dot, double lengthsSq) {
    if (lengthsSq == 0.0) return 0.0;
    return std::acos(clampUnit(dot / std::sqrt(lengthsSq)));
}

double segmentDistSq(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    double qx = ax, qy = ay;
    if (dx != 0.0 || dy != 0.0) {
        // t is the foot of the perpendicular as a fraction of the segment. For p (3, 4) and the
        // segment (0, 0) to (2, 0), t = 6 / 4 = 1.5, so b is nearest and the result is 1 + 16 =
        // 17. For t below 0, or a segment of no length, a stays the nearest point.
        const double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
        if (t > 1.0) {
            qx = bx;
            qy = by;
        } else if (t >= 0.0) {
            qx = ax + t * dx;
            qy = ay + t * dy;
        }
    }
    return (px - qx) * (px - qx) + (py - qy) * (py - qy);
}

void rotateInto(float& outX, float& outY, double cx, double cy, float angle, double px, double py) {
    // The minus sign makes a positive angle turn clockwise, the way headings grow: pi / 2 about
    // the origin takes (0, 1) to (1, 0). Centre and point arrive by value, so the outputs may
    // overwrite the caller's originals.
    const double theta = -static_cast<double>(angle);
    const float c = static_cast<float>(std::cos(theta));
    const float s = static_cast<float>(std::sin(theta));
    const double dx = px - cx, dy = py - cy;
    outX = static_cast<float>(c * dx - s * dy + cx);
    outY = static_cast<float>(s * dx + c * dy + cy);
}
}  // namespace

// --- headings and elevation ---------------------------------------------------------------------

double headingBetweenD(double x1, double y1, double x2, double y2) {
    return headingOf(x2 - x1, y2 - y1);
}

double headingFrom2F(const Coord2D& p, double x, double y) { return headingOf(x - p.x, y - p.y); }

double headingBetween2F(const Coord2D& a, const Coord2D& b) {
    return headingOf(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Unlike headingOf this stays in float and uses 1e-7 just when the length is zero, so the quotient
// can round past 1 and needs clampUnitF. z plays no part; points with equal x and y give pi / 2.
double headingBetween3F(const Coord3D& a, const Coord3D& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    float e = std::sqrt(dx * dx + dy * dy);
    if (e == 0.0f) e = 1e-7f;
    const float halfPi = static_cast<float>(kHalfPi);
    if (dx < 0.0f)
        return dy > 0.0f ? -std::asin(clampUnitF(-dx / e)) : std::asin(clampUnitF(dy / e)) - halfPi;
    return dy > 0.0f ? std::asin(clampUnitF(dx / e)) : std::asin(clampUnitF(-dy / e)) + halfPi;
}

// Positive when b is the higher point. Straight above, 1e-7 stands in for the horizontal distance:
// 10 up gives atan(1e8), almost pi / 2. Two equal points give 0.
double elevationBetween3F(const Coord3D& a, const Coord3D& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0) d = 1e-7;
    return std::atan(dz / d);
}

// This angle runs counter-clockwise from +x and is not a heading, so polarToVector does not undo
// it: (0, 5) gives length 5 and pi / 2, which polarToVector turns into (5, 0). The zero vector
// gets pi / 2.
void vectorToPolar(double x, double y, double& length, double& angle) {
    length = std::sqrt(x * x + y * y);
    if (x == 0.0) angle = y < 0.0 ? -kHalfPi : kHalfPi;
    else angle = std::atan2(y, x);
}

// --- points at a heading and distance ----------------------------------------------------------

void polarToVector(double length, double heading, double& x, double& y) {
    x = std::sin(heading) * length;
    y = std::cos(heading) * length;
}

void polarOffset2D(double x, double y, double heading, double distance, double& outX,
                   double& outY) {
    outX = x + std::sin(heading) * distance;
    outY = y + std::cos(heading) * distance;
}

const double* polarOffset2DShared(double x, double y, double heading, double distance) {
    static double result[2];
    polarOffset2D(x, y, heading, distance, result[0], result[1]);
    return result;
}

Coord2D& polarOffset2F(const Coord2D& p, double heading, double distance) {
    static Coord2D result;
    result.x = static_cast<float>(p.x + std::sin(heading) * distance);
    result.y = static_cast<float>(p.y + std::cos(heading) * distance);
    return result;
}

void polarOffsetD(double x, double y, double z, double heading, double pitch, double distance,
                  double& outX, double& outY, double& outZ) {
    const double h = std::cos(pitch) * distance;
    outX = x + std::sin(heading) * h;
    outY = y + std::cos(heading) * h;
    outZ = z + std::sin(pitch) * distance;
}

const double* polarOffset3DShared(double x, double y, double z, double heading, double pitch,
                                  double distance) {
    static double result[3];
    polarOffsetD(x, y, z, heading, pitch, distance, result[0], result[1], result[2]);
    return result;
}

Coord3D& polarOffset3F(const Coord3D& p, double heading, double pitch, double distance) {
    static Coord3D result;
    double ox, oy, oz;
    polarOffsetD(p.x, p.y, p.z, heading, pitch, distance, ox, oy, oz);
    result.x = static_cast<float>(ox);
    result.y = static_cast<float>(oy);
    result.z = static_cast<float>(oz);
    return result;
}

// --- distances and lengths ---------------------------------------------------------------------

double distance3F(const Coord3D& a, const Coord3D& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double vectorLength2F(const Coord2D& v) {
    return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
}

double vectorLength3F(const Coord3D& v) {
    return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                     static_cast<double>(v.z) * v.z);
}

double circleGap2F(const Coord2D& a, const Coord2D& b, float radius) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy) - radius;
}

// Distance to the endless line through a and b, as |w x d| / |d|: p (0, 3, 0) against the line
// from the origin to (2, 0, 0) gives 6 / 2 = 3. Equal a and b define no line and return a huge
// value.
double distPointLine3D(const double p[3], const double a[3], const double b[3]) {
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len == 0.0) return 999999999.0;
    const double w[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    const double c[3] = {w[1] * d[2] - w[2] * d[1], w[2] * d[0] - w[0] * d[2],
                         w[0] * d[1] - w[1] * d[0]};
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / len;
}

double distPointSegment(double px, double py, double ax, double ay, double bx, double by) {
    return std::sqrt(segmentDistSq(px, py, ax, ay, bx, by));
}

double distPointSegmentD(const double p[2], const double a[2], const double b[2]) {
    return std::sqrt(segmentDistSq(p[0], p[1], a[0], a[1], b[0], b[1]));
}

double distPointSegmentSqD(const double p[2], const double a[2], const double b[2]) {
    return segmentDistSq(p[0], p[1], a[0], a[1], b[0], b[1]);
}

// x and y are taken as stored, whatever the ctype, so the point and both ends must already share
// one system.
double distPointSegmentSqW(double px, double py, const WCoord& a, const WCoord& b) {
    return segmentDistSq(px, py, a.x, a.y, b.x, b.y);
}

// A tie returns a. The result refers to one of the arguments, so it must not outlive them.
const Coord2D& nearerPoint2F(const Coord2D& p, const Coord2D& a, const Coord2D& b) {
    const double da = (static_cast<double>(a.x) - p.x) * (a.x - p.x) +
                      (static_cast<double>(a.y) - p.y) * (a.y - p.y);
    const double db = (static_cast<double>(b.x) - p.x) * (b.x - p.x) +
                      (static_cast<double>(b.y) - p.y) * (b.y - p.y);
    return db < da ? b : a;
}

// --- angles --------------------------------------------------------------------------------------

double angleBetweenVectors2F(const Coord2D& u, const Coord2D& v) {
    const double uu = static_cast<double>(u.x) * u.x + static_cast<double>(u.y) * u.y;
    const double vv = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y;
    return angleOfCosine(static_cast<double>(u.x) * v.x + static_cast<double>(u.y) * v.y, uu * vv);
}

double angleBetweenVectors3F(const Coord3D& u, const Coord3D& v) {
    const double uu = static_cast<double>(u.x) * u.x + static_cast<double>(u.y) * u.y +
                      static_cast<double>(u.z) * u.z;
    const double vv = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                      static_cast<double>(v.z) * v.z;
    const double dot = static_cast<double>(u.x) * v.x + static_cast<double>(u.y) * v.y +
                       static_cast<double>(u.z) * v.z;
    return angleOfCosine(dot, uu * vv);
}

double angleAtVertex2F(const Coord2D& vertex, const Coord2D& a, const Coord2D& b) {
    // Both vectors run towards the vertex; reversing both leaves the angle unchanged. A vertex
    // equal to a or b gives 0.
    const Coord2D u = {vertex.x - a.x, vertex.y - a.y};
    const Coord2D v = {vertex.x - b.x, vertex.y - b.y};
    return angleBetweenVectors2F(u, v);
}

double angleAtVertex3F(const Coord3D& vertex, const Coord3D& a, const Coord3D& b) {
    const Coord3D u = {vertex.x - a.x, vertex.y - a.y, vertex.z - a.z};
    const Coord3D v = {vertex.x - b.x, vertex.y - b.y, vertex.z - b.z};
    return angleBetweenVectors3F(u, v);
}

double angleBetweenSegmentsD(double a1x, double a1y, double a2x, double a2y, double b1x,
                             double b1y, double b2x, double b2y) {
    const double ux = a2x - a1x, uy = a2y - a1y, vx = b2x - b1x, vy = b2y - b1y;
    return angleOfCosine(ux * vx + uy * vy, (ux * ux + uy * uy) * (vx * vx + vy * vy));
}

// --- rotation, interpolation and copies -----------------------------------------------------------

Coord2D& rotatePoint(double cx, double cy, float angle, double px, double py) {
    static Coord2D result;
    rotateInto(result.x, result.y, cx, cy, angle, px, py);
    return result;
}

Coord2D& rotatePoint2F(const Coord2D& centre, float angle, const Coord2D& p) {
    static Coord2D result;
    rotateInto(result.x, result.y, centre.x, centre.y, angle, p.x, p.y);
    return result;
}

void rotatedRectCorners(float cx, float cy, float width, float height, float angle, Coord2D& c1,
                        Coord2D& c2, Coord2D& c3, Coord2D& c4) {
    // A 4 by 2 rectangle at (0, 0) with angle 0 gives (-2, -1), (2, -1), (2, 1), (-2, 1); the
    // corners keep this order when turned.
    const float hw = width / 2.0f, hh = height / 2.0f;
    rotateInto(c1.x, c1.y, cx, cy, angle, cx - hw, cy - hh);
    rotateInto(c2.x, c2.y, cx, cy, angle, cx + hw, cy - hh);
    rotateInto(c3.x, c3.y, cx, cy, angle, cx + hw, cy + hh);
    rotateInto(c4.x, c4.y, cx, cy, angle, cx - hw, cy + hh);
}

// Rodrigues' rotation: the axis is scaled to length 1 first, and a zero axis just copies v. A
// positive angle follows the right-hand rule, the opposite sense to rotatePoint: pi / 2 about +z
// takes (1, 0, 0) to (0, 1, 0). The unnamed pointer is not used.
void rotateAboutAxis(Coord3D& out, const Coord3D& v, const void*, const Coord3D& axis, float angle) {
    const double len = vectorLength3F(axis);
    if (len == 0.0) {
        out = v;
        return;
    }
    const double kx = axis.x / len, ky = axis.y / len, kz = axis.z / len;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = v.x, y = v.y, z = v.z;
    const double rx = (t * kx * kx + c) * x + (t * kx * ky - s * kz) * y + (t * kx * kz + s * ky) * z;
    const double ry = (t * kx * ky + s * kz) * x + (t * ky * ky + c) * y + (t * ky * kz - s * kx) * z;
    const double rz = (t * kx * kz - s * ky) * x + (t * ky * kz + s * kx) * y + (t * kz * kz + c) * z;
    out.x = static_cast<float>(rx);
    out.y = static_cast<float>(ry);
    out.z = static_cast<float>(rz);
}

// t is not clamped; values outside 0 to 1 extend the line past a or b.
Coord2D& lerp2F(const Coord2D& a, const Coord2D& b, float t) {
    static Coord2D result;
    result.x = a.x + (b.x - a.x) * t;
    result.y = a.y + (b.y - a.y) * t;
    return result;
}

Coord3D& lerp3F(const Coord3D& a, const Coord3D& b, float t) {
    static Coord3D result;
    result.x = a.x + (b.x - a.x) * t;
    result.y = a.y + (b.y - a.y) * t;
    result.z = a.z + (b.z - a.z) * t;
    return result;
}

Coord2D midpoint2F(const Coord2D& a, const Coord2D& b) {
    return Coord2D{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
}

void fillPointsAlongLine3F(Coord3D* out, const Coord3D& a, const Coord3D& b, int n) {
    if (!out || n < 1) return;
    out[0] = a;
    if (n == 1) return;
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len == 0.0f) {
        for (int i = 1; i < n; ++i) out[i] = a;
        return;
    }
    const float ux = dx / len, uy = dy / len, uz = dz / len;
    // n points span n - 1 gaps, so n = 1 must have returned already; 0 to 10 with n = 5 gives
    // steps of 2.5. The distance is summed step by step, so rounding can leave the last point
    // slightly off b.
    const float step = len / static_cast<float>(n - 1);
    float along = 0.0f;
    for (int i = 1; i < n; ++i) {
        along += step;
        out[i].x = a.x + ux * along;
        out[i].y = a.y + uy * along;
        out[i].z = a.z + uz * along;
    }
}

Coord3D* pointsAlongLine3F(const Coord3D& a, const Coord3D& b, int n) {
    if (n < 1) return nullptr;
    // The block comes from malloc, so the caller must release it with std::free.
    Coord3D* out = static_cast<Coord3D*>(std::malloc(sizeof(Coord3D) * static_cast<size_t>(n)));
    if (!out) return nullptr;
    fillPointsAlongLine3F(out, a, b, n);
    return out;
}

void pointTowards3F(Coord3D& out, const Coord3D& a, const Coord3D& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len == 0.0) {
        out = a;
        return;
    }
    out.x = static_cast<float>(a.x + dx / len * len);
    out.y = static_cast<float>(a.y + dy / len * len);
    out.z = static_cast<float>(a.z + dz / len * len);
}

Coord3D* copyPoint3F(Coord3D* destination, const Coord3D* source) {
    // A null on either side copies nothing; destination is returned as given.
    if (destination && source) *destination = *source;
    return destination;
}

// --- clearances of world coordinates ---------------------------------------------------------------

double WCoord::clearance(const WCoord& p, const WCoord& q, float radius) {
    // For a WC_XYZ p, the x, y and z of q are read as they are, so q must be WC_XYZ too. The
    // result is negative once q is closer than radius.
    if (p.ctype == WC_XYZ) return std::sqrt(p.distance2To(q.x, q.y, q.z)) - radius;
    return p.distanceTo(q) - radius;
}

double WCoord::clearanceXY(const WCoord& p, double x, double y, float radius) {
    if (p.ctype == WC_XYZ) {
        const double dx = x - p.x, dy = y - p.y;
        return std::sqrt(dx * dx + dy * dy) - radius;
    }
    // x and y are taken here as latitude and longitude. Giving the other point p's own z removes
    // the height difference.
    return p.distanceTo(WCoord(x, y, p.z, WC_LLA)) - radius;
}

// The column is a vertical segment: beyond an end, that end point counts; between them, ends
// included, just the horizontal distance to top's position. In WC_XYZ, with a column at (0, 0)
// from z 0 to 10 and radius 1, p (3, 4, 5) gives 5 - 1 = 4 and p (0, 0, 12) gives 2 - 1 = 1.
double WCoord::clearanceToColumn(const WCoord& p, const WCoord& bottom, const WCoord& top,
                                 float radius) {
    if (p.z > top.z) return clearance(p, top, radius);
    if (p.z < bottom.z) return clearance(p, bottom, radius);
    if (p.ctype == WC_XYZ) return clearanceXY(p, top.x, top.y, radius);
    // top is const and the conversion works in place, hence the copy.
    WCoord t(top);
    t.convertToLLA();
    return p.distanceTo(WCoord(t.lat, t.lon, p.z, WC_LLA)) - radius;
}
