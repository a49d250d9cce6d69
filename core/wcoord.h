// World coordinates: WCoord, the one position type of the system (entities, plan points, map
// anchors, generated engine code), three doubles tagged with a coordinate type and converted in
// place between the types through latitude/longitude: flat world-map metres, ECEF metres,
// latitude/longitude degrees with altitude in metres, UTM metres, a local frame, and the global
// transverse Mercator projection (geodesy in core/geodesy.h). Exactly 32 bytes (generated code
// relies on it). Measures and moves (core/coord_moves.h) and clearances (core/headings.h) are
// members too. Operations that return a position return a result object of their own,
// overwritten by the next call of the same operation: copy it at once (one thread only).
// Coord2D and Coord3D are plain float points for screen and drawing geometry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

class UsrInterface;

// Coordinate types (the ctype field).
enum WCoordType : int32_t {
    WC_XYZ = 0,       // metres east / north on the flat world map, height in metres
    WC_ECEF = 1,      // geocentric X, Y, Z in metres
    WC_LLA = 2,       // latitude, longitude in degrees, altitude in metres
    WC_UTM = 3,       // easting, northing, height in metres; zone and zone letter apply
    WC_RESERVED = 4,  // kept as stored
    WC_LOCAL = 5,     // metres along the local frame's axes, height above its origin
    WC_TM = 6         // easting, northing of the global transverse Mercator projection, height
};

// Circumference that the flat world map gives to 360 degrees (metres).
constexpr double WC_MAP_CIRCUMFERENCE = 40075016.6856;

struct LocalFrame;
struct Coord2D;
struct Coord3D;

class WCoord {
public:
    union {
        double x;
        double lat;
    };
    union {
        double y;
        double lon;
    };
    union {
        double z;
        double alt;
    };
    int16_t zone;    // UTM zone number, default 24
    int16_t letter;  // UTM hemisphere letter as a character code ('N' or 'S'), default 'N'
    int32_t ctype;   // WCoordType, default WC_XYZ

    WCoord();
    WCoord(const WCoord& o);
    // The three components with a type (flat map metres unless said otherwise).
    WCoord(double x, double y, double z, int type = WC_XYZ);
    WCoord& operator=(const WCoord& o);

    void set(double x, double y, double z);
    bool isType(int t) const { return ctype == t; }
    void setUtm(double easting, double northing, int zone, int letter);
    void setUtmZone(int zone, int letter);
    // Zone from the decimal number at the start of text ("32N"), letter from the character after.
    void setUtmFromText(double easting, double northing, const char* text);
    void swapToLLA();
    const char* zoneText() const;  // temporary string "%02d%c"
    char zoneLetter() const { return static_cast<char>(letter); }
    double getLat() const;
    double getLon() const;
    double getX() const;
    double getY() const;
    WCoord& plus(const WCoord& o) const;
    WCoord& minus(const WCoord& o) const;
    bool looksLikeDegrees() const;
    // 1 when the latitude/longitude is within range; else 0, or with repair the corrected
    // position (in this coordinate's type) and 1.
    int normalizeGeo(bool repair);
    const char* toString() const;       // temporary string of at most 50 bytes
    const char* toStringAs(int t) const;
    // Three lines: "%f\t%f\t%f\n" (x, y, z), "%d\t%d\t%d\n" (ctype, zone, letter), "%f\n" (0).
    void write(FILE* f) const;
    // Reads the three lines. A type outside 0..99 (or missing) is guessed. 0 with a diagnostic
    // and the coordinate unchanged when the first line holds no three numbers; else 1.
    int read(FILE* f);
    // Values "x", "y", "z" and "ctype" of the interface "WCoord" of a set; defined with the
    // interface sets, which live above this library.
    void setUserData(UsrInterface* set);
    static double undefinedValue() { return 999999999.0; }

    // --- conversions (in place) ---
    void convertTo(int t);
    void convertToLLA();
    void convertToXYZ();
    void convertLLAtoXYZ();
    void convertXYZtoLLA();
    void convertLLAtoECEF();
    void convertECEFtoLLA();
    void convertLLAtoUTM();
    void convertUTMtoLLA();
    void convertLLAtoTM();
    void convertTMtoLLA();
    WCoord& convertedCopy(WCoord& out, int t) const;
    void convertToLocal(LocalFrame frame);
    void convertLocalToLLA(LocalFrame frame);
    // Latitude x and longitude y replaced by the Lambert-93 easting and northing (metres, single
    // precision); the type is left as it is.
    void projectLambert93();

    // --- measures (core/coord_moves.cpp); metres and radians clockwise from north ---
    double distanceTo(WCoord o) const;
    double rangeTo(WCoord o) const;
    double groundDistanceTo(WCoord o) const;
    double distance2To(double px, double py, double pz) const;
    double distanceX(WCoord o) const;
    double distanceY(WCoord o) const;
    void distanceXY(WCoord o, double& dx, double& dy) const;
    void distanceXY(const Coord2D& o, double& dx, double& dy) const;
    void distanceXY(const Coord3D& o, double& dx, double& dy) const;
    void distanceXYGeo(WCoord o, double& dx, double& dy) const;
    // Distances along the east and north axes, both non-negative: plain differences when
    // neither coordinate is latitude/longitude or UTM, else distanceX and distanceY.
    void axisDistances(const WCoord& o, double& dx, double& dy) const { distanceXY(o, dx, dy); }
    bool isWithinLimit(WCoord o) const;
    double headingToXY(double px, double py) const;
    double headingTo(WCoord o) const;
    double elevationTo(WCoord o) const;
    double elevationToLLA(WCoord o) const;
    double elevationToPoint(const Coord3D& p) const;
    double headingDifference(WCoord a, WCoord b) const;
    double headingDifferenceGeo(WCoord a, WCoord b) const;
    double headingOffset(WCoord o, double angle) const;
    double angleBetween(const WCoord& a, const WCoord& b) const;
    double turnArcTo(WCoord a, const WCoord& b) const;
    double arcLength(WCoord a, WCoord b) const;
    void polarTo(WCoord o, double& bearing, double& elevation, double& range) const;
    bool isInRect(WCoord c1, WCoord c2) const;

    // --- moves (core/coord_moves.cpp) ---
    WCoord& offsetBy(double bearing, double elevation, double range) const;
    WCoord& offsetByLLA(double bearing, double elevation, double range) const;
    void moveBy(double bearing, double elevation, double range);
    WCoord& moveTowards(WCoord o, double range) const;
    void stepTowards(WCoord o, double range);
    WCoord& swingAround(WCoord o, double angle) const;
    WCoord& orbitPoint(WCoord centre, double arc, double direction) const;
    WCoord& translated(double dx, double dy) const;
    WCoord& translatedLLA(double dx, double dy) const;
    WCoord& middle(WCoord o) const;
    // Geodetic midpoint (on the sphere) when this is latitude/longitude; else o is taken into
    // flat metres and the three components are averaged.
    WCoord& midpointWith(WCoord o) const;
    WCoord& boxCentre(WCoord o) const;
    WCoord& interpolate(const WCoord& o, double t) const;
    WCoord& interpolateGeo(WCoord o, double t) const;
    void setMiddle(const WCoord& a, const WCoord& b);
    void setMiddleXY(double x1, double y1, double x2, double y2);
    void randomOffset2D(double minRange, double maxRange);
    void randomOffset3D(double minRange, double maxRange);
    void rotateAbout(double cx, double cy, double angle);

    // --- clearances (core/headings.cpp); "flat" means WC_XYZ ---
    static double clearance(const WCoord& p, const WCoord& q, float radius);
    static double clearanceXY(const WCoord& p, double x, double y, float radius);
    static double clearanceToColumn(const WCoord& p, const WCoord& bottom, const WCoord& top,
                                    float radius);
};

static_assert(sizeof(WCoord) == 32, "WCoord is 32 bytes");
static_assert(offsetof(WCoord, zone) == 24, "zone at 24");
static_assert(offsetof(WCoord, letter) == 26, "zone letter at 26");
static_assert(offsetof(WCoord, ctype) == 28, "type at 28");

// A local frame: an origin and a heading in degrees (the frame's first axis points east when
// the heading is 0).
struct LocalFrame {
    WCoord origin;
    float heading;
};

struct Coord2D {
    float x;
    float y;

    bool isInRect(float x1, float y1, float x2, float y2) const;
    // 1 when the point lies in the box of the two corners (edges included, any order).
    int isInBox(float x1, float y1, float x2, float y2) const {
        return isInRect(x1, y1, x2, y2) ? 1 : 0;
    }
    Coord2D& interpolate(const Coord2D& o, float t) const;  // shared result
    Coord2D& middle(const Coord2D& o) const;                // shared result
    void setUserData(UsrInterface* set);  // defined with the interface sets
};

struct Coord3D {
    float x;
    float y;
    float z;

    Coord3D& interpolate(const Coord3D& o, float t) const;  // shared result
    Coord3D& middle(const Coord3D& o) const;                // shared result
    void setUserData(UsrInterface* set);  // defined with the interface sets
};

static_assert(sizeof(Coord2D) == 8, "Coord2D is two floats");
static_assert(sizeof(Coord3D) == 12, "Coord3D is three floats");
