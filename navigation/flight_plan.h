// Flight points and flight plans: a plan is an ordered list of points that an aircraft flies;
// each point stands on a record of the reference data (navaid, waypoint, holding, airport),
// carries a path terminator (how the leg ending at it is flown), a position and planning
// values. Plans are kept as text in the database, bound to the reference records (a missing
// record is created: repaired), edited, checked, sent to a running engine as "__FlightPlan"
// events, and follow the entities that the engine reports as flying them (code 1005).
//
// Until the navigation container exists a plan binds to one RNav (its `nav`); the point's
// bound record is `navRef` (its kind in `refKind`); a plan registers with its RNav so that a
// deleted record is never left bound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/wcoord.h"
#include "dbobj/base_obj.h"
#include "navigation/rnav_db.h"

struct EvtRecord;
class FlightPlan;
class TerrainRep;

// Path-terminator codes.
enum LegCode {
  LEG_IF = 0, LEG_TF, LEG_RF, LEG_CF, LEG_FC, LEG_FD, LEG_CR, LEG_VR, LEG_PI, LEG_HA, LEG_HF,
  LEG_FA, LEG_DF, LEG_FM, LEG_CA, LEG_CD, LEG_CI, LEG_AF, LEG_VA, LEG_VD, LEG_VI, LEG_VM,
  LEG_HM
};
// The name of a code ("??" for another); the code of a name compared without regard to case
// (code unchanged when the name is none of them).
const char* legCodeName(int code);
int legCodeParse(const char* name, int code);

// Event codes and record kinds of the runtime records.
constexpr int EVT_FLIGHT_PLAN = 1001;
constexpr int EVT_PLAN_FOLLOWER = 1005;
enum FlightRecordKind { FRK_Join = 19, FRK_Point = 20, FRK_Leave = 21, FRK_Plan = 22 };

// The path terminator, cleared and copied as a whole.
struct PathTerminator {
  int32_t type = LEG_IF;
  int32_t way = 1;          // 1 right, -1 left
  float distance = 0;       // metres
  float bearing = 0;        // radians
  float radius = 0;
  float altitude = 0;       // metres
  WCoord fix;               // where the leg ends (the arc centre for RF legs)
  float screenFix[3] = {};
  float holdHalfWidth = 0;
  WCoord holdCentre1, holdCentre2;
  WCoord holdCorner1, holdCorner2, holdCorner3;
  float holdScreen[3][3] = {};
};

class FlightPoint : public BaseObj, public NavRefUser {
 public:
  explicit FlightPoint(FlightPlan* plan);
  explicit FlightPoint(const char* name);
  FlightPoint(const FlightPoint& other);
  FlightPoint& operator=(const FlightPoint&) = delete;
  ~FlightPoint() override;

  // --- Base and BaseObj operations ---
  int write(FILE* f) override;
  // 0 when the text form is cut short or malformed (the point then unusable).
  int read(FILE* f, int version) override;
  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  // Selects and returns the point when its screen point lies within 6 pixels in x and y.
  Base* pick(int x, int y, int mode) override;
  // A copy outside any plan: it watches its reference data itself, so that a record deleted
  // there unbinds it.
  Base* duplicate() override;
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  const char* check() override { return nullptr; }
  const char* checkData() override;
  void unselect() override;
  void runtimeRefresh(int, float) override {}
  int hitSide(int, int) override { return -1; }
  void generate(FILE*, int) override {}
  Base* getPoint(int) override { return nullptr; }
  Base* setPoint(Base*) override { return nullptr; }
  int isPointFree(int) override { return 0; }
  void deletePoint(int) override {}

  // --- point operations ---
  const char* legName() const { return legCodeName(term.type); }
  void setLeg(const char* name) { term.type = legCodeParse(name, term.type); }
  bool isLeg(const char* name) const;
  bool hasFix() const { return term.type != LEG_RF; }
  // Binds the point to its record of db by kind, name and region; a missing record is created
  // there (repaired, counted in the plan's repairs); with move the record goes to the point.
  void bindNavRef(RNavDb* db, bool move);
  // The position from the bound record (an airport point from its runway when named).
  int update() override;
  // 1 when the point was bound to record: then unbound and its texts emptied.
  int unbind(const void* record);
  // The reference data of a point outside a plan are watched by the point itself; taken into
  // a plan, the plan watches them.
  void forgetRecord(const void* record) override;
  void navDestroyed(RNavDb* gone) override;
  void joinPlan(FlightPlan* owner);
  // The reference data the point binds to: its plan's, or those it watches.
  RNavDb* navData() const;
  void setRemark(const char* text);
  const char* kindName() const;
  // One "__FlightPlan" event for the point while a run is live; 1 when pushed.
  int sendRuntime();
  // Rebuilds the point from such an event (false, the point unchanged, when its text is not
  // terminated within the payload or does not scan).
  bool fromRuntime(const EvtRecord* event);
  // The point's text of the runtime record (at most 263 characters).
  std::string runtimeText() const;

  // The name of a point read or made from a leg: made an identifier, but "--" (the name of a
  // point without a fix) kept.
  void takeName(const char* text) {
    if (text && strcmp(text, "--") == 0)
      setName(text, 0);
    else
      changeName(text);
  }

  // --- exchange files (plan_exchange.cpp) ---
  // What a point reader gives: a point, nothing (a point without a name, dropped by the
  // import), or a malformed or cut-short record (the import fails).
  enum ReadResult { RR_Malformed = -1, RR_Dropped = 0, RR_Read = 1 };
  // The "FPoint" element; texts have '&', '<', '>' and line breaks written as entities.
  void writeXml(FILE* f);
  ReadResult readXml(FILE* f, int version);
  // The eight token lines of the point list.
  void writeTxt(FILE* f);
  ReadResult readTxt(FILE* f);
  // One record of a flight-management list: "kind name feet latitude longitude".
  void writeFms(FILE* f);
  ReadResult readFms(const char* line);

  // Fields.
  char icao[5] = {};
  char desc[20] = {};
  char runway[10] = {};
  char SidStar[15] = {};
  char via[16] = {};
  int16_t procedure = 0;
  int16_t turn = 0;
  int16_t overfly = 0;
  float frequency = 0, speed = 0, track = 0, distance = 0, altitude = 0, eta = 0;
  char* remark = nullptr;   // owned, null when none
  PathTerminator term;
  WCoord pos;
  float screenPos[3] = {};
  uint8_t legError = 0;
  FlightPlan* plan = nullptr;
  int32_t refKind = NRK_None;
  void* navRef = nullptr;   // the bound record (not owned)

 private:
  void watch(RNavDb* db);
  RNavDb* watched = nullptr;  // outside a plan only
};

struct PlanFollower {
  char name[80] = {};
  WCoord pos;
  float value2 = 0, value3 = 0;
  int32_t value1 = 0;
  int16_t kept = 0;   // held elsewhere: removed from the list, never deleted by it
  int16_t seen = 0;
};

class FlightPlan : public BaseObj, public NavRefUser {
 public:
  FlightPlan(RNavDb* nav, int x, int y, const char* name);
  FlightPlan(RNavDb* nav, const char* name);
  FlightPlan(const FlightPlan& other);
  FlightPlan& operator=(const FlightPlan&) = delete;
  ~FlightPlan() override;

  // --- Base and BaseObj operations ---
  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override { X += dx, Y += dy; }
  void moveTo(int x, int y) override { X = x, Y = y; }
  int isInside(int x0, int y0, int x1, int y1) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override { return new FlightPlan(*this); }
  void getPos(int, int[2]) override {}
  // Only update: an import keeps the leg lengths, tracks and times it read or computed; the
  // plan list's update computes the turns (binding, legs, schedule) after it.
  int relink() override;
  int update() override;
  // The first message of a point's check; without one the legs are computed again.
  const char* check() override;
  const char* checkData() override;
  void generate(FILE* f, int section) override;
  Base* findById(int id) override;
  Base* findByTypeId(int type, int id) override;
  void unselect() override;
  void runtimeRefresh(int, float) override {}
  int hitSide(int, int) override { return -1; }
  Base* getPoint(int) override { return nullptr; }
  Base* setPoint(Base*) override { return nullptr; }
  int isPointFree(int) override { return 0; }
  void deletePoint(int) override {}
  Base* getSelected2(int type);

  // --- reference data ---
  void forgetRecord(const void* record) override;
  void navDestroyed(RNavDb* gone) override;
  void setNav(RNavDb* nav);
  RNavDb* getNav() const { return nav; }
  // Every point bound to db (moving the records to the points when move is set).
  void bindAll(bool move);

  // --- editing ---
  // Appends a point not yet in the plan; the legs are computed again in either case.
  void addPoint(FlightPoint* p);
  void insertAfter(FlightPoint* previous, FlightPoint* p);
  void deletePoint(FlightPoint* p, bool procedurePoints);
  void deletePointAt(int index, bool procedurePoints);
  int moveUp(FlightPoint* p);
  int moveDown(FlightPoint* p);
  void removeProcedurePoints(FlightPoint* airportPoint);
  void propagateFrom(FlightPoint* p);
  FlightPoint* findPoint(const char* legName, const char* name, const char* procedureName);
  Base* findByName(const char* name);
  int unlinkObject(const void* record);
  void setDepartureDefaults();
  int indexOf(const FlightPoint* p) const;
  int count() const { return (int)points.size(); }
  FlightPoint* at(int i) const { return points[(size_t)i]; }

  // --- geometry and schedule (plan_geometry.cpp) ---
  // An entity's state from which a schedule starts.
  struct State {
    float speed = 0;     // m/s
    float altitude = 0;  // m
    WCoord pos;
  };
  // Binds the points again (records not moved), computes legs and schedule, then the turn
  // angle of every point (degrees; 180 at the ends and on a straight line).
  void computeTurns();
  // The terminator geometry of every leg (fixes, intercepts, arcs, holding racetracks), then
  // update. Intercepts that do not exist set the point's legError and keep its fix.
  void computeLegs();
  // Leg lengths, tracks and estimated times from the start index (-1 times where they cannot
  // be computed), then computeScreen without an area.
  void computeSchedule(int start, const State* state = nullptr);
  // Screen points of every point through the area, or the current scenario's map area; the
  // number of points handled (0 without an area).
  int computeScreen(TerrainRep* area = nullptr);
  // Heading (radians) from point i to point i + 1; 0, out untouched, when either is missing.
  int legHeading(int i, double* out) const;
  // Whole time units to fly from the named point (the first when none) to the last: -2 for an
  // unknown point, 999999999 at speed 0.
  int timeToGo(float speed, const char* pointName) const;
  // The whole c (1 while 10 a > c) whose circle through a chord of half-length a gives the
  // arc closest to b; 0 when none is tried.
  static int arcRadiusFor(double a, double b);

  // --- exchange files and procedures (plan_exchange.cpp, plan_procedures.cpp) ---
  // A path with a folder separator names its folder, its base name (extension dropped) and
  // the extension given; a bare name lies in the data folder's "shared" folder. "" without a
  // data folder or a name.
  static std::string exchangePath(const char* path, const char* extension);
  // 1 written, 0 when the file cannot be created.
  int exportXml(const char* path);
  int exportTxt(const char* path);
  int exportFms(const char* path);
  int exportFpl(const char* path);
  // 1 read; 0 (a diagnostic logged, the plan unchanged) when the file cannot be opened, is
  // not a plan file, or is malformed or cut short. An XML import appends its points.
  int importXml(const char* path);
  int importFpl(const char* path);
  // As above; -1 when read but some point stayed unbound. The plan is replaced.
  int importTxt(const char* path);
  int importFms(const char* path);
  // The procedure named by the airport point (kind 111 SID, 112 STAR, 113 approach, 114
  // final) appended as points; 1 for a known kind (whether or not the procedure exists), 0
  // otherwise. A SID may insert the airport point at the head: the plan then owns it.
  int expandProcedure(FlightPoint* airportPoint, int kind);
  // 1 when the leg filled the point (bound to the leg's fix), 0 when it gives no point.
  int fillFromLeg(FlightPoint* airportPoint, FlightPoint* p, const AirProcLeg* leg);
  // Whether a transition name designates a runway ("RW" and two digits, a side letter
  // allowed: "RW27", "RW09L"); never for names shorter than four characters.
  static bool isRunwayTransition(const char* transition);

  // --- runtime ---
  // The plan and each of its points as "__FlightPlan" events while a run is live; the number
  // of events pushed.
  int sendRuntime();
  // A follower event (code 1005) for this plan.
  void onRuntimeMsg(const EvtRecord* event);
  // A point record (kind 20): the point of that id (a new one appended when there is none)
  // reads the record's text, then the turns are computed again. 0 when the text is refused
  // (a new point is then dropped).
  int onRuntimeRecord(const EvtRecord* event);
  bool hasFollower(const Base* object) const;
  PlanFollower* findFollower(const char* name) const;
  void removeFollower(const Base* object);
  void clearFollowers();

  std::vector<FlightPoint*> points;       // owned
  std::vector<PlanFollower*> followers;   // owned unless kept
  int16_t runCount = 0;
  int16_t Show = 1;
  int32_t X = 100, Y = 100;
  int32_t repairs = 0;   // records created by binding
  int16_t listMode = 0;  // the plan list's mode word: 8 makes pick reset it and pick nothing

 private:
  // The end of every import: relink, the name (of the file unless keepName), made unique in
  // the plan's list, afterLoad, a new id.
  void finishImport(const char* path, bool keepName);
  // Takes the points of staged (appended to the plan's; the plan emptied first unless
  // append) and its header fields when withHeader.
  void takePointsOf(FlightPlan& staged, bool append);
  // The text (".txt") or flight-management (".fms") import, and its rules after the points
  // were read.
  int importPointList(const char* path, bool fms);
  int finishPointList(bool fms);

  RNavDb* nav = nullptr;   // not owned
};
