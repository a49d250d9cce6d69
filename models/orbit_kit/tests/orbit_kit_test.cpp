/*
 * These tests pin the kit to known numbers, working up from dates to satellites. Calendar and
 * sidereal conversions come first, then the parsing of a two-line set, the orbit built from it and
 * the ground point of an inertial state. Two real sets supply the input: a station in low orbit,
 * and a rocket body that is lost within the hour. Parsing has to succeed before an orbit or
 * satellite is built from a set, so those tests assert it first.
 */
#include "models/orbit_kit/orbit_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const char* kIssName = "ISS (ZARYA)";
const char* kIss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char* kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

}  // namespace

TEST(Julian, EpochOfATwoLineSet) {
  // Days of the year count from 1.0 at midnight on 1 January, so the Julian date is that of the
  // previous midnight plus the day: 2451543.5 + 179.78495062 = 2451723.28495062.
  EXPECT_DOUBLE_EQ(cJulian::fromYearDay(2000, 179.78495062).Date(), 2451723.28495062);
  EXPECT_DOUBLE_EQ(cJulian::fromYearDay(2000, 1.5).Date(), 2451545.0);
  EXPECT_DOUBLE_EQ(cJulian::fromYearDay(1958, 1.0).Date(), 2436204.5);
}

TEST(Julian, GreenwichSiderealTimeAtJ2000) {
  // 18h 41m 50.548s at 2000-01-01 12:00 UT1.
  double expected = (18 + 41 / 60.0 + 50.54841 / 3600.0) * 15.0 * M_PI / 180.0;
  EXPECT_NEAR(cJulian(2451545.0).toGmst(), expected, 1e-9);
}

TEST(TleSet, DecodesEveryField) {
  cTle tle;
  // The padded name with a carriage return must come out trimmed, as lines from files with other
  // line endings do.
  ASSERT_TRUE(tle.parse(std::string("  ") + kIssName + "\r", kIss1, kIss2)) << tle.error();
  EXPECT_EQ(tle.satName, kIssName);
  EXPECT_EQ(tle.catalogueNumber, 25544);
  EXPECT_EQ(tle.classification, 'U');
  EXPECT_EQ(tle.launchYear2, 98);
  EXPECT_EQ(tle.launchNumber, 67);
  EXPECT_EQ(tle.piece, "A");
  EXPECT_EQ(tle.epochYear, 2008);
  EXPECT_DOUBLE_EQ(tle.epochDay, 264.51782528);
  EXPECT_DOUBLE_EQ(tle.ndotHalf, -0.00002182);
  EXPECT_DOUBLE_EQ(tle.nddotSixth, 0.0);
  // The field "-11606-4" has an implied leading decimal point and a bare exponent: -0.11606 times
  // 10 to the -4.
  EXPECT_DOUBLE_EQ(tle.bstar, -0.11606e-4);
  // The line ends in "2927": the set number is 292 and the closing 7 is the checksum digit.
  EXPECT_EQ(tle.elementSetNumber, 292);
  EXPECT_DOUBLE_EQ(tle.inclinationDeg, 51.6416);
  EXPECT_DOUBLE_EQ(tle.raanDeg, 247.4627);
  EXPECT_DOUBLE_EQ(tle.eccentricity, 0.0006703);
  EXPECT_DOUBLE_EQ(tle.argPerigeeDeg, 130.5360);
  EXPECT_DOUBLE_EQ(tle.meanAnomalyDeg, 325.0288);
  EXPECT_DOUBLE_EQ(tle.meanMotion, 15.72125391);
  EXPECT_EQ(tle.revolutionNumber, 56353);
}

// Each replaced piece has the width of the piece it removes, so later columns stay in place and
// just the named field is bad.
TEST(TleSet, UnusableSetsAreRefused) {
  std::string l1 = kIss1, l2 = kIss2;
  struct Case { std::string line1, line2, why; } cases[] = {
      {l1.substr(0, 50), l2, "line 1 cut short"},
      {l1, l2.substr(0, 60), "line 2 cut short"},
      {l2, l1, "lines swapped"},
      {l1, l2.substr(0, 8) + " 51.6x16" + l2.substr(16), "inclination not a number"},
      {l1, l2.substr(0, 26) + "00a6703" + l2.substr(33), "eccentricity not a number"},
      {l1, l2.substr(0, 52) + " 0.00000000" + l2.substr(63), "mean motion 0"},
      {l1, l2.substr(0, 52) + "-1.00000000" + l2.substr(63), "negative mean motion"},
      {l1.substr(0, 20) + "xx264.517825" + l1.substr(32), l2, "epoch not a number"},
      {"", "", "empty"},
  };
  for (const Case& c : cases) {
    cTle tle;
    EXPECT_FALSE(tle.parse("N", c.line1, c.line2)) << c.why;
    EXPECT_FALSE(tle.error().empty()) << c.why;
  }
}

TEST(TleOrbit, AnswersInRadiansAndEarthRadii) {
  cTle tle;
  ASSERT_TRUE(tle.parse(kIssName, kIss1, kIss2));
  cOrbit orbit(tle, wgs84Earth());
  ASSERT_EQ(orbit.initResult(), KIT_OK);
  EXPECT_NEAR(orbit.Inclination(), 51.6416 * M_PI / 180, 1e-12);
  EXPECT_NEAR(orbit.RAAN(), 247.4627 * M_PI / 180, 1e-12);
  EXPECT_NEAR(orbit.SemiMajor(), 1.0554, 1e-3);  // about 6731 km
  // 86400 / 15.72125391 is about 5495.7 seconds; the 3 second margin allows for a period not taken
  // straight from the printed mean motion.
  EXPECT_NEAR(orbit.Period(), 86400 / 15.72125391, 3.0);
  EXPECT_NEAR(orbit.Perigee(), 340, 20);
  EXPECT_EQ(orbit.mnMotionRevPerDay(), 15.72125391);
  EXPECT_EQ(orbit.TleLine1(), kIss1);
  EXPECT_EQ(orbit.SatName(), kIssName);
}

TEST(Satellite, GroundPointOfAStateOverTheEquator) {
  // At a date whose sidereal time is theta, the ECI direction theta lies over longitude 0.
  cEciTime s;
  s.date = cJulian(2451545.0);
  double theta = s.date.toGmst();
  double r = 6378.137 + 500;
  s.position[0] = r * std::cos(theta + 30 * M_PI / 180);
  s.position[1] = r * std::sin(theta + 30 * M_PI / 180);
  cGeo g = cSatellite::toGeo(s);
  EXPECT_NEAR(g.latDeg, 0, 1e-9);
  EXPECT_NEAR(g.lonDeg, 30, 1e-9);
  EXPECT_NEAR(g.altKm, 500, 1e-6);
  // On the polar axis longitude has no meaning, so latitude and height alone are checked. Height
  // counts from the polar radius: measured from the equatorial one, this point would be about 78.6
  // km up instead of 100.
  s.position[0] = s.position[1] = 0;
  s.position[2] = 6356.752314245 + 100;
  g = cSatellite::toGeo(s);
  EXPECT_NEAR(g.latDeg, 90, 1e-9);
  EXPECT_NEAR(g.altKm, 100, 1e-6);
}

TEST(Satellite, ReportsDecay) {
  // Sub-orbital: the perigee lies below the ground.
  cTle tle;
  ASSERT_TRUE(tle.parse("MINOTAUR R/B",
                        "1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534",
                        "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708"));
  cSatellite sat(tle, wgs84Earth());
  cEciTime s;
  // The set is usable at its epoch; an hour later the same satellite object must report the decay.
  EXPECT_EQ(sat.PositionEci(tle.epoch().Date(), &s), KIT_OK);
  EXPECT_EQ(sat.PositionEci(tle.epoch().Date() + 60 / 1440.0, &s), KIT_DECAYED);
}
