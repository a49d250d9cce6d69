// Orbits of the navigation data (type 131): OrbitRep, given by six Keplerian elements and an
// epoch and propagated by the two-body orbit cTwoBody, and OrbitTleRep, given by a two-line
// element set and propagated by SGP4/SDP4 through the kit's cSatellite. Both keep the same
// element fields (a and b in km, angles in degrees, period in seconds, mean motion in
// revolutions per day, the true anomaly at epoch in radians, the epoch as a Julian date) and a
// ground track of about 250 points a period (latitude/longitude turned into flat map metres).
// TleIdentity keeps the fields of a set that are not orbital elements. An orbit owns its
// propagator, satellite, identity record and track; the bound entity and the list are links.
//
// Record (after the BaseObj part): "%d\t%d\t%d\t%d\t%d\n" show track, span, placement, x, y;
// "%f" x6 node, perigee and apogee altitudes, e, i, period; "%d\t%d\t%f\n" decayed, TLE flag,
// 0.0; "%f" x5 M0, mean motion, a, b, argument of perigee; "%f\t%f\n" true anomaly, epoch;
// "1\n" and the identity lines, or "0\n". A TLE orbit adds its element text as a token line.
// ".orb" files start with "%d\t%d\n" (131 or 135, version 610).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/wcoord.h"
#include "dbobj/base_obj.h"
#include "models/orbit_kit/orbit_kit.h"
#include "models/orbit_kit/two_body.h"

class OrbitList;
class RecordIn;

// The fields of a two-line element set that are not orbital elements.
struct TleIdentity {
  char piece[4] = "";
  char epochText[16] = "01/01-00:00:00";  // month/day-hours:minutes:seconds
  int32_t catalogueNumber = 0;
  int32_t revolutionNumber = 0;
  int16_t classification = 0;  // 0 'U', 1 'C', 2 'S'
  int16_t launchYear = 1957;
  int16_t launchNumber = 0;
  int16_t epochYear = 2000;
  int16_t elementSetNumber = 0;
  double ndot = 0;   // revolutions/day^2 (the set holds ndot / 2)
  double nddot = 0;  // revolutions/day^3 (the set holds nddot / 6)
  double bstar = 0;

  void reset() { *this = TleIdentity(); }
  // The epoch as a day of the year (1.0 = 1 January 00:00) of the epoch year.
  double epochDay() const;
  void setEpochDay(double day);
  void write(FILE* f) const;
  int read(RecordIn& in);
};

// The epoch text "%02d/%02d-%02d:%02d:%02d" of a day of the year (Gregorian leap years).
std::string epochTextOfDay(int year, double day);
// The checksum digit of a TLE line: digits of columns 1-68, '-' counting 1, modulo 10.
int tleChecksum(const std::string& line);
// The compact exponent form of |value| ("12345-5", zero "00000+0").
std::string tleCompact(double value);

struct OrbitTrackPoint {
  WCoord ground;            // flat map metres after the conversion
  float eci[3] = {0, 0, 0}; // km
  float vel[3] = {0, 0, 0}; // km/s
  float time = 0;           // days from the computation's reference time
};

class OrbitRep : public BaseObj {
 public:
  OrbitRep(OrbitList* owner, int x, int y, const char* name);
  OrbitRep(const OrbitRep& other);
  ~OrbitRep() override;

  // --- object framework -------------------------------------------------------------------
  using BaseObj::copyTo;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int, int, int) override;
  Base* duplicate() override { return new OrbitRep(*this); }
  void getPos(int, int out[2]) override { (void)out; }
  Base* getSelectedOf(int type) override;
  int relink() override;
  int update() override;
  const char* check() override { return nullptr; }
  const char* checkData() override { return nullptr; }
  const char* getCode() override { return nullptr; }
  void describe(std::ostream& report) override;
  void runtimeRefresh(int, float) override {}
  int hitSide(int, int) override { return -1; }
  Base* getPoint(int) override { return nullptr; }
  Base* setPoint(Base*) override { return nullptr; }
  int isPointFree(int) override { return 0; }
  void deletePoint(int) override {}
  void saveValues() override {}
  void restoreValues() override {}
  void unselect() override { selCount = 0; }
  int decHighlight() override { return 0; }
  int onRuntimeMsg(MonRecord*) override { return 0; }
  int onRuntimeMsgTyped(MonRecord*) override { return 0; }
  // Every field but the propagator, satellite and bound entity (none in the copy); the track
  // point by point, the identity record into a record of its own.
  void copyTo(BaseObj* target) override;

  // --- orbit ---------------------------------------------------------------------------------
  // Rebuilds the track around the Julian date t; 1 done, 0 without a propagator, for t 0 or
  // when a propagation fails (a decayed TLE satellite logs it; the points so far stay).
  virtual int computeTrack(double t);
  // 1 when the propagator is ready (the derived fields read back from it).
  virtual int buildPropagator();
  // The period of the propagator in seconds (0 without one).
  virtual double propagatorPeriod() const;
  // The track part of update alone.
  int retrack();
  // The TLE text (name, line 1, line 2 joined by CR LF) of the current elements and identity.
  std::string makeTleText();
  // ".orb" files; 1 done, 0 when the file cannot be opened or created or is of another type.
  virtual int importOrb(const char* name);
  virtual int exportOrb(const char* name);
  virtual int orbFileType() const { return 131; }
  // Forgets the bound entity when it is obj.
  void unlink(Base* obj) override;
  TleIdentity* ensureIdentity();

  std::vector<OrbitTrackPoint> track;
  int16_t runtimeCreated = 0;
  int16_t decayed = 0;
  int16_t showTrack = 1;
  int16_t trackSpan = 1;
  int16_t trackPlacement = 1;
  int16_t tleFlag = 0;
  int32_t x = 0, y = 0;
  double a = 20000.0, e = 0.0003, i = 28.4, argPerigee = 288.35, raan = 204.0, m0 = 18.17;
  double perigeeAlt = 0, apogeeAlt = 0, period = 0, semiMinor = 0, meanMotion = 0;
  double trueAnomalyEpoch = 0;
  double epoch = 2451545.0;
  std::unique_ptr<cTwoBody> propagator;
  OrbitList* owner = nullptr;
  Base* boundEntity = nullptr;  // link
  std::unique_ptr<TleIdentity> identity;
  double lastTrackTime = 0;
  std::unique_ptr<cSatellite> satellite;

 protected:
  // Writes or reads the orbit's own lines (after the BaseObj part).
  int writeOrbitPart(FILE* f);
  int readOrbitPart(RecordIn& in, int version);
  // A propagation to a date for the track; KIT_OK or the kit's failure.
  virtual int propagateTo(double julianDate, cEciTime* state);
  std::string orbPath(const char* name) const;
  void dropPropagator();
};

class OrbitTleRep : public OrbitRep {
 public:
  OrbitTleRep(OrbitList* owner, int x, int y, const char* name);
  OrbitTleRep(const OrbitTleRep& other);
  ~OrbitTleRep() override;

  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  Base* duplicate() override { return new OrbitTleRep(*this); }
  int relink() override;
  int buildPropagator() override;
  double propagatorPeriod() const override;
  int importOrb(const char* name) override { return OrbitRep::importOrb(name); }
  int orbFileType() const override { return 135; }

  // Replaces the element text (a text that begins with line 1 gets the orbit's name first),
  // rebuilds and decodes the identity fields. 1 when built and line 1 has 69 characters.
  int setTle(const char* text);
  // Line n (1 to 3) of the stored text; "" otherwise.
  std::string tleLine(int n) const;
  void copyTleTo(OrbitTleRep* other);
  double trueAnomaly() const;

  std::string tleText;
  std::unique_ptr<cTle> elementSet;

 protected:
  int propagateTo(double julianDate, cEciTime* state) override;
};

// The Julian date the orbits of the current scenario are drawn at (0 without one).
double currentScenarioJulianDate();
