// The orbit kit: Julian dates, the WGS-84 Earth model, ECI states, the NORAD two-line element
// set, the orbit interface IOrbit (27 slots in a fixed order), the kit's TLE orbit propagated
// by SGP4/SDP4 (models/orbit_kit/sgp4.h), and the satellite object cSatellite with the step
// from ECI to latitude, longitude and altitude over WGS-84 and the decay report.
// Units: ECI positions in km, velocities in km/s, dates in Julian days (UT). The TLE orbit
// answers angles in radians and axes in Earth radii; cTwoBody (two_body.h) answers degrees
// and kilometres. No operation that propagates allocates memory.
#pragma once

#include <memory>
#include <string>

#include "models/orbit_kit/sgp4.h"

// The kit's Julian date.
class cJulian {
 public:
  cJulian() = default;
  explicit cJulian(double jd) : date(jd) {}
  // Day of the year: 1.0 is 1 January 00:00 of the (four-digit) year.
  static cJulian fromYearDay(int year, double day);
  double Date() const { return date; }
  // Greenwich mean sidereal time, radians in [0, 2pi).
  double toGmst() const { return orbit_kit::Sgp4::gmst(date); }
  double spanMin(const cJulian& other) const { return (date - other.date) * 1440.0; }

 private:
  double date = 2451545.0;
};

// The WGS-84 Earth.
class cEarthWgs84 {
 public:
  double radiusKm() const { return 6378.137; }
  double flattening() const { return 1.0 / 298.257223563; }
};

// One process-wide instance, for owners that need one.
const cEarthWgs84* wgs84Earth();

// An ECI state: position (km) and velocity (km/s).
struct cEci {
  double position[3] = {0, 0, 0};
  double velocity[3] = {0, 0, 0};
};

// An ECI state at a date.
struct cEciTime : cEci {
  cJulian date;
};

// Results of the kit's propagations.
enum OrbitKitResult {
  KIT_OK = 0,
  KIT_DECAYED = orbit_kit::SGP4_DECAYED,  // the satellite is no longer in orbit
  KIT_UNUSABLE = 100,                     // elements that cannot be propagated
};

// A NORAD two-line element set decoded by column. Epoch years of two digits below 57 are
// 2000 + y, else 1900 + y.
class cTle {
 public:
  // Decodes the set; false (with error() saying why) when a line is too short for its orbital
  // fields, a field is not a number, the lines are not numbered 1 and 2, the eccentricity is
  // 1 or more or the mean motion is not above 0. Leading and trailing blanks are ignored.
  bool parse(const std::string& name, const std::string& line1, const std::string& line2);
  const std::string& error() const { return failure; }

  std::string satName, line1, line2;
  int catalogueNumber = 0;
  char classification = 'U';
  int launchYear2 = 0, launchNumber = 0;  // columns 10-11 and 12-14 (0 when blank)
  std::string piece;                      // columns 15-17, trimmed
  int epochYear = 2000;                   // four digits
  double epochDay = 1.0;                  // day of the year with its fraction
  double ndotHalf = 0;                    // first derivative of the mean motion / 2 (rev/day^2)
  double nddotSixth = 0;                  // second derivative / 6 (rev/day^3)
  double bstar = 0;                       // drag term (1 / Earth radii)
  int elementSetNumber = 0;
  double inclinationDeg = 0, raanDeg = 0, eccentricity = 0, argPerigeeDeg = 0,
         meanAnomalyDeg = 0;
  double meanMotion = 0;  // revolutions per day
  int revolutionNumber = 0;

  cJulian epoch() const { return cJulian::fromYearDay(epochYear, epochDay); }

 private:
  std::string failure;
};

// The orbit interface; the slot order is fixed.
class IOrbit {
 public:
  virtual ~IOrbit();                                                            // 0
  virtual int getPosition(const cJulian& date, cEciTime* state) = 0;          // 1
  virtual int getPositionJd(double julianDate, cEciTime* state) = 0;          // 2
  virtual double Inclination() const = 0;                                     // 3
  virtual double Eccentricity() const = 0;                                    // 4
  virtual double RAAN() const = 0;                                            // 5
  virtual double ArgPerigee() const = 0;                                      // 6
  virtual double BStar() const = 0;                                           // 7
  virtual double Drag() const = 0;                                            // 8
  virtual double mnMotion() const = 0;                                        // 9
  virtual double mnAnomaly() const = 0;                                       // 10
  virtual double TrueAnomaly() const = 0;                                     // 11
  virtual cJulian Epoch() const = 0;                                          // 12
  virtual double TPlusEpoch(const cJulian& date) const = 0;                   // 13
  virtual std::string SatName() const = 0;                                    // 14
  virtual std::string TleName() const = 0;                                    // 15
  virtual std::string TleLine1() const = 0;                                   // 16
  virtual std::string TleLine2() const = 0;                                   // 17
  virtual double SemiMajor() const = 0;                                       // 18
  virtual double SemiMinor() const = 0;                                       // 19
  virtual double mnMotionRevPerDay() const = 0;                               // 20
  virtual double Major() const = 0;                                           // 21
  virtual double Minor() const = 0;                                           // 22
  virtual double Perigee() const = 0;                                         // 23
  virtual double Apogee() const = 0;                                          // 24
  virtual double Period() const = 0;                                          // 25
  virtual const cEarthWgs84* Earth() const = 0;                               // 26
};

// The eccentric anomaly (radians) for a mean anomaly (radians) and an eccentricity: exactly
// 50 Newton steps on Kepler's equation, no tolerance test.
double eccentricAnomalyOf(double meanAnomaly, double e);
// The true anomaly (radians) from the eccentric anomaly of eccentricAnomalyOf.
double trueAnomalyOf(double meanAnomaly, double e);

// The kit's TLE orbit (SGP4 below a 225-minute period, SDP4 above). Angles in radians, axes in
// Earth radii (of the model, 6378.135 km), perigee and apogee altitudes in km, the period in
// seconds, the mean motion of slot 9 in radians per minute.
class cOrbit : public IOrbit {
 public:
  cOrbit(const cTle& tle, const cEarthWgs84* earth);
  // The error of the initialisation (KIT_OK when the set can be propagated).
  int initResult() const { return initError; }

  int getPosition(const cJulian& date, cEciTime* state) override;
  int getPositionJd(double julianDate, cEciTime* state) override;
  // Minutes after the epoch; the kit's error code (KIT_DECAYED: filled but below ground).
  int propagateMinutes(double tsince, cEciTime* state);
  double Inclination() const override { return sgp4.el.inclo; }
  double Eccentricity() const override { return sgp4.el.ecco; }
  double RAAN() const override { return sgp4.el.nodeo; }
  double ArgPerigee() const override { return sgp4.el.argpo; }
  double BStar() const override { return sgp4.el.bstar; }
  double Drag() const override { return tle.ndotHalf; }
  double mnMotion() const override { return sgp4.noUnkozai; }
  double mnAnomaly() const override { return sgp4.el.mo; }
  double TrueAnomaly() const override { return trueAnomalyOf(sgp4.el.mo, sgp4.el.ecco); }
  cJulian Epoch() const override { return epochDate; }
  double TPlusEpoch(const cJulian& date) const override {
    return (date.Date() - epochDate.Date()) * 86400.0;
  }
  std::string SatName() const override { return tle.satName; }
  std::string TleName() const override { return tle.satName; }
  std::string TleLine1() const override { return tle.line1; }
  std::string TleLine2() const override { return tle.line2; }
  double SemiMajor() const override { return sgp4.ao; }
  double SemiMinor() const override;
  double mnMotionRevPerDay() const override { return tle.meanMotion; }
  double Major() const override { return 2.0 * SemiMajor(); }
  double Minor() const override { return 2.0 * SemiMinor(); }
  double Perigee() const override;
  double Apogee() const override;
  double Period() const override;
  const cEarthWgs84* Earth() const override { return earth; }

  const cTle& elementSet() const { return tle; }

 private:
  cTle tle;
  const cEarthWgs84* earth;
  cJulian epochDate;
  orbit_kit::Sgp4 sgp4;
  int initError = KIT_OK;
};

// Latitude and longitude (degrees, longitude in [-180, 180]) and altitude (km) over WGS-84.
struct cGeo {
  double latDeg = 0, lonDeg = 0, altKm = 0;
};

// A satellite: an orbit and the Earth model. Built on an element set it owns the kit's TLE
// orbit; built on another orbit (a cTwoBody) it only refers to it.
class cSatellite {
 public:
  cSatellite(const cTle& tle, const cEarthWgs84* earth);
  cSatellite(IOrbit* orbit, const cEarthWgs84* earth);
  ~cSatellite();
  cSatellite(const cSatellite&) = delete;
  cSatellite& operator=(const cSatellite&) = delete;

  IOrbit* orbit() const { return orb; }
  // The ECI state at a Julian date; KIT_OK, KIT_DECAYED (the satellite is no longer in
  // orbit) or another failure of the propagator.
  int PositionEci(double julianDate, cEciTime* state) const;
  // The geodetic point under an ECI state: rotated by the Greenwich sidereal time of its date
  // and converted over the WGS-84 ellipsoid.
  static cGeo toGeo(const cEciTime& state);

 private:
  std::unique_ptr<IOrbit> owned;
  IOrbit* orb;
  const cEarthWgs84* earth;
};
