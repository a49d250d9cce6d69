/*
 * Converts tagged positions in place, with latitude/longitude as the hub: a conversion between two
 * other types first runs convertToLLA and then one step outward. Each single step checks ctype,
 * does nothing on a mismatch and sets the new type at its end, which is what lets the steps be
 * chained. The geodesy helpers hand results back through the shared geoEcef and geoDegreeLength,
 * so these are read right after the call that fills them. Getters and text functions convert a
 * copy and leave the object alone.
 */
#include "core/wcoord.h"

#include "core/geodesy.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/time_texts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Texts are cut to their fixed temporary sizes on purpose.
#pragma GCC diagnostic ignored "-Wformat-truncation"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

}  // namespace

// --- construction and access ------------------------------------------------------------------

WCoord::WCoord() : x(0.0), y(0.0), z(0.0), zone(24), letter('N'), ctype(WC_XYZ) {}

WCoord::WCoord(const WCoord& o) = default;

WCoord::WCoord(double xv, double yv, double zv, int type)
    : x(xv), y(yv), z(zv), zone(24), letter('N'), ctype(type) {}

WCoord& WCoord::operator=(const WCoord& o) = default;

// Type, zone and letter stay as they were; only the three numbers change.
void WCoord::set(double xv, double yv, double zv) {
    x = xv;
    y = yv;
    z = zv;
}

void WCoord::setUtm(double easting, double northing, int zoneNumber, int zoneLetterCode) {
    x = easting;
    y = northing;
    z = 0.0;
    zone = static_cast<int16_t>(zoneNumber);
    letter = static_cast<int16_t>(zoneLetterCode);
    ctype = WC_UTM;
}

// Only retags: x, y and z are kept and not converted, whereas setUtm also resets the height to 0.
void WCoord::setUtmZone(int zoneNumber, int zoneLetterCode) {
    zone = static_cast<int16_t>(zoneNumber);
    letter = static_cast<int16_t>(zoneLetterCode);
    ctype = WC_UTM;
}

// "32N" gives zone 32 and letter 78 ('N'). With a null text the former zone and letter stay; with
// "32" the letter becomes 0, the end of the string.
void WCoord::setUtmFromText(double easting, double northing, const char* text) {
    x = easting;
    y = northing;
    z = 0.0;
    ctype = WC_UTM;
    if (!text) return;
    zone = static_cast<int16_t>(std::atoi(text));
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    // Blanks and sign are skipped just as atoi skips them, so that p stops right behind the number
    // atoi read.
    if (*p == '+' || *p == '-') ++p;
    while (*p >= '0' && *p <= '9') ++p;
    letter = static_cast<int16_t>(static_cast<unsigned char>(*p));
}

// For values stored as longitude, latitude: (8.5, 47.2) becomes latitude 47.2, longitude 8.5.
// Nothing is computed or range-checked.
void WCoord::swapToLLA() {
    const double t = x;
    x = y;
    y = t;
    ctype = WC_LLA;
}

const char* WCoord::zoneText() const {
    char* s = strGetNew(4);
    if (s) std::snprintf(s, 5, "%02d%c", zone, static_cast<char>(letter));
    return s;
}

// Other types are converted in a copy. A type convertToLLA leaves alone, such as WC_LOCAL, yields
// its stored x.
double WCoord::getLat() const {
    if (ctype == WC_LLA) return x;
    WCoord c(*this);
    c.convertToLLA();
    return c.x;
}

double WCoord::getLon() const {
    if (ctype == WC_LLA) return y;
    WCoord c(*this);
    c.convertToLLA();
    return c.y;
}

double WCoord::getX() const {
    WCoord c(*this);
    c.convertToXYZ();
    return c.x;
}

double WCoord::getY() const {
    WCoord c(*this);
    c.convertToXYZ();
    return c.y;
}

// Adds the numbers as stored; o is not converted, so both operands need the same type beforehand.
WCoord& WCoord::plus(const WCoord& o) const {
    static WCoord result;
    result = WCoord();
    result.set(x + o.x, y + o.y, z + o.z);
    result.ctype = ctype;
    return result;
}

WCoord& WCoord::minus(const WCoord& o) const {
    static WCoord result;
    result = WCoord();
    result.set(x - o.x, y - o.y, z - o.z);
    result.ctype = ctype;
    return result;
}

// A hint that values not tagged as latitude/longitude may be degrees after all: (47.2, 8.5) typed
// WC_XYZ gives true. The bounds are strict, so exactly 90 or 180 gives false.
bool WCoord::looksLikeDegrees() const {
    return std::fabs(x) < 90.0 && std::fabs(y) < 180.0 && ctype != WC_LLA;
}

int WCoord::normalizeGeo(bool repair) {
    const int type = ctype;
    WCoord c(*this);
    c.convertToLLA();
    bool changed = false;
    // One turn is added or taken off, so 190 becomes -170; a longitude several turns out is not
    // brought fully into range.
    if (c.lon < -180.0) {
        c.lon += 360.0;
        changed = true;
    } else if (c.lon > 180.0) {
        c.lon -= 360.0;
        changed = true;
    }
    if (c.lat < -90.0 || c.lat > 90.0) {
        // Past a pole the position comes down on the opposite meridian: latitude 95, longitude 10
        // becomes latitude 85, longitude 190, which then wraps to -170.
        c.lat = c.lat < -90.0 ? -180.0 - c.lat : 180.0 - c.lat;
        c.lon += 180.0;
        if (c.lon > 180.0) c.lon -= 360.0;
        changed = true;
    }
    if (!changed) return 1;
    if (!repair) return 0;
    // The work was done in latitude/longitude, so the copy returns to the caller's type before it
    // replaces this object.
    c.convertTo(type);
    *this = c;
    return 1;
}

const char* WCoord::toString() const {
    char* s = strGetNew(50);
    if (!s) return s;
    if (ctype == WC_LLA) {
        std::snprintf(s, 51, "(%s, %s, %.2f m)", latToText(lat, false), lonToText(lon, false), alt);
    } else {
        std::snprintf(s, 51, "(%.2f / %.2f, %.2f m)", x, y, z);
    }
    return s;
}

const char* WCoord::toStringAs(int t) const {
    if (ctype == t) return toString();
    WCoord c(*this);
    c.convertTo(t);
    return c.toString();
}

void WCoord::write(FILE* f) const {
    if (!f) return;
    // %f keeps six decimals, which for a latitude in degrees means steps of about 0.11 m.
    std::fprintf(f, "%f\t%f\t%f\n", x, y, z);
    std::fprintf(f, "%d\t%d\t%d\n", static_cast<int>(ctype), static_cast<int>(zone),
                 static_cast<int>(letter));
    std::fprintf(f, "%f\n", 0.0);
}

int WCoord::read(FILE* f) {
    if (!f) return 0;
    char line[512];
    double v[3];
    // Parsed into locals first; the members are assigned only further down, so a bad first line
    // leaves the coordinate untouched.
    if (!fileReadFilledLine(f, line, sizeof line) ||
        std::sscanf(line, "%lf %lf %lf", &v[0], &v[1], &v[2]) != 3) {
        std::fprintf(stderr, "cannot read world coordinate: no x, y, z line; coordinate unchanged\n");
        return 0;
    }
    int type = -1;
    short zoneValue = zone, letterValue = letter;
    if (fileReadFilledLine(f, line, sizeof line)) {
        int got = std::sscanf(line, "%d %hd %hd", &type, &zoneValue, &letterValue);
        // Fields the line lacks fall back: the zone and letter to the present ones, the type to
        // -1, which triggers the guess below.
        if (got < 1) type = -1;
        if (got < 2) zoneValue = zone;
        if (got < 3) letterValue = letter;
        float discard;
        if (fileReadFilledLine(f, line, sizeof line) && std::sscanf(line, "%f", &discard) != 1) {
            std::fprintf(stderr, "world coordinate: third line \"%.40s\" is no number; ignored\n",
                         line);
        }
    }
    x = v[0];
    y = v[1];
    z = v[2];
    zone = zoneValue;
    letter = letterValue;
    if (type >= 0 && type <= 99) {
        ctype = type;
    } else {
        ctype = (x >= -180.0 && x <= 180.0 && y >= -90.0 && y <= 90.0) ? WC_LLA : WC_XYZ;
    }
    return 1;
}

// --- conversions ------------------------------------------------------------------------------

void WCoord::convertLLAtoXYZ() {
    if (ctype != WC_LLA) return;
    // lat and lon share storage with x and y, so both are saved before x is written. One degree is
    // 40075016.6856 / 360, about 111319.49 m, on both axes; longitude 90 gives x = 10018754.17.
    const double la = lat, lo = lon;
    x = lo * WC_MAP_CIRCUMFERENCE / 360.0;
    y = la * WC_MAP_CIRCUMFERENCE / 360.0;
    ctype = WC_XYZ;
}

void WCoord::convertXYZtoLLA() {
    if (ctype != WC_XYZ) return;
    const double la = y * 360.0 / WC_MAP_CIRCUMFERENCE;
    double lo = x * 360.0 / WC_MAP_CIRCUMFERENCE;
    // A point beyond the map's edge wraps once: x = 21000000 is about 188.646 degrees and becomes
    // -171.354.
    if (lo > 180.0) lo -= 360.0;
    else if (lo < -180.0) lo += 360.0;
    lat = la;
    lon = lo;
    ctype = WC_LLA;
}

void WCoord::convertLLAtoECEF() {
    if (ctype != WC_LLA) return;
    // The geodesy side works in kilometres, hence the factor 0.001 on the way in and 1000 on the
    // way out.
    geodeticToEcef(lat, lon, z * 0.001);
    x = geoEcef.X * 1000.0;
    y = geoEcef.Y * 1000.0;
    z = geoEcef.Z * 1000.0;
    ctype = WC_ECEF;
}

void WCoord::convertECEFtoLLA() {
    if (ctype != WC_ECEF) return;
    // Input and result both travel through geoEcef: its X, Y and Z must be set before the call,
    // and lat, lon and h read after it.
    geoEcef.X = x * 0.001;
    geoEcef.Y = y * 0.001;
    geoEcef.Z = z * 0.001;
    ecefToGeodetic();
    x = geoEcef.lat;
    y = geoEcef.lon;
    z = geoEcef.h * 1000.0;
    ctype = WC_LLA;
}

void WCoord::convertLLAtoUTM() {
    if (ctype != WC_LLA) return;
    double northing = 0.0, easting = 0.0;
    char text[8];
    latLonToUtm(lat, lon, northing, easting, text);
    x = easting;
    y = northing;
    // The zone comes back as text: the leading digits are the number and the character after them
    // is the letter.
    zone = static_cast<int16_t>(std::atoi(text));
    const char* p = text;
    while (*p >= '0' && *p <= '9') ++p;
    letter = static_cast<int16_t>(*p);
    ctype = WC_UTM;
}

void WCoord::convertUTMtoLLA() {
    if (ctype != WC_UTM) return;
    double la = 0.0, lo = 0.0;
    // Northing goes first here, so y is passed before x.
    utmToLatLon(y, x, zone, letter, la, lo);
    x = la;
    y = lo;
    ctype = WC_LLA;
}

void WCoord::convertLLAtoTM() {
    if (ctype != WC_LLA) return;
    TmProjection& tm = tmGlobal();
    tm.forward(lat, lon);
    double e = 0.0, n = 0.0;
    tm.easting(e);
    tm.northing(n);
    x = e;
    y = n;
    ctype = WC_TM;
}

void WCoord::convertTMtoLLA() {
    if (ctype != WC_TM) return;
    double la = 0.0, lo = 0.0;
    // A step, when tmToLlaStep() gives one, replaces the built-in inverse. Mind the argument
    // order: the step takes x, y, the projection y, x.
    if (const TmToLlaStep step = tmToLlaStep())
        step(x, y, la, lo);
    else
        tmGlobal().inverse(y, x, la, lo);
    x = la;
    y = lo;
    ctype = WC_LLA;
}

void WCoord::convertToLLA() {
    switch (ctype) {
        case WC_XYZ: convertXYZtoLLA(); break;
        case WC_ECEF: convertECEFtoLLA(); break;
        case WC_UTM: convertUTMtoLLA(); break;
        case WC_TM: convertTMtoLLA(); break;
        default: break;  // LLA already; reserved, local and unknown types stay as they are
    }
}

void WCoord::convertToXYZ() {
    switch (ctype) {
        case WC_ECEF:
        case WC_LLA:
        case WC_UTM:
        case WC_TM:
            convertToLLA();
            convertLLAtoXYZ();
            break;
        default: break;
    }
}

void WCoord::convertTo(int t) {
    if (ctype == t) return;
    switch (ctype) {
        case WC_XYZ:
        case WC_ECEF:
        case WC_LLA:
        case WC_UTM:
        case WC_TM: break;
        default: return;  // nothing leads out of the reserved, local or unknown types
    }
    // Since each step checks the type itself, the same two calls serve any source: UTM to TM runs
    // convertUTMtoLLA, then convertLLAtoTM, and from WC_LLA the first call does nothing.
    switch (t) {
        case WC_XYZ: convertToXYZ(); break;
        case WC_ECEF:
            convertToLLA();
            convertLLAtoECEF();
            break;
        case WC_LLA: convertToLLA(); break;
        case WC_UTM:
            convertToLLA();
            convertLLAtoUTM();
            break;
        case WC_RESERVED: convertToLLA(); break;  // typed WC_LLA
        case WC_TM:
            convertToLLA();
            convertLLAtoTM();
            break;
        default: break;  // no conversion into the local or unknown types
    }
}

// The source stays as it is unless out is this very object, which is then converted in place.
WCoord& WCoord::convertedCopy(WCoord& out, int t) const {
    out = *this;
    out.convertTo(t);
    return out;
}

void WCoord::convertToLocal(LocalFrame frame) {
    // A coordinate that is already local is returned unchanged even if frame differs; to change
    // frames, go back through convertLocalToLLA with the old one.
    if (ctype == WC_LOCAL) return;
    convertToLLA();
    WCoord origin(frame.origin);
    origin.convertToLLA();
    // The degree lengths are taken at the origin's latitude, not the point's; convertLocalToLLA
    // does the same, so that the two undo each other.
    metresPerDegree(static_cast<float>(origin.lat));
    const double dN = (lat - origin.lat) * geoDegreeLength.lat;
    const double dE = (lon - origin.lon) * geoDegreeLength.lon;
    const double h = frame.heading * kDegToRad;
    // The second axis points along the heading, clockwise from north: with heading 90 a point 100
    // m east gets x = 0, y = 100, and one 100 m north gets x = -100, y = 0.
    x = dE * std::cos(h) - dN * std::sin(h);
    y = dE * std::sin(h) + dN * std::cos(h);
    z = z - origin.z;
    ctype = WC_LOCAL;
}

void WCoord::convertLocalToLLA(LocalFrame frame) {
    if (ctype != WC_LOCAL) return;
    WCoord origin(frame.origin);
    origin.convertToLLA();
    metresPerDegree(static_cast<float>(origin.lat));
    const double h = frame.heading * kDegToRad;
    // The reverse rotation, which needs the same frame: x = 0, y = 100 with heading 90 gives dE =
    // 100, dN = 0 again.
    const double dE = x * std::cos(h) + y * std::sin(h);
    const double dN = y * std::cos(h) - x * std::sin(h);
    lat = origin.lat + dN / geoDegreeLength.lat;
    lon = origin.lon + dE / geoDegreeLength.lon;
    z = z + origin.z;
    ctype = WC_LLA;
}

// --- float points -------------------------------------------------------------------------------

bool Coord2D::isInRect(float x1, float y1, float x2, float y2) const {
    // The corners are sorted per axis, so any two opposite ones do: (10, 5) and (2, 8) span x 2 to
    // 10 and y 5 to 8.
    const float xl = x1 < x2 ? x1 : x2, xh = x1 < x2 ? x2 : x1;
    const float yl = y1 < y2 ? y1 : y2, yh = y1 < y2 ? y2 : y1;
    return x >= xl && x <= xh && y >= yl && y <= yh;
}

namespace {
// The point at t along a to b, component by component, and the middle of a and b.
float along(float a, float b, float t) { return a + (b - a) * t; }
float halfway(float a, float b) { return (a + b) / 2.0f; }
}  // namespace

Coord2D& Coord2D::interpolate(const Coord2D& o, float t) const {
    static Coord2D result;
    // t is not clamped: from 2 to 4 with t = 1.5 gives 5. The new value is complete before it is
    // assigned, so either operand may be the shared result of an earlier call.
    result = {along(x, o.x, t), along(y, o.y, t)};
    return result;
}

Coord2D& Coord2D::middle(const Coord2D& o) const {
    static Coord2D result;
    result = {halfway(x, o.x), halfway(y, o.y)};
    return result;
}

Coord3D& Coord3D::interpolate(const Coord3D& o, float t) const {
    static Coord3D result;
    result = {along(x, o.x, t), along(y, o.y, t), along(z, o.z, t)};
    return result;
}

Coord3D& Coord3D::middle(const Coord3D& o) const {
    static Coord3D result;
    result = {halfway(x, o.x), halfway(y, o.y), halfway(z, o.z)};
    return result;
}
