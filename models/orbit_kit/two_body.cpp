/*
 * Turns six Keplerian elements and a date into an inertial position and velocity. Whenever the
 * elements change, the period, apsides, mean motion and minor axis are derived again, and
 * propagation relies on that stored period. Each propagation scales the time since the epoch to a
 * mean anomaly, solves for the eccentric anomaly and rotates the result out of the orbital plane.
 */
#include "models/orbit_kit/two_body.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = 0.017453292519943295;

}  // namespace

cTwoBody::cTwoBody(const cEarthWgs84* earthModel, const std::string& satName)
    : name(satName), earth(earthModel) {
  derive();
}

void cTwoBody::setElements(double sa, double se, double si, double sw, double sraan,
                           double sm0) {
  a = sa;
  e = se;
  i = si;
  argPerigee = sw;
  raan = sraan;
  m0 = sm0;
  derive();
}

void cTwoBody::derive() {
  // The default axis of 6678.14 km gives about 5431 seconds and 15.91 revolutions per day.
  // Unusable axes give 0, which also keeps the next division away from zero.
  period = a > 0.0 ? 2.0 * kPi * std::sqrt(a * a * a / kMuPeriod) : 0.0;
  perigee = (1.0 - e) * a - kSphereRadius;
  apogee = (1.0 + e) * a - kSphereRadius;
  n = period > 0.0 ? 86400.0 / period : 0.0;
  b = e >= 0.0 && e < 1.0 ? a * std::sqrt(1.0 - e * e) : 0.0;
}

double cTwoBody::TrueAnomaly() const {
  if (!usable()) return 0.0;
  double E = eccentricAnomalyOf(m0 * kDegToRad, e);
  return 2.0 * std::atan(std::tan(E / 2.0) * std::sqrt((1.0 + e) / (1.0 - e)));
}

int cTwoBody::getPosition(const cJulian& date, cEciTime* state) {
  return propagate(date.Date(), state);
}

int cTwoBody::getPositionJd(double julianDate, cEciTime* state) {
  return propagate(julianDate, state);
}

int cTwoBody::propagate(double t, cEciTime* state) const {
  *static_cast<cEci*>(state) = cEci();
  state->date = cJulian(t);
  if (!usable() || !std::isfinite(t)) return KIT_UNUSABLE;
  double q = (t - epoch.Date()) * 86400.0 / period;
  // Whole revolutions are dropped and the sign is kept: q = 2.25 adds 90 degrees to M0, q = -0.25
  // takes 90 away.
  double f = q - std::trunc(q);
  double m = (f * 360.0 + m0) * kDegToRad;
  double E = eccentricAnomalyOf(m, e);
  double nu = 2.0 * std::atan(std::tan(E / 2.0) * std::sqrt((1.0 + e) / (1.0 - e)));
  double r = a * (1.0 - e * std::cos(E));
  double u = nu + argPerigee * kDegToRad;
  double O = raan * kDegToRad, inc = i * kDegToRad;
  double cu = std::cos(u), su = std::sin(u), cO = std::cos(O), sO = std::sin(O);
  double ci = std::cos(inc), si = std::sin(inc);
  double x = r * (cu * cO - su * sO * ci);
  // The point at argument of latitude u turned by the inclination and the node.
  double y = r * (sO * cu + cO * su * ci);
  double z = r * su * si;
  double h = std::sqrt(kMuVelocity * a * (1.0 - e * e));
  // Radial rate over r: h e sin(nu) / p / r, with p = r (1 + e cos(nu)).
  double k = h * e * std::sin(nu) / (r * r * (1.0 + e * std::cos(nu)));
  state->position[0] = x;
  state->position[1] = y;
  state->position[2] = z;
  // Each component is a radial part, k times the position, plus a transverse part of size h / r.
  // On a circle k is 0, leaving about 7.546 km/s at 7000 km.
  state->velocity[0] = k * x - (h / r) * (sO * cu * ci + su * cO);
  state->velocity[1] = k * y - (h / r) * (su * sO - cu * cO * ci);
  state->velocity[2] = k * z + (h / r) * si * cu;
  return KIT_OK;
}
