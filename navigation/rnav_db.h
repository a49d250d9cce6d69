// RNavDb: the aeronautical reference records in four containers with their display settings,
// read and written as text; lookups, creation and removal. RNav binds it to one reference file
// (".rnav", the records of origin 0) and reads and writes the navigation part of a database
// file (settings and the records of origin 1).
//
// ".rnav" (version 130): "130"; the display settings; the data of origin 0. The data of an
// origin: for each container (geo: navaids, waypoints, holdings; ground: airports, runways;
// air: routes, SIDs, STARs, approaches, finals; areas: regions, restricted areas) "1" and the
// count and records of each list, or "0" when the container does not exist; then
// "%d\t%d\t%d" general flags; then the count of file names and each as a token line.
//
// Counts read from a file are checked against the bytes left in it before anything is
// allocated; a file cut short or holding a count beyond its end loads nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "navigation/map_mouse.h"
#include "navigation/nav_records.h"
#include "navigation/nav_settings.h"

class OpenGlLib;
union EvtData;
class RecordIn;
class TerrainRep;
class RNavDb;

// Bytes left in the file after the current position, or -1 when it cannot be told (counts
// read from a file are checked against it before anything is allocated).
long navBytesLeft(FILE* f);

// What holds pointers into the reference records from outside the lists (the flight plans'
// points): told of each record before it is deleted (null: every record goes).
class NavRefUser {
 public:
  virtual ~NavRefUser() = default;
  virtual void forgetRecord(const void* record) = 0;
  // The reference data itself goes: no call may reach it afterwards.
  virtual void navDestroyed(RNavDb* nav) = 0;
};

class RNavDb {
 public:
  RNavDb();
  virtual ~RNavDb();
  RNavDb(const RNavDb&) = delete;
  RNavDb& operator=(const RNavDb&) = delete;

  virtual const char* getPath() { return nullptr; }

  // --- files ---
  // The three places: the path, then <data>/RNav/<file name>, then ./<file name>. False
  // (state 0, nothing held) when none opens or the file cannot be read whole.
  bool loadFile(const char* path);
  // ".rnav" appended to a path that does not contain it. With mergeUser every record becomes
  // a reference record (origin 0) first. False when the file cannot be created.
  bool saveFile(const char* path, bool mergeUser);
  // dv: database version, -1 for a ".rnav" file. The settings' version, or 0.
  int readSettings(RecordIn& in, int dv);
  void writeSettings(FILE* f) const;
  // The data of one origin with the data version v. For origin 0 the containers are made
  // new; for origin 1 the records are appended to what is held. 0 when cut short or
  // malformed: then nothing read by this call is kept (what was held before stays).
  // source names the file in the diagnostic (null: the database file).
  int readData(RecordIn& in, int v, int origin, const char* source = nullptr);
  void writeData(FILE* f, int origin);

  // --- contents ---
  // Deletes every record and container, releases the texts of the symbol definitions and the
  // file names; state 0.
  void clearData();
  // The general flags, hidden, toggles, symbol definitions, createCount, the scaling fields and
  // state of another; no records, no selection.
  void copyShallow(const RNavDb& other);

  int countNavaids() const;
  int countWaypoints() const;
  int countHoldings() const;
  int countRoutes() const;
  int countSids() const;
  int countStars() const;
  int countApproaches() const;
  int countFinals() const;
  int countProcedures() const;  // SIDs, STARs and approaches together
  int countRegions() const;
  int countRestricts() const;
  int countAirports() const;
  int countRunways() const;
  // Records of an origin in every list, or in the list of one reference kind.
  int countOrigin(int origin) const;
  int countOrigin(int kind, int origin) const;

  // --- lookups (null without the container; texts compare byte by byte) ---
  GeoRefNavaid* findNavaid(const char* ident, const char* region, const char* airport = nullptr,
                           const WCoord* position = nullptr);
  GeoRefWaypoint* findWaypoint(const char* ident, const char* region,
                               const char* airport = nullptr, const WCoord* position = nullptr);
  GeoRefHolding* findHolding(const char* fixIdent, const char* fixRegion);
  GndRefAirport* findAirport(const char* ident, const char* region = nullptr);
  GndRefRunway* findRunway(const char* ident, const char* airport,
                           const char* airportRegion = nullptr);
  GndRefRunway* findAirportRunway(const char* ident, GndRefAirport* airport);
  AirRefEnroute* findRoute(const char* name, bool high);
  AirRefRegion* findRegion(const char* name);
  AirRefRestrict* findRestrict(const char* designation, const char* region);
  AirRefProcedure* findSid(const char* name, const char* airport, const char* region = nullptr);
  AirRefProcedure* findStar(const char* name, const char* airport, const char* region = nullptr);
  AirRefProcedure* findApproach(const char* name, const char* airport,
                                const char* region = nullptr);
  AirRefProcedure* findFinal(const char* name, const char* airport,
                             const char* region = nullptr);
  // SIDs, then STARs, then approaches (never finals).
  AirRefProcedure* findProcedure(const char* name, const char* airport, const char* region);
  static bool procHasTransition(const char* transition, const AirRefProcedure* procedure);
  // The position of the nearest airport, navaid, waypoint or holding of that name (its kind
  // in kind, its region code in region, a text of at least 4 bytes), or null.
  const WCoord* findNearestNamed(const WCoord& position, const char* name, int* kind,
                                 char* region);
  GndRefRunway* findOppositeRunway(const GndRefRunway* runway,
                                   const GndRefAirport* airport = nullptr);
  static const char* kindName(int kind);
  // Latitude/longitude with altitude 0 of a navaid, waypoint, runway or airport.
  static WCoord refPosition(int kind, const void* record, bool* found);

  // --- creation and removal ---
  GeoRefNavaid* createNavaid(const char* ident, const char* region);
  GeoRefWaypoint* createWaypoint(const char* ident, const char* region);
  GeoRefHolding* createHolding(const char* fixIdent, const char* fixRegion);
  GndRefAirport* createAirport(const char* ident, const char* region);
  GndRefRunway* createRunway(const char* ident, const char* airport, const char* airportRegion);
  AirRefEnroute* createRoute(const char* name, int level);
  AirRefRegion* createRegion(const char* name, int regionKind);
  AirRefRestrict* createRestrict(const char* designation, const char* region);
  // A procedure of another kind is in no list: the caller owns it.
  AirRefProcedure* createProcedure(const char* name, const char* airport,
                                   const char* airportRegion, int procKind);

  // Each takes the record out of its list and deletes it. The records that referred to it
  // lose their reference (ref null, refKind 2300, their list to be linked again) and the
  // airports' lists drop it.
  bool removeNavaid(GeoRefNavaid* r);
  bool removeWaypoint(GeoRefWaypoint* r);
  bool removeHolding(GeoRefHolding* r);
  bool removeAirport(GndRefAirport* r);
  bool removeRunway(GndRefRunway* r);
  bool removeRoute(AirRefEnroute* r);
  bool removeProcedure(AirRefProcedure* r);
  bool removeRegion(AirRefRegion* r);
  bool removeRestrict(AirRefRestrict* r);
  // Deletes every record and leg whose ref is record (record itself excepted).
  void removeDependents(const void* record);
  void deleteSelected();
  // Holders of outside pointers (not owned), told of every deletion.
  void addUser(NavRefUser* user);
  void removeUser(NavRefUser* user);

  // --- linking, sorting, cropping and updates (nav_link.cpp) ---
  // Resolves names into pointers, converts positions to map coordinates and computes runway
  // ends, holding corners, leg altitudes and area units, for every list whose linked bit is
  // clear; drops the selection; state 2. Returns 1.
  int link();
  // The NavRef cleared but its position, then bound to the record the code letters and keys
  // name (airport code for the navaid and waypoint lookups, may be null). False when none.
  bool resolveFix(NavRef& nav, char section, char subsection, const char* ident,
                  const char* region, const char* airport);
  // Navaids and waypoints by ident, holdings by fix ident, in unsigned byte order (a stable
  // order: equal keys keep theirs); links first when below state 2. State 3.
  void sortLists();
  // Marks the records outside the box of the two corners; with purge removes them (and the
  // routes and procedures left without fixes or airport). The result of the final link.
  int cropTo(const WCoord& corner1, const WCoord& corner2, bool purge);
  // Newer imported records: true (the record deleted, r null) when one of the same keys was
  // updated; false leaves r to the caller.
  bool mergeNavaid(std::unique_ptr<GeoRefNavaid>& r);
  bool mergeWaypoint(std::unique_ptr<GeoRefWaypoint>& r);
  bool mergeAirport(std::unique_ptr<GndRefAirport>& r);
  bool mergeRunway(std::unique_ptr<GndRefRunway>& r);
  // Widens the altitude band of the matching holding (r deleted) or appends r; 1.
  int mergeHolding(std::unique_ptr<GeoRefHolding>& r);
  // One imported area record as a boundary point: 2 appended to the area of that name (r left
  // to the caller), 1 the record became a new area (taken, r null), 0 without an area
  // container.
  int importRegionPoint(std::unique_ptr<AirRefRegion>& r);
  int importRestrictPoint(std::unique_ptr<AirRefRestrict>& r);

  // --- selection, projection and creation on the map (nav_map.cpp) ---
  // Highlight off on the old selection, record selected (kind 2300 for null), highlight on.
  void select(void* record, int kind);
  void setHighlight(int on);
  // Selects the first record of the shown lists hit at the screen point (only while the
  // current scenario's interaction mode is 11); false, nothing selected, when none.
  bool pickAt(float x, float y, float scale);
  // pickAt at the event's window point with the scale of the current scenario's map area.
  bool pickEvent(const MapMouseEvent& event);
  // A navaid, waypoint, holding or airport named from createCount at a map position (taken
  // to latitude/longitude in place); refused while a run is live. The new record selected.
  bool createAt(WCoord& position, int kind, void* reference, int referenceKind);
  // Screen points of every shown record, through the map area's transform; the symbol size.
  void project(TerrainRep* area);
  void setSymbolScaling(float scaleA, float scaleB, int sizeA, int sizeB);
  void getSymbolScaling(int16_t* autoSize, float* scaleA, float* scaleB, int16_t* sizeA,
                        int16_t* sizeB) const;
  // The symbol size at a map scale (the line through (scaleA, sizeA) and (scaleB, sizeB)).
  int symbolSizeAt(float scale) const;

  // --- imported texts ---
  static double parseCompactLatLon(const char* text);
  static int parseMagVariation(const char* text);

  // --- fields ---
  int16_t general1 = 1, general2 = 1, general3 = 1;
  int16_t hidden = 0;
  NavDisplaySettings settings;  // toggles and the twelve symbol definitions
  std::unique_ptr<GeoRefSet> geo;
  std::unique_ptr<AirRefSet> air;
  std::unique_ptr<GndRefSet> ground;
  std::unique_ptr<AirAreaSet> areas;
  std::vector<std::string> fileNames;
  int32_t createCount = 0;
  int16_t symbolSize = 20, autoSize = 1;
  int16_t state = 0;  // 0 empty, 1 loaded, 2 linked, 3 sorted
  float scaleA = 1.0f, scaleB = 20.0f;
  int16_t sizeA = 20, sizeB = 1;
  void* selected = nullptr;
  int32_t selectedKind = NRK_None;
  // Per symbol list: 1 linked, 2 sorted, 4 procedures attached; 0 after every addition.
  int16_t listState[NavSymCount] = {};
  std::vector<NavRefUser*> users;

 protected:
  GeoRefSet& geoSet();
  GndRefSet& groundSet();
  AirRefSet& airSet();
  AirAreaSet& areaSet();
  NavList<AirRefProcedure>* procList(int procKind);
  void touch(int symbolList);
  // Takes the record out of the list, drops every pointer to it and its legs, deletes it.
  template <class T>
  bool removeFrom(NavList<T>* list, T* r);
  // Drops every pointer to a record about to be deleted.
  void forget(const void* record);
  void forgetLeg(const void* leg);
  void forgetSet(const std::unordered_set<const void*>& gone);
  bool clearing_ = false;  // set while clearData runs
};

class RNav : public RNavDb {
 public:
  const char* getPath() override { return path.c_str(); }

  // Binds the file: clearData, then the path when it exists, else "./<file name>" when that
  // exists; name from the file name. True for an absent path; false (path empty) otherwise.
  bool setFile(const char* file);
  // An engine takes a record the runtime GUI moved ("__RNav", kind 25): the navaid, waypoint
  // or airport of that identifier and region goes to the latitude and longitude. Another
  // kind, a non-finite position or an unknown record changes nothing (1 when moved).
  int onRuntimeRecord(const EvtData& payload);
  void setName(const char* text);
  void reload();
  void clear();
  // The database part: name, path, settings, hidden, size and scale lines, the records of
  // origin 1. 0 when cut short or malformed.
  int read(FILE* f, int dbVersion);
  int read(RecordIn& in, int dbVersion);
  void write(FILE* f);
  void copyFrom(const RNav& other);

  // Drawing: the projection against the map area; the "RNavDraw" entry of the current
  // database's plug-in table with the current scenario (code 0 draws, 1 queries), only while
  // shown (hidden 0) and linked. The entry's answer, 0 when not called.
  void draw(TerrainRep* area) { project(area); }
  int pluginDraw(OpenGlLib* context);
  int pluginQuery(OpenGlLib* context);
  // Saved copies of navaids, waypoints and airports: false for other kinds or no record.
  bool pushBackup(const void* record, int kind);
  // Puts every saved navaid and waypoint back over the record of the same ident and region
  // (an airport's data fields too, its lists kept), last first; the copies released.
  void restoreBackup();
  void backup() {}
  int countBackups() const { return (int)backups.size(); }

  std::string name;  // blanks stored as '_' (at most 79 characters)
  std::string path;  // the bound ".rnav" file (at most 255 characters)

 private:
  struct Backup {
    int kind;
    std::shared_ptr<void> copy;
  };
  std::vector<Backup> backups;
};
