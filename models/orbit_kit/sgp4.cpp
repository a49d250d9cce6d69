/*
 * Computes the position and velocity of an earth satellite from mean orbital elements with the
 * SGP4 model, adding lunar, solar and resonance terms for orbits of 225 minutes and longer.
 * Sgp4::init turns the elements into time-independent coefficients stored in the object, and
 * propagate evaluates them at a time in minutes from the epoch, so init has to run first. For long
 * periods init passes through deepCommon and then deepInit, while propagate calls deepSecular
 * before deepPeriodics. The resonance integrator keeps its last step in the object, so even the
 * const propagate writes to it on a resonant orbit. Angles are in radians, mean motions in radians
 * per minute, and lengths in earth radii until the last lines of propagate.
 */
#include "models/orbit_kit/sgp4.h"

#include <cmath>

namespace orbit_kit {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Exponent of Kepler's third law as used here: (xke / n)^(2/3) gives the semi-major axis in earth
// radii. With n = xke / 8 the result is 8^(2/3) = 4 radii.
constexpr double kX2o3 = 2.0 / 3.0;
// Stands in for 1 + cos(i) as a divisor when the inclination is so close to 180 degrees that the
// real sum would be zero or nearly so.
constexpr double kTemp4 = 1.5e-12;

double j3oj2() { return Sgp4Constants::j3 / Sgp4Constants::j2; }

// The lunar and solar terms that do not depend on time, shared by the initialisation of the
// periodic and the secular deep-space terms.
// The terms of one perturbing body, the sun or the moon, in the frame of the orbit.
struct BodyTerms {
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// Hand-over from deepCommon to deepInit. It lives only on the stack of init; what propagate needs
// later is copied into Sgp4, so nothing here survives the initialisation.
struct DeepCommon {
  double snodm, cnodm, sinim, cosim, sinomm, cosomm, day, emsq, em, nm, rtemsq, gam;
  BodyTerms sun, moon;
};

// The periodic coefficients of one body; ze is its eccentricity.
Sgp4PeriodicTerms periodicTerms(const BodyTerms& b, double emsq, double ze) {
  Sgp4PeriodicTerms p;
  p.e2 = 2.0 * b.s1 * b.s6;
  p.e3 = 2.0 * b.s1 * b.s7;
  p.i2 = 2.0 * b.s2 * b.z12;
  p.i3 = 2.0 * b.s2 * (b.z13 - b.z11);
  p.l2 = -2.0 * b.s3 * b.z2;
  p.l3 = -2.0 * b.s3 * (b.z3 - b.z1);
  p.l4 = -2.0 * b.s3 * (-21.0 - 9.0 * emsq) * ze;
  p.gh2 = 2.0 * b.s4 * b.z32;
  p.gh3 = 2.0 * b.s4 * (b.z33 - b.z31);
  p.gh4 = -18.0 * b.s4 * ze;
  p.h2 = -2.0 * b.s2 * b.z22;
  p.h3 = -2.0 * b.s2 * (b.z23 - b.z21);
  return p;
}

// What one body's periodic terms add to the elements when its mean anomaly is zm.
struct Periodics {
  double e, i, l, gh, h;
};
// The anomaly is advanced from mean to nearly true by the first-order term 2e sin(zm), so no
// Kepler iteration is needed for the sun or the moon. The factors reduce to f2 = -cos(2 zf) / 4
// and f3 = -sin(2 zf) / 4, which makes these terms run at twice the body's frequency, apart from
// the l4 and gh4 parts in sin(zf). The h value is not yet divided by the sine of the inclination;
// deepPeriodics does that.
Periodics periodicsAt(const Sgp4PeriodicTerms& p, double zm, double ze) {
  double zf = zm + 2.0 * ze * std::sin(zm);
  double sinzf = std::sin(zf);
  double f2 = 0.5 * sinzf * sinzf - 0.25;
  double f3 = -0.5 * sinzf * std::cos(zf);
  return {p.e2 * f2 + p.e3 * f3, p.i2 * f2 + p.i3 * f3, p.l2 * f2 + p.l3 * f3 + p.l4 * sinzf,
          p.gh2 * f2 + p.gh3 * f3 + p.gh4 * sinzf, p.h2 * f2 + p.h3 * f3};
}

// The secular rates one body gives (zn its mean motion), the node's before the division by
// the sine of the inclination.
Periodics secularRates(const BodyTerms& b, double zn, double emsq) {
  return {b.s1 * zn * b.s5, b.s2 * zn * (b.z11 + b.z13),
          -zn * b.s3 * (b.z1 + b.z3 - 14.0 - 6.0 * emsq), b.s4 * zn * (b.z31 + b.z33 - 6.0),
          -zn * b.s2 * (b.z21 + b.z23)};
}

// Fills c and the solar and lunar periodic coefficients in s. It must run before deepInit, which
// reads both bodies from c. The sines and cosines are taken from the epoch elements, and np must
// not be zero because its inverse scales each body's s terms.
void deepCommon(Sgp4& s, double epoch, double ep, double argpp, double tc, double inclp,
                double nodep, double np, DeepCommon& c) {
  const double zes = 0.01675, zel = 0.05490, c1ss = 2.9864797e-6, c1l = 4.7968065e-7,
               zsinis = 0.39785416, zcosis = 0.91744867, zcosgs = 0.1945905,
               zsings = -0.98088458;
  c.nm = np;
  c.em = ep;
  c.snodm = std::sin(nodep);
  c.cnodm = std::cos(nodep);
  c.sinomm = std::sin(argpp);
  c.cosomm = std::cos(argpp);
  c.sinim = std::sin(inclp);
  c.cosim = std::cos(inclp);
  c.emsq = c.em * c.em;
  double betasq = 1.0 - c.emsq;
  c.rtemsq = std::sqrt(betasq);

  // deepPeriodics subtracts these offsets from its sums, so with zeros the lunar and solar terms
  // are applied in full, at the epoch as well.
  s.peo = s.pinco = s.plo = s.pgho = s.pho = 0.0;
  c.day = epoch + 18261.5 + tc / 1440.0;
  // The moon's orbit plane turns, so its node and its inclination to the equator are worked out
  // for this day, whereas the sun's orientation is a set of constants.
  double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * c.day, kTwoPi);
  double stem = std::sin(xnodce), ctem = std::cos(xnodce);
  double zcosil = 0.91375164 - 0.03568096 * ctem;
  double zsinil = std::sqrt(1.0 - zcosil * zcosil);
  double zsinhl = 0.089683511 * stem / zsinil;
  double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
  c.gam = 5.8351514 + 0.0019443680 * c.day;
  double zx = 0.39785416 * stem / zsinil;
  double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
  // atan2 keeps the quadrant, which a plain arctangent of the ratio would lose; the argument built
  // from it on the next line needs the full circle.
  zx = std::atan2(zx, zy);
  zx = c.gam + zx - xnodce;
  double zcosgl = std::cos(zx), zsingl = std::sin(zx);

  // The sun first, then the moon.
  double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis;
  double zcosh = c.cnodm, zsinh = c.snodm, cc = c1ss, xnoi = 1.0 / c.nm;
  // One body of formulas serves both passes. The orientation variables hold the sun's values on
  // entry, and the end of the first pass replaces them with the moon's, so the order cannot be
  // swapped without swapping the starting values too.
  for (int body = 1; body <= 2; body++) {
    BodyTerms& b = body == 1 ? c.sun : c.moon;
    double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    double a8 = zsing * zsini;
    double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    double a10 = zcosg * zsini;
    double a2 = c.cosim * a7 + c.sinim * a8;
    double a4 = c.cosim * a9 + c.sinim * a10;
    double a5 = -c.sinim * a7 + c.cosim * a8;
    double a6 = -c.sinim * a9 + c.cosim * a10;

    double x1 = a1 * c.cosomm + a2 * c.sinomm;
    double x2 = a3 * c.cosomm + a4 * c.sinomm;
    double x3 = -a1 * c.sinomm + a2 * c.cosomm;
    double x4 = -a3 * c.sinomm + a4 * c.cosomm;
    double x5 = a5 * c.sinomm;
    double x6 = a6 * c.sinomm;
    double x7 = a5 * c.cosomm;
    double x8 = a6 * c.cosomm;

    // z31 to z33 come first because z1 to z3 are built on them.
    b.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    b.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    b.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    b.z1 = 3.0 * (a1 * a1 + a2 * a2) + b.z31 * c.emsq;
    b.z2 = 6.0 * (a1 * a3 + a2 * a4) + b.z32 * c.emsq;
    b.z3 = 3.0 * (a3 * a3 + a4 * a4) + b.z33 * c.emsq;
    b.z11 = -6.0 * a1 * a5 + c.emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    b.z12 = -6.0 * (a1 * a6 + a3 * a5) +
            c.emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    b.z13 = -6.0 * a3 * a6 + c.emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    b.z21 = 6.0 * a2 * a5 + c.emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    b.z22 = 6.0 * (a4 * a5 + a2 * a6) +
            c.emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    b.z23 = 6.0 * a4 * a6 + c.emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // Doubles the first part and adds the rest, so z1 ends as 6(a1² + a2²) + (1 + e²) z31. These
    // lines read their own earlier values, so they must run exactly once and after the three
    // assignments above.
    b.z1 = b.z1 + b.z1 + betasq * b.z31;
    b.z2 = b.z2 + b.z2 + betasq * b.z32;
    b.z3 = b.z3 + b.z3 + betasq * b.z33;
    b.s3 = cc * xnoi;
    b.s2 = -0.5 * b.s3 / c.rtemsq;
    b.s4 = b.s3 * c.rtemsq;
    b.s1 = -15.0 * c.em * b.s4;
    b.s5 = x1 * x3 + x2 * x4;
    b.s6 = x2 * x3 + x1 * x4;
    b.s7 = x2 * x4 - x1 * x3;

    if (body == 1) {
      zcosg = zcosgl;
      zsing = zsingl;
      zcosi = zcosil;
      zsini = zsinil;
      // The moon's node is measured from its own reference, so these are the cosine and sine of
      // the difference between the satellite's node and the moon's, expanded with the addition
      // formulas.
      zcosh = zcoshl * c.cnodm + zsinhl * c.snodm;
      zsinh = c.snodm * zcoshl - c.cnodm * zsinhl;
      cc = c1l;
    }
  }

  s.zmol = std::fmod(4.7199672 + 0.22997150 * c.day - c.gam, kTwoPi);
  s.zmos = std::fmod(6.2565837 + 0.017201977 * c.day, kTwoPi);

  s.solar = periodicTerms(c.sun, c.emsq, zes);
  s.lunar = periodicTerms(c.moon, c.emsq, zel);
}

// The lunar and solar periodic terms at t minutes, applied to the elements.
void deepPeriodics(const Sgp4& s, double t, double& ep, double& inclp, double& nodep,
                   double& argpp, double& mp) {
  const double zns = 1.19459e-5, zes = 0.01675, znl = 1.5835218e-4, zel = 0.05490;
  const Periodics sun = periodicsAt(s.solar, s.zmos + zns * t, zes);
  const Periodics moon = periodicsAt(s.lunar, s.zmol + znl * t, zel);
  double pe = sun.e + moon.e;
  double pinc = sun.i + moon.i;
  double pl = sun.l + moon.l;
  double pgh = sun.gh + moon.gh;
  double ph = sun.h + moon.h;

  // Must stay ahead of the additions below, which use the reduced values. The inclination and
  // eccentricity are updated next, so the sine and cosine that follow belong to the perturbed
  // inclination.
  pe -= s.peo;
  pinc -= s.pinco;
  pl -= s.plo;
  pgh -= s.pgho;
  ph -= s.pho;
  inclp += pinc;
  ep += pe;
  double sinip = std::sin(inclp), cosip = std::cos(inclp);
  // Dividing by sin(i) is only usable away from the equator, so the direct form starts at 0.2 rad,
  // about 11.5 degrees. Smaller inclinations, including ones the update made negative, take the
  // other branch, which never divides by the sine.
  if (inclp >= 0.2) {
    ph = ph / sinip;
    pgh = pgh - cosip * ph;
    argpp += pgh;
    nodep += ph;
    mp += pl;
  } else {
    // Near the equator: through the node vector (Lyddane).
    double sinop = std::sin(nodep), cosop = std::cos(nodep);
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    double dalf = ph * cosop + pinc * cosip * sinop;
    double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp += dalf;
    betdp += dbet;
    nodep = std::fmod(nodep, kTwoPi);
    double xls = mp + argpp + cosip * nodep;
    double dls = pl + pgh - pinc * nodep * sinip;
    xls += dls;
    double xnoh = nodep;
    nodep = std::atan2(alfdp, betdp);
    // atan2 returns an angle within half a turn of zero while the old node may be up to a full
    // turn, so the new one is moved next to the old. For xnoh = 6.2 and a result of -0.08 the gap
    // is 6.28, so 2 pi is added and the node becomes about 6.203. Without this the extra turn
    // would enter argpp below multiplied by cosip, which is not a whole number of turns.
    if (std::fabs(xnoh - nodep) > kPi) {
      if (nodep < xnoh)
        nodep += kTwoPi;
      else
        nodep -= kTwoPi;
    }
    // The mean anomaly has to be updated first, because argpp is what remains of the total
    // longitude xls after the new mp and the new node are taken out.
    mp += pl;
    argpp = xls - mp - cosip * nodep;
  }
}

// The secular deep-space rates and the resonance coefficients.
void deepInit(Sgp4& s, const DeepCommon& c, double tc, double eccsq, double inclm) {
  const double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7,
               root22 = 1.7891679e-6, root44 = 7.3636953e-9, root54 = 2.1765803e-9,
               rptim = 4.37526908801129966e-3, root32 = 3.7393792e-7,
               root52 = 1.1428639e-7, znl = 1.5835218e-4, zns = 1.19459e-5;
  const double xke = Sgp4Constants::xke();
  double nm = c.nm, em = c.em, emsq = c.emsq;

  s.irez = 0;
  // The limits correspond to periods of 1200 to 1800 minutes, so an orbit of 1440 minutes
  // (0.004363 rad/min) gets irez 1. The next test covers about 680 to 761 minutes, but only for
  // eccentricities of 0.5 or more; a circular twelve-hour orbit stays at 0.
  if (nm < 0.0052359877 && nm > 0.0034906585) s.irez = 1;
  if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) s.irez = 2;

  const Periodics sun = secularRates(c.sun, zns, emsq);
  double shs = sun.h;
  // Within 3 degrees of an inclination of 0 or 180 the node rate is dropped, since the division by
  // the sine would make it huge. The separate test for zero also keeps an exactly equatorial orbit
  // from dividing by zero.
  if (inclm < 5.2359877e-2 || inclm > kPi - 5.2359877e-2) shs = 0.0;
  if (c.sinim != 0.0) shs = shs / c.sinim;
  double sgs = sun.gh - c.cosim * shs;

  const Periodics moon = secularRates(c.moon, znl, emsq);
  s.dedt = sun.e + moon.e;
  s.didt = sun.i + moon.i;
  s.dmdt = sun.l + moon.l;
  double sghl = moon.gh;
  double shll = moon.h;
  if (inclm < 5.2359877e-2 || inclm > kPi - 5.2359877e-2) shll = 0.0;
  s.domdt = sgs + sghl;
  s.dnodt = shs;
  if (c.sinim != 0.0) {
    s.domdt = s.domdt - c.cosim / c.sinim * shll;
    s.dnodt = s.dnodt + shll / c.sinim;
  }

  double theta = std::fmod(s.gsto + tc * rptim, kTwoPi);
  // Non-resonant orbits leave here with only the linear rates set; deepSecular returns at the
  // matching test before it touches the integrator.
  if (s.irez == 0) return;
  double aonv = std::pow(nm / xke, kX2o3);
  const double no = s.noUnkozai;

  if (s.irez == 2) {
    // Twelve-hour resonance, geopotential terms.
    double cosisq = c.cosim * c.cosim;
    double emo = em;
    em = s.el.ecco;
    double emsqo = emsq;
    emsq = eccsq;
    double eoc = em * emsq;
    double g201 = -0.306 - (em - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520, g521, g532, g533;
    // The cubic fits change at eccentricities 0.65, 0.7 and 0.715, and not all functions share the
    // same break. For em = 0.68, g211 to g422 use the upper set, g520 uses the quadratic, and
    // g533, g521 and g532 still use the lower set.
    if (em <= 0.65) {
      g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
      g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
      g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
      g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
      g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
      g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
      g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
      g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
      g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
      g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
      g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
      if (em > 0.715)
        g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
      else
        g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
    }
    if (em < 0.7) {
      g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
      g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
      g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
      g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
      g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
      g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }
    double sini2 = c.sinim * c.sinim;
    double f220 = 0.75 * (1.0 + 2.0 * c.cosim + cosisq);
    double f221 = 1.5 * sini2;
    double f321 = 1.875 * c.sinim * (1.0 - 2.0 * c.cosim - 3.0 * cosisq);
    double f322 = -1.875 * c.sinim * (1.0 + 2.0 * c.cosim - 3.0 * cosisq);
    double f441 = 35.0 * sini2 * f220;
    double f442 = 39.3750 * sini2 * sini2;
    double f522 = 9.84375 * c.sinim *
                  (sini2 * (1.0 - 2.0 * c.cosim - 5.0 * cosisq) +
                   0.33333333 * (-2.0 + 4.0 * c.cosim + 6.0 * cosisq));
    double f523 = c.sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * c.cosim + 10.0 * cosisq) +
                             6.56250012 * (1.0 + 2.0 * c.cosim - 3.0 * cosisq));
    double f542 = 29.53125 * c.sinim *
                  (2.0 - 8.0 * c.cosim + cosisq * (-12.0 + 8.0 * c.cosim + 10.0 * cosisq));
    double f543 = 29.53125 * c.sinim *
                  (-2.0 - 8.0 * c.cosim + cosisq * (12.0 + 8.0 * c.cosim - 10.0 * cosisq));
    double xno2 = nm * nm;
    double ainv2 = aonv * aonv;
    // temp1 gains one more factor aonv, the inverse semi-major axis, for each higher group of
    // terms, so the blocks below depend on their order. The d22 pair carries aonv² and the d52 and
    // d54 pairs carry aonv⁵.
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * root22;
    s.d2201 = temp * f220 * g201;
    s.d2211 = temp * f221 * g211;
    temp1 = temp1 * aonv;
    temp = temp1 * root32;
    s.d3210 = temp * f321 * g310;
    s.d3222 = temp * f322 * g322;
    temp1 = temp1 * aonv;
    temp = 2.0 * temp1 * root44;
    s.d4410 = temp * f441 * g410;
    s.d4422 = temp * f442 * g422;
    temp1 = temp1 * aonv;
    temp = temp1 * root52;
    s.d5220 = temp * f522 * g520;
    s.d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * root54;
    s.d5421 = temp * f542 * g521;
    s.d5433 = temp * f543 * g533;
    // The resonance angle here is M + 2 node - 2 theta; deepSecular solves the same relation for
    // the mean anomaly, so the two must change together. xfact is the angle's rate without the
    // mean motion, which the integrator adds back as xni.
    s.xlamo = std::fmod(s.el.mo + s.el.nodeo + s.el.nodeo - theta - theta, kTwoPi);
    s.xfact = s.mdot + s.dmdt + 2.0 * (s.nodedot + s.dnodt - rptim) - no;
    em = emo;
    emsq = emsqo;
  }
  if (s.irez == 1) {
    // One-day resonance.
    double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
    double g310 = 1.0 + 2.0 * emsq;
    double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
    double f220 = 0.75 * (1.0 + c.cosim) * (1.0 + c.cosim);
    double f311 = 0.9375 * c.sinim * c.sinim * (1.0 + 3.0 * c.cosim) - 0.75 * (1.0 + c.cosim);
    double f330 = 1.0 + c.cosim;
    f330 = 1.875 * f330 * f330 * f330;
    // del1 first holds the common factor for del2 and del3 and takes its own final value last;
    // moving that line up would spoil the other two.
    s.del1 = 3.0 * nm * nm * aonv * aonv;
    s.del2 = 2.0 * s.del1 * f220 * g200 * q22;
    s.del3 = 3.0 * s.del1 * f330 * g300 * q33 * aonv;
    s.del1 = s.del1 * f311 * g310 * q31 * aonv;
    // Uses the angle M + node + perigee - theta, the counterpart of the one-day inversion at the
    // end of deepSecular.
    s.xlamo = std::fmod(s.el.mo + s.el.nodeo + s.el.argpo - theta, kTwoPi);
    double xpidot = s.argpdot + s.nodedot;
    s.xfact = s.mdot + xpidot - rptim + s.dmdt + s.domdt + s.dnodt - no;
  }
  // Starting state of the integrator at the epoch. deepSecular goes back to exactly these values
  // whenever it restarts.
  s.xli = s.xlamo;
  s.xni = no;
  s.atime = 0.0;
}

// The secular deep-space effects and the resonance integration to t minutes.
void deepSecular(const Sgp4& s, double t, double& em, double& argpm, double& inclm,
                 double& mm, double& nodem, double& nm) {
  const double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087, g22 = 5.7686396,
               g32 = 0.95240898, g44 = 1.8014998, g52 = 1.0508330, g54 = 4.4108898,
               rptim = 4.37526908801129966e-3, stepp = 720.0, stepn = -720.0,
               step2 = 259200.0;
  const double no = s.noUnkozai;
  double theta = std::fmod(s.gsto + t * rptim, kTwoPi);
  em += s.dedt * t;
  inclm += s.didt * t;
  argpm += s.domdt * t;
  nodem += s.dnodt * t;
  mm += s.dmdt * t;
  if (s.irez == 0) return;

  // Restart from the epoch unless t lies further out on the side of the last step.
  if (s.atime == 0.0 || t * s.atime <= 0.0 || std::fabs(t) < std::fabs(s.atime)) {
    s.atime = 0.0;
    s.xni = no;
    s.xli = s.xlamo;
  }
  // At t = 0 the negative step is chosen but not used, because the loop ends on its first pass.
  double delt = t > 0.0 ? stepp : stepn;
  double xndt = 0, xldot = 0, xnddt = 0, ft = 0;
  // Rates are computed before the distance test, so the closing expansion has them for the current
  // atime. A first call with t = 2000 steps to 720 and 1440 and leaves ft = 560. A following t =
  // 2500 resumes at 1440, takes one step to 2160 and leaves 340, while t = 1000 would start again
  // from the epoch.
  for (;;) {
    if (s.irez != 2) {
      xndt = s.del1 * std::sin(s.xli - fasx2) + s.del2 * std::sin(2.0 * (s.xli - fasx4)) +
             s.del3 * std::sin(3.0 * (s.xli - fasx6));
      xldot = s.xni + s.xfact;
      xnddt = s.del1 * std::cos(s.xli - fasx2) + 2.0 * s.del2 * std::cos(2.0 * (s.xli - fasx4)) +
              3.0 * s.del3 * std::cos(3.0 * (s.xli - fasx6));
      xnddt = xnddt * xldot;
    } else {
      double xomi = s.el.argpo + s.argpdot * s.atime;
      double x2omi = xomi + xomi;
      double x2li = s.xli + s.xli;
      xndt = s.d2201 * std::sin(x2omi + s.xli - g22) + s.d2211 * std::sin(s.xli - g22) +
             s.d3210 * std::sin(xomi + s.xli - g32) + s.d3222 * std::sin(-xomi + s.xli - g32) +
             s.d4410 * std::sin(x2omi + x2li - g44) + s.d4422 * std::sin(x2li - g44) +
             s.d5220 * std::sin(xomi + s.xli - g52) + s.d5232 * std::sin(-xomi + s.xli - g52) +
             s.d5421 * std::sin(xomi + x2li - g54) + s.d5433 * std::sin(-xomi + x2li - g54);
      xldot = s.xni + s.xfact;
      xnddt = s.d2201 * std::cos(x2omi + s.xli - g22) + s.d2211 * std::cos(s.xli - g22) +
              s.d3210 * std::cos(xomi + s.xli - g32) + s.d3222 * std::cos(-xomi + s.xli - g32) +
              s.d5220 * std::cos(xomi + s.xli - g52) + s.d5232 * std::cos(-xomi + s.xli - g52) +
              2.0 * (s.d4410 * std::cos(x2omi + x2li - g44) + s.d4422 * std::cos(x2li - g44) +
                     s.d5421 * std::cos(xomi + x2li - g54) +
                     s.d5433 * std::cos(-xomi + x2li - g54));
      xnddt = xnddt * xldot;
    }
    if (std::fabs(t - s.atime) < stepp) {
      ft = t - s.atime;
      break;
    }
    // A second-order Taylor step in which step2 = 720² / 2 = 259200. xli must be advanced before
    // xni, though both use rates taken at the old atime; atime moves last.
    s.xli = s.xli + xldot * delt + xndt * step2;
    s.xni = s.xni + xndt * delt + xnddt * step2;
    s.atime = s.atime + delt;
  }
  nm = s.xni + xndt * ft + xnddt * ft * ft * 0.5;
  double xl = s.xli + xldot * ft + xndt * ft * ft * 0.5;
  // Solves the resonance angle for the mean anomaly. The node and perigee must already hold their
  // secular changes from the top of this function, or their drift would be counted as motion along
  // the orbit.
  if (s.irez != 1)
    mm = xl - 2.0 * nodem + 2.0 * theta;
  else
    mm = xl - nodem - argpm + theta;
  double dndt = nm - no;
  nm = no + dndt;
}

}  // namespace

// Mean motion in radians per minute of a circular orbit at one earth radius; the 60 turns seconds
// into minutes. It sets the scale for all conversions between mean motion and semi-major axis
// here.
double Sgp4Constants::xke() { return 60.0 / std::sqrt(radius * radius * radius / mu); }
double Sgp4Constants::tumin() { return 1.0 / xke(); }

// The polynomial gives sidereal seconds for centuries of 36525 days. Since 86400 s make 360
// degrees, 240 s make one degree, which explains the divisor. fmod keeps the sign of its argument,
// so a negative angle is raised by one turn: -0.5 becomes about 5.783, and the result lies between
// 0 and 2 pi.
double Sgp4::gmst(double jdut1) {
  const double deg2rad = kPi / 180.0;
  double tut1 = (jdut1 - 2451545.0) / 36525.0;
  double temp = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                (876600.0 * 3600 + 8640184.812866) * tut1 + 67310.54841;  // seconds
  temp = std::fmod(temp * deg2rad / 240.0, kTwoPi);
  if (temp < 0.0) temp += kTwoPi;
  return temp;
}

// Resets the whole object before copying, so coefficients and integrator state of an earlier orbit
// cannot leak into the new one. For the same reason elements must not refer to this object's own
// el. The return value is the status of a propagation to the epoch.
int Sgp4::init(const Sgp4Elements& elements) {
  *this = Sgp4();
  el = elements;
  const double re = Sgp4Constants::radius, j2 = Sgp4Constants::j2, j4 = Sgp4Constants::j4;
  const double xke = Sgp4Constants::xke();
  const double ss = 78.0 / re + 1.0;
  const double qzms2t = std::pow((120.0 - 78.0) / re, 4);

  // Undo the Kozai mean motion and derive the constants of the epoch.
  double eccsq = el.ecco * el.ecco;
  double omeosq = 1.0 - eccsq;
  double rteosq = std::sqrt(omeosq);
  double cosio = std::cos(el.inclo);
  double cosio2 = cosio * cosio;
  // The given mean motion yields a trial semi-major axis, the series in del corrects it, and del
  // is computed again from the corrected value. All later formulas use noUnkozai, not el.no.
  double ak = std::pow(xke / el.no, kX2o3);
  double d1 = 0.75 * j2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
  double del = d1 / (ak * ak);
  double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
  del = d1 / (adel * adel);
  noUnkozai = el.no / (1.0 + del);
  ao = std::pow(xke / noUnkozai, kX2o3);
  double sinio = std::sin(el.inclo);
  double po = ao * omeosq;
  double con42 = 1.0 - 5.0 * cosio2;
  con41 = -con42 - cosio2 - cosio2;
  double posq = po * po;
  double rp = ao * (1.0 - el.ecco);
  gsto = gmst(el.epochJd);
  const double no = noUnkozai;

  // An eccentricity above 1 makes omeosq negative and the mean motion NaN, so the block is skipped
  // and the final propagate reports SGP4_BAD_MEAN_MOTION.
  if (omeosq >= 0.0 || no >= 0.0) {
    isimp = rp < 220.0 / re + 1.0 ? 1 : 0;
    double sfour = ss, qzms24 = qzms2t;
    double perige = (rp - 1.0) * re;
    // Low perigees change the atmosphere's reference height.
    if (perige < 156.0) {
      // The reference height joins up at both limits: 156 gives 78, the normal value, and 98 gives
      // 20, the floor. A perigee of 150 km gives 72. qzms24 must be computed from the height in
      // km, before sfour is turned into earth radii.
      sfour = perige - 78.0;
      if (perige < 98.0) sfour = 20.0;
      qzms24 = std::pow((120.0 - sfour) / re, 4.0);
      sfour = sfour / re + 1.0;
    }
    double pinvsq = 1.0 / posq;
    double tsi = 1.0 / (ao - sfour);
    eta = ao * el.ecco * tsi;
    double etasq = eta * eta;
    double eeta = el.ecco * eta;
    double psisq = std::fabs(1.0 - etasq);
    double coef = qzms24 * std::pow(tsi, 4.0);
    double coef1 = coef / std::pow(psisq, 3.5);
    double cc2 = coef1 * no *
                 (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                  0.375 * j2 * tsi / psisq * con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    cc1 = el.bstar * cc2;
    double cc3 = 0.0;
    // cc3 divides by the eccentricity and xmcof below by eeta, which also contains it, so
    // near-circular orbits leave both at zero.
    if (el.ecco > 1.0e-4) cc3 = -2.0 * coef * tsi * j3oj2() * no * sinio / el.ecco;
    x1mth2 = 1.0 - cosio2;
    cc4 = 2.0 * no * coef1 * ao * omeosq *
          (eta * (2.0 + 0.5 * etasq) + el.ecco * (0.5 + 2.0 * etasq) -
           j2 * tsi / (ao * psisq) *
               (-3.0 * con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                0.75 * x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) *
                    std::cos(2.0 * el.argpo)));
    cc5 = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    double cosio4 = cosio2 * cosio2;
    double temp1 = 1.5 * j2 * pinvsq * no;
    double temp2 = 0.5 * temp1 * j2 * pinvsq;
    double temp3 = -0.46875 * j4 * pinvsq * pinvsq * no;
    mdot = no + 0.5 * temp1 * rteosq * con41 +
           0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
              temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    double xhdot1 = -temp1 * cosio;
    nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) *
                           cosio;
    omgcof = el.bstar * cc3 * std::cos(el.argpo);
    xmcof = 0.0;
    if (el.ecco > 1.0e-4) xmcof = -kX2o3 * coef * el.bstar / eeta;
    nodecf = 3.5 * omeosq * xhdot1 * cc1;
    t2cof = 1.5 * cc1;
    if (std::fabs(cosio + 1.0) > 1.5e-12)
      xlcof = -0.25 * j3oj2() * sinio * (3.0 + 5.0 * cosio) / (1.0 + cosio);
    else
      xlcof = -0.25 * j3oj2() * sinio * (3.0 + 5.0 * cosio) / kTemp4;
    aycof = -0.5 * j3oj2() * sinio;
    double delmotemp = 1.0 + eta * std::cos(el.mo);
    delmo = delmotemp * delmotemp * delmotemp;
    sinmao = std::sin(el.mo);
    x7thm1 = 7.0 * cosio2 - 1.0;

    // Periods of 225 minutes and more: the lunar and solar terms.
    if (2.0 * kPi / no >= 225.0) {
      deepSpace = true;
      // Deep-space orbits always use the short drag model, so the higher drag coefficients below
      // are not computed for them, and propagate skips those terms by the same flag.
      isimp = 1;
      DeepCommon c{};
      deepCommon(*this, el.epochJd - 2433281.5, el.ecco, el.argpo, 0.0, el.inclo, el.nodeo,
                 no, c);
      deepInit(*this, c, 0.0, eccsq, el.inclo);
    }

    if (isimp != 1) {
      double cc1sq = cc1 * cc1;
      d2 = 4.0 * ao * tsi * cc1sq;
      double temp = d2 * tsi * cc1 / 3.0;
      d3 = (17.0 * ao + sfour) * temp;
      d4 = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * cc1;
      t3cof = d2 + 2.0 * cc1sq;
      t4cof = 0.25 * (3.0 * d3 + cc1 * (12.0 * d2 + 10.0 * cc1sq));
      t5cof = 0.2 * (3.0 * d4 + 12.0 * cc1 * d3 + 6.0 * d2 * d2 + 15.0 * cc1sq * (2.0 * d2 + cc1sq));
    }
  }
  double r[3], v[3];
  return propagate(0.0, r, v);
}

// Returns a status and fills r in units of the earth radius constant and v in that length per
// second. Most errors leave both at zero; SGP4_DECAYED is reported with the computed vectors in
// place.
int Sgp4::propagate(double t, double r[3], double v[3]) const {
  const double re = Sgp4Constants::radius, j2 = Sgp4Constants::j2;
  const double xke = Sgp4Constants::xke();
  const double vkmpersec = re * xke / 60.0;
  const double no = noUnkozai;
  for (int i = 0; i < 3; i++) r[i] = v[i] = 0.0;
  // The negated comparison also rejects a NaN mean motion. An infinite or NaN t must stop here,
  // because the stepping loop in deepSecular could never come within one step of it.
  if (!(no > 0.0) || !std::isfinite(t)) return SGP4_BAD_MEAN_MOTION;

  // Secular gravity and drag.
  double xmdf = el.mo + mdot * t;
  double argpdf = el.argpo + argpdot * t;
  double nodedf = el.nodeo + nodedot * t;
  double argpm = argpdf;
  double mm = xmdf;
  double t2 = t * t;
  double nodem = nodedf + nodecf * t2;
  double tempa = 1.0 - cc1 * t;
  double tempe = el.bstar * cc4 * t;
  double templ = t2cof * t2;
  if (isimp != 1) {
    double delomg = omgcof * t;
    double delmtemp = 1.0 + eta * std::cos(xmdf);
    double delm = xmcof * (delmtemp * delmtemp * delmtemp - delmo);
    double temp = delomg + delm;
    mm = xmdf + temp;
    argpm = argpdf - temp;
    double t3 = t2 * t;
    double t4 = t3 * t;
    tempa = tempa - d2 * t2 - d3 * t3 - d4 * t4;
    tempe = tempe + el.bstar * cc5 * (std::sin(mm) - sinmao);
    templ = templ + t3cof * t3 + t4 * (t4cof + t * t5cof);
  }
  double nm = no, em = el.ecco, inclm = el.inclo;
  // Has to precede the semi-major axis below, since resonance may replace nm, and drag is then
  // applied to that value.
  if (deepSpace) deepSecular(*this, t, em, argpm, inclm, mm, nodem, nm);
  if (nm <= 0.0) return SGP4_BAD_MEAN_MOTION;
  double am = std::pow(xke / nm, kX2o3) * tempa * tempa;
  nm = xke / std::pow(am, 1.5);
  em = em - tempe;
  // Drag may push the eccentricity slightly below zero. Values down to -0.001 are accepted and
  // raised to 1e-6, so -0.0005 continues as a nearly circular orbit, while anything lower is an
  // error.
  if (em >= 1.0 || em < -0.001) return SGP4_BAD_ECCENTRICITY;
  if (em < 1.0e-6) em = 1.0e-6;
  mm = mm + no * templ;
  double xlm = mm + argpm + nodem;
  nodem = std::fmod(nodem, kTwoPi);
  argpm = std::fmod(argpm, kTwoPi);
  xlm = std::fmod(xlm, kTwoPi);
  // The mean anomaly is recovered from the reduced total longitude, so the three angles still add
  // up to xlm, apart from whole turns.
  mm = std::fmod(xlm - argpm - nodem, kTwoPi);

  // Lunar and solar periodics.
  double sinim = std::sin(inclm), cosim = std::cos(inclm);
  double ep = em, xincp = inclm, argpp = argpm, nodep = nodem, mp = mm;
  double sinip = sinim, cosip = cosim;
  double aycofT = aycof, xlcofT = xlcof, con41T = con41, x1mth2T = x1mth2, x7thm1T = x7thm1;
  if (deepSpace) {
    deepPeriodics(*this, t, ep, xincp, nodep, argpp, mp);
    // A negative inclination is the same plane seen from the opposite node. The half turn added to
    // the node is taken from the perigee, so their sum, used in xl, does not change.
    if (xincp < 0.0) {
      xincp = -xincp;
      nodep = nodep + kPi;
      argpp = argpp - kPi;
    }
    if (ep < 0.0 || ep > 1.0) return SGP4_BAD_PERTURBED_ECC;
    sinip = std::sin(xincp);
    cosip = std::cos(xincp);
    // The stored coefficients belong to the epoch inclination, so they are rebuilt from the
    // perturbed one. Local copies are used because the members must keep their epoch values for
    // later calls.
    aycofT = -0.5 * j3oj2() * sinip;
    if (std::fabs(cosip + 1.0) > 1.5e-12)
      xlcofT = -0.25 * j3oj2() * sinip * (3.0 + 5.0 * cosip) / (1.0 + cosip);
    else
      xlcofT = -0.25 * j3oj2() * sinip * (3.0 + 5.0 * cosip) / kTemp4;
  }

  // Long-period periodics.
  double axnl = ep * std::cos(argpp);
  double temp = 1.0 / (am * (1.0 - ep * ep));
  double aynl = ep * std::sin(argpp) + temp * aycofT;
  double xl = mp + argpp + nodep + temp * xlcofT * axnl;

  // Kepler's equation in the equinoctial form.
  double u = std::fmod(xl - nodep, kTwoPi);
  double eo1 = u, tem5 = 9999.9, sineo1 = 0, coseo1 = 0;
  // Newton iteration on the eccentric longitude. The starting value of tem5 only forces the first
  // pass; a step is capped at 0.95 rad to prevent overshoot at high eccentricity, and ten passes
  // are the limit. If they run out, the last estimate is used without an error.
  for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ktr++) {
    sineo1 = std::sin(eo1);
    coseo1 = std::cos(eo1);
    tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
    tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
    if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
    eo1 = eo1 + tem5;
  }

  // Short-period periodics.
  double ecose = axnl * coseo1 + aynl * sineo1;
  double esine = axnl * sineo1 - aynl * coseo1;
  double el2 = axnl * axnl + aynl * aynl;
  double pl = am * (1.0 - el2);
  // pl is negative when the perturbed eccentricity exceeds 1, so the test must come before the
  // square roots of pl and 1 - el2.
  if (pl < 0.0) return SGP4_BAD_SEMI_LATUS;
  double rl = am * (1.0 - ecose);
  double rdotl = std::sqrt(am) * esine / rl;
  double rvdotl = std::sqrt(pl) / rl;
  double betal = std::sqrt(1.0 - el2);
  temp = esine / (1.0 + betal);
  double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  double su = std::atan2(sinu, cosu);
  double sin2u = (cosu + cosu) * sinu;
  double cos2u = 1.0 - 2.0 * sinu * sinu;
  temp = 1.0 / pl;
  double temp1 = 0.5 * j2 * temp;
  double temp2 = temp1 * temp;
  if (deepSpace) {
    double cosisq = cosip * cosip;
    // These factors depend on the inclination, which deepPeriodics changed; other orbits keep the
    // values init derived from the epoch.
    con41T = 3.0 * cosisq - 1.0;
    x1mth2T = 1.0 - cosisq;
    x7thm1T = 7.0 * cosisq - 1.0;
  }
  double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41T) + 0.5 * temp1 * x1mth2T * cos2u;
  su = su - 0.25 * temp2 * x7thm1T * sin2u;
  double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
  double xinc = xincp + 1.5 * temp2 * cosip * sinip * cos2u;
  double mvt = rdotl - nm * temp1 * x1mth2T * sin2u / xke;
  double rvdot = rvdotl + nm * temp1 * (x1mth2T * cos2u + 1.5 * con41T) / xke;

  // Orientation vectors.
  double sinsu = std::sin(su), cossu = std::cos(su);
  double snod = std::sin(xnode), cnod = std::cos(xnode);
  double sini = std::sin(xinc), cosi = std::cos(xinc);
  double xmx = -snod * cosi;
  double xmy = cnod * cosi;
  double ux = xmx * sinsu + cnod * cossu;
  double uy = xmy * sinsu + snod * cossu;
  double uz = sini * sinsu;
  double vx = xmx * cossu - cnod * sinsu;
  double vy = xmy * cossu - snod * sinsu;
  double vz = sini * cossu;
  r[0] = mrt * ux * re;
  r[1] = mrt * uy * re;
  r[2] = mrt * uz * re;
  v[0] = (mvt * ux + rvdot * vx) * vkmpersec;
  v[1] = (mvt * uy + rvdot * vy) * vkmpersec;
  v[2] = (mvt * uz + rvdot * vz) * vkmpersec;
  // mrt is in earth radii, so a value below 1 means a point inside the reference sphere. The test
  // comes last so that callers still receive the vectors.
  if (mrt < 1.0) return SGP4_DECAYED;
  return SGP4_OK;
}

}  // namespace orbit_kit
