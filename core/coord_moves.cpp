/*
 * Computes distances, bearings, elevation angles and displaced positions for WCoord values,
 * choosing plane or spherical formulas by ctype. Operands that need converting are taken by value
 * or copied first, so the caller's coordinates keep their type. Bearings and ranges measured here
 * feed offsetBy, which hands latitude/longitude coordinates on to offsetByLLA and
 * destinationOnSphere. Functions returning WCoord& give out a static local to that function,
 * overwritten by its next call, so a result that must last has to be copied. The in-place moves
 * assign such a result to *this.
 */
#include "core/coord_moves.h"

#include "core/random.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

WCoord asLLA(WCoord c) {
    c.convertToLLA();
    return c;
}

WCoord asXYZ(WCoord c) {
    c.convertToXYZ();
    return c;
}

// Rounding can push a sine or cosine slightly past 1, for which asin would return NaN.
double clampUnit(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

// Adds or removes a single turn. That is enough for the difference of two bearings within -pi..pi,
// which cannot exceed 2 pi: 3.0 - (-3.0) = 6.0 becomes about -0.283.
double wrapOnce(double d) {
    if (d > kPi) return d - 2.0 * kPi;
    if (d < -kPi) return d + 2.0 * kPi;
    return d;
}

// Bearing to o in this coordinate's own geometry: planar on the flat map, great circle else.
double typedBearing(const WCoord& self, WCoord o) {
    if (self.ctype == WC_XYZ) {
        o.convertToXYZ();
        return self.headingToXY(o.x, o.y);
    }
    return self.headingTo(o);
}

// The spherical destination from c's components taken as latitude/longitude.
void destinationOnSphere(WCoord& c, double bearing, double elevation, double range) {
    // Splits the range into a climb and a ground part, and the ground part becomes an angle at the
    // sphere's centre. For 1000 m at 30 degrees up, z gains 500 m and delta is 866 / 6378137,
    // about 0.000136 rad. A negative range moves backwards, which translatedLLA relies on for
    // negative displacements.
    c.z += range * std::sin(elevation);
    const double delta = range * std::cos(elevation) / WC_OFFSET_RADIUS;
    const double phi1 = c.lat * kRad, lam1 = c.lon * kRad;
    const double phi2 = std::asin(clampUnit(std::sin(phi1) * std::cos(delta) +
                                            std::cos(phi1) * std::sin(delta) * std::cos(bearing)));
    const double lam2 =
        lam1 + std::atan2(std::sin(bearing) * std::sin(delta) * std::cos(phi1),
                          std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    c.lat = phi2 / kRad;
    c.lon = lam2 / kRad;
}

// WC_LLA itself gives false, as do types that cannot be converted; for both, offsetByLLA and
// moveBy work on the components as they stand.
bool convertsToLLA(int type) {
    return type == WC_XYZ || type == WC_ECEF || type == WC_UTM || type == WC_TM;
}
}  // namespace

// --- measures -------------------------------------------------------------------------------------

double WCoord::distanceTo(WCoord o) const {
    const WCoord a = asLLA(*this);
    o.convertToLLA();
    const double phi1 = a.lat * kRad, phi2 = o.lat * kRad;
    const double dLam = (o.lon - a.lon) * kRad;
    // The central angle acos(cos dLam cos phi1 cos phi2 + sin phi1 sin phi2), in its haversine
    // form: the same angle without the cancellation that makes the arccosine read about 9 cm
    // between two identical points.
    const double sPhi = std::sin((phi2 - phi1) / 2.0), sLam = std::sin(dLam / 2.0);
    const double h = clampUnit(sPhi * sPhi + std::cos(phi1) * std::cos(phi2) * sLam * sLam);
    // Rounding must not hand the square root a negative value. The asin yields half the central
    // angle, hence the factor 2.
    const double g = 2.0 * std::asin(std::sqrt(h < 0.0 ? 0.0 : h)) * WC_DISTANCE_RADIUS;
    // The height difference joins the arc as the other leg of a right triangle: an arc of 300 m
    // and 400 m of height give 500 m.
    const double dz = o.z - a.z;
    if (dz == 0.0) return g;
    return std::sqrt(g * g + dz * dz);
}

double WCoord::rangeTo(WCoord o) const {
    if (ctype != WC_XYZ) return distanceTo(o);
    o.convertToXYZ();
    const double dx = o.x - x, dy = o.y - y, dz = o.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double WCoord::groundDistanceTo(WCoord o) const {
    if (ctype == WC_XYZ) {
        o.convertToXYZ();
        const double dx = o.x - x, dy = o.y - y;
        return std::sqrt(dx * dx + dy * dy);
    }
    const WCoord a = asLLA(*this);
    o.convertToLLA();
    // Giving the target this coordinate's height makes dz zero in distanceTo, leaving the bare
    // arc.
    return a.distanceTo(WCoord(o.lat, o.lon, a.z, WC_LLA));
}

// Returns the square of the distance, with no root and no conversion; compare it with a squared
// limit.
double WCoord::distance2To(double px, double py, double pz) const {
    const double dx = px - x, dy = py - y, dz = pz - z;
    return (dx * dx + dy * dy) + dz * dz;
}

double WCoord::distanceX(WCoord o) const {
    const WCoord a = asLLA(*this);
    o.convertToLLA();
    // With the latitudes made equal, what is left is the separation in longitude, measured along a
    // great circle and not along the parallel.
    o.lat = a.lat;
    return a.distanceTo(o);
}

double WCoord::distanceY(WCoord o) const {
    const WCoord a = asLLA(*this);
    o.convertToLLA();
    o.lon = a.lon;
    return a.distanceTo(o);
}

void WCoord::distanceXY(WCoord o, double& dx, double& dy) const {
    // One geographic operand on either side is enough to choose the sphere. Otherwise the
    // components are subtracted as they stand, without conversion.
    const bool geo = ctype == WC_LLA || ctype == WC_UTM || o.ctype == WC_LLA || o.ctype == WC_UTM;
    if (!geo) {
        dx = std::fabs(o.x - x);
        dy = std::fabs(o.y - y);
        return;
    }
    dx = distanceX(o);
    dy = distanceY(o);
}

void WCoord::distanceXY(const Coord2D& o, double& dx, double& dy) const {
    // The bare point is labelled as flat map coordinates, so a latitude/longitude receiver still
    // takes the spherical branch and converts it.
    distanceXY(WCoord(o.x, o.y, 0.0, WC_XYZ), dx, dy);
}

void WCoord::distanceXY(const Coord3D& o, double& dx, double& dy) const {
    distanceXY(WCoord(o.x, o.y, o.z, WC_XYZ), dx, dy);
}

void WCoord::distanceXYGeo(WCoord o, double& dx, double& dy) const {
    dx = distanceX(o);
    dy = distanceY(o);
}

bool WCoord::isWithinLimit(WCoord o) const {
    // Half the circumference of the sphere is only about 2e7 m, so the test fails only for an
    // enormous height difference or for NaN, which compares false.
    return static_cast<float>(distanceTo(o)) < 2e9f;
}

double WCoord::headingToXY(double px, double py) const {
    const double dx = px - x, dy = py - y;
    const double c = std::sqrt(dx * dx + dy * dy);
    if (c == 0.0) return 0.0;
    // The asin covers a quarter turn, so each quadrant is handled apart to give a bearing in
    // -pi..pi. For dx = 1, dy = -1 the second form gives pi/4 + pi/2, or 135 degrees; due south is
    // pi.
    if (px >= x) return py > y ? std::asin(clampUnit(dx / c)) : std::asin(clampUnit(-dy / c)) + kPi / 2;
    // West of this point the bearing is negative: dx = -1, dy = -1 gives -pi/4 - pi/2, or -135
    // degrees.
    return py > y ? std::asin(clampUnit(dx / c)) : std::asin(clampUnit(dy / c)) - kPi / 2;
}

double WCoord::headingTo(WCoord o) const {
    const WCoord a = asLLA(*this);
    o.convertToLLA();
    const double phi1 = a.lat * kRad, phi2 = o.lat * kRad;
    const double dLam = (o.lon - a.lon) * kRad;
    // No 1e-7 in place of a zero second argument: on the equator it turned due east into
    // degrees off east over a few metres; atan2(0, 0) is 0 in any case.
    const double across =
        std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLam);
    return std::atan2(std::sin(dLam) * std::cos(phi2), across);
}

double WCoord::elevationTo(WCoord o) const {
    if (ctype != WC_XYZ) return elevationToLLA(o);
    o.convertToXYZ();
    const double dx = o.x - x, dy = o.y - y, dz = o.z - z;
    // The small addend avoids a division by zero: a point straight above gives almost pi/2, and an
    // identical point gives 0.
    return std::atan(dz / (std::sqrt(dx * dx + dy * dy) + 1e-7));
}

double WCoord::elevationToLLA(WCoord o) const {
    const WCoord a = asLLA(*this);
    o.convertToLLA();
    const double g = a.distanceTo(WCoord(o.lat, o.lon, a.z, WC_LLA)) + 1e-7;
    return std::atan((o.z - a.z) / g);
}

double WCoord::elevationToPoint(const Coord3D& p) const {
    const double dx = p.x - x, dy = p.y - y, dz = p.z - z;
    return std::atan(dz / (std::sqrt(dx * dx + dy * dy) + 1e-7));
}

double WCoord::headingDifference(WCoord a, WCoord b) const {
    // Positive when a lies clockwise of b as seen from here.
    return wrapOnce(typedBearing(*this, a) - typedBearing(*this, b));
}

double WCoord::headingDifferenceGeo(WCoord a, WCoord b) const {
    a.convertToLLA();
    b.convertToLLA();
    const float d = static_cast<float>(headingTo(a)) - static_cast<float>(headingTo(b));
    return wrapOnce(d);
}

double WCoord::headingOffset(WCoord o, double angle) const {
    // The single turn of wrapOnce brings the result into -pi..pi only while the difference stays
    // within 3 pi, so pass an angle that is already roughly normalised.
    return wrapOnce(typedBearing(*this, o) - angle);
}

double WCoord::angleBetween(const WCoord& a, const WCoord& b) const {
    const float ux = static_cast<float>(a.x - x), uy = static_cast<float>(a.y - y),
                uz = static_cast<float>(a.z - z);
    const float vx = static_cast<float>(b.x - x), vy = static_cast<float>(b.y - y),
                vz = static_cast<float>(b.z - z);
    // The product of both squared lengths needs only one square root for the cosine. It is zero
    // when either point coincides with this one; the angle is then undefined and 0 is returned
    // instead of dividing by zero.
    const float lengths = (ux * ux + uy * uy + uz * uz) * (vx * vx + vy * vy + vz * vz);
    if (lengths == 0.0f) return 0.0;
    float c = (ux * vx + uy * vy + uz * vz) / std::sqrt(lengths);
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c);
}

double WCoord::turnArcTo(WCoord a, const WCoord& b) const {
    // Radius times angle: a at 1000 m over the ground and a quarter turn to b give about 1571 m.
    return groundDistanceTo(a) * std::fabs(angleBetween(a, b));
}

double WCoord::arcLength(WCoord a, WCoord b) const {
    const WCoord self = asLLA(*this);
    a.convertToLLA();
    b.convertToLLA();
    const float turn = static_cast<float>(std::fabs(self.headingDifferenceGeo(a, b)));
    // The two distances may differ, so their mean serves as the radius: 900 m and 1100 m with a
    // turn of 0.5 rad give 500 m.
    const float mean =
        (static_cast<float>(self.distanceTo(a)) + static_cast<float>(self.distanceTo(b))) / 2.0f;
    return turn * mean;
}

// For flat coordinates these three values, passed to offsetBy, lead back to o apart from rounding
// and the small addend in elevationTo.
void WCoord::polarTo(WCoord o, double& bearing, double& elevation, double& range) const {
    bearing = typedBearing(*this, o);
    elevation = elevationTo(o);
    range = rangeTo(o);
}

bool WCoord::isInRect(WCoord c1, WCoord c2) const {
    c1.convertTo(ctype);
    c2.convertTo(ctype);
    // The corners may come in any order and are sorted per axis after conversion to this type;
    // points on the border count as inside. The third component is not tested.
    const double xl = c1.x < c2.x ? c1.x : c2.x, xh = c1.x < c2.x ? c2.x : c1.x;
    const double yl = c1.y < c2.y ? c1.y : c2.y, yh = c1.y < c2.y ? c2.y : c1.y;
    return x >= xl && x <= xh && y >= yl && y <= yh;
}

// --- positions -------------------------------------------------------------------------------------

WCoord& WCoord::offsetBy(double bearing, double elevation, double range) const {
    static WCoord result;
    if (ctype == WC_LLA) {
        result = offsetByLLA(bearing, elevation, range);
        return result;
    }
    // Working on a copy keeps the receiver intact, even when it is the static returned by an
    // earlier call.
    WCoord c(*this);
    const int type = c.ctype;
    c.convertToXYZ();
    c.z += range * std::sin(elevation);
    const double h = range * std::cos(elevation);
    c.x += h * std::sin(bearing);
    c.y += h * std::cos(bearing);
    // The step was made on the flat map, so the original type has to be restored before returning.
    c.convertTo(type);
    result = c;
    return result;
}

WCoord& WCoord::offsetByLLA(double bearing, double elevation, double range) const {
    static WCoord result;
    WCoord c(*this);
    const bool other = convertsToLLA(c.ctype) && c.ctype != WC_LLA;
    if (other) c.convertToLLA();
    destinationOnSphere(c, bearing, elevation, range);
    // A converted coordinate goes through convertLLAtoXYZ here and not back to its former type.
    // moveBy converts to latitude/longitude beforehand, so this step is skipped for it and it
    // restores the type itself.
    if (other) c.convertLLAtoXYZ();
    result = c;
    return result;
}

void WCoord::moveBy(double bearing, double elevation, double range) {
    const int type = ctype;
    if (convertsToLLA(type)) {
        convertToLLA();
        *this = offsetByLLA(bearing, elevation, range);
        convertTo(type);
        return;
    }
    *this = offsetByLLA(bearing, elevation, range);
}

WCoord& WCoord::moveTowards(WCoord o, double range) const {
    static WCoord result;
    const float bearing = static_cast<float>(typedBearing(*this, o));
    const float elevation = static_cast<float>(elevationTo(o));
    // The range is not limited to the distance to o, so a larger one overshoots the target.
    result = offsetBy(bearing, elevation, range);
    return result;
}

// Works like moveTowards, but changes this coordinate and keeps the bearing and elevation in
// double precision.
void WCoord::stepTowards(WCoord o, double range) {
    const double bearing = typedBearing(*this, o);
    const double elevation = elevationTo(o);
    *this = offsetBy(bearing, elevation, range);
}

WCoord& WCoord::swingAround(WCoord o, double angle) const {
    static WCoord result;
    const float ground = static_cast<float>(groundDistanceTo(o));
    const float bearing = static_cast<float>(typedBearing(*this, o));
    // The target is swung about this coordinate: same ground distance, bearing turned clockwise by
    // a positive angle. Elevation 0 means the result takes its height from here and not from o.
    result = offsetBy(bearing + angle, 0.0, ground);
    return result;
}

WCoord& WCoord::orbitPoint(WCoord centre, double arc, double direction) const {
    static WCoord result;
    const double r = centre.groundDistanceTo(*this);
    double bearing = typedBearing(centre, *this);
    // An arc length divided by the radius is an angle: 500 m on a radius of 1000 m turns the
    // bearing by 0.5 rad, clockwise for direction 1. At the centre itself there is no radius to
    // divide by, and the bearing stays as it is.
    if (r > 0.0) bearing += arc * direction / r;
    result = centre.offsetBy(bearing, 0.0, r);
    return result;
}

WCoord& WCoord::translated(double dx, double dy) const {
    static WCoord result;
    if (ctype == WC_LLA) {
        result = translatedLLA(dx, dy);
        return result;
    }
    result = *this;
    result.x += dx;
    result.y += dy;
    return result;
}

WCoord& WCoord::translatedLLA(double dx, double dy) const {
    static WCoord result;
    const int type = ctype;
    WCoord c(*this);
    c.convertToLLA();
    WCoord east(c), north(c);
    // Both moves start from the same point, and each supplies one component, so the northward step
    // does not alter how many degrees the eastward step makes.
    destinationOnSphere(east, kPi / 2.0, 0.0, dx);
    destinationOnSphere(north, 0.0, 0.0, dy);
    c.lat = north.lat;
    c.lon = east.lon;
    if (type != WC_LLA) c.convertTo(type);
    result = c;
    return result;
}

WCoord& WCoord::middle(WCoord o) const {
    static WCoord result;
    if (ctype == WC_LLA) {
        result = boxCentre(o);
        return result;
    }
    // Apart from latitude/longitude, the result is in flat map coordinates whatever type this one
    // had.
    const WCoord a = asXYZ(*this);
    o.convertToXYZ();
    result = WCoord();
    result.set((a.x + o.x) / 2.0, (a.y + o.y) / 2.0, (a.z + o.z) / 2.0);
    result.ctype = WC_XYZ;
    return result;
}

WCoord& WCoord::midpointWith(WCoord o) const {
    static WCoord result;
    if (ctype == WC_LLA) {
        o.convertToLLA();
        const double phi1 = lat * kRad, lam1 = lon * kRad;
        const double phi2 = o.lat * kRad, dlam = (o.lon - lon) * kRad;
        // bx and by are the horizontal components of o's unit vector, seen from this meridian.
        // Adding this point's own vector and taking the direction of the sum gives the
        // great-circle midpoint; the heights are simply averaged.
        const double bx = std::cos(phi2) * std::cos(dlam), by = std::cos(phi2) * std::sin(dlam);
        const double phi = std::atan2(std::sin(phi1) + std::sin(phi2),
                                      std::sqrt((std::cos(phi1) + bx) * (std::cos(phi1) + bx) + by * by));
        const double lam = lam1 + std::atan2(by, std::cos(phi1) + bx);
        result = *this;
        result.set(phi / kRad, lam / kRad, (alt + o.alt) / 2.0);
        return result;
    }
    o.convertToXYZ();
    result = *this;
    result.set((x + o.x) / 2.0, (y + o.y) / 2.0, (z + o.z) / 2.0);
    return result;
}

WCoord& WCoord::boxCentre(WCoord o) const {
    static WCoord result;
    const WCoord a = asLLA(*this);
    o.convertToLLA();
    const double latMin = a.lat < o.lat ? a.lat : o.lat, latMax = a.lat < o.lat ? o.lat : a.lat;
    const double lonMin = a.lon < o.lon ? a.lon : o.lon, lonMax = a.lon < o.lon ? o.lon : a.lon;
    // P, S, Q and N are the south-west, south-east, north-east and north-west corners.
    const WCoord P(latMin, lonMin, 0.0, WC_LLA), Q(latMax, lonMax, 0.0, WC_LLA);
    const WCoord S(latMin, lonMax, 0.0, WC_LLA), N(latMax, lonMin, 0.0, WC_LLA);
    const double southEdge = P.distanceTo(S);
    const double northEdge = N.distanceTo(Q);
    WCoord m;
    // Starts from the middle of the longer horizontal edge and moves half the box's height along
    // the meridian, north from the southern edge or south from the northern one. On edges over
    // 10000 km the plain mean longitude replaces the great-circle midpoint.
    if (southEdge > northEdge) {
        if (southEdge > 10000000.0) m = WCoord(latMin, (lonMin + lonMax) / 2.0, 0.0, WC_LLA);
        else m = P.interpolateGeo(S, 0.5);
        m = m.offsetByLLA(0.0, 0.0, P.distanceTo(N) / 2.0);
    } else {
        if (northEdge > 10000000.0) m = WCoord(latMax, (lonMin + lonMax) / 2.0, 0.0, WC_LLA);
        else m = Q.interpolateGeo(N, 0.5);
        m = m.offsetByLLA(kPi, 0.0, Q.distanceTo(S) / 2.0);
    }
    m.z = (a.z + o.z) / 2.0;
    result = m;
    return result;
}

WCoord& WCoord::interpolate(const WCoord& o, double t) const {
    static WCoord result;
    result = WCoord();
    // Blends the components without conversion, so both coordinates should be of one type; t
    // outside 0..1 extrapolates.
    result.set(x + (o.x - x) * t, y + (o.y - y) * t, z + (o.z - z) * t);
    return result;
}

WCoord& WCoord::interpolateGeo(WCoord o, double t) const {
    static WCoord result;
    // The distance is measured on the sphere of distanceTo and the move made on the sphere of
    // offsetByLLA: the fraction is taken of the arc, so that the point lies that fraction of
    // the way along the great circle (not 0.1 % short of it).
    const double d = distanceTo(o) * (WC_OFFSET_RADIUS / WC_DISTANCE_RADIUS);
    const float bearing = static_cast<float>(headingTo(o));
    const float along = static_cast<float>(d * t);
    // A negative fraction extrapolates behind this coordinate, along the same course.
    result = offsetByLLA(bearing, 0.0, along);
    // The move was level, so the height is blended separately, in proportion to t.
    result.z = z + (o.z - z) * t;
    return result;
}

void WCoord::setMiddle(const WCoord& a, const WCoord& b) {
    x = (a.x + b.x) / 2.0;
    y = (a.y + b.y) / 2.0;
    z = (a.z + b.z) / 2.0;
}

void WCoord::setMiddleXY(double x1, double y1, double x2, double y2) {
    x = (x1 + x2) / 2.0;
    y = (y1 + y2) / 2.0;
}

void WCoord::randomOffset2D(double minRange, double maxRange) {
    const float bearing = static_cast<float>((rand15() % 361 - 180) * kRad);
    // The draw is scaled to 0..1 and then to the requested span: half way between 100 and 300
    // gives 200. The bearing is drawn first, and swapping the draws would change the outcome for a
    // given random sequence.
    const float range =
        static_cast<float>(rand15() / static_cast<double>(RAND15_MAX) * (maxRange - minRange) + minRange);
    *this = offsetBy(bearing, 0.0, range);
}

void WCoord::randomOffset3D(double minRange, double maxRange) {
    const float bearing = static_cast<float>((rand15() % 361 - 180) * kRad);
    const float elevation = static_cast<float>((rand15() % 181 - 90) * kRad);
    const float range =
        static_cast<float>(rand15() / static_cast<double>(RAND15_MAX) * (maxRange - minRange) + minRange);
    *this = offsetBy(bearing, elevation, range);
}

void WCoord::rotateAbout(double cx, double cy, double angle) {
    const double dx = x - cx, dy = y - cy;
    // A positive angle turns clockwise, like the bearings: a point 1 m north of the centre turned
    // by pi/2 ends up 1 m east of it.
    const double c = std::cos(angle), s = std::sin(angle);
    x = static_cast<float>(dx * c + dy * s + cx);
    y = static_cast<float>(-dx * s + dy * c + cy);
}
