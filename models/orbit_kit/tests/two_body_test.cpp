/*
 * These tests check the two-body orbit against closed formulas: period, apsides, constant radius
 * on a circle, vis-viva on an ellipse, and refusal of elements that are no ellipse. The program
 * replaces the global allocation operators with counting ones, and the last test reads that
 * counter around a run of propagations. Elements are set first and the epoch may be moved
 * afterwards, since it is read at each propagation.
 */
#include "models/orbit_kit/two_body.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
// Constant initialisation makes the counter ready before any dynamic initialiser allocates, and
// atomic increments keep it right if several threads allocate.
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this test program, so that a propagation can show it makes none.
void* operator new(std::size_t size) {
  // A request for 0 bytes becomes 1, because malloc(0) may return null, which would be taken for
  // exhausted memory.
  g_allocations++;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must hand it back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const double kPi = 3.14159265358979323846;

double norm(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

TEST(TwoBody, DefaultsGiveTheLowCircularOrbit) {
  cTwoBody orbit(wgs84Earth(), "Sat");
  double period = 2 * kPi * std::sqrt(6678.14 * 6678.14 * 6678.14 / 398600.44);
  EXPECT_DOUBLE_EQ(orbit.Period(), period);
  // 6678.14 - 6371 = 307.14 km; with zero eccentricity perigee and apogee agree.
  EXPECT_NEAR(orbit.Perigee(), 307.14, 1e-9);
  EXPECT_NEAR(orbit.Apogee(), 307.14, 1e-9);
  EXPECT_DOUBLE_EQ(orbit.mnMotionRevPerDay(), 86400.0 / period);
  EXPECT_DOUBLE_EQ(orbit.mnMotion(), orbit.mnMotionRevPerDay());
  EXPECT_DOUBLE_EQ(orbit.SemiMinor(), orbit.SemiMajor());
  EXPECT_DOUBLE_EQ(orbit.Major(), 2 * 6678.14);
  EXPECT_EQ(orbit.Inclination(), 28.5);
  EXPECT_EQ(orbit.BStar(), 1.0);
  EXPECT_EQ(orbit.Drag(), 1.0);
  EXPECT_EQ(orbit.TleName(), "");
  EXPECT_EQ(orbit.TleLine1(), "");
  EXPECT_EQ(orbit.TleLine2(), "");
  EXPECT_EQ(orbit.SatName(), "Sat");
  // Two dates are in play: Epoch() and TPlusEpoch() use the fixed reference date, while
  // propagation uses the public epoch half a day later. From 2451544.5 to 2451545.5 is one day,
  // hence 86400 seconds.
  EXPECT_EQ(orbit.Epoch().Date(), 2451544.5);  // day 1 of 2000
  EXPECT_EQ(orbit.epoch.Date(), 2451545.0);
  EXPECT_EQ(orbit.TPlusEpoch(cJulian(2451545.5)), 86400.0);
  EXPECT_EQ(orbit.Earth(), wgs84Earth());
}

TEST(TwoBody, CircularOrbitKeepsItsRadiusWithoutRadialVelocity) {
  cTwoBody orbit(wgs84Earth(), "C");
  orbit.setElements(7000, 0, 51.6, 30, 120, 45);
  for (double minutes : {0.0, 13.0, 47.5, 300.0, -200.0}) {
    cEciTime s;
    ASSERT_EQ(orbit.propagate(2451545.0 + minutes / 1440.0, &s), KIT_OK);
    EXPECT_NEAR(norm(s.position), 7000.0, 1e-6) << minutes;
    EXPECT_NEAR(dot(s.position, s.velocity), 0.0, 1e-6) << minutes;
    EXPECT_NEAR(norm(s.velocity), std::sqrt(398600.4418 / 7000.0), 1e-9) << minutes;
  }
  // On a circle the true anomaly equals the mean anomaly; it is taken from M0 at the epoch, so the
  // propagations above do not move it.
  EXPECT_NEAR(orbit.TrueAnomaly(), 45 * kPi / 180, 1e-12);
}

TEST(TwoBody, ADateBeforeTheEpochIsTheDateOnePeriodLater) {
  cTwoBody orbit(wgs84Earth(), "E");
  orbit.setElements(12000, 0.3, 40, 70, 10, 5);
  orbit.epoch = cJulian(2455000.25);
  double periodDays = orbit.Period() / 86400.0;
  for (double before : {0.1, 0.37, 0.9}) {
    cEciTime early, late;
    double t = 2455000.25 - before * periodDays;
    ASSERT_EQ(orbit.propagate(t, &early), KIT_OK);
    ASSERT_EQ(orbit.propagate(t + periodDays, &late), KIT_OK);
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(early.position[k], late.position[k], 1e-3) << before;  // dates resolve ~40 us
      EXPECT_NEAR(early.velocity[k], late.velocity[k], 1e-6) << before;
    }
    // The state carries the date that was asked for, not the equivalent one a period later.
    EXPECT_EQ(early.date.Date(), t);
  }
}

TEST(TwoBody, EllipseHasItsPerigeeAndApogeeRadii) {
  cTwoBody orbit(wgs84Earth(), "M");
  orbit.setElements(26600, 0.74, 63.4, 270, 0, 0);  // at perigee at the epoch
  cEciTime s;
  ASSERT_EQ(orbit.propagate(orbit.epoch.Date(), &s), KIT_OK);
  EXPECT_NEAR(norm(s.position), 26600 * 0.26, 1e-6);
  // Half a period after perigee the satellite is at apogee, a(1 + e) = 26600 * 1.74 = 46284 km.
  ASSERT_EQ(orbit.propagate(orbit.epoch.Date() + orbit.Period() / 2 / 86400, &s), KIT_OK);
  EXPECT_NEAR(norm(s.position), 26600 * 1.74, 1e-3);
  EXPECT_NEAR(orbit.Perigee(), 26600 * 0.26 - 6371, 1e-9);
  EXPECT_NEAR(orbit.Apogee(), 26600 * 1.74 - 6371, 1e-9);
  EXPECT_NEAR(orbit.SemiMinor(), 26600 * std::sqrt(1 - 0.74 * 0.74), 1e-9);
  // Vis-viva holds at every point.
  for (double f : {0.1, 0.33, 0.8}) {
    ASSERT_EQ(orbit.propagate(orbit.epoch.Date() + f * orbit.Period() / 86400, &s), KIT_OK);
    double v = norm(s.velocity), r = norm(s.position);
    EXPECT_NEAR(v * v, 398600.4418 * (2 / r - 1 / 26600.0), 1e-6) << f;
  }
}

TEST(TwoBody, ElementsThatAreNoEllipseGiveNothingAndNoNaN) {
  // A parabola, a hyperbola, a zero axis and a negative axis; each would put a zero or a negative
  // number into a division or a square root.
  struct Case { double a, e; } cases[] = {{7000, 1.0}, {7000, 1.5}, {0, 0.1}, {-7000, 0.1}};
  for (const Case& c : cases) {
    cTwoBody orbit(wgs84Earth(), "X");
    orbit.setElements(c.a, c.e, 10, 0, 0, 30);
    cEciTime s;
    EXPECT_NE(orbit.propagate(2451545.1, &s), KIT_OK) << c.a << " " << c.e;
    for (int k = 0; k < 3; k++) EXPECT_EQ(s.position[k], 0.0);
    EXPECT_FALSE(std::isnan(orbit.Period()));
    EXPECT_FALSE(std::isnan(orbit.mnMotionRevPerDay()));
    EXPECT_FALSE(std::isnan(orbit.SemiMinor()));
    EXPECT_EQ(orbit.TrueAnomaly(), 0.0);
  }
}

TEST(TwoBody, PropagationAllocatesNothing) {
  cTwoBody orbit(wgs84Earth(), "A");
  orbit.setElements(20000, 0.1, 28.4, 288.35, 204, 18.17);
  cEciTime s;
  // The count is taken after the orbit is built, as its name string may allocate, and the loop
  // holds no test macro that could add to it.
  long before = g_allocations.load();
  for (int k = 0; k < 250; k++) orbit.propagate(2451545.0 + k / 1000.0, &s);
  EXPECT_EQ(g_allocations.load(), before);
}
