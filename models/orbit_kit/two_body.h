// The system's own Keplerian (two-body) orbit behind the orbit interface: six classical
// elements and an epoch, propagated without perturbations. Angles in degrees, lengths in km,
// the period in seconds, the mean motion in revolutions per day (the kit's TLE orbit answers
// radians and Earth radii instead). The period uses mu 398600.44 km^3/s^2, the velocity
// 398600.4418; altitudes are above a 6371 km sphere. Elements that are not an ellipse (e >= 1
// or a <= 0) propagate to nothing: the call fails and the state stays zero.
#pragma once

#include <string>

#include "models/orbit_kit/orbit_kit.h"

class cTwoBody : public IOrbit {
 public:
  cTwoBody(const cEarthWgs84* earth, const std::string& name);

  // Stores the elements (km, -, degrees) and recomputes the derived values.
  void setElements(double a, double e, double i, double argPerigee, double raan, double m0);
  // The ECI state at a Julian date (no allocation).
  int propagate(double julianDate, cEciTime* state) const;
  // True when the elements are an ellipse that can be propagated.
  bool usable() const { return a > 0.0 && e >= 0.0 && e < 1.0; }

  int getPosition(const cJulian& date, cEciTime* state) override;
  int getPositionJd(double julianDate, cEciTime* state) override;
  double Inclination() const override { return i; }
  double Eccentricity() const override { return e; }
  double RAAN() const override { return raan; }
  double ArgPerigee() const override { return argPerigee; }
  double BStar() const override { return 1.0; }
  double Drag() const override { return 1.0; }
  double mnMotion() const override { return mnMotionRevPerDay(); }
  double mnAnomaly() const override { return m0; }
  double TrueAnomaly() const override;
  cJulian Epoch() const override { return referenceDate; }
  double TPlusEpoch(const cJulian& date) const override {
    return (date.Date() - referenceDate.Date()) * 86400.0;
  }
  std::string SatName() const override { return name; }
  std::string TleName() const override { return std::string(); }
  std::string TleLine1() const override { return std::string(); }
  std::string TleLine2() const override { return std::string(); }
  double SemiMajor() const override { return a; }
  double SemiMinor() const override { return b; }
  double mnMotionRevPerDay() const override { return n; }
  double Major() const override { return 2.0 * SemiMajor(); }
  double Minor() const override { return 2.0 * SemiMinor(); }
  double Perigee() const override { return perigee; }
  double Apogee() const override { return apogee; }
  double Period() const override { return period; }
  const cEarthWgs84* Earth() const override { return earth; }

  static constexpr double kMuPeriod = 398600.44;
  static constexpr double kMuVelocity = 398600.4418;
  static constexpr double kSphereRadius = 6371.0;

  // Time of M0, written by the owner before it builds tracks.
  cJulian epoch{2451545.0};

 private:
  void derive();

  double a = 6678.14, e = 0, i = 28.5, argPerigee = 0, raan = 0, m0 = 0;
  double period = 0, perigee = 0, apogee = 0, n = 0, b = 0;
  cJulian referenceDate = cJulian::fromYearDay(2000, 1.0);
  std::string name;
  const cEarthWgs84* earth;
};
