// Geocentric (ECEF) to geodetic: points made by the closed-form forward step from known
// latitudes and heights come back to them within a micrometre, near the poles too, and a
// change of ellipsoid is followed.
#include "core/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kMicrometreKm = 1e-9;

class EcefInversion : public ::testing::Test {
 protected:
    void TearDown() override { setWgs84Ellipsoid(); }
};

}  // namespace

TEST_F(EcefInversion, KnownPointsComeBackWithinAMicrometre) {
    setWgs84Ellipsoid();
    struct Case {
        double lat, lon, h;  // degrees, degrees, km
    };
    const Case cases[] = {
        {89.99567627906801, 38.1, 15889.427661961337}, {-89.9970066547394, -115.8, -7.5606},
        {45.0, 7.5, 0.0}, {-33.9, 151.2, 0.05}, {0.0, 180.0, 35786.0}, {12.5, -180.0, 1.0},
        {89.9999, 0.0, 6000.0}, {-60.0, -45.0, -0.4},
    };
    for (const Case& c : cases) {
        geodeticToEcef(c.lat, c.lon, c.h);
        ecefToGeodetic();
        EXPECT_NEAR(geoEcef.h, c.h, kMicrometreKm) << c.lat << " " << c.h;
        // A micrometre of latitude, in degrees.
        EXPECT_NEAR(geoEcef.lat, c.lat, 1e-11) << c.lat << " " << c.h;
        const double lon = c.lon == -180.0 ? 180.0 : c.lon;  // longitudes lie in (-180, 180]
        EXPECT_NEAR(geoEcef.lon, lon, 1e-11) << c.lat << " " << c.lon;
    }
}

TEST_F(EcefInversion, PointsNearThePolesMatchAFortyDigitSolution) {
    // Latitude and height of each point solved with 40-digit arithmetic. Close to the poles a
    // height taken as p / cos(latitude) loses its last digits: these came back 5 to 66
    // micrometres off that way.
    setWgs84Ellipsoid();
    struct Case {
        double X, Y, Z, lat, h;  // km, km, km, degrees, km
    };
    const Case cases[] = {
        {10.963845852996203, 8.055334736063642, -28822.941353608614, -89.97299551963806,
         22466.192245483384},
        {0.32931259007871544, -1.7394885129425381, 6366.981019541014, 89.98417496681213,
         10.228949785217319},
        {-0.14522226636776986, -0.30071390725707287, -6349.19168044564, -89.99700665473938,
         -7.5606250763084315},
        {-33.522132329338056, 14.538080525179362, 28814.064176601267, 89.92745161056519,
         22457.334995269757},
        {1.321203866687169, 1.0409345482842791, 22246.179912676387, 89.995676279068,
         15889.427661895736},
    };
    for (const Case& c : cases) {
        geoEcef.X = c.X;
        geoEcef.Y = c.Y;
        geoEcef.Z = c.Z;
        ecefToGeodetic();
        EXPECT_NEAR(geoEcef.h, c.h, kMicrometreKm) << c.Z;
        EXPECT_NEAR(geoEcef.lat, c.lat, 1e-11) << c.Z;
    }
}

TEST_F(EcefInversion, FollowsAChangeOfEllipsoid) {
    // On a sphere the geodetic latitude is the geocentric one and the height is r - a.
    setEllipsoid(6371.0, 6371.0);
    geoEcef.X = 3000.0;
    geoEcef.Y = 4000.0;
    geoEcef.Z = 5000.0;
    ecefToGeodetic();
    const double r = std::sqrt(50000000.0);
    EXPECT_NEAR(geoEcef.h, r - 6371.0, kMicrometreKm);
    EXPECT_NEAR(geoEcef.lat, std::asin(5000.0 / r) * 180.0 / M_PI, 1e-11);
    EXPECT_NEAR(geoEcef.lon, std::atan2(4000.0, 3000.0) * 180.0 / M_PI, 1e-11);

    // And back to WGS-84: a point on its equator stands at height 0.
    setWgs84Ellipsoid();
    geoEcef.X = 6378.137;
    geoEcef.Y = geoEcef.Z = 0.0;
    ecefToGeodetic();
    EXPECT_NEAR(geoEcef.h, 0.0, kMicrometreKm);
    EXPECT_NEAR(geoEcef.lat, 0.0, 1e-11);
}
