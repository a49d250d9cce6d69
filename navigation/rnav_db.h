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
#include <vector>

#include "database/nav_settings.h"
#include "navigation/nav_records.h"

class RecordIn;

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
};

class RNav : public RNavDb {
 public:
  const char* getPath() override { return path.c_str(); }

  // Binds the file: clearData, then the path when it exists, else "./<file name>" when that
  // exists; name from the file name. True for an absent path; false (path empty) otherwise.
  bool setFile(const char* file);
  void setName(const char* text);
  void reload();
  void clear();
  // The database part: name, path, settings, hidden, size and scale lines, the records of
  // origin 1. 0 when cut short or malformed.
  int read(FILE* f, int dbVersion);
  int read(RecordIn& in, int dbVersion);
  void write(FILE* f);
  void copyFrom(const RNav& other);

  std::string name;  // blanks stored as '_' (at most 79 characters)
  std::string path;  // the bound ".rnav" file (at most 255 characters)
};
