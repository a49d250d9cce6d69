// Geodesy behind the world coordinates: one process-wide reference ellipsoid (WGS-84 in
// KILOMETRES, loaded on first use) with the geodetic <-> geocentric (ECEF) steps; the global
// transverse Mercator projection (Krueger's series to n^4, GRS 80, scale 1 on the central
// meridian, four settable parameters) with a replaceable step back to latitude and longitude; UTM (the same series, k0 0.9996) with the Norway
// and Svalbard zone exceptions; metres per degree; Lambert-93.
// Angles are degrees. Projections work in metres. Closed-form series; the ECEF inversion is
// GeographicLib's exact one for the loaded ellipsoid (fixed-point passes, at most five, for an
// ellipsoid it cannot take). Accuracy: TM and UTM agree with an exact projection within 1 mm inside
// their zones. Results pass through process-wide values: one thread at a time.
#pragma once

// --- process-wide ellipsoid (kilometres) -----------------------------------------------------
struct GeoEllipsoid {
    double a;   // semi-major axis
    double b;   // semi-minor axis
    double f;   // flattening 1 - b / (a + 1e-7)
    double e;   // first eccentricity sqrt(|e2|)
    double e2;  // 1 - b^2 / (a^2 + 1e-7)
};
// All five are -1 ("not set") until the first geodetic operation loads WGS-84.
extern GeoEllipsoid geoEllipsoid;

// Radii of the last latitude given to earthRadii (kilometres).
struct GeoRadii {
    double R;  // geocentric radius
    double N;  // prime-vertical radius
    double M;  // meridian radius
};
extern GeoRadii geoRadii;

// In/out values of the ECEF steps: X, Y, Z in kilometres; latitude and longitude in degrees,
// height in kilometres.
struct GeoEcef {
    double X, Y, Z;
    double lat, lon, h;
};
extern GeoEcef geoEcef;

// Metres per degree of latitude and of longitude at the latitude last given to metresPerDegree.
struct GeoDegreeLength {
    double lat;
    double lon;
};
extern GeoDegreeLength geoDegreeLength;

void setWgs84Ellipsoid();
// Loads WGS-84 only when the ellipsoid is not set yet.
void ensureEllipsoid();
// a and b in kilometres; f, e2 and e follow (with the 1e-7 guards above).
void setEllipsoid(double a, double b);
// Sets geoRadii for a geodetic latitude (degrees).
void earthRadii(double lat);
// earthRadii(lat), then R.
double geocentricRadius(double lat);
// Geocentric latitude (deg) and height (km) -> geodetic latitude (deg); two fixed passes.
double geodeticLatitude(double lat, double h);
// Geodetic latitude (deg) and height (km) -> geocentric latitude (deg).
double geocentricLatitude(double lat, double h);
// Degrees, degrees, km -> geoEcef.X, Y, Z (km).
void geodeticToEcef(double lat, double lon, double h);
// geoEcef.X, Y, Z (km) -> geoEcef.lat, lon (degrees, within [-180, 180]) and h (km).
void ecefToGeodetic();

// --- transverse Mercator (Krueger's series to the fourth order in n) --------------------------
class TmProjection {
public:
    TmProjection();
    virtual ~TmProjection();

    // Degrees; computes alpha1..4 and xi', eta' for easting() and northing().
    void forward(double lat, double lon);
    void easting(double& out) const;   // metres, after forward
    void northing(double& out) const;  // metres, after forward
    // Metres -> degrees.
    void inverse(double northingIn, double eastingIn, double& latOut, double& lonOut);

    double a;               // metres
    double f;
    double k0;              // scale on the central meridian
    double lon0;            // central meridian, degrees
    double latOrigin;       // latitude of origin, degrees: subtracted before forward, added
                            // after inverse
    double falseNorthing;   // metres
    double falseEasting;    // metres
    double e2;
    double n;               // third flattening
    double n2, n3, n4;
    double A;               // rectifying radius, metres
    double alpha1, alpha2, alpha3, alpha4;
    double beta1, beta2, beta3, beta4;
    double xiP, etaP;       // xi' and eta' of the last forward step
};

// The global projection of the WC_TM coordinate type: GRS 80, k0 1, and the four parameters a
// program may set (starting values: central meridian 15, latitude of origin 0, false northing 0,
// false easting 500000). Conversions into WC_TM use them.
TmProjection& tmGlobal();

// The step from a WC_TM position to latitude and longitude (WCoord::convertTMtoLLA, and so every
// conversion out of WC_TM): easting and northing in metres of tmGlobal()'s grid -> degrees. One
// process-wide replacement may be installed; without one (the default) the step is
// tmGlobal().inverse. setTmToLlaStep returns the step installed before (null: the kernel's).
using TmToLlaStep = void (*)(double easting, double northing, double& latOut, double& lonOut);
TmToLlaStep setTmToLlaStep(TmToLlaStep step);
TmToLlaStep tmToLlaStep();

// --- UTM --------------------------------------------------------------------------------------
// Degrees -> metres. Returns the zone number (1..60, with the Norway 32V and Svalbard 31X..37X
// exceptions) and writes "%d%c" (zone, 'N' or 'S') into zoneText, a buffer of at least 8 bytes
// (may be null). No UPS: latitudes beyond the UTM band are projected in their zone as well.
int latLonToUtm(double lat, double lon, double& northingOut, double& eastingOut, char* zoneText);
// Metres, zone, hemisphere letter ('S' exactly means south, anything else north) -> degrees.
void utmToLatLon(double northing, double easting, int zone, int letter, double& latOut,
                 double& lonOut);

// Sets geoDegreeLength for a latitude in degrees; a repeat of the previous latitude computes
// nothing.
void metresPerDegree(float lat);
