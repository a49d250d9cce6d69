// Orbits: the element record, the two-body and TLE propagators, ground tracks, TLE texts and
// ".orb" files.
#include "models/orbit.h"

#include <cmath>
#include <cstring>
#include <ostream>

#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "database/gui_state.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "models/graph.h"
#include "models/orbit_kit/sgp4.h"
#include "models/orbit_list.h"
#include "core/whole_file.h"

namespace {

// Written as the second header number of an exported file and handed back to read as its version.
// It has to stay at 608 or above while identity flags are written, or readOrbitPart would not read
// them.
constexpr int kOrbVersion = 610;
constexpr double kRadToDeg = 57.29577951308232;
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// month0 counts from 0 and must lie in 0..11, since it indexes the table directly. February of
// 2000 or 2024 gives 29, of 1900 or 2023 gives 28.
int monthLength(int month0, int year) {
  return month0 == 1 && leapYear(year) ? 29 : kMonthDays[month0];
}

// Cuts a text that is too long to size - 1 characters; the field is terminated either way.
void copyField(char* out, size_t size, const std::string& text) {
  std::snprintf(out, size, "%s", text.c_str());
}

// Only spaces and tabs go, so a CR or LF at either end stays. A text of blanks alone gives an
// empty one.
std::string trimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Places text right-aligned into columns first..last (1-based) of line; a longer text keeps
// its last characters.
void putRight(std::string& line, int first, int last, const std::string& text) {
  // The replaced stretch is as long as the text, so the line keeps its length and the columns to
  // the left of a short text stay as they were. Columns 3..7 with "123": width 5, written from
  // index 4.
  int width = last - first + 1;
  std::string t = (int)text.size() > width ? text.substr(text.size() - width) : text;
  line.replace(first - 1 + (width - (int)t.size()), t.size(), t);
}

std::string format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string formatInt(const char* fmt, int v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

}  // namespace

// --- TleIdentity ------------------------------------------------------------------------------

std::string epochTextOfDay(int year, double day) {
  // Day 1.0 is 1 January 00:00, so a month is passed only once d reaches its length plus 1. For
  // 2024 and 61.5: less 31 is 30.5, less 29 is 1.5, giving "03/01-12:00:00". The loop stops at
  // December, so a day beyond the year's end stays in that month.
  double d = day;
  int month = 0;
  while (month < 11 && d >= monthLength(month, year) + 1) {
    d -= monthLength(month, year);
    month++;
  }
  int dayOfMonth = (int)d;
  // Whole seconds by truncation, within a millisecond: a day written with eight decimals
  // (0.9 ms) reads back as the second it was written from.
  long seconds = (long)std::floor((d - dayOfMonth) * 86400.0 + 1e-3);
  // The added millisecond can carry the last instant of a day to 86400, which would print as hour
  // 24.
  if (seconds > 86399) seconds = 86399;
  int h = (int)(seconds / 3600), m = (int)(seconds / 60 % 60), s = (int)(seconds % 60);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d/%02d-%02d:%02d:%02d", month + 1, dayOfMonth, h, m, s);
  return buf;
}

// Inverse of epochTextOfDay: takes two digits at each fixed offset of "MM/DD-hh:mm:ss". A pair
// that is missing or not numeric counts as 0. With epochYear 2024, "03/01-12:00:00" gives 31 + 29
// + 1 + 0.5 = 61.5.
double TleIdentity::epochDay() const {
  auto two = [this](int at) {
    const char* p = epochText + at;
    if (std::strlen(epochText) < (size_t)at + 2) return 0;
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return 0;
    return (p[0] - '0') * 10 + (p[1] - '0');
  };
  int month = two(0), day = two(3), h = two(6), m = two(9), s = two(12);
  double total = 0;
  // The second bound keeps a month text such as "99" from indexing past the table.
  for (int k = 0; k < month - 1 && k < 12; k++) total += monthLength(k, epochYear);
  return total + day + h / 24.0 + m / 1440.0 + s / 86400.0;
}

// Uses epochYear to find the month, so the year must be set first.
void TleIdentity::setEpochDay(double day) {
  copyField(epochText, sizeof epochText, epochTextOfDay(epochYear, day));
}

// The order of the values is the file format: read takes them back in exactly this sequence. The
// leading tag is read there but not compared.
void TleIdentity::write(FILE* f) const {
  fileWriteString(f, "sat_name");
  fileWriteString(f, epochText);
  fileWriteString(f, piece);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", catalogueNumber, classification, launchYear,
          launchNumber, epochYear, elementSetNumber);
  fprintf(f, "%.9f\t%.9f\t%.9f\t%d\n", ndot, nddot, bstar, revolutionNumber);
}

// Everything goes into a local identity that replaces this one in a single assignment at the end,
// so a record that breaks off changes nothing.
int TleIdentity::read(RecordIn& in) {
  std::string token, epoch, pieceText;
  TleIdentity r;
  if (!in.token(&token, "identity tag") || !in.token(&epoch, "epoch text", sizeof epochText) ||
      !in.token(&pieceText, "piece", sizeof piece) ||
      !in.num(&r.catalogueNumber, "catalogue number") ||
      !in.num(&r.classification, "classification") || !in.num(&r.launchYear, "launch year") ||
      !in.num(&r.launchNumber, "launch number") || !in.num(&r.epochYear, "epoch year") ||
      !in.num(&r.elementSetNumber, "element set number") || !in.real(&r.ndot, "ndot") ||
      !in.real(&r.nddot, "nddot") || !in.real(&r.bstar, "drag term") ||
      !in.num(&r.revolutionNumber, "revolution number"))
    return 0;
  copyField(r.epochText, sizeof r.epochText, epoch);
  copyField(r.piece, sizeof r.piece, pieceText);
  *this = r;
  return 1;
}

// Digits count by value, a minus sign as 1, anything else as 0; the result is the sum modulo 10.
// "1 25544U" sums to 21 and gives 1. Only the first 68 characters count, because the 69th is the
// checksum itself.
int tleChecksum(const std::string& line) {
  int sum = 0;
  for (size_t k = 0; k < line.size() && k < 68; k++) {
    char c = line[k];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return sum % 10;
}

std::string tleCompact(double value) {
  double v = std::fabs(value);
  if (!(v > 0.0) || !std::isfinite(v)) return "00000+0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%1.5E", v);  // d.ddddddE+xx
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 5);
  int exponent = std::atoi(std::strchr(buf, 'E') + 1) + 1;  // 0.ddddd form
  // The field has room for one exponent digit, so a magnitude too small for it becomes zero.
  if (exponent < -9) return "00000+0";
  if (exponent > 9) exponent = 9;
  return digits.substr(0, 5) + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

// --- OrbitRep ---------------------------------------------------------------------------------

OrbitRep::OrbitRep(OrbitList* list, int px, int py, const char* objName)
    : BaseObj(TT_Orbit, objName), x(px), y(py), owner(list) {}

// copyTo is not const, hence the cast; the source is only read. The copy starts with no propagator
// and no bound entity.
OrbitRep::OrbitRep(const OrbitRep& other) : BaseObj(TT_Orbit, other.name) {
  const_cast<OrbitRep&>(other).copyTo(static_cast<BaseObj*>(this));
}

OrbitRep::~OrbitRep() {
  // The entity is told before this orbit goes, while the pointer it is given is still valid.
  if (boundEntity != nullptr) boundEntity->unlink(this);
  boundEntity = nullptr;
  track.clear();
  dropPropagator();
}

// The satellite was built on the raw pointer of the propagator, so it has to go first.
void OrbitRep::dropPropagator() {
  satellite.reset();
  propagator.reset();
}

// Creates the identity on first use, so the result is never null. Code that must tell whether an
// orbit has one tests the member instead.
TleIdentity* OrbitRep::ensureIdentity() {
  if (!identity) identity.reset(new TleIdentity);
  return identity.get();
}

// Copies the elements, the track and a separate identity object, but not what belongs to one orbit
// alone: the propagator and the entity link. Until the target is rebuilt through update or
// buildPropagator, propagateTo answers KIT_UNUSABLE. The owner pointer is copied without entering
// the target in that list, and the element text of a TLE orbit is carried by copyTleTo.
void OrbitRep::copyTo(BaseObj* target) {
  BaseObj::copyTo(target);
  auto* o = dynamic_cast<OrbitRep*>(target);
  if (o == nullptr || o == this) return;
  o->track = track;
  o->runtimeCreated = runtimeCreated;
  o->decayed = decayed;
  o->showTrack = showTrack;
  o->trackSpan = trackSpan;
  o->trackPlacement = trackPlacement;
  o->tleFlag = tleFlag;
  o->x = x;
  o->y = y;
  o->a = a;
  o->e = e;
  o->i = i;
  o->argPerigee = argPerigee;
  o->raan = raan;
  o->m0 = m0;
  o->perigeeAlt = perigeeAlt;
  o->apogeeAlt = apogeeAlt;
  o->period = period;
  o->semiMinor = semiMinor;
  o->meanMotion = meanMotion;
  o->trueAnomalyEpoch = trueAnomalyEpoch;
  o->epoch = epoch;
  o->owner = owner;
  o->lastTrackTime = lastTrackTime;
  o->identity.reset(identity ? new TleIdentity(*identity) : nullptr);
  o->dropPropagator();
  o->boundEntity = nullptr;
}

// The order and grouping here are what readOrbitPart expects for versions from 608 on; a change
// needs a new version branch there. The constant 0.0 fills the slot that the reader calls
// "reserved" and discards. Success is judged once, from the stream's error flag.
int OrbitRep::writeOrbitPart(FILE* f) {
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", showTrack, trackSpan, trackPlacement, x, y);
  fprintf(f, "%f\t%f\t%f\t%f\t%f\t%f\n", raan, perigeeAlt, apogeeAlt, e, i, period);
  fprintf(f, "%d\t%d\t%f\n", decayed, tleFlag, 0.0);
  fprintf(f, "%f\t%f\t%f\t%f\t%f\n", m0, meanMotion, a, semiMinor, argPerigee);
  fprintf(f, "%f\t%f\n", trueAnomalyEpoch, epoch);
  if (identity) {
    fprintf(f, "1\n");
    identity->write(f);
  } else {
    fprintf(f, "0\n");
  }
  return !ferror(f);
}

int OrbitRep::write(FILE* f) {
  if (!BaseObj::write(f)) return 0;
  return writeOrbitPart(f);
}

// The orbit's lines of a file of that version, into a scratch copy first: an orbit whose
// record is cut short keeps what it held.
int OrbitRep::readOrbitPart(RecordIn& in, int v) {
  // A value that the file's version lacks comes from this scratch orbit's defaults, not from the
  // orbit being read into: below 421, for instance, there is no mean motion in the record.
  OrbitRep r(owner, x, y, "");
  double dropped = 0;
  if (!in.num(&r.showTrack, "show track") || !in.num(&r.trackSpan, "track span") ||
      !in.num(&r.trackPlacement, "track placement") || !in.num(&r.x, "x") || !in.num(&r.y, "y"))
    return 0;
  if (!in.real(&r.raan, "node") || !in.real(&r.perigeeAlt, "perigee") ||
      !in.real(&r.apogeeAlt, "apogee") || !in.real(&r.e, "eccentricity") ||
      !in.real(&r.i, "inclination") || !in.real(&r.period, "period"))
    return 0;
  if (v < 421) {
    if (!in.num(&r.decayed, "decayed") || !in.num(&r.tleFlag, "TLE flag") ||
        !in.real(&r.m0, "mean anomaly") || !in.real(&r.a, "semi-major axis") ||
        !in.real(&r.semiMinor, "semi-minor axis") || !in.real(&r.argPerigee, "perigee argument"))
      return 0;
  } else {
    if (!in.num(&r.decayed, "decayed") || !in.num(&r.tleFlag, "TLE flag")) return 0;
    // The reserved value exists from version 422 on and has to be consumed, or each later number
    // would be read one place off.
    if (v >= 422 && !in.real(&dropped, "reserved")) return 0;
    if (!in.real(&r.m0, "mean anomaly") || !in.real(&r.meanMotion, "mean motion") ||
        !in.real(&r.a, "semi-major axis") || !in.real(&r.semiMinor, "semi-minor axis") ||
        !in.real(&r.argPerigee, "perigee argument"))
      return 0;
  }
  // Versions 433 to 435 hold the epoch alone, later ones the true anomaly before it. Version 450
  // holds neither, like those up to 432.
  if (v > 432 && v < 436) {
    if (!in.real(&r.epoch, "epoch")) return 0;
  } else if (v >= 436 && v != 450) {
    if (!in.real(&r.trueAnomalyEpoch, "true anomaly") || !in.real(&r.epoch, "epoch")) return 0;
  }
  if (v >= 608) {
    int has = 0;
    if (!in.num(&has, "identity flag")) return 0;
    if (has && !r.ensureIdentity()->read(in)) return 0;
  }
  showTrack = r.showTrack;
  trackSpan = r.trackSpan;
  trackPlacement = r.trackPlacement;
  x = r.x;
  y = r.y;
  raan = r.raan;
  perigeeAlt = r.perigeeAlt;
  apogeeAlt = r.apogeeAlt;
  e = r.e;
  i = r.i;
  period = r.period;
  decayed = r.decayed;
  tleFlag = r.tleFlag;
  m0 = r.m0;
  meanMotion = r.meanMotion;
  a = r.a;
  semiMinor = r.semiMinor;
  argPerigee = r.argPerigee;
  trueAnomalyEpoch = r.trueAnomalyEpoch;
  epoch = r.epoch;
  // A record without an identity leaves the one this orbit already has.
  if (r.identity) ensureIdentity(), *identity = *r.identity;
  return 1;
}

int OrbitRep::read(FILE* f, int version) {
  // The track goes even if the read then fails. It is not rebuilt here; relink does that through
  // update.
  track.clear();
  if (!BaseObj::read(f, version)) return 0;
  RecordIn in(f, "orbit");
  return readOrbitPart(in, version);
}

void OrbitRep::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
}

void OrbitRep::moveTo(int px, int py) {
  x = px;
  y = py;
}

// The borders themselves count as outside, and the corners must come in ascending order or nothing
// matches. The test also sets the selection: an orbit outside the rectangle is deselected.
int OrbitRep::isInside(int x1, int y1, int x2, int y2) {
  bool inside = x > x1 && x < x2 && y > y1 && y < y2;
  if (inside)
    select(1);
  else
    selCount = 0;
  return inside ? 1 : 0;
}

// A point pick never yields an orbit, but it clears the orbit's selection.
Base* OrbitRep::pick(int, int, int) {
  selCount = 0;
  return nullptr;
}

Base* OrbitRep::getSelectedOf(int type) {
  return selCount > 0 && (type == TT_Orbit || type == ALL) ? this : nullptr;
}

int OrbitRep::relink() {
  update();
  BaseObj::relink();
  return 0;
}

void OrbitRep::unlink(Base* obj) {
  if (obj != nullptr && obj == boundEntity) boundEntity = nullptr;
  BaseObj::unlink(obj);
}

void OrbitRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }

// 0 stands for "no scenario"; computeTrack computes no points for that date.
double currentScenarioJulianDate() {
  ScnRep* s = guiState.currentScenario;
  return s != nullptr ? s->startDate.julianDay : 0.0;
}

// The propagator is built first because the track is computed from it. The build result is not
// checked: a TLE orbit whose text fails keeps its earlier satellite. An orbit in a list leaves the
// remaining steps to orbitUpdated; one without a list does the same steps here.
int OrbitRep::update() {
  buildPropagator();
  if (owner != nullptr) return owner->orbitUpdated(this);
  if (auto* entity = dynamic_cast<EntRep*>(boundEntity)) entity->revalidate();
  return retrack();
}

int OrbitList::orbitUpdated(OrbitRep* orbit) {
  if (auto* entity = dynamic_cast<EntRep*>(orbit->boundEntity)) entity->revalidate();
  return orbit->retrack();
}

// With no scenario the present track is left alone. While designRunIsLive() holds, the track is
// recomputed for the date it last had, instead of jumping back to the scenario's start.
int OrbitRep::retrack() {
  if (guiState.currentScenario == nullptr) return 0;
  return computeTrack(designRunIsLive() ? lastTrackTime : currentScenarioJulianDate());
}

// An orbit marked as TLE gets no two-body propagator; OrbitTleRep overrides this method to build
// its satellite from the element text.
int OrbitRep::buildPropagator() {
  if (tleFlag) {
    dropPropagator();
    return 0;
  }
  // Both objects are made once and then updated in place, so the satellite's pointer to the
  // propagator stays valid.
  if (!propagator) propagator.reset(new cTwoBody(wgs84Earth(), name != nullptr ? name : ""));
  if (!satellite) satellite.reset(new cSatellite(propagator.get(), wgs84Earth()));
  propagator->epoch = cJulian(epoch);
  propagator->setElements(a, e, i, argPerigee, raan, m0);
  // From here on the fields are results. Values read from a file or set by hand are overwritten at
  // each build; only the epoch and the six elements passed to setElements are input.
  perigeeAlt = propagator->Perigee();
  apogeeAlt = propagator->Apogee();
  period = propagator->Period();
  semiMinor = propagator->SemiMinor();
  meanMotion = propagator->mnMotionRevPerDay();
  trueAnomalyEpoch = propagator->TrueAnomaly();
  return 1;
}

double OrbitRep::propagatorPeriod() const { return propagator ? propagator->Period() : 0.0; }

int OrbitRep::propagateTo(double julianDate, cEciTime* state) {
  return propagator ? propagator->propagate(julianDate, state) : KIT_UNUSABLE;
}

// t is a Julian date. It is recorded before any check, so a later retrack during a live run has it
// even when no points came out. Returns with 0 before the loop leave an empty track.
int OrbitRep::computeTrack(double t) {
  track.clear();
  lastTrackTime = t;
  double T = propagatorPeriod();
  if (!(T > 0.0) || !std::isfinite(T)) return 0;
  // The period is in seconds. A period of 5400 gives a step of 21.6, or 250 steps a revolution;
  // below 250 seconds the step stays at 1 second.
  double step = std::max(1.0, T / 250.0);
  double span = trackSpan * T;
  double start, end;
  // Places the span around t: 1 puts a third behind and two thirds ahead, 2 all ahead, 3 all
  // behind, anything else half on each side.
  switch (trackPlacement) {
    case 1: start = -span / 3.0, end = 2.0 * span / 3.0; break;
    case 2: start = 0, end = span; break;
    case 3: start = -span, end = 0; break;
    default: start = -span / 2.0, end = span / 2.0; break;
  }
  if (t == 0.0) return 0;
  // Both ends get a point: one revolution of 250 steps makes 251. The small addition keeps a
  // quotient that rounding left just under a whole number from losing the last point. A span of 0
  // gives the single point at t, a negative span none.
  long count = (long)std::floor((end - start) / step + 1e-9) + 1;
  if (count < 0) count = 0;
  track.reserve((size_t)count);
  for (long k = 0; k < count; k++) {
    // Each date is computed from k, not by adding steps up, so rounding errors do not accumulate
    // along the track.
    double date = t + (start + k * step) / 86400.0;
    cEciTime s;
    int r = propagateTo(date, &s);
    if (r != KIT_OK) {
      if (r == KIT_DECAYED && logFile != nullptr)
        fprintf(logFile, "<%s> Satellite has decayed.\nIt is no longer in orbit.\n",
                name != nullptr ? name : "");
      // The points before the failure stay in the track, so a decaying orbit shows its path up to
      // there although the result is 0.
      return 0;
    }
    OrbitTrackPoint p;
    for (int c = 0; c < 3; c++) {
      p.eci[c] = (float)s.position[c];
      p.vel[c] = (float)s.velocity[c];
    }
    cGeo g = cSatellite::toGeo(s);
    double lon = g.lonDeg;
    // Brings the longitude into -180..180; 270 becomes -90.
    if (lon > 180.0) lon -= 360.0;
    if (lon < -180.0) lon += 360.0;
    p.ground = WCoord(g.latDeg, lon, g.altKm * 1000.0, WC_LLA);
    p.ground.convertToXYZ();
    // The offset from t in days, subtracted before narrowing: a float near 2.46 million resolves
    // only a quarter of a day, so a full Julian date would be useless here.
    p.time = (float)(s.date.Date() - t);
    track.push_back(p);
  }
  return 1;
}

std::string OrbitRep::makeTleText() {
  // This changes the orbit itself, not just the text.
  if (meanMotion == 0.0) meanMotion = 1.0;
  TleIdentity defaults;
  const TleIdentity& id = identity ? *identity : defaults;

  std::string l1(69, ' ');
  l1.replace(0, 2, "1 ");
  // The remainder keeps the number within its five columns: 123456 is written as 23456.
  putRight(l1, 3, 7, formatInt("%05d", id.catalogueNumber % 100000));
  l1[7] = id.classification == 0 ? 'U' : id.classification == 1 ? 'C' : 'S';
  // Adding 100 before the second remainder keeps the result in 0..99 for a negative year as well;
  // 1998 gives 98.
  putRight(l1, 10, 11, formatInt("%02d", ((id.launchYear % 100) + 100) % 100));
  putRight(l1, 12, 14, formatInt("%03d", id.launchNumber % 1000));
  std::string piece = std::string(id.piece).substr(0, 3);
  piece.resize(3, ' ');
  l1.replace(14, 3, piece);
  putRight(l1, 19, 20, formatInt("%02d", ((id.epochYear % 100) + 100) % 100));
  putRight(l1, 21, 32, format("%012.8f", id.epochDay()));
  l1[33] = id.ndot < 0 ? '-' : ' ';
  // The identity holds the full derivative while the line carries half of it, and a sixth of the
  // second derivative below; setTle multiplies them back. The digit before the point is dropped:
  // 0.00001234 becomes ".00001234", which fills the nine columns.
  std::string ndot = format("%.8f", std::fabs(id.ndot / 2.0));
  putRight(l1, 35, 43, ndot.substr(ndot.find('.')));
  l1[44] = id.nddot < 0 ? '-' : ' ';
  putRight(l1, 46, 52, tleCompact(id.nddot / 6.0));
  l1[53] = id.bstar < 0 ? '-' : ' ';
  putRight(l1, 55, 61, tleCompact(id.bstar));
  l1[62] = '0';
  putRight(l1, 65, 68, formatInt("%4d", id.elementSetNumber));
  // Has to be the last write to the line, since it sums the 68 columns before it.
  l1[68] = (char)('0' + tleChecksum(l1));

  std::string l2(69, ' ');
  l2.replace(0, 2, "2 ");
  putRight(l2, 3, 7, formatInt("%05d", id.catalogueNumber % 100000));
  putRight(l2, 9, 16, format("%8.4f", i));
  putRight(l2, 18, 25, format("%8.4f", raan));
  // The line leaves out the "0." of the eccentricity: 0.0006703 prints as "0.00067030" and its
  // first seven decimals, "0006703", are kept.
  std::string ecc = format("%.8f", e);
  size_t point = ecc.find('.');
  putRight(l2, 27, 33, ecc.substr(point + 1, 7));
  putRight(l2, 35, 42, format("%8.4f", argPerigee));
  putRight(l2, 44, 51, format("%8.4f", m0));
  putRight(l2, 53, 63, format("%11.8f", meanMotion));
  putRight(l2, 64, 68, formatInt("%5d", id.revolutionNumber % 100000));
  l2[68] = (char)('0' + tleChecksum(l2));
  return std::string(name != nullptr ? name : "") + "\r\n" + l1 + "\r\n" + l2;
}

std::string OrbitRep::orbPath(const char* fileName) const {
  return exchangeFilePath(fileName, ".orb", "shared");
}

int OrbitRep::exportOrb(const char* fileName) {
  std::string path = orbPath(fileName);
  if (path.empty()) return 0;
  FILE* f = wholeFileCreate(path.c_str());
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", orbFileType(), kOrbVersion);
  int ok = write(f);
  // Called after a failed write too, with the result passed on, so that the file is closed off in
  // either case.
  ok = wholeFileFinish(f, ok);
  return ok;
}

int OrbitRep::importOrb(const char* fileName) {
  std::string path = orbPath(fileName);
  if (path.empty()) return 0;
  FILE* f = fileOpen(path.c_str(), "r");
  if (f == nullptr) return 0;
  int type = 0, version = 0;
  // The type number depends on the orbit's class, so a file of the other kind of orbit is refused
  // before anything is read.
  if (fscanf(f, "%d\t%d\n", &type, &version) != 2 || type != orbFileType()) {
    kernelReport("orbit file %s: not an orbit file of type %d; orbit unchanged\n", path.c_str(),
                 orbFileType());
    std::fclose(f);
    return 0;
  }
  // Read into a scratch orbit of the same class: a file cut short leaves this one as it was.
  std::unique_ptr<OrbitRep> scratch(static_cast<OrbitRep*>(duplicate()));
  int ok = scratch->read(f, version);
  std::fclose(f);
  if (!ok) {
    kernelReport("orbit file %s is cut short or malformed; orbit unchanged\n", path.c_str());
    return 0;
  }
  std::string newName = scratch->name != nullptr ? scratch->name : "";
  int keepId = id;
  scratch->copyTo(static_cast<BaseObj*>(this));
  // copyTo does not carry the element text, so it is moved over here. The old element set goes
  // with it, and the relink below builds a new one from the new text.
  if (auto* tle = dynamic_cast<OrbitTleRep*>(this)) {
    auto* from = static_cast<OrbitTleRep*>(scratch.get());
    tle->tleText = from->tleText;
    tle->elementSet.reset();
  }
  id = keepId;
  relink();
  // Comes after relink, because building a TLE orbit may rename it to its satellite's name; the
  // name from the file has to win.
  changeName(strToIdentifier(newName.c_str(), nullptr));
  if (owner != nullptr) {
    bool taken = false;
    for (int k = 0; k < owner->count(); k++)
      taken = taken || (owner->at(k) != this && owner->at(k)->equalName(name));
    if (taken) {
      // The free name is looked for with this orbit out of the list.
      int at = owner->orbits.indexOf(this);
      // Taken out of the list only while the name is sought, and put back through add under the
      // new one.
      if (at >= 0) owner->orbits.take(at);
      changeName(owner->uniqueName(this).c_str());
      if (at >= 0) owner->add(this);
    }
  }
  afterLoad();
  newId();
  return 1;
}

// --- OrbitTleRep --------------------------------------------------------------------------------

OrbitTleRep::OrbitTleRep(OrbitList* list, int px, int py, const char* objName)
    : OrbitRep(list, px, py, objName) {
  // With the flag set the base class never builds a two-body propagator for this orbit.
  tleFlag = 1;
  ensureIdentity();
}

OrbitTleRep::OrbitTleRep(const OrbitTleRep& other) : OrbitRep(other) {
  const_cast<OrbitTleRep&>(other).copyTleTo(this);
}

OrbitTleRep::~OrbitTleRep() {
  // The satellite was built from the element set and is a member of the base class, so it would
  // otherwise outlive the set. Dropping it here keeps the order right.
  satellite.reset();
  elementSet.reset();
}

// copyTo left the target without a propagator, so its satellite is built anew from the copied
// text. If that text cannot be used, the target still has the copied elements.
void OrbitTleRep::copyTleTo(OrbitTleRep* other) {
  if (other != this) copyTo(static_cast<BaseObj*>(other));
  other->tleText = tleText;
  other->elementSet.reset();
  other->buildPropagator();
}

int OrbitTleRep::write(FILE* f) {
  if (!OrbitRep::write(f)) return 0;
  fileWriteString(f, tleText.c_str());
  return !ferror(f);
}

// Goes to BaseObj::read directly, because the layout before 420 differs from the base orbit's. The
// result of setTle is not checked: a record whose text cannot be used still loads, with the
// elements its number lines gave.
int OrbitTleRep::read(FILE* f, int version) {
  track.clear();
  if (!BaseObj::read(f, version)) return 0;
  RecordIn in(f, "TLE orbit");
  std::string text;
  if (version >= 420) {
    if (!readOrbitPart(in, version) || !in.token(&text, "element text")) return 0;
    tleFlag = 1;
    setTle(text.c_str());
    return 1;
  }
  // Older files: obsolete lists, the track settings, the element text, the element line.
  if (version < 400) {
    // Read only to reach the values behind them: one list of points, then two lists of number
    // triples.
    int n = 0;
    if (!in.num(&n, "obsolete points") || n < 0) return in.fail("obsolete points");
    for (int k = 0; k < n; k++) {
      WCoord c;
      if (!c.read(f)) return in.fail("obsolete point");
    }
    for (int list = 0; list < 2; list++) {
      if (!in.num(&n, "obsolete values") || n < 0) return in.fail("obsolete values");
      for (int k = 0; k < n; k++) {
        double v[3];
        if (!in.real(&v[0], "obsolete value") || !in.real(&v[1], "obsolete value") ||
            !in.real(&v[2], "obsolete value"))
          return 0;
      }
    }
  }
  // The locals start from the present values, so what an older version lacks stays as it is. They
  // are stored only after the last read has succeeded.
  int16_t show = showTrack, span = trackSpan, placement = trackPlacement;
  int px = x, py = y;
  if (!in.num(&show, "show track")) return 0;
  if (version > 404 && (!in.num(&span, "track span") || !in.num(&placement, "placement")))
    return 0;
  if (!in.num(&px, "x") || !in.num(&py, "y") || !in.token(&text, "element text")) return 0;
  double el[6];
  for (double& v : el)
    if (!in.real(&v, "element line")) return 0;
  int16_t dec = decayed, flag = 1;
  double mean = m0, axis = a, minor = semiMinor, perigeeArg = argPerigee;
  if (version > 417 &&
      (!in.num(&dec, "decayed") || !in.num(&flag, "TLE flag") || !in.real(&mean, "mean anomaly") ||
       !in.real(&axis, "semi-major axis") || !in.real(&minor, "semi-minor axis") ||
       !in.real(&perigeeArg, "perigee argument")))
    return 0;
  showTrack = show;
  trackSpan = span;
  trackPlacement = placement;
  x = px;
  y = py;
  raan = el[0], perigeeAlt = el[1], apogeeAlt = el[2], e = el[3], i = el[4], period = el[5];
  decayed = dec;
  m0 = mean, a = axis, semiMinor = minor, argPerigee = perigeeArg;
  tleFlag = 1;
  setTle(text.c_str());
  return 1;
}

int OrbitTleRep::relink() {
  OrbitRep::relink();
  update();
  return 0;
}

// Works on a new element set and satellite of its own. Until both prove usable the members are
// untouched, so each return of 0 leaves the previous satellite, elements and name in place. Lines
// after the third are ignored.
int OrbitTleRep::buildPropagator() {
  // Name, line 1 and line 2; CR read as a blank, blanks trimmed.
  std::vector<std::string> lines;
  size_t from = 0;
  while (from <= tleText.size()) {
    size_t lf = tleText.find('\n', from);
    std::string line = tleText.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
    for (char& c : line)
      if (c == '\r') c = ' ';
    lines.push_back(trimBlanks(line));
    if (lf == std::string::npos) break;
    from = lf + 1;
  }
  if (lines.size() < 3) return 0;
  std::unique_ptr<cTle> set(new cTle);
  if (!set->parse(lines[0], lines[1], lines[2])) {
    kernelLog("orbit %s: unusable element set (%s); the orbit keeps its elements\n",
              name != nullptr ? name : "", set->error().c_str());
    return 0;
  }
  std::unique_ptr<cSatellite> sat(new cSatellite(*set, wgs84Earth()));
  if (static_cast<cOrbit*>(sat->orbit())->initResult() != KIT_OK) {
    kernelLog("orbit %s: the element set cannot be propagated; the orbit keeps its elements\n",
              name != nullptr ? name : "");
    return 0;
  }
  // Replacing the satellite first destroys the old one while the element set it was built from
  // still exists.
  satellite = std::move(sat);
  elementSet = std::move(set);
  propagator.reset();
  // The satellite's name, unless another orbit of the list bears it.
  const std::string& satName = elementSet->satName;
  bool taken = false;
  for (int k = 0; owner != nullptr && k < owner->count(); k++)
    taken = taken || (owner->at(k) != this && owner->at(k)->equalName(satName.c_str()));
  // An empty satellite name, or one already borne by another orbit of the list, leaves the orbit's
  // name alone.
  if (!satName.empty() && !taken) rename(satName.c_str(), 1);
  IOrbit* o = satellite->orbit();
  // The propagator gives its axes in radii of its own Earth model (not WGS-84's).
  const double radius = orbit_kit::Sgp4Constants::radius;
  a = o->SemiMajor() * radius;
  e = o->Eccentricity();
  // The angles come in radians; the orbit's fields hold degrees, as makeTleText prints them.
  i = o->Inclination() * kRadToDeg;
  argPerigee = o->ArgPerigee() * kRadToDeg;
  raan = o->RAAN() * kRadToDeg;
  m0 = o->mnAnomaly() * kRadToDeg;
  perigeeAlt = o->Perigee();
  apogeeAlt = o->Apogee();
  period = o->Period();
  semiMinor = o->SemiMinor() * radius;
  meanMotion = o->mnMotionRevPerDay();
  trueAnomalyEpoch = o->TrueAnomaly();
  epoch = o->Epoch().Date();
  return 1;
}

double OrbitTleRep::propagatorPeriod() const {
  return satellite ? satellite->orbit()->Period() : 0.0;
}

// Replaces the two-body path: this class drops its propagator after a successful build and answers
// from the satellite alone.
int OrbitTleRep::propagateTo(double julianDate, cEciTime* state) {
  return satellite ? satellite->PositionEci(julianDate, state) : KIT_UNUSABLE;
}

double OrbitTleRep::trueAnomaly() const {
  return satellite ? satellite->orbit()->TrueAnomaly() : 0.0;
}

std::string OrbitTleRep::tleLine(int n) const {
  if (n < 1 || n > 3) return std::string();
  size_t from = 0;
  for (int k = 1; k < n; k++) {
    size_t lf = tleText.find('\n', from);
    if (lf == std::string::npos) return std::string();
    from = lf + 1;
  }
  size_t lf = tleText.find('\n', from);
  std::string line = tleText.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

int OrbitTleRep::setTle(const char* text) {
  std::string t = trimBlanks(text != nullptr ? text : "");
  if (!t.empty() && t[0] == '1') t = std::string(name != nullptr ? name : "") + "\r\n" + t;
  // A text that does not build leaves the orbit with its previous text and elements.
  std::string previous = tleText;
  tleText = t;
  // Serves only for comparison. A successful build installs a new set, allocated while the old one
  // still exists, so an unchanged pointer means that the build failed.
  const cTle* before = elementSet.get();
  update();
  if (!elementSet || elementSet.get() == before) {
    if (elementSet.get() == before) tleText = previous;
    return 0;
  }
  TleIdentity* id = ensureIdentity();
  // Clears what an earlier element set left, so that a letter not handled below leaves the reset
  // classification.
  id->reset();
  const cTle& set = *elementSet;
  if (set.line1.size() != 69) return 0;
  switch (set.line1[7]) {
    case 'C': id->classification = 1; break;
    case 'S': id->classification = 2; break;
    case 'U': id->classification = 0; break;
    default: break;
  }
  if (name == nullptr || name[0] == '\0') changeName(set.satName.c_str());
  id->catalogueNumber = set.catalogueNumber;
  // Must precede setEpochDay, which needs the year for February: day 61.5 is 1 March in 2024 but 2
  // March in 2023.
  id->epochYear = (int16_t)set.epochYear;
  id->setEpochDay(set.epochDay);
  int ly = set.launchYear2;
  // Two-digit years turn at 57: 57 gives 1957, 98 gives 1998, 24 gives 2024.
  id->launchYear = (int16_t)(ly < 57 ? 2000 + ly : 1900 + ly);
  id->launchNumber = (int16_t)set.launchNumber;
  copyField(id->piece, sizeof id->piece, set.piece);
  id->elementSetNumber = (int16_t)set.elementSetNumber;
  id->ndot = 2.0 * set.ndotHalf;
  id->nddot = 6.0 * set.nddotSixth;
  id->bstar = set.bstar;
  id->revolutionNumber = set.revolutionNumber;
  return 1;
}
