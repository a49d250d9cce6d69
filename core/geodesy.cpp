/*
 * Converts positions between systems: geodetic angles to Earth-centred coordinates and back in
 * kilometres, and latitude and longitude to transverse Mercator, UTM and Lambert-93 grids in
 * metres. The Earth-centred steps read the shared geoEllipsoid and go through earthRadii, which
 * overwrites geoRadii, so the radii belong to whichever latitude came last. On the Mercator side,
 * forward leaves xiP and etaP in the TmProjection for easting and northing to read, while inverse
 * stands alone. The grids carry their own constants, so setEllipsoid does not change them.
 */
#include "core/geodesy.h"

#include "core/wcoord.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <cstdio>
#include <memory>

// The -1 in a is the mark that ensureEllipsoid tests; the other four are not looked at, so setting
// a by hand counts as having loaded an ellipsoid.
GeoEllipsoid geoEllipsoid = {-1.0, -1.0, -1.0, -1.0, -1.0};
GeoRadii geoRadii = {0.0, 0.0, 0.0};
GeoEcef geoEcef = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
GeoDegreeLength geoDegreeLength = {0.0, 0.0};

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Latitude of the last metresPerDegree call; 1e9 so that the first call computes.
double lastDegreeLengthLat = 1e9;

// UTM ellipsoid and scale.
constexpr double kUtmK0 = 0.9996;
constexpr double kUtmA = 6378137.0;
constexpr double kUtmE2 = 0.006694379983166804;
}  // namespace

// --- ellipsoid ----------------------------------------------------------------------------------

void setWgs84Ellipsoid() {
    geoEllipsoid.a = 6378.137;
    geoEllipsoid.b = 6356.752314245179;
    geoEllipsoid.f = 0.003352810680373408;
    geoEllipsoid.e2 = 0.006694379990143662;
    geoEllipsoid.e = std::sqrt(geoEllipsoid.e2);
}

void ensureEllipsoid() {
    if (geoEllipsoid.a == -1.0) setWgs84Ellipsoid();
}

// The 1e-7 keeps both divisions defined for a = 0: a = b = 0 gives f = 1 and e2 = 1. For an
// Earth-sized a it shifts f by about 1.6e-11.
void setEllipsoid(double a, double b) {
    geoEllipsoid.a = a;
    geoEllipsoid.b = b;
    geoEllipsoid.f = 1.0 - b / (a + 1e-7);
    geoEllipsoid.e2 = 1.0 - (b * b) / (a * a + 1e-7);
    // With b above a, e2 is negative and keeps its sign; the absolute value still gives e a real
    // root.
    geoEllipsoid.e = std::sqrt(std::fabs(geoEllipsoid.e2));
}

// N follows from w, R from the distances to the axis and to the equatorial plane, and M from N.
// With WGS-84, latitude 0 gives N = R = 6378.137 and M about 6335.439; latitude 90 gives N and M
// about 6399.594 and R = b.
void earthRadii(double lat) {
    ensureEllipsoid();
    const double a = geoEllipsoid.a;
    const double b = geoEllipsoid.b;
    const double phi = lat * kDegToRad;
    const double s = std::sin(phi);
    const double eps = 1.0 - (b * b) / (a * a);
    const double w = 1.0 - eps * s * s;
    geoRadii.N = a / std::sqrt(std::fabs(w));
    const double t = (1.0 - eps) * geoRadii.N;
    const double nc = geoRadii.N * std::cos(phi);
    geoRadii.R = std::sqrt(std::fabs((t * s) * (t * s) + nc * nc));
    geoRadii.M = t / w;
}

double geocentricRadius(double lat) {
    earthRadii(lat);
    return geoRadii.R;
}

// Both passes divide the same tangent k; what changes is N, taken the second time at the first
// pass's latitude. At h = 0 N cancels: 45 degrees gives atan(1 / (1 - e2)), about 45.192. On
// return geoRadii holds the first pass's latitude, not the result's.
double geodeticLatitude(double lat, double h) {
    const double k = std::tan(lat * kDegToRad);
    earthRadii(lat);
    double e2 = geoEllipsoid.e2;
    double phi = std::atan(k / (1.0 - e2 * geoRadii.N / (geoRadii.N + h)));
    earthRadii(phi * kRadToDeg);
    phi = std::atan(k / (1.0 - e2 * geoRadii.N / (geoRadii.N + h)));
    return phi * kRadToDeg;
}

double geocentricLatitude(double lat, double h) {
    earthRadii(lat);
    const double e2 = geoEllipsoid.e2;
    return std::atan(std::tan(lat * kDegToRad) * (1.0 - e2 * geoRadii.N / (geoRadii.N + h))) *
           kRadToDeg;
}

// Fills X, Y and Z and leaves lat, lon and h of geoEcef as they were. The factor (1 - e2) on N
// makes Z at the north pole come out as b + h.
void geodeticToEcef(double lat, double lon, double h) {
    earthRadii(lat);
    const double phi = lat * kDegToRad;
    const double lam = lon * kDegToRad;
    const double N = geoRadii.N;
    geoEcef.X = std::cos(phi) * (N + h) * std::cos(lam);
    geoEcef.Y = std::cos(phi) * (N + h) * std::sin(lam);
    geoEcef.Z = std::sin(phi) * ((1.0 - geoEllipsoid.e2) * N + h);
}

namespace {

// The exact inversion of the loaded ellipsoid (kilometres), made again when it changes; null
// for an ellipsoid it cannot represent (the iteration below serves that one).
const GeographicLib::Geocentric* geocentricFor(double a, double b) {
    // One cached solver, keyed by the axes. The key is stored before building, so an ellipsoid
    // that failed stays null without another try. The pointer belongs to the cache and dies when
    // other axes come in.
    static double cachedA = 0.0, cachedB = 0.0;
    static std::unique_ptr<GeographicLib::Geocentric> cached;
    if (a != cachedA || b != cachedB) {
        cachedA = a;
        cachedB = b;
        cached.reset();
        const double f = 1.0 - b / a;
        if (std::isfinite(a) && std::isfinite(f) && a > 0.0 && b > 0.0 && f < 1.0) {
            try {
                // Geocentric works in the unit of a, here kilometres, so Reverse takes and returns
                // kilometres too.
                cached.reset(new GeographicLib::Geocentric(a, f));
            } catch (const GeographicLib::GeographicErr&) {
                cached.reset();
            }
        }
    }
    return cached.get();
}

// Fixed-point passes on the latitude (at most five), from the geocentric first guess.
void iterateLatitude(double Z, double p, double r, double psi, double& lat, double& h) {
    const double phi0 = psi * kRadToDeg;
    earthRadii(phi0);
    // The height guess needs R at phi0, and geodeticLatitude overwrites geoRadii, so the radii are
    // computed before this call and again after it.
    double phi = geodeticLatitude(phi0, r - geoRadii.R);
    earthRadii(phi);
    double phiNext = phi;
    for (int pass = 0; pass < 5; ++pass) {
        phiNext = std::atan((std::sin(phi * kDegToRad) * geoEllipsoid.e2 * geoRadii.N + Z) / p) *
                  kRadToDeg;
        earthRadii(phiNext);
        // geoRadii already belongs to phiNext when the loop ends, by break or by count, so the
        // height below uses a matching N.
        if (std::fabs(phiNext - phi) < 1e-12) break;
        phi = phiNext;
    }
    lat = phiNext;
    if (lat > 180.0) lat -= 360.0;
    else if (lat < -180.0) lat += 360.0;
    h = p / std::cos(phiNext * kDegToRad) - geoRadii.N;
}

}  // namespace

void ecefToGeodetic() {
    ensureEllipsoid();
    const double X = geoEcef.X, Y = geoEcef.Y, Z = geoEcef.Z;
    const double p2 = X * X + Y * Y;
    const double r = std::sqrt(Z * Z + p2);
    const double p = std::sqrt(p2);
    // 1e-10 km is a tenth of a micrometre. Taking this case first keeps p and r nonzero for the
    // divisions of the iteration. The Earth's centre lands here too, as latitude 90 with h = -b.
    if (p < 1e-10) {
        // On the axis: a pole, with the longitude the (tiny) X and Y still give.
        double lon = 0.0;
        if (std::fabs(X) + std::fabs(Y) >= 1e-10) lon = std::atan2(Y, X) * kRadToDeg;
        const double lat = Z < 0.0 ? -90.0 : 90.0;
        earthRadii(lat);
        geoEcef.lat = lat;
        geoEcef.lon = lon <= -180.0 ? lon + 360.0 : lon;
        geoEcef.h = r - geoRadii.R;
        return;
    }

    double lat = 0.0, lon = 0.0, h = 0.0;
    if (const GeographicLib::Geocentric* exact = geocentricFor(geoEllipsoid.a, geoEllipsoid.b)) {
        // This route does not touch geoRadii; the pole and iteration routes leave it at their
        // latitude.
        exact->Reverse(X, Y, Z, lat, lon, h);
    } else {
        iterateLatitude(Z, p, r, std::asin(Z / r), lat, h);
        // Longitude in double precision (a single-precision atan2 would cost up to a metre
        // and a half on the ground).
        lon = std::atan2(Y, X) * kRadToDeg;
    }
    // Longitudes lie in (-180, 180].
    geoEcef.lat = lat;
    geoEcef.lon = lon <= -180.0 ? lon + 360.0 : lon;
    geoEcef.h = h;
}

// --- transverse Mercator ------------------------------------------------------------------------

TmProjection::TmProjection()
    : a(6378137.0),
      f(0.003352810681182319),
      k0(1.0),
      lon0(15.0),
      latOrigin(0.0),
      falseNorthing(0.0),
      falseEasting(500000.0),
      e2(0.006694380022900787),
      n(0.0016792203946287448),
      n2(2.8197811337371174e-06),
      n3(n * n * n),
      n4(n * n * n * n),
      A((n4 / 64.0 + 1.0000007049452835) * 6367444.657070178),
      alpha1(0), alpha2(0), alpha3(0), alpha4(0),
      beta1(0), beta2(0), beta3(0), beta4(0),
      xiP(0), etaP(0) {}

TmProjection::~TmProjection() = default;

// The alphas mix n taken from f with the stored n2, n3 and n4, so whoever changes the ellipsoid
// must set f, e2, n, its powers and A together. A new lon0 or latOrigin needs another forward; k0
// and the false offsets are applied later, in easting and northing.
void TmProjection::forward(double lat, double lon) {
    const double nn = f / (2.0 - f);
    alpha1 = nn / 2.0 - 2.0 * n2 / 3.0 + 5.0 * n3 / 16.0 + 41.0 * n4 / 180.0;
    alpha2 = 13.0 * n2 / 48.0 - 3.0 * n3 / 5.0 + 557.0 * n4 / 1440.0;
    alpha3 = 61.0 * n3 / 240.0 - 103.0 * n4 / 140.0;
    alpha4 = 49561.0 * n4 / 161280.0;

    const double e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
    // latOrigin shifts the angle itself, not the northing: with latOrigin 10, latitude 10 projects
    // like the equator and its northing is falseNorthing.
    const double phi = (lat - latOrigin) * kDegToRad;
    const double s = std::sin(phi);
    const double s2 = s * s;
    const double phiStar =
        phi - s * std::cos(phi) *
                  (e2 + (5.0 * e4 - e6) / 6.0 * s2 + (104.0 * e6 - 45.0 * e8) / 120.0 * s2 * s2 +
                   1237.0 * e8 / 1260.0 * s2 * s2 * s2);
    // No wrapping is needed because the difference is used through its sine and cosine: 179
    // against -177 gives 356, the same as -4.
    const double dLam = (lon - lon0) * kDegToRad;
    xiP = std::atan(std::tan(phiStar) / std::cos(dLam));
    const double t = std::cos(phiStar) * std::sin(dLam);
    etaP = 0.5 * (std::log(1.0 + t) - std::log(1.0 - t));
}

namespace {
// cos(2j x), sin(2j x), cosh(2j y), sinh(2j y) for j = 1..4 by the angle-addition recurrences
// (one sine/cosine pair and one exponential instead of sixteen calls).
struct MultipleAngles {
    // Index j holds the multiple 2(j + 1), so c[0] is cos 2x and pairs with alpha1 or beta1.
    double c[4], s[4], ch[4], sh[4];
    MultipleAngles(double x, double y) {
        c[0] = std::cos(2 * x);
        s[0] = std::sin(2 * x);
        const double ex = std::exp(2 * y);
        ch[0] = (ex + 1.0 / ex) / 2.0;
        sh[0] = std::sinh(2 * y);  // exact near 0, where (ex - 1/ex) / 2 cancels
        for (int j = 1; j < 4; ++j) {
            c[j] = c[j - 1] * c[0] - s[j - 1] * s[0];
            s[j] = s[j - 1] * c[0] + c[j - 1] * s[0];
            ch[j] = ch[j - 1] * ch[0] + sh[j - 1] * sh[0];
            sh[j] = sh[j - 1] * ch[0] + ch[j - 1] * sh[0];
        }
    }
};

// The series of Krueger's forward projection: eta' + sum alpha_j cos(2j xi') sinh(2j eta')
// for the easting, xi' + sum alpha_j sin(2j xi') cosh(2j eta') for the northing; k0 A times it.
double tmSeries(const TmProjection& tm, bool east) {
    const double al[4] = {tm.alpha1, tm.alpha2, tm.alpha3, tm.alpha4};
    const MultipleAngles m(tm.xiP, tm.etaP);
    double sum = east ? tm.etaP : tm.xiP;
    for (int j = 0; j < 4; ++j) sum += al[j] * (east ? m.c[j] * m.sh[j] : m.s[j] * m.ch[j]);
    return tm.k0 * tm.A * sum;
}
}  // namespace

void TmProjection::easting(double& out) const { out = tmSeries(*this, true) + falseEasting; }

void TmProjection::northing(double& out) const { out = tmSeries(*this, false) + falseNorthing; }

// Leaves xiP and etaP alone, so easting and northing still answer for the last forward.
void TmProjection::inverse(double northingIn, double eastingIn, double& latOut, double& lonOut) {
    const double m3 = n * n * n;
    const double m4 = m3 * n;
    beta1 = n / 2.0 - 2.0 * n2 / 3.0 + 37.0 * m3 / 96.0 - m4 / 360.0;
    beta2 = n2 / 48.0 + m3 / 15.0 - 437.0 * m4 / 1440.0;
    beta3 = 17.0 * m3 / 480.0 - 37.0 * m4 / 840.0;
    beta4 = 4397.0 * m4 / 161280.0;
    const double be[4] = {beta1, beta2, beta3, beta4};

    const double xi = (northingIn - falseNorthing) / (k0 * A);
    const double eta = (eastingIn - falseEasting) / (k0 * A);
    const MultipleAngles m(xi, eta);
    double xiPrime = xi, etaPrime = eta;
    for (int j = 0; j < 4; ++j) {
        // m stays at the uncorrected xi and eta for all four terms; the corrections must not feed
        // back into it.
        xiPrime -= be[j] * m.s[j] * m.ch[j];
        etaPrime -= be[j] * m.c[j] * m.sh[j];
    }

    const double e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
    const double phiStar = std::asin(std::sin(xiPrime) / std::cosh(etaPrime));
    const double s = std::sin(phiStar);
    const double s2 = s * s;
    const double phi =
        phiStar + s * std::cos(phiStar) *
                      ((e2 + e4 + e6 + e8) - (7.0 * e4 + 17.0 * e6 + 30.0 * e8) / 6.0 * s2 +
                       (224.0 * e6 + 889.0 * e8) / 120.0 * s2 * s2 -
                       4279.0 * e8 / 1260.0 * s2 * s2 * s2);
    latOut = phi * 180.0 / kPi + latOrigin;
    // The longitude lies within 90 degrees of lon0 and is not wrapped: UTM zone 60, with lon0 177,
    // can return 181.
    lonOut = std::atan(std::sinh(etaPrime) / std::cos(xiPrime)) * 180.0 / kPi + lon0;
}

TmProjection& tmGlobal() {
    static TmProjection projection;
    return projection;
}

namespace {
TmToLlaStep installedTmToLla = nullptr;
}  // namespace

TmToLlaStep setTmToLlaStep(TmToLlaStep step) {
    const TmToLlaStep before = installedTmToLla;
    installedTmToLla = step;
    return before;
}

TmToLlaStep tmToLlaStep() { return installedTmToLla; }

// --- UTM ------------------------------------------------------------------------------------------

namespace {
// The UTM projection: the same Krueger series as the global projection, on the UTM ellipsoid
// (a = 6378137 m, e2 = 0.006694379983166804) with k0 0.9996 and false easting 500000 m. It stays
// within 0.05 mm of an exact projection up to 6 degrees from the central meridian, which the
// widened Norway and Svalbard zones need (a series in powers of the longitude difference drifts
// by centimetres there on the way back).
TmProjection& utmProjection() {
    // Built once. The constructor's ellipsoid values are replaced in order of dependency: f, then
    // n, its powers and A (about 6367449 m). lon0 and falseNorthing are left for each conversion
    // to set.
    static TmProjection p = [] {
        TmProjection t;
        t.a = kUtmA;
        t.e2 = kUtmE2;
        t.f = 1.0 - std::sqrt(1.0 - kUtmE2);
        t.k0 = kUtmK0;
        t.falseEasting = 500000.0;
        t.falseNorthing = 0.0;
        t.n = t.f / (2.0 - t.f);
        t.n2 = t.n * t.n;
        t.n3 = t.n2 * t.n;
        t.n4 = t.n3 * t.n;
        t.A = t.a / (1.0 + t.n) * (1.0 + t.n2 / 4.0 + t.n4 / 64.0);
        return t;
    }();
    return p;
}
}  // namespace

int latLonToUtm(double lat, double lon, double& northingOut, double& eastingOut, char* zoneText) {
    // Longitude into [-180, 180). Floor rather than truncation, so that longitudes below -180
    // (offsets do not wrap) fall into zones 1..60 too.
    const double lam = lon + 180.0 - std::floor((lon + 180.0) / 360.0) * 360.0 - 180.0;
    const double zoneValue = std::floor((lam + 180.0) / 6.0) + 1.0;
    // A NaN longitude fails both comparisons and keeps zone 1 instead of reaching the integer
    // cast. The cap at 60 catches a lam that rounds up to 180, which would give 61.
    int zone = 1;
    if (zoneValue >= 1.0 && zoneValue <= 60.0) zone = static_cast<int>(zoneValue);
    else if (zoneValue > 60.0) zone = 60;
    if (lat >= 56.0 && lat < 64.0 && lam >= 3.0 && lam < 12.0) zone = 32;
    if (lat >= 72.0 && lat < 84.0) {
        if (lam >= 0.0 && lam < 9.0) zone = 31;
        else if (lam >= 9.0 && lam < 21.0) zone = 33;
        else if (lam >= 21.0 && lam < 33.0) zone = 35;
        else if (lam >= 33.0 && lam < 42.0) zone = 37;
    }
    if (zoneText) {  // "%d%c"
        int k = 0;
        if (zone >= 10) zoneText[k++] = static_cast<char>('0' + zone / 10);
        zoneText[k++] = static_cast<char>('0' + zone % 10);
        zoneText[k++] = lat < 0.0 ? 'S' : 'N';
        zoneText[k] = '\0';
    }

    TmProjection& p = utmProjection();
    // Zone 1 gives -177, zone 31 gives 3. Both fields are set on every call since the object is
    // shared with utmToLatLon and may hold another zone or hemisphere.
    p.lon0 = zone * 6.0 - 183.0;
    p.falseNorthing = lat < 0.0 ? 10000000.0 : 0.0;
    p.forward(lat, lam);
    p.easting(eastingOut);
    p.northing(northingOut);
    return zone;
}

void utmToLatLon(double northing, double easting, int zone, int letter, double& latOut,
                 double& lonOut) {
    TmProjection& p = utmProjection();
    p.lon0 = zone * 6.0 - 183.0;
    p.falseNorthing = letter == 'S' ? 10000000.0 : 0.0;
    p.inverse(northing, easting, latOut, lonOut);
}

// --- metres per degree ----------------------------------------------------------------------------

void metresPerDegree(float lat) {
    if (lat == lastDegreeLengthLat) return;
    lastDegreeLengthLat = lat;
    const double phi = lat * kDegToRad;
    // Fixed coefficients, independent of geoEllipsoid. At latitude 0 the two results are about
    // 110574.27 and 111319.46 m.
    geoDegreeLength.lat = 111132.92 - 559.82 * std::cos(2 * phi) + 1.175 * std::cos(4 * phi) -
                          0.0023 * std::cos(6 * phi);
    geoDegreeLength.lon =
        111412.84 * std::cos(phi) - 93.5 * std::cos(3 * phi) + 0.118 * std::cos(5 * phi);
}

// --- Lambert-93 (single precision, as the national grid tools compute it) -----------------------

void WCoord::projectLambert93() {
    // Works in place: on entry x is latitude and y longitude in degrees, on return x is easting
    // and y northing in metres. A float near 6600000 moves in steps of 0.5 m, which limits the
    // northing's precision.
    const float a = 6378137.0f;
    const float e = 0.08181919f;
    const float e2 = 0.00669438f;
    const float pi = 3.14159265358979f;
    const float toRad = pi / 180.0f;
    auto isoLat = [&](float phi) {
        const float es = e * std::sin(phi);
        return std::log(std::tan(pi / 4.0f + phi / 2.0f) *
                        std::pow((1.0f - es) / (1.0f + es), e / 2.0f));
    };
    auto m = [&](float phi) {
        const float s = std::sin(phi);
        return a * std::cos(phi) / std::sqrt(1.0f - e2 * s * s);
    };
    const float phi1 = 44.0f * toRad, phi2 = 49.0f * toRad, phi0 = 46.5f * toRad;
    const float nn = std::log(m(phi2) / m(phi1)) / (isoLat(phi1) - isoLat(phi2));
    const float c = m(phi1) / nn * std::exp(nn * isoLat(phi1));
    auto radius = [&](float phi) { return c * std::exp(-nn * isoLat(phi)); };
    const float phi = static_cast<float>(x) * toRad;
    // At longitude 3 theta is 0, so x becomes 700000; at latitude 46.5 as well, the two radii
    // cancel and y is about 6600000.
    const float theta = nn * (static_cast<float>(y) - 3.0f) * toRad;
    const float r = radius(phi);
    x = 700000.0f + r * std::sin(theta);
    y = 6600000.0f + radius(phi0) - r * std::cos(theta);
}
