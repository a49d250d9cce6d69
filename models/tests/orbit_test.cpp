// Orbits: defaults and the two-body propagator, tracks, TLE texts and identity fields, ".orb"
// files of every version the reader distinguishes, the satellite catalogue.
#include "models/orbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/type_codes.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "models/orbit_list.h"
#include "models/space_db.h"
#include "models/tests/support/model_test_env.h"

namespace {

// The whole set as setTle takes it: a name line and two element lines, joined by CR LF and with
// none at the end. kIss1 and kIss2 repeat its element lines for tests that splice columns, so the
// three must stay in step.
const char* kIss =
    "ISS\r\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
const char* kIss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char* kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
// Sub-orbital: decays within an hour of its epoch.
const char* kDecaying =
    "MINOTAUR\r\n1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534\r\n"
    "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708";

std::string dataPath(const std::string& name) {
  // Without CRV_TEST_DATA the data folder is looked for under the working directory, as ./orbits/.
  const char* d = std::getenv("CRV_TEST_DATA");
  return std::string(d ? d : ".") + "/orbits/" + name;
}

// A current scenario whose start date is a Julian date, for the tracks.
struct CurrentScenario {
  explicit CurrentScenario(double jd) : scenario(static_cast<Database*>(nullptr)) {
    scenario.startDate.julianDay = jd;
    guiState.currentScenario = &scenario;
  }
  ~CurrentScenario() { guiState.currentScenario = nullptr; }
  ScnRep scenario;
};

class OrbitTest : public ::testing::Test {
 protected:
  ModelInstall install;
  OrbitList list;
  ~OrbitTest() override { list.deleteAll(); }
};

}  // namespace

TEST_F(OrbitTest, NewOrbitHasItsDefaultsAndPeriod) {
  // No scenario is current here, so the epoch falls back to 2451545.0; the next test shows it
  // following the scenario.
  OrbitRep* o = list.create(5, 6, 0, "Sat");
  EXPECT_EQ(o->type, TT_Orbit);
  EXPECT_EQ(o->a, 20000.0);
  EXPECT_EQ(o->e, 0.0003);
  EXPECT_EQ(o->i, 28.4);
  EXPECT_EQ(o->argPerigee, 288.35);
  EXPECT_EQ(o->raan, 204.0);
  EXPECT_EQ(o->m0, 18.17);
  EXPECT_EQ(o->epoch, 2451545.0);
  EXPECT_EQ(o->showTrack, 1);
  EXPECT_EQ(o->trackSpan, 1);
  EXPECT_EQ(o->trackPlacement, 1);
  // The derived values are filled in by buildPropagator, not by create: the period goes from 0 to
  // 2*pi*sqrt(a^3/398600.44), about 28,148.5 s, and meanMotion follows as 86400 divided by that,
  // about 3.07.
  EXPECT_EQ(o->period, 0.0);
  ASSERT_EQ(o->buildPropagator(), 1);
  EXPECT_DOUBLE_EQ(o->period, 2 * M_PI * std::sqrt(20000.0 * 20000.0 * 20000.0 / 398600.44));
  EXPECT_DOUBLE_EQ(o->meanMotion, 86400.0 / o->period);
  EXPECT_NEAR(o->perigeeAlt, 20000 * (1 - 0.0003) - 6371, 1e-9);
  EXPECT_NEAR(o->semiMinor, 20000 * std::sqrt(1 - 0.0003 * 0.0003), 1e-9);
}

TEST_F(OrbitTest, CreatedOrbitTakesTheScenarioDateAsEpoch) {
  CurrentScenario now(2459000.5);
  EXPECT_EQ(list.create(0, 0, 0, "A")->epoch, 2459000.5);
}

TEST_F(OrbitTest, TrackWindowsOfThePlacements) {
  // a = 464.2 km gives a period of 100 s: steps of 1 s (not 0.4 s).
  struct Case { int placement; double first, last; size_t points; } cases[] = {
      {2, 0, 100, 101}, {3, -100, 0, 101}, {1, -100.0 / 3, 200.0 / 3, 101}, {0, -50, 50, 101}};
  OrbitRep* o = list.create(0, 0, 0, "Fast");
  // Kepler's law solved for a, so that the period comes out as 100 s. At 1 s a step the window of
  // one period has 100 steps and therefore 101 points, wherever it is placed.
  o->a = std::cbrt(398600.44 * std::pow(100 / (2 * M_PI), 2));
  o->e = 0;
  ASSERT_EQ(o->buildPropagator(), 1);
  ASSERT_NEAR(o->period, 100, 1e-9);
  const double t = 2451545.25;
  for (const Case& c : cases) {
    o->trackPlacement = (int16_t)c.placement;
    ASSERT_EQ(o->computeTrack(t), 1) << c.placement;
    ASSERT_EQ(o->track.size(), c.points) << c.placement;
    // Track times are days relative to the time asked for, hence the factor 86400. Placement 2
    // starts there, 3 ends there, 0 is centred on it and 1 puts a third of the period before it.
    EXPECT_NEAR(o->track.front().time * 86400.0, c.first, 0.01) << c.placement;
    EXPECT_NEAR(o->track.back().time * 86400.0, c.last, 0.01) << c.placement;
    EXPECT_EQ(o->lastTrackTime, t);
  }
}

TEST_F(OrbitTest, TrackPointsAreOnTheMapAndLongitudesWrap) {
  OrbitRep* o = list.create(0, 0, 0, "Geo");
  o->a = 42164;
  o->e = 0;
  o->i = 0;
  ASSERT_EQ(o->buildPropagator(), 1);
  ASSERT_EQ(o->computeTrack(2451545.0), 1);
  ASSERT_GT(o->track.size(), 200u);
  for (const OrbitTrackPoint& p : o->track) {
    EXPECT_EQ(p.ground.ctype, 0);  // flat map metres
    EXPECT_NEAR(std::sqrt(p.eci[0] * p.eci[0] + p.eci[1] * p.eci[1] + p.eci[2] * p.eci[2]),
                42164, 0.05);
  }
  // A point computed at longitude 190 is stored as -170 before the map conversion.
  cEciTime s;
  s.date = cJulian(2451545.0);
  // Longitude is the inertial angle minus the sidereal angle, so adding GMST to 190 degrees puts
  // the point over longitude 190, and 190 - 360 gives the expected -170.
  double theta = s.date.toGmst() + 190 * M_PI / 180;
  s.position[0] = 42164 * std::cos(theta);
  s.position[1] = 42164 * std::sin(theta);
  EXPECT_NEAR(cSatellite::toGeo(s).lonDeg, -170, 1e-9);
}

TEST_F(OrbitTest, NoTrackWithoutPropagatorAtTimeZeroOrForNoEllipse) {
  OrbitRep* o = list.create(0, 0, 0, "N");
  EXPECT_EQ(o->computeTrack(2451545.0), 0);  // nothing built yet
  ASSERT_EQ(o->buildPropagator(), 1);
  EXPECT_EQ(o->computeTrack(0), 0);
  EXPECT_TRUE(o->track.empty());
  struct Case { double a, e; } bad[] = {{7000, 1.0}, {7000, 1.2}, {0, 0.1}, {-100, 0}};
  for (const Case& c : bad) {
    o->a = c.a;
    o->e = c.e;
    // The result is not checked here: what counts is that no track appears and that the period is
    // not NaN, which the square root of a negative cube (a = -100) would give.
    o->buildPropagator();
    EXPECT_EQ(o->computeTrack(2451545.0), 0) << c.a << " " << c.e;
    EXPECT_TRUE(o->track.empty());
    EXPECT_FALSE(std::isnan(o->period));
  }
  // An orbit with the TLE flag that is read as a plain orbit has no propagator.
  o->a = 7000, o->e = 0, o->tleFlag = 1;
  // a and e are valid again, so tleFlag alone is the reason for the refusal.
  EXPECT_EQ(o->buildPropagator(), 0);
  EXPECT_EQ(o->computeTrack(2451545.0), 0);
}

TEST_F(OrbitTest, DecayedSatelliteIsLoggedAndKeepsItsPoints) {
  LogText log;
  auto* o = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "D"));
  ASSERT_EQ(o->setTle(kDecaying), 1);
  o->trackPlacement = 2;
  double epoch = cTle().epoch().Date();
  (void)epoch;
  double t = cJulian::fromYearDay(2005, 333.02012661).Date();
  // 0 reports the decay, but the points computed until then stay. A full track here would have 251
  // points, about 21 s apart (a period of 5,249 s over 250 steps).
  EXPECT_EQ(o->computeTrack(t), 0);
  EXPECT_GT(o->track.size(), 10u);
  EXPECT_LT(o->track.size(), 251u);
  EXPECT_NE(log.text().find("<MINOTAUR> Satellite has decayed.\nIt is no longer in orbit.\n"),
            std::string::npos);
  list.propagate(t);
  EXPECT_EQ(o->decayed, 1);
}

TEST_F(OrbitTest, SetTleDecodesTheIdentityAndCopiesTheElementsBack) {
  auto* o = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "X"));
  ASSERT_EQ(o->setTle(kIss), 1);
  EXPECT_STREQ(o->name, "ISS");
  EXPECT_NEAR(o->i, 51.6416, 1e-9);
  EXPECT_NEAR(o->raan, 247.4627, 1e-9);
  EXPECT_NEAR(o->e, 0.0006703, 1e-12);
  EXPECT_NEAR(o->meanMotion, 15.72125391, 1e-9);
  EXPECT_NEAR(o->a, 6731.5, 1);
  EXPECT_NEAR(o->period, 5496, 2);
  ASSERT_TRUE(o->identity);
  const TleIdentity& id = *o->identity;
  EXPECT_EQ(id.catalogueNumber, 25544);
  EXPECT_EQ(id.launchYear, 1998);
  EXPECT_EQ(id.launchNumber, 67);
  EXPECT_STREQ(id.piece, "A");
  EXPECT_EQ(id.epochYear, 2008);
  // Day 264.51782528 of the leap year 2008: 244 days end with August, which leaves 20 September,
  // and 0.51782528 of a day is 12:25:40.
  EXPECT_STREQ(id.epochText, "09/20-12:25:40");
  EXPECT_EQ(id.elementSetNumber, 292);
  EXPECT_DOUBLE_EQ(id.ndot, -0.00004364);
  EXPECT_DOUBLE_EQ(id.bstar, -0.11606e-4);
  EXPECT_EQ(id.revolutionNumber, 56353);
  // Lines count from 1, the name line, so the element lines are 2 and 3; a number past the end
  // gives an empty text.
  EXPECT_EQ(o->tleLine(2), kIss1);
  EXPECT_EQ(o->tleLine(3), kIss2);
  EXPECT_EQ(o->tleLine(4), "");
  EXPECT_NEAR(o->trueAnomaly(), o->trueAnomalyEpoch, 1e-12);
  // The epoch and the axes come from the element set, in the propagator's Earth radii.
  cTle set;
  ASSERT_TRUE(set.parse("ISS", kIss1, kIss2));
  EXPECT_DOUBLE_EQ(o->epoch, set.epoch().Date());
  EXPECT_NEAR(o->epoch, 2454730.0178, 1e-4) << "20 September 2008, 00:25:40 UT";
  // An independently built propagator gives the axes in Earth radii. The factor must be 6378.135:
  // a radius 0.002 km larger would already move a by about 2 m, far beyond the tolerance.
  cOrbit propagated(set, wgs84Earth());
  EXPECT_NEAR(o->a, propagated.SemiMajor() * 6378.135, 1e-9);
  EXPECT_NEAR(o->semiMinor, propagated.SemiMinor() * 6378.135, 1e-9);
}

TEST_F(OrbitTest, SatelliteNameIsTakenOnlyWhenFree) {
  auto* first = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "A"));
  auto* second = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "B"));
  ASSERT_EQ(first->setTle(kIss), 1);
  // A taken name is no failure: the elements are accepted and the orbit keeps the name it had.
  ASSERT_EQ(second->setTle(kIss), 1);
  EXPECT_STREQ(first->name, "ISS");
  EXPECT_STREQ(second->name, "B");
}

TEST_F(OrbitTest, TextBeginningWithLineOneGetsTheOrbitsName) {
  auto* o = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "MySat"));
  ASSERT_EQ(o->setTle((std::string("  ") + kIss1 + "\r\n" + kIss2 + "\t").c_str()), 1);
  EXPECT_EQ(o->tleLine(1), "MySat");
  EXPECT_STREQ(o->name, "MySat");
}

TEST_F(OrbitTest, UnusableTextKeepsTheOrbit) {
  auto* o = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "K"));
  ASSERT_EQ(o->setTle(kIss), 1);
  std::string l2 = kIss2;
  // The last two texts keep their column widths, so it is the content that fails: a zero mean
  // motion in columns 53 to 63, and a letter in columns 27 to 33.
  const std::string bad[] = {
      "ISS\r\n" + std::string(kIss1),                                          // two lines
      "ISS\r\n" + std::string(kIss1).substr(0, 40) + "\r\n" + l2,              // short line 1
      "ISS\r\n" + std::string(kIss1) + "\r\n" + l2.substr(0, 52) + " 0.00000000" + l2.substr(63),
      "ISS\r\n" + std::string(kIss1) + "\r\n" + l2.substr(0, 26) + "x000000" + l2.substr(33),
  };
  for (const std::string& text : bad) {
    EXPECT_EQ(o->setTle(text.c_str()), 0) << text;
    // A refused text must change nothing, so setTle may replace the old set only after the new one
    // has passed in full.
    EXPECT_EQ(o->tleText, kIss);
    EXPECT_NEAR(o->i, 51.6416, 1e-9);
    EXPECT_TRUE(o->satellite);
  }
}

TEST_F(OrbitTest, MadeTleTextRoundTripsWithValidChecksums) {
  auto* o = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "X"));
  ASSERT_EQ(o->setTle(kIss), 1);
  std::string text = o->makeTleText();
  EXPECT_EQ(text.substr(0, 5), "ISS\r\n");
  auto* back = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "Y"));
  ASSERT_EQ(back->setTle(text.c_str()), 1);
  for (int n : {2, 3}) {
    std::string line = back->tleLine(n);
    ASSERT_EQ(line.size(), 69u);
    EXPECT_EQ(line[68] - '0', tleChecksum(line)) << line;
  }
  // The tolerances follow the printed columns: four decimals for the angles, seven for e and eight
  // for the mean motion.
  EXPECT_NEAR(back->i, o->i, 1e-4);
  EXPECT_NEAR(back->raan, o->raan, 1e-4);
  EXPECT_NEAR(back->e, o->e, 1e-7);
  EXPECT_NEAR(back->argPerigee, o->argPerigee, 1e-4);
  EXPECT_NEAR(back->m0, o->m0, 1e-4);
  EXPECT_NEAR(back->meanMotion, o->meanMotion, 1e-8);
  EXPECT_EQ(back->identity->catalogueNumber, 25544);
  EXPECT_EQ(back->identity->elementSetNumber, 292);
  EXPECT_EQ(back->identity->revolutionNumber, 56353);
  EXPECT_STREQ(back->identity->epochText, o->identity->epochText);
  EXPECT_NEAR(back->identity->ndot, o->identity->ndot, 1e-12);
  EXPECT_NEAR(back->identity->bstar, o->identity->bstar, 1e-10);
  // The canonical set reproduces its own line 2.
  EXPECT_EQ(back->tleLine(3), kIss2);
}

TEST_F(OrbitTest, TleColumnsOfTheWriter) {
  OrbitRep* o = list.create(0, 0, 0, "Col");
  o->i = 0.5;
  o->ensureIdentity()->elementSetNumber = 10;
  o->identity->nddot = 0;
  // The factor leaves the value a little above 0.00012345, so rounding and cutting to five digits
  // both give 12345.
  o->identity->bstar = 0.00012345 * 1.0000001;
  o->meanMotion = 0;
  std::string text = o->makeTleText();
  // Skips the name line and its CR LF. The first element line has 69 columns and its own CR LF, so
  // the second starts 71 further on.
  size_t first = text.find("\r\n") + 2;
  std::string l1 = text.substr(first, 69), l2 = text.substr(first + 71, 69);
  EXPECT_EQ(l2.substr(8, 8), "  0.5000");
  EXPECT_EQ(l2[11], '.');                     // column 12
  EXPECT_EQ(l1.substr(64, 4), "  10");        // columns 65-68
  EXPECT_EQ(l1.substr(45, 7), "00000+0");     // a zero nddot
  EXPECT_EQ(l1.substr(54, 7), "12345-3");     // B* 0.00012345
  // The writer changes the orbit as well as the text: the corrected mean motion is stored back.
  EXPECT_EQ(o->meanMotion, 1.0);              // a mean motion of 0 becomes 1
  EXPECT_EQ(l2.substr(52, 11), " 1.00000000");
  // Five digits after an implied point, then the power of ten: 2.5 is 0.25e1 and gives 25000+1;
  // 1.2345e-5 is 0.12345e-4 and gives 12345-4.
  struct Compact { double v; const char* text; } compacts[] = {
      {0, "00000+0"}, {1.2345e-5, "12345-4"}, {0.5, "50000+0"}, {2.5, "25000+1"}};
  for (const Compact& c : compacts) EXPECT_EQ(tleCompact(c.v), c.text) << c.v;
}

TEST_F(OrbitTest, EpochDaysAndTexts) {
  // Days count from 1, so 1.0 is midnight at the start of 1 January. Day 60 is 29 February in leap
  // years and 1 March otherwise; 2000 is a leap year as a multiple of 400, while 1900 is not.
  struct Case { int year; double day; const char* text; } cases[] = {
      {2000, 31.5, "01/31-12:00:00"}, {2000, 60.0, "02/29-00:00:00"},
      {2004, 60.0, "02/29-00:00:00"}, {1900, 60.0, "03/01-00:00:00"},
      {2001, 60.0, "03/01-00:00:00"}, {2001, 1.0, "01/01-00:00:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(epochTextOfDay(c.year, c.day), c.text) << c.year << " " << c.day;
    TleIdentity id;
    // The year has to be set before the day, since it decides how the day maps to a month.
    id.epochYear = (int16_t)c.year;
    id.setEpochDay(c.day);
    EXPECT_DOUBLE_EQ(id.epochDay(), c.day) << c.text;
  }
  // Two-digit years: 56 is 2056, 57 is 1957 (epoch and launch).
  cTle tle;
  std::string l1 = kIss1;
  // Replaces columns 19 and 20 and leaves the checksum as it was. Both 56 and 57 are accepted, so
  // parse does not insist on a matching checksum.
  ASSERT_TRUE(tle.parse("Y", l1.substr(0, 18) + "56" + l1.substr(20), kIss2));
  EXPECT_EQ(tle.epochYear, 2056);
  ASSERT_TRUE(tle.parse("Y", l1.substr(0, 18) + "57" + l1.substr(20), kIss2));
  EXPECT_EQ(tle.epochYear, 1957);
  auto* o = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "Y"));
  std::string launch56 = "Y\r\n" + l1.substr(0, 9) + "56" + l1.substr(11) + "\r\n" + kIss2;
  ASSERT_EQ(o->setTle(launch56.c_str()), 1);
  EXPECT_EQ(o->identity->launchYear, 2056);
  // 1 January 2000 at midnight is 2451544.5 and counts as day 1, so 178.78495062 days are added.
  EXPECT_DOUBLE_EQ(cJulian::fromYearDay(2000, 179.78495062).Date(), 2451723.28495062);
}

TEST_F(OrbitTest, OrbFilesOfEveryVersion) {
  // The table shows which fields a record has: 0 and 2451545.0 are the defaults left when a field
  // is absent. Version 450 lacks the epoch and true anomaly that 436 has, so for these a reader
  // cannot simply test for a minimum version.
  struct Case {
    int version;
    double meanMotion, trueAnomaly, epoch;
    bool identity;
  } cases[] = {{420, 0, 0, 2451545.0, false},     {421, 15.9, 0, 2451545.0, false},
               {433, 15.9, 0, 2451600.5, false},  {436, 15.9, 0.25, 2451600.5, false},
               {450, 15.9, 0, 2451545.0, false},  {608, 15.9, 0.25, 2451600.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FILE* f = std::fopen(dataPath("orbit_v" + std::to_string(c.version) + ".orb").c_str(), "r");
    ASSERT_NE(f, nullptr);
    int type = 0, version = 0;
    // read starts after the type and version line, so the caller takes that line and passes the
    // version on.
    ASSERT_EQ(std::fscanf(f, "%d\t%d\n", &type, &version), 2);
    OrbitRep o(&list, 0, 0, "");
    ASSERT_EQ(o.read(f, version), 1);
    std::fclose(f);
    EXPECT_STREQ(o.name, ("Sat" + std::to_string(c.version)).c_str());
    EXPECT_EQ(o.showTrack, 1);
    EXPECT_EQ(o.trackSpan, 2);
    EXPECT_EQ(o.trackPlacement, 3);
    EXPECT_EQ(o.x, 11);
    EXPECT_EQ(o.y, 22);
    EXPECT_EQ(o.raan, 204.5);
    EXPECT_EQ(o.e, 0.01);
    EXPECT_EQ(o.i, 51.6);
    // The period is taken from the record and not derived: a of 6900 would give about 5,704 s.
    EXPECT_EQ(o.period, 5400);
    EXPECT_EQ(o.m0, 18.5);
    EXPECT_EQ(o.a, 6900);
    EXPECT_EQ(o.argPerigee, 90);
    EXPECT_EQ(o.meanMotion, c.meanMotion);
    EXPECT_EQ(o.trueAnomalyEpoch, c.trueAnomaly);
    EXPECT_EQ(o.epoch, c.epoch);
    ASSERT_EQ((bool)o.identity, c.identity);
    if (c.identity) {
      EXPECT_EQ(o.identity->catalogueNumber, 4242);
      EXPECT_EQ(o.identity->classification, 1);
      EXPECT_STREQ(o.identity->piece, "ABC");
      EXPECT_STREQ(o.identity->epochText, "03/15-06:30:00");
      EXPECT_EQ(o.identity->revolutionNumber, 777);
      EXPECT_DOUBLE_EQ(o.identity->bstar, 0.000123);
    }
  }
}

TEST_F(OrbitTest, OrbFileRoundTripsOfBothKinds) {
  OrbitRep* plain = list.create(7, 8, 0, "Plain");
  plain->a = 7100, plain->e = 0.02, plain->trackPlacement = 2;
  plain->ensureIdentity()->catalogueNumber = 99;
  plain->buildPropagator();
  ASSERT_EQ(plain->exportOrb("plain"), 1);
  OrbitRep* plainBack = list.create(0, 0, 0, "Other");
  ASSERT_EQ(plainBack->importOrb("plain"), 1);
  EXPECT_STREQ(plainBack->name, "Plain2");  // "Plain" is taken in the list
  EXPECT_EQ(plainBack->a, 7100);
  EXPECT_EQ(plainBack->e, 0.02);
  EXPECT_EQ(plainBack->x, 7);
  EXPECT_EQ(plainBack->trackPlacement, 2);
  EXPECT_NEAR(plainBack->period, plain->period, 1e-3);
  ASSERT_TRUE(plainBack->identity);
  EXPECT_EQ(plainBack->identity->catalogueNumber, 99);

  auto* tle = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "T"));
  ASSERT_EQ(tle->setTle(kIss), 1);
  ASSERT_EQ(tle->exportOrb("iss"), 1);
  auto* tleBack = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "T2"));
  ASSERT_EQ(tleBack->importOrb("iss"), 1);
  EXPECT_EQ(tleBack->tleText, kIss);
  EXPECT_NEAR(tleBack->i, 51.6416, 1e-9);
  EXPECT_TRUE(tleBack->satellite);

  // The other kind's file and a file cut short leave the orbit as it was.
  EXPECT_EQ(plainBack->importOrb("iss"), 0);
  EXPECT_EQ(tleBack->importOrb("plain"), 0);
  EXPECT_EQ(plainBack->importOrb(dataPath("orbit_cut_short").c_str()), 0);
  // Name and elements survive the failed imports, so a file has to be read to its end before the
  // orbit is changed.
  EXPECT_STREQ(plainBack->name, "Plain2");
  EXPECT_EQ(plainBack->a, 7100);
  EXPECT_EQ(plainBack->importOrb("no_such_file"), 0);
}

TEST_F(OrbitTest, CopiesKeepElementsButNoPropagatorOrBinding) {
  OrbitRep* o = list.create(1, 2, 0, "Src");
  o->buildPropagator();
  o->ensureIdentity()->catalogueNumber = 5;
  ASSERT_EQ(o->computeTrack(2451545.0), 1);
  std::unique_ptr<OrbitRep> copy(static_cast<OrbitRep*>(o->duplicate()));
  EXPECT_EQ(copy->a, o->a);
  EXPECT_EQ(copy->track.size(), o->track.size());
  // The track points are copied, but computeTrack refuses to make new ones until buildPropagator
  // has been called on the copy.
  EXPECT_FALSE(copy->propagator);
  EXPECT_NE(copy->identity.get(), o->identity.get());
  EXPECT_EQ(copy->identity->catalogueNumber, 5);
  auto* t = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "T"));
  ASSERT_EQ(t->setTle(kIss), 1);
  std::unique_ptr<OrbitTleRep> tc(static_cast<OrbitTleRep*>(t->duplicate()));
  EXPECT_EQ(tc->tleText, t->tleText);
  EXPECT_TRUE(tc->satellite);
  EXPECT_NE(tc->elementSet.get(), t->elementSet.get());
}

TEST(SpaceDb, LoadsSetsWithCrLfLinesAndUniqueNames) {
  SpaceDb db;
  EXPECT_EQ(db.type, 132);
  ASSERT_EQ(db.load(dataPath("catalogue_lf.tle").c_str()), 3);
  ASSERT_EQ(db.entries.size(), 3u);
  EXPECT_STREQ(db.entries[0].name, "ISS (ZARYA)");
  // Names are compared without regard to case: this one differs from the first in case alone and
  // still gets a suffix.
  EXPECT_STREQ(db.entries[1].name, "iss (zarya)_1");
  EXPECT_STREQ(db.entries[2].name, "DELTA 1 DEB");
  for (const SpaceDbEntry& e : db.entries) {
    std::string l1 = e.line1, l2 = e.line2;
    EXPECT_EQ(l1.substr(l1.size() - 2), "\r\n");
    EXPECT_EQ(l2.substr(l2.size() - 2), "\r\n");
    EXPECT_EQ(l1.size(), 71u);
  }
  EXPECT_NE(db.find("DELTA 1 DEB"), nullptr);
  EXPECT_EQ(db.find("NO SECOND LINE"), nullptr);  // the incomplete set at the end is dropped
  EXPECT_EQ(db.load("/no/such/file.tle"), 0);
}

TEST(SpaceDb, LongNamesAndLinesAreCutToTheirFields) {
  ModelInstall install;
  std::string longName(120, 'N');
  install.write("long.tle", longName + "\n" + kIss1 + std::string(40, '7') + "\n" + kIss2 + "\n");
  SpaceDb db;
  ASSERT_EQ(db.load(install.path("long.tle").c_str()), 1);
  EXPECT_EQ(std::string(db.entries[0].name).size(), 49u);
  EXPECT_EQ(std::string(db.entries[0].line1).size(), 79u);
}
