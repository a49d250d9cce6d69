// Flight-plan geometry and schedule: terminator fixes, holdings (checked against GeographicLib
// on the sphere of the position offsets), climbs, estimated times, turns, arcs, time to go.
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "navigation/flight_plan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDegree = WC_MAP_CIRCUMFERENCE / 360;

// A flat map position from latitude and longitude.
WCoord at(double lat, double lon, double alt = 0) {
  return WCoord(lon * kMetresPerDegree, lat * kMetresPerDegree, alt);
}

FlightPoint* add(FlightPlan& plan, const char* name, const WCoord& pos, int leg = LEG_TF) {
  auto* p = new FlightPoint(&plan);
  p->setName(name, 0);
  p->pos = pos;
  p->term.type = leg;
  plan.addPoint(p);
  return p;
}

WCoord lla(const WCoord& c) {
  WCoord out;
  c.convertedCopy(out, WC_LLA);
  return out;
}

// Distance on the oracle sphere between a position and the result of Direct.
double missBy(const WCoord& got, double lat, double lon) {
  static const GeographicLib::Geodesic sphere(6378137.0, 0.0);
  WCoord g = lla(got);
  double d = 0;
  sphere.Inverse(g.lat, g.lon, lat, lon, d);
  return d;
}

}  // namespace

TEST(PlanGeometry, OnePointPlanIsUnchanged) {
  FlightPlan plan(nullptr, "P");
  FlightPoint* p = add(plan, "A", at(45, 6), LEG_FD);
  p->track = 0.5f, p->term.distance = 100;
  plan.computeLegs();
  plan.computeSchedule(0);
  EXPECT_EQ(p->term.fix.x, 0);
  EXPECT_EQ(p->distance, 0);
  EXPECT_EQ(p->eta, 0);
  EXPECT_FLOAT_EQ(p->track, 0.5f);
}

TEST(PlanGeometry, DmeCircleBesideTheCourseKeepsTheFix) {
  FlightPlan plan(nullptr, "P");
  add(plan, "A", at(45, 6), LEG_IF);
  // Course due north from A; the DME centre 50 km east with a radius of 1.2 x 10 km.
  FlightPoint* q = add(plan, "B", at(45, 6.64), LEG_FD);
  q->track = 0, q->term.distance = 10000;
  q->term.fix = WCoord(1, 2, 0);
  plan.computeLegs();
  EXPECT_EQ(q->legError, 1);
  EXPECT_EQ(q->term.fix.x, 1);
  EXPECT_EQ(q->term.fix.y, 2);
  // A circle that reaches the course (71.2 km east on the flat map, radius 84 km) gives a
  // crossing on the course line, on the circle.
  q->term.distance = 70000;
  plan.computeLegs();
  EXPECT_EQ(q->legError, 0);
  EXPECT_NEAR(q->term.fix.x, at(45, 6).x, 1e-6);
  EXPECT_NEAR(std::hypot(q->term.fix.x - q->pos.x, q->term.fix.y - q->pos.y), 84000, 1e-3);
  EXPECT_LT(std::fabs(q->term.fix.y - at(45, 6).y), 50000);
}

TEST(PlanGeometry, HoldingWithoutRecordMatchesTheSphere) {
  static const GeographicLib::Geodesic sphere(6378137.0, 0.0);
  FlightPlan plan(nullptr, "P");
  add(plan, "A", at(44.9, 6), LEG_IF);
  FlightPoint* q = add(plan, "H", at(45, 6), LEG_HM);
  q->speed = 60, q->term.distance = 0, q->term.radius = 1500, q->term.way = 1;
  q->term.bearing = (float)(30 * kPi / 180);
  plan.computeLegs();
  const PathTerminator& t = q->term;
  double bearing = 30.0, lat1, lon1, lat2, lon2, lat3, lon3;
  sphere.Direct(45, 6, bearing + 90, 3000, lat1, lon1);
  sphere.Direct(lat1, lon1, (double)(float)(30 * kPi / 180) * 180 / kPi + 180, 3600, lat2, lon2);
  sphere.Direct(45, 6, (double)(float)(30 * kPi / 180) * 180 / kPi + 180, 3600, lat3, lon3);
  EXPECT_LT(missBy(t.holdCorner1, lat1, lon1), 1e-3);
  EXPECT_LT(missBy(t.holdCorner2, lat2, lon2), 1e-3);
  EXPECT_LT(missBy(t.holdCorner3, lat3, lon3), 1e-3);
  EXPECT_FLOAT_EQ(t.holdHalfWidth, 1500);
  // The racetrack's legs are 3600 m on that sphere (the speed for a minute).
  double leg1 = 0, leg2 = 0;
  WCoord c1 = lla(t.holdCorner1), c2 = lla(t.holdCorner2), c3 = lla(t.holdCorner3);
  sphere.Inverse(c1.lat, c1.lon, c2.lat, c2.lon, leg1);
  sphere.Inverse(45, 6, c3.lat, c3.lon, leg2);
  EXPECT_NEAR(leg1, 3600, 1e-3);
  EXPECT_NEAR(leg2, 3600, 1e-3);
  EXPECT_NEAR(t.holdCentre2.x, (t.holdCorner2.x + t.holdCorner3.x) / 2, 1e-6);
}

TEST(PlanGeometry, ScheduleClimbsAndTimes) {
  struct Case {
    const char* what;
    float startSpeed;        // speed of the first point
    const FlightPlan::State* state;
    bool allUnknown;
  };
  FlightPlan::State slow;
  slow.speed = 0.5f;
  slow.pos = at(44, 5);
  FlightPlan::State fast;
  fast.speed = 100;
  fast.pos = at(44, 5);
  Case cases[] = {
      {"climb from speed 0", 0, nullptr, true},
      {"state at 0.5 m/s", 100, &slow, true},
      {"state at 100 m/s", 0, &fast, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightPlan plan(nullptr, "P");
    FlightPoint* a = add(plan, "A", at(45, 6), LEG_IF);
    a->speed = c.startSpeed;
    FlightPoint* b = add(plan, "B", WCoord(), LEG_CA);
    b->altitude = (float)(3000 * 0.3048);
    FlightPoint* d = add(plan, "C", at(45.1, 6.1), LEG_TF);
    plan.computeLegs();
    plan.computeSchedule(0, c.state);
    if (c.startSpeed == 0) {
      EXPECT_NEAR(b->distance, 128.611 * 60, 1e-2);
    }
    for (FlightPoint* p : {b, d}) {
      if (c.allUnknown) {
        EXPECT_EQ(p->eta, -1) << p->name;
      } else {
        EXPECT_NE(p->eta, -1) << p->name;
      }
    }
    // From a state the first point's time is negative: the time still needed to reach it.
    if (!c.allUnknown) {
      EXPECT_LT(a->eta, 0);
      EXPECT_GT(d->eta, b->eta);
      EXPECT_GT(b->eta, a->eta);
    }
  }
}

TEST(PlanGeometry, TurnAngles) {
  struct Case {
    const char* what;
    std::vector<WCoord> points;
    std::vector<int> turns;
  };
  Case cases[] = {
      {"straight line", {at(45, 6), at(45, 6.1), at(45, 6.2)}, {180, 180, 180}},
      {"right angle", {at(45, 6), at(45, 6.1), at(45.1, 6.1)}, {180, 90, 180}},
      {"neighbours on one ray", {at(45, 6), at(45, 6.1), at(45, 6.05)}, {180, 0, 180}},
      // Two points on one spot: each takes the point beyond the other instead.
      {"widened", {at(45.1, 6), at(45, 6), at(45, 6), at(45, 6.1)}, {180, 90, 90, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightPlan plan(nullptr, "P");
    for (const WCoord& w : c.points) add(plan, "X", w);
    plan.computeTurns();
    for (size_t i = 0; i < c.turns.size(); i++)
      EXPECT_NEAR(plan.at((int)i)->turn, c.turns[i], 1) << i;
  }
}

TEST(PlanGeometry, ArcsRadiusFixLegsAndTimeToGo) {
  EXPECT_EQ(FlightPlan::arcRadiusFor(0, 10), 0);  // nothing tried
  // For a = 3 the arc of c = 4 (r 5, angle 2 atan(3/4)) is found among c = 1 .. 29.
  double arc4 = 2 * kPi * 5 * (2 * std::atan(0.75) * 180 / kPi) / 360;
  EXPECT_EQ(FlightPlan::arcRadiusFor(3, arc4), 4);
  EXPECT_EQ(FlightPlan::arcRadiusFor(3, 1e9), 1);  // the longest arc: the smallest c
  EXPECT_EQ(FlightPlan::arcRadiusFor(3, 0), 29);   // the shortest: the largest c

  // An RF leg: radius from its centre, arc length and angle between its ends.
  FlightPlan plan(nullptr, "P");
  add(plan, "A", at(45, 6), LEG_IF);
  FlightPoint* rf = add(plan, "B", at(45, 6.1), LEG_RF);
  rf->term.fix = at(45.05, 6.1);
  FlightPoint* c = add(plan, "C", at(45.1, 6.1), LEG_TF);
  plan.computeLegs();
  plan.computeSchedule(0);
  double radius = rf->term.fix.distanceTo(WCoord(rf->pos.x, rf->pos.y, rf->term.fix.z));
  EXPECT_NEAR(rf->term.radius, radius, 1e-2);
  EXPECT_NEAR(rf->term.bearing, kPi, 1e-3);
  EXPECT_NEAR(rf->term.distance, rf->term.fix.arcLength(c->pos, rf->pos), 1);
  EXPECT_FLOAT_EQ(c->distance, rf->term.distance);

  FlightPlan flat(nullptr, "F");
  add(flat, "A", WCoord(0, 0, 0));
  add(flat, "B", WCoord(300, 400, 0));
  add(flat, "C", WCoord(300, 1400, 0));
  EXPECT_EQ(flat.timeToGo(10, nullptr), 150);
  EXPECT_EQ(flat.timeToGo(10, "B"), 100);
  EXPECT_EQ(flat.timeToGo(10, "nowhere"), -2);
  EXPECT_EQ(flat.timeToGo(0, "A"), 999999999);
  double heading = -1;
  EXPECT_EQ(flat.legHeading(2, &heading), 0);
  EXPECT_EQ(heading, -1);
  EXPECT_EQ(flat.legHeading(0, &heading), 1);
}

TEST(PlanGeometry, AddingAPointAndCheckingComputeTheLegsAgain) {
  FlightPlan plan(nullptr, "P");
  add(plan, "A", at(45, 6), LEG_IF);
  // A course of 1000 m due east from B: its fix is known as soon as the point is added.
  auto* b = new FlightPoint(&plan);
  b->setName("B", 0);
  b->pos = at(45, 6.1);
  b->term.type = LEG_FC;
  b->track = (float)(kPi / 2);
  b->term.distance = 1000;
  plan.addPoint(b);
  EXPECT_NEAR(b->term.fix.x - b->pos.x, 1000, 1);
  EXPECT_NEAR(b->term.fix.y, b->pos.y, 1);

  // A longer course is taken by the plan's check.
  b->term.distance = 3000;
  EXPECT_EQ(plan.check(), nullptr);
  EXPECT_NEAR(b->term.fix.x - b->pos.x, 3000, 1);
}
