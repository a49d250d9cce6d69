/*
 * Decodes two-line element sets by column and turns them into positions in space and points on the
 * ground. A parsed cTle goes to the cOrbit constructor, which converts its units and initialises
 * SGP4 once; later position requests become minutes from the epoch. cSatellite passes dates to the
 * orbit it refers to, and toGeo rotates the resulting state by the sidereal angle of that state's
 * own date. cOrbit does not look at the result of parse, so the caller has to.
 */
#include "models/orbit_kit/orbit_kit.h"

#include <cmath>
#include <cstdlib>

#include "core/geodesy.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Columns first..last (1-based) of a line; the part beyond its end reads as blanks.
std::string columns(const std::string& line, int first, int last) {
  // substr throws when the start lies past the end, so a short line returns early. Columns 3 to 7
  // become offset 2, length 5.
  if ((int)line.size() < first) return std::string();
  return line.substr(first - 1, last - first + 1);
}

enum FieldState { FIELD_NUMBER, FIELD_BLANK, FIELD_BAD };

FieldState number(const std::string& field, double* out) {
  std::string t = trimmed(field);
  *out = 0;
  if (t.empty()) return FIELD_BLANK;
  // strtod alone would also take inf, nan, hexadecimal and exponents, so their letters are refused
  // first; the end check then catches leftovers such as 1-2.
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return FIELD_BAD;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return FIELD_BAD;
  *out = v;
  return FIELD_NUMBER;
}

FieldState integer(const std::string& field, int* out) {
  double v = 0;
  FieldState s = number(field, &v);
  if (s == FIELD_NUMBER && (v != std::floor(v) || std::fabs(v) > 2.0e9)) s = FIELD_BAD;
  *out = s == FIELD_NUMBER ? (int)v : 0;
  return s;
}

// The compact form "smmmmmSe" (mantissa with an assumed leading point, signed exponent).
FieldState compact(const std::string& field, double* out) {
  *out = 0;
  std::string t = trimmed(field);
  if (t.empty()) return FIELD_BLANK;
  double sign = 1;
  size_t i = 0;
  if (t[0] == '-' || t[0] == '+') {
    sign = t[0] == '-' ? -1 : 1;
    i = 1;
  }
  // For -11606-4 the sign is already off, the mantissa is 11606 and the rest is -4, which gives
  // -0.11606e-4.
  std::string mant, expo;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') mant += t[i++];
  if (mant.empty()) return FIELD_BAD;
  expo = t.substr(i);
  int e = 0;
  if (!expo.empty()) {
    std::string digits = expo;
    int esign = 1;
    if (digits[0] == '-' || digits[0] == '+' || digits[0] == ' ') {
      esign = digits[0] == '-' ? -1 : 1;
      digits = digits.substr(1);
    }
    if (digits.empty()) return FIELD_BAD;
    for (char c : digits)
      if (c < '0' || c > '9') return FIELD_BAD;
    e = esign * std::atoi(digits.c_str());
  }
  *out = sign * std::atof(("0." + mant).c_str()) * std::pow(10.0, e);
  return FIELD_NUMBER;
}

}  // namespace

// For 2000, day 0 is 734000 - 3500 + 30 + 1721013.5 = 2451543.5, so day 1.5 gives 2451545.0. Every
// fourth year counts as leap with no century exception, which holds for 1957 to 2056, the epoch
// years parse yields.
cJulian cJulian::fromYearDay(int year, double day) {
  // Day 0 of the year (31 December of the year before, 00:00).
  double jan0 = 367.0 * year - std::floor(7.0 * year * 0.25) + 30.0 + 1721013.5;
  return cJulian(jan0 + day);
}

const cEarthWgs84* wgs84Earth() {
  static const cEarthWgs84 earth;
  return &earth;
}

bool cTle::parse(const std::string& name, const std::string& l1, const std::string& l2) {
  failure.clear();
  satName = trimmed(name);
  line1 = trimmed(l1);
  line2 = trimmed(l2);
  auto fail = [this](const char* why) {
    failure = why;
    return false;
  };
  if (line1.size() < 61 || line1[0] != '1') return fail("line 1 is too short or not line 1");
  if (line2.size() < 63 || line2[0] != '2') return fail("line 2 is too short or not line 2");
  int yy = 0;
  if (integer(columns(line1, 3, 7), &catalogueNumber) == FIELD_BAD)
    return fail("catalogue number is not a number");
  classification = line1[7];
  if (integer(columns(line1, 10, 11), &launchYear2) == FIELD_BAD ||
      integer(columns(line1, 12, 14), &launchNumber) == FIELD_BAD)
    return fail("launch designator is not a number");
  piece = trimmed(columns(line1, 15, 17));
  if (integer(columns(line1, 19, 20), &yy) != FIELD_NUMBER || yy < 0)
    return fail("epoch year is not a number");
  epochYear = yy < 57 ? 2000 + yy : 1900 + yy;
  if (number(columns(line1, 21, 32), &epochDay) != FIELD_NUMBER || epochDay < 0 ||
      epochDay >= 367)
    return fail("epoch day is not a day of the year");
  if (number(columns(line1, 34, 43), &ndotHalf) == FIELD_BAD)
    return fail("first derivative of the mean motion is not a number");
  if (compact(columns(line1, 45, 52), &nddotSixth) == FIELD_BAD)
    return fail("second derivative of the mean motion is not a number");
  if (compact(columns(line1, 54, 61), &bstar) == FIELD_BAD)
    return fail("drag term is not a number");
  if (integer(columns(line1, 65, 68), &elementSetNumber) == FIELD_BAD) elementSetNumber = 0;

  double ecc = 0;
  struct Angle {
    int first, last;
    double* out;
  } angles[] = {{9, 16, &inclinationDeg},
                {18, 25, &raanDeg},
                {35, 42, &argPerigeeDeg},
                {44, 51, &meanAnomalyDeg},
                {53, 63, &meanMotion}};
  for (const Angle& a : angles)
    if (number(columns(line2, a.first, a.last), a.out) != FIELD_NUMBER)
      return fail("an orbital element of line 2 is not a number");
  // The set leaves out the leading point: 0006703 is read as 0.0006703.
  std::string e = trimmed(columns(line2, 27, 33));
  if (e.empty() || e.find_first_not_of("0123456789") != std::string::npos)
    return fail("eccentricity is not a number");
  ecc = std::atof(("0." + e).c_str());
  eccentricity = ecc;
  if (integer(columns(line2, 64, 68), &revolutionNumber) == FIELD_BAD) revolutionNumber = 0;
  if (!(eccentricity < 1.0)) return fail("eccentricity is 1 or more");
  if (!(meanMotion > 0.0)) return fail("mean motion is not above 0");
  return true;
}

IOrbit::~IOrbit() = default;

double eccentricAnomalyOf(double meanAnomaly, double e) {
  double E = meanAnomaly;
  double g = E - e * std::sin(E) - meanAnomaly;
  for (int i = 0; i < 50; i++) {
    E = E - g / (1.0 - e * std::cos(E));
    g = E - e * std::sin(E) - meanAnomaly;
  }
  return E;
}

double trueAnomalyOf(double meanAnomaly, double e) {
  const double E = eccentricAnomalyOf(meanAnomaly, e);
  // Doubling the arctangent keeps the result between -pi and pi: with e = 0, a mean anomaly of 270
  // degrees comes back as -90 degrees.
  return 2.0 * std::atan(std::tan(E / 2.0) * std::sqrt((1.0 + e) / (1.0 - e)));
}

cOrbit::cOrbit(const cTle& set, const cEarthWgs84* earthModel)
    : tle(set), earth(earthModel), epochDate(set.epoch()) {
  orbit_kit::Sgp4Elements el;
  el.epochJd = epochDate.Date();
  el.bstar = set.bstar;
  el.ecco = set.eccentricity;
  el.inclo = set.inclinationDeg * kDegToRad;
  el.nodeo = set.raanDeg * kDegToRad;
  el.argpo = set.argPerigeeDeg * kDegToRad;
  el.mo = set.meanAnomalyDeg * kDegToRad;
  el.no = set.meanMotion * 2.0 * kPi / 1440.0;
  // The negated tests also refuse NaN. The elements are stored even then, so the angle accessors
  // still answer for a refused set.
  if (!(el.no > 0.0) || !(el.ecco >= 0.0 && el.ecco < 1.0)) {
    sgp4.el = el;
    initError = KIT_UNUSABLE;
    return;
  }
  int r = sgp4.init(el);
  // A set that is below ground at its own epoch is still a set; anything else is refused.
  initError = r == orbit_kit::SGP4_DECAYED ? KIT_OK : r;
}

int cOrbit::propagateMinutes(double tsince, cEciTime* state) {
  state->date = cJulian(epochDate.Date() + tsince / 1440.0);
  // Assigning only the cEci part zeroes position and velocity but keeps the date just set.
  if (initError != KIT_OK) {
    *static_cast<cEci*>(state) = cEci();
    return initError == orbit_kit::SGP4_OK ? KIT_UNUSABLE : initError;
  }
  return sgp4.propagate(tsince, state->position, state->velocity);
}

int cOrbit::getPosition(const cJulian& date, cEciTime* state) {
  return getPositionJd(date.Date(), state);
}

int cOrbit::getPositionJd(double julianDate, cEciTime* state) {
  int r = propagateMinutes((julianDate - epochDate.Date()) * 1440.0, state);
  // Puts back the exact date asked for: the way through minutes can round it, and toGeo takes the
  // sidereal angle from it.
  state->date = cJulian(julianDate);
  return r;
}

double cOrbit::SemiMinor() const {
  return sgp4.ao * std::sqrt(1.0 - sgp4.el.ecco * sgp4.el.ecco);
}

double cOrbit::Perigee() const {
  // ao is measured from the Earth's centre in Earth radii, so 1 is taken off: ao 1.1 with
  // eccentricity 0.05 leaves 0.045 radii, about 287 km.
  return (sgp4.ao * (1.0 - sgp4.el.ecco) - 1.0) * orbit_kit::Sgp4Constants::radius;
}

double cOrbit::Apogee() const {
  return (sgp4.ao * (1.0 + sgp4.el.ecco) - 1.0) * orbit_kit::Sgp4Constants::radius;
}

double cOrbit::Period() const {
  return sgp4.noUnkozai > 0.0 ? 2.0 * kPi / sgp4.noUnkozai * 60.0 : 0.0;
}

cSatellite::cSatellite(const cTle& tle, const cEarthWgs84* earthModel)
    : owned(new cOrbit(tle, earthModel)), orb(owned.get()), earth(earthModel) {}

// owned stays empty here, so the orbit passed in must outlive the satellite.
cSatellite::cSatellite(IOrbit* orbit, const cEarthWgs84* earthModel)
    : orb(orbit), earth(earthModel) {}

cSatellite::~cSatellite() = default;

int cSatellite::PositionEci(double julianDate, cEciTime* state) const {
  if (!orb) return KIT_UNUSABLE;
  return orb->getPositionJd(julianDate, state);
}

cGeo cSatellite::toGeo(const cEciTime& state) {
  double theta = state.date.toGmst();
  double c = std::cos(theta), s = std::sin(theta);
  const double* p = state.position;
  // The conversion works with a shared ellipsoid setting, so the current one is saved and put back
  // at the end; geoEcef is left overwritten.
  GeoEllipsoid saved = geoEllipsoid;
  setWgs84Ellipsoid();
  // With theta at 90 degrees, a position of (0, 7000, 0) turns into (7000, 0, 0), over the
  // Greenwich meridian.
  geoEcef.X = c * p[0] + s * p[1];
  geoEcef.Y = -s * p[0] + c * p[1];
  geoEcef.Z = p[2];
  ecefToGeodetic();
  cGeo g;
  g.latDeg = geoEcef.lat;
  g.lonDeg = geoEcef.lon;
  g.altKm = geoEcef.h;
  geoEllipsoid = saved;
  return g;
}
