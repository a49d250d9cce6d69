// Terminal procedures expanded into flight points: the transition filters of SIDs, STARs and
// approaches, points from legs (fixes, runways, fixless legs, repeated legs), the SID's
// altitude profile and the terminator values taken from a leg.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "navigation/flight_plan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct LegSpec {
  const char* transition;
  const char* fix;
  const char* terminator;
  float altitude = 0, value8 = 0;
};

// An airport with a runway, navaids and waypoints for the procedures' fixes.
struct Terminal {
  RNav nav;
  Terminal() {
    auto place = [](auto* r, double lat, double lon) {
      r->latitude = lat, r->longitude = lon;
      return r;
    };
    place(nav.createAirport("LFAA", "LF"), 45, 6);
    place(nav.createRunway("27", "LFAA", "LF"), 45.01, 6.02);
    place(nav.createNavaid("NAV1", "LF"), 45.2, 6.2)->value2 = 113.5f;
    const char* names[] = {"WP1", "WP2", "WP3", "WP4"};
    for (int i = 0; i < 4; i++) place(nav.createWaypoint(names[i], "LF"), 45.1 + i * 0.1, 5.9);
    nav.link();
  }
  AirRefProcedure* procedure(const char* name, int kind, const std::vector<LegSpec>& legs) {
    AirRefProcedure* proc = nav.createProcedure(name, "LFAA", "LF", kind);
    for (const LegSpec& s : legs) {
      auto leg = std::make_unique<AirProcLeg>();
      navCopyText(leg->transition, sizeof leg->transition, s.transition);
      navCopyText(leg->fixIdent, sizeof leg->fixIdent, s.fix);
      if (s.fix[0]) navCopyText(leg->fixRegion, sizeof leg->fixRegion, "LF");
      navCopyText(leg->text4, sizeof leg->text4, s.terminator);
      leg->altitude = s.altitude, leg->value8 = s.value8;
      proc->legs.push_back(std::move(leg));
    }
    return proc;
  }
};

FlightPoint* airportPoint(FlightPlan& plan, const char* procedure, const char* via,
                          bool inPlan = true) {
  auto* ap = new FlightPoint(&plan);
  ap->setName("LFAA", 0);
  ap->refKind = NRK_Airport;
  navCopyText(ap->icao, sizeof ap->icao, "LF");
  navCopyText(ap->SidStar, sizeof ap->SidStar, procedure);
  navCopyText(ap->runway, sizeof ap->runway, "RW27");
  navCopyText(ap->via, sizeof ap->via, via);
  if (inPlan) plan.addPoint(ap);
  return ap;
}

std::vector<std::string> names(const FlightPlan& plan) {
  std::vector<std::string> out;
  for (FlightPoint* p : plan.points) out.push_back(p->name);
  return out;
}

}  // namespace

TEST(PlanProcedures, SidTransitionsAndAltitudes) {
  Terminal t;
  t.procedure("DEP1", PK_Sid,
              {{"RW27", "WP1", "TF", 3000},
               {"ABC", "NAV1", "TF", 5000},
               {"XYZ", "WP4", "TF", 9000},
               {"ALL", "WP3", "TF", 0, 4000},
               {"", "WP3", "TF"},  // the same fix and terminator again: no point
               {"", "", "TF"},     // no fix: no point
               {"", "", "CA"}});
  const double ft = 0.3048;
  struct Case {
    const char* via;
    std::vector<std::string> points;
    std::vector<double> altitudes;  // of the procedure points, feet
  } cases[] = {
      {"", {"LFAA", "WP1", "NAV1", "WP4", "WP3", "--"}, {3000, 5000, 9000, 4000, 4000}},
      {"ABC", {"LFAA", "WP1", "NAV1", "WP3", "--"}, {3000, 5000, 4000, 4000}},
      {"xyz", {"LFAA", "WP1", "WP4", "WP3", "--"}, {3000, 9000, 4000, 4000}},
  };
  for (const Case& c : cases) {
    FlightPlan plan(&t.nav, "P");
    FlightPoint* ap = airportPoint(plan, "DEP1", c.via);
    ASSERT_EQ(plan.expandProcedure(ap, PK_Sid), 1) << c.via;
    EXPECT_EQ(names(plan), c.points) << c.via;
    EXPECT_STREQ(ap->desc, "Departure RW27");
    ASSERT_EQ(plan.count(), (int)c.altitudes.size() + 1) << c.via;
    for (int i = 1; i < plan.count(); i++) {
      const FlightPoint* p = plan.at(i);
      EXPECT_NEAR(p->altitude, c.altitudes[(size_t)i - 1] * ft, 1e-3) << c.via << " " << i;
      EXPECT_STREQ(p->desc, "SID DEP1");
      EXPECT_EQ(p->procedure, PK_Sid);
      EXPECT_STREQ(p->SidStar, "DEP1");
      EXPECT_STREQ(p->via, c.via);
    }
  }
  // Points stand on their fixes; the navaid gives its frequency; the fixless climb has none.
  FlightPlan plan(&t.nav, "P");
  FlightPoint* ap = airportPoint(plan, "DEP1", "");
  plan.expandProcedure(ap, PK_Sid);
  EXPECT_EQ(plan.at(1)->navRef, t.nav.findWaypoint("WP1", "LF"));
  EXPECT_EQ(plan.at(1)->refKind, NRK_Waypoint);
  EXPECT_EQ(plan.at(2)->navRef, t.nav.findNavaid("NAV1", "LF"));
  EXPECT_FLOAT_EQ(plan.at(2)->frequency, 113.5f);
  EXPECT_NEAR(plan.at(2)->term.fix.x, plan.at(2)->pos.x, 1e-6);
  const FlightPoint* climb = plan.at(5);
  EXPECT_STREQ(climb->legName(), "CA");
  EXPECT_EQ(climb->navRef, nullptr);
  EXPECT_EQ(climb->refKind, NRK_None);
}

TEST(PlanProcedures, SidPutsTheAirportFirstAndUnknownKindsChangeNothing) {
  Terminal t;
  t.procedure("DEP1", PK_Sid, {{"", "WP1", "TF"}});
  FlightPlan plan(&t.nav, "P");
  auto* en = new FlightPoint(&plan);
  en->setName("WP4", 0);
  en->refKind = NRK_Waypoint;
  plan.addPoint(en);
  FlightPoint* ap = airportPoint(plan, "DEP1", "", false);
  EXPECT_EQ(plan.expandProcedure(ap, 115), 0);
  EXPECT_EQ(plan.count(), 1);
  ASSERT_EQ(plan.expandProcedure(ap, PK_Sid), 1);  // the plan takes the airport point
  EXPECT_EQ(names(plan), (std::vector<std::string>{"LFAA", "WP4", "WP1"}));
  EXPECT_EQ(plan.at(0), ap);
  // A procedure that does not exist: a known kind, nothing added.
  FlightPoint* missing = airportPoint(plan, "NONE", "", false);
  EXPECT_EQ(plan.expandProcedure(missing, PK_Star), 1);
  EXPECT_EQ(plan.count(), 3);
  delete missing;
}

TEST(PlanProcedures, StarSkipsOtherRunwaysAndEndsOnTheRunway) {
  Terminal t;
  t.procedure("ARR1", PK_Star,
              {{"RW09", "WP1", "TF"},
               {"RW27", "WP2", "TF"},
               {"ABC", "WP3", "TF"},
               {"", "RW27", "CF", 2550}});
  FlightPlan plan(&t.nav, "P");
  FlightPoint* ap = airportPoint(plan, "ARR1", "");
  ASSERT_EQ(plan.expandProcedure(ap, PK_Star), 1);
  EXPECT_EQ(names(plan), (std::vector<std::string>{"LFAA", "WP2", "WP3", "RW27"}));
  const FlightPoint* rw = plan.at(3);
  EXPECT_EQ(rw->refKind, NRK_Runway);
  EXPECT_EQ(rw->navRef, t.nav.findRunway("27", "LFAA", "LF"));
  EXPECT_STREQ(rw->runway, "27");
  EXPECT_STREQ(rw->desc, "LFAA");
  ASSERT_NE(rw->remark, nullptr);
  EXPECT_STREQ(rw->remark, "Runway");
  EXPECT_FLOAT_EQ(rw->term.altitude, 2550);  // not a whole hundred: kept as it is
  // The plan list's update binds every point again: the runway point stays on its runway, and
  // so does the point of a saved plan read back.
  plan.computeTurns();
  EXPECT_EQ(rw->navRef, t.nav.findRunway("27", "LFAA", "LF"));
  {
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(plan.write(f), 1);
    rewind(f);
    FlightPlan back(&t.nav, "Q");
    ASSERT_EQ(back.read(f, 610), 1);
    fclose(f);
    back.computeTurns();
    ASSERT_EQ(back.points.size(), 4u);
    EXPECT_EQ(back.at(3)->navRef, t.nav.findRunway("27", "LFAA", "LF"));
    EXPECT_EQ(back.at(3)->checkData(), nullptr);
  }
  EXPECT_STREQ(plan.at(1)->desc, "STAR ARR1");
  EXPECT_EQ(plan.at(1)->remark, nullptr);
  // An approach passes only the named transition, "ALL" and the empty one (not the runway's).
  t.procedure("APP1", PK_Approach,
              {{"RW27", "WP1", "TF"}, {"ABC", "WP2", "TF"}, {"ALL", "WP3", "TF"}});
  FlightPlan appr(&t.nav, "A");
  FlightPoint* ap2 = airportPoint(appr, "APP1", "ABC");
  ASSERT_EQ(appr.expandProcedure(ap2, PK_Approach), 1);
  EXPECT_EQ(names(appr), (std::vector<std::string>{"LFAA", "WP2", "WP3"}));
  EXPECT_STREQ(appr.at(1)->desc, "APPR APP1");
}

TEST(PlanProcedures, TerminatorValuesFromTheLeg) {
  Terminal t;
  FlightPlan plan(&t.nav, "P");
  FlightPoint* ap = airportPoint(plan, "X", "");
  AirProcLeg leg;
  navCopyText(leg.fixIdent, sizeof leg.fixIdent, "WP2");
  navCopyText(leg.fixRegion, sizeof leg.fixRegion, "LF");
  navCopyText(leg.text4, sizeof leg.text4, "HF");
  leg.value3 = 180, leg.value4 = 1.5f, leg.value5 = 2, leg.value10 = 90, leg.altitude = 3000;
  FlightPoint p(&plan);
  ASSERT_EQ(plan.fillFromLeg(ap, &p, &leg), 1);
  EXPECT_STREQ(p.legName(), "HF");
  EXPECT_NEAR(p.term.radius, kPi, 1e-5);
  EXPECT_NEAR(p.term.altitude, 914.4, 1e-3);
  EXPECT_FLOAT_EQ(p.term.distance, 3704);
  EXPECT_EQ(p.term.way, -1);
  EXPECT_FLOAT_EQ(p.track, 1.5f);
  EXPECT_FLOAT_EQ(p.speed, 90);
  EXPECT_FLOAT_EQ(p.altitude, 3000);
  leg.code3 = 'R';
  FlightPoint q(&plan);
  ASSERT_EQ(plan.fillFromLeg(ap, &q, &leg), 1);
  EXPECT_EQ(q.term.way, 1);
  // A fix that is no navaid, waypoint or runway of the airport gives no point.
  navCopyText(leg.fixIdent, sizeof leg.fixIdent, "RW09");
  FlightPoint r(&plan);
  EXPECT_EQ(plan.fillFromLeg(ap, &r, &leg), 0);
}

TEST(PlanProcedures, RunwayTransitionNames) {
  struct Case {
    const char* name;
    bool runway;
  } cases[] = {{"RW27", true},   {"rw09L", true},   {"RW27C", true},
               {"RW2", false},   {"ALL", false},    {"ABCDE", false},
               {"RW27X", false}, {"RW27LL", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(FlightPlan::isRunwayTransition(c.name), c.runway) << c.name;
}
