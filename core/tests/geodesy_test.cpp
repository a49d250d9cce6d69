// Geodesy checked against GeographicLib (exact transverse Mercator to nanometres, exact
// geocentric conversions) on grids of points in every zone family.
#include "core/geodesy.h"
#include "core/wcoord.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/LambertConformalConic.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kMm = 0.001;
constexpr double kGrs80F = 0.003352810681182319;

// Ground distance in metres between two nearby latitude/longitude points.
double groundGap(double lat1, double lon1, double lat2, double lon2) {
    const double dN = (lat2 - lat1) * 111320.0;
    const double dE = (lon2 - lon1) * 111320.0 * std::cos(lat1 * M_PI / 180.0);
    return std::hypot(dN, dE);
}

// One family of UTM zones: a latitude band and the longitudes of one zone.
struct ZoneFamily {
    const char* name;
    int zone;
    double latMin, latMax, lonMin, lonMax;
};

const ZoneFamily kFamilies[] = {
    {"zone 1 (antimeridian)", 1, -80, 84, -180, -174},
    {"zone 17 north and south", 17, -80, 84, -84, -78},
    {"zone 31 at the Greenwich meridian", 31, -80, 56, 0, 6},
    {"zone 33 in the tropics", 33, -30, 30, 12, 18},
    {"zone 60", 60, -80, 84, 174, 180},
    {"Norway 32V", 32, 56, 64, 3, 12},
    {"Svalbard 31X", 31, 72, 84, 0, 9},
    {"Svalbard 33X", 33, 72, 84, 9, 21},
    {"Svalbard 35X", 35, 72, 84, 21, 33},
    {"Svalbard 37X", 37, 72, 84, 33, 42},
};

// Grid of 25 x 25 points inside [min, max) in both directions.
template <typename F>
void forGrid(const ZoneFamily& fam, F f) {
    const int n = 25;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double lat = fam.latMin + (fam.latMax - fam.latMin) * (i + 0.5) / n;
            const double lon = fam.lonMin + (fam.lonMax - fam.lonMin) * (j + 0.5) / n;
            f(lat, lon);
        }
    }
}

}  // namespace

TEST(GeodesyEllipsoid, LoadsWgs84OnFirstUseInKilometres) {
    geoEllipsoid = {-1, -1, -1, -1, -1};
    earthRadii(0.0);
    EXPECT_DOUBLE_EQ(geoEllipsoid.a, 6378.137);
    EXPECT_DOUBLE_EQ(geoEllipsoid.e2, 0.006694379990143662);
    EXPECT_DOUBLE_EQ(geoRadii.N, 6378.137);  // prime-vertical radius at the equator is a
    setEllipsoid(6378.137, 6356.752314245179);
    EXPECT_NEAR(geoEllipsoid.f, 0.003352810680373408, 1e-15);
    EXPECT_NEAR(geoEllipsoid.e2, 0.006694379990143662, 1e-15);
}

TEST(GeodesyEcef, EquatorAndPoleCases) {
    setWgs84Ellipsoid();
    geodeticToEcef(0, 0, 0);
    EXPECT_NEAR(geoEcef.X, 6378.137, 1e-12);
    EXPECT_NEAR(geoEcef.Y, 0, 1e-12);
    EXPECT_NEAR(geoEcef.Z, 0, 1e-12);

    geoEcef.X = 0;
    geoEcef.Y = 0;
    geoEcef.Z = 6356.752314245179;
    ecefToGeodetic();
    EXPECT_DOUBLE_EQ(geoEcef.lat, 90.0);
    EXPECT_DOUBLE_EQ(geoEcef.lon, 0.0);
    EXPECT_NEAR(geoEcef.h, 0.0, 1e-9);

    // Negative Y: longitude in [-180, 0).
    geodeticToEcef(10, -135, 1);
    ecefToGeodetic();
    EXPECT_NEAR(geoEcef.lon, -135.0, 1e-12);
    EXPECT_NEAR(geoEcef.lat, 10.0, 1e-12);
    EXPECT_NEAR(geoEcef.h, 1.0, 1e-9);

    // The earth's centre does not fault.
    geoEcef.X = geoEcef.Y = geoEcef.Z = 0;
    ecefToGeodetic();
    EXPECT_DOUBLE_EQ(geoEcef.lat, 90.0);
}

TEST(GeodesyEcef, MatchesGeographicLibAndRoundTripsWithinAMillimetre) {
    const GeographicLib::Geocentric& ref = GeographicLib::Geocentric::WGS84();
    setWgs84Ellipsoid();
    double worstForward = 0, worstBack = 0, worstHeight = 0;
    for (double lat = -89.5; lat <= 90; lat += 7.3) {
        for (double lon = -179.5; lon < 180; lon += 11.9) {
            for (double h : {-400.0, 0.0, 8848.0, 400000.0}) {
                double X, Y, Z;
                ref.Forward(lat, lon, h, X, Y, Z);
                geodeticToEcef(lat, lon, h / 1000.0);
                worstForward = std::max(worstForward, std::hypot(geoEcef.X * 1000 - X,
                                                                 geoEcef.Y * 1000 - Y,
                                                                 geoEcef.Z * 1000 - Z));
                ecefToGeodetic();
                worstBack = std::max(worstBack, groundGap(lat, lon, geoEcef.lat, geoEcef.lon));
                worstHeight = std::max(worstHeight, std::fabs(geoEcef.h * 1000 - h));
            }
        }
    }
    EXPECT_LT(worstForward, kMm);
    EXPECT_LT(worstBack, kMm);
    EXPECT_LT(worstHeight, kMm);
}

TEST(GeodesyTm, GlobalProjectionOriginAndInverse) {
    TmProjection& tm = tmGlobal();
    EXPECT_DOUBLE_EQ(tm.lon0, 15.0);
    EXPECT_DOUBLE_EQ(tm.falseEasting, 500000.0);
    tm.forward(0, 15);
    double e, n;
    tm.easting(e);
    tm.northing(n);
    EXPECT_NEAR(e, 500000.0, 1e-9);
    EXPECT_NEAR(n, 0.0, 1e-9);
    double lat, lon;
    tm.inverse(0, 500000, lat, lon);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    EXPECT_NEAR(lon, 15.0, 1e-12);
}

// The four parameters a program sets on the global projection: the grid point of the false
// easting and northing lies on the central meridian at the latitude of origin, both ways, and
// no step is installed in place of the kernel's inverse.
TEST(GeodesyTm, GlobalProjectionParameters) {
    TmProjection& tm = tmGlobal();
    EXPECT_DOUBLE_EQ(tm.latOrigin, 0.0);
    EXPECT_DOUBLE_EQ(tm.falseNorthing, 0.0);
    EXPECT_EQ(tmToLlaStep(), nullptr);
    const TmProjection saved = tm;
    struct Case {
        double lon0, latOrigin, fe, fn;
        double lat, lon;  // the point converted
    };
    const Case cases[] = {
        {127, 38, 200000, 600000, 38, 127},
        {127, 38, 200000, 600000, 39, 127.5},
        {-3, -20, 0, 0, -21.25, -4},
        {15, 0, 500000, 0, 45, 16},
    };
    for (const Case& c : cases) {
        tm.lon0 = c.lon0;
        tm.latOrigin = c.latOrigin;
        tm.falseEasting = c.fe;
        tm.falseNorthing = c.fn;
        WCoord p(c.lat, c.lon, 7, WC_LLA);
        p.convertTo(WC_TM);
        if (c.lat == c.latOrigin && c.lon == c.lon0) {
            EXPECT_NEAR(p.x, c.fe, 1e-6);
            EXPECT_NEAR(p.y, c.fn, 1e-6);
        }
        // The grid offsets are those of the latitude less the origin, from the false values.
        tm.latOrigin = 0;
        tm.falseEasting = tm.falseNorthing = 0;
        tm.forward(c.lat - c.latOrigin, c.lon);
        double e, n;
        tm.easting(e);
        tm.northing(n);
        EXPECT_NEAR(p.x - c.fe, e, 1e-6) << c.lat << " " << c.lon;
        EXPECT_NEAR(p.y - c.fn, n, 1e-6) << c.lat << " " << c.lon;
        tm.latOrigin = c.latOrigin;
        tm.falseEasting = c.fe;
        tm.falseNorthing = c.fn;
        p.convertTo(WC_LLA);
        EXPECT_NEAR(p.lat, c.lat, 1e-9);
        EXPECT_NEAR(p.lon, c.lon, 1e-9);
        EXPECT_EQ(p.z, 7);
    }
    tm = saved;
}

TEST(GeodesyTm, MatchesGeographicLibWithinAMillimetreOnAGrid) {
    const GeographicLib::TransverseMercator ref(6378137.0, kGrs80F, 1.0);
    TmProjection& tm = tmGlobal();
    double worst = 0, worstRound = 0;
    for (double lat = -84; lat <= 84; lat += 3.5) {
        for (double lon = 9; lon <= 21; lon += 0.5) {
            double x, y;
            ref.Forward(15.0, lat, lon, x, y);
            tm.forward(lat, lon);
            double e, n;
            tm.easting(e);
            tm.northing(n);
            worst = std::max(worst, std::hypot(e - (x + 500000.0), n - y));
            double lat2, lon2;
            tm.inverse(n, e, lat2, lon2);
            worstRound = std::max(worstRound, groundGap(lat, lon, lat2, lon2));
        }
    }
    EXPECT_LT(worst, kMm) << "worst gap to GeographicLib, metres";
    EXPECT_LT(worstRound, kMm) << "worst round-trip gap, metres";
}

TEST(GeodesyUtm, ZoneExceptionsAndHemisphere) {
    struct Case {
        double lat, lon;
        int zone;
        const char* text;
    };
    const Case cases[] = {
        {60, 5, 32, "32N"},    // Norway: 31 widened into 32
        {78, 15, 33, "33N"},   // Svalbard
        {78, 25, 35, "35N"},   // Svalbard
        {78, 5, 31, "31N"},    // Svalbard
        {78, 40, 37, "37N"},   // Svalbard
        {-10, 5, 31, "31S"},
        {-33.9, 18.4, 34, "34S"},
        {0, 180, 1, "1N"},     // 180 wraps to -180
        {0, -181, 60, "60N"},  // below -180 still lands in a zone
        {55.9, 5, 31, "31N"},
        {64, 5, 31, "31N"},    // the Norway band ends below 64
        {84, 15, 33, "33N"},   // the Svalbard band ends below 84
    };
    for (const auto& c : cases) {
        double n, e;
        char text[8] = "";
        EXPECT_EQ(latLonToUtm(c.lat, c.lon, n, e, text), c.zone) << c.lat << "," << c.lon;
        EXPECT_STREQ(text, c.text) << c.lat << "," << c.lon;
    }
}

TEST(GeodesyUtm, EveryZoneFamilyMatchesGeographicLibWithinAMillimetre) {
    for (const auto& fam : kFamilies) {
        double worst = 0, worstRound = 0;
        int zoneMismatches = 0;
        forGrid(fam, [&](double lat, double lon) {
            double n, e;
            char text[8];
            const int zone = latLonToUtm(lat, lon, n, e, text);
            if (zone != GeographicLib::UTMUPS::StandardZone(lat, lon)) ++zoneMismatches;
            int refZone;
            bool northp;
            double x, y;
            GeographicLib::UTMUPS::Forward(lat, lon, refZone, northp, x, y, zone);
            EXPECT_EQ(northp, text[std::strlen(text) - 1] == 'N');
            worst = std::max(worst, std::hypot(e - x, n - y));
            double lat2, lon2;
            utmToLatLon(n, e, zone, text[std::strlen(text) - 1], lat2, lon2);
            worstRound = std::max(worstRound, groundGap(lat, lon, lat2, lon2));
        });
        EXPECT_EQ(zoneMismatches, 0) << fam.name;
        EXPECT_LT(worst, kMm) << fam.name << ": worst gap to GeographicLib, metres";
        EXPECT_LT(worstRound, kMm) << fam.name << ": worst round-trip gap, metres";
    }
}

TEST(GeodesyUtm, LowerCaseLetterCountsAsNorth) {
    double latN, lonN, lats, lons;
    utmToLatLon(5000000, 400000, 33, 'N', latN, lonN);
    utmToLatLon(5000000, 400000, 33, 's', lats, lons);
    EXPECT_DOUBLE_EQ(latN, lats);
    EXPECT_DOUBLE_EQ(lonN, lons);
}

TEST(GeodesyDegrees, MetresPerDegreeFollowTheEllipsoidsCurvature) {
    // A degree of latitude is the meridian's radius of curvature times pi / 180, a degree of
    // longitude the parallel's radius times pi / 180 (WGS 84). The series is a fit of these:
    // it stays within 7 cm a degree of them up to 80 degrees.
    const GeographicLib::Ellipsoid& wgs84 = GeographicLib::Ellipsoid::WGS84();
    for (float lat : {0.0f, 30.0f, 45.0f, 60.0f, 80.0f, -45.0f}) {
        metresPerDegree(lat);
        EXPECT_NEAR(geoDegreeLength.lat, wgs84.MeridionalCurvatureRadius(lat) * M_PI / 180, 0.07)
            << lat;
        EXPECT_NEAR(geoDegreeLength.lon, wgs84.CircleRadius(lat) * M_PI / 180, 0.07) << lat;
    }
}

TEST(GeodesyDegrees, SameLatitudeAgainComputesNothing) {
    metresPerDegree(0.0f);
    const double atEquator = geoDegreeLength.lat;
    // A value planted in between survives a repeat of the latitude...
    geoDegreeLength.lat = -1;
    metresPerDegree(0.0f);
    EXPECT_EQ(geoDegreeLength.lat, -1);
    // ...and another latitude computes again.
    metresPerDegree(45.0f);
    metresPerDegree(0.0f);
    EXPECT_EQ(geoDegreeLength.lat, atEquator);
}

TEST(GeodesyLambert93, OriginAndAgreementWithGeographicLib) {
    WCoord origin(46.5, 3.0, 0.0, WC_LLA);
    origin.projectLambert93();
    EXPECT_NEAR(origin.x, 700000.0, 1.0);
    EXPECT_NEAR(origin.y, 6600000.0, 1.0);
    EXPECT_EQ(origin.ctype, WC_LLA);  // the type is left as it is

    // Same cone with the ellipsoid of GRS 80; single precision allows a few metres.
    const GeographicLib::LambertConformalConic ref(6378137.0, kGrs80F, 44.0, 49.0, 1.0);
    double x0, y0, x, y;
    ref.Forward(3.0, 46.5, 3.0, x0, y0);
    for (double lat : {42.5, 45.0, 48.8566, 51.0}) {
        for (double lon : {-4.5, 2.3522, 7.5}) {
            ref.Forward(3.0, lat, lon, x, y);
            WCoord c(lat, lon, 0.0, WC_LLA);
            c.projectLambert93();
            EXPECT_NEAR(c.x, 700000.0 + x - x0, 3.0) << lat << "," << lon;
            EXPECT_NEAR(c.y, 6600000.0 + y - y0, 3.0) << lat << "," << lon;
        }
    }
}
