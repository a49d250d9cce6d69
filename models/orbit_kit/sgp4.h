// The SGP4/SDP4 propagator of two-line element sets (the revised form of the model, improved
// operation mode, WGS-72 constants). Near-earth orbits (period below 225 minutes) use SGP4;
// deeper ones add the lunar and solar terms and, for 12-hour and one-day orbits, the
// resonance integration (SDP4). Everything is held in one plain record: a propagation
// allocates nothing.
#pragma once

namespace orbit_kit {

// Error codes of an initialisation or a propagation (0: none).
enum Sgp4Error {
  SGP4_OK = 0,
  SGP4_BAD_ECCENTRICITY = 1,  // mean eccentricity outside [-0.001, 1)
  SGP4_BAD_MEAN_MOTION = 2,   // mean motion not above 0
  SGP4_BAD_PERTURBED_ECC = 3, // perturbed eccentricity outside [0, 1]
  SGP4_BAD_SEMI_LATUS = 4,    // semi-latus rectum below 0
  SGP4_DECAYED = 6,           // the satellite is below the Earth's surface
};

// The WGS-72 constants of the model.
struct Sgp4Constants {
  static constexpr double mu = 398600.8;             // km^3/s^2
  static constexpr double radius = 6378.135;         // km
  static constexpr double j2 = 0.001082616;
  static constexpr double j3 = -0.00000253881;
  static constexpr double j4 = -0.00000165597;
  static double xke();      // sqrt(mu) in Earth radii^1.5 per minute
  static double tumin();    // minutes per time unit
};

// The mean elements the model starts from (units of the model: radians, radians per minute).
struct Sgp4Elements {
  double epochJd = 0;  // Julian date of the epoch
  double bstar = 0;    // drag term, per Earth radius
  double ecco = 0;
  double argpo = 0, inclo = 0, mo = 0, nodeo = 0;
  double no = 0;       // Kozai mean motion, radians per minute
};

// The coefficients of the long-periodic terms that one perturbing body (the sun or the
// moon) adds to the eccentricity, inclination, mean longitude, argument of perigee and node.
struct Sgp4PeriodicTerms {
  double e2 = 0, e3 = 0, i2 = 0, i3 = 0, l2 = 0, l3 = 0, l4 = 0, gh2 = 0, gh3 = 0, gh4 = 0,
         h2 = 0, h3 = 0;
};

struct Sgp4 {
  // Prepares the propagation; the answer is the error of the propagation at the epoch
  // (0 when the elements are usable).
  int init(const Sgp4Elements& elements);
  // Position (km) and velocity (km/s) in the true-equator mean-equinox frame, tsince minutes
  // after the epoch. The error code; with SGP4_DECAYED the state is still filled.
  int propagate(double tsince, double r[3], double v[3]) const;

  // Greenwich mean sidereal time (radians, [0, 2pi)) of a UT1 Julian date.
  static double gmst(double jdut1);

  // The elements after initialisation.
  Sgp4Elements el;
  double noUnkozai = 0;  // mean motion with the Kozai correction undone (rad/min)
  double ao = 0;         // semi-major axis (Earth radii)
  bool deepSpace = false;

  // Near-earth coefficients.
  int isimp = 0;
  double aycof = 0, con41 = 0, cc1 = 0, cc4 = 0, cc5 = 0, d2 = 0, d3 = 0, d4 = 0, delmo = 0,
         eta = 0, argpdot = 0, omgcof = 0, sinmao = 0, t2cof = 0, t3cof = 0, t4cof = 0,
         t5cof = 0, x1mth2 = 0, x7thm1 = 0, mdot = 0, nodedot = 0, xlcof = 0, xmcof = 0,
         nodecf = 0, gsto = 0;
  // Deep-space coefficients.
  int irez = 0;
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0,
         d5232 = 0, d5421 = 0, d5433 = 0, dedt = 0, del1 = 0, del2 = 0, del3 = 0, didt = 0,
         dmdt = 0, dnodt = 0, domdt = 0, peo = 0, pgho = 0, pho = 0, pinco = 0, plo = 0,
         xfact = 0, xlamo = 0, zmol = 0, zmos = 0;
  Sgp4PeriodicTerms solar, lunar;
  // The resonance integrator's last step (kept between calls: integrating on from it gives
  // the same steps as integrating from the epoch).
  mutable double atime = 0, xli = 0, xni = 0;
};

}  // namespace orbit_kit
